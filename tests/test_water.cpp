/*
 * Tests the water side of a sizing. SaturationPressure takes kelvin and returns MPa, or NaN
 * outside the liquid range. ComputeWaterBalance takes a SizeValve result and gives each port an
 * outlet pressure, a vapour pressure and σ. WaterNotes turns that balance into messages, in full
 * or brief style and in a scheme's units, and SigmaText formats σ. The sizing cases are
 * SizingInputs built by the helpers below, and one test changes the global decimal separator and
 * restores it before comparing.
 */
#include "NumberText.h"
#include "UnitScheme.h"
#include "WaterNotes.h"

#include <QTest>

#include <cmath>
#include <limits>

// Lets SizingInputs be used as a QTest data column.
Q_DECLARE_METATYPE(SizingInputs)

class TestWater : public QObject {
    Q_OBJECT

private slots:
    void publishedCheckValues_data();
    void publishedCheckValues();
    void steamTable_data();
    void steamTable();
    void noLiquidNoVapourPressure_data();
    void noLiquidNoVapourPressure();
    void balance_data();
    void balance();
    void noModelNoWater();
    void notes_data();
    void notes();
    void notesInUsUnitsWithRegionalSeparator();
    void outletAgreement_data();
    void outletAgreement();
    void sigmaText_data();
    void sigmaText();
};

namespace {

// Marks an expected value as undefined in the data rows; CompareClose then requires a NaN.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

QStringList ToStringList(const std::vector<std::string>& notes) {
    QStringList list;
    for (const std::string& note : notes)
        list << QString::fromStdString(note);
    return list;
}

// A sizing whose drops are taken from other pressures and fractions than the sizing's own.
SizingInputs WithDrops(double hotPressure, double hotFraction, double coldPressure, double coldFraction) {
    SizingInputs in;
    // DropEntries lists the cold pair before the hot pair, the reverse of this function's
    // parameter order.
    in.dropEntries = SizingInputs::DropEntries{coldPressure, coldFraction, hotPressure, hotFraction};
    return in;
}

// The cases of the command line's --hot-temp 95 --hot-pressure 0.5 --hot-drop 80 --outlet-max 90,
// and --hot-temp 100 --hot-drop 100 --outlet-max 100.
SizingInputs Cavitating() {
    SizingInputs in;
    // In the base unit, which is °C plus 273, 368 is 95 °C and 363 is 90 °C; dropping 0.8 of 0.5
    // bar leaves a 0.1 bar outlet.
    in.hotTemp = 368;
    in.hotPressure = 0.5;
    in.hotFraction = 0.8;
    in.outletTempMax = 363;
    return in;
}
SizingInputs Flashing() {
    SizingInputs in;
    in.hotTemp = 373;
    // 373 is 100 °C; a fraction of 1.0 drops the whole supply pressure, so the hot outlet is 0 bar
    // gauge.
    in.hotFraction = 1.0;
    in.outletTempMax = 373;
    return in;
}

// The tolerance is relative to the expected value, so an expected 0 requires an exact 0, and an
// expected NaN requires a NaN.
void CompareClose(double actual, double expected, double relative) {
    if (std::isnan(expected)) {
        QVERIFY2(std::isnan(actual), qPrintable(QString::number(actual, 'g', 17)));
        return;
    }
    QVERIFY2(std::fabs(actual - expected) <= relative * std::fabs(expected),
             qPrintable(QStringLiteral("%1, expected %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

} // namespace

void TestWater::publishedCheckValues_data() {
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<QString>("published");    // MPa, as printed to nine digits
    QTest::addColumn<double>("equationExact"); // MPa, the equation evaluated with 40 decimal digits
    QTest::newRow("300 K") << 300.0 << "0.353658941e-2" << 0.0035365894130130184973;
    QTest::newRow("500 K") << 500.0 << "0.263889776e1" << 2.6388977562732255417;
    QTest::newRow("600 K") << 600.0 << "0.123443146e2" << 12.344314578376655834;
}

void TestWater::publishedCheckValues() {
    QFETCH(double, kelvin);
    QFETCH(QString, published);
    QFETCH(double, equationExact);
    const double mpa = SaturationPressure(kelvin);
    // The published figures are rounded to nine digits, which is all they can confirm.
    QCOMPARE(QString::number(mpa, 'e', 8), QString::number(published.toDouble(), 'e', 8));
    // The relative 1e-9 against the 40-digit value checks the evaluation itself, beyond the nine
    // published digits.
    CompareClose(mpa, equationExact, 1e-9);
}

void TestWater::steamTable_data() {
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<double>("mpa");
    QTest::newRow("triple point") << 273.16 << 611.657e-6;
    QTest::newRow("20 °C") << 293.15 << 2.3392e-3;
    QTest::newRow("50 °C") << 323.15 << 12.352e-3;
    QTest::newRow("80 °C") << 353.15 << 47.414e-3;
    QTest::newRow("100 °C") << 373.15 << 0.101418;
    QTest::newRow("critical point") << 647.096 << 22.064;
}

void TestWater::steamTable() {
    QFETCH(double, kelvin);
    QFETCH(double, mpa);
    // Steam-table figures carry about five digits, which is why the looser 1e-4 is used.
    CompareClose(SaturationPressure(kelvin), mpa, 1e-4);
}

void TestWater::noLiquidNoVapourPressure_data() {
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<bool>("defined");
    // 0 °C in the program's own base unit must still be liquid.
    QTest::newRow("0 °C from the base unit") << 273.0 + kBaseToKelvin << true;
    // The lower limit lies between 273.1499 K and the 0 °C of the row above; the upper limit lies
    // just above 647.096.
    QTest::newRow("just below 0 °C") << 273.1499 << false;
    QTest::newRow("just above the critical point") << 647.0961 << false;
    QTest::newRow("absolute zero") << 0.0 << false;
    QTest::newRow("NaN") << kUndefined << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
}

void TestWater::noLiquidNoVapourPressure() {
    QFETCH(double, kelvin);
    QFETCH(bool, defined);
    const double mpa = SaturationPressure(kelvin);
    // An undefined result must be NaN, not 0, a negative number or infinity.
    QCOMPARE(std::isfinite(mpa) && mpa > 0, defined);
    if (!defined)
        QVERIFY(std::isnan(mpa));
}

// Outlets are in bar gauge and vapour pressures in bar absolute. The expected σ values fit (supply
// + 1.01325 − vapour) / drop. In the default case a 4 bar supply drops 35 % to 2.6 bar, so hot σ =
// (4 + 1.01325 − 0.474147) / 1.4 ≈ 3.24222. A hot supply of 0 gives no drop to divide by, so σ is
// left empty.
void TestWater::balance_data() {
    QTest::addColumn<SizingInputs>("inputs");
    QTest::addColumn<double>("hotOutlet");  // bar gauge
    QTest::addColumn<double>("hotVapour");  // bar absolute
    QTest::addColumn<double>("hotSigma");   // NaN: undefined
    QTest::addColumn<double>("coldOutlet"); // bar gauge
    QTest::addColumn<double>("coldSigma");

    // 700 in the base unit lies beyond the critical point.
    SizingInputs supercritical;
    supercritical.hotTemp = 700;
    QTest::newRow("default case") << SizingInputs{} << 2.6 << 0.474147 << 3.24222 << 2.6 << 3.56418;
    // Hot σ = (0.5 + 1.01325 − 0.846089) / 0.4 ≈ 1.6679.
    QTest::newRow("hot at 95 °C, small drop") << Cavitating() << 0.1 << 0.846089 << 1.66790 << 2.6 << 3.56418;
    // The drop is the whole supply, so σ = (4 + 1.01325 − 1.01418) / 4 ≈ 0.99977, just under 1.
    QTest::newRow("hot at 100 °C, whole pressure dropped")
        << Flashing() << 0.0 << 1.014180 << 0.999768 << 2.6 << 3.56418;
    // The drops come from the pressures read again for them, not the sizing's own.
    QTest::newRow("no hot drop: σ undefined")
        << WithDrops(0, 0.35, 6, 0.35) << 0.0 << 0.474147 << kUndefined << 3.9 << 3.32850;
    // With no vapour pressure there is no σ, but the outlet is still computed.
    QTest::newRow("hot beyond the critical point: no vapour pressure")
        << supercritical << 2.6 << kUndefined << kUndefined << 2.6 << 3.56418;
}

void TestWater::balance() {
    QFETCH(SizingInputs, inputs);
    QFETCH(double, hotOutlet);
    QFETCH(double, hotVapour);
    QFETCH(double, hotSigma);
    QFETCH(double, coldOutlet);
    QFETCH(double, coldSigma);
    const auto run = SizeValve(inputs);
    // A balance must exist for each row before any field is read through it.
    const std::optional<WaterBalance> water = ComputeWaterBalance(*run);
    QVERIFY(water.has_value());
    CompareClose(water->hot.outletPressure, hotOutlet, 1e-12);
    CompareClose(water->hot.vapourPressure, hotVapour, 1e-5);
    QCOMPARE(water->hot.sigma.has_value(), !std::isnan(hotSigma));
    CompareClose(water->hot.sigma.value_or(kUndefined), hotSigma, 1e-5);
    CompareClose(water->cold.outletPressure, coldOutlet, 1e-12);
    // 0.0233921 bar is the 20 °C steam-table value of 2.3392e-3 MPa, and the cold port has it in
    // every row.
    CompareClose(water->cold.vapourPressure, 0.0233921, 1e-5);
    CompareClose(water->cold.sigma.value_or(kUndefined), coldSigma, 1e-5);
}

// A flow of 500 with otherwise default inputs yields no recommended model, and then neither a
// balance nor notes exist.
void TestWater::noModelNoWater() {
    SizingInputs in;
    in.outletFlow = 500;
    const auto run = SizeValve(in);
    QVERIFY(run->recommended == nullptr);
    QVERIFY(!ComputeWaterBalance(*run).has_value());
    QVERIFY(WaterNotes(*run, MetricScheme()).empty());
}

void TestWater::notes_data() {
    QTest::addColumn<SizingInputs>("inputs");
    QTest::addColumn<QStringList>("full");
    QTest::addColumn<QStringList>("brief");

    // Notes appear in output order. The brief style keeps the figures but drops the advice and the
    // temperature.
    QTest::newRow("default case: nothing to say") << SizingInputs{} << QStringList{} << QStringList{};
    SizingInputs hot8;
    hot8.hotPressure = 8;
    // 8 bar less 35 % is 5.2 bar, against the cold port's 2.6 bar.
    QTest::newRow("unequal supplies: outlets disagree")
        << hot8
        << QStringList{"The allowable drops imply different outlet pressures: 5.20 bar through the hot port, "
                       "2.60 "
                       "bar through the cold port. Both ports discharge into one outlet; check the supply "
                       "pressures and drops."}
        << QStringList{"Outlet pressures differ: 5.20 bar via the hot port, 2.60 bar via the cold port."};
    QTest::newRow("cavitation possible")
        << Cavitating()
        << QStringList{"The allowable drops imply different outlet pressures: 0.10 bar through the hot port, "
                       "2.60 "
                       "bar through the cold port. Both ports discharge into one outlet; check the supply "
                       "pressures and drops.",
                       "Hot port: cavitation possible (σ = 1.67 < 2); check the valve's cavitation data."}
        << QStringList{"Outlet pressures differ: 0.10 bar via the hot port, 2.60 bar via the cold port.",
                       "Hot port: cavitation possible (σ = 1.67 < 2)."};
    // The σ of 0.99977 shows as 0.99, and the outlet of 0 bar gauge shows as 1.01 bar abs.
    QTest::newRow("flashing, σ cut rather than rounded to 1")
        << Flashing()
        << QStringList{"The allowable drops imply different outlet pressures: 0.00 bar through the hot port, "
                       "2.60 "
                       "bar through the cold port. Both ports discharge into one outlet; check the supply "
                       "pressures and drops.",
                       "Hot port: the water flashes (σ = 0.99; outlet 1.01 bar abs, below its vapour "
                       "pressure at "
                       "100.00 °C)."}
        << QStringList{
               "Outlet pressures differ: 0.00 bar via the hot port, 2.60 bar via the cold port.",
               "Hot port: the water flashes (σ = 0.99; outlet 1.01 bar abs, below its vapour pressure)."};
    QTest::newRow("both ports near boiling: hot first, each at its own temperature")
        <<
        [] {
            SizingInputs in = Flashing();
            in.coldTemp = 368;
            in.coldPressure = 0.5;
            in.coldFraction = 0.8;
            // The outlet limits lie between the cold port's 368 and the hot port's 373.
            in.outletTempMin = 369;
            in.outletTempSpec = 370;
            in.outletTempMax = 372;
            return in;
        }()
        << QStringList{"The allowable drops imply different outlet pressures: 0.00 bar through the hot port, "
                       "0.10 "
                       "bar through the cold port. Both ports discharge into one outlet; check the supply "
                       "pressures and drops.",
                       "Hot port: the water flashes (σ = 0.99; outlet 1.01 bar abs, below its vapour "
                       "pressure at "
                       "100.00 °C).",
                       "Cold port: cavitation possible (σ = 1.67 < 2); check the valve's cavitation data."}
        << QStringList{
               "Outlet pressures differ: 0.00 bar via the hot port, 0.10 bar via the cold port.",
               "Hot port: the water flashes (σ = 0.99; outlet 1.01 bar abs, below its vapour pressure).",
               "Cold port: cavitation possible (σ = 1.67 < 2)."};
    // With neither supply pressure there is no drop and no σ, and both outlets are 0, so nothing
    // is reported.
    QTest::newRow("no drop on either port: no σ, outlets agree")
        << WithDrops(0, 0.35, 0, 0.35) << QStringList{} << QStringList{};
}

void TestWater::notes() {
    QFETCH(SizingInputs, inputs);
    QFETCH(QStringList, full);
    QFETCH(QStringList, brief);
    const auto run = SizeValve(inputs);
    QCOMPARE(ToStringList(WaterNotes(*run, MetricScheme(), NoteStyle::Full)), full);
    QCOMPARE(ToStringList(WaterNotes(*run, MetricScheme(), NoteStyle::Brief)), brief);
}

void TestWater::notesInUsUnitsWithRegionalSeparator() {
    // The separator is global, so it is set back before QCOMPARE, which returns on failure and
    // would otherwise leave the comma in place for later tests.
    numbertext::SetDecimalSeparator(",");
    const auto run = SizeValve(Flashing());
    const QStringList notes = ToStringList(WaterNotes(*run, USScheme()));
    numbertext::SetDecimalSeparator(".");
    // At 14.5 psi per bar, 2.6 bar is 37.70 psi and 1.01325 bar abs is 14.69 psi.
    QCOMPARE(notes, (QStringList{
                        "The allowable drops imply different outlet pressures: 0,00 psi through the hot "
                        "port, 37,70 psi through the cold port. Both ports discharge into one outlet; check "
                        "the supply pressures and drops.",
                        "Hot port: the water flashes (σ = 0,99; outlet 14,69 psi abs, below its vapour "
                        "pressure at 212,00 °F)."}));
}

// Below 0 bar the magnitudes count: −10 and −9 agree, while −0.4 and 0.4 are 0.8 apart and
// disagree. Two outlets of 0 agree.
void TestWater::outletAgreement_data() {
    QTest::addColumn<SizingInputs>("inputs");
    QTest::addColumn<bool>("disagree");
    // Outlets of 9 and 10 bar: exactly 10 % of the larger apart.
    QTest::newRow("10 % apart") << WithDrops(10, 0.1, 10, 0.0) << false;
    QTest::newRow("11 % apart") << WithDrops(10, 0.11, 10, 0.0) << true;
    QTest::newRow("11 % apart, the other way round") << WithDrops(10, 0.0, 10, 0.11) << true;
    QTest::newRow("both at 0 bar") << WithDrops(0, 0.35, 0, 0.35) << false;
    QTest::newRow("equal, below 0 bar") << WithDrops(4, 1.5, 4, 1.5) << false;
    QTest::newRow("10 % apart, below 0 bar") << WithDrops(10, 2, 10, 1.9) << false;
    QTest::newRow("either side of 0 bar") << WithDrops(4, 1.1, 4, 0.9) << true;
}

void TestWater::outletAgreement() {
    QFETCH(SizingInputs, inputs);
    QFETCH(bool, disagree);
    const std::vector<std::string> notes = WaterNotes(*SizeValve(inputs), MetricScheme());
    // Only the first note is checked, since a disagreement note comes before any port note.
    QCOMPARE(!notes.empty() && notes.front().starts_with("The allowable drops imply"), disagree);
}

// σ rounds to two decimals, except that values just under 1 or 2 are cut down. They never print as
// 1.00 or 2.00, and so stay on the same side as the limits the notes compare with; 1.9951 shows
// 1.99, not 2.00.
void TestWater::sigmaText_data() {
    QTest::addColumn<double>("sigma");
    QTest::addColumn<QString>("text");
    QTest::newRow("ordinary rounding up") << 1.625 << "1.63";
    QTest::newRow("ordinary rounding down") << 0.994 << "0.99";
    QTest::newRow("just under 1") << 0.99977 << "0.99";
    QTest::newRow("half a hundredth under 1") << 0.995 << "0.99";
    QTest::newRow("largest below 1") << std::nextafter(1.0, 0.0) << "0.99";
    QTest::newRow("1") << 1.0 << "1.00";
    QTest::newRow("just over 1") << 1.004 << "1.00";
    QTest::newRow("just under 2") << 1.9951 << "1.99";
    QTest::newRow("largest below 2") << std::nextafter(2.0, 0.0) << "1.99";
    QTest::newRow("2") << 2.0 << "2.00";
    // A negative σ keeps its sign.
    QTest::newRow("below 0: supply already boiling") << -0.25 << "-0.25";
}

void TestWater::sigmaText() {
    QFETCH(double, sigma);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(SigmaText(sigma)), text);
}

QTEST_GUILESS_MAIN(TestWater)
#include "test_water.moc"
