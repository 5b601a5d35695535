#pragma once

#include "ReportGenerator.h"

#include <array>
#include <string>

class unitscheme;
struct SizingRun;

// The report of a sized case as the window would write it for the same
// entries, with the values shown in `scheme`.
ReportData CaseReportData(const SizingRun& run, const unitscheme& scheme,
                          const std::array<std::string, 9>& company);
