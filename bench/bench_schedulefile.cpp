// Opening a schedule of 10,000 valves for editing: the file read whole and
// every valve sized for the table, as the window does.
#include "ScheduleFile.h"
#include "UnitScheme.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The rows match the plain schedule, plus a units column that is always Metric and an application
// column cycling over 40 loops. For example, row 45 reads "Loop 5".
std::FILE* MakeSchedule(long rows) {
    std::FILE* file = std::tmpfile();
    std::fputs("tag,units,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,outlet-min,"
               "outlet-normal,outlet-max,application\n",
               file);
    for (long i = 0; i < rows; ++i) {
        // Spread over the catalogue: flows from 10 to ~8000 lpm, a few supply conditions.
        const double flow = 10.0 + static_cast<double>(i % 800) * 10.0;
        const int cold = 10 + static_cast<int>(i % 7);
        const int hot = 70 + static_cast<int>(i % 11);
        std::fprintf(file, "TCV-%ld,Metric,%d,%d,35,%d,%d,30,%.1f,%d,%d,%d,Loop %ld\n", i,
                     3 + static_cast<int>(i % 5), cold, 4 + static_cast<int>(i % 3), hot, flow, cold + 20,
                     cold + 30, hot - 10, i % 40);
    }
    return file;
}

// Only reading is timed here, with no sizing. The rewind matters because a second read would
// otherwise start at the end of the file.
void BM_ReadSchedule(benchmark::State& state) {
    std::FILE* schedule = MakeSchedule(state.range(0));
    std::string error;
    for (auto _ : state) {
        std::rewind(schedule);
        benchmark::DoNotOptimize(ReadScheduleFile(schedule, error));
    }
    // Items are rows, so the reported rate reads as valves per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::fclose(schedule);
}
BENCHMARK(BM_ReadSchedule)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every row is read and then sized with the metric scheme. The results vector is reserved to the
// row count, so its growth is not part of the time.
void BM_OpenAndSizeSchedule(benchmark::State& state) {
    std::FILE* schedule = MakeSchedule(state.range(0));
    std::string error;
    for (auto _ : state) {
        std::rewind(schedule);
        const std::optional<ScheduleFile> file = ReadScheduleFile(schedule, error);
        std::vector<ValveResult> results;
        results.reserve(file->rows.size());
        for (const ScheduleRow& row : file->rows)
            results.push_back(SizeScheduleRow(row, MetricScheme()));
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::fclose(schedule);
}
BENCHMARK(BM_OpenAndSizeSchedule)->Arg(10000)->Unit(benchmark::kMillisecond);

// The file is read once before the loop, so only turning the rows back into text is timed.
void BM_SaveSchedule(benchmark::State& state) {
    std::FILE* schedule = MakeSchedule(state.range(0));
    std::string error;
    std::rewind(schedule);
    const std::optional<ScheduleFile> file = ReadScheduleFile(schedule, error);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScheduleFileText(*file));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::fclose(schedule);
}
BENCHMARK(BM_SaveSchedule)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
