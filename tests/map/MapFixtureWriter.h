// Map files of every version from 1 to 14 for tests, written from a description of the map in
// the forms each version stores. It shares no code with the program's reader or writer, so the
// two check each other.
#pragma once

#include "map/MapObject.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Kept apart from the helpers of other test files in the same executable.
namespace mapfile {

struct FixtureMap {
    std::int32_t Version = 14;
    QByteArray Copyright = "fixture";
    QByteArray NameMap; // Windows-1251
    QByteArray CreatedBy;
    std::int32_t Carried557 = 0;
    std::uint8_t Carried561 = 0;
    std::int32_t Mashtab = 0;
    double Date = 0;
    std::optional<std::int32_t> ObjectCount; // the number of objects unless given
    std::int32_t NextId = 0;
    double Scale = 100; // stored from version 10 on
    float XWind = 0;
    float YWind = 0;
    std::vector<std::pair<std::int16_t, QByteArray>> Streets; // written in this order
    std::vector<std::pair<std::int16_t, QByteArray>> Towns;   // from version 9 on
    std::optional<std::int32_t> StreetCount;                  // the number of entries unless given
    std::optional<std::int32_t> TownCount;
    std::int32_t NextStreetId = 0;
    std::int32_t NextTownId = 0;
    // Objects as memory holds them today; each is written in the version's own forms. Texts and
    // notes of the oldest forms are taken from their blocks, ellipses of old versions are stored
    // by two corners, and a bitmap before version 12 is stored as a bare 42-byte block.
    TQobMapList Objects;
};

QByteArray writeFixture(const FixtureMap& map);

// One object in the forms of `version`, a group's children after it.
QByteArray writeFixtureObject(int version, const TQOBMapObjectMem& object);

// Files of a small red picture.
QByteArray tinyBmp();
QByteArray tinyJpeg();

} // namespace mapfile
