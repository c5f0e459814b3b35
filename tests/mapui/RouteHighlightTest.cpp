// Drawing a city route on the map: the objects lifted in red with the scale's width, put back as
// they were by the next drawing, and routes that are not on the map.
#include "mapui/RouteHighlight.h"

#include "map/MapColor.h"
#include "map/PlentorCore.h"

#include <gtest/gtest.h>

namespace {

class RouteHighlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four line objects, each on layer -25 with a width-3 pen. routes keeps their indexes in
        // the map.
        for (int k = 0; k < 4; ++k) {
            map.SetInstrument(iLine);
            map.AppendObject();
            map.SetPixel(0, 10.0f * k, 0);
            map.SetPixel(1, 10.0f * k + 5, 40);
            map.CurrentObject.Kind = 29;
            map.CurrentObject.Layer = -25;
            map.CurrentObject.Pen = {rgbColor(40, 110, 200), 0, 3, 0};
            map.PostObject();
            routes.push_back(map.CurrentIndex);
        }
    }
    // Looks the object up through its index in routes, so it goes stale if objects move.
    const TQOBMapObjectMem& object(int i) const { return map.Objects()[size_t(routes[size_t(i)])]; }

    TPlentorCore map;
    std::vector<int> routes;
    TRouteHighlight highlight;
};

TEST_F(RouteHighlightTest, DrawingLiftsBothDirectionsInRedWithTheScalesWidth) {
    // At scale 50 the pen width is 10. Layer 3 lifts both objects above the other objects, which
    // stay at -25.
    ASSERT_TRUE(highlight.Draw(map, routes[0], routes[1], 50));
    for (int i : {0, 1}) {
        EXPECT_EQ(object(i).Layer, 3);
        EXPECT_EQ(object(i).Pen.Color, clRed);
        EXPECT_EQ(object(i).Pen.Width, 10);
    }
    EXPECT_EQ(object(2).Layer, -25);
    EXPECT_TRUE(highlight.Shown());
    EXPECT_EQ(highlight.Objects(map), (std::vector<int>{routes[0], routes[1]}));
}

TEST_F(RouteHighlightTest, TheNextDrawingPutsTheFirstRouteBackAsItWas) {
    highlight.Draw(map, routes[0], routes[1], 50);
    // The second drawing first puts the first pair back, layer and whole pen, and then lifts the
    // new pair. At scale 25 the width is 20.
    highlight.Draw(map, routes[2], routes[3], 25);
    for (int i : {0, 1}) {
        EXPECT_EQ(object(i).Layer, -25);
        EXPECT_EQ(object(i).Pen, (TQOBMapPen{rgbColor(40, 110, 200), 0, 3, 0}));
    }
    EXPECT_EQ(object(2).Layer, 3);
    EXPECT_EQ(object(3).Pen.Width, 20);
    // Restore puts the last pair back and leaves nothing shown.
    highlight.Restore(map);
    EXPECT_FALSE(highlight.Shown());
    EXPECT_EQ(object(3).Layer, -25);
    EXPECT_EQ(object(3).Pen.Color, rgbColor(40, 110, 200));
}

TEST_F(RouteHighlightTest, LaterScaleChangesUseTheNarrowerWidth) {
    highlight.Draw(map, routes[0], routes[1], 50);
    // At scale 60 the width drops to 5.
    highlight.Scale(map, 60);
    EXPECT_EQ(object(0).Pen.Width, 5);
    EXPECT_EQ(object(1).Pen.Width, 5);
    highlight.Restore(map);
    // Once the route has been put back, Scale leaves its pen alone.
    highlight.Scale(map, 10);
    EXPECT_EQ(object(0).Pen.Width, 3) << "a route put back keeps its own pen";
}

struct MissingCase {
    const char* Name;
    int First; // index into the routes, -1 for an object not on the map
    int Second;
    bool Drawn;
};

class RouteHighlightMissing : public RouteHighlightTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RouteHighlightMissing, ObjectsNotOnTheMapAreLeftOut) {
    const MissingCase& c = GetParam();
    // -1 stands for an object that is not on the map and goes to Draw unchanged.
    const int first = c.First < 0 ? -1 : routes[size_t(c.First)];
    const int second = c.Second < 0 ? -1 : routes[size_t(c.Second)];
    EXPECT_EQ(highlight.Draw(map, first, second, 50), c.Drawn);
    int lifted = 0;
    for (size_t i = 0; i < routes.size(); ++i) {
        // Counts the lifted objects. The same object given twice is lifted once, and a missing
        // first object still lets the second be drawn.
        lifted += object(int(i)).Layer == 3;
    }
    EXPECT_EQ(lifted, c.Drawn ? 1 : 0);
    // Restore after any case, even when Draw returned false, leaves every route on layer -25.
    highlight.Restore(map);
    for (size_t i = 0; i < routes.size(); ++i) {
        EXPECT_EQ(object(int(i)).Layer, -25);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteHighlightMissing,
                         ::testing::Values(MissingCase{"OneDirection", 0, -1, true},
                                           MissingCase{"FirstMissing", -1, 2, true},
                                           MissingCase{"SameObjectTwice", 1, 1, true},
                                           MissingCase{"NoneOnTheMap", -1, -1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RouteHighlightTest, ObjectsAreFollowedByIdWhenIndexesMove) {
    highlight.Draw(map, routes[2], routes[3], 50);
    // Deleting routes[0] moves the later objects' indexes, yet Restore still finds the lifted
    // pair.
    map.DeleteObject(routes[0], false);
    highlight.Restore(map);
    for (const TQOBMapObjectMem& o : map.Objects()) {
        EXPECT_EQ(o.Layer, -25);
    }
}

} // namespace
