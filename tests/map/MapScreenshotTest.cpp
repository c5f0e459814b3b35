// A small city rendered by the map window on both paths, written as PNG files under the build
// folder, with the pixels that must be there: a house's fill, a street's colour, a label.
#include "PainterFixtures.h"

#include "map/Plentor.h"

#include <QDir>

namespace {

constexpr TColor kHouse = rgbColor(240, 200, 150);
constexpr TColor kStreet = rgbColor(255, 255, 255);
constexpr TColor kCasing = rgbColor(120, 120, 120);
constexpr TColor kDistrict = rgbColor(230, 232, 214);
constexpr TColor kLabel = rgbColor(20, 20, 120);

void buildCity(TPlentor& map) {
    map.resize(320, 240);
    TQOBMapObjectMem district =
        squareObject(-100, -100, 600, {rgbColor(150, 150, 150), 0, 0, 0}, {kDistrict, 0});
    district.Layer = -10;
    map.Objects().push_back(district);
    TQOBMapObjectMem street =
        shapeObject(cLine, {{-20, 120}, {340, 120}}, {kStreet, 0, 12, kPenDoubleLine}, {kCasing, 0});
    street.Layer = -1;
    map.Objects().push_back(street);
    for (int i = 0; i < 5; ++i) {
        TQOBMapObjectMem house =
            squareObject(20.0f + i * 60, 60, 40, {rgbColor(90, 80, 70), 0, 0, 0}, {kHouse, 0});
        house.Height = 12;
        giveAddress(house, QString::number(i + 1));
        map.Objects().push_back(house);
    }
    TQOBMapObjectMem label = textObject({60, 140, 0, 0, 18, QStringLiteral("ул. Ленина")}, kLabel);
    label.Layer = 2;
    map.CalcBounds(label);
    map.Objects().push_back(label);
    map.CalcExtent();
    map.Options().SetmpNumberDom(true);
    map.Options().SetMinScaleAddress(50);
    map.Options().SetMinScale3D(50);
    map.Options().SetView3DAngle(70);
    map.Options().SetView3D(true);
    map.SetBackgroundColor(rgbColor(200, 220, 200));
}

// Pixels close to a colour (antialiased text is seldom exactly its colour).
int countNear(const QImage& img, const QRect& area, const QColor& colour, int within = 90) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int distance = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                 std::abs(c.blue() - colour.blue());
            n += distance < within;
        }
    }
    return n;
}

} // namespace

class MapScreenshot : public ::testing::TestWithParam<bool> {};

TEST_P(MapScreenshot, ASmallCityShowsItsHousesStreetsAndLabels) {
    const bool smooth = GetParam();
    TPlentor map;
    buildCity(map);
    map.Options().SetAntiAliasing(qobSmoothingModeHighQuality);
    map.Options().SetUseGDIPlus(smooth);
    const QImage& shot = map.RenderedBuffer();

    // The roofs lean up and right; under the roof of the first house its own fill shows.
    EXPECT_EQ(shot.pixelColor(36, 66), toQColor(kHouse));
    // The walls in front are a darker shade of it.
    EXPECT_EQ(shot.pixelColor(40, 95), QColor(180, 150, 112));
    // The street's centre and its casing a pixel wider on each side.
    EXPECT_EQ(shot.pixelColor(10, 120), toQColor(kStreet));
    if (smooth) {
        EXPECT_NE(shot.pixelColor(10, 113), toQColor(kStreet));
        EXPECT_NE(shot.pixelColor(10, 113), toQColor(kDistrict));
    } else {
        EXPECT_EQ(shot.pixelColor(10, 113), toQColor(kCasing));
        EXPECT_EQ(shot.pixelColor(10, 126), toQColor(kCasing));
    }
    // The district under everything.
    EXPECT_EQ(shot.pixelColor(5, 200), toQColor(kDistrict));
    // The label's glyphs.
    EXPECT_GT(countNear(shot, QRect(60, 140, 120, 24), toQColor(kLabel)), 20);
    // A house number on the first roof: ink that is far from the roof's colour.
    const QRect number(34, 59, 20, 20);
    EXPECT_GT(number.width() * number.height() - countNear(shot, number, toQColor(kHouse), 200), 3);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, MapScreenshot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Smooth" : "Plain"; });
