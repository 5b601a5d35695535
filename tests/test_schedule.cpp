// Valve schedules: the CSV in, one result row per valve out, bad rows never
// stopping the rest.
#include "CsvRecords.h"
#include "EUnit.h"
#include "EValue.h"
#include "MixedSchedule.h"
#include "ReportGenerator.h"
#include "Schedule.h"
#include "ScheduleRunner.h"
#include "ScheduleSheetsWriter.h"
#include "SizingEngine.h"
#include "TestSupport.h"
#include "UnitScheme.h"
#include "ValveDocuments.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// code is what RunSchedule returns: the tests expect 0 when every row sized, 1 when some row
// failed, and 2 when the file itself could not be used. bytes keeps the raw output for byte-exact
// checks, and out is its UTF-8 decoding.
struct Outcome {
    int code = -1;
    QString out;
    QByteArray bytes; // the output as written
    ScheduleError error;
    QString fileError;
};

// Runs the schedule `in` gives and closes it.
Outcome RunFrom(std::FILE* in, ScheduleOptions options = {}) {
    // Rows that give no units use this scheme. That is why rows with an empty units cell come out
    // as "metric" in the results.
    if (options.defaultScheme == nullptr)
        options.defaultScheme = &MetricScheme();
    // The results go to an anonymous temporary file. They are read back from the start after
    // RunSchedule returns, in 4096-byte chunks, until fread returns 0.
    std::FILE* out = tmpfile();
    Outcome outcome;
    outcome.code = RunSchedule(in, out, options, outcome.error);
    // fileError is copied from the error's reason whatever the code is. The tests read it only for
    // runs that stop on the file.
    outcome.fileError = QString::fromStdString(outcome.error.reason);
    std::rewind(out);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        outcome.bytes.append(buffer, static_cast<qsizetype>(n));
    // Both streams are closed here, so a caller that hands in a FILE* must not close it again.
    std::fclose(in);
    std::fclose(out);
    outcome.out = QString::fromUtf8(outcome.bytes);
    return outcome;
}

// Run wraps the CSV bytes with FileOf and passes them to RunFrom, which takes ownership of that
// stream.
Outcome Run(const QByteArray& csv, ScheduleOptions options = {}) {
    return RunFrom(FileOf(csv), options);
}

// Every file, folder and link below `root` (hidden ones too) as "name: bytes",
// "name/" or "name -> target".
QStringList Listing(const QString& root) {
    // System is included so FIFOs and broken links are listed too. Subdirectories makes the names
    // relative paths such as "reports/A.htm".
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        // The link test comes first because isDir follows links, so a link to a folder would
        // otherwise be listed as a folder. The target is shown relative to root, as the expected
        // entries give it.
        if (it.fileInfo().isSymLink())
            entries << name + " -> " + QDir(root).relativeFilePath(it.fileInfo().symLinkTarget());
        else if (it.fileInfo().isDir())
            entries << name + u'/';
        else
            entries << name + ": " + QString::fromUtf8(ReadBytes(path));
    }
    // The listing is sorted so its order does not depend on the iterator. outputIsNeverLost sorts
    // its expected list the same way before comparing.
    entries.sort();
    return entries;
}

// The output is encoded back to UTF-8 and split into records by CsvRecords. A quoted field that
// holds a comma or a line break stays one field.
QList<QStringList> Records(const QString& csv) {
    return CsvRecords(csv.toUtf8());
}

// There are seven valves after the header. V-103 to V-105 fail, so a run over this schedule
// returns 1, and each row, failed or not, gets one result record.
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
    void mixedSchedule();
    void jsonSchedule();
    void fileErrors_data();
    void fileErrors();
    void lookalikeColumns_data();
    void lookalikeColumns();
    void ownColumnsPassThrough();
    void pdfPagesReadBackWhatWasGathered();
    void malformedRows_data();
    void malformedRows();
    void reportsPerValve();
    void bytesInCells_data();
    void bytesInCells();
    void readErrorStopsTheRun_data();
    void readErrorStopsTheRun();
    void commandLine();
    void oneJsonDocumentOnStandardOutput_data();
    void oneJsonDocumentOnStandardOutput();
    void outputIsNeverLost_data();
    void outputIsNeverLost();
    void failedWriteKeepsTheEarlierOutput();
    void killedRunKeepsTheEarlierOutput();
    void outputIntoAFifo();
};

void TestSchedule::mixedSchedule() {
    const Outcome r = Run(kSchedule);
    QCOMPARE(r.code, 1);
    const auto rows = Records(r.out);
    // There are 8 records: the header plus one per valve, so no row is dropped, not even failed
    // ones.
    QCOMPARE(rows.size(), 8);
    const QStringList header = rows[0];
    QCOMPARE(header.first(), QStringLiteral("tag"));
    QCOMPARE(header.last(), QStringLiteral("error"));
    // The lookup is by header name, so the test does not depend on column positions.
    // QStringList::value returns an empty string for a missing column, where indexOf gives -1.
    const auto cell = [&header](const QStringList& row, const char* column) {
        return row.value(header.indexOf(QString::fromLatin1(column)));
    };
    // V-101 gives flow 100 and temperatures, but its units cell is empty, so it is sized in the
    // default metric scheme and its flow unit is "lpm".
    QCOMPARE(cell(rows[1], "recommended"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(cell(rows[1], "actual_flow"), QStringLiteral("134.00"));
    QCOMPARE(cell(rows[1], "actual_flow_unit"), QStringLiteral("lpm"));
    QCOMPARE(cell(rows[1], "angle_unit"), QStringLiteral("°"));
    QCOMPARE(cell(rows[1], "angle_min"), QStringLiteral("136.00"));
    // models_tried counts the models checked up to the chosen one. It is 1 for flow 100, 4 for
    // V-102's flow 500, and 6 for V-107, where every model was checked.
    QCOMPARE(cell(rows[1], "models_tried"), QStringLiteral("1"));
    QCOMPARE(cell(rows[1], "hot_sigma"), QStringLiteral("3.24"));
    QCOMPARE(cell(rows[1], "cold_sigma"), QStringLiteral("3.56"));
    // A row that failed its check was never sized, so its sigma cells are empty rather than zero.
    QCOMPARE(cell(rows[3], "hot_sigma"), QString());
    QCOMPARE(cell(rows[1], "error"), QString());
    QCOMPARE(cell(rows[2], "recommended"), QStringLiteral("Brenlow Tervex TX50"));
    QCOMPARE(cell(rows[2], "models_tried"), QStringLiteral("4"));
    QCOMPARE(cell(rows[3], "error"), QStringLiteral("line 4: ") + kMsgHotNotAboveCold);
    QCOMPARE(cell(rows[3], "recommended"), QString());
    QCOMPARE(cell(rows[4], "error"), QStringLiteral("line 5: Floating point division by zero"));
    QCOMPARE(cell(rows[5], "error"), QStringLiteral("line 6: flow: \"abc\" is not a number"));
    QCOMPARE(cell(rows[6], "tag"), QStringLiteral("V-106, east"));
    // The units cell is echoed in lower case ("u.s."), while the unit labels keep the scheme's own
    // spelling, "U.S. gpm".
    QCOMPARE(cell(rows[6], "units"), QStringLiteral("u.s."));
    QCOMPARE(cell(rows[6], "recommended"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(cell(rows[6], "actual_flow_unit"), QStringLiteral("U.S. gpm"));
    // No suitable valve is not an error. recommended carries kNoSuitableValve, the figures stay
    // empty, and the error cell is empty.
    QCOMPARE(cell(rows[7], "recommended"), QString::fromLatin1(kNoSuitableValve));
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
    // The JSON holds one object per valve and no header, so there are 7 objects against the CSV's
    // 8 records.
    QCOMPARE(rows.size(), 7);
    const QJsonObject first = rows[0].toObject();
    QCOMPARE(first[QStringLiteral("tag")].toString(), QStringLiteral("V-101"));
    QCOMPARE(first[QStringLiteral("recommended")].toString(), QStringLiteral("Brenlow Tervex TX20"));
    // Each result figure is an object whose "text" field holds the same formatted string as the
    // CSV cell.
    QCOMPARE(first[QStringLiteral("results")]
                 .toObject()[QStringLiteral("actual_flow")]
                 .toObject()[QStringLiteral("text")]
                 .toString(),
             QStringLiteral("134.00"));
    // A row without an error has a JSON null there, not an empty string.
    QVERIFY(first[QStringLiteral("error")].isNull());
    QCOMPARE(rows[2].toObject()[QStringLiteral("error")].toString(),
             QStringLiteral("line 4: ") + kMsgHotNotAboveCold);
    // Where the CSV writes kNoSuitableValve, JSON gives null for recommended.
    QVERIFY(rows[6].toObject()[QStringLiteral("recommended")].isNull());
    // The cavitation index of each port, none where nothing was sized.
    QVERIFY(std::fabs(first[QStringLiteral("hot_sigma")].toDouble() - 3.2422) < 1e-4);
    QVERIFY(std::fabs(first[QStringLiteral("cold_sigma")].toDouble() - 3.5642) < 1e-4);
    QVERIFY(rows[2].toObject()[QStringLiteral("hot_sigma")].isNull());
    QVERIFY(rows[6].toObject()[QStringLiteral("cold_sigma")].isNull());

    // A schedule with only a header sizes nothing and fails nothing, so the code is 0 and the
    // array is empty.
    const Outcome empty = Run("tag,flow\n", options);
    QCOMPARE(empty.code, 0);
    QCOMPARE(QJsonDocument::fromJson(empty.out.toUtf8()).array().size(), 0);
}

void TestSchedule::fileErrors_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    // An empty file has no header to read, so the run stops with code 2.
    QTest::newRow("empty file") << QByteArray() << "the schedule is empty: it needs a header row";
    // The known columns are listed in this fixed order in every header error that ends with them.
    const QString known = "(known: tag, units, cold-pressure, cold-temp, cold-drop, hot-pressure, hot-temp, "
                          "hot-drop, flow, outlet-min, outlet-normal, outlet-max, application, engineer, "
                          "company-name, address1, address2, contact, phone, email, date)";
    // A heading close to a known one is refused rather than kept as the user's own. The message
    // offers both ways out.
    QTest::newRow("misspelt column") << QByteArray("tag,cold-presure\nA,4\n")
                                     << "line 1: column \"cold-presure\" is most likely meant to be "
                                        "\"cold-pressure\": name it \"cold-pressure\", or give it a name "
                                        "unlike any known column to keep it as a column of its own " +
                                            known;
    // A header made only of the user's own columns is refused, since nothing in it could be sized.
    QTest::newRow("no column of a schedule")
        << QByteArray("colour,size\nred,2\n") << "line 1: no column is one of a schedule " + known;
    // A column given twice is refused, since it would be unclear which of the two values sizes the
    // valve.
    QTest::newRow("repeated column") << QByteArray("flow,flow\n1,2\n")
                                     << "line 1: column \"flow\" appears twice";
}

void TestSchedule::fileErrors() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    const Outcome r = Run(csv);
    // A file error stops the run before anything is written, not even the header, and the reason
    // is returned in error rather than printed in the output.
    QCOMPARE(r.code, 2);
    QCOMPARE(r.fileError, error);
    QVERIFY(r.out.isEmpty());
}

// A column that is no known one is the user's own, unless it is so like a
// column that sizes that it was most likely meant to be that one: passed
// through, it would leave the entry at its default without a word.
void TestSchedule::lookalikeColumns_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("meant"); // empty: kept as a column of the user's own
    // The rows with a non-empty meant column show what counts as meant: case and blanks, a single
    // typo, a unit or word after the name, plural and singular forms. The rows with an empty meant
    // column are near in some way yet are kept as the user's own.
    QTest::newRow("case and blanks") << "Cold pressure"
                                     << "cold-pressure";
    QTest::newRow("a letter missing") << "cold_presure"
                                      << "cold-pressure";
    QTest::newRow("two letters swapped") << "hot-tmep"
                                         << "hot-temp";
    QTest::newRow("a unit after it") << "Flow [l/min]"
                                     << "flow";
    QTest::newRow("plural") << "flows"
                            << "flow";
    QTest::newRow("a word after it") << "Tag No."
                                     << "tag";
    QTest::newRow("singular") << "unit"
                              << "units";
    QTest::newRow("a company column's case") << "Email"
                                             << "email";
    QTest::newRow("remarks") << "remarks"
                             << "";
    QTest::newRow("order number") << "order no"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("a letter off a short name") << "rate"
                                               << "";
    QTest::newRow("a word that starts like one") << "flowsheet"
                                                 << "";
    QTest::newRow("a letter off a company column") << "contract"
                                                   << "";
}

void TestSchedule::lookalikeColumns() {
    QFETCH(QString, heading);
    QFETCH(QString, meant);
    std::string error;
    // The header reader is called directly with "tag" and the heading. When the heading is
    // accepted as the user's own, others holds its index, 1. When it is refused, nothing is
    // returned and error names the column it was taken for.
    const auto columns = ReadScheduleHeader({"tag", heading.toStdString()}, error);
    if (meant.isEmpty()) {
        QVERIFY2(columns, error.c_str());
        QCOMPARE(columns->others, std::vector<int>{1});
    } else {
        QVERIFY(!columns);
        QVERIFY2(QString::fromStdString(error).contains("meant to be \"" + meant + "\""), error.c_str());
    }
}

// The user's columns go through to the results as they are, after the tag
// and the units, and change no result.
void TestSchedule::ownColumnsPassThrough() {
    const Outcome own = Run(kOwnColumnsSchedule);
    // plain holds the same valves without the user's columns. Its BOM, semicolons, CRLF line ends
    // and decimal commas ("2,5E2", "3,25") must read the same as the other schedule's cells, since
    // the results are compared.
    const Outcome plain = Run("\xEF\xBB\xBF"
                              "flow;tag;units;cold-pressure;engineer\r\n"
                              "2,5E2;V-1;;3,25;Ann\r\n"
                              "133;V-2;metric;;\r\n"
                              "26,42;V-3;U.S.;58;\r\n"
                              "abc;V-4;;;\r\n");
    // Both runs must end the same way, since the user's columns may not change whether any row
    // fails.
    QCOMPARE(own.code, 1);
    QCOMPARE(own.code, plain.code);
    // The results start with tag and units, then the user's columns in their header order, then
    // recommended and the results.
    QVERIFY(own.bytes.startsWith("tag,units,remarks,order no,recommended,actual_flow,"));
    QList<QStringList> rows = Records(own.out);
    const QList<QStringList> plainRows = Records(plain.out);
    QCOMPARE(rows.size(), 5);
    // The user's cells come back as they were read: a cell holding a semicolon, an empty cell,
    // non-ASCII text, and a value with an embedded CRLF, which must stay inside one field.
    const QList<QStringList> user{{"remarks", "order no"},
                                  {"bolt; cover", "4711"},
                                  {"", ""},
                                  {"Lötzinn, 2 Stück", "4712"},
                                  {"line one\r\nline two", ""}};
    // For each record, columns 2 and 3 are checked and then removed. What remains must equal the
    // plain run record for record, which shows the user's columns change no result.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QCOMPARE(rows[r].mid(2, 2), user[r]);
        rows[r].remove(2, 2);
        QCOMPARE(rows[r], plainRows[r]);
    }
    QVERIFY(rows[1][2].startsWith(QStringLiteral("Brenlow Tervex")));
    QCOMPARE(rows[4].last(), QStringLiteral("line 5: flow: \"abc\" is not a number"));

    // A record short of the user's columns gives them empty.
    QVERIFY(Run("tag,flow,remarks\nA,100\n").bytes.contains("\nA,metric,,,"));

    ScheduleOptions options;
    options.json = true;
    const QJsonArray json = QJsonDocument::fromJson(Run(kOwnColumnsSchedule, options).out.toUtf8()).array();
    QCOMPARE(json.size(), 4);
    // In JSON the user's columns become a list of name and value pairs, kept in header order.
    const QJsonArray first = json[0].toObject()[QStringLiteral("other_columns")].toArray();
    QCOMPARE(first, (QJsonArray{QJsonObject{{"name", "remarks"}, {"value", "bolt; cover"}},
                                QJsonObject{{"name", "order no"}, {"value", "4711"}}}));
    // A schedule without the user's columns gets no other_columns key at all, not an empty list.
    QVERIFY(!Run("tag,flow\nA,100\n", options).out.contains(QStringLiteral("other_columns")));
}

namespace {

// What a schedule's document was handed, page by page in the order drawn.
struct DrawnDocument {
    std::size_t valves = 0;
    std::size_t failed = 0;
    std::vector<ScheduleSummaryLine> lines;
    std::vector<ReportModel> sheets;
};
// RecordScheduleDocument is a plain function passed through the PdfModule and cannot capture
// anything, so it leaves what it was handed here for the test to read afterwards.
DrawnDocument drawnDocument;

void RecordScheduleDocument(const ScheduleSheets& document, SheetPageSize, const PdfSink&) {
    // The assignment resets the lines and sheets, so a second Write does not add to what an
    // earlier one recorded.
    drawnDocument = {document.valves, document.failed, {}, {}};
    // document.line(i) and document.sheet(i) are read for every index, so everything the writer
    // kept is read back in order.
    for (std::size_t i = 0; i < document.valves; ++i)
        drawnDocument.lines.push_back(document.line(i));
    for (std::size_t i = 0; i < document.sheets; ++i)
        drawnDocument.sheets.push_back(document.sheet(i));
}

// Only the texts a page shows are compared: the tag, the model, the required flow, the hot
// temperature, each case's angle and flow, and the company texts. The models are not compared
// whole.
QStringList Texts(const ReportModel& model) {
    QStringList texts{QString::fromStdString(model.tag), QString::fromStdString(model.recommended),
                      QString::fromStdString(model.requiredFlow), QString::fromStdString(model.hot.temp)};
    for (const ReportCase& c : model.cases)
        texts << QString::fromStdString(c.angle) << QString::fromStdString(c.flow);
    for (const std::string& text : model.company)
        texts << QString::fromStdString(text);
    return texts;
}

} // namespace

// The summary lines and the figures of each sheet wait in temporary files
// while the schedule is read: the pages get each back as it was gathered.
void TestSchedule::pdfPagesReadBackWhatWasGathered() {
    // The general company texts give "Bob" as engineer. A row that names its own engineer
    // overrides this on its sheet only.
    CompanyTexts company{};
    company[static_cast<std::size_t>(Company::Engineer)] = "Bob";
    ScheduleSheetsWriter writer(company);
    std::vector<ScheduleSummaryLine> lines;
    std::vector<ReportModel> sheets;
    ScheduleOptions options;
    // onValve is called once for each valve. The writer gathers the valve while the test builds
    // its own copy of what the pages should show, in the same order.
    options.onValve = [&](const ScheduleRecord& record, const ValveResult& result) {
        writer.Add(record, result);
        // Only a valve without error and with a model found gets a sheet. Others get just a
        // summary line, with the model left empty when the valve failed.
        const bool sheet = result.error.empty() && result.ModelFound();
        lines.push_back({record.row.tag, result.error.empty() ? result.Recommended() : "",
                         sheet ? FigureText(result.figures->angle, dim::Angle, *result.scheme) : "",
                         sheet ? FigureText(result.figures->actualFlow, dim::Flow, *result.scheme) : "",
                         result.error});
        if (sheet) {
            sheets.push_back(ValveReportModel(result, RowCompany(record.row, company)));
            sheets.back().tag = record.row.tag;
        }
    };
    // The same kMixedSchedule run feeds both the writer and the expected lines, so both see the
    // same results.
    QCOMPARE(Run(kMixedSchedule, options).code, 1);

    // The recording module draws nothing. It passes the gathered document to
    // RecordScheduleDocument, so the test can see what the pages would have been given.
    const PdfModule recording{kPdfModuleAbiVersion, sizeof(PdfModule), nullptr, nullptr,
                              RecordScheduleDocument};
    QTemporaryDir dir;
    writer.Write(QFile::encodeName(dir.filePath(QStringLiteral("all.pdf"))).toStdString(), SheetPageSize::A4,
                 recording);
    // The counts cover every valve in kMixedSchedule: 11 valves, 5 of which failed.
    QCOMPARE(drawnDocument.valves, std::size_t(11));
    QCOMPARE(drawnDocument.failed, std::size_t(5));
    QCOMPARE(drawnDocument.lines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ScheduleSummaryLine& a = drawnDocument.lines[i];
        const ScheduleSummaryLine& b = lines[i];
        QCOMPARE(
            (QStringList{a.tag.c_str(), a.model.c_str(), a.angle.c_str(), a.flow.c_str(), a.error.c_str()}),
            (QStringList{b.tag.c_str(), b.model.c_str(), b.angle.c_str(), b.flow.c_str(), b.error.c_str()}));
    }
    QCOMPARE(drawnDocument.sheets.size(), sheets.size());
    for (std::size_t i = 0; i < sheets.size(); ++i)
        QCOMPARE(Texts(drawnDocument.sheets[i]), Texts(sheets[i]));
    // A row's own company text, the general one elsewhere.
    QCOMPARE(drawnDocument.sheets[1].company[static_cast<std::size_t>(Company::Engineer)],
             std::string("Ann"));
    QCOMPARE(drawnDocument.sheets[0].company[static_cast<std::size_t>(Company::Engineer)],
             std::string("Bob"));

    // Without a folder for the temporary files, no document, and an earlier one stays.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // TMPDIR points to a missing folder only while stranded is constructed, and is restored right
    // after so later code is unaffected. The failure then shows up at Write.
    qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("missing"))));
    ScheduleSheetsWriter stranded(company);
    qputenv("TMPDIR", tmpdir);
    const QString earlier = dir.filePath(QStringLiteral("earlier.pdf"));
    WriteBytes(earlier, "earlier");
    // Write must throw a ReportError naming the temporary file it could not create. Returning
    // normally fails the test.
    try {
        stranded.Write(QFile::encodeName(earlier).toStdString(), SheetPageSize::A4, recording);
        QFAIL("written without its temporary files");
    } catch (const ReportError& error) {
        QVERIFY2(QString::fromUtf8(error.what())
                     .endsWith(QStringLiteral("cannot create a temporary file: No such file or directory")),
                 error.what());
    }
    // The earlier PDF keeps its bytes, so a failed Write does not touch the target.
    QCOMPARE(ReadBytes(earlier), QByteArray("earlier"));
}

void TestSchedule::malformedRows_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("next"); // the model or error of row B after it; empty: row B is taken along
    QTest::newRow("too many fields") << QByteArray("tag,flow\nA,1,2\n")
                                     << "line 2: the row has 3 fields, the header 2"
                                     << "line 3: the row has 3 fields, the header 2";
    // Under a three-column header, B's three fields fit, and with no flow B is sized to the
    // default TX20.
    QTest::newRow("too few fields") << QByteArray("tag,flow,hot-temp\nA,1\n")
                                    << "line 2: the row has 2 fields, the header 3"
                                    << "Brenlow Tervex TX20";
    // An open quote runs to the end of the file, taking the next row with it.
    QTest::newRow("open quote") << QByteArray("tag,flow\nA,\"100\n") << "line 2: a quoted field is not closed"
                                << "";
    // 17 is outside the range for cold pressure, and the message gives the range with its unit. B
    // fails for its field count, as in the first row.
    QTest::newRow("out of range") << QByteArray("tag,cold-pressure\nA,17\n")
                                  << "line 2: cold-pressure: 17 is outside the allowed range [0 ... 16] bar"
                                  << "line 3: the row has 3 fields, the header 2";
    // Only metric and U.S. are valid unit schemes. The bad row does not stop B from being sized.
    QTest::newRow("unknown units") << QByteArray("tag,units,flow\nA,imperial,\n")
                                   << "line 2: units: unknown unit scheme \"imperial\" (use metric or U.S.)"
                                   << "Brenlow Tervex TX20";
}

void TestSchedule::malformedRows() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    QFETCH(QString, next);
    // A row B is appended to every case, so each can show whether the next row is still sized
    // after the bad one.
    const Outcome r = Run(csv + "B,,\n"); // a row after the bad one is still sized
    QCOMPARE(r.code, 1);
    const auto rows = Records(r.out);
    QCOMPARE(rows[1].last(), error);
    QCOMPARE(rows.size(), next.isEmpty() ? 2 : 3);
    if (rows.size() == 3) {
        const QStringList& b = rows[2];
        QCOMPARE(b.first(), QStringLiteral("B"));
        // A record whose last cell is empty has no error, so its recommended cell (index 2, after
        // tag and units) is compared instead.
        QCOMPARE(b.last().isEmpty() ? b[2] : b.last(), next);
    }
}

void TestSchedule::reportsPerValve() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString templatePath = dir.filePath(QStringLiteral("template.htm"));
    QFile templateFile(templatePath);
    QVERIFY(templateFile.open(QIODevice::WriteOnly));
    // The template has three placeholders, so the expected report can be written out in full.
    templateFile.write("{recommended} {fspec} {companyname}");
    templateFile.close();
    // The reports folder must exist beforehand. The second run below shows what happens when it
    // does not.
    QDir(dir.path()).mkdir(QStringLiteral("reports"));

    ScheduleOptions options;
    options.reportDir = dir.filePath(QStringLiteral("reports")).toStdString();
    options.templatePath = templatePath.toStdString();
    // Index 2 of the company texts fills {companyname}, as the expected "Acme" in the report
    // shows.
    options.company[2] = "Acme";
    // The file names come from the tags made safe: the slashes in "../../etc/passwd" and "V/1"
    // become underscores. The second "V_1" finds V_1.htm taken and gets "-2". NONE gets no
    // suitable valve and no file. The run still returns 0.
    const Outcome r = Run("tag,flow\n../../etc/passwd,100\nV/1,500\nV_1,100\nNONE,9000\n", options);
    QCOMPARE(r.code, 0);
    const QStringList files =
        QDir(dir.filePath(QStringLiteral("reports"))).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"V_1-2.htm", "V_1.htm", "_.._etc_passwd.htm"}));
    QFile report(dir.filePath(QStringLiteral("reports/V_1.htm")));
    QVERIFY(report.open(QIODevice::ReadOnly));
    // V_1.htm comes from V/1, flow 500, so it shows TX50. The output uses CRLF line ends and has
    // an empty line added at the end.
    QCOMPARE(report.readAll(), QByteArray("Brenlow Tervex TX50 852.50 lpm Acme\r\n\r\n"));

    // A missing report folder fails each row on its own, with code 1 and a "Cannot create file"
    // error, instead of stopping the whole file.
    options.reportDir = dir.filePath(QStringLiteral("missing")).toStdString();
    const Outcome failed = Run("tag,flow\nA,100\n", options);
    QCOMPARE(failed.code, 1);
    QVERIFY(Records(failed.out)[1].last().startsWith(QStringLiteral("line 2: Cannot create file ")));
}

// Whatever bytes a cell holds, its row is one whole record, the next row
// follows it, the error quotes it on one line and the JSON stays UTF-8.
void TestSchedule::bytesInCells_data() {
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("tag");   // as JSON reads it back
    QTest::addColumn<QString>("error"); // in the CSV and in the JSON
    // The zero byte must reach the parser as part of the cell. The error writes it as \x00, so the
    // message stays on one line.
    QTest::newRow("zero byte") << QByteArray("1\0 2", 4) << QString::fromUtf8("1\0 2", 4)
                               << "line 2: flow: \"1\\x00 2\" is not a number";
    QTest::newRow("line break and quote") << QByteArray("1\n\"2") << "1\n\"2"
                                          << "line 2: flow: \"1\\n\"2\" is not a number";
    // 0xD6 alone is not valid UTF-8. The error escapes it as \xD6, while JSON reads the tag back
    // with U+FFFD in its place.
    QTest::newRow("Latin-1 byte") << QByteArray("V\xd6") << "V\uFFFD"
                                  << "line 2: flow: \"V\\xD6\" is not a number";
    QTest::newRow("terminal escape") << QByteArray("\x1b]0;x\x07") << "\x1b]0;x\x07"
                                     << "line 2: flow: \"\\x1B]0;x\\x07\" is not a number";
}

void TestSchedule::bytesInCells() {
    QFETCH(QByteArray, cell);
    QFETCH(QString, tag);
    QFETCH(QString, error);
    // The cell is quoted the CSV way, with any quote doubled. It is used as both tag and flow, so
    // the flow fails with the cell quoted in the error.
    const QByteArray quoted = '"' + QByteArray(cell).replace('"', "\"\"") + '"';
    const QByteArray csv = "tag,flow\n" + quoted + ',' + quoted + "\nB,100\n";

    const Outcome r = Run(csv);
    QCOMPARE(r.code, 1);
    // The tag is echoed byte for byte inside the CSV output, with its CSV quoting removed for this
    // search.
    QVERIFY(r.bytes.contains(quoted.mid(1, quoted.size() - 2))); // the tag, byte for byte
    const auto rows = Records(r.out);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].last(), error);
    QCOMPARE(rows[2].first(), QStringLiteral("B"));
    QCOMPARE(rows[2][2], QStringLiteral("Brenlow Tervex TX20"));

    ScheduleOptions options;
    options.json = true;
    const Outcome json = Run(csv, options);
    // Decoding and re-encoding leave the bytes unchanged only if they were valid UTF-8, so this
    // checks the JSON's encoding.
    QCOMPARE(QString::fromUtf8(json.bytes).toUtf8(), json.bytes);
    QJsonParseError parsed{};
    const QJsonArray array = QJsonDocument::fromJson(json.bytes, &parsed).array();
    QCOMPARE(parsed.error, QJsonParseError::NoError);
    QCOMPARE(array.size(), 2);
    QCOMPARE(array[0].toObject()[QStringLiteral("tag")].toString(), tag);
    QCOMPARE(array[0].toObject()[QStringLiteral("error")].toString(), error);
    QCOMPARE(array[1].toObject()[QStringLiteral("tag")].toString(), QStringLiteral("B"));
}

// A read that fails part-way is no end of the schedule: the run stops with
// exit code 2, and what it wrote up to there is whole.
void TestSchedule::readErrorStopsTheRun_data() {
    QTest::addColumn<bool>("json");
    QTest::newRow("CSV") << false;
    QTest::newRow("JSON") << true;
}

void TestSchedule::readErrorStopsTheRun() {
    QFETCH(bool, json);
    QByteArray csv = "tag,flow\n";
    // More than 200000 bytes of numbered rows make the input fail part-way, after some rows have
    // been sized and written.
    for (int i = 0; csv.size() < 200000; ++i)
        csv += "V-" + QByteArray::number(i) + ",100\n";
    ScheduleOptions options;
    options.json = json;
    // The stream from FailingInput is expected to end in a read error that is reported as
    // "Input/output error". It must not be taken as the end of the schedule.
    const Outcome r = RunFrom(FailingInput(csv), options);
    QCOMPARE(r.code, 2);
    QVERIFY(r.error.source == ScheduleError::Source::Schedule);
    QCOMPARE(r.fileError, QStringLiteral("Input/output error"));

    QStringList tags;
    if (json) {
        QJsonParseError parsed{};
        for (const QJsonValue& row : QJsonDocument::fromJson(r.bytes, &parsed).array())
            tags << row.toObject()[QStringLiteral("tag")].toString();
        QCOMPARE(parsed.error, QJsonParseError::NoError);
    } else {
        const auto rows = Records(r.out);
        // CSV output that ends with a newline holds no half-written record.
        QVERIFY(r.out.endsWith(u'\n'));
        for (qsizetype i = 1; i < rows.size(); ++i)
            tags << rows[i].first();
    }
    QVERIFY(!tags.isEmpty());
    // The file has csv.count('\n') - 1 data rows. Fewer tags than that shows the run stopped
    // early.
    QVERIFY(tags.size() < csv.count('\n') - 1);
    // Results are numbered from V-0 with no gap, so every row before the failure was written, in
    // order.
    for (qsizetype i = 0; i < tags.size(); ++i)
        QCOMPARE(tags[i], QStringLiteral("V-%1").arg(i));
}

// However a run ends, a script reading --json finds one document on standard
// output, and the reason on standard error; a file of no end is no schedule.
void TestSchedule::oneJsonDocumentOnStandardOutput_data() {
    // When csv is empty the schedule is /dev/zero, and rows -1 means standard output holds an
    // error object instead of an array.
    QTest::addColumn<QByteArray>("csv");    // empty: the schedule is /dev/zero
    QTest::addColumn<QStringList>("extra"); // more options
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("error");

    const QByteArray good = "tag,flow\nA,100\nB,200\n";
    QTest::newRow("sized") << good << QStringList() << 0 << 2 << QString();
    // The PDF cannot be written, but both rows were sized, so the array holds 2 results, the code
    // is 1, and the reason goes to standard error.
    QTest::newRow("the data sheets cannot be written")
        << good << QStringList{"--pdf", "/nonexistent/folder/all.pdf"} << 1 << 2
        << "Cannot create file /nonexistent/folder/all.pdf: No such file or directory";
    QTest::newRow("a record without end") << good + QByteArray(3 << 20, '\0') << QStringList() << 2 << 2
                                          << "line 4: a record longer than 1 MB: this is no schedule";
    // /dev/zero never ends, so its first record passes the limit and nothing is sized.
    QTest::newRow("a device of zeros") << QByteArray() << QStringList() << 2 << -1
                                       << "line 1: a record longer than 1 MB: this is no schedule";
}

void TestSchedule::oneJsonDocumentOnStandardOutput() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    QFETCH(int, rows);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // /dev/zero is used as is, so only the rows that have CSV write a schedule file.
    QString path = QStringLiteral("/dev/zero");
    if (!csv.isEmpty()) {
        path = dir.filePath(QStringLiteral("schedule.csv"));
        WriteBytes(path, csv);
    }
    const CliOutcome r =
        RunTervexSize(QStringList{QStringLiteral("--schedule"), path, QStringLiteral("--json")} + extra);
    QCOMPARE(r.exitCode, code);
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(r.out, &parsed);
    QCOMPARE(parsed.error, QJsonParseError::NoError);
    if (rows >= 0) {
        QCOMPARE(document.array().size(), rows);
    } else {
        // The error object's text starts with the schedule's path, while the check on standard
        // error looks only for the message.
        QCOMPARE(document.object()[QStringLiteral("error")].toString(), path + QStringLiteral(": ") + error);
    }
    if (error.isEmpty())
        QCOMPARE(r.err, QByteArray());
    else
        QVERIFY2(QString::fromUtf8(r.err).contains(error), r.err.constData());
}

void TestSchedule::commandLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schedule.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kSchedule);
    file.close();

    QProcess process;
    // TERVEX_SIZE_EXE holds the program's path, so the real command line is run here rather than
    // RunSchedule.
    process.start(QStringLiteral(TERVEX_SIZE_EXE),
                  {QStringLiteral("--schedule"), path, QStringLiteral("--output"),
                   dir.filePath(QStringLiteral("out.csv"))});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().isEmpty()); // not a terminal: no progress
    QFile out(dir.filePath(QStringLiteral("out.csv")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The 8 records in out.csv match mixedSchedule's header plus seven valves.
    QCOMPARE(Records(QString::fromUtf8(out.readAll())).size(), 8);

    // A schedule that does not exist stops the run with code 2 and a message on standard error.
    process.start(QStringLiteral(TERVEX_SIZE_EXE),
                  {QStringLiteral("--schedule"), dir.filePath(QStringLiteral("none.csv"))});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(!process.readAllStandardError().isEmpty());
}

// --output gets the results whole or not at all: an earlier file stays as it
// was until a run has read every row, and nothing the run reads or writes
// otherwise is ever replaced by it or by a report.
void TestSchedule::outputIsNeverLost_data() {
    QTest::addColumn<QStringList>("before");    // "name: bytes", "folder/" or "link -> target"
    QTest::addColumn<QStringList>("arguments"); // run in that folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");   // without the program's name; empty: none
    QTest::addColumn<QStringList>("after"); // "<results>": the results of the run

    // Entries use Listing's format, "name: bytes", "folder/" or "link -> target". They are written
    // before the run and compared after it.
    const QString schedule = QStringLiteral("valves.csv: tag,flow\nA,100\n");
    const QString earlier = QStringLiteral("out.csv: earlier results");
    const QString templateFile = QStringLiteral("template.htm: {recommended}");
    const QString report = QStringLiteral("Brenlow Tervex TX20\r\n\r\n");
    const QStringList run{"--schedule", "valves.csv", "--output"};
    // A run that sizes every row replaces the earlier out.csv with its results.
    QTest::newRow("earlier output replaced") << QStringList{schedule, earlier} << run + QStringList{"out.csv"}
                                             << 0 << "" << QStringList{schedule, "out.csv: <results>"};
    // Output that is the schedule, by the same name, another path or a link, is refused with code
    // 2 before anything is written, and the schedule keeps its bytes.
    QTest::newRow("output is the schedule")
        << QStringList{schedule} << run + QStringList{"valves.csv"} << 2
        << "--output: valves.csv is the schedule itself" << QStringList{schedule};
    QTest::newRow("output is the schedule by another path")
        << QStringList{schedule, "sub/"} << run + QStringList{"sub/../valves.csv"} << 2
        << "--output: sub/../valves.csv is the schedule itself" << QStringList{schedule, "sub/"};
    QTest::newRow("output is a link to the schedule")
        << QStringList{schedule, "out.csv -> valves.csv"} << run + QStringList{"out.csv"} << 2
        << "--output: out.csv is the schedule itself" << QStringList{schedule, "out.csv -> valves.csv"};
    // An empty schedule fails before the output is touched, so the earlier out.csv stays.
    QTest::newRow("schedule that cannot be read")
        << QStringList{"valves.csv: ", earlier} << run + QStringList{"out.csv"} << 2
        << "valves.csv: the schedule is empty: it needs a header row" << QStringList{"valves.csv: ", earlier};
    // The link named out.csv is replaced by a regular file of results, and the file it pointed to
    // keeps "keep".
    QTest::newRow("link at the output replaced, not followed")
        << QStringList{schedule, "other.txt: keep", "out.csv -> other.txt"} << run + QStringList{"out.csv"}
        << 0 << "" << QStringList{schedule, "other.txt: keep", "out.csv: <results>"};
    // A missing output folder gives code 2 and "cannot write", and leaves nothing behind.
    QTest::newRow("output in a missing folder")
        << QStringList{schedule} << run + QStringList{"missing/out.csv"} << 2
        << "cannot write missing/out.csv: No such file or directory" << QStringList{schedule};
    // The output takes reports/A.htm, so tag A's report goes to A-2.htm beside it, and the picture
    // is copied into the report folder.
    QTest::newRow("report named like the output")
        << QStringList{schedule, templateFile, "reports/"}
        << run + QStringList{"reports/A.htm", "--report-dir", "reports", "--template", "template.htm"} << 0
        << ""
        << QStringList{schedule,
                       templateFile,
                       "reports/",
                       "reports/A.htm: <results>",
                       "reports/A-2.htm: " + report,
                       "reports/tervex-schematic.jpg: <picture>"};
    // The schedule itself is reports/A.htm, so the report for A is written as A-2.htm and the
    // schedule keeps its bytes.
    QTest::newRow("report named like the schedule")
        << QStringList{templateFile, "reports/", "reports/A.htm: tag,flow\nA,100\n"}
        << QStringList{"--schedule",   "reports/A.htm", "--output",   "out.csv",
                       "--report-dir", "reports",       "--template", "template.htm"}
        << 0 << ""
        << QStringList{templateFile,
                       "reports/",
                       "reports/A.htm: tag,flow\nA,100\n",
                       "reports/A-2.htm: " + report,
                       "out.csv: <results>",
                       "reports/tervex-schematic.jpg: <picture>"};
}

void TestSchedule::outputIsNeverLost() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    QDir folder(dir.path());
    // Each entry is built according to its form: mkpath for "folder/", QFile::link with the target
    // as given for "name -> target", and WriteBytes for "name: bytes", split at the first ": ".
    for (const QString& entry : before) {
        if (entry.endsWith(u'/'))
            QVERIFY(folder.mkpath(entry));
        else if (const qsizetype arrow = entry.indexOf(QStringLiteral(" -> ")); arrow > 0)
            QVERIFY(QFile::link(entry.mid(arrow + 4), folder.filePath(entry.left(arrow))));
        else
            WriteBytes(folder.filePath(entry.section(QStringLiteral(": "), 0, 0)),
                       entry.section(QStringLiteral(": "), 1).toUtf8());
    }

    QProcess process;
    // The run uses the temporary folder as its working directory, so the relative names in the
    // arguments and in the messages refer to it.
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(TERVEX_SIZE_EXE), arguments);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), exitCode);
    // Standard error must match exactly, so a run that succeeds prints nothing.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             message.isEmpty() ? QString() : "tervex-size: " + message + u'\n');

    QStringList listing = Listing(dir.path());
    // Any file whose content starts with the result header and A's metric row is listed as
    // "<results>", whatever its name, so the test can see where the results went.
    static const QRegularExpression results(QStringLiteral(": tag,units,recommended,.*\nA,metric,.*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    listing.replaceInStrings(results, QStringLiteral(": <results>"));
    // The picture the reports show, copied beside them.
    static const QRegularExpression picture(QStringLiteral("^(.*tervex-schematic\\.jpg): .*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Listing is sorted, so the expected list is sorted too before the two are compared.
    listing.replaceInStrings(picture, QStringLiteral("\\1: <picture>"));
    after.sort();
    QCOMPARE(listing, after);
}

// A disk that fills up part-way leaves the earlier results, and no part of
// the new ones.
void TestSchedule::failedWriteKeepsTheEarlierOutput() {
    QTemporaryDir dir;
    QByteArray csv = "tag,flow\n";
    // 1000 rows give results well past the 64 KiB limit set below.
    for (int i = 0; i < 1000; ++i)
        csv += "V-" + QByteArray::number(i) + ",100\n";
    WriteBytes(dir.filePath(QStringLiteral("valves.csv")), csv);
    WriteBytes(dir.filePath(QStringLiteral("out.csv")), "earlier results");
    // The folder is listed before the run and must list the same afterwards: out.csv unchanged and
    // no hidden partial file left.
    const QStringList before = Listing(dir.path());

    QProcess process;
    process.setWorkingDirectory(dir.path());
    // Files may grow to 64 KiB, far short of the results.
    process.setChildProcessModifier([] {
        // Both the soft and hard file size limits are 64 KiB. SIGXFSZ is ignored, so a write past
        // the limit fails with EFBIG ("File too large") instead of killing the process.
        const rlimit limit{1 << 16, 1 << 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    process.start(QStringLiteral(TERVEX_SIZE_EXE),
                  {QStringLiteral("--schedule"), QStringLiteral("valves.csv"), QStringLiteral("--output"),
                   QStringLiteral("out.csv")});
    QVERIFY(process.waitForFinished(10000));
    // Running out of space is a file error, code 2, and the message names the output file.
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("tervex-size: cannot write out.csv: File too large\n"));
    QCOMPARE(Listing(dir.path()), before);
}

// Killed part-way, a run leaves the earlier results under their name; the
// rows it had written are only in a hidden file beside them.
void TestSchedule::killedRunKeepsTheEarlierOutput() {
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("out.csv")), "earlier results");

    QProcess process;
    process.setWorkingDirectory(dir.path());
    // "-" makes the run read the schedule from standard input. That input is never closed, so the
    // run cannot finish on its own.
    process.start(QStringLiteral(TERVEX_SIZE_EXE), {QStringLiteral("--schedule"), QStringLiteral("-"),
                                                    QStringLiteral("--output"), QStringLiteral("out.csv")});
    QVERIFY(process.waitForStarted());
    QByteArray rows = "tag,flow\n";
    for (int i = 0; i < 10000; ++i) // more rows than one read takes, more results than one write
        rows += "V-" + QByteArray::number(i) + ",100\n";
    process.write(rows);
    // The run's partial results go to a hidden file named ".out.csv.<something>" beside out.csv.
    // The check waits until one exists and has bytes.
    const auto written = [&dir] {
        const QFileInfoList files =
            QDir(dir.path()).entryInfoList({QStringLiteral(".out.csv.*")}, QDir::Hidden | QDir::Files);
        return !files.isEmpty() && files.first().size() > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(written(), 10000); // and the run waits for more rows
    // kill sends SIGKILL, so the run has no chance to tidy up. out.csv must still hold the earlier
    // bytes.
    process.kill();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("out.csv"))), QByteArray("earlier results"));
}

// A FIFO holds nothing to keep: the results go straight into it, and it
// stays a FIFO for whatever reads it.
void TestSchedule::outputIntoAFifo() {
    QTemporaryDir dir;
    WriteBytes(dir.filePath(QStringLiteral("valves.csv")), "tag,flow\nA,100\n");
    const QString fifo = dir.filePath(QStringLiteral("results"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    // cat opens the FIFO to read first. Under POSIX, opening a FIFO to write blocks until a reader
    // opens it.
    reader.start(QStringLiteral("cat"), {fifo});
    QVERIFY(reader.waitForStarted());

    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(TERVEX_SIZE_EXE),
                  {QStringLiteral("--schedule"), QStringLiteral("valves.csv"), QStringLiteral("--output"),
                   QStringLiteral("results")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    // If cat is still waiting, nothing was written into the FIFO. It is killed so the check below
    // fails on the output rather than hanging.
    if (!reader.waitForFinished(5000))
        reader.kill(); // nothing was written into the FIFO
    QVERIFY(reader.readAllStandardOutput().startsWith("tag,units,recommended,"));
    struct stat status {};
    // lstat does not follow links, so this checks that the name is still a FIFO and was not
    // replaced by a regular file.
    QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
    // Only the FIFO and the schedule remain, so no hidden partial file was made for a FIFO.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
        (QStringList{QStringLiteral("results"), QStringLiteral("valves.csv")}));
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "test_schedule.moc"
