// Pictures of any map rectangle: their size, every depth of the bitmap file read back, the view
// left exactly as it was, what the export draws and leaves out, and pixel lines in and out of it.
#include "PainterFixtures.h"

#include "map/BmpWriter.h"
#include "map/MapRenderer.h"
#include "map/PictureExport.h"
#include "map/Plentor.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

namespace {

// Test colours. rgbColor is constexpr, so these are compile-time constants.
constexpr TColor kRed = rgbColor(255, 0, 0);
constexpr TColor kFill = rgbColor(200, 150, 100);
constexpr TColor kPen = rgbColor(10, 20, 30);

// The fields of a bitmap's file and info headers. Width and height of -1 mean the header was not
// parsed.
struct BmpHeader {
    bool Valid = false;
    int Width = -1;
    int Height = -1;
    int Bits = 0;
    quint32 FileSize = 0;
    quint32 Offset = 0;
};

// At least 54 bytes are needed (a 14-byte file header plus a 40-byte info header) and the 'BM'
// mark. The fields are read little-endian from their fixed offsets. The header is Valid only when
// the stated file size equals the byte count and the pixel offset lies within it.
BmpHeader readHeader(const QByteArray& b) {
    BmpHeader h;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        return h;
    }
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    h.FileSize = qFromLittleEndian<quint32>(d + 2);
    h.Offset = qFromLittleEndian<quint32>(d + 10);
    h.Width = qFromLittleEndian<qint32>(d + 18);
    h.Height = qFromLittleEndian<qint32>(d + 22);
    h.Bits = qFromLittleEndian<quint16>(d + 28);
    h.Valid = h.FileSize == quint32(b.size()) && h.Offset <= h.FileSize;
    return h;
}

// A 100 by 100 control with a white background. Each test builds its own map.
class PictureExport_ : public ::testing::Test {
protected:
    void SetUp() override {
        map.resize(100, 100);
        map.SetBackgroundColor(clWhite);
    }
    // Sets the layer, appends the object and asks for a redraw. The return value is the new
    // object's index, the count minus one.
    int add(TQOBMapObjectMem o, int layer = 0) {
        o.Layer = layer;
        map.Objects().push_back(std::move(o));
        map.RedrawSoon();
        return map.ObjectCount() - 1;
    }
    // Exports into an in-memory buffer and returns whatever was written, which is empty when the
    // export refuses. The result goes out only when a pointer is given.
    QByteArray exportBytes(TPixelFormat f, float x1, float y1, float x2, float y2, double scale,
                           TMapSaveResult* result = nullptr) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const TMapSaveResult r = map.SaveBitmapToStream(f, buffer, x1, y1, x2, y2, scale);
        if (result) {
            *result = r;
        }
        return buffer.data();
    }
    TPlentor map;
};

struct SizeCase {
    float X1, Y1, X2, Y2;
    double Scale;
    int Width, Height;
};

class ExportSizes : public PictureExport_, public ::testing::WithParamInterface<SizeCase> {};

// Each row is padded to 4 bytes. At a width of 500 and 24 bits, (12000 + 31) / 32 = 375 words, so
// 1500 bytes a row, times 250 rows, follow the offset.
TEST_P(ExportSizes, ThePictureIsTheRectangleAtTheScaleAndAValidFile) {
    const SizeCase& t = GetParam();
    const BmpHeader h = readHeader(exportBytes(TPixelFormat::pf24bit, t.X1, t.Y1, t.X2, t.Y2, t.Scale));
    ASSERT_TRUE(h.Valid);
    EXPECT_EQ(h.Width, t.Width);
    EXPECT_EQ(h.Height, t.Height);
    EXPECT_EQ(h.FileSize, h.Offset + quint32(((t.Width * 24 + 31) / 32) * 4 * t.Height));
}

// Pixels are map units times the scale over 100: 1000 units at 50 give 500 pixels. A zero extent
// gives a zero dimension, with the other side still sized.
INSTANTIATE_TEST_SUITE_P(Table, ExportSizes,
                         ::testing::Values(SizeCase{0, 0, 1000, 500, 50, 500, 250},
                                           SizeCase{0, 0, 1000, 500, 160, 1600, 800},
                                           // Corners in either order give the same picture.
                                           SizeCase{1000, 500, 0, 0, 50, 500, 250},
                                           SizeCase{0, 0, 0, 500, 100, 0, 500},
                                           SizeCase{0, 0, 300, 0, 100, 300, 0}));

// Both the 15-bit and the 16-bit format are stored as 16 bits, and the device format as 32.
struct DepthCase {
    TPixelFormat Format;
    int Bits;
};

class ExportDepths : public PictureExport_, public ::testing::WithParamInterface<DepthCase> {};

// A red 40-unit square at (10,10). Exporting 100 by 60 units at scale 100 gives 100 by 60 pixels,
// with (5,5) outside the square and (30,40) inside it.
TEST_P(ExportDepths, TheFileHasTheDepthAskedAndReadsBackWithItsColours) {
    add(squareObject(10, 10, 40, {kRed, 0, 0, 0}, {kRed, 0}));
    const QByteArray bytes = exportBytes(GetParam().Format, 0, 0, 100, 60, 100);
    const BmpHeader h = readHeader(bytes);
    ASSERT_TRUE(h.Valid);
    EXPECT_EQ(h.Bits, GetParam().Bits);
    EXPECT_EQ(h.Width, 100);
    EXPECT_EQ(h.Height, 60);
    const QImage back = QImage::fromData(bytes, "BMP");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(100, 60));
    // Top-down as drawn: white above the square, the square below it (black where one bit holds
    // it). Five bits a colour read back without their low bits.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
               std::abs(a.blue() - b.blue()) < 8;
    };
    EXPECT_TRUE(near(back.pixelColor(5, 5), Qt::white));
    const QColor inside = GetParam().Bits == 1 ? QColor(Qt::black) : QColor(Qt::red);
    EXPECT_TRUE(near(back.pixelColor(30, 40), inside));
    if (GetParam().Format == TPixelFormat::pf16bit) {
        // With six bits of green, white's green is 63 shifted up by two, which is 252.
        EXPECT_EQ(back.pixelColor(5, 5).green(), 0xFC) << "six bits of green";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExportDepths,
    ::testing::Values(DepthCase{TPixelFormat::pf1bit, 1}, DepthCase{TPixelFormat::pf4bit, 4},
                      DepthCase{TPixelFormat::pf8bit, 8}, DepthCase{TPixelFormat::pf15bit, 16},
                      DepthCase{TPixelFormat::pf16bit, 16}, DepthCase{TPixelFormat::pf24bit, 24},
                      DepthCase{TPixelFormat::pf32bit, 32}, DepthCase{TPixelFormat::pfDevice, 32}));

// The two reds both map to palette index 9, the 170 grey maps to silver (192), and the undrawn
// quadrant stays white. The pixels follow 14 + 40 header bytes and 16 four-byte palette entries.
TEST_F(PictureExport_, FourBitsHoldTheStandardSixteenColoursByNearestColour) {
    add(squareObject(0, 0, 50, {kRed, 0, 0, 0}, {kRed, 0}));
    // Not quite red, and a grey nearer silver than grey.
    add(squareObject(50, 0, 50, {rgbColor(240, 20, 10), 0, 0, 0}, {rgbColor(240, 20, 10), 0}));
    add(squareObject(0, 50, 50, {rgbColor(170, 170, 170), 0, 0, 0}, {rgbColor(170, 170, 170), 0}));
    const QByteArray bytes = exportBytes(TPixelFormat::pf4bit, 0, 0, 100, 100, 100);
    const BmpHeader h = readHeader(bytes);
    ASSERT_EQ(h.Bits, 4);
    ASSERT_EQ(h.Offset, 14u + 40u + 16u * 4u);
    const QImage back = QImage::fromData(bytes, "BMP");
    ASSERT_EQ(back.format(), QImage::Format_Indexed8);
    EXPECT_EQ(back.colorTable(), BmpWriter::standardPalette16());
    EXPECT_EQ(back.pixelIndex(25, 25), 9);
    EXPECT_EQ(back.pixelIndex(75, 25), 9);
    EXPECT_EQ(back.pixel(25, 75), qRgb(192, 192, 192));
    EXPECT_EQ(back.pixel(75, 75), qRgb(255, 255, 255));
}

// The rectangle is 0 units wide and 190 units high (10 to 200). The file is headers only, and its
// bit depth is still the one fileBits gives for the format.
TEST_F(PictureExport_, AZeroSizedRectangleGivesAnEmptyFileInEveryDepth) {
    for (TPixelFormat f : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                           TPixelFormat::pf16bit, TPixelFormat::pf24bit, TPixelFormat::pfDevice}) {
        TMapSaveResult r;
        const BmpHeader h = readHeader(exportBytes(f, 10, 10, 10, 200, 100, &r));
        EXPECT_TRUE(r.Ok);
        ASSERT_TRUE(h.Valid);
        EXPECT_EQ(h.Width, 0);
        EXPECT_EQ(h.Height, 190);
        EXPECT_EQ(h.FileSize, h.Offset);
        EXPECT_EQ(h.Bits, BmpWriter::fileBits(f));
    }
}

// At scale 100, 9000 by 8000 units is over the bound. Neither the stream nor the file gets any
// bytes, and the result carries an error text.
TEST_F(PictureExport_, APictureTooLargeIsRefusedAndNothingIsWritten) {
    TMapSaveResult r;
    EXPECT_TRUE(exportBytes(TPixelFormat::pf4bit, 0, 0, 9000, 8000, 100, &r).isEmpty());
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.bmp"));
    EXPECT_FALSE(map.SaveBitmapToFile(TPixelFormat::pf4bit, file, 0, 0, 9000, 8000, 100).Ok);
    EXPECT_FALSE(QFile::exists(file));
    // Just under the bound it is made.
    EXPECT_TRUE(PictureExport::allowed(PictureExport::pictureSize(0, 0, 8192, 8192, 100)));
    EXPECT_FALSE(PictureExport::allowed(PictureExport::pictureSize(0, 0, 8193, 8192, 100)));
    EXPECT_LT(PictureExport::allowedScale(0, 0, 9000, 8000, 100), 100);
    EXPECT_TRUE(PictureExport::allowed(
        PictureExport::pictureSize(0, 0, 9000, 8000, PictureExport::allowedScale(0, 0, 9000, 8000, 100))));
}

TEST(PictureExportSize, HalvesRoundToTheEvenNeighbour) {
    struct Case {
        float X2, Y2;
        double Scale;
        QSize Size;
    };
    for (const Case& c : {Case{25, 35, 10, {2, 4}}, Case{45, 55, 10, {4, 6}}, Case{1000, 500, 50, {500, 250}},
                          Case{1000, 500, 160, {1600, 800}}, Case{26, 34, 10, {3, 3}}}) {
        EXPECT_EQ(PictureExport::pictureSize(0, 0, c.X2, c.Y2, c.Scale), c.Size) << c.X2 << " " << c.Y2;
    }
}

// A good path gives a file that reads back at 50 by 40. A missing directory gives a failed result
// with a reason.
TEST_F(PictureExport_, AFileIsWrittenWholeOrTheReasonGiven) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.bmp"));
    ASSERT_TRUE(map.SaveBitmapToFile(TPixelFormat::pf8bit, file, 0, 0, 50, 40, 100).Ok);
    EXPECT_EQ(QImage(file).size(), QSize(50, 40));
    const TMapSaveResult r = map.SaveBitmapToFile(
        TPixelFormat::pf8bit, dir.filePath(QStringLiteral("no/such/map.bmp")), 0, 0, 50, 40, 100);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.isEmpty());
}

// Compares the bytes, so a value restored with the slightest rounding, or with a different sign of
// zero, counts as changed.
template <typename T> bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Each export (2000 by 1400 units at scale 35, which gives 700 by 490) must restore scale,
// offsets, zoom, window and layer lists to the identical bits. It must fire no scale event and no
// screen render, even when the background hook throws. The hook runs once per export.
TEST_F(PictureExport_, TheViewListsAndBufferStayAsTheyWereAndNothingIsFiredOrRenderedOnScreen) {
    add(squareObject(10, 10, 20, {kPen, 0, 0, 0}, {kFill, 0}));
    map.SetScale(137.25);
    map.SetXWind(3.3f);
    map.SetYWind(-7.7f);
    // A deep copy, taken before the exports, so the comparison at the end is against the earlier
    // pixels.
    const QImage buffer = map.RenderedBuffer().copy();
    const double scale = map.Scale();
    const float x = map.XWind(), y = map.YWind();
    const TMapWindow window = map.GetMapWindow();
    const auto lists = map.LayerLists().Flat;
    int scaleEvents = 0, screenRenders = 0, backgrounds = 0;
    map.OnChangeScale = [&](TPlentorCore*) { ++scaleEvents; };
    map.OnAfterRisovan = [&](QPainter&) { ++screenRenders; };
    // In the second pass the hook throws, and the export must still report Ok.
    for (bool throws : {false, true}) {
        map.OnPaintBackground = [&](QPainter&, float, float, float, float) {
            ++backgrounds;
            if (throws) {
                throw std::runtime_error("host failure");
            }
        };
        TMapSaveResult r;
        const QImage back =
            QImage::fromData(exportBytes(TPixelFormat::pf24bit, -500, -500, 1500, 900, 35, &r), "BMP");
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ(back.size(), QSize(700, 490));
        EXPECT_TRUE(sameBits(map.Scale(), scale));
        EXPECT_TRUE(sameBits(map.XWind(), x));
        EXPECT_TRUE(sameBits(map.YWind(), y));
        EXPECT_TRUE(sameBits(map.ZoomFactor(), scale * 0.01));
        EXPECT_EQ(map.GetMapWindow().Left, window.Left);
        EXPECT_EQ(map.GetMapWindow().Bottom, window.Bottom);
        EXPECT_EQ(map.LayerLists().Flat, lists);
    }
    EXPECT_EQ(backgrounds, 2);
    EXPECT_EQ(scaleEvents, 0);
    EXPECT_EQ(screenRenders, 0);
    EXPECT_EQ(map.RenderedBuffer(), buffer);
}

// The hook receives the exported rectangle's corners in map units. With the hook cleared and
// texturing on, the grass image fills the background.
TEST_F(PictureExport_, TheBackgroundHookSeesTheExportedRectangleAndTheTextureIsLaid) {
    QRectF seen;
    map.OnPaintBackground = [&](QPainter&, float x, float y, float x1, float y1) {
        seen = QRectF(QPointF(x, y), QPointF(x1, y1));
    };
    exportBytes(TPixelFormat::pf24bit, 100, 200, 300, 250, 50);
    EXPECT_EQ(seen, QRectF(QPointF(100, 200), QPointF(300, 250)));
    QImage grass(8, 8, QImage::Format_RGB32);
    grass.fill(Qt::green);
    map.SetGrass(grass);
    map.Options().SetTexture(true);
    map.OnPaintBackground = nullptr;
    const QImage back = QImage::fromData(exportBytes(TPixelFormat::pf24bit, 0, 0, 40, 40, 100), "BMP");
    EXPECT_EQ(back.pixelColor(20, 20), QColor(Qt::green));
}

// ---- What the export draws, through the render value it hands the renderer ----

class ExportDrawing : public PictureExport_ {
protected:
    // Clears the recorded calls first, so the returned list holds only this render. The on-screen
    // view is swapped for the export's view (origin, scale 100, 200 by 200 pixels) when exported
    // is true. The reference is to the engine's list, so the next draw overwrites it.
    const std::vector<DrawCall>& draw(bool exported) {
        engine.Calls.clear();
        QImage scratch(200, 200, QImage::Format_RGB32);
        QPainter p(&scratch);
        MapRenderView view = map.RenderView();
        if (exported) {
            view = PictureExport::pictureView(view, 0, 0, 100, QSize(200, 200));
        }
        MapRenderer renderer;
        renderer.render(engine, p, view, mapRenderScene(map), lists);
        return engine.Calls;
    }
    TLayerLists lists;
    RecordingEngine engine;
};

// The higher layer is added first, yet the export draws the layer -64 square (kFill) before the
// layer 64 one (kRed).
TEST_F(ExportDrawing, LayersGoFromTheLowestToTheHighest) {
    add(squareObject(20, 20, 30, {kPen, 0, 0, 0}, {kRed, 0}), 64);
    add(squareObject(10, 10, 30, {kPen, 0, 0, 0}, {kFill, 0}), -64);
    const auto& calls = draw(true);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Brush.color(), toQColor(kFill));
    EXPECT_EQ(calls[1].Brush.color(), toQColor(kRed));
}

// One tick of the blink timer switches the blink phase on. The screen render then changes the
// fill, and the export does not.
TEST_F(ExportDrawing, ABlinkingObjectIsInItsOwnColours) {
    add(squareObject(10, 10, 30, {kPen, 0, 0, 0}, {kFill, 0}));
    map.SetBlinkObjects({0});
    map.BlinkTimerTimer();
    ASSERT_TRUE(map.BlinkPhase());
    ASSERT_NE(draw(false).at(0).Brush.color(), toQColor(kFill)) << "on screen it blinks";
    EXPECT_EQ(draw(true).at(0).Brush.color(), toQColor(kFill));
}

// On screen the double line is two calls. The export makes one polyline whose pen takes the brush
// colour.
TEST_F(ExportDrawing, ADoubleRoadShowsOnlyItsCasingInItsBrushColour) {
    add(shapeObject(cLine, {{0, 50}, {150, 50}}, {kPen, 0, 6, kPenDoubleLine}, {kFill, 0}));
    ASSERT_EQ(draw(false).size(), 2u) << "on screen the casing, then the line";
    const auto& calls = draw(true);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Op, "Polyline");
    EXPECT_EQ(calls[0].Pen.color(), toQColor(kFill));
}

// ---- Pixel lines ----

TEST_F(PictureExport_, APixelLineIsClippedToTheControlAndWalkedWithoutItsEnd) {
    // From x -10 to 20 on a 100-wide control, the walk starts at the clipped x 0 and stops before
    // x 20. Its count n starts at 0 there, giving 20 calls of (i, 5, i).
    std::vector<std::tuple<int, int, int>> seen;
    map.OnPixelLineEvent = [&](const TQOBMapObjectMem&, int x, int y, int n, double koef, QPainter*) {
        EXPECT_EQ(koef, 1.0);
        seen.emplace_back(x, y, n);
    };
    map.PixelLine(TQOBMapObjectMem(), nullptr, -10, 5, 20, 5);
    ASSERT_EQ(seen.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(seen[std::size_t(i)], std::make_tuple(i, 5, i));
    }
    seen.clear();
    // Both ends lie outside the control and above and left of it, so nothing is walked.
    map.PixelLine(TQOBMapObjectMem(), nullptr, -10, -5, -1, -50);
    EXPECT_TRUE(seen.empty());
    int x1 = -10, y1 = 5, x2 = 20, y2 = 5;
    EXPECT_TRUE(map.ClipLine(x1, y1, x2, y2));
    // The span 150 to 300 lies wholly right of the 100-pixel control, so ClipLine reports false.
    int a = 150, b = 5, c = 300, d = 5;
    EXPECT_FALSE(map.ClipLine(a, b, c, d));
}

// The three-point line walks 20 pixels, then 5 with its count restarting. The long line runs from
// x 50 to 250. In the export, ClipLine from (0,0) must leave each walked end unchanged, which it
// can do beyond x 100 only if the clip is the 300-pixel picture.
TEST_F(PictureExport_, ARenderWalksAPixelLineTwiceAnExportOnceAndAsWideAsThePicture) {
    // Three points: the count starts again on the second segment.
    add(shapeObject(cLine, {{10, 20}, {30, 20}, {30, 25}}, {kPen, 0, 1, kPenPixelEvent}));
    add(shapeObject(cLine, {{50, 80}, {250, 80}}, {kPen, 0, 1, kPenPixelEvent}));
    std::vector<std::tuple<int, int, int>> seen;
    int clippedInside = 0;
    map.OnPixelLineEvent = [&](const TQOBMapObjectMem&, int x, int y, int n, double, QPainter*) {
        seen.emplace_back(x, y, n);
        int a = 0, b = 0, c = x, d = y;
        // Counts pixels whose x survives clipping a line from the origin, which shows how wide the
        // clip is while the walk runs.
        clippedInside += map.ClipLine(a, b, c, d) && c == x ? 1 : 0;
    };
    // Reading the buffer forces the on-screen render that drives the first walk.
    map.RenderedBuffer();
    // On screen: 20 + 5 pixels, and the long line up to the control's edge, each twice.
    EXPECT_EQ(seen.size(), 2u * (25 + 50));
    seen.clear();
    clippedInside = 0;
    exportBytes(TPixelFormat::pf4bit, 0, 0, 300, 100, 100);
    // In the export the long line walks its whole 200 pixels, 50 to 249, once.
    ASSERT_EQ(seen.size(), 25u + 200u);
    EXPECT_EQ(seen[0], std::make_tuple(10, 20, 0));
    EXPECT_EQ(seen[19], std::make_tuple(29, 20, 19));
    EXPECT_EQ(seen[20], std::make_tuple(30, 20, 0));
    EXPECT_EQ(seen[24], std::make_tuple(30, 24, 4));
    EXPECT_EQ(seen.back(), std::make_tuple(249, 80, 199));
    // While the export draws, the host's own clipping is to the picture too.
    EXPECT_EQ(clippedInside, 225);
}

} // namespace
