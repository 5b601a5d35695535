/*
 * Turns a parsed SizeRequest into one sized case. It applies the given entries over the scheme's
 * defaults, sizes the case, writes the optional HTML report and data sheet, and then formats the
 * text or JSON summary. Each failure returns at once with its exit code, so nothing is formatted
 * for a failed case.
 */
#include "CaseCommand.h"

#include "JsonWriter.h"
#include "ReportGenerator.h"
#include "SizeCase.h"
#include "SizeOutput.h"
#include "SizeRequest.h"

namespace {

CaseCommandResult Failure(int code, std::string message) {
    CaseCommandResult result;
    result.code = code;
    result.error = std::move(message);
    return result;
}

} // namespace

CaseCommandResult RunCaseCommand(const SizeRequest& o, const SheetDrawer& drawSheet) {
    DesignCase entries(*o.scheme);
    for (const EntrySpec& item : kEntries) {
        // An entry left out has no text and keeps DesignCase's default. The first refused entry
        // stops the run, reported under its option name with two dashes.
        const std::optional<std::string>& text = o.entries[Index(item.entry)];
        if (!text)
            continue;
        if (auto refused = entries.Apply(item.entry, *text))
            return Failure(kExitUsage, "--" + std::string(item.option) + ": " + *refused);
    }

    std::vector<std::string> listing;
    CaseOutcome outcome = SizeCase(entries, &listing);
    if (outcome.kind != CaseOutcome::Kind::Sized)
        return Failure(kExitFailed, outcome.message);
    const SizingRun& run = *outcome.run;

    if (o.reportPath) {
        // The report and the sheet both need a recommended model. The report is written first, so
        // a failing sheet can still leave a written report behind.
        if (run.recommended == nullptr)
            return Failure(kExitFailed, std::string(kNoSuitableValve) + ": no report written");
        try {
            GenerateReport(o.templatePath, *o.reportPath,
                           BuildReportModel(run, CaseReportSource(entries, run, *o.scheme, o.company)));
        } catch (const ReportError& error) {
            return Failure(kExitFailed, error.what());
        }
    }

    if (o.pdfPath) {
        if (run.recommended == nullptr)
            return Failure(kExitFailed, std::string(kNoSuitableValve) + ": no data sheet written");
        try {
            drawSheet(BuildReportModel(run, CaseReportSource(entries, run, *o.scheme, o.company)));
        } catch (const ReportError& error) {
            return Failure(kExitFailed, error.what());
        }
    }

    const SizeOutput output{run, *o.scheme, listing, o.listing, o.compare};
    CaseCommandResult result;
    result.output = o.json ? FormatJson(output) : FormatText(output);
    // The case is copied, so a caller can show it after the local DesignCase is gone.
    result.entries = std::make_unique<DesignCase>(entries);
    result.run = std::move(outcome.run);
    return result;
}

std::string ErrorJson(const std::string& message) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key("error");
    writer.String(message);
    writer.EndObject();
    return writer.Str();
}
