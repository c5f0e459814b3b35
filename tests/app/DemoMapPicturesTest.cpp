// The demo city's map as the main window shows it: street pieces laid from masks and wide lines
// stroked only where they can be seen give, pixel for pixel, the pictures of every line drawn
// whole by QPainter: the whole city, a street view, the house numbers' view, plain and smooth.
#include "DemoWindow.h"

#include "map/PainterDrawEngine.h"

#include <QImage>

namespace {

class DemoMapPictures : public DemoWindow {};

struct View {
    const char* Name;
    double Scale; // 0: the whole city
    float X;      // where in the city, as a part of its width and height
    float Y;
};

} // namespace

TEST_F(DemoMapPictures, LineShortcutsGiveThePicturesOfWholeLines) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TPlentor& map = *main.Map;
    map.resize(800, 600);
    tQobMapOptions& o = map.Options();
    TDrawObject& engine = map.DrawObjectEngine();
    const TMapExtent e = map.MapExtent();
    const View views[] = {{"whole city", 0, 0.5f, 0.5f},
                          {"street view", double(map.ScaleFind()), 0.4f, 0.45f},
                          {"house numbers", 43, 0.55f, 0.6f},
                          {"3D", 35, 0.3f, 0.7f}};
    const auto render = [&](bool shortcuts) {
        engine.SetLineShortcuts(shortcuts);
        map.RedrawPending = true;
        map.RedrawMap();
        return map.Buffer().copy();
    };
    for (const bool smooth : {false, true}) {
        o.SetUseGDIPlus(smooth);
        for (const View& v : views) {
            if (v.Scale == 0) {
                map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
            } else {
                map.CenterAt(e.MinX + (e.MaxX - e.MinX) * v.X, e.MinY + (e.MaxY - e.MinY) * v.Y, v.Scale);
            }
            const QImage whole = render(false);
            EXPECT_EQ(render(true), whole) << v.Name << (smooth ? ", smooth" : ", plain");
            // Drawn a second time from the masks kept.
            EXPECT_EQ(render(true), whole) << v.Name << (smooth ? ", smooth" : ", plain");
        }
    }
    EXPECT_GT(engine.LineMaskBytes(), 0) << "no street piece was laid from a mask";
    o.SetUseGDIPlus(false);
}
