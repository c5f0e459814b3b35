// The object menu's commands: grouping, copying, deleting, re-ordering and locking the edited
// object, and the host's merged items.
#include "map/PlentorMenus.h"

#include "map/MouseGesture.h"
#include "map/Plentor.h"

#include <QAction>

#include <algorithm>

namespace {

// Shows again, after a change, the part of the window the object covered before it.
class ScreenRectRefresh {
public:
    explicit ScreenRectRefresh(TPlentor& map)
        : map_(map)
        , rect_(map.ObjectScreenRect(map.CurrentObject)) {}
    ~ScreenRectRefresh() {
        map_.InvalidateScreenRect(rect_);
        map_.PaintRect(rect_);
    }
    ScreenRectRefresh(const ScreenRectRefresh&) = delete;
    ScreenRectRefresh& operator=(const ScreenRectRefresh&) = delete;

private:
    TPlentor& map_;
    QRect rect_;
};

} // namespace

bool TPlentorMenus::bufferLoaded() const {
    if (!map_.EditActive) {
        map_.ShowError(TPlentorCore::kNoObjectInBuffer);
        return false;
    }
    return true;
}

void TPlentorMenus::groupSelected() {
    // The store empties the selection on the way.
    const std::vector<int> selected = map_.SelectedObjects;
    map_.GroupObjects(selected);
    map_.SelectedObjects.clear();
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.Paint();
}

void TPlentorMenus::deleteEdited() {
    if (!bufferLoaded()) {
        return;
    }
    const ScreenRectRefresh refresh(map_);
    map_.UndoArmed = true;
    map_.SaveUndo(map_.CurrentIndex, TPlentorCore::opUndoDelete);
    map_.DeleteObject(map_.CurrentIndex, true);
    map_.SetSelectedObject(false);
    map_.RedrawPending = true;
    map_.refreshPropertyFrame();
}

void TPlentorMenus::cloneEdited() {
    // The copy's post records the one undo step of the new last object.
    map_.UndoArmed = true;
    map_.CloneObject(15, 15);
    map_.SetSelectedObject(false);
    map_.RedrawPending = true;
    map_.refreshPropertyFrame();
    map_.RedrawMap();
    map_.Paint();
}

void TPlentorMenus::reorderEdited(bool ToFront) {
    if (!bufferLoaded()) {
        return;
    }
    const ScreenRectRefresh refresh(map_);
    map_.UndoArmed = true;
    map_.SaveUndo(map_.CurrentIndex, ToFront ? TPlentorCore::opUndoFront : TPlentorCore::opUndoBack);
    // The store moves the edit buffer's index with the object, and leaves both where they were
    // when it refuses a locked one.
    if (ToFront) {
        map_.BringObjectToFront(map_.CurrentIndex);
    } else {
        map_.SendObjectToBack(map_.CurrentIndex);
    }
    map_.Gesture().ButtonDown = false;
    map_.RedrawPending = true;
}

void TPlentorMenus::lockEdited(QAction* Item) {
    if (!bufferLoaded()) {
        return;
    }
    const ScreenRectRefresh refresh(map_);
    TQOBMapObjectMem& edited = map_.CurrentObject;
    if (map_.SelectedObjects.size() <= 1) {
        edited.Locked = edited.Locked == 1 ? 0 : 1;
        Item->setChecked(edited.Locked == 1);
        map_.PostObject();
    } else {
        const std::uint8_t locked = edited.Locked == 1 ? 0 : 1;
        TMapDocument& doc = map_.Document();
        for (const int i : map_.SelectedObjects) {
            if (!doc.validIndex(i)) {
                continue;
            }
            // Replaced record by record, so the lists that follow the store see each change.
            TQOBMapObjectMem record = doc.Objects[size_t(i)];
            const TLookupKey before = TLookupKey::of(record);
            record.Locked = locked;
            doc.Objects[size_t(i)] = std::move(record);
            doc.objectReplaced(i, before);
        }
        const auto& s = map_.SelectedObjects;
        if (std::find(s.begin(), s.end(), map_.CurrentIndex) != s.end()) {
            map_.EditObject(map_.CurrentIndex);
        }
        map_.SyncLinkedMaps();
    }
    map_.refreshPropertyFrame();
}

void TPlentorMenus::hostItem(const QString& Name) {
    map_.Gesture().ButtonDown = false;
    map_.SetSelectedObject(false);
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.Paint();
    // A handler may rebuild the menus, so the matching ones are taken first.
    std::vector<std::function<void(QObject*)>> handlers;
    for (const tQobMapMenu& saved : SavedUserItems) {
        if (saved.Name == Name && saved.OnClick) {
            handlers.push_back(saved.OnClick);
        }
    }
    for (const auto& handler : handlers) {
        handler(&map_);
    }
}
