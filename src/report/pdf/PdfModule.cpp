/*
 * Member helpers that draw a document through the table's entry points and pass its bytes to
 * WritePdfFile.
 */
#include "PdfModule.h"

#include "WritePdfFile.h"

void PdfModule::writeDataSheet(const std::string& path, const ReportModel& model, SheetPageSize size) const {
    WritePdfFile(path, dataSheet(model, size));
}

void PdfModule::writeScheduleDocument(const std::string& path, const ScheduleDocument& document,
                                      SheetPageSize size) const {
    WritePdfFile(path, scheduleDocument(document, size));
}
