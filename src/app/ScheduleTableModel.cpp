/*
 * Presents a schedule document to Qt views, one valve per row, by forwarding the document's change
 * signals to the model's begin/end calls so views and proxies stay in step. data() sends each role
 * to a helper: Display, ToolTip, AccessibleText or SortKey. A refused typed text always takes
 * precedence over the stored value. Tag marks are worked out lazily by CountTags and cached in
 * mutable members. Every reset, insert, remove or row change clears that cache. Edits pass
 * straight through setData to the document.
 */
#include "ScheduleTableModel.h"

#include "DesignCase.h"
#include "FileNames.h"
#include "NumberText.h"
#include "UnitScheme.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace {

// Used as the background both of marked cells and of the tag cell of a valve whose Broken() is not
// empty.
const QColor kRefusedBackground(0xf8, 0xd4, 0xd4);
const QColor kErrorText(0xa0, 0x10, 0x10);
// The darkest grey that still reads as "not typed", 4.5:1 on white.
const QColor kDefaultText(0x76, 0x76, 0x76);

// Passes the length explicitly, so the view need not be null-terminated.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The view points at the char passed in, so it must be used while that char still exists, here
// within the expression that supplies it.
std::string_view DecimalOf(const char& decimal) {
    return {&decimal, 1};
}

} // namespace

// The document's signals carry no parent, so the insert and remove lambdas pass an invalid parent,
// as a flat table needs.
ScheduleTableModel::ScheduleTableModel(ScheduleDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    connect(&document_, &ScheduleDocument::AboutToReset, this, &ScheduleTableModel::beginResetModel);
    connect(&document_, &ScheduleDocument::WasReset, this, &ScheduleTableModel::endResetModel);
    connect(&document_, &ScheduleDocument::RowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&document_, &ScheduleDocument::RowsInserted, this, &ScheduleTableModel::endInsertRows);
    connect(&document_, &ScheduleDocument::RowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&document_, &ScheduleDocument::RowsRemoved, this, &ScheduleTableModel::endRemoveRows);
    // A changed row is reported across every column, from 0 to ColumnCount - 1.
    connect(&document_, &ScheduleDocument::RowsChanged, this,
            [this](int first, int last) { emit dataChanged(index(first, 0), index(last, ColumnCount - 1)); });
    // A tag's mark depends on every other tag.
    const auto recount = [this] {
        tagsCounted_ = false;
        if (rowCount() > 0)
            emit dataChanged(index(0, Tag), index(rowCount() - 1, Tag));
    };
    // Connected after the forwarding connections, so endInsertRows and endRemoveRows run first and
    // the recount reports over the new row count.
    for (const auto signal :
         {&ScheduleDocument::WasReset, &ScheduleDocument::RowsInserted, &ScheduleDocument::RowsRemoved})
        connect(&document_, signal, this, recount);
    connect(&document_, &ScheduleDocument::RowsChanged, this, recount);
}

namespace {

// The name its data sheets get, as a file system that ignores case sees it.
std::string SheetKey(const std::string& tag) {
    // Folds only ASCII letters, so tags that differ only in ASCII case share a key; other bytes
    // are kept.
    std::string key = SafeFileName(tag);
    for (char& c : key)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

} // namespace

// Blank tags count as marked and stay out of the hash list. Equal hashes become adjacent after
// sorting, and only runs longer than one compare real keys. Example: row 0 "A", row 1 "a", row 2
// blank gives 1 for the blank, then rows 0 and 1 share a key, so both are repeated and markedTags_
// is 3.
void ScheduleTableModel::CountTags() const {
    if (tagsCounted_)
        return;
    // The names' hashes sorted, rather than a table of the names: a schedule
    // of millions of valves keeps a bit a row. Rows of one hash are told
    // apart by their names.
    const auto key = [this](int row) { return SheetKey(std::string(document_.Stored(row).Tag())); };
    std::vector<std::pair<std::size_t, int>> hashes; // of the name, row
    markedTags_ = 0;
    for (int row = 0; row < document_.Count(); ++row) {
        if (IsBlankCell(document_.Stored(row).Tag()))
            ++markedTags_;
        else
            hashes.emplace_back(std::hash<std::string>()(key(row)), row);
    }
    std::sort(hashes.begin(), hashes.end());
    // Blank rows keep false here too; MarkOfTag tests for blank before it reads this vector.
    repeatedTags_.assign(static_cast<std::size_t>(document_.Count()), false);
    for (auto first = hashes.begin(); first != hashes.end();) {
        // The run [first, last) holds every entry with first's hash.
        const auto last =
            std::find_if(first, hashes.end(), [first](const auto& h) { return h.first != first->first; });
        if (last - first > 1) {
            std::vector<std::pair<std::string, int>> names;
            for (auto it = first; it != last; ++it)
                names.emplace_back(key(it->second), it->second);
            std::sort(names.begin(), names.end());
            // A key is repeated when a neighbour in sorted order is equal, so three equal keys
            // mark all three. Keys that only collide by hash differ from their neighbours and stay
            // unmarked.
            for (std::size_t i = 0; i < names.size(); ++i) {
                const bool repeated = (i > 0 && names[i - 1].first == names[i].first) ||
                                      (i + 1 < names.size() && names[i + 1].first == names[i].first);
                repeatedTags_[static_cast<std::size_t>(names[i].second)] = repeated;
                markedTags_ += repeated ? 1 : 0;
            }
        }
        first = last;
    }
    tagsCounted_ = true;
}

ScheduleTableModel::TagMark ScheduleTableModel::MarkOfTag(int row) const {
    // A blank tag is answered without counting.
    if (IsBlankCell(document_.Stored(row).Tag()))
        return TagMark::Empty;
    CountTags();
    return repeatedTags_[static_cast<std::size_t>(row)] ? TagMark::Repeated : TagMark::None;
}

int ScheduleTableModel::MarkedTags() const {
    CountTags();
    return markedTags_;
}

std::string ScheduleTableModel::Refusal(int row, int column) const {
    const ScheduleDocument::Refusal* refusal = document_.FindRefusal(row, column);
    // The reason is copied; empty means no refusal.
    return refusal != nullptr ? refusal->reason : std::string();
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : document_.Count();
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

bool ScheduleTableModel::ShowsDefault(int row, int column) const {
    // Only units and entry cells can show a default, and only when nothing was refused and the
    // stored text is blank.
    if (column != Units && !IsEntry(column))
        return false;
    return document_.FindRefusal(row, column) == nullptr &&
           IsBlankCell(ScheduleDocument::Cell(document_.Stored(row), column));
}

QVariant ScheduleTableModel::Display(int row, int column) const {
    // The refused typed text takes precedence over anything stored.
    if (const ScheduleDocument::Refusal* refused = document_.FindRefusal(row, column))
        return refused->typed;
    const StoredValve& valve = document_.Stored(row);
    const unitscheme& scheme = valve.Scheme();
    if (column == Units && IsBlankCell(valve.Text(StoredValve::kUnits)))
        return Q(SchemeCaption(scheme));
    // A blank entry shows the scheme's default; a typed one is shown with the regional separator
    // in place of the valve's own.
    if (IsEntry(column)) {
        const std::string_view text = ScheduleDocument::Cell(valve, column);
        if (IsBlankCell(text))
            return Q(DesignCase::DefaultEntry(EntryOf(column), scheme).GetValText());
        return Q(WithDecimal(text, DecimalOf(valve.Decimal()), numbertext::DecimalSeparator()));
    }
    switch (column) {
    case Recommended:
        return Q(valve.Failed() ? valve.Error() : valve.Recommended());
    case Angle:
        // Angle and flow stay empty until a model is found.
        return valve.ModelFound() ? Q(FigureText(valve.Angle(), dim::Angle, scheme)) : QVariant();
    case Flow:
        return valve.ModelFound() ? Q(FigureText(valve.ActualFlow(), dim::Flow, scheme)) : QVariant();
    case Notes:
        return valve.NoteCount() == 0 ? QVariant() : QVariant(static_cast<int>(valve.NoteCount()));
    default:
        return Q(ScheduleDocument::Cell(valve, column));
    }
}

QString ScheduleTableModel::TagMarkText(TagMark mark) {
    switch (mark) {
    case TagMark::Empty:
        return tr("No tag: the valve's data sheets cannot be told by their names.");
    case TagMark::Repeated:
        return tr("Another valve has this tag (or one that gives the same file name): their data "
                  "sheets are told apart only by a number.");
    case TagMark::None:
        break;
    }
    return {};
}

QVariant ScheduleTableModel::ToolTip(int row, int column) const {
    const StoredValve& valve = document_.Stored(row);
    if (const ScheduleDocument::Refusal* refused = document_.FindRefusal(row, column)) {
        const std::string_view cell = ScheduleDocument::Cell(valve, column);
        // %2 is the kept value, or "the default" when the stored cell is blank.
        return tr("Not taken: %1.\nThe valve keeps %2.")
            .arg(Q(refused->reason), IsBlankCell(cell) ? tr("the default")
                                                       : Q(WithDecimal(cell, DecimalOf(valve.Decimal()),
                                                                       numbertext::DecimalSeparator())));
    }
    // Order: refusal first, then a marked error, then the entry's label and unit, then per-column
    // text.
    if (document_.IsMarked(row, column))
        return Q(valve.Error());
    if (IsEntry(column)) {
        const Entry entry = EntryOf(column);
        const QString what = Q(Spec(entry).label) + u' ' +
                             Q(FormatUnitLabel(DesignCase::DefaultEntry(entry, valve.Scheme()), true));
        return ShowsDefault(row, column) ? what + u'\n' + tr("Empty: the default") : what;
    }
    switch (column) {
    case Tag: {
        QStringList lines;
        if (valve.Failed())
            lines << Q(valve.Error());
        if (const QString mark = TagMarkText(MarkOfTag(row)); !mark.isEmpty())
            lines << mark;
        // With neither an error nor a tag mark, the tag cell has no tooltip.
        return lines.isEmpty() ? QVariant() : lines.join(u'\n');
    }
    case Recommended:
        return valve.Failed() ? Q(valve.Error()) : QVariant();
    case Units:
        return tr("Metric or U.S.; empty: Metric");
    case Notes: {
        if (valve.NoteCount() == 0)
            return QVariant();
        QStringList notes;
        for (const std::string& note : document_.Result(row).notes)
            notes << Q(note);
        return notes.join(u'\n');
    }
    default:
        return QVariant();
    }
}

QVariant ScheduleTableModel::AccessibleText(int row, int column) const {
    // Each qualifier is chosen in the same order as in ToolTip, and the first that applies wins.
    const QString shown = Display(row, column).toString();
    if (document_.FindRefusal(row, column) != nullptr)
        return tr("%1, not taken").arg(shown);
    if (document_.IsMarked(row, column))
        return tr("%1, error").arg(shown);
    if (const auto notes = static_cast<int>(document_.Stored(row).NoteCount()); column == Notes && notes > 0)
        return notes == 1 ? tr("1 note") : tr("%1 notes").arg(notes);
    if (ShowsDefault(row, column))
        return tr("%1, default").arg(shown);
    return shown;
}

QVariant ScheduleTableModel::SortKey(int row, int column) const {
    const StoredValve& valve = document_.Stored(row);
    // Unparsable text and valves without a model get the largest double, so they sort after every
    // number in ascending order.
    constexpr double kNone = std::numeric_limits<double>::max();
    if (IsEntry(column)) {
        const std::string_view text = ScheduleDocument::Cell(valve, column);
        // A blank entry sorts at the default value it shows.
        if (IsBlankCell(text))
            return DesignCase::DefaultEntry(EntryOf(column), valve.Scheme()).GetVal();
        return numbertext::Parse(text, DecimalOf(valve.Decimal())).value_or(kNone);
    }
    switch (column) {
    case Angle:
        return valve.ModelFound() ? valve.Angle() : kNone;
    case Flow:
        return valve.ModelFound() ? valve.ActualFlow() : kNone;
    case Notes:
        return static_cast<int>(valve.NoteCount());
    default:
        // Other columns sort by their shown text.
        return Display(row, column);
    }
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes beyond the document's rows or columns, such as one kept from before a
    // removal.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const int row = index.row();
    const StoredValve& valve = document_.Stored(row);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Display(row, column);
    case Qt::EditRole:
        // The editor opens with the refused text, so the user can correct what they typed.
        if (const ScheduleDocument::Refusal* refused = document_.FindRefusal(row, column))
            return refused->typed;
        if (IsEntry(column)) {
            return Q(WithDecimal(ScheduleDocument::Cell(valve, column), DecimalOf(valve.Decimal()),
                                 numbertext::DecimalSeparator()));
        }
        // Columns that are not document cells give the editor nothing.
        return ScheduleDocument::IsCell(column) ? Q(ScheduleDocument::Cell(valve, column)) : QVariant();
    case Qt::ToolTipRole:
    // What the tooltip says, a screen reader says after the cell: refusals,
    // errors and notes in words, not only as colour and mark.
    case Qt::AccessibleDescriptionRole:
        return ToolTip(row, column);
    case Qt::AccessibleTextRole:
        return AccessibleText(row, column);
    case SortRole:
        return SortKey(row, column);
    case Qt::ForegroundRole:
        // Error red wins over the default grey.
        if (document_.IsMarked(row, column) || (column == Recommended && valve.Failed()))
            return QBrush(kErrorText);
        return ShowsDefault(row, column) ? QVariant(QBrush(kDefaultText)) : QVariant();
    case Qt::BackgroundRole:
        if (document_.IsMarked(row, column) || (column == Tag && !valve.Broken().empty()))
            return QBrush(kRefusedBackground);
        return {};
    case Qt::FontRole:
        if (ShowsDefault(row, column)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Numbers are right-aligned, in entry, angle and flow columns.
        if (IsEntry(column) || column == Angle || column == Flow)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::DecorationRole:
        // A mark that stays when the colours of a selected row take over.
        if (document_.IsMarked(row, column))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
        // MarkOfTag may run CountTags here, the first time a tag's icon is asked for after a
        // change.
        if ((column == Notes && valve.NoteCount() > 0) || (column == Tag && MarkOfTag(row) != TagMark::None))
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    default:
        return {};
    }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows get the base class's headers; only columns get captions.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return ScheduleDocument::ColumnCaption(section);
    if (role == Qt::ToolTipRole) {
        if (IsEntry(section)) {
            const EntrySpec& spec = Spec(EntryOf(section));
            return tr("%1, in the row's units (file column %2)").arg(Q(spec.label), Q(spec.option));
        }
        if (IsCompany(section)) {
            // Company columns are consecutive from FirstCompany, so section - FirstCompany indexes
            // kCompanyFields.
            const CompanySpec& spec = kCompanyFields[static_cast<std::size_t>(section - FirstCompany)];
            return tr("This valve's own %1 for its report and data sheet; empty: the company page's "
                      "(file column %2)")
                .arg(Q(spec.caption), Q(spec.option));
        }
    }
    return {};
}

Qt::ItemFlags ScheduleTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    // Only the document's own cells can be edited; derived columns such as the results are
    // read-only.
    return ScheduleDocument::IsCell(column) ? flags | Qt::ItemIsEditable : flags;
}

bool ScheduleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The check against flags also refuses edits to derived columns, whatever role is passed.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // No dataChanged is emitted here; views learn of the change only through the document's
    // signals connected in the constructor.
    return document_.Type(index.row(), index.column(), value.toString());
}
