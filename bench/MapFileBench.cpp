// What the map file costs the user when a module opens and when its map is saved: a city map of
// 200,000 objects read from memory and written to memory.
#include "map/MapFileReader.h"
#include "map/PlentorCore.h"
#include "platform/Cp1251.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace local {

// A city of 40 x 40 km: mostly addressed houses, then streets, labels, points, notes, a few
// groups, curves and ellipses, as a module's map holds them.
void generateCityMap(TPlentorCore& map, int objects, unsigned seed) {
    // One seeded engine feeds uniform and pick in call order, so the same seed yields the same
    // map, and reordering or adding draws changes every object after them.
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // pick(n) returns 0 to n-1 inclusive.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    map.ClearMap();
    std::vector<QString> streets;
    // Streets are added before any object, so the StreetId values drawn below, 0 to 1999, match
    // streets in this list.
    for (int i = 0; i < 2000; ++i) {
        streets.push_back(QStringLiteral("Улица %1-я Садовая").arg(i));
        map.AddStreet(streets.back());
    }
    for (int i = 0; i < 5; ++i) {
        map.AddTown(QStringLiteral("Город %1").arg(i));
    }
    // Five nodes make a box with a peak on top. For x=0, y=0, w=10, h=10 the peak is at (5, 13).
    auto polygon = [&](float x, float y, float w, float h) {
        TQOBMapObjectMem o;
        o.ObjectType = cPolygon;
        o.Data = std::make_shared<TShapeData>();
        o.Data->Nodes = {{x, y}, {x + w, y}, {x + w, y + h}, {x + w / 2, y + h * 1.3f}, {x, y + h}};
        o.Count = 5;
        return o;
    };
    TQobMapList& list = map.Objects();
    list.reserve(size_t(objects));
    for (int i = 0; i < objects; ++i) {
        const float x = uniform(0, 40000);
        const float y = uniform(0, 40000);
        const int kind = pick(100);
        TQOBMapObjectMem o;
        if (kind < 70) {
            o = polygon(x, y, uniform(8, 40), uniform(8, 40));
            o.Kind = 13;
            auto a = std::make_shared<TAddressBlock>();
            a->TownId = std::int16_t(pick(5));
            a->StreetId = std::int16_t(pick(2000));
            // House numbers run from 1 to 200, about one in five gets a letter suffix, and the
            // result is stored as Cp1251 bytes.
            a->House.assign(Cp1251::encode(QString::number(pick(200) + 1) + (pick(5) == 0 ? "а" : "")));
            // About one house in ten gets a second street id; the rest get -1.
            a->Street1Id = pick(10) == 0 ? std::int16_t(pick(2000)) : std::int16_t(-1);
            o.Address = std::move(a);
            o.HasAddress = 1;
        } else if (kind < 82) {
            o.ObjectType = cLine;
            o.Data = std::make_shared<TShapeData>();
            for (int n = 0; n < 8; ++n) {
                o.Data->Nodes.push_back({x + n * uniform(20, 80), y + uniform(-30, 30)});
            }
            o.Count = 8;
            o.Kind = 1;
            o.Pen.Width = 12;
        } else if (kind < 88) {
            o.ObjectType = cText;
            map.SetObjectText(o, {x, y, std::int32_t(pick(3600)), std::uint8_t(pick(2)), float(8 + pick(12)),
                                  streets[size_t(pick(2000))]});
        } else if (kind < 94) {
            o.ObjectType = cPixel;
            o.Data = std::make_shared<TShapeData>();
            o.Data->Nodes = {{x, y}};
            o.Count = 1;
        } else if (kind < 97) {
            o.ObjectType = cZametka;
            map.SetObjectZametka(o, {x, y, QStringLiteral("DEFLIB"), QStringLiteral("FLAG"),
                                     QStringLiteral("Остановка %1").arg(i)});
        } else if (kind < 98) {
            o.ObjectType = cGroup;
            o.Data = std::make_shared<TShapeData>();
            o.Data->Children = {polygon(x, y, 10, 10), polygon(x + 20, y, 10, 10)};
            o.Count = 2;
        } else {
            o = polygon(x, y, uniform(50, 300), uniform(50, 300));
            o.ObjectType = pick(2) == 0 ? cEllipse : cBezier;
            // Keeps the first four of the polygon's five nodes.
            o.Data->Nodes.resize(4);
            o.Count = 4;
        }
        // About one object in 50 gets an extra block.
        if (pick(50) == 0) {
            o.Extra = std::make_shared<TExtraBlock>();
            o.HasExtra = 1;
        }
        o.ID = i;
        o.Alpha = 255;
        // Layers range from -2 to 2.
        o.Layer = pick(5) - 2;
        // Bounds come first because Center is computed from the Frame they fill.
        map.CalcBounds(o);
        o.Center = {(o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2};
        list.push_back(std::move(o));
    }
    // Ids 0 to objects-1 are taken, so NextId continues after them.
    map.Document().Header.NextId = objects;
    map.CalcExtent();
}

} // namespace local

namespace {

constexpr int kObjects = 200000;

// The map is generated and saved once per process, on the first call. Later calls return the same
// bytes.
QByteArray savedCity() {
    static const QByteArray bytes = [] {
        TPlentorCore map;
        local::generateCityMap(map, kObjects, 1);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        map.SaveToStream(buffer);
        return out;
    }();
    return bytes;
}

void BM_LoadFromStream(benchmark::State& state) {
    const QByteArray bytes = savedCity();
    TPlentorCore map;
    for (auto _ : state) {
        const TMapLoadResult result = map.LoadFromStream(bytes);
        // Each load must leave exactly kObjects objects in the reused map; anything else stops the
        // benchmark with an error.
        if (!result.ok() || map.ObjectCount() != kObjects) {
            state.SkipWithError("the map did not load");
            break;
        }
    }
    // Size of the saved file in decimal megabytes.
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMillisecond);

void BM_SaveToStream(benchmark::State& state) {
    TPlentorCore map;
    // Saves a map read back from the saved bytes, not the generated map itself.
    map.LoadFromStream(savedCity());
    for (auto _ : state) {
        // A fresh buffer each iteration, so every save grows its output from empty.
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        if (!map.SaveToStream(buffer)) {
            state.SkipWithError("the map did not save");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SaveToStream)->Unit(benchmark::kMillisecond);

// The reader alone, without frames: what the text frames cost a load is the difference.
void BM_ReadWithoutFrames(benchmark::State& state) {
    const QByteArray bytes = savedCity();
    for (auto _ : state) {
        // Creating and destroying the document are left out of the timing, so only the reader's
        // work is measured.
        state.PauseTiming();
        auto doc = std::make_unique<TMapDocument>();
        state.ResumeTiming();
        TMapFileReader reader(bytes, *doc);
        benchmark::DoNotOptimize(reader.read());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadWithoutFrames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Without a display the offscreen platform is used; a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv); // text frames need fonts
    // Benchmark flags are parsed after QGuiApplication has taken its own arguments from argc and
    // argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
