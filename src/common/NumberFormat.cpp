#include "NumberText.h"

#include "FloatChars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace numbertext {

namespace {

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
        floatchars::ToChars(buffer, buffer + sizeof buffer - 1, magnitude, floatchars::Form::Scientific, 17);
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

std::optional<double> TwoDecimalValue(double value) {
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

std::string Format15(double value, std::string_view separator) {
    char buffer[40];
    const auto written =
        floatchars::ToChars(buffer, buffer + sizeof buffer, value, floatchars::Form::General, 15);
    std::string text(buffer, written.ptr);
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

} // namespace numbertext
