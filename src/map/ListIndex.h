// Following an index of the object list through a change of the list.
#pragma once

// Where Index points after the object at From moved to To, or left the list (To < 0): the moved
// object's new place, -1 for the one that left, and the others shifted past the gap.
inline int followListIndex(int Index, int From, int To) {
    if (Index == From) {
        return To < 0 ? -1 : To;
    }
    if (To < 0) {
        return Index > From ? Index - 1 : Index;
    }
    if (From < To && Index > From && Index <= To) {
        return Index - 1;
    }
    if (To < From && Index >= To && Index < From) {
        return Index + 1;
    }
    return Index;
}
