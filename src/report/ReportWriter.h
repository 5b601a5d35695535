#pragma once

#include "ReplaceFile.h"

// kept for the schedule code until it moves
inline bool WriteReportFile(const std::string& path, std::string_view bytes, std::string& error) {
    return ReplaceFile(path, bytes, error);
}
