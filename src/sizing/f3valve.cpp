#include "valve.h"

#include "CheckedMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kColdOnlyAngle = 90.0;
constexpr double kHotOnlyAngle = 230.0;
constexpr double kStep = 0.01;

void BuildColdCurve(linmap& curve) {
    curve.SetPoint(0, 0.0, 0.0);
    curve.SetPoint(1, 90.0, 1.0);
    curve.SetPoint(2, 140.0, 0.794);
    curve.SetPoint(3, 230.0, 0.0);
    curve.SetPoint(4, 360.0, 0.0);
}

void BuildHotCurve(linmap& curve) {
    curve.SetPoint(0, 0.0, 0.0);
    curve.SetPoint(1, 90.0, 0.0);
    curve.SetPoint(2, 180.0, 0.794);
    curve.SetPoint(3, 230.0, 1.0);
    curve.SetPoint(4, 320.0, 0.0);
    curve.SetPoint(5, 360.0, 0.0);
}

// Every candidate of the stepped search with the unscaled port openings there,
// up to and including the first candidate at which the cold port is closed.
// The hot/cold ratio rises strictly along the candidates, so the first one
// above a target can be found by bisection instead of walking ~14,000 steps.
struct CandidateTable {
    std::vector<double> angle;
    std::vector<double> hot;
    std::vector<double> cold;
    std::vector<double> ratio; // hot / cold, for kvs == 1; the last entry (cold closed) is +inf

    CandidateTable() {
        linmap coldCurve(5);
        linmap hotCurve(6);
        BuildColdCurve(coldCurve);
        BuildHotCurve(hotCurve);
        double a = kColdOnlyAngle;
        for (;;) {
            const double h = hotCurve.Interpolate(a);
            const double c = coldCurve.Interpolate(a);
            angle.push_back(a);
            hot.push_back(h);
            cold.push_back(c);
            if (c == 0.0) {
                ratio.push_back(HUGE_VAL);
                break;
            }
            ratio.push_back(h / c);
            a = a + kStep;
        }
    }

    static const CandidateTable& Get() {
        static const CandidateTable table;
        return table;
    }
};

} // namespace

f3valve::f3valve() : coldCurve_(5), hotCurve_(6) {
    BuildColdCurve(coldCurve_);
    BuildHotCurve(hotCurve_);
}

double f3valve::GetHotKv(double angle) const {
    return hotCurve_.Interpolate(angle) * kvs;
}
double f3valve::GetColdKv(double angle) const {
    return coldCurve_.Interpolate(angle) * kvs;
}
double f3valve::GetMidTravelKv() const {
    return GetColdKv(160.0) + GetHotKv(160.0);
}

double f3valve::FindAngleStepwise(double hotKv, double coldKv) const {
    if (!(hotKv > 0))
        return kColdOnlyAngle;
    if (!(coldKv > 0))
        return kHotOnlyAngle;
    const double target = checked::Div(hotKv, coldKv);
    double angle = kColdOnlyAngle;
    for (;;) {
        const double cold = GetColdKv(angle);
        if (cold == 0.0)
            return kHotOnlyAngle;
        const double r = checked::Div(GetHotKv(angle), cold);
        if (r > target)
            return angle;
        angle = angle + kStep;
    }
}

double f3valve::FindAngle(double hotKv, double coldKv) const {
    if (!(hotKv > 0))
        return kColdOnlyAngle;
    if (!(coldKv > 0))
        return kHotOnlyAngle;
    // The table describes the family's curves scaled by a sane kvs only.
    if (!(kvs > 1e-100 && kvs < 1e100))
        return FindAngleStepwise(hotKv, coldKv);
    const double target = checked::Div(hotKv, coldKv);
    const CandidateTable& table = CandidateTable::Get();
    std::size_t index;
    if (kvs == 1.0) {
        index = static_cast<std::size_t>(std::upper_bound(table.ratio.begin(), table.ratio.end(), target) -
                                         table.ratio.begin());
    } else {
        // The ratio exactly as GetHotKv / GetColdKv give it for this kvs.
        std::size_t lo = 0;
        std::size_t hi = table.angle.size() - 1; // the closed-cold candidate always stops the search
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const double r = (table.hot[mid] * kvs) / (table.cold[mid] * kvs);
            if (r > target)
                hi = mid;
            else
                lo = mid + 1;
        }
        index = lo;
    }
    if (index >= table.angle.size() - 1)
        return kHotOnlyAngle;
    return table.angle[index];
}
