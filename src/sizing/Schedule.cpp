#include "Schedule.h"

#include "AdvisoryNotes.h"
#include "CsvReader.h"
#include "PrintableText.h"
#include "SizeCase.h"
#include "UnitScheme.h"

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

std::string KnownScheduleColumns() {
    std::string known = "tag, units";
    for (const EntrySpec& spec : kEntries)
        known.append(", ").append(spec.option);
    for (const CompanySpec& spec : kCompanyFields)
        known.append(", ").append(spec.option);
    return known;
}

std::optional<ScheduleColumns> ReadScheduleHeader(const std::vector<std::string>& header,
                                                  std::string& error) {
    ScheduleColumns columns;
    columns.entries.fill(-1);
    columns.company.fill(-1);
    columns.width = header.size();
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name = TrimmedCell(header[c]);
        int* slot = nullptr;
        if (name == "tag") {
            slot = &columns.tag;
        } else if (name == "units") {
            slot = &columns.units;
        } else {
            for (const EntrySpec& spec : kEntries) {
                if (name == spec.option)
                    slot = &columns.entries[Index(spec.entry)];
            }
            for (std::size_t i = 0; i < kCompanyCount; ++i) {
                if (name == kCompanyFields[i].option)
                    slot = &columns.company[i];
            }
        }
        if (slot == nullptr) {
            error = "unknown column \"" + PrintableText(name) + "\" (known: " + KnownScheduleColumns() + ")";
            return std::nullopt;
        }
        if (*slot >= 0) {
            error = "column \"" + PrintableText(name) + "\" appears twice";
            return std::nullopt;
        }
        *slot = static_cast<int>(c);
    }
    return columns;
}

std::optional<ScheduleColumns> ReadScheduleStart(CsvReader& reader, std::string& error) {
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

bool IsBlankRecord(const std::vector<std::string>& fields, bool malformed) {
    return fields.size() == 1 && IsBlankCell(fields[0]) && !malformed;
}

std::string ScheduleTag(const std::vector<std::string>& fields, const ScheduleColumns& columns, long n) {
    if (columns.tag >= 0 && static_cast<std::size_t>(columns.tag) < fields.size())
        return fields[static_cast<std::size_t>(columns.tag)];
    return "row " + std::to_string(n);
}

std::string ReadScheduleRecord(const std::vector<std::string>& fields, bool malformed,
                               const ScheduleColumns& columns, ScheduleRow& row) {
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
    if (malformed)
        return "a quoted field is not closed";
    if (fields.size() != columns.width) {
        return "the row has " + std::to_string(fields.size()) + " fields, the header " +
               std::to_string(columns.width);
    }
    return {};
}

CompanyTexts RowCompany(const ScheduleRow& row, const CompanyTexts& general) {
    CompanyTexts texts = general;
    for (std::size_t i = 0; i < kCompanyCount; ++i) {
        if (!IsBlankCell(row.company[i]))
            texts[i] = row.company[i];
    }
    return texts;
}

SizedRow SizeScheduleRow(const ScheduleRow& row, const unitscheme& defaultScheme) {
    SizedRow sized;
    sized.scheme = &defaultScheme;
    if (!IsBlankCell(row.units)) {
        const std::string units = TrimmedCell(row.units);
        const unitscheme* scheme = ResolveScheme(units);
        if (scheme == nullptr) {
            sized.error = "units: " + UnknownSchemeMessage(units);
            sized.badUnits = true;
            return sized;
        }
        sized.scheme = scheme;
    }

    DesignCase& entries = sized.entries.emplace(*sized.scheme);
    const std::string_view decimal(&row.decimal, 1);
    for (const EntrySpec& spec : kEntries) {
        const std::string& text = row.entries[Index(spec.entry)];
        if (IsBlankCell(text))
            continue; // an empty cell takes the default, as a missing column does
        if (auto refused = entries.Apply(spec.entry, text, decimal)) {
            sized.error = std::string(spec.option) + ": " + *refused;
            sized.badEntry = spec.entry;
            return sized;
        }
    }
    CaseOutcome outcome = SizeCase(entries);
    if (outcome.kind == CaseOutcome::Kind::Sized)
        sized.run = std::move(outcome.run);
    else
        sized.error = std::move(outcome.message);
    return sized;
}

ScheduleResult SizeScheduleResult(const ScheduleRow& row, const unitscheme& defaultScheme) {
    SizedRow sized = SizeScheduleRow(row, defaultScheme);
    ScheduleResult result;
    result.scheme = sized.scheme;
    result.error = std::move(sized.error);
    result.badUnits = sized.badUnits;
    result.badEntry = sized.badEntry;
    if (const SizingRun* run = sized.run.get()) {
        result.recommended = run->recommendedText;
        result.modelFound = run->recommended != nullptr;
        result.actualFlow = run->actualFlow;
        result.angle = run->angle;
        result.notes = AdvisoryNotes(*run, *sized.scheme);
    }
    return result;
}
