// The pictograms of the icon libraries the program ships: symbols drawn with QPainter on badges,
// 32 x 32 pixels on the see-through key colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Cyan, the key colour of every shipped library ($00FFFF00 as a TColor).
inline constexpr std::uint32_t kIconKey = 0x00FFFF;

struct NamedIcon {
    QString Name;
    QImage Image;
};

// The built-in library: 62 icons named "0" to "61".
std::vector<NamedIcon> defaultIcons();
// The note library: "ZAM1.BMP" to "ZAM30.BMP", then "SwimingHo.bmp", "Swiming.bmp", "Boat.bmp".
std::vector<NamedIcon> noteIcons();
// Firm flags "1" to "7", each a flag of its own colour with its number.
std::vector<NamedIcon> flagIcons();
