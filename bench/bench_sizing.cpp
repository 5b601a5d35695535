// Speed of one complete sizing run and of the angle search, with the plain
// step-by-step search beside it for comparison.
#include "SizingEngine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SizeValve(benchmark::State& state) {
    std::vector<std::string> listing;
    listing.reserve(64);
    for (auto _ : state) {
        listing.clear();
        auto run = SizeValve(SizingInputs{}, listing);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_SizeValve);

void BM_SizeValveNoSuitable(benchmark::State& state) {
    SizingInputs in;
    in.outletFlow = 500;
    std::vector<std::string> listing;
    listing.reserve(128);
    for (auto _ : state) {
        listing.clear();
        auto run = SizeValve(in, listing);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(BM_SizeValveNoSuitable);

// The three targets of the default case: ratios 0.5, 1 and 2.
constexpr double kTargets[] = {0.5, 1.0, 2.0};

// One angle search, by the table or by the plain stepped search.
void BM_FindAngleBy(benchmark::State& state, double (f3valve::*search)(double, double) const) {
    f3valve unit;
    unit.kvs = 1.0;
    const double target = kTargets[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize((unit.*search)(target, 1.0));
}
BENCHMARK_CAPTURE(BM_FindAngleBy, FindAngle, &f3valve::FindAngle)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_FindAngleBy, FindAngleStepwise, &f3valve::FindAngleStepwise)->DenseRange(0, 2);

} // namespace

BENCHMARK_MAIN();
