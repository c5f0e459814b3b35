// Flags on the map that show where the firms of a list are: one note object per house, whose
// text is the ids of the list's firms at that house. Each placement of a set of flags is offset
// from the one before and has a picture of its own.
#pragma once

#include <QPointF>
#include <QString>

#include <cstdint>

// One address of a list: street + "#" + house (at most 50 characters) and the ids of the list's
// firms there, each followed by ", ".
struct TSpAdressOnMap {
    QString Address;
    QString IdList;
};

namespace FirmFlags {

inline constexpr int kFlagLayer = 57;
inline constexpr int kAddressLength = 50;
// A list is shown on the map while at most this many objects were added since the map was
// loaded, and when it holds at most this many firms.
inline constexpr int kAddedObjectLimit = 600;
inline constexpr int kFirmLimit = 400;
inline const QString kLibrary = QStringLiteral("DEFLIB");

// The offset (map units) and the icon of the flags of placement `counter`.
QPointF Offset(std::uint8_t counter);
QString Icon(std::uint8_t counter);
// The digits after the first ":" of Text (of all of it without one) read as a number; 0 without.
int NumberAfterColon(const QString& Text);

} // namespace FirmFlags
