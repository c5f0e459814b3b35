// The region tools: which objects a region selects, and what the outlines report.
#include "MouseToolsFixture.h"

using namespace maptest;

namespace {

// A U open at the bottom: the arms are x 0..100 and 200..300, the bar y 0..100.
const std::vector<TQobMapPoint> kU{{0, 0},     {300, 0},   {300, 300}, {200, 300},
                                   {200, 100}, {100, 100}, {100, 300}, {0, 300}};

} // namespace

TEST_F(MouseToolsTest, ARegionSelectsObjectsWhoseFrameCornersLieInsideWithAndWithoutTheIndex) {
    map.SetIndexSize(100);
    // Its lowest and highest corners lie in the two arms, its middle crosses the gap: selected.
    const int bridge = addShape(map, iLine, {{50, 250}, {250, 280}});
    // Its highest corner lies in the gap: not selected.
    addRect(map, 50, 150, 150, 200);
    const int inBar = addRect(map, 20, 20, 280, 60);
    // Hidden by the kind filter, still selected.
    const int hidden = addRect(map, 220, 150, 280, 200, 40);
    // Outside altogether.
    addRect(map, 400, 10, 450, 50);
    map.SetFilter(true);
    map.SetKindVisible(40, false);
    const std::vector<int> expected{bridge, inBar, hidden};
    for (const bool indexed : {false, true}) {
        map.SetUseIndex(indexed);
        map.SelectInRegion(kU);
        EXPECT_EQ(map.SelectedObjects, expected) << indexed;
    }
    map.SelectInRegion({});
    EXPECT_TRUE(map.SelectedObjects.empty());
}

TEST_F(MouseToolsTest, ARegionClickedPointByPointReportsEachChange) {
    const int inside = addRect(map, 50, 20, 60, 30);
    map.SetInstrument(iRegion);
    map.Options().CancelAction = qobDblClick;
    std::vector<size_t> sizes;
    std::vector<int> finished;
    map.OnRegion = [&](TPlentorCore*, const std::vector<int>& s) { sizes.push_back(s.size()); };
    map.OnAfterRegion = [&](TPlentorCore*, const std::vector<int>& s) { finished = s; };
    click({10, 10});
    EXPECT_EQ(map.RegionPath.size(), 3u);
    move({100, 10});
    click({100, 10});
    move({100, 100});
    EXPECT_EQ(map.RegionPath.size(), 4u);
    doubleClick({100, 100});
    EXPECT_EQ(finished, std::vector<int>{inside});
    EXPECT_TRUE(map.RegionPath.empty());
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), 1u);
}

TEST_F(MouseToolsTest, ARightPressEndsARegionOnlyWhenItIsTheEnding) {
    addRect(map, 20, 20, 40, 40);
    map.SetInstrument(iRegion);
    int finished = 0;
    map.OnAfterRegion = [&](TPlentorCore*, const std::vector<int>&) { ++finished; };
    for (const tQobCancelAction cancel : {qobDblClick, qobRightButton}) {
        map.Options().CancelAction = cancel;
        map.RegionPath.clear();
        click({10, 10});
        move({100, 100});
        click({50, 80}, Qt::RightButton);
        EXPECT_EQ(map.RegionPath.empty(), cancel == qobRightButton);
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(MouseToolsTest, ARegionRectangleKeepsItsCornerOrderAndSelectsOnRelease) {
    const int inside = addRect(map, 40, 40, 60, 60);
    map.SetInstrument(iRegionRect);
    std::vector<int> region, after;
    map.OnRegion = [&](TPlentorCore*, const std::vector<int>& s) { region = s; };
    map.OnAfterRegion = [&](TPlentorCore*, const std::vector<int>& s) { after = s; };
    press({110, 70});
    move({10, 20});
    EXPECT_EQ(map.RegionPath, (std::vector<TQobMapPoint>{{110, 70}, {10, 70}, {10, 20}, {110, 20}}));
    release({10, 20});
    EXPECT_EQ(region, std::vector<int>{inside});
    EXPECT_EQ(after, std::vector<int>{inside});
    EXPECT_TRUE(map.RegionPath.empty());
}

TEST_F(MouseToolsTest, ARegionRectangleReleasedWithoutAPressReportsNothingSelected) {
    addRect(map, 40, 40, 60, 60);
    map.SetInstrument(iRegionRect);
    map.SelectedObjects = {0};
    int events = 0;
    map.OnRegion = [&](TPlentorCore*, const std::vector<int>& s) {
        EXPECT_TRUE(s.empty());
        ++events;
    };
    map.OnAfterRegion = [&](TPlentorCore*, const std::vector<int>& s) {
        EXPECT_TRUE(s.empty());
        ++events;
    };
    release({50, 50});
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(map.SelectedObjects.empty());
}

TEST_F(MouseToolsTest, FinishingWithoutAnAfterRegionHandlerKeepsTheLastSelection) {
    const int inside = addRect(map, 50, 20, 60, 30);
    map.SetInstrument(iRegion);
    map.Options().CancelAction = qobDblClick;
    click({10, 10});
    move({100, 10});
    click({100, 10});
    move({100, 100});
    ASSERT_EQ(map.SelectedObjects, std::vector<int>{inside});
    // The double click alone: nothing selects again, the outline is gone.
    map.SelectedObjects.push_back(inside);
    held |= Qt::LeftButton;
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, {100, 100}, {});
    release({100, 100});
    EXPECT_EQ(map.SelectedObjects, (std::vector<int>{inside, inside}));
    EXPECT_TRUE(map.RegionPath.empty());
}
