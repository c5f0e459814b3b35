// The main window's map scrolls at its edges and pans with the middle button as the main window
// sets it up: a 20-pixel band, 20-pixel steps and 2 ms between them; a press that scrolls is
// no click on the map.
#include "MapWindowFixture.h"

#include <QTimer>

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

TEST_F(ShownMapEdges, APressAtTheLeftEdgeScrollsBy20PixelsEvery2Milliseconds) {
    TPlentor& map = *form->Map;
    int located = 0;
    map.OnAfterLocate = [&](TPlentorCore*, bool) { ++located; };
    const QPointF start = corner();
    const QPoint edge(10, map.height() / 2);
    QTest::mousePress(&map, Qt::LeftButton, {}, edge);
    EXPECT_NEAR(corner().x(), start.x() - 20, 1e-3);
    ASSERT_TRUE(map.ScrollTimer().isActive());
    EXPECT_EQ(map.ScrollTimer().interval(), 2);
    map.ScrollTimerTimer();
    EXPECT_NEAR(corner().x(), start.x() - 40, 1e-3);
    QTest::mouseRelease(&map, Qt::LeftButton, {}, edge);
    EXPECT_FALSE(map.ScrollTimer().isActive());
    map.ScrollTimerTimer();
    EXPECT_NEAR(corner().x(), start.x() - 40, 1e-3);
    EXPECT_NEAR(corner().y(), start.y(), 1e-3);
    EXPECT_EQ(located, 0);
}

TEST_F(ShownMapEdges, TheMiddleButtonPansTowardsThePointer) {
    TPlentor& map = *form->Map;
    const QPointF start = corner();
    const QPoint centre(map.width() / 2, map.height() / 2);
    QTest::mousePress(&map, Qt::MiddleButton, {}, centre);
    QTest::mouseMove(&map, centre + QPoint(-30, 0));
    map.ScrollTimerTimer();
    EXPECT_NEAR(corner().x(), start.x() - 30, 1e-3);
    QTest::mouseRelease(&map, Qt::MiddleButton, {}, centre + QPoint(-30, 0));
    EXPECT_FALSE(map.Gesture().MiddleDrag);
    EXPECT_FALSE(map.ScrollTimer().isActive());
}
