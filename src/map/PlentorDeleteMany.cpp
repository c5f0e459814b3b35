// Deleting many objects of the store in one step: what DeleteObject does for each, with the grid
// shifted once for all of them rather than once per object.
#include "map/PlentorCore.h"

#include <algorithm>

void TPlentorCore::DeleteObjects(std::vector<int> Indexes) {
    TMapDocument& doc = *document_;
    std::sort(Indexes.begin(), Indexes.end());
    Indexes.erase(std::unique(Indexes.begin(), Indexes.end()), Indexes.end());
    std::erase_if(Indexes,
                  [&](int i) { return !doc.validIndex(i) || lockedForEdit(doc.Objects[size_t(i)]); });
    if (Indexes.empty()) {
        return;
    }
    // From the last one down, so that the indexes still to go keep their places.
    for (auto it = Indexes.rbegin(); it != Indexes.rend(); ++it) {
        const int index = *it;
        const TQOBMapObjectMem copy = doc.Objects[size_t(index)];
        if (OnBeforeDelete) {
            OnBeforeDelete(copy);
        }
        doc.Index.RemoveObject(doc.Index.ObjectCells(index), index);
        RemoveObject(doc.Objects, index);
        doc.Draw.removed(index);
        blinkObjectDeleted(index);
        followObjectIndex(index, -1);
        if (OnAfterDelete) {
            OnAfterDelete(copy);
        }
    }
    doc.Index.ShiftDownPast(Indexes);
    doc.objectsChanged();
    SetSelectedObject(false);
    SelectedObjects.clear();
    if (CurrentIndex >= ObjectCount()) {
        CurrentIndex = ObjectCount() - 1;
    }
    RedrawPending = true;
    EditActive = false;
    SyncLinkedMaps();
}
