// Flags on the map at the addresses of a list: a note object beside each house, whose text holds
// the ids of the list's firms there; placing them for the shown list, and taking them all away.
#include "catalog/FirmLists.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmFlags.h"
#include "catalog/FirmList.h"
#include "catalog/LangMessages.h"
#include "catalog/MapKinds.h"
#include "catalog/ModuleSession.h"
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

int NumberAfterColon(const QString& Text) {
    const qsizetype colon = Text.indexOf(u':');
    QString digits;
    for (const QChar c : Text.mid(colon + 1)) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : 0;
}

} // namespace FirmFlags

namespace {

// The addresses of the firms, each with the ids of the firms there, from one query: street and
// house compared without regard to case, as the catalogue compares them.
std::optional<std::vector<TSpAdressOnMap>> listAddresses(SqlConnection& catalogue,
                                                         const std::vector<int>& ids, QString& error) {
    SqlQuery q(catalogue);
    q.setSql(QStringLiteral("SELECT Ulica, Dom, IDF FROM baseAdress WHERE IDF IN (") + sqlIdList(ids, 0) +
             QStringLiteral(") ORDER BY Ulica COLLATE UNOCASE, Dom COLLATE UNOCASE, rowid"));
    if (!q.open()) {
        error = q.errorString();
        return std::nullopt;
    }
    std::vector<TSpAdressOnMap> out;
    QString street, house;
    std::vector<int> here;
    for (; !q.eof(); q.next()) {
        const QString s = q.fieldAt(0).asString();
        const QString h = q.fieldAt(1).asString();
        const int id = q.fieldAt(2).asInteger();
        if (out.empty() || s.compare(street, Qt::CaseInsensitive) != 0 ||
            h.compare(house, Qt::CaseInsensitive) != 0) {
            street = s;
            house = h;
            here.clear();
            out.push_back({(s + u'#' + h).left(FirmFlags::kAddressLength), QString()});
        }
        // A firm with two offices in one house is listed once.
        if (std::find(here.begin(), here.end(), id) == here.end()) {
            here.push_back(id);
            out.back().IdList += QString::number(id) + QStringLiteral(", ");
        }
    }
    return out;
}

} // namespace

std::optional<QPointF> TFirmLists::flagPosition(const QString& Address) {
    const qsizetype hash = Address.indexOf(u'#');
    const QString street = hash < 0 ? Address : Address.left(hash);
    const QString house = hash < 0 ? QString() : Address.mid(hash + 1);
    const int first = map_.FindAddressLike(-1, QString(), street, house);
    if (first < 0) {
        return std::nullopt;
    }
    const TQOBMapObjectMem& o = map_.Objects()[std::size_t(first)];
    const QPointF offset = FirmFlags::Offset(FlagPlacementCounter);
    return QPointF(o.Frame[0].X + std::abs(o.Frame[1].X - o.Frame[0].X) / 2 + offset.x(),
                   o.Frame[0].Y + std::abs(o.Frame[3].Y - o.Frame[0].Y) / 2 + offset.y());
}

void TFirmLists::appendFlag(QPointF At, const QString& IdList) {
    map_.AppendObject();
    map_.CurrentObject.ObjectType = cZametka;
    map_.CurrentObject.Kind = MapKind::FirmFlag;
    map_.CurrentObject.Alpha = 255;
    map_.CurrentObject.Layer = FirmFlags::kFlagLayer;
    map_.SetZametka(TQOBMapZametka{float(At.x()), float(At.y()), FirmFlags::kLibrary,
                                   FirmFlags::Icon(FlagPlacementCounter), IdList});
    map_.PostObject();
}

void TFirmLists::SetFlagAtAddress(const QString& Address, const QString& IdList) {
    if (const std::optional<QPointF> at = flagPosition(Address)) {
        appendFlag(*at, IdList);
    }
}

void TFirmLists::placeFlags(const std::vector<TSpAdressOnMap>& Addresses) {
    // Every house is found before the first flag goes on the map: an added object makes the map
    // build its street lookup anew.
    std::vector<std::pair<QPointF, QString>> flags;
    flags.reserve(Addresses.size());
    for (const TSpAdressOnMap& entry : Addresses) {
        if (const std::optional<QPointF> at = flagPosition(entry.Address)) {
            flags.emplace_back(*at, entry.IdList);
        }
    }
    for (const auto& [at, ids] : flags) {
        appendFlag(at, ids);
    }
    ++FlagPlacementCounter;
    emit firmFlagsShown(true);
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.update();
}

void TFirmLists::placeFirmFlags(int FirmId) {
    LastListedObjectId = -1;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SpAdressOnMapCatalog.clear();
    for (const auto& [street, house] : catalogData().firmAddresses(FirmId)) {
        SpAdressOnMapCatalog.push_back({(street + u'#' + house).left(FirmFlags::kAddressLength),
                                        QString::number(FirmId) + QStringLiteral(", ")});
    }
    placeFlags(SpAdressOnMapCatalog);
}

void TFirmLists::Button_SpisShowClick() {
    const TMainPage page = host_.activePage();
    // The pages whose list can be shown.
    TFirmList* table = page == PageCatalogPoisk ? CatalogTable
                       : page == PageIzbran     ? IzbranTable
                       : page == PageBuild      ? ZastroyTable.data()
                                                : nullptr;
    std::vector<TSpAdressOnMap>* addresses = page == PageCatalogPoisk ? &SpAdressOnMapCatalog
                                             : page == PageIzbran     ? &SpAdressOnMapIzbran
                                             : page == PageBuild      ? &SpAdressOnMapZastroy
                                                                      : nullptr;
    const std::vector<int> ids = table ? table->firmIds() : std::vector<int>();
    if (addresses && ids.empty()) {
        host_.showMessage(lang_.value(u"firm_empty"));
        return;
    }
    if (map_.ObjectCount() - LoadedObjectCount > FirmFlags::kAddedObjectLimit) {
        host_.showMessage(lang_.value(u"meet_lim"));
        return;
    }
    // The firms of the list itself count, whatever list the count pane counted last.
    if (int(ids.size()) > FirmFlags::kFirmLimit) {
        host_.showMessage(lang_.value(u"firm_overflow"));
        return;
    }
    SpAdressOnMapCatalog.clear();
    SpAdressOnMapIzbran.clear();
    SpAdressOnMapZastroy.clear();
    if (ids.empty() || !session_.Data()) {
        return;
    }
    host_.showWaiting(true);
    QString error;
    std::optional<std::vector<TSpAdressOnMap>> found =
        listAddresses(session_.Data()->ADOConnection1, ids, error);
    if (!found) {
        host_.showWaiting(false);
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать адреса фирм списка"), error);
        return;
    }
    *addresses = std::move(*found);
    placeFlags(*addresses);
    host_.showWaiting(false);
}

void TFirmLists::Button_SpisHideClick() {
    host_.showWaiting(true);
    // Every flag goes, whichever list or card link put it there. Flags are added at the end, so
    // a pass from the end takes each while it is the last object, with nothing to move up.
    for (int i = map_.ObjectCount() - 1; i >= 0; --i) {
        if (map_.Objects()[std::size_t(i)].Kind == MapKind::FirmFlag) {
            map_.DeleteObject(i, false);
        }
    }
    map_.CalcExtent();
    FlagPlacementCounter = 1;
    host_.showWaiting(false);
    emit firmFlagsShown(false);
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.update();
}
