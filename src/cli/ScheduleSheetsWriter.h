#pragma once

#include "PdfModule.h"
#include "ReportModel.h"
#include "ScheduleReader.h"

#include <string>
#include <vector>

// Gathers a streamed schedule for one PDF: a summary line per valve, and for
// each recommended valve what its sizing computed, as plain figures, and its
// company texts; a sheet's model is built only when its page is drawn.
class ScheduleSheetsWriter {
public:
    explicit ScheduleSheetsWriter(const CompanyTexts& company);

    void Add(const ScheduleRecord& record, const ValveResult& result);
    // Throws ReportError, leaving an earlier file at `path` as it was.
    void Write(const std::string& path, SheetPageSize size, const PdfModule& pdf) const;

private:
    struct Sheet {
        ValveResult result;
        CompanyTexts company;
    };
    CompanyTexts company_;
    std::vector<ScheduleSummaryLine> lines_;
    std::vector<Sheet> sheets_;
    std::vector<std::string> sheetTags_;
};
