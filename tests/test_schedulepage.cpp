// The schedule page of the window, driven as a user drives it: cells typed
// into, rows added, copied, deleted and opened in the sizing page, edits
// undone, files opened and saved, data sheets written, and every figure as
// tervex-size gives it for the same file.
#include "CsvRecords.h"
#include "Exact.h"
#include "FrozenColumnsView.h"
#include "HeapInUse.h"
#include "LongSchedule.h"
#include "MixedSchedule.h"
#include "PdfTools.h"
#include "SchedulePage.h"
#include "ScheduleTableModel.h"
#include "SizingEngine.h"
#include "TestSupport.h"
#include "UnitScheme.h"
#include "WindowFixture.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

namespace {

using Model = ScheduleTableModel;

// Returns the file's bytes, or the marker "(missing)" when the file cannot be opened, so that a
// comparison against expected bytes fails with something readable instead of matching against an
// empty array.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// Each slot works on the window reached through form_, with message boxes and file dialogs
// answered by the scripted values in messages_ and dialogs_. Rows are always addressed by their
// place in the source model, in file order, unless a helper says otherwise.
class TestSchedulePage : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and cleanup after it, so each test starts from
    // a window set up anew by Init and never sees the last test's schedule, undo steps or answers.
    void init() { Init(); }
    void cleanup() { Cleanup(); }

    void editSizesTheRow_data();
    void editSizesTheRow();
    void refusedEntryIsMarked_data();
    void refusedEntryIsMarked();
    void badCellsOfTheFileAreMarked();
    void undoRedo();
    void addTheSizingPageCase();
    void openInSizingPage_data();
    void openInSizingPage();
    void unsavedChanges_data();
    void unsavedChanges();
    void exitAsksOnce();
    void saveNoticesChangesElsewhere_data();
    void saveNoticesChangesElsewhere();
    void sameAsCommandLine_data();
    void sameAsCommandLine();
    void savedAsTheCommandLineReadsIt();
    void dataSheetsForAll();
    void dataSheetsCancelled();
    void sortAndFilter();
    void modelKeepsItsContract();
    void newFileStartsAtTheTop();
    void deleteKeyClearsCells();
    void roomToWork();
    void everyShortcutIsLive();
    void sizingPageRoundTrip();
    void droppedFileOpens();
    void paste_data();
    void paste();
    void copyPasteRoundTrip();
    void showOnly_data();
    void showOnly();
    void emptyAndRepeatedTagsMarked();
    void longScheduleTakesAFewHundredBytesARow();

private:
    // Creates or replaces name in the test's temporary folder and returns its full path. Writing
    // the same name twice replaces the content, which saveNoticesChangesElsewhere uses to stand
    // for another program changing the file.
    QString Write(const QString& name, const QByteArray& bytes) const;
    // Always writes to open.csv, so each call replaces the last one's file; roomToWork expects
    // that name in the window title.
    void Open(const QByteArray& bytes);
    SchedulePage* Page() const { return form_->Schedule(); }
    Model* Table() const { return Page()->Model(); }
    // Reads through the source model, not the proxy, so sorting and filtering never change which
    // valve a row number means.
    QVariant Cell(int row, int column, int role = Qt::DisplayRole) const {
        return Table()->data(Table()->index(row, column), role);
    }
    // Types into a cell through its editor, as a user does, and commits with Enter.
    void Type(int row, int column, const QString& text) const;
    // Selects the rows of the table as shown.
    void Select(const QList<int>& rows) const;
    // Finds the QAction by its object name and triggers it, as its menu entry or shortcut would,
    // without needing the widget that holds it to have focus.
    void Trigger(const char* action) const;
    // Returns one "tag flow" string per valve, e.g. "V-1 100", using the flow text as stored, so
    // an emptied flow gives "V-1 " rather than the displayed default.
    QStringList Rows() const;
};

QString TestSchedulePage::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = dir_->filePath(name);
    QFile file(path);
    // A short write counts as a failure too: a file holding only part of the bytes would make
    // every later comparison test the wrong thing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestSchedulePage::Open(const QByteArray& bytes) {
    QVERIFY(form_->OpenSchedule(Write(QStringLiteral("open.csv"), bytes)));
    // Opening a schedule must bring the schedule page forward; each test that calls Open relies on
    // the page's view being the one shown.
    QCOMPARE(Get<QTabWidget>("pcTabs")->currentWidget(), Page());
}

void TestSchedulePage::Type(int row, int column, const QString& text) const {
    QTableView* view = Page()->View();
    // The view shows the proxy, so the source cell is mapped to where it is shown now; after
    // sorting or filtering, source row 0 may sit anywhere in the view, or nowhere.
    const QModelIndex index = Page()->Proxy()->mapFromSource(Table()->index(row, column));
    view->setCurrentIndex(index);
    // Opens the cell's editor the way a double click or F2 would, so the text goes through the
    // same delegate and checks as a user's typing.
    view->edit(index);
    // A frozen column's cell is edited in the frozen part.
    QWidget* widget = view->indexWidget(index) != nullptr ? view->indexWidget(index)
                                                          : Page()->View()->FrozenPart()->indexWidget(index);
    auto* editor = qobject_cast<QLineEdit*>(widget);
    // qobject_cast gives null when the editor is not a line edit, or when neither part of the view
    // made one; QVERIFY2 then stops the helper with that message.
    QVERIFY2(editor != nullptr, "no line editor");
    // Clearing first makes the typed text replace the cell rather than being added to the text the
    // editor opens with.
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text by a queued call
}

// The row numbers are view rows, after any sort or filter, unlike Cell and Type, which take source
// rows.
void TestSchedulePage::Select(const QList<int>& rows) const {
    QTableView* view = Page()->View();
    view->clearSelection();
    for (int row : rows) {
        // Selecting column 0 with the Rows flag selects whole rows, as clicking a row heading
        // does, so row actions see every cell of the row.
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // NoUpdate moves the current index without changing the selection just made; for an empty list
    // rows.value(0) gives row 0.
    view->selectionModel()->setCurrentIndex(view->model()->index(rows.value(0), 0),
                                            QItemSelectionModel::NoUpdate);
}

void TestSchedulePage::Trigger(const char* action) const {
    Get<QAction>(action)->trigger();
}

// Tag and flow of every valve, in file order.
QStringList TestSchedulePage::Rows() const {
    QStringList rows;
    for (int row = 0; row < Table()->rowCount(); ++row)
        rows << Cell(row, Model::Tag).toString() + u' ' +
                    QString::fromStdString(Table()->CellText(row, Model::FirstEntry + int(Entry::OutFlow)));
    return rows;
}

// typed is written in the regional form and kept is the same value in the file's own decimal form;
// model is the recommendation expected after the edit.
void TestSchedulePage::editSizesTheRow_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("regional");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // as the file has it
    QTest::addColumn<QString>("model");
    QTest::newRow("flow") << QByteArray("tag,flow\nV-1,100\n") << "."
                          << "500"
                          << "500"
                          << "Brenlow Tervex TX50";
    // A regional comma lets the user type "500,5", but the file writes points, so the cell stores
    // "500.5".
    QTest::newRow("regional comma") << QByteArray("tag,flow\nV-1,100\n") << ","
                                    << "500,5"
                                    << "500.5"
                                    << "Brenlow Tervex TX50";
    // The reverse: a semicolon file writes decimal commas, so "500.5" typed under a regional point
    // is stored as "500,5".
    QTest::newRow("file with decimal commas") << QByteArray("tag;flow\nV-1;100\n") << "."
                                              << "500.5"
                                              << "500,5"
                                              << "Brenlow Tervex TX50";
    // Emptying the flow stores empty text; the row then sizes on the default flow instead of 9000,
    // and the recommended model changes with it.
    QTest::newRow("emptied: the default") << QByteArray("tag,flow\nV-1,9000\n") << "."
                                          << ""
                                          << ""
                                          << "Brenlow Tervex TX20";
}

// A typed entry sizes its row at once, exactly as the row sizes from a file.
void TestSchedulePage::editSizesTheRow() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, regional);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, model);
    const SeparatorScope scope(regional);
    Open(csv);
    const int flow = Model::FirstEntry + int(Entry::OutFlow);
    Type(0, flow, typed);
    // The stored text must be in the file's own form, whatever separator the user typed.
    QCOMPARE(QString::fromStdString(Table()->CellText(0, flow)), kept);
    QCOMPARE(Cell(0, Model::Recommended).toString(), model);
    // An emptied cell displays its default value, not empty text, so the typed text is compared
    // only when there was some.
    if (!typed.isEmpty())
        QCOMPARE(Cell(0, flow).toString(), typed);
    // Sizing the stored row afresh must give bit for bit what the table computed while editing, so
    // editing cannot take a different path from reading a file.
    const ValveResult fromFile = SizeScheduleRow(Table()->Row(0), MetricScheme());
    QCOMPARE(Exact(Table()->Result(0).ActualFlow()), Exact(fromFile.ActualFlow()));
    // One typed entry is one undo step, and that step is what makes the page count as modified.
    QCOMPARE(Page()->UndoStack()->count(), 1);
    QVERIFY(Page()->IsModified());
}

void TestSchedulePage::refusedEntryIsMarked_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    // good is typed after the refused text and must clear the mark.
    QTest::addColumn<QString>("good"); // taken after it
    QTest::newRow("not a number") << Model::FirstEntry + int(Entry::OutFlow) << "abc"
                                  << "\"abc\" is not a number"
                                  << "400";
    // The range ends at 16 bar, so 17 is refused and 16, the bound itself, is taken.
    QTest::newRow("above the range") << Model::FirstEntry + int(Entry::ColdPressure) << "17"
                                     << "17 is outside the allowed range [0 ... 16] bar"
                                     << "16";
    // In a comma-separated file that writes decimal points, "100,5" is not a number, and "100.5"
    // is taken.
    QTest::newRow("the other decimal separator") << Model::FirstEntry + int(Entry::OutFlow) << "100,5"
                                                 << "\"100,5\" is not a number"
                                                 << "100.5";
    // A U.S. row checks its entries in its own units, so the hot temperature is tested against 32
    // to 212 °F: 250 is refused, 212 is taken.
    QTest::newRow("the row's own units") << Model::FirstEntry + int(Entry::HotTemp) << "250"
                                         << "250 is outside the allowed range [32 ... 212] °F"
                                         << "212";
}

// A refused entry stays in sight, marked, with the reason; the row keeps its
// last good value and its results, and nothing is there to undo.
void TestSchedulePage::refusedEntryIsMarked() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, good);
    // Only the hot-temperature case needs a U.S. row, so that its limits are in °F; every other
    // case uses a metric row with a flow of 500.
    Open(column == Model::FirstEntry + int(Entry::HotTemp) ? "tag,units,flow\nV-1,U.S.,26.42\n"
                                                           : "tag,flow\nV-1,500\n");
    const QString before = Cell(0, Model::Flow).toString();
    const std::string kept = Table()->CellText(0, column);
    Type(0, column, typed);
    // The refused text stays in sight in the cell, so the user can see what was typed and correct
    // it.
    QCOMPARE(Cell(0, column).toString(), typed);
    QCOMPARE(QString::fromStdString(Table()->Refusal(0, column)), reason);
    QVERIFY(Cell(0, column, Qt::ToolTipRole).toString().contains(reason));
    QVERIFY(Cell(0, column, Qt::BackgroundRole).value<QBrush>().style() != Qt::NoBrush);
    // Marked apart from colour too, so that a selected row still shows it, and said in words.
    QVERIFY(!Cell(0, column, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY2(Get<QLabel>("lbScheduleStatus")->text().contains(QStringLiteral("not taken: ") + reason),
             qPrintable(Get<QLabel>("lbScheduleStatus")->text()));
    // The stored text and the row's figures keep their last good value, and no undo step is made,
    // so the page stays unmodified.
    QCOMPARE(Table()->CellText(0, column), kept);
    QCOMPARE(Cell(0, Model::Flow).toString(), before);
    QCOMPARE(Page()->UndoStack()->count(), 0);
    QVERIFY(!Page()->IsModified());

    // A good entry takes the mark away.
    Type(0, column, good);
    QCOMPARE(Table()->Refusal(0, column), std::string());
    QVERIFY(Cell(0, column, Qt::BackgroundRole).isNull());
    QVERIFY(Cell(0, column, Qt::DecorationRole).isNull());
    QCOMPARE(Page()->UndoStack()->count(), 1);
}

// A file with bad rows opens; the cell to blame is marked and the row says why.
void TestSchedulePage::badCellsOfTheFileAreMarked() {
    // The appended row has nine fields against the header's eight, so the mixed schedule itself
    // gives eleven of the twelve rows.
    Open(kMixedSchedule + "V-12,,1,2,3,4,5,6,extra\n");
    QCOMPARE(Table()->rowCount(), 12);
    const auto marked = [this](int row, int column) {
        return !Cell(row, column, Qt::BackgroundRole).isNull();
    };
    QVERIFY(marked(7, Model::FirstEntry + int(Entry::OutFlow)));
    QCOMPARE(Cell(7, Model::Recommended).toString(), QStringLiteral("flow: \"abc\" is not a number"));
    QVERIFY(marked(8, Model::FirstEntry + int(Entry::ColdPressure)));
    QVERIFY(marked(9, Model::Units));
    // Row 5 fails a check that compares the hot and cold entries. Because the check belongs to the
    // row, no single cell is marked, though the row's Recommended cell gives the message.
    QVERIFY(!marked(5, Model::FirstEntry + int(Entry::HotTemp))); // the check is the row's, not a cell's
    QCOMPARE(Cell(5, Model::Recommended).toString(), QString::fromLatin1(kMsgHotNotAboveCold));
    // A row with too many fields has its tag cell marked, since no entry cell is to blame.
    QCOMPARE(Cell(11, Model::Recommended).toString(), QStringLiteral("the row has 9 fields, the header 8"));
    QVERIFY(marked(11, Model::Tag));
    QCOMPARE(Cell(0, Model::Recommended).toString(), QStringLiteral("Brenlow Tervex TX20"));
    // The status line counts every valve and every failed one.
    QVERIFY(Get<QLabel>("lbScheduleStatus")->text().contains(QStringLiteral("12 valves, 6 failed")));
}

// Every kind of edit undoes to the state before it and redoes to the state after.
void TestSchedulePage::undoRedo() {
    // Both spellings of redo that the help page promises.
    const QList<QKeySequence> redoKeys = Get<QAction>("Redo")->shortcuts();
    QVERIFY(redoKeys.contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    QVERIFY(redoKeys.contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    // Four valves, and only V-2 has its own engineer text, so undoing the typed engineer must
    // bring that text back.
    Open("tag,flow,engineer\nV-1,100,\nV-2,200,Ann\nV-3,300,\nV-4,400,\n");
    const QStringList opened = Rows();
    const QString model = Cell(1, Model::Recommended).toString();
    QUndoStack* undo = Page()->UndoStack();

    Type(1, Model::FirstEntry + int(Entry::OutFlow), QStringLiteral("4000"));
    Type(1, Model::FirstCompany + int(Company::Engineer), QStringLiteral("Bob"));
    Type(0, Model::Tag, QStringLiteral("V-0"));
    Select({0, 2});
    Trigger("Duplicate");
    // The copies of the two selected rows come after the last row selected: V-0 and V-3 are copied
    // in behind V-3, before V-4.
    QCOMPARE(Rows(), (QStringList{"V-0 100", "V-2 4000", "V-3 300", "V-0 100", "V-3 300", "V-4 400"}));
    Select({1, 3, 5});
    // View rows 1, 3 and 5 are V-2, the copy of V-0 and V-4, which leaves V-0, V-3 and the copy of
    // V-3.
    Trigger("Delete");
    const QStringList edited = Rows();
    QCOMPARE(edited, (QStringList{"V-0 100", "V-3 300", "V-3 300"}));
    // Three typed cells, one duplication and one deletion: each action is a single step however
    // many rows it touches.
    QCOMPARE(undo->count(), 5);

    // Undoing every step must bring back the file as opened, the row's result and company text
    // included, and the page is unmodified again.
    while (undo->canUndo())
        Get<QAction>("Undo")->trigger();
    QCOMPARE(Rows(), opened);
    QCOMPARE(Cell(1, Model::Recommended).toString(), model);
    QCOMPARE(Cell(1, Model::FirstCompany + int(Company::Engineer)).toString(), QStringLiteral("Ann"));
    QVERIFY(!Page()->IsModified());
    while (undo->canRedo())
        Get<QAction>("Redo")->trigger();
    QCOMPARE(Rows(), edited);
    QVERIFY(Page()->IsModified());
}

// The sizing page's case becomes a row that sizes exactly as the page did.
void TestSchedulePage::addTheSizingPageCase() {
    Open("tag,flow\nTCV-008,100\n");
    // The sizing page is switched to U.S. units before the run, so the new row must carry "U.S."
    // as its own units.
    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("U.S."));
    Get<QLineEdit>("tbOutFlowSpec")->setText(QStringLiteral("200.123"));
    Get<QLineEdit>("tbHotTempSpec")->setText(QStringLiteral("999")); // refused: the field keeps 176.00
    // Button1 runs the sizing; LastRun then holds the figures the new row must reproduce exactly.
    Get<QPushButton>("Button1")->click();
    const QString model = QString::fromStdString(form_->LastRun()->recommendedText);
    const double flow = form_->LastRun()->actualFlow;
    const double angle = form_->LastRun()->angle;

    Trigger("AddCase");
    // Adding the case asks for a tag exactly once; the tag that results is TCV-009, one past the
    // existing TCV-008's number.
    QCOMPARE(messages_.questions, QStringList{QStringLiteral("Tag of the new valve:")});
    QCOMPARE(Table()->rowCount(), 2);
    QCOMPARE(Cell(1, Model::Tag).toString(), QStringLiteral("TCV-009"));
    QCOMPARE(Cell(1, Model::Units).toString(), QStringLiteral("U.S."));
    // The row takes the value the field kept, 176.00, not the refused 999 that was typed into the
    // field.
    QCOMPARE(Cell(1, Model::FirstEntry + int(Entry::HotTemp)).toString(), QStringLiteral("176.00"));
    QCOMPARE(Cell(1, Model::Recommended).toString(), model);
    QCOMPARE(Exact(Table()->Result(1).ActualFlow()), Exact(flow));
    QCOMPARE(Exact(Table()->Result(1).Angle()), Exact(angle));

    // Declining the tag question adds no row.
    messages_.acceptText = false;
    Trigger("AddCase");
    QCOMPARE(Table()->rowCount(), 2);
}

void TestSchedulePage::openInSizingPage_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("units");
    // Three files: metric defaults only, a U.S. row with every entry, and a file with decimal
    // commas.
    QTest::newRow("metric, defaults") << QByteArray("tag,flow\nV-1,4000\n") << "Metric";
    QTest::newRow("U.S., every entry")
        << QByteArray("tag,units,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,"
                      "outlet-min,outlet-normal,outlet-max\n"
                      "V-1,U.S.,60,50,30,70,180,25,300,95,110,120.5\n")
        << "U.S.";
    QTest::newRow("decimal commas") << QByteArray("tag;flow;cold-drop\nV-1;852,5;22,5\n") << "Metric";
}

// A row put on the sizing page gives there what it gives in the table, and
// the page's report and data sheet become possible.
void TestSchedulePage::openInSizingPage() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, units);
    // Every case runs under a regional comma, so a file's own separator, points or commas, must
    // reach the sizing page without the figures changing.
    const SeparatorScope scope(QStringLiteral(","));
    Open(csv);
    Select({0});
    Trigger("OpenInSizing");
    // The action switches to the sizing tab and sets the units box from the row's units.
    QCOMPARE(Get<QTabWidget>("pcTabs")->currentWidget(), Get<QWidget>("tsPlant"));
    QCOMPARE(Get<QComboBox>("cbUnits")->currentText(), units);
    QVERIFY(form_->LastRun() != nullptr);
    QCOMPARE(QString::fromStdString(form_->LastRun()->recommendedText),
             Cell(0, Model::Recommended).toString());
    QCOMPARE(Exact(form_->LastRun()->actualFlow), Exact(Table()->Result(0).ActualFlow()));
    QCOMPARE(Exact(form_->LastRun()->angle), Exact(Table()->Result(0).Angle()));
    // Once the row has been run on the page, the page's report becomes possible, and no message
    // box was needed on the way.
    QVERIFY(Get<QPushButton>("btReport")->isEnabled());
    QCOMPARE(messages_.messages, QStringList());
}

void TestSchedulePage::unsavedChanges_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    // changed means the schedule was edited before the window was closed or replaced; goesOn means
    // the close or replacement went ahead.
    QTest::addColumn<bool>("changed"); // the schedule was edited first
    QTest::addColumn<bool>("goesOn");  // the window closes, or the other schedule comes
    QTest::addColumn<bool>("saved");
    // Four ways of leaving times four answers gives sixteen rows. An unchanged schedule asks
    // nothing, so its Cancel answer is never read and it always goes on.
    for (const char* how : {"close", "new", "open", "exit"}) {
        QTest::addRow("%s, unchanged", how) << how << int(SaveChoice::Cancel) << false << true << false;
        QTest::addRow("%s, save", how) << how << int(SaveChoice::Save) << true << true << true;
        QTest::addRow("%s, discard", how) << how << int(SaveChoice::Discard) << true << true << false;
        QTest::addRow("%s, cancel", how) << how << int(SaveChoice::Cancel) << true << false << false;
    }
}

// Changes are never lost without a question: Save, Discard or Cancel.
void TestSchedulePage::unsavedChanges() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, changed);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    // The flow 100 is on disk; typing 500 later makes the presence of "500" in this file the proof
    // of a save.
    const QString path = Write(QStringLiteral("mine.csv"), "tag,flow\nV-1,100\n");
    QVERIFY(form_->OpenSchedule(path));
    if (changed)
        Type(0, Model::FirstEntry + int(Entry::OutFlow), QStringLiteral("500"));
    messages_.saveChoice = static_cast<SaveChoice>(answer);
    // The scripted open dialog picks other.csv, whose two rows A and B show that the other file
    // came in.
    dialogs_.openAnswer = Write(QStringLiteral("other.csv"), "tag\nA\nB\n");

    bool closed = false;
    if (how == QLatin1String("close")) {
        // close returns whether the window accepted being closed, which a Cancel answer refuses.
        closed = form_->close();
    } else if (how == QLatin1String("exit")) {
        Trigger("Exit1");
        // For Exit, the sign that the program went ahead is that "script delimages" was requested
        // of the shell.
        closed = shell_.requests.contains(QStringLiteral("script delimages"));
    } else {
        Trigger(how == QLatin1String("new") ? "NewSchedule1" : "OpenSchedule1");
    }
    // Only a changed schedule asks, and the question names the file by name.
    QCOMPARE(messages_.questions.size(), changed ? 1 : 0);
    if (changed)
        QVERIFY(messages_.questions[0].contains(QStringLiteral("mine.csv")));
    if (how == QLatin1String("close") || how == QLatin1String("exit"))
        QCOMPARE(closed, goesOn);
    else if (how == QLatin1String("new"))
        QCOMPARE(Table()->rowCount(), goesOn ? 0 : 1);
    else
        QCOMPARE(Table()->rowCount(), goesOn ? 2 : 1);
    QCOMPARE(ReadAll(path).contains("500"), saved);
    QCOMPARE(messages_.errors, QStringList());
}

// File ▸ Exit asks, then ends the program, which closes the window: that
// close must not ask again.
void TestSchedulePage::exitAsksOnce() {
    Open("tag,flow\nV-1,100\n");
    Type(0, Model::Tag, QStringLiteral("V-2"));
    messages_.saveChoice = SaveChoice::Discard;
    // The trigger is queued, so that it runs inside the event loop started below, where ending the
    // program can end that loop.
    QTimer::singleShot(0, Get<QAction>("Exit1"), &QAction::trigger);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // If the loop is still running after five seconds, it is ended with code 1, which makes the
    // comparison below fail instead of the test hanging.
    connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    // The Save question came once, though both Exit and the window's close it causes pass through
    // the unsaved-changes check.
    QCOMPARE(messages_.questions.size(), 1);
    QCOMPARE(shell_.requests, QStringList{QStringLiteral("script delimages")});
}

void TestSchedulePage::sameAsCommandLine_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("regional");
    // Each locale given to the command line is paired with the same decimal separator in the
    // window.
    QTest::newRow("C") << "C.UTF-8"
                       << ".";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << ",";
}

// Every row of the table shows what tervex-size --schedule gives for the same file.
void TestSchedulePage::sameAsCommandLine() {
    QFETCH(QString, locale);
    QFETCH(QString, regional);
    const SeparatorScope scope(regional);
    const QString path = Write(QStringLiteral("valves.csv"), kMixedSchedule);
    QVERIFY(form_->OpenSchedule(path));
    const CliOutcome cli = RunTervexSize({QStringLiteral("--schedule"), path}, locale);
    QCOMPARE(cli.exitCode, 1);
    const QList<QStringList> records = CsvRecords(cli.out);
    // One heading record, then one record for each row of the table.
    QCOMPARE(records.size(), Table()->rowCount() + 1);
    const QStringList& header = records[0];
    for (int row = 0; row < Table()->rowCount(); ++row) {
        const QStringList& r = records[row + 1];
        // Cells are found by heading name, so the output's column order does not matter; a missing
        // heading gives indexOf -1, and value then gives an empty string.
        const auto cell = [&](const char* column) { return r.value(header.indexOf(QLatin1String(column))); };
        const auto figure = [&](const char* value, const char* unit) {
            // A figure is its value and unit joined by a space, e.g. "12.5 %"; an empty value
            // gives an empty figure, without a stray unit.
            return cell(value).isEmpty() ? QString() : cell(value) + u' ' + cell(unit);
        };
        QCOMPARE(Cell(row, Model::Tag).toString(), cell("tag"));
        // A failed row shows its error in the Recommended column, compared without the line number
        // the command line adds.
        QCOMPARE(Cell(row, Model::Recommended).toString(),
                 cell("error").isEmpty() ? cell("recommended") : WithoutLineNumber(cell("error")));
        QCOMPARE(Cell(row, Model::Flow).toString(), figure("actual_flow", "actual_flow_unit"));
        QCOMPARE(Cell(row, Model::Angle).toString(), figure("angle", "angle_unit"));
        // The tooltip holds the notes one per line; joined with spaces they match the notes column
        // of the command line.
        QCOMPARE(Cell(row, Model::Notes, Qt::ToolTipRole).toString().replace(u'\n', u' '), cell("notes"));
    }
    // Row 3 has notes, so the notes comparison is not only between empty strings.
    QVERIFY(!Cell(3, Model::Notes, Qt::ToolTipRole).toString().isEmpty());
}

// What the window saves, tervex-size reads as the same valves; saving goes
// by a new file, replacing a symbolic link rather than writing through it.
void TestSchedulePage::savedAsTheCommandLineReadsIt() {
    // A byte-order mark, semicolons, CR LF, a quoted field holding the separator, a number with an
    // exponent, and a last row with five fields against four headings.
    Open("\xEF\xBB\xBFtag;flow;engineer;outlet-max\r\nV-1;852,5;\"Ann; "
         "Lee\";\r\nV-2;1,5e3;;70,25\r\nV-3;1;2;3;4\r\n");
    const QString real = Write(QStringLiteral("real.csv"), "untouched");
    const QString link = dir_->filePath(QStringLiteral("link.csv"));
    // link.csv is a symbolic link to real.csv, and the Save As dialog picks the link.
    QVERIFY(QFile::link(real, link));
    dialogs_.saveAnswer = link;
    Trigger("SaveScheduleAs1");
    QCOMPARE(messages_.errors, QStringList());
    // Saving replaced the link with a file of its own: the file it pointed to is untouched, and
    // the path is no longer a link.
    QCOMPARE(ReadAll(real), QByteArray("untouched"));
    QVERIFY(!QFileInfo(link).isSymLink());
    // Untouched, in the file's own form: the same bytes.
    QCOMPARE(ReadAll(link), QByteArray("\xEF\xBB\xBFtag;flow;engineer;outlet-max\r\nV-1;852,5;\"Ann; "
                                       "Lee\";\r\nV-2;1,5e3;;70,25\r\nV-3;1;2;3;4\r\n"));
    QVERIFY(!Page()->IsModified());
    // The page now names the saved path in absolute form, and further saves go there.
    QCOMPARE(Page()->FilePath(), QFileInfo(link).absoluteFilePath());
    // The broken row keeps its cell past the header, and so stays broken, as the file has it.
    QCOMPARE(Cell(2, Model::Recommended).toString(), QStringLiteral("the row has 5 fields, the header 4"));

    const CliOutcome cli = RunTervexSize({QStringLiteral("--schedule"), link});
    QCOMPARE(cli.exitCode, 1);
    const QList<QStringList> records = CsvRecords(cli.out);
    for (int row = 0; row < Table()->rowCount(); ++row) {
        const QStringList& r = records[row + 1];
        // The record is read by position: the third field as the model and the last as the error,
        // which is taken without its line number when it is not empty.
        QCOMPARE(Cell(row, Model::Recommended).toString(),
                 r.last().isEmpty() ? r[2] : WithoutLineNumber(r.last()));
    }

    // Saving again writes where the file now is.
    Type(0, Model::Tag, QStringLiteral("V-0"));
    Trigger("SaveSchedule1");
    QVERIFY(ReadAll(link).contains("\nV-0;852,5;"));
}

// A row another program appended since the file was opened is not written
// over unasked: reload, overwrite or cancel.
void TestSchedulePage::saveNoticesChangesElsewhere_data() {
    // elsewhere means the file was rewritten after it was opened; file and rows are the disk
    // contents and the table's row count after Save.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("elsewhere");  // the file was changed by another program
    QTest::addColumn<QByteArray>("file"); // what the file holds afterwards
    QTest::addColumn<int>("rows");        // what the table shows afterwards
    const QByteArray outside = "tag,flow\nV-1,100\nV-2,200\n";
    const QByteArray window = "tag,flow\nV-1,500\n";
    // An untouched file is saved without a question, with the window's flow of 500.
    QTest::newRow("unchanged: saved without a question")
        << int(ChangedFileChoice::Cancel) << false << window << 1;
    // Cancel leaves the other program's two rows on disk, and the window keeps its edit, still
    // unsaved.
    QTest::newRow("cancel") << int(ChangedFileChoice::Cancel) << true << outside << 1;
    // Reload takes the file as it now is on disk, so the table shows two rows and the window's
    // edit is dropped.
    QTest::newRow("reload") << int(ChangedFileChoice::Reload) << true << outside << 2;
    QTest::newRow("overwrite") << int(ChangedFileChoice::Overwrite) << true << window << 1;
}

void TestSchedulePage::saveNoticesChangesElsewhere() {
    QFETCH(int, answer);
    QFETCH(bool, elsewhere);
    QFETCH(QByteArray, file);
    QFETCH(int, rows);
    const QString path = Write(QStringLiteral("shared.csv"), "tag,flow\nV-1,100\n");
    QVERIFY(form_->OpenSchedule(path));
    Type(0, Model::FirstEntry + int(Entry::OutFlow), QStringLiteral("500"));
    // The same path is rewritten behind the window's back, with one row appended.
    if (elsewhere)
        Write(QStringLiteral("shared.csv"), "tag,flow\nV-1,100\nV-2,200\n");
    messages_.changedFileChoice = static_cast<ChangedFileChoice>(answer);
    Trigger("SaveSchedule1");
    QCOMPARE(messages_.questions.size(), elsewhere ? 1 : 0);
    QCOMPARE(ReadAll(path), file);
    QCOMPARE(Table()->rowCount(), rows);
    // The page stays modified only when the save was cancelled; both an overwrite and a reload
    // leave it clean.
    QCOMPARE(Page()->IsModified(), elsewhere && answer == int(ChangedFileChoice::Cancel));
}

// One report and one data sheet per sized valve, named and filled exactly as
// tervex-size names and fills them, each with its own company texts.
void TestSchedulePage::dataSheetsForAll() {
    // The appended row repeats the tag V-1 with a flow of 200; its files are named V-1-2, as the
    // command line names them.
    const QString path = Write(QStringLiteral("valves.csv"), kMixedSchedule + "V-1,,200,,,,,\n");
    QVERIFY(form_->OpenSchedule(path));
    const QStringList company{"Loop 2", "Bob", "Acme", "1 Road", "Town", "Cy", "555", "a@b.c", "1.1.2030"};
    const char* const boxes[] = {"tbApplication", "tbEngineer", "tbCompanyName", "tbAddress1", "tbAddress2",
                                 "tbContact",     "tbPhone",    "tbEmail",       "tbDate"};
    QStringList options{QStringLiteral("--schedule"), path};
    // Entry i of the company texts and of the boxes pairs with kCompanyFields[i], whose option
    // spelling builds the matching flag, so the boxes and the command line get the same texts.
    for (std::size_t i = 0; i < kCompanyCount; ++i) {
        Get<QLineEdit>(boxes[i])->setText(company[static_cast<qsizetype>(i)]);
        const std::string_view option = kCompanyFields[i].option;
        options << QStringLiteral("--") +
                       QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size()))
                << company[static_cast<qsizetype>(i)];
    }
    QTemporaryDir window;
    QTemporaryDir cli;
    // The scripted folder dialog sends the window's output to its own folder, apart from the
    // command line's.
    dialogs_.folderAnswer = window.path();
    Trigger("DataSheets");
    QCOMPARE(messages_.errors, QStringList());
    QCOMPARE(messages_.messages.size(), 1);
    // Six valves of the schedule size, and each gets its files.
    QVERIFY(messages_.messages[0].startsWith(QStringLiteral("6 valves written to ")));

    const CliOutcome run =
        RunTervexSize(options << "--report-dir" << cli.path() << "--pdf-dir" << cli.path());
    QCOMPARE(run.exitCode, 1);
    const QStringList files = QDir(window.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QDir(cli.path()).entryList(QDir::Files, QDir::Name));
    // Thirteen files: a report and a data sheet for each of the six valves, and the picture once.
    QCOMPARE(files.size(), 13);
    QVERIFY(files.contains(QStringLiteral("V-1-2.pdf")));
    // The picture the reports show, once beside them.
    QCOMPARE(ReadAll(window.filePath(QStringLiteral("tervex-schematic.jpg"))),
             ReadAll(QCoreApplication::applicationDirPath() + QStringLiteral("/images/schematic.jpg")));
    for (const QString& file : files) {
        // Reports are compared byte for byte; the data sheets are checked only through the text
        // they hold.
        if (file.endsWith(QLatin1String(".htm")))
            QCOMPARE(ReadAll(window.filePath(file)), ReadAll(cli.filePath(file)));
    }
    // V-2's sheet carries the row's own engineer text, and V-1's sheet carries the general text
    // typed in the box.
    QVERIFY(PdfText(window.filePath(QStringLiteral("V-2.pdf"))).contains(QStringLiteral("Ann")));
    QVERIFY(PdfText(window.filePath(QStringLiteral("V-1.pdf"))).contains(QStringLiteral("Bob")));
}

void TestSchedulePage::dataSheetsCancelled() {
    Open(kMixedSchedule);
    QTemporaryDir folder;
    dialogs_.folderAnswer = folder.path();
    QString title;
    // The zero-time call runs once the writing is under way and the event loop is turning; it
    // finds the progress dialog by name, reads its title and presses cancel.
    QTimer::singleShot(0, form_.get(), [this, &title] {
        auto* progress = Get<QProgressDialog>("DataSheetsProgress");
        title = progress->windowTitle();
        progress->cancel();
    });
    Trigger("DataSheets");
    // A cancelled run still reports, with a message that starts with "Cancelled: ".
    QCOMPARE(messages_.messages.size(), 1);
    QVERIFY2(messages_.messages[0].startsWith(QStringLiteral("Cancelled: ")),
             qPrintable(messages_.messages[0]));
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).size() < 12);
    QCOMPARE(title, QString::fromUtf8(kApplicationTitle));
}

// Numbers sort as numbers and tags as people read them; the filter keeps the
// tags that contain its text, and a deletion takes the rows selected.
void TestSchedulePage::sortAndFilter() {
    Open("tag,flow\nV-10,9\nV-9,100\nv-100,10\nW-1,\n");
    QSortFilterProxyModel* proxy = Page()->Proxy();
    const auto shown = [proxy] {
        QStringList tags;
        for (int row = 0; row < proxy->rowCount(); ++row)
            tags << proxy->index(row, Model::Tag).data().toString();
        return tags;
    };
    // Before any sort the rows show in file order; the filter and the sort work on the proxy only.
    QCOMPARE(shown(), (QStringList{"V-10", "V-9", "v-100", "W-1"})); // as the file has them
    Page()->View()->sortByColumn(Model::FirstEntry + int(Entry::OutFlow), Qt::AscendingOrder);
    QCOMPARE(shown(), (QStringList{"V-10", "v-100", "V-9", "W-1"})); // 9, 10, 100, the default 100.00
    Page()->View()->sortByColumn(Model::Tag, Qt::AscendingOrder);
    // Tags sort as people read them, by number within the name and without regard to case: V-9
    // before V-10, V-10 before v-100.
    QCOMPARE(shown(), (QStringList{"V-9", "V-10", "v-100", "W-1"}));
    Get<QLineEdit>("tbTagFilter")->setText(QStringLiteral("v-1"));
    // The filter matches without regard to case: "v-1" keeps V-10 and v-100 but drops V-9 and W-1.
    QCOMPARE(shown(), (QStringList{"V-10", "v-100"}));
    // View rows 0 and 1 are the filtered V-10 and v-100, so the deletion takes those two and
    // leaves the hidden rows alone.
    Select({0, 1});
    Trigger("Delete");
    Get<QLineEdit>("tbTagFilter")->clear();
    QCOMPARE(shown(), (QStringList{"V-9", "W-1"}));
}

// Del empties the selected cells, back to their defaults, as one step;
// removing valves takes Ctrl+Del.
void TestSchedulePage::deleteKeyClearsCells() {
    Open("tag,flow,cold-pressure,engineer\nV-1,500,5,Ann\nV-2,200,6,Bob\n");
    // Del empties cells and Ctrl+Del removes whole valves, so the two keys cannot be confused.
    QCOMPARE(Get<QAction>("ClearCells")->shortcut(), QKeySequence(QKeySequence::Delete));
    QCOMPARE(Get<QAction>("Delete")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Del")));
    const int flow = Model::FirstEntry + int(Entry::OutFlow);
    const QString before = Cell(0, Model::Recommended).toString();
    Select({0});
    Trigger("ClearCells");
    QCOMPARE(Table()->rowCount(), 2);
    // With the whole row selected, clearing keeps the row and its tag and empties the entries and
    // company texts.
    QCOMPARE(Cell(0, Model::Tag).toString(), QStringLiteral("V-1"));
    QCOMPARE(Table()->CellText(0, flow), std::string());
    // The cleared flow is stored as empty text and shows the default, 100.00.
    QCOMPARE(Cell(0, flow).toString(), QStringLiteral("100.00")); // the default, shown as such
    QCOMPARE(Cell(0, Model::FirstCompany + int(Company::Engineer)).toString(), QString());
    QCOMPARE(Table()->CellText(1, flow), std::string("200"));
    // Clearing a whole selection is one undo step, and undoing it restores both the text and the
    // result.
    QCOMPARE(Page()->UndoStack()->count(), 1);
    Get<QAction>("Undo")->trigger();
    QCOMPARE(Table()->CellText(0, flow), std::string("500"));
    QCOMPARE(Cell(0, Model::Recommended).toString(), before);
}

// The window grows for the schedule, a full-size screen shows forty rows and
// every column, and the title names the file, marked when changed; the
// sizing pages get the designed window back.
void TestSchedulePage::roomToWork() {
    QByteArray many = "tag,flow,application\n";
    // Two hundred rows, more than any screen shows, so the table must scroll.
    for (int i = 0; i < 200; ++i)
        many += "TCV-" + QByteArray::number(100 + i) + ",500,Kitchen\n";
    // The size and title from before the schedule opened, which the sizing pages must get back.
    const QSize designed = form_->centralWidget()->size();
    const QString title = form_->windowTitle();
    Open(many);
    form_->showNormal();
    form_->setGeometry(0, 19, 1920, 1061); // a 1920×1080 screen under a title bar
    // QTRY waits until the window manager has applied the geometry.
    QTRY_COMPARE(form_->size(), QSize(1920, 1061));
    QTableView* view = Page()->View();
    // The row under the last pixel of the viewport has index 39 or more, so at least forty rows, 0
    // to 39, are in sight.
    QTRY_VERIFY(view->rowAt(view->viewport()->height() - 1) >= 39);
    // At full width no horizontal scrolling is needed: every column fits.
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(Page()->Proxy()->sortColumn(), -1);
    // Qt replaces the "[*]" with its mark of change only while the window is marked as modified.
    QCOMPARE(form_->windowTitle(), QStringLiteral("open.csv[*] — ") + title);
    QVERIFY(!form_->isWindowModified());
    Type(0, Model::FirstEntry + int(Entry::OutFlow), QStringLiteral("600"));
    QVERIFY(form_->isWindowModified());

    // Narrower, the tag and the model stay in sight while the rest scrolls.
    form_->resize(900, 700);
    QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 0);
    // Scrolled to the far right and the bottom, the frozen part must keep the same rows as the
    // main view.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QTableView* frozen = Page()->View()->FrozenPart();
    QVERIFY(frozen->isVisible());
    QCOMPARE(frozen->verticalScrollBar()->value(), view->verticalScrollBar()->value());
    // A point near the bottom left of the frozen part; the row there must be the one the main view
    // shows at the same height.
    const QPoint cell(2, frozen->viewport()->height() - 2);
    QCOMPARE(frozen->indexAt(cell).row(),
             view->indexAt(QPoint(view->columnViewportPosition(Model::Notes) + 2, cell.y())).row());
    QCOMPARE(frozen->indexAt(cell).column(), int(Model::Tag));
    // Just past the tag's width, the frozen part shows Recommended, so the two frozen columns are
    // the tag and the model.
    QCOMPARE(frozen->indexAt(QPoint(view->columnWidth(Model::Tag) + 2, cell.y())).column(),
             int(Model::Recommended));
    QVERIFY(view->columnViewportPosition(Model::Tag) < 0); // scrolled away underneath

    // Going back to the first tab restores the designed size, the plain title and a fixed window
    // size.
    Get<QTabWidget>("pcTabs")->setCurrentIndex(0);
    QTRY_COMPARE(form_->centralWidget()->size(), designed);
    QCOMPARE(form_->windowTitle(), title);
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(Get<QTabWidget>("pcTabs")->geometry(), QRect(0, 0, 710, 481));
}

// A valve opened in the sizing page takes its tag and report texts along;
// what is changed there goes back into that valve in one step.
void TestSchedulePage::sizingPageRoundTrip() {
    Open("tag,flow,cold-pressure,engineer,company-name\nV-1,100,,,\nV-2,400,5,Ann Lee,\n");
    // The company name is typed into row 0, which is not the valve opened, so that text must not
    // reach the page.
    Type(0, Model::FirstCompany + int(Company::CompanyName), QStringLiteral("ignored"));
    Get<QLineEdit>("tbCompanyName")->setText(QStringLiteral("Acme"));
    Select({1});
    Trigger("OpenInSizing");
    // The engineer box takes the opened valve's own text.
    QCOMPARE(Get<QLineEdit>("tbEngineer")->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(Get<QLineEdit>("tbCompanyName")->text(),
             QStringLiteral("Acme")); // the valve has none of its own
    // The title names the valve being worked on.
    QVERIFY(form_->windowTitle().endsWith(QStringLiteral(" — V-2")));

    Get<QComboBox>("cbUnits")->setCurrentText(QStringLiteral("U.S."));
    WindowFixture::Type("tbOutFlowSpec", QStringLiteral("50"));
    // A page run after switching to U.S. units with a flow of 50.
    Press("Button1");
    const QString model = Get<QLineEdit>("tbRecommendedValve")->text();
    const int steps = Page()->UndoStack()->count();
    Get<QTabWidget>("pcTabs")->setCurrentWidget(Page());
    Select({0}); // the selection does not matter: the valve opened does
    // UpdateRow writes back into the valve that was opened, row 1, as one step.
    Trigger("UpdateRow");
    QCOMPARE(Page()->UndoStack()->count(), steps + 1);
    QCOMPARE(Table()->Row(1).units, std::string("U.S."));
    QCOMPARE(Table()->CellText(1, Model::FirstEntry + int(Entry::OutFlow)), std::string("50.00"));
    // The row's cold pressure, 5 in metric, comes back as the page shows it after the units
    // switch: 72.50.
    QCOMPARE(Table()->CellText(1, Model::FirstEntry + int(Entry::ColdPressure)), std::string("72.50"));
    // An entry the row left empty stays empty, and so stays the default, rather than taking the
    // page's converted figure.
    QCOMPARE(Table()->CellText(1, Model::FirstEntry + int(Entry::HotTemp)),
             std::string()); // still the default
    QCOMPARE(Cell(1, Model::Recommended).toString(), model);
    // Row 0 is not touched: its units stay empty.
    QCOMPARE(Table()->Row(0).units, std::string());
    // Undoing restores the flow and the empty units in one step.
    Get<QAction>("Undo")->trigger();
    QCOMPARE(Table()->CellText(1, Model::FirstEntry + int(Entry::OutFlow)), std::string("400"));
    QCOMPARE(Table()->Row(1).units, std::string());
}

// A schedule dragged from the file manager onto the window opens; other files are not taken.
void TestSchedulePage::droppedFileOpens() {
    const QString path = Write(QStringLiteral("dropped.csv"), "tag,flow\nD-1,500\n");
    const QString other = Write(QStringLiteral("notes.txt"), "tag,flow\nX-1,500\n");
    // The .txt file is offered first and the .csv file second; entering a drag is accepted only
    // for the .csv.
    for (const QString& file : {other, path}) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form_.get(), &enter);
        QCOMPARE(enter.isAccepted(), file == path);
        // The drop is sent for both files; the page ends up showing dropped.csv, its tag and its
        // tab.
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form_.get(), &drop);
    }
    QCOMPARE(Page()->FilePath(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(Cell(0, Model::Tag).toString(), QStringLiteral("D-1"));
    QCOMPARE(Get<QTabWidget>("pcTabs")->currentWidget(), Page());
}

// An action with keys works only where a widget holds it.
void TestSchedulePage::everyShortcutIsLive() {
    // Only actions with a key are checked: an action's shortcut works only while the action
    // belongs to a widget in the window.
    for (QAction* action : Page()->findChildren<QAction*>()) {
        if (action->shortcut().isEmpty())
            continue;
        bool held = false;
        // associatedObjects lists the widgets and menus the action was added to; at least one of
        // them must be a widget.
        for (const QObject* holder : action->associatedObjects())
            held = held || qobject_cast<const QWidget*>(holder) != nullptr;
        QVERIFY2(held, qPrintable(action->objectName()));
    }
}

void TestSchedulePage::paste_data() {
    QTest::addColumn<QString>("regional");
    // atRow is a view row; atColumn is a source column, which the proxy does not reorder.
    QTest::addColumn<int>("atRow"); // the current row, as shown
    QTest::addColumn<int>("atColumn");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("action");
    // Each line is the tag, the units when not empty, the flow and the cold pressure, joined by "
    // | ".
    QTest::addColumn<QStringList>("rows"); // tag, units, flow and cold pressure as the file has them
    QTest::addColumn<int>("refused");
    const int flow = Model::FirstEntry + int(Entry::OutFlow);
    // The spreadsheet's own headings choose the columns, and its "250,5", read with a regional
    // comma, is stored as 250.5 in this point file. From current row 1, V-2 takes the first line
    // and V-3 becomes a new valve.
    QTest::newRow("headed block, German spreadsheet")
        << "," << 1 << int(Model::Tag)
        << "Tag\tFlow\tremarks\tCold pressure\nV-2\t250,5\tx\t5\nV-3\t300\t\t\n"
        << "Paste" << QStringList{"V-1 | 100 |", "V-2 | 250.5 | 5", "V-3 | 300 |"} << 0;
    // File column names work as headings too; lines past the last row become new valves.
    QTest::newRow("file names as headings, new valves past the last")
        << "." << 1 << int(Model::Tag) << "tag\tflow\nV-2\t200\nV-9\t900\nV-10\t1000\n"
        << "Paste" << QStringList{"V-1 | 100 |", "V-2 | 200 |", "V-9 | 900 |", "V-10 | 1000 |"} << 0;
    // Without headings, the block fills down from the current cell: the flow column of rows 0 and
    // 1.
    QTest::newRow("no headings: from the current cell")
        << "." << 0 << flow << "150\n250\n"
        << "Paste" << QStringList{"V-1 | 150 |", "V-2 | 250 |"} << 0;
    // "abc" and 99 are refused and marked, leaving those cells as they were, while V-2's cells are
    // all taken.
    QTest::newRow("refused cells marked, the rest taken")
        << "." << 0 << int(Model::Tag) << "tag\tflow\tcold-pressure\nV-1\tabc\t99\nV-2\t300\t4\n"
        << "Paste" << QStringList{"V-1 | 100 |", "V-2 | 300 | 4"} << 2;
    // Entries pasted with U.S. units are taken as they stand: 40 and 60 are not converted.
    QTest::newRow("U.S. units with U.S. entries: no conversion")
        << "." << 0 << int(Model::Tag) << "tag\tunits\tflow\tcold-pressure\nV-1\tU.S.\t40\t60\n"
        << "Paste" << QStringList{"V-1 | U.S. | 40 | 60", "V-2 | 200 |"} << 0;
    // PasteNew ignores the current cell and adds rows. Its columns are tag, units, then the
    // entries in file order, so 60 and 5 are cold pressures and the flow stays empty.
    QTest::newRow("as new valves, wherever the current cell is: tag, units, entries")
        << "." << 0 << flow << "V-3\tU.S.\t60\nV-4\t\t5\n"
        << "PasteNew" << QStringList{"V-1 | 100 |", "V-2 | 200 |", "V-3 | U.S. |  | 60", "V-4 |  | 5"} << 0;
}

// A block from a spreadsheet lands where it belongs, each cell checked as a
// typed one, in one step that undo takes back whole.
void TestSchedulePage::paste() {
    QFETCH(QString, regional);
    QFETCH(int, atRow);
    QFETCH(int, atColumn);
    QFETCH(QString, clipboard);
    QFETCH(QString, action);
    QFETCH(QStringList, rows);
    QFETCH(int, refused);
    const SeparatorScope scope(regional);
    Open("tag,flow,cold-pressure\nV-1,100,\nV-2,200,\n");
    QTableView* view = Page()->View();
    // The current index is a view index, and the paste starts from it.
    view->setCurrentIndex(Page()->Proxy()->index(atRow, atColumn));
    QGuiApplication::clipboard()->setText(clipboard);
    Trigger(action.toUtf8().constData());
    const auto table = [this] {
        QStringList lines;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            QStringList cells{QString::fromStdString(Table()->Row(row).tag)};
            if (!Table()->Row(row).units.empty())
                cells << QString::fromStdString(Table()->Row(row).units);
            for (const Entry entry : {Entry::OutFlow, Entry::ColdPressure})
                cells << QString::fromStdString(Table()->CellText(row, Model::FirstEntry + int(entry)));
            // trimmed removes the trailing blank a missing cold pressure leaves: "V-1 | 100 | "
            // becomes "V-1 | 100 |".
            lines << cells.join(QStringLiteral(" | ")).trimmed();
        }
        return lines;
    };
    QCOMPARE(table(), rows);
    // Refused cells are counted over every column of every row, so a mark in an unexpected cell
    // would also be caught.
    int marked = 0;
    for (int row = 0; row < Table()->rowCount(); ++row) {
        for (int column = 0; column < Model::ColumnCount; ++column)
            marked += Table()->Refusal(row, column).empty() ? 0 : 1;
    }
    QCOMPARE(marked, refused);
    // However many cells and rows the paste touched, it is one step, and one undo brings back the
    // two rows as opened.
    QCOMPARE(Page()->UndoStack()->count(), 1);
    Get<QAction>("Undo")->trigger();
    QCOMPARE(table(), (QStringList{"V-1 | 100 |", "V-2 | 200 |"}));
}

// Rows copied and pasted into a new schedule size to the same models, with
// the headings a spreadsheet shows.
void TestSchedulePage::copyPasteRoundTrip() {
    Open("tag,units,flow,cold-pressure,engineer\nV-1,U.S.,100,60,Ann\nV-2,Metric,500,4.5,\"Smith, John\"\n"
         "V-3,,9000,,\n");
    const int count = Table()->rowCount();
    QStringList models;
    for (int row = 0; row < count; ++row)
        models << Cell(row, Model::Recommended).toString();
    // A flow of 9000 finds no model, so the round trip must carry a failed row too.
    QCOMPARE(models[2], QStringLiteral("No Suitable valve"));
    Page()->View()->selectAll();
    Trigger("Copy");
    const QString copied = QGuiApplication::clipboard()->text();
    // The copy starts with a heading line in the view's column order.
    QVERIFY(copied.startsWith(QStringLiteral("tag\trecommended\t")));
    // A heading line and a line for each row, each ending in a newline.
    QCOMPARE(copied.count(u'\n'), count + 1);
    // The headed block is pasted into an empty schedule, so every valve is made new from the
    // copied text alone.
    Trigger("NewSchedule1");
    Trigger("Paste");
    QCOMPARE(Table()->rowCount(), count);
    for (int row = 0; row < count; ++row)
        QCOMPARE(Cell(row, Model::Recommended).toString(), models[row]);
    // A company text holding a comma survives the tab-separated copy whole.
    QCOMPARE(Table()->Row(1).company[int(Company::Engineer)], std::string("Smith, John"));
}

void TestSchedulePage::showOnly_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("tags");
    QTest::newRow("all") << "All valves" << QStringList{"V-1", "V-2", "V-3", "V-4"};
    QTest::newRow("failed") << "Failed valves" << QStringList{"V-2"};
    QTest::newRow("notes") << "Valves with notes" << QStringList{"V-3"};
    // The list offers one entry for each recommended model, which shows only the valves given that
    // model.
    QTest::newRow("one model") << "Model Brenlow Tervex TX20" << QStringList{"V-1", "V-3"};
    QTest::newRow("no model") << "No suitable valve" << QStringList{"V-4"};
}

// Failed rows, rows with notes or one model, alone.
void TestSchedulePage::showOnly() {
    QFETCH(QString, shown);
    QFETCH(QStringList, tags);
    // V-2 cannot be sized, V-3 runs its normal case near the hot supply, V-4 needs too much.
    Open("tag,flow,outlet-normal\nV-1,100,\nV-2,abc,\nV-3,100,78\nV-4,9000,\n");
    auto* box = Get<QComboBox>("cbShown");
    // findText gives -1 for a missing entry, which the next check catches.
    box->setCurrentIndex(box->findText(shown));
    QVERIFY(box->currentIndex() >= 0);
    QStringList seen;
    for (int row = 0; row < Page()->Proxy()->rowCount(); ++row)
        seen << Page()->Proxy()->index(row, Model::Tag).data().toString();
    QCOMPARE(seen, tags);
}

// Data sheets are named by tag: an empty tag or two that give one file name
// are marked, in words as well as by an icon.
void TestSchedulePage::emptyAndRepeatedTagsMarked() {
    // V-1 and v-1 differ only in case, and "V 2" and "V_2" give one file name, so four tags are
    // repeated and one is empty.
    Open("tag,flow\nV-1,100\n,100\nv-1,100\nV 2,100\nV_2,100\nV-3,100\n");
    const QList<Model::TagMark> marks{Model::TagMark::Repeated, Model::TagMark::Empty,
                                      Model::TagMark::Repeated, Model::TagMark::Repeated,
                                      Model::TagMark::Repeated, Model::TagMark::None};
    for (int row = 0; row < marks.size(); ++row) {
        QCOMPARE(Table()->MarkOfTag(row), marks[row]);
        // Every marked tag shows both an icon and a tooltip, and an unmarked tag shows neither.
        QCOMPARE(Cell(row, Model::Tag, Qt::DecorationRole).isValid(), marks[row] != Model::TagMark::None);
        QCOMPARE(Cell(row, Model::Tag, Qt::ToolTipRole).isValid(), marks[row] != Model::TagMark::None);
    }
    // Four repeated tags and one empty tag make five.
    QVERIFY(Get<QLabel>("lbScheduleStatus")->text().contains(QStringLiteral("5 tags empty or repeated")));
    // Renaming v-1 to V-4 clears the mark on V-1 too, since the tags' repeats are counted again.
    Type(2, Model::Tag, QStringLiteral("V-4"));
    QCOMPARE(Table()->MarkOfTag(0), Model::TagMark::None);
    QCOMPARE(Table()->MarkOfTag(2), Model::TagMark::None);
}

// Opened, shown and counted (failed valves, empty and repeated tags), a long
// schedule takes a few hundred bytes a valve, the table's share included.
void TestSchedulePage::longScheduleTakesAFewHundredBytesARow() {
    constexpr int kRows = 20000;
    const QString path = Write(QStringLiteral("long.csv"), LongSchedule(kRows));
    // The heap is measured before the open, so the growth covers reading, sizing, counting and the
    // table.
    const long long before = HeapInUse();
    QVERIFY(form_->OpenSchedule(path));
    // Painting makes the view do its display work now, so the memory it needs is counted as well.
    Page()->View()->viewport()->repaint();
    QVERIFY(Get<QLabel>("lbScheduleStatus")->text().contains(QStringLiteral(": 20000 valves")));
    const long long grown = HeapInUse() - before;
    // A growth of zero or less means the measure does not see the program's allocations, so the
    // test is skipped rather than passed.
    if (grown <= 0)
        QSKIP("the heap is not the C library's here (a sanitizer's, say)");
    // At most 400 bytes a valve: for 20000 valves, 8,000,000 bytes in all.
    QVERIFY2(grown / kRows <= 400, qPrintable(QStringLiteral("%1 bytes a row").arg(grown / kRows)));
}

// Another file opened does not keep the last one's sort, filter or scrolling.
void TestSchedulePage::newFileStartsAtTheTop() {
    QByteArray many = "tag,flow\n";
    // The flow falls as the tag number rises, so an ascending sort by flow turns the order round.
    for (int i = 0; i < 300; ++i)
        many += "V-" + QByteArray::number(i) + "," + QByteArray::number(300 - i) + "\n";
    Open(many);
    QTableView* view = Page()->View();
    view->sortByColumn(Model::FirstEntry + int(Entry::OutFlow), Qt::AscendingOrder);
    Get<QLineEdit>("tbTagFilter")->setText(QStringLiteral("V-2"));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());

    // The same content opened again must come back unsorted, unfiltered and scrolled to the top
    // left.
    Open(many);
    QCOMPARE(Get<QLineEdit>("tbTagFilter")->text(), QString());
    QCOMPARE(Page()->Proxy()->sortColumn(), -1);
    QCOMPARE(Page()->Proxy()->rowCount(), 300);
    // The first row shown is the file's first, V-0, and not the lowest flow.
    QCOMPARE(Page()->Proxy()->index(0, Model::Tag).data().toString(), QStringLiteral("V-0"));
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
}

// Every reset, insertion, removal and change of the document reaches the
// views as the item model contract has it.
void TestSchedulePage::modelKeepsItsContract() {
    ScheduleDocument document;
    ScheduleTableModel model(document);
    // The tester checks every signal and index the model gives, reporting failures through QtTest
    // as the changes below are made.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Open is expected to give a false value for this file.
    QVERIFY(!document.Open(Write(QStringLiteral("contract.csv"), kMixedSchedule)));
    QVERIFY(model.rowCount() > 3);
    const int flow = Model::FirstEntry + int(Entry::OutFlow);
    QVERIFY(model.setData(model.index(0, flow), QStringLiteral("250"), Qt::EditRole));
    // A refused entry makes setData return false.
    QVERIFY(!model.setData(model.index(1, flow), QStringLiteral("abc"), Qt::EditRole));
    // Copies of rows 0 and 2 are inserted at row 1 as one named step.
    document.Insert(1, {document.StateOf(0), document.StateOf(2)}, QStringLiteral("copy"));
    document.Remove({0, 3, 4}, QStringLiteral("delete"));
    // Undoing every step replays the removal and insertion in reverse, and these must reach the
    // views properly too.
    while (document.UndoStack()->canUndo())
        document.UndoStack()->undo();
    // New empties the document, and the model follows with no rows.
    document.New();
    QCOMPARE(model.rowCount(), 0);
}

// QTEST_MAIN makes a full application, which the window's widgets need.
QTEST_MAIN(TestSchedulePage)
#include "test_schedulepage.moc"
