// What the developer waits for when the developer phrase of the telephone search rebuilds the
// synonym table from the firms' aliases of the large demo city (50,000 firms).
#include "LargeCity.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RebuildAliases(benchmark::State& state) {
    LargeCity* city = largeCity(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->main;
    main.ShowMessage = [](const QString&) {};
    for (auto _ : state) {
        if (!main.developerTools().RebuildAliases()) {
            state.SkipWithError("the aliases could not be rebuilt");
            break;
        }
    }
}
BENCHMARK(BM_RebuildAliases)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
