// Every text is read with both decimal separators and checked against the C
// library's reading of the same number, which rounds correctly at any length
// and exponent. The number read, and the doubles next to it, are then shown
// with two decimals: the quick way must write what the 18-digit definition
// writes, and TwoDecimalValue must read back what that text reads back as.

#include "NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view separator) {
    std::fprintf(stderr, "%s: \"%.*s\" with separator \"%.*s\"\n", what, static_cast<int>(text.size()),
                 text.data(), static_cast<int>(separator.size()), separator.data());
    std::abort();
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The accepted form, stated on its own: blanks, a sign, digits with at most one
// separator, an exponent, blanks. Returns the same number as C text with a
// point, or nothing when the text is not of that form.
std::optional<std::string> AsCText(std::string_view text, std::string_view separator) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::string c;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        c += text[i++];
    std::size_t digits = 0;
    bool separatorSeen = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            c += text[i++];
            ++digits;
        } else if (!separatorSeen && text.substr(i, separator.size()) == separator) {
            c += '.';
            i += separator.size();
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        c += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            c += text[i++];
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i]))
            c += text[i++];
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return c;
}

void CheckShown(double value, std::string_view text, std::string_view separator) {
    const std::string definition = numbertext::FormatBy18Digits(value, 2, separator);
    if (numbertext::Format(value, 2, separator) != definition)
        Fail("Format differs from FormatBy18Digits", text, separator);
    const std::optional<std::string> quick = numbertext::FormatTwoDecimalsQuick(value, separator);
    if (quick && *quick != definition)
        Fail("the quick format differs from FormatBy18Digits", text, separator);
    const std::optional<double> shown = numbertext::TwoDecimalValue(value);
    const std::optional<double> readBack =
        numbertext::Parse(numbertext::FormatBy18Digits(value, 2, "."), ".");
    if (shown.has_value() != readBack.has_value() || (shown && !SameBits(*shown, *readBack)))
        Fail("TwoDecimalValue differs from the text read back", text, separator);
}

void Check(std::string_view text, std::string_view separator) {
    const std::optional<double> parsed = numbertext::Parse(text, separator);
    if (parsed && !std::isfinite(*parsed))
        Fail("not finite", text, separator);

    if (const std::optional<double> quick = numbertext::ParseQuick(text, separator);
        quick && (!parsed || !SameBits(*quick, *parsed)))
        Fail("the quick reading differs from the full one", text, separator);

    if (parsed) {
        // Typed figures often sit a bit or two beside a half of the last
        // decimal shown, where the quick format has to give way.
        double near = *parsed;
        CheckShown(near, text, separator);
        for (int n = 0; n < 2; ++n) {
            near = std::nextafter(near, HUGE_VAL);
            CheckShown(near, text, separator);
        }
        near = *parsed;
        for (int n = 0; n < 2; ++n) {
            near = std::nextafter(near, -HUGE_VAL);
            CheckShown(near, text, separator);
        }

        // The shortest text that reads back as the same double.
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *parsed);
        std::string shortest(buffer, written.ptr);
        if (const auto point = shortest.find('.'); point != std::string::npos)
            shortest.replace(point, 1, separator);
        const std::optional<double> again = numbertext::Parse(shortest, separator);
        if (!again || !SameBits(*again, *parsed))
            Fail("shortest text does not read back", text, separator);
    }

    const std::optional<std::string> cText = AsCText(text, separator);
    if (!cText) {
        if (parsed)
            Fail("read a text that is not a number", text, separator);
        return;
    }
    errno = 0;
    char* end = nullptr;
    const double expected = std::strtod(cText->c_str(), &end);
    if (end != cText->c_str() + cText->size())
        Fail("the C library stops early", text, separator);
    const bool beyondDouble = errno == ERANGE && std::isinf(expected);
    if (beyondDouble) {
        if (parsed)
            Fail("read a number beyond a double", text, separator);
    } else if (!parsed || !SameBits(*parsed, expected)) {
        Fail("differs from the C library", text, separator);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, ".");
    Check(text, ",");
    return 0;
}
