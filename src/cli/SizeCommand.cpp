/*
 * Runs the size command. It refuses colliding outputs, then sizes either one case or a whole
 * schedule, and reports every error through Fail. For a schedule, RunScheduleCommand copies
 * SizeOptions into ScheduleOptions and opens the input. It writes the results through a
 * SafeFileWriter whose target is replaced only on Commit. After the run it draws the optional
 * schedule PDF from the ScheduleSheetsWriter that received each valve. Fail writes errors to
 * stderr behind the program prefix and, for JSON output, also as an error object on stdout.
 */
#include "SizeCommand.h"

#include "CaseCommand.h"
#include "FileIdentity.h"
#include "PdfModule.h"
#include "PrintableText.h"
#include "ReportGenerator.h"
#include "SafeFileWriter.h"
#include "ScheduleRunner.h"
#include "ScheduleSheetsWriter.h"
#include "SizeOptions.h"
#include "WritePdfFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

constexpr const char* kProgramPrefix = "tervex-size: ";

// Nothing when the line was written, else why not.
std::optional<std::string> PrintLine(FILE* stream, const std::string& text) {
    // Flushes right away so a write failure is found here. The reason comes from errno as set by
    // the call that failed.
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fputc('\n', stream) == EOF ||
        std::fflush(stream) != 0)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

bool IsStandardStream(const std::string& path) {
    // An empty path or "-" stands for standard input or output.
    return path.empty() || path == "-";
}

// Names no report or data sheet may take: those of the other files the run
// reads or writes (results, schedule, template, schedule document) where they
// lie in the folder the per-valve files go to.
std::vector<std::string> ReservedValveFileNames(const SizeOptions& o) {
    const std::pair<const std::optional<std::string>*, std::string_view> folders[] = {{&o.reportDir, ".htm"},
                                                                                      {&o.pdfDir, ".pdf"}};
    // Dereferencing schedulePath needs a schedule, and this function is only reached from the
    // schedule command.
    const std::string* const files[] = {&o.outputPath, &*o.schedulePath, &o.templatePath,
                                        o.pdfPath ? &*o.pdfPath : nullptr};
    std::vector<std::string> reserved;
    for (const auto& [folder, extension] : folders) {
        for (const std::string* path : files) {
            if (!*folder || path == nullptr || IsStandardStream(*path))
                continue;
            for (const std::string& name : NamesInFolder(*path, **folder)) {
                if (name.size() > extension.size() && name.ends_with(extension))
                    reserved.push_back(name.substr(0, name.size() - extension.size()));
            }
        }
    }
    return reserved;
}

// Two outputs that name one file, or an output that names the template the
// reports are filled from: refused before anything is written, as one
// would destroy the other.
std::optional<std::string> ClashingFiles(const SizeOptions& o) {
    std::vector<std::pair<const char*, const std::string*>> outputs;
    if (o.schedulePath && !IsStandardStream(o.outputPath))
        outputs.emplace_back("--output", &o.outputPath);
    if (o.reportPath)
        outputs.emplace_back("--report", &*o.reportPath);
    if (o.pdfPath)
        outputs.emplace_back("--pdf", &*o.pdfPath);
    const bool readsTemplate = o.reportPath || o.reportDir;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& [option, path] = outputs[i];
        if (readsTemplate && NameOneFile(*path, o.templatePath))
            return std::string(option) + ": " + PrintablePath(*path) + " is the report template";
        for (std::size_t j = 0; j < i; ++j) {
            if (NameOneFile(*path, *outputs[j].second)) {
                return std::string(option) + ": " + PrintablePath(*path) + " is also written by " +
                       outputs[j].first;
            }
        }
    }
    return std::nullopt;
}

int RunScheduleCommand(const SizeOptions& o, const PdfModule* pdf) {
    ScheduleOptions options;
    options.defaultScheme = o.scheme;
    options.json = o.json;
    // Progress is shown only when stderr is a terminal, so it stays out of redirected logs.
    options.progress = isatty(STDERR_FILENO) != 0;
    if (o.reportDir) {
        options.reportDir = *o.reportDir;
        options.templatePath = o.templatePath;
        options.picturePath = o.picturePath;
        options.company = o.company;
    }
    if (o.pdfDir) {
        options.pdfDir = *o.pdfDir;
        options.company = o.company;
        options.writeSheet = [&o, pdf](const std::string& path, const ReportModel& model) {
            WritePdfFile(path, pdf->dataSheet(model, o.pageSize));
        };
    }
    options.reservedNames = ReservedValveFileNames(o);
    // Exists only with --pdf. The onValve callback holds it by reference, so this local must
    // outlive RunSchedule, which it does.
    std::optional<ScheduleSheetsWriter> document;
    if (o.pdfPath) {
        document.emplace(o.company);
        options.onValve = [&document](const ScheduleRecord& record, const ValveResult& result) {
            document->Add(record, result);
        };
    }

    const std::string& schedulePath = *o.schedulePath;
    // Binary mode hands the CSV reader the file's bytes unchanged.
    std::FILE* in = schedulePath == "-" ? stdin : std::fopen(schedulePath.c_str(), "rb");
    if (in == nullptr) {
        return Fail(o.json,
                    "cannot read the schedule " + PrintablePath(schedulePath) + ": " + std::strerror(errno),
                    kExitUsage);
    }
    const auto closeInput = [in] {
        if (in != stdin)
            std::fclose(in);
    };

    // Replacing the schedule would lose it, whatever went into its place.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--output", &o.outputPath}, {"--pdf", o.pdfPath ? &*o.pdfPath : nullptr}};
    // Compares the open input with each output by file identity rather than by name, so a second
    // path to the same file is caught too.
    for (const auto& [option, path] : outputs) {
        if (path != nullptr && !IsStandardStream(*path) && IsSameFile(::fileno(in), *path)) {
            closeInput();
            return Fail(o.json, std::string(option) + ": " + PrintablePath(*path) + " is the schedule itself",
                        kExitUsage);
        }
    }

    std::optional<SafeFileWriter> file;
    std::FILE* out = stdout;
    const std::string outputName =
        IsStandardStream(o.outputPath) ? "the results" : PrintablePath(o.outputPath);
    if (!IsStandardStream(o.outputPath)) {
        file.emplace(o.outputPath);
        if (!file->IsOpen()) {
            closeInput();
            return Fail(o.json, "cannot write " + outputName + ": " + file->Error(), kExitUsage);
        }
        out = file->Stream();
    } else {
        // A 64 KiB full buffer, 1 << 16 bytes, sends the rows out in large blocks. It is static so
        // it outlives every write to stdout.
        static char buffer[1 << 16];
        std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    }

    ScheduleError error;
    const int code = RunSchedule(in, out, options, error);
    closeInput();
    // Standard output holds one JSON document: once the results have gone
    // there, a later error is told on standard error and by the exit code.
    const bool jsonError = o.json && !(out == stdout && (error.started || code != kExitUsage));
    if (code == kExitUsage) {
        // Whatever was written to a file goes with the file; an earlier one stays.
        file.reset();
        if (error.source == ScheduleError::Source::Output)
            return Fail(jsonError, "cannot write " + outputName + ": " + error.reason, kExitUsage);
        return Fail(jsonError, PrintablePath(schedulePath) + ": " + error.reason, kExitUsage);
    }
    // Commit replaces the target only here, after every row has been written. A failed commit is
    // reported as kExitUsage.
    if (file && !file->Commit())
        return Fail(jsonError, "cannot write " + outputName + ": " + file->Error(), kExitUsage);
    if (document) {
        // The PDF is drawn only after the results are committed, so a PDF failure keeps the
        // results and returns kExitFailed.
        try {
            document->Write(*o.pdfPath, o.pageSize, *pdf);
        } catch (const ReportError& error) {
            return Fail(jsonError, error.what(), kExitFailed);
        }
    }
    return code;
}

int RunSingleCase(const SizeOptions& o, const PdfModule* pdf) {
    // The callback draws the data sheet only when RunCaseCommand calls it with a model.
    const CaseCommandResult result = RunCaseCommand(o, [&o, pdf](const ReportModel& model) {
        WritePdfFile(*o.pdfPath, pdf->dataSheet(model, o.pageSize));
    });
    if (result.code != 0)
        return Fail(o.json, result.error, result.code);
    return PrintOutput(o.json, result.output);
}

} // namespace

int Fail(bool json, const std::string& message, int code) {
    // The stdout line is still tried if the stderr line failed. Both outcomes are ignored, since
    // there is nowhere left to report them.
    PrintLine(stderr, kProgramPrefix + message);
    if (json)
        PrintLine(stdout, ErrorJson(message));
    return code;
}

int PrintOutput(bool json, const std::string& text) {
    if (const auto failed = PrintLine(stdout, text))
        return Fail(json, "cannot write the results: " + *failed, kExitUsage);
    return 0;
}

int RunSizeCommand(const SizeOptions& options, const PdfModule* pdf) {
    // Clashes are checked before the module, so they are reported even without a module. The
    // module is required only when --pdf or --pdf-dir is given.
    if (const std::optional<std::string> clash = ClashingFiles(options))
        return Fail(options.json, *clash, kExitUsage);
    if ((options.pdfPath || options.pdfDir) && pdf == nullptr)
        return Fail(options.json, "PDF drawing is not loaded", kExitFailed);
    return options.schedulePath ? RunScheduleCommand(options, pdf) : RunSingleCase(options, pdf);
}
