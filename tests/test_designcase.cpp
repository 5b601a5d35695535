// A design case without a window reads its entries exactly as the window's
// fields do: the first read takes the number as typed, later reads the number
// as the field then shows it.
#include "DesignCase.h"
#include "Exact.h"
#include "TSmartEdit.h"
#include "TestSupport.h"
#include "UnitScheme.h"

#include <QTest>

#include <random>

class TestDesignCase : public QObject {
    Q_OBJECT

private slots:
    void readsAsTheWindowsFields_data();
    void readsAsTheWindowsFields();
    void refusals_data();
    void refusals();
};

namespace {

// An entry field set up as the window sets it up: metric default, range, then the scheme.
void SetUpLikeTheWindow(TSmartEdit& field, const EntrySpec& spec, const unitscheme& scheme) {
    field.SetValueType(spec.dimension);
    field.SetUnitScheme(MetricScheme());
    // The default is held as data and length, so it is built from both, and its point is swapped
    // for the current decimal separator before the field reads it.
    field.SetVal(QString::fromUtf8(spec.defaultText.data(), static_cast<qsizetype>(spec.defaultText.size()))
                     .replace(QLatin1Char('.'), QString::fromStdString(numbertext::DecimalSeparator())));
    field.SetMinVal(spec.min);
    field.SetMaxVal(spec.max);
    field.ShowValueRange();
    // Only after the metric default and range are in place is the chosen scheme applied and the
    // text redrawn.
    field.SetUnitScheme(scheme);
    field.UpdateText();
}

} // namespace

void TestDesignCase::readsAsTheWindowsFields_data() {
    QTest::addColumn<bool>("us");
    QTest::addColumn<QString>("separator");
    QTest::newRow("metric") << false << QStringLiteral(".");
    QTest::newRow("U.S.") << true << QStringLiteral(".");
    QTest::newRow("metric, comma") << false << QStringLiteral(",");
    QTest::newRow("U.S., comma") << true << QStringLiteral(",");
}

void TestDesignCase::readsAsTheWindowsFields() {
    QFETCH(bool, us);
    QFETCH(QString, separator);
    // Each scheme is run with each separator; the scope makes the chosen separator current for the
    // whole test.
    const SeparatorScope scope(separator);
    const unitscheme& scheme = us ? USScheme() : MetricScheme();
    // Fixed seeds, different per scheme, so a failing entry text can be reproduced.
    std::mt19937 random(us ? 7 : 11);
    // Negative whole parts also yield entries that some ranges refuse.
    std::uniform_int_distribution<int> whole(-5, 250);
    std::uniform_int_distribution<int> fraction(0, 99999);
    std::uniform_int_distribution<int> decimals(0, 5);
    std::uniform_int_distribution<int> reads(1, 5);

    for (int trial = 0; trial < 1000; ++trial) {
        for (const EntrySpec& spec : kEntries) {
            // A number as people type it: up to five decimals, now and then an exponent.
            const int places = decimals(random);
            std::string text = std::to_string(whole(random));
            if (places > 0) {
                std::string digits = std::to_string(fraction(random));
                // Zero-padding to five digits before cutting keeps leading zeros: 42 becomes
                // 00042, and three places then give 000.
                digits.insert(0, 5 - digits.size(), '0');
                text += separator.toStdString() + digits.substr(0, static_cast<std::size_t>(places));
            }
            // Every seventeenth trial, trial 0 included, adds an exponent to all entries of that
            // trial.
            if (trial % 17 == 0)
                text += "e-1";

            // A fresh field and design case for each entry, so no earlier read can change what
            // this one returns.
            TSmartEdit field;
            SetUpLikeTheWindow(field, spec, scheme);
            DesignCase entries(scheme);
            field.setText(QString::fromStdString(text));
            if (entries.SetText(spec.entry, text) != DesignCase::EntryResult::Accepted)
                continue; // the command line stops at a refused entry; the window would size its old value
            // Reading one to five times checks both the first read and the later ones, on both
            // sides.
            for (int n = reads(random); n > 0; --n) {
                const double fromField = field.GetRawVal();
                QCOMPARE(Exact(entries.Read(spec.entry)), Exact(fromField));
            }
        }
    }
}

void TestDesignCase::refusals_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Text that is not a number is quoted as typed, blanks kept, while a number out of range is
    // shown trimmed, with the entry's range and metric unit.
    QTest::newRow("not a number") << int(Entry::OutFlow) << "abc"
                                  << "\"abc\" is not a number";
    QTest::newRow("blanks kept when not a number") << int(Entry::OutFlow) << " 1 2 "
                                                   << "\" 1 2 \" is not a number";
    QTest::newRow("above the range") << int(Entry::ColdPressure) << "17"
                                     << "17 is outside the allowed range [0 ... 16] bar";
    QTest::newRow("blanks dropped from a number") << int(Entry::HotTemp) << "  101 "
                                                  << "101 is outside the allowed range [0 ... 100] °C";
    QTest::newRow("below the range") << int(Entry::ColdDrop) << "-1"
                                     << "-1 is outside the allowed range [0 ... 100] %";
    QTest::newRow("accepted") << int(Entry::OutFlow) << "9000"
                              << "";
}

void TestDesignCase::refusals() {
    // The entry is carried as int in the data table and cast back to Entry here.
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(QString, message);
    DesignCase entries(MetricScheme());
    // Taken before the refused text, to check that a refusal leaves the value exactly as it was.
    const double before = entries.Read(static_cast<Entry>(entry));
    const auto refused = entries.Apply(static_cast<Entry>(entry), text.toStdString());
    // Apply gives a message only on refusal, so an accepted entry compares as an empty string.
    QCOMPARE(refused ? QString::fromStdString(*refused) : QString(), message);
    if (refused)
        QCOMPARE(Exact(entries.Read(static_cast<Entry>(entry))), Exact(before));
}

QTEST_MAIN(TestDesignCase)
#include "test_designcase.moc"
