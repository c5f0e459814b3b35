// What the user waits for when saving or printing map pictures of the large demo city from the
// main window: a 3,000 x 2,000-unit fragment of the centre exported at its print scale in 4 bits,
// the same fragment printed whole to a PDF page, and the shown 1920 x 1080 view saved as a stamped
// picture.
#include "LargeCity.h"

#include "map/BmpWriter.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapPrintPage.h"
#include "mapui/MapPrinting.h"

#include <QBuffer>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct Fragment {
    TQobMapPoint From;
    TQobMapPoint To;
    float Scale = 0;
};

Fragment centreFragment(TPlentor& map) {
    const TMapExtent e = map.MapExtent();
    const float cx = float((e.MinX + e.MaxX) / 2), cy = float((e.MinY + e.MaxY) / 2);
    Fragment f{{cx - 1500, cy - 1000}, {cx + 1500, cy + 1000}, 0};
    f.Scale = MapPrintPage::printScale(int(std::lround(std::hypot(3000.0, 2000.0))));
    return f;
}

void BM_ExportFragment(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TPlentor& map = *c->main.Map;
    const Fragment f = centreFragment(map);
    // As the print draws it: smoothed, with large house numbers.
    const bool smooth = map.Options().UseGDIPlus();
    const int numbers = map.Options().mpNumberDomSizeFont();
    map.Options().SetUseGDIPlus(true);
    map.Options().SetmpNumberDomSizeFont(14);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        if (!map.SaveBitmapToStream(TPixelFormat::pf4bit, out, f.From.X, f.From.Y, f.To.X, f.To.Y, f.Scale)) {
            state.SkipWithError("the export failed");
            break;
        }
        bytes = out.size();
    }
    map.Options().SetmpNumberDomSizeFont(numbers);
    map.Options().SetUseGDIPlus(smooth);
    state.counters["scale"] = f.Scale;
    state.counters["MB"] = double(bytes) / (1 << 20);
}

void BM_PrintFragmentToPdf(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TMapPrinting& printing = c->main.mapPrinting();
    QTemporaryDir dir;
    printing.printer().setOutputFormat(QPrinter::PdfFormat);
    printing.printer().setOutputFileName(dir.filePath(QStringLiteral("fragment.pdf")));
    printing.PrintDialog_Map = [](QPrinter&) { return true; };
    const Fragment f = centreFragment(*c->main.Map);
    c->main.mapHandlers().PrintAreaStart = f.From;
    c->main.mapHandlers().PrintAreaEnd = f.To;
    for (auto _ : state) {
        printing.PrintSelect(QStringLiteral("map1"));
    }
    state.counters["dpi"] = printing.printer().resolution();
}

void BM_SaveViewPicture(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TPlentor& map = *c->main.Map;
    map.resize(1920, 1080);
    map.RenderedBuffer();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("view.bmp"));
    c->main.mapPrinting().SavePictureDialog1 = [file] { return file; };
    for (auto _ : state) {
        c->main.N_SavePicClick();
    }
}

} // namespace

BENCHMARK(BM_ExportFragment)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PrintFragmentToPdf)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SaveViewPicture)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
