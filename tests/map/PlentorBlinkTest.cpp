// Blinking found objects: the two looks alternate on the blink timer without rendering the scene
// again, StopBlink shows the own colours at once, blinking follows deletes; and ShowObjects
// centres and scales the view on found objects.
#include "PainterFixtures.h"

#include "map/Plentor.h"

#include <QBuffer>
#include <QTest>

namespace {

constexpr TColor kFill = rgbColor(200, 100, 40);
const QColor kOwn = toQColor(kFill);
const QColor kInverted(55, 155, 215);

class Blinking : public ::testing::Test {
protected:
    void SetUp() override {
        map.resize(200, 150);
        map.BlinkTimer().stop(); // ticks come from the test
        map.Objects().push_back(squareObject(20, 20, 60, {clBlack, 0, 0, 0}, {kFill, 0}));
        map.Objects().push_back(squareObject(120, 20, 60, {clBlack, 0, 0, 0}, {clWhite, 0}));
        map.Objects().push_back(squareObject(120, 90, 40, {clBlack, 0, 0, 0}, {clYellow, 0}));
        map.CalcExtent();
        map.OnAfterRisovan = [this](QPainter&) { ++renders; };
        map.RenderedBuffer();
        renders = 0;
    }
    QColor at(int x, int y) { return map.RenderedBuffer().pixelColor(x, y); }

    TPlentor map;
    int renders = 0;
};

} // namespace

TEST_F(Blinking, TheTwoLooksAlternateAndTheSceneIsRenderedOnceForBoth) {
    ASSERT_FALSE(map.BlinkPhase());
    map.SetBlinkObjects({0});
    EXPECT_EQ(at(50, 50), kOwn); // nothing changes before the first tick
    for (int tick = 1; tick <= 6; ++tick) {
        map.BlinkTimerTimer();
        EXPECT_EQ(at(50, 50), tick % 2 ? kInverted : kOwn) << tick;
        EXPECT_EQ(at(150, 50), QColor(Qt::white)) << tick;
    }
    EXPECT_EQ(renders, 1);
}

TEST_F(Blinking, AChangedSceneIsRenderedAgainForTheOtherLook) {
    map.SetBlinkObjects({0});
    map.BlinkTimerTimer();
    map.BlinkTimerTimer();
    map.Objects()[2].Brush.Color = clBlue;
    map.RedrawPending = true;
    map.RedrawMap();
    EXPECT_EQ(at(140, 110), QColor(Qt::blue));
    renders = 0;
    map.BlinkTimerTimer();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(at(50, 50), kInverted);
    EXPECT_EQ(at(140, 110), QColor(Qt::blue));
    map.BlinkTimerTimer();
    EXPECT_EQ(at(140, 110), QColor(Qt::blue));
    EXPECT_EQ(renders, 1);
}

TEST_F(Blinking, BothLooksFollowAScroll) {
    map.SetBlinkObjects({0});
    map.BlinkTimerTimer();
    map.BlinkTimerTimer();
    map.ScrollMap(2, 20, 0);
    renders = 0;
    map.BlinkTimerTimer();
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(at(30, 50), kInverted);
    EXPECT_EQ(at(5, 50), kInverted); // the house moved 20 pixels left
    EXPECT_EQ(at(65, 50), toQColor(clGreen));
    map.BlinkTimerTimer();
    EXPECT_EQ(at(5, 50), kOwn);
}

TEST_F(Blinking, TheHostChoosesTheOnLookAndTheStoredObjectKeepsItsColours) {
    int asked = 0;
    map.OnBlinkObject = [&](const TQOBMapObjectMem&, TQOBMapPen&, TQOBMapBrush& brush) {
        ++asked;
        brush.Color = clBlue;
    };
    map.SetBlinkObjects({0});
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), QColor(Qt::blue));
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), kOwn);
    // Asked while drawing, and what it chooses now (whether the picture is still of use).
    EXPECT_GE(asked, 1);
    EXPECT_EQ(map.Objects()[0].Brush.Color, kFill);
}

TEST_F(Blinking, EachTickShowsTheColourTheHostChoosesThen) {
    TColor found = clBlue;
    map.OnBlinkObject = [&](const TQOBMapObjectMem&, TQOBMapPen& pen, TQOBMapBrush& brush) {
        pen.Color = found;
        brush.Color = found;
    };
    map.SetBlinkObjects({0});
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), QColor(Qt::blue));
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), kOwn);
    // The found-object colour changes in the settings between two ticks.
    found = clRed;
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), QColor(Qt::red));
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), kOwn);
    // Unchanged, the picture of the emphasised look is not rendered again.
    renders = 0;
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), QColor(Qt::red));
    EXPECT_EQ(renders, 0);
}

TEST_F(Blinking, StopBlinkShowsTheOwnColoursAtOnceAndKeepsThePhase) {
    map.SetBlinkObjects({0});
    map.BlinkTimerTimer();
    ASSERT_TRUE(map.BlinkPhase());
    map.StopBlink();
    EXPECT_EQ(at(50, 50), kOwn);
    EXPECT_TRUE(map.BlinkPhase());
    EXPECT_TRUE(map.BlinkObjects().empty());
    // The next blinking starts from the phase it left: the first tick shows the own colours.
    map.SetBlinkObjects({0});
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), kOwn);
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), kInverted);
}

TEST_F(Blinking, WithoutBlinkingTicksDoNothing) {
    // What a blink time of 0 leaves: no list, so the timer renders nothing.
    for (int i = 0; i < 5; ++i) {
        map.BlinkTimerTimer();
    }
    EXPECT_EQ(renders, 0);
    EXPECT_FALSE(map.BlinkPhase());
    EXPECT_EQ(at(50, 50), kOwn);
}

TEST_F(Blinking, AnEndlessBlinkGoesOnUntilStopped) {
    // What a blink time of 21 leaves: the list stays until something stops it.
    map.SetBlinkObjects({0});
    int inverted = 0;
    for (int i = 0; i < 42; ++i) {
        map.BlinkTimerTimer();
        inverted += at(50, 50) == kInverted;
    }
    EXPECT_EQ(inverted, 21);
    EXPECT_EQ(map.BlinkObjects(), (std::vector<int>{0}));
    map.StopBlink();
    map.BlinkTimerTimer();
    EXPECT_EQ(at(50, 50), kOwn);
}

TEST_F(Blinking, TheWindowTimerDrivesIt) {
    map.SetBlinkObjects({0});
    map.SetTimerInterval(5);
    map.BlinkTimer().start();
    for (int i = 0; i < 100 && !map.BlinkPhase(); ++i) {
        QTest::qWait(5);
    }
    EXPECT_TRUE(map.BlinkPhase());
    EXPECT_EQ(map.TimerInterval(), 5);
}

TEST_F(Blinking, ABlinkTimeOfZeroDoesNotSpinTheTimer) {
    // The options set the interval to the blink time in seconds, so 0 gives 0 ms.
    map.SetTimerInterval(0);
    EXPECT_EQ(map.TimerInterval(), 0);
    EXPECT_GE(map.BlinkTimer().interval(), 10);
    map.SetTimerInterval(21000);
    EXPECT_EQ(map.BlinkTimer().interval(), 21000);
}

TEST_F(Blinking, AnEmptyMapEmptiesTheList) {
    map.SetBlinkObjects({0, 1});
    map.ClearMap();
    map.BlinkTimerTimer();
    EXPECT_TRUE(map.BlinkObjects().empty());
    EXPECT_FALSE(map.BlinkPhase());
}

TEST_F(Blinking, ANewMapBlinksNothingOfTheOldOne) {
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    ASSERT_TRUE(map.SaveToStream(saved).Ok);
    map.SetBlinkObjects({0, 2});
    map.BlinkTimerTimer();
    ASSERT_FALSE(map.LayerLists().empty());
    map.ClearMap();
    EXPECT_TRUE(map.BlinkObjects().empty());
    EXPECT_TRUE(map.LayerLists().empty()) << "the lists named objects of the old map";
    // The next map holds objects at the same indexes: none of them blinks.
    map.SetBlinkObjects({0});
    ASSERT_EQ(map.LoadFromStream(QByteArrayView(saved.data())).Status, TMapLoadStatus::Ok);
    ASSERT_EQ(map.ObjectCount(), 3);
    EXPECT_TRUE(map.BlinkObjects().empty());
    for (int tick = 0; tick < 2; ++tick) {
        map.BlinkTimerTimer();
        EXPECT_EQ(at(50, 50), kOwn) << tick;
    }
}

TEST_F(Blinking, DeletingABlinkingObjectDoesNotMakeAnotherOneBlink) {
    map.SetBlinkObjects({1});
    map.DeleteObject(1, false);
    EXPECT_TRUE(map.BlinkObjects().empty());
    map.BlinkTimerTimer();
    EXPECT_EQ(at(140, 110), QColor(Qt::yellow)); // now object 1
    EXPECT_FALSE(map.IsBlinking(1));
}

TEST_F(Blinking, ObjectsThatMoveInTheListKeepBlinking) {
    map.SetBlinkObjects({2});
    map.DeleteObject(0, false);
    EXPECT_EQ(map.BlinkObjects(), (std::vector<int>{1}));
    map.BlinkTimerTimer();
    EXPECT_EQ(at(140, 110), QColor(0, 0, 255)); // yellow inverted
    map.EditObject(1);
    map.SendObjectToBack(1);
    EXPECT_EQ(map.BlinkObjects(), (std::vector<int>{0}));
    map.EditObject(0);
    map.BringObjectToFront(0);
    EXPECT_EQ(map.BlinkObjects(), (std::vector<int>{1}));
}

TEST_F(Blinking, IsBlinkingLooksTheIndexUp) {
    map.SetBlinkObjects({2, 0});
    EXPECT_TRUE(map.IsBlinking(0));
    EXPECT_FALSE(map.IsBlinking(1));
    EXPECT_TRUE(map.IsBlinking(2));
}

namespace {

struct ShowCase {
    const char* what;
    std::vector<TQobMapPoint> frames; // first and third corner of each object
    int scale;
    double expectedScale;
    TQobMapPoint centre;
};

class ShowObjects : public ::testing::TestWithParam<ShowCase> {};

} // namespace

TEST_P(ShowObjects, CentresAndScales) {
    const ShowCase& c = GetParam();
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.SetScaleFind(800);
    std::vector<int> indexes;
    for (std::size_t i = 0; i + 1 < c.frames.size(); i += 2) {
        TQOBMapObjectMem o = shapeObject(cPolygon, {c.frames[i], c.frames[i + 1]});
        map.Objects().push_back(o);
        indexes.push_back(int(map.ObjectCount()) - 1);
    }
    int changes = 0;
    map.OnChangeScale = [&](TPlentorCore*) { ++changes; };
    map.ShowObjects(indexes, c.scale);
    EXPECT_DOUBLE_EQ(map.Scale(), c.expectedScale) << c.what;
    EXPECT_NEAR(map.GetCenter().X, c.centre.X, 1e-3) << c.what;
    EXPECT_NEAR(map.GetCenter().Y, c.centre.Y, 1e-3) << c.what;
    EXPECT_EQ(changes, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowObjects,
    ::testing::Values(ShowCase{"a point, fitted", {{1000, 500}, {1000, 500}}, -1, 800, {1000, 500}},
                      ShowCase{"a fixed scale", {{0, 0}, {4000, 100}}, 250, 250, {2000, 50}},
                      ShowCase{"a wide box", {{0, 0}, {800, 10}}, -1, 50, {400, 5}},
                      ShowCase{
                          "two objects", {{0, 0}, {100, 100}, {300, 200}, {400, 300}}, -1, 100, {200, 150}},
                      // A scale of 0 would divide every conversion by zero: it asks for the fit.
                      ShowCase{"scale 0", {{0, 0}, {800, 10}}, 0, 50, {400, 5}}));

TEST(ShowObjectsEdges, NothingOrOnlyUnknownIndexesChangeNothing) {
    TPlentorCore map;
    map.SetClientSize(400, 300);
    map.Objects().push_back(squareObject(10, 10, 10));
    int changes = 0;
    map.OnChangeScale = [&](TPlentorCore*) { ++changes; };
    map.ShowObjects({}, -1);
    map.ShowObjects({5, -1}, -1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(map.Scale(), 100);
    // Unknown indexes among known ones are passed over.
    map.ShowObjects({7, 0}, 200);
    EXPECT_EQ(map.Scale(), 200);
    EXPECT_NEAR(map.GetCenter().X, 15, 1e-3);
}
