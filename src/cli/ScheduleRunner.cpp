/*
 * Sizes a CSV valve schedule row by row and streams one result per valve, either as a CSV record
 * or as one element of a JSON array. RunSchedule first reads the header into a Layout that maps
 * each known column name to its index. It then reuses a single RowResult for every record: SizeRow
 * fills in the scheme and either a sizing run or an error, and WriteRowReport may add an HTML
 * report. WriteCsvRow or WriteJsonRow writes the row out before Progress ticks, so only one row is
 * held at a time. SafeFileName turns tags into the report file names.
 */
#include "ScheduleRunner.h"

#include "ArithmeticFault.h"
#include "CaseReport.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "DesignCase.h"
#include "EUnit.h"
#include "EntryOptions.h"
#include "JsonWriter.h"
#include "SizeOutput.h"
#include "UnitScheme.h"
#include "ValveChart.h"

#include <chrono>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace {

// Header of the CSV output, in the order WriteCsvRow writes its fields, so the two must change
// together. Every measured value takes two columns, its number and its unit, which makes 17
// columns in all.
constexpr const char* kOutputColumns[] = {
    "tag",
    "units",
    "recommended",
    "actual_flow",
    "actual_flow_unit",
    "actual_cold_pdrop",
    "actual_cold_pdrop_unit",
    "actual_hot_pdrop",
    "actual_hot_pdrop_unit",
    "angle",
    "angle_unit",
    "angle_min",
    "angle_normal",
    "angle_max",
    "models_tried",
    "notes",
    "error",
};

// Maps each recognised header name to its column, with -1 where the header lacks it. width is the
// header's field count, and every data row must have exactly that many fields.
struct Layout {
    int tag = -1;
    int units = -1;
    std::vector<int> inputs; // column of each kEntryOptions entry, or -1
    std::size_t width = 0;
};

// Removes spaces and tabs from both ends only. For example, " 12 \t" becomes "12", and an
// all-blank cell becomes an empty string.
std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// Every header cell must name tag, units or a kEntryOptions entry, compared after trimming. An
// unknown or repeated name rejects the whole schedule, with the reason left in error.
std::optional<Layout> ReadHeader(const std::vector<std::string>& header, std::string& error) {
    Layout layout;
    layout.inputs.assign(std::size(kEntryOptions), -1);
    layout.width = header.size();
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name = Trimmed(header[c]);
        int* slot = nullptr;
        if (name == "tag") {
            slot = &layout.tag;
        } else if (name == "units") {
            slot = &layout.units;
        } else {
            for (std::size_t i = 0; i < std::size(kEntryOptions); ++i) {
                if (name == kEntryOptions[i].name)
                    slot = &layout.inputs[i];
            }
        }
        if (slot == nullptr) {
            error = "unknown column \"" + name + "\" (known: " + KnownColumns() + ")";
            return std::nullopt;
        }
        // A slot still at -1 has not been seen yet. Any other value means the same name appeared
        // in an earlier column.
        if (*slot >= 0) {
            error = "column \"" + name + "\" appears twice";
            return std::nullopt;
        }
        *slot = static_cast<int>(c);
    }
    return layout;
}

// One valve's outcome.
struct RowResult {
    std::string tag;
    // SizeRow always sets scheme, even for a failed row, because both writers print its key for
    // every row.
    const unitscheme* scheme = nullptr;
    std::unique_ptr<SizingRun> run;
    std::string error;
};

// Checks run in this order: an unclosed quote, the field count, the units cell, each entry cell,
// CheckEntries over the whole case, and finally the sizing. The first failure sets error and
// returns with run left empty.
void SizeRow(const std::vector<std::string>& fields, const Layout& layout, const ScheduleOptions& options,
             bool malformed, RowResult& row) {
    // The RowResult is reused from row to row, so the previous row's run and error must be cleared
    // first.
    row.run.reset();
    row.error.clear();
    row.scheme = options.defaultScheme;
    if (malformed) {
        row.error = "a quoted field is not closed";
        return;
    }
    // For example, a header of 5 columns and a row of 4 fields give "the row has 4 fields, the
    // header 5".
    if (fields.size() != layout.width) {
        row.error = "the row has " + std::to_string(fields.size()) + " fields, the header " +
                    std::to_string(layout.width);
        return;
    }
    if (layout.units >= 0) {
        const std::string units = Trimmed(fields[static_cast<std::size_t>(layout.units)]);
        if (!units.empty()) {
            row.scheme = ResolveScheme(units);
            if (row.scheme == nullptr) {
                // The default scheme is restored so the failed row still has a scheme whose key it
                // can print.
                row.scheme = options.defaultScheme;
                row.error = "units: " + UnknownSchemeMessage(units);
                return;
            }
        }
    }

    // The case is built in the row's own scheme, so the row's cells are read in that scheme's
    // display units.
    DesignCase designCase(*row.scheme);
    for (std::size_t i = 0; i < std::size(kEntryOptions); ++i) {
        const int column = layout.inputs[i];
        if (column < 0)
            continue;
        const std::string& text = fields[static_cast<std::size_t>(column)];
        if (Trimmed(text).empty())
            continue; // an empty cell takes the default, as a missing column does
        const EntryOption& option = kEntryOptions[i];
        const DesignCase::EntryResult result = designCase.SetText(option.fieldKey, text);
        // Only these two results stop the row. Any other result from SetText lets the loop go on.
        if (result == DesignCase::EntryResult::NotANumber || result == DesignCase::EntryResult::OutOfRange) {
            // A number out of range is quoted without the cell's blanks; rubbish exactly as it stands.
            const std::string shown = result == DesignCase::EntryResult::OutOfRange ? Trimmed(text) : text;
            row.error = std::string(option.name) + ": " +
                        EntryErrorMessage(result, shown, designCase.RangeText(option.fieldKey));
            return;
        }
    }
    if (auto message = CheckEntries(designCase)) {
        row.error = std::move(*message);
        return;
    }
    const SizingInputs inputs = ReadEntries(designCase);
    // An ArithmeticFault during sizing becomes this row's error, and the schedule moves on to the
    // next row.
    try {
        row.run = SizeValve(inputs);
    } catch (const ArithmeticFault& fault) {
        row.error = fault.what();
        return;
    }
}

// Joins the notes with single spaces. No notes give an empty string.
std::string JoinNotes(const std::vector<std::string>& notes) {
    std::string joined;
    for (const std::string& note : notes) {
        if (!joined.empty())
            joined += ' ';
        joined += note;
    }
    return joined;
}

// Writes exactly one field per kOutputColumns entry, leaving a field blank where the row has no
// run or no recommended model, so the columns line up on every row.
void WriteCsvRow(CsvWriter& csv, const RowResult& row) {
    csv.Field(row.tag);
    csv.Field(SchemeKey(*row.scheme));
    const SizingRun* run = row.run.get();
    // The four values need a recommended model. A run without one still fills in recommended, the
    // angle points, models_tried and notes.
    const bool sized = run != nullptr && run->recommended != nullptr;
    csv.Field(run != nullptr ? run->recommendedText : std::string());
    // Converts a base value into the row's scheme and writes the number and the unit name as two
    // fields. When the row is not sized, it writes two blanks instead.
    const auto value = [&](double base, const char* dimension) {
        if (!sized) {
            csv.Field({});
            csv.Field({});
            return;
        }
        const EValue shown = Shown(base, dimension, *row.scheme);
        csv.Field(shown.GetValText());
        csv.Field(shown.Unit()->name);
    };
    value(run != nullptr ? run->actualFlow : 0, "Flow");
    value(run != nullptr ? run->actualPDropCold : 0, "Pressure");
    value(run != nullptr ? run->actualPDropHot : 0, "Pressure");
    value(run != nullptr ? run->angle : 0, "Angle");
    // Points 0, 1 and 2 fill angle_min, angle_normal and angle_max. These are converted numbers
    // without unit columns.
    for (std::size_t j = 0; j < 3; ++j)
        csv.Field(run != nullptr ? Shown(run->points[j].angle.GetRawVal(), "Angle", *row.scheme).GetValText()
                                 : "");
    csv.Field(run != nullptr ? std::to_string(run->modelsTried) : std::string());
    csv.Field(run != nullptr ? JoinNotes(OperatingNotes(*run)) : std::string());
    csv.Field(row.error);
}

// Writes one object per row, with null wherever the row has no value. Unlike the CSV, the angles
// are written with GetRawVal and skip the Shown conversion into the row's scheme.
void WriteJsonRow(JsonWriter& w, const RowResult& row) {
    const SizingRun* run = row.run.get();
    w.BeginObject();
    w.Key("tag");
    w.String(row.tag);
    w.Key("units");
    w.String(SchemeKey(*row.scheme));
    w.Key("recommended");
    if (run != nullptr && run->recommended != nullptr)
        w.String(run->recommended->name);
    else
        w.Null();
    w.Key("models_tried");
    w.Integer(run != nullptr ? run->modelsTried : 0);
    w.Key("results");
    if (run != nullptr)
        WriteResultsJson(w, *run, *row.scheme);
    else
        w.Null();
    w.Key("angles");
    if (run != nullptr) {
        w.BeginObject();
        for (std::size_t j = 0; j < 3; ++j) {
            w.Key(kCaseKeys[j]);
            w.Number(run->points[j].angle.GetRawVal());
        }
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("notes");
    w.BeginArray();
    if (run != nullptr) {
        for (const std::string& note : OperatingNotes(*run))
            w.String(note);
    }
    w.EndArray();
    w.Key("error");
    if (row.error.empty())
        w.Null();
    else
        w.String(row.error);
    w.EndObject();
}

// Writes the valve's report; a failure becomes the row's error.
void WriteRowReport(const ScheduleOptions& options, RowResult& row,
                    std::unordered_set<std::string>& usedNames) {
    std::string name = SafeFileName(row.tag);
    // Tags that reduce to the same name get suffixes in order of arrival. For example, "A/1" and
    // "A:1" both become "A_1", and the second is written as "A_1-2".
    if (!usedNames.insert(name).second) {
        for (int n = 2;; ++n) {
            std::string candidate = name + "-" + std::to_string(n);
            if (usedNames.insert(candidate).second) {
                name = candidate;
                break;
            }
        }
    }
    // RunSchedule calls this only for an error-free row with a recommended model, so run is set
    // here. A template failure becomes the row's error, so the row counts as failed but the
    // schedule goes on.
    const ReportData data = CaseReportData(*row.run, *row.scheme, options.company);
    try {
        GenerateReport(options.templatePath, options.reportDir + "/" + name + ".htm", data);
    } catch (const ReportError& error) {
        row.error = error.what();
    }
}

// Rewrites one count line on stderr, using a carriage return. Nothing appears in the first 500 ms,
// and after that the line is updated at most every 200 ms. Done ends the line only if something
// was shown.
class Progress {
public:
    explicit Progress(bool enabled) : enabled_(enabled), start_(Clock::now()), last_(start_) {}

    void Tick(long rows) {
        // Checks the clock only on multiples of 256 rows, such as 256 or 512, so most rows cost no
        // clock read.
        if (!enabled_ || (rows & 255) != 0)
            return;
        const auto now = Clock::now();
        if (now - start_ < std::chrono::milliseconds(500) || now - last_ < std::chrono::milliseconds(200))
            return;
        last_ = now;
        shown_ = true;
        std::fprintf(stderr, "\rtervex-size: %ld valves sized", rows);
        std::fflush(stderr);
    }

    void Done(long rows) {
        if (shown_)
            std::fprintf(stderr, "\rtervex-size: %ld valves sized\n", rows);
    }

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point last_;
};

} // namespace

// Keeps ASCII letters, digits, '-', '_' and '.', and turns every other byte into '_', so a
// multi-byte UTF-8 character gives one '_' per byte. It then drops leading dots, cuts the name to
// 100 bytes, and returns "valve" when nothing is left. For example, ".. x" becomes "_x".
std::string SafeFileName(const std::string& tag) {
    std::string name;
    for (const char c : tag) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.';
        name += safe ? c : '_';
    }
    while (!name.empty() && name.front() == '.')
        name.erase(name.begin());
    if (name.size() > 100)
        name.resize(100);
    return name.empty() ? std::string("valve") : name;
}

int RunSchedule(std::FILE* in, std::FILE* out, const ScheduleOptions& options, std::string& fileError,
                ScheduleSummary* summary) {
    CsvReader reader(in);
    std::vector<std::string> fields;
    // A false first read means the input has no record at all, not even a header.
    if (!reader.Next(fields)) {
        fileError = "the schedule is empty: it needs a header row";
        return 2;
    }
    // An unusable header returns 2 before anything at all has been written to out.
    if (reader.malformed()) {
        fileError = "the header row has a quoted field that is not closed";
        return 2;
    }
    const auto layout = ReadHeader(fields, fileError);
    if (!layout)
        return 2;

    CsvWriter csv;
    JsonWriter json;
    if (options.json) {
        std::fputs("[", out);
    } else {
        for (const char* column : kOutputColumns)
            csv.Field(column);
        std::fputs(csv.EndRecord().c_str(), out);
    }

    ScheduleSummary counts;
    Progress progress(options.progress);
    std::unordered_set<std::string> usedNames;
    RowResult row;
    while (reader.Next(fields)) {
        // A blank line reads as one empty field. It is skipped without being counted, so "row N"
        // numbers only the rows that hold data.
        if (fields.size() == 1 && Trimmed(fields[0]).empty() && !reader.malformed())
            continue; // blank line
        ++counts.rows;
        // A row too short to reach the tag column is named "row N" instead, for example "row 3".
        // SizeRow then rejects it for its field count.
        row.tag = layout->tag >= 0 && static_cast<std::size_t>(layout->tag) < fields.size()
                      ? fields[static_cast<std::size_t>(layout->tag)]
                      : "row " + std::to_string(counts.rows);
        SizeRow(fields, *layout, options, reader.malformed(), row);
        // row.run is dereferenced only after the error check, because an empty error means sizing
        // has run.
        if (row.error.empty() && !options.reportDir.empty() && row.run->recommended != nullptr)
            WriteRowReport(options, row, usedNames);
        if (!row.error.empty())
            ++counts.failed;

        if (options.json) {
            // Each element gets a fresh writer, so the JSON for one row is written and then
            // dropped.
            json = JsonWriter();
            WriteJsonRow(json, row);
            // The first element starts on a new line after "[", and each later one follows a
            // comma. An empty schedule gives "]" right after "[".
            std::fputs(counts.rows == 1 ? "\n" : ",\n", out);
            std::fputs(json.str().c_str(), out);
        } else {
            csv.Clear();
            WriteCsvRow(csv, row);
            std::fputs(csv.EndRecord().c_str(), out);
        }
        progress.Tick(counts.rows);
    }
    if (options.json)
        std::fputs(counts.rows > 0 ? "\n]\n" : "]\n", out);
    progress.Done(counts.rows);
    if (summary != nullptr)
        *summary = counts;
    // Exit code 1 means at least one row failed. Rows are never retried.
    return counts.failed > 0 ? 1 : 0;
}
