// The handle hit rule and scaling an object by its resize handles, on the map core alone.
#include "map/MapHandleHits.h"
#include "map/MapTestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace maptest;

namespace {

struct HitCase {
    const char* Name;
    double Scale;
    TQobMapPoint Handle;
    QPoint Pointer;
    bool Hit;
};

class HandleHitRule : public ::testing::TestWithParam<HitCase> {};

} // namespace

TEST_P(HandleHitRule, CountsTheBoundsOfTheSquareAsInside) {
    const HitCase& c = GetParam();
    // The first view value is a zoom in percent: at 100 the handle at (50, 50) sits on screen
    // pixel (50, 50), and at 200 the handle at 5.3 lands on 10.6.
    const ViewTransform view{c.Scale, 0, 0, 1};
    // The last argument is the half size of the handle square in pixels. A pointer hits when it is
    // no more than 3 pixels off on each axis, bounds included: 53 against 50 hits and 54 misses.
    EXPECT_EQ(HandleHit(view, c.Handle, c.Pointer, 3), c.Hit);
}

// Each case is named by its Name field, so a failure reports it as, for example,
// Cases/HandleHitRule.OnIt.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandleHitRule,
    ::testing::Values(HitCase{"OnIt", 100, {50, 50}, {50, 50}, true},
                      HitCase{"SizeRectOffBothAxes", 100, {50, 50}, {53, 47}, true},
                      HitCase{"OnePixelMoreAcross", 100, {50, 50}, {54, 47}, false},
                      HitCase{"OnePixelMoreDown", 100, {50, 50}, {47, 54}, false},
                      // The screen point is not rounded: 10.6 is 3.4 pixels from 14.
                      HitCase{"UnroundedScreenPoint", 200, {5.3f, 5.3f}, {14, 14}, false},
                      HitCase{"UnroundedScreenPointInside", 200, {5.3f, 5.3f}, {8, 8}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(HandleHits, TestResizeHandlesInIndexOrderAndNodesFromTheLast) {
    TPlentorCore map;
    // A frame so small that the pointer on its middle lies within reach of every handle.
    const int i = addShape(map, iPolygon, {{10, 10}, {12, 10}, {12, 12}, {10, 12}});
    const TQOBMapObjectMem& o = map.Objects()[size_t(i)];
    const ViewTransform view;
    // The resize handles are tried in index order, so the top-left corner, handle 0, wins over the
    // seven others that also reach the pointer.
    EXPECT_EQ(ResizeHandleAt(o, view, {11, 11}, 3), 0);
    EXPECT_EQ(RotateCornerAt(o, view, {11, 11}, 3), 0);
    // Node handles are tried from the last node, so node 3 of the four is reported, not node 0.
    EXPECT_EQ(NodeHandleAt(o, view, {11, 11}, 3), 3);
    EXPECT_TRUE(RotationCentreAt(o, view, {11, 11}, 3));
    // A pointer far from every handle gives -1.
    EXPECT_EQ(ResizeHandleAt(o, view, {30, 30}, 3), -1);
    // Handles 2, 3 and 4 are all within reach on the right; 2 comes first.
    EXPECT_EQ(ResizeHandleAt(o, view, {15, 11}, 3), 2);
    // An ellipse shows no node handles, whatever the mode.
    const int e = addShape(map, iEllipse, {{10, 10}, {12, 10}, {12, 12}, {10, 12}});
    EXPECT_EQ(NodeHandleAt(map.Objects()[size_t(e)], view, {11, 11}, 3), -1);
}

namespace {

// A frame given by its smallest and largest X and Y.
struct Box {
    float X0, Y0, X1, Y1;
};

// One handle drag. Handle runs 0 to 7 clockwise from the top-left corner, as the case names give
// it. Pointer is the pointer in world units. Frame, Node and Centre are what the polygon should
// become.
struct ScaleCase {
    const char* Name;
    int Handle;
    TQobMapPoint Pointer;
    bool Shift;
    Box Frame;
    TQobMapPoint Node; // the inner node (120, 250)
    TQobMapPoint Centre;
};

class ScaleByHandle : public ::testing::TestWithParam<ScaleCase> {};

// The frame's corners are checked clockwise from (X0, Y0): top-left, top-right, bottom-right,
// bottom-left.
void expectFrame(const TQOBMapObjectMem& o, const Box& b) {
    const TQobMapPoint expected[4] = {{b.X0, b.Y0}, {b.X1, b.Y0}, {b.X1, b.Y1}, {b.X0, b.Y1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(o.Frame[k].X, expected[k].X) << "corner " << k;
        EXPECT_FLOAT_EQ(o.Frame[k].Y, expected[k].Y) << "corner " << k;
    }
}

} // namespace

// A polygon on the frame 100..200 x 100..300 with an inner node at (120, 250), centre (150, 200).
TEST_P(ScaleByHandle, MovesCornersNodesAndCentreFromTheAnchor) {
    const ScaleCase& c = GetParam();
    TPlentorCore map;
    // Five nodes whose bounds make the frame. The centre checked below is the middle of that
    // frame.
    const int i = addShape(map, iPolygon, {{100, 100}, {200, 100}, {200, 300}, {120, 250}, {100, 300}});
    const TQOBMapObjectMem source = map.Objects()[size_t(i)];
    ASSERT_FLOAT_EQ(source.Center.X, 150);
    ASSERT_FLOAT_EQ(source.Center.Y, 200);
    // The target gets its own copy of the node blocks, so scaling it must leave the source's nodes
    // untouched.
    TQOBMapObjectMem target = source.deepCopy();
    // The scaling reads the pointer from MouseWorld, not from an argument.
    map.MouseWorld = c.Pointer;
    map.ScaleObjectByHandle(source, target, c.Shift, c.Handle);
    expectFrame(target, c.Frame);
    const auto nodes = target.nodes();
    // Scaling moves nodes but keeps their number.
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_FLOAT_EQ(nodes[3].X, c.Node.X);
    EXPECT_FLOAT_EQ(nodes[3].Y, c.Node.Y);
    EXPECT_FLOAT_EQ(target.Center.X, c.Centre.X);
    EXPECT_FLOAT_EQ(target.Center.Y, c.Centre.Y);
    // The frame's corners are among the nodes that moved.
    EXPECT_FLOAT_EQ(nodes[0].X, c.Frame.X0);
    EXPECT_FLOAT_EQ(nodes[2].Y, c.Frame.Y1);
    // The source keeps its own blocks.
    EXPECT_FLOAT_EQ(source.nodes()[3].X, 120);
    // The map extent takes in the new frame.
    EXPECT_LE(map.MapExtent().MinX, c.Frame.X0);
    EXPECT_GE(map.MapExtent().MaxX, c.Frame.X1);
    EXPECT_LE(map.MapExtent().MinY, c.Frame.Y0);
    EXPECT_GE(map.MapExtent().MaxY, c.Frame.Y1);
}

// Each factor is the pointer's distance from the anchor, the opposite corner or edge, over the
// frame's size, taken without sign. For TopLeftCorner the anchor is (200, 300) and the pointer is
// at (0, 0), giving 200/100 = 2 across and 300/200 = 1.5 down. The node (120, 250) then goes to
// (200 - 2·80, 300 - 1.5·50) = (40, 225), and the centre goes to (100, 150). In
// TopRightCornerShift the factors are 2 and 1.25, and Shift uses 1.25 on both, so X1 = 100 + 125.
INSTANTIATE_TEST_SUITE_P(
    Handles, ScaleByHandle,
    ::testing::Values(
        ScaleCase{"TopLeftCorner", 0, {0, 0}, false, {0, 0, 200, 300}, {40, 225}, {100, 150}},
        // Dragged across its anchor the corner gives the same factor as on its own side: no flip.
        ScaleCase{"TopLeftPastTheAnchor", 0, {300, 400}, false, {100, 200, 200, 300}, {120, 275}, {150, 250}},
        ScaleCase{"TopEdge", 1, {77, 200}, false, {100, 200, 200, 300}, {120, 275}, {150, 250}},
        ScaleCase{"TopRightCorner", 2, {300, 50}, false, {100, 50, 300, 300}, {140, 237.5f}, {200, 175}},
        ScaleCase{
            "TopRightCornerShift", 2, {300, 50}, true, {100, 50, 225, 300}, {125, 237.5f}, {162.5f, 175}},
        ScaleCase{"RightEdge", 3, {400, 0}, false, {100, 100, 400, 300}, {160, 250}, {250, 200}},
        ScaleCase{"BottomRightCorner", 4, {250, 400}, false, {100, 100, 250, 400}, {130, 325}, {175, 250}},
        ScaleCase{
            "BottomRightPastTheAnchor", 4, {50, 200}, false, {100, 100, 150, 200}, {110, 175}, {125, 150}},
        // Shift gives both axes the smaller factor, 0.5 here.
        ScaleCase{"BottomRightShift", 4, {300, 200}, true, {100, 100, 150, 200}, {110, 175}, {125, 150}},
        // An edge handle scales its own axis only, Shift or not.
        ScaleCase{"BottomEdgeShift", 5, {999, 500}, true, {100, 100, 200, 500}, {120, 400}, {150, 300}},
        ScaleCase{"BottomLeftCorner", 6, {50, 400}, false, {50, 100, 200, 400}, {80, 325}, {125, 250}},
        ScaleCase{"LeftEdge", 7, {150, 0}, false, {150, 100, 200, 300}, {160, 250}, {175, 200}},
        ScaleCase{"LeftEdgeShift", 7, {150, 0}, true, {150, 100, 200, 300}, {160, 250}, {175, 200}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ScaleByHandle, AFrameOfZeroWidthScalesOnlyItsHeight) {
    TPlentorCore map;
    // A vertical line: its frame has no width, so no factor across can be taken from it.
    const int i = addShape(map, iLine, {{100, 100}, {100, 300}});
    const TQOBMapObjectMem source = map.Objects()[size_t(i)];
    TQOBMapObjectMem target = source.deepCopy();
    map.MouseWorld = {150, 400};
    // Down, the factor is (400 - 100)/200 = 1.5, so the lower node goes from 300 to 400. X stays
    // 100 even though the pointer is at 150.
    map.ScaleObjectByHandle(source, target, false, 4);
    expectFrame(target, {100, 100, 100, 400});
    EXPECT_FLOAT_EQ(target.nodes()[1].X, 100);
    EXPECT_FLOAT_EQ(target.nodes()[1].Y, 400);
}

TEST(ScaleByHandle, TextsAndNotesScaleTheirAnchorAndPicturesTheirCorners) {
    TPlentorCore map;
    // The reference frame 0..200 on both axes; handle 4 to (400, 400) doubles every distance.
    const int frame = addRect(map, 0, 0, 200, 200);
    const int text = addText(map, 50, 60, QStringLiteral("Текст"), 10);
    const int note = addNote(map, 100, 100);
    const std::array<TQobMapPoint, 4> diamond = {{{50, 0}, {100, 50}, {50, 100}, {0, 50}}};
    const int picture = addPicture(map, diamond);
    const TQOBMapObjectMem source = map.Objects()[size_t(frame)];
    map.MouseWorld = {400, 400};
    // Every target is scaled against the one reference frame, so the anchor and factors come from
    // that frame and not from the object's own bounds.
    auto scaled = [&](int index) {
        TQOBMapObjectMem target = map.Objects()[size_t(index)].deepCopy();
        map.ScaleObjectByHandle(source, target, false, 4);
        return target;
    };
    TQOBMapText t;
    // A text's anchor point is scaled: (50, 60) becomes (100, 120), and its string comes through
    // unchanged.
    ASSERT_TRUE(map.GetObjectText(scaled(text), t));
    EXPECT_FLOAT_EQ(t.X, 100);
    EXPECT_FLOAT_EQ(t.Y, 120);
    EXPECT_EQ(t.Text, QStringLiteral("Текст"));
    TQOBMapZametka z;
    // A note's point is scaled the same way: (100, 100) becomes (200, 200).
    ASSERT_TRUE(map.GetObjectZametka(scaled(note), z));
    EXPECT_FLOAT_EQ(z.X, 200);
    EXPECT_FLOAT_EQ(z.Y, 200);
    TQOBMapBitmap p;
    // A picture has each of its four corners scaled on its own, so the diamond keeps its shape at
    // twice the size. Its image bytes are left as they were.
    ASSERT_TRUE(map.GetObjectBitmapData(scaled(picture), p));
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p.Corners[k].X, diamond[size_t(k)].X * 2) << k;
        EXPECT_FLOAT_EQ(p.Corners[k].Y, diamond[size_t(k)].Y * 2) << k;
    }
    EXPECT_EQ(p.Image, QByteArray(10, 'x'));
}

TEST(ScaleByHandle, EveryMemberOfNestedGroupsScalesAgainstTheOuterFrame) {
    TPlentorCore map;
    const int b = addRect(map, 160, 100, 200, 150);
    const int c = addRect(map, 160, 160, 200, 200);
    // Grouping leaves the new group as CurrentIndex, which the next line reads.
    map.GroupObjects({b, c});
    const int inner = map.CurrentIndex;
    const int a = addRect(map, 100, 100, 140, 200);
    map.GroupObjects({inner, a});
    // The outer group's frame is 100..200 on both axes. Handle 4 dragged to (300, 300) gives a
    // factor of 2 on each axis.
    const TQOBMapObjectMem source = map.Objects()[size_t(map.CurrentIndex)];
    ASSERT_EQ(source.ObjectType, cGroup);
    ASSERT_FLOAT_EQ(source.Frame[0].X, 100);
    ASSERT_FLOAT_EQ(source.Frame[2].X, 200);
    TQOBMapObjectMem target = source.deepCopy();
    map.MouseWorld = {300, 300};
    map.ScaleObjectByHandle(source, target, false, 4);
    // Twice every distance from the outer frame's corner (100, 100); the inner group's own frame
    // starts at 160 and would give other places.
    auto doubled = [](TQobMapPoint p) { return TQobMapPoint{100 + 2 * (p.X - 100), 100 + 2 * (p.Y - 100)}; };
    int leaves = 0;
    // The walk is held in a std::function because a lambda cannot call itself by name. It compares
    // the frame, centre, children and nodes at every level.
    std::function<void(const TQOBMapObjectMem&, const TQOBMapObjectMem&)> check =
        [&](const TQOBMapObjectMem& before, const TQOBMapObjectMem& after) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(after.Frame[k], doubled(before.Frame[k]));
            }
            EXPECT_EQ(after.Center, doubled(before.Center));
            ASSERT_EQ(before.children().size(), after.children().size());
            for (size_t m = 0; m < before.children().size(); ++m) {
                check(before.children()[m], after.children()[m]);
            }
            const auto from = before.nodes();
            const auto to = after.nodes();
            ASSERT_EQ(from.size(), to.size());
            for (size_t n = 0; n < from.size(); ++n) {
                EXPECT_EQ(to[n], doubled(from[n]));
            }
            // Only the three rectangles count as leaves. The two groups add nothing, so the final
            // count proves that every member was reached.
            leaves += before.ObjectType == cGroup ? 0 : 1;
        };
    check(source, target);
    EXPECT_EQ(leaves, 3);
}
