// The kinds of city map objects the catalogue and the main window give behaviour to, and the
// display name of a kind. Every other file names kinds by these constants.
#pragma once

#include <QString>
#include <QStringList>

namespace MapKind {
inline constexpr int RailwayStation = 16;
inline constexpr int Route = 29; // one object per direction of a city route, id = direction id
inline constexpr int Stop = 36;  // id = stop id
inline constexpr int Monument = 40;
inline constexpr int Square = 43;
inline constexpr int Entertainment = 47;
inline constexpr int District = 48; // id = district id of the district table
inline constexpr int BuildingSite = 55;
inline constexpr int StreetLine = 58;
inline constexpr int PrivateHouse = 61;
inline constexpr int LogoAlways = 63;
inline constexpr int LogoAboveScale = 64; // shown only above scale 11
inline constexpr int Note = 65;
inline constexpr int FirmFlag = 66;
inline constexpr int AtOrBelowSwitch = 67; // shown only at or below the layer switch scale
inline constexpr int AboveSwitch = 68;     // shown only above it
inline constexpr int Metro = 73;
inline constexpr int Settlement = 75;
inline constexpr int Zoo = 76;
inline constexpr int Coverage = 84;  // mobile coverage zones, hidden after loading
inline constexpr int FirmsFrom = 85; // this kind and all above: objects with firms
inline constexpr int ArrowsA = 88;   // traffic direction arrows
inline constexpr int ArrowsB = 89;
inline constexpr int HiddenAfterLoad = 93;
// Kinds 0 to this one have a display name.
inline constexpr int LastNamed = 66;

// Kinds whose click lists something even without an address.
bool IsListKind(int kind);
} // namespace MapKind

// The display name of a kind from the names list (line i naming kind i); empty for a kind the
// list does not name.
QString MapKindName(const QStringList& names, int kind);
