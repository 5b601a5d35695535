#pragma once

#include "SizingEngine.h"
#include "ValveChart.h"

#include <optional>
#include <string>
#include <vector>

class unitscheme;

// Entered pressures are gauge; this is what turns them into absolute ones (bar).
inline constexpr double kAtmosphereBar = 1.01325;
// The base temperature unit is °C + 273; kelvin is °C + 273.15.
inline constexpr double kBaseToKelvin = 0.15;

// Below this cavitation index the water flashes in the port; below the second
// one it may cavitate.
inline constexpr double kFlashingSigma = 1.0;
inline constexpr double kCavitationSigma = 2.0;
// Outlet pressures through the two ports that differ by more than this share
// of the larger one (in magnitude: equal outlets always agree) disagree.
inline constexpr double kOutletPressureTolerance = 0.1;

// The saturation pressure of water (MPa) at `kelvin`, along the liquid-vapour
// line from 273.15 K to the critical point at 647.096 K. Outside that span (ice,
// or no liquid at all) and for NaN there is no such pressure: NaN.
double SaturationPressure(double kelvin);

// What the water does in one port at the normal case's drop.
struct PortWater {
    double outletPressure; // bar gauge: supply pressure less the port's drop
    double vapourPressure; // bar absolute at the supply temperature; NaN when it has none
    // Cavitation index (absolute supply pressure − vapour pressure) / drop;
    // none without a positive drop or a finite result.
    std::optional<double> sigma;
};
struct WaterBalance {
    PortWater hot;
    PortWater cold;
};

// Both ports of a run that recommended a model, else none. Plain arithmetic
// that never throws: the notes drawn from it are advice and must not stop a run.
std::optional<WaterBalance> ComputeWaterBalance(const SizingRun& run);

// A cavitation index as the number text, except that an index just under 1 or
// 2 never reads as that threshold: its further digits are cut, not rounded up,
// so that 0.99977 reads "0.99".
std::string SigmaText(double sigma);

// Advisory notes on the water in the ports, in this order: the two ports'
// outlet pressures disagree, then for the hot and then the cold port either
// flashing or possible cavitation. Figures in the units of `scheme`. Empty when
// no model was recommended or nothing is worth saying.
std::vector<std::string> WaterNotes(const SizingRun& run, const unitscheme& scheme,
                                    NoteStyle style = NoteStyle::Full);
