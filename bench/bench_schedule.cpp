// A valve schedule of 100,000 rows, sized and written as CSV, start to end.
#include "ScheduleRunner.h"
#include "UnitScheme.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Drops are fixed at 35 and 30, and the outlet temperatures follow the supply. For example, row 3
// has cold 13 and hot 73, which gives outlet min 33, normal 43 and max 63.
std::FILE* MakeSchedule(long rows) {
    std::FILE* file = std::tmpfile();
    std::fputs(
        "tag,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,outlet-min,outlet-normal,"
        "outlet-max\n",
        file);
    for (long i = 0; i < rows; ++i) {
        // Spread over the catalogue: flows from 10 to ~8000 lpm, a few supply conditions.
        const double flow = 10.0 + static_cast<double>(i % 800) * 10.0;
        const int cold = 10 + static_cast<int>(i % 7);
        const int hot = 70 + static_cast<int>(i % 11);
        std::fprintf(file, "TCV-%ld,%d,%d,35,%d,%d,30,%.1f,%d,%d,%d\n", i, 3 + static_cast<int>(i % 5), cold,
                     4 + static_cast<int>(i % 3), hot, flow, cold + 20, cold + 30, hot - 10);
    }
    return file;
}

// The output goes to /dev/null, so writing to disk is not timed. The result goes to DoNotOptimize
// so that the call is kept.
void BM_Schedule(benchmark::State& state) {
    std::FILE* schedule = MakeSchedule(state.range(0));
    std::FILE* sink = std::fopen("/dev/null", "w");
    ScheduleOptions options;
    options.defaultScheme = &MetricScheme();
    ScheduleError error;
    for (auto _ : state) {
        std::rewind(schedule);
        benchmark::DoNotOptimize(RunSchedule(schedule, sink, options, error));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::fclose(schedule);
    std::fclose(sink);
}
BENCHMARK(BM_Schedule)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
