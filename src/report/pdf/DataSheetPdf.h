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
