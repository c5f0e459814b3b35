// What the user waits for in the mini-map of the large demo city as the main window has it, at
// 300 x 300: the whole city rendered into the overview (once per request, however many come in one
// turn), the frame drawn after a scroll step, and the traffic arrows set after a load.
#include "LargeCity.h"

#include "app/FormSmView.h"
#include "map/SmallPreView.h"
#include "mapui/MapLayerSwitches.h"

#include <benchmark/benchmark.h>

namespace {

TSmallPreView* overview(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return nullptr;
    }
    TFormSmView& window = *c->main.FormSmView;
    window.resize(300, 300);
    TSmallPreView& view = *window.SmallPreView;
    view.resize(300, 300);
    // The overview the loader linked, with the detail level of the mini-map window.
    if (view.Map() != c->main.Map) {
        state.SkipWithError("the loader did not link the mini-map");
        return nullptr;
    }
    return &view;
}

void BM_RenderPreview(benchmark::State& state) {
    TSmallPreView* view = overview(state);
    if (!view) {
        return;
    }
    int drawn = 0;
    for (auto _ : state) {
        // Three requests of one turn (a zoom with a highlighted route asks that often): one render.
        view->UpdatePreview();
        view->UpdatePreview();
        view->UpdatePreview();
        benchmark::DoNotOptimize(view->RenderedPicture().constBits());
    }
    view->OnFilteredObject = [&drawn](const TQOBMapObjectMem&, bool&) { ++drawn; };
    view->UpdatePreview();
    view->RenderedPicture();
    view->OnFilteredObject = nullptr;
    state.counters["chosen"] = drawn;
    state.counters["objects"] = view->Map()->ObjectCount();
}

void BM_DrawPreviewFrame(benchmark::State& state) {
    TSmallPreView* view = overview(state);
    if (!view) {
        return;
    }
    TPlentor& map = *view->Map();
    view->RenderedPicture();
    for (auto _ : state) {
        map.DrawPreviewFrame();
        benchmark::DoNotOptimize(view->Buffer().constBits());
    }
}

void BM_LoadNapravOption(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TMapLayerSwitches& layers = c->main.mapLayers();
    bool shown = false;
    for (auto _ : state) {
        shown = !shown;
        layers.LoadNapravOption(shown);
    }
}

} // namespace

BENCHMARK(BM_RenderPreview)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DrawPreviewFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_LoadNapravOption)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
