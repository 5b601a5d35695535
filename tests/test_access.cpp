// The window for the keyboard and for screen readers, on the offscreen
// platform: names and descriptions, captions as buddies, the order of Tab,
// the keys of menus and commands, the chart's readout, the schedule's
// refusals in words, the focus ring and the contrast of the page's texts.
#include "ApplyUnitScheme.h"
#include "ColourContrast.h"
#include "FocusRing.h"
#include "FrozenColumnsView.h"
#include "SchedulePage.h"
#include "ScheduleTableModel.h"
#include "TForm1.h"
#include "TSmartEdit.h"
#include "TextOutline.h"
#include "ValveChartWidget.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

// Each slot runs against the window that WindowFixture supplies. That window is form_, and Get
// fetches its children by object name, optionally cast to a type. The fixture also supplies a
// temporary folder in dir_ and a list of shell requests in shell_ that the tests read back.
class TestAccess : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsNamedFromTheEntryTable_data();
    void fieldsNamedFromTheEntryTable();
    void everyFocusableControlAndTabIsNamed();
    void captionsAreBuddiesOfTheirFields();
    void tabOrder_data();
    void tabOrder();
    void pageKeysFromEveryControl_data();
    void pageKeysFromEveryControl();
    void menuKeys_data();
    void menuKeys();
    void menuLettersDifferWithinEachMenu();
    void commandKeys();
    void resultsAnnounced();
    void chartReadoutByKeys_data();
    void chartReadoutByKeys();
    void refusedCellSaysWhy();
    void focusRingFollowsTheKeyboardOnly();
    void contrastRatio_data();
    void contrastRatio();
    void everyCaptionReadable();
    void helpPageListsTheKeys();

private:
    QTabWidget* Tabs() const { return Get<QTabWidget>("pcTabs"); }
    // Gives an empty string when the object has no accessible interface, so a check for a
    // non-empty name also fails on such objects.
    static QString NameOf(QObject* object) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(object);
        return access != nullptr ? access->text(QAccessible::Name) : QString();
    }
    // Presses Tab from the focused control until the focus is back, and
    // gives the controls it passed.
    QStringList TabRound(Qt::Key key = Qt::Key_Tab) const;
};

// The keys go to the active window.
void TestAccess::init() {
    Init();
    form_->activateWindow();
    // A failure here stops the test function before any key is sent, so no key test runs against a
    // window that lacks the keyboard.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestAccess::cleanup() {
    Cleanup();
}

// The starting control is never in the list, because the round stops as soon as the focus returns
// to it. Each press goes to whatever widget holds the focus at that moment, not to the starting
// one.
QStringList TestAccess::TabRound(Qt::Key key) const {
    QStringList passed;
    QWidget* first = QApplication::focusWidget();
    // The cap of 60 presses keeps a chain that never returns from looping forever.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* now = QApplication::focusWidget();
        if (now == first)
            return passed;
        passed << now->objectName();
    }
    // The marker makes the comparison fail while still showing every control the chain passed.
    return passed << QStringLiteral("(no way back)");
}

// Each row has a field's object name, its accessible name, and its description in metric and in
// U.S. units.
void TestAccess::fieldsNamedFromTheEntryTable_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("metric");
    QTest::addColumn<QString>("us");

    QTest::newRow("cold pressure") << "tbColdPressureSpec"
                                   << "Cold supply pressure"
                                   << "bar, 0 to 16"
                                   << "psi, 0 to 232";
    QTest::newRow("hot temperature") << "tbHotTempSpec"
                                     << "Hot supply temperature"
                                     << "°C, 0 to 100"
                                     << "°F, 32 to 212";
    QTest::newRow("allowable drop") << "tbColdPDrop"
                                    << "Cold allowable drop"
                                    << "%, 0 to 100"
                                    << "%, 0 to 100";
    QTest::newRow("required flow") << "tbOutFlowSpec"
                                   << "Required flow"
                                   << "lpm, 0 to 9000"
                                   << "U.S. gpm, 0 to 2368";
    QTest::newRow("outlet maximum") << "tbOutTempMax"
                                    << "Maximum outlet temperature"
                                    << "°C, 0 to 100"
                                    << "°F, 32 to 212";
    // Result fields have no range, so their description is the unit alone. The angle reads the
    // same in both systems.
    QTest::newRow("result, no range") << "tbActualFlow"
                                      << "Actual flow"
                                      << "lpm"
                                      << "U.S. gpm";
    QTest::newRow("angle") << "tbAngle"
                           << "Operating angle"
                           << "°"
                           << "°";
}

// Name from the entry table, unit and range from the field, and a switch of
// units is heard as well as seen.
void TestAccess::fieldsNamedFromTheEntryTable() {
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, metric);
    QFETCH(QString, us);
    // Get takes a C string, so the row's name goes through UTF-8 for the lookup.
    auto* edit = Get<TSmartEdit>(field.toUtf8().constData());
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(edit);
    QCOMPARE(access->text(QAccessible::Name), name);
    QCOMPARE(access->text(QAccessible::Description), metric);
    // The units are switched by the combo box's visible text. Switching back to metric checks that
    // the description follows the change both ways, not only away from the starting units.
    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("U.S."));
    QCOMPARE(access->text(QAccessible::Description), us);
    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("Metric"));
    QCOMPARE(access->text(QAccessible::Description), metric);
}

// On every page: each control that takes the focus, and each tab, has a name.
void TestAccess::everyFocusableControlAndTabIsNamed() {
    // Only visible tabs are collected, so a hidden page's tab does not count toward the expected
    // list.
    QTabBar* bar = Tabs()->tabBar();
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    QStringList tabNames;
    for (int i = 0; i < tabs->childCount(); ++i) {
        if (bar->isTabVisible(i))
            tabNames << tabs->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(tabNames, (QStringList{"Plant Info", "Company Details", "Chart", "Models", "Schedule"}));
    QVERIFY(!NameOf(bar).isEmpty());
    // Each visible page is made current in turn, because controls on other pages are not visible
    // and the filter below would skip them.
    for (int page = 0; page < Tabs()->count(); ++page) {
        if (!Tabs()->isTabVisible(page))
            continue;
        Tabs()->setCurrentIndex(page);
        QVERIFY(!Tabs()->tabToolTip(page).isEmpty());
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            // Only visible widgets that take focus by Tab are checked. Top-level windows are left
            // out.
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) || widget->isWindow())
                continue;
            QVERIFY2(!NameOf(widget).isEmpty(),
                     qPrintable(QStringLiteral("%1 on page %2").arg(widget->objectName()).arg(page)));
        }
    }
}

// A caption names the field right of it on its line; a screen reader reads
// it from there, and its letter, where it has one, goes to the field.
void TestAccess::captionsAreBuddiesOfTheirFields() {
    int checked = 0;
    // For each line edit on the two entry pages, the caption searched for is a non-empty label
    // that ends at or before the field's left edge, with its vertical centre inside the field's
    // height.
    for (QWidget* page : {Get("tsPlant"), Get("tsOptions")}) {
        const QList<QLabel*> captions = page->findChildren<QLabel*>();
        for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
            const QRect at = field->geometry();
            QLabel* nearest = nullptr;
            for (QLabel* caption : captions) {
                const QRect c = caption->geometry();
                if (caption->text().isEmpty() || c.right() > at.left() || c.center().y() < at.top() ||
                    c.center().y() > at.bottom())
                    continue;
                // Among those labels, the one whose right edge lies furthest right is kept, which
                // is the closest caption on the left. For example, with labels ending at 80 and
                // 150 and a field starting at 160, the label ending at 150 wins.
                if (nearest == nullptr || c.right() > nearest->geometry().right())
                    nearest = caption;
            }
            QVERIFY2(nearest != nullptr, qPrintable(field->objectName()));
            QVERIFY2(nearest->buddy() == field,
                     qPrintable(field->objectName() + u' ' + nearest->objectName()));
            ++checked;
        }
    }
    // The fixed count of 15 Plant Info fields plus 9 Company Details fields keeps the test from
    // passing when fewer fields are found.
    QCOMPARE(checked, 15 + 9);
    // The units selector is a combo box, not a line edit, so the loop above misses it and it is
    // checked on its own.
    QCOMPARE(Get<QLabel>("stSelectUnits")->buddy(), Get("cbUnits"));
    // The one letter the design gives a caption.
    QTest::keyClick(form_.get(), Qt::Key_V, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Get("tbRecommendedValve"));
}

void TestAccess::tabOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("from");
    // The list never contains `from` itself, because TabRound leaves out the control it starts
    // from.
    QTest::addColumn<QStringList>("order"); // after `from`, until the focus is back there

    // Read after every page: the disclaimer under it, then the tabs beside it.
    const QStringList window{"RichEdit2", "qt_tabwidget_tabbar"};
    QTest::newRow("Plant Info") << "tsPlant"
                                << "cbUnits"
                                << QStringList{"tbColdPressureSpec", "tbColdTempSpec", "tbColdPDrop",
                                               "tbHotPressureSpec",  "tbHotTempSpec",  "tbHotPDrop",
                                               "tbOutFlowSpec",      "tbOutTempMax",   "tbOutTempSpec",
                                               "tbOutTempMin",       "Button1",        "btHelp"} +
                                       window;
    QTest::newRow("Company Details") << "tsOptions"
                                     << "tbApplication"
                                     << QStringList{"tbEngineer", "tbCompanyName", "tbAddress1", "tbAddress2",
                                                    "tbContact",  "tbPhone",       "tbEmail",    "tbDate"} +
                                            window;
    QTest::newRow("Chart") << "tsChart"
                           << "chartView" << window;
    // On the schedule page the table hands Tab on to the disclaimer and the tabs first. The page's
    // own buttons and filters come after them, and then the table again.
    QTest::newRow("Schedule") << "tsSchedule"
                              << "tvSchedule" << window + QStringList{"btAddCase", "tbTagFilter", "cbShown"};
}

// Real presses of Tab and Shift+Tab: the page's reading order, then the
// disclaimer and the tabs, and back; the schedule's table lets Tab go.
void TestAccess::tabOrder() {
    QFETCH(QString, page);
    QFETCH(QString, from);
    QFETCH(QStringList, order);
    // The page is made current first, so that the control given in `from` is visible and can take
    // the focus.
    Tabs()->setCurrentWidget(Get(page.toUtf8().constData()));
    Get(from.toUtf8().constData())->setFocus(Qt::TabFocusReason);
    QCOMPARE(TabRound(), order);
    // The backward round starts where the forward one ended, which is `from` again. Shift+Tab must
    // then visit the same controls in reverse. For the chart, the forward order RichEdit2 then the
    // tab bar becomes the tab bar then RichEdit2.
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    QCOMPARE(TabRound(Qt::Key_Backtab), back);
}

// Each row has a page, a control on it, and the pages Ctrl+Tab and Ctrl+Shift+Tab should reach
// from there. At either end the pages wrap: Plant Info goes back to Schedule, and Schedule goes on
// to Plant Info.
void TestAccess::pageKeysFromEveryControl_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::newRow("units selector") << "tsPlant"
                                    << "cbUnits"
                                    << "tsOptions"
                                    << "tsSchedule";
    QTest::newRow("entry field") << "tsPlant"
                                 << "tbColdPressureSpec"
                                 << "tsOptions"
                                 << "tsSchedule";
    QTest::newRow("chart") << "tsChart"
                           << "chartView"
                           << "tsModels"
                           << "tsOptions";
    QTest::newRow("schedule table") << "tsSchedule"
                                    << "tvSchedule"
                                    << "tsPlant"
                                    << "tsModels";
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages whichever control has the
// focus, past the hidden listing page.
void TestAccess::pageKeysFromEveryControl() {
    QFETCH(QString, page);
    QFETCH(QString, control);
    QFETCH(QString, next);
    QFETCH(QString, previous);
    // The first tuple casts its modifier explicitly so that both tuples have the same type and can
    // share one initializer list. Shift+Tab arrives as Key_Backtab, which is why the second tuple
    // uses that key.
    for (const auto& [modifiers, key, to] :
         {std::tuple{Qt::KeyboardModifiers(Qt::ControlModifier), Qt::Key_Tab, next},
          std::tuple{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab, previous}}) {
        // Each direction starts again from the same page and control, so the second press does not
        // depend on where the first one left the tabs.
        Tabs()->setCurrentWidget(Get(page.toUtf8().constData()));
        Get(control.toUtf8().constData())->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCOMPARE(Tabs()->currentWidget()->objectName(), to);
    }
}

void TestAccess::menuKeys_data() {
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+F") << QKeyCombination(Qt::AltModifier, Qt::Key_F) << "File1";
    QTest::newRow("Alt+H") << QKeyCombination(Qt::AltModifier, Qt::Key_H) << "Help2";
    // F10 with no modifier opens the first menu on the bar, so it expects the same menu as Alt+F.
    QTest::newRow("F10") << QKeyCombination(Qt::NoModifier, Qt::Key_F10) << "File1";
}

// The menus open from the keyboard on any page, wherever the focus is.
void TestAccess::menuKeys() {
    QFETCH(QKeyCombination, key);
    QFETCH(QString, menu);
    for (const char* page : {"tsPlant", "tsSchedule"}) {
        Tabs()->setCurrentWidget(Get(page));
        // The key goes to whatever control the page change left focused, not to one the test
        // chooses.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        // QTRY_COMPARE waits for the popup, which may appear only after events are processed.
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        QTRY_COMPARE(QApplication::activePopupWidget(), Get<QMenu>(menu.toUtf8().constData()));
        // If Escape leaves a popup open, it is closed directly. The wait then makes sure no menu
        // is still open when the next page is tried.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (QApplication::activePopupWidget() != nullptr)
            QApplication::activePopupWidget()->close();
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }
}

// Every item can be picked by a letter of its own, the web site too.
void TestAccess::menuLettersDifferWithinEachMenu() {
    QStringList bar;
    // Letters only need to differ within one menu. The same letter may appear in two different
    // menus.
    for (QAction* menu : form_->menuBar()->actions()) {
        // QKeySequence::mnemonic gives the Alt sequence of the ampersand letter in the text, or an
        // empty sequence when there is none.
        bar << QKeySequence::mnemonic(menu->text()).toString();
        QSet<QString> letters;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QString letter = QKeySequence::mnemonic(item->text()).toString();
            QVERIFY2(!letter.isEmpty(), qPrintable(item->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
            letters.insert(letter);
        }
    }
    // The menu bar must hold exactly these two menus, in this order.
    QCOMPARE(bar, (QStringList{"Alt+F", "Alt+H"}));
}

// F5 sizes and Ctrl+R writes the report from anywhere on the sizing page,
// and nowhere else.
void TestAccess::commandKeys() {
    auto* recommended = Get<QLineEdit>("tbRecommendedValve");
    Tabs()->setCurrentWidget(Get("tsSchedule"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(recommended->text(), QStringLiteral("???"));

    Tabs()->setCurrentWidget(Get("tsPlant"));
    Get("tbOutFlowSpec")->setFocus();
    // Only the first sequence of the sizing key is sent, and only its key, without modifiers.
    QTest::keyClick(QApplication::focusWidget(), TForm1::kUpdateResultsKey[0].key());
    QTRY_COMPARE(recommended->text(), QStringLiteral("Brenlow Tervex TX20"));
    // The key takes the focus to the button, which then says the results.
    QCOMPARE(QApplication::focusWidget(), Get("Button1"));
    // The report button must already be enabled after sizing, or the report key would have nothing
    // to act on.
    QVERIFY(Get<QPushButton>("btReport")->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), TForm1::kGenerateReportKey[0].key(),
                    TForm1::kGenerateReportKey[0].keyboardModifiers());
    // The report shows up as a "document" request with the report's path in the fixture's shell
    // list. The file must also exist on disk.
    QTRY_VERIFY(shell_.requests.contains(QStringLiteral("document ") + form_->ReportPath()));
    QVERIFY(QFile::exists(form_->ReportPath()));
}

// The results are said by the button that asked for them.
void TestAccess::resultsAnnounced() {
    Get("Button1")->setFocus(Qt::TabFocusReason);
    // Space activates the focused push button, which is the keyboard way of pressing it.
    QTest::keyClick(Get("Button1"), Qt::Key_Space);
    QTRY_VERIFY(Get<QLineEdit>("tbRecommendedValve")->text() != QStringLiteral("???"));
    const QString said =
        QAccessible::queryAccessibleInterface(Get("Button1"))->text(QAccessible::Description);
    QVERIFY2(said.contains(QStringLiteral("Recommended valve: Brenlow Tervex TX20")), qPrintable(said));
    // The expected text is built from the fields' current contents, so only the valve's name is
    // fixed in the test. The flow is expected with its metric unit.
    QVERIFY2(said.contains(QStringLiteral("Actual flow: ") + Get<QLineEdit>("tbActualFlow")->text() +
                           QStringLiteral(" lpm")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Operating angle: ") + Get<QLineEdit>("tbAngle")->text()),
             qPrintable(said));
}

void TestAccess::chartReadoutByKeys_data() {
    QTest::addColumn<QList<QKeyCombination>>("keys");
    // A signed figure counts from the operating angle rounded toward the direction of travel. With
    // an operating angle of 160.01°, Right gives 161, Left twice gives 159, Shift+Right gives 170
    // and PageDown gives 151.
    QTest::addColumn<QString>("to"); // "min", "max" or degrees from the operating angle, rounded
    const auto k = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return QKeyCombination(modifiers, key);
    };
    QTest::newRow("none") << QList<QKeyCombination>{} << "0";
    QTest::newRow("Right") << QList{k(Qt::Key_Right)} << "+1";
    QTest::newRow("Left twice") << QList{k(Qt::Key_Left), k(Qt::Key_Left)} << "-2";
    QTest::newRow("Shift+Right") << QList{k(Qt::Key_Right, Qt::ShiftModifier)} << "+10";
    QTest::newRow("PageDown") << QList{k(Qt::Key_PageDown)} << "-10";
    QTest::newRow("Home") << QList{k(Qt::Key_Home)} << "min";
    // Right after End must stay at the maximum, so the readout does not move past the plot's end.
    QTest::newRow("End, then further") << QList{k(Qt::Key_End), k(Qt::Key_Right)} << "max";
}

// The readout starts at the operating angle and moves by whole degrees; it
// is the chart's description, so a screen reader reads what is drawn.
void TestAccess::chartReadoutByKeys() {
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, to);
    // The chart has an operating angle only after a sizing run, so one is done first.
    Get<QPushButton>("Button1")->click();
    const double operating = form_->LastRun()->angle;
    Tabs()->setCurrentWidget(Get("tsChart"));
    auto* chart = Get<ValveChartWidget>("chartView");
    chart->setFocus(Qt::TabFocusReason);
    QVERIFY(chart->hasFocus());
    for (const QKeyCombination& key : keys)
        QTest::keyClick(chart, key.key(), key.keyboardModifiers());
    // After any keys the readout must hold an angle, so the row with no keys shows that it starts
    // set.
    const std::optional<double> angle = chart->ReadoutAngle();
    QVERIFY(angle.has_value());
    const ChartFigure::Plot& plot = chart->Figure()->kvPlot;
    if (to == QLatin1String("min"))
        QCOMPARE(*angle, plot.xMin);
    else if (to == QLatin1String("max"))
        QCOMPARE(*angle, plot.xMax);
    else if (to == QLatin1String("0"))
        QVERIFY(std::abs(*angle - operating) < 1e-6);
    else
        QCOMPARE(*angle, to.startsWith(u'+') ? std::floor(operating) + to.toDouble()
                                             : std::ceil(operating) + to.toDouble());
    // The angle goes through the plot's X before ReadoutAt is asked for the text at that place.
    // That text must be the chart's accessible description word for word.
    const QString readout = chart->ReadoutAt(plot.X(*angle));
    QVERIFY(!readout.isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description), readout);
}

// A refused entry says so, and why, to a screen reader as the table shows it.
void TestAccess::refusedCellSaysWhy() {
    // A two-row schedule, with tags V-1 and V-2, is written to the temporary folder and opened.
    // This gives the table real rows to edit.
    const QString path = dir_->filePath(QStringLiteral("valves.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("tag,flow\nV-1,500\nV-2,600\n");
    file.close();
    SchedulePage* page = form_->Schedule();
    QVERIFY(page->OpenFile(path));
    // The column is the cold pressure entry, counted from the model's first entry column.
    const int column = ScheduleTableModel::FirstEntry + int(Entry::ColdPressure);
    // The edit goes through the model's setData, as a cell editor would. A non-empty Refusal for
    // that cell shows the value was refused.
    page->Model()->setData(page->Model()->index(1, column), QStringLiteral("17"), Qt::EditRole);
    const QString reason = QString::fromStdString(page->Model()->Refusal(1, column));
    QVERIFY(!reason.isEmpty());

    QTableView* view = page->View();
    // The view shows rows through the proxy, so the edited row is mapped to its place there. The
    // column is passed to cellAt unchanged.
    const QModelIndex shown = page->Proxy()->mapFromSource(page->Model()->index(1, column));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Valve schedule"));
    QAccessibleInterface* cell = table->tableInterface()->cellAt(shown.row(), column);
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("17, not taken"));
    QVERIFY2(cell->text(QAccessible::Description).contains(reason),
             qPrintable(cell->text(QAccessible::Description)));
    // Its good neighbour is just its value.
    QAccessibleInterface* good = table->tableInterface()->cellAt(
        shown.row() == 0 ? 1 : 0, view->horizontalHeader()->visualIndex(column));
    QVERIFY(!good->text(QAccessible::Name).contains(QStringLiteral("not taken")));

    // Their colours read too: the refused one on its pink, the default in grey on white.
    for (int row : {0, 1}) {
        const QModelIndex index = page->Model()->index(row, column);
        const QColor text = index.data(Qt::ForegroundRole).value<QBrush>().color();
        const QVariant fill = index.data(Qt::BackgroundRole);
        const QColor back = fill.isValid() ? fill.value<QBrush>().color() : QColor(Qt::white);
        QVERIFY2(ContrastRatio(text, back) >= kTextContrast, qPrintable(text.name() + u' ' + back.name()));
    }
}

// The page looks as designed until the keyboard moves the focus; a mouse
// press takes the ring away again.
void TestAccess::focusRingFollowsTheKeyboardOnly() {
    // The ring is looked up as a child of the window. Around gives the widget it currently
    // surrounds, or null.
    auto* ring = form_->findChild<FocusRing*>();
    QVERIFY(ring != nullptr);
    QCOMPARE(ring->Around(), nullptr);
    // The ring appears only once Tab has moved the focus, and it moves on with each further Tab.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(ring->Around(), Get("tbColdPressureSpec"));
    const QRect around = ring->geometry();
    // The ring's rectangle must enclose the field's rectangle and be strictly larger than it.
    QVERIFY(around.contains(Get("tbColdPressureSpec")->geometry()));
    QVERIFY(around != Get("tbColdPressureSpec")->geometry());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(ring->Around(), Get("tbColdTempSpec"));
    // A mouse click moves the focus as well, but it must clear the ring instead of moving it.
    QTest::mouseClick(Get("tbHotTempSpec"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Get("tbHotTempSpec"));
    QCOMPARE(ring->Around(), nullptr);
}

void TestAccess::contrastRatio_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // Each row has two colours and their expected ratio, checked to within 0.005. Swapping the
    // colours must give the same ratio, and any colour against itself gives 1.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
    QTest::newRow("order does not matter") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("aqua on button grey") << QColor(Qt::cyan) << QColor(0xef, 0xef, 0xef) << 1.09;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.00;
    QTest::newRow("grey 767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void TestAccess::contrastRatio() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.005, qPrintable(QString::number(ContrastRatio(a, b))));
    // The darker shade keeps the hue and is the lightest that reaches the ratio.
    const QColor darker = DarkerOfHue(a, Qt::white, kTextContrast);
    QVERIFY(ContrastRatio(darker, Qt::white) >= kTextContrast);
    // Qt gives greys no hue, so the hue is compared only for saturated colours.
    if (a.hsvSaturation() > 0)
        QCOMPARE(darker.hsvHue(), a.hsvHue());
    // The shade must be the lightest that works: one step more of HSV value must fall short of the
    // ratio. This is skipped when `a` already met the ratio and came back unchanged, and when the
    // shade is black.
    if (darker != a && darker != QColor(Qt::black)) {
        const QColor lighter = QColor::fromHsv(darker.hsvHue(), darker.hsvSaturation(), darker.value() + 1);
        QVERIFY(ContrastRatio(lighter, Qt::white) < kTextContrast);
    }
}

// Every caption of the sizing page and the Help button: its text stands out
// from its background, or from the edge drawn round its letters, which is of
// a hue already there; the edge is really drawn. The warning line is a
// darker red.
void TestAccess::everyCaptionReadable() {
    QList<QWidget*> texts{Get("btHelp")};
    // Only Plant Info labels whose autoSize property is true are checked, together with the Help
    // button.
    for (QLabel* caption : Get("tsPlant")->findChildren<QLabel*>()) {
        if (caption->property("autoSize").toBool())
            texts << caption;
    }
    int edged = 0;
    for (QWidget* text : texts) {
        const QColor fore = TextOutline::TextColour(text);
        const QColor back = TextOutline::BackgroundColour(text);
        // Only a TextOutline that is a direct child counts as the text's edge. Without one, the
        // text is compared with its background alone.
        auto* outline = text->findChild<TextOutline*>(QString(), Qt::FindDirectChildrenOnly);
        const QString what = QStringLiteral("%1: %2 on %3, %4")
                                 .arg(text->objectName(), fore.name(), back.name())
                                 .arg(ContrastRatio(fore, back), 0, 'f', 2);
        if (outline == nullptr) {
            QVERIFY2(ContrastRatio(fore, back) >= kTextContrast, qPrintable(what));
            continue;
        }
        ++edged;
        const QColor edge = outline->Edge();
        QVERIFY2(ContrastRatio(fore, edge) >= kTextContrast, qPrintable(what + u' ' + edge.name()));
        // The edge must contrast with the text. Its hue must match either the text's hue or the
        // background's hue.
        QVERIFY2(edge.hsvHue() == fore.hsvHue() || edge.hsvHue() == back.hsvHue(), qPrintable(what));
        // The widget is rendered to an image to prove the edge is really painted, not just
        // configured.
        const QImage shot = text->grab().toImage();
        int edgePixels = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel(shot.pixel(x, y));
                // A pixel counts as edge colour when the summed red, green and blue differences
                // from the edge are under 24. A pixel off by 10, 5 and 8 counts; one off by 10, 10
                // and 5 does not.
                edgePixels += std::abs(pixel.red() - edge.red()) + std::abs(pixel.green() - edge.green()) +
                                          std::abs(pixel.blue() - edge.blue()) <
                                      24
                                  ? 1
                                  : 0;
            }
        }
        // More than 10 such pixels must be found.
        QVERIFY2(edgePixels > 10, qPrintable(what));
    }
    // At least one outlined text must have been checked, so the outline branch is not passed over
    // in silence.
    QVERIFY(edged > 0);
    auto* warning = Get<QTextEdit>("RichEdit1");
    const QColor red = warning->palette().color(QPalette::Text);
    // A hue of 0 is red in Qt's HSV, so the warning keeps its red hue while it is darkened.
    QCOMPARE(red.hsvHue(), 0);
    QVERIFY2(ContrastRatio(red, Qt::white) >= kTextContrast, qPrintable(red.name()));
}

// The help page beside the program lists the keys of the two commands.
void TestAccess::helpPageListsTheKeys() {
    // The help page is read from the helpfiles folder under the program's folder. A failure to
    // open it reports the full file name.
    QFile help(form_->ProgramFolder() + QStringLiteral("helpfiles/helpscreen.htm"));
    QVERIFY2(help.open(QIODevice::ReadOnly), qPrintable(help.fileName()));
    const QString page = QString::fromUtf8(help.readAll());
    // Each key is searched in its portable text form inside a kbd element. F10 must be listed too,
    // beside the two command keys.
    for (const QKeySequence& key :
         {TForm1::kUpdateResultsKey, TForm1::kGenerateReportKey, QKeySequence(Qt::Key_F10)})
        QVERIFY2(page.contains(QStringLiteral("<kbd>%1</kbd>").arg(key.toString())),
                 qPrintable(key.toString()));
}

// QTEST_MAIN builds the application object that the widget tests need.
QTEST_MAIN(TestAccess)
#include "test_access.moc"
