// What the user waits for when the main window's map of the large demo city at 1920 x 1080 is
// painted with its overlays: a paint with only the buffer, a paint with every overlay on (a
// 50-point measure line, the labelled guide grid at step 50, three objects selected by region with
// the handles of one, the lens band), and a lens move, which repaints only what the old and the
// new band cover.
#include "LargeCity.h"

#include "map/MouseGesture.h"
#include "map/Plentor.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

TPlentor* setUp(benchmark::State& state) {
    LargeCity* c = largeCity(state, QSize(kWidth + 400, kHeight + 300));
    if (!c) {
        return nullptr;
    }
    TPlentor& map = *c->main.Map;
    map.resize(kWidth, kHeight);
    const TMapExtent& e = map.MapExtent();
    map.CenterAt((e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2, map.ScaleFind());
    map.RenderedBuffer();
    return &map;
}

TQobMapPoint world(const TPlentor& map, int x, int y) {
    float wx = float(x), wy = float(y);
    map.ScreenToMap(wx, wy);
    return {wx, wy};
}

// The overlays of the mask on (1 measure line, 2 guide grid, 4 selection, 8 lens band), as a host
// that edits would have them all at once.
void showOverlays(TPlentor& map, int mask) {
    map.SetInstrument((mask & 1) ? iMeasure : iPick);
    map.MeasurePath.clear();
    for (int i = 0; i < 50; ++i) {
        map.MeasurePath.push_back(world(map, 40 + i * 36, 300 + (i % 2) * 400));
    }
    map.Options().SetmpGuideLines((mask & 2) != 0);
    map.SetGuideStepX(50);
    map.SetGuideStepY(50);
    map.Options().SetmpEdit(true);
    map.SelectedObjects.clear();
    for (int i = 0; (mask & 4) && i < map.ObjectCount() && map.SelectedObjects.size() < 3; ++i) {
        if (map.IsObjectVisible(map.Objects()[std::size_t(i)])) {
            map.SelectedObjects.push_back(i);
        }
    }
    if (!map.SelectedObjects.empty()) {
        map.EditObject(map.SelectedObjects.front());
        map.SetSelectedObject(true);
    }
    map.Gesture().EditMode = 0;
    map.Gesture().LensActive = (mask & 8) != 0;
    const TQobMapPoint a = world(map, 500, 200), b = world(map, 1400, 900);
    map.Gesture().LensStart = {a.X, a.Y};
    map.Gesture().LensEnd = {b.X, b.Y};
}

void hideEveryOverlay(TPlentor& map) {
    map.Gesture().LensActive = false;
    map.SetSelectedObject(false);
    map.SelectedObjects.clear();
    map.Options().SetmpEdit(false);
    map.Options().SetmpGuideLines(false);
    map.SetInstrument(iPick);
}

void BM_PaintBufferOnly(benchmark::State& state) {
    TPlentor* m = setUp(state);
    if (!m) {
        return;
    }
    hideEveryOverlay(*m);
    m->RenderedBuffer();
    for (auto _ : state) {
        m->repaint();
    }
}
BENCHMARK(BM_PaintBufferOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PaintEveryOverlay(benchmark::State& state) {
    TPlentor* m = setUp(state);
    if (!m) {
        return;
    }
    showOverlays(*m, int(state.range(0)));
    m->RenderedBuffer();
    for (auto _ : state) {
        m->repaint();
    }
    state.counters["selected"] = double(m->SelectedObjects.size());
    hideEveryOverlay(*m);
}
BENCHMARK(BM_PaintEveryOverlay)
    ->Arg(15)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void send(TPlentor& map, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), map.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&map, &e);
}

// One move of a large lens band and the paint it asks for.
void BM_LensMove(benchmark::State& state) {
    TPlentor* m = setUp(state);
    if (!m) {
        return;
    }
    TPlentor& map = *m;
    hideEveryOverlay(map);
    map.SetInstrument(iLinza);
    const QPoint start(300, 200);
    send(map, QEvent::MouseButtonPress, start);
    QCoreApplication::processEvents();
    bool out = true;
    for (auto _ : state) {
        send(map, QEvent::MouseMove, QPoint(out ? 1500 : 1480, out ? 900 : 880));
        QCoreApplication::processEvents();
        out = !out;
    }
    // Let go without zooming: the band ends where it began.
    send(map, QEvent::MouseMove, start);
    send(map, QEvent::MouseButtonRelease, start);
    map.SetInstrument(iPick);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_LensMove)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
