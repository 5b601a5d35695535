#pragma once

#include "ApplicationPoint.h"
#include "ValveCatalogue.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The ten inputs of a design case, in base units (K, bar, m³/h, fractions).
struct SizingInputs {
    double outletTempMin = 313;
    double outletTempSpec = 323;
    double outletTempMax = 333;
    double hotTemp = 353;
    double coldTemp = 293;
    double hotPressure = 4;
    double coldPressure = 4;
    double coldFraction = 0.35;
    double hotFraction = 0.35;
    double outletFlow = 6;

    // The supply pressures and allowable fractions as read again for the
    // pressure drops of the recommended valve; unset: the values above.
    struct DropEntries {
        double coldPressure;
        double coldFraction;
        double hotPressure;
        double hotFraction;
    };
    std::optional<DropEntries> dropEntries;
};

inline constexpr const char* kNoSuitableValve = "No Suitable valve";
inline constexpr const char* kMsgHotNotAboveCold = "Hot supply must be hotter than cold supply";
inline constexpr const char* kMsgColdNotBelowOutlet = "Cold supply must be colder than outlet";
inline constexpr const char* kMsgHotNotAboveOutlet = "Hot supply must be hotter than outlet";

// The outcome of one completed sizing run.
struct SizingRun {
    SizingInputs inputs;                    // the case as it was sized
    std::array<ApplicationPoint, 3> points; // minimum, normal, maximum outlet temperature
    const f3valve* recommended = nullptr;
    int modelsTried = 0;
    std::string recommendedText; // the model's name, or "No Suitable valve"
    // The normal point's published figures, in base units; meaningful only
    // when a model was recommended.
    double actualFlow = 0.0;
    double actualPDropCold = 0.0;
    double actualPDropHot = 0.0;
    double angle = 0.0;
};

// The allowable pressure drop across each port (bar): supply pressure ×
// allowable fraction, as read for the recommended valve's figures.
struct AllowableDrops {
    double cold;
    double hot;
};
AllowableDrops AllowableDropsOf(const SizingInputs& in);

void Compute(ApplicationPoint& point, double outletTemp, double hotTemp, double coldTemp, double hotPressure,
             double coldPressure, double coldFraction, double hotFraction, double outletFlow);

// The mixing angle, the same for every model of the family.
double UnitValveAngle(double hotKv, double coldKv);

// Sizes one design case (the temperature checks are the caller's). Appends one
// case-analysis listing of the normal point per model tried to `listing`.
// Throws ArithmeticFault when the case's arithmetic faults; nothing is
// appended then.
std::unique_ptr<SizingRun> SizeValve(const SizingInputs& in, std::vector<std::string>& listing,
                                     const ValveCatalogue& catalogue = valveCatalogue());
// The same, for callers that keep no listing (a schedule of thousands of valves).
std::unique_ptr<SizingRun> SizeValve(const SizingInputs& in,
                                     const ValveCatalogue& catalogue = valveCatalogue());
