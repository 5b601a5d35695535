#pragma once

#include <array>
#include <cstdio>
#include <string>

class unitscheme;

// Sizes a valve schedule: a CSV file with a header row and one valve a row
// (`tag`, `units` and the ten inputs under the command-line option names),
// streaming one result row per valve as CSV or as a JSON array.
struct ScheduleOptions {
    const unitscheme* defaultScheme = nullptr; // for rows without a units cell
    bool json = false;
    std::string reportDir;                // one report per recommended valve when set
    std::string templatePath;             // the report template
    std::array<std::string, 9> company{}; // the nine company texts of every report
    bool progress = false;                // show progress on stderr (a terminal)
};

struct ScheduleSummary {
    long rows = 0;
    long failed = 0;
};

// Exit codes: 0 every row sized, 1 some row failed, 2 the schedule could not
// be read (then `fileError` says why and nothing further is written).
int RunSchedule(std::FILE* in, std::FILE* out, const ScheduleOptions& options, std::string& fileError,
                ScheduleSummary* summary = nullptr);

// A tag made safe as a file name: letters, digits, '-', '_' and '.' kept,
// anything else '_', no leading dot, never empty.
std::string SafeFileName(const std::string& tag);
