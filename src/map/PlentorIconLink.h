// The map window's link to a host's icon set: the set tells the map when it goes away, and the
// map falls back on its built-in set.
#pragma once

#include "map/Plentor.h"
#include "map/QobIcon.h"

struct TPlentor::IconLink : TQobIconLink {
    explicit IconLink(TPlentor& map)
        : Map(map) {}
    void IconSetDestroyed(TQobIcon*) override { Map.SetQobMapIcon(nullptr); }
    TPlentor& Map;
};
