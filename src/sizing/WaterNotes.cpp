/*
 * Checks the water conditions at each port of the recommended valve. ComputeWaterBalance gives
 * each port its outlet pressure, its vapour pressure at the supply temperature, and its cavitation
 * index from the run's allowable drop. WaterNotes turns these into notes when the outlets disagree
 * or an index falls under a threshold. SigmaText prints an index so that one just under a
 * threshold never reads as that threshold.
 */
#include "WaterNotes.h"

#include "Concat.h"
#include "EValue.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Gives the saturation pressure of water in MPa at a kelvin temperature. The result is NaN outside
// the range checked, and for NaN input, since the negated test catches it.
double SaturationPressure(double kelvin) {
    if (!(kelvin >= 273.15 && kelvin <= 647.096))
        return std::numeric_limits<double>::quiet_NaN();
    constexpr double n1 = 0.11670521452767e4;
    constexpr double n2 = -0.72421316703206e6;
    constexpr double n3 = -0.17073846940092e2;
    constexpr double n4 = 0.12020824702470e5;
    constexpr double n5 = -0.32325550322333e7;
    constexpr double n6 = 0.14915108613530e2;
    constexpr double n7 = -0.48232657361591e4;
    constexpr double n8 = 0.40511340542057e6;
    constexpr double n9 = -0.23855557567849;
    constexpr double n10 = 0.65017534844798e3;
    // Reference temperature 1 K and pressure 1 MPa.
    const double theta = kelvin + n9 / (kelvin - n10);
    const double a = theta * theta + n1 * theta + n2;
    const double b = n3 * theta * theta + n4 * theta + n5;
    const double c = n6 * theta * theta + n7 * theta + n8;
    const double ratio = 2 * c / (-b + std::sqrt(b * b - 4 * a * c));
    // The pressure ratio is the fourth power of the root, formed by squaring twice.
    const double squared = ratio * ratio;
    return squared * squared;
}

namespace {

PortWater PortOf(double supplyPressure, double drop, double baseTemp) {
    PortWater port;
    // Pressures here are gauge. The atmosphere is added to the supply for the index and to the
    // outlet for the flashing note.
    port.outletPressure = supplyPressure - drop;
    port.vapourPressure = SaturationPressure(baseTemp + kBaseToKelvin) * 10; // MPa to bar
    // A drop that is no drop (zero, or negative from a pressure below zero) has no index.
    if (drop > 0) {
        // The index is the absolute supply minus the vapour pressure, over the drop. It falls as
        // the drop grows, and it turns negative once the vapour pressure exceeds the absolute
        // supply.
        const double sigma = (supplyPressure + kAtmosphereBar - port.vapourPressure) / drop;
        // A NaN vapour pressure, from a temperature outside the equation's range, gives a NaN
        // index. The index is then left unset, and the port gets no note.
        if (std::isfinite(sigma))
            port.sigma = sigma;
    }
    return port;
}

} // namespace

std::optional<WaterBalance> ComputeWaterBalance(const SizingRun& run) {
    if (run.recommended == nullptr)
        return std::nullopt;
    const SizingInputs& in = run.inputs;
    // The drops were taken from the pressures as read again for them.
    const double hotPressure = in.dropEntries ? in.dropEntries->hotPressure : in.hotPressure;
    const double coldPressure = in.dropEntries ? in.dropEntries->coldPressure : in.coldPressure;
    return WaterBalance{PortOf(hotPressure, run.actualPDropHot, in.hotTemp),
                        PortOf(coldPressure, run.actualPDropCold, in.coldTemp)};
}

std::string SigmaText(double sigma) {
    // The flashing threshold is tested first. A σ just under a threshold t that would print as t
    // prints as t − 0.01 instead.
    for (const double threshold : {kFlashingSigma, kCavitationSigma}) {
        // Just under a threshold, rounding would reach it; the cut digits give
        // the hundredth below, whatever lay beyond.
        if (sigma < threshold && numbertext::TwoDecimalValue(sigma) == threshold)
            return numbertext::Format(threshold - 0.01, 2);
    }
    return numbertext::Format(sigma, 2);
}

namespace {

// Two outlets agree within the tolerance of the one further from 0 bar, so
// equal outlets agree whatever their sign, and two outlets at 0 bar agree.
bool OutletsDisagree(double hot, double cold) {
    // E.g. outlets of 2.6 and 2.5 bar differ by 0.1, which is compared against the tolerance ×
    // 2.6.
    return std::fabs(hot - cold) > kOutletPressureTolerance * std::max(std::fabs(hot), std::fabs(cold));
}

} // namespace

std::vector<std::string> WaterNotes(const SizingRun& run, const unitscheme& scheme, NoteStyle style) {
    const bool brief = style == NoteStyle::Brief;
    std::vector<std::string> notes;
    const std::optional<WaterBalance> water = ComputeWaterBalance(run);
    if (!water)
        return notes;

    if (OutletsDisagree(water->hot.outletPressure, water->cold.outletPressure)) {
        const std::string hot = FigureText(water->hot.outletPressure, dim::Pressure, scheme);
        const std::string cold = FigureText(water->cold.outletPressure, dim::Pressure, scheme);
        if (brief) {
            notes.push_back(Concat(
                {"Outlet pressures differ: ", hot, " via the hot port, ", cold, " via the cold port."}));
        } else {
            notes.push_back(
                Concat({"The allowable drops imply different outlet pressures: ", hot,
                        " through the hot port, ", cold,
                        " through the cold port. Both ports discharge into one outlet; check the supply "
                        "pressures and drops."}));
        }
    }

    const struct {
        const char* name;
        const PortWater& state;
        double temp;
    } ports[] = {{"Hot", water->hot, run.inputs.hotTemp}, {"Cold", water->cold, run.inputs.coldTemp}};
    for (const auto& port : ports) {
        // Only indices under the cavitation threshold go on. Those also under the flashing
        // threshold are reported as flashing rather than cavitation.
        if (!port.state.sigma || *port.state.sigma >= kCavitationSigma)
            continue;
        const double sigma = *port.state.sigma;
        if (sigma < kFlashingSigma) {
            // The outlet is shown absolute, so that it can be set against the vapour pressure,
            // which is absolute too.
            const std::string outletAbs =
                FigureText(port.state.outletPressure + kAtmosphereBar, dim::Pressure, scheme);
            const std::string temp =
                brief ? std::string() : " at " + FigureText(port.temp, dim::Temperature, scheme);
            notes.push_back(Concat({port.name, " port: the water flashes (σ = ", SigmaText(sigma),
                                    "; outlet ", outletAbs, " abs, below its vapour pressure", temp, ")."}));
        } else {
            notes.push_back(Concat({port.name, " port: cavitation possible (σ = ", SigmaText(sigma), " < ",
                                    numbertext::Format(kCavitationSigma, 0), ")",
                                    brief ? "." : "; check the valve's cavitation data."}));
        }
    }
    return notes;
}
