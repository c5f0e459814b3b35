// The demo city's map turned with the turn buttons and put back with the whole-map button, against
// a copy of it turned as every object edited, turned and posted one by one would turn it: the same
// map object by object, with its dictionaries, tables, extent and saved file.
#include "DemoWindow.h"

#include "map/SameMapState.h"
#include "mapui/MapToolStrip.h"

#include <QToolButton>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

class DemoTurn : public DemoWindow {};

// A map of its own with the window map's document as it stands: objects with blocks of their own,
// dictionaries, header, extent and tables.
void copyMap(TPlentor& from, TPlentorCore& to) {
    to.Options().SetFontSystem(from.Options().FontSystem());
    to.Options().SetFontSystem1(from.Options().FontSystem1());
    TMapDocument& a = from.Document();
    TMapDocument& b = to.Document();
    for (const TQOBMapObjectMem& o : a.Objects) {
        b.Objects.push_back(o.deepCopy());
    }
    b.Streets = a.Streets;
    b.Towns = a.Towns;
    b.Header = a.Header;
    b.Extent = a.Extent;
    b.Draw.rebuild();
    b.objectsChanged();
    b.Revision = a.Revision;
    to.SetIndexSize(from.IndexSize());
    to.SetUseIndex(from.UseIndex());
}

// The turn as each object through the edit buffer.
void turnEach(TPlentorCore& map, double angle, TQobMapPoint centre) {
    for (int i = 0; i < map.ObjectCount(); ++i) {
        map.EditObject(i);
        map.RotateEditObjectAt(angle, centre.X, centre.Y);
        map.PostObject();
    }
    map.CalcExtent();
}

struct Step {
    double Angle;
    TQobMapPoint Centre;
};

// The whole-map button as each object through the edit buffer: the first object of each id gets
// its shape from before the first turn back, any other is turned back step by step.
void putBackEach(TPlentorCore& map, const std::vector<TQOBMapObjectMem>& before,
                 const std::vector<Step>& steps) {
    std::unordered_map<std::int32_t, const TQOBMapObjectMem*> first;
    for (const TQOBMapObjectMem& b : before) {
        first.emplace(b.ID, &b);
    }
    std::unordered_set<std::int32_t> restored;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        map.EditObject(i);
        TQOBMapObjectMem& o = map.CurrentObject;
        const auto found = first.find(o.ID);
        if (found != first.end() && restored.insert(o.ID).second) {
            const TQOBMapObjectMem* it = found->second;
            std::copy(std::begin(it->Frame), std::end(it->Frame), o.Frame);
            o.Center = it->Center;
            o.Count = it->Count;
            o.Data = it->deepCopy().Data;
        } else {
            for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
                map.RotateEditObjectAt(-s->Angle, s->Centre.X, s->Centre.Y);
            }
        }
        map.PostObject();
    }
    map.CalcExtent();
}

TEST_F(DemoTurn, TheButtonsGiveTheMapThatPostingEveryObjectGives) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TPlentor& map = *main.Map;
    map.resize(800, 600);
    ASSERT_GT(map.ObjectCount(), 1000);
    TPlentorCore reference;
    copyMap(map, reference);
    std::vector<TQOBMapObjectMem> before;
    for (const TQOBMapObjectMem& o : reference.Objects()) {
        before.push_back(o.deepCopy());
    }

    TMapToolStrip& tools = main.mapTools();
    std::vector<Step> steps;
    const TMapExtent e = map.MapExtent();
    const std::pair<QToolButton*, double> presses[] = {
        {tools.Button_Rotate1, 45}, {tools.Button_Rotate2, -45}, {tools.Button_Rotate2, -45}};
    int n = 0;
    for (const auto& [button, angle] : presses) {
        // Each turn about another centre.
        map.CenterAt(e.MinX + (e.MaxX - e.MinX) * float(1 + n) / 5, e.MinY + (e.MaxY - e.MinY) / 3, 20);
        const TQobMapPoint centre = map.GetCenter();
        button->click();
        turnEach(reference, angle, centre);
        steps.push_back({angle, centre});
        reference.RedrawPending = map.RedrawPending; // the window renders in between
        SCOPED_TRACE("turn " + std::to_string(++n));
        maptest::expectSameMap(map, reference);
    }
    // The turns moved the map: it is not compared with itself.
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        moved += maptest::sameBits(map.Objects()[i].Center, before[i].Center) ? 0 : 1;
    }
    EXPECT_GT(moved, map.ObjectCount() * 9 / 10);
    tools.Button_CityAll->click();
    putBackEach(reference, before, steps);
    reference.RedrawPending = map.RedrawPending;
    {
        SCOPED_TRACE("whole map");
        maptest::expectSameMap(map, reference);
    }
    // The map is back as it was before the first turn.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(maptest::recordDifference(map.Objects()[i], before[i]), "") << "object " << i;
    }
    maptest::expectSameSave(map, reference);
}

} // namespace
