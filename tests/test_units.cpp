/*
 * Checks the units layer: EDimensions as a fixed row of integer exponents with an ordering, and
 * EValue, which stores a base value and shows it in the unit its dimension has in the current
 * scheme. Scheme changes, bounds, copying and arithmetic are exercised on single values.
 * SwitchAllValues and LiveCount act on every live EValue, so those tests measure against the state
 * they find. Scheme lookup runs under a changed C locale that is put back before any comparison,
 * and TStringMap is checked as a case-insensitive keyed list.
 */
#include "EUnit.h"
#include "EValue.h"
#include "NumberText.h"
#include "UnitScheme.h"

#include <QTest>

#include <clocale>
#include <cmath>

// Needed before EDimensions can be a QTest data column.
Q_DECLARE_METATYPE(EDimensions)

class TestUnits : public QObject {
    Q_OBJECT

private slots:
    void dimensions_data();
    void dimensions();
    void dimensionOrder();
    void conversions_data();
    void conversions();
    void rangeRule();
    void boundsPushEachOther();
    void copyAndAssignment();
    void valUnits();
    void schemeContents_data();
    void schemeContents();
    void lookup_data();
    void lookup();
    void switchAllValues();
    void liveRegistry();
    void stringMap();
};

void TestUnits::dimensions_data() {
    QTest::addColumn<EDimensions>("dimension");
    QTest::addColumn<QList<int>>("exponents");
    QTest::newRow("Temperature") << dim::Temperature << QList<int>{0, 0, 0, 1, 0, 0, 0, 0};
    QTest::newRow("Flow") << dim::Flow << QList<int>{3, 0, -1, 0, 0, 0, 0, 0};
    QTest::newRow("Pressure") << dim::Pressure << QList<int>{0, 0, 0, 0, 1, 0, 0, 0};
    QTest::newRow("Angle") << dim::Angle << QList<int>{0, 0, 0, 0, 0, 1, 0, 0};
    // Percent has no exponent at all, so it counts as dimensionless and equals a default
    // EDimensions.
    QTest::newRow("Percent") << dim::Percent << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
}

void TestUnits::dimensions() {
    QFETCH(EDimensions, dimension);
    QFETCH(QList<int>, exponents);
    for (int i = 0; i < EDimensions::kSlots; ++i)
        QCOMPARE(int(dimension[i]), exponents[i]);
    QCOMPARE(dimension.IsDimensionless(), exponents == QList<int>(EDimensions::kSlots, 0));
}

void TestUnits::dimensionOrder() {
    // Slot 0 decides between flow (3) and the rest (0); slot 2 is signed.
    QVERIFY(dim::Temperature < dim::Flow);
    QVERIFY(dim::Pressure < dim::Temperature);
    QVERIFY(dim::Angle < dim::Pressure);
    QVERIFY(EDimensions() < dim::Angle);
    QVERIFY(dim::Percent == EDimensions());
}

void TestUnits::conversions_data() {
    QTest::addColumn<EDimensions>("dimension");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<double>("display");
    QTest::addColumn<double>("base");
    QTest::addColumn<QString>("text");

    // The rows fix the conversions to the base value. °C adds 273. °F gives (F − 32) × 5/9 + 273,
    // so 212 °F is 373. lpm is multiplied by 0.06, so 9000 lpm is 540, and 1 U.S. gpm is 0.228.
    // 232 psi and 16 bar share the base value 16, which is 14.5 psi per bar. Percentages are
    // divided by 100, and degrees are stored as they are.
    QTest::newRow("0 °C") << dim::Temperature << "metric" << 0.0 << 273.0 << "0.00 °C";
    QTest::newRow("100 °C") << dim::Temperature << "metric" << 100.0 << 373.0 << "100.00 °C";
    QTest::newRow("212 °F") << dim::Temperature << "u.s." << 212.0 << 373.0 << "212.00 °F";
    QTest::newRow("32 °F") << dim::Temperature << "u.s." << 32.0 << 273.0 << "32.00 °F";
    QTest::newRow("16 bar") << dim::Pressure << "metric" << 16.0 << 16.0 << "16.00 bar";
    QTest::newRow("232 psi") << dim::Pressure << "u.s." << 232.0 << 16.0 << "232.00 psi";
    QTest::newRow("9000 lpm") << dim::Flow << "metric" << 9000.0 << 540.0 << "9000.00 lpm";
    QTest::newRow("100 lpm") << dim::Flow << "metric" << 100.0 << 6.0 << "100.00 lpm";
    QTest::newRow("1 U.S. gpm") << dim::Flow << "u.s." << 1.0 << 0.228 << "1.00 U.S. gpm";
    QTest::newRow("35 %") << dim::Percent << "metric" << 35.0 << 0.35 << "35.00 %";
    QTest::newRow("2.5 %") << dim::Percent << "u.s." << 2.5 << 0.025 << "2.50 %";
    QTest::newRow("angle") << dim::Angle << "u.s." << 160.0 << 160.0 << "160.00 °";
}

void TestUnits::conversions() {
    QFETCH(EDimensions, dimension);
    QFETCH(QString, scheme);
    QFETCH(double, display);
    QFETCH(double, base);
    QFETCH(QString, text);
    EValue value;
    value.SetValueType(dimension);
    value.SetUnitScheme(scheme.toStdString());
    // SetVal returns false when the value is taken; no bounds are set here, so each row is
    // accepted.
    QCOMPARE(value.SetVal(display), false);
    QCOMPARE(value.GetRawVal(), base);
    QCOMPARE(QString::fromStdString(value.GetValUnits()), text);
}

void TestUnits::rangeRule() {
    EValue value;
    value.SetValueType(dim::Pressure);
    value.SetUnitScheme(MetricScheme());
    value.SetMinVal(0);
    value.SetMaxVal(16);
    // The bounds are inclusive: 16 and 0 are taken, while the next double above 16 and a tiny
    // negative number are refused with true.
    QCOMPARE(value.SetVal(16), false);
    QCOMPARE(value.GetRawVal(), 16.0);
    QCOMPARE(value.SetVal(0), false);
    QCOMPARE(value.SetVal(std::nextafter(16.0, 17.0)), true);
    QCOMPARE(value.SetVal(-1e-300), true);
    // A NaN is refused as well, and the raw value still reads 0, as it did after the accepted
    // SetVal(0).
    QCOMPARE(value.SetRawVal(std::nan("")), true);
    QCOMPARE(value.GetRawVal(), 0.0);
    // In psi the same physical bounds apply.
    value.SetUnitScheme(USScheme());
    // Bounds are held as base values, so the max of 16 reads as 232 in psi, and 232 psi sets the
    // base value back to 16.
    QCOMPARE(value.GetMaxVal(), 232.0);
    QCOMPARE(value.SetVal(232), false);
    QCOMPARE(value.GetRawVal(), 16.0);
    // Changing the bounds leaves the stored value alone.
    value.SetMaxVal(14.5);
    QCOMPARE(value.GetRawVal(), 16.0);
}

// Without a type or scheme, display and base values are equal. Raising the min past the max pulls
// the max up to 20, and lowering the max below the min pulls the min down to 5, so the two stay
// ordered.
void TestUnits::boundsPushEachOther() {
    EValue value;
    value.SetMinVal(0);
    value.SetMaxVal(10);
    value.SetMinVal(20);
    QCOMPARE(value.GetRawMax(), 20.0);
    value.SetMaxVal(5);
    QCOMPARE(value.GetRawMin(), 5.0);
    QCOMPARE(value.GetRawMax(), 5.0);
}

void TestUnits::copyAndAssignment() {
    EValue temperature;
    temperature.SetValueType(dim::Temperature);
    temperature.SetUnitScheme(MetricScheme());
    temperature.SetMinVal(0);
    temperature.SetMaxVal(100);
    temperature.SetVal(80);

    // 80 °C is the base value 353. The copy takes the value and the unit but not the bounds, which
    // read as ±kUnlimited.
    const EValue copy(temperature);
    QCOMPARE(copy.GetRawVal(), 353.0);
    QCOMPARE(copy.Unit(), &Units().degC);
    QCOMPARE(copy.GetRawMin(), -EValue::kUnlimited);
    QCOMPARE(copy.GetRawMax(), EValue::kUnlimited);

    EValue flow(6.0);
    flow.SetValueType(dim::Flow);
    flow = temperature;
    QCOMPARE(flow.GetRawVal(), 6.0); // other dimension: nothing changes

    EValue other;
    other.SetValueType(dim::Temperature);
    other.SetMaxVal(10);
    // Only the value is taken; the target keeps its own max of 10 and its lack of a unit.
    other = temperature;
    QCOMPARE(other.GetRawVal(), 353.0); // assignment is not range-checked
    QCOMPARE(other.GetRawMax(), 10.0);
    QCOMPARE(other.Unit(), nullptr);

    // Raw values add, 353 + 6 = 359, and the sum carries neither dimension nor unit even though
    // both operands were typed.
    const EValue sum = temperature + flow;
    QCOMPARE(sum.GetRawVal(), 359.0);
    QVERIFY(sum.Dimensions().IsDimensionless());
    QCOMPARE(sum.Unit(), nullptr);
}

void TestUnits::valUnits() {
    const EValue bare(353.0);
    QCOMPARE(QString::fromStdString(bare.GetValUnits()), QStringLiteral("353.00"));
    EValue percent(0.35);
    percent.SetValueType(dim::Percent);
    percent.SetUnitScheme(MetricScheme());
    QCOMPARE(QString::fromStdString(percent.GetValUnits()), QStringLiteral("35.00 %"));
    percent.SetMinVal(0);
    percent.SetMaxVal(100);
    // With bounds requested, the label puts the bounds, without decimals and in display units,
    // before the unit name; a value without a unit gets an empty label.
    QCOMPARE(QString::fromStdString(FormatUnitLabel(percent, true)), QStringLiteral("[0 ... 100] %"));
    QCOMPARE(QString::fromStdString(FormatUnitLabel(bare, true)), QString());

    EValue temperature;
    temperature.SetValueType(dim::Temperature);
    temperature.SetUnitScheme(MetricScheme());
    temperature.SetMinVal(0);
    temperature.SetMaxVal(100);
    // Bounds set in °C are shown converted after the switch: 0 and 100 °C become 32 and 212 °F.
    temperature.SetUnitScheme(USScheme());
    QCOMPARE(QString::fromStdString(FormatUnitLabel(temperature, true)), QStringLiteral("[32 ... 212] °F"));
    QCOMPARE(QString::fromStdString(FormatUnitLabel(temperature, false)), QStringLiteral("°F"));

    EValue flow;
    flow.SetValueType(dim::Flow);
    flow.SetUnitScheme(MetricScheme());
    flow.SetMinVal(0);
    flow.SetMaxVal(9000);
    flow.SetUnitScheme(USScheme());
    // 9000 lpm is the base value 540, and 540 / 0.228 is about 2368.4, shown as 2368.
    QCOMPARE(QString::fromStdString(FormatUnitLabel(flow, true)), QStringLiteral("[0 ... 2368] U.S. gpm"));
}

void TestUnits::schemeContents_data() {
    QTest::addColumn<EDimensions>("dimension");
    QTest::addColumn<QString>("metric");
    QTest::addColumn<QString>("us");
    QTest::newRow("Temperature") << dim::Temperature << "°C"
                                 << "°F";
    QTest::newRow("Pressure") << dim::Pressure << "bar"
                              << "psi";
    QTest::newRow("Flow") << dim::Flow << "lpm"
                          << "U.S. gpm";
    QTest::newRow("Angle") << dim::Angle << "°"
                           << "°";
    QTest::newRow("Percent") << dim::Percent << "%"
                             << "%";
    QTest::newRow("no dimension") << EDimensions() << "%"
                                  << "%";
}

void TestUnits::schemeContents() {
    QFETCH(EDimensions, dimension);
    QFETCH(QString, metric);
    QFETCH(QString, us);
    QCOMPARE(QString::fromStdString(MetricScheme().Find(dimension)->name), metric);
    QCOMPARE(QString::fromStdString(USScheme().Find(dimension)->name), us);
    // Each scheme has five units: temperature, pressure and flow, plus the shared angle and
    // percent units.
    QCOMPARE(MetricScheme().UnitCount(), std::size_t(5));
    QCOMPARE(USScheme().UnitCount(), std::size_t(5));
    // One shared unit each for angles and percentages; m³/h is in no scheme.
    QCOMPARE(MetricScheme().Find(dim::Angle), USScheme().Find(dim::Angle));
    QCOMPARE(MetricScheme().Find(dim::Percent), USScheme().Find(dim::Percent));
}

void TestUnits::lookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scheme");        // 0 none, 1 metric, 2 U.S.
    QTest::addColumn<QByteArray>("locale"); // the C library's, which the toolkit takes from the environment
    QTest::newRow("Metric") << "Metric" << 1 << QByteArray("C");
    QTest::newRow("metric") << "metric" << 1 << QByteArray("C");
    QTest::newRow("METRIC") << "METRIC" << 1 << QByteArray("C");
    QTest::newRow("U.S.") << "U.S." << 2 << QByteArray("C");
    QTest::newRow("u.s.") << "u.s." << 2 << QByteArray("C");
    // Names match in any case, but only as a whole: a prefix, the empty name and "us" find
    // nothing.
    QTest::newRow("partial") << "Metr" << 0 << QByteArray("C");
    QTest::newRow("empty") << "" << 0 << QByteArray("C");
    QTest::newRow("us") << "us" << 0 << QByteArray("C");
    // In Turkish "I" is the capital of dotless "ı"; scheme names are no Turkish words.
    QTest::newRow("METRIC in Turkish") << "METRIC" << 1 << QByteArray("tr_TR.UTF-8");
    // Neither the dotted capital İ nor the dotless ı folds to a plain i, so both spellings fail
    // even under tr_TR.
    QTest::newRow("dotted capital I in Turkish") << "METR\u0130C" << 0 << QByteArray("tr_TR.UTF-8");
    QTest::newRow("dotless i in Turkish") << "metr\u0131c" << 0 << QByteArray("tr_TR.UTF-8");
}

void TestUnits::lookup() {
    QFETCH(QString, name);
    QFETCH(int, scheme);
    QFETCH(QByteArray, locale);
    // The locale name is copied into a std::string because the pointer that setlocale returns may
    // be overwritten by the next call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()) != nullptr,
             "the locale is missing; scripts/setup.sh generates it");
    const unitscheme* expected = scheme == 1 ? &MetricScheme() : scheme == 2 ? &USScheme() : nullptr;
    const unitscheme* found = LookupUnitScheme(name.toStdString());
    // Restoring comes before QCOMPARE, which returns from the test on failure and would otherwise
    // leave the changed locale for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    QCOMPARE(found, expected);
    QCOMPARE(SchemeRegistry().Count(), 2);
    QCOMPARE(QString::fromStdString(SchemeRegistry().Key(0)), QStringLiteral("metric"));
}

// SwitchAllValues gives its scheme to every live EValue, including these three, which never had
// one set.
void TestUnits::switchAllValues() {
    EValue temperature(353.0);
    temperature.SetValueType(dim::Temperature);
    EValue flow(6.0);
    flow.SetValueType(dim::Flow);
    EValue untyped(0.35);

    SwitchAllValues(USScheme());
    // 353 is 80 °C, and (353 − 273) × 9/5 + 32 = 176 °F; 6 / 0.228 ≈ 26.32 gpm; the untyped 0.35
    // is shown as a percentage.
    QCOMPARE(QString::fromStdString(temperature.GetValUnits()), QStringLiteral("176.00 °F"));
    QCOMPARE(QString::fromStdString(flow.GetValUnits()), QStringLiteral("26.32 U.S. gpm"));
    QCOMPARE(QString::fromStdString(untyped.GetValUnits()), QStringLiteral("35.00 %"));
    SwitchAllValues(MetricScheme());
    QCOMPARE(QString::fromStdString(temperature.GetValUnits()), QStringLiteral("80.00 °C"));
    QCOMPARE(QString::fromStdString(flow.GetValUnits()), QStringLiteral("100.00 lpm"));
    QCOMPARE(temperature.GetRawVal(), 353.0);

    // An unknown scheme name changes nothing.
    temperature.SetUnitScheme("imperial");
    QCOMPARE(temperature.Unit(), &Units().degC);
}

void TestUnits::liveRegistry() {
    // Counting from the current total keeps the test independent of EValues alive elsewhere. The
    // default, the copy and the sum each add one, and leaving the scope removes all three.
    const std::size_t before = EValue::LiveCount();
    {
        EValue a;
        const EValue b(a);
        EValue c = a + b;
        QCOMPARE(EValue::LiveCount(), before + 3);
    }
    QCOMPARE(EValue::LiveCount(), before);
}

void TestUnits::stringMap() {
    int one = 1;
    int two = 2;
    int three = 3;
    // The map holds the pointers it is given, so the three ints must outlive it.
    TStringMap<int> map;
    map.SetItem("Brenlow Tervex TX20", &one);
    map.SetItem("Brenlow Tervex TX25", &two);
    // Keys compare without regard to case, so this replaces the object under the TX25 key but
    // keeps the key as first spelled; the count stays 2.
    map.SetItem("brenlow tervex tx25", &three);
    QCOMPARE(map.Count(), 2);
    QCOMPARE(map.Object(1), &three);
    QCOMPARE(QString::fromStdString(map.Key(1)), QStringLiteral("Brenlow Tervex TX25"));
    // Lookups ignore case but need the whole key; a missing key gives nullptr, or -1 from IndexOf.
    QCOMPARE(map.GetItem("BRENLOW TERVEX TX20"), &one);
    QCOMPARE(map.GetItem("TX20"), nullptr);
    QCOMPARE(map.IndexOf("nothing"), -1);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "test_units.moc"
