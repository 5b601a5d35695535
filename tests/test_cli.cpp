// Runs the real tervex-size and checks what a script would rely on: exit
// codes, the messages, and the JSON.
#include "Exact.h"
#include "SizingEngine.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>

namespace {

using Outcome = CliOutcome;

// Runs the program through RunTervexSize; C.UTF-8 is the default so numbers use a decimal point
// unless a test passes another locale.
Outcome Run(const QStringList& arguments, const QString& locale = QStringLiteral("C.UTF-8")) {
    return RunTervexSize(arguments, locale);
}

// On a parse failure it warns with the raw output and returns an empty object, so the comparisons
// that follow fail rather than crash.
QJsonObject Json(const Outcome& outcome) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(outcome.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "not JSON:" << outcome.out;
    return doc.object();
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void defaultJson();
    void usUnitsGiveTheSameCase();
    void entriesReadAgainAreRoundedAsShown();
    void exitCodes_data();
    void exitCodes();
    void noSuitableValve();
    void textOutput();
    void commaLocale();
    void waterNotes_data();
    void waterNotes();
    void failedWrites_data();
    void failedWrites();
    void negativeZero();
    void outputsNamingOneFile();
    void helpWrapsItself();
    void schemeNamesInTurkish();
};

// Checks the default case as JSON: the scheme, the recommended model, each result's unrounded base
// value beside its shown text and unit, the three cases and the listing.
void TestCli::defaultJson() {
    const Outcome r = Run({QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    const QJsonObject o = Json(r);
    QCOMPARE(o[QStringLiteral("units")].toString(), QStringLiteral("metric"));
    QCOMPARE(o[QStringLiteral("recommended")].toString(), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(o[QStringLiteral("models_tried")].toInt(), 1);
    const QJsonObject results = o[QStringLiteral("results")].toObject();
    const QJsonObject flow = results[QStringLiteral("actual_flow")].toObject();
    QCOMPARE(Exact(flow[QStringLiteral("base")].toDouble()), QStringLiteral("8.037717461758763"));
    QCOMPARE(flow[QStringLiteral("text")].toString(), QStringLiteral("134.00"));
    QCOMPARE(flow[QStringLiteral("unit")].toString(), QStringLiteral("lpm"));
    const QJsonObject angle = results[QStringLiteral("angle")].toObject();
    // The base keeps every digit of the computation while the text is rounded to two places:
    // 160.00999999999033 shows as 160.00.
    QCOMPARE(Exact(angle[QStringLiteral("base")].toDouble()), QStringLiteral("160.00999999999033"));
    QCOMPARE(angle[QStringLiteral("text")].toString(), QStringLiteral("160.00"));
    QCOMPARE(angle[QStringLiteral("unit")].toString(), QStringLiteral("°"));
    QCOMPARE(results[QStringLiteral("actual_cold_pdrop")].toObject()[QStringLiteral("text")].toString(),
             QStringLiteral("1.40"));

    const QJsonArray cases = o[QStringLiteral("cases")].toArray();
    // The cases come as minimum, normal, maximum, and their outlet temperatures step by 10 from
    // 313.
    QCOMPARE(cases.size(), 3);
    const char* names[] = {"minimum", "normal", "maximum"};
    const char* angles[] = {"135.9500000000122", "160.00999999999033", "184.05999999996845"};
    for (int j = 0; j < 3; ++j) {
        const QJsonObject c = cases[j].toObject();
        QCOMPARE(c[QStringLiteral("case")].toString(), QString::fromLatin1(names[j]));
        QCOMPARE(Exact(c[QStringLiteral("angle")].toDouble()), QString::fromLatin1(angles[j]));
        QCOMPARE(c[QStringLiteral("outlet_temp")].toDouble(), 313.0 + 10 * j);
        QCOMPARE(c.size(), 20); // 16 values and their case name, plus Cv beside each Kv
    }
    QCOMPARE(Exact(cases[1].toObject()[QStringLiteral("actual_hot_flow")].toDouble()),
             QStringLiteral("4.019432853554666"));
    // The JSON text itself writes the numbers in their shortest exact form, keys in order.
    QVERIFY(r.out.startsWith(
        "{\"units\": \"metric\", \"recommended\": \"Brenlow Tervex TX20\", \"models_tried\": 1"));
    // An integer-valued number such as 313 is written with no decimal point.
    QVERIFY(r.out.contains("\"outlet_temp\": 313,"));
    QVERIFY(r.out.contains("\"angle\": 160.00999999999033,"));
    const QJsonArray listing = o[QStringLiteral("listing")].toArray();
    QCOMPARE(listing.size(), 14);
    QCOMPARE(listing[12].toString(), QStringLiteral("Total Kv = 5.07"));
}

void TestCli::usUnitsGiveTheSameCase() {
    // The defaults in U.S. units are the same physical case.
    const Outcome us =
        Run({QStringLiteral("--json"), QStringLiteral("--units"), QStringLiteral("U.S."),
             QStringLiteral("--cold-pressure"), QStringLiteral("58"), QStringLiteral("--hot-temp"),
             QStringLiteral("176"), QStringLiteral("--outlet-normal"), QStringLiteral("122")});
    QCOMPARE(us.exitCode, 0);
    const QJsonObject o = Json(us);
    // The scheme name comes back in lower case, whatever spelling was passed.
    QCOMPARE(o[QStringLiteral("units")].toString(), QStringLiteral("u.s."));
    const QJsonObject flow =
        o[QStringLiteral("results")].toObject()[QStringLiteral("actual_flow")].toObject();
    // The base flow matches the metric run digit for digit; only the shown text and unit follow
    // the scheme.
    QCOMPARE(Exact(flow[QStringLiteral("base")].toDouble()), QStringLiteral("8.037717461758763"));
    QCOMPARE(flow[QStringLiteral("text")].toString(), QStringLiteral("35.25"));
    QCOMPARE(flow[QStringLiteral("unit")].toString(), QStringLiteral("U.S. gpm"));
    // The lower-case spelling us is accepted as the U.S. scheme as well.
    QCOMPARE(Run({QStringLiteral("--units"), QStringLiteral("us"), QStringLiteral("--json")}).exitCode, 0);
}

void TestCli::entriesReadAgainAreRoundedAsShown() {
    // As in the window: the checks read the temperatures first, so the sizing
    // gets them as the fields then show them; pressures are read once for the
    // Kv and again, rounded, for the pressure drops.
    const Outcome r = Run({QStringLiteral("--json"), QStringLiteral("--cold-temp"), QStringLiteral("20.004"),
                           QStringLiteral("--cold-pressure"), QStringLiteral("4.004")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject normal = Json(r)[QStringLiteral("cases")].toArray()[1].toObject();
    // 20.004 shows as 20.00 and the case holds 293, so the sizing got the rounded entry offset by
    // 273. The pressure, read for the Kv, keeps 4.004.
    QCOMPARE(Exact(normal[QStringLiteral("cold_temp")].toDouble()), QStringLiteral("293"));
    QCOMPARE(Exact(normal[QStringLiteral("cold_pressure")].toDouble()), QStringLiteral("4.004"));
    QCOMPARE(Exact(normal[QStringLiteral("cold_pdrop")].toDouble()), QStringLiteral("1.4")); // 4 bar * 0.35
}

// Each row gives the arguments, the exit code and the message that follows the program name. The
// code is 0 for success, help and version, and 2 for unusable arguments or files. It is 1 where
// the entries parse but the computation rejects them or raises a floating-point error.
void TestCli::exitCodes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "";
    QTest::newRow("not a number") << QStringList{"--flow", "abc"} << 2 << "--flow: \"abc\" is not a number";
    // A value whose exponent overflows a double is reported as not a number.
    QTest::newRow("beyond a double") << QStringList{"--hot-pressure", "1e99999999999999999999"} << 2
                                     << "--hot-pressure: \"1e99999999999999999999\" is not a number";
    QTest::newRow("above range") << QStringList{"--cold-pressure", "17"} << 2
                                 << "--cold-pressure: 17 is outside the allowed range [0 ... 16] bar";
    QTest::newRow("above range in U.S.")
        << QStringList{"--units", "U.S.", "--hot-pressure", "233"} << 2
        << "--hot-pressure: 233 is outside the allowed range [0 ... 232] psi";
    QTest::newRow("below range") << QStringList{"--hot-temp", "-1"} << 2
                                 << "--hot-temp: -1 is outside the allowed range [0 ... 100] °C";
    QTest::newRow("unknown units") << QStringList{"--units", "imperial"} << 2
                                   << "--units: unknown unit scheme \"imperial\" (use metric or U.S.)";
    QTest::newRow("unit scheme in capitals") << QStringList{"--units", "METRIC"} << 0 << "";
    QTest::newRow("unknown option") << QStringList{"--speed", "3"} << 2
                                    << "Unknown option 'speed'. (see --help)";
    QTest::newRow("missing value") << QStringList{"--flow"} << 2
                                   << "Missing value after '--flow'. (see --help)";
    QTest::newRow("stray argument") << QStringList{"17"} << 2 << "unexpected argument \"17\" (see --help)";
    // Newline, tab and escape are written as escapes, so the message stays on one line.
    QTest::newRow("control characters on one line")
        << QStringList{"--flow", "1\n2\t\x1b"} << 2 << "--flow: \"1\\n2\\t\\x1B\" is not a number";
    // Of a 100000-digit value, only the first 80 characters are echoed, followed by an ellipsis.
    QTest::newRow("long value cut short") << QStringList{"--flow", QString(100000, u'9') + u'x'} << 2
                                          << "--flow: \"" + QString(80, u'9') + "…\" is not a number";
    // The option name is cut after 144 characters, and the ellipsis then stands where the closing
    // quote would be.
    QTest::newRow("long option name cut short") << QStringList{"--" + QString(100000, u'y')} << 2
                                                << "Unknown option '" + QString(144, u'y') + "… (see --help)";
    QTest::newRow("no template name")
        << QStringList{"--report", "r.htm", "--template", ""} << 2 << "--template: the file name is missing";
    QTest::newRow("no report name") << QStringList{"--report", ""} << 2
                                    << "--report: the file name is missing";
    QTest::newRow("no output name") << QStringList{"--schedule", "-", "--output", ""} << 2
                                    << "--output: the file name is missing";
    QTest::newRow("schedule that cannot be opened")
        << QStringList{"--schedule", "/nonexistent/valves.csv"} << 2
        << "cannot read the schedule /nonexistent/valves.csv: No such file or directory";
    // A folder given as the schedule is reported by its path and the system's error text.
    QTest::newRow("schedule that is a folder") << QStringList{"--schedule", "/"} << 2 << "/: Is a directory";
    QTest::newRow("hot below cold") << QStringList{"--hot-temp", "15"} << 1 << kMsgHotNotAboveCold;
    QTest::newRow("cold above outlet") << QStringList{"--cold-temp", "45"} << 1 << kMsgColdNotBelowOutlet;
    QTest::newRow("hot below outlet") << QStringList{"--hot-temp", "55"} << 1 << kMsgHotNotAboveOutlet;
    QTest::newRow("division by zero")
        << QStringList{"--cold-pressure", "0"} << 1 << "Floating point division by zero";
    QTest::newRow("zero drop") << QStringList{"--hot-drop", "0"} << 1 << "Floating point division by zero";
    // With the hot, cold and all three outlet temperatures equal at 30, the computation reaches an
    // invalid operation.
    QTest::newRow("invalid operation")
        << QStringList{"--hot-temp",      "30", "--cold-temp",  "30", "--outlet-min", "30",
                       "--outlet-normal", "30", "--outlet-max", "30"}
        << 1 << "Invalid floating point operation";
    // 1e-310 lies below the smallest normal double, so dividing by this pressure overflows.
    QTest::newRow("overflow") << QStringList{"--cold-pressure", "1e-310"} << 1 << "Floating point overflow";
    QTest::newRow("results file without a schedule")
        << QStringList{"--output", "o.csv"} << 2
        << "--output needs --schedule (one case is printed to standard output)";
    QTest::newRow("report folder without a schedule")
        << QStringList{"--report-dir", "/nonexistent"} << 2
        << "--report-dir needs --schedule (for one case: --report FILE)";
    QTest::newRow("one report for a schedule")
        << QStringList{"--schedule", "-", "--report", "/nonexistent/r.htm"} << 2
        << "--report cannot be combined with --schedule: use --report-dir FOLDER";
    QTest::newRow("report and data sheet in one file")
        << QStringList{"--report", "/nonexistent/r.htm", "--pdf", "/nonexistent/r.htm"} << 2
        << "--pdf: /nonexistent/r.htm is also written by --report";
    QTest::newRow("report over its template")
        << QStringList{"--report", "/nonexistent/t.htm", "--template", "/nonexistent/t.htm"} << 2
        << "--report: /nonexistent/t.htm is the report template";
    // Range limits are inclusive: 16 bar, the top of the cold-pressure range, is accepted.
    QTest::newRow("range edge accepted") << QStringList{"--flow", "9000", "--cold-pressure", "16"} << 0 << "";
}

void TestCli::exitCodes() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Every error is one line that names the program, and with --json the
    // same message comes as JSON too, whatever went wrong.
    const QString line = exitCode == 0 ? QString() : "tervex-size: " + message + u'\n';
    const Outcome text = Run(arguments);
    QCOMPARE(text.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(text.err), line);

    // Help and version are not repeated with --json.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("--version")))
        return;
    // The same arguments run again with --json in front; the exit code and standard error must
    // stay the same.
    const Outcome json = Run(QStringList{QStringLiteral("--json")} + arguments);
    QCOMPARE(json.exitCode, exitCode);
    QCOMPARE(QString::fromUtf8(json.err), line);
    // On failure, standard output then holds an object whose single key, error, carries the same
    // message.
    if (exitCode != 0)
        QCOMPARE(Json(json), QJsonObject({{QStringLiteral("error"), message}}));
}

// However two paths reach one file, nothing is written and nothing is lost.
void TestCli::outputsNamingOneFile() {
    // The folder holds a template, a symbolic link to it, a schedule and an empty subfolder. Each
    // try names one file by two paths: once through the link, twice through sub/..
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("template.htm"));
    WriteBytes(templatePath, "{phone}");
    QVERIFY(QFile::link(templatePath, dir.filePath(QStringLiteral("link.htm"))));
    WriteBytes(dir.filePath(QStringLiteral("valves.csv")), "tag,flow\nA,100\n");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QStringList tries[] = {
        {"--report", dir.filePath("link.htm"), "--template", templatePath},
        {"--pdf", dir.filePath("sub/../template.htm"), "--report", dir.filePath("r.htm"), "--template",
         templatePath},
        {"--schedule", dir.filePath("valves.csv"), "--output", dir.filePath("o.csv"), "--pdf",
         dir.filePath("sub/../o.csv")},
    };
    for (const QStringList& arguments : tries) {
        const Outcome r = Run(arguments);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("is the report template") || r.err.contains("is also written by"), r.err);
        QCOMPARE(ReadBytes(templatePath), QByteArray("{phone}"));
        // After each refused try, the folder lists exactly three files: template.htm, link.htm and
        // valves.csv. Hidden files are included, so nothing was written or left behind; the
        // subfolder is not counted as a file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }
}

void TestCli::noSuitableValve() {
    // No model can carry 8333.34, so every model is tried, and the recommended model and results
    // are null.
    const Outcome r = Run({QStringLiteral("--json"), QStringLiteral("--flow"), QStringLiteral("8333.34")});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = Json(r);
    QVERIFY(o[QStringLiteral("recommended")].isNull());
    QVERIFY(o[QStringLiteral("results")].isNull());
    QCOMPARE(o[QStringLiteral("models_tried")].toInt(), 6);
    // 84 lines is six times the 14 of the one-model listing in defaultJson.
    QCOMPARE(o[QStringLiteral("listing")].toArray().size(), 84);

    const Outcome text = Run({QStringLiteral("--flow"), QStringLiteral("8333.34")});
    QVERIFY(text.out.contains(QLatin1String(kNoSuitableValve)));
    // The text output marks the missing results with question marks.
    QVERIFY(text.out.contains("???"));
}

void TestCli::textOutput() {
    const Outcome r = Run({QStringLiteral("--listing")});
    QCOMPARE(r.exitCode, 0);
    const QString out = QString::fromUtf8(r.out);
    QVERIFY(out.contains(QStringLiteral("Brenlow Tervex TX20")));
    QVERIFY(out.contains(QStringLiteral("134.00 lpm")));
    QVERIFY(out.contains(QStringLiteral("160.00 °")));
    // The case-analysis header stands on its own line with its leading spaces kept.
    QVERIFY(out.contains(QStringLiteral("\n                                     *** Case Analysis ***\n")));
    QVERIFY(out.contains(QStringLiteral("\nTotal Kv = 5.07")));
}

void TestCli::commaLocale() {
    // The toolkit takes the regional format from the locale name itself, so
    // this needs no installed C library locale.
    const Outcome r = Run({QStringLiteral("--json"), QStringLiteral("--flow"), QStringLiteral("100,5")},
                          QStringLiteral("de_DE.UTF-8"));
    QCOMPARE(r.exitCode, 0);
    const QJsonObject flow =
        Json(r)[QStringLiteral("results")].toObject()[QStringLiteral("actual_flow")].toObject();
    // 100,5 is read with a comma as the decimal separator, and the output uses commas too, inside
    // the JSON strings as well.
    QCOMPARE(flow[QStringLiteral("text")].toString(), QStringLiteral("134,00"));
    QVERIFY(r.out.contains("\"Total Kv = 5,10\""));
    // Under the same locale a decimal point is refused, and the run exits with 2.
    QCOMPARE(Run({QStringLiteral("--flow"), QStringLiteral("100.5")}, QStringLiteral("de_DE.UTF-8")).exitCode,
             2);
}

void TestCli::waterNotes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("notes"); // the water notes, in order
    QTest::addColumn<double>("hotSigma");   // 0: none
    // Every row with water values expects the cold port at 2.60 bar: the 4 bar less its 1.4 bar
    // drop.
    const QString outlets = QStringLiteral(
        "The allowable drops imply different outlet pressures: %1 bar through the hot port, 2.60 bar through "
        "the "
        "cold port. Both ports discharge into one outlet; check the supply pressures and drops.");
    QTest::newRow("default case: none") << QStringList() << QStringList() << 3.2422;
    // 8 bar less a 35 % drop leaves 5.20 bar through the hot port. This differs from the cold
    // port's 2.60, which raises the outlet note.
    QTest::newRow("unequal supply pressures")
        << QStringList{QStringLiteral("--hot-pressure"), QStringLiteral("8")}
        << QStringList{outlets.arg(QStringLiteral("5.20"))} << 3.0497;
    // An 80 % drop from 0.5 bar leaves 0.10 bar. Near boiling, the hot port's sigma then falls to
    // 1.67, under 2, which adds the cavitation note.
    QTest::newRow("cavitation near boiling")
        << QStringList{QStringLiteral("--hot-temp"),     QStringLiteral("95"),
                       QStringLiteral("--hot-pressure"), QStringLiteral("0.5"),
                       QStringLiteral("--hot-drop"),     QStringLiteral("80"),
                       QStringLiteral("--outlet-max"),   QStringLiteral("90")}
        << QStringList{outlets.arg(QStringLiteral("0.10")),
                       QStringLiteral("Hot port: cavitation possible (σ = 1.67 < 2); check the valve's "
                                      "cavitation data.")}
        << 1.6679;
    // A 100 % drop leaves 0.00 bar through the hot port, and at 100 °C the sigma just under 1
    // means the water flashes.
    QTest::newRow("flashing at boiling")
        << QStringList{QStringLiteral("--hot-temp"),   QStringLiteral("100"),
                       QStringLiteral("--hot-drop"),   QStringLiteral("100"),
                       QStringLiteral("--outlet-max"), QStringLiteral("100")}
        << QStringList{outlets.arg(QStringLiteral("0.00")),
                       QStringLiteral(
                           "Hot port: the water flashes (σ = 0.99; outlet 1.01 bar abs, below its vapour "
                           "pressure at 100.00 °C).")}
        << 0.9998;
    // With no model there are no water values, so there are no water notes and the water entry is
    // null.
    QTest::newRow("no model: no water")
        << QStringList{QStringLiteral("--flow"), QStringLiteral("9000")} << QStringList() << 0.0;
}

void TestCli::waterNotes() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, notes);
    QFETCH(double, hotSigma);
    const Outcome json = Run(arguments + QStringList{QStringLiteral("--json")});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject o = Json(json);
    QStringList waterNotes;
    // Notes containing case: describe the operating cases, so they are skipped, leaving only the
    // water notes in their order.
    for (const QJsonValue& note : o[QStringLiteral("notes")].toArray()) {
        if (!note.toString().contains(QLatin1String("case:")))
            waterNotes << note.toString();
    }
    QCOMPARE(waterNotes, notes);

    const QJsonValue water = o[QStringLiteral("water")];
    // The water key must be present even when its value is null.
    QVERIFY(o.contains(QStringLiteral("water")));
    if (hotSigma == 0.0) {
        QVERIFY(water.isNull());
    } else {
        const QJsonObject hot = water[QStringLiteral("hot")].toObject();
        // The sigma is compared within 1e-4 because the rows give it to four places.
        QVERIFY(std::fabs(hot[QStringLiteral("sigma")].toDouble() - hotSigma) < 1e-4);
        const QJsonObject cold = water[QStringLiteral("cold")].toObject();
        QCOMPARE(Exact(cold[QStringLiteral("outlet_pressure")].toDouble()), QStringLiteral("2.6"));
        QVERIFY(std::fabs(cold[QStringLiteral("vapour_pressure")].toDouble() - 0.023392) < 1e-6); // 20 °C
    }

    // The text output carries the same notes.
    const Outcome text = Run(arguments);
    // In text output each note is a line item that begins with a dash and a space.
    for (const QString& note : notes)
        QVERIFY2(QString::fromUtf8(text.out).contains(QStringLiteral("- ") + note), qPrintable(note));
}

void TestCli::failedWrites_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("text") << QStringList{"--flow", "500"};
    QTest::newRow("JSON") << QStringList{"--flow", "500", "--json"};
    QTest::newRow("listing") << QStringList{"--listing"};
    // %S is replaced with the path of the schedule the test writes.
    QTest::newRow("schedule") << QStringList{"--schedule", "%S"};
    QTest::newRow("schedule as JSON") << QStringList{"--schedule", "%S", "--json"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("version") << QStringList{"--version"};
}

void TestCli::failedWrites() {
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString schedule = dir.filePath(QStringLiteral("valves.csv"));
    WriteBytes(schedule, "tag,flow\nA,100\n");
    arguments.replaceInStrings(QStringLiteral("%S"), schedule);

    // The program starts directly rather than through Run so that its standard output can go to
    // /dev/full, where every write fails for lack of space. Each output mode, help and version
    // included, must notice this and exit with 2.
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(TERVEX_SIZE_EXE), arguments);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("tervex-size: cannot write the results: No space left on device\n"));
}

void TestCli::negativeZero() {
    const Outcome r = Run({QStringLiteral("--flow"), QStringLiteral("-0"), QStringLiteral("--json")});
    QCOMPARE(r.exitCode, 0);
    // -0 is accepted and written as plain 0, with no minus sign anywhere in the output.
    QVERIFY(r.out.contains("\"outlet_flow\": 0,"));
    QVERIFY2(!r.out.contains("-0"), r.out.constData());
}

// The toolkit wraps each option's description to the terminal; a line break
// of our own would end a line early.
void TestCli::helpWrapsItself() {
    const Outcome r = Run({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
    // Checking starts two lines after the heading, so that lines[i - 1] is always an option line
    // and never the heading.
    const qsizetype options = lines.indexOf(QStringLiteral("Options:"));
    QVERIFY(options > 0);
    // A line opening with five or more spaces continues the previous description; its first word
    // is captured.
    static const QRegularExpression continuation(QStringLiteral("^ {5,}(\\S+)"));
    for (qsizetype i = options + 2; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = continuation.match(lines[i]);
        if (match.hasMatch()) {
            // The word must not have fit on the line before: that line, a space and the word
            // together must exceed 79. With a 70-character line, a 12-letter word gives 83 and
            // passes; a 5-letter word gives 76 and fails.
            QVERIFY2(lines[i - 1].size() + 1 + match.capturedLength(1) > 79,
                     qPrintable(lines[i - 1] + u'\n' + lines[i]));
        }
    }
}

// "I" is not the capital of "i" in Turkish, yet scheme names are no Turkish
// words: they match in any ASCII letter case, on the command line and in a
// schedule's cells.
void TestCli::schemeNamesInTurkish() {
    const char* const turkish = "tr_TR.UTF-8";
    // The C library locale is probed and restored at once; the test only needs to know the Turkish
    // locale exists before running the program in it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const bool available = std::setlocale(LC_ALL, turkish) != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    QVERIFY2(available, "the tr_TR.UTF-8 locale is missing; scripts/setup.sh generates it");

    // Capitals, mixed case, and forms with and without dots must all be accepted.
    for (const char* name : {"METRIC", "Metric", "U.S.", "US", "us"}) {
        const Outcome r =
            Run({QStringLiteral("--units"), QString::fromLatin1(name), QStringLiteral("--json")},
                QString::fromLatin1(turkish));
        QVERIFY2(r.exitCode == 0, r.err.constData());
    }
    QTemporaryDir dir;
    const QString schedule = dir.filePath(QStringLiteral("valves.csv"));
    // A schedule whose units cells hold METRIC and US must also run under the same locale.
    WriteBytes(schedule, "tag,units\nA,METRIC\nB,US\n");
    const Outcome r = Run({QStringLiteral("--schedule"), schedule}, QString::fromLatin1(turkish));
    QVERIFY2(r.exitCode == 0, r.out.constData());
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
