// Keeping the indexes the control holds right when the store moves or removes an object.
#include "map/ListIndex.h"
#include "map/PlentorCore.h"

void TPlentorCore::followObjectIndex(int From, int To) {
    // A delete leaves the buffer unposted; only a move carries its index along.
    if (To >= 0 && CurrentIndex >= 0) {
        CurrentIndex = followListIndex(CurrentIndex, From, To);
    }
    std::vector<int> selected;
    selected.reserve(SelectedObjects.size());
    for (const int i : SelectedObjects) {
        if (const int j = followListIndex(i, From, To); j >= 0) {
            selected.push_back(j);
        }
    }
    SelectedObjects = std::move(selected);
    keptIndexChanged(From, To);
}
