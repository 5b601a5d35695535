#pragma once

#include "FileNames.h"
#include "ReportModel.h"
#include "SheetPage.h"

#include <cstdio>
#include <functional>
#include <string>

class unitscheme;
struct PdfModule;
struct ScheduleRow;
struct SizedRow;

// Sizes a valve schedule read from `in`, streaming one result row per valve
// to `out` as CSV or as a JSON array.
struct ScheduleOptions {
    const unitscheme* defaultScheme = nullptr; // for rows without a units cell
    bool json = false;
    std::string reportDir;    // one report per recommended valve when set
    std::string templatePath; // the report template
    CompanyTexts company{};   // the company texts of every report, where a row has none of its own
    bool progress = false;    // show progress on stderr (a terminal)
    std::string pdfDir;       // one data sheet per recommended valve when set
    SheetPageSize pageSize = SheetPageSize::A4;
    const PdfModule* pdf = nullptr; // draws them
    // Told of every valve once its files are written; `row` is as the schedule gave it.
    std::function<void(const std::string& tag, const ScheduleRow& row, const SizedRow& sized)> onValve;
};

// Exit codes: 0 every row sized, 1 some row failed, 2 the schedule could not
// be read (then `fileError` says why and nothing further is written).
int RunSchedule(std::FILE* in, std::FILE* out, const ScheduleOptions& options, std::string& fileError);
