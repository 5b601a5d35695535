#pragma once

#include "ReportModel.h"
#include "ScheduleDocument.h"
#include "SheetPage.h"

#include <QByteArray>

#include <cstddef>
#include <string>

// The data sheet of a sized case: one page, text as text, the chart as vectors.
QByteArray DataSheetPdf(const ReportModel& model, SheetPageSize size);

QByteArray ScheduleDocumentPdf(const ScheduleDocument& document, SheetPageSize size);
// Pages the summary of `lines` takes.
int SummaryPageCount(std::size_t lines, SheetPageSize size);

// kept for the schedule code until it moves: WritePdfFile(path, DataSheetPdf(model, size)).
void WriteDataSheet(const std::string& path, const ReportModel& model, SheetPageSize size);
