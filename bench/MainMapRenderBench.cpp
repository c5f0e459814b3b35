// What the user waits for when the main window's own map of the large demo city is drawn at
// 1920 x 1080, with the options and hooks the main window gives it: the densest street view at the
// find scale (where an address search shows a house), the densest view at scale 43 where house
// numbers are thickest, a 3D view at scale 35 and the whole city, each on the plain and the smooth
// path; and one step of a live setting of the options window (detail, 3D angle, smoothing) with the
// render of the paint after it. A heavy view besides, beyond what the window allows (it shows house
// numbers from scale 35 only): the densest window that draws about 5,000 objects, with every house
// numbered, as the numbers were thickest before the city was drawn in decimetres.
#include "LargeCity.h"

#include "app/FormOptions.h"
#include "map/Plentor.h"

#include <QComboBox>
#include <QSlider>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

enum View { StreetFind, Scale43, View3D35, WholeCity, HeavyNumbers };

// About this many objects in the heavy view.
constexpr int kHeavyObjects = 5000;

// How many objects a render of the view centred at `at` draws.
int drawnAt(TPlentor& map, TQobMapPoint at, double scale) {
    int all = 0;
    const TPaintObjectEvent kept = map.OnPaintObject;
    map.OnPaintObject = [&](const TQOBMapObjectMem& o, std::uint8_t& a, QPen& pen, QBrush& brush) {
        ++all;
        if (kept) {
            kept(o, a, pen, brush);
        }
    };
    map.CenterAt(at.X, at.Y, scale);
    map.RedrawPending = true;
    map.RedrawMap();
    map.OnPaintObject = kept;
    return all;
}

// The centre of the window of this scale where a render draws the most: of the windows holding
// the most object centres (counted on a grid of quarter windows), the one that draws most.
TQobMapPoint densestCentre(TPlentor& map, double scale) {
    static std::map<int, TQobMapPoint> found;
    const int key = int(std::lround(scale * 10));
    if (const auto it = found.find(key); it != found.end()) {
        return it->second;
    }
    const TMapExtent e = map.MapExtent();
    const double w = kWidth * 100.0 / scale, h = kHeight * 100.0 / scale;
    const double cw = w / 4, ch = h / 4;
    const int cols = std::max(1, int(std::ceil((e.MaxX - e.MinX) / cw)));
    const int rows = std::max(1, int(std::ceil((e.MaxY - e.MinY) / ch)));
    std::vector<int> cells(std::size_t(cols) * rows, 0);
    for (const TQOBMapObjectMem& o : map.Objects()) {
        const double x = (o.Frame[0].X + o.Frame[2].X) / 2, y = (o.Frame[0].Y + o.Frame[2].Y) / 2;
        const int c = std::clamp(int((x - e.MinX) / cw), 0, cols - 1);
        const int r = std::clamp(int((y - e.MinY) / ch), 0, rows - 1);
        ++cells[std::size_t(c) * rows + r];
    }
    std::vector<std::pair<int, TQobMapPoint>> windows;
    for (int c = 0; c + 4 <= cols; ++c) {
        for (int r = 0; r + 4 <= rows; ++r) {
            int sum = 0;
            for (int dc = 0; dc < 4; ++dc) {
                for (int dr = 0; dr < 4; ++dr) {
                    sum += cells[std::size_t(c + dc) * rows + r + dr];
                }
            }
            windows.push_back({sum, {float(e.MinX + (c + 2) * cw), float(e.MinY + (r + 2) * ch)}});
        }
    }
    std::sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    windows.resize(std::min<std::size_t>(windows.size(), 40));
    TQobMapPoint centre{(e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2};
    int best = -1;
    for (const auto& [count, at] : windows) {
        const int drawn = drawnAt(map, at, scale);
        if (drawn > best) {
            best = drawn;
            centre = at;
        }
    }
    found[key] = centre;
    return centre;
}

// The largest scale, in steps of a tenth down from 43, whose densest window draws at least
// kHeavyObjects objects.
double heavyScale(TPlentor& map) {
    static double found = 0;
    if (found > 0) {
        return found;
    }
    double scale = 43;
    while (scale > 1 && drawnAt(map, densestCentre(map, scale), scale) < kHeavyObjects) {
        scale *= 0.9;
    }
    found = scale;
    return found;
}

TPlentor* setUp(benchmark::State& state, View view) {
    LargeCity* c = largeCity(state, QSize(kWidth + 400, kHeight + 300));
    if (!c) {
        return nullptr;
    }
    TPlentor& map = *c->main.Map;
    // The buffer is the benchmark's size, whatever room the window's layout leaves the map.
    map.resize(kWidth, kHeight);
    const bool smooth = state.range(0) != 0;
    tQobMapOptions& o = map.Options();
    static const bool view3D = o.View3D();
    o.SetUseGDIPlus(smooth);
    o.SetView3D(view == View3D35 ? true : view3D);
    if (view == WholeCity) {
        const TMapExtent e = map.MapExtent();
        map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    } else {
        const double scale = view == StreetFind     ? map.ScaleFind()
                             : view == Scale43      ? 43
                             : view == HeavyNumbers ? heavyScale(map)
                                                    : 35;
        const TQobMapPoint at = densestCentre(map, scale);
        map.CenterAt(at.X, at.Y, scale);
    }
    // Numbers on every house; the next change of scale puts the window's own rule back.
    static const double minScaleAddress = o.MinScaleAddress();
    o.SetMinScaleAddress(view == HeavyNumbers ? 1 : minScaleAddress);
    if (view == HeavyNumbers) {
        o.SetmpNumberDom(true);
    }
    map.RedrawPending = true;
    map.RedrawMap();
    state.SetLabel(smooth ? "smooth" : "plain");
    return &map;
}

void countDrawn(benchmark::State& state, TPlentor& map) {
    int all = 0;
    const TPaintObjectEvent kept = map.OnPaintObject;
    map.OnPaintObject = [&](const TQOBMapObjectMem& o, std::uint8_t& a, QPen& pen, QBrush& brush) {
        ++all;
        if (kept) {
            kept(o, a, pen, brush);
        }
    };
    int numbers = 0;
    const TPaintAddress keptAddress = map.OnPaintAddress;
    map.OnPaintAddress = [&](int& x, int& y, TColor brush, TColor& font, TColor& background) {
        ++numbers;
        if (keptAddress) {
            keptAddress(x, y, brush, font, background);
        }
    };
    map.RedrawPending = true;
    map.RedrawMap();
    map.OnPaintObject = kept;
    map.OnPaintAddress = keptAddress;
    state.counters["drawn"] = all;
    state.counters["numbers"] = numbers;
    state.counters["scale"] = map.Scale();
    state.counters["width"] = map.Buffer().width();
    state.counters["height"] = map.Buffer().height();
}

void fullRender(benchmark::State& state, View view) {
    TPlentor* map = setUp(state, view);
    if (!map) {
        return;
    }
    for (auto _ : state) {
        map->RedrawPending = true;
        map->RedrawMap();
        benchmark::DoNotOptimize(map->Buffer().constBits());
    }
    countDrawn(state, *map);
    map->Options().SetUseGDIPlus(false);
}

void BM_MainStreetFind(benchmark::State& state) {
    fullRender(state, StreetFind);
}
void BM_MainScale43(benchmark::State& state) {
    fullRender(state, Scale43);
}
void BM_Main3DScale35(benchmark::State& state) {
    fullRender(state, View3D35);
}
void BM_MainWholeCity(benchmark::State& state) {
    fullRender(state, WholeCity);
}
void BM_MainHeavyNumbers(benchmark::State& state) {
    fullRender(state, HeavyNumbers);
}

// One step of the options window's detail, 3D angle or smoothing control, as a drag or a key gives
// it, between the stored value and its neighbour.
void stepLive(TFormOptions& o, int control, int i) {
    switch (control) {
    case 0:
        o.TrackBar_Detal->setValue(i % 2 == 0 ? 5 : 6);
        break;
    case 1:
        o.TrackBar_3DAngle->setValue(i % 2 == 0 ? 71 : 70);
        break;
    default:
        o.ComboBox_sglag->setCurrentIndex(i % 2 == 0 ? 2 : 1);
        break;
    }
}

// The map renders on demand: any number of steps before a paint cost that paint one render.
void BM_MainStreetFindLiveOption(benchmark::State& state) {
    TPlentor* map = setUp(state, StreetFind);
    if (!map) {
        return;
    }
    TFormOptions& o = largeCity(state)->main.options();
    o.ShowModal();
    const int control = int(state.range(1));
    int i = 0;
    for (auto _ : state) {
        stepLive(o, control, i++);
        benchmark::DoNotOptimize(map->RenderedBuffer().constBits());
    }
    int drawn = 0;
    const TPaintObjectEvent kept = map->OnPaintObject;
    map->OnPaintObject = [&](const TQOBMapObjectMem& ob, std::uint8_t& a, QPen& pen, QBrush& brush) {
        ++drawn;
        if (kept) {
            kept(ob, a, pen, brush);
        }
    };
    stepLive(o, control, i++);
    map->RenderedBuffer();
    const int oneRender = std::max(drawn, 1);
    drawn = 0;
    for (int k = 0; k < 20; ++k) {
        stepLive(o, control, i++);
    }
    map->RenderedBuffer();
    map->OnPaintObject = kept;
    state.counters["renders_after_20_steps"] = double(drawn) / oneRender;
    state.SetLabel(QStringLiteral("%1 %2")
                       .arg(state.range(0) ? "smooth" : "plain", control == 0   ? "detail"
                                                                 : control == 1 ? "3D angle"
                                                                                : "smoothing")
                       .toStdString());
    o.close(); // the stored settings back on the map
    map->Options().SetUseGDIPlus(false);
}

void paths(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

} // namespace

BENCHMARK(BM_MainStreetFind)->Apply(paths);
BENCHMARK(BM_MainScale43)->Apply(paths);
BENCHMARK(BM_Main3DScale35)->Apply(paths);
BENCHMARK(BM_MainWholeCity)->Apply(paths);
BENCHMARK(BM_MainHeavyNumbers)->Apply(paths);
BENCHMARK(BM_MainStreetFindLiveOption)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
