#include "ScheduleSheetsWriter.h"

#include "EUnit.h"
#include "ValveDocuments.h"
#include "WritePdfFile.h"

#include <algorithm>

ScheduleSheetsWriter::ScheduleSheetsWriter(const CompanyTexts& company) : company_(company) {}

void ScheduleSheetsWriter::Add(const ScheduleRecord& record, const ValveResult& result) {
    ScheduleSummaryLine line;
    line.tag = record.row.tag;
    line.error = result.error;
    if (result.error.empty() && result.figures) {
        line.model = result.Recommended();
        if (result.ModelFound()) {
            line.angle = FigureText(result.figures->angle, dim::Angle, *result.scheme);
            line.flow = FigureText(result.figures->actualFlow, dim::Flow, *result.scheme);
            sheets_.push_back({result, RowCompany(record.row, company_)});
            sheetTags_.push_back(record.row.tag);
        }
    }
    lines_.push_back(std::move(line));
}

void ScheduleSheetsWriter::Write(const std::string& path, SheetPageSize size, const PdfModule& pdf) const {
    ScheduleSheets document;
    document.company = company_;
    document.lines = lines_;
    document.failed = static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [](const ScheduleSummaryLine& line) { return !line.error.empty(); }));
    document.sheetTags = sheetTags_;
    document.sheet = [this](std::size_t i) {
        return ValveReportModel(sheets_[i].result, sheets_[i].company);
    };
    WritePdfFile(path, [&](const PdfSink& sink) { pdf.scheduleDocument(document, size, sink); });
}
