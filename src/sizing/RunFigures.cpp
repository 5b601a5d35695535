/*
 * Copies a sizing run's computed numbers into a plain RunFigures and builds a run back from them.
 * KeepFigures takes the raw value of each point's computed quantities, plus the run's summary
 * fields. RestoreRun sets those again and refills each point's temperatures, pressures and outlet
 * flow from the shared inputs, which are not stored per point. The two functions must list the
 * same fields: a field copied one way but not the other comes back at its default.
 */
#include "RunFigures.h"

RunFigures KeepFigures(const SizingRun& run) {
    RunFigures figures;
    figures.inputs = run.inputs;
    // The figures' points and the run's points are walked with the same index, so the run must
    // hold at least the figures' three points.
    for (std::size_t j = 0; j < figures.points.size(); ++j) {
        const ApplicationPoint& from = run.points[j];
        RunFigures::Point& to = figures.points[j];
        to.outletTemp = from.outletTemp.GetRawVal();
        to.hotFlow = from.hotFlow.GetRawVal();
        to.coldFlow = from.coldFlow.GetRawVal();
        to.hotKv = from.hotKv.GetRawVal();
        to.coldKv = from.coldKv.GetRawVal();
        to.totalKv = from.totalKv.GetRawVal();
        to.angle = from.angle.GetRawVal();
        to.actualColdFlow = from.actualColdFlow.GetRawVal();
        to.actualHotFlow = from.actualHotFlow.GetRawVal();
        to.coldPDrop = from.coldPDrop.GetRawVal();
        to.hotPDrop = from.hotPDrop.GetRawVal();
    }
    // Only the model's address is kept, so the figures point at the same catalogue object as the
    // run, and that object must outlive them.
    figures.recommended = run.recommended;
    figures.modelsTried = run.modelsTried;
    figures.actualFlow = run.actualFlow;
    figures.actualPDropCold = run.actualPDropCold;
    figures.actualPDropHot = run.actualPDropHot;
    figures.angle = run.angle;
    return figures;
}

std::unique_ptr<SizingRun> RestoreRun(const RunFigures& figures) {
    auto run = std::make_unique<SizingRun>();
    run->inputs = figures.inputs;
    const SizingInputs& in = figures.inputs;
    for (std::size_t j = 0; j < figures.points.size(); ++j) {
        const RunFigures::Point& from = figures.points[j];
        ApplicationPoint& to = run->points[j];
        to.outletTemp.SetRawVal(from.outletTemp);
        // Every point gets the same input temperatures, pressures and outlet flow, set as given.
        // This rebuilds the run bit for bit only when each point held its inputs unchanged, which
        // is the condition KeepFigures states.
        to.hotTemp.SetRawVal(in.hotTemp);
        to.coldTemp.SetRawVal(in.coldTemp);
        to.hotPressure.SetRawVal(in.hotPressure);
        to.coldPressure.SetRawVal(in.coldPressure);
        to.outletFlow.SetRawVal(in.outletFlow);
        to.hotFlow.SetRawVal(from.hotFlow);
        to.coldFlow.SetRawVal(from.coldFlow);
        to.hotKv.SetRawVal(from.hotKv);
        to.coldKv.SetRawVal(from.coldKv);
        to.totalKv.SetRawVal(from.totalKv);
        to.angle.SetRawVal(from.angle);
        to.actualColdFlow.SetRawVal(from.actualColdFlow);
        to.actualHotFlow.SetRawVal(from.actualHotFlow);
        to.coldPDrop.SetRawVal(from.coldPDrop);
        to.hotPDrop.SetRawVal(from.hotPDrop);
    }
    run->recommended = figures.recommended;
    run->modelsTried = figures.modelsTried;
    // recommendedText is not among the figures. It is derived again from the model's name, or from
    // kNoSuitableValve when no model was found, the same choice that ValveResult::Recommended
    // makes.
    run->recommendedText = figures.recommended != nullptr ? figures.recommended->name : kNoSuitableValve;
    run->actualFlow = figures.actualFlow;
    run->actualPDropCold = figures.actualPDropCold;
    run->actualPDropHot = figures.actualPDropHot;
    run->angle = figures.angle;
    return run;
}
