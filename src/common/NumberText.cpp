#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace numbertext {

namespace {

std::string& SeparatorStorage() {
    static std::string separator = ".";
    return separator;
}

// A rounded number: digits (no leading zeros, "" for zero) times 10^scale.
struct Rounded {
    std::string digits;
    int scale = 0;
};

Rounded RoundForDisplay(double magnitude, int decimals) {
    Rounded out;
    if (magnitude == 0.0)
        return out;
    // to_chars, not printf: the C locale's decimal point may be anything once
    // the toolkit has adopted the user's locale.
    char buffer[40];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer - 1, magnitude, std::chars_format::scientific, 17);
    *written.ptr = '\0';
    std::string digits;
    digits.reserve(18);
    digits.push_back(buffer[0]);
    digits.append(buffer + 2, 17);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    const int integerDigits = exponent + 1; // digits before the point (may be <= 0)
    const int keep = std::min(4, integerDigits + decimals);
    if (keep < 0)
        return out;

    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    int scale = integerDigits - keep;
    if (digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
            ++kept[static_cast<std::size_t>(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    const auto firstNonZero = kept.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return out;
    out.digits = kept.substr(firstNonZero);
    out.scale = scale;
    return out;
}

} // namespace

const std::string& DecimalSeparator() {
    return SeparatorStorage();
}
void SetDecimalSeparator(std::string separator) {
    SeparatorStorage() = std::move(separator);
}

std::string Format(double value, int decimals) {
    return Format(value, decimals, DecimalSeparator());
}

std::string Format(double value, int decimals, std::string_view separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    Rounded r = RoundForDisplay(std::fabs(value), decimals);
    std::string text;
    if (r.digits.empty()) {
        text = "0";
        if (decimals > 0) {
            text += separator;
            text.append(static_cast<std::size_t>(decimals), '0');
        }
        return text;
    }
    if (std::signbit(value))
        text = "-";

    const int length = static_cast<int>(r.digits.size());
    if (length + r.scale > 4) {
        // Scientific form: trailing zeros go, at most three further digits remain.
        std::string digits = r.digits;
        int exponent = length - 1 + r.scale;
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1, std::string::npos);
        }
        text += 'E';
        text += std::to_string(exponent);
        return text;
    }

    std::string integerPart;
    std::string fraction;
    if (r.scale >= 0) {
        integerPart = r.digits + std::string(static_cast<std::size_t>(r.scale), '0');
    } else {
        const int fractionDigits = -r.scale;
        std::string padded = r.digits;
        if (static_cast<int>(padded.size()) <= fractionDigits)
            padded.insert(0, static_cast<std::size_t>(fractionDigits - static_cast<int>(padded.size()) + 1),
                          '0');
        integerPart = padded.substr(0, padded.size() - static_cast<std::size_t>(fractionDigits));
        fraction = padded.substr(padded.size() - static_cast<std::size_t>(fractionDigits));
    }
    text += integerPart;
    if (decimals > 0) {
        fraction.resize(static_cast<std::size_t>(decimals), '0');
        text += separator;
        text += fraction;
    }
    return text;
}

std::optional<double> Parse(std::string_view text) {
    return Parse(text, DecimalSeparator());
}

std::optional<double> Parse(std::string_view text, std::string_view separator) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text = text.substr(begin, end - begin);

    // Rewrite into the C form with a point, checking the grammar on the way.
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool sawDigit = false;
    bool sawSeparator = false;
    // Digit counts and the exponent are 64-bit and the exponent saturates, so
    // the decimal position below is exact for any text that fits in memory.
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    bool seenNonZero = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            plain += c;
            if (!sawSeparator) {
                if (c != '0' || seenNonZero)
                    ++integerDigits;
            } else if (!seenNonZero && c == '0') {
                ++leadingFractionZeros;
            }
            if (c != '0')
                seenNonZero = true;
            ++i;
        } else if (!sawSeparator && !separator.empty() && text.substr(i, separator.size()) == separator) {
            sawSeparator = true;
            plain += '.';
            i += separator.size();
        } else {
            break;
        }
    }
    if (!sawDigit)
        return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain += text[i++];
        }
        const std::size_t digitsStart = i;
        // Far beyond the decimal range of a double, yet ten times it plus a
        // digit count stays well inside a long long.
        constexpr long long exponentLimit = 100'000'000'000'000'000;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            plain += text[i];
            exponent = std::min(exponent * 10 + (text[i] - '0'), exponentLimit);
        }
        if (i == digitsStart)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    if (!seenNonZero)
        return negative ? -0.0 : 0.0;
    const long long firstDigitPosition = integerDigits > 0 ? integerDigits : -leadingFractionZeros;

    double value = 0.0;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large for a double is not a number; too small reads as zero.
        if (firstDigitPosition + exponent > 0)
            return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
        return std::nullopt;
    }
    if (std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::string Format15(double value, std::string_view separator) {
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, written.ptr);
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

} // namespace numbertext
