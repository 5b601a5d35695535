/*
 * Keeps each row as a Kept, a compact sized StoredValve plus any refused typed texts, and routes
 * every edit through undo commands that call back into SetCell, InsertRows and RemoveRows; those
 * three re-size the valve through Store and emit the row signals the table follows. Open reads and
 * sizes every record before replacing the rows in one reset, so a failed or cancelled read changes
 * nothing. Save checks that every entry reads the same in the file's decimal, writes the whole
 * file, then makes the rows match what was written and marks the stack clean. A stat stamp taken
 * at each read or write lets ChangedOnDisk notice other programs.
 */
#include "ScheduleDocument.h"

#include "DesignCase.h"
#include "NumberText.h"
#include "ReplaceFile.h"
#include "ScheduleCommands.h"
#include "UnitScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Narrow columns: the captions break over two lines.
constexpr const char* kEntryCaptions[kEntryCount] = {
    "Cold\npressure", "Cold\ntemp.", "Cold\ndrop",   "Hot\npressure",  "Hot\ntemp.",
    "Hot\ndrop",      "Flow\n",      "Outlet\nmin.", "Outlet\nnormal", "Outlet\nmax.",
};

// The view points at the char itself, so it is only valid while that char lives; callers pass a
// local or a row member.
std::string_view DecimalOf(const char& decimal) {
    return {&decimal, 1};
}

// Any column that is not the tag, the units or an entry is taken as a company column, so callers
// must pass an IsCell column; for example FirstEntry + 3 gives entries[3]. Being a template, it
// returns a const or a mutable reference to match the row.
template <typename Row> auto& CellOf(Row& row, int column) {
    using Document = ScheduleDocument;
    if (column == Document::Tag)
        return row.tag;
    if (column == Document::Units)
        return row.units;
    if (Document::IsEntry(column))
        return row.entries[static_cast<std::size_t>(column - Document::FirstEntry)];
    return row.company[static_cast<std::size_t>(column - Document::FirstCompany)];
}

QString NativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Uses the view's explicit length, so the text needs no terminating NUL.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The stack is parented to the document, so Qt deletes it with the document.
ScheduleDocument::ScheduleDocument(QObject* parent) : QObject(parent), undo_(new QUndoStack(this)) {}

ScheduleDocument::~ScheduleDocument() {
    // The commands refer to the document; they go first, and quietly: whoever
    // listens to the stack may be half gone already.
    undo_->blockSignals(true);
    // Clearing deletes the commands, which hold a reference to this document, while the document
    // is still whole.
    undo_->clear();
}

const std::string& ScheduleDocument::Cell(const ScheduleRow& row, int column) {
    return CellOf(row, column);
}

// Reads from the packed texts of the valve: an entry column maps to slot kFirstEntry plus its
// offset from FirstEntry, and a company column to kFirstCompany plus its offset.
std::string_view ScheduleDocument::Cell(const StoredValve& valve, int column) {
    if (column == Tag)
        return valve.Tag();
    if (column == Units)
        return valve.Text(StoredValve::kUnits);
    if (IsEntry(column))
        return valve.Text(StoredValve::kFirstEntry + static_cast<std::size_t>(column - FirstEntry));
    return valve.Text(StoredValve::kFirstCompany + static_cast<std::size_t>(column - FirstCompany));
}

QString ScheduleDocument::ColumnCaption(int column) {
    if (IsEntry(column))
        return QString::fromLatin1(kEntryCaptions[column - FirstEntry]);
    if (IsCompany(column)) {
        const std::string_view caption =
            kCompanyFields[static_cast<std::size_t>(column - FirstCompany)].caption;
        QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
        // Long ones over two lines, as the entries' headings are.
        if (text.size() > 12) {
            // The break goes at the space nearest the middle, and the earlier space wins a tie.
            // For a 20-character caption with spaces at 7 and 14, the middle is 10, and 7 is 3
            // away against 4, so the break is at 7.
            const qsizetype middle = text.size() / 2;
            const qsizetype before = text.lastIndexOf(u' ', middle);
            const qsizetype after = text.indexOf(u' ', middle);
            const qsizetype at = before < 0                          ? after
                                 : after < 0                         ? before
                                 : middle - before <= after - middle ? before
                                                                     : after;
            // With no space at all, both searches give -1 and the caption stays on one line; a
            // space at position 0 is never used.
            if (at > 0)
                text[at] = u'\n';
        }
        return text;
    }
    switch (column) {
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

QString ScheduleDocument::ColumnName(int column) {
    // For example "Cold\npressure" gives "cold pressure", and "Flow\n" gives "flow" once the
    // trailing space is trimmed.
    return ColumnCaption(column).replace(u'\n', u' ').trimmed().toLower();
}

const unitscheme& ScheduleDocument::DefaultScheme() {
    return MetricScheme();
}

bool ScheduleDocument::IsModified() const {
    // Uses the stack's clean index, so undoing back to the state last saved counts as unmodified.
    return !undo_->isClean();
}

StoredValve ScheduleDocument::Store(const ScheduleRow& cells, const std::string& broken) {
    // Every row is sized in the default scheme here; the broken text is kept as given.
    return {cells, broken, SizeScheduleRow(cells, DefaultScheme(), broken)};
}

ValveResult ScheduleDocument::Result(int row) const {
    const StoredValve& valve = Stored(row);
    // Sized again from the cells, because StoredValve keeps only the summary the table needs.
    return SizeScheduleRow(valve.Cells(), DefaultScheme(), std::string(valve.Broken()));
}

ScheduleDocument::Valve ScheduleDocument::At(int row) const {
    const Kept& kept = valves_[Pos(row)];
    // The refusals are copied, so the result stays valid after later edits.
    return {kept.valve.Cells(), std::string(kept.valve.Broken()), Result(row),
            kept.refused ? *kept.refused : std::vector<Refusal>()};
}

void ScheduleDocument::Replace(std::vector<Kept> valves, ScheduleForm form) {
    emit AboutToReset();
    // The undo stack is emptied before the rows are swapped, because its commands address rows by
    // position in the old list.
    undo_->clear();
    valves_ = std::move(valves);
    form_ = std::move(form);
    emit WasReset();
}

ScheduleDocument::Stamp ScheduleDocument::StampOf(const QString& path) {
    struct stat status {};
    // A missing file or an empty path gives a stamp with exists false, so a removed file differs
    // from any stamp that was taken of an existing one.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // Device and inode catch a file put in the place of the old one; the size and the nanosecond
    // modification time catch one written over in place.
    return {true, static_cast<unsigned long long>(status.st_dev),
            static_cast<unsigned long long>(status.st_ino), static_cast<long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

bool ScheduleDocument::ChangedOnDisk() const {
    // A new schedule has no path and so is never reported as changed.
    return !path_.isEmpty() && !(StampOf(path_) == stamp_);
}

void ScheduleDocument::New() {
    Replace({}, NewScheduleForm());
    path_.clear();
    stamp_ = {};
    emit PathChanged();
}

std::optional<QString> ScheduleDocument::Open(const QString& path, const Progress& progress) {
    std::FILE* in = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (in == nullptr) {
        // errno is read right after fopen fails, before any other call can change it.
        return tr("Cannot open the schedule %1: %2")
            .arg(NativePath(path), QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat status {};
    // When fstat fails the total is 0, and the progress call is then given at least 1 so that the
    // total is never zero.
    const qint64 total = ::fstat(::fileno(in), &status) == 0 ? static_cast<qint64>(status.st_size) : 0;
    // The stamp is taken before the read, so a change made while the file is being read still
    // shows up later.
    const Stamp stamp = StampOf(path);
    // Read the way tervex-size reads it, so that each row names the same valve;
    // each sized as it comes, so that the progress covers the whole wait.
    std::string error;
    std::vector<Kept> valves;
    bool cancelled = false;
    // Called once for each record. Progress is asked only every 1024 valves, and a false from it
    // stops the reader at once.
    auto form = ReadScheduleRecords(in, error, [&](ScheduleRecord& record, std::uint64_t read) {
        valves.push_back({Store(record.row, record.broken), nullptr});
        cancelled = progress && valves.size() % 1024 == 0 &&
                    !progress(static_cast<qint64>(read), std::max(total, qint64(1)));
        return !cancelled;
    });
    std::fclose(in);
    // A cancelled read returns a null text and leaves the document as it was.
    if (cancelled)
        return QString();
    if (!form)
        return tr("Cannot open the schedule %1: %2").arg(NativePath(path), QString::fromStdString(error));
    Replace(std::move(valves), std::move(*form));
    path_ = QFileInfo(path).absoluteFilePath();
    stamp_ = stamp;
    emit PathChanged();
    return std::nullopt;
}

std::optional<QString> ScheduleDocument::Save(const QString& path) {
    // Written with the file's decimal separator, a cell must mean what it meant.
    for (const Kept& kept : valves_) {
        const ScheduleRow cells = kept.valve.Cells();
        // The first row whose entry would read differently stops the save before anything is
        // written.
        if (const std::optional<Entry> entry = CellChangedBySaving(cells, form_.Decimal())) {
            const int column = FirstEntry + static_cast<int>(Index(*entry));
            return tr("Cannot save the schedule %1: the %2 of %3, \"%4\", would not read the same in this "
                      "file of decimal %5. Correct the cell first.")
                .arg(NativePath(path), ColumnName(column), QString::fromStdString(cells.tag),
                     QString::fromStdString(Cell(cells, column)),
                     form_.Decimal() == ',' ? tr("commas") : tr("points"));
        }
    }
    ScheduleFile file;
    file.rows.reserve(valves_.size());
    for (const Kept& kept : valves_)
        file.rows.push_back(kept.valve.Cells());
    file.form = form_;
    std::string error;
    if (!ReplaceFile(QFile::encodeName(path).toStdString(), ScheduleFileText(file), error))
        return tr("Cannot save the schedule %1: %2").arg(NativePath(path), QString::fromStdString(error));
    path_ = QFileInfo(path).absoluteFilePath();
    // The stamp is taken after the write, so the document's own save is not reported as a change
    // on disk.
    stamp_ = StampOf(path_);
    // MarkSaved comes before setClean, and it rewrites rows without pushing any command, so the
    // clean state that is set includes those rewrites.
    MarkSaved(WrittenForm(file));
    undo_->setClean();
    emit PathChanged();
    return std::nullopt;
}

void ScheduleDocument::MarkSaved(ScheduleForm written) {
    // The rows are now what was saved: the file's decimal separator, and none
    // broken but those saved with cells past the header's, as the file now
    // reads them.
    form_ = std::move(written);
    // Rows already in the file's decimal and not broken are skipped. Every other row has its
    // entries rewritten from its own separator to the file's, and its broken text worked out
    // again.
    const char decimal = form_.Decimal();
    const std::size_t width = form_.columns.width;
    bool changed = false;
    for (Kept& kept : valves_) {
        if (kept.valve.Decimal() == decimal && kept.valve.Broken().empty())
            continue;
        ScheduleRow cells = kept.valve.Cells();
        for (std::string& entry : cells.entries)
            entry = WithDecimal(entry, DecimalOf(cells.decimal), DecimalOf(decimal));
        cells.decimal = decimal;
        // Only a row with cells beyond the header stays broken. For example, with a header width
        // of 20 and 2 extra cells, the text is FieldCountMismatch(22, 20).
        const std::string broken =
            cells.extra.empty() ? std::string() : FieldCountMismatch(width + cells.extra.size(), width);
        kept.valve = Store(cells, broken);
        changed = true;
    }
    if (changed && !valves_.empty())
        emit RowsChanged(0, Count() - 1);
}

int ScheduleDocument::FailedRows() const {
    int failed = 0;
    for (const Kept& kept : valves_)
        failed += kept.valve.Failed() ? 1 : 0;
    return failed;
}

std::string ScheduleDocument::CellText(int row, int column) const {
    return std::string(Cell(Stored(row), column));
}

const ScheduleDocument::Refusal* ScheduleDocument::FindRefusal(int row, int column) const {
    const Kept& kept = valves_[Pos(row)];
    if (!kept.refused)
        return nullptr;
    for (const Refusal& refusal : *kept.refused) {
        // A cell has at most one refusal, because Refuse forgets the previous one first.
        if (refusal.column == column)
            return &refusal;
    }
    return nullptr;
}

bool ScheduleDocument::IsMarked(int row, int column) const {
    // A refusal is checked first. After that the units cell is marked by the valve's BadUnits
    // flag, and an entry only when it is the valve's bad entry.
    if (FindRefusal(row, column) != nullptr)
        return true;
    if (column == Units)
        return Stored(row).BadUnits();
    return IsEntry(column) && Stored(row).BadEntry() == EntryOf(column);
}

std::string ScheduleDocument::MarkReason(int row, int column) const {
    if (const Refusal* refusal = FindRefusal(row, column))
        return refusal->reason;
    // Without a refusal, a marked cell gives the valve's sizing error as its reason.
    return IsMarked(row, column) ? std::string(Stored(row).Error()) : std::string();
}

void ScheduleDocument::Refuse(int row, int column, const QString& typed, std::string reason) {
    Kept& kept = valves_[Pos(row)];
    ForgetRefusal(kept, column);
    // The list is created only when needed, so most rows hold a null pointer. A refusal is not an
    // undo step.
    if (!kept.refused)
        kept.refused = std::make_unique<std::vector<Refusal>>();
    kept.refused->push_back({column, typed, std::move(reason)});
    emit RowsChanged(row, row);
}

void ScheduleDocument::ForgetRefusal(Kept& kept, int column) {
    if (!kept.refused)
        return;
    std::erase_if(*kept.refused, [column](const Refusal& refusal) { return refusal.column == column; });
    if (kept.refused->empty())
        kept.refused.reset();
}

bool ScheduleDocument::Type(int row, int column, const QString& typedText) {
    Kept& kept = valves_[Pos(row)];
    const StoredValve& valve = kept.valve;
    QString typed = typedText;
    // An edit leaves a record that could not be read marked as such.
    CellState state{{}, '.', std::string(valve.Broken())};
    if (IsEntry(column)) {
        typed = typed.trimmed();
        // The typed entry is checked in the regional separator, then stored in the row's own
        // separator, so the cell keeps the file's form. An empty entry is not checked, because it
        // means the default.
        const std::string& regional = numbertext::DecimalSeparator();
        if (!typed.isEmpty()) {
            if (auto reason =
                    DesignCase(valve.Scheme()).Apply(EntryOf(column), typed.toStdString(), regional)) {
                Refuse(row, column, typed, std::move(*reason));
                return false;
            }
        }
        state.text = WithDecimal(typed.toStdString(), regional, DecimalOf(valve.Decimal()));
        state.decimal = valve.Decimal();
    } else if (column == Units) {
        typed = typed.trimmed();
        std::string reason;
        // A non-empty units text must name a scheme; otherwise it is refused and the cell keeps
        // its text.
        if (!typed.isEmpty() && RowScheme(typed.toStdString(), DefaultScheme(), &reason) == nullptr) {
            Refuse(row, column, typed, std::move(reason));
            return false;
        }
        state.text = typed.toStdString();
    } else {
        state.text = typed.toStdString();
    }

    // The comparison is against the stored text, so retyping the current value pushes no command.
    if (state.text == CellText(row, column)) {
        // Typing the value it has takes back a refusal, and is no edit.
        ForgetRefusal(kept, column);
        emit RowsChanged(row, row);
        return true;
    }
    const QString what = tr("%1 of %2").arg(ColumnName(column), Q(valve.Tag()));
    if (column == Units && valve.Broken().empty() && convertOnUnits_) {
        // Other units for the same duty: the entries are converted as the
        // sizing page's units switch converts its fields, in the same step.
        const unitscheme* to = RowScheme(state.text, DefaultScheme());
        // The converted entries and the row's decimal and broken text are taken before the first
        // push, because that push runs redo, which replaces the contents of kept.valve that
        // `valve` refers to.
        const std::vector<std::pair<int, std::string>> converted = ConvertedEntries(valve, *to);
        const CellState rest{{}, valve.Decimal(), std::string(valve.Broken())};
        undo_->beginMacro(tr("edit %1").arg(what));
        // The valve is sized again by each step: `valve` is not used past the first.
        undo_->push(new EditCellCommand(*this, row, column, std::move(state), what));
        for (const auto& [entry, text] : converted) {
            // The converted texts are already in the row's decimal, which is why `rest` carries
            // that separator.
            undo_->push(new EditCellCommand(*this, row, entry, CellState{text, rest.decimal, rest.broken},
                                            ColumnName(entry)));
        }
        undo_->endMacro();
        return true;
    }
    undo_->push(new EditCellCommand(*this, row, column, std::move(state), what));
    return true;
}

std::vector<std::pair<int, std::string>> ScheduleDocument::ConvertedEntries(const StoredValve& valve,
                                                                            const unitscheme& to) {
    std::vector<std::pair<int, std::string>> converted;
    const unitscheme& from = valve.Scheme();
    // Schemes are compared by identity, so switching to the scheme the row already uses converts
    // nothing.
    if (&from == &to)
        return converted;
    const char separator = valve.Decimal();
    const std::string_view decimal = DecimalOf(separator);
    for (const EntrySpec& spec : kEntries) {
        const std::string text(valve.Text(StoredValve::kFirstEntry + Index(spec.entry)));
        if (IsBlankCell(text))
            continue; // the default, which is the same in either units
        DesignCase entries(from);
        if (entries.Apply(spec.entry, text, decimal))
            continue; // a text the row cannot take stays as it is
        EValue value = entries.Value(spec.entry);
        value.SetUnitScheme(to);
        converted.emplace_back(FirstEntry + static_cast<int>(Index(spec.entry)),
                               WithDecimal(value.GetValText(), numbertext::DecimalSeparator(), decimal));
    }
    return converted;
}

bool ScheduleDocument::Clear(const std::vector<std::pair<int, int>>& cells, const QString& what) {
    std::vector<std::pair<int, int>> filled;
    for (const auto& [row, column] : cells) {
        // The tag and any column that is not a cell are never cleared. A cell counts as filled
        // when it holds text or shows a refusal.
        if (IsCell(column) && column != Tag && (!CellText(row, column).empty() || FindRefusal(row, column)))
            filled.emplace_back(row, column);
    }
    if (filled.empty())
        return false;
    undo_->beginMacro(what);
    for (const auto& [row, column] : filled) {
        // The refusal is dropped directly, outside the undo stack, and a cell that only had a
        // refusal gets no command at all.
        ForgetRefusal(valves_[Pos(row)], column);
        const StoredValve& valve = Stored(row);
        if (!CellText(row, column).empty())
            undo_->push(new EditCellCommand(*this, row, column,
                                            CellState{{}, valve.Decimal(), std::string(valve.Broken())},
                                            ColumnName(column)));
    }
    undo_->endMacro();
    // This signal repaints the rows whose refusals were dropped without any command.
    emit RowsChanged(filled.front().first, filled.back().first);
    return true;
}

int ScheduleDocument::Paste(std::vector<PastedRow> rows, const QString& what) {
    int refused = 0;
    int added = 0;
    for (PastedRow& pasted : rows) {
        if (pasted.row < 0)
            pasted.row = Count() + added++;
        // Units first: the entries beside them are in those units.
        std::stable_sort(pasted.cells.begin(), pasted.cells.end(), [](const auto& a, const auto& b) {
            // A stable sort, so the units cells move to the front while every other cell keeps its
            // pasted order.
            return (a.first == Units) > (b.first == Units);
        });
    }
    undo_->beginMacro(what);
    if (added > 0)
        undo_->push(new InsertRowsCommand(
            *this, Count(), std::vector<StoredValve>(Pos(added), Store(ScheduleRow(), {})), what));
    for (const PastedRow& pasted : rows) {
        // Units pasted alone switch the valve to them, as typed ones do.
        convertOnUnits_ = std::none_of(pasted.cells.begin(), pasted.cells.end(),
                                       [](const auto& cell) { return IsEntry(cell.first); });
        for (const auto& [column, text] : pasted.cells) {
            if (IsCell(column) && !Type(pasted.row, column, text))
                ++refused;
        }
    }
    convertOnUnits_ = true;
    undo_->endMacro();
    return refused;
}

void ScheduleDocument::Insert(int first, std::vector<RowState> rows, const QString& what) {
    std::vector<StoredValve> valves;
    valves.reserve(rows.size());
    // Each row is sized once here, before the command is pushed.
    for (const RowState& row : rows)
        valves.push_back(Store(row.cells, row.broken));
    undo_->push(new InsertRowsCommand(*this, first, std::move(valves), what));
}

void ScheduleDocument::Remove(std::vector<int> rows, const QString& what) {
    // An empty list pushes no command, so no empty undo step appears.
    if (!rows.empty())
        undo_->push(new RemoveRowsCommand(*this, std::move(rows), what));
}

// Returns what the cell held before, so a command can store it for its next undo or redo. An
// entry's text is changed from the state's separator to the row's, and the row's own separator
// never changes.
ScheduleDocument::CellState ScheduleDocument::SetCell(int row, int column, const CellState& state) {
    Kept& kept = valves_[Pos(row)];
    ScheduleRow cells = kept.valve.Cells();
    std::string& cell = CellOf(cells, column);
    CellState before{cell, cells.decimal, std::string(kept.valve.Broken())};
    cell = IsEntry(column) ? WithDecimal(state.text, DecimalOf(state.decimal), DecimalOf(cells.decimal))
                           : state.text;
    // Storing again re-sizes the valve, and the refusal for this column is dropped because the
    // cell now has a new value.
    kept.valve = Store(cells, state.broken);
    ForgetRefusal(kept, column);
    emit RowsChanged(row, row);
    return before;
}

// `first` must lie between 0 and Count(). The inserted rows start without refusals.
void ScheduleDocument::InsertRows(int first, std::vector<StoredValve> rows) {
    if (rows.empty())
        return;
    emit RowsAboutToBeInserted(first, first + static_cast<int>(rows.size()) - 1);
    std::vector<Kept> valves;
    valves.reserve(rows.size());
    for (StoredValve& valve : rows)
        valves.push_back({std::move(valve), nullptr});
    valves_.insert(valves_.begin() + first, std::make_move_iterator(valves.begin()),
                   std::make_move_iterator(valves.end()));
    emit RowsInserted();
}

// Only the valves are returned and their refusals are dropped, so undoing a removal brings the
// rows back without them.
std::vector<StoredValve> ScheduleDocument::RemoveRows(int first, int count) {
    std::vector<StoredValve> removed;
    if (count <= 0)
        return removed;
    emit RowsAboutToBeRemoved(first, first + count - 1);
    removed.reserve(static_cast<std::size_t>(count));
    const auto begin = valves_.begin() + first;
    for (auto it = begin; it != begin + count; ++it)
        removed.push_back(std::move(it->valve));
    valves_.erase(begin, begin + count);
    emit RowsRemoved();
    return removed;
}
