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

// What saving keeps of the file a schedule was read from: its separator (and
// with it the decimal separator), byte-order mark, line ends and columns, in
// their order, the program's own and the user's.
struct ScheduleForm {
    char separator = ',';
    bool byteOrderMark = false;
    std::string lineEnd = "\n";
    bool lastLineEnded = true; // the file's last line has a line end too
    ScheduleColumns columns;   // where the file has each column, with its heading as written

    char Decimal() const { return DecimalFor(separator); }
};

// The form of a new schedule: commas and decimal points, UTF-8 without a
// byte-order mark, a line feed after each row, the tag, the units and the ten
// entries.
ScheduleForm NewScheduleForm();

// A valve schedule held whole, for editing: every row as the file gives it.
struct ScheduleFile {
    std::vector<ScheduleRow> rows;
    // Per row: why its record could not be read as it stands; empty when it could.
    std::vector<std::string> broken;
    ScheduleForm form = NewScheduleForm();
};

// Reads every valve of a schedule for keeping, handing each record to `take`
// with how many bytes of the file are read so far; `take` returning false
// stops the reading there. The file's form; none, with the reason, when the
// file itself cannot be read (no header row, a repeated or misspelt column, a
// read that failed: what a shorter schedule saved over it would lose is the
// rest of the rows).
std::optional<ScheduleForm>
ReadScheduleRecords(std::FILE* in, std::string& error,
                    const std::function<bool(ScheduleRecord& record, std::uint64_t read)>& take);

// The whole file, row for row as tervex-size --schedule reads it, so that
// each row names the same valve. None, with the reason, when the file itself
// cannot be read (no header row, a repeated or misspelt column, a read that
// failed).
std::optional<ScheduleFile> ReadScheduleFile(std::FILE* in, std::string& error);

// The form saving writes: the file's own, with the known columns it lacks
// and a row uses added after its last (a tag column once a tag is not the
// "row n" the file would give the row anyway).
ScheduleForm WrittenForm(const ScheduleFile& file);

// What saving writes, in the file's form: its separator, decimal separator,
// byte-order mark, line ends and columns. A row's numbers are written with
// the form's decimal separator, and every cell of a column the program does
// not know as it was read.
std::string ScheduleFileText(const ScheduleFile& file);

// The first entry of `row` whose meaning writing it with the decimal
// separator `decimal` would change: a text that is no number with the row's
// own separator but reads as one with `decimal` ("1.500" pasted from a file
// of decimal points into one of decimal commas), or the reverse.
std::optional<Entry> CellChangedBySaving(const ScheduleRow& row, char decimal);

// `text` with the decimal separator `from` turned into `to` when it reads as a
// number with `from`; anything else is left as it is.
std::string WithDecimal(std::string_view text, std::string_view from, std::string_view to);
