#pragma once

#include "ScheduleFile.h"
#include "StoredValve.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QUndoStack;

// A schedule open for editing: its valves with what sizing each gave, the
// file it came from, the undo stack of its edits and whether it has changes
// that are not saved. A valve is sized again the moment one of its cells
// changes. No widgets: the window's table presents it, and anything else may
// edit it the same way. Each valve is kept small (StoredValve), so that a
// schedule of millions of rows opens; what sizing gave beyond what the table
// shows of every row is laid out again when asked for.
class ScheduleDocument : public QObject {
    Q_OBJECT

public:
    // The columns of a valve, in the order the window's table shows them.
    enum Column : int {
        Tag,
        Units,
        FirstEntry,
        Recommended = FirstEntry + static_cast<int>(kEntryCount),
        Angle,
        Flow,
        Notes,
        FirstCompany,
        ColumnCount = FirstCompany + static_cast<int>(kCompanyCount),
    };
    static bool IsEntry(int column) { return column >= FirstEntry && column < Recommended; }
    static bool IsCompany(int column) { return column >= FirstCompany && column < ColumnCount; }
    // The columns a valve is given in: tag, units, entries, company texts.
    static bool IsCell(int column) { return column < Recommended || IsCompany(column); }
    static Entry EntryOf(int column) { return static_cast<Entry>(column - FirstEntry); }
    // The text of a cell column (IsCell) of a row.
    static const std::string& Cell(const ScheduleRow& row, int column);
    static std::string_view Cell(const StoredValve& valve, int column);

    // The heading of a column in the window's table, broken over two lines
    // where narrow; and the same as a name in running text ("cold pressure").
    static QString ColumnCaption(int column);
    static QString ColumnName(int column);

    // Rows without units are sized in the command line's default units, so
    // that a file lists the same in the window as there.
    static const unitscheme& DefaultScheme();

    // A typed text a valve did not take, shown in place of what it keeps.
    struct Refusal {
        int column;
        QString typed;
        std::string reason;
    };
    // A valve laid out whole.
    struct Valve {
        ScheduleRow cells;
        std::string broken; // why its record could not be read as it stands
        ValveResult result;
        std::vector<Refusal> refused;
    };

    explicit ScheduleDocument(QObject* parent = nullptr);
    ~ScheduleDocument() override;

    // The file, absolute; empty for a new schedule.
    const QString& Path() const { return path_; }
    bool IsModified() const;
    QUndoStack* UndoStack() const { return undo_; }

    // Whether the file was changed (or removed, or put in its place) by
    // another program since the document read or wrote it.
    bool ChangedOnDisk() const;

    // An empty schedule without a file.
    void New();
    // Told how far the reading of a file has come, in bytes of `total`;
    // false cancels it.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // The file's valves in place of these, each sized as it is read; why
    // not when it cannot be read, a null text when `progress` cancelled it,
    // and then nothing changes.
    std::optional<QString> Open(const QString& path, const Progress& progress = {});
    // Writes the valves to `path`, which becomes the document's file, in
    // the form of the file they were read from (a new schedule's: commas and
    // points); why not when it cannot be written, or a cell would not mean
    // the same written so. What was saved is what the document then holds,
    // as anyone opening the file gets it.
    std::optional<QString> Save(const QString& path);

    int Count() const { return static_cast<int>(valves_.size()); }
    // The valve as it is kept: its cells, and what every row of the table shows.
    const StoredValve& Stored(int row) const { return valves_[Pos(row)].valve; }
    ScheduleRow Row(int row) const { return Stored(row).Cells(); }
    // What sizing the valve gave, laid out again from its cells: for one
    // valve at a time (its notes, its documents), not for every row.
    ValveResult Result(int row) const;
    // The valve laid out whole, the same way.
    Valve At(int row) const;
    int FailedRows() const;
    // What a cell holds as the file has it, and the refusal shown in its place.
    std::string CellText(int row, int column) const;
    const Refusal* FindRefusal(int row, int column) const;
    // Whether the cell is what keeps the valve from being sized, or a text
    // typed into it was refused: what the table marks, with the reason.
    bool IsMarked(int row, int column) const;
    // The reason for such a mark; empty where there is none.
    std::string MarkReason(int row, int column) const;

    // A text typed into a cell, read with the regional decimal separator: one
    // undo step when the valve takes it. An entry or units text it cannot take
    // is kept as a refusal beside the value it keeps, and false returned.
    bool Type(int row, int column, const QString& typed);
    // Cells back to empty, so that each takes its default (entries, units,
    // company texts; a tag has none and stays); one undo step. False when
    // none of them held anything.
    bool Clear(const std::vector<std::pair<int, int>>& cells, const QString& what);
    // Cells pasted as typed, row by row, into existing valves or, for rows
    // without a place (-1), new valves after the last; one undo step. A row's
    // units are taken before its entries, which are then in those units.
    // How many cells were refused.
    struct PastedRow {
        int row = -1;
        std::vector<std::pair<int, QString>> cells; // column, text
    };
    int Paste(std::vector<PastedRow> rows, const QString& what);
    // New valves at `first`; one undo step.
    struct RowState {
        ScheduleRow cells;
        std::string broken;
    };
    void Insert(int first, std::vector<RowState> rows, const QString& what);
    // Valves deleted wherever they stand; one undo step.
    void Remove(std::vector<int> rows, const QString& what);
    RowState StateOf(int row) const { return {Row(row), std::string(Stored(row).Broken())}; }

    // The steps the undo stack's commands take, and nothing else should.
    struct CellState {
        std::string text;
        char decimal = '.'; // of a number in `text`
        std::string broken; // the row's
    };
    CellState SetCell(int row, int column, const CellState& state);
    void InsertRows(int first, std::vector<StoredValve> rows);
    std::vector<StoredValve> RemoveRows(int first, int count);

signals:
    void AboutToReset();
    void WasReset();
    void RowsAboutToBeInserted(int first, int last);
    void RowsInserted();
    void RowsAboutToBeRemoved(int first, int last);
    void RowsRemoved();
    // Cells of the rows changed, results included.
    void RowsChanged(int first, int last);
    void PathChanged();

private:
    // A valve and the texts typed into it that it did not take (none for most).
    struct Kept {
        StoredValve valve;
        std::unique_ptr<std::vector<Refusal>> refused;
    };

    static std::size_t Pos(int row) { return static_cast<std::size_t>(row); }
    // The valve of these cells, sized.
    static StoredValve Store(const ScheduleRow& cells, const std::string& broken);
    void Replace(std::vector<Kept> valves, ScheduleForm form);
    void MarkSaved(ScheduleForm written);
    void Refuse(int row, int column, const QString& typed, std::string reason);
    static void ForgetRefusal(Kept& kept, int column);
    // The entries of `valve` written in `to`'s units, for a switch of its units.
    static std::vector<std::pair<int, std::string>> ConvertedEntries(const StoredValve& valve,
                                                                     const unitscheme& to);

    std::vector<Kept> valves_;
    ScheduleForm form_ = NewScheduleForm();
    // Off while a paste gives a row its units and entries together.
    bool convertOnUnits_ = true;
    QUndoStack* undo_;
    QString path_;
    // The file as the document last read or wrote it.
    struct Stamp {
        bool exists = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modified = 0; // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const QString& path);
    Stamp stamp_;
};
