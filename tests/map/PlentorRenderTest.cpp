// The map window's render: its hooks around the objects (the host's background and last drawing),
// the screen rectangle of an object, its texture and engine, and its picture against the one a
// renderer of its own draws of the same view.
#include "PainterFixtures.h"

#include "map/BmpWriter.h"
#include "map/MapRenderScene.h"
#include "map/MapRenderView.h"
#include "map/MapRenderer.h"
#include "map/PainterDrawEngine.h"
#include "map/Plentor.h"

#include <QPainter>

#include <set>

namespace {

class WindowRender : public ::testing::Test {
protected:
    void SetUp() override { map.resize(400, 300); }

    int add(TQOBMapObjectMem o, int layer = 0) {
        o.Layer = layer;
        map.Objects().push_back(std::move(o));
        return map.ObjectCount() - 1;
    }
    const std::vector<DrawCall>& render(const std::vector<QRect>& rects = {}, bool blinkOn = false) {
        engine.Calls.clear();
        QPainter p(&scratch);
        map.RenderScene(engine, p, rects, blinkOn);
        return engine.Calls;
    }
    // The fill colours of the polygons drawn, in order.
    std::vector<TColor> fills() const {
        std::vector<TColor> out;
        for (const DrawCall& c : engine.Calls) {
            if (c.Op == "Polygon") {
                out.push_back(fromQColor(c.Brush.color()));
            }
        }
        return out;
    }
    void use3D(int angle) {
        map.Options().SetMinScale3D(10);
        map.Options().SetView3DAngle(angle);
        map.Options().SetView3D(true);
    }

    TPlentor map;
    RecordingEngine engine;
    QImage scratch{400, 300, QImage::Format_RGB32};
};

TQOBMapObjectMem house(float x, float y, float size, TColor fill, float height = 0) {
    TQOBMapObjectMem o = squareObject(x, y, size, {clBlack, 0, 0, 0}, {fill, 0});
    o.Height = height;
    return o;
}

} // namespace

TEST_F(WindowRender, APaintHookRecoloursObjectsAndOneThatThrowsCostsOnlyItsObject) {
    TQOBMapObjectMem a = house(100, 100, 20, clYellow);
    a.Kind = 1;
    TQOBMapObjectMem b = house(150, 100, 20, clAqua);
    b.Kind = 2;
    add(a);
    add(b);
    add(house(200, 100, 20, clFuchsia));
    map.OnPaintObject = [](const TQOBMapObjectMem& o, std::uint8_t& alpha, QPen& pen, QBrush& brush) {
        if (o.Kind == 1) {
            brush.setColor(Qt::blue);
            pen.setColor(Qt::red);
            alpha = 100;
        }
        if (o.Kind == 2) {
            throw std::runtime_error("host failure");
        }
    };
    int after = 0;
    map.OnAfterRisovan = [&](QPainter&) { ++after; };
    render();
    ASSERT_EQ(engine.Calls.size(), 2u);
    EXPECT_EQ(engine.Calls[0].Brush.color(), QColor(Qt::blue));
    EXPECT_EQ(engine.Calls[0].Pen.color(), QColor(Qt::red));
    EXPECT_EQ(engine.Calls[0].Alpha, 100);
    EXPECT_EQ(engine.Calls[1].Brush.color(), toQColor(clFuchsia));
    EXPECT_EQ(engine.Calls[1].Alpha, 255);
    EXPECT_EQ(after, 1);
}

TEST_F(WindowRender, TheBackgroundHookSeesTheViewAndTheLastHookComesAfterEveryObject) {
    map.SetScale(200);
    map.SetXWind(10);
    map.SetYWind(20);
    add(house(50, 50, 20, clYellow));
    QRectF seen;
    map.OnPaintBackground = [&](QPainter&, float x, float y, float x1, float y1) {
        seen = QRectF(QPointF(x, y), QPointF(x1, y1));
        EXPECT_TRUE(engine.Calls.empty());
    };
    std::size_t callsBefore = 99;
    map.OnAfterRisovan = [&](QPainter&) { callsBefore = engine.Calls.size(); };
    render();
    EXPECT_EQ(seen, QRectF(QPointF(10, 20), QPointF(210, 170)));
    EXPECT_EQ(callsBefore, 1u);
}

TEST_F(WindowRender, TheScreenRectangleOfAnObjectHasRoomForHandlesLeanAndHouseNumber) {
    const int margin = map.Options().SizeRect() + 4;
    const TQOBMapObjectMem square = house(100, 100, 20, clYellow);
    EXPECT_EQ(map.ObjectScreenRect(square),
              QRect(QPoint(100 - margin, 100 - margin), QPoint(120 + margin, 120 + margin)));
    // A text gets room to its right and below.
    TQOBMapObjectMem text = textObject({50, 50, 0, 0, 10, QStringLiteral("Ленина")});
    EXPECT_EQ(map.ObjectScreenRect(text),
              QRect(QPoint(40 - margin, 45 - margin), QPoint(80 + margin, 60 + margin)));
    // A note takes its icon and 40 pixels round it, at any zoom.
    const TQOBMapObjectMem note = noteObject(200, 150, QStringLiteral("NOWHERE"), QStringLiteral("1"));
    const QSize icon = map.ErrorBitmap().size();
    const int w = icon.width() + 40 + margin, h = icon.height() + 40 + margin;
    EXPECT_EQ(map.ObjectScreenRect(note), QRect(QPoint(200 - w, 150 - h), QPoint(200 + w, 150 + h)));
    // Walls leaning up and right widen it that way.
    use3D(90);
    TQOBMapObjectMem tall = house(100, 100, 20, clYellow, 30);
    EXPECT_EQ(map.ObjectScreenRect(tall).top(), 100 - 31 - margin);
    // A house number never has less room than its box; nothing reaches past the window.
    TQOBMapObjectMem small = house(300, 200, 2, clYellow);
    giveAddress(small, QStringLiteral("12"));
    const QRect r = map.ObjectScreenRect(small);
    EXPECT_GE(r.width(), map.HouseNumberBox().width());
    EXPECT_GT(map.HouseNumberBox().width(), 40);
    EXPECT_EQ(map.ObjectScreenRect(house(390, 290, 50, clYellow)).bottomRight(), QPoint(399, 299));
}

TEST_F(WindowRender, RedrawingAnObjectRendersItsRectangleOnly) {
    add(house(100, 100, 20, clYellow));
    add(house(300, 200, 20, clAqua));
    map.RenderedBuffer();
    map.Objects()[0].Brush.Color = clBlue;
    map.Objects()[1].Brush.Color = clBlue;
    map.RedrawObject(0);
    map.RedrawObject(7); // no such object
    EXPECT_EQ(map.Buffer().pixelColor(110, 110), QColor(Qt::blue));
    EXPECT_EQ(map.Buffer().pixelColor(310, 210), toQColor(clAqua));
}

namespace {

// The objects of every list, each once.
std::set<int> listed(const TLayerLists& lists) {
    std::set<int> out;
    for (const auto* side : {&lists.Flat, &lists.Walls}) {
        for (const std::vector<int>& l : *side) {
            out.insert(l.begin(), l.end());
        }
    }
    return out;
}

} // namespace

// The window's own paint keeps what it chose: its lists hold the objects it drew, and its map
// window is the one they were chosen in; a hit test afterwards finds the object whose pixels are
// on top. Pictures of other views made afterwards leave all of it; a strip keeps its own choice.
TEST_F(WindowRender, ItsOwnPaintKeepsWhatItChose) {
    use3D(90);
    map.Options().SetObjectView(0);
    const int low = add(house(100, 100, 60, clYellow, 10));
    const int flat = add(house(300, 200, 20, clAqua));
    add(house(2000, 2000, 20, clLime));
    const int top = add(house(140, 140, 20, clFuchsia), 1);
    map.CalcExtent();
    std::set<TColor> drawn;
    map.OnPaintObject = [&](const TQOBMapObjectMem& o, std::uint8_t&, QPen&, QBrush&) {
        drawn.insert(o.Brush.Color);
    };
    map.RedrawPending = true;
    const QImage shown = map.RenderedBuffer().copy();
    ASSERT_EQ(shown.pixelColor(150, 150), toQColor(clFuchsia));
    EXPECT_EQ(map.LocateObject(150, 150), top);

    // The lists hold just the objects drawn; the building with walls in its own list.
    const std::set<int> kept = listed(map.LayerLists());
    std::set<TColor> keptFills;
    for (const int i : kept) {
        keptFills.insert(map.Objects()[std::size_t(i)].Brush.Color);
    }
    EXPECT_EQ(keptFills, drawn);
    EXPECT_EQ(keptFills, (std::set<TColor>{clYellow, clAqua, clFuchsia}));
    EXPECT_EQ(map.LayerLists().Walls[std::size_t(layerSlot(0))], (std::vector<int>{low}));
    // The window covers the view, and an object is kept exactly when its frame meets it.
    const TMapWindow window = map.GetMapWindow();
    EXPECT_LE(window.Left, 0);
    EXPECT_LE(window.Top, 0);
    EXPECT_GE(window.Right, 400);
    EXPECT_GE(window.Bottom, 300);
    for (int i = 0; i < map.ObjectCount(); ++i) {
        EXPECT_EQ(kept.contains(i), map.IsObjectVisible(map.Objects()[std::size_t(i)])) << i;
    }

    // A picture export elsewhere and an overview of the whole map.
    QImage picture;
    ASSERT_TRUE(map.RenderPicture(TPixelFormat::pf24bit, 1900, 1900, 2100, 2100, 50, picture).Ok);
    MapRenderView overview = map.RenderView();
    overview.View = ViewTransform{10, 0, 0, 1};
    overview.Size = QSize(220, 220);
    TLayerLists overviewLists;
    MapRenderer renderer;
    EXPECT_EQ(renderer.toImage(overview, mapRenderScene(map)).size(), QSize(220, 220));
    {
        QPainter p(&scratch);
        renderer.render(engine, p, overview, mapRenderScene(map), overviewLists);
    }
    EXPECT_EQ(listed(overviewLists).size(), 4u);
    EXPECT_EQ(listed(map.LayerLists()), kept);
    EXPECT_EQ(map.LayerLists().Walls[std::size_t(layerSlot(0))], (std::vector<int>{low}));
    EXPECT_EQ(map.GetMapWindow().Left, window.Left);
    EXPECT_EQ(map.GetMapWindow().Top, window.Top);
    EXPECT_EQ(map.GetMapWindow().Right, window.Right);
    EXPECT_EQ(map.GetMapWindow().Bottom, window.Bottom);
    EXPECT_EQ(map.LocateObject(150, 150), top);
    EXPECT_EQ(map.RenderedBuffer(), shown);

    // A strip chooses what reaches it and keeps that.
    map.RedrawRects({QRect(280, 180, 60, 60)});
    EXPECT_EQ(listed(map.LayerLists()), (std::set<int>{flat}));
    EXPECT_FALSE(map.IsObjectVisible(map.Objects()[std::size_t(top)]));
    EXPECT_EQ(map.LocateObject(150, 150), top);
    EXPECT_EQ(map.RenderedBuffer(), shown);
}

TEST(PlentorBackground, TheGrassTextureFillsTheBackgroundWhenTextureIsOn) {
    TPlentor map;
    map.resize(60, 40);
    QImage grass(4, 4, QImage::Format_RGB32);
    grass.fill(QColor(10, 200, 10));
    grass.setPixelColor(0, 0, QColor(200, 10, 10));
    map.SetGrass(grass);
    EXPECT_EQ(map.RenderedBuffer().pixelColor(8, 8), toQColor(clGreen));
    map.Options().SetTexture(true);
    EXPECT_EQ(map.RenderedBuffer().pixelColor(8, 8), QColor(200, 10, 10));
    EXPECT_EQ(map.RenderedBuffer().pixelColor(9, 8), QColor(10, 200, 10));
}

TEST(PlentorBackground, TheDrawingEngineFollowsTheOptions) {
    TPlentor map;
    EXPECT_FALSE(map.DrawObjectEngine().UseGDIPlus());
    map.Options().SetUseGDIPlus(true);
    map.Options().SetAntiAliasing(qobSmoothingModeAntiAlias);
    map.Options().SetAlphaBlending(200);
    EXPECT_TRUE(map.DrawObjectEngine().UseGDIPlus());
    EXPECT_EQ(map.DrawObjectEngine().SmoothingMode(), qobSmoothingModeAntiAlias);
    EXPECT_EQ(map.DrawObjectEngine().Alpha, 200);
    const int box = map.HouseNumberBox().width();
    map.Options().SetmpNumberDomSizeFont(16);
    EXPECT_GT(map.HouseNumberBox().width(), box);
}

TEST(PlentorPaintHook, AHostHidesAnObjectByClearingItsPenAndBrush) {
    for (const bool smooth : {false, true}) {
        TPlentor map;
        map.resize(80, 60);
        map.Options().SetUseGDIPlus(smooth);
        TQOBMapObjectMem hidden = house(10, 10, 20, clRed);
        hidden.Kind = 3;
        map.Objects().push_back(hidden);
        map.Objects().push_back(house(40, 10, 20, clBlue));
        map.CalcExtent();
        map.OnPaintObject = [](const TQOBMapObjectMem& o, std::uint8_t&, QPen& pen, QBrush& brush) {
            if (o.Kind == 3) {
                pen = QPen(Qt::NoPen);
                brush = QBrush(Qt::NoBrush);
            }
        };
        const QImage& picture = map.RenderedBuffer();
        EXPECT_EQ(picture.pixelColor(20, 20), toQColor(clGreen)) << smooth;
        EXPECT_EQ(picture.pixelColor(10, 10), toQColor(clGreen)) << smooth;
        EXPECT_EQ(picture.pixelColor(50, 20), QColor(Qt::blue)) << smooth;
    }
}

namespace {

// Streets, houses with walls and numbers, labels and notes, in 3D, one house blinking.
void buildTown(TPlentorCore& map, bool smooth) {
    tQobMapOptions& o = map.Options();
    o.SetUseGDIPlus(smooth);
    o.SetAntiAliasing(qobSmoothingModeHighQuality);
    o.SetMinScale3D(10);
    o.SetView3DAngle(70);
    o.SetView3D(true);
    o.SetmpNumberDom(true);
    o.SetMinScaleAddress(50);
    for (int k = 0; k < 8; ++k) {
        map.Objects().push_back(shapeObject(cLine, {{-50, 10.0f + k * 26}, {400, 10.0f + k * 26}},
                                            {clWhite, 0, 5, kPenDoubleLine}, {rgbColor(90, 90, 90), 0}));
        for (int j = 0; j < 12; ++j) {
            TQOBMapObjectMem h =
                house(-20.0f + j * 27, 14.0f + k * 26, 14, rgbColor(150 + j * 5, 120 + k * 8, 90),
                      float((j * 7 + k * 3) % 5 * 4));
            if ((j + k) % 3 == 0) {
                giveAddress(h, QString::number(j + 1));
            }
            map.Objects().push_back(h);
        }
        TQOBMapObjectMem label = textObject({5, 8.0f + k * 26, k * 150, 0, 10, QStringLiteral("Ленина")});
        label.Layer = 2;
        map.Objects().push_back(label);
    }
    map.Objects().push_back(noteObject(150, 100, QStringLiteral("Default"), QStringLiteral("1")));
    map.Objects().push_back(noteObject(220, 60, QStringLiteral("NOWHERE"), QStringLiteral("1")));
    map.CalcExtent();
    map.SetBlinkObjects({5});
}

class WindowPicture : public ::testing::TestWithParam<bool> {};

} // namespace

// What the window shows is what a renderer draws of its view, whether on the window's own core or
// on a core with no window holding the same map.
TEST_P(WindowPicture, IsTheRenderersPictureOfTheSameView) {
    const bool smooth = GetParam();
    TPlentor map;
    map.resize(300, 200);
    map.BlinkTimer().stop();
    buildTown(map, smooth);
    map.SetBackgroundColor(rgbColor(200, 220, 200));
    map.BlinkTimerTimer(); // the blinking house in its emphasised look
    ASSERT_TRUE(map.BlinkPhase());
    const QImage shown = map.RenderedBuffer().copy();

    MapRenderer own;
    EXPECT_EQ(own.toImage(map.RenderView(), mapRenderScene(map)), shown);

    TPlentorCore core;
    core.SetClientSize(300, 200);
    buildTown(core, smooth);
    MapRenderView view = mapRenderView(core);
    view.Background = map.BackgroundColor();
    view.Icons.Icons = &map.ActiveIcons();
    view.MissingIcon = map.ErrorBitmap();
    view.BlinkOn = true;
    MapRenderer renderer;
    const MapRenderScene scene = mapRenderScene(core);
    const QImage drawn = renderer.toImage(view, scene);
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differ += shown.pixel(x, y) != drawn.pixel(x, y);
        }
    }
    EXPECT_EQ(differ, 0);
    // The blinking house shows its emphasised look in both.
    MapRenderView ownColours = view;
    ownColours.BlinkOn = false;
    EXPECT_NE(renderer.toImage(ownColours, scene), drawn);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, WindowPicture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Smooth" : "Plain"; });

namespace {

// A turned text: its rectangle holds every corner of its turned frame, so that repainting the
// rectangle repaints all of the text.
class TurnedTextRect : public ::testing::TestWithParam<int> {};

TEST_P(TurnedTextRect, CoversEveryFrameCorner) {
    TPlentor map;
    map.resize(400, 300);
    TQOBMapObjectMem text = textObject({200, 150, GetParam(), 0, 20, QStringLiteral("Проспект Мира")});
    map.CalcBounds(text);
    ASSERT_GT(std::abs(text.Frame[1].X - text.Frame[0].X) + std::abs(text.Frame[1].Y - text.Frame[0].Y), 20)
        << "the text has a width";
    const QRect r = map.ObjectScreenRect(text);
    for (const TQobMapPoint& corner : text.Frame) {
        const QPoint p = map.View().toPixel(corner);
        EXPECT_TRUE(r.contains(p)) << "angle " << GetParam() << ": corner (" << p.x() << ", " << p.y()
                                   << ") outside (" << r.left() << ", " << r.top() << ")-(" << r.right()
                                   << ", " << r.bottom() << ")";
    }
}

// Tenths of a degree.
INSTANTIATE_TEST_SUITE_P(Angles, TurnedTextRect,
                         ::testing::Values(0, 300, 450, 900, 1350, 1800, 2250, 2700, 3150, -450));

} // namespace
