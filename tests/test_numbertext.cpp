/*
 * Checks the decimal text routines against fixed rows and large seeded random sweeps: formatting
 * to a set number of decimals with a chosen separator, the switch to E notation, strict parsing
 * with correct rounding, and the 15-digit form. The quick read and the quick two-decimal format
 * are held to their long definitions, Parse and FormatBy18Digits, value for value, and rows pin
 * which inputs each quick path takes or declines. TwoDecimalValue is checked against reading back
 * its own two-decimal text. The floatchars fallback writer and reader are compared with
 * std::to_chars and std::from_chars, text, end pointer and error code alike.
 */
#include "Exact.h"
#include "FloatChars.h"
#include "NumberText.h"

#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void format15();
    void quickPaths_data();
    void quickPaths();
    void quickFormatMatchesTheDefinition();
    void shownValueIsTheTextReadBack_data();
    void shownValueIsTheTextReadBack();
    void shownValueOverRandomFigures();
    void readsAsCorrectRoundingDoes();
    void floatTextFallbackWritesAsTheLibrary();
    void floatTextFallbackReadsAsTheLibrary_data();
    void floatTextFallbackReadsAsTheLibrary();
};

namespace {

// What TwoDecimalValue is defined as: the two-decimal text, by way of the 18-digit
// expansion, read back.
std::optional<double> ShownByDefinition(double value) {
    return numbertext::Parse(numbertext::FormatBy18Digits(value, 2, "."), ".");
}

// Shows an absent value as none, so absence and presence compare as text and failures print
// readably.
QString Shown(std::optional<double> value) {
    return value ? Exact(*value) : QStringLiteral("none");
}

} // namespace

void TestNumberText::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        double value;
        int decimals;
        const char* separator;
        const char* expected;
    };
    // Rows pin the rule: at most four significant digits and at most the given decimals, padded
    // with zeros, so 1234.567 gives 1235.00 and 12.3456 gives 12.35; a value rounding to 10000 or
    // more switches to E notation with trailing zeros dropped, as 9999.6 giving 1E4.
    const Row rows[] = {
        {"whole", 4, 2, ".", "4.00"},
        {"two digits", 35, 2, ".", "35.00"},
        {"four significant digits", 1234.567, 2, ".", "1235.00"},
        {"no decimals left", 2368.421, 2, ".", "2368.00"},
        {"rounds to zero", 0.004, 2, ".", "0.00"},
        {"half rounds up", 0.005, 2, ".", "0.01"},
        {"negative zero has no sign", -0.001, 2, ".", "0.00"},
        {"negative rounds away from zero", -0.006, 2, ".", "-0.01"},
        {"scientific", 12345.6, 2, ".", "1.235E4"},
        {"scientific exact", 10000, 2, ".", "1E4"},
        {"carry adds a digit", 999.996, 2, ".", "1000.00"},
        {"carry into scientific", 9999.6, 2, ".", "1E4"},
        {"scientific trailing zeros", 20000, 2, ".", "2E4"},
        {"listing example", 12.3456, 2, ".", "12.35"},
        {"listing large", 12345.678, 2, ".", "1.235E4"},
        {"negative scientific", -12345.678, 2, ".", "-1.235E4"},
        {"zero", 0, 2, ".", "0.00"},
        {"tiny", 1e-300, 2, ".", "0.00"},
        {"huge", 1e300, 2, ".", "1E300"},
        {"18-digit expansion decides", 1.0049999999999999, 2, ".", "1.00"},
        {"binary below half still rounds on 18 digits", 0.285, 2, ".", "0.28"},
        {"comma separator", 333, 2, ",", "333,00"},
        {"comma fraction", 1.4, 2, ",", "1,40"},
        {"label range", 232, 0, ".", "232"},
        {"label four digits", 2368.421, 0, ".", "2368"},
        {"label rounds", 211.5, 0, ".", "212"},
        {"label scientific", 12345, 0, ".", "1.235E4"},
        {"label zero", -0.4, 0, ".", "0"},
        {"infinity", inf, 2, ".", "INF"},
        {"negative infinity", -inf, 2, ".", "-INF"},
        {"not a number", std::nan(""), 2, ".", "NAN"},
        {"negative not a number", -std::nan(""), 2, ".", "NAN"},
    };
    // 0.285 is stored as 0.28499999999999997557..., which 18 digits write as 0.284999999999999976,
    // so it shows as 0.28.
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.value << row.decimals << row.separator << row.expected;
}

void TestNumberText::format() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(numbertext::Format(value, decimals, separator.toStdString())), expected);
}

void TestNumberText::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    // 400 zeros make digit strings far longer than a double holds; '0.' then 400 zeros then 1 is
    // 10^-401, and e400 brings it back to 0.1.
    const std::string zeros400(400, '0');
    // 1.7976931348623159e308 lies above the midpoint between the largest double and 2^1024, so it
    // rounds to infinity and is refused.
    const double largest = std::numeric_limits<double>::max();
    // The smallest denormal is about 4.94e-324 and half of it about 2.47e-324, so 2.5e-324 rounds
    // up to it and 2.4e-324 down to zero.
    const double smallestDenormal = std::numeric_limits<double>::denorm_min();
    struct Row {
        const char* name;
        std::string text;
        const char* separator;
        bool isNumber;
        double value;
    };
    // Only the given separator is accepted, blanks only around the number, and no words or
    // hexadecimal; text that is not a number and values beyond a double both give none.
    const Row rows[] = {
        {"integer", "4", ".", true, 4.0},
        {"blanks around", "  16 ", ".", true, 16.0},
        {"signed", "-2.5", ".", true, -2.5},
        {"plus", "+7", ".", true, 7.0},
        {"exponent", "1e1", ".", true, 10.0},
        {"exponent signed", "25E-1", ".", true, 2.5},
        {"leading separator", ".5", ".", true, 0.5},
        {"trailing separator", "5.", ".", true, 5.0},
        {"comma locale", "2,5", ",", true, 2.5},
        {"point in comma locale", "2.5", ",", false, 0.0},
        {"thousands separator", "1,000", ".", false, 0.0},
        {"two separators", "1.2.3", ".", false, 0.0},
        {"empty", "", ".", false, 0.0},
        {"blank", "   ", ".", false, 0.0},
        {"placeholder", "???", ".", false, 0.0},
        {"letters", "abc", ".", false, 0.0},
        {"trailing letters", "12abc", ".", false, 0.0},
        {"separator alone", ".", ".", false, 0.0},
        {"exponent without digits", "1e", ".", false, 0.0},
        {"double sign", "+-1", ".", false, 0.0},
        {"inner blank", "1 0", ".", false, 0.0},
        {"infinity word", "inf", ".", false, 0.0},
        {"nan word", "nan", ".", false, 0.0},
        {"hexadecimal", "0x10", ".", false, 0.0},
        {"negative zero", "-0", ".", true, -0.0},
        {"zero with a huge exponent", "0e99999999999999999999", ".", true, 0.0},

        // At the edges of a double: beyond it is no number, below it is what
        // correct rounding gives, denormals included.
        {"beyond a double", "1e999", ".", false, 0.0},
        {"long beyond a double", "99999999999999999999e300", ".", false, 0.0},
        {"largest double", "1.7976931348623157e308", ".", true, largest},
        {"rounds past the largest double", "1.7976931348623159e308", ".", false, 0.0},
        {"twenty-digit exponent", "1e99999999999999999999", ".", false, 0.0},
        {"twenty-digit exponent, comma", "-2,5E+99999999999999999999", ",", false, 0.0},
        {"exponent beyond any integer", "1e999999999999999999999999999999", ".", false, 0.0},
        {"fraction with a twenty-digit exponent", "0.5e99999999999999999999", ".", false, 0.0},
        {"underflow reads as zero", "1e-999", ".", true, 0.0},
        {"underflow keeps the sign", "-1e-400", ".", true, -0.0},
        {"twenty-digit negative exponent", "1e-99999999999999999999", ".", true, 0.0},
        {"fraction with a twenty-digit negative exponent", "0.01e-99999999999999999999", ".", true, 0.0},
        {"smallest denormal", "4.9e-324", ".", true, smallestDenormal},
        {"rounds up to the smallest denormal", "2.5e-324", ".", true, smallestDenormal},
        {"rounds down to zero below the smallest denormal", "2.4e-324", ".", true, 0.0},
        {"leading fraction zeros offset the exponent", "0." + zeros400 + "1e400", ".", true, 0.1},
        {"trailing integer zeros offset the exponent", "1" + zeros400 + "e-400", ".", true, 1.0},
        {"integer zeros push beyond a double", "1" + zeros400, ".", false, 0.0},
        {"fraction zeros push below a double", "0," + zeros400 + "1", ",", true, 0.0},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << QString::fromStdString(row.text) << row.separator << row.isNumber
                                << row.value;
}

void TestNumberText::parse() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto parsed = numbertext::Parse(text.toStdString(), separator.toStdString());
    QCOMPARE(parsed.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(Exact(*parsed), Exact(value));
}

void TestNumberText::format15() {
    // Format15 writes at most 15 significant digits in shortest form: 0.1 + 0.2 is
    // 0.30000000000000004 as a double but shows as 0,3, and 1e20 takes the exponent form and reads
    // back exactly.
    QCOMPARE(QString::fromStdString(numbertext::Format15(35.0, ".")), QStringLiteral("35"));
    QCOMPARE(QString::fromStdString(numbertext::Format15(0.1 + 0.2, ",")), QStringLiteral("0,3"));
    QCOMPARE(QString::fromStdString(numbertext::Format15(1e20, ".")), QStringLiteral("1e+20"));
    QCOMPARE(numbertext::Parse(numbertext::Format15(1e20, "."), "."), std::optional<double>(1e20));
}

// The quick paths take the figures shown and typed every day, and leave alone
// what they cannot decide: a quick path that never fired would leave its
// checks against the definitions proving nothing.
void TestNumberText::quickPaths_data() {
    QTest::addColumn<QString>("text"); // read with a point; also formatted, when a number
    QTest::addColumn<bool>("quickRead");
    QTest::addColumn<bool>("quickFormat"); // with two decimals and a point

    QTest::newRow("figure") << "12.3456" << true << true;
    QTest::newRow("negative") << "-134" << true << true;
    QTest::newRow("blanks and exponent") << " 25E-1 " << true << true;
    QTest::newRow("below a hundredth") << "0.0004" << true << true;
    QTest::newRow("four integer digits") << "2368.421" << true << true;
    QTest::newRow("just below the scientific form") << "9999.49" << true << true;
    QTest::newRow("rounds up into the scientific form") << "9999.6" << true << false;
    QTest::newRow("scientific form") << "12345.6" << true << false;
    // 0.285 sits just below the half in binary, so only the 18-digit expansion can settle its
    // rounding, and the quick format is expected to decline.
    QTest::newRow("binary just below a half") << "0.285" << true << false;
    // The digits 10049999999999999 exceed 2^53 = 9007199254740992, and the row expects the quick
    // read to decline.
    QTest::newRow("18 digits decide") << "1.0049999999999999" << false << false;
    // Zero is expected to go the long way when read but to take the quick format.
    QTest::newRow("zero") << "0" << false << true;
    QTest::newRow("twenty digits") << "12345678901234567890" << false << false;
    QTest::newRow("beyond 2^53") << "9007199254740993" << false << false;
    QTest::newRow("beyond 10^22") << "1e23" << false << false;
    QTest::newRow("five exponent digits") << "1e00001" << false << true;
}

void TestNumberText::quickPaths() {
    QFETCH(QString, text);
    QFETCH(bool, quickRead);
    QFETCH(bool, quickFormat);
    const std::string typed = text.toStdString();
    const auto value = numbertext::Parse(typed, ".");
    QVERIFY(value.has_value());
    const auto read = numbertext::ParseQuick(typed, ".");
    QCOMPARE(read.has_value(), quickRead);
    // Whenever a quick path answers, it must agree exactly with the long reading or the 18-digit
    // format.
    if (read)
        QCOMPARE(Exact(*read), Exact(*value));
    const auto formatted = numbertext::FormatTwoDecimalsQuick(*value, ".");
    QCOMPARE(formatted.has_value(), quickFormat);
    if (formatted)
        QCOMPARE(*formatted, numbertext::FormatBy18Digits(*value, 2, "."));
    // A separator too long for its buffer is left to the long way.
    QVERIFY(!numbertext::FormatTwoDecimalsQuick(*value, "-----"));
}

// Format takes a short cut for two decimals; it must give the very text the
// 18-digit definition gives, above all next to the halves where rounding turns.
void TestNumberText::quickFormatMatchesTheDefinition() {
    // The fixed seed keeps the sweep reproducible; magnitudes run from 10^-6 to 10^5 with
    // alternating sign.
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> exponent(-6.0, 5.0);
    std::uniform_int_distribution<int> steps(-3, 3);
    long quickCount = 0;
    long checked = 0;
    // Fails with the value at 17 digits and both texts, and counts how many values the quick path
    // itself took.
    const auto check = [&](double value) {
        const std::string quick = numbertext::Format(value, 2, ".");
        const std::string definition = numbertext::FormatBy18Digits(value, 2, ".");
        if (quick != definition) {
            QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                 .arg(value, 0, 'g', 17)
                                 .arg(QString::fromStdString(quick), QString::fromStdString(definition))));
        }
        ++checked;
        // A result here means the quick path could decide this value.
        if (numbertext::FormatTwoDecimalsQuick(value, "."))
            ++quickCount;
    };
    for (int i = 0; i < 200000; ++i) {
        const double value = std::pow(10.0, exponent(random));
        check(i % 2 == 0 ? value : -value);
    }
    // Every half-way point of each rounding step, and its neighbours a few ulps away.
    const struct {
        double unit;
        long count;
    } grids[] = {{0.01, 10000}, {0.1, 10000}, {1.0, 10000}};
    for (const auto& grid : grids) {
        for (long k = 0; k < grid.count; ++k) {
            double half = (static_cast<double>(k) + 0.5) * grid.unit;
            for (int step = steps.min(); step <= steps.max(); ++step) {
                double near = half;
                for (int n = 0; n < std::abs(step); ++n)
                    near = std::nextafter(near, step < 0 ? 0.0 : 1e9);
                check(near);
            }
        }
    }
    // Numbers typed with up to two decimals, shown again after a unit conversion and back.
    for (long k = 0; k < 100000; ++k) {
        // Each typed figure is also pushed through arithmetic that brings it back near itself, so
        // values a few ulps off a two-decimal figure get checked too.
        const double typed = static_cast<double>(k) / 100;
        check(typed);
        check(((typed - 32) / 9 * 5 + 273 - 273) * 9 / 5 + 32);
        check(typed * 0.06 / 0.06 / 3.8);
        check(typed / 14.5 * 14.5);
    }
    // Most of these take the quick path, yet not all: the halves' neighbours go the long way.
    QVERIFY2(quickCount > checked / 2 && quickCount < checked,
             qPrintable(QStringLiteral("%1 of %2 quick").arg(quickCount).arg(checked)));
}

void TestNumberText::shownValueIsTheTextReadBack_data() {
    QTest::addColumn<double>("value");
    // Infinity and NaN format as INF and NAN, which Parse refuses, so TwoDecimalValue must give
    // none for them as well.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double value;
    } rows[] = {
        {"zero", 0.0},
        {"negative zero", -0.0},
        {"rounds to zero, negative", -0.004},
        {"half a hundredth", 0.005},
        {"negative half a hundredth", -0.005},
        {"binary just below a half", 0.285},
        {"18 digits decide", 1.0049999999999999},
        {"figure", 12.3456},
        {"one decimal shown", 999.95},
        {"none shown", 2368.421},
        {"carry into the scientific form", 9999.6},
        {"scientific form", 12345.6},
        {"huge", 1e300},
        {"smallest denormal", std::numeric_limits<double>::denorm_min()},
        {"infinity", inf},
        {"negative infinity", -inf},
        {"not a number", std::nan("")},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.value;
}

// TwoDecimalValue reads the rounding off without writing the text where it can; it
// must give what the text itself reads back as.
void TestNumberText::shownValueIsTheTextReadBack() {
    QFETCH(double, value);
    // Compared as text through Shown, so none on one side and a value on the other fails.
    QCOMPARE(Shown(numbertext::TwoDecimalValue(value)), Shown(ShownByDefinition(value)));
}

// The same over figures of every size, and over the halves where rounding turns.
void TestNumberText::shownValueOverRandomFigures() {
    std::mt19937_64 random(1213);
    std::uniform_real_distribution<double> exponent(-6.0, 5.0);
    std::uniform_int_distribution<int> ulps(-3, 3);
    for (int i = 0; i < 50000; ++i) {
        const double any = (i % 2 == 0 ? 1 : -1) * std::pow(10.0, exponent(random));
        // the half of a shown step next to it, or a neighbour of that half
        const double step = std::fabs(any) < 100 ? 0.01 : std::fabs(any) < 1000 ? 0.1 : 1.0;
        double near = (std::floor(any / step) + 0.5) * step;
        // A draw of 0 keeps the half itself; otherwise n counts toward zero, moving the value |n|
        // ulps.
        for (int n = ulps(random); n != 0; n += n < 0 ? 1 : -1)
            near = std::nextafter(near, n < 0 ? -HUGE_VAL : HUGE_VAL);
        for (const double v : {any, near}) {
            if (Shown(numbertext::TwoDecimalValue(v)) != Shown(ShownByDefinition(v)))
                QFAIL(
                    qPrintable(QStringLiteral("%1: %2 instead of %3")
                                   .arg(v, 0, 'g', 17)
                                   .arg(Shown(numbertext::TwoDecimalValue(v)), Shown(ShownByDefinition(v)))));
        }
    }
}

// Whatever way a number is read, it gives the double nearest to its decimal
// value, as the standard library's own reading does.
void TestNumberText::readsAsCorrectRoundingDoes() {
    std::mt19937_64 random(1312);
    std::uniform_int_distribution<int> length(1, 22);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-40, 40);
    int quickCount = 0;
    for (int i = 0; i < 200000; ++i) {
        // A minus on every third string, an exponent on every second; a point position equal to
        // the digit count is never reached by the loop, so those strings have no separator.
        std::string text = i % 3 == 0 ? "-" : "";
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (i % 2 == 0)
            text.append("e").append(std::to_string(exponent(random)));
        double expected = 0.0;
        // from_chars is the reference and must consume the whole string.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        QVERIFY(error == std::errc() && end == text.data() + text.size());
        const auto parsed = numbertext::Parse(text, ".");
        QVERIFY2(parsed.has_value(), text.c_str());
        // memcmp compares bit patterns, so a zero must also match in sign.
        QVERIFY2(std::memcmp(&*parsed, &expected, sizeof expected) == 0, text.c_str());
        if (const auto quick = numbertext::ParseQuick(text, ".")) {
            QVERIFY2(std::memcmp(&*quick, &expected, sizeof expected) == 0, text.c_str());
            ++quickCount;
        }
        // With every point swapped for a comma, reading under the comma separator must give the
        // same result.
        std::replace(text.begin(), text.end(), '.', ',');
        QVERIFY2(numbertext::Parse(text, ",") == parsed, text.c_str());
    }
    // Up to 19 digits and exponents within 22 are for the quick reading, the rest not.
    QVERIFY2(quickCount > 20000 && quickCount < 180000, qPrintable(QString::number(quickCount)));
}

// The fallback for C++ libraries without floating-point to_chars (the browser's
// build) writes what this one's does, in every form the program uses.
void TestNumberText::floatTextFallbackWritesAsTheLibrary() {
    std::mt19937_64 random(1913);
    // Hand-picked edges: both zeros, powers of ten from 1e15 to 1e23, 2^53 and past it, the
    // smallest denormal, the smallest normal and the largest double, and values that are exact
    // halves in decimal.
    std::vector<double> values{0.0,
                               -0.0,
                               1.0,
                               0.1,
                               1e-4,
                               1e-5,
                               123456.0,
                               1e15,
                               1e16,
                               1e21,
                               1e22,
                               1e23,
                               9007199254740992.0,
                               9007199254740993.0 * 8,
                               1.2345678901234568e17,
                               5e-324,
                               2.2250738585072014e-308,
                               1.7976931348623157e308,
                               0.3,
                               2.0 / 3,
                               299.99999999999994,
                               1e100,
                               0.05,
                               0.25,
                               12.25,
                               1e-300};
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach every exponent; infinities and NaNs are skipped.
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
        // and figures of the size the program shows
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -52) * std::pow(10.0, i % 12 - 4));
    }
    // Turns a to_chars result into the text written before its end pointer.
    const auto text = [](std::to_chars_result written, char* buffer) {
        return std::string(static_cast<const char*>(buffer), static_cast<const char*>(written.ptr));
    };
    for (const double v : values) {
        char a[512], b[512];
        // Four forms are compared: shortest, scientific with 17 digits, general with 15 and, below
        // 1e30, fixed with one decimal.
        QCOMPARE(text(floatchars::fallback::ToChars(a, a + sizeof a, v), a),
                 text(std::to_chars(b, b + sizeof b, v), b));
        QCOMPARE(text(floatchars::fallback::ToChars(a, a + sizeof a, v, floatchars::Form::Scientific, 17), a),
                 text(std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, 17), b));
        QCOMPARE(text(floatchars::fallback::ToChars(a, a + sizeof a, v, floatchars::Form::General, 15), a),
                 text(std::to_chars(b, b + sizeof b, v, std::chars_format::general, 15), b));
        if (std::fabs(v) < 1e30) {
            QCOMPARE(text(floatchars::fallback::ToChars(a, a + sizeof a, v, floatchars::Form::Fixed, 1), a),
                     text(std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 1), b));
        }
    }
}

void TestNumberText::floatTextFallbackReadsAsTheLibrary_data() {
    QTest::addColumn<QString>("text");
    // Rows cover values out of range both ways, denormals and underflow to zero, decimal strings
    // at binary halfway points such as 2^53 + 1, and the forms 123.e5 and .5.
    for (const char* text : {"0", "0.0", "1", "123.456", "1e308", "1.8e308", "1e309", "1e-320", "4e-324",
                             "2e-324", "1e-400", "0e-400", "2.2250738585072011e-308", "9007199254740993",
                             "0.30000000000000001665", "123.e5", ".5", "1.7976931348623158e308",
                             "17976931348623158079372897140530341507993413271003782693617377898044496829276"
                             "475094664e230"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestNumberText::floatTextFallbackReadsAsTheLibrary() {
    QFETCH(QString, text);
    const std::string plain = text.toStdString();
    // Both start at -1.0, so when a reader leaves the value untouched on an error, as
    // std::from_chars does, the bit comparison still holds.
    double fallback = -1.0;
    double library = -1.0;
    const auto a = floatchars::fallback::FromChars(plain.data(), plain.data() + plain.size(), fallback);
    const auto b = std::from_chars(plain.data(), plain.data() + plain.size(), library);
    QCOMPARE(a.ec, b.ec);
    // The consumed lengths must match as well as the value.
    QCOMPARE(a.ptr - plain.data(), b.ptr - plain.data());
    QVERIFY(std::memcmp(&fallback, &library, sizeof fallback) == 0);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "test_numbertext.moc"
