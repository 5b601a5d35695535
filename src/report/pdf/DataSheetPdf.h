#pragma once

#include "ReportModel.h"
#include "ScheduleSheets.h"
#include "SheetPage.h"

#include <QByteArray>

#include <cstddef>
#include <string>

// The data sheet of a sized case: one page, text as text, the chart as vectors.
QByteArray DataSheetPdf(const ReportModel& model, SheetPageSize size);

QByteArray ScheduleDocumentPdf(const ScheduleSheets& document, SheetPageSize size);
// Pages the summary of `lines` takes.
int SummaryPageCount(std::size_t lines, SheetPageSize size);

// Write the document as reports are written: a new file renamed over `path`.
// Throw ReportError("Cannot create file <path>: <reason>"), leaving an
// earlier file at `path` as it was.
void WriteDataSheet(const std::string& path, const ReportModel& model, SheetPageSize size);
void WriteScheduleDocument(const std::string& path, const ScheduleSheets& document, SheetPageSize size);
