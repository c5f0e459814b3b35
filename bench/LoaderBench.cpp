// Speed of opening a module: the whole load of the large demo city, from the load screen's start
// to "Поехали:-)", with each step's share reported as a counter (milliseconds).
// The city is written by: cmake --build <build> --target quelto_demo_large
#include "LargeCity.h"

#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "map/Plentor.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

void BM_LoadLargeCity(benchmark::State& state) {
    const QString name = kLargeCityName;
    const QString dir = largeProgramDir();
    if (!QFile::exists(dir + QStringLiteral("DataA/") + name + QStringLiteral(".dat"))) {
        state.SkipWithError("no large demo city: build the target quelto_demo_large");
        return;
    }
    TDataModule3 data;
    TFormMain main{&data};
    TFormLoad load(data, *main.Map, main.LangMessages, main);
    main.ProgramDir = dir;
    main.TempDir = dir + QStringLiteral("bench-temp/");
    main.UserDataDir = dir + QStringLiteral("bench-user/");
    QString failure;
    main.ShowMessage = [&failure](const QString& text) { failure = text; };
    main.WordSearch = std::make_unique<SearchEngine>(dir + QStringLiteral("zal.mcr"), [](const QString&) {});
    main.LoadCityFile();
    std::map<QString, double> stepMs;
    for (auto _ : state) {
        QEventLoop loop;
        bool loaded = false;
        QObject::connect(&load, &TFormLoad::Finished, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        load.StartLoad(name, TModuleKind::City);
        loop.exec();
        if (!loaded) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        for (const TFormLoad::TStepTime& t : load.StepTimes) {
            stepMs[t.What] += double(t.Nanoseconds) / 1e6;
        }
    }
    for (const auto& [what, ms] : stepMs) {
        state.counters[what.toStdString()] = benchmark::Counter(ms / double(state.iterations()));
    }
    state.counters["map objects"] = main.Map->ObjectCount();
    state.counters["indexed firms"] = double(main.WordSearch->Documents().size());
}
BENCHMARK(BM_LoadLargeCity)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
