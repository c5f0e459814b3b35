// The map window renders on demand: once before the picture is next shown or read, never while
// drawing is locked; scrolling shifts the buffer and renders only the strips it uncovers.
#include "PainterFixtures.h"

#include "map/ImageShift.h"
#include "map/Plentor.h"
#include "map/PlentorCursors.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A map window that counts its full renders and records the strips it is asked to render.
class RecordingMap : public TPlentor {
public:
    // Counts a render only when one was due, because the pending flag was set or the buffer size
    // no longer matches the widget, and the base call then cleared the flag. Calls that find
    // nothing to do, or that leave the flag set, are not counted.
    void RedrawMap() override {
        const bool due = RedrawPending || Buffer().size() != size();
        TPlentor::RedrawMap();
        if (due && !RedrawPending) {
            ++renders;
        }
    }
    // Records each batch before passing it on, so tests can check which strips were asked for even
    // when drawing is locked and nothing reaches the buffer.
    void RedrawRects(const std::vector<QRect>& Rects) override {
        strips.push_back(Rects);
        TPlentor::RedrawRects(Rects);
    }
    int renders = 0;
    std::vector<std::vector<QRect>> strips;
};

// grab() paints the widget into a pixmap, and painting renders whatever is pending first, so
// reading a pixel this way also counts as seeing the picture.
QColor shownAt(TPlentor& map, int x, int y) {
    return map.grab().toImage().pixelColor(x, y);
}

// The colour an untouched map shows, as the first test observes, and the colour that fresh strips
// are filled with.
const QColor kGreen = toQColor(clGreen);

} // namespace

// Options and scale only mark the map as changed; the first grab renders once, so the counter goes
// from 0 to 1 there.
TEST(PlentorRedraw, ConstructionAndOptionsRenderNothingUntilThePictureIsSeen) {
    RecordingMap map;
    map.Options().SetUseGDIPlus(true);
    map.Options().SetView3D(true);
    map.SetScale(50);
    EXPECT_EQ(map.renders, 0);
    EXPECT_EQ(shownAt(map, 10, 10), kGreen);
    EXPECT_EQ(map.renders, 1);
}

// The first grab renders once. The five settings that only store a value mark nothing, so the
// second grab still leaves the count at 1, while SetUseGDIPlus notifies and forces the next grab
// to render.
TEST(PlentorRedraw, OptionsThatOnlyStoreAreNotRenderedNotifyingOnesAre) {
    RecordingMap map;
    map.grab();
    map.Options().SetUndoLevels(5);
    map.Options().SetStepScroll(10);
    map.Options().SetmpLocked(true);
    map.Options().SetStepLinza(20);
    map.Options().ZoneScroll = 0;
    map.grab();
    EXPECT_EQ(map.renders, 1);
    map.Options().SetUseGDIPlus(true);
    map.grab();
    EXPECT_EQ(map.renders, 2);
}

// Five changes after the first render are folded into one render on the next read. Only the last
// background, blue, is visible, and a further grab with nothing pending renders nothing.
TEST(PlentorRedraw, ABatchOfChangesRendersOnceAndShowsTheLastState) {
    RecordingMap map;
    map.grab();
    map.SetScale(200);
    map.SetXWind(5);
    map.Options().SetmpEdit(false);
    map.SetBackgroundColor(clRed);
    map.SetBackgroundColor(clBlue);
    EXPECT_EQ(map.renders, 1);
    EXPECT_EQ(shownAt(map, 100, 100), QColor(0, 0, 255));
    EXPECT_EQ(map.renders, 2);
    map.grab();
    EXPECT_EQ(map.renders, 2);
}

// RenderedBuffer renders on read. The second render comes from the size check alone, because an
// unshown widget gets no resize event, so the buffer and ViewWidth follow the widget size at 120 x
// 90.
TEST(PlentorRedraw, ReadingTheBufferRendersWhatWasAskedFor) {
    RecordingMap map;
    map.SetBackgroundColor(clRed);
    EXPECT_EQ(map.RenderedBuffer().pixelColor(3, 3), QColor(255, 0, 0));
    map.resize(120, 90); // not shown: no resize event has arrived yet
    EXPECT_EQ(map.RenderedBuffer().size(), QSize(120, 90));
    EXPECT_EQ(map.ViewWidth(), 120);
    EXPECT_EQ(map.renders, 2);
}

// On a shown window the changes are rendered by the paint that follows them, not by the setters,
// so the count stays at its value until the event loop runs.
TEST(PlentorRedraw, TheWindowRendersOnceBeforeItPaints) {
    RecordingMap map;
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    QTest::qWait(20);
    const int before = map.renders;
    EXPECT_GE(before, 1);
    map.SetScale(150);
    map.SetScale(300);
    map.SetBackgroundColor(clYellow);
    EXPECT_EQ(map.renders, before);
    // Waits at most about one second for the posted paint to arrive.
    for (int i = 0; i < 100 && map.renders == before; ++i) {
        QTest::qWait(10);
    }
    // Whatever the changes left pending is delivered now: it renders no second time.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(map.renders, before + 1);
    EXPECT_EQ(map.Buffer().pixelColor(5, 5), QColor(255, 255, 0));
}

// While locked, a colour change and a scroll neither render nor record strips, and both ways of
// reading the picture still give the old green. Unlock renders the one pending change.
TEST(PlentorRedraw, NothingRendersWhileDrawingIsLocked) {
    RecordingMap map;
    map.grab();
    map.LockDraw();
    map.SetBackgroundColor(clBlue);
    map.ScrollMap(2, 10, 0);
    EXPECT_EQ(shownAt(map, 50, 50), kGreen);
    EXPECT_EQ(map.RenderedBuffer().pixelColor(50, 50), kGreen);
    EXPECT_TRUE(map.strips.empty());
    EXPECT_EQ(map.renders, 1);
    map.UnlockDraw();
    EXPECT_EQ(map.RenderedBuffer().pixelColor(50, 50), QColor(0, 0, 255));
    EXPECT_EQ(map.renders, 2);
    // Unlocking with nothing asked for renders nothing.
    map.LockDraw();
    map.UnlockDraw();
    map.grab();
    EXPECT_EQ(map.renders, 2);
}

TEST(PlentorRedraw, ObjectsChangedWhileLockedAreRenderedOnUnlock) {
    RecordingMap map;
    map.grab();
    map.LockDraw();
    // A flag set while locked is honoured by UnlockDraw, giving a second render at the next grab.
    map.RedrawPending = true; // as the store leaves it after a post
    map.UnlockDraw();
    map.grab();
    EXPECT_EQ(map.renders, 2);
}

// A map linked by SetMainPlentor follows the main map's lock: its own change stays unseen until
// the main map unlocks.
TEST(PlentorRedraw, LockingAMapAlsoHoldsTheMapsLinkedToIt) {
    RecordingMap main;
    RecordingMap linked;
    linked.SetMainPlentor(&main);
    main.grab();
    linked.grab();
    main.LockDraw();
    EXPECT_FALSE(linked.DrawingEnabled());
    linked.SetBackgroundColor(clBlue);
    EXPECT_EQ(shownAt(linked, 20, 20), kGreen);
    main.UnlockDraw();
    EXPECT_TRUE(linked.DrawingEnabled());
    EXPECT_EQ(shownAt(linked, 20, 20), QColor(0, 0, 255));
}

// direction is the code handed to ScrollMap. shift is how far the old pixels are expected to move
// in the buffer for steps of 2 horizontally and 1 vertically.
struct ShiftCase {
    int direction;
    QPoint shift;
};

class BufferScroll : public ::testing::TestWithParam<ShiftCase> {};

// A 6 x 4 picture of distinct pixels, scrolled by 2 and 1 pixels.
TEST_P(BufferScroll, ShiftsWithoutSmearingAndRendersOnlyTheStrips) {
    const ShiftCase c = GetParam();
    RecordingMap map;
    map.resize(6, 4);
    QImage& buffer = map.RenderedBuffer();
    // Each pixel gets its own colour: red 0 to 200 by column, green 0 to 180 by row. This makes
    // any pixel copied from a wrong place show up.
    const auto original = [](int x, int y) { return qRgb(40 * x, 60 * y, 200); };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            buffer.setPixel(x, y, original(x, y));
        }
    }
    // One scroll must give exactly one batch of strips. The count stays at 1, from the size render
    // at 172, because strips are not full renders.
    map.ScrollMap(c.direction, 2, 1);
    ASSERT_EQ(map.strips.size(), 1u);
    QRegion strips;
    for (const QRect& r : map.strips[0]) {
        strips += r;
    }
    const QImage& after = map.RenderedBuffer();
    EXPECT_EQ(map.renders, 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Strip pixels are freshly drawn background, and every other pixel must hold the old
            // pixel from shift back. For case 0, shift (2,0), pixel (4,1) must equal
            // original(2,1), and columns 0 and 1 fall in the strip.
            const QRgb expected =
                strips.contains(QPoint(x, y)) ? kGreen.rgb() : original(x - c.shift.x(), y - c.shift.y());
            EXPECT_EQ(after.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// Cases 0 to 3 are the four straight moves and 4 to 7 the diagonals, each pairing a code with its
// expected pixel shift.
INSTANTIATE_TEST_SUITE_P(EightWays, BufferScroll,
                         ::testing::Values(ShiftCase{0, {2, 0}}, ShiftCase{1, {0, 1}}, ShiftCase{2, {-2, 0}},
                                           ShiftCase{3, {0, -1}}, ShiftCase{4, {2, 1}}, ShiftCase{5, {-2, 1}},
                                           ShiftCase{6, {-2, -1}}, ShiftCase{7, {2, -1}}));

TEST(PlentorRedraw, ShiftingAPictureMovesEveryPixelOnce) {
    // The zero shift is included to check that shifting by nothing leaves every pixel untouched.
    for (const QPoint d : {QPoint(3, 2), QPoint(-3, -2), QPoint(-1, 3), QPoint(4, -1), QPoint(0, 0)}) {
        QImage image(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                image.setPixel(x, y, qRgb(x, y, 0));
            }
        }
        const QImage before = image.copy();
        shiftImage(image, d.x(), d.y());
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const QPoint from(x - d.x(), y - d.y());
                // Pixels whose source lies outside keep their own old value rather than being
                // cleared. With d=(3,2), pixel (5,4) takes the old (2,2), while pixel (1,1),
                // source (-2,-1), keeps its own colour.
                const QRgb expected = image.rect().contains(from) ? before.pixel(from) : before.pixel(x, y);
                EXPECT_EQ(image.pixel(x, y), expected) << d.x() << "," << d.y() << " at " << x << "," << y;
            }
        }
    }
}

TEST(PlentorRedraw, CentringNearByScrollsAPixelStripInsteadOfRendering) {
    RecordingMap map;
    map.resize(300, 200);
    // The third argument is kept at 200 throughout. At that value the comment at 227 puts 0.3
    // units at 0.6 pixel, which the strip check at 230 rounds to a one-pixel scroll.
    map.CenterAt(1000, 1000, 200);
    map.grab();
    EXPECT_EQ(map.renders, 1);
    map.CenterAt(1000.3f, 1000, 200); // 0.6 pixel to the right
    map.grab();
    EXPECT_EQ(map.renders, 1);
    // The one-pixel move uncovers only the right column of the 300-pixel-wide view, so the single
    // strip is x 299, width 1, full height.
    EXPECT_EQ(map.strips, (std::vector<std::vector<QRect>>{{QRect(299, 0, 1, 200)}}));
    // About 150 units, or 300 pixels at this scale, uncovers the whole view, so a full render is
    // done and no new strip batch is recorded.
    map.CenterAt(1000.5f + 150, 1000, 200); // one client width away
    map.grab();
    EXPECT_EQ(map.renders, 2);
    EXPECT_EQ(map.strips.size(), 1u);
}

// When a full render is already pending, scrolling records no strips, since that render will draw
// the whole new view anyway.
TEST(PlentorRedraw, AScrollBeforeAPendingRenderLeavesItToTheRender) {
    RecordingMap map;
    map.grab();
    map.SetBackgroundColor(clBlue);
    map.ScrollMap(2, 10, 0);
    EXPECT_TRUE(map.strips.empty());
    EXPECT_EQ(shownAt(map, 300, 10), QColor(0, 0, 255));
    EXPECT_EQ(map.renders, 2);
}

TEST(PlentorRedraw, TheLensToolShowsTheLensCursor) {
    TPlentor map;
    map.SetInstrument(iLinza);
    EXPECT_EQ(map.CursorNumber(), crLinza);
    // The lens cursor is a pixmap cursor, so it is compared by image, while the pick tool falls
    // back to the default cursor shape.
    EXPECT_EQ(map.cursor().pixmap().toImage(), plentorCursor(crLinza).pixmap().toImage());
    map.SetInstrument(iPick);
    EXPECT_EQ(map.cursor().shape(), plentorCursor(crDefault).shape());
}

TEST(PlentorRedraw, ASecondRenderWithNothingPendingFiresNothingAndAResizeRenders) {
    TPlentor map;
    map.resize(120, 90);
    int renders = 0;
    // OnAfterRisovan fires once per real render, so it counts renders without subclassing.
    map.OnAfterRisovan = [&](QPainter&) { ++renders; };
    map.RedrawPending = true;
    // The first call clears the flag, so the second finds nothing due. The resize then makes the
    // sizes differ, which alone forces a render at 130 x 90.
    map.RedrawMap();
    map.RedrawMap();
    EXPECT_EQ(renders, 1);
    map.resize(130, 90);
    map.RedrawMap();
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(map.Buffer().size(), QSize(130, 90));
}

// If the buffer size no longer matches the widget, a strip request renders the whole picture at
// the new size. Pixel (190,140), far outside the asked rectangle, is therefore background.
TEST(PlentorRedraw, AStripAfterTheBufferLostItsSizeRendersTheWholePicture) {
    TPlentor map;
    map.resize(120, 90);
    map.RenderedBuffer();
    map.resize(200, 150); // not shown: the buffer keeps its old size until a render
    map.RedrawRects({QRect(0, 0, 10, 10)});
    ASSERT_EQ(map.Buffer().size(), QSize(200, 150));
    EXPECT_EQ(map.Buffer().pixelColor(190, 140), kGreen);
}

namespace {

// Records where each overlay is allowed to draw.
class OverlayMap : public TPlentor {
public:
    // Bounding rectangle of the painter's clip each time the measure overlay is painted.
    std::vector<QRect> clips;

protected:
    // Draws nothing; it only records where the overlay was allowed to draw.
    void paintMeasureOverlay(QPainter& painter) override {
        clips.push_back(painter.clipBoundingRect().toRect());
    }
};

} // namespace

TEST(PlentorRedraw, RepaintingARectangleDrawsOverlaysOnlyThere) {
    OverlayMap map;
    map.resize(200, 150);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    QTest::qWait(20);
    map.clips.clear();
    map.PaintRect(QRect(10, 20, 30, 40));
    // Waits at most about half a second for the posted paint.
    for (int i = 0; i < 50 && map.clips.empty(); ++i) {
        QTest::qWait(10);
    }
    ASSERT_FALSE(map.clips.empty());
    EXPECT_TRUE(QRect(10, 20, 30, 40).contains(map.clips.back()))
        << map.clips.back().x() << "," << map.clips.back().width();
    // With several objects selected the frame round them may be anywhere: all of it is painted.
    map.SelectedObjects = {0, 1};
    map.clips.clear();
    map.PaintRect(QRect(10, 20, 30, 40));
    for (int i = 0; i < 50 && map.clips.empty(); ++i) {
        QTest::qWait(10);
    }
    ASSERT_FALSE(map.clips.empty());
    EXPECT_EQ(map.clips.back(), QRect(0, 0, 200, 150));
}

// After a scroll the buffer holds, pixel for pixel, what a full render of the new view gives.
class ScrolledPicture : public ::testing::TestWithParam<bool> {};

TEST_P(ScrolledPicture, IsTheFullPictureOfTheNewView) {
    const bool smooth = GetParam();
    // Both maps are built the same way: 10 double-line roads with 16 squares each, shown in 3D,
    // smoothed or plain by parameter.
    const auto build = [smooth](TPlentor& map) {
        map.resize(300, 200);
        map.Options().SetUseGDIPlus(smooth);
        map.Options().SetAntiAliasing(qobSmoothingModeHighQuality);
        map.Options().SetMinScale3D(10);
        map.Options().SetView3DAngle(70);
        map.Options().SetView3D(true);
        for (int k = 0; k < 10; ++k) {
            map.Objects().push_back(shapeObject(cLine, {{-50, 10.0f + k * 22}, {400, 10.0f + k * 22}},
                                                {clWhite, 0, 5, kPenDoubleLine}, {rgbColor(90, 90, 90), 0}));
            for (int j = 0; j < 16; ++j) {
                TQOBMapObjectMem o = squareObject(-40.0f + j * 25, 14.0f + k * 22, 11, {clBlack, 0, 0, 0},
                                                  {rgbColor(150 + j * 5, 120 + k * 8, 90), 0});
                // Heights cycle through 0 to 16 in steps of 4. For j=1, k=0, 7 % 5 = 2 gives a
                // height of 8.
                o.Height = float((j * 7 + k * 3) % 5 * 4);
                map.Objects().push_back(o);
            }
        }
        // The extent is recalculated after filling the objects.
        map.CalcExtent();
    };
    for (const QPoint step : {QPoint(20, 0), QPoint(0, 20), QPoint(-7, 13)}) {
        TPlentor scrolled, fresh;
        build(scrolled);
        build(fresh);
        scrolled.RenderedBuffer();
        // Turns each step's signs into one of the direction codes used above: (20,0) gives 2,
        // (0,20) gives 3, and (-7,13) gives 7.
        const int direction = step.x() > 0   ? (step.y() > 0 ? 6 : 2)
                              : step.x() < 0 ? (step.y() > 0 ? 7 : 0)
                                             : 3;
        scrolled.ScrollMap(direction, std::abs(step.x()), std::abs(step.y()));
        // The fresh map is moved to the scrolled map's window origin, so its full render is the
        // reference that every strip and shifted pixel must match.
        fresh.SetXWind(scrolled.XWind());
        fresh.SetYWind(scrolled.YWind());
        const QImage& a = scrolled.RenderedBuffer();
        const QImage& b = fresh.RenderedBuffer();
        int differ = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                differ += a.pixel(x, y) != b.pixel(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << step.x() << "," << step.y();
    }
}

// Names the two runs after whether UseGDIPlus is on.
INSTANTIATE_TEST_SUITE_P(BothPaths, ScrolledPicture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Smooth" : "Plain"; });

// Handlers that call back into RedrawMap or RedrawRects during a render are ignored. Each handler
// fires once, and the pending flag the after-handler set is left cleared.
TEST(PlentorRedraw, HandlersThatRenderFromInsideARenderAreIgnored) {
    TPlentor map;
    map.resize(100, 80);
    int after = 0, background = 0;
    map.OnAfterRisovan = [&](QPainter&) {
        ++after;
        map.RedrawPending = true;
        map.RedrawMap();
        map.RedrawRects({QRect(0, 0, 10, 10)});
    };
    map.OnPaintBackground = [&](QPainter&, float, float, float, float) {
        ++background;
        map.RedrawMap();
    };
    map.RedrawPending = true;
    map.RedrawMap();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(background, 1);
    EXPECT_FALSE(map.RedrawPending);
}

TEST(PlentorRedraw, AScrolledTextureMeetsItsStrips) {
    const auto build = [](TPlentor& map) {
        map.resize(64, 48);
        // The 5 x 3 tile has distinct pixels. A scroll of 7 by 2, not a multiple of the tile,
        // checks that strips continue the tile's phase from the shifted part.
        QImage grass(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                grass.setPixel(x, y, qRgb(40 * x, 60 * y, 90));
            }
        }
        map.SetGrass(grass);
        map.Options().SetTexture(true);
    };
    TPlentor scrolled, fresh;
    build(scrolled);
    build(fresh);
    scrolled.RenderedBuffer();
    scrolled.ScrollMap(6, 7, 2);
    fresh.SetXWind(scrolled.XWind());
    fresh.SetYWind(scrolled.YWind());
    EXPECT_EQ(scrolled.RenderedBuffer(), fresh.RenderedBuffer());
}

TEST(PlentorRedraw, ABlinkingRoadInAStripShowsBothPartsInItsBlinkColours) {
    TPlentor map;
    map.resize(100, 80);
    map.Objects().push_back(shapeObject(cLine, {{-200, 40}, {300, 40}},
                                        {rgbColor(200, 200, 200), 0, 6, kPenDoubleLine},
                                        {rgbColor(100, 100, 100), 0}));
    map.SetBlinkObjects({0});
    // The timer is stopped so that only the manual tick below toggles the blink.
    map.BlinkTimer().stop();
    map.RenderedBuffer();
    map.BlinkTimerTimer(); // on: both parts inverted
    // Inverted colours are 255 minus each part: 200 gives 55 on the centre line, and 100 gives
    // 155.
    ASSERT_EQ(map.RenderedBuffer().pixelColor(50, 40), QColor(55, 55, 55));
    // Scrolling 20 pixels with code 2 uncovers columns 80 to 99, so x 90 lies in the strip. It
    // must show both parts still in their blink colours, 55 at y 40 and 155 at y 36.
    map.ScrollMap(2, 20, 0);
    EXPECT_EQ(map.RenderedBuffer().pixelColor(90, 40), QColor(55, 55, 55));
    EXPECT_EQ(map.RenderedBuffer().pixelColor(90, 36), QColor(155, 155, 155));
}
