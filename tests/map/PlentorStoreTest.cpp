// The object store and its edit buffer.
#include "map/PlentorCore.h"

#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The fixture collects every ShowError message, so tests can count which operations reported a
// failure.
class Store : public ::testing::Test {
protected:
    Store() {
        map.ShowError = [this](const QString& m) { errors << m; };
    }

    // Posts a figure of the current tool with the given nodes; returns its index.
    int addFigure(TInstrument tool, std::vector<TQobMapPoint> nodes, int layer = 0) {
        map.SetInstrument(tool);
        map.AppendObject();
        // SetPixel at an index equal to the current node count appends, so this loop builds the
        // nodes in order.
        for (size_t i = 0; i < nodes.size(); ++i) {
            map.SetPixel(int(i), nodes[i].X, nodes[i].Y);
        }
        map.CurrentObject.Layer = layer;
        map.PostObject();
        // After a post, CurrentIndex names the stored slot, which the helpers return to their
        // callers.
        return map.CurrentIndex;
    }

    int addLine(float x0, float y0, float x1, float y1) { return addFigure(iLine, {{x0, y0}, {x1, y1}}); }

    int addText(const QString& s) {
        map.SetInstrument(iText);
        map.AppendObject();
        map.SetText({5, 5, 0, 0, 10, s});
        map.PostObject();
        return map.CurrentIndex;
    }

    TPlentorCore map;
    QStringList errors;
};

} // namespace

TEST_F(Store, PostingAnEmptyBufferStoresNothingButFiresBothEvents) {
    int before = 0, after = 0;
    map.OnBeforePostObject = [&](TPlentorCore*) { ++before; };
    map.OnAfterPostObject = [&](TPlentorCore*) { ++after; };
    map.SetInstrument(iLine);
    map.AppendObject();
    // RedrawPending is cleared first, so the later check proves that the post itself set it.
    map.RedrawPending = false;
    map.PostObject();
    EXPECT_EQ(map.ObjectCount(), 0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(map.RedrawPending);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Store, PostingAnEmptyTextStoresNothing) {
    map.SetInstrument(iText);
    map.AppendObject();
    map.SetText({0, 0, 0, 0, 10, QString()});
    // An empty text still takes the fixed part of the text block, so the buffer is not empty by
    // count alone. The post below still stores nothing.
    EXPECT_EQ(map.CurrentObject.Count, kTextBlockFixed);
    map.PostObject();
    EXPECT_EQ(map.ObjectCount(), 0);
}

// A second post without a new AppendObject overwrites the same slot. The ID stays the same and the
// buffer remains active at index 0.
TEST_F(Store, TwoPostsAfterOneAppendStoreOneObjectThenReplaceIt) {
    addLine(0, 0, 10, 0);
    EXPECT_EQ(map.ObjectCount(), 1);
    const int id = map.Objects()[0].ID;
    map.CurrentObject.Kind = 42;
    map.PostObject();
    EXPECT_EQ(map.ObjectCount(), 1);
    EXPECT_EQ(map.Objects()[0].Kind, 42);
    EXPECT_EQ(map.Objects()[0].ID, id);
    EXPECT_TRUE(map.EditActive);
    EXPECT_EQ(map.CurrentIndex, 0);
}

// IDs come from the document counter, starting at 0, so two posts leave NextId at 2. The centre of
// the line (0,0)-(10,0) is (5,0).
TEST_F(Store, NewObjectsTakeTheCounterAndGetDefaults) {
    addLine(0, 0, 10, 0);
    addLine(0, 0, 10, 0);
    EXPECT_EQ(map.Objects()[0].ID, 0);
    EXPECT_EQ(map.Objects()[1].ID, 1);
    EXPECT_EQ(map.Document().Header.NextId, 2);
    const TQOBMapObjectMem& o = map.Objects()[0];
    EXPECT_EQ(o.Pen, (TQOBMapPen{0xFFFFFF, 0, 0, 0}));
    EXPECT_EQ(o.Brush, (TQOBMapBrush{0, 1}));
    EXPECT_EQ(o.Alpha, 255);
    EXPECT_EQ(o.Center, (TQobMapPoint{5, 0}));
}

struct ToolCase {
    TInstrument tool;
    std::uint8_t type;
};

class AppendTool : public ::testing::TestWithParam<ToolCase> {};

// Tools that draw no figure give type 0, and the rectangle tool produces a polygon.
TEST_P(AppendTool, GivesTheToolsObjectType) {
    TPlentorCore map;
    map.SetInstrument(GetParam().tool);
    map.AppendObject();
    EXPECT_EQ(map.CurrentObject.ObjectType, GetParam().type);
    EXPECT_EQ(map.CurrentIndex, 0);
    EXPECT_TRUE(map.EditActive);
}

INSTANTIATE_TEST_SUITE_P(Tools, AppendTool,
                         ::testing::Values(ToolCase{iNone, 0}, ToolCase{iMeasure, 0}, ToolCase{iPick, 0},
                                           ToolCase{iPolygon, cPolygon}, ToolCase{iRectangle, cPolygon},
                                           ToolCase{iLine, cLine}, ToolCase{iPixel, cPixel},
                                           ToolCase{iBezier, cBezier}, ToolCase{iBezierFill, cBezierFill},
                                           ToolCase{iEllipse, cEllipse}, ToolCase{iText, cText},
                                           ToolCase{iBitmap, cBitmap}, ToolCase{iZametka, cZametka},
                                           ToolCase{iLinza, 0}, ToolCase{iRegion, 0},
                                           ToolCase{iRegionRect, 0}, ToolCase{iDragMap, 0}));

// Only the fourth address field is filled. The stored street is trimmed and upper-cased into
// StreetId, Street1Id and TownId stay -1, and reading it back puts it in the second field.
TEST_F(Store, SecondStreetAloneBecomesTheFirst) {
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.SetPixel(0, 0, 0);
    map.CurrentAddress = {QString(), QString(), QString(), QStringLiteral(" ленина "), QStringLiteral("5")};
    map.PostObject();
    const TAddressBlock* a = map.Objects()[0].address();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(map.StreetName(a->StreetId), QStringLiteral("ЛЕНИНА"));
    EXPECT_EQ(a->House.view(), QByteArrayView("5"));
    EXPECT_EQ(a->Street1Id, -1);
    EXPECT_EQ(a->TownId, -1);
    TAdres back;
    map.GetObjectAddress(map.Objects()[0], back);
    EXPECT_EQ(back, (TAdres{QString(), QStringLiteral("ЛЕНИНА"), QStringLiteral("5"), QString(), QString()}));
}

TEST_F(Store, AnAddressRoundTripsThroughEditAndPost) {
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.SetPixel(0, 0, 0);
    // On the way back, the town and both streets are upper-cased and the house keeps its case. The
    // fifth field is cut from 16 to 12 characters.
    map.CurrentAddress = {QStringLiteral("Город"), QStringLiteral("Мира"), QStringLiteral("12а"),
                          QStringLiteral("Ленина"), QStringLiteral("0123456789ABCDEF")};
    map.PostObject();
    map.EditObject(0);
    EXPECT_EQ(map.CurrentAddress,
              (TAdres{QStringLiteral("ГОРОД"), QStringLiteral("МИРА"), QStringLiteral("12а"),
                      QStringLiteral("ЛЕНИНА"), QStringLiteral("0123456789AB")}));
    // Clearing every street and the town takes the address away.
    map.CurrentAddress = TAdres();
    map.PostObject();
    EXPECT_EQ(map.Objects()[0].HasAddress, 0);
    EXPECT_EQ(map.Objects()[0].Address, nullptr);
}

// Once the buffer's object is deleted, editing ends. The post then reports kNoObjectInBuffer, and
// CloneObject adds a second error.
TEST_F(Store, DeletingTheBuffersObjectEmptiesTheBuffer) {
    addLine(0, 0, 1, 1);
    map.DeleteObject(0, false);
    EXPECT_FALSE(map.EditActive);
    map.PostObject();
    EXPECT_EQ(errors, QStringList{TPlentorCore::kNoObjectInBuffer});
    EXPECT_EQ(map.ObjectCount(), 0);
    map.CloneObject(1, 1);
    EXPECT_EQ(errors.size(), 2);
}

// Deleting the last slot (index 1) moves CurrentIndex to 0. Each delete event fires once with ID
// 1, the selection is emptied, and the extent shrinks to the remaining line (0,0)-(1,1).
TEST_F(Store, DeletingTheLastObjectMovesCurrentIndexDown) {
    addLine(0, 0, 1, 1);
    addLine(0, 0, 2, 2);
    ASSERT_EQ(map.CurrentIndex, 1);
    std::vector<int> events;
    map.OnBeforeDelete = [&](const TQOBMapObjectMem& o) { events.push_back(o.ID); };
    map.OnAfterDelete = [&](const TQOBMapObjectMem& o) { events.push_back(-o.ID); };
    map.SelectedObjects = {0, 1};
    map.DeleteObject(1, true);
    EXPECT_EQ(map.CurrentIndex, 0);
    EXPECT_EQ(events, (std::vector<int>{1, -1}));
    EXPECT_TRUE(map.SelectedObjects.empty());
    EXPECT_EQ(map.MapExtent(), (TMapExtent{0, 0, 1, 1}));
}

// With the object locked and locking on, delete, SetPixel and InsertPixel all leave it unchanged.
// Only after locking is turned off does the delete go through.
TEST_F(Store, LockedObjectsRefuseChangesWhileLockingIsOn) {
    addLine(0, 0, 1, 1);
    map.Objects()[0].Locked = 1;
    map.Options().SetmpLocked(true);
    map.DeleteObject(0, false);
    EXPECT_EQ(map.ObjectCount(), 1);
    map.EditObject(0);
    map.SetPixel(0, 5, 5);
    map.InsertPixel(0, 5, 5);
    EXPECT_EQ(map.Objects()[0].nodes()[0], (TQobMapPoint{0, 0}));
    EXPECT_EQ(map.CurrentObject.Count, 2);
    map.Options().SetmpLocked(false);
    map.DeleteObject(0, false);
    EXPECT_EQ(map.ObjectCount(), 0);
}

// The buffer shares the stored object's blocks: edits that keep the size reach it at once,
// edits that change the size must not leave it with a block that is gone.
TEST_F(Store, SameSizeNodeEditsReachTheStoredObjectAtOnce) {
    addLine(0, 0, 10, 0);
    map.EditObject(0);
    map.SetPixel(1, 20, 0);
    EXPECT_EQ(map.Objects()[0].nodes()[1], (TQobMapPoint{20, 0}));
}

// Deleting the only node leaves the buffer with no data block. The refused post must not touch the
// stored object, which still has its single node (3,4).
TEST_F(Store, RefusedPostAfterDeletingTheLastNodeKeepsTheStoredObject) {
    addFigure(iPixel, {{3, 4}});
    map.EditObject(0);
    map.DeletePixel(0);
    EXPECT_EQ(map.CurrentObject.Count, 0);
    EXPECT_EQ(map.CurrentObject.Data, nullptr);
    map.PostObject(); // refused: nothing to store
    ASSERT_EQ(map.ObjectCount(), 1);
    const TQOBMapObjectMem& stored = map.Objects()[0];
    ASSERT_EQ(stored.nodes().size(), 1u);
    EXPECT_EQ(stored.nodes()[0], (TQobMapPoint{3, 4}));
}

// The stored count is 7, the characters in the word, plus the fixed part. It stays so, because the
// empty replacement is refused.
TEST_F(Store, RefusedPostOfAnEmptyTextKeepsTheStoredText) {
    addText(QStringLiteral("Площадь"));
    map.EditObject(0);
    map.SetText({5, 5, 0, 0, 10, QString()});
    map.PostObject();
    TQOBMapText stored;
    ASSERT_TRUE(map.GetObjectText(map.Objects()[0], stored));
    EXPECT_EQ(stored.Text, QStringLiteral("Площадь"));
    EXPECT_EQ(map.Objects()[0].Count, 7 + kTextBlockFixed);
}

// Insertions change the size, so they build up in the buffer while the stored line keeps 2 nodes.
// Inserting at 1 and then at 0 gives (-5,0),(0,0),(5,5),(10,0), and the post makes (-5,0) the
// frame's first corner.
TEST_F(Store, InsertedNodesStayInTheBufferUntilPosted) {
    addLine(0, 0, 10, 0);
    map.EditObject(0);
    map.InsertPixel(1, 5, 5);
    map.InsertPixel(0, -5, 0);
    EXPECT_EQ(map.Objects()[0].nodes().size(), 2u);
    EXPECT_EQ(map.CurrentObject.nodes().size(), 4u);
    map.PostObject();
    const auto nodes = map.Objects()[0].nodes();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0], (TQobMapPoint{-5, 0}));
    EXPECT_EQ(nodes[2], (TQobMapPoint{5, 5}));
    EXPECT_EQ(map.Objects()[0].Frame[0], (TQobMapPoint{-5, 0}));
}

struct NodeOpCase {
    const char* name;
    int op; // 0 set, 1 insert, 2 delete
    int index;
    std::vector<TQobMapPoint> expected;
};

class NodeOps : public ::testing::TestWithParam<NodeOpCase> {};

// The line is built by hand, with Count kept equal to the three nodes, so the free node functions
// can be checked without the buffer.
TEST_P(NodeOps, OnAThreeNodeLine) {
    TPlentorCore map;
    TQOBMapObjectMem o;
    o.ObjectType = cLine;
    o.Count = 3;
    o.Data = std::make_shared<TShapeData>();
    o.Data->Nodes = {{0, 0}, {1, 1}, {2, 2}};
    const NodeOpCase& c = GetParam();
    if (c.op == 0) {
        map.SetObjectPixel(o, c.index, 9, 9);
    } else if (c.op == 1) {
        map.InsertObjectPixel(o, c.index, 9, 9);
    } else {
        map.DeleteObjectPixel(o, c.index);
    }
    const auto nodes = o.nodes();
    EXPECT_EQ(std::vector<TQobMapPoint>(nodes.begin(), nodes.end()), c.expected) << c.name;
    EXPECT_EQ(o.Count, int(c.expected.size())) << c.name;
}

// The table shows the index rules: set appends at any index at or past the count and refuses
// negatives, insert accepts 0 through count, and delete refuses any index at or past the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeOps,
    ::testing::Values(NodeOpCase{"set middle", 0, 1, {{0, 0}, {9, 9}, {2, 2}}},
                      NodeOpCase{"set past end appends", 0, 7, {{0, 0}, {1, 1}, {2, 2}, {9, 9}}},
                      NodeOpCase{"set negative refused", 0, -1, {{0, 0}, {1, 1}, {2, 2}}},
                      NodeOpCase{"insert first", 1, 0, {{9, 9}, {0, 0}, {1, 1}, {2, 2}}},
                      NodeOpCase{"insert at count appends", 1, 3, {{0, 0}, {1, 1}, {2, 2}, {9, 9}}},
                      NodeOpCase{"insert past count refused", 1, 4, {{0, 0}, {1, 1}, {2, 2}}},
                      NodeOpCase{"delete middle", 2, 1, {{0, 0}, {2, 2}}},
                      NodeOpCase{"delete past end refused", 2, 3, {{0, 0}, {1, 1}, {2, 2}}}));

// For texts, notes, pictures and groups, set and insert leave Count 0 and no data block, and
// reading a node fails.
TEST_F(Store, NodeOperationsRefuseTextsNotesPicturesAndGroups) {
    for (std::uint8_t type : {cText, cZametka, cBitmap, cGroup}) {
        TQOBMapObjectMem o;
        o.ObjectType = type;
        map.SetObjectPixel(o, 0, 1, 1);
        map.InsertObjectPixel(o, 0, 1, 1);
        EXPECT_EQ(o.Count, 0) << int(type);
        EXPECT_EQ(o.Data, nullptr) << int(type);
        float x = 0, y = 0;
        EXPECT_FALSE(map.GetObjectPixel(o, 0, x, y));
    }
}

// Both 40-character names come back cut to 30. The count is 4, the length of "note", plus the
// fixed part, and a note's frame corner and centre both sit at its position (1,2).
TEST_F(Store, NotesCutTheirNamesTo30Characters) {
    map.SetInstrument(iZametka);
    map.AppendObject();
    const QString longName(40, QChar('A'));
    map.SetZametka({1, 2, longName, longName, QStringLiteral("note")});
    EXPECT_EQ(map.CurrentObject.Count, 4 + kNoteBlockFixed);
    TQOBMapZametka back;
    ASSERT_TRUE(map.GetZametka(back));
    EXPECT_EQ(back.Library, QString(30, QChar('A')));
    EXPECT_EQ(back.Icon.size(), 30);
    map.PostObject();
    EXPECT_EQ(map.Objects()[0].Frame[2], (TQobMapPoint{1, 2}));
    EXPECT_EQ(map.Objects()[0].Center, (TQobMapPoint{1, 2}));
}

// Grouping {1,2} leaves only one unlocked object, so nothing happens. From {2,0,1,0}, duplicates
// and the locked object are dropped, the children keep slot order (IDs 0 and 2), and the group
// takes ID 3 at the end.
TEST_F(Store, GroupingLeavesLockedObjectsOut) {
    addLine(0, 0, 1, 1);
    addLine(5, 5, 6, 6);
    addLine(10, 10, 12, 12);
    map.Objects()[1].Locked = 1;
    map.Options().SetmpLocked(true);
    map.GroupObjects({1, 2});
    EXPECT_EQ(map.ObjectCount(), 3); // one unlocked object: nothing
    map.GroupObjects({2, 0, 1, 0});
    ASSERT_EQ(map.ObjectCount(), 2);
    EXPECT_EQ(map.Objects()[0].Locked, 1);
    const TQOBMapObjectMem& group = map.Objects()[1];
    EXPECT_EQ(group.ObjectType, cGroup);
    EXPECT_EQ(group.Count, 2);
    ASSERT_EQ(group.children().size(), 2u);
    EXPECT_EQ(group.children()[0].ID, 0);
    EXPECT_EQ(group.children()[1].ID, 2);
    // The group's frame holds its children's frames.
    EXPECT_EQ(group.Frame[0], (TQobMapPoint{0, 0}));
    EXPECT_EQ(group.Frame[2], (TQobMapPoint{12, 12}));
    EXPECT_EQ(group.ID, 3);
}

// The first line is posted again with a street. Ungrouping appends the children after the
// remaining line, in their group order, with the address and nodes intact, and no object is left
// selected.
TEST_F(Store, UngroupingAppendsTheChildrenInOrderWithTheirBlocks) {
    addLine(0, 0, 1, 1);
    map.CurrentAddress.Street = QStringLiteral("Мира");
    map.PostObject();
    addLine(5, 5, 6, 6);
    addLine(20, 20, 21, 21);
    map.GroupObjects({0, 1});
    ASSERT_EQ(map.ObjectCount(), 2); // the third line, then the group
    map.EditObject(1);
    map.UngroupObject();
    ASSERT_EQ(map.ObjectCount(), 3);
    EXPECT_EQ(map.Objects()[0].ID, 2);
    EXPECT_EQ(map.Objects()[1].ID, 0);
    EXPECT_EQ(map.Objects()[2].ID, 1);
    TAdres a;
    map.GetObjectAddress(map.Objects()[1], a);
    EXPECT_EQ(a.Street, QStringLiteral("МИРА"));
    EXPECT_EQ(map.Objects()[2].nodes()[1], (TQobMapPoint{6, 6}));
    EXPECT_FALSE(map.SelectedObject());
}

// The two groupings nest: first [line2, g1(line, text)], then one group g2(line2, g1). A clone
// must renumber every level from the counter, and the clone's root takes the counter's old value.
TEST_F(Store, CloneOfANestedGroupGivesEveryObjectANewId) {
    addLine(0, 0, 10, 0);
    addText(QStringLiteral("a"));
    addLine(0, 10, 10, 10);
    map.GroupObjects({0, 1});
    map.GroupObjects({0, 1}); // the line and the first group
    ASSERT_EQ(map.ObjectCount(), 1);
    const int counterBefore = map.Document().Header.NextId;
    map.EditObject(0);
    map.SetScale(200);
    map.CloneObject(10, 20); // 5, 10 map units at scale 200
    ASSERT_EQ(map.ObjectCount(), 2);

    std::vector<int> ids;
    // The std::function lets the lambda call itself on each group's children.
    std::function<void(const TQOBMapObjectMem&)> collect = [&](const TQOBMapObjectMem& o) {
        ids.push_back(o.ID);
        for (const TQOBMapObjectMem& c : o.children()) {
            collect(c);
        }
    };
    collect(map.Objects()[0]);
    collect(map.Objects()[1]);
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(map.Objects()[1].ID, counterBefore);
    EXPECT_GT(map.Document().Header.NextId, sorted.back());

    // Shape data moved, frame recomputed by the post.
    const TQOBMapObjectMem& clone = map.Objects()[1];
    const TQOBMapObjectMem& innerGroup = clone.children()[1];
    const TQOBMapObjectMem& line = innerGroup.children()[0];
    // The offset of 5,10 moves the first line from (0,0) to (5,10) and the text from (5,5) to
    // (10,15).
    EXPECT_EQ(line.nodes()[0], (TQobMapPoint{5, 10}));
    TQOBMapText t;
    ASSERT_TRUE(map.GetObjectText(innerGroup.children()[1], t));
    EXPECT_EQ(t.X, 10.0f);
    EXPECT_EQ(t.Y, 15.0f);
    EXPECT_EQ(clone.Frame[0].X, map.Objects()[0].Frame[0].X + 5);
    // The original kept its own blocks.
    EXPECT_EQ(map.Objects()[0].children()[1].children()[0].nodes()[0], (TQobMapPoint{0, 0}));
}

// The lines lie 3000 apart. Bringing ID 1 to the front gives 0,2,3,4,1, and sending slot 3 (ID 4)
// back gives 4,0,2,3,1. The index must then report each object at its new slot.
TEST_F(Store, FrontAndBackReorderAndKeepTheIndexRight) {
    map.SetUseIndex(true);
    for (int i = 0; i < 5; ++i) {
        addLine(i * 3000.f, 0, i * 3000.f + 10, 10);
    }
    map.EditObject(1);
    map.BringObjectToFront(1);
    map.SendObjectToBack(3);
    std::vector<int> order;
    for (const auto& o : map.Objects()) {
        order.push_back(o.ID);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 0, 2, 3, 1}));
    // Each object is found by the index at its own place.
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[size_t(i)];
        const auto& found =
            map.Document().Index.Query(o.Frame[0].X, o.Frame[0].Y, o.Frame[0].X, o.Frame[0].Y);
        EXPECT_NE(std::find(found.begin(), found.end(), i), found.end()) << i;
    }
}

// With no active buffer, reordering does nothing.
TEST_F(Store, ReorderingNeedsALoadedBuffer) {
    addLine(0, 0, 1, 1);
    addLine(0, 0, 2, 2);
    map.EditActive = false;
    map.BringObjectToFront(0);
    EXPECT_EQ(map.Objects()[0].ID, 0);
}

// ClearMap resets objects, the ID counter, the street table and its counter, the buffer, the
// selection and the date. The scale event fires twice: once for 250 and once for the reset to 100.
TEST_F(Store, ClearMapEmptiesEverything) {
    addLine(0, 0, 1, 1);
    map.CurrentAddress.Street = QStringLiteral("Мира");
    map.PostObject();
    map.SelectedObjects = {0};
    int scaleEvents = 0;
    map.OnChangeScale = [&](TPlentorCore*) { ++scaleEvents; };
    map.SetScale(250);
    map.ClearMap();
    EXPECT_EQ(map.ObjectCount(), 0);
    EXPECT_EQ(map.Document().Header.NextId, 0);
    EXPECT_TRUE(map.Document().Streets.isEmpty());
    EXPECT_EQ(map.Document().Streets.NextId, 0);
    EXPECT_FALSE(map.EditActive);
    EXPECT_TRUE(map.SelectedObjects.empty());
    EXPECT_EQ(map.Scale(), 100);
    EXPECT_EQ(scaleEvents, 2);
    EXPECT_EQ(map.Document().Header.Date, 0);
}

// Adding keeps the first-insertion order and ignores repeats. Toggling then removes 3 and adds 7:
// [3,1] becomes [1], then [1,7].
TEST_F(Store, SelectionKeepsOrderWithoutDuplicates) {
    map.AddToSelection(3);
    map.AddToSelection(1);
    map.AddToSelection(3);
    map.ToggleSelection(3);
    map.ToggleSelection(7);
    EXPECT_EQ(map.SelectedObjects, (std::vector<int>{1, 7}));
}

namespace {

// The header is the 14-byte BMP file header ("BM" and 12 zero bytes), then a 40-byte info header.
// It holds width and height, 12 zero bytes for planes, bit count, compression and image size, the
// two resolutions, and 8 zero bytes for the colour counts.
QByteArray bmpHeader(std::int32_t width, std::int32_t height, std::int32_t ppmX, std::int32_t ppmY) {
    ByteWriter w;
    w.bytes("BM");
    w.zeros(12);
    w.i32(40);
    w.i32(width);
    w.i32(height);
    w.zeros(12);
    w.i32(ppmX);
    w.i32(ppmY);
    w.zeros(8);
    return w.take();
}

} // namespace

// At 0 pixels per metre, the 64 x 32 picture spans its own pixel size from (100,200) to (164,232).
TEST(BitmapFrame, FollowsThePictureSize) {
    TPlentorCore map;
    TQOBMapBitmap b;
    b.Corners[0] = {100, 200};
    b.Image = bmpHeader(64, 32, 0, 0);
    ASSERT_TRUE(map.CalcBitmapFrame(b));
    EXPECT_EQ(b.Corners[2], (TQobMapPoint{164, 232}));
    EXPECT_EQ(b.Corners[1], (TQobMapPoint{164, 200}));
    EXPECT_EQ(b.Corners[3], (TQobMapPoint{100, 232}));

    // Pixels per metre scale the size; a top-down picture has a negative height.
    b.Image = bmpHeader(64, -32, 2000, 4000);
    ASSERT_TRUE(map.CalcBitmapFrame(b));
    EXPECT_EQ(b.Corners[2], (TQobMapPoint{132, 208}));

    // A header cut short is refused and the corners are left as they were.
    b.Image = QByteArray("BM");
    const TQobMapPoint before = b.Corners[2];
    EXPECT_FALSE(map.CalcBitmapFrame(b));
    EXPECT_EQ(b.Corners[2], before);
}

TEST(BitmapData, RoundTripsThroughTheBuffer) {
    TPlentorCore map;
    map.SetInstrument(iBitmap);
    map.AppendObject();
    TQOBMapBitmap b;
    b.Corners[0] = {0, 0};
    b.Corners[2] = {10, 10};
    b.Format = kBitmapFormatJpeg;
    b.Transparent = 1;
    b.TransparentColor = clFuchsia;
    b.Image = QByteArray("jpeg bytes");
    map.SetBitmapData(b);
    // The count is the fixed bitmap block size, whatever the length of the image bytes.
    EXPECT_EQ(map.CurrentObject.Count, kBitmapBlockSize);
    TQOBMapBitmap back;
    ASSERT_TRUE(map.GetBitmapData(back));
    EXPECT_EQ(back.Format, kBitmapFormatJpeg);
    EXPECT_EQ(back.TransparentColor, clFuchsia);
    EXPECT_EQ(back.Image, b.Image);
    EXPECT_EQ(back.Corners[2], (TQobMapPoint{10, 10}));
}

// Random store operations with the index on: the index always equals one built from scratch.
TEST(StoreIndex, StaysEqualToARebuiltIndex) {
    TPlentorCore map;
    map.SetUseIndex(true);
    map.SetIndexSize(1000);
    // The fixed seed makes a failure repeat at the same reported step.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-70000, 70000);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int step = 0; step < 300; ++step) {
        const int n = map.ObjectCount();
        // The max with 0 keeps the distribution valid when the store is empty. Each branch checks
        // n before using it.
        std::uniform_int_distribution<int> any(0, std::max(n - 1, 0));
        switch (pick(rng)) {
        case 0:
        case 1: {
            map.SetInstrument(iLine);
            map.AppendObject();
            const float x = coord(rng), y = coord(rng);
            map.SetPixel(0, x, y);
            // The second node lies within 3500 units of the first on each axis (70000 / 20).
            map.SetPixel(1, x + coord(rng) / 20, y + coord(rng) / 20);
            map.PostObject();
            break;
        }
        case 2:
            if (n > 0) {
                map.DeleteObject(any(rng), false);
            }
            break;
        case 3:
            if (n > 0) {
                const int i = any(rng);
                map.EditObject(i);
                map.SetPixel(0, coord(rng), coord(rng));
                map.PostObject();
            }
            break;
        case 4:
            if (n > 0) {
                map.EditObject(any(rng));
                map.BringObjectToFront(any(rng));
                map.SendObjectToBack(any(rng));
            }
            break;
        case 5:
            if (n > 2) {
                // The picks may repeat, since grouping drops duplicate indices. The last slot is
                // then ungrouped.
                map.GroupObjects({any(rng), any(rng), any(rng)});
                map.EditObject(map.ObjectCount() - 1);
                map.UngroupObject();
            }
            break;
        }
        // A fresh index is built from the current objects, and each cell is sorted before
        // comparing, so only membership counts, not order within a cell.
        TQobMapIndex fresh(map.Objects());
        fresh.Enable(true);
        const TQobMapIndex& live = map.Document().Index;
        bool same = true;
        for (int c = 0; c < live.columns() && same; ++c) {
            for (int r = 0; r < live.rows() && same; ++r) {
                auto a = live.cell(c, r), b = fresh.cell(c, r);
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                same = a == b;
            }
        }
        ASSERT_TRUE(same) << "step " << step;
    }
}
