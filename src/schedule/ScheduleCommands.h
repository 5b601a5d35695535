#pragma once

#include "ScheduleDocument.h"

#include <QUndoCommand>

#include <utility>
#include <vector>

// The edits of a schedule, one kind each, so that every one can be undone.
// Rows are addressed by their place in the document, which the stack keeps
// valid by undoing in reverse order.

// One cell takes a new text.
class EditCellCommand : public QUndoCommand {
public:
    EditCellCommand(ScheduleDocument& document, int row, int column, ScheduleDocument::CellState state,
                    const QString& what);
    void redo() override;
    void undo() override;

private:
    ScheduleDocument& document_;
    int row_;
    int column_;
    ScheduleDocument::CellState other_; // what the cell gets at the next redo or undo
};

// New rows: a case from the sizing page, or copies of rows.
class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(ScheduleDocument& document, int first, std::vector<StoredValve> rows,
                      const QString& what);
    void redo() override;
    void undo() override;

private:
    ScheduleDocument& document_;
    int first_;
    int count_;
    // The rows while they are out of the document.
    std::vector<StoredValve> rows_;
};

// Rows deleted, wherever they stand.
class RemoveRowsCommand : public QUndoCommand {
public:
    // `rows` in any order, each once.
    RemoveRowsCommand(ScheduleDocument& document, std::vector<int> rows, const QString& what);
    void redo() override;
    void undo() override;

private:
    ScheduleDocument& document_;
    // Runs of neighbouring rows, first rows ascending; their rows once removed.
    std::vector<std::pair<int, int>> runs_;
    std::vector<std::vector<StoredValve>> removed_;
};
