#pragma once

#include "SheetPage.h"
#include "SizeRequest.h"

#include <QStringList>

#include <string>
#include <variant>

// What the command line asks for, taken apart and checked for form (by the
// checks every front end shares); the numbers are read when the case is sized.
struct SizeOptions : SizeRequest {
    SheetPageSize pageSize = SheetPageSize::A4; // the regional default unless given
};

// Whether the command line asks for a PDF, judged before it is parsed: drawing
// needs a GUI application, which plain sizing does without.
bool WantsPdf(const QStringList& arguments);
// Whether it asks for JSON, judged without parsing it, so that an error that
// stops the parsing still reaches a script as JSON.
bool WantsJson(const QStringList& arguments);

// --help or --version: the text to print, without its last line feed.
struct Information {
    std::string text;
};

std::variant<SizeOptions, UsageError, Information> ParseSizeOptions(const QStringList& arguments);
