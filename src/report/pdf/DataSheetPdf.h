#pragma once

#include "ReportModel.h"

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SheetPageSize { A4, Letter };

// A4, or U.S. Letter where the regional settings measure in U.S. units.
SheetPageSize DefaultSheetPageSize();
// "A4" or "Letter" in any letter case; none for anything else.
std::optional<SheetPageSize> ParseSheetPageSize(std::string_view name);

// One valve of a schedule as its summary page lists it; the texts carry their units.
struct ScheduleSummaryLine {
    std::string tag;
    std::string model; // the recommendation, or "No Suitable valve"; empty when the row failed
    std::string angle;
    std::string flow;
    std::string error;
};

// The data sheet of a sized case: one page, text as text, the chart as vectors.
QByteArray DataSheetPdf(const ReportModel& model, SheetPageSize size);

// A schedule as one document: summary pages listing every line, then one data
// sheet per `sheetTags` entry. `sheet(i)` builds the model of sheet i just
// before its page is drawn, so a long schedule never holds every model at once.
struct ScheduleDocument {
    CompanyTexts company; // the summary pages' title block
    std::vector<ScheduleSummaryLine> lines;
    std::vector<std::string> sheetTags;
    std::function<ReportModel(std::size_t)> sheet;
};
QByteArray ScheduleDocumentPdf(const ScheduleDocument& document, SheetPageSize size);
// Pages the summary of `lines` takes.
int SummaryPageCount(std::size_t lines, SheetPageSize size);

// Write the document as reports are written: a new file renamed over `path`.
// Throw ReportError("Cannot create file <path>: <reason>"), leaving an
// earlier file at `path` as it was.
void WriteDataSheet(const std::string& path, const ReportModel& model, SheetPageSize size);
void WriteScheduleDocument(const std::string& path, const ScheduleDocument& document, SheetPageSize size);
