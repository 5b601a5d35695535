/*
 * Qt Test cases that pin the three-port valve sizing to exact digits: the hot and cold port
 * curves, the six-model catalogue, the angle search, whole sizing runs with model selection,
 * ArithmeticFault reporting, the input checks of SizeCase and the text listing. Most comparisons
 * pass doubles through Exact, which turns them into text so that a literal string pins every digit
 * where QCOMPARE on doubles would match fuzzily. The angle search is checked three ways:
 * UnitValveAngle, the stepped walk FindAngleStepwise and the bisection FindAngle, which must agree
 * bit for bit. SizeValve appends to a caller's listing, 14 lines for each model tried, and every
 * test reads the shared valveCatalogue().
 */
#include "ArithmeticFault.h"
#include "CaseListing.h"
#include "EntryReader.h"
#include "Exact.h"
#include "NumberText.h"
#include "SizeCase.h"
#include "SizingEngine.h"
#include "TestSupport.h"
#include "ValveCatalogue.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// Each private slot is a test function, and a slot ending in _data supplies the rows for the slot
// of the same name.
class TestSizing : public QObject {
    Q_OBJECT

private slots:
    void curves_data();
    void curves();
    void interpolateOutsideTable();
    void catalogue();
    void findAngleReferences_data();
    void findAngleReferences();
    void findAngleMatchesStepwiseSearch_data();
    void findAngleMatchesStepwiseSearch();
    void findAngleSameForEveryModel();
    void workedExample();
    void selection_data();
    void selection();
    void edgePoints_data();
    void edgePoints();
    void arithmeticFaults_data();
    void arithmeticFaults();
    void sizeCase_data();
    void sizeCase();
    void listingText();
    void listingWithCommaSeparator();
};

// The rows pin the cold curve at 1 at 90°, 0 at 230° and beyond, and 0 at 0°, while the hot curve
// runs from 0 at 90° to 1 at 230°.
void TestSizing::curves_data() {
    QTest::addColumn<bool>("hot");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expected");
    QTest::newRow("cold open at 90") << false << 90.0 << 1.0;
    QTest::newRow("cold at 140") << false << 140.0 << 0.794;
    QTest::newRow("cold closed at 230") << false << 230.0 << 0.0;
    QTest::newRow("cold beyond 230") << false << 300.0 << 0.0;
    QTest::newRow("cold at 0") << false << 0.0 << 0.0;
    QTest::newRow("cold at 360") << false << 360.0 << 0.0;
    QTest::newRow("hot closed at 90") << true << 90.0 << 0.0;
    QTest::newRow("hot at 180") << true << 180.0 << 0.794;
    QTest::newRow("hot open at 230") << true << 230.0 << 1.0;
    QTest::newRow("hot at 275") << true << 275.0 << 0.5;
    // Both ports stand at 0.794 * 70 / 90 at mid travel.
    QTest::newRow("cold at 160") << false << 160.0 << 0.6175555555555556;
    QTest::newRow("hot at 160") << true << 160.0 << 0.6175555555555556;
}

void TestSizing::curves() {
    QFETCH(bool, hot);
    QFETCH(double, angle);
    QFETCH(double, expected);
    f3valve v;
    v.kvs = 1.0;
    const double y = hot ? v.hotCurve().Interpolate(angle) : v.coldCurve().Interpolate(angle);
    QCOMPARE(y, expected); // fuzzy on purpose: the exact bits are pinned by the angle references
}

// Angles just outside 0 to 360 throw, and the message text is pinned too.
void TestSizing::interpolateOutsideTable() {
    f3valve v;
    QVERIFY_THROWS_EXCEPTION(ArithmeticFault, v.hotCurve().Interpolate(-0.001));
    QVERIFY_THROWS_EXCEPTION(ArithmeticFault, v.coldCurve().Interpolate(360.001));
    QString message;
    // If nothing were thrown, message would stay empty and the comparison below would fail.
    try {
        v.coldCurve().Interpolate(400);
    } catch (const ArithmeticFault& fault) {
        message = QString::fromLatin1(fault.what());
    }
    QCOMPARE(message, QStringLiteral("Floating point division by zero"));
}

// The models are listed in order of rising kvs.
void TestSizing::catalogue() {
    const ValveCatalogue& c = valveCatalogue();
    const char* names[] = {"TX20", "TX25", "TX40", "TX50", "TX80", "TX100"};
    const double kvs[] = {5.5, 8.7, 12.6, 35.0, 94.9, 286.0};
    QCOMPARE(c.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const f3valve* model = c.Object(i);
        QCOMPARE(QString::fromStdString(model->name), QStringLiteral("Brenlow Tervex ") + names[i]);
        QCOMPARE(Exact(model->kvs), Exact(kvs[i]));
        QCOMPARE(QString::fromStdString(model->description),
                 QStringLiteral("3 port temperature control valve"));
        // Only the last model has an empty data sheet.
        QCOMPARE(model->dataSheet.empty(), i == 5);
        QCOMPARE(c.GetItem(model->name), model);
    }
    // Lookup by name ignores letter case.
    const f3valve* tx80 = c.GetItem("brenlow tervex tx80");
    QCOMPARE(Exact(tx80->GetKvs()), QStringLiteral("94.9"));
    QCOMPARE(Exact(tx80->GetMaxKv()), QStringLiteral("94.9"));
    // At 230° the hot port is fully open, so it gives the whole kvs of the fourth model.
    QCOMPARE(Exact(c.Object(3)->GetHotKv(230.0)), QStringLiteral("35"));
    QCOMPARE(Exact(c.Object(0)->GetColdKv(90.0)), QStringLiteral("5.5"));
    // 5.5 * 0.794 * 70 / 90 from each port at mid travel.
    QCOMPARE(c.Object(0)->GetHotKv(160.0), 3.396555555555556);
    QCOMPARE(c.Object(0)->GetColdKv(160.0), 3.396555555555556);
    // The mid-travel Kv is the sum of both ports at 160°: 2 × 3.396555555555556 =
    // 6.793111111111112.
    QCOMPARE(c.Object(0)->GetMidTravelKv(), 6.793111111111112);
}

// Each row gives a hot and cold Kv and the exact angle text expected. No hot flow, a negative or
// NaN hot Kv, or nothing at all gives 90°, fully cold. No cold flow, including −0.0, gives 230°.
// Angles such as 160.00999999999033 rather than 160.01 show that the walk sums 0.01 steps and
// carries their rounding. A tiny ratio stops at the first step past 90°.
void TestSizing::findAngleReferences_data() {
    QTest::addColumn<double>("hotKv");
    QTest::addColumn<double>("coldKv");
    QTest::addColumn<QString>("angle");
    QTest::newRow("ratio 0.5") << 1.0 << 2.0 << "135.9500000000122";
    QTest::newRow("ratio 1") << 2.535462764 << 2.535462764 << "160.00999999999033";
    QTest::newRow("ratio 2") << 2.0 << 1.0 << "184.05999999996845";
    QTest::newRow("no hot flow") << 0.0 << 3.0 << "90";
    QTest::newRow("negative hot") << -1.0 << 3.0 << "90";
    QTest::newRow("nothing at all") << 0.0 << 0.0 << "90";
    QTest::newRow("hot is not a number") << std::nan("") << 1.0 << "90";
    QTest::newRow("no cold flow") << 3.0 << 0.0 << "230";
    QTest::newRow("negative zero cold flow") << 3.0 << -0.0 << "230";
    QTest::newRow("tiny ratio") << 1e-300 << 1.0 << "90.01";
    QTest::newRow("ratio beyond the last candidate") << 1e13 << 1.0 << "230";
    QTest::newRow("ratio just below the last candidate") << 1.5e12 << 1.0 << "229.99999999992667";
}

// The free function and a kvs-1 valve's stepped search must print the same digits.
void TestSizing::findAngleReferences() {
    QFETCH(double, hotKv);
    QFETCH(double, coldKv);
    QFETCH(QString, angle);
    QCOMPARE(Exact(UnitValveAngle(hotKv, coldKv)), angle);
    f3valve unit;
    unit.kvs = 1.0;
    QCOMPARE(Exact(unit.FindAngleStepwise(hotKv, coldKv)), angle);
}

void TestSizing::findAngleMatchesStepwiseSearch_data() {
    // Row names are the model names, plus one row for the unit valve.
    QTest::addColumn<int>("model"); // in the catalogue; -1 for a valve of kvs 1
    QTest::newRow("kvs 1") << -1;
    const ValveCatalogue& c = valveCatalogue();
    for (int i = 0; i < c.Count(); ++i)
        QTest::newRow(c.Object(i)->name.c_str()) << i;
}

// The bisection over the table of candidates must give what the stepped
// search gives, for every target across the whole travel. Either answer
// changes only where the target passes a candidate's ratio, so each ratio and
// the doubles either side of it stand for all targets.
void TestSizing::findAngleMatchesStepwiseSearch() {
    QFETCH(int, model);
    f3valve unit;
    unit.kvs = 1.0;
    const f3valve& valve = model < 0 ? unit : *valveCatalogue().Object(model);

    // The candidates as the stepped search walks them, up to the cold port's
    // closing, with the highest ratio met so far: the first candidate above a
    // target is the first whose highest ratio so far is above it, whatever
    // order the ratios come in.
    std::vector<double> angles;
    std::vector<double> ratios;
    std::vector<double> highest;
    // Building each angle by adding 0.01 again and again reproduces the stepped search's rounding.
    // The walk ends at the first angle whose cold Kv is exactly 0.
    for (double angle = 90.0, cold; (cold = valve.GetColdKv(angle)) != 0.0; angle = angle + 0.01) {
        angles.push_back(angle);
        ratios.push_back(valve.GetHotKv(angle) / cold);
        // The running maximum never falls, which is what lets upper_bound search it.
        highest.push_back(std::max(ratios.back(), highest.empty() ? ratios.back() : highest.back()));
    }
    QCOMPARE(angles.size(), std::size_t(14001)); // 90° and 14,000 steps up to just short of 230°
    const auto definition = [&](double target) {
        // upper_bound finds the first running maximum strictly above the target. When none is
        // above it, the answer is 230°, the cold port's closing.
        const auto first = std::upper_bound(highest.begin(), highest.end(), target) - highest.begin();
        return first < std::ssize(angles) ? angles[std::size_t(first)] : 230.0;
    };

    // The smallest subnormal and 1e-300 lie below every positive ratio. Twice the top ratio and
    // the largest double lie beyond the last candidate.
    std::vector<double> targets{std::numeric_limits<double>::denorm_min(), 1e-300, 2 * highest.back(),
                                std::numeric_limits<double>::max()};
    for (const double ratio : ratios) {
        if (ratio > 0) // not the cold-only candidate, whose 0 is below any target searched for
            targets.insert(targets.end(),
                           {std::nextafter(ratio, 0.0), ratio, std::nextafter(ratio, HUGE_VAL)});
    }
    for (const double target : targets) {
        // The answers are compared with != so that any differing bit fails, and the failure
        // message is built only then.
        if (valve.FindAngle(target, 1.0) != definition(target))
            QFAIL(qPrintable(
                QStringLiteral("target %1: %2 instead of %3")
                    .arg(Exact(target), Exact(valve.FindAngle(target, 1.0)), Exact(definition(target)))));
    }
    // The walk above is the stepped search's own, as a sample across the travel shows.
    for (std::size_t i = 0; i < targets.size(); i += 613)
        QCOMPARE(Exact(valve.FindAngleStepwise(targets[i], 1.0)), Exact(definition(targets[i])));
}

// For each target ratio against a cold Kv of 1, every model must give both the stepped angle and
// the unit valve's angle, so the answer depends on the ratio alone and not on kvs.
void TestSizing::findAngleSameForEveryModel() {
    const ValveCatalogue& c = valveCatalogue();
    for (double target : {0.01, 0.5, 1.0, 1.7, 2.0, 25.0, 1e6}) {
        const double unitAngle = UnitValveAngle(target, 1.0);
        for (int i = 0; i < c.Count(); ++i) {
            QCOMPARE(Exact(c.Object(i)->FindAngle(target, 1.0)),
                     Exact(c.Object(i)->FindAngleStepwise(target, 1.0)));
            QCOMPARE(Exact(c.Object(i)->FindAngle(target, 1.0)), Exact(unitAngle));
        }
    }
}

// This is a sizing run on the default inputs. The first model fits, so one 14-line block is
// listed.
void TestSizing::workedExample() {
    std::vector<std::string> listing;
    const auto run = SizeValve(SizingInputs{}, listing);
    QCOMPARE(QString::fromStdString(run->recommendedText), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(run->recommended, valveCatalogue().Object(0));
    QCOMPARE(run->modelsTried, 1);
    QCOMPARE(listing.size(), std::size_t(14));

    const ApplicationPoint* p = run->points.data();
    // The three points split the outlet flow between the ports: hot 2 and cold 4 at the first
    // point, hot 3 at the second, cold 2 at the third.
    QCOMPARE(Exact(p[0].hotFlow.GetRawVal()), QStringLiteral("2"));
    QCOMPARE(Exact(p[0].coldFlow.GetRawVal()), QStringLiteral("4"));
    QCOMPARE(Exact(p[1].hotFlow.GetRawVal()), QStringLiteral("3"));
    QCOMPARE(Exact(p[2].coldFlow.GetRawVal()), QStringLiteral("2"));
    // The hot to cold ratios at the points are 0.5, 1 and 2, so the angles equal the
    // findAngleReferences rows for those ratios.
    QCOMPARE(Exact(p[0].angle.GetRawVal()), QStringLiteral("135.9500000000122"));
    QCOMPARE(Exact(p[1].angle.GetRawVal()), QStringLiteral("160.00999999999033"));
    QCOMPARE(Exact(p[2].angle.GetRawVal()), QStringLiteral("184.05999999996845"));
    // Hot flow (3 and 2 m³/h) times sqrt(1 / (4 bar * 0.35)).
    QCOMPARE(Exact(p[1].hotKv.GetRawVal()), QStringLiteral("2.53546276418555"));
    QCOMPARE(Exact(p[0].hotKv.GetRawVal()), QStringLiteral("1.6903085094570331"));
    for (int j = 0; j < 3; ++j)
        QCOMPARE(Exact(p[j].totalKv.GetRawVal()), Exact(p[j].hotKv.GetRawVal() + p[j].coldKv.GetRawVal()));
    // The drop at each port is 4 bar × 0.35 = 1.4 bar.
    QCOMPARE(Exact(p[1].coldPDrop.GetRawVal()), QStringLiteral("1.4"));
    QCOMPARE(Exact(p[1].hotPDrop.GetRawVal()), QStringLiteral("1.4"));
    // Each actual flow is the port Kv at the chosen angle times sqrt(1.4). At 160.01° the hot port
    // is slightly more open than the cold, so 4.0194 exceeds 4.0183.
    QCOMPARE(Exact(p[1].actualColdFlow.GetRawVal()), QStringLiteral("4.018284608204096"));
    QCOMPARE(Exact(p[1].actualHotFlow.GetRawVal()), QStringLiteral("4.019432853554666"));
    // The run's flow is the middle point's cold plus hot actual flow, and its angle is the middle
    // point's angle.
    QCOMPARE(Exact(run->actualFlow), QStringLiteral("8.037717461758763"));
    QCOMPARE(Exact(run->actualPDropCold), QStringLiteral("1.4"));
    QCOMPARE(Exact(run->actualPDropHot), QStringLiteral("1.4"));
    QCOMPARE(Exact(run->angle), QStringLiteral("160.00999999999033"));
    // The points carry dimensions but no display unit.
    QCOMPARE(p[1].outletTemp.Unit(), nullptr);
    QVERIFY(p[1].hotKv.Dimensions().IsDimensionless());
    QCOMPARE(p[1].angle.Dimensions(), dim::Angle);
}

// Models are tried in catalogue order until one fits. 30 m³/h needs the fourth model, 200 m³/h the
// sixth, and 500 m³/h fits none after all six are tried.
void TestSizing::selection_data() {
    QTest::addColumn<double>("flow");
    QTest::addColumn<QString>("recommended");
    QTest::addColumn<int>("tried");
    QTest::newRow("30 m³/h") << 30.0 << "Brenlow Tervex TX50" << 4;
    QTest::newRow("500 m³/h") << 500.0 << "No Suitable valve" << 6;
    QTest::newRow("no flow") << 0.0 << "Brenlow Tervex TX20" << 1;
    QTest::newRow("TX100") << 200.0 << "Brenlow Tervex TX100" << 6;
}

void TestSizing::selection() {
    QFETCH(double, flow);
    QFETCH(QString, recommended);
    QFETCH(int, tried);
    SizingInputs in;
    in.outletFlow = flow;
    // The line already in the listing shows that SizeValve appends rather than replacing.
    std::vector<std::string> listing{"earlier line"};
    const auto run = SizeValve(in, listing);
    QCOMPARE(QString::fromStdString(run->recommendedText), recommended);
    QCOMPARE(run->modelsTried, tried);
    QCOMPARE(listing.size(), std::size_t(1 + 14 * tried));
    QCOMPARE(QString::fromStdString(listing[0]), QStringLiteral("earlier line"));
    // Each later model's 14-line block repeats the first block line for line.
    for (int i = 1; i < tried; ++i) {
        for (int line = 0; line < 14; ++line)
            QCOMPARE(listing[std::size_t(1 + 14 * i + line)], listing[std::size_t(1 + line)]);
    }
    // When no model fits, every point's actual cold flow and cold drop read 0.
    if (run->recommended == nullptr) {
        for (const ApplicationPoint& p : run->points) {
            QCOMPARE(p.actualColdFlow.GetRawVal(), 0.0);
            QCOMPARE(p.coldPDrop.GetRawVal(), 0.0);
        }
    }
    if (flow == 0.0) {
        // With no flow, the angle falls to 90°, as in the "no hot flow" reference row.
        QCOMPARE(Exact(run->angle), QStringLiteral("90"));
        QCOMPARE(Exact(run->actualFlow), QStringLiteral("6.507687761409578")); // sqrt(1.4 bar) * 5.5
    }
}

// An outlet equal to one supply pushes the middle point to an end of travel.
void TestSizing::edgePoints_data() {
    QTest::addColumn<double>("outlet");
    QTest::addColumn<QString>("angle");
    QTest::newRow("outlet at cold supply") << 293.0 << "90";
    QTest::newRow("outlet at hot supply") << 353.0 << "230";
}

void TestSizing::edgePoints() {
    QFETCH(double, outlet);
    QFETCH(QString, angle);
    SizingInputs in;
    // The chained assignment sets all three outlet temperatures to the one value.
    in.outletTempMin = in.outletTempSpec = in.outletTempMax = outlet;
    std::vector<std::string> listing;
    const auto run = SizeValve(in, listing);
    QCOMPARE(Exact(run->points[1].angle.GetRawVal()), angle);
    QCOMPARE(QString::fromStdString(run->recommendedText), QStringLiteral("Brenlow Tervex TX20"));
    // At either end, one port's Kv is 0.
    QCOMPARE(std::min(run->points[1].hotKv.GetRawVal(), run->points[1].coldKv.GetRawVal()), 0.0);
}

// Each row gives inputs that make SizeValve throw, with the ArithmeticFault message expected:
// equal supplies, zero cold pressure, a zero hot drop fraction, or a subnormal cold pressure that
// overflows.
void TestSizing::arithmeticFaults_data() {
    QTest::addColumn<double>("hotTemp");
    QTest::addColumn<double>("coldTemp");
    QTest::addColumn<double>("outlet");
    QTest::addColumn<double>("coldPressure");
    QTest::addColumn<double>("hotFraction");
    QTest::addColumn<QString>("message");
    QTest::newRow("hot equals cold") << 323.0 << 323.0 << 323.0 << 4.0 << 0.35
                                     << "Invalid floating point operation";
    QTest::newRow("no cold pressure")
        << 353.0 << 293.0 << 323.0 << 0.0 << 0.35 << "Floating point division by zero";
    QTest::newRow("no hot drop") << 353.0 << 293.0 << 323.0 << 4.0 << 0.0
                                 << "Floating point division by zero";
    QTest::newRow("vanishing pressure")
        << 353.0 << 293.0 << 323.0 << 1e-310 << 0.35 << "Floating point overflow";
}

void TestSizing::arithmeticFaults() {
    QFETCH(double, hotTemp);
    QFETCH(double, coldTemp);
    QFETCH(double, outlet);
    QFETCH(double, coldPressure);
    QFETCH(double, hotFraction);
    QFETCH(QString, message);
    SizingInputs in;
    in.hotTemp = hotTemp;
    in.coldTemp = coldTemp;
    in.outletTempMin = in.outletTempSpec = in.outletTempMax = outlet;
    in.coldPressure = coldPressure;
    in.hotFraction = hotFraction;
    std::vector<std::string> listing;
    QString caught;
    // caught stays empty if nothing is thrown, which fails the comparison.
    try {
        SizeValve(in, listing);
    } catch (const ArithmeticFault& fault) {
        caught = QString::fromLatin1(fault.what());
    }
    QCOMPARE(caught, message);
    // A run that throws leaves the listing empty.
    QVERIFY(listing.empty());
}

// The refused rows fix the order of the checks. Hot against cold comes first, even when the
// outlets also fail. Cold against the lowest outlet comes next, then hot against the highest.
// Equal temperatures pass, and all-equal inputs pass the checks but then throw inside sizing.
void TestSizing::sizeCase_data() {
    QTest::addColumn<double>("hot");
    QTest::addColumn<double>("cold");
    QTest::addColumn<QList<double>>("outlets");
    QTest::addColumn<double>("coldPressure");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int sized = static_cast<int>(CaseOutcome::Kind::Sized);
    const int refused = static_cast<int>(CaseOutcome::Kind::Refused);
    const int fault = static_cast<int>(CaseOutcome::Kind::Fault);
    const QList<double> outlets{313, 323, 333};
    QTest::newRow("defaults") << 353.0 << 293.0 << outlets << 4.0 << sized << "";
    QTest::newRow("hot below cold wins") << 288.0 << 293.0 << QList<double>{250, 323, 400} << 4.0 << refused
                                         << "Hot supply must be hotter than cold supply";
    QTest::newRow("cold above minimum")
        << 353.0 << 318.0 << outlets << 4.0 << refused << "Cold supply must be colder than outlet";
    QTest::newRow("hot below maximum")
        << 328.0 << 293.0 << outlets << 4.0 << refused << "Hot supply must be hotter than outlet";
    QTest::newRow("cold check before hot check") << 320.0 << 293.0 << QList<double>{290, 323, 333} << 4.0
                                                 << refused << "Cold supply must be colder than outlet";
    QTest::newRow("equalities pass") << 353.0 << 293.0 << QList<double>{293, 323, 353} << 4.0 << sized << "";
    QTest::newRow("all equal pass the checks, then fault")
        << 300.0 << 300.0 << QList<double>{300, 300, 300} << 4.0 << fault
        << "Invalid floating point operation";
    QTest::newRow("no cold pressure")
        << 353.0 << 293.0 << outlets << 0.0 << fault << "Floating point division by zero";
}

void TestSizing::sizeCase() {
    QFETCH(double, hot);
    QFETCH(double, cold);
    QFETCH(QList<double>, outlets);
    QFETCH(double, coldPressure);
    QFETCH(int, kind);
    QFETCH(QString, message);

    // Entries that read the same every time, as settled fields do.
    struct FixedEntries : EntryReader {
        std::array<double, kEntryCount> values{};
        double Read(Entry entry) override { return values[Index(entry)]; }
    } entries;
    // Entries the rows do not vary take the SizingInputs defaults.
    const SizingInputs defaults;
    entries.values[Index(Entry::HotTemp)] = hot;
    entries.values[Index(Entry::ColdTemp)] = cold;
    entries.values[Index(Entry::OutTempMin)] = outlets[0];
    entries.values[Index(Entry::OutTempSpec)] = outlets[1];
    entries.values[Index(Entry::OutTempMax)] = outlets[2];
    entries.values[Index(Entry::HotPressure)] = defaults.hotPressure;
    entries.values[Index(Entry::ColdPressure)] = coldPressure;
    entries.values[Index(Entry::HotDrop)] = defaults.hotFraction;
    entries.values[Index(Entry::ColdDrop)] = defaults.coldFraction;
    entries.values[Index(Entry::OutFlow)] = defaults.outletFlow;

    std::vector<std::string> listing;
    const CaseOutcome outcome = SizeCase(entries, &listing);
    QCOMPARE(static_cast<int>(outcome.kind), kind);
    QCOMPARE(QString::fromStdString(outcome.message), message);
    // A run is returned exactly when the case is sized.
    QCOMPARE(outcome.run != nullptr, outcome.kind == CaseOutcome::Kind::Sized);
    // Only a sized case leaves its listing.
    QCOMPARE(listing.size(), outcome.run != nullptr ? std::size_t(14) : std::size_t(0));
}

// A flow of 30 m³/h tries four models, so the listing has 4 × 14 = 56 lines. Only the first block
// is checked against the text.
void TestSizing::listingText() {
    std::vector<std::string> listing;
    SizingInputs in;
    in.outletFlow = 30;
    SizeValve(in, listing);
    const char* expected[] = {
        "                                     *** Case Analysis ***",
        "  Given:",
        " Required Temperature = 323.00",
        "Cold Supply Temperature = 293.00",
        "Cold Supply Pressure = 4.00",
        "Hot Supply Temperature = 353.00",
        " Hot Supply Pressure = 4.00",
        "  Results:",
        "   Required Cold Flow = 15.00",
        "Cold Kv = 12.68",
        " Required Hot Flow = 15.00",
        "Hot Kv = 12.68",
        "Total Kv = 25.35",
        "",
    };
    QCOMPARE(listing.size(), std::size_t(56));
    for (std::size_t i = 0; i < 14; ++i)
        QCOMPARE(QString::fromStdString(listing[i]), QString::fromUtf8(expected[i]));

    // A default point with only its two flows set checks the number format. 12345.678 prints in
    // exponent form with four significant digits, while 1234.567 prints rounded to two decimals.
    ApplicationPoint big;
    big.coldFlow.SetRawVal(12345.678);
    big.hotFlow.SetRawVal(1234.567);
    listing.clear();
    AppendCaseListing(big, listing);
    QCOMPARE(QString::fromStdString(listing[8]), QStringLiteral("   Required Cold Flow = 1.235E4"));
    QCOMPARE(QString::fromStdString(listing[10]), QStringLiteral(" Required Hot Flow = 1235.00"));
}

void TestSizing::listingWithCommaSeparator() {
    std::vector<std::string> listing;
    {
        // The comma separator holds only inside this block, and the listing written here keeps its
        // commas after the block ends.
        const SeparatorScope comma(QStringLiteral(","));
        SizingInputs in;
        in.outletTempSpec = 333;
        SizeValve(in, listing);
    }
    QCOMPARE(QString::fromStdString(listing[2]), QStringLiteral(" Required Temperature = 333,00"));
    QCOMPARE(QString::fromStdString(listing[12]), QStringLiteral("Total Kv = 5,07"));
}

QTEST_GUILESS_MAIN(TestSizing)
#include "test_sizing.moc"
