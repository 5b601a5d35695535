#pragma once

#include <QTableView>

#include <vector>

// A table whose first columns stay in sight while the rest scroll sideways:
// a second view of the same model and selection lies over them, showing
// those columns only. Edits of a frozen cell open in that view, above the
// scrolled cells.
class FrozenColumnsView : public QTableView {
    Q_OBJECT

public:
    explicit FrozenColumnsView(QWidget* parent = nullptr);

    // After the model: these columns, by model index, stand first and stay.
    void Freeze(std::vector<int> columns);
    QTableView* FrozenPart() const { return frozen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateGeometries() override;

public:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    bool IsFrozen(int column) const;
    int FrozenWidth() const;
    void PlaceFrozen();
    // The frozen columns back in front when a user drags another there.
    void KeepFrozenFirst();

    QTableView* frozen_;
    QWidget* frozenViewport_ = nullptr;
    std::vector<int> columns_;
};
