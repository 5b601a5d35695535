#pragma once

#include "PdfModule.h"
#include "ReportModel.h"
#include "ScheduleSheets.h"
#include "SheetPage.h"

#include <QByteArray>

#include <cstddef>
#include <string>

// The data sheet of a sized case: one page, text as text, the chart as vectors.
QByteArray DataSheetPdf(const ReportModel& model, SheetPageSize size);

// A schedule's document: summary pages, then a data sheet per valve that has
// one, written into `sink` page by page.
void ScheduleDocumentPdf(const ScheduleSheets& document, SheetPageSize size, const PdfSink& sink);
// Pages the summary of `lines` takes.
int SummaryPageCount(std::size_t lines, SheetPageSize size);
