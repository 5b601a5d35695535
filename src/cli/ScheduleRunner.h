#pragma once

#include "ReportModel.h"

#include <cstdio>
#include <string>

class unitscheme;

// Sizes a valve schedule read from `in`, streaming one result row per valve
// to `out` as CSV or as a JSON array.
struct ScheduleOptions {
    const unitscheme* defaultScheme = nullptr; // for rows without a units cell
    bool json = false;
    std::string reportDir;    // one report per recommended valve when set
    std::string templatePath; // the report template
    CompanyTexts company{};   // the company texts of every report
    bool progress = false;    // show progress on stderr (a terminal)
};

// Exit codes: 0 every row sized, 1 some row failed, 2 the schedule could not
// be read (then `fileError` says why and nothing further is written).
int RunSchedule(std::FILE* in, std::FILE* out, const ScheduleOptions& options, std::string& fileError);

// A tag made safe as a file name: letters, digits, '-', '_' and '.' kept,
// anything else '_', no leading dot, never empty.
std::string SafeFileName(const std::string& tag);
