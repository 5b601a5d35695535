/*
 * Drives the sizing program's main window through Qt Test, checking its fixed layout, keyboard and
 * tab behaviour, start-up defaults, sizing runs, unit switching, chart, model table, notes, report
 * writing and what it asks the desktop to open. Before each test, init makes a temporary folder,
 * points TEMP at it, and Start builds the form around a RecordingShell and a RecordingMessages;
 * the tests then compare the requests, messages and errors those recorders hold. Tests act as a
 * user would, through Type, Press and Activate, and read results back by object name through Get
 * and Text. cleanup destroys the window before the environment is restored and the folder removed.
 * The last test runs the built program as a separate process to check how it fails when no display
 * answers.
 */
#include "ApplyUnitScheme.h"
#include "EnvironmentOverride.h"
#include "MessageBoxes.h"
#include "ModelComparisonView.h"
#include "RecordingMessages.h"
#include "RecordingShell.h"
#include "SizingEngine.h"
#include "TForm1.h"
#include "TSmartEdit.h"
#include "TestSupport.h"
#include "ValveChartWidget.h"
#include "Version.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// The expected date stamp: today's date in the system locale's short format, which a sizing run
// writes into the date field in place of whatever was typed there.
QString Today() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

// Qt Test runs every private slot as a test, with init before and cleanup after each one; a slot
// ending in _data supplies the rows that its namesake reads with QFETCH.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frame();
    void menu();
    void picturesLoad_data();
    void picturesLoad();
    void keyboardOrder();
    void unitsSelectorHasTheFocus();
    void hiddenPageUnreachable_data();
    void hiddenPageUnreachable();
    void warningLineClearsTheRule();
    void unitsCaptionOnTheWindowColour();
    void defaultsAfterStartUp_data();
    void defaultsAfterStartUp();
    void startUpState();
    void regionalDecimalComma();

    void defaultSizing();
    void temperatureChecks_data();
    void temperatureChecks();
    void failedCheckKeepsEarlierRun();
    void secondRun_data();
    void secondRun();
    void resultBeyondItsFieldRangeIsShown();
    void rejectedEntryIsRestoredAndUsed();
    void unitSwitch();
    void entriesReadAgainAreRoundedAsShown();
    void chartFollowsRunsAndUnits();
    void modelsFollowRunsAndUnits();
    void operatingNotes();

    void reportFolder_data();
    void reportFolder();
    void shellRequests_data();
    void shellRequests();
    void unopenedIsNamed_data();
    void unopenedIsNamed();
    void exitEndsTheProgram();
    void reportIsWrittenThenOpened();
    void reportFolderThatCannotBeWritten();
    void reportFolderNotInUtf8();
    void noDisplay_data();
    void noDisplay();

private:
    void Start();
    // Finds a child of the form by object name and cast type. qFatal aborts the whole test program
    // when nothing matches, so a renamed or retyped control fails loudly instead of being
    // dereferenced as null.
    template <typename T = TSmartEdit> T* Get(const char* name) const {
        T* child = form_->findChild<T*>(QString::fromUtf8(name));
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    void Type(const char* field, const QString& text) const;
    void Press(const char* button) const;
    // Clicks the button or triggers the menu item of that name.
    void Activate(const QString& control) const;
    // Reads the text the field shows, which can differ from its stored Value, as the rounding and
    // rejection tests depend on.
    QString Text(const char* field) const { return Get<QLineEdit>(field)->text(); }
    int MemoLines() const;

    // The folder TEMP points at during each test, so that reports land where the test can read
    // them and are removed afterwards.
    std::unique_ptr<QTemporaryDir> reportDir_;
    // Holds TEMP at the temporary folder until it is reset in cleanup.
    std::unique_ptr<EnvironmentOverride> temp_;
    // Records each request the window makes to open a document or address or to run a script; its
    // opens flag is set to false where a test needs the opening to fail.
    std::unique_ptr<RecordingShell> shell_;
    // Collects the messages and errors the window raises, so that tests can compare their exact
    // texts.
    std::unique_ptr<RecordingMessages> messages_;
    // Declared last, so on destruction it goes before the recorders it was built with.
    std::unique_ptr<TForm1> form_;
};

void TestWindow::init() {
    reportDir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(reportDir_->isValid());
    // TEMP has to be set before Start, because the window reads it while being built;
    // reportIsWrittenThenOpened expects the report path inside this folder.
    temp_ = std::make_unique<EnvironmentOverride>("TEMP", QFile::encodeName(reportDir_->path()));
    Start();
}

// Undoes init in reverse order: the window goes before TEMP is restored and before the folder that
// may hold its report is deleted.
void TestWindow::cleanup() {
    form_.reset();
    temp_.reset();
    reportDir_.reset();
}

// Builds and shows a window with the current environment, as the program
// would at start-up.
void TestWindow::Start() {
    // The old window was given references to the old recorders, so it is destroyed before they are
    // replaced below.
    form_.reset();
    // Called before each window is built, so that restarts within one test go through the same
    // units start-up as the first window.
    ResetUnitsInitialised();
    shell_ = std::make_unique<RecordingShell>();
    messages_ = std::make_unique<RecordingMessages>();
    // The recorders are passed by reference and have to outlive form_.
    form_ = std::make_unique<TForm1>(*shell_, *messages_);
    form_->show();
    // The geometry, focus and screen-grab checks that follow need the window to be actually
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Clears the field first so that the typed text replaces the old text, then types key by key so
// the edit gets the same key events it would get from a user.
void TestWindow::Type(const char* field, const QString& text) const {
    QLineEdit* edit = Get<QLineEdit>(field);
    edit->clear();
    QTest::keyClicks(edit, text);
}

void TestWindow::Press(const char* button) const {
    QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton);
}

// Buttons are looked up without aborting; if no button has the name, Get looks for an action and
// stops the run if there is none.
void TestWindow::Activate(const QString& control) const {
    if (auto* button = form_->findChild<QPushButton*>(control))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        Get<QAction>(control.toUtf8().constData())->trigger();
}

// Counts lines separated by newlines: "a\nb" gives 2. An empty memo gives 0 rather than the 1 that
// the count plus one would give.
int TestWindow::MemoLines() const {
    const QString text = Get<QPlainTextEdit>("memoResults")->toPlainText();
    return text.isEmpty() ? 0 : static_cast<int>(text.count(u'\n')) + 1;
}

void TestWindow::frame() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Brenlow Tervex™ Valve Sizing Utility v") +
                                       QString::fromLatin1(tervex::kVersion));
    QCOMPARE(form_->centralWidget()->size(), QSize(710, 531));
    // Equal minimum and maximum sizes pin the window's size, so it cannot be resized.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    // What the window manager is told: no size to choose, so nothing to maximise.
    QCOMPARE(form_->windowHandle()->minimumSize(), form_->size());
    QCOMPARE(form_->windowHandle()->maximumSize(), form_->size());
    QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form_->pos(), QPoint(14, 11));

    auto* tabs = Get<QTabWidget>("pcTabs");
    // The tabs run down the left edge and carry no text. The third page's tab is shown and the
    // results page's tab is not.
    QCOMPARE(tabs->geometry(), QRect(0, 0, 710, 481));
    QCOMPARE(tabs->tabPosition(), QTabWidget::West);
    QCOMPARE(tabs->currentWidget(), Get<QWidget>("tsPlant"));
    QVERIFY(tabs->isTabVisible(0));
    QVERIFY(!tabs->isTabVisible(tabs->indexOf(Get<QWidget>("tsResults"))));
    QVERIFY(tabs->isTabVisible(2));
    for (int i = 0; i < tabs->count(); ++i)
        QVERIFY(tabs->tabText(i).isEmpty());

    auto* schematic = Get<QLabel>("Image3");
    // The negative x places the schematic partly left of its parent. Its picture has the size of
    // the resource that picturesLoad checks.
    QCOMPARE(schematic->pos(), QPoint(-120, 144));
    QCOMPARE(schematic->pixmap().size(), QSize(826, 303));

    auto* warning = Get<QTextEdit>("RichEdit1");
    QVERIFY(warning->isReadOnly());
    QCOMPARE(warning->geometry(), QRect(8, 482, 697, 20));
    QVERIFY(warning->toPlainText().startsWith(QStringLiteral("Refer to Brenlow Datasheets")));
    QCOMPARE(warning->font().family(), QStringLiteral("Arial"));
    QVERIFY(warning->font().bold());
    QCOMPARE(warning->font().pixelSize(), 12);
    QVERIFY(Get<QTextEdit>("RichEdit2")->isReadOnly());
    QCOMPARE(Get<QTextEdit>("RichEdit2")->font().pixelSize(), 9);
}

void TestWindow::menu() {
    const QList<QAction*> menus = form_->menuBar()->actions();
    // Only two menus, File and Help.
    QCOMPARE(menus.size(), 2);
    // As shown: the letters that pick them are underlined, not written.
    const auto shown = [](const QAction* action) { return QString(action->text()).remove(u'&'); };
    QCOMPARE(shown(menus[0]), QStringLiteral("File"));
    QCOMPARE(shown(menus[1]), QStringLiteral("Help"));
    QStringList items;
    QStringList shortcuts;
    for (QAction* menu : menus) {
        for (QAction* item : menu->menu()->actions()) {
            items.append(shown(item));
            shortcuts.append(item->shortcut().toString());
        }
    }
    // Separators appear as empty strings, and the names of commands that open a dialogue end in an
    // ellipsis.
    QCOMPARE(items, (QStringList{"New Schedule", "Open Schedule…", "Save Schedule", "Save Schedule As…", "",
                                 "Save as PDF…", "", "Exit", "www.brenlow.com", "Help"}));
    // Only the schedule's file commands have keys, the usual ones.
    QCOMPARE(shortcuts, (QStringList{"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "", "", "", "", "", ""}));
}

void TestWindow::picturesLoad_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The schematic at its full size, then one 64-pixel icon per tab named
    // :/images/tab_<name>.png; addRow formats each row's name from the tab name.
    QTest::newRow("schematic") << ":/images/schematic.jpg" << QSize(826, 303);
    for (const char* tab : {"help", "plant", "results", "company", "chart", "schedule"})
        QTest::addRow("tab %s", tab) << QStringLiteral(":/images/tab_%1.png").arg(QLatin1String(tab))
                                     << QSize(64, 64);
}

void TestWindow::picturesLoad() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QImageReader reader(path);
    const QImage image = reader.read();
    // If decoding fails, the reader's error text is shown.
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void TestWindow::keyboardOrder() {
    const QStringList expected{"cbUnits",
                               "tbColdPressureSpec",
                               "tbColdTempSpec",
                               "tbColdPDrop",
                               "tbHotPressureSpec",
                               "tbHotTempSpec",
                               "tbHotPDrop",
                               "tbOutFlowSpec",
                               "tbOutTempMax",
                               "tbOutTempSpec",
                               "tbOutTempMin",
                               "Button1",
                               "btReport",
                               "btSavePdf",
                               "btHelp",
                               "tbApplication",
                               "tbEngineer",
                               "tbCompanyName",
                               "tbAddress1",
                               "tbAddress2",
                               "tbContact",
                               "tbPhone",
                               "tbEmail",
                               "tbDate",
                               "RichEdit2"};
    const QStringList notTabStops{"tbRecommendedValve", "tbActualFlow", "tbActualPDropCold",
                                  "tbActualPDropHot",   "tbAngle",      "RichEdit1"};
    QStringList order;
    // Walks the focus chain from the units selector until it comes back round to it. Widgets that
    // are not in expected are skipped, so only the relative order of the listed widgets is
    // compared.
    QWidget* widget = Get<QWidget>("cbUnits");
    do {
        if (expected.contains(widget->objectName()))
            order.append(widget->objectName());
        // The result fields and the warning may sit in the chain, but they must not take focus
        // from the Tab key.
        QVERIFY2(!notTabStops.contains(widget->objectName()) || !(widget->focusPolicy() & Qt::TabFocus),
                 qPrintable(widget->objectName()));
        widget = widget->nextInFocusChain();
    } while (widget != Get<QWidget>("cbUnits"));
    QCOMPARE(order, expected);

    // The tooltips tell the entry fields apart where their captions repeat.
    QCOMPARE(Get("tbColdPressureSpec")->toolTip(), QStringLiteral("Cold Supply Pressure at Valve"));
    QCOMPARE(Get("tbColdPDrop")->toolTip(),
             QStringLiteral("Allowable proportion of supply pressure to be dropped across cold port"));
    QCOMPARE(Get("tbHotPDrop")->toolTip(),
             QStringLiteral("Allowable proportion of supply pressure to be dropped across hot port"));
}

void TestWindow::unitsSelectorHasTheFocus() {
    // The window has to be active before focusWidget reports the widget that holds the focus.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), Get<QWidget>("cbUnits"));
}

void TestWindow::hiddenPageUnreachable_data() {
    QTest::addColumn<QString>("path");
    // Rows whose turns is false only check that the listing page is never reached; they do not
    // require any page to turn.
    QTest::addColumn<bool>("turns"); // whether the toolkit turns pages this way at all

    QTest::newRow("Ctrl+Tab") << "Ctrl+Tab" << true;
    QTest::newRow("Ctrl+Shift+Tab") << "Ctrl+Shift+Tab" << true;
    QTest::newRow("Ctrl+PageDown") << "Ctrl+PageDown" << false;
    QTest::newRow("Ctrl+PageUp") << "Ctrl+PageUp" << false;
    QTest::newRow("Right on the tabs") << "Right on the tabs" << true;
    QTest::newRow("Left on the tabs") << "Left on the tabs" << true;
    QTest::newRow("wheel down") << "wheel down" << true;
    QTest::newRow("wheel up") << "wheel up" << true;
}

// From every page that has a tab, each way of turning pages reaches the other
// such pages and never the listing page.
void TestWindow::hiddenPageUnreachable() {
    QFETCH(QString, path);
    QFETCH(bool, turns);
    auto* tabs = Get<QTabWidget>("pcTabs");
    QTabBar* bar = tabs->tabBar();
    const QWidget* results = Get<QWidget>("tsResults");
    // Backwards for Ctrl+Shift+Tab, Ctrl+PageUp, Left on the tabs and wheel up. "Ctrl+PageDown"
    // matches none of these tests and goes forwards.
    const bool backwards = path.contains(QLatin1String("Shift")) || path.contains(QLatin1String("Up")) ||
                           path.startsWith(QLatin1String("Left")) || path.endsWith(QLatin1String("up"));
    const auto turn = [&] {
        if (path.startsWith(QLatin1String("Ctrl"))) {
            // "Ctrl+Tab" sends Tab with Ctrl, "Ctrl+Shift+Tab" sends Backtab with Ctrl and Shift,
            // and the Page rows send PageUp or PageDown with Ctrl.
            const Qt::Key key = path.contains(QLatin1String("Page"))
                                    ? (backwards ? Qt::Key_PageUp : Qt::Key_PageDown)
                                : backwards ? Qt::Key_Backtab
                                            : Qt::Key_Tab;
            const Qt::KeyboardModifiers modifiers =
                key == Qt::Key_Backtab ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
            QWidget* target = QApplication::focusWidget();
            // Sent to whichever widget has the focus, as a real key press would be, or to the tab
            // widget if none has it.
            QTest::keyClick(target != nullptr ? target : tabs, key, modifiers);
        } else if (path.endsWith(QLatin1String("on the tabs"))) {
            // The arrow keys turn pages only while the tab bar itself has the focus.
            bar->setFocus();
            QTest::keyClick(bar, backwards ? Qt::Key_Left : Qt::Key_Right);
        } else {
            // One wheel notch, an angle delta of 120, over the current tab: positive for up, which
            // counts as backwards, and negative for down.
            const QPointF at = bar->tabRect(bar->currentIndex()).center();
            QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, backwards ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        }
    };

    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QSet<const QWidget*> reached;
    // From each visible start page it turns as many times as there are pages, enough to go right
    // round. Every landing is checked against the results page, and each page that a turn changed
    // to is recorded.
    for (int start = 0; start < tabs->count(); ++start) {
        if (!tabs->isTabVisible(start))
            continue;
        tabs->setCurrentIndex(start);
        for (int i = 0; i < tabs->count(); ++i) {
            const QWidget* before = tabs->currentWidget();
            turn();
            QVERIFY2(tabs->currentWidget() != results, qPrintable(QStringLiteral("from page %1").arg(start)));
            if (tabs->currentWidget() != before)
                reached.insert(tabs->currentWidget());
        }
    }
    // Reaching at least two different pages shows the method really turns pages, so the check
    // above was not passed by standing still.
    if (turns)
        QVERIFY(reached.size() >= 2);
    // Turning must not have made the hidden tab visible either.
    QVERIFY(!tabs->isTabVisible(tabs->indexOf(results)));
}

// The red warning line sits between the two black rules of the strip; its
// descenders must stop short of the lower one.
void TestWindow::warningLineClearsTheRule() {
    // Renders the central widget to an image so its pixels can be read.
    const QImage shot = form_->centralWidget()->grab().toImage();
    const int rule = Get<QWidget>("Shape2")->geometry().bottom();
    const QRect warning = Get<QWidget>("RichEdit1")->geometry();
    // A pixel counts as red when its red exceeds 60 and both green and blue are under half the
    // red: (200, 40, 40) is red, but (200, 120, 40) is not, since 240 is not under 200.
    const auto red = [&shot](int x, int y) {
        const QRgb pixel = shot.pixel(x, y);
        return qRed(pixel) > 60 && qGreen(pixel) * 2 < qRed(pixel) && qBlue(pixel) * 2 < qRed(pixel);
    };
    int onRule = 0;
    int aboveRule = 0;
    // Scans the full width of the warning field, on the rule's bottom row and on the row four
    // pixels above it.
    for (int x = warning.left(); x <= warning.right(); ++x) {
        onRule += red(x, rule) ? 1 : 0;
        aboveRule += red(x, rule - 4) ? 1 : 0;
    }
    QCOMPARE(onRule, 0);
    QVERIFY(aboveRule > 0); // the line itself is there
}

// Desktop themes may give buttons a colour close to white; the caption keeps
// the window's colour, like the frame around the selector.
void TestWindow::unitsCaptionOnTheWindowColour() {
    const QColor windowColour(0xd4, 0xd0, 0xc8);
    QPalette palette = QApplication::palette();
    const QPalette saved = palette;
    // The button colour is set to white, apart from the window colour, so that a caption painted
    // in the button colour would read back white.
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Window, windowColour);
    QApplication::setPalette(palette);
    // The guard puts the application palette back even when a check below fails and returns early.
    const auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });
    // Restarted so that the window is built under the changed palette.
    Start();

    const QImage caption = Get<QLabel>("stSelectUnits")->grab().toImage();
    // Samples one and two pixels in from opposite corners, away from any border line.
    QCOMPARE(QColor(caption.pixel(1, 1)), windowColour);
    QCOMPARE(QColor(caption.pixel(caption.width() - 2, caption.height() - 2)), windowColour);
}

void TestWindow::defaultsAfterStartUp_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("raw");
    QTest::addColumn<QString>("label");

    QTest::newRow("hot pressure") << "tbHotPressureSpec"
                                  << "4.00" << 4.0 << "[0 ... 16] bar";
    QTest::newRow("hot temperature") << "tbHotTempSpec"
                                     << "80.00" << 353.0 << "[0 ... 100] °C";
    QTest::newRow("cold pressure") << "tbColdPressureSpec"
                                   << "4.00" << 4.0 << "[0 ... 16] bar";
    QTest::newRow("cold temperature") << "tbColdTempSpec"
                                      << "20.00" << 293.0 << "[0 ... 100] °C";
    QTest::newRow("minimum outlet") << "tbOutTempMin"
                                    << "40.00" << 313.0 << "[0 ... 100] °C";
    QTest::newRow("normal outlet") << "tbOutTempSpec"
                                   << "50.00" << 323.0 << "[0 ... 100] °C";
    QTest::newRow("maximum outlet") << "tbOutTempMax"
                                    << "60.00" << 333.0 << "[0 ... 100] °C";
    QTest::newRow("required flow") << "tbOutFlowSpec"
                                   << "100.00" << 6.0 << "[0 ... 9000] lpm";
    QTest::newRow("cold drop") << "tbColdPDrop"
                               << "35.00" << 0.35 << "[0 ... 100] %";
    QTest::newRow("hot drop") << "tbHotPDrop"
                              << "35.00" << 0.35 << "[0 ... 100] %";
    QTest::newRow("actual flow") << "tbActualFlow"
                                 << "???" << 0.0 << "lpm";
    QTest::newRow("actual cold drop") << "tbActualPDropCold"
                                      << "???" << 0.0 << "bar";
    QTest::newRow("actual hot drop") << "tbActualPDropHot"
                                     << "???" << 0.0 << "bar";
    QTest::newRow("angle") << "tbAngle"
                           << "???" << 0.0 << "°";
}

void TestWindow::defaultsAfterStartUp() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(double, raw);
    QFETCH(QString, label);

    // Get's default type is TSmartEdit, which carries Value and Label.
    TSmartEdit* edit = Get(field.toUtf8().constData());
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->Value().GetRawVal(), raw);
    QVERIFY(edit->Label() != nullptr);
    QCOMPARE(edit->Label()->text(), label);
}

void TestWindow::startUpState() {
    // Fourteen fields, one for each row of defaultsAfterStartUp.
    QCOMPARE(form_->Fields().Count(), 14);
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("???"));
    // Generating a report stays disabled until a run has succeeded.
    QVERIFY(!Get<QPushButton>("btReport")->isEnabled());
    QCOMPARE(MemoLines(), 0);
    QVERIFY(messages_->messages.isEmpty());
    // The trailing slash lets requests append helpfiles/… directly, as shellRequests expects.
    QVERIFY(form_->ProgramFolder().endsWith(u'/'));
    // Compared as canonical paths, so a symbolic link in either path does not matter.
    QCOMPARE(QDir(form_->ProgramFolder()).canonicalPath(),
             QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

// Under a regional decimal comma the design-time defaults mean the same
// numbers, the default case sizes at once and the report writes commas.
void TestWindow::regionalDecimalComma() {
    // The separator is changed for this scope before Start, so the new window formats numbers with
    // a comma.
    const SeparatorScope comma(QStringLiteral(","));
    Start();
    // The defaults are shown with a comma yet hold the same raw values as under a point.
    QCOMPARE(Text("tbColdPDrop"), QStringLiteral("35,00"));
    QCOMPARE(Get("tbHotPDrop")->Value().GetRawVal(), 0.35);
    QCOMPARE(Text("tbHotTempSpec"), QStringLiteral("80,00"));

    Press("Button1");
    QCOMPARE(messages_->errors, QStringList());
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(Text("tbActualFlow"), QStringLiteral("134,00"));

    // A comma entry is accepted, and after the run it is shown back with two decimals.
    Type("tbHotPressureSpec", QStringLiteral("4,5"));
    Press("Button1");
    QCOMPARE(Text("tbHotPressureSpec"), QStringLiteral("4,50"));
    Press("btReport");
    QCOMPARE(messages_->errors, QStringList());
    // The report is read as raw bytes, so its own encoding is compared as written.
    QFile report(form_->ReportPath());
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    QVERIFY(bytes.contains("4,50 bar"));
    QVERIFY(bytes.contains("80,00 \xB0"
                           "C"));
}

void TestWindow::defaultSizing() {
    // A date typed by hand, so the run can be seen replacing it with today's.
    Type("tbDate", QStringLiteral("typed by hand"));
    Press("Button1");

    QCOMPARE(messages_->messages, QStringList());
    QCOMPARE(messages_->errors, QStringList());
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX20"));
    // The default case delivers 134.00 lpm for the 100 lpm required.
    QCOMPARE(Text("tbActualFlow"), QStringLiteral("134.00"));
    QCOMPARE(Text("tbActualPDropCold"), QStringLiteral("1.40"));
    QCOMPARE(Text("tbActualPDropHot"), QStringLiteral("1.40"));
    QCOMPARE(Text("tbAngle"), QStringLiteral("160.00"));
    QCOMPARE(Get("tbActualFlow")->Label()->text(), QStringLiteral("lpm"));
    // A run writes 14 memo lines, the first of which is the case-analysis heading.
    QCOMPARE(MemoLines(), 14);
    QCOMPARE(Get<QPlainTextEdit>("memoResults")->toPlainText().section(u'\n', 0, 0).trimmed(),
             QStringLiteral("*** Case Analysis ***"));
    QCOMPARE(Text("tbDate"), Today());
    QVERIFY(Get<QPushButton>("btReport")->isEnabled());
    QVERIFY(form_->LastRun() != nullptr);
}

void TestWindow::temperatureChecks_data() {
    QTest::addColumn<QString>("cold");
    QTest::addColumn<QString>("hot");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("message");

    // The rows fix the order of the checks. In the first row, hot not above cold is the only
    // message, although the outlets are wrong too. In the third, cold 45 over a minimum outlet of
    // 40 is reported before hot 55 under a maximum of 60. In the last, equal values pass, so ties
    // are allowed.
    QTest::newRow("hot below cold, outlets wrong too") << "20"
                                                       << "15"
                                                       << "60"
                                                       << "40" << kMsgHotNotAboveCold;
    QTest::newRow("cold above the minimum outlet") << "45"
                                                   << "80"
                                                   << "60"
                                                   << "40" << kMsgColdNotBelowOutlet;
    QTest::newRow("cold check before hot check") << "45"
                                                 << "55"
                                                 << "60"
                                                 << "40" << kMsgColdNotBelowOutlet;
    QTest::newRow("hot below the maximum outlet") << "20"
                                                  << "55"
                                                  << "60"
                                                  << "40" << kMsgHotNotAboveOutlet;
    QTest::newRow("outlets equal to the supplies") << "40"
                                                   << "60"
                                                   << "60"
                                                   << "40"
                                                   << "";
}

void TestWindow::temperatureChecks() {
    QFETCH(QString, cold);
    QFETCH(QString, hot);
    QFETCH(QString, maximum);
    QFETCH(QString, minimum);
    QFETCH(QString, message);

    Type("tbColdTempSpec", cold);
    Type("tbHotTempSpec", hot);
    Type("tbOutTempMax", maximum);
    Type("tbOutTempMin", minimum);
    Type("tbDate", QStringLiteral("typed by hand"));
    Press("Button1");

    // At most one message per run: the one from the first check that fails.
    QCOMPARE(messages_->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(messages_->errors, QStringList());
    // The date is stamped even when a check stops the run.
    QCOMPARE(Text("tbDate"), Today());
    if (message.isEmpty()) {
        QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX20"));
    } else {
        // A failed check on the first run leaves the results as at start-up and keeps no run.
        QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("???"));
        QCOMPARE(Text("tbActualFlow"), QStringLiteral("???"));
        QCOMPARE(MemoLines(), 0);
        QVERIFY(!Get<QPushButton>("btReport")->isEnabled());
        QVERIFY(form_->LastRun() == nullptr);
    }
}

void TestWindow::failedCheckKeepsEarlierRun() {
    Press("Button1");
    const SizingRun* run = form_->LastRun();

    // Hot 15 below the default cold of 20 fails the first check.
    Type("tbHotTempSpec", QStringLiteral("15"));
    Type("tbDate", QStringLiteral("typed by hand"));
    Press("Button1");

    QCOMPARE(messages_->messages, QStringList{kMsgHotNotAboveCold});
    QCOMPARE(Text("tbDate"), Today());
    QVERIFY(Get<QPushButton>("btReport")->isEnabled());
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(Text("tbActualFlow"), QStringLiteral("134.00"));
    QCOMPARE(MemoLines(), 14);
    // The same pointer: the rejected run does not replace the stored run.
    QCOMPARE(form_->LastRun(), run);
}

void TestWindow::secondRun_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reportEnabled");
    QTest::addColumn<QString>("recommended");
    QTest::addColumn<QString>("actualFlow");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("memoLines");

    // The memo keeps the first run's 14 lines, and the second run appends blocks of 14: 14 + 6 ×
    // 14 = 98 lines when no model fits, and 14 + 4 × 14 = 70 for the larger model. A division
    // fault appends nothing and leaves 14.
    QTest::newRow("no suitable model") << "tbOutFlowSpec"
                                       << "9000" << false << kNoSuitableValve << "???"
                                       << "" << 14 + 6 * 14;
    QTest::newRow("larger model") << "tbOutFlowSpec"
                                  << "500" << true << "Brenlow Tervex TX50"
                                  << "852.50"
                                  << "" << 14 + 4 * 14;
    // A zero hot pressure or a zero cold drop raises the division fault as an error, and the first
    // run's results stay on view.
    QTest::newRow("no hot pressure") << "tbHotPressureSpec"
                                     << "0" << true << "Brenlow Tervex TX20"
                                     << "134.00"
                                     << "Floating point division by zero." << 14;
    QTest::newRow("no cold drop") << "tbColdPDrop"
                                  << "0" << true << "Brenlow Tervex TX20"
                                  << "134.00"
                                  << "Floating point division by zero." << 14;
}

// A first run recommends TX20 and enables the report; what a second run
// leaves behind.
void TestWindow::secondRun() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, reportEnabled);
    QFETCH(QString, recommended);
    QFETCH(QString, actualFlow);
    QFETCH(QString, error);
    QFETCH(int, memoLines);

    // A first run with the defaults sets the baseline that the second run is compared against.
    Press("Button1");
    QVERIFY(Get<QPushButton>("btReport")->isEnabled());
    const SizingRun* first = form_->LastRun();

    Type(field.toUtf8().constData(), text);
    Type("tbDate", QStringLiteral("typed by hand"));
    Press("Button1");

    QCOMPARE(messages_->messages, QStringList());
    QCOMPARE(messages_->errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(Get<QPushButton>("btReport")->isEnabled(), reportEnabled);
    QCOMPARE(Text("tbRecommendedValve"), recommended);
    QCOMPARE(Text("tbActualFlow"), actualFlow);
    QCOMPARE(MemoLines(), memoLines);
    // A faulted run stops before the date stamp and keeps the earlier run for
    // the report.
    QCOMPARE(Text("tbDate"), error.isEmpty() ? Today() : QStringLiteral("typed by hand"));
    // A run without an error replaces the stored run even when no model fits; a faulted run keeps
    // the first.
    QCOMPARE(form_->LastRun() == first, !error.isEmpty());
    if (recommended == QLatin1String(kNoSuitableValve)) {
        for (const char* result : {"tbActualPDropCold", "tbActualPDropHot", "tbAngle"})
            QCOMPARE(Text(result), QStringLiteral("???"));
    }
}

void TestWindow::resultBeyondItsFieldRangeIsShown() {
    // A 16 bar supply may drop all of it; the field's nominal limit is 15 bar.
    Type("tbHotPressureSpec", QStringLiteral("16"));
    Type("tbHotPDrop", QStringLiteral("100"));
    Press("Button1");
    QCOMPARE(messages_->errors, QStringList());
    // 16 bar × 100 % gives 16.00 bar, which is shown as it is and is not held to the field's
    // range.
    QCOMPARE(Text("tbActualPDropHot"), QStringLiteral("16.00"));
    // GetValUnits joins the value and its unit with a space.
    QCOMPARE(Get("tbActualPDropHot")->GetValUnits(), QStringLiteral("16.00 bar"));
}

void TestWindow::rejectedEntryIsRestoredAndUsed() {
    // "hot" is not a number and 17 bar is over the 16 bar top of the range. Each field goes back
    // to its previous value without a message, and the run sizes with those values, giving the
    // default results.
    Type("tbHotTempSpec", QStringLiteral("hot"));
    Type("tbColdPressureSpec", QStringLiteral("17"));
    Press("Button1");

    QCOMPARE(messages_->messages, QStringList());
    QCOMPARE(Text("tbHotTempSpec"), QStringLiteral("80.00"));
    QCOMPARE(Text("tbColdPressureSpec"), QStringLiteral("4.00"));
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(Text("tbActualFlow"), QStringLiteral("134.00"));
}

void TestWindow::unitSwitch() {
    Press("Button1");
    auto* units = Get<QComboBox>("cbUnits");
    QVERIFY(!units->isEditable());
    QCOMPARE(units->count(), 2);
    Type("tbColdPressureSpec", QStringLiteral("5")); // typed, never committed

    // Switching converts every shown value. The committed 4 bar shows as 58.00 psi, ignoring the
    // typed 5, and 80 °C becomes 80 × 9/5 + 32 = 176.00 °F. The ranges follow: 16 bar becomes 232
    // psi, and 0 to 100 °C becomes 32 to 212 °F. Percentages stay as they are.
    units->setCurrentText(QStringLiteral("U.S."));
    QCOMPARE(Text("tbColdPressureSpec"), QStringLiteral("58.00"));
    QCOMPARE(Text("tbHotTempSpec"), QStringLiteral("176.00"));
    QCOMPARE(Text("tbOutFlowSpec"), QStringLiteral("26.32"));
    QCOMPARE(Text("tbColdPDrop"), QStringLiteral("35.00"));
    QCOMPARE(Get("tbColdPressureSpec")->Label()->text(), QStringLiteral("[0 ... 232] psi"));
    QCOMPARE(Get("tbHotTempSpec")->Label()->text(), QStringLiteral("[32 ... 212] °F"));
    QCOMPARE(Get("tbActualFlow")->Label()->text(), QStringLiteral("U.S. gpm"));
    QCOMPARE(Text("tbActualFlow"), QStringLiteral("35.25"));
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX20"));
    // The results are converted without a new run, and the memo keeps its 14 lines.
    QCOMPARE(MemoLines(), 14);

    // Switching back restores the metric texts exactly, and the typed 5 stays gone.
    units->setCurrentText(QStringLiteral("Metric"));
    QCOMPARE(Text("tbColdPressureSpec"), QStringLiteral("4.00"));
    QCOMPARE(Text("tbHotTempSpec"), QStringLiteral("80.00"));
    QCOMPARE(Text("tbOutFlowSpec"), QStringLiteral("100.00"));
    QCOMPARE(Text("tbActualFlow"), QStringLiteral("134.00"));
    QCOMPARE(Text("tbAngle"), QStringLiteral("160.00"));
}

void TestWindow::entriesReadAgainAreRoundedAsShown() {
    // The checks read the temperatures, which leaves them showing two
    // decimals; the sizing then reads what they show. Pressures are read once
    // for the Kv and again for the pressure drops.
    Type("tbColdTempSpec", QStringLiteral("20.004"));
    Type("tbColdPressureSpec", QStringLiteral("4.004"));
    Press("Button1");
    const SizingRun* run = form_->LastRun();
    QVERIFY(run != nullptr);
    // The cold temperature was read again as shown, 20.00, so its raw value is 20 + 273 = 293.0
    // rather than 293.004.
    QCOMPARE(run->points[1].coldTemp.GetRawVal(), 293.0);
    QCOMPARE(run->points[1].coldPressure.GetRawVal(), 4.004);
    // Had the unrounded 4.004 been used, the drop would be 1.4014, not 1.4.
    QCOMPARE(run->points[1].coldPDrop.GetRawVal(), 1.4); // 4 bar * 0.35
    // Both entries are left showing two decimals after the run.
    QCOMPARE(Text("tbColdTempSpec"), QStringLiteral("20.00"));
    QCOMPARE(Text("tbColdPressureSpec"), QStringLiteral("4.00"));
}

void TestWindow::chartFollowsRunsAndUnits() {
    const auto* chart = form_->Chart();
    QVERIFY(chart != nullptr);
    // No figure exists until the first run.
    QVERIFY(!chart->HasChart());
    auto* tabs = Get<QTabWidget>("pcTabs");
    const int chartTab = tabs->indexOf(form_->findChild<QWidget*>(QStringLiteral("tsChart")));
    QVERIFY(chartTab >= 0);
    QVERIFY(tabs->isTabVisible(chartTab));
    // The tab shows an icon, since the tabs carry no text.
    QVERIFY(!tabs->tabIcon(chartTab).isNull());

    Press("Button1");
    QVERIFY(chart->HasChart());
    QCOMPARE(QString::fromStdString(chart->Figure()->temperatureUnit), QStringLiteral("°C"));
    // The readout at the x position for 160, the default case's angle, shows the normal outlet
    // temperature of 50 °C.
    QVERIFY(chart->ReadoutAt(chart->Figure()->kvPlot.X(160.0)).contains(QStringLiteral("50.00 °C")));

    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("U.S."));
    QCOMPARE(QString::fromStdString(chart->Figure()->temperatureUnit), QStringLiteral("°F"));
    // Without a new run, the same point now reads 50 × 9/5 + 32 = 122.00 °F.
    QVERIFY(chart->ReadoutAt(chart->Figure()->kvPlot.X(160.0)).contains(QStringLiteral("122.00 °F")));

    // A larger case redraws it for the model now recommended.
    Type("tbOutFlowSpec", QStringLiteral("200"));
    Press("Button1");
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX50"));
    // The cold Kv of 35.00 at 90 agrees with the Kvs that the model table gives this model.
    QVERIFY(chart->ReadoutAt(chart->Figure()->kvPlot.X(90.0)).contains(QStringLiteral("Cold Kv 35.00")));

    tabs->setCurrentIndex(chartTab);
    // The page is grabbed while it is current, so its layout has given the chart a real width.
    const QImage shot = tabs->currentWidget()->grab().toImage();
    QVERIFY(shot.width() > 400);
}

void TestWindow::modelsFollowRunsAndUnits() {
    QTableWidget* table = form_->Models()->Table();
    // The table stays empty until the first run.
    QCOMPARE(table->rowCount(), 0);
    Type("tbOutFlowSpec", QStringLiteral("500"));
    Press("Button1");
    // One row for each model, with the recommended model in row 3.
    QCOMPARE(table->rowCount(), 6);
    const auto cell = [table](int row, int column) { return table->item(row, column); };
    using View = ModelComparisonView;
    // TX50 is recommended; the three smaller ones fall short on both ports.
    QCOMPARE(cell(3, View::Model)->text(), QStringLiteral("TX50"));
    QVERIFY(cell(3, View::Model)->font().bold());
    QVERIFY(!cell(4, View::Model)->font().bold());
    // The same reason text is the second line of the model cell's tooltip and the whole tooltip of
    // the margin cell.
    const QString reason =
        QStringLiteral("hot port 73.20 % short and cold port 73.21 % short in the normal case");
    QCOMPARE(cell(0, View::Model)->toolTip(), QStringLiteral("Brenlow Tervex TX20\n") + reason);
    // A shortfall shows as a negative margin followed by a cross.
    QCOMPARE(cell(0, View::NormalHotMargin)->text(), QStringLiteral("-73.20 ✗"));
    QCOMPARE(cell(0, View::NormalHotMargin)->toolTip(), reason);
    QCOMPARE(cell(3, View::NormalColdMargin)->toolTip(),
             QStringLiteral("The cold port offers 21.61 and needs 12.68 at 160.00 °"));
    // The normal-flow cell shows the actual-flow field's text with its unit added.
    QCOMPARE(cell(3, View::NormalFlow)->text(), Text("tbActualFlow") + QStringLiteral(" lpm"));
    QCOMPARE(cell(3, View::Kvs)->text(), QStringLiteral("35.00"));

    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("U.S."));
    // In U.S. units the Kvs is followed by its Cvs, 35 × 1.156 ≈ 40.46, and the header changes to
    // match.
    QCOMPARE(cell(3, View::Kvs)->text(), QStringLiteral("35.00 (40.46)"));
    QCOMPARE(cell(3, View::NormalFlow)->text(), Text("tbActualFlow") + QStringLiteral(" U.S. gpm"));
    QCOMPARE(table->horizontalHeaderItem(View::Kvs)->text(), QStringLiteral("Kvs (Cvs)"));
}

void TestWindow::operatingNotes() {
    Press("Button1");
    // The default case produces no notes.
    QCOMPARE(form_->NotesText(), QString());
    // A flow of 133, just under the 134.00 the default case delivers, is enough to make the
    // minimum case fall short.
    Type("tbOutFlowSpec", QStringLiteral("133"));
    Press("Button1");
    QCOMPARE(Text("tbRecommendedValve"),
             QStringLiteral("Brenlow Tervex TX20")); // advice never changes the choice
    // The shortfall is that of the figures shown beside it.
    QVERIFY(form_->NotesText().startsWith(
        QStringLiteral("Minimum case: hot port 0.90 % short (needs Kv 2.25, offers 2.23 at 136.00°).")));
    // Three newlines, so four lines of notes.
    QCOMPARE(form_->NotesText().count(u'\n'), 3);
    // However many, every note can be read: at the window's font, scrolled to
    // within their place, and the chart keeps a legible size beside its own.
    const char* const many[][2] = {{"tbOutTempMin", "21"},    {"tbOutTempSpec", "25"}, {"tbOutTempMax", "99"},
                                   {"tbHotTempSpec", "100"},  {"tbHotPDrop", "100"},   {"tbColdPDrop", "90"},
                                   {"tbHotPressureSpec", "1"}};
    for (const auto& [field, text] : many)
        Type(field, QString::fromLatin1(text));
    Press("Button1");
    auto* area = form_->findChild<QScrollArea*>(QStringLiteral("lbNotesArea"));
    QVERIFY(area != nullptr && area->isVisible());
    QCOMPARE(area->widget()->font(), Get<QWidget>("tsPlant")->font());
    QCoreApplication::processEvents(); // the area lays its label out
    QVERIFY2(form_->NotesText().count(u'\n') >= 5, qPrintable(form_->NotesText())); // six notes
    // A positive scroll maximum means the notes overflow and can be scrolled to rather than being
    // cut off.
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(form_->Chart()->minimumHeight() >= 300);
    // Back to the defaults before setting up the water case.
    const char* const back[][2] = {{"tbOutTempMin", "40"},    {"tbOutTempSpec", "50"}, {"tbOutTempMax", "60"},
                                   {"tbHotTempSpec", "80"},   {"tbHotPDrop", "35"},    {"tbColdPDrop", "35"},
                                   {"tbHotPressureSpec", "4"}};
    for (const auto& [field, text] : back)
        Type(field, QString::fromLatin1(text));

    // The water notes follow, in the units selected.
    Type("tbOutFlowSpec", QStringLiteral("100"));
    // A hot supply of 100 °C with all its pressure dropped gives the flashing note. The maximum
    // outlet is raised to 100 so that the hot-above-outlet check still passes on the tie.
    Type("tbHotTempSpec", QStringLiteral("100"));
    Type("tbHotPDrop", QStringLiteral("100"));
    Type("tbOutTempMax", QStringLiteral("100"));
    Press("Button1");
    QVERIFY2(form_->NotesText().contains(QStringLiteral("Hot port: the water flashes (σ = 0.99")),
             qPrintable(form_->NotesText()));
    // Switching units rewrites the notes in psi without a new run.
    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("U.S."));
    QVERIFY2(form_->NotesText().contains(QStringLiteral("psi")), qPrintable(form_->NotesText()));
}

void TestWindow::reportFolder_data() {
    QTest::addColumn<std::optional<QByteArray>>("temp");
    QTest::addColumn<std::optional<QByteArray>>("tmpdir");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("enabled");

    // Rows that pass unset leave the variable with no value.
    const std::optional<QByteArray> unset;
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    QTest::newRow("TEMP set") << std::optional<QByteArray>("/srv/reports") << unset
                              << QByteArray("/srv/reports") << true;
    // The trailing slash of TMPDIR is dropped.
    QTest::newRow("TEMP unset, TMPDIR set")
        << unset << std::optional<QByteArray>("/var/tmp/") << QByteArray("/var/tmp") << true;
    // /tmp is the last resort, used also when TMPDIR names no directory or names a file.
    QTest::newRow("TEMP unset, TMPDIR unset") << unset << unset << QByteArray("/tmp") << true;
    QTest::newRow("TEMP unset, TMPDIR missing")
        << unset << std::optional<QByteArray>("/nonexistent/tmp") << QByteArray("/tmp") << true;
    QTest::newRow("TEMP unset, TMPDIR a file")
        << unset << std::optional<QByteArray>("/etc/passwd") << QByteArray("/tmp") << true;
    // A TEMP that is set but empty does not fall back to TMPDIR: there is no folder, and reports
    // are turned off.
    QTest::newRow("TEMP empty") << std::optional<QByteArray>("") << std::optional<QByteArray>("/var/tmp")
                                << QByteArray() << false;
    // Relative to the folder the program started in, not to the program
    // folder, where the opener and the scripts run.
    QTest::newRow("TEMP relative") << std::optional<QByteArray>("reports") << unset << here + "/reports"
                                   << true;
    QTest::newRow("TEMP relative, upwards")
        << std::optional<QByteArray>("./a/../reports/") << unset << here + "/reports/" << true;
    // Bytes that are not valid UTF-8 pass through unchanged.
    QTest::newRow("TEMP not UTF-8") << std::optional<QByteArray>("/srv/r\xe9ports") << unset
                                    << QByteArray("/srv/r\xe9ports") << true;
}

void TestWindow::reportFolder() {
    QFETCH(std::optional<QByteArray>, temp);
    QFETCH(std::optional<QByteArray>, tmpdir);
    QFETCH(QByteArray, folder);
    QFETCH(bool, enabled);

    // Both variables are overridden before Start, which reads them.
    const EnvironmentOverride tempOverride("TEMP", temp);
    const EnvironmentOverride tmpdirOverride("TMPDIR", tmpdir);
    Start();

    QCOMPARE(form_->TempFolder(), folder);
    QCOMPARE(form_->ReportsEnabled(), enabled);
    // The shell is given the same folder as the window.
    QCOMPARE(shell_->reportFolder, folder);
    if (enabled)
        QVERIFY2(form_->ReportPath().startsWith(u'/'), qPrintable(form_->ReportPath()));
    const QStringList expected =
        enabled ? QStringList()
                : QStringList{QStringLiteral("No TEMP path defined.\nReports will be disabled")};
    QCOMPARE(messages_->messages, expected);

    // Everything else works; only the report stays out of reach.
    Press("Button1");
    QCOMPARE(Text("tbRecommendedValve"), QStringLiteral("Brenlow Tervex TX20"));
    QCOMPARE(Get<QPushButton>("btReport")->isEnabled(), enabled);
    // The message about disabled reports comes once, at start, and is not repeated by a run.
    QCOMPARE(messages_->messages, expected);
}

void TestWindow::shellRequests_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("request");

    // Each request is a kind, document, address or script, followed by its target; %1 stands for
    // the program folder.
    QTest::newRow("Help button") << "btHelp"
                                 << "document %1helpfiles/helpscreen.htm";
    QTest::newRow("Help > Help") << "Help1"
                                 << "document %1helpfiles/helpscreen.htm";
    QTest::newRow("Help > web site") << "Website1"
                                     << "address www.brenlow.com";
    QTest::newRow("File > Exit") << "Exit1"
                                 << "script delimages";
}

void TestWindow::shellRequests() {
    QFETCH(QString, control);
    QFETCH(QString, request);

    Activate(control);

    // Exactly one request per activation, with %1 replaced by the program folder.
    QCOMPARE(shell_->requests, QStringList{request.replace(QStringLiteral("%1"), form_->ProgramFolder())});
    QCOMPARE(shell_->programFolder, form_->ProgramFolder());
    QVERIFY(messages_->errors.isEmpty());
    QVERIFY(messages_->messages.isEmpty());
}

void TestWindow::unopenedIsNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("target"); // %1 is the program folder, %2 the report

    QTest::newRow("Help button") << "btHelp"
                                 << "%1helpfiles/helpscreen.htm";
    QTest::newRow("Help > Help") << "Help1"
                                 << "%1helpfiles/helpscreen.htm";
    QTest::newRow("Help > web site") << "Website1"
                                     << "www.brenlow.com";
    QTest::newRow("Generate Report") << "btReport"
                                     << "%2";
}

// With no program to open it, the user is told which file or address to open.
void TestWindow::unopenedIsNamed() {
    QFETCH(QString, control);
    QFETCH(QString, target);
    target.replace(QStringLiteral("%1"), form_->ProgramFolder())
        .replace(QStringLiteral("%2"), form_->ReportPath());

    // From here on, the shell reports that opening failed.
    shell_->opens = false;
    // The report button is only enabled after a run.
    if (control == QLatin1String("btReport"))
        Press("Button1");
    Activate(control);

    // Polled, because the report is opened after a delay.
    QTRY_COMPARE(messages_->messages.size(), 1);
    // The target stands on a line of its own within the message.
    QVERIFY2(messages_->messages.first().contains(u'\n' + target + u'\n'),
             qPrintable(messages_->messages.first()));
    QVERIFY(messages_->errors.isEmpty());
    if (control == QLatin1String("btReport"))
        QVERIFY(QFile::exists(target));
}

void TestWindow::exitEndsTheProgram() {
    // Queued so that Exit fires inside exec below, where quitting the application can end the
    // event loop.
    QTimer::singleShot(0, Get<QAction>("Exit1"), &QAction::trigger);
    QTimer giveUp; // in case it does not
    giveUp.setSingleShot(true);
    // Exits with 1 after five seconds, so a window that does not quit fails the test instead of
    // stalling it.
    connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    // A return of 0 means the program left through its own exit path.
    QCOMPARE(QApplication::exec(), 0);
    // Exit runs the delimages script on the way out.
    QCOMPARE(shell_->requests, QStringList{QStringLiteral("script delimages")});
}

void TestWindow::reportIsWrittenThenOpened() {
    Get<QLineEdit>("tbCompanyName")->setText(QStringLiteral("Acme & Söhne"));
    Press("Button1");
    // Switched after the run, so the report has to use the scheme in force when it is written.
    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("U.S."));
    Press("btReport");

    QCOMPARE(messages_->errors, QStringList());
    // init pointed TEMP at reportDir_, so the report is written there as report.htm.
    const QString report = reportDir_->filePath(QStringLiteral("report.htm"));
    QCOMPARE(form_->ReportPath(), report);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("Brenlow Tervex TX20"));
    QVERIFY(bytes.contains("Acme & S\xF6hne")); // Windows-1252
    QVERIFY(bytes.contains("176.00 \xB0"
                           "F")); // the hot supply, in the scheme now selected
    // No template placeholder is left unfilled.
    QVERIFY(!bytes.contains("{recommended}"));

    // The pictures' script first; the browser only after it has had a moment.
    QCOMPARE(shell_->requests, QStringList{QStringLiteral("script copyimages")});
    QTRY_COMPARE(shell_->requests, (QStringList{QStringLiteral("script copyimages"), "document " + report}));
}

void TestWindow::reportFolderThatCannotBeWritten() {
    // A name inside the temporary folder that is never created.
    const QString missing = reportDir_->filePath(QStringLiteral("gone"));
    const EnvironmentOverride tempOverride("TEMP", QFile::encodeName(missing));
    Start();
    Press("Button1");
    Press("btReport");

    // A single error that names the full path.
    QCOMPARE(messages_->errors, QStringList{"Cannot create file " + missing + "/report.htm."});
    // A timer started now fires after any the click could have started.
    QEventLoop pastTheDelay;
    QTimer::singleShot(kReportOpenDelayMs, &pastTheDelay, &QEventLoop::quit);
    pastTheDelay.exec();
    // Neither the images script nor the document was requested.
    QCOMPARE(shell_->requests, QStringList());
}

void TestWindow::reportFolderNotInUtf8() {
    const QByteArray folder = QFile::encodeName(reportDir_->path()) + "/r\xe9ports";
    // mkdir takes the raw bytes as they are, so the folder gets exactly that name.
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const EnvironmentOverride tempOverride("TEMP", folder);
    Start();
    Press("Button1");
    Press("btReport");

    QCOMPARE(messages_->errors, QStringList());
    // Checked through std::filesystem with the same raw bytes, so the file is found under its
    // undecoded name.
    QVERIFY(std::filesystem::is_regular_file(folder.toStdString() + "/report.htm"));
}

// Without a display that answers, the program says so in one line rather
// than with the toolkit's trace and an abort.
void TestWindow::noDisplay_data() {
    QTest::addColumn<QStringList>("environment"); // "NAME=value", or "NAME" to unset it
    const QStringList noWayland{"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    // Each row removes WAYLAND_DISPLAY, leaving DISPLAY as the only way to find a display; the
    // last row also fixes QT_QPA_PLATFORM to xcb.
    QTest::newRow("no display") << QStringList{"DISPLAY"} + noWayland;
    QTest::newRow("a display that does not answer") << QStringList{"DISPLAY=:4093"} + noWayland;
    QTest::newRow("a display name that names none") << QStringList{"DISPLAY=nowhere"} + noWayland;
    QTest::newRow("X asked for, a display that does not answer")
        << QStringList{"DISPLAY=:4093", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"};
}

void TestWindow::noDisplay() {
    QFETCH(QStringList, environment);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment) {
        // "NAME=value" is split at the first '=', and section(u'=', 1) keeps any later '=' in the
        // value; a bare name removes the variable.
        if (setting.contains(u'='))
            variables.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        else
            variables.remove(setting);
    }
    QProcess process;
    process.setProcessEnvironment(variables);
    // The macro TERVEX_EXE names the built program to run, with no arguments.
    process.start(QStringLiteral(TERVEX_EXE), QStringList());
    // Allows 20 seconds for the program to give up on the display and exit.
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // The whole standard error output has to be this one line and nothing more.
    QCOMPARE(
        QString::fromUtf8(process.readAllStandardError()),
        QStringLiteral("tervex: no display found. Run it on a desktop, under xvfb-run, or use tervex-size "
                       "for the same sizing without a window.\n"));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every test slot; the moc
// include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestWindow)
#include "test_window.moc"
