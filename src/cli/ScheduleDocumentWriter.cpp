/*
 * Collects a schedule's results for one PDF. Add keeps a summary line for every valve and, only
 * for valves with a recommended model, the schedule row and its tag in two vectors that stay in
 * step, index for index. Write then gives the PDF module a document whose sheet callback sizes the
 * kept row again with the default scheme, and only when that page is drawn.
 */
#include "ScheduleDocumentWriter.h"

#include "EUnit.h"
#include "PrintableText.h"
#include "ReportGenerator.h"
#include "SizeOutput.h"

ScheduleDocumentWriter::ScheduleDocumentWriter(const unitscheme& defaultScheme, const CompanyTexts& company)
    : defaultScheme_(defaultScheme), company_(company) {}

void ScheduleDocumentWriter::Add(const std::string& tag, const ScheduleRow& row, const SizedRow& sized) {
    ScheduleSummaryLine line;
    line.tag = tag;
    line.error = sized.error;
    const SizingRun* run = sized.run.get();
    // Only an error-free run with a recommended model gets a data sheet. A run without a
    // recommended model still shows its recommendedText in the summary.
    if (sized.error.empty() && run != nullptr) {
        line.model = run->recommendedText;
        if (run->recommended != nullptr) {
            line.angle = FigureText(run->angle, "Angle", *sized.scheme);
            line.flow = FigureText(run->actualFlow, "Flow", *sized.scheme);
            sheetRows_.push_back(row);
            sheetTags_.push_back(tag);
        }
    }
    lines_.push_back(std::move(line));
}

void ScheduleDocumentWriter::Write(const std::string& path, SheetPageSize size, const PdfModule& pdf) const {
    ScheduleDocument document;
    document.company = company_;
    document.lines = lines_;
    document.sheetTags = sheetTags_;
    document.sheet = [this](std::size_t i) {
        const SizedRow sized = SizeScheduleRow(sheetRows_[i], defaultScheme_);
        // If a row that sized during Add now fails, the callback throws ReportError. That
        // exception leaves Write through the module call.
        if (sized.run == nullptr)
            throw ReportError("Cannot draw the data sheet of " + PrintableText(sheetTags_[i]) + ": " +
                              sized.error);
        return BuildReportModel(*sized.run, CaseReportSource(*sized.entries, *sized.run, *sized.scheme,
                                                             RowCompany(sheetRows_[i], company_)));
    };
    pdf.writeScheduleDocument(path, document, size);
}
