#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number text as engineers see it everywhere in the program: at most four
// significant digits and at most `decimals` decimals, half away from zero on
// the number's 18-digit decimal expansion, scientific form from 10000 up.
namespace numbertext {

// The regional decimal separator used for writing and reading numbers
// (UTF-8; "." until the front end sets the user's one).
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string separator);

std::string Format(double value, int decimals);
std::string Format(double value, int decimals, std::string_view separator);
// The same, always by way of the number's 18-digit decimal expansion: the
// definition the quick path of Format is held to.
std::string FormatBy18Digits(double value, int decimals, std::string_view separator);

// The quick path of Format for two decimals on its own: the text, or none
// where it leaves the number to FormatBy18Digits. Tests and fuzzers hold it
// to that definition and check that it takes the numbers it is there for.
std::optional<std::string> FormatTwoDecimalsQuick(double value, std::string_view separator);

// What the two-decimal text of `value` reads back as: the number a field holds
// once it has shown `value` and is read again. None for a text that is no
// number ("INF", "NAN").
std::optional<double> TwoDecimalValue(double value);

// Reads a number the way a field commits its text: optional blanks around an
// optional sign, digits with at most one decimal separator, an optional
// exponent. No thousands separators, no "inf"/"nan"/hex. Magnitudes beyond a
// double are not numbers.
std::optional<double> Parse(std::string_view text);
std::optional<double> Parse(std::string_view text, std::string_view separator);
// The quick path of Parse on its own: the number, or none where it leaves the
// text to the full reading (which may still find a number in it).
std::optional<double> ParseQuick(std::string_view text, std::string_view separator);

// Up to 15 significant digits with a point: how a design-time text is written
// back before it is committed for the first time.
std::string Format15(double value, std::string_view separator);

} // namespace numbertext
