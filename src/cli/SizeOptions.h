#pragma once

#include "Entries.h"
#include "ReportModel.h"
#include "SheetPage.h"

#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <variant>

class unitscheme;

// What the command line asks for, taken apart and checked for form; the
// numbers are read when the case is sized.
struct SizeOptions {
    const unitscheme* scheme = nullptr;
    bool json = false;
    bool listing = false;
    std::array<std::optional<std::string>, kEntryCount> entries; // text given for each entry
    std::optional<std::string> reportPath;                       // absolute
    std::string templatePath;                                    // absolute
    CompanyTexts company;                                        // the date defaults to today
    std::optional<std::string> schedulePath;                     // "-": standard input
    std::string outputPath;                                      // empty or "-": standard output
    std::optional<std::string> reportDir;                        // absolute
    std::optional<std::string> pdfPath;                          // absolute
    std::optional<std::string> pdfDir;                           // absolute
    SheetPageSize pageSize = SheetPageSize::A4;                  // the regional default unless given
};

// Whether the command line asks for a PDF, judged before it is parsed: drawing
// needs a GUI application, which plain sizing does without.
bool WantsPdf(const QStringList& arguments);

// The command line could not be taken: why, and the exit code.
struct UsageError {
    std::string message;
    bool json = false; // --json was given, so the error goes out as JSON too
};

// Prints the help or the version and ends the process when asked for them.
std::variant<SizeOptions, UsageError> ParseSizeOptions(const QStringList& arguments);
