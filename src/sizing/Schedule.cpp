#include "Schedule.h"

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
    return known;
}

std::optional<ScheduleColumns> ReadScheduleHeader(const std::vector<std::string>& header,
                                                  std::string& error) {
    ScheduleColumns columns;
    columns.entries.fill(-1);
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

std::string ReadScheduleRecord(const std::vector<std::string>& fields, bool malformed,
                               const ScheduleColumns& columns, ScheduleRow& row) {
    row.units.clear();
    for (std::string& entry : row.entries)
        entry.clear();
    if (malformed)
        return "a quoted field is not closed";
    if (fields.size() != columns.width) {
        return "the row has " + std::to_string(fields.size()) + " fields, the header " +
               std::to_string(columns.width);
    }
    const auto cell = [&fields](int column) -> const std::string& {
        return fields[static_cast<std::size_t>(column)];
    };
    if (columns.units >= 0)
        row.units = cell(columns.units);
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        if (columns.entries[i] >= 0)
            row.entries[i] = cell(columns.entries[i]);
    }
    return {};
}

SizedRow SizeScheduleRow(const ScheduleRow& row, const unitscheme& defaultScheme) {
    SizedRow sized;
    sized.scheme = &defaultScheme;
    if (!IsBlankCell(row.units)) {
        const std::string units = TrimmedCell(row.units);
        const unitscheme* scheme = ResolveScheme(units);
        if (scheme == nullptr) {
            sized.error = "units: " + UnknownSchemeMessage(units);
            return sized;
        }
        sized.scheme = scheme;
    }

    DesignCase& entries = sized.entries.emplace(*sized.scheme);
    for (const EntrySpec& spec : kEntries) {
        const std::string& text = row.entries[Index(spec.entry)];
        if (IsBlankCell(text))
            continue; // an empty cell takes the default, as a missing column does
        if (auto refused = entries.Apply(spec.entry, text)) {
            sized.error = std::string(spec.option) + ": " + *refused;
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
