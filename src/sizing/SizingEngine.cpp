#include "SizingEngine.h"

#include "CaseListing.h"
#include "CheckedMath.h"

#include <optional>

using namespace checked;

namespace {

// Kv = Q / sqrt(allowable drop), as the reciprocal of the drop to the power
// 0.5. The three points of a run share their supplies and drops, and so the
// two roots: they are worked out at the first point, in the order a fault
// would show, and handed on to the others.
struct ReciprocalDropRoots {
    std::optional<double> cold;
    std::optional<double> hot;
};

void ComputePoint(ApplicationPoint& point, double To, double Th, double Tc, double Ph, double Pc, double fc,
                  double fh, double Q, ReciprocalDropRoots& roots) {
    point.outletTemp.SetRawVal(To);
    point.hotTemp.SetRawVal(Th);
    point.coldTemp.SetRawVal(Tc);
    point.hotPressure.SetRawVal(Ph);
    point.coldPressure.SetRawVal(Pc);
    point.outletFlow.SetRawVal(Q);

    // Energy balance of the mix.
    point.hotFlow.SetRawVal(Div(Mul(Sub(To, Tc), Q), Sub(Th, Tc)));
    point.coldFlow.SetRawVal(Div(Mul(Sub(To, Th), Q), Sub(Tc, Th)));

    if (!roots.cold)
        roots.cold = Root(Div(1.0, Mul(point.coldPressure.GetRawVal(), fc)));
    point.coldKv.SetRawVal(Mul(point.coldFlow.GetRawVal(), *roots.cold));
    if (!roots.hot)
        roots.hot = Root(Div(1.0, Mul(point.hotPressure.GetRawVal(), fh)));
    point.hotKv.SetRawVal(Mul(point.hotFlow.GetRawVal(), *roots.hot));

    point.angle.SetRawVal(UnitValveAngle(point.hotKv.GetRawVal(), point.coldKv.GetRawVal()));
    point.totalKv = point.hotKv + point.coldKv;
}

} // namespace

void Compute(ApplicationPoint& point, double To, double Th, double Tc, double Ph, double Pc, double fc,
             double fh, double Q) {
    ReciprocalDropRoots roots;
    ComputePoint(point, To, Th, Tc, Ph, Pc, fc, fh, Q, roots);
}

double UnitValveAngle(double hotKv, double coldKv) {
    // The angle depends on the ratio of the needs only: one valve of unit
    // capacity serves every call.
    static const f3valve unit = [] {
        f3valve valve;
        valve.name = "temp_valve";
        valve.description = "3 port temperature control valve";
        valve.kvs = 1.0;
        return valve;
    }();
    return unit.FindAngle(hotKv, coldKv);
}

AllowableDrops AllowableDropsOf(const SizingInputs& in) {
    const SizingInputs::DropEntries drops = in.dropEntries.value_or(
        SizingInputs::DropEntries{in.coldPressure, in.coldFraction, in.hotPressure, in.hotFraction});
    return {Mul(drops.coldPressure, drops.coldFraction), Mul(drops.hotPressure, drops.hotFraction)};
}

namespace {

std::unique_ptr<SizingRun> SizeAgainstCatalogue(const SizingInputs& in, std::vector<std::string>* listing,
                                                const ValveCatalogue& catalogue) {
    auto run = std::make_unique<SizingRun>();
    run->inputs = in;
    const double outlets[] = {in.outletTempMin, in.outletTempSpec, in.outletTempMax};
    ReciprocalDropRoots roots;
    for (std::size_t j = 0; j < 3; ++j) {
        ComputePoint(run->points[j], outlets[j], in.hotTemp, in.coldTemp, in.hotPressure, in.coldPressure,
                     in.coldFraction, in.hotFraction, in.outletFlow, roots);
    }

    // Only the normal point decides; the smallest model that passes it wins.
    const ApplicationPoint& normal = run->points[1];
    // Every model tried appends the same listing of the normal point: write it once.
    std::vector<std::string> normalListing;
    if (listing != nullptr)
        AppendCaseListing(normal, normalListing);
    for (int i = 0; i < catalogue.Count(); ++i) {
        const f3valve* model = catalogue.Object(i);
        if (listing != nullptr)
            listing->insert(listing->end(), normalListing.begin(), normalListing.end());
        ++run->modelsTried;
        const double a = normal.angle.GetRawVal();
        const double capHot = model->GetHotKv(a);
        const double capCold = model->GetColdKv(a);
        if (!(normal.hotKv.GetRawVal() > capHot || normal.coldKv.GetRawVal() > capCold)) {
            run->recommended = model;
            break;
        }
    }
    if (run->recommended == nullptr) {
        run->recommendedText = kNoSuitableValve;
        return run;
    }

    run->recommendedText = run->recommended->name;
    // The drops, and so their roots, are the same at every point.
    const auto [coldPDrop, hotPDrop] = AllowableDropsOf(in);
    const double coldDropRoot = Root(coldPDrop);
    const double hotDropRoot = Root(hotPDrop);
    for (std::size_t j = 0; j < 3; ++j) {
        ApplicationPoint& point = run->points[j];
        const double a = point.angle.GetRawVal();
        point.coldPDrop.SetRawVal(coldPDrop);
        point.hotPDrop.SetRawVal(hotPDrop);
        point.actualColdFlow.SetRawVal(Mul(coldDropRoot, run->recommended->GetColdKv(a)));
        point.actualHotFlow.SetRawVal(Mul(hotDropRoot, run->recommended->GetHotKv(a)));
        if (j == 1) {
            run->actualFlow = (point.actualColdFlow + point.actualHotFlow).GetRawVal();
            run->actualPDropCold = point.coldPDrop.GetRawVal();
            run->actualPDropHot = point.hotPDrop.GetRawVal();
            run->angle = point.angle.GetRawVal();
        }
    }
    return run;
}

} // namespace

std::unique_ptr<SizingRun> SizeValve(const SizingInputs& in, std::vector<std::string>& listing,
                                     const ValveCatalogue& catalogue) {
    return SizeAgainstCatalogue(in, &listing, catalogue);
}

std::unique_ptr<SizingRun> SizeValve(const SizingInputs& in, const ValveCatalogue& catalogue) {
    return SizeAgainstCatalogue(in, nullptr, catalogue);
}
