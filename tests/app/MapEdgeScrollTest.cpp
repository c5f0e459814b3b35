// The main window's map scrolls at its edges and pans with the middle button as the main window
// sets it up (a 20-pixel band, 20-pixel steps, 2 ms between them) at a pace a person can follow;
// a press that scrolls is no click on the map, a right click in the band opens the menu.
#include "MapWindowFixture.h"

#include "map/MouseGesture.h"
#include "map/ScrollSteps.h"

#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace {

class ShownMapEdges : public MapWindow {
protected:
    void SetUp() override {
        MapWindow::SetUp();
        form->resize(1100, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    // The view's corner in pixels of the current scale.
    QPointF corner() const {
        const TPlentor& map = *form->Map;
        return QPointF(map.XWind(), map.YWind()) * map.Scale() / 100;
    }
};

} // namespace

TEST_F(ShownMapEdges, AHeldPressAtTheLeftEdgeScrollsAtAPaceAPersonCanFollow) {
    TPlentor& map = *form->Map;
    qint64 now = 0;
    map.SetScrollClock([&] { return now; });
    int located = 0;
    map.OnAfterLocate = [&](TPlentorCore*, bool) { ++located; };
    const QPointF start = corner();
    const QPoint edge(10, map.height() / 2);
    QTest::mousePress(&map, Qt::LeftButton, {}, edge);
    ASSERT_TRUE(map.ScrollTimer().isActive());
    // A third of a second of the press held (the small map ends soon), the timer ticking when due.
    const int interval = map.ScrollTimer().interval();
    EXPECT_GE(interval, 10);
    const int ticks = 300 / interval;
    for (int k = 0; k < ticks; ++k) {
        now += interval;
        map.ScrollTimerTimer();
    }
    const double perSecond = (start.x() - corner().x()) * 1000 / (ticks * interval);
    EXPECT_LE(perSecond, kTopScrollSpeed * (1 + 1.0 / ticks) + 1);
    EXPECT_GE(perSecond, kTopScrollSpeed * 0.9);
    QTest::mouseRelease(&map, Qt::LeftButton, {}, edge);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    const QPointF stopped = corner();
    now += interval;
    map.ScrollTimerTimer();
    EXPECT_EQ(corner(), stopped);
    EXPECT_NEAR(corner().y(), start.y(), 1e-3);
    EXPECT_EQ(located, 0);
}

TEST_F(ShownMapEdges, ARightClickInTheBandOpensTheMenuWithoutScrolling) {
    TPlentor& map = *form->Map;
    int popups = 0;
    QObject::connect(form->mapPopup().PopupMenu_Map, &QMenu::aboutToShow, [&] { ++popups; });
    const QPointF start = corner();
    const QPoint edge(10, map.height() / 2);
    QTest::mousePress(&map, Qt::RightButton, {}, edge);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    QTest::mouseRelease(&map, Qt::RightButton, {}, edge);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(corner(), start);
    form->mapPopup().PopupMenu_Map->hide();
}

TEST_F(ShownMapEdges, TheMiddleButtonPansTowardsThePointer) {
    TPlentor& map = *form->Map;
    qint64 now = 0;
    map.SetScrollClock([&] { return now; });
    const QPointF start = corner();
    const QPoint centre(map.width() / 2, map.height() / 2);
    QTest::mousePress(&map, Qt::MiddleButton, {}, centre);
    // Ten pixels to the left: slowly, as far each second as ten steps of the display's pace.
    QTest::mouseMove(&map, centre + QPoint(-10, 0));
    const int interval = map.ScrollTimer().interval();
    const int ticks = 300 / interval;
    for (int k = 0; k < ticks; ++k) {
        now += interval;
        map.ScrollTimerTimer();
    }
    const double perSecond = (start.x() - corner().x()) * 1000 / (ticks * interval);
    EXPECT_NEAR(perSecond, std::min(10 * 1000.0 / interval, kTopScrollSpeed), 1000.0 / interval + 1);
    EXPECT_NEAR(corner().y(), start.y(), 1e-3);
    QTest::mouseRelease(&map, Qt::MiddleButton, {}, centre + QPoint(-10, 0));
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.ScrollTimer().isActive());
}
