// The railway stations a module shows on its extra page: names with the map object ids of its own
// map, kept in the module's settings.
#pragma once

#include <QString>

#include <vector>

class IniFile;

struct TStation {
    QString Name;
    int MapId = 0;

    friend bool operator==(const TStation&, const TStation&) = default;
};

// The "[stations]" section of the module's settings, each key a station's name and its value the
// id of the station's object on the module's map; a value that is no positive integer is left
// out. A module without the section has none, except "Красноярск", whose stations were fixed with
// the program before modules named their own.
std::vector<TStation> StationsOf(const IniFile& Settings, const QString& ModuleName);
