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
    bool compare = false; // the models compared, in the readable output
    std::array<std::optional<std::string>, kEntryCount> entries; // text given for each entry
    std::optional<std::string> reportPath;                       // absolute
    std::string templatePath;                                    // absolute
    std::string picturePath;                                     // the report's picture, beside the program
    CompanyTexts company;                                        // the date defaults to today
    std::optional<std::string> schedulePath;                     // "-": standard input
    std::string outputPath;                                      // empty (not given) or "-": standard output
    std::optional<std::string> reportDir;                        // absolute
    std::optional<std::string> pdfPath;                          // absolute
    std::optional<std::string> pdfDir;                           // absolute
    SheetPageSize pageSize = SheetPageSize::A4;                  // the regional default unless given
};

// Whether the command line asks for a PDF, judged before it is parsed: drawing
// needs a GUI application, which plain sizing does without.
bool WantsPdf(const QStringList& arguments);
// Whether it asks for JSON, judged without parsing it, so that an error that
// stops the parsing still reaches a script as JSON.
bool WantsJson(const QStringList& arguments);

// The command line could not be taken, and why.
struct UsageError {
    std::string message;
    bool json = false; // --json was given, so the error goes out as JSON too
};

// --help or --version: the text to print, without its last line feed.
struct Information {
    std::string text;
};

std::variant<SizeOptions, UsageError, Information> ParseSizeOptions(const QStringList& arguments);
