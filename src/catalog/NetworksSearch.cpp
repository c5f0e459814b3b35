// The network searches: which networks serve the house of a street and number, or the houses of a
// region drawn on the map.
#include "catalog/Networks.h"

#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/NetworksData.h"
#include "map/Plentor.h"

#include <QLabel>
#include <QLineEdit>

#include <unordered_set>

// Asks TNetworksData for the networks at the given house ids. An empty optional means the lookup
// failed, and the database error is reported. An empty list shows the message under the key Empty.
// Otherwise the text is the Title message followed by one network name per line. Title and Empty
// are keys into lang_, read as Latin-1.
void TNetworks::tellNetworks(const std::vector<int>& Houses, const char* Title, const char* Empty) {
    TDataModule3* data = session_.Data();
    // Without a data module nothing is asked and no message is shown.
    if (!data) {
        return;
    }
    const TNetworksData networks(data->ADOConnection1);
    const auto names = networks.networksAtHouses(Houses);
    if (!names) {
        host_.reportDatabaseError(QStringLiteral("не удалось найти сети"), networks.errorString());
        return;
    }
    if (names->isEmpty()) {
        host_.showMessage(lang_.value(QString::fromLatin1(Empty)));
        return;
    }
    QString text = lang_.value(QString::fromLatin1(Title)) + u'\n';
    for (const QString& name : *names) {
        text += name + u'\n';
    }
    host_.showMessage(text);
}

void TNetworks::Button_FindLanClick() {
    const QString street = Edit3->text().trimmed();
    const QString house = Edit_LanDom->text().trimmed();
    if (street.isEmpty()) {
        host_.showMessage(lang_.value(u"ent_street"));
        return;
    }
    if (house.isEmpty()) {
        host_.showMessage(lang_.value(u"ent_house"));
        return;
    }
    // A negative result and an empty FoundObjects both count as not found, so either one stops the
    // search with the same message.
    const int first = map_.FindAddress(-1, QString(), street, house);
    if (first < 0 || map_.FoundObjects.empty()) {
        host_.showMessage(QStringLiteral("Данный адрес не найден на карте"));
        return;
    }
    // Only the first found object is used, even when the address matches several.
    const int index = map_.FoundObjects.front();
    // FoundObjects holds indices into Objects(); the object's ID, not its index, is what the
    // network lookup takes.
    tellNetworks({map_.Objects()[std::size_t(index)].ID}, "net_in_adr", "net_no_adr");
}

void TNetworks::Button_LanRegClick() {
    // While regionAwaited() holds, a second click does nothing.
    if (regionAwaited()) {
        return;
    }
    StatusPane_Lan->setText(lang_.value(u"sel_reg"));
    if (LeaveAdvancedRegion) {
        LeaveAdvancedRegion();
    }
    // The current instrument is kept so that MapAfterRegion can put it back; Button_LanRegTag 1
    // marks the page as waiting for a region.
    ToolBeforeRegion = map_.Instrument();
    map_.SetInstrument(iRegion);
    Button_LanRegTag = 1;
}

void TNetworks::MapAfterRegion(const std::vector<int>& SelectedObjects) {
    // The limit is checked against the raw selection, before out-of-range indices and objects
    // without a house are dropped.
    if (int(SelectedObjects.size()) > kMaxRegionObjects) {
        // The tool and the tag stay: the user draws again.
        host_.showMessage(lang_.value(u"reg_overflow") + u'\n' + lang_.value(u"sel_again"));
        return;
    }
    const TQobMapList& objects = map_.Objects();
    std::vector<int> houses;
    std::unordered_set<int> seen;
    TAdres address;
    for (const int i : SelectedObjects) {
        // Indices outside the map's object list are skipped without a message.
        if (i < 0 || std::size_t(i) >= objects.size()) {
            continue;
        }
        const TQOBMapObjectMem& o = objects[std::size_t(i)];
        // address is reused for every object; only an object whose address has a house field
        // counts.
        map_.GetObjectAddress(o, address);
        // A corner house is one object with two addresses: it counts once.
        if (!address.House.isEmpty() && seen.insert(o.ID).second) {
            houses.push_back(o.ID);
        }
    }
    // The tool and the tag are restored before the empty check, so a region with no houses also
    // ends the wait.
    map_.SetInstrument(ToolBeforeRegion);
    Button_LanRegTag = 0;
    StatusPane_Lan->clear();
    if (houses.empty()) {
        host_.showMessage(lang_.value(u"net_no_reg"));
        return;
    }
    // net_no_reg serves both for a region without houses and for houses without networks.
    tellNetworks(houses, "nets_in_distryct", "net_no_reg");
}
