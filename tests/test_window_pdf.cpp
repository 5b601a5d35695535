// "Save as PDF…" in the window: offered exactly when "Generate Report" is, it
// proposes a file name and writes the data sheet of the last sizing.
#include "PdfTools.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Each test inherits the window harness privately and reads the fixture's recorders (dialogs_,
// messages_, shell_) to see what the window asked for.
class TestWindowPdf : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after every data row, so each row runs between one
    // Init/Cleanup pair.
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void offeredWhenTheReportIs_data();
    void offeredWhenTheReportIs();
    void savesTheDataSheet_data();
    void savesTheDataSheet();
};

void TestWindowPdf::offeredWhenTheReportIs_data() {
    QTest::addColumn<QByteArray>("temp");   // "-": as the fixture sets it
    QTest::addColumn<QStringList>("flows"); // typed and sized in turn
    QTest::addColumn<bool>("offered");
    QTest::newRow("before any sizing") << QByteArray("-") << QStringList() << false;
    QTest::newRow("a model recommended") << QByteArray("-") << QStringList{"100"} << true;
    QTest::newRow("no suitable valve") << QByteArray("-") << QStringList{"9000"} << false;
    QTest::newRow("no suitable valve after a model")
        << QByteArray("-") << QStringList{"100", "9000"} << false;
    QTest::newRow("a model after none") << QByteArray("-") << QStringList{"9000", "100"} << true;
    // An empty TEMP is expected to switch the report off, and the PDF save with it, even after a
    // model is recommended.
    QTest::newRow("reports switched off") << QByteArray("") << QStringList{"100"} << false;
}

void TestWindowPdf::offeredWhenTheReportIs() {
    QFETCH(QByteArray, temp);
    QFETCH(QStringList, flows);
    QFETCH(bool, offered);
    // Any temp other than "-" goes into the environment before Start is called again, so the
    // restarted window sees it.
    if (temp != "-") {
        qputenv("TEMP", temp);
        Start();
    }
    // Every flow is typed and sized in turn, so only the last sizing decides; the two mixed rows
    // check that a later result replaces an earlier one either way.
    for (const QString& flow : flows) {
        Type("tbOutFlowSpec", flow);
        Press("Button1");
    }
    QCOMPARE(Get<QPushButton>("btReport")->isEnabled(), offered);
    QCOMPARE(Get<QAction>("SavePdf1")->isEnabled(), offered);
    QCOMPARE(Get<QPushButton>("btSavePdf")->isEnabled(), offered);
    // Pressed while disabled, nothing is asked.
    Press("btSavePdf");
    // One proposal is recorded only when the button was enabled; a disabled press must not reach
    // the save dialog.
    QCOMPARE(dialogs_.proposals.size(), offered ? 1 : 0);
}

void TestWindowPdf::savesTheDataSheet_data() {
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("answer"); // in the test's folder; empty: cancelled
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("error");
    // A slash in the application name becomes an underscore in the proposed file name.
    QTest::newRow("named after the application") << "Boiler 2 / north"
                                                 << "sheet.pdf"
                                                 << "Boiler 2 _ north.pdf" << QString();
    QTest::newRow("letters outside ASCII kept") << "Müller Kühlung"
                                                << "sheet.pdf"
                                                << "Müller Kühlung.pdf" << QString();
    QTest::newRow("no application") << "  "
                                    << "sheet.pdf"
                                    << "report.pdf" << QString();
    QTest::newRow("cancelled") << ""
                               << ""
                               << "report.pdf" << QString();
    // The missing subfolder is never created, so the write fails; %1 is filled with the answered
    // path before comparing.
    QTest::newRow("folder missing") << ""
                                    << "missing/sheet.pdf"
                                    << "report.pdf"
                                    << "Cannot create file %1: No such file or directory.";
}

void TestWindowPdf::savesTheDataSheet() {
    QFETCH(QString, application);
    QFETCH(QString, answer);
    QFETCH(QString, proposed);
    QFETCH(QString, error);
    QTemporaryDir out;
    // An empty answer becomes a null string, which the dialog recorder treats as cancelling.
    dialogs_.saveAnswer = answer.isEmpty() ? QString() : out.filePath(answer);
    Type("tbOutFlowSpec", QStringLiteral("4000"));
    Press("Button1");
    // The application is set after sizing, so the proposal must read the field at save time.
    Get<QLineEdit>("tbApplication")->setText(application);

    Get<QAction>("SavePdf1")->trigger();
    QCOMPARE(dialogs_.proposals.size(), 1);
    QCOMPARE(QFileInfo(dialogs_.proposals[0]).fileName(), proposed);
    QCOMPARE(messages_.errors, error.isEmpty() ? QStringList() : QStringList{error.arg(dialogs_.saveAnswer)});
    QCOMPARE(messages_.messages, QStringList());
    // Saving must not ask the shell to open anything.
    QCOMPARE(shell_.requests, QStringList());
    if (!error.isEmpty() || answer.isEmpty()) {
        // Hidden entries are listed too, so a failed or cancelled save leaves no partial or
        // temporary file behind.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        return;
    }
    const QString text = PdfText(dialogs_.saveAnswer);
    QVERIFY(text.contains(QStringLiteral("Brenlow Tervex TX100")));
    // FiguresInOrder returns an empty result when the three figures follow "Flow" in this order.
    QVERIFY(FiguresInOrder(text, QStringLiteral("Flow"), {"6859.00 lpm", "6966.00 lpm", "6858.00 lpm"})
                .isEmpty());
}

// QTEST_MAIN supplies main, and the moc include is needed because Q_OBJECT sits in this .cpp.
QTEST_MAIN(TestWindowPdf)
#include "test_window_pdf.moc"
