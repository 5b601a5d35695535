#include "NumberText.h"

#include "FloatChars.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace numbertext {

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
    const auto result = floatchars::FromChars(plain.data(), plain.data() + plain.size(), value);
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

} // namespace numbertext
