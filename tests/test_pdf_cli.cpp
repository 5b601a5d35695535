// tervex-size --pdf, --pdf-dir and --page-size: the data sheet shows the very
// texts of the HTML report, and nothing is written when there is nothing to show.
#include "PdfModule.h"
#include "PdfTools.h"
#include "PlaceholderList.h"
#include "SizingEngine.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The report's 29 texts, each on a line of its own: a template of the placeholders.
QStringList ReportTexts(const QTemporaryDir& dir, const QStringList& arguments, const QString& locale) {
    // The template holds one placeholder per line, so line n of the report is the text of the nth
    // placeholder, and the rows below can be named by number.
    QByteArray bytes;
    for (std::string_view placeholder : kPlaceholders)
        bytes.append(placeholder.data(), static_cast<qsizetype>(placeholder.size())).append('\n');
    const QString templatePath = dir.filePath(QStringLiteral("template.htm"));
    WriteBytes(templatePath, bytes);
    const QString reportPath = dir.filePath(QStringLiteral("report.htm"));
    // The report options come after the caller's arguments, so both runs size the same case under
    // the same locale.
    const CliOutcome r = RunTervexSize(arguments + QStringList{QStringLiteral("--report"), reportPath,
                                                               QStringLiteral("--template"), templatePath},
                                       locale);
    // Without the report there is nothing to compare against, so qFatal stops the whole binary.
    if (r.exitCode != 0)
        qFatal("no report: %s", r.err.constData());
    // The report is in Windows-1252; its units need no more than Latin-1.
    return QString::fromLatin1(ReadBytes(reportPath)).split(QStringLiteral("\r\n"));
}

// The listing is sorted by name, includes hidden entries and leaves out "." and "..", so stray or
// temporary files show up in comparisons.
QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestPdfCli : public QObject {
    Q_OBJECT

private slots:
    void sheetShowsTheReportsTexts_data();
    void sheetShowsTheReportsTexts();
    void noSheet_data();
    void noSheet();
    void sheetComparesTheModels();
    void usersTextsStayInTheirBoxes();
    void scheduleDocument();
    void scheduleFolder();
    void plainSizingLoadsNoGui();
    void moduleRefused_data();
    void moduleRefused();
};

void TestPdfCli::sheetShowsTheReportsTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("paper");
    // With no --page-size, the C locale row expects A4 and the en_US row Letter; the last two rows
    // ask for a size explicitly and the other one is expected.
    QTest::newRow("metric") << "C.UTF-8" << QStringList() << "595 x 842 pts (A4)";
    QTest::newRow("U.S. locale and units, TX100")
        << "en_US.UTF-8" << QStringList{"--units", "U.S.", "--flow", "1000"} << "612 x 792 pts (letter)";
    QTest::newRow("comma locale, Letter asked for")
        << "de_DE.UTF-8" << QStringList{"--flow", "4000", "--page-size", "letter"}
        << "612 x 792 pts (letter)";
    QTest::newRow("U.S. locale, A4 asked for")
        << "en_US.UTF-8" << QStringList{"--page-size", "A4"} << "595 x 842 pts (A4)";
}

void TestPdfCli::sheetShowsTheReportsTexts() {
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, paper);
    // The application and date go into both the report run and the PDF run, so both carry the same
    // texts.
    arguments << QStringLiteral("--application") << QStringLiteral("Boiler 2 north")
              << QStringLiteral("--date") << QStringLiteral("2025-02-01");
    QTemporaryDir dir;
    const QStringList report = ReportTexts(dir, arguments, locale);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));

    const CliOutcome r = RunTervexSize(arguments + QStringList{QStringLiteral("--pdf"), pdf}, locale);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    // Standard output with --pdf must be byte-for-byte the output of the same sizing without it.
    QCOMPARE(r.out, RunTervexSize(arguments, locale).out);
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Page size")), paper);
    QCOMPARE(PdfImageCount(pdf), std::optional<int>(0));
    QCOMPARE(PdfFontsNotEmbedded(pdf), QStringList());

    const QString text = PdfText(pdf);
    // Turns the 1-based numbers used in the table below into report lines; for example, row 14 is
    // `report[13]`.
    const auto texts = [&report](std::initializer_list<int> rows) {
        QStringList picked;
        for (int row : rows)
            picked << report[row - 1];
        return picked;
    };
    // These are the first, ninth and twenty-ninth texts; the last one is also the final figure in
    // the hot port pressure drop line.
    QVERIFY(text.contains(report[0]));
    QVERIFY(text.contains(report[8]));
    QVERIFY(text.contains(QStringLiteral("Brenlow Tervex TX")));
    QVERIFY(text.contains(report[28]));
    // Each line's figures must follow its label in this order; in the three-figure lines the
    // numbers step by five, for example 14, 19 and 24 for the outlet temperature.
    const struct {
        const char* label;
        std::initializer_list<int> rows; // of the report's texts, in the line's order
    } lines[] = {
        {"Cold supply", {12, 13}},
        {"Hot supply", {10, 11}},
        {"Outlet temperature", {14, 19, 24}},
        {"Operating angle", {15, 20, 25}},
        {"Flow", {16, 21, 26}},
        {"Cold port pressure drop", {17, 22, 27}},
        {"Hot port pressure drop", {18, 23, 28}},
    };
    for (const auto& line : lines) {
        const QString wrong = FiguresInOrder(text, QString::fromLatin1(line.label), texts(line.rows));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // Text 21 is the middle flow figure; under the German locale it has a decimal comma, which
    // shows the PDF copied the localised report text exactly.
    if (locale.startsWith(QStringLiteral("de")))
        QVERIFY(report[20].contains(u','));
}

void TestPdfCli::noSheet_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // %P: the PDF's full path
    // A run that cannot produce a sheet exits with 1 and an argument error exits with 2; in every
    // case the error goes to stderr and nothing goes to stdout.
    QTest::newRow("no suitable valve") << QStringList{"--flow", "9000"} << "sheet.pdf" << 1
                                       << QString::fromLatin1(kNoSuitableValve) + ": no data sheet written";
    QTest::newRow("folder missing") << QStringList() << "missing/sheet.pdf" << 1
                                    << "Cannot create file %P: No such file or directory";
    QTest::newRow("a folder in the way")
        << QStringList() << "kept" << 1 << "Cannot create file %P: Is a directory";
    QTest::newRow("unknown paper") << QStringList{"--page-size", "A5"} << "sheet.pdf" << 2
                                   << "--page-size: unknown page size \"A5\" (A4 or Letter)";
    QTest::newRow("folder of sheets without a schedule")
        << QStringList{"--pdf-dir", "."} << "sheet.pdf" << 2
        << "--pdf-dir needs --schedule (for one case: --pdf FILE)";
}

void TestPdfCli::noSheet() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // "kept" makes the "a folder in the way" target a directory, and the file inside it must
    // survive every failed run.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("kept")));
    WriteBytes(dir.filePath(QStringLiteral("kept/earlier.pdf")), "earlier");
    const QString pdf = dir.filePath(target);

    const CliOutcome r = RunTervexSize(arguments + QStringList{QStringLiteral("--pdf"), pdf});
    QCOMPARE(r.exitCode, exitCode);
    // QString::replace changes `message` in place, swapping %P for the PDF's full path before the
    // prefixed line is compared.
    QCOMPARE(QString::fromUtf8(r.err), "tervex-size: " + message.replace(QLatin1String("%P"), pdf) + u'\n');
    QCOMPARE(r.out, QByteArray());
    // Only "kept" may remain, so no row leaves a sheet or a partial file behind.
    QCOMPARE(Files(dir.path()), QStringList{QStringLiteral("kept")});
    QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("kept/earlier.pdf"))), QByteArray("earlier"));
}

// One document: the summary lists every valve, then a page per recommended one.
// The duty and every model against its normal case, as --json gives them.
void TestPdfCli::sheetComparesTheModels() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QStringList arguments{QStringLiteral("--flow"), QStringLiteral("500")};
    QCOMPARE(RunTervexSize(arguments + QStringList{QStringLiteral("--pdf"), pdf}).exitCode, 0);
    const QString text = PdfText(pdf);
    // The required flow appears three times after its label, each time at the 500 asked for.
    const QString duty =
        FiguresInOrder(text, QStringLiteral("Required flow"), {"500.00 lpm", "500.00 lpm", "500.00 lpm"});
    QVERIFY2(duty.isEmpty(), qPrintable(duty));
    QVERIFY(text.contains(QStringLiteral("MODELS COMPARED, NORMAL CASE")));
    // The rows are regular expressions, so " +" means one or more spaces and "." means any
    // character; "TX20 +-73.20 %" matches "TX20", at least one space, then "-73.20 %".
    for (const char* row :
         {"TX20 +-73.20 % +-73.21 % +134.00 lpm", "TX40 +-38.61 % +-38.63 % +306.90 lpm",
          "TX50 +70.52 % +70.47 % +852.50 lpm", "TX100 +1293.00 % +1293.00 % +6966.00 lpm"}) {
        QVERIFY2(text.contains(QRegularExpression(QString::fromUtf8(row))), row);
    }
}

// Long texts wrap within their boxes and end in an ellipsis; nothing a user
// types is drawn as a box, stacks out of its line or turns what follows.
void TestPdfCli::usersTextsStayInTheirBoxes() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString application =
        QStringLiteral("Müller & Söhne: calorifier mixing loop for the north wing, second floor, replacing "
                       "the valve of 1987 "
                       "that seized in the winter and was never quite the same again afterwards");
    // The engineer contains a BEL control character and five stacked combining acute accents, and
    // the company name starts with a right-to-left override character.
    const CliOutcome r = RunTervexSize(
        {QStringLiteral("--pdf"), pdf, QStringLiteral("--application"), application, QStringLiteral("--date"),
         QStringLiteral("Thursday, the thirteenth of December in the year two thousand and twenty-six"),
         QStringLiteral("--engineer"), QStringLiteral("J. Sm\x07ith Z\u0301\u0301\u0301\u0301\u0301"),
         QStringLiteral("--company-name"), QStringLiteral("\u202Eabc"), QStringLiteral("--contact"),
         QStringLiteral("R. Contact")});
    QCOMPARE(r.exitCode, 0);
    const QString text = PdfText(pdf);
    // The title whole, the date cut to leave it room.
    QVERIFY(text.contains(QStringLiteral("Brenlow Tervex\u2122 Valve Data Sheet")));
    // The date keeps its first word and is then cut with an ellipsis so the title stays whole.
    QVERIFY(text.contains(QStringLiteral("Date: Thursday")));
    QVERIFY(text.contains(QStringLiteral("…")));
    // The description over three lines: more of it than one line holds.
    for (const QString& words :
         {QStringLiteral("Müller & Söhne"), QStringLiteral("north wing"), QStringLiteral("replacing the")})
        QVERIFY2(text.contains(words), qPrintable(words));
    // The end of the application text must be cut off because it does not fit in three lines.
    QVERIFY(!text.contains(QStringLiteral("afterwards")));
    QVERIFY(text.contains(QStringLiteral("J. Smith")));
    // "J. Smith" read as one piece shows the control character was dropped; no run of three
    // accents shows the marks were not stacked.
    QVERIFY(!text.contains(QStringLiteral("\u0301\u0301\u0301")));
    QVERIFY(text.contains(QStringLiteral("R. Contact")));
    // What follows the overridden name reads left to right.
    QVERIFY(!text.contains(QStringLiteral("tcatnoC")));
}

void TestPdfCli::scheduleDocument() {
    QTemporaryDir dir;
    const QString schedule = dir.filePath(QStringLiteral("valves.csv"));
    // V-102 names a unit scheme that does not exist and V-104 asks for a flow with no suitable
    // valve, so only three rows get sheets: 1 summary page plus 3 makes 4.
    WriteBytes(schedule, "tag,units,flow\n"
                         "V-101,,100\n"
                         "V-102,kelvin,100\n"
                         "V-103,us,1000\n"
                         "V-104,,9000\n"
                         "V-105,,4000\n");
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
    const CliOutcome r =
        RunTervexSize({QStringLiteral("--schedule"), schedule, QStringLiteral("--pdf"), pdf});
    // The failed row makes the exit code 1, but its message stands in the summary, and stderr
    // stays empty.
    QCOMPARE(r.exitCode, 1); // V-102 failed
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("4"));
    QCOMPARE(PdfImageCount(pdf), std::optional<int>(0));

    const QString summary = PdfText(pdf, 1);
    const struct {
        const char* tag;
        QStringList figures;
    } rows[] = {
        {"V-101", {"Brenlow Tervex TX20", "160.00 °", "134.00 lpm"}},
        {"V-102", {"units: unknown unit scheme \"kelvin\""}},
        {"V-103", {"Brenlow Tervex TX", "°", "U.S. gpm"}},
        {"V-104", {QString::fromLatin1(kNoSuitableValve)}},
        {"V-105", {"Brenlow Tervex TX100", "160.00 °", "6966.00 lpm"}},
    };
    // Each summary row is found by its 1-based row number, followed by the tag and then that row's
    // figures or error.
    for (int i = 0; i < 5; ++i) {
        const QString wrong = FiguresInOrder(summary, QString::number(i + 1),
                                             QStringList{QString::fromLatin1(rows[i].tag)} + rows[i].figures);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    const char* const sheets[][2] = {
        {"V-101", "Brenlow Tervex TX20"}, {"V-103", "Brenlow Tervex TX"}, {"V-105", "Brenlow Tervex TX100"}};
    // Pages 2 to 4 hold the sheets in schedule order, skipping the two rows that failed.
    for (int page = 2; page <= 4; ++page) {
        const QString text = PdfText(pdf, page);
        QVERIFY(text.contains(QStringLiteral("Tag ") + QString::fromLatin1(sheets[page - 2][0])));
        QVERIFY(text.contains(QString::fromLatin1(sheets[page - 2][1])));
    }
    QVERIFY(PdfText(pdf, 3).contains(QStringLiteral("U.S. gpm")));

    // The results are out before the document fails, which says why; a later run replaces the document.
    const QString missing = dir.filePath(QStringLiteral("missing/all.pdf"));
    const CliOutcome failed =
        RunTervexSize({QStringLiteral("--schedule"), schedule, QStringLiteral("--pdf"), missing});
    QCOMPARE(failed.exitCode, 1);
    // The results still reach stdout as six lines before the document fails.
    QCOMPARE(failed.out.count('\n'), 6);
    QCOMPARE(QString::fromUtf8(failed.err),
             QStringLiteral("tervex-size: Cannot create file %1: No such file or directory\n").arg(missing));
    // Writing to the same path again, with Letter this time, must replace the earlier A4 document,
    // as the page size check shows.
    const CliOutcome again = RunTervexSize({QStringLiteral("--schedule"), schedule, QStringLiteral("--pdf"),
                                            pdf, QStringLiteral("--page-size"), QStringLiteral("Letter")});
    QCOMPARE(again.exitCode, 1);
    QCOMPARE(PdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("612 x 792 pts (letter)"));
}

// One sheet per recommended valve, named as the reports beside them.
void TestPdfCli::scheduleFolder() {
    QTemporaryDir dir;
    const QString schedule = dir.filePath(QStringLiteral("valves.csv"));
    // The tag "V-1" appears twice, "a/b" contains a slash, and "none" asks for a flow with no
    // suitable valve, so it gets neither a sheet nor a report.
    WriteBytes(schedule, "tag,flow\n"
                         "V-1,100\n"
                         "V-1,200\n"
                         "a/b,100\n"
                         "none,9000\n");
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sheets")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("reports")));
    WriteBytes(dir.filePath(QStringLiteral("template.htm")), "{recommended}");
    const CliOutcome r =
        RunTervexSize({QStringLiteral("--schedule"), schedule, QStringLiteral("--pdf-dir"),
                       dir.filePath(QStringLiteral("sheets")), QStringLiteral("--report-dir"),
                       dir.filePath(QStringLiteral("reports")), QStringLiteral("--template"),
                       dir.filePath(QStringLiteral("template.htm"))});
    // An unsuitable valve does not make this run fail.
    QCOMPARE(r.exitCode, 0);
    // Files are sorted by name, and "V-1-2.pdf" comes before "V-1.pdf" because '-' sorts before
    // '.'; the repeated tag gets "-2" and the slash becomes '_'.
    QCOMPARE(
        Files(dir.filePath(QStringLiteral("sheets"))),
        (QStringList{QStringLiteral("V-1-2.pdf"), QStringLiteral("V-1.pdf"), QStringLiteral("a_b.pdf")}));
    // The reports folder also receives the schematic image next to the three reports.
    QCOMPARE(Files(dir.filePath(QStringLiteral("reports"))),
             (QStringList{QStringLiteral("V-1-2.htm"), QStringLiteral("V-1.htm"), QStringLiteral("a_b.htm"),
                          QStringLiteral("tervex-schematic.jpg")}));
    const QString second = dir.filePath(QStringLiteral("sheets/V-1-2.pdf"));
    QCOMPARE(PdfInfo(second, QStringLiteral("Pages")), QStringLiteral("1"));
    // Only the middle flow figure of the second V-1 row is checked exactly; the other two only
    // need their unit.
    QVERIFY(FiguresInOrder(PdfText(second), QStringLiteral("Flow"), {"lpm", "211.90 lpm", "lpm"}).isEmpty());
    // Each sheet names its valve.
    QVERIFY(PdfText(second).contains(QStringLiteral("Tag V-1\n")));
    QVERIFY(PdfText(dir.filePath(QStringLiteral("sheets/a_b.pdf"))).contains(QStringLiteral("Tag a/b\n")));

    // A sheet that cannot be written is that valve's error.
    const CliOutcome failed =
        RunTervexSize({QStringLiteral("--schedule"), schedule, QStringLiteral("--pdf-dir"),
                       dir.filePath(QStringLiteral("missing"))});
    QCOMPARE(failed.exitCode, 1);
    // Without the folder, each valve's write error is printed in the results on stdout, and the
    // run exits with 1.
    QVERIFY(failed.out.contains("Cannot create file " + QFile::encodeName(dir.filePath("missing/V-1.pdf")) +
                                ": No such file or directory"));
}

// Qt GUI comes with the PDF module only, so sizing starts as quickly as ever.
void TestPdfCli::plainSizingLoadsNoGui() {
    // `ldd` lists the libraries the program loads at start, so Qt GUI must appear only when the
    // PDF module is loaded.
    const std::optional<QString> libraries =
        PdfTool(QStringLiteral("ldd"), {QStringLiteral(TERVEX_SIZE_EXE)});
    QVERIFY(libraries.has_value());
    QVERIFY(libraries->contains(QStringLiteral("libQt6Core")));
    QVERIFY2(!libraries->contains(QStringLiteral("libQt6Gui")), qPrintable(*libraries));
}

void TestPdfCli::moduleRefused_data() {
    QTest::addColumn<QString>("module"); // put beside the copy of the program; empty: none
    QTest::addColumn<QString>("reason");
    // @DIR@ is replaced by the program copy's canonical folder before the message is compared.
    QTest::newRow("missing") << ""
                             << "no module at @DIR@/plugins/tervex-pdf.so";
    // The message gives the older module's interface number and the one this build needs.
    QTest::newRow("from an older build")
        << OLDER_PDF_MODULE
        << QStringLiteral("@DIR@/plugins/tervex-pdf.so: built for another version of the program "
                          "(interface 1, this one needs %1)")
               .arg(kPdfModuleAbiVersion);
}

// A copy of the program whose module is missing or stale says so in one
// line, naming the file it looked for, and writes nothing; plain sizing
// still works.
void TestPdfCli::moduleRefused() {
    QFETCH(QString, module);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("tervex-size"));
    // The program is copied into a fresh folder, so the module it looks for is the one in that
    // folder's "plugins" directory.
    QVERIFY(QFile::copy(QStringLiteral(TERVEX_SIZE_EXE), program));
    if (!module.isEmpty()) {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("plugins")));
        QVERIFY(QFile::copy(module, dir.filePath(QStringLiteral("plugins/tervex-pdf.so"))));
    }
    // The expected path is the canonical one, so a temporary folder reached through a symbolic
    // link still compares equal.
    reason.replace(QStringLiteral("@DIR@"), QFileInfo(dir.path()).canonicalFilePath());

    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const CliOutcome r = RunProgram(program, {QStringLiteral("--pdf"), pdf});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QString::fromUtf8(r.err),
             QStringLiteral("tervex-size: cannot draw PDF files: ") + reason + u'\n');
    QCOMPARE(r.out, QByteArray());
    QVERIFY(!QFile::exists(pdf));

    // With --json the same failure comes out on stdout as a JSON object with an "error" field.
    const CliOutcome json = RunProgram(program, {QStringLiteral("--json"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(json.exitCode, 1);
    QVERIFY(json.out.startsWith("{\"error\": \"cannot draw PDF files: "));

    // A missing or refused module affects only PDF output: plain sizing with this copy still exits
    // with 0.
    QCOMPARE(RunProgram(program, {QStringLiteral("--flow"), QStringLiteral("500")}).exitCode, 0);
}

QTEST_GUILESS_MAIN(TestPdfCli)
#include "test_pdf_cli.moc"
