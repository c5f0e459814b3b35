// Snapping a point onto the nearest node of another polygon or line in view, as the drawing tools
// and the node menu's align command do.
#include "map/Plentor.h"

#include <cstdlib>

namespace {

// Restores the map window a selection of candidates set, so the window's renders keep theirs.
class MapWindowKeeper {
public:
    explicit MapWindowKeeper(TPlentorCore& map)
        : map_(map)
        , kept_(map.GetMapWindow()) {}
    ~MapWindowKeeper() { map_.SetMapWindow(kept_.Left, kept_.Top, kept_.Right, kept_.Bottom); }
    MapWindowKeeper(const MapWindowKeeper&) = delete;
    MapWindowKeeper& operator=(const MapWindowKeeper&) = delete;

private:
    TPlentorCore& map_;
    TMapWindow kept_;
};

// Slack of the candidates' visibility test, in map units on every side of the view.
constexpr float kViewSlack = 3;
// Pixels added to the handle size for the snap distance.
constexpr int kSnapSlack = 3;

} // namespace

void TPlentor::SnapToNode(TQobMapPoint& P) {
    if (!Options().ShowPointsObject()) {
        return;
    }
    const int reach = Options().SizeRect() + kSnapSlack;
    const QPoint at = MapToPixel(P);
    // The candidates come from the grid around the point, chosen as a render of the view would
    // choose them, so what was rendered last does not matter.
    TLayerLists candidates;
    TMapWindow view;
    {
        const MapWindowKeeper keep(*this);
        float left = float(at.x() - reach), top = float(at.y() - reach);
        float right = float(at.x() + reach), bottom = float(at.y() + reach);
        ScreenToMap(left, top);
        ScreenToMap(right, bottom);
        SelectVisibleObjects(candidates, true, left, top, right, bottom, false);
        const ViewTransform v = View();
        view = {float(v.XWind) - kViewSlack, float(v.YWind) - kViewSlack,
                float(v.XWind + ViewWidth()) + kViewSlack, float(v.YWind + ViewHeight()) + kViewSlack};
    }
    const auto snapTo = [&](int index) {
        if (index == CurrentIndex || index < 0 || index >= ObjectCount()) {
            return false;
        }
        const TQOBMapObjectMem& o = Objects()[size_t(index)];
        if ((o.ObjectType != cPolygon && o.ObjectType != cLine) || !view.IsObjectVisible(o)) {
            return false;
        }
        for (const TQobMapPoint& node : o.nodes()) {
            const QPoint n = MapToPixel(node);
            if (std::abs(n.x() - at.x()) <= reach && std::abs(n.y() - at.y()) <= reach) {
                P = node;
                return true;
            }
        }
        return false;
    };
    // Front layer first, and in a layer the last drawn first.
    for (int slot = kLayerCount - 1; slot >= 0; --slot) {
        for (const auto* list : {&candidates.Walls[size_t(slot)], &candidates.Flat[size_t(slot)]}) {
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                if (snapTo(*it)) {
                    return;
                }
            }
        }
    }
}
