/*
 * The valve schedule page: a table of valves held by a ScheduleDocument, shown through
 * ScheduleTableModel, a sort and filter proxy and a view whose tag and result columns stay in
 * sight. Rows reach the document's Insert, Paste, Clear and Remove in source-model numbers, so
 * every view index is mapped through proxy_ first. The handlers are QActions built in BuildActions
 * and wrapped in Guarded, so that an exception ends in an error box. UpdateStatus and
 * UpdateActions follow the model, the selection and the undo stack through their signals.
 * sizingRow_ ties the sizing page, reached through host_, to the valve last opened there.
 */
#include "SchedulePage.h"

#include "DataSheetPdf.h"
#include "DesignCase.h"
#include "DocumentsFolder.h"
#include "FileDialogs.h"
#include "FocusRing.h"
#include "FrozenColumnsView.h"
#include "MessageBoxes.h"
#include "NumberText.h"
#include "PdfModule.h"
#include "ReportModel.h"
#include "ReportTemplatePath.h"
#include "ScheduleDocument.h"
#include "ScheduleHost.h"
#include "ScheduleTableModel.h"
#include "SizingEngine.h"
#include "TabText.h"
#include "UnitScheme.h"
#include "ValveCatalogue.h"
#include "ValveDocuments.h"
#include "WritePdfFile.h"

#include <QAction>
#include <QClipboard>
#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Tags sort as people read them: V-9 before V-10. Rows shown are those whose
// tag holds the filter text and that are in the state picked.
class ScheduleSortProxy : public QSortFilterProxyModel {
public:
    // What the state filter keeps: every row, failed ones, ones with notes,
    // or those of one recommended model (its name in `model_`).
    enum class Show { All, Failed, Notes, Model };

    // invalidateRowsFilter runs filterAcceptsRow again for every row. The model name is kept as
    // std::string so that it can be compared with what the valve recommends.
    void SetShown(Show show, const QString& model) {
        show_ = show;
        model_ = model.toStdString();
        invalidateRowsFilter();
    }

    // Numeric mode sorts "V-9" before "V-10", and case is ignored, so "v-2" sorts beside "V-2".
    explicit ScheduleSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
        // The C locale's collation compares code points and knows no numbers.
        if (collator_.locale().language() == QLocale::C)
            collator_.setLocale(QLocale(QLocale::English));
        collator_.setNumericMode(true);
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        // SortRole gives each cell its own sort key, which can differ from the text shown.
        const QVariant a = left.data(ScheduleTableModel::SortRole);
        const QVariant b = right.data(ScheduleTableModel::SortRole);
        // If either side is text, both are compared as text by the collator. Otherwise
        // QVariant::compare decides, and values it cannot order compare as not less.
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return collator_.compare(a.toString(), b.toString()) < 0;
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    }

    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        // The base class applies the tag filter text first; sourceModel is the table model itself,
        // so row is its row.
        if (!QSortFilterProxyModel::filterAcceptsRow(row, parent))
            return false;
        const StoredValve& valve = static_cast<const ScheduleTableModel*>(sourceModel())->Stored(row);
        switch (show_) {
        case Show::All:
            return true;
        case Show::Failed:
            return valve.Failed();
        case Show::Notes:
            return valve.NoteCount() > 0;
        // A failed valve never matches a model, so this includes the "No suitable valve" entry,
        // whose name is kNoSuitableValve.
        case Show::Model:
            return !valve.Failed() && valve.Recommended() == model_;
        }
        return true;
    }

private:
    QCollator collator_;
    Show show_ = Show::All;
    std::string model_;
};

// Units are picked, not typed; the editor lives only while the cell is edited.
class UnitsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Each item carries the text written into the cell. The default item carries an empty
        // string, which leaves the cell blank.
        auto* box = new QComboBox(parent);
        box->addItem(SchedulePage::tr("(default: Metric)"), QString());
        box->addItem(QString::fromLatin1(SchemeCaption(MetricScheme())),
                     QString::fromLatin1(SchemeCaption(MetricScheme())));
        box->addItem(QString::fromLatin1(SchemeCaption(USScheme())),
                     QString::fromLatin1(SchemeCaption(USScheme())));
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const unitscheme* scheme = SchemeOf(index.data(Qt::EditRole).toString());
        // A blank cell shows the default item, the U.S. scheme shows index 2, and any other
        // spelling that resolves shows Metric.
        static_cast<QComboBox*>(editor)->setCurrentIndex(scheme == nullptr       ? 0
                                                         : scheme == &USScheme() ? 2
                                                                                 : 1);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString picked = static_cast<QComboBox*>(editor)->currentData().toString();
        // Leaving the editor as it opened is no edit, whatever the cell's spelling.
        if (SchemeOf(picked) != SchemeOf(index.data(Qt::EditRole).toString()))
            model->setData(index, picked, Qt::EditRole);
    }

private:
    static const unitscheme* SchemeOf(const QString& units) {
        const std::string cell = units.toStdString();
        // Null stands for a blank cell, that is, the default. Any other text goes through
        // RowScheme with the document's default scheme as the fallback.
        return IsBlankCell(cell) ? nullptr : RowScheme(cell, ScheduleDocument::DefaultScheme());
    }
};

// The combo's plain item data, in Qt::UserRole, holds the Show value; this role beside it holds
// the model's name for the model entries.
constexpr int ModelNameRole = Qt::UserRole + 1;

QString NativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// The order matters: the actions must exist before BuildLayout makes buttons of them, and
// UpdateStatus reads filter_, shown_, status_ and view_, which BuildLayout creates.
SchedulePage::SchedulePage(ScheduleHost& host, QWidget* parent)
    : QWidget(parent), host_(host), document_(new ScheduleDocument(this)),
      model_(new ScheduleTableModel(*document_, this)), proxy_(new ScheduleSortProxy(this)) {
    setObjectName(QStringLiteral("tsSchedule"));
    proxy_->setSourceModel(model_);
    proxy_->setFilterKeyColumn(ScheduleTableModel::Tag);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    BuildActions();
    BuildLayout();
    UpdateStatus();
    UpdateActions();
}

QUndoStack* SchedulePage::UndoStack() const {
    return document_->UndoStack();
}

const QString& SchedulePage::FilePath() const {
    return document_->Path();
}

template <typename Handler> void SchedulePage::Guarded(Handler&& handler) {
    // Only std::exception is caught; its text reaches the box through ShowError and so gets
    // ErrorBoxText's full stop.
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
}

void SchedulePage::ShowError(const QString& message) {
    host_.Messages().ShowError(ErrorBoxText(message));
}

void SchedulePage::BuildActions() {
    // make creates an action owned by the page, names it for lookup, and connects its triggered
    // signal to the given member function.
    const auto make = [this](QAction*& action, const QString& text, const char* name,
                             const QKeySequence& keys, auto handler) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
    };
    // The file commands sit in the window's File menu and work from any page.
    make(New1_, tr("&New Schedule"), "NewSchedule1", QKeySequence::New, &SchedulePage::NewClick);
    make(Open1_, tr("&Open Schedule…"), "OpenSchedule1", QKeySequence::Open, &SchedulePage::OpenClick);
    make(Save1_, tr("&Save Schedule"), "SaveSchedule1", QKeySequence::Save, &SchedulePage::SaveClick);
    make(SaveAs1_, tr("Save Schedule &As…"), "SaveScheduleAs1",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &SchedulePage::SaveAsClick);

    // The row commands only while the page has the focus: elsewhere the same
    // keys belong to the entry fields.
    make(AddCase_, tr("Add Current Case…"), "AddCase", QKeySequence(), &SchedulePage::AddCaseClick);
    make(OpenInSizing_, tr("Open in Sizing Page"), "OpenInSizing", QKeySequence(Qt::CTRL | Qt::Key_Return),
         &SchedulePage::OpenInSizingClick);
    make(UpdateRow_, tr("Update Row from Sizing Page"), "UpdateRow", QKeySequence(Qt::CTRL | Qt::Key_U),
         &SchedulePage::UpdateRowClick);
    make(Duplicate_, tr("Duplicate"), "Duplicate", QKeySequence(Qt::CTRL | Qt::Key_D),
         &SchedulePage::DuplicateClick);
    // Delete empties cells, as in a spreadsheet; removing valves is a command of its own.
    make(Clear_, tr("Clear Cells"), "ClearCells", QKeySequence::Delete, &SchedulePage::ClearClick);
    // A block of cells to and from any spreadsheet, as tab-separated text.
    make(Copy_, tr("Copy"), "Copy", QKeySequence::Copy, &SchedulePage::CopyClick);
    make(Cut_, tr("Cut"), "Cut", QKeySequence::Cut, &SchedulePage::CutClick);
    make(Paste_, tr("Paste"), "Paste", QKeySequence::Paste, &SchedulePage::PasteClick);
    make(PasteNew_, tr("Paste as New Valves"), "PasteNew", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V),
         &SchedulePage::PasteNewClick);
    Copy_->setToolTip(tr("Copy the selected cells, with their headings, for a spreadsheet"));
    Paste_->setToolTip(tr("Paste cells from a spreadsheet here; rows past the last become new valves"));
    make(Delete_, tr("Delete Valves"), "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete),
         &SchedulePage::DeleteClick);
    QUndoStack* undo = document_->UndoStack();
    // The stack's own actions follow what there is to undo and say what it is.
    Undo_ = undo->createUndoAction(this, tr("Undo"));
    Undo_->setObjectName(QStringLiteral("Undo"));
    Undo_->setShortcut(QKeySequence::Undo);
    Redo_ = undo->createRedoAction(this, tr("Redo"));
    Redo_->setObjectName(QStringLiteral("Redo"));
    // Both spellings people know, whatever the platform's own is.
    Redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    make(DataSheets_, tr("Data Sheets for All…"), "DataSheets", QKeySequence(),
         &SchedulePage::DataSheetsClick);
    AddCase_->setToolTip(tr("Add the sizing page's case as a new valve"));
    OpenInSizing_->setToolTip(tr("Put the valve on the sizing page and size it there"));
    UpdateRow_->setToolTip(tr("Write the sizing page's units and entries into the valve last opened there"));
    DataSheets_->setToolTip(tr("Write a report and a PDF data sheet of every sized valve into a folder"));
    Clear_->setToolTip(tr("Empty the selected cells, so that each takes its default"));
    Delete_->setToolTip(tr("Remove the selected valves (Ctrl+Delete)"));
    // These shortcuts act only while focus is on the page or a child, and addAction attaches them
    // to the page. The four file actions are left out and reach the window through FileActions.
    for (QAction* action : {AddCase_, OpenInSizing_, UpdateRow_, Duplicate_, Clear_, Copy_, Cut_, Paste_,
                            PasteNew_, Delete_, Undo_, Redo_, DataSheets_}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    // The status shows the file name and the changed mark, so it follows the clean state, every
    // step of the stack and a change of path.
    connect(undo, &QUndoStack::cleanChanged, this, &SchedulePage::UpdateStatus);
    connect(undo, &QUndoStack::indexChanged, this, &SchedulePage::UpdateStatus);
    connect(document_, &ScheduleDocument::PathChanged, this, &SchedulePage::UpdateStatus);
}

void SchedulePage::BuildLayout() {
    const auto button = [this](QAction* action) {
        auto* tool = new QToolButton(this);
        tool->setDefaultAction(action);
        tool->setObjectName(QStringLiteral("bt") + action->objectName());
        return tool;
    };
    auto* commands = new QHBoxLayout;
    for (QAction* action : {AddCase_, OpenInSizing_, UpdateRow_, Duplicate_, Delete_})
        commands->addWidget(button(action));
    commands->addStretch(1);
    commands->addWidget(button(Undo_));
    commands->addWidget(button(Redo_));

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("tbTagFilter"));
    filter_->setPlaceholderText(tr("Filter tags"));
    filter_->setAccessibleName(tr("Filter tags"));
    filter_->setClearButtonEnabled(true);
    filter_->setFixedWidth(140);
    // The filter is a fixed string, not a pattern, matched case-insensitively against the tag
    // column set in the constructor.
    connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
    connect(filter_, &QLineEdit::textChanged, this, &SchedulePage::UpdateStatus);
    shown_ = new QComboBox(this);
    shown_->setObjectName(QStringLiteral("cbShown"));
    shown_->setToolTip(tr("Show only the valves in one state"));
    shown_->setAccessibleName(tr("Valves shown"));
    using Show = ScheduleSortProxy::Show;
    // Each entry's data is a Show value as an int; the model entries add the model's name under
    // ModelNameRole.
    shown_->addItem(tr("All valves"), QVariant::fromValue(static_cast<int>(Show::All)));
    shown_->addItem(tr("Failed valves"), QVariant::fromValue(static_cast<int>(Show::Failed)));
    shown_->addItem(tr("Valves with notes"), QVariant::fromValue(static_cast<int>(Show::Notes)));
    const ValveCatalogue& catalogue = valveCatalogue();
    for (int i = 0; i < catalogue.Count(); ++i) {
        const QString name = QString::fromStdString(catalogue.Object(i)->name);
        shown_->addItem(tr("Model %1").arg(name), static_cast<int>(Show::Model));
        shown_->setItemData(shown_->count() - 1, name, ModelNameRole);
    }
    shown_->addItem(tr("No suitable valve"), static_cast<int>(Show::Model));
    shown_->setItemData(shown_->count() - 1, QString::fromLatin1(kNoSuitableValve), ModelNameRole);
    connect(shown_, &QComboBox::currentIndexChanged, this, [this] {
        // Both the Show value and the name are read from the entry now current; the name is empty
        // for the first three entries.
        static_cast<ScheduleSortProxy*>(proxy_)->SetShown(
            static_cast<ScheduleSortProxy::Show>(shown_->currentData().toInt()),
            shown_->currentData(ModelNameRole).toString());
        UpdateStatus();
    });
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbScheduleStatus"));
    auto* line = new QHBoxLayout;
    line->addWidget(filter_);
    line->addWidget(shown_);
    line->addWidget(status_, 1);
    line->addWidget(button(DataSheets_));

    view_ = new FrozenColumnsView(this);
    view_->setObjectName(QStringLiteral("tvSchedule"));
    view_->setAccessibleName(tr("Valve schedule"));
    // Tab leaves the table, as it leaves every other control; the arrow keys move between cells.
    view_->setTabKeyNavigation(false);
    // The current cell framed as clearly as a focused control.
    auto* cellStyle = new CurrentCellStyle;
    // The style is parented to the view so that it is deleted with it; setStyle does not take
    // ownership.
    cellStyle->setParent(view_);
    view_->setStyle(cellStyle);
    view_->setModel(proxy_);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Units cells open the combo box instead of a line editor.
    view_->setItemDelegateForColumn(ScheduleTableModel::Units, new UnitsDelegate(view_));
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // Rows of one height: the view never measures ten thousand of them.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Six pixels of room above the font's height; every row has this one height.
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(true);
    // The page is narrower than the entries: the results stand beside the
    // tag, so that a change shows its effect without scrolling.
    for (int column = ScheduleTableModel::Recommended; column <= ScheduleTableModel::Notes; ++column)
        header->moveSection(header->visualIndex(column), column - ScheduleTableModel::Recommended + 1);
    header->setDefaultSectionSize(52);
    header->resizeSection(ScheduleTableModel::Tag, 80);
    header->resizeSection(ScheduleTableModel::Units, 54);
    header->resizeSection(ScheduleTableModel::Recommended, 150);
    header->resizeSection(ScheduleTableModel::Angle, 64);
    header->resizeSection(ScheduleTableModel::Flow, 96);
    header->resizeSection(ScheduleTableModel::Notes, 44);
    // Company columns start at companyWidth_; FitColumns recognises a column at exactly that width
    // as one it may resize.
    for (int column = ScheduleTableModel::FirstCompany; column < ScheduleTableModel::ColumnCount; ++column)
        header->resizeSection(column, companyWidth_);
    // In file order until a heading is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    // Which valve, and what it got, stay in sight while scrolling sideways.
    view_->Freeze({ScheduleTableModel::Tag, ScheduleTableModel::Recommended});
    // Editable cells open their editor on a double click through the edit triggers; result cells,
    // which take no edits, open the valve in the sizing page instead.
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!(index.flags() & Qt::ItemIsEditable))
            OpenInSizingClick();
    });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SchedulePage::UpdateActions);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SchedulePage::UpdateActions);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &SchedulePage::UpdateStatus);
    connect(model_, &QAbstractItemModel::modelReset, this, &SchedulePage::UpdateActions);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &SchedulePage::UpdateActions);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &SchedulePage::UpdateActions);
    // A changed cell can change failures, marks and the current cell's reason, so the status is
    // rebuilt.
    connect(model_, &QAbstractItemModel::dataChanged, this, &SchedulePage::UpdateStatus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    page->addLayout(commands);
    page->addLayout(line);
    page->addWidget(view_, 1);
}

void SchedulePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs after the base handler, so that the view already has its new width.
    FitColumns();
}

// The company texts give way first: a whole row in sight matters more than
// the whole of an address. Columns a user has sized stay as they are.
void SchedulePage::FitColumns() {
    QHeaderView* header = view_->horizontalHeader();
    // The room is the view's inner width less a vertical scroll bar, so the fit holds whether or
    // not one shows.
    const int room =
        view_->width() - 2 * view_->frameWidth() - view_->verticalScrollBar()->sizeHint().width();
    int fixed = 0;
    int fitted = 0;
    for (int column = 0; column < ScheduleTableModel::ColumnCount; ++column) {
        const bool fits =
            ScheduleTableModel::IsCompany(column) && header->sectionSize(column) == companyWidth_;
        (fits ? fitted : fixed) += fits ? 1 : header->sectionSize(column);
    }
    if (fitted == 0)
        return;
    constexpr int kNarrowest = 72;
    constexpr int kWidest = 100;
    // For example, room 1000, fixed 700 and 4 fitted columns give 75. The result is held between
    // 72 and 100, so a narrow window scrolls rather than squeezing the addresses.
    const int width = std::clamp((room - fixed) / fitted, kNarrowest, kWidest);
    if (width == companyWidth_)
        return;
    for (int column = ScheduleTableModel::FirstCompany; column < ScheduleTableModel::ColumnCount; ++column) {
        if (header->sectionSize(column) == companyWidth_)
            header->resizeSection(column, width);
    }
    // Stored last, so that the next call finds the resized columns at the new width.
    companyWidth_ = width;
}

QList<QAction*> SchedulePage::FileActions() const {
    return {New1_, Open1_, Save1_, SaveAs1_};
}

bool SchedulePage::IsModified() const {
    return document_->IsModified();
}

QString SchedulePage::DisplayName() const {
    return FilePath().isEmpty() ? tr("New schedule") : QFileInfo(FilePath()).fileName();
}

void SchedulePage::UpdateStatus() {
    // The counts are of every valve in the model, whatever the filter hides.
    const int valves = model_->rowCount();
    QString text = DisplayName();
    if (IsModified())
        text += tr(" (changed)");
    text += valves == 1 ? tr(": 1 valve") : tr(": %1 valves").arg(valves);
    if (const int failed = document_->FailedRows(); failed > 0)
        text += tr(", %1 failed").arg(failed);
    if (const int marked = model_->MarkedTags(); marked > 0)
        text += marked == 1 ? tr(", 1 tag empty or repeated") : tr(", %1 tags empty or repeated").arg(marked);
    // The shown count appears only when a tag filter or a state other than "All valves" is active.
    // An example is "plant.csv (changed): 12 valves, 2 failed, 5 shown".
    if (!filter_->text().isEmpty() || shown_->currentIndex() > 0)
        text += tr(", %1 shown").arg(proxy_->rowCount());
    // What was refused in the current cell, said in words as well as marked.
    const QModelIndex current = proxy_->mapToSource(view_->currentIndex());
    if (current.isValid()) {
        const std::string reason = document_->MarkReason(current.row(), current.column());
        if (!reason.empty())
            text += tr(" — not taken: %1").arg(QString::fromStdString(reason));
    }
    status_->setText(text);
    status_->setToolTip(FilePath().isEmpty() ? QString() : NativePath(FilePath()));
}

void SchedulePage::UpdateActions() {
    const bool selected = !SelectedRows().empty();
    // Open in Sizing needs a current cell that is also selected, as CurrentRow decides; Update Row
    // needs a valve still open in the sizing page.
    OpenInSizing_->setEnabled(CurrentRow() >= 0);
    UpdateRow_->setEnabled(sizingRow_.isValid());
    Duplicate_->setEnabled(selected);
    Delete_->setEnabled(selected);
    Clear_->setEnabled(selected);
    Copy_->setEnabled(selected);
    Cut_->setEnabled(selected);
    DataSheets_->setEnabled(model_->rowCount() > 0);
    // Enabling follows the selection, which is also what the status's current-cell reason depends
    // on.
    UpdateStatus();
}

// The rows of the selected cells.
std::vector<int> SchedulePage::SelectedRows() const {
    // Rows are returned in source numbers, ascending and without repeats: three cells of row 4 and
    // one of row 2 give {2, 4}.
    std::vector<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        rows.push_back(proxy_->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int SchedulePage::CurrentRow() const {
    const QModelIndex current = view_->currentIndex();
    // A current cell outside the selection, such as one left after a Ctrl-click, counts as no row.
    if (!current.isValid() || !view_->selectionModel()->isSelected(current))
        return -1;
    return proxy_->mapToSource(current).row();
}

void SchedulePage::SelectRows(int first, int count) {
    // Takes source rows, selects each shown one across all columns, and skips rows the filter
    // hides. If none is shown, nothing changes.
    QItemSelection selection;
    for (int row = first; row < first + count; ++row) {
        const QModelIndex shown = proxy_->mapFromSource(model_->index(row, 0));
        if (shown.isValid())
            selection.select(shown, shown.siblingAtColumn(ScheduleTableModel::ColumnCount - 1));
    }
    if (selection.isEmpty())
        return;
    // NoUpdate moves the current cell without touching the selection that ClearAndSelect sets
    // next.
    view_->selectionModel()->setCurrentIndex(selection.first().topLeft(), QItemSelectionModel::NoUpdate);
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(selection.first().topLeft());
}

void SchedulePage::NewClick() {
    Guarded([this] {
        if (!MayDiscard())
            return;
        document_->New();
        host_.ShowSchedule();
    });
}

void SchedulePage::OpenClick() {
    Guarded([this] {
        if (!MayDiscard())
            return;
        // Starts in the open schedule's folder, or in the documents folder for a schedule not yet
        // saved.
        const QString folder =
            FilePath().isEmpty() ? DocumentsFolder() : QFileInfo(FilePath()).absolutePath();
        const QString path = host_.Dialogs().OpenFileName(this, tr("Open Schedule"), folder,
                                                          tr("Schedules (*.csv);;All files (*)"));
        if (!path.isEmpty())
            OpenFile(path);
    });
}

bool SchedulePage::OpenFile(const QString& path) {
    // A long schedule takes a while: its progress shows, and it can be cancelled.
    QProgressDialog progress(tr("Opening %1…").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 1000, this);
    progress.setObjectName(QStringLiteral("OpenProgress"));
    progress.setWindowTitle(QString::fromUtf8(kApplicationTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const std::optional<QString> error = document_->Open(path, [&progress](qint64 done, qint64 total) {
        // For example, done 250 of total 1000 sets 250. Painting goes on, but clicks and keys
        // wait, and returning false tells Open to stop.
        progress.setValue(static_cast<int>(done * 1000 / total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !progress.wasCanceled();
    });
    progress.reset();
    // No error means success. A null text means a quiet stop, as after Cancel, with no box shown.
    // Any other text is shown. Both failures return false.
    if (error) {
        if (!error->isNull())
            ShowError(*error);
        return false;
    }
    // A file opened afresh starts at its top left, in its own order, all of it shown.
    filter_->clear();
    shown_->setCurrentIndex(0);
    // Sorting by -1 returns the rows to file order, and the header indicator is cleared to match.
    proxy_->sort(-1);
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view_->scrollToTop();
    view_->horizontalScrollBar()->setValue(0);
    host_.ShowSchedule();
    // Ready for the keys: the first cell current, the table focused.
    view_->setCurrentIndex(proxy_->index(0, ScheduleTableModel::Tag));
    view_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SchedulePage::MayDiscard() {
    // True means the caller may go on: nothing changed, the changes were saved, or the user
    // dropped them. A failed or cancelled save returns false.
    if (!IsModified())
        return true;
    switch (host_.Messages().AskToSave(
        tr("The schedule %1 has changes that are not saved.\nSave them first?").arg(DisplayName()))) {
    case SaveChoice::Save:
        return SaveClick();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool SchedulePage::SaveClick() {
    // A schedule that has never been saved asks for a name.
    return FilePath().isEmpty() ? SaveAsClick() : SaveTo(FilePath());
}

bool SchedulePage::SaveAsClick() {
    // The proposal is the current file, or "schedule.csv" in the documents folder.
    const QString proposed =
        FilePath().isEmpty() ? QDir(DocumentsFolder()).filePath(tr("schedule.csv")) : FilePath();
    const QString path = host_.Dialogs().SaveFileName(this, tr("Save Schedule"), proposed,
                                                      tr("Schedules (*.csv)"), QStringLiteral("csv"));
    return !path.isEmpty() && SaveTo(path);
}

bool SchedulePage::SaveTo(const QString& path) {
    // Another program's changes to the file are not written over unasked.
    if (QFileInfo(path).absoluteFilePath() == FilePath() && document_->ChangedOnDisk()) {
        switch (host_.Messages().AskChangedFile(
            tr("The schedule %1 was changed by another program since it was opened here.\n"
               "Reload it (the changes made here are lost), overwrite it with this window's valves, "
               "or cancel?")
                .arg(DisplayName()))) {
        case ChangedFileChoice::Reload:
            // Opening the file again drops this window's changes without asking, and false stops
            // the caller, as MayDiscard would after a failed save.
            OpenFile(FilePath());
            return false;
        case ChangedFileChoice::Overwrite:
            break;
        case ChangedFileChoice::Cancel:
            return false;
        }
    }
    if (const std::optional<QString> error = document_->Save(path)) {
        ShowError(*error);
        return false;
    }
    return true;
}

QString SchedulePage::NextTag() const {
    // An empty schedule starts at V-1.
    const int rows = model_->rowCount();
    if (rows == 0)
        return QStringLiteral("V-1");
    // The last tag with its number one up: TCV-009 after TCV-008.
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)$"));
    const QString last = QString::fromStdString(model_->Row(rows - 1).tag);
    const QRegularExpressionMatch match = numbered.match(last);
    if (!match.hasMatch())
        return QStringLiteral("V-%1").arg(rows + 1);
    const QString digits = match.captured(2);
    return match.captured(1) + QString::number(digits.toULongLong() + 1).rightJustified(digits.size(), u'0');
}

void SchedulePage::AddCaseClick() {
    Guarded([this] {
        QString tag = NextTag();
        // The proposal can be edited; Cancel adds nothing.
        if (!host_.Messages().AskText(tr("Tag of the new valve:"), tag))
            return;
        // The new valve is the sizing page's case with the tag entered, appended after the last
        // row of the model.
        ScheduleDocument::RowState row{host_.CurrentCase(), {}};
        row.cells.tag = tag.toStdString();
        const int at = model_->rowCount();
        document_->Insert(at, {row}, tr("add %1").arg(tag));
        // If the filter or the state hides the new row, both are reset, so that the row can be
        // selected and is in sight.
        if (!proxy_->mapFromSource(model_->index(at, 0)).isValid()) {
            filter_->clear();
            shown_->setCurrentIndex(0);
        }
        SelectRows(at, 1);
    });
}

void SchedulePage::OpenInSizingClick() {
    Guarded([this] {
        // The valve under the current cell, and only if that cell is selected.
        const int row = CurrentRow();
        if (row < 0)
            return;
        // Followed through insertions and deletions, for Update Row.
        sizingRow_ = QPersistentModelIndex(model_->index(row, 0));
        // Update Row is enabled before the sizing page takes over.
        UpdateActions();
        host_.ShowCase(model_->Row(row));
    });
}

// The sizing page's case back into the valve it was opened from.
void SchedulePage::UpdateRowClick() {
    Guarded([this] {
        // Nothing is done if the valve opened in the sizing page has since been deleted.
        if (!sizingRow_.isValid())
            return;
        const int row = sizingRow_.row();
        const ScheduleRow sized = host_.CurrentCase();
        const ScheduleRow cells = model_->Row(row);
        // The sizing page's units decide how entries are read; blank units fall back to the
        // document's default scheme.
        const unitscheme& scheme = *RowScheme(sized.units, ScheduleDocument::DefaultScheme());
        ScheduleDocument::PastedRow update{row, {}};
        // Units are written only when they name a scheme other than the one the valve holds, so an
        // unchanged valve gets no units cell.
        if (&scheme != &model_->Stored(row).Scheme())
            update.cells.emplace_back(ScheduleTableModel::Units, QString::fromStdString(sized.units));
        // Taken as typed, so with the regional separator; an empty cell whose
        // default the page still holds stays empty.
        const std::string& regional = numbertext::DecimalSeparator();
        for (const EntrySpec& spec : kEntries) {
            const std::string& text = sized.entries[Index(spec.entry)];
            // An entry is skipped if the valve's cell is blank and the sizing page's text equals
            // that entry's default in the same scheme, put into the same separator. Any other
            // entry is written with its separator converted by WithDecimal.
            if (IsBlankCell(cells.entries[Index(spec.entry)]) &&
                text == WithDecimal(DesignCase::DefaultEntry(spec.entry, scheme).GetValText(), regional, "."))
                continue;
            update.cells.emplace_back(ScheduleTableModel::FirstEntry + static_cast<int>(Index(spec.entry)),
                                      QString::fromStdString(WithDecimal(text, ".", regional)));
        }
        // All the changed cells go in as one paste, so a single undo takes back the whole update.
        document_->Paste(
            {update}, tr("update %1 from the sizing page").arg(QString::fromStdString(model_->Row(row).tag)));
        SelectRows(row, 1);
    });
}

void SchedulePage::DuplicateClick() {
    Guarded([this] {
        // Source rows, ascending, so the copies keep the order the valves have in the file.
        const std::vector<int> rows = SelectedRows();
        if (rows.empty())
            return;
        std::vector<ScheduleDocument::RowState> copies;
        for (const int row : rows)
            copies.push_back(document_->StateOf(row));
        // The copies go after the last selected row: selecting rows {2, 5} inserts two copies at 6
        // and 7, which are then selected.
        const int at = rows.back() + 1;
        const QString what = rows.size() == 1
                                 ? tr("duplicate %1").arg(QString::fromStdString(model_->Row(rows[0]).tag))
                                 : tr("duplicate %1 valves").arg(rows.size());
        document_->Insert(at, std::move(copies), what);
        SelectRows(at, static_cast<int>(rows.size()));
    });
}

void SchedulePage::ClearClick() {
    Guarded([this] {
        std::vector<std::pair<int, int>> cells;
        // Every selected cell, in source row and column. The action is disabled without a
        // selection, so at least one is there.
        for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
            const QModelIndex cell = proxy_->mapToSource(index);
            cells.emplace_back(cell.row(), cell.column());
        }
        // Sorted by row, then column, so the first cell names the description of a single clear.
        std::sort(cells.begin(), cells.end());
        document_->Clear(cells, cells.size() == 1
                                    ? tr("clear %1 of %2")
                                          .arg(ScheduleDocument::ColumnName(cells[0].second),
                                               QString::fromStdString(model_->Row(cells[0].first).tag))
                                    : tr("clear %1 cells").arg(cells.size()));
    });
}

// The selected cells as a block, rows as shown and columns in the order
// they stand, under a row of headings, so that a paste finds its columns.
void SchedulePage::CopyClick() {
    // Rows here are the proxy's, so the block follows the order shown, sorted and filtered.
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    QHeaderView* header = view_->horizontalHeader();
    std::vector<int> rows;
    std::vector<int> places; // visual column indexes
    for (const QModelIndex& index : selected) {
        rows.push_back(index.row());
        places.push_back(header->visualIndex(index.column()));
    }
    // Only the distinct rows and places of the selection are kept. Cells B2 and D4 give a
    // two-by-two block, with empty strings where B4 and D2 were not selected.
    for (auto* list : {&rows, &places}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    TabTable table(1);
    // The first line holds each column's name, which ColumnNamed can match again on paste.
    for (const int place : places)
        table[0].push_back(ScheduleDocument::ColumnName(header->logicalIndex(place)).toStdString());
    for (const int row : rows) {
        std::vector<std::string>& line = table.emplace_back();
        for (const int place : places) {
            const QModelIndex index = proxy_->index(row, header->logicalIndex(place));
            if (!view_->selectionModel()->isSelected(index)) {
                line.emplace_back();
                continue;
            }
            // What the cell holds as typed; results as shown.
            const QVariant edit = index.data(Qt::EditRole);
            // An entry's edit text is what was typed; a result has no edit role and is copied as
            // displayed.
            line.push_back((edit.isValid() ? edit : index.data(Qt::DisplayRole)).toString().toStdString());
        }
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(TabText(table)));
}

void SchedulePage::CutClick() {
    // The copy comes first, so that the clipboard holds the values before they are emptied.
    CopyClick();
    ClearClick();
}

namespace {

// The column a heading names, in the table's words or the file's; -1 for none.
int ColumnNamed(const QString& heading) {
    // A heading matches if it equals, after simplifying, one of the table's column names.
    // Otherwise it is lower-cased and looked up among the names KnownScheduleColumn knows, and the
    // kind and index it returns give the column.
    const QString name = heading.simplified().toLower();
    for (int column = 0; column < ScheduleDocument::ColumnCount; ++column) {
        if (ScheduleDocument::ColumnName(column).simplified() == name)
            return column;
    }
    const std::optional<KnownColumn> known = KnownScheduleColumn(name.toStdString());
    if (!known)
        return -1;
    switch (known->kind) {
    case KnownColumn::Tag:
        return ScheduleDocument::Tag;
    case KnownColumn::Units:
        return ScheduleDocument::Units;
    case KnownColumn::Entry:
        return ScheduleDocument::FirstEntry + static_cast<int>(known->index);
    case KnownColumn::Company:
        return ScheduleDocument::FirstCompany + static_cast<int>(known->index);
    }
    return -1;
}

} // namespace

// Cells from a spreadsheet: under headings the program knows, each into its
// column; else from the current cell rightwards into the columns that take
// text, as they stand. Rows go down the rows as shown, and past the last
// become new valves.
void SchedulePage::PasteClick() {
    Paste(false);
}

// Every row of the block a new valve after the last.
void SchedulePage::PasteNewClick() {
    Paste(true);
}

void SchedulePage::Paste(bool asNew) {
    Guarded([this, asNew] {
        // The clipboard text is split into rows and cells as tab-separated text; an empty
        // clipboard does nothing.
        TabTable table = ReadTabText(QGuiApplication::clipboard()->text().toStdString());
        if (table.empty())
            return;
        QHeaderView* header = view_->horizontalHeader();
        // A first row that names a column is one of headings; columns it
        // names that the program does not know are left out.
        std::vector<int> columns;
        for (const std::string& heading : table.front())
            columns.push_back(ColumnNamed(QString::fromStdString(heading)));
        // One recognised heading is enough to treat the whole first row as headings; the others
        // become -1 and their cells are dropped.
        const bool headed =
            std::any_of(columns.begin(), columns.end(), [](int column) { return column >= 0; });
        const QModelIndex current = view_->currentIndex();
        if (headed) {
            table.erase(table.begin());
        } else {
            columns.clear();
            // Without headings, the block starts at the current cell's visual place, or at the
            // first place for Paste as New.
            const int first = current.isValid() && !asNew ? header->visualIndex(current.column()) : 0;
            // The results take nothing: the cells go to the columns that do.
            for (int place = first; place < ScheduleTableModel::ColumnCount; ++place) {
                // The block's columns land on the columns that take text, in the order they stand.
                // Results are stepped over, so a cell is never written to one.
                if (ScheduleDocument::IsCell(header->logicalIndex(place)))
                    columns.push_back(header->logicalIndex(place));
            }
        }
        // Rows start at the current shown row; Paste as New, or no current cell, starts after the
        // last shown row.
        const int firstRow = current.isValid() && !asNew ? current.row() : proxy_->rowCount();
        std::vector<ScheduleDocument::PastedRow> rows;
        for (std::size_t i = 0; i < table.size(); ++i) {
            ScheduleDocument::PastedRow& pasted = rows.emplace_back();
            const int shown = firstRow + static_cast<int>(i);
            // Shown rows map to source rows, and rows past the end get -1 for a new valve. With 5
            // rows shown and the current cell on row 3, a block of 4 rows updates rows 3 and 4 and
            // adds two valves.
            pasted.row = shown < proxy_->rowCount() ? proxy_->mapToSource(proxy_->index(shown, 0)).row() : -1;
            // Cells beyond the columns found are dropped, and so are those under unknown or result
            // headings.
            for (std::size_t j = 0; j < table[i].size() && j < columns.size(); ++j) {
                if (columns[j] >= 0 && ScheduleDocument::IsCell(columns[j]))
                    pasted.cells.emplace_back(columns[j], QString::fromStdString(table[i][j]));
            }
        }
        const int count = model_->rowCount();
        // Paste returns how many cells it refused.
        const int refused = document_->Paste(
            std::move(rows), table.size() == 1 ? tr("paste 1 row") : tr("paste %1 rows").arg(table.size()));
        // New valves go to the end of the model, so the rows beyond the old count are the ones
        // just added, and they are selected.
        if (model_->rowCount() > count)
            SelectRows(count, model_->rowCount() - count);
        if (refused > 0)
            status_->setText(status_->text() + (refused == 1
                                                    ? tr(" — 1 pasted cell not taken")
                                                    : tr(" — %1 pasted cells not taken").arg(refused)));
    });
}

void SchedulePage::DeleteClick() {
    Guarded([this] {
        // Source rows, ascending, each once, as RemoveRowsCommand requires.
        std::vector<int> rows = SelectedRows();
        if (rows.empty())
            return;
        const QString what = rows.size() == 1
                                 ? tr("delete %1").arg(QString::fromStdString(model_->Row(rows[0]).tag))
                                 : tr("delete %1 valves").arg(rows.size());
        document_->Remove(std::move(rows), what);
    });
}

void SchedulePage::DataSheetsClick() {
    Guarded([this] {
        std::vector<int> rows;
        // Only valves that did not fail and have a model found get documents; the others are
        // passed over without a message.
        for (int row = 0; row < model_->rowCount(); ++row) {
            const StoredValve& valve = model_->Stored(row);
            if (!valve.Failed() && valve.ModelFound())
                rows.push_back(row);
        }
        if (rows.empty()) {
            host_.Messages().ShowMessage(
                tr("No valve of the schedule has a recommended model: there is no data "
                   "sheet to write."));
            return;
        }
        // The folder last chosen on this page comes first, then the schedule's own folder, then
        // the documents folder.
        const QString start = !sheetsFolder_.isEmpty() ? sheetsFolder_
                              : !FilePath().isEmpty()  ? QFileInfo(FilePath()).absolutePath()
                                                       : DocumentsFolder();
        const QString folder = host_.Dialogs().ExistingFolder(this, tr("Folder for the Data Sheets"), start);
        if (folder.isEmpty())
            return;
        sheetsFolder_ = folder;

        const int count = static_cast<int>(rows.size());
        QProgressDialog progress(tr("Writing the reports and data sheets…"), tr("Cancel"), 0, count, this);
        progress.setObjectName(QStringLiteral("DataSheetsProgress"));
        progress.setWindowTitle(QString::fromUtf8(kApplicationTitle));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(300);
        const CompanyTexts company = host_.CompanyPage();
        // The folder is passed in the platform's file name encoding, so that a name that is not
        // UTF-8 is kept.
        const std::string target = QFile::encodeName(folder).toStdString();
        ValveDocuments documents(
            {target, host_.TemplatePath(), QFile::encodeName(ReportPicturePath()).toStdString(), target,
             [](const std::string& path, const ReportModel& model) {
                 WritePdfFile(path, LinkedPdfModule().dataSheet(model, DefaultSheetPageSize()));
             }});
        int written = 0;
        // Written counts the documents finished, so a cancel reports how far the loop got.
        for (; written < count; ++written) {
            progress.setValue(written);
            // Until the dialog shows, the window still paints; it takes no input meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // Cancel is checked before each valve, so the valve being written when Cancel is
            // clicked is still finished.
            if (progress.wasCanceled())
                break;
            const int row = rows[static_cast<std::size_t>(written)];
            const ScheduleRow cells = model_->Row(row);
            // Each valve is written under its tag, with the company texts adjusted for its row by
            // RowCompany.
            documents.Write(cells.tag, ValveReportModel(model_->Result(row), RowCompany(cells, company)));
        }
        progress.setValue(count);
        const QString where = NativePath(folder);
        // For example, cancelling after 3 of 10 valves gives "Cancelled: 3 of 10 valves written to
        // …", while a finished run names the count and the two files per valve.
        host_.Messages().ShowMessage(
            written == count
                ? tr("%1 written to %2: a report (.htm) and a data sheet (.pdf) each.")
                      .arg(count == 1 ? tr("1 valve") : tr("%1 valves").arg(count), where)
                : tr("Cancelled: %1 of %2 valves written to %3.").arg(written).arg(count).arg(where));
    });
}
