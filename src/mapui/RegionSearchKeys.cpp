// The keys of the region search's boxes and their drop-downs, each box's own name drop-down:
// Down and Up into an open list, Tab completing from it, the two characters that become blanks,
// Enter searching in the box and choosing in the list.
#include "mapui/RegionSearch.h"

#include "catalog/NameDropDown.h"

#include <QLineEdit>

TNameDropDown& TRegionSearch::keysOf(QLineEdit* Box) const {
    for (TNameDropDown* keys : keys_) {
        if (keys->box() == Box) {
            return *keys;
        }
    }
    return *keys_[0];
}

bool TRegionSearch::RegionFindKeyDown(QLineEdit* Box, QCompleter* /*DropDown*/, QTimer* /*Opener*/, int Key) {
    return keysOf(Box).BoxKeyDown(Key);
}

bool TRegionSearch::RegionFindKeyPress(QLineEdit* Box, int Key, const QString& Typed) {
    return keysOf(Box).BoxKeyPress(Key, Typed);
}

void TRegionSearch::ComboBox5KeyPress(QLineEdit* Box, QCompleter* /*DropDown*/, QTimer* /*Opener*/, int Key) {
    keysOf(Box).ListKeyPress(Key);
}

void TRegionSearch::ComboBox5KeyUp(QLineEdit* Box, QCompleter* /*DropDown*/, QTimer* /*Opener*/, int Key) {
    keysOf(Box).ListKeyUp(Key);
}

void TRegionSearch::ComboBox5Select(QLineEdit* Box, QTimer* /*Opener*/, const QString& Name) {
    keysOf(Box).Select(Name);
}
