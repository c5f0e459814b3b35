// Linked maps: a control that shows another control's map, and the push of changes between them.
#include "map/PlentorCore.h"

#include <algorithm>

void TPlentorCore::AddLinkedMap(TPlentorCore* Map) {
    if (Map && std::find(linkedMaps_.begin(), linkedMaps_.end(), Map) == linkedMaps_.end()) {
        linkedMaps_.push_back(Map);
    }
}

void TPlentorCore::RemoveLinkedMap(TPlentorCore* Map) {
    std::erase(linkedMaps_, Map);
}

void TPlentorCore::SetMainPlentor(TPlentorCore* M) {
    if (M == this || M == mainPlentor_) {
        return;
    }
    if (mainPlentor_) {
        mainPlentor_->RemoveLinkedMap(this);
    }
    mainPlentor_ = M;
    if (M) {
        M->AddLinkedMap(this);
        document_ = M->document_;
        SyncLinkedMaps();
    } else {
        document_ = ownDocument_;
    }
    // The buffer may name an object of the other document.
    EditActive = false;
    SelectedObjects.clear();
    FoundObjects.clear();
    RedrawPending = true;
    viewChanged(true);
}

void TPlentorCore::pushTo(TPlentorCore& other, bool withTown) {
    other.RedrawPending = true;
    if (other.CurrentIndex == CurrentIndex) {
        other.CurrentObject = CurrentObject;
        other.CurrentText = CurrentText;
        // The whole address goes along, so a later post from the other control writes no mixture.
        const QString otherTown = other.CurrentAddress.Town;
        other.CurrentAddress = CurrentAddress;
        if (!withTown) {
            other.CurrentAddress.Town = otherTown;
        }
    }
    other.viewChanged(true);
    other.SyncLinkedMaps();
}

void TPlentorCore::SyncLinkedMaps() {
    if (syncBusy_) {
        return;
    }
    struct Busy {
        bool& flag;
        explicit Busy(bool& f)
            : flag(f) {
            flag = true;
        }
        ~Busy() { flag = false; }
    } busy(syncBusy_);
    if (mainPlentor_) {
        pushTo(*mainPlentor_, false);
    }
    const std::vector<TPlentorCore*> linked = linkedMaps_;
    for (TPlentorCore* map : linked) {
        pushTo(*map, true);
    }
}
