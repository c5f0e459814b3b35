// A network's houses shown on the map.
#include "mapui/MapHighlights.h"

#include "map/Plentor.h"
#include "mapui/MapPopup.h"

#include <QAction>

void TMapHighlights::ShowNetworkHouses(const std::vector<int>& Ids, TColor Color) {
    // The paint handler asks for every object drawn: a hash set answers at once.
    HighlightedLanObjects = std::unordered_set<int>(Ids.begin(), Ids.end());
    HighlightedLanColor = Color;
    LanDisplayOn = true;
    std::vector<int> found;
    found.reserve(Ids.size());
    for (const int id : Ids) {
        const int index = map_.FindObjectById(id);
        if (index >= 0) {
            found.push_back(index);
        }
    }
    // A network none of whose houses is on the map leaves the view where it is.
    if (!found.empty()) {
        map_.ShowObjects(found, -1);
    }
    popup_.N_PopMap_HideLan->setEnabled(true);
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.update();
}
