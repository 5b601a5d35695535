// The PDF module tervex-size loads on demand: only a table of this build's
// layout, with every entry point, is taken; anything else is refused with
// one line that names the file, never called into.
#include "PdfLoader.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>

namespace {

// Do-nothing entry points with the signatures a PdfModule table holds, so mismatch can build whole
// tables in memory without loading any module.
QCoreApplication* NoApplication(int&, char**) {
    return nullptr;
}

std::string NoDocument(const ReportModel&, SheetPageSize) {
    return {};
}

void NoScheduleDocument(const ScheduleSheets&, SheetPageSize, const PdfSink&) {}

} // namespace

// Two data-driven checks: mismatch hands hand-built tables to PdfModuleMismatch, and load loads
// real files through LoadPdfModule and checks the single line it reports.
class TestPdfLoader : public QObject {
    Q_OBJECT

private slots:
    void mismatch_data();
    void mismatch();
    void load_data();
    void load();
};

void TestPdfLoader::mismatch_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("sizeChange");
    QTest::addColumn<bool>("withDataSheet");
    QTest::addColumn<QString>("reason"); // empty: taken
    QTest::newRow("this build's") << kPdfModuleAbiVersion << 0 << true << "";
    QTest::newRow("older version")
        << kPdfModuleAbiVersion - 1 << 0 << true
        << QStringLiteral("built for another version of the program (interface %1, this one needs %2)")
               .arg(kPdfModuleAbiVersion - 1)
               .arg(kPdfModuleAbiVersion);
    // sizeChange is added to the table's declared size; minus one pointer is as if one entry point
    // were dropped, and the expected text then names the same interface number twice.
    QTest::newRow("same version, shorter table")
        << kPdfModuleAbiVersion << -int(sizeof(void*)) << true
        << QStringLiteral("built for another version of the program (interface %1, this one needs %1)")
               .arg(kPdfModuleAbiVersion);
    // Only the data-sheet entry point is left null; the other two are always filled in.
    QTest::newRow("entry point missing") << kPdfModuleAbiVersion << 0 << false << "an entry point is missing";
}

void TestPdfLoader::mismatch() {
    QFETCH(int, version);
    QFETCH(int, sizeChange);
    QFETCH(bool, withDataSheet);
    QFETCH(QString, reason);
    // A negative sizeChange cast to size_t wraps around, and the unsigned sum wraps back, so -8 on
    // a 64-bit build gives sizeof(PdfModule) - 8.
    const PdfModule module{version, sizeof(PdfModule) + static_cast<std::size_t>(sizeChange), NoApplication,
                           withDataSheet ? NoDocument : nullptr, NoScheduleDocument};
    const std::optional<std::string> refused = PdfModuleMismatch(module);
    // An empty reason means the table must be taken with no text at all; otherwise the text must
    // match exactly.
    QCOMPARE(refused.has_value(), !reason.isEmpty());
    if (refused)
        QCOMPARE(QString::fromStdString(*refused), reason);
}

// The module paths are string-literal macros, so they can be joined to the literal text that
// follows; error holds only the start of the line because the rest can vary.
void TestPdfLoader::load_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error"); // how the one line starts; empty: loaded
    QTest::newRow("the program's") << TERVEX_PDF_MODULE << "";
    QTest::newRow("an older build's")
        << OLDER_PDF_MODULE
        << QStringLiteral(OLDER_PDF_MODULE ": built for another version of the program (interface 1, ");
    QTest::newRow("another program's")
        << FOREIGN_PDF_MODULE
        << QStringLiteral(FOREIGN_PDF_MODULE ": not a PDF module of this program (no tervex_pdf_module)");
    QTest::newRow("none") << "/nonexistent/plugins/tervex-pdf.so"
                          << "no module at /nonexistent/plugins/tervex-pdf.so";
    // @DIR@ is replaced in load by the row's temporary folder, where the file is only the four
    // bytes written below.
    QTest::newRow("cut short") << "@DIR@/tervex-pdf.so"
                               << "Cannot load library @DIR@/tervex-pdf.so: ";
}

void TestPdfLoader::load() {
    QFETCH(QString, path);
    QFETCH(QString, error);
    const QTemporaryDir dir;
    // The literal is split so E is not read as part of the \x7f hex escape; the file starts as an
    // ELF object would and then ends.
    WriteBytes(dir.filePath(QStringLiteral("tervex-pdf.so")), "\x7f"
                                                              "ELF");
    path.replace(QStringLiteral("@DIR@"), dir.path());
    error.replace(QStringLiteral("@DIR@"), dir.path());
    std::string why;
    const PdfModule* module = LoadPdfModule(path.toStdString(), why);
    QCOMPARE(module == nullptr, !error.isEmpty());
    QVERIFY2(QString::fromStdString(why).startsWith(error), why.c_str());
    // Whatever the cause, the refusal must stay on one line.
    QVERIFY(!QString::fromStdString(why).contains(u'\n'));
    if (module != nullptr) {
        QVERIFY(why.empty());
        QCOMPARE(module->abiVersion, kPdfModuleAbiVersion);
    }
}

QTEST_GUILESS_MAIN(TestPdfLoader)
#include "test_pdfloader.moc"
