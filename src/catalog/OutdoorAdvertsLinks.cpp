// What the links of an outdoor-advertising card do: the firm's sites above the map, the web and
// mail addresses, flags and the address on the map, and a rubric's firms in this list.
#include "catalog/OutdoorAdverts.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/ListLink.h"
#include "catalog/ModuleSession.h"
#include "map/ObjectLayer.h"
#include "map/Plentor.h"
#include "platform/ShellOpen.h"

#include <QUrl>

namespace {

// The stored web address as an address to open: "http://" in front unless it names its scheme.
QString webAddress(const QString& stored) {
    const QString text = stored.trimmed();
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (text.startsWith(scheme, Qt::CaseInsensitive)) {
            return text;
        }
    }
    return QStringLiteral("http://") + text;
}

} // namespace

void TOutdoorAdverts::NR_RichViewJump(const TListLink& Link) {
    if (!session_.Data()) {
        return;
    }
    switch (Link.Action) {
    case TLinkAction::Other:
        if (Link.Tag == kSitesTag) {
            ShowFirmSites(Link.FirmId);
        }
        break;
    case TLinkAction::Web:
        ShellOpen(QUrl(webAddress(Link.Url), QUrl::TolerantMode));
        break;
    case TLinkAction::Email:
        ShellOpen(QUrl(QStringLiteral("mailto:") + Link.Url, QUrl::TolerantMode));
        break;
    case TLinkAction::Flags:
    case TLinkAction::Address:
        // The same on the map as from a catalogue card; neither touches the catalogue list.
        lists_.RichView_CatalogJump(Link);
        break;
    case TLinkAction::Rubric:
        ListRubric(Link.Tag);
        break;
    case TLinkAction::Page:
    case TLinkAction::Court:
    case TLinkAction::PhoneChange:
        break; // this list's cards have none
    }
}

std::vector<int> TOutdoorAdverts::siteObjectIds(int Idf) const {
    std::vector<int> ids;
    SqlQuery q(session_.Data()->ADOConnection1);
    q.setSql(QStringLiteral("SELECT mapid FROM baseNR_obj WHERE idf = :idf ORDER BY rowid"));
    q.setParam(QStringLiteral("idf"), Idf);
    q.setForwardOnly(true);
    if (!q.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать рекламные объекты фирмы"),
                                  q.errorString());
        return ids;
    }
    for (; !q.eof(); q.next()) {
        bool ok = false;
        const int id = q.fieldAt(0).asString().toInt(&ok);
        if (ok) {
            ids.push_back(id);
        }
    }
    return ids;
}

void TOutdoorAdverts::ShowFirmSites(int Idf) {
    const std::vector<int> raised = RaiseFirmSites(Idf);
    // Shown means shown: the filter lets the kinds of the firm's sites through again.
    std::vector<int> kinds;
    for (const int index : raised) {
        kinds.push_back(map_.Objects()[std::size_t(index)].Kind);
    }
    if (hasFirms_ && !kinds.empty()) {
        showKinds(kinds);
        ApplyNRFilter();
    }
    map_.RedrawMap();
    map_.update();
}

std::vector<int> TOutdoorAdverts::RaiseFirmSites(int Idf) {
    const std::vector<int> ids = siteObjectIds(Idf);
    // One pass over the objects: only the layer changes, never a frame, so the grid index stays.
    const TQobMapList& objects = map_.Objects();
    const int count = map_.ObjectCount();
    for (int i = 0; i < count; ++i) {
        const int kind = objects[std::size_t(i)].Kind;
        if (kind >= kFirstSiteKind && kind <= kLastSiteKind) {
            SetObjectLayer(map_, i, kSunkLayer);
        }
    }
    std::vector<int> raised;
    for (const int id : ids) {
        const int index = map_.FindObjectById(id);
        if (index >= 0) {
            SetObjectLayer(map_, index, kRaisedLayer);
            raised.push_back(index);
        }
    }
    map_.RedrawPending = true;
    return raised;
}

void TOutdoorAdverts::ListRubric(int Idv) {
    TDataModule3* data = session_.Data();
    const TCatalogData catalogue(data->ADOConnection1, data->QueryZametkaMap.connection());
    SqlQuery query(data->ADOConnection1);
    startList();
    catalogue.prepareRubricPlaced(query, Idv);
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список фирм рубрики"),
                                  query.errorString());
        return;
    }
    // The placed firms of the rubric first, in their place order, then the others by name.
    CreateSPFirm_NR(*NR_Table, query);
    catalogue.prepareRubricOthers(query, Idv);
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список фирм рубрики"),
                                  query.errorString());
    } else if (!query.isEmpty()) {
        CreateSPFirm_NR(*NR_Table, query);
    }
    NR_RichView->scrollToTop();
}
