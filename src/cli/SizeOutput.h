#pragma once

#include "SizingEngine.h"

#include <string>
#include <vector>

class unitscheme;

// What one sizing run prints.
struct SizeOutput {
    const SizingRun& run;
    const unitscheme& scheme;
    const char* schemeName; // "metric" or "u.s."
    const std::vector<std::string>& listing;
    bool withListing;
};

std::string FormatText(const SizeOutput& output);
std::string FormatJson(const SizeOutput& output);
