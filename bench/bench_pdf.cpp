// PDF data sheets: one sheet from a design case, and a 1,000-valve schedule
// into one document, start to end as tervex-size --schedule S --pdf FILE does.
#include "DataSheetPdf.h"
#include "DesignCase.h"
#include "PdfModule.h"
#include "ScheduleRunner.h"
#include "ScheduleSheetsWriter.h"
#include "SizeCase.h"
#include "UnitScheme.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Each iteration builds a default metric design case, sizes it, builds the report model from the
// run and the company page, and lays it out as an A4 PDF. The case is made inside the loop, so its
// construction is timed too.
void BM_DataSheet(benchmark::State& state) {
    const CompanyTexts company{"Calorifier mixing loop", "J. Smith",      "Acme Process Ltd",
                               "1 Works Road",           "Leeds",         "R. Contact",
                               "0113 4960000",           "r@example.com", "13 Dec 2026"};
    for (auto _ : state) {
        DesignCase entries(MetricScheme());
        const CaseOutcome outcome = SizeCase(entries);
        const ReportModel model =
            BuildReportModel(*outcome.run, CaseReportSource(entries, *outcome.run, MetricScheme(), company));
        benchmark::DoNotOptimize(DataSheetPdf(model, SheetPageSize::A4));
    }
}
BENCHMARK(BM_DataSheet)->Unit(benchmark::kMillisecond);

// The caller gets the temporary file back positioned at its end and must rewind it before reading.
// As a worked row, i = 12 gives TCV-12 with cold pressure 5, cold temp 15, hot temp 71 and flow
// 130.0.
std::FILE* MakeSchedule(long rows) {
    std::FILE* file = std::tmpfile();
    std::fputs("tag,cold-pressure,cold-temp,hot-temp,flow\n", file);
    for (long i = 0; i < rows; ++i) {
        // Every model of the catalogue, a few supplies, and now and then no suitable valve.
        std::fprintf(file, "TCV-%ld,%d,%d,%d,%.1f\n", i, 3 + static_cast<int>(i % 5),
                     10 + static_cast<int>(i % 7), 70 + static_cast<int>(i % 11),
                     10.0 + static_cast<double>(i % 800) * 10.0);
    }
    return file;
}

// Each valve that RunSchedule sizes reaches the writer through onValve, and all the collected
// sheets go into one PDF in a temporary folder. The CSV output is sent to /dev/null.
void BM_ScheduleDocument(benchmark::State& state) {
    std::FILE* schedule = MakeSchedule(state.range(0));
    std::FILE* sink = std::fopen("/dev/null", "w");
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("schedule.pdf")).toStdString();
    ScheduleError error;
    for (auto _ : state) {
        // Without the rewind, every pass after the first would find the schedule already at its
        // end.
        std::rewind(schedule);
        ScheduleSheetsWriter document(CompanyTexts{});
        ScheduleOptions options;
        options.defaultScheme = &MetricScheme();
        options.onValve = [&document](const ScheduleRecord& record, const ValveResult& result) {
            document.Add(record, result);
        };
        RunSchedule(schedule, sink, options, error);
        document.Write(path, SheetPageSize::A4, LinkedPdfModule());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::fclose(schedule);
    std::fclose(sink);
}
BENCHMARK(BM_ScheduleDocument)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// A QGuiApplication exists before any benchmark runs. The platform is offscreen unless the
// environment names another, so no display is needed.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
