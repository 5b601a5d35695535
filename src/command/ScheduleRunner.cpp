/*
 * Sizes each valve of a CSV schedule and writes its CSV record or JSON array element as soon as it
 * is sized, so results never pile up in memory. For each record, RunSchedule sizes the row, writes
 * its report or sheet through ValveDocuments when wanted, calls onValve and formats the row.
 * Output holds the first write error and Progress the timing of the stderr line. The run returns
 * 0, 1 when a row failed, or 2 when reading or writing failed.
 */
#include "ScheduleRunner.h"

#include "AdvisoryNotes.h"
#include "CsvWriter.h"
#include "EUnit.h"
#include "JsonWriter.h"
#include "ReportGenerator.h"
#include "ScheduleReader.h"
#include "SizeOutput.h"
#include "UnitScheme.h"
#include "ValveChart.h"
#include "ValveDocuments.h"
#include "WaterNotes.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// The CSV heading row, with the schedule's own columns inserted after "units". WriteCsvRow emits
// its fields in this same order.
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
    "hot_sigma",
    "cold_sigma",
    "notes",
    "error",
};

std::string JoinNotes(const std::vector<std::string>& notes) {
    std::string joined;
    for (const std::string& note : notes) {
        if (!joined.empty())
            joined += ' ';
        joined += note;
    }
    return joined;
}

// The cells of the schedule's own columns, as the record has them; empty
// where it has fewer.
void WriteOtherCells(CsvWriter& csv, const ScheduleRow& row, std::size_t count) {
    // Exactly count cells are written, so every record matches the header: a short record is
    // padded with empty cells, and extra cells are dropped.
    for (std::size_t k = 0; k < count; ++k)
        csv.Field(k < row.others.size() ? row.others[k] : std::string());
}

void WriteCsvRow(CsvWriter& csv, const ScheduleRow& row, std::size_t others, const ValveResult& valve,
                 const SizingRun* run) {
    const unitscheme& scheme = *valve.scheme;
    // Values and their units are written only when a model was recommended; otherwise each pair is
    // two empty cells. recommendedText, the three angles and models_tried still come from any run.
    const bool sized = run != nullptr && run->recommended != nullptr;
    csv.Field(row.tag);
    csv.Field(SchemeKey(scheme));
    WriteOtherCells(csv, row, others);
    csv.Field(run != nullptr ? run->recommendedText : std::string());
    const auto value = [&](double base, const EDimensions& dimension) {
        if (!sized) {
            csv.Field({});
            csv.Field({});
            return;
        }
        // Values are held in base units and converted into the row's own scheme, which may differ
        // from the run's default.
        const EValue figure = ValueInScheme(base, dimension, scheme);
        csv.Field(figure.GetValText());
        csv.Field(figure.Unit()->name);
    };
    value(run != nullptr ? run->actualFlow : 0, dim::Flow);
    value(run != nullptr ? run->actualPDropCold : 0, dim::Pressure);
    value(run != nullptr ? run->actualPDropHot : 0, dim::Pressure);
    value(run != nullptr ? run->angle : 0, dim::Angle);
    // The three points fill angle_min, angle_normal and angle_max in that order, with no unit cell
    // of their own.
    for (std::size_t j = 0; j < 3; ++j)
        csv.Field(run != nullptr
                      ? ValueInScheme(run->points[j].angle.GetRawVal(), dim::Angle, scheme).GetValText()
                      : "");
    csv.Field(run != nullptr ? std::to_string(run->modelsTried) : std::string());
    // A sigma cell stays empty when there is no run, no water balance, or no sigma for that port.
    // Hot comes before cold, as in the header.
    const std::optional<WaterBalance> water = run != nullptr ? ComputeWaterBalance(*run) : std::nullopt;
    for (const PortWater* port : {water ? &water->hot : nullptr, water ? &water->cold : nullptr})
        csv.Field(port != nullptr && port->sigma ? SigmaText(*port->sigma) : std::string());
    csv.Field(JoinNotes(valve.notes));
    csv.Field(valve.error);
}

void WriteJsonRow(JsonWriter& w, const ScheduleRow& row, const std::vector<std::string>& others,
                  const ValveResult& valve, const SizingRun* run) {
    const unitscheme& scheme = *valve.scheme;
    w.BeginObject();
    w.Key("tag");
    w.String(row.tag);
    w.Key("units");
    w.String(SchemeKey(scheme));
    if (!others.empty()) {
        // In their order and under their headings, which need not be unique.
        w.Key("other_columns");
        w.BeginArray();
        for (std::size_t k = 0; k < others.size(); ++k) {
            w.BeginObject();
            w.Key("name");
            w.String(others[k]);
            w.Key("value");
            w.String(k < row.others.size() ? row.others[k] : std::string());
            w.EndObject();
        }
        w.EndArray();
    }
    w.Key("recommended");
    if (run != nullptr && run->recommended != nullptr)
        w.String(run->recommended->name);
    else
        w.Null();
    w.Key("models_tried");
    // With no run, JSON gives models_tried as 0, where the CSV leaves the cell empty.
    w.Integer(run != nullptr ? run->modelsTried : 0);
    w.Key("results");
    if (run != nullptr)
        WriteResultsJson(w, *run, scheme);
    else
        w.Null();
    w.Key("angles");
    if (run != nullptr) {
        w.BeginObject();
        for (std::size_t j = 0; j < 3; ++j) {
            w.Key(kCaseKeys[j]);
            // The JSON angles are the raw stored values, not converted into the row's scheme as
            // the CSV angles are.
            w.Number(run->points[j].angle.GetRawVal());
        }
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("notes");
    w.BeginArray();
    for (const std::string& note : valve.notes)
        w.String(note);
    w.EndArray();
    const std::optional<WaterBalance> water = run != nullptr ? ComputeWaterBalance(*run) : std::nullopt;
    w.Key("hot_sigma");
    WriteSigmaJson(w, water ? water->hot.sigma : std::nullopt);
    w.Key("cold_sigma");
    WriteSigmaJson(w, water ? water->cold.sigma : std::nullopt);
    w.Key("error");
    if (valve.error.empty())
        w.Null();
    else
        w.String(valve.error);
    w.EndObject();
}

// The output, written with fwrite because a cell may hold a zero byte; the
// first write that fails stops the run with its reason.
class Output {
public:
    explicit Output(std::FILE* file) : file_(file) {}

    bool Write(std::string_view text) {
        // After a failure, later writes do nothing and return false. A short write that leaves
        // errno at 0 is recorded as EIO, so Error() is never 0 after a failure.
        if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
            error_ = errno != 0 ? errno : EIO;
        return error_ == 0;
    }
    bool Flush() {
        if (error_ == 0 && std::fflush(file_) != 0)
            error_ = errno != 0 ? errno : EIO;
        return error_ == 0;
    }
    int Error() const { return error_; }

private:
    std::FILE* file_;
    int error_ = 0;
};

class Progress {
public:
    explicit Progress(bool enabled) : enabled_(enabled), start_(Clock::now()), last_(start_) {}

    void Tick(long rows) {
        // The clock is read only every 256 rows: rows & 255 is 0 at 256, 512, and so on.
        if (!enabled_ || (rows & 255) != 0)
            return;
        const auto now = Clock::now();
        // Nothing is shown in the first half second, and after that at most every 200 ms. The
        // carriage return redraws the same line.
        if (now - start_ < std::chrono::milliseconds(500) || now - last_ < std::chrono::milliseconds(200))
            return;
        last_ = now;
        shown_ = true;
        std::fprintf(stderr, "\rtervex-size: %ld valves sized", rows);
        std::fflush(stderr);
    }

    void Done(long rows) {
        // The line is ended only if progress was shown, so a quick run prints nothing to stderr.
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

int RunSchedule(std::FILE* in, std::FILE* out, const ScheduleOptions& options, ScheduleError& error) {
    ScheduleReader reader(in);
    std::string headerError;
    if (!reader.Start(headerError)) {
        error = {ScheduleError::Source::Schedule, std::move(headerError)};
        return 2;
    }

    ValveDocuments documents(
        {options.reportDir, options.templatePath, options.picturePath, options.pdfDir, options.writeSheet});
    // The reserved names are in place before the first row, so they hold for every valve's
    // documents.
    for (const std::string& name : options.reservedNames)
        documents.Reserve(name);
    // The schedule's own columns go through as they are, after the tag and
    // the units, before the results.
    std::vector<std::string> others;
    for (const int column : reader.Columns().others)
        others.push_back(reader.Columns().header[static_cast<std::size_t>(column)]);
    Output output(out);
    CsvWriter csv;
    JsonWriter json;
    if (options.json) {
        output.Write("[");
    } else {
        for (const char* column : kOutputColumns) {
            csv.Field(column);
            if (std::string_view(column) == "units") {
                for (const std::string& heading : others)
                    csv.Field(heading);
            }
        }
        output.Write(csv.EndRecord());
    }

    long rows = 0;
    long failed = 0;
    Progress progress(options.progress);
    ScheduleRecord record;
    // The loop stops at the first failed write, so a full disk does not go on sizing the rest of
    // the schedule.
    while (output.Error() == 0 && reader.Next(record)) {
        ++rows;
        std::unique_ptr<SizingRun> run;
        ValveResult valve = SizeScheduleRow(record.row, *options.defaultScheme, record.broken, &run);
        // A failed report or sheet becomes the valve's error. The row then counts as failed,
        // though its sizing results are still written.
        if (valve.error.empty() && documents.Wanted() && valve.ModelFound()) {
            try {
                documents.Write(record.row.tag,
                                ValveReportModel(valve, RowCompany(record.row, options.company)));
            } catch (const ReportError& failure) {
                valve.error = failure.what();
            }
        }
        if (options.onValve)
            options.onValve(record, valve);
        if (!valve.error.empty()) {
            valve.error.insert(0, LinePrefix(record.line));
            ++failed;
        }

        if (options.json) {
            // Each row uses a fresh JsonWriter. The first element follows "[" after "\n", and
            // later ones after ",\n". An empty schedule gives "[]\n", and two rows give
            // "[\na,\nb\n]\n".
            json = JsonWriter();
            WriteJsonRow(json, record.row, others, valve, run.get());
            output.Write(rows == 1 ? "\n" : ",\n");
            output.Write(json.Str());
        } else {
            csv.Clear();
            WriteCsvRow(csv, record.row, others.size(), valve, run.get());
            output.Write(csv.EndRecord());
        }
        progress.Tick(rows);
    }
    progress.Done(rows);
    // On a read error what was written stays well-formed; the exit code and
    // the message say that it is not the whole schedule.
    if (options.json)
        output.Write(rows > 0 ? "\n]\n" : "]\n");
    output.Flush();
    // Output errors are checked before read errors, so a failed write is the reported cause even
    // when reading also stopped.
    if (output.Error() != 0) {
        error = {ScheduleError::Source::Output, std::strerror(output.Error()), true};
        return 2;
    }
    if (const std::string stopped = reader.Error(); !stopped.empty()) {
        error = {ScheduleError::Source::Schedule, stopped, true};
        return 2;
    }
    // Exit code 1 means at least one row carries text in its error column.
    return failed > 0 ? 1 : 0;
}
