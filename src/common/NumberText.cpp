#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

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

std::string FormatBy18Digits(double value, int decimals, std::string_view separator) {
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

namespace {

// Two decimals for a magnitude below 10000, the case of nearly every figure the
// program shows, without writing out 18 digits. The magnitude is a whole
// number times a power of two, so times 100, 10 or 1 it splits exactly into
// the digits kept and the part dropped; the 18-digit expansion can only
// decide otherwise when the dropped part lies within 1e-13 of a half, and
// those rare numbers take the long way.
struct TwoDecimals {
    std::uint32_t kept; // the digits shown, as a whole number
    int shownDecimals;  // how many of the two decimals carry digits; the rest are zeros
};

std::optional<TwoDecimals> RoundTwoDecimalsFast(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < 10000.0))
        return std::nullopt; // also NaN
    TwoDecimals r{};
    std::uint64_t factor;
    if (magnitude < 100.0) {
        r.shownDecimals = 2;
        factor = 100;
    } else if (magnitude < 1000.0) {
        r.shownDecimals = 1;
        factor = 10;
    } else {
        r.shownDecimals = 0;
        factor = 1;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // magnitude = mantissa * 2^-shift, with shift >= 39 below 10000.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    if (shift >= 64) {
        r.kept = 0; // below 2^-11 times 100: far from half a hundredth
        return r;
    }
    const std::uint64_t scaled = mantissa * factor; // below 2^60
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t dropped = scaled & ((std::uint64_t{1} << shift) - 1);
    if (dropped < half && static_cast<double>(half - dropped) <= static_cast<double>(half) * 2e-13)
        return std::nullopt;
    r.kept = static_cast<std::uint32_t>(scaled >> shift) + (dropped >= half ? 1u : 0u);
    if (r.shownDecimals == 0 && r.kept >= 10000)
        return std::nullopt; // scientific form
    return r;
}

// Writes the text into the end of `buffer`; where it starts, or null.
char* FormatTwoDecimalsFast(double value, std::string_view separator, char (&buffer)[24]) {
    const auto r = RoundTwoDecimalsFast(value);
    if (!r || separator.size() > 4)
        return nullptr;
    char* start = buffer + sizeof buffer;
    // Written from the right: the decimals, the separator, the whole part, the sign.
    std::uint32_t rest = r->kept;
    for (int i = r->shownDecimals; i < 2; ++i)
        *--start = '0';
    for (int i = 0; i < r->shownDecimals; ++i, rest /= 10)
        *--start = static_cast<char>('0' + rest % 10);
    for (std::size_t i = separator.size(); i > 0; --i)
        *--start = separator[i - 1];
    do {
        *--start = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (r->kept != 0 && std::signbit(value))
        *--start = '-';
    return start;
}

} // namespace

std::optional<double> ShownValue(double value) {
    if (const auto r = RoundTwoDecimalsFast(value)) {
        static constexpr double kScale[] = {1.0, 10.0, 100.0};
        const double shown = static_cast<double>(r->kept) / kScale[r->shownDecimals];
        return r->kept != 0 && std::signbit(value) ? -shown : shown;
    }
    return Parse(Format(value, 2, "."), ".");
}

std::optional<std::string> FormatTwoDecimalsQuick(double value, std::string_view separator) {
    char buffer[24];
    if (const char* start = FormatTwoDecimalsFast(value, separator, buffer))
        return std::string(start, static_cast<std::size_t>(buffer + sizeof buffer - start));
    return std::nullopt;
}

std::string Format(double value, int decimals, std::string_view separator) {
    if (decimals == 2) {
        char buffer[24];
        if (const char* start = FormatTwoDecimalsFast(value, separator, buffer))
            return std::string(start, static_cast<std::size_t>(buffer + sizeof buffer - start));
    }
    return FormatBy18Digits(value, decimals, separator);
}

std::optional<double> Parse(std::string_view text) {
    return Parse(text, DecimalSeparator());
}

namespace {

// The numbers people type: a sign, at most 19 significant digits and a short
// exponent, whose value is a whole number below 2^53 times a power of ten up to
// 10^22. Both factors are exact doubles, so one multiplication or division
// rounds exactly as reading the full decimal would. False for anything else,
// which the full reading then takes (or refuses).
bool ReadQuick(std::string_view text, std::string_view separator, double& value) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0; // decimal exponent of the mantissa's last digit
    bool sawDigit = false;
    bool sawSeparator = false;
    while (i < n) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
            if (mantissa != 0 || c != '0') {
                if (++significant > 19)
                    return false;
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            }
            if (sawSeparator)
                --scale;
            ++i;
        } else if (!sawSeparator && !separator.empty() && text.compare(i, separator.size(), separator) == 0) {
            sawSeparator = true;
            i += separator.size();
        } else {
            break;
        }
    }
    if (!sawDigit || mantissa == 0)
        return false; // nothing, or a zero: its sign is the full reading's business
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        int exponent = 0;
        int digits = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (++digits > 4)
                return false;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (digits == 0)
            return false;
        scale += negativeExponent ? -exponent : exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n || mantissa >= (std::uint64_t{1} << 53) || scale < -22 || scale > 22)
        return false;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double whole = static_cast<double>(mantissa);
    value = scale >= 0 ? whole * kPowers[scale] : whole / kPowers[-scale];
    if (negative)
        value = -value;
    return true;
}

} // namespace

std::optional<double> ParseQuick(std::string_view text, std::string_view separator) {
    if (double quick; ReadQuick(text, separator, quick))
        return quick;
    return std::nullopt;
}

std::optional<double> Parse(std::string_view text, std::string_view separator) {
    if (double quick; ReadQuick(text, separator, quick))
        return quick;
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
