// The map's render with no window: a core and a renderer draw into pictures and onto any paint
// device; through a recording engine, the layer order, the three passes, the depth order of 3D
// buildings, what is selected, the object hooks, strips against the full render, the edges of the
// view, and what an overview or an export switches off.
#include "PainterFixtures.h"

#include "map/MapRenderer.h"
#include "map/PictureExport.h"
#include "map/PlentorCore.h"
#include "map/PlentorCursors.h"
#include "platform/Pictograms.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// A grey brush colour for roads. A double line draws its brush colour as the wider casing under
// its centre.
constexpr TColor kCasing = rgbColor(90, 90, 90);

// A 400 × 300 core, a renderer, the layer lists the renderer fills, and an engine that records
// each draw call for comparison. The scratch image only gives the QPainter a device.
class RenderPipeline : public ::testing::Test {
protected:
    void SetUp() override { map.SetClientSize(400, 300); }

    // Sets the object's layer, appends it to the core's list and returns its index. Tests use that
    // index for blink lists and colour edits.
    int add(TQOBMapObjectMem o, int layer = 0) {
        o.Layer = layer;
        map.Objects().push_back(std::move(o));
        return map.ObjectCount() - 1;
    }
    // The control's own view, with the picture its window shows for a missing icon.
    MapRenderView view(bool blinkOn = false) const {
        // The view is taken from the core. The missing-icon picture and the blink phase are filled
        // in here.
        MapRenderView v = mapRenderView(map);
        v.MissingIcon = ErrorIconImage();
        v.BlinkOn = blinkOn;
        return v;
    }
    // Clears the recording first, so the returned calls are this render's alone. An empty rects
    // list renders the whole view.
    const std::vector<DrawCall>& renderView(const MapRenderView& v, const std::vector<QRect>& rects = {}) {
        engine.Calls.clear();
        QPainter p(&scratch);
        renderer.render(engine, p, v, mapRenderScene(map), lists, rects);
        return engine.Calls;
    }
    const std::vector<DrawCall>& render(const std::vector<QRect>& rects = {}, bool blinkOn = false) {
        return renderView(view(blinkOn), rects);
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
            // A polyline is listed by its pen colour, any other call by its brush colour.
            const QColor q = c.Op == "Polygon" ? c.Brush.color() : c.Pen.color();
            out.push_back(c.Op + " " + q.name().toStdString());
        }
        return out;
    }
    // Formats an expected entry the same way drawn() does, from the operation and the colour's Qt
    // name.
    static std::string entry(const char* op, TColor c) {
        return std::string(op) + " " + toQColor(c).name().toStdString();
    }
    // Lowers the 3D threshold to 10, sets the tilt and then switches 3D on, so buildings with
    // height are drawn with walls.
    void use3D(int angle) {
        map.Options().SetMinScale3D(10);
        map.Options().SetView3DAngle(angle);
        map.Options().SetView3D(true);
    }

    TPlentorCore map;
    MapRenderer renderer;
    TLayerLists lists;
    RecordingEngine engine;
    QImage scratch{400, 300, QImage::Format_RGB32};
};

// A square with a black outline and the given fill. A height above zero makes it a 3D building.
TQOBMapObjectMem house(float x, float y, float size, TColor fill, float height = 0) {
    TQOBMapObjectMem o = squareObject(x, y, size, {clBlack, 0, 0, 0}, {fill, 0});
    o.Height = height;
    return o;
}

// A horizontal line from x = 10 to 390 at height y, 6 wide by default. The flags decide whether it
// is a double line.
TQOBMapObjectMem road(float y, TColor pen, TColor brush, std::int32_t flags, float width = 6) {
    return shapeObject(cLine, {{10, y}, {390, y}}, {pen, 0, width, flags}, {brush, 0});
}

} // namespace

// Layers are drawn from lowest to highest whatever the object indexes: layer -64 first, then -1, 0
// and 64.
TEST_F(RenderPipeline, LayersComeBeforeIndexes) {
    add(house(100, 100, 20, clYellow), 0);
    add(road(150, clWhite, kCasing, 0), -1);
    add(house(200, 100, 20, clAqua), 64);
    add(house(300, 100, 20, clFuchsia), -64);
    render();
    EXPECT_EQ(drawn(), (std::vector<std::string>{entry("Polygon", clFuchsia), entry("Polyline", clWhite),
                                                 entry("Polygon", clYellow), entry("Polygon", clAqua)}));
}

// A double line draws its casing in the brush colour, 8 wide, along with its layer's other
// objects. Its 6-wide centre in the pen colour is drawn once layer 3 is done and before layer 4.
// So the yellow house of the same layer falls between the two.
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

// Layers beyond the range are drawn in the nearest end layer, where index order decides. So -1000
// comes before -63, and 1000 before the aqua house in 64.
TEST_F(RenderPipeline, LayersOutsideTheirRangeAreDrawnInTheNearestOne) {
    add(house(100, 100, 20, clYellow), 1000);
    add(house(130, 100, 20, clAqua), 64);
    add(house(160, 100, 20, clFuchsia), -1000);
    add(house(190, 100, 20, clLime), -63);
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clFuchsia, clLime, clYellow, clAqua}));
}

// Buildings with height are sorted farthest first, with ties kept in index order. At angle 0 the
// two at x = 200 both come before the one at x = 100. The flat house is drawn earlier, with its
// layer's other objects.
TEST_F(RenderPipeline, BuildingsFartherFromTheReferenceLineComeFirstAndTiesKeepTheirOrder) {
    use3D(0);
    add(house(100, 100, 20, clYellow, 10));
    add(house(200, 100, 20, clAqua, 10));
    add(house(200, 200, 20, clFuchsia, 10)); // as far right as the one before it
    add(house(50, 50, 20, clLime, 0));       // flat: drawn with the layer's other objects
    render();
    std::vector<TColor> roofs = fills();
    // Walls and outlines have other colours, so only the four known fills are kept.
    std::erase_if(roofs,
                  [](TColor c) { return c != clYellow && c != clAqua && c != clFuchsia && c != clLime; });
    EXPECT_EQ(roofs, (std::vector<TColor>{clLime, clAqua, clFuchsia, clYellow}));
}

// Raising the 3D threshold to 150 puts it above the current scale. The roof is still drawn, but
// layer 0's wall list stays empty.
TEST_F(RenderPipeline, WallsAreDrawnOnlyFromTheirScaleOn) {
    use3D(0);
    map.Options().SetMinScale3D(150);
    add(house(100, 100, 20, clYellow, 10));
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clYellow}));
    EXPECT_TRUE(lists.Walls[std::size_t(layerSlot(0))].empty());
}

// At a 90° tilt a roof is drawn as many pixels above its base as the building is high. The base at
// y = 310 lies below the view and the roof at y = 210 inside it, so choosing must test the roof
// and not only the base.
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

// Both objects are on the blink list. The note at the edge is drawn as an icon without the window
// test and never goes through the blink hook. The house outside the window is left out under
// object view 0, so the hook is never called.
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

// With the icon threshold at 150, the note is skipped at the default scale and drawn once the
// scale reaches 150.
TEST_F(RenderPipeline, NotesBelowTheirScaleAreNotSelected) {
    add(noteObject(100, 150, QStringLiteral("Default"), QStringLiteral("1")));
    map.Options().SetMinScaleIcon(150);
    render();
    EXPECT_TRUE(engine.Calls.empty());
    map.SetScale(150);
    render();
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"StretchDraw"}));
}

// With the filter off, the hook is never asked and both houses are drawn. With the filter on, the
// hook is asked once per object, and a false answer drops that object.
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

// In the on phase each colour channel is inverted: fill 200,100,40 becomes 55,155,215 and pen
// 10,20,30 becomes 245,235,225. A blink hook sees the inverted colours and its own pen and brush
// are used. The stored object keeps its colours throughout.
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

// Streets, houses and labels over the whole view: each strip draws, in the same order, exactly
// what the full render draws that reaches into it.
TEST_F(RenderPipeline, StripsDrawWhatTheFullRenderDrawsThere) {
    // Twelve rows, each with a road (every other one double), sixteen houses of height 0, 5, 10 or
    // 15, and a label, all at a 70° tilt. Strips then cut through walls, casings and labels.
    use3D(70);
    for (int k = 0; k < 12; ++k) {
        add(road(15.0f + k * 25, clWhite, kCasing, k % 2 ? kPenDoubleLine : 0), -1);
        for (int j = 0; j < 16; ++j) {
            add(house(5.0f + j * 25, 20.0f + k * 25, 12, rgbColor(100 + j, 120 + k, 90),
                      float((j + k) % 4 * 5)));
        }
        add(textObject({5, 8.0f + k * 25, 0, 0, 9, QStringLiteral("Ленина")}));
    }
    // render() returns a reference into the engine, so copying it here keeps the full render while
    // the strips are recorded.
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
            // A call reaches as far as the box of its points, widened by its pen width plus one. A
            // text call is widened by 60, because its points do not show how far the label
            // extends.
            const int room = c.Op == "TextOut" ? 60 : c.Pen.width() + 1;
            if (box.adjusted(-room, -room, room, room).intersects(strip)) {
                expected.push_back(c);
            }
        }
        // Every such call is in the strip, in order; the strip draws nothing the full render does not.
        auto it = part.begin();
        // The search moves forward through the strip's calls, so the expected calls must appear in
        // that same order.
        for (const DrawCall& c : expected) {
            it = std::find_if(it, part.end(), [&](const DrawCall& p) { return same(p, c); });
            ASSERT_NE(it, part.end())
                << c.Op << " missing from strip " << strip.x() << "," << strip.y() << " at "
                << c.Points.front().x() << "," << c.Points.front().y() << " pen " << c.Pen.width() << " "
                << c.Pen.color().name().toStdString();
            ++it;
        }
        auto from = full.begin();
        // The check also runs the other way: each strip call must match a full-render call further
        // on, so nothing extra or out of order is drawn.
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

// With SecondPass off, the casing and the layer's house are drawn, but the white centre of the
// double line is never drawn.
TEST_F(RenderPipeline, AnOverviewMayLeaveOutTheCentresOfDoubleLines) {
    add(road(150, clWhite, kCasing, kPenDoubleLine), 3);
    add(house(100, 100, 20, clYellow), 3);
    MapRenderView v = view();
    v.SecondPass = false;
    renderView(v);
    EXPECT_EQ(drawn(), (std::vector<std::string>{entry("Polyline", kCasing), entry("Polygon", clYellow)}));
}

// Under object view 0 the 1-pixel house outside the window is not drawn. With VisibilityTest off,
// every object the choice selected is drawn, in index order.
TEST_F(RenderPipeline, WithoutTheVisibilityTestEverySelectedObjectIsDrawn) {
    add(house(-4.5f, 150, 1, clYellow)); // selected, but outside the drawing window
    add(house(100, 100, 20, clAqua));
    map.Options().SetObjectView(0);
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clAqua}));
    MapRenderView v = view();
    v.VisibilityTest = false;
    renderView(v);
    EXPECT_EQ(fills(), (std::vector<TColor>{clYellow, clAqua}));
}

// With Blinking off, a blinking object keeps its own colours even in the on phase, and the hook is
// not called. The control's own view inverts the fill and asks the hook once.
TEST_F(RenderPipeline, WithoutBlinkingBlinkingObjectsKeepTheirOwnColours) {
    const int i = add(house(100, 100, 20, rgbColor(200, 100, 40)));
    map.SetBlinkObjects({i});
    int asked = 0;
    map.OnBlinkObject = [&](const TQOBMapObjectMem&, TQOBMapPen&, TQOBMapBrush&) { ++asked; };
    MapRenderView v = view(true);
    v.Blinking = false;
    renderView(v);
    EXPECT_EQ(fills(), (std::vector<TColor>{rgbColor(200, 100, 40)}));
    EXPECT_EQ(asked, 0);
    renderView(view(true));
    EXPECT_EQ(fills(), (std::vector<TColor>{rgbColor(55, 155, 215)}));
    EXPECT_EQ(asked, 1);
}

// The paint hook runs during a render and starts more renders on the same renderer. The nested
// render must record no calls, and renderInto must leave the other image at 10 × 10. The outer
// render must still draw both houses.
TEST_F(RenderPipeline, ARenderAskedForFromInsideARenderDrawsNothing) {
    add(house(100, 100, 20, clYellow));
    add(house(200, 100, 20, clAqua));
    std::size_t inner = 0;
    QImage other(10, 10, QImage::Format_RGB32);
    map.OnPaintObject = [&](const TQOBMapObjectMem&, std::uint8_t&, QPen&, QBrush&) {
        RecordingEngine nested;
        QImage img(10, 10, QImage::Format_RGB32);
        QPainter p(&img);
        TLayerLists nestedLists;
        renderer.render(nested, p, view(), mapRenderScene(map), nestedLists);
        inner += nested.Calls.size();
        renderer.renderInto(other, view(), mapRenderScene(map), nestedLists);
    };
    render();
    EXPECT_EQ(fills(), (std::vector<TColor>{clYellow, clAqua}));
    EXPECT_EQ(inner, 0u);
    EXPECT_EQ(other.size(), QSize(10, 10));
}

namespace {

// Distinct colours, so a pixel read back shows which object covers it.
constexpr TColor kHouse = rgbColor(240, 200, 150);
constexpr TColor kStreet = rgbColor(255, 255, 255);
constexpr TColor kStreetCasing = rgbColor(120, 120, 120);
constexpr TColor kDistrict = rgbColor(230, 232, 214);

// A district over the left half, a street across it and a house, on a core of 200 x 150 pixels.
void buildQuarter(TPlentorCore& map) {
    map.SetClientSize(200, 150);
    TQOBMapObjectMem district =
        squareObject(-50, -50, 150, {rgbColor(150, 150, 150), 0, 0, 0}, {kDistrict, 0});
    district.Layer = -10;
    map.Objects().push_back(district);
    TQOBMapObjectMem street =
        shapeObject(cLine, {{-20, 100}, {220, 100}}, {kStreet, 0, 12, kPenDoubleLine}, {kStreetCasing, 0});
    street.Layer = -1;
    map.Objects().push_back(street);
    map.Objects().push_back(house(20, 20, 40, kHouse));
    map.CalcExtent();
}

} // namespace

// Draws the quarter into a QImage, with and without smoothing, under a plain QCoreApplication. It
// checks one pixel in each object and in the white background. The casing pixels 7 and 6 pixels
// above and below the street's centre line are checked only without smoothing.
TEST(MapRenderer, DrawsAMapIntoAPictureWithNoWindow) {
    // Not even an application that could show one.
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    for (const bool smooth : {false, true}) {
        TPlentorCore map;
        buildQuarter(map);
        map.Options().SetUseGDIPlus(smooth);
        map.Options().SetAntiAliasing(qobSmoothingModeHighQuality);
        MapRenderer renderer;
        MapRenderView view = mapRenderView(map);
        view.Background = clWhite;
        const QImage picture = renderer.toImage(view, mapRenderScene(map));
        ASSERT_EQ(picture.size(), QSize(200, 150)) << smooth;
        EXPECT_EQ(picture.pixelColor(40, 40), toQColor(kHouse)) << smooth;
        EXPECT_EQ(picture.pixelColor(10, 100), toQColor(kStreet)) << smooth;
        EXPECT_EQ(picture.pixelColor(150, 100), toQColor(kStreet)) << smooth;
        EXPECT_EQ(picture.pixelColor(80, 40), toQColor(kDistrict)) << smooth;
        EXPECT_EQ(picture.pixelColor(150, 40), QColor(Qt::white)) << smooth;
        if (!smooth) {
            EXPECT_EQ(picture.pixelColor(10, 93), toQColor(kStreetCasing));
            EXPECT_EQ(picture.pixelColor(10, 106), toQColor(kStreetCasing));
        }
    }
}

// A QPicture records the paint commands. Played back over black, they must give the same pixels,
// the white background included, so the render paints its background itself.
TEST(MapRenderer, DrawsOnAnyPaintDevice) {
    TPlentorCore map;
    buildQuarter(map);
    MapRenderer renderer;
    MapRenderView view = mapRenderView(map);
    view.Background = clWhite;
    QPicture recording;
    renderer.render(recording, view, mapRenderScene(map));
    QImage played(200, 150, QImage::Format_RGB32);
    played.fill(Qt::black);
    QPainter p(&played);
    p.drawPicture(0, 0, recording);
    p.end();
    EXPECT_EQ(played.pixelColor(40, 40), toQColor(kHouse));
    EXPECT_EQ(played.pixelColor(10, 100), toQColor(kStreet));
    EXPECT_EQ(played.pixelColor(150, 40), QColor(Qt::white));
}

// renderInto with one rectangle repaints only that rectangle. Each pixel inside must match the
// full picture, and each pixel outside must keep its red.
TEST(MapRenderer, RendersOnlyTheRectanglesAskedForAndKeepsTheRest) {
    TPlentorCore map;
    buildQuarter(map);
    MapRenderer renderer;
    const MapRenderView view = mapRenderView(map);
    const QImage full = renderer.toImage(view, mapRenderScene(map));
    QImage part(full.size(), QImage::Format_RGB32);
    part.fill(Qt::red);
    const QRect strip(50, 40, 60, 70);
    TLayerLists lists;
    renderer.renderInto(part, view, mapRenderScene(map), lists, {strip});
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const QRgb expected = strip.contains(x, y) ? full.pixel(x, y) : qRgb(255, 0, 0);
            ASSERT_EQ(part.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// At scale 200 with object view 4, both squares are drawn and listed in layer 0. An overview at
// scale 100 on 200 × 150 must choose by its own scale and window, so it drops the small square. It
// fills its own lists and leaves the control's alone.
TEST(MapRenderer, APictureOfAnotherViewChoosesForItsScale) {
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.Options().SetObjectView(4);
    map.SetScale(200);
    map.SetXWind(0);
    map.SetYWind(0);
    map.Objects().push_back(squareObject(10, 10, 4)); // big enough to see at zoom 2, not at zoom 1
    map.Objects().push_back(squareObject(100, 100, 50));
    map.CalcExtent();
    MapRenderer renderer;
    RecordingEngine engine;
    QImage scratch(400, 300, QImage::Format_RGB32);
    QPainter p(&scratch);
    TLayerLists own;
    renderer.render(engine, p, mapRenderView(map), mapRenderScene(map), own);
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"Polygon", "Polygon"}));
    EXPECT_EQ(own.Flat[std::size_t(layerSlot(0))], (std::vector<int>{0, 1}));

    MapRenderView overview = mapRenderView(map);
    overview.View.Scale = 100;
    overview.Size = QSize(200, 150);
    TLayerLists other;
    engine.Calls.clear();
    const MapRenderResult r = renderer.render(engine, p, overview, mapRenderScene(map), other);
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"Polygon"}));
    EXPECT_EQ(other.Flat[std::size_t(layerSlot(0))], (std::vector<int>{1}));
    // The overview's objects were chosen in its own window, with the margin of five pixels.
    EXPECT_TRUE(r.Drawn);
    // The window is the overview's 200 × 150, widened by 5 on each side.
    EXPECT_FLOAT_EQ(r.Window.Left, -5);
    EXPECT_FLOAT_EQ(r.Window.Right, 205);
    EXPECT_FLOAT_EQ(r.Window.Bottom, 155);
}

namespace {

// Everything of a control a render could touch: its view, map window, lists, filter, blink state
// and the objects' colours.
struct ControlState {
    // A snapshot of everything in the control a render could change, compared field by field
    // before and after.
    explicit ControlState(const TPlentorCore& map)
        : Scale(map.Scale())
        , Zoom(map.ZoomFactor())
        , X(map.XWind())
        , Y(map.YWind())
        , Window(map.GetMapWindow())
        , Flat(map.LayerLists().Flat)
        , Walls(map.LayerLists().Walls)
        , Filter(map.Filter())
        , Blinking(map.BlinkObjects())
        , Phase(map.BlinkPhase())
        , DrawIndexInStep(map.Document().Draw.inStep()) {
        for (const TQOBMapObjectMem& o : map.Objects()) {
            Colours.push_back({o.Pen.Color, o.Brush.Color});
        }
    }
    bool operator==(const ControlState& o) const {
        return Scale == o.Scale && Zoom == o.Zoom && X == o.X && Y == o.Y && Window.Left == o.Window.Left &&
               Window.Top == o.Window.Top && Window.Right == o.Window.Right &&
               Window.Bottom == o.Window.Bottom && Flat == o.Flat && Walls == o.Walls && Filter == o.Filter &&
               Blinking == o.Blinking && Phase == o.Phase && DrawIndexInStep == o.DrawIndexInStep &&
               Colours == o.Colours;
    }
    double Scale, Zoom;
    float X, Y;
    TMapWindow Window;
    std::array<std::vector<int>, kLayerCount> Flat, Walls;
    bool Filter;
    std::vector<int> Blinking;
    bool Phase;
    bool DrawIndexInStep;
    std::vector<std::pair<TColor, TColor>> Colours;
};

// One view to test: its name, how to build it from the control, and the rectangles to draw, where
// an empty list means all of the view.
struct OtherView {
    const char* Name;
    std::function<MapRenderView(const TPlentorCore&)> Make;
    std::vector<QRect> Rects;
};

class AnyRender : public ::testing::TestWithParam<OtherView> {};

} // namespace

// Whatever the view, a render reads the control and leaves it exactly as it was: its own view
// as well as an overview, an export or strips of another scale.
TEST_P(AnyRender, LeavesTheControlExactlyAsItWas) {
    // The control has 3D on, a filter that hides kind 12, a hook that hides kind 11, two blinking
    // objects, and lists and a map window unlike any a render below would choose. Any write back
    // into the control would therefore change the snapshot.
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.Options().SetView3D(true);
    map.Options().SetMinScale3D(10);
    map.Options().SetObjectView(0);
    map.SetScale(150);
    map.SetXWind(-20);
    map.SetYWind(-10);
    for (int k = 0; k < 6; ++k) {
        TQOBMapObjectMem h = house(30.0f + k * 40, 60, 20, rgbColor(200, 100 + k, 40), float(k % 2 * 10));
        h.Kind = 10 + k % 3;
        map.Objects().push_back(h);
    }
    map.Objects().push_back(road(120, clWhite, kCasing, kPenDoubleLine));
    map.CalcExtent();
    map.SetFilter(true);
    map.SetKindVisible(12, false);
    map.OnFilteredObject = [](const TQOBMapObjectMem& o, bool& visible) { visible = o.Kind != 11; };
    map.SetBlinkObjects({0, 3});
    // Lists and a window of an earlier choice, unlike any the renders below make.
    map.SelectVisibleObjects(map.LayerLists(), true, 0, 0, 70, 90, true);
    map.SetMapWindow(1, 2, 3, 4);
    ASSERT_FALSE(map.LayerLists().empty());
    const ControlState before(map);

    MapRenderer renderer;
    RecordingEngine engine;
    QImage picture(400, 300, QImage::Format_RGB32);
    QPainter p(&picture);
    TLayerLists lists;
    const MapRenderView view = GetParam().Make(map);
    // The render fills the local lists, so the control's lists must keep their earlier choice.
    const MapRenderResult r = renderer.render(engine, p, view, mapRenderScene(map), lists, GetParam().Rects);
    EXPECT_TRUE(r.Drawn);
    EXPECT_FALSE(engine.Calls.empty());
    EXPECT_FALSE(lists.empty());
    EXPECT_TRUE(ControlState(map) == before);
    // The same through a picture of its own and onto a paint device.
    const QImage image = renderer.toImage(view, mapRenderScene(map));
    QPicture recording;
    renderer.render(recording, view, mapRenderScene(map));
    EXPECT_TRUE(ControlState(map) == before);
}

// The views are the control's own, its own in two strips in the on phase, an overview of another
// scale and size with blinking off that drops kind 10, and a 300 × 200 export picture.
INSTANTIATE_TEST_SUITE_P(
    Views, AnyRender,
    ::testing::Values(OtherView{"OwnView", [](const TPlentorCore& m) { return mapRenderView(m); }, {}},
                      OtherView{"OwnViewStrips",
                                [](const TPlentorCore& m) {
                                    MapRenderView v = mapRenderView(m);
                                    v.BlinkOn = true;
                                    return v;
                                },
                                {QRect(0, 0, 400, 20), QRect(50, 50, 100, 100)}},
                      OtherView{"Overview",
                                [](const TPlentorCore& m) {
                                    MapRenderView v = mapRenderView(m);
                                    v.View = ViewTransform{50, -40, -40, 1};
                                    v.Size = QSize(160, 120);
                                    v.Blinking = false;
                                    v.Choose = [](const TQOBMapObjectMem& o) { return o.Kind != 10; };
                                    return v;
                                },
                                {}},
                      OtherView{"Export",
                                [](const TPlentorCore& m) {
                                    return PictureExport::pictureView(mapRenderView(m), -100, -100, 35,
                                                                      QSize(300, 200));
                                },
                                {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Smoothing is off by default. Once the options ask for smoothing, anti-aliasing and alpha 200,
// mapRenderView carries them, and the renderer's own engine takes them on during toImage. No
// canvas is kept once toImage returns.
TEST(MapRenderer, ItsOwnEngineTakesTheProfileOfTheView) {
    TPlentorCore map;
    map.SetClientSize(40, 30);
    MapRenderer renderer;
    EXPECT_FALSE(mapRenderView(map).Profile.Smooth);
    map.Options().SetUseGDIPlus(true);
    map.Options().SetAntiAliasing(qobSmoothingModeAntiAlias);
    map.Options().SetAlphaBlending(200);
    const MapRenderView view = mapRenderView(map);
    EXPECT_TRUE(view.Profile.Smooth);
    EXPECT_EQ(view.Profile.SmoothingMode, qobSmoothingModeAntiAlias);
    EXPECT_EQ(view.Alpha, 200);
    renderer.toImage(view, mapRenderScene(map));
    EXPECT_TRUE(renderer.engine().UseGDIPlus());
    EXPECT_EQ(renderer.engine().SmoothingMode(), qobSmoothingModeAntiAlias);
    EXPECT_EQ(renderer.engine().Alpha, 200);
    EXPECT_EQ(renderer.engine().Canvas(), nullptr);
}

// While the Texture option is off, the view's red fills the background even with a texture given.
// Once it is on, the 4-pixel tile repeats from the origin: pixel (8, 8) takes the tile's red (0,
// 0) and (9, 8) its green (1, 0).
TEST(MapRenderer, TheBackgroundIsTheColourOfTheViewOrItsTexture) {
    TPlentorCore map;
    map.SetClientSize(60, 40);
    MapRenderer renderer;
    MapRenderView view = mapRenderView(map);
    view.Background = clRed;
    QImage grass(4, 4, QImage::Format_RGB32);
    grass.fill(QColor(10, 200, 10));
    grass.setPixelColor(0, 0, QColor(200, 10, 10));
    view.Texture = grass;
    EXPECT_EQ(renderer.toImage(view, mapRenderScene(map)).pixelColor(8, 8), QColor(255, 0, 0));
    map.Options().SetTexture(true);
    const QImage textured = renderer.toImage(view, mapRenderScene(map));
    EXPECT_EQ(textured.pixelColor(8, 8), QColor(200, 10, 10));
    EXPECT_EQ(textured.pixelColor(9, 8), QColor(10, 200, 10));
}
