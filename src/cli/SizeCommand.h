#pragma once

#include "SizeRequest.h"

#include <string>

struct PdfModule;
struct SizeOptions;

// Sizes the case or the schedule the options describe and prints the result;
// the process's exit code. PDFs are drawn by `pdf`, loaded when they are asked for.
int RunSizeCommand(const SizeOptions& options, const PdfModule* pdf = nullptr);

// Reports an error: the message on stderr as one line that starts with the
// program's name, and as {"error": ...} on stdout for JSON output. Returns
// `code`.
int Fail(bool json, const std::string& message, int code);

// Prints `text` and a line feed on stdout: 0, or kExitUsage with the reason
// when it could not be written.
int PrintOutput(bool json, const std::string& text);
