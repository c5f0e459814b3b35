// The part of a map click that goes by the object's address: logos, houses, streets, stops, the
// firms at the address in the catalogue list, and the district under the pointer otherwise.
#include "mapui/MapClickInfo.h"

#include "catalog/DataModule.h"
#include "catalog/FoundObjects.h"
#include "catalog/LangMessages.h"
#include "catalog/MapKinds.h"
#include "catalog/MapListing.h"
#include "catalog/ModulePages.h"
#include "catalog/ModuleSession.h"
#include "catalog/QuickSearch.h"
#include "catalog/ResultHistory.h"
#include "map/MapRound.h"
#include "map/Plentor.h"
#include "mapui/MapClickQueries.h"
#include "mapui/MapStatus.h"
#include "mapui/MapUiHost.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"

#include <vector>

void TMapClickInfo::buildClickList(bool pressFirst) {
    // The list is started before the query opens.
    SqlQuery& query = listQuery_.on(*session_.Data());
    listing_.startCatalogList();
    if (!query.open()) {
        host_.showDatabaseError(QStringLiteral("не удалось составить список фирм"), query.errorString());
        return;
    }
    // An empty result finishes an empty list, opens no card and records no history.
    if (query.isEmpty()) {
        listing_.finishCatalogList();
        return;
    }
    listing_.appendCatalogFirms(query);
    query.close();
    listing_.finishCatalogList();
    if (pressFirst) {
        // The first firm's card opens.
        listing_.openCatalogRow(0);
    }
    // Only a list with rows is recorded in the catalogue history.
    listing_.recordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
}

void TMapClickInfo::explainLogo(const TMapClick& Click, TMapClickQueries& Queries) {
    const int id = map_.CurrentObject.ID;
    if (isCity()) {
        host_.openPage(PageCatalogPoisk);
        Queries.prepareLogoFirms(listQuery_.on(*session_.Data()), id);
        listing_.clearCatalogFlags();
        buildClickList(true);
        host_.unfoldRightPanel();
    } else {
        // The page of the last firm of the logo that has one.
        const std::vector<int> firms = Queries.logoFirmIds(id);
        for (auto idf = firms.rbegin(); idf != firms.rend(); ++idf) {
            if (ShowModulePage(host_.pageWindow(), *session_.Data(), session_.TempDir,
                               session_.OpenModule.Name, TPageKind::Firm, *idf) != TPageShown::NoPage) {
                break;
            }
        }
    }
    // Reset so the address step's check against the last listed id does not stop on this object as
    // already listed.
    listing_.setLastListedObjectId(-1);
    reloadClicked(Click);
}

int HouseFloors(float Height, int Mashtab) {
    // Heights are in map units, which the map's scale number turns into metres (measured lengths
    // likewise); a map without one keeps its heights in metres. A floor is three metres.
    const double metres = Mashtab > 0 ? double(Height) * Mashtab / 1000 : double(Height);
    return truncInt(metres / 3);
}

void TMapClickInfo::explainHouse(const TMapClick& Click, TMapClickQueries& Queries, const QString& extra) {
    TPlentor& map = map_;
    const TAdres a = map.CurrentAddress;
    const QString cr = QStringLiteral("\n");
    const QString adress = lang_.value(u"adress");
    // The corner line appears in the hint only when the address has a second street.
    const QString corner = a.Street1.isEmpty() ? QString() : cr + adress + u' ' + a.Street1 + u' ' + a.House1;
    const QString zip = Queries.zipCode(a.Street, a.House);
    const QString floors = QString::number(HouseFloors(map.CurrentObject.Height, map.Mashtab()));
    status_.SetMapStatus(adress + u' ' + a.Street + u' ' + a.House + QStringLiteral("  ") + a.Street1 + u' ' +
                         lang_.value(u"zipcode") + u' ' + zip + QStringLiteral("  ") +
                         lang_.value(u"floors") + u' ' + floors);
    status_.ShowMapHint(adress + u' ' + a.Street + u' ' + a.House + corner + cr + lang_.value(u"type") +
                        u' ' + MapKindName(session_.Memo3, map.CurrentObject.Kind) + cr +
                        lang_.value(u"zipcode") + u' ' + zip + cr + DistrictOfLocated(Click.Found) + cr +
                        lang_.value(u"floors") + u' ' + floors + extra);
    reloadClicked(Click);
}

void TMapClickInfo::explainStreet(const TMapClick& Click) {
    TPlentor& map = map_;
    const TAdres a = map.CurrentAddress;
    const QString label = search_.streetCaption();
    status_.ShowMapHint(label + u' ' + a.Street);
    status_.SetMapStatus(label + u' ' + a.Street);
    // Only line objects have their street raised.
    if (map.CurrentObject.ObjectType != cLine) {
        return;
    }
    if (map.FindAddress(MapKind::StreetLine, QString(), a.Street, QString()) >= 0) {
        // Copied before the loop, which edits objects one by one.
        const std::vector<int> pieces = map.FoundObjects;
        for (const int i : pieces) {
            map.EditObject(i);
            // The old layer is kept so the next locate can put the piece back; layer 1 draws the
            // street above the others.
            found_.keepStreetPiece(i, map.CurrentObject.Layer);
            map.CurrentObject.Layer = 1;
            map.PostObject();
        }
        redrawSoon();
    }
    reloadClicked(Click);
}

void TMapClickInfo::explainStop(const TMapClick& Click, TMapClickQueries& Queries) {
    const int id = map_.CurrentObject.ID;
    // Marked before the name lookup, so even a stop without a name counts as listed.
    listing_.setLastListedObjectId(id);
    const auto name = Queries.stopName(id);
    if (!name) {
        return;
    }
    const QString text = lang_.value(u"stop") + QStringLiteral(": ") + *name;
    status_.ShowMapHint(text);
    status_.SetMapStatus(text);
    // The route finder picks its stops by clicks.
    routeFinder_.stopClicked(id, text);
    // With Ctrl held only the hint, status and route finder see the stop; the transport page stays
    // as it is.
    if (!Click.Shift.testFlag(Qt::ControlModifier)) {
        transport_.ListStopInTransport(id, *name);
        host_.openPage(PageTransport);
    }
}

void TMapClickInfo::listFirmsAtAddress(TMapClickQueries& Queries) {
    TPlentor& map = map_;
    const int id = map.CurrentObject.ID;
    const TAdres a = map.CurrentAddress;
    // A repeated click on the object listed last, or an address without a street, builds nothing.
    if (id == listing_.lastListedObjectId() || a.Street.isEmpty()) {
        return;
    }
    listing_.startCatalogList();
    listing_.setLastListedObjectId(id);
    SqlQuery& query = listQuery_.on(*session_.Data());
    // A street without a house lists the street's firms; a house lists those at the house, its
    // corner and its networks' providers.
    if (a.House.isEmpty()) {
        Queries.prepareStreetFirms(query, a.Street);
    } else if (!Queries.prepareHouseFirms(query, id, {a.Street, a.House, a.Street1, a.House1},
                                          session_.OpenModule.Traits.LeadProviderIds)) {
        host_.showDatabaseError(QStringLiteral("не удалось найти фирмы по адресу"), Queries.errorString());
        return;
    }
    if (host_.currentPage() != PageCatalogPoisk) {
        host_.openPage(PageCatalogPoisk);
    }
    listing_.clearCatalogFlags();
    buildClickList(false);
    // The list of this object was built: another action rebuilding the list resets this.
    listing_.setLastListedObjectId(id);
}

void TMapClickInfo::highlightDistrictUnder(const TMapClick& Click) {
    TPlentor& map = map_;
    // Searched again at the press point; nothing is highlighted when nothing is there.
    if (!map.FindObjectsAt(Click.At.X, Click.At.Y)) {
        return;
    }
    const std::vector<int> found = map.FoundObjects;
    for (const int i : found) {
        map.EditObject(i);
        if (map.CurrentObject.Kind != MapKind::District) {
            continue;
        }
        // One district is highlighted: the one remembered, so later scales find it.
        highlightDistrict(
            i, isCity() ? session_.DistrictNameById(map.CurrentObject.ID) : map.CurrentAddress.Town,
            map.CurrentObject.ID);
        return;
    }
}

void TMapClickInfo::explainAddress(const TMapClick& Click, TMapClickQueries& Queries) {
    TPlentor& map = map_;
    const int kind = map.CurrentObject.Kind;
    const bool ctrl = Click.Shift.testFlag(Qt::ControlModifier);
    // A logo without Ctrl lists its firms and then still goes through the address steps.
    if ((kind == MapKind::LogoAlways || kind == MapKind::LogoAboveScale) && !ctrl) {
        explainLogo(Click, Queries);
    }
    const TAdres a = map.CurrentAddress;
    QString extra;
    // House info is added to the house hint for an address with street and house; a zoo shows it
    // as the whole hint instead.
    if (!a.Street.isEmpty() && !a.House.isEmpty() && kind != MapKind::Zoo) {
        if (const QString info = Queries.houseInfo(map.CurrentObject.ID); !info.isEmpty()) {
            extra = QStringLiteral("\n") + info;
        }
    }
    if (kind == MapKind::Zoo) {
        status_.ShowMapHint(Queries.houseInfo(map.CurrentObject.ID));
        status_.SetMapStatus(QStringLiteral("Звери и птицы"));
    }
    // Districts are skipped here; a house with a number is explained as a house, otherwise the
    // street in the city module and the settlement elsewhere.
    if (kind != MapKind::District && !a.Street.isEmpty()) {
        if (!a.House.isEmpty()) {
            explainHouse(Click, Queries, extra);
        } else if (isCity()) {
            explainStreet(Click);
        } else {
            status_.ShowMapHint(lang_.value(u"npunkt") + u' ' + a.Town);
            status_.SetMapStatus(lang_.value(u"npunkt") + u' ' + a.Town);
        }
    }
    // Objects of kinds that are not listed and without an address flag of 1 end with the district
    // under the press.
    if (!MapKind::IsListKind(kind) && map.CurrentObject.HasAddress != 1) {
        highlightDistrictUnder(Click);
        return;
    }
    if (kind == MapKind::Stop) {
        explainStop(Click, Queries);
    } else if (!ctrl) {
        const int before = listing_.lastListedObjectId();
        if (map.CurrentObject.ID == before || a.Street.isEmpty()) {
            return;
        }
        listFirmsAtAddress(Queries);
    }
    // Tagged and redrawn only for stops and listed kinds that reached this point.
    status_.StatusPane1Tag = map.CurrentObject.ID;
    redrawSoon();
}
