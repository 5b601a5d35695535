#pragma once

#include "CompanyFields.h"
#include "DesignCase.h"
#include "Entries.h"
#include "RunFigures.h"
#include "SizingEngine.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CsvReader;
class unitscheme;

// A valve schedule is a CSV file with a header row and one valve a row:
// `tag`, `units` and the entries under their command-line option names, and
// optionally the company texts of the valve's report under theirs. A missing
// column or an empty cell takes the default. Any other column is the user's
// own (remarks, an order number): it is kept as it is, never read. Spreadsheets
// in regions that write decimal commas separate the fields with ';' instead;
// the numbers of such a file are read with a decimal comma.

// Where the columns stand, from the header row.
struct ScheduleColumns {
    int tag = -1;
    int units = -1;
    std::array<int, kEntryCount> entries; // -1 where the schedule has no such column
    std::array<int, kCompanyCount> company;
    std::vector<int> others;         // the columns the program does not know, in the file's order
    std::vector<std::string> header; // the header row's cells as the file has them
    std::size_t width = 0;
    char decimal = '.'; // of the file's numbers
};

// The decimal separator of the numbers in a file whose fields are separated by `separator`.
constexpr char DecimalFor(char separator) {
    return separator == ';' ? ',' : '.';
}

// None, with the reason in `error`, for a repeated column, or one named so
// like a known column that it was most likely meant to be that one.
std::optional<ScheduleColumns> ReadScheduleHeader(const std::vector<std::string>& header, std::string& error);
// Takes the separator from the first line, then the header row with it. None,
// with the reason, when the file has no header row that can be used.
std::optional<ScheduleColumns> ReadScheduleStart(CsvReader& reader, std::string& error);
// "line 17: ", to put before what is wrong with a schedule's line, so that it
// can be found in the file.
std::string LinePrefix(long line);
// A line with nothing on it, which names no valve.
bool IsBlankRecord(const std::vector<std::string>& fields, bool malformed);
// The tag of the `n`th valve (from 1) of the schedule: its tag cell, or
// "row n" when its record has none.
std::string ScheduleTag(const std::vector<std::string>& fields, const ScheduleColumns& columns, long n);
// "tag, units, cold-pressure, ...": every column a schedule may have.
std::string KnownScheduleColumns();

// What a column of that name holds: the tag, the units, an entry or a company
// text (`index` its place among those); none for a name the program does not
// know.
struct KnownColumn {
    enum Kind { Tag, Units, Entry, Company } kind;
    std::size_t index = 0;
};
std::optional<KnownColumn> KnownScheduleColumn(std::string_view name);

// One valve as its row gives it.
struct ScheduleRow {
    std::string tag;
    std::string units;                              // empty: the schedule's default scheme
    std::array<std::string, kEntryCount> entries;   // empty: the entry's default
    std::array<std::string, kCompanyCount> company; // empty: the report takes the general text
    char decimal = '.';                             // the entries' decimal separator
    // The cells of the columns the program does not know, in their order;
    // fewer where the record has fewer.
    std::vector<std::string> others;
    // Cells past the header's last column: a broken record keeps them, so
    // that saving it loses none.
    std::vector<std::string> extra;
};

// Takes a record into `row` (all but the tag, which the caller names); the
// reason when the record is broken, else empty. A broken record still gives
// the cells it has where the header puts them.
std::string ReadScheduleRecord(const std::vector<std::string>& fields, bool malformed,
                               const ScheduleColumns& columns, ScheduleRow& row);

// Why a record of `fields` cells under a header of `header` cannot be read.
std::string FieldCountMismatch(std::size_t fields, std::size_t header);

// The company texts of the valve's report: its own where it has them.
CompanyTexts RowCompany(const ScheduleRow& row, const CompanyTexts& general);

// The scheme a row's units cell names: `defaultScheme` when the cell is
// empty. None when it names no scheme, with the reason ("units: ...") in
// `error` when one is given.
const unitscheme* RowScheme(std::string_view units, const unitscheme& defaultScheme,
                            std::string* error = nullptr);

// What became of one valve, as plain values: what its result row, its table
// row and its documents show, without sizing it again.
struct ValveResult {
    const unitscheme* scheme = nullptr;        // the row's own, else the default
    std::optional<RunFigures> figures;         // none when the row could not be sized
    std::array<double, kEntryCount> entries{}; // base values, as the sizing read them
    std::vector<std::string> notes;            // advisory notes in the row's units
    std::string error;
    bool badUnits = false;         // the units cell caused the error
    std::optional<Entry> badEntry; // the entry whose cell caused the error

    bool ModelFound() const { return figures && figures->recommended != nullptr; }
    // The normal case's figures in base units; 0 without a model.
    double ActualFlow() const { return ModelFound() ? figures->actualFlow : 0.0; }
    double Angle() const { return ModelFound() ? figures->angle : 0.0; }
    // The model, "No Suitable valve", or empty when the row could not be sized.
    std::string Recommended() const;
};

// Sizes a row; `broken` is why its record could not be read as it stands, and
// such a row is not sized. With `run`, a caller that writes the valve's
// figures at once is also handed the run itself, so that it need not be laid
// out again from the figures.
ValveResult SizeScheduleRow(const ScheduleRow& row, const unitscheme& defaultScheme,
                            const std::string& broken = {}, std::unique_ptr<SizingRun>* run = nullptr);

// Blanks and tabs off both ends.
std::string TrimmedCell(const std::string& text);
// Nothing but blanks and tabs: an empty cell.
bool IsBlankCell(std::string_view text);
