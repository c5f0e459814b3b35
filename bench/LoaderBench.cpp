// What the user waits for when opening a module from the module menu: the whole load of the
// large demo city, from the load screen's start to "Поехали:-)", with each step's share reported
// as a counter (milliseconds): the first open of a catalogue, which builds its word index, and the
// opens after it, which read the kept index.
// The city is written by: cmake --build <build> --target quelto_demo_large
#include "LargeCity.h"
#include "ModuleOpen.h"

#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "map/Plentor.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Opens the large city as the module menu does, `state` times; `keepIndex` false removes the kept
// word index before each open, as a changed catalogue would.
void loadLargeCity(benchmark::State& state, bool keepIndex) {
    const QString name = kLargeCityName;
    const QString dir = largeProgramDir();
    if (!QFile::exists(dir + QStringLiteral("DataA/") + name + QStringLiteral(".dat"))) {
        state.SkipWithError("no large demo city: build the target quelto_demo_large");
        return;
    }
    TBenchModuleOpen opened(dir);
    TFormMain& main = opened.main;
    const QString& failure = opened.failure;
    const QString keptIndex = main.UserDataDir + QStringLiteral("wordindex");
    const auto open = [&] { return opened.open(name); };
    // The open that keeps the index, before the opens measured.
    if (keepIndex && !open()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    std::map<QString, double> stepMs;
    for (auto _ : state) {
        if (!keepIndex) {
            state.PauseTiming();
            QDir(keptIndex).removeRecursively();
            state.ResumeTiming();
        }
        if (!open()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        for (const TFormLoad::TStepTime& t : opened.load.StepTimes) {
            stepMs[t.What] += double(t.Nanoseconds) / 1e6;
        }
    }
    for (const auto& [what, ms] : stepMs) {
        state.counters[what.toStdString()] = benchmark::Counter(ms / double(state.iterations()));
    }
    state.counters["map objects"] = main.Map->ObjectCount();
    state.counters["indexed firms"] = double(main.Session.WordSearch->Documents().size());
}
void BM_LoadLargeCity(benchmark::State& state) {
    loadLargeCity(state, false);
}
BENCHMARK(BM_LoadLargeCity)->Unit(benchmark::kMillisecond)->Iterations(3);

// A second and later open: the city was opened once before, so its word index is read back.
void BM_LoadLargeCityAgain(benchmark::State& state) {
    loadLargeCity(state, true);
}
BENCHMARK(BM_LoadLargeCityAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
