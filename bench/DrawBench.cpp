// What painting costs a view that the user fills with objects: 10,000 polygons and 10,000 labels
// painted into a 1920 x 1080 picture through the object painter and the QPainter engine, on the
// plain and on the smooth path; and one huge turned label, as a zoom deep into a street name
// paints it.
#include "map/ObjectPainter.h"
#include "map/PainterDrawEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A five-node shape inside a random box of 8 to 60 on each side. Frame holds the box's corners and
// Count matches the five nodes. Shapes near the right or bottom edge run past the picture.
TQOBMapObjectMem polygon(std::mt19937& rng) {
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), size(8, 60);
    std::uniform_int_distribution<int> c(0, 255);
    TQOBMapObjectMem o;
    o.ObjectType = cPolygon;
    o.Alpha = 255;
    o.Pen = {rgbColor(40, 40, 40), 0, 1, 0};
    o.Brush = {rgbColor(c(rng), c(rng), c(rng)), 0};
    o.Data = std::make_shared<TShapeData>();
    const float x0 = x(rng), y0 = y(rng), w = size(rng), h = size(rng);
    o.Data->Nodes = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h * 0.6f}, {x0 + w * 0.5f, y0 + h}, {x0, y0 + h}};
    o.Count = 5;
    o.Frame[0] = {x0, y0};
    o.Frame[1] = {x0 + w, y0};
    o.Frame[2] = {x0 + w, y0 + h};
    o.Frame[3] = {x0, y0 + h};
    return o;
}

// Every third label is turned by a value from -900 to 900, and the others stay at 0. The font size
// cycles from 10 to 17 and the names cycle through six strings.
TQOBMapObjectMem label(std::mt19937& rng, int i) {
    static const QString kNames[] = {QStringLiteral("ул. Ленина"),        QStringLiteral("пр. Мира"),
                                     QStringLiteral("Центральный рынок"), QStringLiteral("пер. Садовый"),
                                     QStringLiteral("Школа № 12"),        QStringLiteral("Набережная")};
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
    std::uniform_int_distribution<int> angle(-900, 900);
    TQOBMapObjectMem o;
    o.ObjectType = cText;
    o.Alpha = 255;
    o.Pen.Color = clBlack;
    o.Brush.Style = 1;
    o.Data = std::make_shared<TShapeData>();
    const int a = i % 3 == 0 ? angle(rng) : 0;
    o.Data->Block = packTextBlock({x(rng), y(rng), a, std::uint8_t(i % 2), float(10 + i % 8), kNames[i % 6]});
    // Count is the packed block's byte size, not a node count.
    o.Count = int(o.Data->Block.size());
    return o;
}

struct Scene {
    std::vector<TQOBMapObjectMem> polygons;
    std::vector<TQOBMapObjectMem> labels;
    Scene() {
        // Polygons and labels take their values from one generator in turn, so changing one kind
        // of object shifts the other kind too.
        std::mt19937 rng(7);
        for (int i = 0; i < 10000; ++i) {
            polygons.push_back(polygon(rng));
            labels.push_back(label(rng, i));
        }
    }
};

// Built on first use and shared by both benchmarks. Because it is reached before the timing loop,
// building it is not measured.
const Scene& scene() {
    static const Scene s;
    return s;
}

void paint(benchmark::State& state, const std::vector<TQOBMapObjectMem>& objects) {
    // Argument 0 selects the plain path and 1 the smooth path, as registered below.
    const bool smooth = state.range(0) != 0;
    tQobMapOptions options;
    PaintParams params;
    params.Options = &options;
    params.Target = QSize(kWidth, kHeight);
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PainterDrawEngine engine(96);
    engine.SetUseGDIPlus(smooth);
    engine.SetSmoothingMode(qobSmoothingModeHighQuality);
    ObjectPainter painter;
    for (auto _ : state) {
        // Refilling makes each iteration start from the same picture. The canvas is detached
        // before p.end(), so the engine never keeps a painter that has already been ended.
        buffer.fill(Qt::darkGreen);
        QPainter p(&buffer);
        engine.SetCanvas(&p);
        for (const TQOBMapObjectMem& o : objects) {
            painter.DrawObject(o, engine, params, false);
        }
        engine.SetCanvas(nullptr);
        p.end();
        benchmark::DoNotOptimize(buffer.constBits());
    }
    state.SetLabel(smooth ? "smooth" : "plain");
    // Rates are reported per object, 10,000 for each iteration.
    state.SetItemsProcessed(state.iterations() * std::int64_t(objects.size()));
}

void BM_Polygons(benchmark::State& state) {
    paint(state, scene().polygons);
}

void BM_Labels(benchmark::State& state) {
    paint(state, scene().labels);
}

// One street name of size 10,000 turned by 30 degrees, as a deep zoom makes it: only the part in
// the picture may cost anything, and the label pictures keep no memory for it.
void BM_HugeTurnedLabel(benchmark::State& state) {
    // The label starts left of the picture and below it (y 6000 against a height of 1080), and 300
    // turns it by 30 degrees, so only a slice of it crosses the view.
    const bool smooth = state.range(0) != 0;
    QImage buffer(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PainterDrawEngine engine(96);
    engine.SetUseGDIPlus(smooth);
    engine.Brush = QBrush(Qt::NoBrush);
    engine.Font = {QStringLiteral("Arial Cyr"), 10000, clBlack, false};
    for (auto _ : state) {
        buffer.fill(Qt::darkGreen);
        QPainter p(&buffer);
        engine.SetCanvas(&p);
        engine.TextOut(-4000, 6000, QStringLiteral("Проспект Мира"), 300);
        engine.SetCanvas(nullptr);
        p.end();
        benchmark::DoNotOptimize(buffer.constBits());
    }
    // Reports the memory that the engine's label pictures hold after the runs.
    state.counters["picture bytes"] = double(engine.LabelPictureBytes());
    state.SetLabel(smooth ? "smooth" : "plain");
}

} // namespace

BENCHMARK(BM_HugeTurnedLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Polygons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to be set before QGuiApplication is constructed so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
