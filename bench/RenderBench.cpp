// What the user waits for when a map window draws a city: the generated city of 200,000 objects
// (40 x 40 km) rendered into a 1920 x 1080 buffer, on the plain and on the smooth path, at street
// level, in 3D and whole, a scroll step of 20 pixels and a blink tick; and the street-level view
// drawn by a renderer of its own into a picture, as an export draws it. Every benchmark runs on
// the city as generated and on one with a denser centre (about 5,000 objects in a street-level
// view of it); the counters say what was drawn.
#include "CityMapGenerator.h"

#include "map/MapRenderer.h"
#include "map/Plentor.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One map window per city, kept for all benchmarks (generating a city takes a while) and closed
// before the application: a window may not outlive it.
std::map<bool, std::unique_ptr<TPlentor>> cities;

TPlentor& city(bool dense) {
    std::unique_ptr<TPlentor>& map = cities[dense];
    if (!map) {
        map = std::make_unique<TPlentor>();
        map->resize(kWidth, kHeight);
        CityMapPlan plan;
        if (dense) {
            plan.Spread = 0.18;
        }
        generateCityMap(*map, plan);
        map->SetUseIndex(true);
    }
    return *map;
}

enum View { StreetLevel, View3D, WholeCity };

// The main window's settings: 3D from scale 20 at 70 degrees, detail 6, high-quality smoothing.
TPlentor& setUp(benchmark::State& state, View view) {
    const bool smooth = state.range(0) != 0;
    TPlentor& map = city(state.range(1) != 0);
    map.StopBlink();
    tQobMapOptions& o = map.Options();
    o.SetUseGDIPlus(smooth);
    o.SetAntiAliasing(qobSmoothingModeHighQuality);
    o.SetView3D(view == View3D);
    o.SetView3DAngle(70);
    o.SetMinScale3D(20);
    o.SetObjectView(4);
    o.SetMinScaleAddress(299);
    if (view == WholeCity) {
        const TMapExtent e = map.MapExtent();
        map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    } else {
        map.CenterAt(0, 0, view == View3D ? 35 : 100);
    }
    map.RenderedBuffer();
    state.SetLabel(std::string(smooth ? "smooth" : "plain") + (state.range(1) ? ", dense city" : ", city"));
    return map;
}

// What one render of the view draws, by object type.
void countDrawn(benchmark::State& state, TPlentor& map) {
    int all = 0, polygons = 0, lines = 0, texts = 0;
    map.OnPaintObject = [&](const TQOBMapObjectMem& o, std::uint8_t&, QPen&, QBrush&) {
        ++all;
        polygons += o.ObjectType == cPolygon;
        lines += o.ObjectType == cLine;
        texts += o.ObjectType == cText;
    };
    map.RedrawPending = true;
    map.RedrawMap();
    map.OnPaintObject = nullptr;
    state.counters["drawn"] = all;
    state.counters["polygons"] = polygons;
    state.counters["lines"] = lines;
    state.counters["texts"] = texts;
}

void fullRender(benchmark::State& state, View view) {
    TPlentor& map = setUp(state, view);
    for (auto _ : state) {
        map.RedrawPending = true;
        map.RedrawMap();
        benchmark::DoNotOptimize(map.Buffer().constBits());
    }
    countDrawn(state, map);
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
    TPlentor& map = setUp(state, StreetLevel);
    int step = 0;
    for (auto _ : state) {
        map.ScrollMap((step++ / 8) % 2 == 0 ? 2 : 0, 20, 0);
        benchmark::DoNotOptimize(map.Buffer().constBits());
    }
}

// A few houses blink at street level; after the first two ticks both pictures are kept and a
// tick only swaps them.
void BM_BlinkTick(benchmark::State& state) {
    TPlentor& map = setUp(state, StreetLevel);
    map.SelectVisibleObjects(map.LayerLists(), true, -100, -100, 100, 100, false);
    std::vector<int> houses;
    for (int i : map.LayerLists().Flat[std::size_t(layerSlot(0))]) {
        if (map.Objects()[std::size_t(i)].ObjectType == cPolygon && houses.size() < 3) {
            houses.push_back(i);
        }
    }
    map.SetBlinkObjects(houses);
    map.BlinkTimerTimer();
    map.BlinkTimerTimer();
    for (auto _ : state) {
        map.BlinkTimerTimer();
        benchmark::DoNotOptimize(map.Buffer().constBits());
    }
    map.StopBlink();
    state.counters["blinking"] = double(houses.size());
}

// The window's view drawn into a picture by a renderer with no back buffer and no host drawings:
// what a picture export of the view costs.
void BM_PictureStreetLevel(benchmark::State& state) {
    TPlentor& map = setUp(state, StreetLevel);
    MapRenderer renderer;
    const MapRenderView view = map.RenderView();
    const MapRenderScene scene = mapRenderScene(map);
    TLayerLists lists;
    QImage picture = renderer.toImage(view, scene);
    for (auto _ : state) {
        renderer.renderInto(picture, view, scene, lists);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// Both paths on both cities.
void cases(benchmark::internal::Benchmark* b) {
    for (int dense : {0, 1}) {
        for (int smooth : {0, 1}) {
            b->Args({smooth, dense});
        }
    }
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_StreetLevel)->Apply(cases);
BENCHMARK(BM_View3D)->Apply(cases);
BENCHMARK(BM_WholeCity)->Apply(cases);
BENCHMARK(BM_ScrollStep)->Apply(cases);
BENCHMARK(BM_BlinkTick)->Apply(cases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureStreetLevel)->Apply(cases);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cities.clear();
    return 0;
}
