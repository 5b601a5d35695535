#pragma once

#include "ScheduleTableModel.h"

#include <QUndoCommand>

#include <utility>
#include <vector>

// The edits of a schedule, one kind each, so that every one can be undone.
// Rows are addressed by their place in the model, which the stack keeps
// valid by undoing in reverse order.

// One cell takes a new text.
class EditCellCommand : public QUndoCommand {
public:
    EditCellCommand(ScheduleTableModel& model, int row, int column, ScheduleTableModel::CellState state,
                    const QString& what);
    void redo() override;
    void undo() override;

private:
    ScheduleTableModel& model_;
    int row_;
    int column_;
    ScheduleTableModel::CellState other_; // what the cell gets at the next redo or undo
};

// New rows: a case from the sizing page, or copies of rows.
class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(ScheduleTableModel& model, int first, std::vector<ScheduleTableModel::RowState> rows,
                      const QString& what);
    void redo() override;
    void undo() override;

private:
    ScheduleTableModel& model_;
    int first_;
    std::vector<ScheduleTableModel::RowState> rows_;
};

// Rows deleted, wherever they stand.
class RemoveRowsCommand : public QUndoCommand {
public:
    // `rows` in any order, each once.
    RemoveRowsCommand(ScheduleTableModel& model, std::vector<int> rows, const QString& what);
    void redo() override;
    void undo() override;

private:
    ScheduleTableModel& model_;
    // Runs of neighbouring rows, first rows ascending; their rows once removed.
    std::vector<std::pair<int, int>> runs_;
    std::vector<std::vector<ScheduleTableModel::RowState>> removed_;
};
