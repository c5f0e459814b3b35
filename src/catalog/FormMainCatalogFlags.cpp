// Flags on the map at an address of a list: a note object beside the house, whose text holds
// the ids of the list's firms there.
#include "app/FormMain.h"
#include "catalog/FirmFlags.h"
#include "map/Plentor.h"

#include <cmath>

namespace FirmFlags {

// Counters 1 to 7 give distinct shifts in map units, and every other counter, 0 included, falls to
// (10, 10). For example, the third placement puts its flags at (0, 10) from the centre.
QPointF Offset(std::uint8_t counter) {
    switch (counter) {
    case 1:
        return {0, 0};
    case 2:
        return {10, 0};
    case 3:
        return {0, 10};
    case 4:
        return {-10, 0};
    case 5:
        return {0, -10};
    case 6:
        return {10, -10};
    case 7:
        return {-10, 10};
    default:
        return {10, 10};
    }
}

QString Icon(std::uint8_t counter) {
    // Counters outside 1 to 7 reuse icon "7", while their offset is the default (10, 10).
    return counter >= 1 && counter <= 7 ? QString::number(counter) : QStringLiteral("7");
}

} // namespace FirmFlags

// The address is "street#house"; with no '#' the whole text is the street and the house is empty.
// An address the map cannot find adds nothing.
void TFormMain::SetFlagAtAddress(const QString& Address, const QString& IdList) {
    const qsizetype hash = Address.indexOf(u'#');
    const QString street = hash < 0 ? Address : Address.left(hash);
    const QString house = hash < 0 ? QString() : Address.mid(hash + 1);
    const int first = Map->FindAddressLike(-1, QString(), street, house);
    if (first < 0) {
        return;
    }
    Map->EditObject(first);
    const TQOBMapObjectMem& o = Map->CurrentObject;
    const QPointF offset = FirmFlags::Offset(FlagPlacementCounter);
    // The flag sits at the centre of the first object found, half the frame's width from corner 0
    // and half its height from corner 0 to corner 3, shifted by this placement's offset.
    const float x = o.Frame[0].X + std::abs(o.Frame[1].X - o.Frame[0].X) / 2 + float(offset.x());
    const float y = o.Frame[0].Y + std::abs(o.Frame[3].Y - o.Frame[0].Y) / 2 + float(offset.y());
    Map->AppendObject();
    Map->CurrentObject.ObjectType = cZametka;
    Map->CurrentObject.Kind = FirmFlags::kFlagKind;
    Map->CurrentObject.Alpha = 255;
    Map->CurrentObject.Layer = FirmFlags::kFlagLayer;
    Map->SetZametka(TQOBMapZametka{x, y, FirmFlags::kLibrary, FirmFlags::Icon(FlagPlacementCounter), IdList});
    Map->PostObject();
}
