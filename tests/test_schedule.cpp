// Valve schedules: the CSV in, one result row per valve out, bad rows never
// stopping the rest.
#include "CsvRecords.h"
#include "CsvWriter.h"
#include "ScheduleRunner.h"
#include "UnitScheme.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <random>

namespace {

struct Outcome {
    int code = -1;
    QString out;
    QString fileError;
};

Outcome Run(const QByteArray& csv, ScheduleOptions options = {}) {
    if (options.defaultScheme == nullptr)
        options.defaultScheme = &MetricScheme();
    std::FILE* in = tmpfile();
    std::fwrite(csv.data(), 1, static_cast<std::size_t>(csv.size()), in);
    std::rewind(in);
    std::FILE* out = tmpfile();
    std::string error;
    Outcome outcome;
    outcome.code = RunSchedule(in, out, options, error);
    outcome.fileError = QString::fromStdString(error);
    std::rewind(out);
    QByteArray text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        text.append(buffer, static_cast<qsizetype>(n));
    std::fclose(in);
    std::fclose(out);
    outcome.out = QString::fromUtf8(text);
    return outcome;
}

QList<QStringList> Records(const QString& csv) {
    return CsvRecords(csv.toUtf8());
}

const QByteArray kSchedule = "tag,flow,hot-temp,cold-pressure,units,outlet-normal\n"
                             "V-101,100,80,4,,\n"                      // the default case
                             "V-102,500,,,metric,\n"                   // TX50
                             "V-103,,15,,,\n"                          // fails its check
                             "V-104,,,0,,\n"                           // division by zero
                             "V-105,abc,,,,\n"                         // bad number
                             "\"V-106, east\",26.42,176,58,U.S.,122\n" // quoted tag, U.S. units
                             "V-107,9000,,,,\n";                       // no suitable valve

} // namespace

class TestSchedule : public QObject {
    Q_OBJECT

private slots:
    void csvRecords();
    void csvRoundTrip();
    void mixedSchedule();
    void jsonSchedule();
    void fileErrors_data();
    void fileErrors();
    void malformedRows_data();
    void malformedRows();
    void reportsPerValve();
    void safeFileNames_data();
    void safeFileNames();
    void commandLine();
};

void TestSchedule::csvRecords() {
    const auto records = Records(QString::fromUtf8("\xEF\xBB\xBF"
                                                   "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
                                                   "\"two\nlines\",,x\nlast"));
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0], (QStringList{"a", "b,c", "say \"hi\""}));
    QCOMPARE(records[1], (QStringList{"two\nlines", "", "x"}));
    QCOMPARE(records[2], (QStringList{"last"}));
}

// Whatever the fields hold, what the writer writes the reader reads back,
// also where a record runs across the reader's buffer.
void TestSchedule::csvRoundTrip() {
    std::mt19937 random(42);
    const char alphabet[] = {'a', 'Z', '0', ' ', ',', '"', '\r', '\n', '\t', ';', '\xC3', '\xA9'};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(alphabet)) - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> width(1, 6);
    std::vector<std::vector<std::string>> written;
    std::string text;
    CsvWriter writer;
    for (int r = 0; r < 6000; ++r) {
        std::vector<std::string> record(static_cast<std::size_t>(width(random)));
        for (std::string& field : record) {
            for (int n = length(random); n > 0; --n)
                field += alphabet[pick(random)];
        }
        if (record.size() == 1 && record[0].empty())
            record[0].push_back('x'); // an empty line is no record
        writer.Clear();
        for (const std::string& field : record)
            writer.Field(field);
        text += writer.EndRecord();
        written.push_back(std::move(record));
    }
    std::FILE* file = tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    CsvReader reader(file);
    std::vector<std::string> fields;
    std::size_t read = 0;
    while (reader.Next(fields)) {
        QVERIFY(read < written.size());
        QVERIFY(!reader.Malformed());
        QVERIFY2(fields == written[read], qPrintable(QStringLiteral("record %1").arg(read)));
        ++read;
    }
    std::fclose(file);
    QCOMPARE(read, written.size());
}

void TestSchedule::mixedSchedule() {
    const Outcome r = Run(kSchedule);
    QCOMPARE(r.code, 1);
    const auto rows = Records(r.out);
    QCOMPARE(rows.size(), 8);
    const QStringList header = rows[0];
    QCOMPARE(header.first(), QStringLiteral("tag"));
    QCOMPARE(header.last(), QStringLiteral("error"));
    const auto cell = [&header](const QStringList& row, const char* column) {
        return row.value(header.indexOf(QString::fromLatin1(column)));
    };
    QCOMPARE(cell(rows[1], "recommended"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(cell(rows[1], "actual_flow"), QStringLiteral("134.00"));
    QCOMPARE(cell(rows[1], "actual_flow_unit"), QStringLiteral("lpm"));
    QCOMPARE(cell(rows[1], "angle_unit"), QStringLiteral("°"));
    QCOMPARE(cell(rows[1], "angle_min"), QStringLiteral("136.00"));
    QCOMPARE(cell(rows[1], "models_tried"), QStringLiteral("1"));
    QCOMPARE(cell(rows[1], "hot_sigma"), QStringLiteral("3.24"));
    QCOMPARE(cell(rows[1], "cold_sigma"), QStringLiteral("3.56"));
    QCOMPARE(cell(rows[3], "hot_sigma"), QString());
    QCOMPARE(cell(rows[1], "error"), QString());
    QCOMPARE(cell(rows[2], "recommended"), QStringLiteral("Brenlow Tervex TX50"));
    QCOMPARE(cell(rows[2], "models_tried"), QStringLiteral("4"));
    QCOMPARE(cell(rows[3], "error"), QStringLiteral("Hot supply must be hotter than cold supply"));
    QCOMPARE(cell(rows[3], "recommended"), QString());
    QCOMPARE(cell(rows[4], "error"), QStringLiteral("Floating point division by zero"));
    QCOMPARE(cell(rows[5], "error"), QStringLiteral("flow: \"abc\" is not a number"));
    QCOMPARE(cell(rows[6], "tag"), QStringLiteral("V-106, east"));
    QCOMPARE(cell(rows[6], "units"), QStringLiteral("u.s."));
    QCOMPARE(cell(rows[6], "recommended"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(cell(rows[6], "actual_flow_unit"), QStringLiteral("U.S. gpm"));
    QCOMPARE(cell(rows[7], "recommended"), QStringLiteral("No Suitable valve"));
    QCOMPARE(cell(rows[7], "actual_flow"), QString());
    QCOMPARE(cell(rows[7], "models_tried"), QStringLiteral("6"));
    QCOMPARE(cell(rows[7], "error"), QString());

    // Every good row alone sizes cleanly.
    QCOMPARE(Run("tag,flow\nA,100\nB,9000\n").code, 0);
}

void TestSchedule::jsonSchedule() {
    ScheduleOptions options;
    options.json = true;
    const Outcome r = Run(kSchedule, options);
    QCOMPARE(r.code, 1);
    QJsonParseError error{};
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(rows.size(), 7);
    const QJsonObject first = rows[0].toObject();
    QCOMPARE(first[QStringLiteral("tag")].toString(), QStringLiteral("V-101"));
    QCOMPARE(first[QStringLiteral("recommended")].toString(), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(first[QStringLiteral("results")]
                 .toObject()[QStringLiteral("actual_flow")]
                 .toObject()[QStringLiteral("text")]
                 .toString(),
             QStringLiteral("134.00"));
    QVERIFY(first[QStringLiteral("error")].isNull());
    QCOMPARE(rows[2].toObject()[QStringLiteral("error")].toString(),
             QStringLiteral("Hot supply must be hotter than cold supply"));
    QVERIFY(rows[6].toObject()[QStringLiteral("recommended")].isNull());
    // The cavitation index of each port, none where nothing was sized.
    QVERIFY(std::fabs(first[QStringLiteral("hot_sigma")].toDouble() - 3.2422) < 1e-4);
    QVERIFY(std::fabs(first[QStringLiteral("cold_sigma")].toDouble() - 3.5642) < 1e-4);
    QVERIFY(rows[2].toObject()[QStringLiteral("hot_sigma")].isNull());
    QVERIFY(rows[6].toObject()[QStringLiteral("cold_sigma")].isNull());

    const Outcome empty = Run("tag,flow\n", options);
    QCOMPARE(empty.code, 0);
    QCOMPARE(QJsonDocument::fromJson(empty.out.toUtf8()).array().size(), 0);
}

void TestSchedule::fileErrors_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty file") << QByteArray() << "the schedule is empty: it needs a header row";
    QTest::newRow("unknown column")
        << QByteArray("tag,cold-presure\nA,4\n")
        << "unknown column \"cold-presure\" (known: tag, units, cold-pressure, cold-temp, "
           "cold-drop, hot-pressure, hot-temp, hot-drop, flow, outlet-min, outlet-normal, "
           "outlet-max, application, engineer, company-name, address1, address2, contact, phone, email, "
           "date)";
    QTest::newRow("repeated column") << QByteArray("flow,flow\n1,2\n") << "column \"flow\" appears twice";
}

void TestSchedule::fileErrors() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    const Outcome r = Run(csv);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.fileError, error);
    QVERIFY(r.out.isEmpty());
}

void TestSchedule::malformedRows_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("next"); // the model or error of row B after it; empty: row B is taken along
    QTest::newRow("too many fields") << QByteArray("tag,flow\nA,1,2\n")
                                     << "the row has 3 fields, the header 2"
                                     << "the row has 3 fields, the header 2";
    QTest::newRow("too few fields") << QByteArray("tag,flow,hot-temp\nA,1\n")
                                    << "the row has 2 fields, the header 3"
                                    << "Brenlow Tervex TX20";
    // An open quote runs to the end of the file, taking the next row with it.
    QTest::newRow("open quote") << QByteArray("tag,flow\nA,\"100\n") << "a quoted field is not closed"
                                << "";
    QTest::newRow("out of range") << QByteArray("tag,cold-pressure\nA,17\n")
                                  << "cold-pressure: 17 is outside the allowed range [0 ... 16] bar"
                                  << "the row has 3 fields, the header 2";
    QTest::newRow("unknown units") << QByteArray("tag,units,flow\nA,imperial,\n")
                                   << "units: unknown unit scheme \"imperial\" (use metric or U.S.)"
                                   << "Brenlow Tervex TX20";
}

void TestSchedule::malformedRows() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    QFETCH(QString, next);
    const Outcome r = Run(csv + "B,,\n"); // a row after the bad one is still sized
    QCOMPARE(r.code, 1);
    const auto rows = Records(r.out);
    QCOMPARE(rows[1].last(), error);
    QCOMPARE(rows.size(), next.isEmpty() ? 2 : 3);
    if (rows.size() == 3) {
        const QStringList& b = rows[2];
        QCOMPARE(b.first(), QStringLiteral("B"));
        QCOMPARE(b.last().isEmpty() ? b[2] : b.last(), next);
    }
}

void TestSchedule::reportsPerValve() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString templatePath = dir.filePath(QStringLiteral("template.htm"));
    QFile templateFile(templatePath);
    QVERIFY(templateFile.open(QIODevice::WriteOnly));
    templateFile.write("{recommended} {fspec} {companyname}");
    templateFile.close();
    QDir(dir.path()).mkdir(QStringLiteral("reports"));

    ScheduleOptions options;
    options.reportDir = dir.filePath(QStringLiteral("reports")).toStdString();
    options.templatePath = templatePath.toStdString();
    options.company[2] = "Acme";
    const Outcome r = Run("tag,flow\n../../etc/passwd,100\nV/1,500\nV_1,100\nNONE,9000\n", options);
    QCOMPARE(r.code, 0);
    const QStringList files =
        QDir(dir.filePath(QStringLiteral("reports"))).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"V_1-2.htm", "V_1.htm", "_.._etc_passwd.htm"}));
    QFile report(dir.filePath(QStringLiteral("reports/V_1.htm")));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(report.readAll(), QByteArray("Brenlow Tervex TX50 852.50 lpm Acme\r\n\r\n"));

    options.reportDir = dir.filePath(QStringLiteral("missing")).toStdString();
    const Outcome failed = Run("tag,flow\nA,100\n", options);
    QCOMPARE(failed.code, 1);
    QVERIFY(Records(failed.out)[1].last().startsWith(QStringLiteral("Cannot create file ")));
}

void TestSchedule::safeFileNames_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "TCV-101.a"
                           << "TCV-101.a";
    QTest::newRow("separators") << "a/b\\c"
                                << "a_b_c";
    QTest::newRow("parent") << ".."
                            << "valve";
    QTest::newRow("hidden") << ".profile"
                            << "profile";
    QTest::newRow("empty") << ""
                           << "valve";
    QTest::newRow("blanks") << "V 1"
                            << "V_1";
    QTest::newRow("non-ASCII") << "Ventil-Ö"
                               << "Ventil-__";
}

void TestSchedule::safeFileNames() {
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(SafeFileName(tag.toStdString())), name);
}

void TestSchedule::commandLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schedule.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kSchedule);
    file.close();

    QProcess process;
    process.start(QStringLiteral(TERVEX_SIZE_EXE),
                  {QStringLiteral("--schedule"), path, QStringLiteral("--output"),
                   dir.filePath(QStringLiteral("out.csv"))});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().isEmpty()); // not a terminal: no progress
    QFile out(dir.filePath(QStringLiteral("out.csv")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(Records(QString::fromUtf8(out.readAll())).size(), 8);

    process.start(QStringLiteral(TERVEX_SIZE_EXE),
                  {QStringLiteral("--schedule"), dir.filePath(QStringLiteral("none.csv"))});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(!process.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "test_schedule.moc"
