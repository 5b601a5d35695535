#include "ValveDocuments.h"

#include "ReplaceFile.h"
#include "ReportGenerator.h"
#include "Schedule.h"

#include <cstdio>

ReportModel ValveReportModel(const ValveResult& result, const CompanyTexts& company) {
    const auto run = RestoreRun(*result.figures);
    return BuildReportModel(*run,
                            ValveReportSource(result.entries, run->recommendedText, *result.scheme, company));
}

ValveDocuments::ValveDocuments(Folders folders) : folders_(std::move(folders)) {}

void ValveDocuments::Write(const std::string& tag, ReportModel model) {
    model.tag = tag;
    const std::string name = names_.Take(tag);
    if (!folders_.reports.empty()) {
        GenerateReport(folders_.templatePath, folders_.reports + "/" + name + ".htm", model);
        if (!pictureCopied_ && !folders_.picture.empty()) {
            // Once per folder; a report without its picture still reads, so a
            // picture that cannot be copied stops nothing.
            pictureCopied_ = true;
            // C streams, not iostreams: the browser's build stays without the
            // C++ library's locale machinery.
            std::string bytes;
            if (std::FILE* source = std::fopen(folders_.picture.c_str(), "rb")) {
                char buffer[65536];
                for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, source)) > 0;)
                    bytes.append(buffer, n);
                std::fclose(source);
            }
            std::string ignored;
            if (!bytes.empty())
                ReplaceFile(folders_.reports + "/" + kReportPicture, bytes, ignored);
        }
    }
    if (!folders_.sheets.empty())
        folders_.writeSheet(folders_.sheets + "/" + name + ".pdf", model);
}
