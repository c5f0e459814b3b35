// What the user waits for with the main window's map tools under the mouse on the large demo city
// at 1920 x 1080: one move of a region outline over a district-sized region, one step of an object
// dragged at street level (editing switched on, as a host that edits has it) and one step of
// dragging the map there.
#include "LargeCity.h"

#include "map/MouseGesture.h"
#include "map/Plentor.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// About as many objects as a district of the city holds.
constexpr int kDistrictObjects = 10000;

void send(TPlentor& map, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), map.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&map, &e);
}

TPlentor* setUp(benchmark::State& state) {
    LargeCity* c = largeCity(state, QSize(kWidth + 400, kHeight + 300));
    if (!c) {
        return nullptr;
    }
    TPlentor& map = *c->main.Map;
    map.resize(kWidth, kHeight);
    return &map;
}

std::vector<TQobMapPoint> square(TQobMapPoint c, float half) {
    return {{c.X - half, c.Y - half},
            {c.X + half, c.Y - half},
            {c.X + half, c.Y + half},
            {c.X - half, c.Y + half}};
}

// A square round the city's middle that holds about a district's worth of objects.
std::vector<TQobMapPoint> districtRegion(TPlentor& map) {
    const TMapExtent& e = map.MapExtent();
    const TQobMapPoint mid{(e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2};
    float low = 0, high = std::max(e.MaxX - e.MinX, e.MaxY - e.MinY);
    for (int step = 0; step < 30; ++step) {
        const float half = (low + high) / 2;
        map.SelectInRegion(square(mid, half));
        (int(map.SelectedObjects.size()) < kDistrictObjects ? low : high) = half;
    }
    return square(mid, high);
}

void BM_RegionMove(benchmark::State& state) {
    TPlentor* m = setUp(state);
    if (!m) {
        return;
    }
    TPlentor& map = *m;
    map.SetUseIndex(state.range(0) != 0);
    const std::vector<TQobMapPoint> region = districtRegion(map);
    // With room round it, so that its corners lie clear of the window's edge zones.
    const float pad = (region[2].X - region[0].X) / 8;
    map.ZoomToRect(region[0].X - pad, region[0].Y - pad, region[2].X + pad, region[2].Y + pad);
    map.SetInstrument(iRegion);
    map.Gesture().LastButton = Qt::LeftButton;
    map.RenderedBuffer();
    // The outline is clicked to its last corner, which then follows the pointer.
    map.RegionPath = region;
    TQobMapPoint last = region[3];
    map.MapToScreen(last.X, last.Y);
    const QPoint corner(int(last.X), int(last.Y));
    std::size_t selected = 0;
    int shift = 0;
    for (auto _ : state) {
        send(map, QEvent::MouseMove, Qt::NoButton, corner + QPoint(shift, -shift));
        selected += map.SelectedObjects.size();
        shift = 2 - shift;
    }
    state.counters["selected"] = double(selected) / double(state.iterations());
    state.counters["objects"] = map.ObjectCount();
    state.SetLabel(state.range(0) ? "grid index" : "no grid index");
    map.SetInstrument(iPick);
    map.SetUseIndex(false);
}
BENCHMARK(BM_RegionMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The house nearest the middle of the city.
int middleHouse(TPlentor& map) {
    const TMapExtent& e = map.MapExtent();
    const double mx = (e.MinX + e.MaxX) / 2, my = (e.MinY + e.MaxY) / 2;
    int best = -1;
    double nearest = 1e30;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        const TAddressBlock* a = o.address();
        if (!a || a->House.Length == 0 || o.ObjectType != cPolygon || !map.KindVisible(o.Kind)) {
            continue;
        }
        const double d =
            std::hypot((o.Frame[0].X + o.Frame[2].X) / 2 - mx, (o.Frame[0].Y + o.Frame[2].Y) / 2 - my);
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

void BM_ObjectDragStep(benchmark::State& state) {
    TPlentor* m = setUp(state);
    if (!m) {
        return;
    }
    TPlentor& map = *m;
    const int house = middleHouse(map);
    if (house < 0) {
        state.SkipWithError("no house found");
        return;
    }
    const TQOBMapObjectMem& o = map.Objects()[std::size_t(house)];
    TQobMapPoint c{(o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2};
    map.CenterAt(c.X, c.Y, map.ScaleFind());
    map.RenderedBuffer();
    map.Options().SetmpEdit(true);
    map.SetInstrument(iPick);
    map.MapToScreen(c.X, c.Y);
    const QPoint at(int(c.X), int(c.Y));
    send(map, QEvent::MouseButtonPress, Qt::LeftButton, at);
    send(map, QEvent::MouseMove, Qt::LeftButton, at + QPoint(5, 0));
    bool out = true;
    for (auto _ : state) {
        send(map, QEvent::MouseMove, Qt::LeftButton, at + QPoint(out ? 15 : 5, out ? 6 : 0));
        out = !out;
    }
    send(map, QEvent::MouseMove, Qt::LeftButton, at);
    send(map, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    map.Options().SetmpEdit(false);
    state.counters["scale"] = map.Scale();
}
BENCHMARK(BM_ObjectDragStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DragMapStep(benchmark::State& state) {
    TPlentor* m = setUp(state);
    if (!m) {
        return;
    }
    TPlentor& map = *m;
    const int house = middleHouse(map);
    const TQOBMapObjectMem& o = map.Objects()[std::size_t(std::max(house, 0))];
    map.CenterAt((o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2, map.ScaleFind());
    map.SetInstrument(iDragMap);
    map.RenderedBuffer();
    const QPoint at(kWidth / 2, kHeight / 2);
    send(map, QEvent::MouseButtonPress, Qt::LeftButton, at);
    bool out = true;
    for (auto _ : state) {
        send(map, QEvent::MouseMove, Qt::LeftButton, at + QPoint(out ? 12 : 0, out ? 8 : 0));
        out = !out;
    }
    send(map, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    map.SetInstrument(iPick);
    state.counters["scale"] = map.Scale();
}
BENCHMARK(BM_DragMapStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
