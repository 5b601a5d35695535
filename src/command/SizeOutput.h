#pragma once

#include "SizingEngine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EDimensions;
class EValue;
class JsonWriter;
class unitscheme;

// The three cases as the JSON output names them.
inline constexpr const char* kCaseKeys[3] = {"minimum", "normal", "maximum"};

// The "water" member of a run: each port's outlet and vapour pressure (bar)
// and cavitation index, or null without a recommended model.
void WriteWaterJson(JsonWriter& w, const SizingRun& run);
// A cavitation index, or null where it has none.
void WriteSigmaJson(JsonWriter& w, const std::optional<double>& sigma);
// A figure as {"base", "text", "unit"}: base units, and as shown in `scheme`.
void WriteFigureJson(JsonWriter& w, double base, const EDimensions& dimension, const unitscheme& scheme);
// The "models" member of a run: every catalogue model against its cases.
void WriteModelsJson(JsonWriter& w, const SizingRun& run, const unitscheme& scheme);
// The same as a readable table, Cv beside Kv under U.S. units.
std::string FormatComparison(const SizingRun& run, const unitscheme& scheme);
// The "results" member of a run: the four published values, or null.
void WriteResultsJson(JsonWriter& w, const SizingRun& run, const unitscheme& scheme);

// What one sizing run prints.
struct SizeOutput {
    const SizingRun& run;
    const unitscheme& scheme;
    const std::vector<std::string>& listing;
    bool withListing;
    bool withComparison = false;
};

std::string FormatText(const SizeOutput& output);
std::string FormatJson(const SizeOutput& output);
