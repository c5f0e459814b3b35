// The renderer's own index over a map's objects: a compact copy of each object's frame, box and
// size kept beside the list, so a render chooses its objects without reading every record,
// whether or not the user's grid index is on.
#pragma once

#include "map/MapObject.h"
#include "map/MapWindow.h"

#include <cstdint>
#include <vector>

class TDrawIndex {
public:
    explicit TDrawIndex(const TQobMapList& list);

    // The object's frame as the window test reads it, with its box and its size.
    struct Entry {
        TQobMapPoint Frame[4];
        float SizeX; // |Frame[0].X - Frame[2].X|, as the size test takes it
        float SizeY;
        float PenWidth;
        std::uint8_t ObjectType;
    };
    struct Box {
        float MinX, MinY, MaxX, MaxY;
    };

    // What the store did to the list, told right after it did it.
    void appended(int index);
    void replaced(int index);
    void removed(int index);
    // The object at `from` now stands at `to`, those between moved up or down by one.
    void moved(int from, int to);
    void rebuild();
    void clear();

    // Whether the copy covers the list; a list changed behind the store's back is not covered.
    bool inStep() const { return entries_.size() == list_.size(); }
    int size() const { return int(entries_.size()); }
    const Entry& entry(int index) const { return entries_[std::size_t(index)]; }

    // Every object whose frame meets the window, as TMapWindow::IsObjectVisible decides, in list
    // order. With `zoom` and the size rules the objects too small to see are left out: lines
    // thinner than `lineMin` pixels, others whose frames are at most `view` pixels both ways
    // and notes when they are hidden.
    struct SizeRule {
        bool Apply = false;
        double Zoom = 1;
        double LineMin = 0;
        double View = 0;
        bool HideNotes = false;
    };
    void visible(const TMapWindow& window, const SizeRule& rule, std::vector<int>& out) const;

private:
    static Entry entryOf(const TQOBMapObjectMem& o);
    static Box boxOf(const Entry& e);

    const TQobMapList& list_;
    std::vector<Entry> entries_;
    std::vector<Box> boxes_;
};
