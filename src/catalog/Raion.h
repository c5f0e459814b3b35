// A district of the open module as the loader reads it from the catalogue: its name and the id of
// its map object.
#pragma once

#include <QString>

struct TRaion {
    QString Name;
    int MapId = -1;
};
