// What the user waits for after one change in the property frame on the large demo city: the frame
// linked to the main window's map, a house near the middle in its edit buffer at the find scale,
// and its transparency changed, which writes the object back, posts it and redraws where it was and
// is.
#include "LargeCity.h"

#include "map/Plentor.h"
#include "map/PlentorProperty.h"

#include <QCoreApplication>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The polygon with an address nearest the middle of the map.
int houseNearMiddle(TPlentor& map) {
    const TMapExtent& e = map.MapExtent();
    const double mx = (e.MinX + e.MaxX) / 2, my = (e.MinY + e.MaxY) / 2;
    int found = -1;
    double best = 1e30;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        if (o.ObjectType != cPolygon || !o.address()) {
            continue;
        }
        const double d =
            std::hypot((o.Frame[0].X + o.Frame[2].X) / 2 - mx, (o.Frame[0].Y + o.Frame[2].Y) / 2 - my);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

void BM_PropertyFrameChange(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TPlentor& map = *c->main.Map;
    const int house = houseNearMiddle(map);
    if (house < 0) {
        state.SkipWithError("no house found");
        return;
    }
    TPlentorProperty frame;
    map.SetPlentorProperty(&frame);
    const TQOBMapObjectMem& o = map.Objects()[std::size_t(house)];
    map.CenterAt((o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2, map.ScaleFind());
    map.RenderedBuffer();
    map.EditObject(house);
    frame.RefreshFromMap();
    QCoreApplication::processEvents();
    const int alpha = frame.AlphaTrack->value();
    const int other = alpha > 0 ? alpha - 1 : 1;
    bool lower = true;
    for (auto _ : state) {
        frame.AlphaTrack->setValue(lower ? other : alpha);
        // The two rectangles reach the screen.
        QCoreApplication::processEvents();
        lower = !lower;
    }
    state.counters["objects"] = map.ObjectCount();
    state.counters["scale"] = map.Scale();
    map.SetPlentorProperty(nullptr);
    map.EditActive = false;
}
BENCHMARK(BM_PropertyFrameChange)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
