#include "SizeCommand.h"

#include "DesignCase.h"
#include "JsonWriter.h"
#include "PdfModule.h"
#include "ReportGenerator.h"
#include "ScheduleDocumentWriter.h"
#include "ScheduleRunner.h"
#include "SizeCase.h"
#include "SizeOptions.h"
#include "SizeOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void PrintLine(FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

int RunScheduleCommand(const SizeOptions& o, const PdfModule* pdf) {
    ScheduleOptions options;
    options.defaultScheme = o.scheme;
    options.json = o.json;
    options.progress = isatty(STDERR_FILENO) != 0;
    if (o.reportDir) {
        options.reportDir = *o.reportDir;
        options.templatePath = o.templatePath;
        options.company = o.company;
    }
    options.pageSize = o.pageSize;
    if (o.pdfDir) {
        options.pdfDir = *o.pdfDir;
        options.company = o.company;
        options.pdf = pdf;
    }
    std::optional<ScheduleDocumentWriter> document;
    if (o.pdfPath) {
        document.emplace(*o.scheme, o.company);
        options.onValve = [&document](const std::string& tag, const ScheduleRow& row, const SizedRow& sized) {
            document->Add(tag, row, sized);
        };
    }

    const std::string& schedulePath = *o.schedulePath;
    std::FILE* in = schedulePath == "-" ? stdin : std::fopen(schedulePath.c_str(), "rb");
    if (in == nullptr)
        return Fail(false,
                    "tervex-size: cannot read the schedule " + schedulePath + ": " + std::strerror(errno),
                    kExitUsage);
    std::FILE* out = stdout;
    if (!o.outputPath.empty() && o.outputPath != "-") {
        out = std::fopen(o.outputPath.c_str(), "wb");
        if (out == nullptr)
            return Fail(false, "tervex-size: cannot write " + o.outputPath + ": " + std::strerror(errno),
                        kExitUsage);
    }
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

    std::string fileError;
    const int code = RunSchedule(in, out, options, fileError);
    if (in != stdin)
        std::fclose(in);
    const bool written = std::fflush(out) == 0 && (out == stdout || std::fclose(out) == 0);
    if (code == kExitUsage)
        return Fail(false, "tervex-size: " + schedulePath + ": " + fileError, kExitUsage);
    if (!written) {
        return Fail(false,
                    "tervex-size: cannot write " +
                        (o.outputPath.empty() ? std::string("the results") : o.outputPath),
                    kExitUsage);
    }
    if (document) {
        try {
            document->Write(*o.pdfPath, o.pageSize, *pdf);
        } catch (const ReportError& error) {
            return Fail(false, std::string("tervex-size: ") + error.what(), kExitFailed);
        }
    }
    return code;
}

int RunSingleCase(const SizeOptions& o, const PdfModule* pdf) {
    DesignCase entries(*o.scheme);
    for (const EntrySpec& spec : kEntries) {
        const std::optional<std::string>& text = o.entries[Index(spec.entry)];
        if (!text)
            continue;
        if (auto refused = entries.Apply(spec.entry, *text))
            return Fail(o.json, "--" + std::string(spec.option) + ": " + *refused, kExitUsage);
    }

    std::vector<std::string> listing;
    const CaseOutcome outcome = SizeCase(entries, &listing);
    if (outcome.kind != CaseOutcome::Kind::Sized)
        return Fail(o.json, outcome.message, kExitFailed);
    const SizingRun& run = *outcome.run;

    if (o.reportPath) {
        if (run.recommended == nullptr)
            return Fail(o.json, std::string(kNoSuitableValve) + ": no report written", kExitFailed);
        try {
            GenerateReport(o.templatePath, *o.reportPath,
                           BuildReportModel(run, CaseReportSource(entries, run, *o.scheme, o.company)));
        } catch (const ReportError& error) {
            return Fail(o.json, error.what(), kExitFailed);
        }
    }

    if (o.pdfPath) {
        if (run.recommended == nullptr)
            return Fail(o.json, std::string(kNoSuitableValve) + ": no data sheet written", kExitFailed);
        try {
            pdf->writeDataSheet(*o.pdfPath,
                                BuildReportModel(run, CaseReportSource(entries, run, *o.scheme, o.company)),
                                o.pageSize);
        } catch (const ReportError& error) {
            return Fail(o.json, error.what(), kExitFailed);
        }
    }

    const SizeOutput output{run, *o.scheme, listing, o.listing};
    PrintLine(stdout, o.json ? FormatJson(output) : FormatText(output));
    return 0;
}

} // namespace

int Fail(bool json, const std::string& message, int code) {
    PrintLine(stderr, message);
    if (json) {
        JsonWriter writer;
        writer.BeginObject();
        writer.Key("error");
        writer.String(message);
        writer.EndObject();
        PrintLine(stdout, writer.Str());
    }
    return code;
}

int RunSizeCommand(const SizeOptions& options, const PdfModule* pdf) {
    if ((options.pdfPath || options.pdfDir) && pdf == nullptr)
        return Fail(options.json, "tervex-size: PDF drawing is not loaded", kExitFailed);
    return options.schedulePath ? RunScheduleCommand(options, pdf) : RunSingleCase(options, pdf);
}
