// What the user waits for on the main window's map of the large demo city: a click on a house,
// from the press to its hint, status line and firm list shown, and one wheel notch with its
// render.
#include "LargeCity.h"

#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "map/Plentor.h"
#include "mapui/MapStatus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Midpoint of Frame[0] and Frame[2], used both to rank houses by distance and to find the pixel to
// click.
TQobMapPoint centre(const TQOBMapObjectMem& o) {
    return {(o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2};
}

// Counts as a house only a visible polygon whose address has a street (StreetId >= 0) and a
// non-empty house number, and whose kind is neither 48 nor 58.
bool isHouse(const TPlentor& map, const TQOBMapObjectMem& o) {
    const TAddressBlock* a = o.address();
    return a && a->StreetId >= 0 && a->House.Length > 0 && o.ObjectType == cPolygon && o.Kind != 48 &&
           o.Kind != 58 && map.KindVisible(o.Kind);
}

// Two houses near the middle of the city, a few hundred units apart, so that clicks alternate
// between them and each lists its firms.
std::pair<int, int> twoHouses(TPlentor& map) {
    const TMapExtent& e = map.MapExtent();
    const TQobMapPoint mid{(e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2};
    // First pass: the house whose centre is nearest the middle of the map extent; first stays -1
    // when no object passes isHouse.
    int first = -1;
    double best = 1e30;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        if (!isHouse(map, o)) {
            continue;
        }
        const TQobMapPoint c = centre(o);
        const double d = std::hypot(c.X - mid.X, c.Y - mid.Y);
        if (d < best) {
            best = d;
            first = i;
        }
    }
    // Second pass: the nearest other house measured from the first one's centre, not from the
    // middle.
    int second = -1;
    best = 1e30;
    const TQobMapPoint a = centre(map.Objects()[std::size_t(first)]);
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        if (i == first || !isHouse(map, o)) {
            continue;
        }
        const TQobMapPoint c = centre(o);
        const double d = std::hypot(c.X - a.X, c.Y - a.Y);
        // The 60-unit floor keeps the two click targets apart. For example, a house 40 units away
        // is skipped, and one at 150 wins over one at 300.
        if (d > 60 && d < best) {
            best = d;
            second = i;
        }
    }
    return {first, second};
}

// For a release the held buttons are NoButton; for a press or move they are the button itself.
// sendEvent delivers the event before returning, so the handlers have run when press returns.
void press(QWidget* w, Qt::MouseButton button, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// MapToScreen converts the centre in place with the current view, so it has to run after the view
// has been set. The result is truncated to whole pixels.
QPoint pixelOf(TPlentor& map, const TQOBMapObjectMem& o) {
    TQobMapPoint c = centre(o);
    map.MapToScreen(c.X, c.Y);
    return QPoint(int(c.X), int(c.Y));
}

void BM_ClickOnHouse(benchmark::State& state) {
    // Without a city the benchmark returns without running.
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TPlentor& map = *c->main.Map;
    const auto [a, b] = twoHouses(map);
    if (a < 0 || b < 0) {
        state.SkipWithError("no two houses found");
        return;
    }
    const TQobMapPoint ca = centre(map.Objects()[std::size_t(a)]);
    const TQobMapPoint cb = centre(map.Objects()[std::size_t(b)]);
    // The view is centred on the midpoint of the two houses, and pa and pb below are taken from
    // this view.
    map.CenterAt((ca.X + cb.X) / 2, (ca.Y + cb.Y) / 2, 60);
    // The first render and any pending events are done here, before timing, so the first iteration
    // does not pay for them.
    map.RenderedBuffer();
    QCoreApplication::processEvents();
    const QPoint pa = pixelOf(map, map.Objects()[std::size_t(a)]);
    const QPoint pb = pixelOf(map, map.Objects()[std::size_t(b)]);
    // Clicks alternate between the two houses, so each iteration selects a different house from
    // the one before.
    bool onA = true;
    int listed = 0;
    for (auto _ : state) {
        const QPoint at = onA ? pa : pb;
        press(&map, Qt::LeftButton, QEvent::MouseButtonPress, at);
        press(&map, Qt::LeftButton, QEvent::MouseButtonRelease, at);
        // The explanation runs from the event loop, then the hint, list and map are painted.
        QCoreApplication::processEvents();
        // A second pass handles what the first pass posted.
        QCoreApplication::processEvents();
        // The picture as the user sees it: a render that is still due runs here.
        benchmark::DoNotOptimize(map.RenderedBuffer().constBits());
        // repaint paints synchronously, so the paint falls inside the iteration's time.
        map.repaint();
        // Adds up the firm list's size after each click for the per-click counter.
        listed += c->main.FirmLists().CatalogTable->firmCount();
        benchmark::DoNotOptimize(c->main.mapStatus().StatusPane1->text());
        onA = !onA;
    }
    state.counters["firms listed per click"] = double(listed) / double(state.iterations());
    state.counters["objects"] = map.ObjectCount();
    state.SetLabel(c->main.mapStatus().StatusPane1->text().toStdString());
}
// Forty iterations is an even count, so each house is clicked twenty times.
BENCHMARK(BM_ClickOnHouse)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_WheelZoomStep(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TPlentor& map = *c->main.Map;
    const TMapExtent& e = map.MapExtent();
    // The benchmark argument (3, 20 or 60) is passed as CenterAt's third argument, as 60 is in
    // BM_ClickOnHouse.
    map.CenterAt((e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2, double(state.range(0)));
    map.RenderedBuffer();
    QCoreApplication::processEvents();
    const QPoint at(map.width() / 2, map.height() / 2);
    // A plain move to the middle of the widget, the same point every wheel event below is sent to.
    press(&map, Qt::NoButton, QEvent::MouseMove, at);
    bool in = true;
    for (auto _ : state) {
        // Notches alternate between -120 and +120, so the view swings between two zoom levels
        // instead of drifting one way.
        QWheelEvent wheel(QPointF(at), map.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, in ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&map, &wheel);
        benchmark::DoNotOptimize(map.RenderedBuffer().constBits());
        map.repaint();
        in = !in;
    }
    state.counters["scale"] = map.Scale();
    // 1 when the map widget is shown, 0 otherwise.
    state.counters["visible"] = map.isVisible() ? 1 : 0;
}
BENCHMARK(BM_WheelZoomStep)->Arg(3)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
