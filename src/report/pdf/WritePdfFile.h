#pragma once

#include "PdfModule.h"

#include <functional>
#include <string>
#include <string_view>

// Writes a drawn PDF document as reports are written: a new file renamed over
// `path` (ReplaceFile). Throws ReportError("Cannot create file <path>:
// <reason>"), leaving an earlier file at `path` as it was.
void WritePdfFile(const std::string& path, std::string_view bytes);

// The same for a document drawn into a sink as it goes (PdfModule's
// scheduleDocument), so that it never stands in memory whole.
void WritePdfFile(const std::string& path, const std::function<void(const PdfSink& sink)>& draw);
