// The data sheet and the schedule document as a PDF reader sees them: the
// model's texts as text, fonts embedded, the chart as vectors, the pages.
#include "DataSheetPdf.h"
#include "DesignCase.h"
#include "PdfModule.h"
#include "PdfTools.h"
#include "ReportGenerator.h"
#include "SizeCase.h"
#include "UnitScheme.h"
#include "WritePdfFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>

namespace {

// Keeps the sizing run and the report model built from it together, so a test holding the model
// also owns the run it came from.
struct Sized {
    std::unique_ptr<SizingRun> run;
    ReportModel model;
};

// The case of `entries` (option, text) sized in `units`, with the company texts.
Sized SizeAndModel(const char* units, const std::vector<std::pair<Entry, const char*>>& entries,
                   const CompanyTexts& company = {}) {
    // `units` is a scheme name as the tests pass it, such as "metric" or "U.S."; the result is
    // dereferenced straight away.
    const unitscheme& scheme = *ResolveScheme(units);
    DesignCase design(scheme);
    for (const auto& [entry, text] : entries) {
        // `Apply` returns true when it refuses an entry, and any refusal ends the whole test
        // binary through qFatal rather than quietly sizing a different case.
        if (design.Apply(entry, text))
            qFatal("entry refused: %s", text);
    }
    // Both the run and its recommended model are needed for a report, so a case that sizes to
    // nothing also stops the binary.
    CaseOutcome outcome = SizeCase(design);
    if (outcome.run == nullptr || outcome.run->recommended == nullptr)
        qFatal("the case has no model");
    // The run is moved into `sized` before the model is built, so the model is made from the run
    // the struct owns; after the move `outcome.run` is empty and could not be used.
    Sized sized{std::move(outcome.run), {}};
    sized.model = BuildReportModel(*sized.run, CaseReportSource(design, *sized.run, scheme, company));
    return sized;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// QString::simplified trims the ends and turns every run of whitespace, line breaks included, into
// one space, so wrapped text compares with its unwrapped form.
QString Squeezed(const QString& text) {
    return text.simplified();
}

} // namespace

class TestPdf : public QObject {
    Q_OBJECT

private slots:
    void dataSheet_data();
    void dataSheet();
    void scheduleDocument_data();
    void scheduleDocument();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
};

// The page size travels as an int and is cast back to SheetPageSize; `paper` is the page size text
// the PDF info query is expected to print.
void TestPdf::dataSheet_data() {
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("withNotes");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("paper");
    QTest::newRow("metric default, A4")
        << "metric" << false << int(SheetPageSize::A4) << "595 x 842 pts (A4)";
    QTest::newRow("U.S. with notes, Letter")
        << "U.S." << true << int(SheetPageSize::Letter) << "612 x 792 pts (letter)";
}

void TestPdf::dataSheet() {
    QFETCH(QString, units);
    QFETCH(bool, withNotes);
    QFETCH(int, pageSize);
    QFETCH(QString, paper);
    const CompanyTexts company{"Calorifier loop 2", "Łucja Nowak",   "Acme & Söhne",
                               "Hauptstraße 1",     "10115 Berlin",  "R. Contact",
                               "+49 30 1234",       "r@example.com", "2025-02-01"};
    std::vector<std::pair<Entry, const char*>> entries;
    // Only this row sets outlet and supply temperatures and a flow; the check below expects the
    // model to carry notes exactly when these entries are given.
    if (withNotes) {
        entries = {{Entry::OutTempSpec, "165"}, {Entry::OutTempMax, "175"}, {Entry::OutTempMin, "100"},
                   {Entry::ColdTemp, "68"},     {Entry::HotTemp, "180"},    {Entry::OutFlow, "30"}};
    }
    const Sized sized = SizeAndModel(units.toUtf8().constData(), entries, company);
    const ReportModel& model = sized.model;
    QCOMPARE(model.notes.empty(), !withNotes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // QFile::encodeName gives the path in the local 8-bit encoding that the std::string write
    // takes.
    WritePdfFile(QFile::encodeName(path).toStdString(),
                 LinkedPdfModule().dataSheet(model, static_cast<SheetPageSize>(pageSize)));

    QCOMPARE(PdfInfo(path, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(PdfInfo(path, QStringLiteral("Page size")), paper);
    QVERIFY(PdfInfo(path, QStringLiteral("Title")).contains(Q(model.recommended)));
    QCOMPARE(PdfInfo(path, QStringLiteral("Creator")), QStringLiteral("Tervex Valve Sizing Utility"));
    // The expected value is an engaged optional holding 0, so no images passes but a count that
    // could not be read fails; the chart has to be drawn as vectors.
    QCOMPARE(PdfImageCount(path), std::optional<int>(0));
    QVERIFY(PdfFontCount(path) > 0);
    QCOMPARE(PdfFontsNotEmbedded(path), QStringList());

    const QString text = PdfText(path);
    QVERIFY(text.contains(Q(model.recommended)));
    // Every company text, including the non-ASCII ones, must come out of the PDF as text, which
    // checks the fonts and their encoding together.
    for (const std::string& companyText : company)
        QVERIFY2(text.contains(Q(companyText)), companyText.c_str());
    // FiguresInOrder returns an empty string when the figures follow the label in the given order,
    // and otherwise a description that the QVERIFY2 checks below print.
    QVERIFY(FiguresInOrder(text, QStringLiteral("Cold supply"),
                           {Q(model.cold.temp), Q(model.cold.pressure), Q(model.cold.drop)})
                .isEmpty());
    // Takes one string field by pointer to member from cases 0, 1 and 2 in turn, so the model must
    // hold at least three cases.
    const auto row = [&model](std::string ReportCase::*field) {
        return QStringList{Q(model.cases[0].*field), Q(model.cases[1].*field), Q(model.cases[2].*field)};
    };
    const QString outlet =
        FiguresInOrder(text, QStringLiteral("Outlet temperature"), row(&ReportCase::outletTemp));
    QVERIFY2(outlet.isEmpty(), qPrintable(outlet));
    // Kv and Cv alternate case by case: case 0 Kv, case 0 Cv, case 1 Kv, and so on.
    const QString kv =
        FiguresInOrder(text, QStringLiteral("Hot port Kv (Cv) required"),
                       {Q(model.cases[0].hotKv), Q(model.cases[0].hotCv), Q(model.cases[1].hotKv),
                        Q(model.cases[1].hotCv), Q(model.cases[2].hotKv), Q(model.cases[2].hotCv)});
    QVERIFY2(kv.isEmpty(), qPrintable(kv));
    // The notes wrap in their column: compare without the layout's line breaks.
    const QString flowing =
        Squeezed(PdfTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).value_or(""));
    for (const std::string& note : model.notes)
        QVERIFY2(flowing.contains(Q(note)), note.c_str());
    // The disclaimer is squeezed as well as the page text, because its own whitespace would
    // otherwise not match the squeezed layout.
    QVERIFY(flowing.contains(Squeezed(QString::fromUtf8(kDisclaimer.data(), kDisclaimer.size()))));
    QVERIFY(flowing.contains(QString::fromUtf8(kRatingsWarning.data(), kRatingsWarning.size())));
}

// `summaryPages` pins the page arithmetic: 49 lines fill one A4 summary page and 50 need two,
// Letter also needs two for 50, and 120 lines take three Letter pages.
void TestPdf::scheduleDocument_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("summaryPages");
    QTest::newRow("nothing sized") << 0 << 0 << int(SheetPageSize::A4) << 1;
    QTest::newRow("three valves, two sheets") << 3 << 2 << int(SheetPageSize::A4) << 1;
    QTest::newRow("a full A4 summary page") << 49 << 1 << int(SheetPageSize::A4) << 1;
    QTest::newRow("one line more") << 50 << 1 << int(SheetPageSize::A4) << 2;
    QTest::newRow("Letter holds fewer lines") << 50 << 1 << int(SheetPageSize::Letter) << 2;
    QTest::newRow("three summary pages") << 120 << 3 << int(SheetPageSize::Letter) << 3;
}

void TestPdf::scheduleDocument() {
    QFETCH(int, lines);
    QFETCH(int, sheets);
    QFETCH(int, pageSize);
    QFETCH(int, summaryPages);
    const auto size = static_cast<SheetPageSize>(pageSize);
    // The page count is checked through SummaryPageCount on its own, before anything is drawn, so
    // the later page total has a known summary part.
    QCOMPARE(SummaryPageCount(static_cast<std::size_t>(lines), size), summaryPages);

    // Two different results for the sheets: the default case and one at a flow of 4000.
    const Sized tx20 = SizeAndModel("metric", {});
    const Sized tx100 = SizeAndModel("metric", {{Entry::OutFlow, "4000"}});
    ScheduleSheets document;
    std::vector<ScheduleSummaryLine> given;
    for (int i = 0; i < lines; ++i) {
        ScheduleSummaryLine line{"TAG-" + std::to_string(i + 1), "Brenlow Tervex TX20", "160.00 °",
                                 "134.00 lpm", ""};
        // Row index 1, shown as "TAG-2", becomes a failed row and raises `failed`; with fewer than
        // two lines no row fails.
        if (i == 1) {
            line = {"TAG-2", "", "", "", "units: no such scheme"};
            ++document.failed;
        }
        given.push_back(line);
    }
    document.valves = given.size();
    document.sheets = static_cast<std::size_t>(sheets);
    // Each asked for once, in order, as its page is drawn.
    std::vector<std::size_t> listed;
    // Each call logs its index, so the test can prove every line is requested exactly once and in
    // order, rather than all at once or repeatedly.
    document.line = [&](std::size_t i) {
        listed.push_back(i);
        return given[i];
    };
    std::vector<std::size_t> drawn;
    // Even indexes take the first model and odd ones the second, and each sheet gets its own tag,
    // so every page can be matched to its index.
    document.sheet = [&](std::size_t i) {
        drawn.push_back(i);
        ReportModel model = i % 2 == 0 ? tx20.model : tx100.model;
        model.tag = "SHEET-" + std::to_string(i + 1);
        return model;
    };

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schedule.pdf"));
    WritePdfFile(QFile::encodeName(path).toStdString(),
                 [&](const PdfSink& sink) { LinkedPdfModule().scheduleDocument(document, size, sink); });
    QCOMPARE(PdfInfo(path, QStringLiteral("Pages")), QString::number(summaryPages + sheets));
    // `inOrder` is used twice: first 0 to sheets-1 for the drawn sheets, then resized and refilled
    // by iota with 0 to lines-1, which overwrites the old values.
    std::vector<std::size_t> inOrder(static_cast<std::size_t>(sheets));
    std::iota(inOrder.begin(), inOrder.end(), std::size_t(0));
    QCOMPARE(drawn, inOrder);
    inOrder.resize(static_cast<std::size_t>(lines));
    std::iota(inOrder.begin(), inOrder.end(), std::size_t(0));
    QCOMPARE(listed, inOrder);
    QCOMPARE(PdfImageCount(path), std::optional<int>(0));

    // Every valve once on the summary, in order; the error stands in its row.
    QString summary;
    for (int page = 1; page <= summaryPages; ++page)
        summary += PdfText(path, page);
    qsizetype at = 0;
    for (int i = 0; i < lines; ++i) {
        // The trailing space keeps "TAG-1 " from matching inside "TAG-10" to "TAG-19" once there
        // are ten or more lines.
        const QString tag = QStringLiteral("TAG-%1 ").arg(i + 1);
        QCOMPARE(summary.count(tag), 1);
        const qsizetype found = summary.indexOf(tag);
        // The comparison is strict and `at` starts at 0, so even the first tag must come after
        // some text and each later tag after the one before it.
        QVERIFY(found > at);
        at = found;
    }
    if (lines > 1)
        QVERIFY(FiguresInOrder(summary, QStringLiteral("2"), {"TAG-2", "units: no such scheme"}).isEmpty());
    for (int i = 0; i < sheets; ++i) {
        // Sheets follow the summary: with 2 summary pages and 1 sheet, sheet 0 is page 3 and reads
        // "Page 3 of 3".
        const QString page = PdfText(path, summaryPages + i + 1);
        QVERIFY(page.contains(QStringLiteral("SHEET-%1").arg(i + 1)));
        QVERIFY(page.contains(i % 2 == 0 ? QStringLiteral("Brenlow Tervex TX20")
                                         : QStringLiteral("Brenlow Tervex TX100")));
        QVERIFY(page.contains(
            QStringLiteral("Page %1 of %2").arg(summaryPages + i + 1).arg(summaryPages + sheets)));
    }
}

void TestPdf::failedWriteSaysWhy_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/sheet.pdf"
                                    << "No such file or directory";
    // "busy" is a directory made by the test itself, so writing to that path must fail.
    QTest::newRow("a folder in the way") << "busy"
                                         << "Is a directory";
}

void TestPdf::failedWriteSaysWhy() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("busy")));
    QFile kept(dir.filePath(QStringLiteral("busy/kept.pdf")));
    // A seven-byte file inside "busy" shows that a failed write leaves earlier files alone.
    QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("earlier") == 7);
    kept.close();

    const std::string path = QFile::encodeName(dir.filePath(target)).toStdString();
    try {
        // The model is built inside the try block, but a failure in SizeAndModel ends the binary
        // through qFatal instead of reaching the catch.
        WritePdfFile(path, LinkedPdfModule().dataSheet(SizeAndModel("metric", {}).model, SheetPageSize::A4));
        QFAIL("the write succeeded");
    } catch (const ReportError& error) {
        // The message gives the full target path and the system's reason, in the same form the
        // command line prints.
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Cannot create file %1: %2").arg(Q(path), reason));
    }
    // Only "busy" may remain, so a failed write leaves no partial or temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("busy")});
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier"));
}

QTEST_MAIN(TestPdf)
#include "test_pdf.moc"
