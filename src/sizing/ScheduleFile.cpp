/*
 * Reads a whole schedule file into rows and writes it back as CSV text in the same form.
 * ReadScheduleRecords drives a ScheduleReader, records the file's separator, byte-order mark, line
 * ending and columns in a ScheduleForm, and hands each record to a callback; ReadScheduleFile
 * collects the records. On saving, WrittenForm adds columns that the rows now fill, and SlotsOf
 * maps each written column to where its cell lives in a row. ScheduleFileText then writes the
 * header and rows, converting entry numbers to the written decimal separator. CellChangedBySaving
 * tells whether that conversion would change an entry's value.
 */
#include "ScheduleFile.h"

#include "CsvReader.h"
#include "CsvWriter.h"
#include "NumberText.h"

#include <algorithm>
#include <cstring>

// A form for a schedule started from scratch: tag, units, then each entry of kEntries at the next
// position, with no company or other columns. The first entry is column 2.
ScheduleForm NewScheduleForm() {
    ScheduleForm form;
    ScheduleColumns& columns = form.columns;
    columns.company.fill(-1);
    columns.header = {"tag", "units"};
    columns.tag = 0;
    columns.units = 1;
    for (const EntrySpec& spec : kEntries) {
        columns.entries[Index(spec.entry)] = static_cast<int>(columns.header.size());
        columns.header.emplace_back(spec.option);
    }
    columns.width = columns.header.size();
    return form;
}

std::optional<ScheduleForm>
ReadScheduleRecords(std::FILE* in, std::string& error,
                    const std::function<bool(ScheduleRecord& record, std::uint64_t read)>& take) {
    ScheduleReader reader(in);
    if (!reader.Start(error))
        return std::nullopt;
    ScheduleForm form;
    form.separator = reader.Separator();
    form.byteOrderMark = reader.ByteOrderMark();
    // A header with no line end leaves the form's lineEnd as it starts.
    if (!reader.HeaderEnd().empty())
        form.lineEnd = reader.HeaderEnd();
    form.columns = reader.Columns();
    ScheduleRecord record;
    while (reader.Next(record)) {
        if (!take(record, reader.Offset()))
            return form;
    }
    if (!reader.Error().empty()) {
        error = reader.Error();
        return std::nullopt;
    }
    // This records whether the final record had a line end, so a file ending without one is
    // written back the same way.
    form.lastLineEnded = !reader.RecordEnd().empty();
    return form;
}

std::optional<ScheduleFile> ReadScheduleFile(std::FILE* in, std::string& error) {
    ScheduleFile file;
    // rows and broken grow together, one entry each per record, so broken[i] belongs to rows[i].
    auto form = ReadScheduleRecords(in, error, [&file](ScheduleRecord& record, std::uint64_t) {
        file.rows.push_back(std::move(record.row));
        file.broken.push_back(std::move(record.broken));
        return true;
    });
    if (!form)
        return std::nullopt;
    file.form = std::move(*form);
    return file;
}

// Text that does not parse as a number with from is returned unchanged, so non-numeric cells are
// left alone. For example, "1,5" from ',' to '.' gives "1.5".
std::string WithDecimal(std::string_view text, std::string_view from, std::string_view to) {
    std::string converted(text);
    if (from == to || !numbertext::Parse(text, from))
        return converted;
    // A number has at most one separator.
    const auto at = converted.find(from);
    if (at != std::string::npos)
        converted.replace(at, from.size(), to);
    return converted;
}

// Each entry cell is parsed with the row's separator and again after conversion. The first entry
// whose value, or whether it parses at all, differs is returned. A row already in the target
// separator changes nothing.
std::optional<Entry> CellChangedBySaving(const ScheduleRow& row, char decimal) {
    if (row.decimal == decimal)
        return std::nullopt;
    const std::string_view from(&row.decimal, 1);
    const std::string_view to(&decimal, 1);
    for (const EntrySpec& spec : kEntries) {
        const std::string& text = row.entries[Index(spec.entry)];
        const std::optional<double> before = numbertext::Parse(text, from);
        const std::optional<double> after = numbertext::Parse(WithDecimal(text, from, to), to);
        if (before.has_value() != after.has_value() || (before && *before != *after))
            return spec.entry;
    }
    return std::nullopt;
}

namespace {

// Where a column of the written file takes its cells from.
struct Slot {
    enum class Kind { Tag, Units, Entry, Company, Other } kind;
    std::size_t index = 0;
};

// Every column starts as Other with index 0 and is overwritten by the positions in columns. An
// other column's index is its place among others, which is its index into a row's others.
std::vector<Slot> SlotsOf(const ScheduleColumns& columns) {
    std::vector<Slot> slots(columns.width, Slot{Slot::Kind::Other, 0});
    const auto place = [&slots](int at, Slot::Kind kind, std::size_t index) {
        if (at >= 0)
            slots[static_cast<std::size_t>(at)] = {kind, index};
    };
    place(columns.tag, Slot::Kind::Tag, 0);
    place(columns.units, Slot::Kind::Units, 0);
    for (std::size_t i = 0; i < kEntryCount; ++i)
        place(columns.entries[i], Slot::Kind::Entry, i);
    for (std::size_t i = 0; i < kCompanyCount; ++i)
        place(columns.company[i], Slot::Kind::Company, i);
    for (std::size_t k = 0; k < columns.others.size(); ++k)
        place(columns.others[k], Slot::Kind::Other, k);
    return slots;
}

// The cell of `row` in the column `slot`, numbers with the decimal separator
// `to`; `converted` holds a number that needed another separator.
std::string_view CellText(const ScheduleRow& row, const Slot& slot, char to, std::string& converted) {
    switch (slot.kind) {
    case Slot::Kind::Tag:
        return row.tag;
    case Slot::Kind::Units:
        return row.units;
    case Slot::Kind::Entry:
        if (row.decimal == to)
            return row.entries[slot.index];
        // The returned view then points into converted, so it is valid only until the next call
        // writes converted again.
        converted =
            WithDecimal(row.entries[slot.index], std::string_view(&row.decimal, 1), std::string_view(&to, 1));
        return converted;
    case Slot::Kind::Company:
        return row.company[slot.index];
    case Slot::Kind::Other:
        break;
    }
    // A column past the end of a short record's others yields an empty cell.
    return slot.index < row.others.size() ? std::string_view(row.others[slot.index]) : std::string_view();
}

// The column is appended at the end, and slot receives its position: a form of width 5 gets the
// column at index 5 and becomes width 6.
void AddColumn(ScheduleColumns& columns, int& slot, std::string_view name) {
    slot = static_cast<int>(columns.width++);
    columns.header.emplace_back(name);
}

} // namespace

ScheduleForm WrittenForm(const ScheduleFile& file) {
    ScheduleForm form = file.form;
    ScheduleColumns& columns = form.columns;
    // A missing column is added only when some row has a non-empty cell for it, so an unused field
    // adds nothing.
    const auto used = [&file](const auto& cell) {
        return std::any_of(file.rows.begin(), file.rows.end(),
                           [&cell](const ScheduleRow& row) { return !cell(row).empty(); });
    };
    // Rows read without a tag column carry tags "row 1", "row 2" and so on. A tag column is added
    // only when some row's tag differs from that, such as a renamed row.
    bool tagged = false;
    for (std::size_t i = 0; i < file.rows.size() && !tagged; ++i)
        tagged = file.rows[i].tag != "row " + std::to_string(i + 1);
    if (columns.tag < 0 && tagged)
        AddColumn(columns, columns.tag, "tag");
    if (columns.units < 0 && used([](const ScheduleRow& row) -> const std::string& { return row.units; }))
        AddColumn(columns, columns.units, "units");
    for (const EntrySpec& spec : kEntries) {
        const std::size_t i = Index(spec.entry);
        if (columns.entries[i] < 0 &&
            used([i](const ScheduleRow& row) -> const std::string& { return row.entries[i]; }))
            AddColumn(columns, columns.entries[i], spec.option);
    }
    for (std::size_t i = 0; i < kCompanyCount; ++i) {
        if (columns.company[i] < 0 &&
            used([i](const ScheduleRow& row) -> const std::string& { return row.company[i]; }))
            AddColumn(columns, columns.company[i], kCompanyFields[i].option);
    }
    // A record of one blank cell is a blank line, which names no valve: a
    // file of one column keeps such a valve by a second column.
    if (columns.width == 1) {
        // The check reads the only column in the row's own decimal separator, so no conversion
        // happens. A row with extra cells is not written as a single blank cell, so it does not
        // count.
        const Slot slot = SlotsOf(columns).front();
        std::string converted;
        const bool blank = std::any_of(file.rows.begin(), file.rows.end(), [&](const ScheduleRow& row) {
            return row.extra.empty() && IsBlankCell(CellText(row, slot, row.decimal, converted));
        });
        // The added column is the tag when there is none, otherwise units.
        if (blank && columns.tag < 0)
            AddColumn(columns, columns.tag, "tag");
        else if (blank)
            AddColumn(columns, columns.units, "units");
    }
    return form;
}

std::string ScheduleFileText(const ScheduleFile& file) {
    const ScheduleForm form = WrittenForm(file);
    const std::vector<Slot> slots = SlotsOf(form.columns);
    const char decimal = form.Decimal();
    // Only the last record, or the header when there are no rows, may go without a line end, and
    // only when the read file's last line had none.
    const auto end = [&form](bool last) {
        return last && !form.lastLineEnded ? std::string_view() : std::string_view(form.lineEnd);
    };

    // The UTF-8 byte-order mark is written again only when the read file had one.
    std::string text = form.byteOrderMark ? "\xEF\xBB\xBF" : "";
    CsvWriter csv(form.separator);
    // The header tells the separator by which of the two it holds more of
    // outside quotes: headings holding the other one are quoted where they
    // would tip it.
    for (const std::string& heading : form.columns.header)
        csv.Field(heading);
    std::string header = csv.EndRecord(end(file.rows.empty()));
    // If the written header would be detected as having the other separator, it is written again
    // with the headings quoted where they hold the other one.
    if (CsvReader::SeparatorOf(header) != form.separator) {
        csv.Clear();
        for (const std::string& heading : form.columns.header)
            csv.Field(heading, form.separator == ',' ? ';' : ',');
        header = csv.EndRecord(end(file.rows.empty()));
    }
    text += header;
    // converted is shared by all cells; each view is handed to csv.Field before the next CellText
    // call can overwrite it.
    std::string converted;
    for (std::size_t r = 0; r < file.rows.size(); ++r) {
        const ScheduleRow& row = file.rows[r];
        csv.Clear();
        for (const Slot& slot : slots)
            csv.Field(CellText(row, slot, decimal, converted));
        // A broken record's surplus cells are written after the header's columns, so saving loses
        // none of them.
        for (const std::string& cell : row.extra)
            csv.Field(cell);
        text += csv.EndRecord(end(r + 1 == file.rows.size()));
    }
    return text;
}
