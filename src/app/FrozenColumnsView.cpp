#include "FrozenColumnsView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

FrozenColumnsView::FrozenColumnsView(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this)) {
    frozen_->setObjectName(QStringLiteral("tvFrozen"));
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    viewport()->stackUnder(frozen_);
    setVerticalScrollMode(ScrollPerPixel);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The mouse works the table itself, so that a click there and a
    // Shift+click beyond select as one, and the keys stay with the table.
    frozenViewport_ = frozen_->viewport();
    frozenViewport_->installEventFilter(this);
}

bool FrozenColumnsView::eventFilter(QObject* watched, QEvent* event) {
    // Compared as a pointer, which stays safe while the views are destroyed.
    if (watched != frozenViewport_)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QPointF at = mouse->position();
        // Where the same cell lies in the table, scrolled out of sight or not.
        const int column = frozen_->columnAt(static_cast<int>(at.x()));
        if (column >= 0)
            at.rx() += columnViewportPosition(column) - frozen_->columnViewportPosition(column);
        QMouseEvent moved(mouse->type(), at, viewport()->mapToGlobal(at), mouse->button(), mouse->buttons(),
                          mouse->modifiers());
        QCoreApplication::sendEvent(viewport(), &moved);
        return true;
    }
    default:
        return QTableView::eventFilter(watched, event);
    }
}

void FrozenColumnsView::Freeze(std::vector<int> columns) {
    columns_ = std::move(columns);
    frozen_->setModel(model());
    frozen_->setSelectionModel(selectionModel());
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setSelectionMode(selectionMode());
    frozen_->setEditTriggers(editTriggers());
    frozen_->setWordWrap(wordWrap());
    // The current cell framed the same in either part.
    frozen_->setStyle(style());
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    QHeaderView* header = horizontalHeader();
    QHeaderView* frozenHeader = frozen_->horizontalHeader();
    for (int column = 0; column < model()->columnCount(); ++column)
        frozen_->setColumnHidden(column, !IsFrozen(column));
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const int column = columns_[i];
        header->moveSection(header->visualIndex(column), static_cast<int>(i));
        frozenHeader->moveSection(frozenHeader->visualIndex(column), static_cast<int>(i));
        frozen_->setColumnWidth(column, columnWidth(column));
    }
    // Sorted as the table is, which may be not at all.
    frozenHeader->setSortIndicator(header->sortIndicatorSection(), header->sortIndicatorOrder());
    frozen_->setSortingEnabled(isSortingEnabled());
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (IsFrozen(column)) {
            frozen_->setColumnWidth(column, size);
            PlaceFrozen();
        }
    });
    connect(frozenHeader, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (IsFrozen(column) && columnWidth(column) != size)
            setColumnWidth(column, size);
    });
    connect(header, &QHeaderView::sortIndicatorChanged, frozenHeader, &QHeaderView::setSortIndicator);
    connect(frozenHeader, &QHeaderView::sortIndicatorChanged, header, &QHeaderView::setSortIndicator);
    connect(header, &QHeaderView::sectionMoved, this, &FrozenColumnsView::KeepFrozenFirst);
    frozen_->show();
    PlaceFrozen();
}

bool FrozenColumnsView::IsFrozen(int column) const {
    return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
}

int FrozenColumnsView::FrozenWidth() const {
    int width = 0;
    for (const int column : columns_)
        width += columnWidth(column);
    return width;
}

void FrozenColumnsView::KeepFrozenFirst() {
    QHeaderView* header = horizontalHeader();
    const QSignalBlocker quiet(header);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        header->moveSection(header->visualIndex(columns_[i]), static_cast<int>(i));
}

void FrozenColumnsView::PlaceFrozen() {
    if (columns_.empty())
        return;
    // Headings of one height, so that the rows line up.
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), FrozenWidth() + 1,
                         viewport()->height() + horizontalHeader()->height());
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceFrozen();
}

void FrozenColumnsView::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFrozen();
}

// Moving left onto a cell hidden under the frozen part scrolls it out.
QModelIndex FrozenColumnsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (current.isValid() && !IsFrozen(current.column())) {
        const int left = visualRect(current).left();
        if (left < FrozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - FrozenWidth());
    }
    return current;
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    if (!IsFrozen(index.column())) {
        QTableView::scrollTo(index, hint);
        // Not under the frozen part either.
        const int left = visualRect(index).left();
        if (left < FrozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - FrozenWidth());
        return;
    }
    // Only the rows scroll for a frozen cell.
    const QModelIndex beside =
        model()->index(index.row(), horizontalHeader()->logicalIndexAt(FrozenWidth() + 1));
    QTableView::scrollTo(beside.isValid() ? beside : index, hint);
}

// A frozen cell is edited in the part above it, where it can be seen; the key
// that started the edit goes to its editor, as in the table itself.
bool FrozenColumnsView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid() || !IsFrozen(index.column()))
        return QTableView::edit(index, trigger, event);
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return false;
    if (!(model()->flags(index) & Qt::ItemIsEditable))
        return false;
    frozen_->edit(index);
    QWidget* editor = frozen_->indexWidget(index);
    if (editor == nullptr)
        return false;
    if (event != nullptr && event->type() == QEvent::KeyPress) {
        // The key typed replaces the text, as it does in the table.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->clear();
        QCoreApplication::sendEvent(editor, event);
    }
    return true;
}
