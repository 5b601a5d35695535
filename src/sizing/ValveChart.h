#pragma once

#include "SizingEngine.h"

#include <array>
#include <optional>
#include <vector>

// U.S. flow coefficient per metric one: Cv (U.S. gpm at 1 psi) = Kv × 1.156.
inline constexpr double kCvPerKv = 1.156;
inline double KvToCv(double kv) {
    return kv * kCvPerKv;
}
// "2.54 (2.93)": a Kv in the number text with its Cv in brackets.
std::string KvWithCv(double kv);

// The travel that the port curves describe, and its comfortable middle.
inline constexpr double kTravelStart = 90.0;
inline constexpr double kTravelEnd = 230.0;
inline constexpr double kMiddleStart = 110.0;
inline constexpr double kMiddleEnd = 210.0;

// The outlet temperature (K) that `model` delivers at `angle` when each port
// passes its flow at the case's allowable drop; none when neither port passes
// anything.
std::optional<double> DeliveredOutletTemp(const f3valve& model, const SizingInputs& in, double angle);

// Everything a valve characteristic chart shows, in base units.
struct ValveChart {
    struct Case {
        const char* name; // "Minimum", "Normal", "Maximum"
        double angle;
        double hotKv;      // required
        double coldKv;     // required
        double outletTemp; // required, K
    };

    const f3valve* model = nullptr; // the recommended model, else the smallest
    bool recommended = false;
    std::vector<double> angles;        // kTravelStart .. kTravelEnd
    std::vector<double> hotKv;         // the model's hot-port Kv at each angle
    std::vector<double> coldKv;        // the model's cold-port Kv at each angle
    std::vector<double> deliveredTemp; // K at each angle; NaN where undefined
    std::array<Case, 3> cases{};
    double hotTemp = 0.0;
    double coldTemp = 0.0;
};

ValveChart BuildValveChart(const SizingRun& run, const ValveCatalogue& catalogue = valveCatalogue(),
                           double step = 0.5);

// Advisory notes on how well the recommended model covers the case: the
// normal angle outside the middle of the travel, and a minimum or maximum
// case that needs more Kv on a port than the model offers at its own angle.
// Empty when no model was recommended or nothing is worth saying. Brief notes
// fit beside the results on the sizing page.
enum class NoteStyle { Full, Brief };
std::vector<std::string> OperatingNotes(const SizingRun& run, NoteStyle style = NoteStyle::Full);
