#pragma once

#include "PdfModule.h"
#include "ReportModel.h"
#include "Schedule.h"

#include <string>
#include <vector>

class unitscheme;

// Gathers a streamed schedule for one PDF: a summary line per valve, and for
// each recommended valve only its row, sized again when its page is drawn, so
// a long schedule costs little memory.
class ScheduleDocumentWriter {
public:
    ScheduleDocumentWriter(const unitscheme& defaultScheme, const CompanyTexts& company);

    void Add(const std::string& tag, const ScheduleRow& row, const SizedRow& sized);
    // Throws ReportError, leaving an earlier file at `path` as it was.
    void Write(const std::string& path, SheetPageSize size, const PdfModule& pdf) const;

private:
    const unitscheme& defaultScheme_;
    CompanyTexts company_;
    std::vector<ScheduleSummaryLine> lines_;
    std::vector<ScheduleRow> sheetRows_;
    std::vector<std::string> sheetTags_;
};
