// What the links of a firm card do: the page file, the court district, a rubric's firms, the
// address on the map, the web address through the maker's redirect page, a letter, flags at the
// firm's addresses and the telephone-change notice.
#include "app/FormMain.h"
#include "catalog/CardText.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogSettings.h"
#include "catalog/DataModule.h"
#include "catalog/FirmListView.h"
#include "catalog/ListLink.h"
#include "catalog/MapFound.h"
#include "map/Plentor.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

TCatalogData catalogData() {
    return TCatalogData(DataModule3->ADOConnection1, DataModule3->QueryZametkaMap.connection());
}

} // namespace

void TFormMain::RichView_CatalogJump(const TListLink& Link) {
    listLinkActivated(Link, false);
}

void TFormMain::RichView_IzbranJump(const TListLink& Link) {
    listLinkActivated(Link, true);
}

void TFormMain::listLinkActivated(const TListLink& Link, bool Favourites) {
    if (!DataModule3) {
        return;
    }
    const TCatalogData data = catalogData();
    switch (Link.Action) {
    case TLinkAction::Page: {
        const QString page =
            TempDir + QStringLiteral("temp/") + QString::number(Link.Tag) + QStringLiteral(".chm");
        if (!TempDir.isEmpty() && QFile::exists(page)) {
            ShellOpen(QUrl::fromLocalFile(page));
        }
        break;
    }
    case TLinkAction::Court:
        if (!data.hasCourt(Link.Tag)) {
            ShowMessage(QStringLiteral("Информация не найдена!"));
        } else if (ShowSudForFirm) {
            ShowSudForFirm(Link.Tag);
        }
        break;
    case TLinkAction::Web: {
        // "Подробнее" stands for the stored address, kept behind its leading "*".
        const QString address = Link.Url.isEmpty() ? data.firmHttp(Link.FirmId).trimmed().mid(1) : Link.Url;
        ShellOpen(QUrl(CatalogSettings::kRedirectAddress + QStringLiteral("?redir=") +
                           QString::number(Link.FirmId) + u'|' + TCardText::EncodeRedirUrl(address),
                       QUrl::TolerantMode));
        break;
    }
    case TLinkAction::PhoneChange: {
        QString notice = PhoneChangeNotice;
        notice.replace(u'\r', u'\n');
        ShowMessage(notice);
        break;
    }
    case TLinkAction::Email:
        ShellOpen(QUrl(QStringLiteral("mailto:") + Link.Url, QUrl::TolerantMode));
        break;
    case TLinkAction::Flags:
        placeFirmFlags(Link.FirmId);
        break;
    case TLinkAction::Rubric:
        listRubric(Link.Tag, Link.Text);
        if (Favourites) {
            if (Button_Poisk) {
                Button_Poisk->click();
            }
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

void TFormMain::listRubric(int Idv, const QString& Name) {
    if (Label1) {
        Label1->setText(LangMessages.value(u"rubrics") + Name);
    }
    LastListedObjectId = -1;
    const TCatalogData data = catalogData();
    SqlQuery& query = DataModule3->Query_Firm;
    StartList(*CatalogTable, RichView_Catalog);
    data.prepareRubricPlaced(query, Idv);
    if (!query.open()) {
        reportDatabaseError(query.errorString());
        FinishList(*CatalogTable, RichView_Catalog);
        return;
    }
    // The placed firms of the rubric first, in their place order, then the others by name.
    CreateSPFirm(*CatalogTable, nullptr, false);
    data.prepareRubricOthers(query, Idv);
    SpAdressOnMapCatalog.clear();
    if (!query.open()) {
        reportDatabaseError(query.errorString());
    } else if (!query.isEmpty()) {
        CreateSPFirm(*CatalogTable, nullptr, false);
    }
    RecordCatalogHistory(TResultHistory::kRubricList, QString::number(Idv));
    FinishList(*CatalogTable, RichView_Catalog);
}

void TFormMain::locateAddress(const QString& Street, const QString& House) {
    const bool city = OpenModule.Kind != TModuleKind::Region;
    const int first = Map->FindAddressLike(-1, QString(), Street, city ? House : QString());
    if (first < 0) {
        ShowMessage(LangMessages.value(u"adr_no_ex_in_map"));
        return;
    }
    const std::vector<int> found = Map->FoundObjects;
    showFoundOnMap(found);
    FoundBlinking = true;
    BlinkFoundObjects(found);
}

void TFormMain::showFoundOnMap(const std::vector<int>& Objects) {
    ShowFoundObjects(*Map, Objects, -1);
    // The rubric panel covers the left of the map: the objects move into the part left free.
    if (catalogPanelVisible()) {
        Map->SetXWind(Map->XWind() + float(std::nearbyint(Map->ViewWidth() / 4)));
    }
}

void TFormMain::placeFirmFlags(int FirmId) {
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
    // The map menu's command that takes the flags away, where that menu has been built.
    if (auto* hide = findChild<QAction*>(QStringLiteral("N_PopMap_HideFirmFlag"))) {
        hide->setEnabled(true);
    }
    Map->RedrawPending = true;
    Map->RedrawMap();
    Map->update();
}
