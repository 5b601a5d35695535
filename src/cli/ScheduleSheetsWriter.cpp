/*
 * Spools a schedule's per-valve data to two temporary Spool streams while the schedule runs, then
 * draws one PDF from them. Add writes five texts per valve to lines_. For a valve whose model was
 * found, it also writes the tag, scheme, figures, entries and company texts to sheetData_. Write
 * rewinds both streams and gives the PDF module callbacks that read back one record per call. The
 * callbacks ignore their index, so they depend on the module asking for lines and sheets in the
 * order they were added, each one once.
 */
#include "ScheduleSheetsWriter.h"

#include "EUnit.h"
#include "PrintableText.h"
#include "ReportGenerator.h"
#include "ValveDocuments.h"
#include "WritePdfFile.h"

ScheduleSheetsWriter::ScheduleSheetsWriter(const CompanyTexts& company) : company_(company) {}

void ScheduleSheetsWriter::Add(const ScheduleRecord& record, const ValveResult& result) {
    ++valves_;
    failed_ += result.error.empty() ? 0 : 1;
    lines_.PutText(record.row.tag);
    // A valve counts as failed when its error text is set. A valve without figures still gets its
    // summary line.
    const bool sized = result.error.empty() && result.figures;
    lines_.PutText(sized ? result.Recommended() : std::string());
    const bool sheet = sized && result.ModelFound();
    lines_.PutText(sheet ? FigureText(result.figures->angle, dim::Angle, *result.scheme) : std::string());
    lines_.PutText(sheet ? FigureText(result.figures->actualFlow, dim::Flow, *result.scheme) : std::string());
    lines_.PutText(result.error);
    if (!sheet)
        return;
    ++sheets_;
    sheetData_.PutText(record.row.tag);
    sheetData_.Put(result.scheme);
    sheetData_.Put(*result.figures);
    sheetData_.Put(result.entries);
    for (const std::string& text : RowCompany(record.row, company_))
        sheetData_.PutText(text);
}

void ScheduleSheetsWriter::Write(const std::string& path, SheetPageSize size, const PdfModule& pdf) {
    // A Spool error, whether from writing or from reading back, aborts the document with a
    // ReportError that names the target path.
    const auto check = [&path](const Spool& spool) {
        if (!spool.Error().empty())
            throw ReportError("Cannot create file " + PrintablePath(path) + ": " + spool.Error());
    };
    for (Spool* spool : {&lines_, &sheetData_}) {
        spool->Rewind();
        check(*spool);
    }
    ScheduleSheets document;
    document.company = company_;
    document.valves = valves_;
    document.failed = failed_;
    document.sheets = sheets_;
    // Each is read back in the order it was written, as the pages ask for them.
    document.line = [this, &check](std::size_t) {
        ScheduleSummaryLine line;
        line.tag = lines_.GetText();
        line.model = lines_.GetText();
        line.angle = lines_.GetText();
        line.flow = lines_.GetText();
        line.error = lines_.GetText();
        check(lines_);
        return line;
    };
    document.sheet = [this, &check](std::size_t) {
        const std::string tag = sheetData_.GetText();
        ValveResult result;
        // Reads fields in exactly the order Add wrote them, so a change on either side needs the
        // same change on the other.
        result.scheme = sheetData_.Get<const unitscheme*>();
        result.figures = sheetData_.Get<RunFigures>();
        result.entries = sheetData_.Get<std::array<double, kEntryCount>>();
        CompanyTexts company;
        for (std::string& text : company)
            text = sheetData_.GetText();
        check(sheetData_);
        ReportModel model = ValveReportModel(result, company);
        model.tag = tag;
        return model;
    };
    // The module draws into the sink that WritePdfFile provides, and the callbacks above run while
    // it draws.
    WritePdfFile(path, [&](const PdfSink& sink) { pdf.scheduleDocument(document, size, sink); });
}
