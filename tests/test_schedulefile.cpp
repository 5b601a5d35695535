// A schedule held whole for editing: read as tervex-size reads it, in either
// of the two CSV dialects, and saved in the one it writes.
#include "CsvRecords.h"
#include "Exact.h"
#include "MixedSchedule.h"
#include "PdfTools.h"
#include "ScheduleFile.h"
#include "TestSupport.h"
#include "UnitScheme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

ScheduleFile Read(const QByteArray& bytes) {
    std::FILE* file = FileOf(bytes);
    std::string error;
    auto schedule = ReadScheduleFile(file, error);
    std::fclose(file);
    if (!schedule)
        qFatal("schedule refused: %s", error.c_str());
    return *schedule;
}

QStringList Cells(const ScheduleRow& row) {
    QStringList cells{QString::fromStdString(row.tag), QString::fromStdString(row.units)};
    for (const std::string& entry : row.entries)
        cells << QString::fromStdString(WithDecimal(entry, std::string_view(&row.decimal, 1), "."));
    for (const std::string& text : row.company)
        cells << QString::fromStdString(text);
    return cells;
}

// What the window lists of a valve, in the form of tervex-size's result columns.
QStringList Listed(const ValveResult& r) {
    const auto figure = [&r](double base, const EDimensions& dimension) {
        return r.ModelFound() ? QString::fromStdString(FigureText(base, dimension, *r.scheme)) : QString();
    };
    QString notes;
    for (const std::string& note : r.notes)
        notes += (notes.isEmpty() ? "" : " ") + QString::fromStdString(note);
    return {QString::fromLatin1(SchemeKey(*r.scheme)),
            QString::fromStdString(r.Recommended()),
            figure(r.ActualFlow(), dim::Flow),
            figure(r.Angle(), dim::Angle),
            notes,
            QString::fromStdString(r.error)};
}

// The same columns of a result row of tervex-size.
QStringList Listed(const QStringList& header, const QStringList& row) {
    const auto cell = [&](const char* column) { return row.value(header.indexOf(QLatin1String(column))); };
    const auto figure = [&](const char* value, const char* unit) {
        return cell(value).isEmpty() ? QString() : cell(value) + u' ' + cell(unit);
    };
    return {cell("units"),
            cell("recommended"),
            figure("actual_flow", "actual_flow_unit"),
            figure("angle", "angle_unit"),
            cell("notes"),
            WithoutLineNumber(cell("error"))};
}

// kMixedSchedule as a spreadsheet in a comma-decimal region writes it.
QByteArray Semicolons(QByteArray csv) {
    return "\xEF\xBB\xBF" + csv.replace(',', ';').replace('.', ',').replace("U,S,", "U.S.");
}

} // namespace

class TestScheduleFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void savedText();
    void brokenRowsOpen();
    void readErrorRefusesTheFile_data();
    void readErrorRefusesTheFile();
    void decimalComma_data();
    void decimalComma();
    void sameAsCommandLine_data();
    void sameAsCommandLine();
    void rowCompanyInReports();
    void unitSwitchLeavesRowsAlone();
    void sampleSchedule();
};

void TestScheduleFile::roundTrip_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("mixed") << kMixedSchedule;
    QTest::newRow("semicolons, decimal commas, byte-order mark") << Semicolons(kMixedSchedule);
    QTest::newRow("CR LF, columns of the user's own, in the user's order") << kOwnColumnsSchedule;
    QTest::newRow("quoting") << QByteArray("tag,engineer,flow,date\n"
                                           "\"V-1, east\",\"Ann \"\"the valve\"\" Lee\",100,\n"
                                           "\"two\nlines\",\" blanks \",,\"1,5\"\n");
    QTest::newRow("company columns, some empty")
        << QByteArray("units,phone,application,flow,email\nmetric,,Loop 2,100,\nU.S.,555,,,a@b.c\n");
    QTest::newRow("columns in any order, some missing, no tag") << QByteArray("outlet-max,flow\n70,\n,120\n");
    QTest::newRow("one column") << QByteArray("tag\nA\nB\n");
    QTest::newRow("last line without an end, CR line ends") << QByteArray("tag,flow\rA,100\rB,");
    QTest::newRow("headings holding the other separator") << QByteArray("tag,\"a;b;c\"\nA,x;y\n");
    QTest::newRow("empty and repeated headings of the user's")
        << QByteArray("tag;flow;note;;note;\nA;1,5;x;;y;\n");
}

// Saved untouched, a schedule is the file it was read from, byte for byte;
// and it reads back as the same valves.
void TestScheduleFile::roundTrip() {
    QFETCH(QByteArray, csv);
    const ScheduleFile first = Read(csv);
    const std::string saved = ScheduleFileText(first);
    QCOMPARE(QByteArray::fromStdString(saved), csv);
    const ScheduleFile second = Read(QByteArray::fromStdString(saved));
    QCOMPARE(second.rows.size(), first.rows.size());
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        QCOMPARE(Cells(second.rows[i]), Cells(first.rows[i]));
        QCOMPARE(second.rows[i].others, first.rows[i].others);
        const ValveResult before = SizeScheduleRow(first.rows[i], MetricScheme());
        const ValveResult after = SizeScheduleRow(second.rows[i], MetricScheme());
        QCOMPARE(Listed(after), Listed(before));
        QCOMPARE(Exact(after.ActualFlow()), Exact(before.ActualFlow()));
    }
}

// Edited, a schedule keeps its form: numbers in its own decimal separator,
// its columns where they were, and a known column a valve now uses after them.
void TestScheduleFile::savedText() {
    ScheduleFile file = Read("\xEF\xBB\xBF"
                             "flow;remarks;outlet-min\r\n"
                             "2,5E2;\"a; b\";35,5\r\n"
                             "abc;;\r\n");
    file.rows[0].entries[Index(Entry::OutTempMax)] = "70,5";
    file.rows[1].company[static_cast<std::size_t>(Company::Email)] = "a@b.c";
    ScheduleRow added; // as the sizing page hands it over: decimal points
    added.tag = "row 3";
    added.entries[Index(Entry::OutFlow)] = "120.5";
    file.rows.push_back(added);
    QCOMPARE(QByteArray::fromStdString(ScheduleFileText(file)),
             QByteArray("\xEF\xBB\xBF"
                        "flow;remarks;outlet-min;outlet-max;email\r\n"
                        "2,5E2;\"a; b\";35,5;70,5;\r\n"
                        "abc;;;;a@b.c\r\n"
                        "120,5;;;;\r\n"));

    // Without a tag column a valve is named by its place: once one is
    // removed, the others keep their names by a tag column.
    file.rows.erase(file.rows.begin());
    const ScheduleFile reread = Read(QByteArray::fromStdString(ScheduleFileText(file)));
    QCOMPARE(reread.rows[0].tag, std::string("row 2"));
    QCOMPARE(reread.rows[1].tag, std::string("row 3"));

    // A new schedule: commas and points, the tag, the units and the ten entries.
    ScheduleFile fresh;
    fresh.rows.push_back(added);
    fresh.rows.back().tag = "V-1";
    QCOMPARE(QByteArray::fromStdString(ScheduleFileText(fresh)),
             QByteArray("tag,units,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,"
                        "outlet-min,outlet-normal,outlet-max\n"
                        "V-1,,,,,,,,120.5,,,\n"));
}

// A row that cannot be read as it stands is kept with the cells it has, and
// says why, as tervex-size does; the rows after it are unharmed.
void TestScheduleFile::brokenRowsOpen() {
    const ScheduleFile file = Read("flow,tag,hot-temp\n"
                                   "100,A,80,extra\n"
                                   "\n"
                                   "200\n"
                                   "300,C,70\n"
                                   "400,\"D,75\n");
    QCOMPARE(file.rows.size(), std::size_t(4));
    QCOMPARE(file.broken, (std::vector<std::string>{"the row has 4 fields, the header 3",
                                                    "the row has 1 fields, the header 3", "",
                                                    "a quoted field is not closed"}));
    QCOMPARE(Cells(file.rows[0]).mid(0, 2), (QStringList{"A", ""}));
    QCOMPARE(file.rows[0].entries[Index(Entry::OutFlow)], std::string("100"));
    QCOMPARE(file.rows[1].tag, std::string("row 2"));
    QCOMPARE(file.rows[1].entries[Index(Entry::OutFlow)], std::string("200"));
    QCOMPARE(file.rows[2].tag, std::string("C"));
    QCOMPARE(file.rows[3].tag, std::string("D,75\n"));

    std::string error;
    for (const QByteArray& bad : {QByteArray(), QByteArray("tag,flows\n"), QByteArray("\"tag,flow\n")}) {
        std::FILE* in = FileOf(bad);
        QVERIFY(!ReadScheduleFile(in, error));
        std::fclose(in);
        QVERIFY(!error.empty());
    }
}

// Opened part-way and saved again, a schedule would lose its other rows:
// a read that fails refuses the file instead.
void TestScheduleFile::readErrorRefusesTheFile_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("in the header row") << 0;
    QTest::newRow("after many rows") << 20000;
}

void TestScheduleFile::readErrorRefusesTheFile() {
    QFETCH(int, rows);
    QByteArray csv = "tag,flow\n";
    for (int i = 0; i < rows; ++i)
        csv += "V-" + QByteArray::number(i) + ",100\n";
    std::FILE* in = FailingInput(csv);
    std::string error;
    QVERIFY(!ReadScheduleFile(in, error));
    std::fclose(in);
    QCOMPARE(error, std::string("Input/output error"));
}

void TestScheduleFile::decimalComma_data() {
    QTest::addColumn<QString>("regional");
    QTest::newRow("regional point") << ".";
    QTest::newRow("regional comma") << ",";
}

// A file sizes the same wherever it is opened: its numbers are read with its
// own decimal separator, never the region's.
void TestScheduleFile::decimalComma() {
    QFETCH(QString, regional);
    const SeparatorScope scope(regional);
    const ScheduleFile points = Read(kMixedSchedule);
    const ScheduleFile commas = Read(Semicolons(kMixedSchedule));
    QCOMPARE(commas.rows.size(), points.rows.size());
    for (std::size_t i = 0; i < points.rows.size(); ++i) {
        QCOMPARE(commas.rows[i].decimal, ',');
        const ValveResult a = SizeScheduleRow(points.rows[i], MetricScheme());
        const ValveResult b = SizeScheduleRow(commas.rows[i], MetricScheme());
        QCOMPARE(Listed(b), Listed(a));
        QCOMPARE(Exact(b.ActualFlow()), Exact(a.ActualFlow()));
        QCOMPARE(Exact(b.Angle()), Exact(a.Angle()));
    }
    // A decimal point has no place in a file with decimal commas.
    const ValveResult pointInCommaFile = SizeScheduleRow(Read("tag;flow\nA;1.5\n").rows[0], MetricScheme());
    QCOMPARE(pointInCommaFile.error, std::string("flow: \"1.5\" is not a number"));
    QCOMPARE(pointInCommaFile.badEntry, std::optional<Entry>(Entry::OutFlow));
}

void TestScheduleFile::sameAsCommandLine_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("regional");
    QTest::newRow("commas") << kMixedSchedule << "C.UTF-8"
                            << ".";
    QTest::newRow("commas, German region") << kMixedSchedule << "de_DE.UTF-8"
                                           << ",";
    QTest::newRow("semicolons, German region") << Semicolons(kMixedSchedule) << "de_DE.UTF-8"
                                               << ",";
    QTest::newRow("semicolons") << Semicolons(kMixedSchedule) << "C.UTF-8"
                                << ".";
}

// Every valve lists as tervex-size --schedule sizes the same file.
void TestScheduleFile::sameAsCommandLine() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, locale);
    QFETCH(QString, regional);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("s.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    const CliOutcome cli = RunTervexSize({QStringLiteral("--schedule"), file.fileName()}, locale);
    QCOMPARE(cli.exitCode, 1);
    const QList<QStringList> records = CsvRecords(cli.out);

    const SeparatorScope scope(regional);
    const ScheduleFile schedule = Read(csv);
    QCOMPARE(records.size(), static_cast<qsizetype>(schedule.rows.size() + 1));
    for (std::size_t i = 0; i < schedule.rows.size(); ++i) {
        const QStringList& row = records[static_cast<qsizetype>(i + 1)];
        QCOMPARE(row.first(), QString::fromStdString(schedule.rows[i].tag));
        QCOMPARE(Listed(SizeScheduleRow(schedule.rows[i], MetricScheme())), Listed(records[0], row));
    }
    // The notes are compared too, with their figures.
    QVERIFY(!Listed(records[0], records[3])[4].isEmpty());
    QVERIFY(!Listed(records[0], records[4])[4].isEmpty());
}

// A company cell of a row replaces the general text in that valve's report
// and data sheets only.
void TestScheduleFile::rowCompanyInReports() {
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("t.htm"));
    QFile templateFile(templatePath);
    QVERIFY(templateFile.open(QIODevice::WriteOnly));
    templateFile.write("{engineer}|{companyname}|{date}");
    templateFile.close();
    QFile schedule(dir.filePath(QStringLiteral("s.csv")));
    QVERIFY(schedule.open(QIODevice::WriteOnly));
    schedule.write("tag;engineer;date;flow\nA;Ann;;100\nB; ;1.2.2031;150,5\n");
    schedule.close();
    QDir(dir.path()).mkdir(QStringLiteral("r"));
    const CliOutcome cli =
        RunTervexSize({"--schedule", schedule.fileName(), "--report-dir", dir.filePath("r"), "--pdf-dir",
                       dir.filePath("r"), "--pdf", dir.filePath("all.pdf"), "--template", templatePath,
                       "--engineer", "Bob", "--company-name", "Acme", "--date", "today"});
    QCOMPARE(cli.exitCode, 0);
    const QString sheetA = PdfText(dir.filePath(QStringLiteral("r/A.pdf")));
    const QString sheetB = PdfText(dir.filePath(QStringLiteral("r/B.pdf")));
    QVERIFY(sheetA.contains(QStringLiteral("Ann")) && !sheetA.contains(QStringLiteral("Bob")));
    QVERIFY(sheetB.contains(QStringLiteral("Bob")) && sheetB.contains(QStringLiteral("1.2.2031")));
    // In the one document, each valve's sheet follows the summary page.
    QVERIFY(PdfText(dir.filePath(QStringLiteral("all.pdf")), 2).contains(QStringLiteral("Ann")));
    QVERIFY(PdfText(dir.filePath(QStringLiteral("all.pdf")), 3).contains(QStringLiteral("1.2.2031")));
    const auto report = [&dir](const char* name) {
        QFile file(dir.filePath(QStringLiteral("r/") + QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    };
    QCOMPARE(report("A.htm"), QByteArray("Ann|Acme|today\r\n\r\n"));
    QCOMPARE(report("B.htm"), QByteArray("Bob|Acme|1.2.2031\r\n\r\n"));
}

// The window switches every live value to the units it shows; a schedule's
// rows keep meaning what their own units say.
void TestScheduleFile::unitSwitchLeavesRowsAlone() {
    const ScheduleFile file = Read(kMixedSchedule);
    std::vector<QStringList> before;
    for (const ScheduleRow& row : file.rows)
        before.push_back(Listed(SizeScheduleRow(row, MetricScheme())));
    SwitchAllValues(USScheme());
    for (std::size_t i = 0; i < file.rows.size(); ++i)
        QCOMPARE(Listed(SizeScheduleRow(file.rows[i], MetricScheme())), before[i]);
    SwitchAllValues(MetricScheme());
}

// The sample that ships beside the program sizes every valve it lists.
void TestScheduleFile::sampleSchedule() {
    QFile sample(QStringLiteral(TERVEX_DATA_DIR "/sample-schedule.csv"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const ScheduleFile file = Read(sample.readAll());
    QVERIFY(file.rows.size() >= 5);
    for (const ScheduleRow& row : file.rows) {
        const ValveResult result = SizeScheduleRow(row, MetricScheme());
        QVERIFY2(result.ModelFound(), qPrintable(QString::fromStdString(row.tag + ": " + result.error)));
    }
}

QTEST_GUILESS_MAIN(TestScheduleFile)
#include "test_schedulefile.moc"
