// The object store: the edit buffer (append, edit, post, clone) and the list operations
// (delete, re-order, group, ungroup, clear, selection).
#include "map/PlentorCore.h"

#include "map/ShapeTransform.h"
#include "platform/Cp1251.h"

#include <algorithm>

namespace {

// Cuts the blocks loose from a record whose blocks now belong to another record.
void detachBlocks(TQOBMapObjectMem& record) {
    // Resets the pointers and clears both flags together, so HasAddress and HasExtra never claim a
    // block the record no longer holds; setAddressFromBuffer and postNewObject test the flag and
    // the pointer together.
    record.Data.reset();
    record.Address.reset();
    record.Extra.reset();
    record.HasAddress = 0;
    record.HasExtra = 0;
}

} // namespace

// True when the buffer has no nodes or bytes (Count 0), or is a text whose block is missing or
// unpacks to empty text. PostObject then stores nothing, but still widens the extent and fires its
// events.
bool TPlentorCore::postsNothing(const TQOBMapObjectMem& Buffer) {
    return Buffer.Count == 0 || (Buffer.ObjectType == cText &&
                                 (!Buffer.Data || unpackTextBlock(Buffer.Data->Block).Text.isEmpty()));
}

// Starts a new, unposted object in the buffer. No object is stored until PostObject.
void TPlentorCore::AppendObject() {
    CurrentObject = TQOBMapObjectMem();
    // NextId is only read here. postNewObject advances it, so two appends without a post give the
    // same id.
    CurrentObject.ID = document_->Header.NextId;
    CurrentObject.Count = 0;
    // One past the last object. PostObject's validIndex check fails for it, so the post appends
    // instead of replacing.
    CurrentIndex = ObjectCount();
    CurrentObject.HasAddress = 0;
    CurrentAddress = TAdres();
    CurrentObject.Locked = 0;
    CurrentObject.Pen = DefaultPen;
    CurrentObject.Brush = DefaultBrush;
    CurrentObject.Alpha = 255;
    CurrentObject.ObjectType = objectTypeForTool(Instrument());
    EditActive = true;
    RedrawPending = true;
    fire(OnAfterAppendObject);
}

void TPlentorCore::EditObject(int Index) {
    const TQOBMapObjectMem* object = objectAt(Index);
    if (!object) {
        return;
    }
    CurrentIndex = Index;
    // Edits work on this copy until PostObject writes it back at CurrentIndex. An invalid index
    // leaves the buffer and EditActive as they were.
    CurrentObject = *object;
    CurrentText = TQOBMapText();
    if (CurrentObject.ObjectType == cText) {
        GetObjectText(CurrentObject, CurrentText);
    }
    GetObjectAddress(CurrentObject, CurrentAddress);
    // House numbers are cut to their first 12 characters, so a 15-character value keeps 12.
    CurrentAddress.House = CurrentAddress.House.left(12);
    CurrentAddress.House1 = CurrentAddress.House1.left(12);
    EditActive = true;
}

// If town and both streets are blank after trimming, the object loses its address. Otherwise names
// become ids through AddTown and AddStreet, and house numbers are stored CP1251-encoded.
void TPlentorCore::setAddressFromBuffer() {
    TAdres& a = CurrentAddress;
    if (a.Town.trimmed().isEmpty() && a.Street.trimmed().isEmpty() && a.Street1.trimmed().isEmpty()) {
        CurrentObject.Address.reset();
        CurrentObject.HasAddress = 0;
        return;
    }
    // A held block flagged 1 is reused and written in place. Because the buffer may share it with
    // the stored record, PostObject reads the stored lookup key before calling this.
    if (!CurrentObject.Address || CurrentObject.HasAddress != 1) {
        CurrentObject.Address = std::make_shared<TAddressBlock>();
    }
    // Only a second street given: it moves to the first slot. Example: Street blank, Street1
    // "Main", House1 "5" gives Street "Main", House "5", and an empty second pair.
    if (a.Street.trimmed().isEmpty() && !a.Street1.trimmed().isEmpty()) {
        a.Street = a.Street1;
        a.House = a.House1;
        a.Street1.clear();
        a.House1.clear();
    }
    CurrentObject.HasAddress = 1;
    TAddressBlock& block = *CurrentObject.Address;
    block.TownId = static_cast<std::int16_t>(AddTown(a.Town));
    block.StreetId = static_cast<std::int16_t>(AddStreet(a.Street));
    block.House.assign(Cp1251::encode(a.House.trimmed()));
    if (!a.Street1.trimmed().isEmpty()) {
        block.Street1Id = static_cast<std::int16_t>(AddStreet(a.Street1));
        block.House1.assign(Cp1251::encode(a.House1.trimmed()));
    } else {
        // -1 marks no second street, and the second house number is emptied with it.
        block.Street1Id = -1;
        block.House1.assign({});
    }
}

// Appends the buffer as a new stored object. Called by PostObject after the bounds and address are
// written.
void TPlentorCore::postNewObject() {
    TMapDocument& doc = *document_;
    CurrentIndex = ObjectCount();
    TQOBMapObjectMem& o = CurrentObject;
    if (o.ObjectType == cText || o.ObjectType == cZametka) {
        o.Center = o.Frame[0];
    } else {
        // Other shapes are centred on their frame. Frame[0] (10,20) and Frame[2] (30,60) give a
        // centre of (20,40).
        o.Center = {o.Frame[0].X + std::abs(o.Frame[0].X - o.Frame[2].X) / 2,
                    o.Frame[0].Y + std::abs(o.Frame[0].Y - o.Frame[2].Y) / 2};
    }
    doc.Objects.push_back(o);
    doc.objectAppended(CurrentIndex);
    doc.Index.AddObject(CurrentIndex);
    // Advanced only now, after the object that took the old value from AppendObject is stored.
    ++doc.Header.NextId;
    SaveUndo(CurrentIndex, opUndoAppend);
    // The stored object keeps these blocks; the buffer gets copies so later edits of its address
    // or extra bytes do not reach the stored object unposted.
    if (o.HasAddress == 1 && o.Address) {
        o.Address = std::make_shared<TAddressBlock>(*o.Address);
    }
    if (o.HasExtra == 1 && o.Extra) {
        o.Extra = std::make_shared<TExtraBlock>(*o.Extra);
    }
}

void TPlentorCore::PostObject() {
    if (!EditActive) {
        ShowError(kNoObjectInBuffer);
        return;
    }
    fire(OnBeforePostObject);
    if (!postsNothing(CurrentObject)) {
        TMapDocument& doc = *document_;
        const bool existing = doc.validIndex(CurrentIndex);
        // Read before CalcBufferBounds changes the frame, so the index drops the object from the
        // cells it was in, not the ones it moves to.
        const TCellRange oldCells = existing ? doc.Index.ObjectCells(CurrentIndex) : TCellRange();
        // Taken before the address is written: the buffer may share the stored address block.
        const TLookupKey before = existing ? TLookupKey::of(doc.Objects[size_t(CurrentIndex)]) : TLookupKey();
        CalcBufferBounds();
        setAddressFromBuffer();
        if (!existing) {
            postNewObject();
        } else {
            doc.Index.RemoveObject(oldCells, CurrentIndex);
            doc.Objects[size_t(CurrentIndex)] = CurrentObject;
            doc.objectReplaced(CurrentIndex, before);
            doc.Index.AddObject(CurrentIndex);
        }
        SyncLinkedMaps();
    }
    ExtendExtent(CurrentObject.Frame[0], CurrentObject.Frame[2]);
    RedrawPending = true;
    fire(OnAfterPostObject);
}

// Example: NextId 50 and a group of two children gives the top record 50 and the children 51 and
// 52 (grandchildren are numbered depth-first). The counter ends at 52, and the post raises it to
// 53.
TQOBMapObjectMem TPlentorCore::CopyObjectMoved(const TQOBMapObjectMem& Record, float DX, float DY) {
    TQOBMapObjectMem copy = Record.deepCopy();
    // The top record takes the counter's value, which its post then advances; every child takes
    // a further id, so the counter ends past all of them.
    std::int32_t& counter = document_->Header.NextId;
    copy.ID = counter;
    std::function<void(TQOBMapObjectMem&)> move = [&](TQOBMapObjectMem& o) {
        offsetShapeData(o, DX, DY);
        o.Center.X += DX;
        o.Center.Y += DY;
        if (TQobMapList* children = o.mutableChildren()) {
            for (TQOBMapObjectMem& child : *children) {
                child.ID = ++counter;
                move(child);
            }
        }
    };
    move(copy);
    return copy;
}

void TPlentorCore::CloneObject(int DX, int DY) {
    if (!EditActive) {
        ShowError(kNoObjectInBuffer);
        return;
    }
    // Kept before AppendObject, which resets the buffer.
    const TQOBMapObjectMem kept = CurrentObject;
    // Turns the offset into map units by the scale. DX 10 at Scale 200 gives dx 5.
    const float dx = float(DX * 100.0 / Scale());
    const float dy = float(DY * 100.0 / Scale());
    AppendObject();
    CurrentObject = CopyObjectMoved(kept, dx, dy);
    // Without this, PostObject's setAddressFromBuffer would find the blank address AppendObject
    // left and strip the copy's address.
    GetObjectAddress(CurrentObject, CurrentAddress);
    PostObject();
    RedrawPending = true;
}

// RecalcExtent false lets GroupObjects and UngroupObject delete without recomputing the extent.
// Both hooks get a copy taken before removal.
void TPlentorCore::DeleteObject(int Index, bool RecalcExtent) {
    TMapDocument& doc = *document_;
    if (!doc.validIndex(Index) || lockedForEdit(doc.Objects[size_t(Index)])) {
        return;
    }
    const TQOBMapObjectMem copy = doc.Objects[size_t(Index)];
    if (OnBeforeDelete) {
        OnBeforeDelete(copy);
    }
    // Read the cells while the index still numbers the object at Index. Then renumber its
    // followers before the list entry is erased.
    doc.Index.RemoveObject(doc.Index.ObjectCells(Index), Index);
    // The last object has no followers whose index would move up.
    if (Index < ObjectCount() - 1) {
        doc.Index.ShiftDown(Index);
    }
    RemoveObject(doc.Objects, Index);
    doc.Draw.removed(Index);
    doc.objectsChanged();
    blinkObjectDeleted(Index);
    followObjectIndex(Index, -1);
    SetSelectedObject(false);
    SelectedObjects.clear();
    if (RecalcExtent) {
        CalcExtent();
    }
    // Clamped to the new last index. Deleting the only object leaves -1.
    if (CurrentIndex >= ObjectCount()) {
        CurrentIndex = ObjectCount() - 1;
    }
    RedrawPending = true;
    EditActive = false;
    if (OnAfterDelete) {
        OnAfterDelete(copy);
    }
    SyncLinkedMaps();
}

// Moves the object to the end of the list, and every follower moves down one. Example: with five
// objects, Index 1 gives the order 0,2,3,4,1.
void TPlentorCore::BringObjectToFront(int Index) {
    TMapDocument& doc = *document_;
    if (!EditActive || !doc.validIndex(Index) || lockedForEdit(doc.Objects[size_t(Index)])) {
        return;
    }
    doc.Index.RemoveObject(doc.Index.ObjectCells(Index), Index);
    doc.Index.ShiftDown(Index);
    const auto it = doc.Objects.begin() + Index;
    std::rotate(it, it + 1, doc.Objects.end());
    doc.Draw.moved(Index, ObjectCount() - 1);
    doc.objectsChanged();
    doc.Index.AddObject(ObjectCount() - 1);
    blinkObjectMoved(Index, ObjectCount() - 1);
    followObjectIndex(Index, ObjectCount() - 1);
    RedrawPending = true;
}

// Moves the object to the start of the list. Example: with five objects, Index 3 gives 3,0,1,2,4.
// Objects before it move up one, and objects after it keep their index.
void TPlentorCore::SendObjectToBack(int Index) {
    TMapDocument& doc = *document_;
    if (!EditActive || !doc.validIndex(Index) || lockedForEdit(doc.Objects[size_t(Index)])) {
        return;
    }
    doc.Index.RemoveObject(doc.Index.ObjectCells(Index), Index);
    doc.Index.ShiftDown(Index + 1);
    doc.Index.ShiftUp(0);
    const auto it = doc.Objects.begin() + Index;
    std::rotate(doc.Objects.begin(), it, it + 1);
    doc.Draw.moved(Index, 0);
    doc.objectsChanged();
    doc.Index.AddObject(0);
    blinkObjectMoved(Index, 0);
    followObjectIndex(Index, 0);
    RedrawPending = true;
}

void TPlentorCore::GroupObjects(const std::vector<int>& Indexes) {
    TMapDocument& doc = *document_;
    // Each valid, unlocked object once, in ascending order.
    std::vector<int> members;
    for (int i : Indexes) {
        if (doc.validIndex(i) && !lockedForEdit(doc.Objects[size_t(i)])) {
            members.push_back(i);
        }
    }
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    // Example: {5,2,5,99} with 99 invalid becomes {2,5}. Fewer than two members leaves the map
    // unchanged.
    if (members.size() < 2) {
        return;
    }
    UndoArmed = true;
    // Saved before any member is changed or removed.
    SaveUndoList(members, opUndoGroup);

    // AppendObject puts the group at the end, after every member, so the members keep their
    // indexes until they are deleted below.
    AppendObject();
    CurrentObject.ObjectType = cGroup;
    CurrentObject.Count = static_cast<std::int32_t>(members.size());
    CurrentObject.Data = std::make_shared<TShapeData>();
    for (int i : members) {
        TQOBMapObjectMem& stored = doc.Objects[size_t(i)];
        CurrentObject.Data->Children.push_back(stored);
        // The group's child now carries the blocks. The stored member is about to be deleted, and
        // DeleteObject's hooks see it without them.
        detachBlocks(stored);
    }
    PostObject();

    // Deleting one by one with the index on would renumber it per object; rebuild it once instead.
    const bool indexOn = doc.Index.enabled();
    doc.Index.Enable(false);
    // Highest index first, so each delete leaves the lower members where they are. Deleting 2
    // before 5 would move 5 to 4.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        DeleteObject(*it, false);
    }
    SelectedObjects.clear();
    doc.Index.Enable(indexOn);
    RedrawPending = true;
}

// Children are appended after every object. Example: a group at 2 among 4 objects with two
// children puts them at 4 and 5, records undo for {2,4,5}, and after the group is deleted they sit
// at 3 and 4.
void TPlentorCore::UngroupObject() {
    TMapDocument& doc = *document_;
    if (!EditActive || CurrentObject.ObjectType != cGroup || lockedForEdit(CurrentObject) ||
        !CurrentObject.Data) {
        return;
    }
    const bool indexOn = doc.Index.enabled();
    doc.Index.Enable(false);
    const int groupIndex = CurrentIndex;
    TQobMapList& children = CurrentObject.Data->Children;
    std::vector<int> undoIndexes{groupIndex};
    for (const TQOBMapObjectMem& child : children) {
        undoIndexes.push_back(ObjectCount());
        doc.Objects.push_back(child);
        doc.Draw.appended(ObjectCount() - 1);
    }
    doc.objectsChanged();
    UndoArmed = true;
    SaveUndoList(undoIndexes, opUndoUngroup);
    for (TQOBMapObjectMem& child : children) {
        // The appended copies now carry these blocks. This cuts them from the buffer's group,
        // whose data may be shared with the stored group being deleted.
        detachBlocks(child);
    }
    DeleteObject(groupIndex, false);
    doc.Index.Enable(indexOn);
    SetSelectedObject(false);
    RedrawPending = true;
}

void TPlentorCore::ClearMap() {
    TMapDocument& doc = *document_;
    // Nothing of the old map may blink or be drawn from lists that name its objects.
    blinkObjects_.clear();
    ++blinkVersion_;
    layerLists_.clear();
    FoundObjects.clear();
    doc.Index.Clear();
    // The large tables go first: freed after the objects' many small blocks, each would make the
    // allocator sweep all of those at once.
    doc.Draw.clear();
    doc.Objects.clear();
    doc.objectsChanged();
    ClearUndo();
    doc.Streets.clear();
    doc.Towns.clear();
    // New towns and streets are numbered from 0 again.
    doc.Streets.NextId = 0;
    doc.Towns.NextId = 0;
    doc.Header = TMapHeader();
    doc.Extent = TMapExtent();
    xWind_ = 0;
    yWind_ = 0;
    CurrentObject = TQOBMapObjectMem();
    SetSelectedObject(false);
    EditActive = false;
    SelectedObjects.clear();
    // Scale 100 and a zero window origin put the view back at its start for the empty map.
    SetScale(100);
    RedrawPending = true;
    viewChanged(true);
    SyncLinkedMaps();
}

// Adds an index only once; a linear search over the selection finds duplicates.
void TPlentorCore::AddToSelection(int Index) {
    if (std::find(SelectedObjects.begin(), SelectedObjects.end(), Index) == SelectedObjects.end()) {
        SelectedObjects.push_back(Index);
    }
}

// Removes the index if selected, otherwise adds it, so two calls cancel out.
void TPlentorCore::ToggleSelection(int Index) {
    const auto it = std::find(SelectedObjects.begin(), SelectedObjects.end(), Index);
    if (it != SelectedObjects.end()) {
        SelectedObjects.erase(it);
    } else {
        SelectedObjects.push_back(Index);
    }
}

void TPlentorCore::AddRecordCopy(TQobMapList& List, const TQOBMapObjectMem& Record) {
    List.push_back(Record);
}

// In range replaces. Any index at or past the end appends, so Index 10 on a 3-record list lands at
// 3. Negative indexes are ignored.
void TPlentorCore::PutRecord(TQobMapList& List, int Index, const TQOBMapObjectMem& Record) {
    if (Index >= 0 && Index < int(List.size())) {
        List[size_t(Index)] = Record;
    } else if (Index >= int(List.size())) {
        List.push_back(Record);
    }
}

// On false, Record is left as it was.
bool TPlentorCore::GetRecord(const TQobMapList& List, int Index, TQOBMapObjectMem& Record) {
    if (Index < 0 || Index >= int(List.size())) {
        return false;
    }
    Record = List[size_t(Index)];
    return true;
}

// Only erases the list entry. DeleteObject handles the spatial index, draw lists and hooks around
// this call.
void TPlentorCore::RemoveObject(TQobMapList& List, int Index) {
    if (Index >= 0 && Index < int(List.size())) {
        List.erase(List.begin() + Index);
    }
}
