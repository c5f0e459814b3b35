// The main window's map with keys, the wheel and the mouse: scale sequences and limits, the zoom
// about the pointer, kinds by scale, highlight widths, the popup menu, hotkeys and turning the map.
#include "MapWindowFixture.h"

#include "app/FormOptions.h"
#include "app/FormSmView.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "map/MapRound.h"
#include "map/SmallPreView.h"
#include "mapui/NotesPage.h"
#include "mapui/RouteHighlight.h"
#include "mapui/SecondMap.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

#include <cmath>

using namespace MapFixture;

namespace {

// One step of a scale sequence: a key or a wheel notch, and the scale it gives.
struct Step {
    // The kind of input for the step. WheelOut sends a delta of +120 and WheelIn sends -120 to
    // MapMouseWheel. Minus and Plus are keypad keys.
    enum What { PgUp, PgDn, Minus, Plus, WheelOut, WheelIn } what;
    // The scale expected after this step, compared within 1e-9.
    double scale;
};

struct ScaleCase {
    const char* name;
    bool city;
    double start;
    std::vector<Step> steps;
};

// Lets googletest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case starts from its start scale and checks the scale after every step. Traced from the
// table: PgUp takes 5 to 5/1.5, about 3.33, and the next PgUp gives 1. The wheel divides by 1.8 (1
// to 0.556) and then stops at 0.5. The keys stop at 299. In the region case two PgUp presses give
// 0.02/1.5 and 0.02/2.25, and a third leaves 0.02/2.25 unchanged.
const ScaleCase kScaleCases[] = {
    {"city keys down to one and the wheel to the floor",
     true,
     5,
     {{Step::PgUp, 5 / 1.5},
      {Step::PgUp, 1},
      {Step::PgUp, 1},
      {Step::WheelOut, 1 / 1.8},
      {Step::WheelOut, 0.5},
      {Step::WheelOut, 0.5}}},
    {"keys zoom in to the highest scale",
     true,
     250,
     {{Step::PgDn, 299}, {Step::PgDn, 299}, {Step::Plus, 299}}},
    {"numeric keys", true, 30, {{Step::Minus, 20}, {Step::Plus, 30}}},
    {"wheel zooms in by 1.8", true, 10, {{Step::WheelIn, 18}, {Step::WheelIn, 32.4}}},
    {"region keys stop at 0.012",
     false,
     0.02,
     {{Step::PgUp, 0.02 / 1.5}, {Step::PgUp, 0.02 / 2.25}, {Step::PgUp, 0.02 / 2.25}}},
    {"region wheel floor", false, 0.006, {{Step::WheelOut, 0.005}, {Step::WheelOut, 0.005}}},
};

// The MapWindow fixture, taking each ScaleCase as its parameter.
class ScaleSequence : public MapWindow, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleSequence, FollowsTheRules) {
    const ScaleCase& c = GetParam();
    // This runs before SetScale, so start scales such as 0.006 and 0.02 are taken under the
    // region's lower floor rather than the city's 0.5.
    if (!c.city) {
        form->Session.OpenModule.Kind = TModuleKind::Region;
        form->Session.Loaded.MinMapScale = 0.005f;
    }
    TPlentor& map = *form->Map;
    map.SetScale(c.start);
    int n = 0;
    for (const Step& s : c.steps) {
        int key = 0;
        // Left empty except for the keypad keys, which need KeypadModifier to count as numeric
        // keys.
        Qt::KeyboardModifiers mods;
        // This is MapMouseWheel's out flag. Its value is not checked in this test.
        bool handled = false;
        switch (s.what) {
        case Step::PgUp:
            key = Qt::Key_PageUp;
            break;
        case Step::PgDn:
            key = Qt::Key_PageDown;
            break;
        case Step::Minus:
            key = Qt::Key_Minus;
            mods = Qt::KeypadModifier;
            break;
        case Step::Plus:
            key = Qt::Key_Plus;
            mods = Qt::KeypadModifier;
            break;
        case Step::WheelOut:
            // Wheel steps call the handler directly and leave key at 0, so the key branch below is
            // skipped for them.
            form->mapHandlers().MapMouseWheel({}, 120, {}, handled);
            break;
        case Step::WheelIn:
            form->mapHandlers().MapMouseWheel({}, -120, {}, handled);
            break;
        }
        if (key) {
            form->mapHandlers().MapKeyDown(key, mods);
        }
        // The step index tells which step of the sequence failed.
        EXPECT_NEAR(map.Scale(), s.scale, 1e-9) << "step " << n;
        ++n;
    }
}

// Googletest parameter names may hold only letters, digits and underscores, so every other
// character of the case name becomes '_'. The cast to unsigned char keeps isalnum defined for
// non-ASCII bytes.
INSTANTIATE_TEST_SUITE_P(Keys, ScaleSequence, ::testing::ValuesIn(kScaleCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return n;
});

// For each pointer position and pair of scales, this records the world point under the pointer,
// zooms about that pixel, and expects the same world point to stay under it. The tolerance is 1e-3
// of the coordinate's size, and at least 1e-3. The cases cover zooming out (3 to 1.7), the corner
// pixel (0,0) and a jump from 1 to 250.
TEST_F(MapWindow, ZoomAtPointKeepsTheWorldPointUnderThePointer) {
    TPlentor& map = *form->Map;
    for (const auto& [x, y, from, to] : {std::tuple{100, 50, 20.0, 36.0}, std::tuple{700, 580, 3.0, 1.7},
                                         std::tuple{0, 0, 150.0, 299.0}, std::tuple{400, 300, 1.0, 250.0}}) {
        map.SetScale(from);
        map.MouseScreen = QPoint(x, y);
        const float wx = map.MouseMapX();
        const float wy = map.MouseMapY();
        TMapHandlers::ZoomAtPoint(map, x, y, to);
        EXPECT_NEAR(map.Scale(), to, 1e-9);
        EXPECT_NEAR(map.MouseMapX(), wx, 1e-3 * std::max(1.0f, std::abs(wx)));
        EXPECT_NEAR(map.MouseMapY(), wy, 1e-3 * std::max(1.0f, std::abs(wy)));
    }
}

// With the skip set to 2, the first two notches do nothing and the third zooms from 10 to 18. The
// fourth notch leaves the counter at 1.
TEST_F(MapWindow, WheelZoomsEveryThirdNotchWithSkipTwoAndARefusalResetsTheCount) {
    TPlentor& map = *form->Map;
    form->options().TrackBar_scrol->setValue(2);
    map.SetScale(10);
    bool handled = false;
    form->mapHandlers().MapMouseWheel({}, -120, {}, handled);
    form->mapHandlers().MapMouseWheel({}, -120, {}, handled);
    EXPECT_DOUBLE_EQ(map.Scale(), 10);
    form->mapHandlers().MapMouseWheel({}, -120, {}, handled);
    EXPECT_DOUBLE_EQ(map.Scale(), 18);
    EXPECT_TRUE(handled);
    form->mapHandlers().MapMouseWheel({}, -120, {}, handled);
    EXPECT_EQ(form->mapHandlers().WheelZoom.Counter, 1);
    // Above 300 the wheel refuses to zoom in and starts counting anew.
    form->mapHandlers().WheelZoom.Notch(true, 2, 301, 0.5);
    EXPECT_EQ(form->mapHandlers().WheelZoom.Counter, 0);
}

// Three deltas of -30 add up to -90, less than a notch, so the scale stays 10. The fourth makes
// -120, and the scale goes from 10 to 18.
TEST_F(MapWindow, HighResolutionWheelCountsANotchPer120Units) {
    TPlentor& map = *form->Map;
    map.SetScale(10);
    bool handled = false;
    for (int k = 0; k < 3; ++k) {
        form->mapHandlers().MapMouseWheel({}, -30, {}, handled);
    }
    EXPECT_DOUBLE_EQ(map.Scale(), 10);
    form->mapHandlers().MapMouseWheel({}, -30, {}, handled);
    EXPECT_DOUBLE_EQ(map.Scale(), 18);
    // A turn back drops the part of a notch.
    form->mapHandlers().MapMouseWheel({}, -60, {}, handled);
    // After -60 and then +60 the scale is still 18. The reverse turn drops the half notch instead
    // of completing a notch.
    form->mapHandlers().MapMouseWheel({}, 60, {}, handled);
    EXPECT_DOUBLE_EQ(map.Scale(), 18);
}

// A delta of +120 zooms out in the scale cases. With inversion checked, the same delta zooms in,
// from 10 to 18.
TEST_F(MapWindow, InvertedWheelSwapsTheDirections) {
    form->options().Check_scrolinvert->setChecked(true);
    form->Map->SetScale(10);
    bool handled = false;
    form->mapHandlers().MapMouseWheel({}, 120, {}, handled);
    EXPECT_DOUBLE_EQ(form->Map->Scale(), 18);
}

TEST_F(MapWindow, KindsFollowTheScale) {
    TPlentor& map = *form->Map;
    // Sets the scale, then checks whether kinds 67, 68 and 64 are visible and whether house
    // numbers are on. The scale is printed with any failure.
    const auto check = [&](double scale, bool k67, bool k68, bool k64, bool numbers) {
        map.SetScale(scale);
        EXPECT_EQ(map.KindVisible(67), k67) << scale;
        EXPECT_EQ(map.KindVisible(68), k68) << scale;
        EXPECT_EQ(map.KindVisible(64), k64) << scale;
        EXPECT_EQ(map.Options().mpNumberDom(), numbers) << scale;
    };
    // In the city, 67 is still shown at exactly 4 and gives way to 68 at 4.1. Kind 64 joins
    // between 11 and 11.5, and numbers start at 35.
    check(3.9, true, false, false, false);
    check(4, true, false, false, false);
    check(4.1, false, true, false, false);
    check(11, false, true, false, false);
    check(11.5, false, true, true, false);
    check(34.9, false, true, true, false);
    check(35, false, true, true, true);
    form->mapStatus().ComboBox_ScaleTag = 1; // logos switched off
    check(50, false, true, false, true);
    // In a region whose LayerSwitchScale is 0.45, the 67/68 switch moves to that value. Kind 67 is
    // shown at exactly 0.45, as it is at exactly 4 in the city.
    form->Session.Loaded.LayerSwitchScale = 0.45;
    form->Session.Loaded.MinMapScale = 0.005f;
    form->mapStatus().ComboBox_ScaleTag = 0;
    check(0.45, true, false, false, false);
    check(0.5, false, true, false, false);
}

// Checks the state MapAfterLoad leaves: the filter is on, kinds 0, 65 and 66 are visible, 84 and
// 93 are hidden, the pick tool is active, and both object counts match the map. The district
// highlight holds only the index of kDistrictId.
TEST_F(MapWindow, AfterLoadKindsAreSetAsTheLoaderLeavesThem) {
    TPlentor& map = *form->Map;
    EXPECT_TRUE(map.Filter());
    EXPECT_TRUE(map.KindVisible(0));
    EXPECT_TRUE(map.KindVisible(65));
    EXPECT_TRUE(map.KindVisible(66));
    EXPECT_FALSE(map.KindVisible(84));
    EXPECT_FALSE(map.KindVisible(93));
    EXPECT_EQ(map.Instrument(), iPick);
    EXPECT_EQ(form->mapHandlers().LoadedObjectCount, map.ObjectCount());
    // The lists count their flags beyond the objects read.
    EXPECT_EQ(form->FirmLists().LoadedObjectCount, map.ObjectCount());
    EXPECT_EQ(form->mapHighlights().MapDistricts.Indexes(), (std::vector<int>{indexOf(kDistrictId)}));
}

// The route is drawn at scale 50. After the scale changes to 60 its pen width is 5, so the width
// is worked out again for the new scale rather than kept from the draw.
TEST_F(MapWindow, ShownRouteWidthFollowsLaterScaleChanges) {
    TPlentor& map = *form->Map;
    map.SetScale(50);
    form->transportPage().HighlightedRoute.Draw(map, indexOf(idOf(29)), -1, map.Scale());
    map.SetScale(60);
    EXPECT_EQ(object(idOf(29)).Pen.Width, 5);
}

// After a first change to 50, two more changes (to 60 and 70) must not raise OnAfterPostObject at
// all.
TEST_F(MapWindow, ScaleChangesAboveTheDistrictLimitPostOnlyWhatChanged) {
    TPlentor& map = *form->Map;
    map.SetScale(50);
    int posts = 0;
    map.OnAfterPostObject = [&](TPlentorCore*) { ++posts; };
    map.SetScale(60);
    map.SetScale(70);
    EXPECT_EQ(posts, 0);
}

// Shows the window at 1100 by 800 and waits until it is exposed, so QTest mouse events reach a
// visible widget. processEvents then flushes the events left over from showing it.
class ShownMapWindow : public MapWindow {
protected:
    void SetUp() override {
        MapWindow::SetUp();
        form->resize(1100, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    int popups = 0;
    // Each test calls this to count how many times the map's popup menu is about to show.
    void countPopups() {
        QObject::connect(form->mapPopup().PopupMenu_Map, &QMenu::aboutToShow, [this] { ++popups; });
    }
};

// The right press switches to iDragMap for the time the button is held. A release one pixel away
// still counts as a click: it opens the popup once and goes back to iPick. A second release with
// no press opens nothing.
TEST_F(ShownMapWindow, RightClickWithoutMovingOpensThePopupOnce) {
    countPopups();
    TPlentor& map = *form->Map;
    QTest::mousePress(&map, Qt::RightButton, {}, QPoint(300, 300));
    EXPECT_EQ(map.Instrument(), iDragMap);
    QTest::mouseRelease(&map, Qt::RightButton, {}, QPoint(301, 300));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(map.Instrument(), iPick);
    form->mapPopup().PopupMenu_Map->hide();
    QTest::mouseRelease(&map, Qt::RightButton, {}, QPoint(301, 300));
    EXPECT_EQ(popups, 1);
}

TEST_F(ShownMapWindow, RightDragPansTheMapAndOpensNoPopup) {
    countPopups();
    TPlentor& map = *form->Map;
    // The main map keeps its centre on the map: the drag starts from the map's middle, zoomed in
    // so that the view has room to move.
    const TMapExtent& e = map.MapExtent();
    // The window corner is set to centre the view on the map's extent, so the drag has room in
    // every direction.
    map.SetScale(200);
    map.SetXWind((e.MinX + e.MaxX - map.ViewWidth()) / 2);
    map.SetYWind((e.MinY + e.MaxY - map.ViewHeight()) / 2);
    const TQobMapPoint before = map.GetCenter();
    QTest::mousePress(&map, Qt::RightButton, {}, QPoint(300, 300));
    QTest::mouseMove(&map, QPoint(340, 320));
    QTest::mouseRelease(&map, Qt::RightButton, {}, QPoint(340, 320));
    EXPECT_EQ(popups, 0);
    const TQobMapPoint after = map.GetCenter();
    // A drag of 40 by 20 pixels at scale 200 moves the centre 40*100/200 = 20 and 20*100/200 = 10
    // map units, opposite to the drag, within 1 unit.
    EXPECT_NEAR(after.X, before.X - 40 * 100 / map.Scale(), 1);
    EXPECT_NEAR(after.Y, before.Y - 20 * 100 / map.Scale(), 1);
    EXPECT_EQ(map.Instrument(), iPick);
}

TEST_F(ShownMapWindow, LeftClickOnAHouseShowsItsAddressAndFirms) {
    TPlentor& map = *form->Map;
    const TQOBMapObjectMem& o = object(kHouse);
    // Frame corners 0 and 2 are averaged to get the house's middle, which is then turned into a
    // screen pixel for the click.
    float x = (o.Frame[0].X + o.Frame[2].X) / 2;
    float y = (o.Frame[0].Y + o.Frame[2].Y) / 2;
    map.MapToScreen(x, y);
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(int(x), int(y)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->mapStatus().MessageHint1->isVisible());
    EXPECT_TRUE(form->mapStatus().MessageHint1->text().startsWith(QStringLiteral("Адрес: МИРА 10")));
    EXPECT_TRUE(form->mapStatus().MessageHint1->text().contains(QStringLiteral("\nРайон: Советский\n")));
    // Besides the address and district lines of the hint, exactly three firms are listed for the
    // house.
    EXPECT_EQ(listed().size(), 3u);
    // The hint lies just below and right of the pointer.
    const QPoint pointer = map.mapTo(form.get(), QPoint(int(x), int(y)));
    EXPECT_EQ(form->mapStatus().MessageHint1->pos(), pointer + QPoint(47, 28));
}

TEST_F(MapWindow, HotkeysOfBothLayoutsPickTheTools) {
    // Letters from both layouts, upper or lower case, pick the tools from this table, checked one
    // after another.
    for (const auto& [ch, tool] :
         {std::pair{u'w', iDragMap}, std::pair{u'Q', iPick}, std::pair{u'к', iMeasure},
          std::pair{u'У', iLinza}, std::pair{u'ц', iDragMap}, std::pair{u'й', iPick}}) {
        QChar key(ch);
        form->mapHandlers().MapKeyPress(key);
        EXPECT_EQ(form->Map->Instrument(), tool) << QString(key).toStdString();
    }
    // z is not in the table. The pick tool left by the last letter stays active.
    QChar other(u'z');
    form->mapHandlers().MapKeyPress(other);
    EXPECT_EQ(form->Map->Instrument(), iPick);
}

// Escape pressed while measuring returns to iPick, and the Pick button shows as checked.
TEST_F(MapWindow, EscapeLeavesMeasuring) {
    form->mapTools().Button_Measure->click();
    ASSERT_EQ(form->Map->Instrument(), iMeasure);
    int key = Qt::Key_Escape;
    form->mapHandlers().MapKeyDown(key, {});
    EXPECT_EQ(form->Map->Instrument(), iPick);
    EXPECT_TRUE(form->mapTools().Button_Pick->isChecked());
}

namespace {

// Builds and sends a mouse event at once, without the event loop. A release holds no buttons,
// while a press or move holds the given button. The global position comes from mapToGlobal.
void sendMouse(QWidget& map, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), map.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&map, &event);
}

// A press and a release at the same pixel, with no move between, so the handlers see a click
// rather than a drag.
void clickMap(QWidget& map, QPoint at) {
    sendMouse(map, QEvent::MouseButtonPress, Qt::LeftButton, at);
    sendMouse(map, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

} // namespace

TEST_F(MapWindow, TheMeasureButtonMeasuresIntoTheStatusLine) {
    TPlentor& map = *form->Map;
    form->mapTools().Button_Measure->click();
    clickMap(map, {100, 100});
    sendMouse(map, QEvent::MouseMove, Qt::NoButton, {100, 160});
    // 60 pixels at scale 20 are 300 map units, written as the interface language writes them.
    const QString metres = form->mapStatus().NumberLocale.toString(300.0 * map.Mashtab() / 1000, 'f', 2);
    EXPECT_TRUE(form->mapStatus().StatusPane2->text().contains(metres))
        << form->mapStatus().StatusPane2->text().toStdString();
    EXPECT_TRUE(form->mapStatus().StatusPane3->text().contains(metres));
    // After one click and one move the path holds two points.
    EXPECT_EQ(map.MeasurePath.size(), 2u);
    // Leaving the tool takes its distances with it.
    form->mapTools().Button_Pick->click();
    EXPECT_TRUE(form->mapStatus().StatusPane2->text().isEmpty());
    EXPECT_TRUE(form->mapStatus().StatusPane3->text().isEmpty());
}

TEST_F(MapWindow, TheMapsNumbersFollowTheInterfaceLanguage) {
    // Loads each interface language file in turn, and checks that the status line and the map both
    // switch their number locale to match.
    for (const auto& [file, language] :
         {std::pair{"ukr", QLocale::Ukrainian}, std::pair{"rus", QLocale::Russian}}) {
        ASSERT_TRUE(form->TranslateQuelto(
            QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/%1.ini").arg(QLatin1String(file))));
        EXPECT_EQ(form->mapStatus().NumberLocale.language(), language) << file;
        EXPECT_EQ(form->Map->NumberLocale().language(), language) << file;
        form->mapStatus().MapMeasure(1234.5, 12.25);
        EXPECT_TRUE(
            form->mapStatus().StatusPane2->text().contains(QLocale(language).toString(1234.5, 'f', 2)))
            << form->mapStatus().StatusPane2->text().toStdString();
        // Pane 3 must show 12.25 with a comma for both languages.
        EXPECT_TRUE(form->mapStatus().StatusPane3->text().contains(QStringLiteral("12,25")))
            << form->mapStatus().StatusPane3->text().toStdString();
    }
}

// The world point under pixel (400,300) is worked out before the click, because the lens changes
// the scale. The click must double the scale from 20 to 40 and centre the view on that point.
TEST_F(MapWindow, TheLensButtonZoomsInAroundAClick) {
    TPlentor& map = *form->Map;
    form->mapTools().Button_Linza->click();
    float x = 400, y = 300;
    map.ScreenToMap(x, y);
    clickMap(map, {400, 300});
    EXPECT_DOUBLE_EQ(map.Scale(), 40);
    EXPECT_NEAR(map.GetCenter().X, x, 0.1);
    EXPECT_NEAR(map.GetCenter().Y, y, 0.1);
}

TEST_F(MapWindow, WholeMapButtonPutsATurnedMapBackExactly) {
    TPlentor& map = *form->Map;
    // deepCopy keeps frames and nodes as they were before any turn, for an exact comparison at the
    // end.
    std::vector<TQOBMapObjectMem> before;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        before.push_back(o.deepCopy());
    }
    // The window moves between turns, so the restore must not depend on where the view was.
    map.SetXWind(-123);
    form->mapTools().Button_Rotate1->click();
    map.SetYWind(77);
    form->mapTools().Button_Rotate1->click();
    form->mapTools().Button_Rotate2->click();
    EXPECT_EQ(form->mapTools().TotalRotation, 45);
    EXPECT_NE(object(kHouse).Frame[0], before[std::size_t(indexOf(kHouse))].Frame[0]);
    form->mapTools().Button_CityAll->click();
    EXPECT_EQ(form->mapTools().TotalRotation, 0);
    ASSERT_EQ(map.ObjectCount(), int(before.size()));
    // Frames and nodes are compared with exact equality, not a tolerance: the whole-map button
    // must bring every object back exactly.
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(o.Frame[k], before[std::size_t(i)].Frame[k]) << "object " << i;
        }
        EXPECT_EQ(o.nodes().size(), before[std::size_t(i)].nodes().size());
        for (std::size_t k = 0; k < o.nodes().size(); ++k) {
            EXPECT_EQ(o.nodes()[k], before[std::size_t(i)].nodes()[k]);
        }
    }
}

// The point is turned through two rotations with a window move between them. It must differ by
// more than 1 unit from the original, and StoredMapPoint must give the original back within 1e-3.
TEST_F(MapWindow, PointsOfATurnedMapAreStoredUnturned) {
    TPlentor& map = *form->Map;
    const TQobMapPoint p{350, 210};
    form->mapTools().Button_Rotate1->click();
    map.SetXWind(40);
    form->mapTools().Button_Rotate1->click();
    const TQobMapPoint shown = form->mapTools().MapRotation.Rotated(p);
    EXPECT_GT(std::abs(shown.X - p.X) + std::abs(shown.Y - p.Y), 1);
    const TQobMapPoint stored = form->mapTools().StoredMapPoint(shown);
    EXPECT_NEAR(stored.X, p.X, 1e-3);
    EXPECT_NEAR(stored.Y, p.Y, 1e-3);
}

// After locating route 29, the window is moved 5000 units away and the catalog panel is hidden.
// Space must then centre the view on the middle of the object's frame, within 1 unit.
TEST_F(MapWindow, SpaceShowsTheObjectOfTheStatusLine) {
    TPlentor& map = *form->Map;
    locate(idOf(29));
    map.SetXWind(5000);
    int key = Qt::Key_Space;
    form->frame().Panel_catalog->hide();
    form->mapHandlers().MapKeyDown(key, {});
    const TQobMapPoint c = map.GetCenter();
    const TQOBMapObjectMem& o = object(idOf(29));
    EXPECT_NEAR(c.X, (o.Frame[0].X + o.Frame[2].X) / 2, 1);
    EXPECT_NEAR(c.Y, (o.Frame[0].Y + o.Frame[2].Y) / 2, 1);
}

TEST_F(MapWindow, ArrowKeysMove2000UnitsAtScaleOne) {
    TPlentor& map = *form->Map;
    // The step itself: at scale 20 the small test map lies far inside the view, where the main
    // map's rule of staying near the map would refuse it.
    map.Options().LockScrollOutMap = false;
    map.SetScale(20);
    const TQobMapPoint c = map.GetCenter();
    int key = Qt::Key_Right;
    form->mapHandlers().MapKeyDown(key, {});
    // 2000 units at scale one divided by scale 20 gives a step of 100. Right adds 100 to X, and Up
    // takes 100 from Y.
    EXPECT_NEAR(map.GetCenter().X, c.X + 100, 0.5);
    key = Qt::Key_Up;
    form->mapHandlers().MapKeyDown(key, {});
    EXPECT_NEAR(map.GetCenter().Y, c.Y - 100, 0.5);
}

} // namespace

namespace {

// Reads the stored X and Y of the note for the object, then closes the query so the same query
// object can run again.
QPoint storedNotePosition(SqlQuery& q, int objectId) {
    q.setSql(QStringLiteral("SELECT X, Y FROM Zametka WHERE ID_object = :id"));
    q.setParam(QStringLiteral("id"), objectId);
    EXPECT_TRUE(q.open()) << q.errorString().toStdString();
    const QPoint p(q.fieldAt(0).asInteger(), q.fieldAt(1).asInteger());
    q.close();
    return p;
}

// Inserts one note for object 65 at (0,0). At scale 100 with the window corner at (0,0), one pixel
// equals one map unit, so a drop at (251,173) means map point (251,173).
class NoteDrag : public MapWindow {
protected:
    void SetUp() override {
        MapWindow::SetUp();
        SqlQuery& q = module.Data.QueryZametkaMap;
        q.setSql(
            QStringLiteral("INSERT INTO Zametka (ID, ID_group, ID_object, X, Y) VALUES (1, 1, :id, 0, 0)"));
        q.setParam(QStringLiteral("id"), idOf(65));
        ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
        form->Map->SetScale(100);
        form->Map->SetXWind(0);
        form->Map->SetYWind(0);
    }
    // Presses on the note in move mode, drags it to the pixel and releases it there.
    void drag(QPoint to) {
        // Move mode is set before locate, so pressing on the note starts a drag instead of a plain
        // pick. The ASSERT only leaves this helper, not the test.
        form->mapHandlers().NoteMoveMode = true;
        locate(idOf(65));
        ASSERT_TRUE(form->mapHandlers().NoteDragging);
        form->mapHandlers().MapMouseMove({}, to.x(), to.y());
        form->mapHandlers().MapMouseUp(Qt::LeftButton, {}, to.x(), to.y());
    }
};

// A drop at (251,173) must put the frame's top-left corner there, store (251,173) as integers,
// post the object exactly once, clear both note flags and raise no message.
TEST_F(NoteDrag, StoresTheRoundedTopLeftCornerOnce) {
    int posts = 0;
    form->Map->OnAfterPostObject = [&](TPlentorCore*) { ++posts; };
    drag(QPoint(251, 173));
    EXPECT_FALSE(form->mapHandlers().NoteDragging);
    EXPECT_FALSE(form->mapHandlers().NoteMoveMode);
    const TQOBMapObjectMem& note = object(idOf(65));
    EXPECT_NEAR(note.Frame[0].X, 251, 0.01);
    EXPECT_NEAR(note.Frame[0].Y, 173, 0.01);
    EXPECT_EQ(storedNotePosition(module.Data.QueryZametkaMap, idOf(65)), QPoint(251, 173));
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// After one turn, the row must hold the rounded unturned point of Frame[0]. Returning to the whole
// map puts the note back at that unturned point.
TEST_F(NoteDrag, OnATurnedMapStoresWhereTheNoteLiesUnturned) {
    form->mapTools().Button_Rotate1->click();
    drag(QPoint(300, 200));
    const TQobMapPoint unturned = form->mapTools().StoredMapPoint(object(idOf(65)).Frame[0]);
    EXPECT_EQ(storedNotePosition(module.Data.QueryZametkaMap, idOf(65)),
              QPoint(roundInt(unturned.X), roundInt(unturned.Y)));
    // Back on the whole map the note lies where it was stored.
    form->mapTools().Button_CityAll->click();
    EXPECT_NEAR(object(idOf(65)).Frame[0].X, unturned.X, 0.01);
    EXPECT_NEAR(object(idOf(65)).Frame[0].Y, unturned.Y, 0.01);
}

// Clicking a house and then route 29 leaves the district at rest, so nothing is posted.
TEST_F(MapWindow, AClickPostsNoDistrictThatIsAtRest) {
    int posts = 0;
    form->Map->OnAfterPostObject = [&](TPlentorCore*) { ++posts; };
    locate(kHouse);
    locate(idOf(29));
    EXPECT_EQ(posts, 0);
}

// Locating a street fills StreetPieces. A new load must empty them, reset ClickedStreetId to -1
// and switch off the district highlight.
TEST_F(MapWindow, ANewMapForgetsTheHighlightsOfTheOldOne) {
    locate(kStreetLine);
    ASSERT_FALSE(form->FoundOnMap().StreetPieces.empty());
    form->mapHandlers().MapAfterLoad();
    EXPECT_TRUE(form->FoundOnMap().StreetPieces.empty());
    EXPECT_EQ(form->FoundOnMap().ClickedStreetId, -1);
    EXPECT_FALSE(form->mapHighlights().HighlightedDistrict.On);
}

} // namespace

namespace {

// A route drawn while the mini-map is open shows on it with the map's next render.
TEST_F(MapWindow, ARouteDrawnShowsOnAnOpenMiniMapAtOnce) {
    TSmallPreView& preview = *form->FormSmView->SmallPreView;
    linkMiniMap();
    const int route = form->Map->FindObjectById(MapFixture::idOf(29));
    ASSERT_GE(route, 0);
    std::vector<TColor> routeColours;
    // Records the pen colour of route 29 each time the overview's render passes that object.
    preview.OnFilteredObject = [&](const TQOBMapObjectMem& o, bool&) {
        if (o.ID == MapFixture::idOf(29)) {
            routeColours.push_back(o.Pen.Color);
        }
    };
    preview.RenderedPicture();
    ASSERT_EQ(routeColours.size(), 1u);
    ASSERT_NE(routeColours.back(), clRed);
    TRouteHighlight highlight;
    ASSERT_TRUE(highlight.Draw(*form->Map, route, route, 50));
    // RedrawPending is set so that RedrawMap really renders. The next preview render then sees the
    // red route.
    form->Map->RedrawPending = true;
    form->Map->RedrawMap();
    preview.RenderedPicture();
    ASSERT_EQ(routeColours.size(), 2u);
    EXPECT_EQ(routeColours.back(), clRed);
    // The same scene rendered again leaves the overview as it is.
    form->Map->RedrawPending = true;
    form->Map->RedrawMap();
    preview.RenderedPicture();
    EXPECT_EQ(routeColours.size(), 2u);
}

TEST_F(MapWindow, TurningTheMapAndThePopupReachTheWindowsOtherParts) {
    // Each turn renders the mini-map's overview again.
    TSmallPreView& preview = *form->FormSmView->SmallPreView;
    linkMiniMap();
    int asked = 0;
    // Counts the objects the overview's render passes. The count only rises when the overview is
    // rendered again.
    preview.OnFilteredObject = [&](const TQOBMapObjectMem&, bool&) { ++asked; };
    preview.RenderedPicture();
    int before = asked;
    ASSERT_GT(before, 0);
    for (QToolButton* turn : {form->mapTools().Button_Rotate1, form->mapTools().Button_CityAll}) {
        turn->click();
        preview.RenderedPicture();
        EXPECT_GT(asked, before) << turn->objectName().toStdString();
        before = asked;
    }
    // The flag action rounds the world point under the pointer to whole numbers: 123.4 gives 123,
    // and 44.6 gives 45.
    form->Map->MouseWorld = {123.4f, 44.6f};
    form->mapPopup().N_PopMap_Flag->setEnabled(true); // as a loaded module has it
    form->mapPopup().N_PopMap_Flag->trigger();
    EXPECT_EQ(form->notesPage().RememberedX, 123);
    EXPECT_EQ(form->notesPage().RememberedY, 45);
}

TEST_F(MapWindow, AFragmentSelectedForPrintingGoesToThePrintDialogOnce) {
    QStringList printed;
    // PrintSelect is replaced so the test records what would be printed instead of opening a
    // dialog.
    form->PrintSelect = [&](const QString& what) { printed << what; };
    form->mainMenu().N_PrintMapClick();
    ASSERT_TRUE(form->mainMenu().PrintAreaMode);
    // A press at (100,100) and a release at (300,200) select the fragment and end area mode. The
    // dialog call only arrives after processEvents.
    form->mapHandlers().MapMouseDown(Qt::LeftButton, {}, 100, 100);
    form->mapHandlers().MapMouseUp(Qt::LeftButton, {}, 300, 200);
    EXPECT_FALSE(form->mainMenu().PrintAreaMode);
    EXPECT_EQ(form->Map->Instrument(), iPick);
    EXPECT_TRUE(printed.isEmpty()) << "the dialog opens once the release is done";
    QCoreApplication::processEvents();
    EXPECT_EQ(printed, QStringList{QStringLiteral("map1")});
    const TQobMapPoint start = form->mapHandlers().PrintAreaStart;
    const TQobMapPoint end = form->mapHandlers().PrintAreaEnd;
    EXPECT_LT(start.X, end.X);
    EXPECT_LT(start.Y, end.Y);
}

TEST_F(MapWindow, AFragmentOfTheSecondMapIsPrintedFromItsCornersOnce) {
    QStringList printed;
    form->PrintSelect = [&](const QString& what) { printed << what; };
    TPlentor& map2 = *form->Map2;
    // The second map is resized and given a scale so that its pixels map to real points before the
    // fragment is selected on it.
    map2.resize(800, 600);
    map2.SetScale(20);
    form->mainMenu().N_PrintMapClick();
    ASSERT_EQ(map2.Instrument(), iRegionRect);
    form->secondMap().Map2MouseDown(Qt::LeftButton, {}, 100, 100);
    form->secondMap().Map2MouseUp(Qt::LeftButton, {}, 300, 200);
    EXPECT_FALSE(form->mainMenu().PrintAreaMode);
    EXPECT_EQ(map2.Instrument(), iPick);
    // The override cursor set for the selection is gone once the release is handled.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(printed.isEmpty()) << "the dialog opens once the release is done";
    QCoreApplication::processEvents();
    EXPECT_EQ(printed, QStringList{QStringLiteral("map2")});
    // The printing reads the corners where the city map's fragment lies.
    const TQobMapPoint start = form->mapHandlers().PrintAreaStart;
    const TQobMapPoint end = form->mapHandlers().PrintAreaEnd;
    EXPECT_LT(start.X, end.X);
    EXPECT_LT(start.Y, end.Y);
}

TEST_F(MapWindow, EscOrARightClickLeavesTheFragmentSelection) {
    QStringList printed;
    form->PrintSelect = [&](const QString& what) { printed << what; };
    // The loop leaves selection mode once with Escape and once with a right click. Each time, both
    // maps return to iPick, the cursor override is cleared and nothing is printed.
    for (const bool esc : {true, false}) {
        form->mainMenu().N_PrintMapClick();
        ASSERT_TRUE(form->mainMenu().PrintAreaMode);
        ASSERT_EQ(form->Map->Instrument(), iRegionRect);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        if (esc) {
            QTest::keyClick(form->Map, Qt::Key_Escape);
        } else {
            QTest::mouseClick(form->Map, Qt::RightButton, {}, QPoint(100, 100));
        }
        EXPECT_FALSE(form->mainMenu().PrintAreaMode) << esc;
        EXPECT_EQ(form->Map->Instrument(), iPick) << esc;
        EXPECT_EQ(form->Map2->Instrument(), iPick) << esc;
        EXPECT_TRUE(form->mapTools().Button_Pick->isChecked()) << esc;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << esc;
        QCoreApplication::processEvents();
        EXPECT_TRUE(printed.isEmpty()) << esc;
        // A press afterwards is a click on the map again, not a fragment's corner.
        form->mapHandlers().PrintAreaStart = {-1, -1};
        QTest::mouseClick(form->Map, Qt::LeftButton, {}, QPoint(120, 120));
        EXPECT_EQ(form->mapHandlers().PrintAreaStart.X, -1) << esc;
    }
}

} // namespace
