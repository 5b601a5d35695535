// The schedule document without a window: edits, their undo steps, the
// modified state, opening and saving.
#include "Exact.h"
#include "HeapInUse.h"
#include "LongSchedule.h"
#include "MixedSchedule.h"
#include "ScheduleDocument.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

using Doc = ScheduleDocument;
// Entry columns start at Doc::FirstEntry and follow the order of Entry, so the flow column is
// FirstEntry plus the position of OutFlow; every test addresses flow through this index.
constexpr int kFlow = Doc::FirstEntry + static_cast<int>(Entry::OutFlow);

// V-1 and V-3 leave units empty and V-2 is in U.S. units; V-3's flow of 9000 sizes to no suitable
// valve, while one of 300 finds a model, and typing 9001 is refused as outside [0 ... 9000] lpm.
const QByteArray kSchedule = "tag,units,flow,outlet-normal\n"
                             "V-1,,100,50\n"
                             "V-2,U.S.,200,120\n"
                             "V-3,,9000,50\n";

} // namespace

// Lets ScheduleRow be a QTest data column, so storedValveKeepsEveryCell_data can add rows of it
// and QFETCH can read them back.
Q_DECLARE_METATYPE(ScheduleRow)

class TestScheduleDocument : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so each one starts from a fresh document
    // holding kSchedule, unmodified and with an empty undo stack.
    void init();
    void editUndoRedoAndModified();
    void refusedTextIsNoEdit_data();
    void refusedTextIsNoEdit();
    void rowsInsertedAndRemoved();
    void openFailureChangesNothing();
    void openingShowsProgressAndCancels();
    void saveWritesWhatIsShown();
    void saveKeepsTheFileAsItWas_data();
    void saveKeepsTheFileAsItWas();
    void unitsSwitchKeepsTheDuty();
    void editingAnUnreadableRowKeepsItMarked();
    void saveNeverChangesWhatACellMeans();
    void saveKeepsCellsPastTheHeader();
    void storedValveKeepsEveryCell_data();
    void storedValveKeepsEveryCell();
    void storedValveShowsWhatSizingGives();
    void longScheduleTakesAFewHundredBytesARow();

private:
    // Writes the bytes to a file of that name in dir_ and returns its path; a second write to the
    // same name replaces the file, as init does with valves.csv before each test.
    QString Write(const QString& name, const QByteArray& bytes);

    // Outlives the single tests, so a file written in one test stays on disk until the test object
    // is destroyed.
    QTemporaryDir dir_;
    std::unique_ptr<Doc> doc_;
};

QString TestScheduleDocument::Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    WriteBytes(path, bytes);
    return path;
}

void TestScheduleDocument::init() {
    doc_ = std::make_unique<Doc>();
    // Open and Save return an empty optional on success and a message otherwise, so negating the
    // result asserts that the call succeeded.
    QVERIFY(!doc_->Open(Write(QStringLiteral("valves.csv"), kSchedule)));
    QCOMPARE(doc_->Count(), 3);
    QVERIFY(!doc_->IsModified());
}

void TestScheduleDocument::editUndoRedoAndModified() {
    // Row 0 is never edited here; its flow is captured so the last check can show that edits and
    // undos of row 2 leave it as it was.
    const QString before = Exact(doc_->At(0).result.ActualFlow());
    QCOMPARE(doc_->At(2).result.Recommended(), std::string(kNoSuitableValve));

    QVERIFY(doc_->Type(2, kFlow, QStringLiteral("300")));
    QCOMPARE(doc_->CellText(2, kFlow), std::string("300"));
    QVERIFY(doc_->At(2).result.ModelFound());
    QVERIFY(doc_->IsModified());
    // One typed cell is one undo step, named after the column and the row's tag.
    QCOMPARE(doc_->UndoStack()->undoText(), QStringLiteral("edit flow of V-3"));

    doc_->UndoStack()->undo();
    QCOMPARE(doc_->CellText(2, kFlow), std::string("9000"));
    QCOMPARE(doc_->At(2).result.Recommended(), std::string(kNoSuitableValve));
    // Undoing back to the opened state makes the document clean again, since modified follows the
    // undo stack's position and not only whether edits happened.
    QVERIFY(!doc_->IsModified());
    doc_->UndoStack()->redo();
    QVERIFY(doc_->At(2).result.ModelFound());

    // Saved, the edit is the new clean state; undoing it is a change again.
    QVERIFY(!doc_->Save(doc_->Path()));
    QVERIFY(!doc_->IsModified());
    doc_->UndoStack()->undo();
    QVERIFY(doc_->IsModified());
    QCOMPARE(Exact(doc_->At(0).result.ActualFlow()), before);
}

void TestScheduleDocument::refusedTextIsNoEdit_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    // The reason column is only a prefix: the test checks that the refusal's reason starts with
    // it, so the text after it may vary.
    QTest::newRow("not a number") << kFlow << "abc"
                                  << "\"abc\" is not a number";
    // 9001 is one above the top of the flow range, the smallest refused value.
    QTest::newRow("out of range") << kFlow << "9001"
                                  << "9001 is outside the allowed range [0 ... 9000] lpm";
    QTest::newRow("unknown units") << int(Doc::Units) << "furlongs"
                                   << "units: unknown unit scheme";
}

void TestScheduleDocument::refusedTextIsNoEdit() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    const std::string kept = doc_->CellText(0, column);
    // A refused text returns false, leaves the cell's text as it was and records a refusal for
    // that row and column holding the typed text and its reason.
    QVERIFY(!doc_->Type(0, column, typed));
    QCOMPARE(doc_->CellText(0, column), kept);
    const Doc::Refusal* refusal = doc_->FindRefusal(0, column);
    QVERIFY(refusal != nullptr);
    QCOMPARE(refusal->typed, typed);
    QVERIFY2(QString::fromStdString(refusal->reason).startsWith(reason), refusal->reason.c_str());
    // A refusal pushes no undo step and does not mark the document modified.
    QCOMPARE(doc_->UndoStack()->count(), 0);
    QVERIFY(!doc_->IsModified());

    // Typing what the cell holds takes the refusal back.
    QVERIFY(doc_->Type(0, column, QString::fromStdString(kept)));
    QVERIFY(doc_->FindRefusal(0, column) == nullptr);
    // Retyping the kept text clears the refusal without adding an undo step, because the cell's
    // value does not change.
    QCOMPARE(doc_->UndoStack()->count(), 0);
}

void TestScheduleDocument::rowsInsertedAndRemoved() {
    // Inserting copies of rows 2 and 0 at index 1 gives V-1, V-3, V-1, V-2, V-3.
    doc_->Insert(1, {doc_->StateOf(2), doc_->StateOf(0)}, QStringLiteral("copy"));
    QCOMPARE(doc_->Count(), 5);
    QCOMPARE(doc_->At(1).cells.tag, std::string("V-3"));
    QCOMPARE(doc_->At(2).cells.tag, std::string("V-1"));
    // Indices are given unordered: removing 4, 0 and 2 of the five rows leaves the former rows 1
    // and 3, that is V-3 then V-2, in one undo step.
    doc_->Remove({4, 0, 2}, QStringLiteral("delete"));
    QCOMPARE(doc_->Count(), 2);
    QCOMPARE(doc_->At(0).cells.tag, std::string("V-3"));
    QCOMPARE(doc_->At(1).cells.tag, std::string("V-2"));
    QCOMPARE(doc_->UndoStack()->count(), 2);

    doc_->UndoStack()->undo();
    doc_->UndoStack()->undo();
    QStringList tags;
    for (int row = 0; row < doc_->Count(); ++row)
        tags << QString::fromStdString(doc_->At(row).cells.tag);
    QCOMPARE(tags, QStringList({"V-1", "V-2", "V-3"}));
    // Two undos restore the original three rows in their order, and since the stack is back where
    // it was clean, the document is unmodified.
    QVERIFY(!doc_->IsModified());
}

void TestScheduleDocument::openFailureChangesNothing() {
    const QString path = doc_->Path();
    // The edit makes the document modified before the failing opens, so the last checks show that
    // a failed Open keeps both the edit and the modified state.
    QVERIFY(doc_->Type(0, kFlow, QStringLiteral("120")));
    const std::optional<QString> missing = doc_->Open(dir_.filePath(QStringLiteral("missing.csv")));
    QVERIFY(missing && missing->startsWith(QStringLiteral("Cannot open the schedule ")));
    const std::optional<QString> bad = doc_->Open(Write(QStringLiteral("bad.csv"), "tag,Flow\nV-1,100\n"));
    // A header that differs only in case from a known column is refused with a hint naming the
    // column it most likely means.
    QVERIFY(bad && bad->contains(QStringLiteral("column \"Flow\" is most likely meant to be \"flow\"")));
    QCOMPARE(doc_->Path(), path);
    QCOMPARE(doc_->Count(), 3);
    QCOMPARE(doc_->CellText(0, kFlow), std::string("120"));
    QVERIFY(doc_->IsModified());
}

void TestScheduleDocument::openingShowsProgressAndCancels() {
    QByteArray big = "tag,flow\n";
    for (int i = 0; i < 5000; ++i)
        big += "V-" + QByteArray::number(i) + ",100\n";
    const QString path = Write(QStringLiteral("big.csv"), big);

    QList<qint64> seen;
    // The callback gets done and total and returns whether to go on; this one returns false on its
    // third call, which cancels the open.
    const auto cancelAtTheThird = [&seen](qint64 done, qint64 total) {
        seen << done;
        return done <= total && seen.size() < 3;
    };
    const std::optional<QString> cancelled = doc_->Open(path, cancelAtTheThird);
    // A cancelled open is told apart from a failure by an optional holding a null QString instead
    // of a message.
    QVERIFY(cancelled && cancelled->isNull());
    QCOMPARE(seen.size(), 3);
    QVERIFY(seen[0] < seen[1] && seen[1] < seen[2]);
    // Cancelling leaves the document as it was: its three rows and its path.
    QCOMPARE(doc_->Count(), 3); // the schedule open before
    QVERIFY(doc_->Path().endsWith(QStringLiteral("valves.csv")));

    seen.clear();
    QVERIFY(!doc_->Open(path, [&seen](qint64 done, qint64 total) {
        seen << done * 100 / total;
        return true;
    }));
    QCOMPARE(doc_->Count(), 5000);
    QCOMPARE(seen.size(), 4); // every 1,024 valves
    // The fourth call comes at about valve 4096 of 5000, a little above 80 percent, hence the
    // bound of more than 75.
    QVERIFY(seen.last() > 75 && seen.last() <= 100);
}

// A metric row switched to U.S. units sizes to the same duty: its entries
// are converted as the sizing page converts its fields, in one undo step.
void TestScheduleDocument::unitsSwitchKeepsTheDuty() {
    QVERIFY(!doc_->Open(
        Write(QStringLiteral("duty.csv"), "tag,units,cold-pressure,cold-temp,flow\nA,Metric,2.22,6.1,\n")));
    const std::string model = doc_->At(0).result.Recommended();
    const int pressure = Doc::FirstEntry + static_cast<int>(Entry::ColdPressure);
    const int temp = Doc::FirstEntry + static_cast<int>(Entry::ColdTemp);
    QVERIFY(doc_->Type(0, Doc::Units, QStringLiteral("U.S.")));
    QCOMPARE(doc_->CellText(0, pressure), std::string("32.19")); // as the sizing page shows 2.22 bar in psi
    // 6.1 °C converted to Fahrenheit: 6.1 × 9/5 + 32 = 42.98.
    QCOMPARE(doc_->CellText(0, temp), std::string("42.98"));
    QCOMPARE(doc_->CellText(0, kFlow), std::string()); // the default, the same in either units
    QCOMPARE(doc_->At(0).result.error, std::string());
    QCOMPARE(doc_->At(0).result.Recommended(), model);
    // The change of units and the conversion of every entry make one undo step, so a single undo
    // restores both the numbers and the units.
    QCOMPARE(doc_->UndoStack()->count(), 1);
    doc_->UndoStack()->undo();
    QCOMPARE(doc_->CellText(0, pressure), std::string("2.22"));
    QCOMPARE(doc_->CellText(0, Doc::Units), std::string("Metric"));
}

void TestScheduleDocument::editingAnUnreadableRowKeepsItMarked() {
    // The row has three fields against a header of two, so it is read but marked broken.
    QVERIFY(!doc_->Open(Write(QStringLiteral("torn.csv"), "tag,flow\nA,100,7\n")));
    const std::string broken = doc_->At(0).broken;
    QVERIFY(!broken.empty());
    QVERIFY(doc_->Type(0, Doc::Tag, QStringLiteral("B")));
    QCOMPARE(doc_->At(0).broken, broken);
    // Editing another cell of a broken row keeps the mark, and the row's sizing result reports the
    // mark as its error.
    QCOMPARE(doc_->At(0).result.error, broken);
}

void TestScheduleDocument::saveWritesWhatIsShown() {
    // A record not closed is saved closed, and the document then holds what
    // the file holds.
    QVERIFY(!doc_->Open(Write(QStringLiteral("comma.csv"), "tag;flow;cold-pressure\nA;1,5;3,25\nB;\"2,5\n")));
    QCOMPARE(doc_->At(1).broken.empty(), false);
    const QString saved = dir_.filePath(QStringLiteral("saved.csv"));
    QVERIFY(!doc_->Save(saved));
    // A successful save to a new path makes that path the document's path.
    QCOMPARE(doc_->Path(), saved);
    // The record ran to the end of the file: it still ends there.
    QCOMPARE(ReadBytes(saved), QByteArray("tag;flow;cold-pressure\nA;1,5;3,25\nB;\"2,5\n\";"));
    // The saved record is whole, so once the document holds what the file holds the mark on B is
    // gone.
    QVERIFY(doc_->At(1).broken.empty());

    Doc reopened;
    QVERIFY(!reopened.Open(saved));
    QCOMPARE(reopened.Count(), doc_->Count());
    for (int row = 0; row < doc_->Count(); ++row) {
        QCOMPARE(reopened.At(row).cells.entries, doc_->At(row).cells.entries);
        QCOMPARE(reopened.At(row).result.error, doc_->At(row).result.error);
        QCOMPARE(Exact(reopened.At(row).result.ActualFlow()), Exact(doc_->At(row).result.ActualFlow()));
    }

    const std::optional<QString> failed = doc_->Save(dir_.filePath(QStringLiteral("no/such/folder.csv")));
    QVERIFY(failed && failed->startsWith(QStringLiteral("Cannot save the schedule ")));
    // A save that cannot create the file returns a message and keeps the document's path.
    QCOMPARE(doc_->Path(), saved);
}

void TestScheduleDocument::saveKeepsTheFileAsItWas_data() {
    QTest::addColumn<QString>("regional");
    QTest::addColumn<QString>("typed");
    QTest::newRow("regional point") << "."
                                    << "120.5";
    QTest::newRow("regional comma") << ","
                                    << "120,5";
}

// A spreadsheet's schedule saved untouched is the file it was, byte for
// byte; an edited number is written with the file's decimal separator, and
// the columns of the user's own stay where they were.
void TestScheduleDocument::saveKeepsTheFileAsItWas() {
    QFETCH(QString, regional);
    QFETCH(QString, typed);
    // The scope sets the regional decimal separator for this test only, so the typed text below is
    // in the form that region uses.
    const SeparatorScope scope(regional);
    QVERIFY(!doc_->Open(Write(QStringLiteral("spreadsheet.csv"), kOwnColumnsSchedule)));
    const QString copy = dir_.filePath(QStringLiteral("copy.csv"));
    QVERIFY(!doc_->Save(copy));
    // Nothing edited: the saved copy must equal the opened file byte for byte.
    QCOMPARE(ReadBytes(copy), kOwnColumnsSchedule);

    QVERIFY(doc_->Type(0, kFlow, typed));
    QVERIFY(!doc_->Save(copy));
    // Only the edited cell changes: the old text 2,5E2 becomes 120,5, written with the file's
    // decimal comma whatever the regional separator is.
    QCOMPARE(ReadBytes(copy), QByteArray(kOwnColumnsSchedule).replace(";2,5E2;", ";120,5;"));
    QCOMPARE(doc_->CellText(0, kFlow), std::string("120,5"));
    Doc reopened;
    QVERIFY(!reopened.Open(copy));
    // The user's own columns come back unchanged, a semicolon inside a cell included.
    QCOMPARE(reopened.At(0).cells.others, (std::vector<std::string>{"bolt; cover", "4711"}));
    QCOMPARE(Exact(reopened.At(0).result.ActualFlow()), Exact(doc_->At(0).result.ActualFlow()));

    // A new schedule is written with commas and points.
    doc_->New();
    ScheduleRow added;
    added.tag = "V-1";
    doc_->Insert(0, {{added, {}}}, QStringLiteral("add"));
    QVERIFY(doc_->Type(0, kFlow, typed));
    QVERIFY(!doc_->Save(copy));
    // A new document has no file to follow, so the flow is written with a decimal point, and every
    // column of the new schedule is written, empty ones as empty fields.
    QVERIFY2(ReadBytes(copy).endsWith("\nV-1,,,,,,,,120.5,,,\n"), ReadBytes(copy).constData());
}

void TestScheduleDocument::saveNeverChangesWhatACellMeans() {
    // In a file of decimal commas "1.500" is no number, and both programs
    // refuse it; kept as it is, it stays so.
    const QByteArray original = "tag;flow;cold-pressure\nA;1.500;3,25\nB;100;4\n";
    const QString path = Write(QStringLiteral("comma.csv"), original);
    QVERIFY(!doc_->Open(path));
    QVERIFY(!doc_->At(0).result.error.empty());
    QVERIFY(doc_->Type(1, kFlow, QStringLiteral("120")));
    QVERIFY(!doc_->Save(path));
    const QByteArray saved = "tag;flow;cold-pressure\nA;1.500;3,25\nB;120;4\n";
    QCOMPARE(ReadBytes(path), saved);

    // A valve of decimal points among them, with a text that is no number
    // there but would read as 1.5 in this file, is not written.
    ScheduleDocument::RowState pasted{{}, {}};
    pasted.cells.tag = std::string(1, 'C');
    pasted.cells.entries[Index(Entry::OutFlow)] = std::string("1,500");
    doc_->Insert(2, {pasted}, QStringLiteral("paste"));
    QVERIFY(!doc_->At(2).result.error.empty());
    const std::optional<QString> refused = doc_->Save(path);
    // Save refuses the whole file rather than write a cell whose meaning would change, leaving the
    // file as saved and the document modified.
    QVERIFY(refused);
    QVERIFY2(refused->contains(QStringLiteral(
                 "the flow of C, \"1,500\", would not read the same in this file of decimal commas")),
             qPrintable(*refused));
    QCOMPARE(ReadBytes(path), saved);
    QVERIFY(doc_->IsModified());

    // 1500 reads the same with either separator, so the save now goes through, and the reopened
    // row sizes to the same flow.
    QVERIFY(doc_->Type(2, kFlow, QStringLiteral("1500")));
    QVERIFY(!doc_->Save(path));
    Doc reopened;
    QVERIFY(!reopened.Open(path));
    QCOMPARE(Exact(reopened.At(2).result.ActualFlow()), Exact(doc_->At(2).result.ActualFlow()));
}

void TestScheduleDocument::saveKeepsCellsPastTheHeader() {
    // An unquoted comma in a name makes one cell two: the record is refused,
    // and saving it keeps both halves, so that it is refused again.
    const QString path =
        Write(QStringLiteral("names.csv"), "tag,flow,engineer\nA,100,Smith, John\nB,120,Jones\n");
    QVERIFY(!doc_->Open(path));
    // The unquoted comma splits one name into two fields, four against a header of three.
    QCOMPARE(doc_->At(0).broken, std::string("the row has 4 fields, the header 3"));
    QVERIFY(doc_->Type(1, kFlow, QStringLiteral("130")));
    QVERIFY(!doc_->Save(path));
    // The second half is kept as a cell past the header, written quoted with its leading space, so
    // the row is refused again when the file is read.
    QVERIFY2(ReadBytes(path).contains(",Smith,\" John\"\n"), ReadBytes(path).constData());
    // As the saved file reads: the file's columns, and the extra cell.
    QCOMPARE(doc_->At(0).broken, std::string("the row has 4 fields, the header 3"));
    QCOMPARE(doc_->At(0).result.error, doc_->At(0).broken);

    Doc reopened;
    QVERIFY(!reopened.Open(path));
    QVERIFY(QString::fromStdString(reopened.At(0).broken).startsWith(QStringLiteral("the row has 4 fields")));
    // The field past the header is held apart from the file's columns, in extra.
    QCOMPARE(reopened.At(0).cells.extra, std::vector<std::string>{" John"});
    QCOMPARE(reopened.CellText(1, kFlow), std::string("130"));
}

void TestScheduleDocument::storedValveKeepsEveryCell_data() {
    QTest::addColumn<ScheduleRow>("row");
    QTest::addColumn<QString>("broken");
    QTest::newRow("every cell empty") << ScheduleRow{} << QString();
    // The fields in order: tag, units, entries, company, decimal separator, the user's own columns
    // and the cells past the header.
    ScheduleRow full{"TCV-7", "U.S.", {}, {}, ',', {"bolt; cover", "", "4711"}, {}};
    for (std::size_t i = 0; i < kEntryCount; ++i)
        full.entries[i] = std::to_string(i) + ",5";
    for (std::size_t i = 0; i < kCompanyCount; ++i)
        full.company[i] = "Müller & Söhne " + std::to_string(i);
    QTest::newRow("every cell, decimal commas, the user's columns") << full << QString();
    // Lengths past what one byte of the count holds, and a cell of bytes the file had.
    ScheduleRow odd{std::string(300, 'T'), {}, {}, {}, '.', {}, {}};
    odd.entries[Index(Entry::OutFlow)] = std::string(20000, '9');
    // The length 7 is given so that the embedded NUL is kept in the cell and does not end the
    // string.
    odd.company[kCompanyCount - 1] = std::string("a\0b\n\"c\"", 7);
    QTest::newRow("long and odd cells") << odd << QString();
    const ScheduleRow torn{"A", {}, {}, {}, '.', {"remark"}, {"", " John", std::string(200, 'x')}};
    // Three cells past the header, so with the header's three the row has six fields; the broken
    // text goes with the row into the stored valve.
    QTest::newRow("cells past the header") << torn << QStringLiteral("the row has 6 fields, the header 3");
    // More lengths than one byte can count the bytes of.
    ScheduleRow wide = torn;
    for (int i = 0; i < 300; ++i)
        wide.extra.push_back(std::to_string(i));
    // 306 fields: the header's three, the three cells past it in torn, and the 300 added.
    QTest::newRow("many cells past the header")
        << wide << QStringLiteral("the row has 306 fields, the header 3");
}

void TestScheduleDocument::storedValveKeepsEveryCell() {
    QFETCH(ScheduleRow, row);
    QFETCH(QString, broken);
    // A stored valve is built from the cells, the broken text and the result of sizing them; Cells
    // rebuilds the row from what it keeps.
    const StoredValve stored(row, broken.toStdString(),
                             SizeScheduleRow(row, Doc::DefaultScheme(), broken.toStdString()));
    const StoredValve copy = stored;
    // The copy is checked as the original is, so copying a stored valve keeps every cell and the
    // broken text.
    for (const StoredValve* valve : {&stored, &copy}) {
        const ScheduleRow back = valve->Cells();
        QCOMPARE(back.tag, row.tag);
        QCOMPARE(back.units, row.units);
        QCOMPARE(back.entries, row.entries);
        QCOMPARE(back.company, row.company);
        QCOMPARE(back.decimal, row.decimal);
        QCOMPARE(back.others, row.others);
        QCOMPARE(back.extra, row.extra);
        QCOMPARE(QString::fromStdString(std::string(valve->Broken())), broken);
    }
}

// What the table shows of every row without sizing it again is what sizing
// the row gives, for valves of both schemes and every way a valve fails.
void TestScheduleDocument::storedValveShowsWhatSizingGives() {
    QVERIFY(!doc_->Open(Write(QStringLiteral("mixed.csv"), kMixedSchedule + "V-12,,1,2,3\n")));
    int failed = 0;
    for (int row = 0; row < doc_->Count(); ++row) {
        const StoredValve& valve = doc_->Stored(row);
        // Sizes each row again with its stored broken text, so each accessor of the stored valve
        // can be compared with a full sizing of the same row.
        const ValveResult result =
            SizeScheduleRow(doc_->Row(row), Doc::DefaultScheme(), std::string(valve.Broken()));
        QCOMPARE(valve.Failed(), !result.error.empty());
        QCOMPARE(std::string(valve.Error()), result.error);
        QCOMPARE(std::string(valve.Recommended()), result.Recommended());
        QCOMPARE(valve.ModelFound(), result.ModelFound());
        QCOMPARE(Exact(valve.ActualFlow()), Exact(result.ActualFlow()));
        QCOMPARE(Exact(valve.Angle()), Exact(result.Angle()));
        QCOMPARE(valve.NoteCount(), result.notes.size());
        // The scheme is compared by address: the stored valve must refer to the very scheme object
        // the sizing used.
        QCOMPARE(&valve.Scheme(), result.scheme);
        QCOMPARE(valve.BadUnits(), result.badUnits);
        QCOMPARE(valve.BadEntry(), result.badEntry);
        QCOMPARE(doc_->Result(row).notes, result.notes);
        failed += valve.Failed() ? 1 : 0;
    }
    // The document's count of failed rows must equal the rows whose stored valve reports failure.
    QCOMPARE(doc_->FailedRows(), failed);
}

// A schedule of a million valves has to open: each keeps its cells and what
// the table shows of it, a few hundred bytes, not every figure of its sizing.
void TestScheduleDocument::longScheduleTakesAFewHundredBytesARow() {
    constexpr int kRows = 20000;
    const QString path = Write(QStringLiteral("long.csv"), LongSchedule(kRows));
    // The heap is measured just around Open, so the growth is what the 20000 opened rows take.
    const long long before = HeapInUse();
    QVERIFY(!doc_->Open(path));
    const long long grown = HeapInUse() - before;
    QCOMPARE(doc_->Count(), kRows);
    // No growth measured means the heap counter does not see these allocations, so the bound
    // cannot be checked.
    if (grown <= 0)
        QSKIP("the heap is not the C library's here (a sanitizer's, say)");
    // At most 400 bytes a row, so the 20000 rows may grow the heap by at most 8,000,000 bytes.
    QVERIFY2(grown / kRows <= 400, qPrintable(QStringLiteral("%1 bytes a row").arg(grown / kRows)));
}

// Runs the tests without a GUI application, since the document needs no window.
QTEST_GUILESS_MAIN(TestScheduleDocument)
#include "test_scheduledocument.moc"
