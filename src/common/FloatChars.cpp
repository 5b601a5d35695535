#include "FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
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

std::to_chars_result ToChars(char* first, char* last, double value, Form form, int precision) {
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

    // The fewest significant digits that read back as the value; printf rounds
    // correctly, so the first precision that reads back is also the nearest.
    char scientific[40];
    int precision = 0;
    for (;; ++precision) {
        Print(scientific, sizeof scientific, "%.*e", precision, value);
        if (precision >= 16 || Read(scientific) == value)
            break;
    }
    // Digits and exponent of that text: "-d.ddde+XX".
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::string digits(1, *p++);
    if (*p == '.') {
        for (++p; *p != 'e'; ++p)
            digits += *p;
    }
    const int exponent = std::atoi(std::strchr(p, 'e') + 1);
    const std::size_t scientificLength = std::strlen(scientific);

    // The fixed form of the same digits, taken where it is no longer.
    std::string fixed;
    if (negative)
        fixed += '-';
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
    if (fixed.size() <= scientificLength)
        return Copy(first, last, fixed.data(), fixed.size());
    return Copy(first, last, scientific, scientificLength);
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
