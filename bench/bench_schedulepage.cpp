// The schedule page with 10,000 valves: opened, sized and painted; a page of
// scrolling; one entry typed and its valve sized again. And what a valve of a
// long schedule costs in memory once opened (run that one alone, with
// --benchmark_filter=Memory: the peak it reads is the whole process's).
#include "FileDialogs.h"
#include "FrozenColumnsView.h"
#include "MessageBoxes.h"
#include "ScheduleFile.h"
#include "ScheduleHost.h"
#include "SchedulePage.h"
#include "ScheduleTableModel.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Nothing asked: the benchmark opens, scrolls and types only.
class QuietHost : public ScheduleHost, private MessageBoxes, private FileDialogs {
public:
    ScheduleRow CurrentCase() const override { return {}; }
    void ShowCase(const ScheduleRow&) override {}
    CompanyTexts CompanyPage() const override { return {}; }
    std::string TemplatePath() const override { return {}; }
    // The host acts as its own message boxes and file dialogs through private bases, and the page
    // reaches them only through these two calls.
    MessageBoxes& Messages() override { return *this; }
    FileDialogs& Dialogs() override { return *this; }
    void ShowSchedule() override {}

private:
    void ShowMessage(const QString&) override {}
    // Errors alone are printed, so a benchmark whose file fails to open still shows why.
    void ShowError(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    // Discard means a question about unsaved changes never waits while the same file is reopened
    // each pass.
    SaveChoice AskToSave(const QString&) override { return SaveChoice::Discard; }
    ChangedFileChoice AskChangedFile(const QString&) override { return ChangedFileChoice::Overwrite; }
    bool AskText(const QString&, QString&) override { return false; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

// This is a named file rather than a tmpfile, because the page opens by path. The rows are the
// same as the other schedules, without an application column.
QString MakeSchedule(const QTemporaryDir& dir, long rows) {
    const QString path = dir.filePath(QStringLiteral("schedule.csv"));
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
    std::fputs("tag,units,cold-pressure,cold-temp,cold-drop,hot-pressure,hot-temp,hot-drop,flow,outlet-min,"
               "outlet-normal,outlet-max\n",
               file);
    for (long i = 0; i < rows; ++i) {
        const double flow = 10.0 + static_cast<double>(i % 800) * 10.0;
        const int cold = 10 + static_cast<int>(i % 7);
        const int hot = 70 + static_cast<int>(i % 11);
        std::fprintf(file, "TCV-%ld,Metric,%d,%d,35,%d,%d,30,%.1f,%d,%d,%d\n", i, 3 + static_cast<int>(i % 5),
                     cold, 4 + static_cast<int>(i % 3), hot, flow, cold + 20, cold + 30, hot - 10);
    }
    std::fclose(file);
    return path;
}

// Members are built in declaration order: dir exists before path is written into it, and host
// exists before the page that is given it.
struct Fixture {
    QTemporaryDir dir;
    QuietHost host;
    SchedulePage page{host};
    QString path;

    explicit Fixture(long rows) : path(MakeSchedule(dir, rows)) {
        page.resize(630, 470);
        page.show();
    }
    // Every call opens the file again, so a loop of Open times full reopens.
    void Open() {
        page.OpenFile(path);
        Paint(); // lays the view out too
    }
    void Paint() {
        page.View()->viewport()->repaint();
        QCoreApplication::processEvents();
    }
};

void BM_OpenSizeAndShow(benchmark::State& state) {
    Fixture fixture(state.range(0));
    for (auto _ : state)
        fixture.Open();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenSizeAndShow)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same with the table sorted by tag, which sorts every valve again.
void BM_OpenSortedByTag(benchmark::State& state) {
    Fixture fixture(state.range(0));
    fixture.page.View()->sortByColumn(ScheduleTableModel::Tag, Qt::DescendingOrder);
    for (auto _ : state)
        fixture.Open();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenSortedByTag)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ScrollAPage(benchmark::State& state) {
    Fixture fixture(state.range(0));
    fixture.Open();
    QScrollBar* bar = fixture.page.View()->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // The scroll moves one page per pass and wraps. With a maximum of 1000 and a page step of
        // 300, the values run 0, 300, 600, 900, and then 1200 % 1001 = 199.
        bar->setValue((step++ * bar->pageStep()) % (bar->maximum() + 1));
        fixture.Paint();
    }
}
BENCHMARK(BM_ScrollAPage)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TypeAnEntry(benchmark::State& state) {
    Fixture fixture(state.range(0));
    fixture.Open();
    fixture.page.View()->sortByColumn(ScheduleTableModel::Flow, Qt::AscendingOrder);
    QAbstractItemModel* table = fixture.page.View()->model();
    // The entry is the flow column of the middle row, as the table stands after sorting by flow.
    const QModelIndex flow =
        table->index(table->rowCount() / 2, ScheduleTableModel::FirstEntry + int(Entry::OutFlow));
    int n = 0;
    for (auto _ : state) {
        // Alternating 100 and 500 makes each pass a real change, so the valve is sized again every
        // time.
        table->setData(table->index(flow.row(), flow.column()), QString::number(100 + (n++ % 2) * 400));
        fixture.Paint();
    }
    fixture.page.UndoStack()->clear();
}
BENCHMARK(BM_TypeAnEntry)->Arg(10000)->Unit(benchmark::kMillisecond);

// The second field of /proc/self/statm is the count of resident pages, and it is multiplied by the
// page size to give bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double PeakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes, hence the 1024. It is the peak since the process began, so
    // benchmarks run earlier raise it too.
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// Opened, shown and its status counted (failed rows, repeated tags), as the
// window does: the growth of the peak resident set, a row.
void BM_OpenMemoryPerRow(benchmark::State& state) {
    Fixture fixture(state.range(0));
    // Painting once before the measurement puts the window's own memory into before, so it is not
    // counted per row.
    fixture.Paint();
    const double before = ResidentBytes();
    for (auto _ : state)
        fixture.Open();
    state.counters["peak_bytes_per_row"] =
        (PeakResidentBytes() - before) / static_cast<double>(state.range(0));
    state.counters["bytes_per_row"] = (ResidentBytes() - before) / static_cast<double>(state.range(0));
}
// One million rows with one iteration, so each counter is a single difference divided by the row
// count.
BENCHMARK(BM_OpenMemoryPerRow)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

// Always offscreen, so the widgets paint without a display. A QApplication is used because the
// page is made of widgets.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
