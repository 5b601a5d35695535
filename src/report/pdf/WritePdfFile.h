#pragma once

#include <string>
#include <string_view>

// Writes a drawn PDF document as reports are written: a new file renamed over
// `path` (ReplaceFile). Throws ReportError("Cannot create file <path>:
// <reason>"), leaving an earlier file at `path` as it was.
void WritePdfFile(const std::string& path, std::string_view bytes);
