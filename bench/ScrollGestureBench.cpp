// What the user waits for at each tick of the main window's scrolling gestures on the large demo
// city at 1920 x 1080 at street level: an edge scroll step and a middle-button pan step, each the
// shift of one display frame at the top speed with the strip that comes into view rendered, and
// the repaint that shows it.
#include "LargeCity.h"

#include "map/Plentor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void send(TPlentor& map, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), map.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&map, &e);
}

// The map at the find scale over the middle of the city, rendered and shown.
TPlentor* streetLevel(benchmark::State& state) {
    LargeCity* c = largeCity(state, QSize(kWidth + 400, kHeight + 300));
    if (!c) {
        return nullptr;
    }
    TPlentor& map = *c->main.Map;
    map.resize(kWidth, kHeight);
    map.SetInstrument(iPick);
    const TMapExtent& e = map.MapExtent();
    map.CenterAt((e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2, map.ScaleFind());
    map.repaint();
    return &map;
}

// Ticks the gesture that Button started at From, with the pointer at A and B in turn, so that
// the view goes back and forth by the same 20 pixels.
void runTicks(benchmark::State& state, TPlentor& map, Qt::MouseButton button, QPoint from, QPoint a,
              QPoint b) {
    // Events sent straight to the map leave the platform's idea of the buttons alone.
    map.SetMouseButtonsQuery([button] { return Qt::MouseButtons(button); });
    // Each tick comes when it is due, however long the one before took.
    qint64 now = 0;
    map.SetScrollClock([&now] { return now; });
    send(map, QEvent::MouseButtonPress, button, from);
    map.ScrollTimer().stop();
    map.repaint();
    bool atA = true;
    for (auto _ : state) {
        map.MouseScreen = atA ? a : b;
        atA = !atA;
        now += map.ScrollTimer().interval();
        map.ScrollTimerTimer();
        map.ScrollTimer().stop();
        map.repaint();
    }
    send(map, QEvent::MouseButtonRelease, button, map.MouseScreen);
    map.SetMouseButtonsQuery([] { return QGuiApplication::mouseButtons(); });
    map.SetScrollClock(nullptr);
    state.counters["scale"] = map.Scale();
}

void BM_EdgeScrollTick(benchmark::State& state) {
    TPlentor* map = streetLevel(state);
    if (!map) {
        return;
    }
    // The left and the right edge zone, halfway down.
    const QPoint left(10, kHeight / 2);
    const QPoint right(kWidth - 10, kHeight / 2);
    runTicks(state, *map, Qt::LeftButton, left, right, left);
}
BENCHMARK(BM_EdgeScrollTick)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MiddlePanTick(benchmark::State& state) {
    TPlentor* map = streetLevel(state);
    if (!map) {
        return;
    }
    const QPoint centre(kWidth / 2, kHeight / 2);
    runTicks(state, *map, Qt::MiddleButton, centre, centre + QPoint(20, 0), centre - QPoint(20, 0));
}
BENCHMARK(BM_MiddlePanTick)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
