/*
 * Reads a valve schedule's CSV header and records, and sizes each row. ReadScheduleStart detects
 * the separator and reads the header row. ReadScheduleHeader then maps each heading to the tag,
 * the units, an entry or a company text; it keeps unknown headings as others and refuses
 * duplicates and look-alikes. ReadScheduleRecord copies each record's cells into a ScheduleRow by
 * those positions and returns why the record is broken. SizeScheduleRow resolves the row's units,
 * applies its entry cells to a design case, sizes it, and keeps the figures and notes. The columns
 * from the header are shared, unchanged, by every record.
 */
#include "Schedule.h"

#include "AdvisoryNotes.h"
#include "CsvReader.h"
#include "LookalikeColumn.h"
#include "PrintableText.h"
#include "SizeCase.h"
#include "UnitScheme.h"

// Only blanks and tabs are trimmed, so " cold-pressure\t" gives "cold-pressure". An all-blank cell
// gives an empty string.
std::string TrimmedCell(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

bool IsBlankCell(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The list follows the same order that KnownScheduleColumn checks, so an error names every heading
// a header may use.
std::string KnownScheduleColumns() {
    std::string known = "tag, units";
    for (const EntrySpec& spec : kEntries)
        known.append(", ").append(spec.option);
    for (const CompanySpec& spec : kCompanyFields)
        known.append(", ").append(spec.option);
    return known;
}

// Names are matched exactly, case included, after the caller trims them. For an entry, the index
// is the entry's slot in ScheduleColumns::entries, taken from Index, not its place in kEntries.
std::optional<KnownColumn> KnownScheduleColumn(std::string_view name) {
    if (name == "tag")
        return KnownColumn{KnownColumn::Tag};
    if (name == "units")
        return KnownColumn{KnownColumn::Units};
    for (const EntrySpec& spec : kEntries) {
        if (name == spec.option)
            return KnownColumn{KnownColumn::Entry, Index(spec.entry)};
    }
    for (std::size_t i = 0; i < kCompanyCount; ++i) {
        if (name == kCompanyFields[i].option)
            return KnownColumn{KnownColumn::Company, i};
    }
    return std::nullopt;
}

std::optional<ScheduleColumns> ReadScheduleHeader(const std::vector<std::string>& header,
                                                  std::string& error) {
    ScheduleColumns columns;
    // −1 marks a column the header lacks. Later lookups test for a negative value, and the
    // duplicate check relies on it to recognise a first sighting.
    columns.entries.fill(-1);
    columns.company.fill(-1);
    // Records are measured against width, the header's cell count.
    columns.width = header.size();
    columns.header = header;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name = TrimmedCell(header[c]);
        int* slot = nullptr;
        // Headings are trimmed before matching, so " tag " is the tag column. The stored header
        // keeps the untrimmed text.
        if (const std::optional<KnownColumn> known = KnownScheduleColumn(name)) {
            switch (known->kind) {
            case KnownColumn::Tag:
                slot = &columns.tag;
                break;
            case KnownColumn::Units:
                slot = &columns.units;
                break;
            case KnownColumn::Entry:
                slot = &columns.entries[known->index];
                break;
            case KnownColumn::Company:
                slot = &columns.company[known->index];
                break;
            }
        }
        if (slot == nullptr) {
            // An unknown name is checked for a look-alike before it is kept as the user's own. A
            // heading like "Cold pressure" stops the whole header rather than passing through and
            // leaving its entry at the default.
            if (const auto meant = LookalikeColumn(name)) {
                const std::string known(*meant);
                error = "column \"" + PrintableText(name) + "\" is most likely meant to be \"" + known +
                        "\": name it \"" + known +
                        "\", or give it a name unlike any known column to keep it as a column of its own "
                        "(known: " +
                        KnownScheduleColumns() + ")";
                return std::nullopt;
            }
            columns.others.push_back(static_cast<int>(c));
            continue;
        }
        // A second heading that maps to the same slot, such as two "tag" columns, fails here,
        // because the first one already stored its index.
        if (*slot >= 0) {
            error = "column \"" + PrintableText(name) + "\" appears twice";
            return std::nullopt;
        }
        *slot = static_cast<int>(c);
    }
    // A header with no cells is refused here too, since zero others equals zero width.
    if (columns.others.size() == columns.width) {
        // Every valve would take every default: a file that is no schedule.
        error = "no column is one of a schedule (known: " + KnownScheduleColumns() + ")";
        return std::nullopt;
    }
    return columns;
}

std::optional<ScheduleColumns> ReadScheduleStart(CsvReader& reader, std::string& error) {
    // The separator is detected before the first record is read, so the header is split with it.
    // The numbers' decimal separator is derived from it afterwards.
    const char separator = reader.DetectSeparator();
    std::vector<std::string> fields;
    if (!reader.Next(fields)) {
        error = "the schedule is empty: it needs a header row";
        return std::nullopt;
    }
    if (reader.Malformed()) {
        error = "the header row has a quoted field that is not closed";
        return std::nullopt;
    }
    // Only errors from the header get the line prefix. The empty-file and unclosed-quote errors
    // above are returned without one.
    auto columns = ReadScheduleHeader(fields, error);
    if (columns)
        columns->decimal = DecimalFor(separator);
    else
        error = LinePrefix(reader.Line()) + error;
    return columns;
}

std::string LinePrefix(long line) {
    return "line " + std::to_string(line) + ": ";
}

// A blank line arrives as a single field. A malformed record of that shape is not counted as
// blank, so its error is still reported.
bool IsBlankRecord(const std::vector<std::string>& fields, bool malformed) {
    return fields.size() == 1 && IsBlankCell(fields[0]) && !malformed;
}

// n counts valves from 1. A record too short to reach the tag column also gets "row n". The tag
// cell is returned untrimmed.
std::string ScheduleTag(const std::vector<std::string>& fields, const ScheduleColumns& columns, long n) {
    if (columns.tag >= 0 && static_cast<std::size_t>(columns.tag) < fields.size())
        return fields[static_cast<std::size_t>(columns.tag)];
    return "row " + std::to_string(n);
}

std::string ReadScheduleRecord(const std::vector<std::string>& fields, bool malformed,
                               const ScheduleColumns& columns, ScheduleRow& row) {
    // take clears the cell when its column is missing or lies beyond a short record, so a reused
    // row keeps nothing from the previous record.
    const auto take = [&fields](int column, std::string& cell) {
        if (column >= 0 && static_cast<std::size_t>(column) < fields.size())
            cell = fields[static_cast<std::size_t>(column)];
        else
            cell.clear();
    };
    take(columns.units, row.units);
    for (std::size_t i = 0; i < kEntryCount; ++i)
        take(columns.entries[i], row.entries[i]);
    for (std::size_t i = 0; i < kCompanyCount; ++i)
        take(columns.company[i], row.company[i]);
    row.decimal = columns.decimal;
    row.others.clear();
    // others holds column indices in increasing order, so once one lies past the record's end, so
    // do all later ones.
    for (const int column : columns.others) {
        if (static_cast<std::size_t>(column) >= fields.size())
            break;
        row.others.push_back(fields[static_cast<std::size_t>(column)]);
    }
    row.extra.clear();
    // Surplus cells are kept in extra: 7 fields under a 5-wide header give 2 extra cells.
    if (fields.size() > columns.width)
        row.extra.assign(fields.begin() + static_cast<std::ptrdiff_t>(columns.width), fields.end());
    // The cells are taken before the checks, so a broken record still carries what it has. An
    // unclosed quote is reported ahead of a field-count mismatch.
    if (malformed)
        return "a quoted field is not closed";
    if (fields.size() != columns.width)
        return FieldCountMismatch(fields.size(), columns.width);
    return {};
}

std::string FieldCountMismatch(std::size_t fields, std::size_t header) {
    return "the row has " + std::to_string(fields) + " fields, the header " + std::to_string(header);
}

// A blank cell leaves the general text; any other cell replaces it, untrimmed.
CompanyTexts RowCompany(const ScheduleRow& row, const CompanyTexts& general) {
    CompanyTexts texts = general;
    for (std::size_t i = 0; i < kCompanyCount; ++i) {
        if (!IsBlankCell(row.company[i]))
            texts[i] = row.company[i];
    }
    return texts;
}

// A units cell is trimmed before lookup. error is optional, and an unknown name returns null
// either way.
const unitscheme* RowScheme(std::string_view units, const unitscheme& defaultScheme, std::string* error) {
    if (IsBlankCell(units))
        return &defaultScheme;
    const std::string name = TrimmedCell(std::string(units));
    const unitscheme* scheme = ResolveScheme(name);
    if (scheme == nullptr && error != nullptr)
        *error = "units: " + UnknownSchemeMessage(name);
    return scheme;
}

std::string ValveResult::Recommended() const {
    if (!figures)
        return {};
    return figures->recommended != nullptr ? figures->recommended->name : kNoSuitableValve;
}

ValveResult SizeScheduleRow(const ScheduleRow& row, const unitscheme& defaultScheme,
                            const std::string& broken, std::unique_ptr<SizingRun>* run) {
    // scheme starts at the default, so a row that fails before or at its units reports the default
    // scheme.
    ValveResult result;
    result.scheme = &defaultScheme;
    if (!broken.empty()) {
        // A record that could not be read is not sized: its cells may not be where they belong.
        result.error = broken;
        return result;
    }
    const unitscheme* scheme = RowScheme(row.units, defaultScheme, &result.error);
    if (scheme == nullptr) {
        result.badUnits = true;
        return result;
    }
    result.scheme = scheme;

    DesignCase entries(*scheme);
    // A one-character view that borrows row's decimal field.
    const std::string_view decimal(&row.decimal, 1);
    for (const EntrySpec& spec : kEntries) {
        const std::string& text = row.entries[Index(spec.entry)];
        if (IsBlankCell(text))
            continue; // an empty cell takes the default, as a missing column does
        // The first refused entry, in kEntries order, stops the row. Its error starts with the
        // column's option name.
        if (auto refused = entries.Apply(spec.entry, text, decimal)) {
            result.error = std::string(spec.option) + ": " + *refused;
            result.badEntry = spec.entry;
            return result;
        }
    }
    // Any outcome other than Sized leaves figures empty, so Recommended gives an empty string for
    // the row.
    CaseOutcome outcome = SizeCase(entries);
    if (outcome.kind != CaseOutcome::Kind::Sized) {
        result.error = std::move(outcome.message);
        return result;
    }
    for (const EntrySpec& spec : kEntries)
        result.entries[Index(spec.entry)] = entries.Value(spec.entry).GetRawVal();
    // Figures and notes are taken before the run is moved out to the caller; moving first would
    // leave outcome.run empty.
    result.figures = KeepFigures(*outcome.run);
    result.notes = AdvisoryNotes(*outcome.run, *scheme);
    if (run != nullptr)
        *run = std::move(outcome.run);
    return result;
}
