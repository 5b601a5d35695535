#pragma once

#include "PdfModule.h"
#include "ReportModel.h"
#include "ScheduleReader.h"
#include "Spool.h"

#include <cstddef>
#include <string>

// Gathers a streamed schedule for one PDF: a summary line per valve, and for
// each recommended valve what its sizing computed, as plain figures, and its
// company texts. Both go to temporary files as the valves come and are read
// back as their pages are drawn, so the memory a schedule takes does not
// grow with its rows; a sheet's model is built only when its page is drawn.
class ScheduleSheetsWriter {
public:
    explicit ScheduleSheetsWriter(const CompanyTexts& company);

    void Add(const ScheduleRecord& record, const ValveResult& result);
    // Once. Throws ReportError, leaving an earlier file at `path` as it was.
    void Write(const std::string& path, SheetPageSize size, const PdfModule& pdf);

private:
    CompanyTexts company_;
    std::size_t valves_ = 0;
    std::size_t failed_ = 0;
    std::size_t sheets_ = 0;
    Spool lines_;
    Spool sheetData_;
};
