#pragma once

#include "ScheduleDocument.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

// A schedule document as a table: one valve a row, its cells and what sizing
// it gave. Entries are shown and typed with the regional decimal separator;
// a typed entry the valve cannot take is shown refused beside the value the
// valve keeps. Edits go to the document, which keeps their undo steps.
class ScheduleTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using enum ScheduleDocument::Column;
    // Numbers as numbers, so that sorting puts 9 before 10.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit ScheduleTableModel(ScheduleDocument& document, QObject* parent = nullptr);

    ScheduleDocument& Document() const { return document_; }
    const StoredValve& Stored(int row) const { return document_.Stored(row); }
    ScheduleRow Row(int row) const { return document_.Row(row); }
    // Laid out again from the valve's cells: for one valve at a time.
    ValveResult Result(int row) const { return document_.Result(row); }
    std::string CellText(int row, int column) const { return document_.CellText(row, column); }
    // Why the cell's typed text was refused; empty when it was not.
    std::string Refusal(int row, int column) const;

    // Whether the valve's tag names its data sheets well: an empty tag or one
    // that gives another valve's file name leaves them ambiguous.
    enum class TagMark { None, Empty, Repeated };
    TagMark MarkOfTag(int row) const;
    int MarkedTags() const;
    static QString TagMarkText(TagMark mark);

    static bool IsEntry(int column) { return ScheduleDocument::IsEntry(column); }
    static bool IsCompany(int column) { return ScheduleDocument::IsCompany(column); }
    static Entry EntryOf(int column) { return ScheduleDocument::EntryOf(column); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QVariant Display(int row, int column) const;
    QVariant ToolTip(int row, int column) const;
    QVariant AccessibleText(int row, int column) const;
    QVariant SortKey(int row, int column) const;
    bool ShowsDefault(int row, int column) const;

    void CountTags() const;

    ScheduleDocument& document_;
    // Per row, whether another row's data sheets take its name too; counted
    // again after any change.
    mutable std::vector<bool> repeatedTags_;
    mutable int markedTags_ = 0; // empty or repeated
    mutable bool tagsCounted_ = false;
};
