// "Save as PDF…" in the window: offered exactly when "Generate Report" is, it
// proposes a file name and writes the data sheet of the last sizing.
#include "ApplyUnitScheme.h"
#include "FileDialogs.h"
#include "PdfTools.h"
#include "RecordingMessages.h"
#include "RecordingShell.h"
#include "TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Answers the save dialog with a prepared path and keeps what it was offered.
class AnsweringDialogs : public FileDialogs {
public:
    QString SaveFileName(QWidget*, const QString&, const QString& proposed, const QString&,
                         const QString&) override {
        proposals.append(proposed);
        return answer;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingFolder(QWidget*, const QString&, const QString&) override { return {}; }

    QString answer;
    QStringList proposals;
};

} // namespace

class TestWindowPdf : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offeredWhenTheReportIs_data();
    void offeredWhenTheReportIs();
    void savesTheDataSheet_data();
    void savesTheDataSheet();

private:
    void Start();
    template <typename T> T* Get(const char* name) const {
        T* child = form_->findChild<T*>(QString::fromUtf8(name));
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    void Type(const char* field, const QString& text) const {
        QLineEdit* edit = Get<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void Press(const char* button) const { QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton); }

    std::unique_ptr<QTemporaryDir> dir_;
    RecordingShell shell_;
    RecordingMessages messages_;
    AnsweringDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
};

void TestWindowPdf::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("TEMP", QFile::encodeName(dir_->path()));
    Start();
}

void TestWindowPdf::cleanup() {
    form_.reset();
    dir_.reset();
    qunsetenv("TEMP");
    shell_ = {};
    messages_ = {};
    dialogs_ = {};
}

void TestWindowPdf::Start() {
    form_.reset();
    ResetUnitsInitialised();
    form_ = std::make_unique<TForm1>(shell_, messages_);
    form_->SetFileDialogs(dialogs_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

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
    QTest::newRow("reports switched off") << QByteArray("") << QStringList{"100"} << false;
}

void TestWindowPdf::offeredWhenTheReportIs() {
    QFETCH(QByteArray, temp);
    QFETCH(QStringList, flows);
    QFETCH(bool, offered);
    if (temp != "-") {
        qputenv("TEMP", temp);
        Start();
    }
    for (const QString& flow : flows) {
        Type("tbOutFlowSpec", flow);
        Press("Button1");
    }
    QCOMPARE(Get<QPushButton>("btReport")->isEnabled(), offered);
    QCOMPARE(Get<QAction>("SavePdf1")->isEnabled(), offered);
    QCOMPARE(Get<QPushButton>("btSavePdf")->isEnabled(), offered);
    // Pressed while disabled, nothing is asked.
    Press("btSavePdf");
    QCOMPARE(dialogs_.proposals.size(), offered ? 1 : 0);
}

void TestWindowPdf::savesTheDataSheet_data() {
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("answer"); // in the test's folder; empty: cancelled
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("error");
    QTest::newRow("named after the application") << "Boiler 2 / north"
                                                 << "sheet.pdf"
                                                 << "Boiler_2___north.pdf" << QString();
    QTest::newRow("no application") << "  "
                                    << "sheet.pdf"
                                    << "report.pdf" << QString();
    QTest::newRow("cancelled") << ""
                               << ""
                               << "report.pdf" << QString();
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
    dialogs_.answer = answer.isEmpty() ? QString() : out.filePath(answer);
    Type("tbOutFlowSpec", QStringLiteral("4000"));
    Press("Button1");
    Get<QLineEdit>("tbApplication")->setText(application);

    Get<QAction>("SavePdf1")->trigger();
    QCOMPARE(dialogs_.proposals.size(), 1);
    QCOMPARE(QFileInfo(dialogs_.proposals[0]).fileName(), proposed);
    QCOMPARE(messages_.errors, error.isEmpty() ? QStringList() : QStringList{error.arg(dialogs_.answer)});
    QCOMPARE(messages_.messages, QStringList());
    QCOMPARE(shell_.requests, QStringList());
    if (!error.isEmpty() || answer.isEmpty()) {
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        return;
    }
    const QString text = PdfText(dialogs_.answer);
    QVERIFY(text.contains(QStringLiteral("Brenlow Tervex TX100")));
    QVERIFY(FiguresInOrder(text, QStringLiteral("Flow"), {"6859.00 lpm", "6966.00 lpm", "6858.00 lpm"})
                .isEmpty());
}

QTEST_MAIN(TestWindowPdf)
#include "test_window_pdf.moc"
