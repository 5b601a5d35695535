#pragma once

#include "ScheduleFile.h"

#include <QAbstractTableModel>

#include <string>
#include <utility>
#include <vector>

class QUndoStack;

// The valves of a schedule as a table: the core's rows with what sizing them
// gave. A row is sized again the moment one of its cells changes. Entries are
// shown and typed with the regional decimal separator and kept with the row's
// own; a typed entry the row cannot take is shown refused beside the value
// the row keeps.
class ScheduleTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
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
    // Numbers as numbers, so that sorting puts 9 before 10.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit ScheduleTableModel(QObject* parent = nullptr);

    // Rows without units are sized in the command line's default units, so
    // that a file lists the same in the window as there.
    static const unitscheme& DefaultScheme();

    // Edits go through this stack, so that each can be undone.
    void SetUndoStack(QUndoStack* stack) { undo_ = stack; }

    // Every row replaced, and all of them sized.
    void Reset(ScheduleFile file);
    ScheduleFile File() const;
    // The rows are now what was saved: decimal points, and none broken.
    void MarkSaved();

    const ScheduleRow& Row(int row) const { return rows_[Pos(row)].cells; }
    const ScheduleResult& Result(int row) const { return rows_[Pos(row)].result; }
    // Why the row's record could not be read as it stands; empty when it could.
    const std::string& Broken(int row) const { return rows_[Pos(row)].broken; }
    int FailedRows() const;

    // What a cell holds as the file has it, and why its entry was last refused.
    std::string CellText(int row, int column) const;
    std::string Refusal(int row, int column) const;

    struct CellState {
        std::string text;
        char decimal = '.'; // of a number in `text`
        std::string broken; // the row's
    };
    // Sets a cell, its number taken to the row's decimal separator, and the
    // row's note on its record; hands back what they were.
    CellState SetCell(int row, int column, const CellState& state);

    struct RowState {
        ScheduleRow cells;
        std::string broken;
    };
    void InsertScheduleRows(int first, const std::vector<RowState>& rows);
    std::vector<RowState> RemoveScheduleRows(int first, int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static bool IsEntry(int column) { return column >= FirstEntry && column < Recommended; }
    static bool IsCompany(int column) { return column >= FirstCompany && column < ColumnCount; }
    static Entry EntryOf(int column) { return static_cast<Entry>(column - FirstEntry); }

private:
    struct Refused {
        int column;
        QString typed;
        std::string reason;
    };
    struct Valve {
        ScheduleRow cells;
        std::string broken;
        ScheduleResult result;
        std::vector<Refused> refused; // typed entries the row did not take
    };

    static std::size_t Pos(int row) { return static_cast<std::size_t>(row); }
    void Size(Valve& valve) const;
    const Refused* FindRefused(const Valve& valve, int column) const;
    void Refuse(int row, int column, const QString& typed, std::string reason);
    void ForgetRefusal(Valve& valve, int column);
    QVariant Display(const Valve& valve, int column) const;
    QVariant ToolTip(const Valve& valve, int column) const;
    QVariant SortKey(const Valve& valve, int column) const;
    bool Marked(const Valve& valve, int column) const;
    bool ShowsDefault(const Valve& valve, int column) const;

    std::vector<Valve> rows_;
    std::array<bool, kCompanyCount> companyColumns_{};
    QUndoStack* undo_ = nullptr;
};
