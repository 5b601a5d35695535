/*
 * Carries out the schedule's undoable edits on ScheduleTableModel: a cell edit that swaps two
 * states, a row insertion, and the removal of scattered rows grouped into runs of neighbours.
 */
#include "ScheduleCommands.h"

#include <algorithm>

EditCellCommand::EditCellCommand(ScheduleTableModel& model, int row, int column,
                                 ScheduleTableModel::CellState state, const QString& what)
    : model_(model), row_(row), column_(column), other_(std::move(state)) {
    setText(QObject::tr("edit %1").arg(what));
}

void EditCellCommand::redo() {
    // SetCell returns the state it replaced, so redo and undo are the same swap: each stores what
    // the cell held, ready for the other.
    other_ = model_.SetCell(row_, column_, other_);
}

void EditCellCommand::undo() {
    other_ = model_.SetCell(row_, column_, other_);
}

InsertRowsCommand::InsertRowsCommand(ScheduleTableModel& model, int first,
                                     std::vector<ScheduleTableModel::RowState> rows, const QString& what)
    : model_(model), first_(first), rows_(std::move(rows)) {
    setText(what);
}

void InsertRowsCommand::redo() {
    model_.InsertScheduleRows(first_, rows_);
}

void InsertRowsCommand::undo() {
    // The rows are taken back from the model, so the next redo inserts them exactly as they stood
    // when they were removed.
    rows_ = model_.RemoveScheduleRows(first_, static_cast<int>(rows_.size()));
}

RemoveRowsCommand::RemoveRowsCommand(ScheduleTableModel& model, std::vector<int> rows, const QString& what)
    : model_(model) {
    setText(what);
    // Sorting lets neighbours join: rows {7, 3, 4, 5} become the runs (3, 3) and (7, 1), that is,
    // first row and count.
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        if (!runs_.empty() && runs_.back().first + runs_.back().second == row)
            ++runs_.back().second;
        else
            runs_.emplace_back(row, 1);
    }
}

void RemoveRowsCommand::redo() {
    // From the last run back, so that the places of the others still hold.
    removed_.assign(runs_.size(), {});
    // For the runs (3, 3) and (7, 1), removing row 7 first leaves rows 3 to 5 where they were.
    // Removing 3 to 5 first would move row 7 up to 4.
    for (std::size_t i = runs_.size(); i-- > 0;)
        removed_[i] = model_.RemoveScheduleRows(runs_[i].first, runs_[i].second);
}

void RemoveRowsCommand::undo() {
    // Ascending order rebuilds the places: rows 3 to 5 come back first, and after that row 7 lands
    // where it was.
    for (std::size_t i = 0; i < runs_.size(); ++i)
        model_.InsertScheduleRows(runs_[i].first, removed_[i]);
    removed_.clear();
}
