// What the links of a firm card do: the page file, the court district, a rubric's firms, the
// address on the map, the web address (itself or through a redirect service), a letter, flags at the
// firm's addresses and the telephone-change notice.
#include "catalog/FirmLists.h"

#include "catalog/CardText.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/CatalogSettings.h"
#include "catalog/DataModule.h"
#include "catalog/FirmListView.h"
#include "catalog/FoundOnMap.h"
#include "catalog/LangMessages.h"
#include "catalog/ListLink.h"
#include "catalog/ModuleSession.h"
#include "catalog/OpenModule.h"
#include "map/Plentor.h"
#include "platform/ShellOpen.h"

#include <QUrl>

// A link in the catalogue list: Favourites is false, so a rubric link lists its firms without
// switching page.
void TFirmLists::RichView_CatalogJump(const TListLink& Link) {
    listLinkActivated(Link, false);
}

// A link in the favourites list: a rubric link also switches to the catalogue search page, where
// listRubric puts its firms.
void TFirmLists::RichView_IzbranJump(const TListLink& Link) {
    listLinkActivated(Link, true);
}

// Dispatches on Link.Action; with no data session nothing happens, so the handlers below can
// dereference session_.Data().
void TFirmLists::listLinkActivated(const TListLink& Link, bool Favourites) {
    if (!session_.Data()) {
        return;
    }
    const TCatalogData data = catalogData();
    switch (Link.Action) {
    case TLinkAction::Page:
        showFirmPage(Link.Tag);
        break;
    case TLinkAction::Court:
        // A court with no record gives a message; a found one is passed on only when the
        // ShowCourtDistrict callback is set.
        if (!data.hasCourt(Link.Tag)) {
            host_.showMessage(QStringLiteral("Информация не найдена!"));
        } else if (ShowCourtDistrict) {
            ShowCourtDistrict(Link.Tag);
        }
        break;
    case TLinkAction::Web: {
        // "Подробнее" stands for the stored address, kept behind its leading "*".
        const QString address = Link.Url.isEmpty() ? data.firmHttp(Link.FirmId).trimmed().mid(1) : Link.Url;
        // With no redirect service, the address opens directly, and fromUserInput gives a bare
        // host a scheme; otherwise the service gets the firm id and the encoded address joined by
        // '|' in its redir parameter.
        if (RedirectAddress.isEmpty()) {
            ShellOpen(QUrl::fromUserInput(address));
        } else {
            ShellOpen(QUrl(RedirectAddress + QStringLiteral("?redir=") + QString::number(Link.FirmId) + u'|' +
                               TCardText::EncodeRedirUrl(address),
                           QUrl::TolerantMode));
        }
        break;
    }
    case TLinkAction::PhoneChange: {
        QString notice = session_.PhoneChangeNotice;
        // Carriage returns become line feeds, so a stored "\r\n" shows as two line breaks.
        notice.replace(u'\r', u'\n');
        host_.showMessage(notice);
        break;
    }
    case TLinkAction::Email:
        ShellOpen(QUrl(QStringLiteral("mailto:") + Link.Url, QUrl::TolerantMode));
        break;
    case TLinkAction::Flags:
        // Flags at every address of this one firm, with the offset and icon of the current
        // placement counter.
        placeFirmFlags(Link.FirmId);
        break;
    case TLinkAction::Rubric:
        listRubric(Link.Tag, Link.Text);
        if (Favourites) {
            host_.showMainPage(PageCatalogPoisk);
        }
        break;
    case TLinkAction::Address:
        locateAddress(Link.Street, Link.House);
        break;
    case TLinkAction::Other:
        // Firm cards hold none; lists of other rows handle their own.
        break;
    }
}

// Builds the catalogue list in two passes over one shared query, placed firms and then the rest,
// and records it as kRubricList with Idv as the parameter that replayRecord reads back with toInt.
// Needs a data session, which its caller has checked.
void TFirmLists::listRubric(int Idv, const QString& Name, const std::optional<TRubricAddress>& At) {
    host_.showRubricTitle(lang_.value(u"rubrics") + Name);
    LastListedObjectId = -1;
    const TCatalogData data = catalogData();
    SqlQuery& query = query_.on(*session_.Data());
    StartList(*CatalogTable, RichView_Catalog);
    data.prepareRubricPlaced(query, Idv, At);
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список фирм рубрики"),
                                  query.errorString());
        // The list is still finished so StartList stays paired, and no history is recorded for a
        // failed first query.
        FinishList(*CatalogTable, RichView_Catalog);
        return;
    }
    // The placed firms of the rubric first, in their place order, then the others by name.
    CreateSPFirm(*CatalogTable, query, nullptr, false);
    // The same query object is prepared again once the placed firms have been read from it.
    data.prepareRubricOthers(query, Idv, At);
    // Any stored map addresses belonged to the previous catalogue list.
    SpAdressOnMapCatalog.clear();
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список фирм рубрики"),
                                  query.errorString());
    } else if (!query.isEmpty()) {
        CreateSPFirm(*CatalogTable, query, nullptr, false);
    }
    query.close();
    // Recorded even when the second query failed, so history holds what was shown.
    CatalogHistory.RecordCatalogHistory(TResultHistory::kRubricList, QString::number(Idv));
    FinishList(*CatalogTable, RichView_Catalog);
}

void TFirmLists::locateAddress(const QString& Street, const QString& House) {
    // In a region module only the street is matched and the house is ignored.
    const bool city = session_.OpenModule.Kind != TModuleKind::Region;
    const int first = map_.FindAddressLike(-1, QString(), Street, city ? House : QString());
    if (first < 0) {
        host_.showMessage(lang_.value(u"adr_no_ex_in_map"));
        return;
    }
    // The map's search result, taken from the FindAddressLike call above.
    const std::vector<int> found = map_.FoundObjects;
    found_.showFoundOnMap(found);
    found_.FoundBlinking = true;
    found_.BlinkFoundObjects(found);
}
