/*
 * Qt Test cases for TSmartEdit, a line edit bound to a dimensioned value, and for ApplyUnitScheme,
 * which switches a registry of such fields between the Metric and U.S. unit schemes. Each field
 * keeps a raw value (here 4 bar reads 4, 80 °C reads 353, 100 lpm reads 6 and 35 % reads 0.35) and
 * shows it as two-decimal text in the scheme's unit. Typed text is committed only when the value
 * is read, and rejected text gives way to the stored value. A global units-initialised flag, reset
 * before each test, marks the first scheme switch, which is the one that reads the fields'
 * design-time texts. SeparatorScope sets the regional decimal separator for a test.
 */
#include "ApplyUnitScheme.h"
#include "EUnit.h"
#include "TSmartEdit.h"
#include "TestSupport.h"
#include "UnitScheme.h"

#include <QLabel>
#include <QTest>

#include <memory>

// This registers EDimensions with the meta-type system so it can be a QTest column type.
Q_DECLARE_METATYPE(EDimensions)

namespace {

// A field as the window sets one up: dimension and metric unit first, then its
// value, then the range in metric display units.
std::unique_ptr<TSmartEdit> MakeField(const EDimensions& dimension, double min, double max,
                                      const QString& text) {
    auto field = std::make_unique<TSmartEdit>();
    field->SetValueType(dimension);
    field->SetUnitScheme(MetricScheme());
    field->SetVal(text);
    // The range is given in metric display units, so a flow range ending at 9000 lpm stores a raw
    // maximum of 540.
    field->SetMinVal(min);
    field->SetMaxVal(max);
    return field;
}

// Four entry fields and a result field with their design-time texts, as the
// window registers them.
struct Page {
    Page() {
        const struct {
            const char* key;
            EDimensions dimension;
            const char* text;
        } design[] = {{"pressure", dim::Pressure, "4"},
                      {"temperature", dim::Temperature, "80"},
                      {"flow", dim::Flow, "100"},
                      {"percent", dim::Percent, "35.0"},
                      {"result", dim::Flow, "???"}};
        // Each field gets its design text before its dimension, and each label reads "design"
        // until a scheme writes a unit into it.
        for (std::size_t i = 0; i < std::size(design); ++i) {
            fields[i].setText(QString::fromUtf8(design[i].text));
            fields[i].SetValueType(design[i].dimension);
            labels[i].setText(QStringLiteral("design"));
            fields[i].SetLabel(&labels[i]);
            // The registry holds pointers into fields, so it is valid only while this Page lives.
            registry.SetItem(design[i].key, &fields[i]);
        }
    }
    TSmartEdit& Field(const char* key) { return *registry.GetItem(key); }
    QStringList Texts() const {
        QStringList texts;
        for (const TSmartEdit& field : fields)
            texts.append(field.text());
        return texts;
    }
    QStringList Labels() const {
        QStringList texts;
        for (const QLabel& label : labels)
            texts.append(label.text());
        return texts;
    }

    // The order of fields matches the design table, which is the order Texts and Labels report.
    TSmartEdit fields[5];
    QLabel labels[5];
    TStringMap<TSmartEdit> registry;
};

} // namespace

class TestSmartEdit : public QObject {
    Q_OBJECT

private slots:
    // init runs before each test function, so each test starts as if no scheme had ever been
    // applied.
    void init() { ResetUnitsInitialised(); }

    void commitOnRead_data();
    void commitOnRead();
    void resultOutsideRangeKeepsPreviousValue();
    void shownResultBypassesRangeOnce();
    void labels_data();
    void labels();
    void rangeAppearsOnlyWhenShown();
    void valueWithoutUnitLeavesLabel();

    void firstSwitchTakesDesignTexts_data();
    void firstSwitchTakesDesignTexts();
    void switchRoundTrip();
    void switchReplacesUncommittedText();
    void switchLeavesTextThatIsNoNumber();
    void unknownSchemeChangesNothing();
    void switchReachesEveryLiveValue();
};

// Each row stores a text, types another and gives the raw value and text expected after the read.
// Out-of-range, unparsable, empty, placeholder, wrongly separated and overflowing input all keep
// the stored value. Both bounds are inside the range. Percent is read as a fraction, and flow and
// temperature convert: 9000 lpm is raw 540 and 100 °C is raw 373.
void TestSmartEdit::commitOnRead_data() {
    QTest::addColumn<EDimensions>("dimension");
    QTest::addColumn<double>("max");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expectedRaw");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("accepted, shown in field format") << dim::Pressure << 16.0 << "4"
                                                     << "5" << 5.0 << "5.00";
    QTest::newRow("upper bound is inside") << dim::Pressure << 16.0 << "4"
                                           << "16" << 16.0 << "16.00";
    QTest::newRow("above range") << dim::Pressure << 16.0 << "4"
                                 << "17" << 4.0 << "4.00";
    QTest::newRow("below range") << dim::Pressure << 16.0 << "4"
                                 << "-1" << 4.0 << "4.00";
    QTest::newRow("letters") << dim::Pressure << 16.0 << "4"
                             << "abc" << 4.0 << "4.00";
    QTest::newRow("empty") << dim::Pressure << 16.0 << "4"
                           << "" << 4.0 << "4.00";
    QTest::newRow("placeholder") << dim::Pressure << 16.0 << "4"
                                 << "???" << 4.0 << "4.00";
    QTest::newRow("wrong decimal separator") << dim::Pressure << 16.0 << "4"
                                             << "1,5" << 4.0 << "4.00";
    QTest::newRow("beyond a double") << dim::Pressure << 16.0 << "4"
                                     << "1e400" << 4.0 << "4.00";
    QTest::newRow("twenty-digit exponent") << dim::Pressure << 16.0 << "4"
                                           << "1e99999999999999999999" << 4.0 << "4.00";
    QTest::newRow("exponent") << dim::Pressure << 16.0 << "4"
                              << "1e1" << 10.0 << "10.00";
    QTest::newRow("blanks around") << dim::Pressure << 16.0 << "4"
                                   << " 5 " << 5.0 << "5.00";
    QTest::newRow("percent is a fraction") << dim::Percent << 100.0 << "35.0"
                                           << "2.5" << 0.025 << "2.50";
    QTest::newRow("flow at its maximum") << dim::Flow << 9000.0 << "100"
                                         << "9000" << 540.0 << "9000.00";
    QTest::newRow("flow above its maximum") << dim::Flow << 9000.0 << "100"
                                            << "9001" << 6.0 << "100.00";
    QTest::newRow("temperature at 100 °C") << dim::Temperature << 100.0 << "80"
                                           << "100" << 373.0 << "100.00";
    QTest::newRow("temperature above 100 °C") << dim::Temperature << 100.0 << "80"
                                              << "101" << 353.0 << "80.00";
}

void TestSmartEdit::commitOnRead() {
    QFETCH(EDimensions, dimension);
    QFETCH(double, max);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(double, expectedRaw);
    QFETCH(QString, expectedText);

    auto field = MakeField(dimension, 0, max, stored);
    field->clear();
    QTest::keyClicks(field.get(), typed);
    QCOMPARE(field->text(), typed); // nothing happens while typing

    // Reading the value commits the typed text and rewrites the field in its two-decimal format.
    QCOMPARE(field->GetRawVal(), expectedRaw);
    QCOMPARE(field->text(), expectedText);
}

// A value outside the range is ignored by SetRawVal. Before any value has been held, the field
// shows 0.00.
void TestSmartEdit::resultOutsideRangeKeepsPreviousValue() {
    auto field = MakeField(dim::Pressure, 0, 15, QStringLiteral("???"));
    field->SetRawVal(16);
    QCOMPARE(field->text(), QStringLiteral("0.00")); // never held a value
    field->SetRawVal(1.4);
    field->SetRawVal(16);
    QCOMPARE(field->text(), QStringLiteral("1.40"));
    QCOMPARE(field->Value().GetRawVal(), 1.4);
}

// ShowRawVal sets 16 bar past the 15 bar maximum and shows it in psi as 232.00. The range still
// binds later calls.
void TestSmartEdit::shownResultBypassesRangeOnce() {
    auto field = MakeField(dim::Pressure, 0, 15, QStringLiteral("???"));
    field->SetUnitScheme(USScheme());

    field->ShowRawVal(16);
    QCOMPARE(field->Value().GetRawVal(), 16.0);
    QCOMPARE(field->text(), QStringLiteral("232.00")); // converted once, to psi

    // The nominal range itself is untouched.
    QCOMPARE(field->Value().GetRawMin(), 0.0);
    QCOMPARE(field->Value().GetRawMax(), 15.0);
    QCOMPARE(field->Value().Unit(), &Units().psi);
    // 15.5 is above the raw maximum of 15, so it is refused and the value stays 16.
    field->SetRawVal(15.5);
    QCOMPARE(field->Value().GetRawVal(), 16.0);
}

// With the range shown, a label reads "[min ... max] unit" with the limits converted into the
// scheme's unit, such as 100 °C becoming 212 °F. Without the range, it shows the unit alone.
void TestSmartEdit::labels_data() {
    QTest::addColumn<EDimensions>("dimension");
    QTest::addColumn<double>("max");
    QTest::addColumn<bool>("showRange");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("expected");

    QTest::newRow("pressure, metric") << dim::Pressure << 16.0 << true << "Metric"
                                      << "[0 ... 16] bar";
    QTest::newRow("pressure, U.S.") << dim::Pressure << 16.0 << true << "U.S."
                                    << "[0 ... 232] psi";
    QTest::newRow("temperature, U.S.") << dim::Temperature << 100.0 << true << "U.S."
                                       << "[32 ... 212] °F";
    QTest::newRow("percent") << dim::Percent << 100.0 << true << "U.S."
                             << "[0 ... 100] %";
    QTest::newRow("flow without range") << dim::Flow << 10000.0 << false << "Metric"
                                        << "lpm";
    QTest::newRow("angle without range") << dim::Angle << 360.0 << false << "U.S."
                                         << "°";
}

void TestSmartEdit::labels() {
    QFETCH(EDimensions, dimension);
    QFETCH(double, max);
    QFETCH(bool, showRange);
    QFETCH(QString, scheme);
    QFETCH(QString, expected);

    QLabel label;
    auto field = MakeField(dimension, 0, max, QStringLiteral("1"));
    field->SetLabel(&label);
    if (showRange)
        field->ShowValueRange();
    // SetUnitScheme here takes the scheme by name, and the switch rewrites the label.
    field->SetUnitScheme(scheme.toStdString());
    QCOMPARE(label.text(), expected);
}

// Setting the unit writes only the unit into the label. The range appears only after
// ShowValueRange, which leaves the field's text alone.
void TestSmartEdit::rangeAppearsOnlyWhenShown() {
    QLabel label;
    TSmartEdit field;
    field.SetLabel(&label);
    field.SetValueType(dim::Pressure);
    field.SetUnitScheme(MetricScheme());
    field.SetVal(QStringLiteral("4"));
    field.SetMinVal(0);
    field.SetMaxVal(16);
    QCOMPARE(label.text(), QStringLiteral("bar"));
    field.ShowValueRange();
    QCOMPARE(label.text(), QStringLiteral("[0 ... 16] bar"));
    QCOMPARE(field.text(), QStringLiteral("4.00"));
}

// With no unit scheme applied, the label keeps its text and GetValUnits gives the number alone.
void TestSmartEdit::valueWithoutUnitLeavesLabel() {
    QLabel label(QStringLiteral("design"));
    TSmartEdit field;
    field.SetLabel(&label);
    field.SetValueType(dim::Pressure);
    field.SetVal(QStringLiteral("4"));
    field.ShowValueRange();
    QCOMPARE(label.text(), QStringLiteral("design"));
    QCOMPARE(field.GetValUnits(), QStringLiteral("4.00"));
}

// In the rows, 4 bar shows as 58 psi, 80 °C as 176 °F and 100 lpm as 26.32 U.S. gpm. Typing with
// the separator the region does not use is rejected, so percent keeps 0.35.
void TestSmartEdit::firstSwitchTakesDesignTexts_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("metric");
    QTest::addColumn<QStringList>("us");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("typedRaw");

    const QStringList point{"4.00", "80.00", "100.00", "35.00", "???"};
    const QStringList pointUS{"58.00", "176.00", "26.32", "35.00", "???"};
    const QStringList comma{"4,00", "80,00", "100,00", "35,00", "???"};
    const QStringList commaUS{"58,00", "176,00", "26,32", "35,00", "???"};
    QTest::newRow("point") << "." << point << pointUS << "2.5" << 0.025;
    QTest::newRow("point, typed with a comma") << "." << point << pointUS << "2,5" << 0.35;
    QTest::newRow("comma") << "," << comma << commaUS << "2,5" << 0.025;
    QTest::newRow("comma, typed with a point") << "," << comma << commaUS << "2.5" << 0.35;
}

// The design-time texts mean the same numbers under any regional decimal
// separator; what the user types is read with the regional one.
void TestSmartEdit::firstSwitchTakesDesignTexts() {
    QFETCH(QString, separator);
    QFETCH(QStringList, metric);
    QFETCH(QStringList, us);
    QFETCH(QString, typed);
    QFETCH(double, typedRaw);

    const SeparatorScope scope(separator);
    Page page;
    // The first switch reads the design texts and sets the initialised flag.
    ApplyUnitScheme("Metric", page.registry);

    QVERIFY(UnitsInitialised());
    QCOMPARE(page.Texts(), metric);
    QCOMPARE(page.Labels(), (QStringList{"bar", "°C", "lpm", "%", "lpm"}));
    QCOMPARE(page.Field("pressure").Value().GetRawVal(), 4.0);
    QCOMPARE(page.Field("temperature").Value().GetRawVal(), 353.0);
    QCOMPARE(page.Field("flow").Value().GetRawVal(), 6.0);
    QCOMPARE(page.Field("percent").Value().GetRawVal(), 0.35);

    ApplyUnitScheme("U.S.", page.registry);
    QCOMPARE(page.Texts(), us);

    TSmartEdit& percent = page.Field("percent");
    percent.clear();
    QTest::keyClicks(&percent, typed);
    QCOMPARE(percent.GetRawVal(), typedRaw);
}

// Switching back to metric restores the texts exactly, because the switches change only the
// display and never the raw values.
void TestSmartEdit::switchRoundTrip() {
    Page page;
    ApplyUnitScheme("Metric", page.registry);

    ApplyUnitScheme("U.S.", page.registry);
    QCOMPARE(page.Texts(), (QStringList{"58.00", "176.00", "26.32", "35.00", "???"}));
    QCOMPARE(page.Labels(), (QStringList{"psi", "°F", "U.S. gpm", "%", "U.S. gpm"}));
    QCOMPARE(page.Field("flow").GetValUnits(), QStringLiteral("26.32 U.S. gpm"));

    ApplyUnitScheme("metric", page.registry); // names match in any letter case
    QCOMPARE(page.Texts(), (QStringList{"4.00", "80.00", "100.00", "35.00", "???"}));
    QCOMPARE(page.Field("temperature").Value().GetRawVal(), 353.0);
}

// Typed but uncommitted text is discarded by a switch, and the field is redrawn from the stored 4
// bar.
void TestSmartEdit::switchReplacesUncommittedText() {
    Page page;
    ApplyUnitScheme("Metric", page.registry);
    TSmartEdit& pressure = page.Field("pressure");
    pressure.clear();
    QTest::keyClicks(&pressure, QStringLiteral("5"));

    ApplyUnitScheme("U.S.", page.registry);
    QCOMPARE(pressure.text(), QStringLiteral("58.00"));
    QCOMPARE(pressure.Value().GetRawVal(), 4.0);
}

// Text that is not a number survives the switch, while the label still changes to psi.
void TestSmartEdit::switchLeavesTextThatIsNoNumber() {
    Page page;
    ApplyUnitScheme("Metric", page.registry);
    TSmartEdit& pressure = page.Field("pressure");
    pressure.setText(QStringLiteral("abc"));

    ApplyUnitScheme("U.S.", page.registry);
    QCOMPARE(pressure.text(), QStringLiteral("abc"));
    // The result field's placeholder is also left as it was.
    QCOMPARE(page.Field("result").text(), QStringLiteral("???"));
    QCOMPARE(page.Labels().first(), QStringLiteral("psi"));
    // Read later, the rubbish gives way to the stored value, now in psi.
    QCOMPARE(pressure.GetRawVal(), 4.0);
    QCOMPARE(pressure.text(), QStringLiteral("58.00"));
}

// An unknown scheme name changes no text and leaves the flag unset.
void TestSmartEdit::unknownSchemeChangesNothing() {
    Page page;
    ApplyUnitScheme("Imperial", page.registry);
    QVERIFY(!UnitsInitialised());
    QCOMPARE(page.Texts(), (QStringList{"4", "80", "100", "35.0", "???"}));

    ApplyUnitScheme("Metric", page.registry);
    // "U.S" without its final point is also unknown, so the fields stay metric.
    ApplyUnitScheme("U.S", page.registry);
    QCOMPARE(page.Texts(), (QStringList{"4.00", "80.00", "100.00", "35.00", "???"}));
    QCOMPARE(page.Field("pressure").Value().Unit(), &Units().bar);
}

// An EValue outside the registry also takes the new scheme's unit, so the switch is not limited to
// registered fields.
void TestSmartEdit::switchReachesEveryLiveValue() {
    Page page;
    EValue unregistered(2.0);
    unregistered.SetValueType(dim::Pressure);
    ApplyUnitScheme("U.S.", page.registry);
    QCOMPARE(unregistered.Unit(), &Units().psi);
}

QTEST_MAIN(TestSmartEdit)
#include "test_smartedit.moc"
