#include "ScheduleTableModel.h"

#include "DesignCase.h"
#include "NumberText.h"
#include "ScheduleCommands.h"
#include "UnitScheme.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QStyle>
#include <QUndoStack>

#include <limits>

namespace {

// Narrow columns: the captions break over two lines.
constexpr const char* kEntryCaptions[kEntryCount] = {
    "Cold\npressure", "Cold\ntemp.", "Cold\ndrop",   "Hot\npressure",  "Hot\ntemp.",
    "Hot\ndrop",      "Flow\n",      "Outlet\nmin.", "Outlet\nnormal", "Outlet\nmax.",
};

const QColor kRefusedBackground(0xf8, 0xd4, 0xd4);
const QColor kErrorText(0xa0, 0x10, 0x10);
const QColor kDefaultText(0x80, 0x80, 0x80);

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view DecimalOf(const char& decimal) {
    return {&decimal, 1};
}

template <typename Row> auto& CellOf(Row& row, int column) {
    using Model = ScheduleTableModel;
    if (column == Model::Tag)
        return row.tag;
    if (column == Model::Units)
        return row.units;
    if (Model::IsEntry(column))
        return row.entries[static_cast<std::size_t>(column - Model::FirstEntry)];
    return row.company[static_cast<std::size_t>(column - Model::FirstCompany)];
}

} // namespace

ScheduleTableModel::ScheduleTableModel(QObject* parent) : QAbstractTableModel(parent) {}

const unitscheme& ScheduleTableModel::DefaultScheme() {
    return MetricScheme();
}

void ScheduleTableModel::Size(Valve& valve) const {
    if (!valve.broken.empty()) {
        // A record that could not be read is not sized, as on the command line.
        valve.result = {};
        valve.result.scheme = &DefaultScheme();
        valve.result.error = valve.broken;
        return;
    }
    valve.result = SizeScheduleResult(valve.cells, DefaultScheme());
}

void ScheduleTableModel::Reset(ScheduleFile file) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(file.rows.size());
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
        Valve& valve = rows_.emplace_back();
        valve.cells = std::move(file.rows[i]);
        if (i < file.broken.size())
            valve.broken = std::move(file.broken[i]);
        Size(valve);
    }
    companyColumns_ = file.companyColumns;
    endResetModel();
}

ScheduleFile ScheduleTableModel::File() const {
    ScheduleFile file;
    file.rows.reserve(rows_.size());
    for (const Valve& valve : rows_)
        file.rows.push_back(valve.cells);
    file.companyColumns = companyColumns_;
    return file;
}

void ScheduleTableModel::MarkSaved() {
    bool changed = false;
    for (Valve& valve : rows_) {
        for (std::size_t i = 0; i < kCompanyCount; ++i)
            companyColumns_[i] = companyColumns_[i] || !valve.cells.company[i].empty();
        if (valve.cells.decimal == '.' && valve.broken.empty())
            continue;
        for (std::string& entry : valve.cells.entries)
            entry = WithDecimal(entry, DecimalOf(valve.cells.decimal), ".");
        valve.cells.decimal = '.';
        valve.broken.clear();
        Size(valve);
        changed = true;
    }
    if (changed && !rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int ScheduleTableModel::FailedRows() const {
    int failed = 0;
    for (const Valve& valve : rows_)
        failed += valve.result.error.empty() ? 0 : 1;
    return failed;
}

std::string ScheduleTableModel::CellText(int row, int column) const {
    return CellOf(rows_[Pos(row)].cells, column);
}

std::string ScheduleTableModel::Refusal(int row, int column) const {
    const Refused* refused = FindRefused(rows_[Pos(row)], column);
    return refused != nullptr ? refused->reason : std::string();
}

ScheduleTableModel::CellState ScheduleTableModel::SetCell(int row, int column, const CellState& state) {
    Valve& valve = rows_[Pos(row)];
    std::string& cell = CellOf(valve.cells, column);
    CellState before{cell, valve.cells.decimal, valve.broken};
    cell = IsEntry(column) ? WithDecimal(state.text, DecimalOf(state.decimal), DecimalOf(valve.cells.decimal))
                           : state.text;
    valve.broken = state.broken;
    ForgetRefusal(valve, column);
    Size(valve);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return before;
}

void ScheduleTableModel::InsertScheduleRows(int first, const std::vector<RowState>& rows) {
    if (rows.empty())
        return;
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    std::vector<Valve> valves(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        valves[i].cells = rows[i].cells;
        valves[i].broken = rows[i].broken;
        Size(valves[i]);
    }
    rows_.insert(rows_.begin() + first, std::make_move_iterator(valves.begin()),
                 std::make_move_iterator(valves.end()));
    endInsertRows();
}

std::vector<ScheduleTableModel::RowState> ScheduleTableModel::RemoveScheduleRows(int first, int count) {
    std::vector<RowState> removed;
    if (count <= 0)
        return removed;
    beginRemoveRows({}, first, first + count - 1);
    removed.reserve(static_cast<std::size_t>(count));
    const auto begin = rows_.begin() + first;
    for (auto it = begin; it != begin + count; ++it)
        removed.push_back({std::move(it->cells), std::move(it->broken)});
    rows_.erase(begin, begin + count);
    endRemoveRows();
    return removed;
}

const ScheduleTableModel::Refused* ScheduleTableModel::FindRefused(const Valve& valve, int column) const {
    for (const Refused& refused : valve.refused) {
        if (refused.column == column)
            return &refused;
    }
    return nullptr;
}

void ScheduleTableModel::Refuse(int row, int column, const QString& typed, std::string reason) {
    Valve& valve = rows_[Pos(row)];
    ForgetRefusal(valve, column);
    valve.refused.push_back({column, typed, std::move(reason)});
    emit dataChanged(index(row, column), index(row, column));
}

void ScheduleTableModel::ForgetRefusal(Valve& valve, int column) {
    std::erase_if(valve.refused, [column](const Refused& refused) { return refused.column == column; });
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

bool ScheduleTableModel::Marked(const Valve& valve, int column) const {
    if (FindRefused(valve, column) != nullptr)
        return true;
    if (column == Units)
        return valve.result.badUnits;
    return IsEntry(column) && valve.result.badEntry == EntryOf(column);
}

bool ScheduleTableModel::ShowsDefault(const Valve& valve, int column) const {
    if (column != Units && !IsEntry(column))
        return false;
    return FindRefused(valve, column) == nullptr && IsBlankCell(CellOf(valve.cells, column));
}

QVariant ScheduleTableModel::Display(const Valve& valve, int column) const {
    if (const Refused* refused = FindRefused(valve, column))
        return refused->typed;
    const ScheduleResult& result = valve.result;
    const unitscheme& scheme = *result.scheme;
    if (column == Units && IsBlankCell(valve.cells.units))
        return Q(SchemeCaption(scheme));
    if (IsEntry(column)) {
        const std::string& text = CellOf(valve.cells, column);
        if (IsBlankCell(text))
            return Q(DesignCase(scheme).Value(EntryOf(column)).GetValText());
        return Q(WithDecimal(text, DecimalOf(valve.cells.decimal), numbertext::DecimalSeparator()));
    }
    switch (column) {
    case Recommended:
        return Q(result.error.empty() ? result.recommended : result.error);
    case Angle:
        return result.modelFound ? Q(FigureText(result.angle, "Angle", scheme)) : QVariant();
    case Flow:
        return result.modelFound ? Q(FigureText(result.actualFlow, "Flow", scheme)) : QVariant();
    case Notes:
        return result.notes.empty() ? QVariant() : QVariant(static_cast<int>(result.notes.size()));
    default:
        return Q(CellOf(valve.cells, column));
    }
}

QVariant ScheduleTableModel::ToolTip(const Valve& valve, int column) const {
    const ScheduleResult& result = valve.result;
    if (const Refused* refused = FindRefused(valve, column)) {
        return tr("Not taken: %1.\nThe valve keeps %2.")
            .arg(Q(refused->reason),
                 IsBlankCell(CellOf(valve.cells, column))
                     ? tr("the default")
                     : Q(WithDecimal(CellOf(valve.cells, column), DecimalOf(valve.cells.decimal),
                                     numbertext::DecimalSeparator())));
    }
    if (Marked(valve, column))
        return Q(result.error);
    if (IsEntry(column)) {
        const Entry entry = EntryOf(column);
        const QString what = Q(Spec(entry).label) + u' ' + Q(DesignCase(*result.scheme).RangeText(entry));
        return ShowsDefault(valve, column) ? what + u'\n' + tr("Empty: the default") : what;
    }
    switch (column) {
    case Tag:
    case Recommended:
        return result.error.empty() ? QVariant() : Q(result.error);
    case Units:
        return tr("Metric or U.S.; empty: Metric");
    case Notes: {
        QStringList notes;
        for (const std::string& note : result.notes)
            notes << Q(note);
        return notes.isEmpty() ? QVariant() : notes.join(u'\n');
    }
    default:
        return QVariant();
    }
}

QVariant ScheduleTableModel::SortKey(const Valve& valve, int column) const {
    const ScheduleResult& result = valve.result;
    constexpr double kNone = std::numeric_limits<double>::max();
    if (IsEntry(column)) {
        const std::string& text = CellOf(valve.cells, column);
        if (IsBlankCell(text))
            return DesignCase(*result.scheme).Value(EntryOf(column)).GetVal();
        return numbertext::Parse(text, DecimalOf(valve.cells.decimal)).value_or(kNone);
    }
    switch (column) {
    case Angle:
        return result.modelFound ? result.angle : kNone;
    case Flow:
        return result.modelFound ? result.actualFlow : kNone;
    case Notes:
        return static_cast<int>(result.notes.size());
    default:
        return Display(valve, column);
    }
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    const Valve& valve = rows_[Pos(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Display(valve, column);
    case Qt::EditRole:
        if (const Refused* refused = FindRefused(valve, column))
            return refused->typed;
        if (IsEntry(column)) {
            return Q(WithDecimal(CellOf(valve.cells, column), DecimalOf(valve.cells.decimal),
                                 numbertext::DecimalSeparator()));
        }
        return column < Recommended || IsCompany(column) ? Q(CellOf(valve.cells, column)) : QVariant();
    case Qt::ToolTipRole:
        return ToolTip(valve, column);
    case SortRole:
        return SortKey(valve, column);
    case Qt::ForegroundRole:
        if (Marked(valve, column) || (column == Recommended && !valve.result.error.empty()))
            return QBrush(kErrorText);
        return ShowsDefault(valve, column) ? QVariant(QBrush(kDefaultText)) : QVariant();
    case Qt::BackgroundRole:
        if (Marked(valve, column) || (column == Tag && !valve.broken.empty()))
            return QBrush(kRefusedBackground);
        return {};
    case Qt::FontRole:
        if (ShowsDefault(valve, column)) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (IsEntry(column) || column == Angle || column == Flow)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::DecorationRole:
        if (column == Notes && !valve.result.notes.empty())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    default:
        return {};
    }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (IsEntry(section))
            return QString::fromLatin1(kEntryCaptions[section - FirstEntry]);
        if (IsCompany(section))
            return Q(kCompanyFields[static_cast<std::size_t>(section - FirstCompany)].caption);
        switch (section) {
        case Tag:
            return tr("Tag");
        case Units:
            return tr("Units");
        case Recommended:
            return tr("Recommended");
        case Angle:
            return tr("Angle");
        case Flow:
            return tr("Actual flow");
        case Notes:
            return tr("Notes");
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        if (IsEntry(section)) {
            const EntrySpec& spec = Spec(EntryOf(section));
            return tr("%1, in the row's units (file column %2)").arg(Q(spec.label), Q(spec.option));
        }
        if (IsCompany(section)) {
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
    return column < Recommended || IsCompany(column) ? flags | Qt::ItemIsEditable : flags;
}

bool ScheduleTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int column = index.column();
    Valve& valve = rows_[Pos(row)];
    QString typed = value.toString();
    CellState state;
    if (IsEntry(column)) {
        typed = typed.trimmed();
        const std::string& regional = numbertext::DecimalSeparator();
        if (!typed.isEmpty()) {
            if (auto reason =
                    DesignCase(*valve.result.scheme).Apply(EntryOf(column), typed.toStdString(), regional)) {
                Refuse(row, column, typed, std::move(*reason));
                return false;
            }
        }
        state.text = WithDecimal(typed.toStdString(), regional, DecimalOf(valve.cells.decimal));
        state.decimal = valve.cells.decimal;
    } else if (column == Units) {
        typed = typed.trimmed();
        if (!typed.isEmpty() && ResolveScheme(typed.toStdString()) == nullptr) {
            Refuse(row, column, typed, "units: " + UnknownSchemeMessage(typed.toStdString()));
            return false;
        }
        state.text = typed.toStdString();
    } else {
        state.text = typed.toStdString();
    }

    if (state.text == CellOf(valve.cells, column)) {
        // Typing the value it has takes back a refusal, and is no edit.
        ForgetRefusal(valve, column);
        emit dataChanged(index, index);
        return true;
    }
    const QString what = tr("%1 of %2")
                             .arg(headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                      .toString()
                                      .replace(u'\n', u' ')
                                      .trimmed()
                                      .toLower(),
                                  Q(valve.cells.tag));
    if (undo_ != nullptr)
        undo_->push(new EditCellCommand(*this, row, column, state, what));
    else
        SetCell(row, column, state);
    return true;
}
