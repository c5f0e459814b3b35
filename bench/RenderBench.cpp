// Rendering speed of the map window on a generated city of 200,000 objects into a 1920 x 1080
// buffer, on the plain and on the smooth path: full renders at street level, in 3D and of the
// whole city, a scroll step of 20 pixels and a blink tick.
#include "RenderCity.h"

#include "map/Plentor.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One map window over the city, kept for all benchmarks (generating the city takes a while).
TPlentor& city() {
    static std::unique_ptr<TPlentor> map = [] {
        auto m = std::make_unique<TPlentor>();
        m->resize(kWidth, kHeight);
        generateRenderCity(*m);
        return m;
    }();
    return *map;
}

enum View { StreetLevel, View3D, WholeCity };

void setUp(TPlentor& map, View view, bool smooth) {
    map.StopBlink();
    tQobMapOptions& o = map.Options();
    o.SetUseGDIPlus(smooth);
    o.SetAntiAliasing(qobSmoothingModeHighQuality);
    o.SetView3D(view == View3D);
    o.SetView3DAngle(70);
    o.SetMinScale3D(20);
    o.SetMinScaleAddress(299);
    if (view == WholeCity) {
        const TMapExtent e = map.MapExtent();
        map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    } else {
        map.CenterAt(0, 0, view == View3D ? 35 : 100);
    }
    map.RenderedBuffer();
}

int drawnObjects(const TPlentor& map) {
    int n = 0;
    for (const auto& l : map.LayerLists().Flat) {
        n += int(l.size());
    }
    for (const auto& l : map.LayerLists().Walls) {
        n += int(l.size());
    }
    return n;
}

void fullRender(benchmark::State& state, View view) {
    TPlentor& map = city();
    const bool smooth = state.range(0) != 0;
    setUp(map, view, smooth);
    for (auto _ : state) {
        map.RedrawPending = true;
        map.RedrawMap();
        benchmark::DoNotOptimize(map.Buffer().constBits());
    }
    state.SetLabel(smooth ? "smooth" : "plain");
    state.counters["objects"] = drawnObjects(map);
    state.counters["scale"] = map.Scale();
}

void BM_StreetLevel(benchmark::State& state) {
    fullRender(state, StreetLevel);
}

void BM_View3D(benchmark::State& state) {
    fullRender(state, View3D);
}

void BM_WholeCity(benchmark::State& state) {
    fullRender(state, WholeCity);
}

// Back and forth by 20 pixels: every step shifts the buffer and renders one strip.
void BM_ScrollStep(benchmark::State& state) {
    TPlentor& map = city();
    const bool smooth = state.range(0) != 0;
    setUp(map, StreetLevel, smooth);
    int step = 0;
    for (auto _ : state) {
        map.ScrollMap((step++ / 8) % 2 == 0 ? 2 : 0, 20, 0);
        benchmark::DoNotOptimize(map.Buffer().constBits());
    }
    state.SetLabel(smooth ? "smooth" : "plain");
}

// A few houses blink at street level; after the first two ticks both pictures are kept.
void BM_BlinkTick(benchmark::State& state) {
    TPlentor& map = city();
    const bool smooth = state.range(0) != 0;
    setUp(map, StreetLevel, smooth);
    map.SelectVisibleObjects(map.LayerLists(), true, -50, -50, 50, 50, false);
    std::vector<int> houses;
    for (int i : map.LayerLists().Flat[std::size_t(layerSlot(0))]) {
        houses.push_back(i);
    }
    houses.resize(std::min<std::size_t>(houses.size(), 3));
    map.SetBlinkObjects(houses);
    map.BlinkTimerTimer();
    map.BlinkTimerTimer();
    for (auto _ : state) {
        map.BlinkTimerTimer();
        benchmark::DoNotOptimize(map.Buffer().constBits());
    }
    map.StopBlink();
    state.SetLabel(smooth ? "smooth" : "plain");
    state.counters["blinking"] = double(houses.size());
}

} // namespace

BENCHMARK(BM_StreetLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlinkTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
