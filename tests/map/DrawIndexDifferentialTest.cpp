// Random maps under random store operations: the renderer's index chooses exactly the objects, in
// exactly the order, that a scan of every object chooses, for random views and settings, and it
// holds what one built afresh from the list holds.
#include "map/MapSelect.h"
#include "map/PlentorCore.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class DrawIndexDifferential : public ::testing::TestWithParam<unsigned> {
protected:
    DrawIndexDifferential()
        : rng(GetParam()) {
        // Even seeds (2 and 4) run with SetUseIndex(true) and odd seeds (1 and 3) with it false,
        // so both store paths meet the same kind of random operations.
        map.SetUseIndex(GetParam() % 2 == 0);
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Returns 0 for n of zero or less, so picks on an empty map still give an index; below(1) is
    // always 0.
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void append() {
        static const TInstrument tools[] = {iPolygon, iLine,   iText,    iZametka,
                                            iPixel,   iBezier, iEllipse, iBezierFill};
        // below(8) picks each of the eight tools with equal chance.
        const TInstrument tool = tools[below(8)];
        // Mostly near the origin, now and then far out, beyond any grid.
        const float x = below(20) == 0 ? uniform(-900000, 900000) : uniform(-4000, 4000);
        const float y = below(20) == 0 ? uniform(-900000, 900000) : uniform(-4000, 4000);
        // One frame in ten is 500 to 3000 units wide; the rest are at most 300 wide.
        const float w = below(10) == 0 ? uniform(500, 3000) : uniform(0, 300);
        const float h = uniform(0, 300);
        map.SetInstrument(tool);
        map.AppendObject();
        switch (tool) {
        // Texts and notes are placed from one anchor point; a text's fifth field, h / 4 + 1, runs
        // from 1 to 76.
        case iText:
            map.SetText({x, y, below(3600), 0, h / 4 + 1, QStringLiteral("Подпись")});
            break;
        case iZametka:
            map.SetZametka({x, y, QStringLiteral("DEFLIB"), QStringLiteral("I"), QStringLiteral("t")});
            break;
        default:
            // The other tools get four nodes around (x, y): x = 0, y = 0, w = 100, h = 90 gives
            // (0,0), (100,30), (50,90), (-20,45).
            map.SetPixel(0, x, y);
            map.SetPixel(1, x + w, y + h / 3);
            map.SetPixel(2, x + w / 2, y + h);
            map.SetPixel(3, x - w / 5, y + h / 2);
            break;
        }
        // Kinds are 0, 17, 34 or 51; shuffleSettings toggles the bit for kind 17.
        map.CurrentObject.Kind = below(4) * 17;
        // Layers run from -3 to 3.
        map.CurrentObject.Layer = below(7) - 3;
        // About one object in three gets a nonzero height, and about one in three a nonzero pen
        // width.
        map.CurrentObject.Height = below(3) == 0 ? uniform(0, 40) : 0;
        map.CurrentObject.Pen.Width = below(3) == 0 ? uniform(0, 12) : 0;
        map.PostObject();
    }

    void step() {
        // n may be 0, and then a, b and c are all 0.
        const int n = map.ObjectCount();
        const int a = below(n), b = below(n), c = below(n);
        // Cases 0 to 3 append, so a third of all steps grow the map; case 11 clears it on one pick
        // in 15, about one step in 180.
        switch (below(12)) {
        case 0:
        case 1:
        case 2:
        case 3:
            append();
            break;
        case 4:
            // Each edit runs EditObject, changes the edit buffer, then calls PostObject to store
            // the result.
            map.EditObject(a);
            map.MoveEditObject(uniform(-2000, 2000), uniform(-2000, 2000));
            map.PostObject();
            break;
        case 5:
            map.EditObject(a);
            map.RotateEditObject(uniform(-180, 180));
            map.PostObject();
            break;
        case 6:
            map.DeleteObject(a, below(2) == 0);
            break;
        case 7:
            map.EditObject(a);
            if (below(2) == 0) {
                map.BringObjectToFront(b);
            } else {
                map.SendObjectToBack(c);
            }
            break;
        case 8:
            if (below(2) == 0) {
                // a, b and c may repeat.
                map.GroupObjects({a, b, c});
            } else {
                map.EditObject(a);
                map.UngroupObject();
            }
            break;
        case 9:
            // A new layer, kind or pen, the frame left alone.
            map.EditObject(a);
            map.CurrentObject.Layer = below(7) - 3;
            map.CurrentObject.Kind = below(4) * 17;
            map.CurrentObject.Pen.Width = uniform(0, 12);
            map.PostObject();
            break;
        case 10:
            map.EditObject(a);
            // The clone's offsets run from 0 to 39 on each axis.
            map.CloneObject(below(40), below(40));
            break;
        case 11:
            if (below(15) == 0) {
                map.ClearMap();
            }
            break;
        }
    }

    void shuffleSettings() {
        const double scales[] = {2, 20, 50, 100, 300};
        // Both callbacks are reset before each draw, so a callback from an earlier round never
        // carries over.
        map.OnHeightObject = nullptr;
        if (below(2) == 0) {
            map.OnHeightObject = [](const TQOBMapObjectMem&, float& h) { h *= 2; };
        }
        map.OnFilteredObject = nullptr;
        if (below(3) == 0) {
            // Hides each object whose ID is a multiple of five.
            map.OnFilteredObject = [](const TQOBMapObjectMem& o, bool& visible) { visible = o.ID % 5 != 0; };
        }
        scale = scales[below(5)];
        map.SetFilter(below(3) == 0);
        map.SetKindBit(17, below(2) == 0);
        tQobMapOptions& o = map.Options();
        o.SetView3D(below(2) == 0);
        o.SetMinScale3D(float(scales[below(5)]));
        o.SetView3DAngle(below(360));
        o.SetObjectView(below(8));
        o.SetmpLineWidthMin(uniform(0, 4));
        o.SetMinScaleIcon(scales[below(5)]);
    }

    // Both calls build the same SelectParams; only Index and Draw depend on viaDrawIndex, so any
    // difference between the results comes from those two.
    TLayerLists select(bool viaDrawIndex, const TMapWindow& w, bool fullScan) {
        SelectParams p;
        p.Objects = &map.Objects();
        p.Index = viaDrawIndex ? &map.Document().Index : nullptr;
        p.Draw = viaDrawIndex ? &map.Document().Draw : nullptr;
        p.Extent = map.Document().Extent;
        p.Options = &map.Options();
        p.Scale = scale;
        p.Window = w;
        p.FullScan = fullScan;
        p.Filter = map.Filter();
        // The kind test and the filter callback are passed only while the filter is on.
        if (p.Filter) {
            p.KindVisible = [this](std::int32_t kind) { return map.KindVisible(kind); };
            p.OnFilteredObject = map.OnFilteredObject;
        }
        p.OnHeightObject = map.OnHeightObject;
        p.Reference1 = QPointF(-3000, 5000);
        p.Reference2 = QPointF(4000, 5200);
        TLayerLists lists;
        selectVisibleObjects(p, lists);
        return lists;
    }

    void checkViews() {
        // Each check runs 25 views; view 0 spans ±1e7, so it takes in the far-out objects placed
        // up to ±900000.
        for (int k = 0; k < 25; ++k) {
            TMapWindow w;
            if (k == 0) {
                w = {-1e7f, -1e7f, 1e7f, 1e7f};
            } else {
                const float x = uniform(-6000, 6000), y = uniform(-6000, 6000);
                // A quarter of the views are at most 30 units high, which probes very small
                // windows.
                const float size = below(4) == 0 ? uniform(0, 30) : uniform(0, 6000);
                // The width is the height times 0.2 to 2, so views are seldom square.
                w = {x, y, x + size * uniform(0.2f, 2), y + size};
            }
            // One view in five sets FullScan, and both calls get the same value.
            const bool fullScan = below(5) == 0;
            // The scan: no grid index and no renderer's index.
            const TLayerLists scanned = select(false, w, fullScan);
            const TLayerLists drawn = select(true, w, fullScan);
            for (int l = 0; l < kLayerCount; ++l) {
                // Comparing the lists checks both which objects were chosen and their order; an
                // ASSERT stops this helper at the first mismatch.
                ASSERT_EQ(drawn.Flat[std::size_t(l)], scanned.Flat[std::size_t(l)]) << "layer slot " << l;
                ASSERT_EQ(drawn.Walls[std::size_t(l)], scanned.Walls[std::size_t(l)]) << "layer slot " << l;
                // Only the scan's picks are counted toward the final check.
                chosen += scanned.Flat[std::size_t(l)].size() + scanned.Walls[std::size_t(l)].size();
            }
        }
    }

    // The maintained copy is what one built afresh holds.
    void checkEntries() {
        const TDrawIndex& live = map.Document().Draw;
        // The maintained index must report inStep before its entries are compared.
        ASSERT_TRUE(live.inStep());
        // A fresh index is built from the current list to serve as the reference.
        TDrawIndex fresh(map.Objects());
        fresh.rebuild();
        for (int i = 0; i < map.ObjectCount(); ++i) {
            const TDrawIndex::Entry& a = live.entry(i);
            const TDrawIndex::Entry& b = fresh.entry(i);
            for (int c = 0; c < 4; ++c) {
                ASSERT_EQ(a.Frame[c].X, b.Frame[c].X) << i;
                ASSERT_EQ(a.Frame[c].Y, b.Frame[c].Y) << i;
            }
            ASSERT_EQ(a.SizeX, b.SizeX) << i;
            ASSERT_EQ(a.SizeY, b.SizeY) << i;
            ASSERT_EQ(a.PenWidth, b.PenWidth) << i;
            ASSERT_EQ(a.ObjectType, b.ObjectType) << i;
        }
    }

    // Seeded with the test parameter, so each run repeats exactly.
    std::mt19937 rng;
    TPlentorCore map;
    double scale = 100;
    std::size_t chosen = 0;
};

} // namespace

TEST_P(DrawIndexDifferential, ChoosesWhatAScanChooses) {
    // Sixteen rounds of 20 random steps; each round checks the entries, draws new settings, then
    // compares views.
    for (int round = 0; round < 16; ++round) {
        for (int k = 0; k < 20; ++k) {
            step();
        }
        checkEntries();
        shuffleSettings();
        checkViews();
        // A failed ASSERT inside a helper only leaves that helper, so the test stops here.
        if (HasFatalFailure()) {
            return;
        }
    }
    // Keeps the test from passing while every view came back empty.
    EXPECT_GT(chosen, 200u); // the views did show objects
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawIndexDifferential, ::testing::Values(1u, 2u, 3u, 4u));
