// The render pipeline through a recording engine: layer order, the three passes, the depth order
// of 3D buildings, what is selected, host hooks, strips against the full render, and the edges
// of the view.
#include "PainterFixtures.h"

#include "map/Plentor.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr TColor kCasing = rgbColor(90, 90, 90);

class RenderPipeline : public ::testing::Test {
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
    // "Polygon <fill>" and "Polyline <pen>" entries, in order.
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const DrawCall& c : engine.Calls) {
            const QColor q = c.Op == "Polygon" ? c.Brush.color() : c.Pen.color();
            out.push_back(c.Op + " " + q.name().toStdString());
        }
        return out;
    }
    static std::string entry(const char* op, TColor c) {
        return std::string(op) + " " + toQColor(c).name().toStdString();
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

TQOBMapObjectMem road(float y, TColor pen, TColor brush, std::int32_t flags, float width = 6) {
    return shapeObject(cLine, {{10, y}, {390, y}}, {pen, 0, width, flags}, {brush, 0});
}

} // namespace

TEST_F(RenderPipeline, LayersComeBeforeIndexes) {
    add(house(100, 100, 20, clYellow), 0);
    add(road(150, clWhite, kCasing, 0), -1);
    add(house(200, 100, 20, clAqua), 64);
    add(house(300, 100, 20, clFuchsia), -64);
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string>{entry("Polygon", clFuchsia), entry("Polyline", clWhite),
                                                 entry("Polygon", clYellow), entry("Polygon", clAqua)}));
}

TEST_F(RenderPipeline, ADoubleLineIsFinishedOverItsLayerAndUnderTheNext) {
    add(road(150, clWhite, kCasing, kPenDoubleLine), 3);
    add(house(100, 100, 20, clYellow), 3);
    add(house(200, 100, 20, clAqua), 4);
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string>{entry("Polyline", kCasing), entry("Polygon", clYellow),
                                                 entry("Polyline", clWhite), entry("Polygon", clAqua)}));
    EXPECT_EQ(engine.Calls[0].Pen.width(), 8);
    EXPECT_EQ(engine.Calls[2].Pen.width(), 6);
}

TEST_F(RenderPipeline, LayersOutsideTheirRangeAreDrawnInTheNearestOne) {
    add(house(100, 100, 20, clYellow), 1000);
    add(house(130, 100, 20, clAqua), 64);
    add(house(160, 100, 20, clFuchsia), -1000);
    add(house(190, 100, 20, clLime), -63);
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clFuchsia, clLime, clYellow, clAqua}));
}

TEST_F(RenderPipeline, BuildingsFartherFromTheReferenceLineComeFirstAndTiesKeepTheirOrder) {
    use3D(0);
    add(house(100, 100, 20, clYellow, 10));
    add(house(200, 100, 20, clAqua, 10));
    add(house(200, 200, 20, clFuchsia, 10)); // as far right as the one before it
    add(house(50, 50, 20, clLime, 0));       // flat: drawn with the layer's other objects
    render();
    std::vector<TColor> roofs = fills();
    std::erase_if(roofs,
                  [](TColor c) { return c != clYellow && c != clAqua && c != clFuchsia && c != clLime; });
    EXPECT_EQ(roofs, (std::vector<TColor>{clLime, clAqua, clFuchsia, clYellow}));
}

TEST_F(RenderPipeline, WallsAreDrawnOnlyFromTheirScaleOn) {
    use3D(0);
    map.Options().SetMinScale3D(150);
    add(house(100, 100, 20, clYellow, 10));
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clYellow}));
    EXPECT_TRUE(map.LayerLists().Walls[std::size_t(layerSlot(0))].empty());
}

TEST_F(RenderPipeline, BuildingsLeaningInFromBelowTheViewAreDrawn) {
    use3D(90);
    // The base lies below the view; its roof, 100 pixels up, is inside it.
    add(house(100, 310, 20, clYellow, 100));
    render();
    const std::vector<TColor> f = fills();
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back(), clYellow);
    EXPECT_EQ(engine.Calls.back().Points.front(), QPoint(100, 210));
}

TEST_F(RenderPipeline, NotesNearTheEdgeAreDrawnWithoutTheWindowTestAndNeverBlink) {
    add(noteObject(-4, 150, QStringLiteral("Default"), QStringLiteral("1")));
    add(house(-4.5f, 150, 1, clYellow)); // selected, but outside the drawing window
    map.SetBlinkObjects({0, 1});
    int blinkCalls = 0;
    map.OnBlinkObject = [&](const TQOBMapObjectMem&, TQOBMapPen&, TQOBMapBrush&) { ++blinkCalls; };
    map.Options().SetObjectView(0);
    render({}, true);
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"StretchDraw"}));
    EXPECT_EQ(blinkCalls, 0);
}

TEST_F(RenderPipeline, NotesBelowTheirScaleAreNotSelected) {
    add(noteObject(100, 150, QStringLiteral("Default"), QStringLiteral("1")));
    map.Options().SetMinScaleIcon(150);
    render();
    EXPECT_TRUE(engine.Calls.empty());
    map.SetScale(150);
    render();
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"StretchDraw"}));
}

TEST_F(RenderPipeline, TheHostFilterRefusesObjectsOnlyWhileFilterIsOn) {
    TQOBMapObjectMem refused = house(100, 100, 20, clYellow);
    refused.Kind = 5;
    add(refused);
    add(house(200, 100, 20, clAqua));
    int asked = 0;
    map.OnFilteredObject = [&](const TQOBMapObjectMem& o, bool& visible) {
        ++asked;
        visible = o.Kind != 5;
    };
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clYellow, clAqua}));
    EXPECT_EQ(asked, 0);
    map.SetFilter(true);
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clAqua}));
    EXPECT_EQ(asked, 2);
}

TEST_F(RenderPipeline, APaintHookRecoloursObjectsAndOneThatThrowsCostsOnlyItsObject) {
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

TEST_F(RenderPipeline, BlinkingObjectsAreDrawnInvertedOrInTheHostsColoursInTheOnPhase) {
    const int i = add(house(100, 100, 20, rgbColor(200, 100, 40)));
    map.Objects()[std::size_t(i)].Pen.Color = rgbColor(10, 20, 30);
    map.SetBlinkObjects({i});
    render({}, false);
    EXPECT_EQ(fills(), (std::vector<TColor>{rgbColor(200, 100, 40)}));
    render({}, true);
    EXPECT_EQ(fills(), (std::vector<TColor>{rgbColor(55, 155, 215)}));
    EXPECT_EQ(engine.Calls[0].Pen.color(), QColor(245, 235, 225));
    map.OnBlinkObject = [](const TQOBMapObjectMem& o, TQOBMapPen& pen, TQOBMapBrush& brush) {
        EXPECT_EQ(o.Brush.Color, rgbColor(55, 155, 215));
        pen.Color = clRed;
        brush.Color = clBlue;
    };
    render({}, true);
    EXPECT_EQ(fills(), (std::vector<TColor>{clBlue}));
    EXPECT_EQ(engine.Calls[0].Pen.color(), QColor(Qt::red));
    EXPECT_EQ(map.Objects()[std::size_t(i)].Brush.Color, rgbColor(200, 100, 40));
}

TEST_F(RenderPipeline, TheBackgroundHookSeesTheViewAndTheLastHookComesAfterEveryObject) {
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

// Streets, houses and labels over the whole view: each strip draws, in the same order, exactly
// what the full render draws that reaches into it.
TEST_F(RenderPipeline, StripsDrawWhatTheFullRenderDrawsThere) {
    use3D(70);
    for (int k = 0; k < 12; ++k) {
        add(road(15.0f + k * 25, clWhite, kCasing, k % 2 ? kPenDoubleLine : 0), -1);
        for (int j = 0; j < 16; ++j) {
            add(house(5.0f + j * 25, 20.0f + k * 25, 12, rgbColor(100 + j, 120 + k, 90),
                      float((j + k) % 4 * 5)));
        }
        add(textObject({5, 8.0f + k * 25, 0, 0, 9, QStringLiteral("Ленина")}));
    }
    const std::vector<DrawCall> full = render();
    // Lines carry whatever brush the engine had; only fills use it.
    const auto same = [](const DrawCall& a, const DrawCall& b) {
        return a.Op == b.Op && a.Points == b.Points && a.Pen == b.Pen && a.Text == b.Text &&
               (a.Op == "Polyline" || a.Brush == b.Brush);
    };
    for (const QRect strip : {QRect(380, 0, 20, 300), QRect(0, 0, 400, 20), QRect(0, 280, 400, 20),
                              QRect(0, 0, 1, 300), QRect(150, 100, 40, 40)}) {
        const std::vector<DrawCall> part = render({strip});
        // What the full render draws into the strip, with room for pens, labels and walls.
        std::vector<DrawCall> expected;
        for (const DrawCall& c : full) {
            QRect box;
            for (const QPoint& p : c.Points) {
                box |= QRect(p, QSize(1, 1));
            }
            const int room = c.Op == "TextOut" ? 60 : c.Pen.width() + 1;
            if (box.adjusted(-room, -room, room, room).intersects(strip)) {
                expected.push_back(c);
            }
        }
        // Every such call is in the strip, in order; the strip draws nothing the full render does not.
        auto it = part.begin();
        for (const DrawCall& c : expected) {
            it = std::find_if(it, part.end(), [&](const DrawCall& p) { return same(p, c); });
            ASSERT_NE(it, part.end())
                << c.Op << " missing from strip " << strip.x() << "," << strip.y() << " at "
                << c.Points.front().x() << "," << c.Points.front().y() << " pen " << c.Pen.width() << " "
                << c.Pen.color().name().toStdString();
            ++it;
        }
        auto from = full.begin();
        for (const DrawCall& p : part) {
            from = std::find_if(from, full.end(), [&](const DrawCall& c) { return same(p, c); });
            ASSERT_NE(from, full.end()) << p.Op << " not in the full render";
            ++from;
        }
    }
}

TEST_F(RenderPipeline, AtLowZoomStripsStillReachObjectsJustOutsideThem) {
    // A road casing 6 pixels wide whose line runs 2 pixels (20 map units) outside the strip.
    map.SetScale(10);
    map.SetXWind(0);
    map.SetYWind(0);
    add(shapeObject(cLine, {{3800, 0}, {3800, 3000}}, {clWhite, 0, 40, kPenDoubleLine}, {kCasing, 0}), 0);
    render({QRect(382, 0, 18, 300)});
    EXPECT_FALSE(engine.Calls.empty());
}

TEST(PlentorSelection, TheGridIndexAndTheScanSelectTheSameInTheSameOrder) {
    TPlentorCore map;
    map.SetClientSize(400, 300);
    for (int i = 0; i < 300; ++i) {
        TQOBMapObjectMem o = squareObject(float(i * 37 % 1500) - 200, float(i * 53 % 1100) - 200, 15);
        o.Layer = i % 3 - 1;
        map.Objects().push_back(o);
    }
    map.CalcExtent();
    TLayerLists scanned, indexed;
    map.SelectVisibleObjects(scanned, true, -10, -10, 410, 310, false);
    map.SetIndexSize(200);
    map.SetUseIndex(true);
    map.SelectVisibleObjects(indexed, true, -10, -10, 410, 310, false);
    EXPECT_EQ(scanned.Flat, indexed.Flat);
    EXPECT_FALSE(indexed.Flat[std::size_t(layerSlot(0))].empty());
    // A view of the whole map is scanned, with the same result as the cells would give.
    TLayerLists whole;
    map.SelectVisibleObjects(whole, true, -300, -300, 1400, 1000, false);
    std::size_t n = 0;
    for (const auto& l : whole.Flat) {
        n += l.size();
    }
    EXPECT_EQ(n, 300u);
}

namespace {

struct SelectionSizeCase {
    const char* what;
    TQOBMapObjectMem object;
    double scale;
    bool fullScan;
    bool selected;
};

class PlentorSelectionSizes : public ::testing::TestWithParam<SelectionSizeCase> {};

} // namespace

TEST_P(PlentorSelectionSizes, SmallObjectsAreLeftOut) {
    const SelectionSizeCase& c = GetParam();
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.Options().SetObjectView(4);
    map.Options().SetmpLineWidthMin(2);
    map.Options().SetMinScaleIcon(1);
    map.SetScale(c.scale);
    map.Objects().push_back(c.object);
    TLayerLists lists;
    map.SelectVisibleObjects(lists, true, -1e5f, -1e5f, 1e5f, 1e5f, c.fullScan);
    EXPECT_EQ(!lists.empty(), c.selected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlentorSelectionSizes,
    ::testing::Values(
        SelectionSizeCase{"4 x 4 at zoom 1", squareObject(10, 10, 4), 100, false, false},
        SelectionSizeCase{"5 x 1 at zoom 1", shapeObject(cPolygon, {{10, 10}, {15, 10}, {15, 11}, {10, 11}}),
                          100, false, true},
        SelectionSizeCase{"4 x 4 at zoom 2", squareObject(10, 10, 4), 200, false, true},
        SelectionSizeCase{"4 x 4 in a full scan", squareObject(10, 10, 4), 100, true, true},
        SelectionSizeCase{"line 1 wide at zoom 1", shapeObject(cLine, {{0, 0}, {300, 0}}, {0, 0, 1, 0}), 100,
                          false, false},
        SelectionSizeCase{"line 1 wide at zoom 3", shapeObject(cLine, {{0, 0}, {300, 0}}, {0, 0, 1, 0}), 300,
                          false, true},
        SelectionSizeCase{"long thin line", shapeObject(cLine, {{0, 0}, {3, 0}}, {0, 0, 0, 0}), 100, false,
                          false},
        SelectionSizeCase{"note below its scale", noteObject(10, 10, QString(), QString()), 0.5, false,
                          false},
        SelectionSizeCase{"note at its scale", noteObject(10, 10, QString(), QString()), 1, false, true}));

TEST(PlentorSelection, ASelectionStartedFromAFilterHookIsRefused) {
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.Objects().push_back(squareObject(10, 10, 20));
    map.Objects().push_back(squareObject(50, 10, 20));
    map.SetFilter(true);
    TLayerLists inner;
    map.OnFilteredObject = [&](const TQOBMapObjectMem&, bool&) {
        map.SelectVisibleObjects(inner, true, -100, -100, 500, 500, false);
    };
    TLayerLists outer;
    map.SelectVisibleObjects(outer, true, -100, -100, 500, 500, false);
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(outer.Flat[std::size_t(layerSlot(0))], (std::vector<int>{0, 1}));
}

TEST_F(RenderPipeline, TheScreenRectangleOfAnObjectHasRoomForHandlesLeanAndHouseNumber) {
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

TEST_F(RenderPipeline, RedrawingAnObjectRendersItsRectangleOnly) {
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
