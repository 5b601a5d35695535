#pragma once

#include "Schedule.h"
#include "ScheduleReader.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A valve schedule held whole, for editing: every row as the file gives it.
struct ScheduleFile {
    std::vector<ScheduleRow> rows;
    // Per row: why its record could not be read as it stands; empty when it could.
    std::vector<std::string> broken;
    // The company columns the file has; saving keeps them even when they are empty.
    std::array<bool, kCompanyCount> companyColumns{};
};

// Reads every valve of a schedule for keeping, handing each record to `take`
// with how many bytes of the file are read so far; `take` returning false
// stops the reading there. The company columns the file has; none, with the
// reason, when the file itself cannot be read (no header row, an unknown or
// repeated column, a read that failed: what a shorter schedule saved over
// it would lose is the rest of the rows).
std::optional<std::array<bool, kCompanyCount>>
ReadScheduleRecords(std::FILE* in, std::string& error,
                    const std::function<bool(ScheduleRecord& record, std::uint64_t read)>& take);

// The whole file, row for row as tervex-size --schedule reads it, so that
// each row names the same valve. None, with the reason, when the file itself
// cannot be read (no header row, an unknown or repeated column, a read that
// failed).
std::optional<ScheduleFile> ReadScheduleFile(std::FILE* in, std::string& error);

// The company columns saving writes: those the file has, and those a row uses.
std::array<bool, kCompanyCount> WrittenCompanyColumns(const ScheduleFile& file);
// How many columns saving writes.
std::size_t WrittenWidth(const ScheduleFile& file);

// What saving writes: comma-separated, decimal points, UTF-8 without a
// byte-order mark, a line feed after each row. The header names the tag, the
// units, the ten entries and every company column the file has or a row uses.
std::string ScheduleFileText(const ScheduleFile& file);

// The first entry of `row` whose meaning saving with decimal points would
// change: a text that is no number with the row's own separator but reads as
// one with a point ("1.500" in a file of decimal commas), or the reverse.
std::optional<Entry> CellChangedBySaving(const ScheduleRow& row);

// `text` with the decimal separator `from` turned into `to` when it reads as a
// number with `from`; anything else is left as it is.
std::string WithDecimal(std::string_view text, std::string_view from, std::string_view to);
