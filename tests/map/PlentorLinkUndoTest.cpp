// Linked maps and undo recording.
#include "map/PlentorCore.h"

#include <gtest/gtest.h>

namespace {

// Appends a one-node object through the same append, set and post steps the editor uses.
void addPixel(TPlentorCore& map, float x, float y) {
    map.SetInstrument(iPixel);
    map.AppendObject();
    map.SetPixel(0, x, y);
    map.PostObject();
}

// Counts what reaches the window of a core.
class CountingCore : public TPlentorCore {
public:
    // Incremented on each viewChanged call, so a test can see that a change reached the window.
    int renders = 0;

protected:
    void viewChanged(bool) override { ++renders; }
};

} // namespace

// Each armed SaveUndo keeps a copy of object 0 from before the change. Over 21 changes the copies
// hold x = 0 through 20. With 20 kept, the copy with x = 0 is dropped.
TEST(UndoRecording, KeepsAtMostUndoLevelsSteps) {
    TPlentorCore map;
    addPixel(map, 0, 0);
    for (int i = 0; i < 21; ++i) {
        // Arming must be set again each time, because recording a step clears it.
        map.UndoArmed = true;
        map.SaveUndo(0, TPlentorCore::opUndoChange);
        map.EditObject(0);
        map.SetPixel(0, float(i + 1), 0);
        map.PostObject();
    }
    ASSERT_EQ(map.UndoHistory.size(), 20u);
    // The oldest step went: the first kept copy shows the node after the first change.
    EXPECT_EQ(map.UndoHistory.front().Objects[0].nodes()[0], (TQobMapPoint{1, 0}));
    EXPECT_EQ(map.UndoHistory.back().Objects[0].nodes()[0], (TQobMapPoint{20, 0}));
}

// With zero levels, SaveUndo records nothing and reports an inactive state twice.
TEST(UndoRecording, ZeroLevelsClearsAndReportsTwice) {
    TPlentorCore map;
    addPixel(map, 0, 0);
    map.Options().SetUndoLevels(0);
    std::vector<bool> reports;
    map.OnUndoAction = [&](bool active) { reports.push_back(active); };
    map.UndoArmed = true;
    map.SaveUndo(0, TPlentorCore::opUndoChange);
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    EXPECT_TRUE(map.UndoHistory.empty());
}

// Without arming nothing is recorded. Index 1 is past the only object, so the armed call records
// nothing and stays armed. The next append then uses that arming.
TEST(UndoRecording, NothingWithoutArmingAndNothingPastTheList) {
    TPlentorCore map;
    addPixel(map, 0, 0);
    map.SaveUndo(0, TPlentorCore::opUndoChange);
    EXPECT_TRUE(map.UndoHistory.empty());
    map.UndoArmed = true;
    map.SaveUndo(1, TPlentorCore::opUndoChange);
    EXPECT_TRUE(map.UndoHistory.empty());
    EXPECT_TRUE(map.UndoArmed);
    // An armed append records the new object.
    addPixel(map, 5, 5);
    ASSERT_EQ(map.UndoHistory.size(), 1u);
    EXPECT_EQ(map.UndoHistory[0].Operation, TPlentorCore::opUndoAppend);
    EXPECT_EQ(map.UndoHistory[0].Indexes, (std::vector<int>{1}));
    EXPECT_FALSE(map.UndoArmed);
}

// Grouping records its own step with copies of both members. Ungrouping records the indexes 0 to 2
// and a copy of the group.
TEST(UndoRecording, CopiesAreDeepAndGroupingRecordsItself) {
    TPlentorCore map;
    addPixel(map, 0, 0);
    addPixel(map, 1, 1);
    map.GroupObjects({0, 1});
    ASSERT_EQ(map.UndoHistory.size(), 1u);
    EXPECT_EQ(map.UndoHistory[0].Operation, TPlentorCore::opUndoGroup);
    EXPECT_EQ(map.UndoHistory[0].Objects.size(), 2u);
    map.EditObject(0);
    map.UngroupObject();
    ASSERT_EQ(map.UndoHistory.size(), 2u);
    const auto& step = map.UndoHistory[1];
    EXPECT_EQ(step.Operation, TPlentorCore::opUndoUngroup);
    EXPECT_EQ(step.Indexes, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(step.Objects[0].ObjectType, cGroup);
    // Later edits of the map leave the recorded copies as they were.
    map.EditObject(0);
    map.SetPixel(0, 50, 50);
    // The recorded child still holds (0, 0) after the map's object was edited, so the step's copy
    // must be a deep copy.
    EXPECT_EQ(step.Objects[0].children()[0].nodes()[0], (TQobMapPoint{0, 0}));
    map.ClearMap();
    EXPECT_TRUE(map.UndoHistory.empty());
}

// Linking a control to itself is ignored. Once b is linked to a, b shows a's objects, and b's
// posts land in a's list and make a redraw.
TEST(LinkedMaps, ShareOneMapWithUniqueIdsAndNames) {
    CountingCore a, b;
    b.SetMainPlentor(&b); // linking to itself does nothing
    EXPECT_EQ(b.MainPlentor(), nullptr);
    addPixel(a, 0, 0);
    b.SetMainPlentor(&a);
    EXPECT_EQ(a.LinkedMaps(), (std::vector<TPlentorCore*>{&b}));
    EXPECT_EQ(b.ObjectCount(), 1);
    const int rendersBefore = a.renders;
    b.SetInstrument(iPixel);
    b.AppendObject();
    b.SetPixel(0, 3, 3);
    b.CurrentAddress.Street = QStringLiteral("Мира");
    b.PostObject();
    addPixel(a, 4, 4);
    EXPECT_EQ(a.ObjectCount(), 3);
    EXPECT_GT(a.renders, rendersBefore);
    std::vector<int> ids;
    for (const auto& o : a.Objects()) {
        ids.push_back(o.ID);
    }
    // Objects added through either control get distinct IDs 0, 1 and 2.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    TAdres address;
    a.GetObjectAddress(a.Objects()[1], address);
    // The street is stored in upper case, so "Мира" reads back as "МИРА".
    EXPECT_EQ(address.Street, QStringLiteral("МИРА"));
    // Unlinked, the control shows its own (empty) map again.
    b.SetMainPlentor(nullptr);
    EXPECT_EQ(b.ObjectCount(), 0);
    EXPECT_TRUE(a.LinkedMaps().empty());
}

// Each control is the other's main map. The append on a has to end, and both must report the same
// count.
TEST(LinkedMaps, MutualLinksStopAtTheBusyFlag) {
    TPlentorCore a, b;
    b.SetMainPlentor(&a);
    a.SetMainPlentor(&b);
    addPixel(a, 1, 1); // would loop for ever without the busy flag
    EXPECT_EQ(a.ObjectCount(), b.ObjectCount());
}

// When the main control is destroyed, b drops the link and shows its own empty map again.
TEST(LinkedMaps, DestroyingTheMainControlUnlinks) {
    TPlentorCore b;
    {
        TPlentorCore a;
        addPixel(a, 0, 0);
        b.SetMainPlentor(&a);
        EXPECT_EQ(b.ObjectCount(), 1);
    }
    EXPECT_EQ(b.MainPlentor(), nullptr);
    EXPECT_EQ(b.ObjectCount(), 0);
}
