#pragma once

#include "SizingEngine.h"

#include <array>
#include <memory>

// What a sizing run computed, as plain numbers: a few hundred bytes, where the
// run itself holds its points as fifty-one dimensioned values. A schedule
// keeps these for every valve and lays a run out again from them, bit for
// bit, when a valve's notes, results or documents are wanted, instead of
// sizing it a second time.
struct RunFigures {
    SizingInputs inputs;
    // The figures of a point that are not among the inputs.
    struct Point {
        double outletTemp = 0.0;
        double hotFlow = 0.0;
        double coldFlow = 0.0;
        double hotKv = 0.0;
        double coldKv = 0.0;
        double totalKv = 0.0;
        double angle = 0.0;
        double actualColdFlow = 0.0;
        double actualHotFlow = 0.0;
        double coldPDrop = 0.0;
        double hotPDrop = 0.0;
    };
    std::array<Point, 3> points{};
    const f3valve* recommended = nullptr;
    int modelsTried = 0;
    double actualFlow = 0.0;
    double actualPDropCold = 0.0;
    double actualPDropHot = 0.0;
    double angle = 0.0;
};

// The figures of a run whose inputs were entries of a design case: values
// within every point's range, so each point holds its inputs as given.
RunFigures KeepFigures(const SizingRun& run);
// The run again, every value as it was.
std::unique_ptr<SizingRun> RestoreRun(const RunFigures& figures);
