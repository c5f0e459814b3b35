// The new-buildings list: building it, its cards and what their links do.
#include "catalog/NewBuildings.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmCardBuilder.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/LangMessages.h"
#include "catalog/ListRowClick.h"
#include "catalog/ModulePages.h"
#include "catalog/ModuleSession.h"
#include "catalog/NewBuildingRow.h"
#include "catalog/NewBuildingsData.h"
#include "catalog/OpenModule.h"

#include <QBoxLayout>
#include <QWidget>

#include <optional>

// The object is a child of Page. The view is built before the list, because the list is a child of
// the view; the member order in the class makes this happen. Storing ZastroyTable in lists_ lets
// the shared list code reach this list.
TNewBuildings::TNewBuildings(QWidget& Page, TCatalogHost& Host, const TModuleSession& Session,
                             TFirmLists& Lists)
    : QObject(&Page)
    , Zastroy_RV(new TFirmListView(&Page))
    , ZastroyTable(new TFirmList(Zastroy_RV))
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages)
    , lists_(Lists) {
    Zastroy_RV->setObjectName(QStringLiteral("Zastroy_RV"));
    Zastroy_RV->setList(ZastroyTable);
    lists_.ZastroyTable = ZastroyTable;
    auto* layout = new QVBoxLayout(&Page);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(Zastroy_RV, 1);
    connect(Zastroy_RV, &TFirmListView::rowReleased, this, &TNewBuildings::Zastroy_RVRVMouseUp);
    connect(Zastroy_RV, &TFirmListView::linkActivated, this,
            [this](const TListLink& link) { Zastroy_RVJump(link); });
}

TNewBuildings::~TNewBuildings() = default;

void TNewBuildings::listRubric() {
    // The old list is emptied and scrolled to the top before the data check, so even without a
    // data module the page ends up empty.
    ZastroyTable->StartList();
    Zastroy_RV->scrollToTop();
    TDataModule3* data = session_.Data();
    if (!data) {
        return;
    }
    SqlQuery& query = query_.on(*data);
    TNewBuildingsData(data->ADOConnection1)
        .prepareRubric(query, session_.OpenModule.Traits.LeadNewBuildingFirm);
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список новостроек"),
                                  query.errorString());
        return;
    }
    CreateListZastroy(query);
    query.close();
}

bool TNewBuildings::listFirms(const std::vector<int>& FirmIds) {
    ZastroyTable->StartList();
    Zastroy_RV->scrollToTop();
    TDataModule3* data = session_.Data();
    // An empty id list gives an empty list and false without running any statement.
    if (!data || FirmIds.empty()) {
        return false;
    }
    SqlQuery& query = query_.on(*data);
    TNewBuildingsData(data->ADOConnection1).prepareFirms(query, FirmIds);
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список новостроек"),
                                  query.errorString());
        return false;
    }
    CreateListZastroy(query);
    query.close();
    // true only when the statement produced at least one row.
    return ZastroyTable->count() > 0;
}

void TNewBuildings::CreateListZastroy(SqlDataSet& Query) {
    // The data module is dereferenced unchecked; listRubric and listFirms call this only after
    // checking it.
    TDataModule3& data = *session_.Data();
    const TCatalogData catalog(data.ADOConnection1, data.QueryZametkaMap.connection());
    std::optional<QSet<int>> described;
    const TFirmRowOptions options = lists_.rowOptions(described, catalog);
    // firmColFound_ is kept for the cards: when the list statement had no FirmCol field,
    // CreateFirm_Zastroy drops the card's FirmCol.
    firmColFound_ = FillNewBuildingList(*ZastroyTable, Query, options);
    // After a rebuild no card is open.
    ZastroyTable->OpenCardRow = -1;
}

void TNewBuildings::CreateFirm_Zastroy(int Idf, int Row) {
    TDataModule3* data = session_.Data();
    // Only a firm row opens a card; a row that already holds a card does not.
    if (!ZastroyTable->isFirmRow(Row) || !data) {
        return;
    }
    const TCatalogData catalog(data->ADOConnection1, data->QueryZametkaMap.connection());
    std::optional<TFirmCard> card = catalog.loadCard(Idf, false);
    if (!card) {
        // No card and no error means the firm was not found, and nothing is shown; a database
        // error is reported.
        if (!catalog.errorString().isEmpty()) {
            host_.reportDatabaseError(QStringLiteral("не удалось открыть карточку фирмы"),
                                      catalog.errorString());
        }
        return;
    }
    const TOpenModule& module = session_.OpenModule;
    TCardOptions options;
    options.Variant = TCardVariant::NewBuildings;
    // Every module kind except Region counts as a city module.
    options.CityModule = module.Kind != TModuleKind::Region;
    options.DirectorLine = module.Traits.DirectorLine;
    options.Contact = lang_.value(u"Contact");
    options.SetFlag = lang_.value(u"setflagUA");
    options.KeywordsTitle = lang_.value(u"keywords");
    // valueOr keeps TCardOptions' default text when the language has no entry for the key.
    options.Director = lang_.valueOr(u"director", options.Director);
    options.MoreText = lang_.valueOr(u"more_link", options.MoreText);
    if (!firmColFound_) {
        card->FirmCol.reset();
    }
    // The card's colour is derived from the firm's card data and the colour of its list row.
    ZastroyTable->InsertCard(Row, BuildFirmCard(*card, options),
                             CardColor(*card, ZastroyTable->row(Row).Color));
}

void TNewBuildings::Zastroy_RVRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    TRowClickActions actions = RowClickActions(host_, session_, TPageKind::Firm);
    // Only opening the card is replaced; the other click actions are those of a catalogue firm
    // page.
    actions.OpenCard = [this](int id, int r) { CreateFirm_Zastroy(id, r); };
    ReleaseListRow(*ZastroyTable, Row, Button, Shift, actions);
}

void TNewBuildings::Zastroy_RVJump(const TListLink& Link) {
    TDataModule3* data = session_.Data();
    if (!data) {
        return;
    }
    // "Подробнее" reads the stored address of a firm that may have left the catalogue.
    if (Link.Action == TLinkAction::Web && Link.Url.isEmpty() &&
        !TNewBuildingsData(data->ADOConnection1).firmExists(Link.FirmId)) {
        host_.showMessage(QStringLiteral("Ссылка не найдена!"));
        return;
    }
    // The other links act as in the catalogue's cards.
    lists_.RichView_CatalogJump(Link);
}

void TNewBuildings::Clear() {
    // Clearing starts a new, empty list and does not query anything.
    ZastroyTable->StartList();
}
