/*
 * Compares every catalogue model against a sizing run's three application points. For each point
 * it weighs what each port needs against what the model offers at the point's angle, and works out
 * the flow the model would pass with both ports at their allowable drops. A model passes when both
 * ports cover the normal case, which is the second of the three. The first passing model in
 * catalogue order is marked recommended, and a failing model gets a reason that names its short
 * ports. Port works out the margins, and PortShortfall turns a negative margin into text.
 */
#include "ModelComparison.h"

#include "CheckedMath.h"
#include "NumberText.h"

namespace {

// The margin is a percentage over what is needed: needing 10 with 12 offered gives 100 × (1.2 − 1)
// = 20. When needed is zero or below, the margin stays none, so there is no division by zero.
PortComparison Port(double needed, double offered) {
    PortComparison port{needed, offered, std::nullopt};
    if (needed > 0.0)
        port.margin = 100.0 * (offered / needed - 1.0);
    return port;
}

// An offer equal to the need covers it. If either value is NaN, the comparison is false, so the
// port counts as covering.
bool Covers(const PortComparison& port) {
    return !(port.needed > port.offered);
}

} // namespace

std::string PortShortfall(const char* name, const PortComparison& port) {
    // This dereferences port.margin, so it takes only a port whose needed value is above zero. A
    // margin of −12.3 gives shortBy 12.3.
    const double shortBy = -*port.margin;
    // A shortfall never reads as none.
    const bool tiny = numbertext::TwoDecimalValue(shortBy) == 0.0;
    // A shortfall such as 0.004 rounds to zero at two decimals, so it is written as less than 0.01
    // instead.
    return std::string(name) + " port " +
           (tiny ? "less than " + numbertext::Format(0.01, 2) : numbertext::Format(shortBy, 2)) + " % short";
}

// The roots of the allowable drops are taken once, since every model and case multiplies by the
// same two values. A Kv times the root of a drop in bar gives a flow in m³/h.
std::vector<ModelComparison> CompareModels(const SizingRun& run, const ValveCatalogue& catalogue) {
    const AllowableDrops drops = AllowableDropsOf(run.inputs);
    const double coldRoot = checked::Root(drops.cold);
    const double hotRoot = checked::Root(drops.hot);

    std::vector<ModelComparison> models;
    models.reserve(static_cast<std::size_t>(catalogue.Count()));
    // Set once a model passes, so no later model is marked recommended.
    bool found = false;
    for (int i = 0; i < catalogue.Count(); ++i) {
        const f3valve& model = *catalogue.Object(i);
        ModelComparison& compared = models.emplace_back();
        compared.model = &model;
        compared.allCases = true;
        // run.points is indexed by the same j, so the run must hold at least the three cases.
        for (std::size_t j = 0; j < compared.cases.size(); ++j) {
            const ApplicationPoint& point = run.points[j];
            CaseComparison& c = compared.cases[j];
            c.angle = point.angle.GetRawVal();
            c.hot = Port(point.hotKv.GetRawVal(), model.GetHotKv(c.angle));
            c.cold = Port(point.coldKv.GetRawVal(), model.GetColdKv(c.angle));
            // Cold first, as the results add them.
            c.actualFlow = coldRoot * c.cold.offered + hotRoot * c.hot.offered;
            compared.allCases = compared.allCases && Covers(c.hot) && Covers(c.cold);
        }
        // Only index 1, the normal case, decides passes and recommended. allCases reports the
        // minimum and maximum but changes neither.
        const CaseComparison& normal = compared.cases[1];
        compared.passes = Covers(normal.hot) && Covers(normal.cold);
        compared.recommended = compared.passes && !found;
        found = found || compared.passes;
        if (!compared.passes) {
            std::string ports;
            if (!Covers(normal.hot))
                ports = PortShortfall("hot", normal.hot);
            if (!Covers(normal.cold))
                ports += (ports.empty() ? "" : " and ") + PortShortfall("cold", normal.cold);
            compared.reason = ports + " in the normal case";
        }
    }
    return models;
}
