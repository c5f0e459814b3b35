// Undo recording: armed steps with deep copies of the objects concerned, bounded by UndoLevels.
// The history is kept for the host; the control itself plays nothing back.
#include "map/PlentorCore.h"

void TPlentorCore::SaveUndo(int Index, int Operation) {
    if (!UndoArmed || Index < 0 || Index >= ObjectCount()) {
        return;
    }
    PushUndoOne(Index, Operation);
    if (OnUndoAction) {
        OnUndoAction(!UndoHistory.empty());
    }
    UndoArmed = false;
}

void TPlentorCore::SaveUndoList(const std::vector<int>& Indexes, int Operation) {
    if (!UndoArmed) {
        return;
    }
    PushUndo(Indexes, Operation);
    if (OnUndoAction) {
        OnUndoAction(!UndoHistory.empty());
    }
    UndoArmed = false;
}

void TPlentorCore::PushUndo(const std::vector<int>& Indexes, int Operation) {
    const int levels = options_.UndoLevels();
    if (levels <= 0) {
        ClearUndo();
        return;
    }
    if (int(UndoHistory.size()) >= levels) {
        UndoHistory.erase(UndoHistory.begin(),
                          UndoHistory.begin() + (int(UndoHistory.size()) - (levels - 1)));
    }
    TOperationUndo step;
    step.Operation = Operation;
    step.Indexes = Indexes;
    step.Objects.reserve(Indexes.size());
    for (int i : Indexes) {
        // An index past the list (a child appended later by an ungroup) has no copy yet.
        if (document_->validIndex(i)) {
            step.Objects.push_back(document_->Objects[size_t(i)].deepCopy());
        }
    }
    UndoHistory.push_back(std::move(step));
}

void TPlentorCore::FreeUndoStep(int I) {
    if (I >= 0 && I < int(UndoHistory.size())) {
        UndoHistory[size_t(I)].Indexes.clear();
        UndoHistory[size_t(I)].Objects.clear();
    }
}

void TPlentorCore::ClearUndo() {
    UndoHistory.clear();
    if (OnUndoAction) {
        OnUndoAction(false);
    }
}
