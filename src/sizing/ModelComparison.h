#pragma once

#include "SizingEngine.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Every model of the catalogue against the same duty, case by case: why the
// sizing recommends the model it does, and how much margin each one has.

struct PortComparison {
    double needed = 0.0;  // Kv, m³/h at 1 bar
    double offered = 0.0; // at the case's angle
    // 100 × (offered / needed − 1); none when nothing is needed.
    std::optional<double> margin;
};

struct CaseComparison {
    double angle = 0.0; // the same for every model
    PortComparison hot;
    PortComparison cold;
    // What the model passes at the angle with each port at its allowable
    // drop (m³/h): the results' actual flow for the recommended model.
    double actualFlow = 0.0;
};

struct ModelComparison {
    const f3valve* model = nullptr;
    bool passes = false;      // the selection's test: both ports cover the normal case
    bool recommended = false; // the first model that passes
    bool allCases = false;    // both ports cover all three cases
    std::string reason;       // why it does not pass: "hot port 12.30 % short in the normal case"
    std::array<CaseComparison, 3> cases{}; // minimum, normal, maximum
};

// "hot port 12.30 % short" for a port that falls short (its margin is
// negative); never "0.00 % short".
std::string PortShortfall(const char* name, const PortComparison& port);

// One entry per catalogue model, in catalogue order.
std::vector<ModelComparison> CompareModels(const SizingRun& run,
                                           const ValveCatalogue& catalogue = valveCatalogue());
