/*
 * Undoable edits to a schedule document; each command keeps what its undo needs and calls the
 * document's SetCell, InsertRows or RemoveRows.
 */
#include "ScheduleCommands.h"

#include <algorithm>
#include <utility>

EditCellCommand::EditCellCommand(ScheduleDocument& document, int row, int column,
                                 ScheduleDocument::CellState state, const QString& what)
    : document_(document), row_(row), column_(column), other_(std::move(state)) {
    setText(QObject::tr("edit %1").arg(what));
}

void EditCellCommand::redo() {
    // SetCell returns the state it replaced, so redo and undo are the same swap, and each leaves
    // the other's state ready.
    other_ = document_.SetCell(row_, column_, other_);
}

void EditCellCommand::undo() {
    other_ = document_.SetCell(row_, column_, other_);
}

InsertRowsCommand::InsertRowsCommand(ScheduleDocument& document, int first, std::vector<StoredValve> rows,
                                     const QString& what)
    : document_(document), first_(first), count_(static_cast<int>(rows.size())), rows_(std::move(rows)) {
    setText(what);
}

void InsertRowsCommand::redo() {
    // The rows move into the document, leaving rows_ empty until undo takes them back out.
    document_.InsertRows(first_, std::exchange(rows_, {}));
}

void InsertRowsCommand::undo() {
    rows_ = document_.RemoveRows(first_, count_);
}

RemoveRowsCommand::RemoveRowsCommand(ScheduleDocument& document, std::vector<int> rows, const QString& what)
    : document_(document) {
    setText(what);
    std::sort(rows.begin(), rows.end());
    // The sorted rows are grouped into runs of (start, count); rows 3, 4, 5 and 7 give (3, 3) and
    // (7, 1).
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
    for (std::size_t i = runs_.size(); i-- > 0;)
        removed_[i] = document_.RemoveRows(runs_[i].first, runs_[i].second);
}

void RemoveRowsCommand::undo() {
    // Runs are reinserted in rising order, so each start is again the index it had before removal.
    for (std::size_t i = 0; i < runs_.size(); ++i)
        document_.InsertRows(runs_[i].first, std::move(removed_[i]));
    removed_.clear();
}
