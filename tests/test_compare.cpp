// Every model against the same duty, as tervex-size reports it: the
// comparison must agree with the sizing's own choice and figures to the bit.
#include "Exact.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The order the comparison must list the models in; kKvs gives each one's rated Kvs at the same
// index, and both are checked by index, so the two lists change together.
const QStringList kModels = {"Brenlow Tervex TX20", "Brenlow Tervex TX25", "Brenlow Tervex TX40",
                             "Brenlow Tervex TX50", "Brenlow Tervex TX80", "Brenlow Tervex TX100"};
const QList<double> kKvs = {5.5, 8.7, 12.6, 35, 94.9, 286};
// Case names in the order of every cases array; index 1, the normal case, is the one that decides
// passing and the recommended model's flow.
const QStringList kCases = {"minimum", "normal", "maximum"};

// Runs the sizing with --json added and returns the top object. A failing run is only logged, and
// output that is not a JSON object yields an empty object, so the test fails on its compares
// rather than here.
QJsonObject Sized(const QStringList& arguments) {
    const CliOutcome r = RunTervexSize(arguments + QStringList{QStringLiteral("--json")});
    if (r.exitCode != 0)
        qWarning() << "exit" << r.exitCode << r.err;
    return QJsonDocument::fromJson(r.out).object();
}

// Written as not-greater so that a needed Kv exactly equal to the offered one counts as covered; a
// port missing either field reads both as zero and so counts as covered too.
bool Covers(const QJsonObject& port) {
    return !(port[QStringLiteral("kv_needed")].toDouble() > port[QStringLiteral("kv_offered")].toDouble());
}

} // namespace

class TestCompare : public QObject {
    Q_OBJECT

private slots:
    void modelsAgreeWithTheSizing_data();
    void modelsAgreeWithTheSizing();
    void readableTable();
};

void TestCompare::modelsAgreeWithTheSizing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("recommended"); // empty: none suitable
    QTest::addColumn<QString>("firstReason"); // of TX20; empty when it passes
    QTest::addColumn<bool>("firstAllCases");

    QTest::newRow("default") << QStringList() << "Brenlow Tervex TX20"
                             << "" << true;
    // 133.943 lpm is where TX20's cold port runs out in the normal case.
    QTest::newRow("just enough") << QStringList{"--flow", "133.94"} << "Brenlow Tervex TX20"
                                 << "" << false;
    // With the threshold at 133.943 lpm, 133.944 is short by about 0.00075 %, too little to show
    // at two decimals, hence the less-than wording; at 133.95 the shortfall of about 0.0052 %
    // rounds to 0.01 %.
    QTest::newRow("short by a hair") << QStringList{"--flow", "133.944"} << "Brenlow Tervex TX25"
                                     << "cold port less than 0.01 % short in the normal case" << false;
    QTest::newRow("short") << QStringList{"--flow", "133.95"} << "Brenlow Tervex TX25"
                           << "cold port 0.01 % short in the normal case" << false;
    QTest::newRow("both ports short")
        << QStringList{"--flow", "500"} << "Brenlow Tervex TX50"
        << "hot port 73.20 % short and cold port 73.21 % short in the normal case" << false;
    // No model covers 9000, so recommended is empty, and the first model's reason still names both
    // ports.
    QTest::newRow("none suitable") << QStringList{"--flow", "9000"} << ""
                                   << "hot port 98.51 % short and cold port 98.51 % short in the normal case"
                                   << false;
    // A zero flow needs zero Kv, which takes the null-margin branch in the test below.
    QTest::newRow("no flow") << QStringList{"--flow", "0"} << "Brenlow Tervex TX20"
                             << "" << true;
    QTest::newRow("U.S.") << QStringList{"--units", "U.S.", "--flow", "30", "--hot-temp", "190"}
                          << "Brenlow Tervex TX20"
                          << "" << true;
    // Minimum and maximum cases that the recommended model does not cover.
    QTest::newRow("edges short") << QStringList{"--flow", "130", "--outlet-min", "21", "--outlet-max", "79"}
                                 << "Brenlow Tervex TX20"
                                 << "" << false;
}

void TestCompare::modelsAgreeWithTheSizing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, recommended);
    QFETCH(QString, firstReason);
    QFETCH(bool, firstAllCases);

    const QJsonObject o = Sized(arguments);
    const QJsonArray cases = o[QStringLiteral("cases")].toArray();
    const QJsonArray models = o[QStringLiteral("models")].toArray();
    QCOMPARE(models.size(), kModels.size());
    QCOMPARE(o[QStringLiteral("recommended")].toString(), recommended);

    QString firstPassing;
    for (qsizetype i = 0; i < models.size(); ++i) {
        const QJsonObject m = models[i].toObject();
        const QString name = m[QStringLiteral("model")].toString();
        QCOMPARE(name, kModels[i]);
        QCOMPARE(m[QStringLiteral("kvs")].toDouble(), kKvs[i]);
        // QJsonObject keys come back sorted, so this demands exactly these seven fields and no
        // others.
        QCOMPARE(QStringList(m.keys()),
                 QStringList({"all_cases", "cases", "kvs", "model", "passes", "reason", "recommended"}));
        const QJsonArray mc = m[QStringLiteral("cases")].toArray();
        QCOMPARE(mc.size(), 3);
        bool allCases = true;
        // Model case j is matched with the sizing's case j, so both arrays must keep the minimum,
        // normal, maximum order.
        for (qsizetype j = 0; j < 3; ++j) {
            const QJsonObject c = mc[j].toObject();
            const QJsonObject sized = cases[j].toObject();
            QCOMPARE(c[QStringLiteral("case")].toString(), kCases[j]);
            // The angle and each needed Kv must equal the sizing's own figures exactly, whichever
            // model is being compared.
            QCOMPARE(Exact(c[QStringLiteral("angle")].toDouble()),
                     Exact(sized[QStringLiteral("angle")].toDouble()));
            for (const QString& port : {QStringLiteral("hot"), QStringLiteral("cold")}) {
                const QJsonObject p = c[port].toObject();
                const double needed = p[QStringLiteral("kv_needed")].toDouble();
                const double offered = p[QStringLiteral("kv_offered")].toDouble();
                QCOMPARE(Exact(needed), Exact(sized[port + QStringLiteral("_kv")].toDouble()));
                const QJsonValue margin = p[QStringLiteral("margin_percent")];
                // Margin is offered over needed less one, in percent: 5.5 offered against 5.0
                // needed gives 10 %. With nothing needed the ratio has no value, so the field must
                // be null.
                if (needed == 0.0)
                    QVERIFY(margin.isNull());
                else
                    QCOMPARE(Exact(margin.toDouble()), Exact(100.0 * (offered / needed - 1.0)));
                // all_cases needs both ports covered in all three cases.
                allCases = allCases && Covers(p);
            }
            // The recommended model passes what the results say it does.
            if (name == recommended) {
                // The recommended model's actual_flow base must equal the sizing's cold and hot
                // actual flows added together.
                const double results = sized[QStringLiteral("actual_cold_flow")].toDouble() +
                                       sized[QStringLiteral("actual_hot_flow")].toDouble();
                QCOMPARE(
                    Exact(c[QStringLiteral("actual_flow")].toObject()[QStringLiteral("base")].toDouble()),
                    Exact(results));
            }
        }
        // passes, the reason and the recommendation depend on the normal case alone, unlike
        // all_cases.
        const QJsonObject normal = mc[1].toObject();
        const bool passes = Covers(normal[QStringLiteral("hot")].toObject()) &&
                            Covers(normal[QStringLiteral("cold")].toObject());
        QCOMPARE(m[QStringLiteral("passes")].toBool(), passes);
        QCOMPARE(m[QStringLiteral("all_cases")].toBool(), allCases);
        QCOMPARE(m[QStringLiteral("reason")].isNull(), passes);
        // Only the first passing model in list order is recommended; for flow 500 that is the
        // fourth model, and the two passing models after it carry false.
        if (passes && firstPassing.isEmpty())
            firstPassing = name;
        QCOMPARE(m[QStringLiteral("recommended")].toBool(), passes && firstPassing == name);
    }
    // When nothing passes, firstPassing stays empty, which matches the empty recommendation.
    QCOMPARE(firstPassing, recommended);
    const QJsonObject first = models[0].toObject();
    QCOMPARE(first[QStringLiteral("reason")].toString(), firstReason);
    QCOMPARE(first[QStringLiteral("all_cases")].toBool(), firstAllCases);
    // Only when the first model is recommended are its normal-case actual flow and the results'
    // actual flow expected to match.
    if (recommended == kModels[0]) {
        QCOMPARE(Exact(first[QStringLiteral("cases")]
                           .toArray()[1]
                           .toObject()[QStringLiteral("actual_flow")]
                           .toObject()[QStringLiteral("base")]
                           .toDouble()),
                 Exact(o[QStringLiteral("results")]
                           .toObject()[QStringLiteral("actual_flow")]
                           .toObject()[QStringLiteral("base")]
                           .toDouble()));
    }
}

void TestCompare::readableTable() {
    // Without --json the comparison prints a text table; these lines pin its column layout and
    // wording for flow 500.
    const CliOutcome metric =
        RunTervexSize({QStringLiteral("--compare"), QStringLiteral("--flow"), QStringLiteral("500")});
    QCOMPARE(metric.exitCode, 0);
    const QString text = QString::fromUtf8(metric.out);
    QVERIFY(text.contains(QStringLiteral("Models compared:")));
    QVERIFY(text.contains(QStringLiteral(
        "Brenlow Tervex TX20   5.50    no      no         hot port 73.20 % short and cold port "
        "73.21 % short in the normal case\n")));
    QVERIFY(text.contains(QStringLiteral("Brenlow Tervex TX50   35.00   yes     yes        recommended\n")));
    QVERIFY(text.contains(QStringLiteral("Normal case, angle 160.00 °:\n")));
    // A metric table may show Cv only next to a Kv, either in the Kv (Cv) header form or as a
    // figure in parentheses.
    QVERIFY(!text.contains(QStringLiteral("Cv")) || text.contains(QStringLiteral("Kv (Cv)")) ||
            text.contains(QStringLiteral("(Cv ")));

    // With U.S. units and the default duty, each Kv column carries a second figure in parentheses,
    // as 5.50 (6.36) for the first model.
    const CliOutcome us =
        RunTervexSize({QStringLiteral("--compare"), QStringLiteral("--units"), QStringLiteral("U.S.")});
    QVERIFY(QString::fromUtf8(us.out).contains(QStringLiteral("Hot Kv (Cv) needed")));
    QVERIFY(QString::fromUtf8(us.out).contains(QStringLiteral("5.50 (6.36)")));
}

QTEST_GUILESS_MAIN(TestCompare)
#include "test_compare.moc"
