// File names for the reports of a schedule whose tags all read the same (all
// empty, say): each name must cost the same however many came before, so the
// fitted complexity reads N, not N^2.
#include "FileNames.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_RepeatedTag(benchmark::State& state) {
    for (auto _ : state) {
        UniqueFileNames names;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            benchmark::DoNotOptimize(names.Take({}));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RepeatedTag)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

} // namespace

BENCHMARK_MAIN();
