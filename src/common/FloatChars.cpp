#include "FloatChars.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace floatchars::fallback {

namespace {

// printf in the C form: whatever decimal point the C locale has, a point.
int Print(char* buffer, std::size_t size, const char* format, int precision, double value) {
    const int length = std::snprintf(buffer, size, format, precision, value);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.' && length > 0) {
        if (char* p = std::strchr(buffer, point))
            *p = '.';
    }
    return length;
}

std::to_chars_result Copy(char* first, char* last, const char* text, std::size_t length) {
    if (static_cast<std::size_t>(last - first) < length)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

double Read(const char* text) {
    const char point = *std::localeconv()->decimal_point;
    if (point == '.')
        return std::strtod(text, nullptr);
    std::string local(text);
    if (const auto at = local.find('.'); at != std::string::npos)
        local[at] = point;
    return std::strtod(local.c_str(), nullptr);
}

} // namespace

namespace {

// Exact decimal digits of a double without printf, whose long double
// arithmetic is done in software on some targets (WebAssembly) and costs tens
// of microseconds a number. Each path takes the doubles it can hold in 128-bit
// integers and leaves the rest to printf.
__extension__ typedef unsigned __int128 Wide;

struct Binary {
    std::uint64_t mantissa; // value = mantissa / 2^shift
    int shift;
    bool lowerGapHalved; // a power of two: the double below is nearer
};

Binary Decompose(double magnitude) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {fraction, 1074, false};
    return {fraction | (std::uint64_t{1} << 52), 1075 - biased, fraction == 0 && biased > 1};
}

Wide Power10(int k) {
    static const auto table = [] {
        std::array<Wide, 40> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    return table[static_cast<std::size_t>(k)];
}

std::string Digits(Wide number) {
    char buffer[48];
    char* start = buffer + sizeof buffer;
    // 128-bit division is a library call on most targets: only above 2^64.
    while (number > ~std::uint64_t{0}) {
        *--start = static_cast<char>('0' + static_cast<int>(number % 10));
        number /= 10;
    }
    std::uint64_t narrow = static_cast<std::uint64_t>(number);
    do {
        *--start = static_cast<char>('0' + static_cast<int>(narrow % 10));
        narrow /= 10;
    } while (narrow != 0);
    return std::string(start, static_cast<std::size_t>(buffer + sizeof buffer - start));
}

// round(mantissa * 10^k / 2^shift), ties to even, as printf rounds.
Wide RoundScaled(const Binary& b, int k) {
    const Wide scaled = Wide{b.mantissa} * Power10(k);
    if (b.shift == 0)
        return scaled;
    Wide whole = scaled >> b.shift;
    const Wide rest = scaled & ((Wide{1} << b.shift) - 1);
    const Wide half = Wide{1} << (b.shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0))
        ++whole;
    return whole;
}

// "%.*e" for magnitudes from 1e-5 up to 2^53, up to 18 significant digits.
bool QuickScientific(double value, int precision, std::string& text) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-5 && magnitude < 9007199254740992.0) || precision > 17)
        return false;
    const Binary b = Decompose(magnitude);
    const int digits = precision + 1;
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    Wide rounded = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = digits - 1 - exponent;
        if (k < 0 || k > 22)
            return false;
        rounded = RoundScaled(b, k);
        if (rounded >= Power10(digits)) {
            if (rounded == Power10(digits) && k >= 1 && RoundScaled(b, k - 1) == Power10(digits - 1)) {
                rounded = Power10(digits - 1); // rounded up into the next decade
                ++exponent;
                break;
            }
            ++exponent;
        } else if (rounded < Power10(digits - 1)) {
            --exponent;
        } else {
            break;
        }
        if (attempt == 2)
            return false;
    }
    const std::string d = Digits(rounded);
    text.assign(std::signbit(value) ? 1 : 0, '-');
    text += d[0];
    if (precision > 0) {
        text += '.';
        text.append(d, 1, std::string::npos);
    }
    text += exponent < 0 ? "e-" : "e+";
    const int shown = exponent < 0 ? -exponent : exponent;
    if (shown < 10)
        text += '0';
    text += std::to_string(shown);
    return true;
}

// "%.*f" for magnitudes below 2^53 with a few decimals.
bool QuickFixed(double value, int precision, std::string& text) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < 9007199254740992.0) || precision > 6)
        return false;
    const Binary b = Decompose(magnitude);
    if (b.shift > 100)
        return false;
    std::string d = Digits(RoundScaled(b, precision));
    if (d.size() <= static_cast<std::size_t>(precision))
        d.insert(0, static_cast<std::size_t>(precision) + 1 - d.size(), '0');
    text.assign(std::signbit(value) ? 1 : 0, '-');
    text.append(d, 0, d.size() - static_cast<std::size_t>(precision));
    if (precision > 0) {
        text += '.';
        text.append(d, d.size() - static_cast<std::size_t>(precision), std::string::npos);
    }
    return true;
}

// The shortest digits that read back as a magnitude from 1e-5 up to 1e15, the
// nearest of them where several do: `digits` times 10^`exponent`.
bool QuickShortest(double magnitude, std::string& digits, int& exponent) {
    if (!(magnitude >= 1e-5 && magnitude < 1e15))
        return false;
    const Binary b = Decompose(magnitude);
    const int k = 16 - static_cast<int>(std::floor(std::log10(magnitude)));
    if (k < 1 || k > 21 || b.shift < 0 || b.shift > 120)
        return false;
    // Everything times 4 * 10^k, over 2^(shift + 2): the value, and the bounds
    // of what reads back as it (inclusive for an even mantissa, as reading
    // rounds ties to even).
    const Wide scale = Power10(k);
    const int shift = b.shift + 2;
    const Wide value = Wide{b.mantissa} * 4 * scale;
    const Wide lower = (Wide{b.mantissa} * 4 - (b.lowerGapHalved ? 1 : 2)) * scale;
    const Wide upper = (Wide{b.mantissa} * 4 + 2) * scale;
    const bool inclusive = (b.mantissa & 1) == 0;
    Wide lowWide = lower >> shift;
    if ((lowWide << shift) < lower || (!inclusive && (lowWide << shift) == lower))
        ++lowWide;
    Wide highWide = upper >> shift;
    if (!inclusive && (highWide << shift) == upper)
        --highWide;
    // The value times 10^k lies in [1e16, 1e17): the digits fit 64 bits.
    const std::uint64_t low = static_cast<std::uint64_t>(lowWide);
    const std::uint64_t high = static_cast<std::uint64_t>(highWide);
    int j = 0;
    std::uint64_t step = 1;
    for (; j < 17; ++j) {
        const std::uint64_t next = step * 10;
        if ((low + next - 1) / next * next > high)
            break;
        step = next;
    }
    const std::uint64_t below = static_cast<std::uint64_t>(value >> shift) / step * step;
    const std::uint64_t above = below + step;
    const bool belowIn = below >= low && below <= high;
    const bool aboveIn = above >= low && above <= high;
    std::uint64_t chosen;
    if (belowIn && aboveIn) {
        const Wide toBelow = value - (Wide{below} << shift);
        const Wide toAbove = (Wide{above} << shift) - value;
        chosen = toBelow < toAbove   ? below
                 : toAbove < toBelow ? above
                                     : ((below / step) % 2 == 0 ? below : above);
    } else if (belowIn) {
        chosen = below;
    } else if (aboveIn) {
        chosen = above;
    } else {
        return false;
    }
    digits = Digits(chosen / step);
    exponent = j - k;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return true;
}

} // namespace

std::to_chars_result ToChars(char* first, char* last, double value, Form form, int precision) {
    std::string quick;
    if ((form == Form::Scientific && QuickScientific(value, precision, quick)) ||
        (form == Form::Fixed && QuickFixed(value, precision, quick)))
        return Copy(first, last, quick.data(), quick.size());
    char buffer[400]; // fixed form of the largest double with a few decimals
    static constexpr const char* kFormats[] = {"%.*e", "%.*f", "%.*g"};
    const int length = Print(buffer, sizeof buffer, kFormats[static_cast<int>(form)], precision, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return {last, std::errc::value_too_large};
    return Copy(first, last, buffer, static_cast<std::size_t>(length));
}

std::to_chars_result ToChars(char* first, char* last, double value) {
    if (std::isnan(value))
        return Copy(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value))
        return Copy(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    if (value == 0)
        return Copy(first, last, std::signbit(value) ? "-0" : "0", std::signbit(value) ? 2 : 1);

    const bool negative = std::signbit(value);
    std::string digits;
    int exponent = 0; // of the first digit
    if (int last10; QuickShortest(std::fabs(value), digits, last10)) {
        exponent = last10 + static_cast<int>(digits.size()) - 1;
    } else {
        // The fewest significant digits that read back as the value; printf
        // rounds correctly, so the first precision that reads back is also the
        // nearest.
        char scientific[40];
        for (int precision = 0;; ++precision) {
            Print(scientific, sizeof scientific, "%.*e", precision, value);
            if (precision >= 16 || Read(scientific) == value)
                break;
        }
        const char* p = scientific + (negative ? 1 : 0);
        digits.assign(1, *p++);
        if (*p == '.') {
            for (++p; *p != 'e'; ++p)
                digits += *p;
        }
        exponent = std::atoi(std::strchr(p, 'e') + 1);
    }

    std::string scientific(negative ? 1 : 0, '-');
    scientific += digits[0];
    if (digits.size() > 1) {
        scientific += '.';
        scientific.append(digits, 1, std::string::npos);
    }
    scientific += exponent < 0 ? "e-" : "e+";
    if (std::abs(exponent) < 10)
        scientific += '0';
    scientific += std::to_string(std::abs(exponent));

    // The fixed form of the same digits, taken where it is no longer.
    std::string fixed(negative ? 1 : 0, '-');
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        if (std::fabs(value) >= 9007199254740992.0) {
            // From 2^53 up the digits kept need not be the whole value, and the
            // C++ library writes the double's exact whole value, as printf does.
            char whole[400];
            Print(whole, sizeof whole, "%.*f", 0, std::fabs(value));
            fixed += whole;
        } else {
            fixed += digits;
            fixed.append(static_cast<std::size_t>(exponent - (count - 1)), '0');
        }
    } else if (exponent >= 0) {
        fixed.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        fixed += '.';
        fixed.append(digits, static_cast<std::size_t>(exponent + 1), std::string::npos);
    } else {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
        fixed += digits;
    }
    if (fixed.size() <= scientific.size())
        return Copy(first, last, fixed.data(), fixed.size());
    return Copy(first, last, scientific.data(), scientific.size());
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    // The C form only: digits with an optional point and exponent, no sign
    // handling beyond a leading minus, no "inf" or "nan" (the callers never
    // pass them), no blanks.
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    const char* digitsStart = p;
    bool nonZero = false;
    bool sawDigit = false;
    for (; p != last && ((*p >= '0' && *p <= '9') || *p == '.'); ++p) {
        if (*p == '.') {
            if (std::find(digitsStart, p, '.') != p)
                break;
            continue;
        }
        sawDigit = true;
        nonZero = nonZero || *p != '0';
    }
    if (!sawDigit)
        return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        if (q != last && *q >= '0' && *q <= '9') {
            while (q != last && *q >= '0' && *q <= '9')
                ++q;
            p = q;
        }
    }
    const std::string text(first, p);
    const double read = Read(text.c_str());
    // Like the C++ library: out of range leaves the value alone, for a result
    // that overflows or underflows to zero; a denormal is a result.
    if (std::isinf(read) || (read == 0 && nonZero))
        return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}

} // namespace floatchars::fallback
