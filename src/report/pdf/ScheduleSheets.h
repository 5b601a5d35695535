#pragma once

#include "ReportModel.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// One valve of a schedule as its summary page lists it; the texts carry their units.
struct ScheduleSummaryLine {
    std::string tag;
    std::string model; // the recommendation, or "No Suitable valve"; empty when the row failed
    std::string angle;
    std::string flow;
    std::string error;
};

// A schedule as one document: summary pages listing every line, then one data
// sheet per `sheetTags` entry. `sheet(i)` builds the model of sheet i just
// before its page is drawn, so a long schedule never holds every model at once.
struct ScheduleSheets {
    CompanyTexts company; // the summary pages' title block
    std::vector<ScheduleSummaryLine> lines;
    std::size_t failed = 0; // lines with an error, counted once for every summary page
    std::vector<std::string> sheetTags;
    std::function<ReportModel(std::size_t)> sheet;
};
