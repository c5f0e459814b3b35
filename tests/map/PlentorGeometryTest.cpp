// Frames, moves and turns of objects, and the point tests of polygons and lines.
#include "MapTestObjects.h"

#include "map/PlentorCore.h"
#include "map/TextMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

using Frame = std::array<TQobMapPoint, 4>;

// Builds a node-based object with Count set to the number of nodes, the given pen width and its
// own new TShapeData, so no two objects share nodes. Frame is left alone, so filling it is up to
// CalcBounds.
TQOBMapObjectMem nodeObject(std::uint8_t type, std::vector<TQobMapPoint> nodes, float pen = 0) {
    TQOBMapObjectMem o;
    o.ObjectType = type;
    o.Count = std::int32_t(nodes.size());
    o.Pen.Width = pen;
    o.Data = std::make_shared<TShapeData>();
    o.Data->Nodes = std::move(nodes);
    return o;
}

// For block-based objects Count holds the block's size in bytes rather than a number of nodes.
TQOBMapObjectMem blockObject(std::uint8_t type, QByteArray block) {
    TQOBMapObjectMem o;
    o.ObjectType = type;
    o.Count = std::int32_t(block.size());
    o.Data = std::make_shared<TShapeData>();
    o.Data->Block = std::move(block);
    return o;
}

// Packs the four corners into a bitmap block. Count is then set to kBitmapBlockSize, replacing the
// packed size that blockObject put there.
TQOBMapObjectMem bitmapObject(const Frame& corners) {
    TQOBMapBitmap b;
    std::copy(corners.begin(), corners.end(), b.Corners);
    TQOBMapObjectMem o = blockObject(cBitmap, packBitmapBlock(b));
    o.Count = kBitmapBlockSize;
    return o;
}

// Count holds the number of direct children. The pen width lets a case check that a group widens
// the frame of its members.
TQOBMapObjectMem groupObject(std::vector<TQOBMapObjectMem> children, float pen) {
    TQOBMapObjectMem o;
    o.ObjectType = cGroup;
    o.Count = std::int32_t(children.size());
    o.Pen.Width = pen;
    o.Data = std::make_shared<TShapeData>();
    o.Data->Children = std::move(children);
    return o;
}

// Copies the C array Frame into a std::array so that whole frames can be compared and indexed by
// corner.
Frame frameOf(const TQOBMapObjectMem& o) {
    return {o.Frame[0], o.Frame[1], o.Frame[2], o.Frame[3]};
}

// Corners run round the box from (x0, y0) through (x1, y0) and (x1, y1) to (x0, y1). Frame[0] is
// therefore the low corner and Frame[2] the high one. For example, box(-1, 9, 101, 11) has
// Frame[2] at (101, 11).
Frame box(float x0, float y0, float x1, float y1) {
    return {TQobMapPoint{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The factory builds a new object on each call, so every run of a case starts from unshared data.
// The name labels failures and also names the generated test.
struct BoundsCase {
    const char* name;
    std::function<TQOBMapObjectMem()> make;
    Frame frame;
};

class CalcBoundsTable : public ::testing::TestWithParam<BoundsCase> {};

// Lies away from every shape in the table. Cases that expect this frame check that CalcBounds left
// Frame untouched.
const Frame kStale = box(-7, -7, -6, -6);

// Marks an object's frame so a case can tell that CalcBounds wrote nothing.
TQOBMapObjectMem withStaleFrame(TQOBMapObjectMem o) {
    std::copy(kStale.begin(), kStale.end(), o.Frame);
    return o;
}

} // namespace

// Checks all four corners one by one, so a frame with the right extent but its corners in the
// wrong order still fails.
TEST_P(CalcBoundsTable, ComputesTheFrame) {
    TPlentorCore map;
    TQOBMapObjectMem o = GetParam().make();
    map.CalcBounds(o);
    const Frame f = frameOf(o);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(f[size_t(i)].X, GetParam().frame[size_t(i)].X) << GetParam().name << " corner " << i;
        EXPECT_FLOAT_EQ(f[size_t(i)].Y, GetParam().frame[size_t(i)].Y) << GetParam().name << " corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, CalcBoundsTable,
    ::testing::Values(
        // A pen widens every side by half its width.
        BoundsCase{"line",
                   [] {
                       // The nodes span x 0..100 at y 10. Half the pen of 2 adds 1 on every side,
                       // giving x -1..101 and y 9..11.
                       return nodeObject(cLine, {{0, 10}, {100, 10}}, 2);
                   },
                   box(-1, 9, 101, 11)},
        BoundsCase{"polygon",
                   [] {
                       // With no pen the frame is the box of the nodes: x from -2 to 10 and y from
                       // 0 to 8.
                       return nodeObject(cPolygon, {{5, 0}, {10, 8}, {-2, 4}});
                   },
                   box(-2, 0, 10, 8)},
        BoundsCase{"pixel",
                   [] {
                       // A single node gives a frame of zero size at that node.
                       return nodeObject(cPixel, {{3, 4}});
                   },
                   box(3, 4, 3, 4)},
        BoundsCase{"curve",
                   [] {
                       // The expected frame is the box of all four nodes, x 0..20 and y -5..5,
                       // widened by 0.5 for the pen of 1, not the box of the curve itself.
                       return nodeObject(cBezier, {{0, 0}, {5, -5}, {10, 5}, {20, 0}}, 1);
                   },
                   box(-0.5f, -5.5f, 20.5f, 5.5f)},
        BoundsCase{"ellipse",
                   [] {
                       return nodeObject(cEllipse, {{0, 0}, {8, 0}, {8, 4}, {0, 4}});
                   },
                   box(0, 0, 8, 4)},
        // Only the first Count nodes count.
        BoundsCase{"count limits nodes",
                   [] {
                       // The third node at (50, 50) lies past Count = 2, so it must not reach the
                       // frame.
                       TQOBMapObjectMem o = nodeObject(cLine, {{0, 0}, {1, 1}, {50, 50}});
                       o.Count = 2;
                       return o;
                   },
                   box(0, 0, 1, 1)},
        BoundsCase{"note",
                   [] {
                       // A note's frame shrinks to its anchor, the first two fields of the packed
                       // note block.
                       return blockObject(cZametka, packNoteBlock({12, 34, "L", "I", "t"}));
                   },
                   Frame{TQobMapPoint{12, 34}, {12, 34}, {12, 34}, {12, 34}}},
        BoundsCase{"turned picture",
                   [] {
                       // The corners form a diamond, and the frame is the axis-aligned box around
                       // them.
                       return bitmapObject({TQobMapPoint{10, 0}, {20, 10}, {10, 20}, {0, 10}});
                   },
                   box(0, 0, 20, 20)},
        BoundsCase{"group",
                   [] {
                       // The line's own pen makes its box x -1..11 by y -1..1. Joined with the
                       // polygon's box, x 20..30 by y 20..40, that gives x -1..30 by y -1..40. The
                       // group's pen of 4 then adds 2 on every side, giving x -3..32 by y -3..42.
                       return groupObject({nodeObject(cLine, {{0, 0}, {10, 0}}, 2),
                                           nodeObject(cPolygon, {{20, 20}, {30, 20}, {30, 40}})},
                                          4);
                   },
                   box(-3, -3, 32, 42)},
        BoundsCase{"unknown type",
                   [] {
                       TQOBMapObjectMem o = withStaleFrame(nodeObject(cLine, {{0, 0}, {1, 1}}));
                       // An unknown type gets no frame from CalcBounds, so the stale frame must
                       // survive.
                       o.ObjectType = 10;
                       return o;
                   },
                   kStale},
        BoundsCase{"no nodes", [] { return withStaleFrame(nodeObject(cPolygon, {})); }, kStale},
        BoundsCase{"empty group", [] { return withStaleFrame(groupObject({}, 1)); }, kStale},
        BoundsCase{"note without block", [] { return withStaleFrame(blockObject(cZametka, {})); }, kStale}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so each space
        // becomes an underscore.
        QString name = QString::fromLatin1(info.param.name);
        return name.replace(' ', '_').toStdString();
    });

// The block fields are the anchor x and y, the angle, another field and then the size. At size 5
// the frame must be one hundredth of what the same text measures at size 500.
TEST(PlentorGeometry, SmallTextsAreMeasuredAHundredTimesLarger) {
    TPlentorCore map;
    TQOBMapObjectMem small = blockObject(cText, packTextBlock({0, 0, 0, 0, 5, "Улица"}));
    map.CalcBounds(small);
    const QSizeF large = TextMetrics::measure(map.Options().FontSystem(), 500, QStringLiteral("Улица"));
    EXPECT_NEAR((small.Frame[2].X - small.Frame[0].X) * 100, large.width(), 1e-2);
    EXPECT_NEAR((small.Frame[2].Y - small.Frame[0].Y) * 100, large.height(), 1e-2);
    // Keeps the test from passing on a trivially small measurement: five letters at size 500 must
    // measure wider than 500.
    EXPECT_GT(large.width(), 500);
}

// The unturned frame starts at the anchor (100, 200) and grows by +w in X and +h in Y. The angle
// 900 turns it so that Frame[0] stays on the anchor.
TEST(PlentorGeometry, TurnedTextFrameTurnsAboutTheAnchor) {
    TPlentorCore map;
    TQOBMapObjectMem flat = blockObject(cText, packTextBlock({100, 200, 0, 0, 20, "Садовая"}));
    TQOBMapObjectMem turned = blockObject(cText, packTextBlock({100, 200, 900, 0, 20, "Садовая"}));
    map.CalcBounds(flat);
    map.CalcBounds(turned);
    // Width and height are taken from the flat frame relative to the anchor. If w were 60, the
    // turned Frame[1] would be at (100, 140).
    const float w = flat.Frame[1].X - 100;
    const float h = flat.Frame[3].Y - 200;
    EXPECT_EQ(turned.Frame[0], (TQobMapPoint{100, 200}));
    // Turned by 90 degrees counter-clockwise: the text runs upwards.
    EXPECT_NEAR(turned.Frame[1].X, 100, 1e-3);
    EXPECT_NEAR(turned.Frame[1].Y, 200 - w, 1e-3);
    EXPECT_NEAR(turned.Frame[3].X, 100 + h, 1e-3);
    EXPECT_NEAR(turned.Frame[3].Y, 200, 1e-3);
}

namespace {

struct PolygonCase {
    const char* shape;
    TQobMapPoint point;
    bool inside;
};

// The side vertices (0, 50) and (100, 50) lie on the row y = 50. A crossing count at that row has
// to treat each vertex as a single crossing.
const std::vector<TQobMapPoint> kDiamond = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
// A square with a V cut in from the top down to (50, 50).
const std::vector<TQobMapPoint> kNotched = {{0, 0}, {50, 50}, {100, 0}, {100, 100}, {0, 100}};
// Axis-aligned, so the points that lie on its edges show which sides count as inside.
const std::vector<TQobMapPoint> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Any name other than "diamond" or "notched" gives the square.
const std::vector<TQobMapPoint>& shapeNamed(const std::string& name) {
    return name == "diamond" ? kDiamond : name == "notched" ? kNotched : kSquare;
}

class PointInPolygonTable : public ::testing::TestWithParam<PolygonCase> {};

} // namespace

// The shape is passed by name, so the cases stay plain aggregates that print well in failure
// messages.
TEST_P(PointInPolygonTable, HalfOpenCrossings) {
    const PolygonCase c = GetParam();
    EXPECT_EQ(TPlentorCore::PointInPolygon(shapeNamed(c.shape), c.point.X, c.point.Y), c.inside)
        << c.shape << " " << c.point.X << "," << c.point.Y;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PointInPolygonTable,
    ::testing::Values(
        // The row through the side vertices of a diamond, its centre included.
        PolygonCase{"diamond", {50, 50}, true}, PolygonCase{"diamond", {1, 50}, true},
        PolygonCase{"diamond", {75, 50}, true}, PolygonCase{"diamond", {99, 50}, true},
        PolygonCase{"diamond", {-1, 50}, false}, PolygonCase{"diamond", {101, 50}, false},
        PolygonCase{"diamond", {50, 1}, true}, PolygonCase{"diamond", {50, 99}, true},
        PolygonCase{"diamond", {10, 10}, false}, PolygonCase{"diamond", {50, 100}, false},
        // The row through the notch's lowest point and a row through the notch.
        PolygonCase{"notched", {10, 50}, true}, PolygonCase{"notched", {49, 50}, true},
        PolygonCase{"notched", {60, 50}, true}, PolygonCase{"notched", {90, 50}, true},
        PolygonCase{"notched", {50, 25}, false}, PolygonCase{"notched", {10, 25}, true},
        PolygonCase{"notched", {90, 25}, true}, PolygonCase{"notched", {150, 50}, false},
        // Edges of an axis-aligned square: right and top-to-bottom are one side, left the other.
        PolygonCase{"square", {5, 5}, true}, PolygonCase{"square", {10, 5}, true},
        PolygonCase{"square", {0, 5}, false}, PolygonCase{"square", {5, 0}, true},
        PolygonCase{"square", {5, 10}, false}));

// Fewer than three vertices contain nothing. This holds even for a point on the single vertex or
// on the only segment.
TEST(PlentorGeometry, DegeneratePolygonsContainNothing) {
    const std::vector<TQobMapPoint> one = {{5, 5}};
    const std::vector<TQobMapPoint> two = {{0, 0}, {10, 10}};
    EXPECT_FALSE(TPlentorCore::PointInPolygon({}, 0, 0));
    EXPECT_FALSE(TPlentorCore::PointInPolygon(one, 5, 5));
    EXPECT_FALSE(TPlentorCore::PointInPolygon(two, 5, 5));
}

// The fixed seed makes the 2000 segments the same on every run. With coordinates up to ±60000,
// float rounding leaves an interpolated point slightly off the exact line. Width 0 must still
// accept it.
TEST(PlentorGeometry, PointsOnDiagonalSegmentsAreOnTheLine) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-60000, 60000);
    std::uniform_real_distribution<float> share(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const TQobMapPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        const float t = share(rng);
        const TQobMapPoint p{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
        ASSERT_TRUE(TPlentorCore::PointOnLine(0, a, b, p)) << i;
    }
    // The slope 7/3 and the thirds are not exact in float, so these points are only close to the
    // line.
    for (const float t : {1.0f / 3, 0.5f, 0.9f}) {
        EXPECT_TRUE(TPlentorCore::PointOnLine(0, {0, 0}, {3, 7}, {3 * t, 7 * t}));
    }
}

// Width 4 allows a height of 2 above the line but not 2.6. The point 3 past the end at (103, 0)
// fails even at height 0. With width 0 the point at height 0.4 passes and the one at 0.6 fails.
TEST(PlentorGeometry, PointOnLineNeedsTheHeightWithinHalfTheWidth) {
    EXPECT_TRUE(TPlentorCore::PointOnLine(4, {0, 0}, {100, 0}, {50, 2}));
    EXPECT_FALSE(TPlentorCore::PointOnLine(4, {0, 0}, {100, 0}, {50, 2.6f}));
    EXPECT_FALSE(TPlentorCore::PointOnLine(4, {0, 0}, {100, 0}, {103, 0})); // past the end
    EXPECT_TRUE(TPlentorCore::PointOnLine(0, {0, 0}, {100, 0}, {50, 0.4f}));
    EXPECT_FALSE(TPlentorCore::PointOnLine(0, {0, 0}, {100, 0}, {50, 0.6f}));
    // A segment of no length is a point.
    EXPECT_TRUE(TPlentorCore::PointOnLine(6, {10, 10}, {10, 10}, {12, 11}));
    // Distance from (10, 10) is about 2.83, more than half of width 4.
    EXPECT_FALSE(TPlentorCore::PointOnLine(4, {10, 10}, {10, 10}, {12, 12}));
}

namespace {

struct TurnCase {
    const char* name;
    std::function<TQOBMapObjectMem()> make;
};

class RotationRoundTrip : public ::testing::TestWithParam<TurnCase> {};

// Gathers every point a turn should move, in a fixed order, so two calls can be compared index by
// index. Readable bitmap corners replace the nodes. Notes and texts add their anchor, children add
// theirs recursively, and the centre always comes last.
std::vector<TQobMapPoint> pointsOf(const TPlentorCore& map, const TQOBMapObjectMem& o) {
    std::vector<TQobMapPoint> points(o.nodes().begin(), o.nodes().end());
    TQOBMapBitmap bitmap;
    if (map.GetObjectBitmapData(o, bitmap)) {
        points.assign(std::begin(bitmap.Corners), std::end(bitmap.Corners));
    }
    if (o.ObjectType == cZametka || o.ObjectType == cText) {
        points.push_back(blockAnchor(o.Data->Block));
    }
    for (const TQOBMapObjectMem& child : o.children()) {
        const auto more = pointsOf(map, child);
        points.insert(points.end(), more.begin(), more.end());
    }
    points.push_back(o.Center);
    return points;
}

} // namespace

// The frame and centre are set first because pointsOf includes the centre. CalcBounds runs again
// before the turn back, since the turn of a text is taken from its frame.
TEST_P(RotationRoundTrip, NinetyDegreesAndBackRestoresThePoints) {
    TPlentorCore map;
    TQOBMapObjectMem o = GetParam().make();
    map.CalcBounds(o);
    TPlentorCore::ResetObjectCentre(o);
    const auto before = pointsOf(map, o);
    // Off the centre, so that texts and notes, whose centre is their anchor, move too.
    const TQobMapPoint c{o.Center.X + 37, o.Center.Y - 21};
    map.RotateObject(o, 90, c.X, c.Y);
    const auto turned = pointsOf(map, o);
    map.CalcBounds(o);
    // Turning by -90 about the same point must bring every point back within 0.01.
    map.RotateObject(o, -90, c.X, c.Y);
    const auto after = pointsOf(map, o);
    ASSERT_EQ(before.size(), after.size());
    bool moved = false;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].X, before[i].X, 1e-2) << GetParam().name << " point " << i;
        EXPECT_NEAR(after[i].Y, before[i].Y, 1e-2) << GetParam().name << " point " << i;
        // Only X is checked. At least one point must have moved by more than 1, so a turn that
        // does nothing cannot pass the round trip.
        moved = moved || std::abs(turned[i].X - before[i].X) > 1;
    }
    EXPECT_TRUE(moved) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Types, RotationRoundTrip,
    ::testing::Values(TurnCase{"polygon",
                               [] {
                                   return nodeObject(cPolygon, {{0, 0}, {40, 0}, {40, 10}, {0, 10}});
                               }},
                      TurnCase{"line",
                               [] {
                                   return nodeObject(cLine, {{100, 100}, {160, 130}, {200, 90}});
                               }},
                      TurnCase{"picture", [] { return bitmapObject(box(0, 0, 64, 32)); }},
                      TurnCase{"note",
                               [] {
                                   return blockObject(cZametka, packNoteBlock({30, 40, "L", "I", "t"}));
                               }},
                      TurnCase{"text",
                               [] {
                                   return blockObject(cText, packTextBlock({500, 500, 0, 0, 30, "Текст"}));
                               }},
                      TurnCase{"group", [] {
                                   // A group of a line and a picture, so that both the nodes and
                                   // the corners of members are turned.
                                   return groupObject({nodeObject(cLine, {{0, 0}, {50, 0}}),
                                                       bitmapObject(box(60, 60, 90, 80))},
                                                      0);
                               }}));

// The angle is kept in tenths of a degree: turning by 30 gives 300. A further 45 about a point
// other than the anchor adds 450, giving 750, so the angle builds up whatever the pivot.
TEST(PlentorGeometry, TurningATextSetsItsAngleFromItsFrame) {
    TPlentorCore map;
    TQOBMapObjectMem text = blockObject(cText, packTextBlock({0, 0, 0, 0, 20, "Ленина"}));
    map.CalcBounds(text);
    map.RotateObject(text, 30, 0, 0);
    EXPECT_EQ(unpackTextBlock(text.Data->Block).Angle, 300);
    map.CalcBounds(text);
    map.RotateObject(text, 45, -100, 50);
    EXPECT_EQ(unpackTextBlock(text.Data->Block).Angle, 750);
}

// The centre is moved off the anchor to (5, 5), so any turn at all would show in either the block
// or the centre.
TEST(PlentorGeometry, ATinyTurnOfATextChangesNothing) {
    TPlentorCore map;
    TQOBMapObjectMem text = blockObject(cText, packTextBlock({10, 20, 0, 0, 20, "Мир"}));
    map.CalcBounds(text);
    text.Center = {5, 5};
    const QByteArray block = text.Data->Block;
    map.RotateObject(text, 0.05, 0, 0);
    EXPECT_EQ(text.Data->Block, block);
    EXPECT_EQ(text.Center, (TQobMapPoint{5, 5}));
}

// The text sits inside a group, so the offset must reach a block anchor through the children.
TEST(PlentorGeometry, OffsetMovesShapeCentreFrameAndChildrenAndWidensTheExtent) {
    TPlentorCore map;
    TQOBMapObjectMem group = groupObject(
        {nodeObject(cLine, {{0, 0}, {10, 0}}), blockObject(cText, packTextBlock({5, 5, 0, 0, 10, "А"}))}, 0);
    map.CalcBounds(group);
    TPlentorCore::ResetObjectCentre(group);
    const TQobMapPoint centre = group.Center;
    const TQobMapPoint corner2 = group.Frame[2];
    // Clearing the flag first shows that OffsetObject itself requests the redraw.
    map.RedrawPending = false;
    map.OffsetObject(group, 1000, -500);
    EXPECT_TRUE(map.RedrawPending);
    // The line's second node (10, 0) moves by (1000, -500).
    EXPECT_EQ(group.children()[0].nodes()[1], (TQobMapPoint{1010, -500}));
    EXPECT_EQ(blockAnchor(group.children()[1].Data->Block), (TQobMapPoint{1005, -495}));
    EXPECT_EQ(group.Center, (TQobMapPoint{centre.X + 1000, centre.Y - 500}));
    EXPECT_EQ(group.Frame[2], (TQobMapPoint{corner2.X + 1000, corner2.Y - 500}));
    // The extent grows to take in the moved frame. MinY reaches -500 because the line now lies at
    // y = -500.
    EXPECT_FLOAT_EQ(map.MapExtent().MaxX, corner2.X + 1000);
    EXPECT_FLOAT_EQ(map.MapExtent().MinY, -500);
}

// The transparency settings and the 100 image bytes must come through an offset unchanged. Only
// the corners shift, by (3, 4).
TEST(PlentorGeometry, OffsetOfAPictureKeepsTheRestOfItsBlock) {
    TPlentorCore map;
    TQOBMapBitmap b;
    std::copy_n(box(0, 0, 8, 8).begin(), 4, b.Corners);
    b.Transparent = 1;
    b.TransparentColor = 0x00FF00;
    b.Image = QByteArray(100, 'x');
    TQOBMapObjectMem o;
    o.ObjectType = cBitmap;
    map.SetObjectBitmapData(o, b);
    map.OffsetObject(o, 3, 4);
    TQOBMapBitmap moved;
    ASSERT_TRUE(map.GetObjectBitmapData(o, moved));
    EXPECT_EQ(moved.Corners[2], (TQobMapPoint{11, 12}));
    EXPECT_EQ(moved.TransparentColor, 0x00FF00);
    TQOBMapBitmap expected = b;
    for (TQobMapPoint& p : expected.Corners) {
        p = {p.X + 3, p.Y + 4};
    }
    // The whole packed block is compared, so a change to any field other than the corners fails.
    EXPECT_EQ(o.Data->Block, packBitmapBlock(expected));
}

// With no nodes, the polygon's centre is the middle of its frame: ((10+30)/2, (20+60)/2) = (20,
// 40).
TEST(PlentorGeometry, CentreIsTheAnchorOrTheMiddleOfTheFrame) {
    TQOBMapObjectMem o = nodeObject(cPolygon, {});
    std::copy_n(box(10, 20, 30, 60).begin(), 4, o.Frame);
    TPlentorCore::ResetObjectCentre(o);
    EXPECT_EQ(o.Center, (TQobMapPoint{20, 40}));
    // As a note, even with no block, the centre becomes Frame[0], (10, 20).
    o.ObjectType = cZametka;
    TPlentorCore::ResetObjectCentre(o);
    EXPECT_EQ(o.Center, (TQobMapPoint{10, 20}));
}

// The 100 by 50 rectangle moves to x 5000..5100 and turns 90 degrees about its centre (5050, 25).
// That makes it 50 wide and 100 tall: x 5025..5075 and y -25..75.
TEST(PlentorGeometry, EditBufferMovesAndTurnsAndThePostUpdatesTheFrame) {
    TPlentorCore map;
    map.SetUseIndex(true);
    const int i = maptest::addRect(map, 0, 0, 100, 50);
    map.EditObject(i);
    map.MoveEditObject(5000, 0);
    map.RotateEditObject(90);
    map.PostObject();
    const TQOBMapObjectMem& o = map.Objects()[size_t(i)];
    EXPECT_NEAR(o.Frame[0].X, 5025, 1e-2);
    EXPECT_NEAR(o.Frame[0].Y, -25, 1e-2);
    EXPECT_NEAR(o.Frame[2].X, 5075, 1e-2);
    EXPECT_NEAR(o.Frame[2].Y, 75, 1e-2);
    // The spatial index is on, so these lookups show that the post moved the object's entry away
    // from its old place.
    EXPECT_TRUE(map.FindObjectsAt(5050, 60));
    EXPECT_FALSE(map.FindObjectsAt(50, 25));
    map.EditObject(i);
    // Turning 180 degrees about the origin maps x 5025..5075 to -5075..-5025 and y -25..75 to
    // -75..25. The highest X is therefore -5025.
    map.RotateEditObjectAt(180, 0, 0);
    map.PostObject();
    EXPECT_NEAR(map.Objects()[size_t(i)].Frame[2].X, -5025, 1e-2);
    EXPECT_TRUE(map.FindObjectsAt(-5050, -60));
}

// An empty map has the default extent. The first post only widens it, so its minimum stays at the
// origin. CalcExtent then rebuilds it from the objects alone.
TEST(PlentorGeometry, ExtentOfAnEmptyMapIsTheOriginAndTheFirstPostWidensIt) {
    TPlentorCore map;
    map.CalcExtent();
    EXPECT_EQ(map.MapExtent(), TMapExtent());
    maptest::addRect(map, 100, 200, 300, 400);
    EXPECT_EQ(map.MapExtent(), (TMapExtent{0, 0, 300, 400}));
    map.CalcExtent();
    EXPECT_EQ(map.MapExtent(), (TMapExtent{100, 200, 300, 400}));
}

// Traced from the expected values: x = 1000 + 10 / 2 and y = -50 + 30 / 2. At scale 200 each
// screen unit is half a map unit, offset by the window origin.
TEST(PlentorGeometry, ScreenToMapFollowsScaleAndWindow) {
    TPlentorCore map;
    map.SetScale(200);
    map.SetXWind(1000);
    map.SetYWind(-50);
    float x = 10, y = 30;
    map.ScreenToMap(x, y);
    EXPECT_FLOAT_EQ(x, 1005);
    EXPECT_FLOAT_EQ(y, -35);
    EXPECT_EQ(TPlentorCore::BuildPoint(1, 2), (TQobMapPoint{1, 2}));
}
