#pragma once

#include "ReportModel.h"
#include "ValveDocuments.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class unitscheme;
struct ScheduleRecord;
struct ValveResult;

// Sizes a valve schedule read from `in`, streaming one result row per valve
// to `out` as CSV or as a JSON array.
struct ScheduleOptions {
    const unitscheme* defaultScheme = nullptr; // for rows without a units cell
    bool json = false;
    std::string reportDir;    // one report per recommended valve when set
    std::string templatePath; // the report template
    std::string picturePath;  // the picture the reports show, copied beside them
    CompanyTexts company{};   // the company texts of every report, where a row has none of its own
    bool progress = false;    // show progress on stderr (a terminal)
    std::string pdfDir;       // one data sheet per recommended valve when set
    ValveDocuments::SheetWriter writeSheet; // draws them
    // Told of every valve once its files are written.
    std::function<void(const ScheduleRecord& record, const ValveResult& result)> onValve;
    // Names that no report or data sheet may take, without their extension:
    // files in their folders that the run reads or writes otherwise.
    std::vector<std::string> reservedNames;
};

// Why a run stopped short.
struct ScheduleError {
    enum class Source { Schedule, Output };
    Source source = Source::Schedule;
    std::string reason;   // "the schedule is empty: ...", "No space left on device"
    bool started = false; // some of the results were written before it stopped
};

// Exit codes: 0 every row sized, 1 some row failed, 2 the schedule could not
// be read or the results could not be written (then `error` says why). A
// schedule that cannot be read past its header row stops the run there:
// the rows before stay written, and the JSON array is closed.
int RunSchedule(std::FILE* in, std::FILE* out, const ScheduleOptions& options, ScheduleError& error);
