#include "CaseCommand.h"

#include "DesignCase.h"
#include "JsonWriter.h"
#include "ReportGenerator.h"
#include "SizeCase.h"
#include "SizeOutput.h"
#include "SizeRequest.h"

CaseCommandResult RunCaseCommand(const SizeRequest& o, const SheetDrawer& drawSheet) {
    DesignCase entries(*o.scheme);
    for (const EntrySpec& item : kEntries) {
        const std::optional<std::string>& text = o.entries[Index(item.entry)];
        if (!text)
            continue;
        if (auto refused = entries.Apply(item.entry, *text))
            return {kExitUsage, {}, "--" + std::string(item.option) + ": " + *refused};
    }

    std::vector<std::string> listing;
    const CaseOutcome outcome = SizeCase(entries, &listing);
    if (outcome.kind != CaseOutcome::Kind::Sized)
        return {kExitFailed, {}, outcome.message};
    const SizingRun& run = *outcome.run;

    if (o.reportPath) {
        if (run.recommended == nullptr)
            return {kExitFailed, {}, std::string(kNoSuitableValve) + ": no report written"};
        try {
            GenerateReport(o.templatePath, *o.reportPath,
                           BuildReportModel(run, CaseReportSource(entries, run, *o.scheme, o.company)));
        } catch (const ReportError& error) {
            return {kExitFailed, {}, error.what()};
        }
    }

    if (o.pdfPath) {
        if (run.recommended == nullptr)
            return {kExitFailed, {}, std::string(kNoSuitableValve) + ": no data sheet written"};
        try {
            drawSheet(BuildReportModel(run, CaseReportSource(entries, run, *o.scheme, o.company)));
        } catch (const ReportError& error) {
            return {kExitFailed, {}, error.what()};
        }
    }

    const SizeOutput output{run, *o.scheme, listing, o.listing, o.compare};
    return {0, o.json ? FormatJson(output) : FormatText(output), {}};
}

std::string ErrorJson(const std::string& message) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("error");
    writer.String(message);
    writer.EndObject();
    return writer.Str();
}
