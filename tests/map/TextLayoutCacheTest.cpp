// House numbers and labels drawn from their kept layouts give the very picture that measuring and
// shaping every text anew gives, on the plain and on the smooth path.
#include "PainterFixtures.h"

#include "map/MapRenderer.h"
#include "map/PlentorCore.h"

#include <QImage>

namespace {

// Streets, houses with numbers of every shape (plain, with a letter, corner houses), upright and
// turned labels, some houses in 3D.
void buildTown(TPlentorCore& map) {
    const QString numbers[] = {QStringLiteral("1"),   QStringLiteral("2а"), QStringLiteral("15"),
                               QStringLiteral("10"),  QStringLiteral("7Б"), QStringLiteral("123"),
                               QStringLiteral(" 4 "), QStringLiteral("1")};
    for (int k = 0; k < 8; ++k) {
        map.Objects().push_back(shapeObject(cLine, {{-50, 10.0f + k * 30}, {400, 10.0f + k * 30}},
                                            {clWhite, 0, 5, 0}, {rgbColor(90, 90, 90), 0}));
        for (int j = 0; j < 10; ++j) {
            TQOBMapObjectMem h = squareObject(-10.0f + j * 38, 14.0f + k * 30, 20, {clBlack, 0, 0, 0},
                                              {rgbColor(150 + j * 8, 120 + k * 10, 90), 0});
            h.Height = float((j + k) % 3 * 5);
            giveAddress(h, numbers[(j + k) % 8], j % 4 == 0 ? QString::number(k + 1) : QString());
            map.Objects().push_back(h);
        }
        TQOBMapObjectMem label = textObject({5, 6.0f + k * 30, k % 2 == 0 ? 0 : k * 150, std::uint8_t(k % 2),
                                             float(8 + k), QStringLiteral("Ленина")});
        label.Layer = 2;
        map.Objects().push_back(label);
    }
    map.CalcExtent();
}

struct Case {
    bool Smooth;
    bool Fill;
    bool Bold;
    bool View3D;
};

class TextLayoutCache : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(TextLayoutCache, GivesTheUncachedPicture) {
    const Case c = GetParam();
    TPlentorCore map;
    map.SetClientSize(400, 260);
    buildTown(map);
    tQobMapOptions& o = map.Options();
    o.SetUseGDIPlus(c.Smooth);
    o.SetAntiAliasing(qobSmoothingModeHighQuality);
    o.SetmpNumberDom(true);
    o.SetmpNumberDomFill(c.Fill);
    o.SetmpNumberDomBold(c.Bold);
    o.SetMinScaleAddress(50);
    o.SetView3D(c.View3D);
    o.SetMinScale3D(10);
    o.SetView3DAngle(60);
    map.CenterAt(180, 125, 100);

    MapRenderer uncached;
    uncached.engine().SetTextLayoutCache(false);
    const QImage expected = uncached.toImage(mapRenderView(map), mapRenderScene(map));
    MapRenderer cached;
    ASSERT_TRUE(cached.engine().TextLayoutCache());
    // Twice: the first render fills the cache, the second draws from it.
    EXPECT_EQ(cached.toImage(mapRenderView(map), mapRenderScene(map)), expected);
    EXPECT_EQ(cached.toImage(mapRenderView(map), mapRenderScene(map)), expected);
    // The numbers were drawn at all: a render without them differs.
    o.SetmpNumberDom(false);
    EXPECT_NE(cached.toImage(mapRenderView(map), mapRenderScene(map)), expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, TextLayoutCache,
                         ::testing::Values(Case{false, false, false, false}, Case{false, true, true, false},
                                           Case{true, false, false, false}, Case{true, true, true, true},
                                           Case{false, true, false, true}));
