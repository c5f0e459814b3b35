// The QPainter engine where pixels are the contract: colour key, opacity on the smooth path
// only, text turned upward, clear brushes, turned pictures; and two rendered scenes written as
// PNG files under the build folder.
#include "PainterFixtures.h"

#include "map/JpegDecoder.h"
#include "map/MapFonts.h"
#include "map/MapPicture.h"
#include "map/PainterDrawEngine.h"
#include "map/Plentor.h"
#include "map/TurnedLabels.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace {

// Premultiplied ARGB canvas; the tests compare its pixels with opaque colours, where premultiplied
// and plain values agree.
QImage canvas(int w, int h, QColor fill) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// The box of the pixels that differ from `background`.
QRect inkBox(const QImage& img, QColor background) {
    // An empty QRect united with a one-pixel rectangle gives that pixel, so the box stays empty
    // when nothing differs; ink at (3,4) and (5,2) gives QRect(3,2,3,3).
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace

// The parameter goes to SetUseGDIPlus: false runs each test on the plain path, true on the smooth
// one.
class EngineProfiles : public ::testing::TestWithParam<bool> {};

// The picture is drawn unscaled at (2,2), so its keyed pixels (1,1) and (2,3) land at (3,3) and
// (4,5) and must leave the red target showing; target pixel (1,1) lies outside the drawn square.
TEST_P(EngineProfiles, ColourKeyedPixelsLeaveTheTargetAlone) {
    QImage icon(4, 4, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    icon.setPixelColor(1, 1, QColor(0, 255, 255));
    icon.setPixelColor(2, 3, QColor(0, 255, 255));
    const QImage keyed = applyColourKey(icon, clAqua);
    QImage img = canvas(8, 8, Qt::red);
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetUseGDIPlus(GetParam());
    e.SetCanvas(&p);
    e.StretchDraw(QRect(2, 2, 4, 4), keyed);
    p.end();
    EXPECT_EQ(img.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(4, 5), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::red));
}

TEST_P(EngineProfiles, TextAtNinetyDegreesReadsUpward) {
    QImage img = canvas(200, 200, Qt::white);
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetUseGDIPlus(GetParam());
    e.SetCanvas(&p);
    e.Brush = QBrush(Qt::NoBrush);
    e.Font = {QStringLiteral("Arial Cyr"), 20, clBlack, false};
    // The angle 900 is the ninety degrees of the test's name; text anchored at (50,150) must run
    // up from there, its ink taller than twice its width, within a pixel of the anchor at left and
    // bottom, at most 25 pixels to its right and reaching above y 100.
    e.TextOut(50, 150, QStringLiteral("MMMMMM"), 900);
    p.end();
    const QRect box = inkBox(img, Qt::white);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.height(), 2 * box.width());
    EXPECT_GE(box.left(), 49);
    EXPECT_LE(box.right(), 75);
    EXPECT_LE(box.bottom(), 151);
    EXPECT_LT(box.top(), 100);
}

// A label reaching beyond the view, as a deep zoom makes one, keeps no picture: only its visible
// part costs anything, and it shows as its picture would.
TEST_P(EngineProfiles, ATurnedLabelBeyondTheViewKeepsNoPictureAndLooksTheSame) {
    const QString text = QStringLiteral("Проспект Мира");
    // Draws `text` at angle 300 with the given font size and anchor, and returns the bytes the
    // engine keeps for the label's turned picture.
    const auto draw = [&](QImage& img, int size, QPoint at) {
        QPainter p(&img);
        PainterDrawEngine e(96);
        e.SetUseGDIPlus(GetParam());
        e.SetCanvas(&p);
        e.Brush = QBrush(Qt::NoBrush);
        e.Font = {QStringLiteral("Arial Cyr"), size, clBlack, false};
        e.TextOut(at.x(), at.y(), text, 300);
        return e.LabelPictureBytes();
    };
    QImage whole = canvas(3000, 2000, Qt::white);
    // Drawn whole on the 3000 x 2000 canvas at size 120, the label keeps some picture bytes.
    EXPECT_GT(draw(whole, 120, {1000, 1500}), 0);
    const QRect view(1200, 1000, 400, 300);
    QImage part = canvas(view.width(), view.height(), Qt::white);
    // The same label drawn into the 400 x 300 view, its anchor moved by the view's corner to
    // (-200,500), keeps no bytes yet still leaves ink.
    EXPECT_EQ(draw(part, 120, QPoint(1000, 1500) - view.topLeft()), 0);
    ASSERT_FALSE(inkBox(part, Qt::white).isEmpty());
    const QImage expected = whole.copy(view);
    int differing = 0;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QColor a = part.pixelColor(x, y), b = expected.pixelColor(x, y);
            // A pixel counts as differing when any channel is more than 2 apart, which allows for
            // rounding between the view drawing and the cut-out of the whole one.
            differing += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                         std::abs(a.blue() - b.blue()) > 2;
        }
    }
    EXPECT_EQ(differing, 0);
    // One of size 10,000 at 30 degrees: nothing kept at all.
    QImage deep = canvas(400, 300, Qt::white);
    EXPECT_EQ(draw(deep, 10000, {-2000, 3000}), 0);
}

TEST_P(EngineProfiles, ClearBrushFillsNothingButTheOutlineIsDrawn) {
    QImage img = canvas(40, 40, Qt::white);
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetUseGDIPlus(GetParam());
    e.SetSmoothingMode(qobSmoothingModeAntiAlias);
    e.SetCanvas(&p);
    e.Pen = QPen(Qt::red, 3);
    // A blue colour with the NoBrush style: the style decides, so the centre stays white while the
    // 3-pixel red outline covers the top edge at y 5.
    e.Brush = QBrush(Qt::blue, Qt::NoBrush);
    const QPoint square[4] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}};
    e.Polygon(square);
    p.end();
    EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(20, 5), QColor(Qt::red));
}

TEST_P(EngineProfiles, PictureTurnedAQuarterMapsItsCorners) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::green);
    picture.setPixelColor(0, 1, Qt::blue);
    picture.setPixelColor(1, 1, Qt::yellow);
    QImage img = canvas(20, 20, Qt::black);
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetUseGDIPlus(GetParam());
    e.SetCanvas(&p);
    // Top edge pointing down the screen: the picture turned clockwise.
    e.DrawRotated({15, 5}, picture, {15, 15}, {5, 15}, {5, 5});
    p.end();
    // A 2 x 2 picture scaled up blends its colours towards the middle, so each channel may be up
    // to 59 off; the points checked sit near the destination corners, red by (15,5), green by
    // (15,15), blue by (5,5) and yellow by (5,15).
    auto near = [&](int x, int y, QColor want) {
        const QColor c = img.pixelColor(x, y);
        return std::abs(c.red() - want.red()) < 60 && std::abs(c.green() - want.green()) < 60 &&
               std::abs(c.blue() - want.blue()) < 60;
    };
    EXPECT_TRUE(near(13, 7, Qt::red));
    EXPECT_TRUE(near(13, 12, Qt::green));
    EXPECT_TRUE(near(7, 7, Qt::blue));
    EXPECT_TRUE(near(7, 12, Qt::yellow));
}

// Names the instances by path, so a failure shows Plain or Smooth rather than 0 or 1.
INSTANTIATE_TEST_SUITE_P(Both, EngineProfiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Smooth" : "Plain"; });

TEST(PainterDrawEngine, OpacityOnlyOnTheSmoothPath) {
    for (bool smooth : {false, true}) {
        QImage img = canvas(20, 20, Qt::black);
        QPainter p(&img);
        PainterDrawEngine e(96);
        e.SetUseGDIPlus(smooth);
        e.SetCanvas(&p);
        // Half alpha for a white square over black: the smooth path gives red near 128, the plain
        // path ignores Alpha and gives 255.
        e.Alpha = 128;
        e.Pen = QPen(Qt::NoPen);
        e.Brush = QBrush(Qt::white);
        const QPoint square[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
        e.Polygon(square);
        QImage keyed(2, 2, QImage::Format_RGB32);
        keyed.fill(Qt::white);
        // The white picture is drawn with the same Alpha over the half-white square: 128 + (255 -
        // 128) / 2 is about 192 on the smooth path, while the plain path stays at 255.
        e.StretchDraw(QRect(0, 0, 2, 2), keyed);
        p.end();
        const int expected = smooth ? 128 : 255;
        EXPECT_NEAR(img.pixelColor(10, 10).red(), expected, 2) << smooth;
        EXPECT_NEAR(img.pixelColor(1, 1).red(), smooth ? 192 : 255, 3) << smooth;
    }
}

TEST(PainterDrawEngine, AnOutlinedSmoothPolygonLooksAsTheSmoothingEngineDrawsIt) {
    // The fill under a solid outline is written directly; the outline hides where that differs.
    const QPoint house[4] = {{12, 5}, {52, 17}, {43, 50}, {4, 38}};
    const QPen outline(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QColor fill(230, 150, 40);
    QImage expected(60, 60, QImage::Format_RGB32);
    expected.fill(Qt::darkGreen);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel shift puts the 1-pixel reference outline on pixel centres; the engine's
        // drawing below is compared with this QPainter one.
        p.translate(0.5, 0.5);
        p.setPen(outline);
        p.setBrush(fill);
        p.drawPolygon(house, 4, Qt::OddEvenFill);
    }
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetUseGDIPlus(true);
    e.SetSmoothingMode(qobSmoothingModeHighQuality);
    e.SetCanvas(&p);
    e.Pen = outline;
    e.Brush = QBrush(fill);
    e.Polygon(house);
    p.end();
    // Edge pixels come within a few percent; only a corner pixel may show a little more fill.
    int worst = 0, off = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QColor a = img.pixelColor(x, y), b = expected.pixelColor(x, y);
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            worst = std::max(worst, d);
            // A pixel is off when a channel differs by more than 24; at most 4 may be off and none
            // by more than 64, while the inside at (28,28) must be the exact fill and (1,58),
            // outside the house, stays untouched.
            off += d > 24;
        }
    }
    EXPECT_LE(worst, 64);
    EXPECT_LE(off, 4);
    EXPECT_EQ(img.pixelColor(28, 28), fill);
    EXPECT_EQ(img.pixelColor(1, 58), QColor(Qt::darkGreen));
}

TEST(TurnedLabelPictures, BlendOnlyTheirInkAsQPainterDoesAndStayInTheClip) {
    TurnedLabels labels;
    QPainterPath outline;
    outline.addText(0, 0, QFont(QStringLiteral("DejaVu Sans"), 14), QStringLiteral("Сумская ул."));
    for (const bool smooth : {false, true}) {
        const TurnedLabels::Label& label =
            labels.picture(outline, QStringLiteral("k"), QColor(20, 30, 200), 450, 11, smooth);
        ASSERT_EQ(label.Rows.size(), std::size_t(label.Picture.height()));
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage expected(160, 160, format);
            expected.fill(QColor(200, 220, 90));
            QImage blended = expected;
            const QPoint at(30, 20);
            {
                QPainter p(&expected);
                p.drawImage(at, label.Picture);
            }
            // blend must give exactly what QPainter::drawImage gives, on both plain and
            // premultiplied targets and for both the smooth and the plain label.
            TurnedLabels::blend(blended, blended.rect(), label, at);
            EXPECT_EQ(blended, expected) << smooth << format;
            // Outside the clip nothing changes.
            QImage clipped(160, 160, format);
            clipped.fill(QColor(200, 220, 90));
            const QImage before = clipped;
            // Clipped to the top 50 rows, rows 50 to 159 stay as they were and rows 0 to 49 match
            // the unclipped drawing.
            TurnedLabels::blend(clipped, QRect(0, 0, 160, 50), label, at);
            EXPECT_EQ(clipped.copy(0, 50, 160, 110), before.copy(0, 50, 160, 110));
            EXPECT_EQ(clipped.copy(0, 0, 160, 50), expected.copy(0, 0, 160, 50));
        }
    }
}

TEST(PainterDrawEngine, PlainWallsLeaveTheirTopEdgeToTheRoofWithTheSamePixels) {
    // A building leaning up and right: its four walls, then its roof.
    const QPoint base[4] = {{10, 30}, {34, 26}, {38, 44}, {12, 47}};
    const QPoint lean(7, -13);
    for (const bool filled : {false, true}) {
        QImage pictures[2];
        for (int way = 0; way < 2; ++way) {
            pictures[way] = QImage(60, 60, QImage::Format_RGB32);
            pictures[way].fill(Qt::darkGreen);
            QPainter p(&pictures[way]);
            PainterDrawEngine e(96);
            e.SetCanvas(&p);
            e.Pen = QPen(Qt::black, 1);
            e.Brush = filled ? QBrush(QColor(150, 150, 150)) : QBrush(Qt::NoBrush);
            for (int i = 0; i < 4; ++i) {
                const int j = (i + 1) % 4;
                // Each wall joins base edge i to i+1 (the last wraps to 0) and that edge moved by
                // the lean of (7,-13), so its top edge is an edge of the roof.
                const QPoint wall[4] = {base[i] + lean, base[j] + lean, base[j], base[i]};
                // The first picture draws the walls as plain polygons, the second through Wall;
                // once the roof is drawn over both they must match pixel for pixel, filled or not.
                way == 0 ? e.Polygon(wall) : e.Wall(wall);
            }
            e.Brush = filled ? QBrush(QColor(200, 200, 200)) : QBrush(Qt::NoBrush);
            const QPoint roof[4] = {base[0] + lean, base[1] + lean, base[2] + lean, base[3] + lean};
            e.Polygon(roof);
        }
        EXPECT_EQ(pictures[1], pictures[0]) << filled;
    }
}

TEST(PainterDrawEngine, UprightPictureIsStretchedIntoItsFrame) {
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QImage img = canvas(20, 20, Qt::black);
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetCanvas(&p);
    e.DrawRotated({2, 3}, picture, {12, 3}, {12, 9}, {2, 9});
    p.end();
    // A 1 x 1 picture stretched to the frame from (2,3) to (12,9) covers 10 x 6 pixels, x 2 to 11
    // and y 3 to 8: the far edges are not inked.
    EXPECT_EQ(inkBox(img, Qt::black), QRect(QPoint(2, 3), QPoint(11, 8)));
}

TEST(PainterDrawEngine, FontSizeRules) {
    EXPECT_EQ(MapFonts::emForSmoothSize(20, 96), 16);
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11; mulDiv gives -11 for -8,
    // so the negative value rounds to the nearest too.
    EXPECT_EQ(MapFonts::pixelsForPoints(8, 96), 11);
    EXPECT_EQ(mulDiv(-8, 96, 72), -11);
    // A cell height is more than the em it holds.
    MapFonts fonts;
    const int em = fonts.emForCellHeight(QStringLiteral("Arial Cyr"), 20, false);
    EXPECT_GT(em, 14);
    EXPECT_LT(em, 20);
}

TEST(PainterDrawEngine, NodeMarkersXorAndVanishWhenDrawnTwice) {
    QImage img = canvas(20, 20, QColor(10, 200, 30));
    const QImage before = img;
    QPainter p(&img);
    PainterDrawEngine e(96);
    e.SetCanvas(&p);
    // The marker is drawn by XOR: on the background (10,200,30) the frame pixel at (4,4) becomes
    // 255 minus each channel, and the fill pixel at (8,8) flips only red, from 10 to 245.
    e.NodeMarker(QRect(4, 4, 8, 8));
    p.end();
    EXPECT_EQ(img.pixelColor(4, 4), QColor(245, 55, 225)); // the white frame inverts
    EXPECT_EQ(img.pixelColor(8, 8), QColor(245, 200, 30)); // the red fill flips red
    QPainter again(&img);
    e.SetCanvas(&again);
    // A second XOR with the same marker undoes the first, so the image must equal the copy taken
    // before.
    e.NodeMarker(QRect(4, 4, 8, 8));
    again.end();
    EXPECT_EQ(img, before);
}

TEST(PainterDrawEngine, OutlinedLabelHasItsOutlineRoundAFilledInside) {
    QImage img = canvas(120, 40, Qt::gray);
    QPainter p(&img);
    QFont font(QStringLiteral("Arial Cyr"));
    font.setPixelSize(24);
    // White 24-pixel glyphs with a 3-pixel black outline; starting at (5,5), the text must not
    // reach the corner (115,35), which stays grey.
    drawOutlinedText(p, 5, 5, 0, font, QStringLiteral("L= 1"), Qt::black, 3, Qt::white);
    p.end();
    int white = 0, black = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            white += img.pixelColor(x, y) == QColor(Qt::white);
            black += img.pixelColor(x, y) == QColor(Qt::black);
        }
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, white); // the outline is wider than the strokes it goes round
    EXPECT_EQ(img.pixelColor(115, 35), QColor(Qt::gray));
}

// A small scene of every object type, rendered on both paths.
TEST(PainterRender, SceneOnBothPaths) {
    TPlentor map;
    map.resize(320, 200);
    for (bool smooth : {false, true}) {
        tQobMapOptions options;
        // Address numbers and the 3D view at angle 70 are switched on, with both minimum scales
        // set to 10, so the house's Height and address come into play.
        options.SetmpNumberDom(true);
        options.SetMinScaleAddress(10);
        options.SetView3D(true);
        options.SetView3DAngle(70);
        options.SetMinScale3D(10);
        PaintParams params;
        params.Options = &options;
        params.Target = QSize(320, 200);
        params.Window = {-10, -10, 330, 210};
        params.Icons.Icons = &map.ActiveIcons();
        // The note naming the library NOWHERE must draw this picture, checked below by its red at
        // (290,110).
        params.MissingIcon = map.ErrorBitmap();
        // The two reference points of the 3D view are computed from the target's centre (160,100)
        // with the same angle 70 as the options.
        referenceLine3D(QPointF(160, 100), 70, params.Reference1, params.Reference2);

        QImage img = canvas(320, 200, QColor(0, 128, 0));
        QPainter p(&img);
        PainterDrawEngine e(96);
        e.SetUseGDIPlus(smooth);
        e.SetSmoothingMode(qobSmoothingModeHighQuality);
        e.SetCanvas(&p);
        ObjectPainter painter;

        TQOBMapObjectMem house = squareObject(20, 60, 50, {clBlack, 0, 1, 0}, {rgbColor(240, 220, 180), 0});
        house.Height = 15;
        giveAddress(house, QStringLiteral("12"), QStringLiteral("1"));
        const TQOBMapObjectMem road = shapeObject(cLine, {{0, 150}, {320, 150}},
                                                  {clWhite, 0, 6, kPenDoubleLine}, {rgbColor(90, 90, 90), 0});
        const TQOBMapObjectMem hatch = squareObject(100, 20, 40, {clBlue, 0, 1, 0}, {clBlue, 4});
        const TQOBMapObjectMem curve = shapeObject(cBezierFill, {{160, 20}, {200, 0}, {220, 60}, {180, 70}},
                                                   {clRed, 0, 2, 0}, {clYellow, 0});
        const TQOBMapObjectMem ellipse = shapeObject(cEllipse, {{230, 20}, {300, 20}, {300, 60}, {230, 60}},
                                                     {clNavy, 1, 2, 0}, {clAqua, 0});
        const TQOBMapObjectMem label = textObject({120, 90, 150, 0, 16, QStringLiteral("Ленина")}, clWhite);
        const TQOBMapObjectMem note = noteObject(260, 110, QStringLiteral("default"), QStringLiteral("3"));
        const TQOBMapObjectMem missing = noteObject(290, 110, QStringLiteral("NOWHERE"), QStringLiteral("1"));
        // Everything but the house is drawn first; the road is then drawn again with the last
        // argument true, and the house comes last, on top.
        for (const TQOBMapObjectMem* o : {&road, &hatch, &curve, &ellipse, &label, &note, &missing}) {
            painter.DrawObject(*o, e, params, false);
        }
        painter.DrawObject(road, e, params, true);
        painter.DrawObject(house, e, params, false);
        p.end();

        EXPECT_EQ(img.pixelColor(45, 150), QColor(Qt::white)) << "road centre";
        // Only the plain path must give the exact grey of the road's casing at (45,146); on the
        // smooth path it need only differ from the green background.
        if (smooth) {
            EXPECT_NE(img.pixelColor(45, 146), QColor(0, 128, 0)) << "road casing";
        } else {
            EXPECT_EQ(img.pixelColor(45, 146), QColor(90, 90, 90)) << "road casing";
        }
        EXPECT_EQ(img.pixelColor(255, 40), QColor(Qt::cyan)) << "ellipse fill";
        EXPECT_EQ(img.pixelColor(290, 110), QColor(Qt::red)) << "missing icon";
        EXPECT_NE(img.pixelColor(260, 110), QColor(0, 128, 0)) << "note icon";
    }
}

TEST(PainterRender, BuiltInIconSheet) {
    TPlentor map;
    const TQobIconList& library = map.ActiveIcons().Library(0);
    // Ten 36-pixel cells per row and seven rows give 70 cells, enough for the 62 icons expected;
    // each icon is drawn 2 pixels into its cell.
    QImage sheet = canvas(10 * 36, 7 * 36, QColor(230, 230, 200));
    QPainter p(&sheet);
    for (int i = 0; i < library.Count(); ++i) {
        p.drawImage((i % 10) * 36 + 2, (i / 10) * 36 + 2, library.GetBitmapByIndex(i));
    }
    p.end();
    EXPECT_EQ(library.Count(), 62);
    // Every icon of the set draws something in its cell.
    for (int i = 0; i < library.Count(); ++i) {
        const QRect cell((i % 10) * 36 + 2, (i / 10) * 36 + 2, 32, 32);
        // Each icon's 32 x 32 cell must hold at least one pixel other than the sheet colour.
        EXPECT_FALSE(inkBox(sheet.copy(cell), QColor(230, 230, 200)).isEmpty()) << "icon " << i;
    }
}
