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

// A schedule as one document: summary pages listing `valves` lines, then
// `sheets` data sheets. Lines and sheets are asked for one at a time, in
// order, as their pages are drawn, so a long schedule never holds them all:
// `line(i)` gives summary line i, and `sheet(i)` the model of sheet i, with
// its tag, just before its page is drawn.
struct ScheduleSheets {
    CompanyTexts company; // the summary pages' title block
    std::size_t valves = 0;
    std::size_t failed = 0; // lines with an error, counted once for every summary page
    std::size_t sheets = 0;
    std::function<ScheduleSummaryLine(std::size_t)> line;
    std::function<ReportModel(std::size_t)> sheet;
};
