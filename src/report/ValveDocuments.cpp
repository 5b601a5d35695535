#include "ValveDocuments.h"

#include "ReportGenerator.h"
#include "Schedule.h"

ReportModel ValveReportModel(const ValveResult& result, const CompanyTexts& company) {
    const auto run = RestoreRun(*result.figures);
    return BuildReportModel(*run,
                            ValveReportSource(result.entries, run->recommendedText, *result.scheme, company));
}

ValveDocuments::ValveDocuments(Folders folders) : folders_(std::move(folders)) {}

void ValveDocuments::Write(const std::string& tag, ReportModel model) {
    model.tag = tag;
    const std::string name = names_.Take(tag);
    if (!folders_.reports.empty())
        GenerateReport(folders_.templatePath, folders_.reports + "/" + name + ".htm", model);
    if (!folders_.sheets.empty())
        folders_.writeSheet(folders_.sheets + "/" + name + ".pdf", model);
}
