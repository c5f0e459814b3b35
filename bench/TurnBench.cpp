// What the user waits for when turning the map of the large demo city in the main window at
// 1920 x 1080: a turn button pressed and then the whole-map button, which turns the city back,
// each press up to the map painted again; and the two presses on their own.
// The city is written by: cmake --build <build> --target quelto_demo_large
#include "LargeCity.h"

#include "mapui/MapToolStrip.h"

#include <QCoreApplication>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

LargeCity* shownCity(benchmark::State& state) {
    return largeCity(state, QSize(1920, 1080));
}

// A press of the button as the user makes it, up to the map painted again.
void press(LargeCity& c, QToolButton* button) {
    button->click();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(c.main.Map->RenderedBuffer().constBits());
    c.main.Map->repaint();
}

void BM_TurnAndWholeMap(benchmark::State& state) {
    LargeCity* c = shownCity(state);
    if (!c) {
        return;
    }
    TMapToolStrip& tools = c->main.mapTools();
    for (auto _ : state) {
        press(*c, tools.Button_Rotate1);
        press(*c, tools.Button_CityAll);
    }
    state.counters["objects"] = c->main.Map->ObjectCount();
}
BENCHMARK(BM_TurnAndWholeMap)->Unit(benchmark::kMillisecond)->Iterations(4);

// One of the two presses on its own: the first turn of a map shown whole, or the whole-map button
// on a map turned once.
void BM_OnePress(benchmark::State& state, bool turn) {
    LargeCity* c = shownCity(state);
    if (!c) {
        return;
    }
    TMapToolStrip& tools = c->main.mapTools();
    for (auto _ : state) {
        if (!turn) {
            state.PauseTiming();
        }
        press(*c, tools.Button_Rotate1);
        turn ? state.PauseTiming() : state.ResumeTiming();
        press(*c, tools.Button_CityAll);
        if (turn) {
            state.ResumeTiming();
        }
    }
}
BENCHMARK_CAPTURE(BM_OnePress, Turn, true)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(BM_OnePress, WholeMapAfterTurn, false)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
