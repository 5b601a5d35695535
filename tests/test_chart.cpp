/*
 * Checks the chart data that BuildValveChart makes from a sizing run, and the operating notes
 * written about that run. Each test sizes a case through SizeValve, from the default SizingInputs
 * or with the flow and outlet temperatures changed. It then reads the angle grid, the hot and cold
 * Kv curves, the case markers and the delivered temperature from the resulting ValveChart.
 * OperatingNotes turns the same run into sentences that are compared as whole text. No window is
 * involved.
 */
#include "Exact.h"
#include "ValveChart.h"

#include <QTest>

#include <cmath>

class TestChart : public QObject {
    Q_OBJECT

private slots:
    void chartOfTheDefaultCase();
    void chartWithoutRecommendation();
    void deliveredTemperatureHitsTheCases();
    void notes_data();
    void notes();
};

namespace {

// SizeValve fills a listing as well as returning the run. The listing is dropped here because no
// test reads it.
std::unique_ptr<SizingRun> SizedRun(const SizingInputs& in) {
    std::vector<std::string> listing;
    return SizeValve(in, listing);
}

} // namespace

void TestChart::chartOfTheDefaultCase() {
    const auto run = SizedRun(SizingInputs{});
    const ValveChart chart = BuildValveChart(*run);
    QCOMPARE(chart.model, run->recommended);
    QVERIFY(chart.recommended);
    // The grid runs from 90° to 230° in 281 points, which is a step of 0.5°: 140° over 280
    // intervals.
    QCOMPARE(chart.angles.front(), 90.0);
    QCOMPARE(chart.angles.back(), 230.0);
    QCOMPARE(chart.angles.size(), std::size_t(281));
    // The curves are the model's port capacities.
    QCOMPARE(chart.coldKv.front(), 5.5);
    QCOMPARE(chart.hotKv.front(), 0.0);
    QCOMPARE(chart.hotKv.back(), 5.5);
    QCOMPARE(chart.coldKv.back(), 0.0);
    // Hot capacity never falls and cold capacity never rises along the grid, so each curve is
    // checked point by point.
    for (std::size_t i = 1; i < chart.angles.size(); ++i) {
        QVERIFY(chart.hotKv[i] >= chart.hotKv[i - 1]);
        QVERIFY(chart.coldKv[i] <= chart.coldKv[i - 1]);
    }
    // The case markers are the run's points, untouched.
    QCOMPARE(Exact(chart.cases[1].angle), QStringLiteral("160.00999999999033"));
    // Exact compares full digits, so any rounding between the run and the chart would fail.
    QCOMPARE(Exact(chart.cases[0].coldKv), Exact(run->points[0].coldKv.GetRawVal()));
    QCOMPARE(chart.cases[2].outletTemp, 333.0);
    QCOMPARE(QString::fromLatin1(chart.cases[2].name), QStringLiteral("Maximum"));
}

void TestChart::chartWithoutRecommendation() {
    SizingInputs in;
    // A flow of 500 leaves no model recommended, yet the chart still shows one model's curves.
    in.outletFlow = 500;
    const auto run = SizedRun(in);
    const ValveChart chart = BuildValveChart(*run);
    QVERIFY(!chart.recommended);
    QCOMPARE(QString::fromStdString(chart.model->name), QStringLiteral("Brenlow Tervex TX20"));
    // The hot curve only rises, so its last value is its largest. A case above it needs more hot
    // capacity than the model has at any angle.
    QVERIFY(chart.cases[1].hotKv > chart.hotKv.back());
}

void TestChart::deliveredTemperatureHitsTheCases() {
    // With equal drops on both ports the valve delivers each required outlet
    // temperature close to that case's operating angle: the search stops at the
    // first 0.01° step past the exact mix.
    const auto run = SizedRun(SizingInputs{});
    const ValveChart chart = BuildValveChart(*run);
    QCOMPARE(chart.deliveredTemp.front(), 293.0);
    QCOMPARE(chart.deliveredTemp.back(), 353.0);
    for (const ValveChart::Case& c : chart.cases) {
        // DeliveredOutletTemp gives an optional, which must hold a value at each case's angle.
        const double delivered = *DeliveredOutletTemp(*chart.model, run->inputs, c.angle);
        QVERIFY2(std::fabs(delivered - c.outletTemp) < 0.01, qPrintable(Exact(delivered)));
    }
    SizingInputs closed;
    // With both fractions at zero no temperature can be delivered, so the result must be empty.
    closed.coldFraction = closed.hotFraction = 0.0;
    QVERIFY(!DeliveredOutletTemp(*chart.model, closed, 160.0).has_value());
}

void TestChart::notes_data() {
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("outletSpec");
    QTest::addColumn<double>("outletMin");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default case: inside the window") << 6.0 << 323.0 << 313.0 << QStringList{};
    // When no model is recommended, no notes are written at all.
    QTest::newRow("no model: no notes") << 500.0 << 323.0 << 313.0 << QStringList{};
    QTest::newRow("normal angle below the middle")
        << 6.0 << 296.0 << 295.0
        << QStringList{"Normal case: the operating angle 95.83° lies 14.17° below the middle of the travel "
                       "(110° to 210°), where the valve controls coarsely."};
    // The difference is taken from the angle as shown, not from the exact
    // 226.16°, which shows as 226.20° with four significant digits.
    QTest::newRow("normal angle above the middle")
        << 6.0 << 351.0 << 313.0
        << QStringList{"Normal case: the operating angle 226.20° lies 16.20° above the middle of the travel "
                       "(110° to 210°), where the valve controls coarsely."};
    // Each short port gets its own note, for each of the two extreme cases. The rounded figures
    // and percentages are compared as text.
    QTest::newRow("extreme cases short of Kv")
        << 8.0 << 323.0 << 313.0
        << QStringList{
               "Minimum case: the hot port needs Kv 2.25 (Cv 2.61) at 136.00°, but the Brenlow Tervex TX20 "
               "offers Kv 2.23 (Cv 2.58): 0.90 % short.",
               "Minimum case: the cold port needs Kv 4.51 (Cv 5.21) at 136.00°, but the Brenlow Tervex TX20 "
               "offers Kv 4.46 (Cv 5.15): 1.12 % short.",
               "Maximum case: the hot port needs Kv 4.51 (Cv 5.21) at 184.10°, but the Brenlow Tervex TX20 "
               "offers Kv 4.46 (Cv 5.15): 1.12 % short.",
               "Maximum case: the cold port needs Kv 2.25 (Cv 2.61) at 184.10°, but the Brenlow Tervex TX20 "
               "offers Kv 2.23 (Cv 2.58): 0.90 % short."};
}

void TestChart::notes() {
    QFETCH(double, flow);
    QFETCH(double, outletSpec);
    QFETCH(double, outletMin);
    QFETCH(QStringList, expected);
    // Only the flow and the two outlet temperatures are changed. All other inputs keep their
    // defaults.
    SizingInputs in;
    in.outletFlow = flow;
    in.outletTempSpec = outletSpec;
    in.outletTempMin = outletMin;
    QStringList actual;
    for (const std::string& note : OperatingNotes(*SizedRun(in)))
        actual << QString::fromStdString(note);
    QCOMPARE(actual, expected);
}

// The chart tests build no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestChart)
#include "test_chart.moc"
