// What a click on the map tells: the located object is kept, the highlights of the click before go
// back, and the explanation by the object's kind follows once the mouse event has returned.
#include "mapui/MapClickInfo.h"

#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/FoundObjects.h"
#include "catalog/LangMessages.h"
#include "catalog/MapKinds.h"
#include "catalog/MapListing.h"
#include "catalog/ModuleSession.h"
#include "map/Plentor.h"
#include "mapui/MapClickQueries.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapScaleRules.h"
#include "mapui/MapStatus.h"
#include "mapui/MapUiHost.h"

#include <QTimer>

namespace {

// One prefix for the district hint, the district status line and DistrictOfLocated, so a clicked
// district and the district line of a house hint read alike.
const QString kDistrictPrefix = QStringLiteral("Район: ");

} // namespace

TMapClickInfo::TMapClickInfo(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session,
                             TFoundObjects& Found, TMapListing& Listing, const TQuickSearch& Search,
                             TMapHandlers& Handlers, TMapStatus& Status, TMapHighlights& Highlights,
                             TTransportPage& Transport, TRouteFinderPanel& RouteFinder, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , host_(Host)
    , session_(Session)
    , found_(Found)
    , listing_(Listing)
    , search_(Search)
    , lang_(Session.LangMessages)
    , handlers_(Handlers)
    , status_(Status)
    , highlights_(Highlights)
    , transport_(Transport)
    , routeFinder_(RouteFinder) {
    // The map calls this after each locate; the destructor clears it so the map keeps no callback
    // into a destroyed object.
    map_.OnAfterLocate = [this](TPlentorCore*, bool Value) { MapAfterLocate(Value); };
}

TMapClickInfo::~TMapClickInfo() {
    map_.OnAfterLocate = nullptr;
}

bool TMapClickInfo::isCity() const {
    return session_.OpenModule.IsCity();
}

void TMapClickInfo::redrawSoon() {
    map_.RedrawSoon();
}

void TMapClickInfo::MapAfterLocate(bool Value) {
    TPlentor& map = map_;
    // Index and id are taken now and matched together later in reloadClicked, so a queued
    // explanation notices an object list that changed in between.
    const int index = map.CurrentIndex;
    const int id = map.CurrentObject.ID;
    const Qt::KeyboardModifiers shift = handlers_.PressShift;
    // The district highlight and the raised street pieces of the previous click are undone on
    // every locate, also when nothing is located or Alt is held.
    highlights_.resetDistricts();
    found_.restoreStreetPieces();
    redrawSoon();
    // Alt+click zooms; nothing is explained.
    if (!Value || shift.testFlag(Qt::AltModifier) || index < 0 || index >= map.ObjectCount()) {
        map.EditActive = false;
        return;
    }
    // Makes the located object current so its kind can be read below.
    map.EditObject(index);
    // A note is dragged by this very press.
    if (map.CurrentObject.Kind == MapKind::Note && handlers_.NoteMoveMode) {
        handlers_.NoteDragging = true;
        return;
    }
    // The click is copied into the queued call by value, so the map's found objects, pointer and
    // keys at the press are kept even if the map has moved on when it runs.
    TMapClick click;
    click.Index = index;
    click.Id = id;
    click.Found = map.FoundObjects;
    click.At = map.MouseWorld;
    click.Shift = shift;
    // Each locate counts up the serial; the queued call runs once control is back in the event
    // loop, and only the newest serial gets explained.
    click.Serial = ++clickSerial_;
    QTimer::singleShot(0, this, [this, click] {
        // A later click supersedes one not yet explained.
        if (click.Serial == clickSerial_) {
            explainClick(click);
        }
    });
}

// False when the index is past the end or now holds an object with another id; otherwise the
// clicked object is current again, which the steps after list building, logos, houses and streets
// rely on.
bool TMapClickInfo::reloadClicked(const TMapClick& Click) {
    TPlentor& map = map_;
    if (Click.Index < 0 || Click.Index >= map.ObjectCount() ||
        map.Objects()[std::size_t(Click.Index)].ID != Click.Id) {
        return false;
    }
    map.EditObject(Click.Index);
    return true;
}

void TMapClickInfo::explainClick(const TMapClick& Click) {
    TPlentor& map = map_;
    TDataModule3* dm = session_.Data();
    // Without a data module nothing is explained.
    if (!reloadClicked(Click) || !dm) {
        return;
    }
    // A copy, so the kind and id used below stay those of the click while later steps make other
    // objects current.
    const TQOBMapObjectMem o = map.CurrentObject;
    if (found_.foundBlinking()) {
        found_.stopFoundBlinking();
    }
    status_.hideObjectInfo();
    // Cleared for every click and set again only when the object has an address with a street id
    // of 0 or more.
    found_.setClickedAddress(-1, QString());
    TQOBMapZametka note;
    map.GetObjectZametka(o, note);
    const TCatalogData data(dm->ADOConnection1, dm->QueryZametkaMap.connection());
    TMapClickQueries queries(data, dm->ADOConnection1);

    // A metro object shows its station name and ends the click; an unknown station shows nothing.
    if (o.Kind == MapKind::Metro) {
        if (const auto name = queries.metroName(o.ID)) {
            status_.ShowMapHint(lang_.value(u"metrost") + QStringLiteral(": ") + *name);
            status_.SetMapStatus(lang_.value(u"metrost") + u' ' + *name);
        }
        return;
    }
    // A note is announced and then goes on through the address steps like any other object.
    if (o.Kind == MapKind::Note) {
        emit noteClicked(o.ID);
    }
    // The flag's firm ids come from the note text; in the city module the catalogue page opens
    // first, the list opens its first card, and the clicked object is made current again.
    if (o.Kind == MapKind::FirmFlag) {
        queries.prepareFlagFirms(listQuery_.on(*dm), note.Text);
        if (isCity()) {
            host_.setCurrentPage(PageCatalogPoisk);
        }
        buildClickList(true);
        reloadClicked(Click);
    }
    if (const TAddressBlock* a = map.CurrentObject.address(); a && a->StreetId >= 0) {
        found_.setClickedAddress(a->StreetId, map.CurrentAddress.House);
        redrawSoon();
    }
    // Object info is shown only in the city module, and before the kind-specific explanation.
    if (isCity()) {
        showObjectInfo(queries, o);
    }
    if (explainByKind(Click, queries)) {
        return;
    }
    explainAddress(Click, queries);
}

void TMapClickInfo::showObjectInfo(TMapClickQueries& Queries, const TQOBMapObjectMem& O) {
    const auto info = Queries.objectInfo(O.ID);
    // No row, a failed query or blank text leaves the info panel hidden; the third argument is
    // false only for zoo objects.
    if (!info || info->Text.trimmed().isEmpty()) {
        return;
    }
    status_.showObjectInfo(info->Title, info->Text, O.Kind != MapKind::Zoo);
}

void TMapClickInfo::highlightDistrict(int Index, const QString& Name, int Id) {
    status_.ShowMapHint(kDistrictPrefix + Name);
    status_.SetMapStatus(kDistrictPrefix + Name);
    // The status pane is tagged with the district id; the highlight is made by map index.
    status_.StatusPane1Tag = Id;
    highlights_.highlightDistrict(Index);
}

// Kinds that say what they are and end the click; false for the kinds that go on to their address.
bool TMapClickInfo::explainByKind(const TMapClick& Click, TMapClickQueries& Queries) {
    TPlentor& map = map_;
    const TQOBMapObjectMem o = map.CurrentObject;
    const TAdres address = map.CurrentAddress;
    const bool city = isCity();
    const QString cr = QStringLiteral("\n");
    switch (o.Kind) {
    case MapKind::Monument:
        // Marked as listed, so a later address click on an object with this id builds no firm
        // list.
        listing_.setLastListedObjectId(o.ID);
        status_.ShowMapHint(QStringLiteral("Памятник: ") + cr + Queries.houseInfo(o.ID));
        return true;
    case MapKind::Entertainment:
        // With a street, or outside the city module, it is explained by its address instead.
        if (!address.Street.isEmpty() || !city) {
            return false;
        }
        listing_.setLastListedObjectId(o.ID);
        if (const QString info = Queries.houseInfo(o.ID); !info.isEmpty()) {
            status_.ShowMapHint(info);
        }
        return true;
    case MapKind::Settlement:
    case MapKind::Square: {
        const QString what = lang_.value(u"npunkt") + u' ' + address.Town;
        status_.ShowMapHint(what + cr + Queries.houseInfo(o.ID));
        status_.SetMapStatus(what);
        status_.StatusPane1Tag = o.ID;
        return true;
    }
    case MapKind::Route:
        status_.ShowMapHint(lang_.value(u"marshrut"));
        status_.SetMapStatus(lang_.value(u"marshrut"));
        status_.StatusPane1Tag = o.ID;
        return true;
    case MapKind::BuildingSite:
        explainBuildingSite(Queries);
        return true;
    case MapKind::RailwayStation: {
        // In the city module only the word; elsewhere the address street follows it.
        const QString text = lang_.value(u"station") + u' ' + (city ? QString() : address.Street);
        status_.ShowMapHint(text);
        status_.SetMapStatus(text);
        status_.StatusPane1Tag = o.ID;
        return true;
    }
    case MapKind::District:
        // A district drops any clicked address; its name comes from the session in the city module
        // and from the address town elsewhere.
        found_.setClickedAddress(-1, QString());
        highlightDistrict(Click.Index, city ? session_.DistrictNameById(o.ID) : address.Town, o.ID);
        return true;
    default:
        return false;
    }
}

void TMapClickInfo::explainBuildingSite(TMapClickQueries& Queries) {
    TPlentor& map = map_;
    const TQOBMapObjectMem o = map.CurrentObject;
    const TAdres address = map.CurrentAddress;
    // The address and kind are shown only when the catalogue has that table; otherwise a fixed
    // message.
    if (Queries.hasTable(QStringLiteral("baseNovostroy"))) {
        status_.ShowMapHint(lang_.value(u"adress") + u' ' + address.Street + u' ' + address.House + u'\n' +
                            lang_.value(u"type") + u' ' + MapKindName(session_.Memo3, o.Kind));
    } else {
        status_.ShowMapHint(lang_.value(u"t55"));
        status_.SetMapStatus(lang_.value(u"t55"));
    }
    status_.StatusPane1Tag = o.ID;
    SqlQuery& q = buildingsQuery_.on(*session_.Data());
    Queries.prepareNewBuildings(q, address.Street, address.House);
    // A failed query reports an error and emits nothing; an empty result emits an empty list.
    if (!q.open()) {
        host_.showDatabaseError(QStringLiteral("не удалось прочитать сведения о новостройках"),
                                q.errorString());
        return;
    }
    std::vector<int> ids;
    for (; !q.eof(); q.next()) {
        ids.push_back(q.fieldByName(u"IDF").asInteger());
    }
    q.close();
    emit newBuildingsClicked(ids);
}

QString TMapClickInfo::DistrictOfLocated(const std::vector<int>& Found) {
    // Read in place: the edit buffer keeps the caller's object.
    for (const int i : Found) {
        // Indices outside the object list are skipped; the first district in the order given wins.
        if (i >= 0 && i < map_.ObjectCount() && map_.Objects()[std::size_t(i)].Kind == MapKind::District) {
            return kDistrictPrefix + session_.DistrictNameById(map_.Objects()[std::size_t(i)].ID);
        }
    }
    return QString();
}
