// Flags on the map at an address of a list: a note object beside the house, whose text holds
// the ids of the list's firms there.
#include "catalog/FirmLists.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/FirmFlags.h"
#include "map/Plentor.h"

#include <QCoreApplication>

#include <cmath>

namespace FirmFlags {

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
    return counter >= 1 && counter <= 7 ? QString::number(counter) : QStringLiteral("7");
}

} // namespace FirmFlags

void TFirmLists::SetFlagAtAddress(const QString& Address, const QString& IdList) {
    const qsizetype hash = Address.indexOf(u'#');
    const QString street = hash < 0 ? Address : Address.left(hash);
    const QString house = hash < 0 ? QString() : Address.mid(hash + 1);
    const int first = map_.FindAddressLike(-1, QString(), street, house);
    if (first < 0) {
        return;
    }
    map_.EditObject(first);
    const TQOBMapObjectMem& o = map_.CurrentObject;
    const QPointF offset = FirmFlags::Offset(FlagPlacementCounter);
    const float x = o.Frame[0].X + std::abs(o.Frame[1].X - o.Frame[0].X) / 2 + float(offset.x());
    const float y = o.Frame[0].Y + std::abs(o.Frame[3].Y - o.Frame[0].Y) / 2 + float(offset.y());
    map_.AppendObject();
    map_.CurrentObject.ObjectType = cZametka;
    map_.CurrentObject.Kind = FirmFlags::kFlagKind;
    map_.CurrentObject.Alpha = 255;
    map_.CurrentObject.Layer = FirmFlags::kFlagLayer;
    map_.SetZametka(TQOBMapZametka{x, y, FirmFlags::kLibrary, FirmFlags::Icon(FlagPlacementCounter), IdList});
    map_.PostObject();
}

void TFirmLists::placeFirmFlags(int FirmId) {
    LastListedObjectId = -1;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SpAdressOnMapCatalog.clear();
    for (const auto& [street, house] : catalogData().firmAddresses(FirmId)) {
        SpAdressOnMapCatalog.push_back({(street + u'#' + house).left(FirmFlags::kAddressLength),
                                        QString::number(FirmId) + QStringLiteral(", ")});
    }
    for (const TSpAdressOnMap& entry : SpAdressOnMapCatalog) {
        SetFlagAtAddress(entry.Address, entry.IdList);
    }
    ++FlagPlacementCounter;
    host_.enableFirmFlagsHiding(true);
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.update();
}

void TFirmLists::Button_SpisHideClick() {
    host_.showWaiting(true);
    // Every flag goes, whichever list or card link put it there.
    for (int i = 0; i < map_.ObjectCount();) {
        if (map_.Objects()[std::size_t(i)].Kind == FirmFlags::kFlagKind) {
            map_.DeleteObject(i, false);
        } else {
            ++i;
        }
    }
    map_.CalcExtent();
    FlagPlacementCounter = 1;
    host_.showWaiting(false);
    host_.enableFirmFlagsHiding(false);
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.update();
}
