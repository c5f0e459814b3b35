// The demo city's own map in the main window: what a click locates is what the view shows on top
// there, in 3D as the window has it, and the house hint counts the floors the house has.
#include "DemoWindow.h"

#include "map/TopObjects.h"
#include "mapui/MapClickInfo.h"
#include "mapui/MapStatus.h"
#include "platform/SqlQuery.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {

class DemoMap : public DemoWindow {};

// Whether every object found at the point is a polygon: only there do a hit and a pixel mean the
// same thing (lines are found beside their pixels, texts and icons inside their boxes).
bool onlyPolygons(const TPlentor& map) {
    for (const int i : map.FoundObjects) {
        if (map.Objects()[std::size_t(i)].ObjectType != cPolygon) {
            return false;
        }
    }
    return !map.FoundObjects.empty();
}

TEST_F(DemoMap, TheObjectLocatedIsTheOneShownOnTopIn3D) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TPlentor& map = *main.Map;
    ASSERT_TRUE(map.Options().View3D()) << "the main window's map starts in 3D";
    map.resize(640, 480);
    // Locating here is the test's own: the window's click handlers stay out of it.
    const TFindEvent afterFind = map.OnAfterFind;
    const TFindEvent afterLocate = map.OnAfterLocate;
    map.OnAfterFind = nullptr;
    map.OnAfterLocate = nullptr;
    const TMapExtent e = map.MapExtent();
    for (const double scale : {20.0, 35.0, 100.0}) {
        map.CenterAt((e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2, scale);
        const maptest::LocatedAgainstShown r = maptest::locateShown(map, 4, onlyPolygons);
        EXPECT_GT(r.Compared, 2000) << scale;
        // A pixel of rounding at the edge of a wall may remain, nothing more.
        EXPECT_LE(r.Wrong.size(), std::size_t(r.Compared / 200))
            << "at scale " << scale << ": " << r.Wrong.size() << " of " << r.Compared << ", the first "
            << (r.Wrong.empty() ? std::string() : r.Wrong.front().toStdString());
    }
    map.OnAfterFind = afterFind;
    map.OnAfterLocate = afterLocate;
}

TEST(HouseFloors, FollowTheMapsUnits) {
    EXPECT_EQ(HouseFloors(310, 100), 10); // decimetres: 31 m
    EXPECT_EQ(HouseFloors(31, 1000), 10); // metres
    EXPECT_EQ(HouseFloors(31, 0), 10);    // no scale number: metres
    EXPECT_EQ(HouseFloors(3100, 10), 10); // centimetres
    EXPECT_EQ(HouseFloors(29, 100), 0);   // under one floor
}

TEST_F(DemoMap, TheHouseHintCountsTheFloorsItsFirmsAreOn) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TPlentor& map = *main.Map;
    map.resize(640, 480);
    SqlQuery q(data.ADOConnection1);
    q.setSql(QStringLiteral(
        "SELECT Ulica, Dom, Office FROM baseAdress WHERE Office LIKE 'этаж %' ORDER BY rowid LIMIT 20"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    int checked = 0;
    for (; !q.eof() && checked < 3; q.next()) {
        const int index = map.FindAddress(-1, QString(), q.fieldAt(0).asString(), q.fieldAt(1).asString());
        if (index < 0) {
            continue;
        }
        const TQOBMapObjectMem house = map.Objects()[std::size_t(index)];
        const TQobMapPoint c{(house.Frame[0].X + house.Frame[2].X) / 2,
                             (house.Frame[0].Y + house.Frame[2].Y) / 2};
        map.CenterAt(c.X, c.Y, 60);
        map.RenderedBuffer();
        const QPoint at = map.MapToPixel(c);
        if (map.LocateObject(c.X, c.Y) != index) {
            continue; // covered by a neighbour's wall
        }
        QTest::mouseClick(&map, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        const QString status = main.mapStatus().StatusPane1->text();
        // The hint ends with the number of floors (the labels come from the language file).
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)\\s*$")).match(status);
        ASSERT_TRUE(m.hasMatch()) << status.toStdString();
        const int floors = m.captured(1).toInt();
        EXPECT_EQ(floors, int(house.Height * map.Mashtab() / 1000 / 3)) << status.toStdString();
        const int firmFloor = q.fieldAt(2).asString().section(u' ', 1).toInt();
        EXPECT_GE(floors, firmFloor) << status.toStdString();
        EXPECT_LT(floors, 40) << status.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

} // namespace
