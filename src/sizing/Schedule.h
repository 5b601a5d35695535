#pragma once

#include "DesignCase.h"
#include "Entries.h"
#include "SizingEngine.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class unitscheme;

// A valve schedule is a CSV file with a header row and one valve a row:
// `tag`, `units` and the entries under their command-line option names. A
// missing column or an empty cell takes the default.

// Where the columns stand, from the header row.
struct ScheduleColumns {
    int tag = -1;
    int units = -1;
    std::array<int, kEntryCount> entries; // -1 where the schedule has no such column
    std::size_t width = 0;
};

// None, with the reason in `error`, for an unknown or repeated column.
std::optional<ScheduleColumns> ReadScheduleHeader(const std::vector<std::string>& header, std::string& error);
// "tag, units, cold-pressure, ...": every column a schedule may have.
std::string KnownScheduleColumns();

// One valve as its row gives it.
struct ScheduleRow {
    std::string tag;
    std::string units;                            // empty: the schedule's default scheme
    std::array<std::string, kEntryCount> entries; // empty: the entry's default
};

// Takes a record into `row` (all but the tag, which the caller names); the
// reason when the record is broken, else empty.
std::string ReadScheduleRecord(const std::vector<std::string>& fields, bool malformed,
                               const ScheduleColumns& columns, ScheduleRow& row);

// What became of one valve.
struct SizedRow {
    const unitscheme* scheme = nullptr; // the row's own, else the default
    std::optional<DesignCase> entries;  // as the sizing read them
    std::unique_ptr<SizingRun> run;     // none when the row failed
    std::string error;
};

SizedRow SizeScheduleRow(const ScheduleRow& row, const unitscheme& defaultScheme);

// Blanks and tabs off both ends.
std::string TrimmedCell(const std::string& text);
// Nothing but blanks and tabs: an empty cell.
bool IsBlankCell(std::string_view text);
