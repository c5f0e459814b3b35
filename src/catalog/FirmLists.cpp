// The firm lists: building the catalogue and favourites lists, opening and closing cards on a
// click, and the ids of the list the user sees.
#include "catalog/FirmLists.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmCardBuilder.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/LangMessages.h"
#include "catalog/ListRowClick.h"
#include "catalog/ModulePages.h"
#include "catalog/ModuleSession.h"
#include "catalog/OpenModule.h"

#include <QComboBox>

#include <optional>
#include <utility>

// Each table is given its view, so the views must exist first: members are initialised in header
// declaration order, where each view comes before its table and CatalogHistory comes after
// CatalogTable. Both views start hidden until the window places them on its pages.
TFirmLists::TFirmLists(QWidget* window, TCatalogHost& host, const TModuleSession& session, TPlentor& map,
                       TFoundOnMap& found)
    : RichView_Catalog(new TFirmListView(window))
    , CatalogTable(new TFirmList(RichView_Catalog))
    , RichView_Izbran(new TFirmListView(window))
    , IzbranTable(new TFirmList(RichView_Izbran))
    , CatalogHistory(host, *CatalogTable)
    , host_(host)
    , session_(session)
    , lang_(session.LangMessages)
    , map_(map)
    , found_(found) {
    RichView_Catalog->setObjectName(QStringLiteral("RichView_Catalog"));
    RichView_Catalog->setList(CatalogTable);
    RichView_Catalog->hide();
    RichView_Izbran->setObjectName(QStringLiteral("RichView_Izbran"));
    RichView_Izbran->setList(IzbranTable);
    RichView_Izbran->hide();
    connect(RichView_Catalog, &TFirmListView::rowReleased, this, &TFirmLists::RichView_CatalogRVMouseUp);
    // linkActivated also carries the row, but the lambda drops it, so each list's Jump handler
    // gets only the link.
    connect(RichView_Catalog, &TFirmListView::linkActivated, this,
            [this](const TListLink& link) { RichView_CatalogJump(link); });
    connect(RichView_Izbran, &TFirmListView::rowReleased, this, &TFirmLists::RichView_IzbranRVMouseUp);
    connect(RichView_Izbran, &TFirmListView::linkActivated, this,
            [this](const TListLink& link) { RichView_IzbranJump(link); });
}

TFirmLists::~TFirmLists() = default;

// A TCatalogData is built on each call from the data module's main connection and the connection
// of its notes query.
TCatalogData TFirmLists::catalogData() const {
    TDataModule3& data = *session_.Data();
    return TCatalogData(data.ADOConnection1, data.QueryZametkaMap.connection());
}

// Does nothing while the session has no data module.
void TFirmLists::showFirmPage(int Idf) {
    if (TDataModule3* data = session_.Data()) {
        ShowModulePage(host_.pageWindow(), *data, session_.TempDir, session_.OpenModule.Name, TPageKind::Firm,
                       Idf);
    }
}

// The leading "0" keeps the text non-empty: ids 7 and 12 give "0, 7, 12", and an empty list gives
// "0".
QString TFirmLists::CurrentListIds() const {
    QString ids = QStringLiteral("0");
    for (const int id : CurrentListIdValues()) {
        ids += QStringLiteral(", ") + QString::number(id);
    }
    return ids;
}

std::vector<int> TFirmLists::CurrentListIdValues() const {
    return CatalogTable->firmIds();
}

// The status text is the "am_firm_list" message, a space, then the count, for example "<message>
// 25".
void TFirmLists::setFirmCount(int Count) {
    host_.showFirmCount(lang_.value(u"am_firm_list") + u' ' + QString::number(Count));
}

void TFirmLists::showFirmCount() {
    setFirmCount(CatalogTable->firmCount());
}

// StartList on the catalogue also clears its flag addresses and marks its history as not current.
// Resetting FlagPlacementCounter to 1 makes the next set of flags take the first look again.
void TFirmLists::Clear() {
    StartList(*CatalogTable, RichView_Catalog);
    StartList(*IzbranTable, RichView_Izbran);
    SynonymSearch = false;
    FirmColFound = false;
    LastListedObjectId = -1;
    SpAdressOnMapCatalog.clear();
    SpAdressOnMapIzbran.clear();
    SpAdressOnMapZastroy.clear();
    FlagPlacementCounter = 1;
    CatalogHistory.Clear();
}

void TFirmLists::RebuildOpenCards() {
    for (const auto& [table, view] :
         {std::pair{CatalogTable, RichView_Catalog}, std::pair{IzbranTable, RichView_Izbran}}) {
        // A card sits under its firm row; the loop steps over it once rebuilt.
        for (int r = 0; r < table->count(); ++r) {
            if (table->cardOpen(r)) {
                table->RemoveCard(r);
                // FirmId is read from row r after its card is removed. If CreateFirm builds no
                // card (no data module, or the card fails to load), the row just stays closed and
                // the loop goes on.
                CreateFirm(view, *table, table->row(r).FirmId, r);
            }
        }
    }
}

// View may be null; then only the table and the catalogue state are reset.
void TFirmLists::StartList(TFirmList& Table, TFirmListView* View) {
    Table.StartList();
    if (&Table == CatalogTable) {
        CatalogHistory.ShownListIsCurrent = false; // until the list records itself
        // The addresses of the flags belong to the catalogue list they were read for.
        SpAdressOnMapCatalog.clear();
    }
    if (View) {
        View->scrollToTop();
    }
}

void TFirmLists::startCatalogList() {
    StartList(*CatalogTable, RichView_Catalog);
    setFirmCount(0);
}

// The table argument is unused; finishing a list only scrolls its view back to the top.
void TFirmLists::FinishList(TFirmList& /*Table*/, TFirmListView* View) {
    if (View) {
        View->scrollToTop();
    }
}

void TFirmLists::CreateSPFirm(TFirmList& Table, SqlDataSet& Query, QComboBox* TextBox, bool Highlight,
                              int MaxRows) {
    // described starts empty and is filled at most once, by the first firm whose own description
    // is asked for during this build.
    const TCatalogData data = catalogData();
    std::optional<QSet<int>> described;
    TFirmRowOptions options = rowOptions(described, data);
    options.Highlight = Highlight && TextBox;
    options.HighlightText = TextBox ? TextBox->currentText() : QString();
    // Highlighting needs both the flag and a text box. The firms found through other names are
    // passed to the builder as PlainNames; without highlighting the set is empty.
    const QSet<int> plain = options.Highlight
                                ? FoundThroughSynonyms(SynonymSearch, session_.Loaded.SynonymNames,
                                                       options.HighlightText, session_.Loaded.SynonymFirmIds)
                                : QSet<int>();
    // options holds a pointer to plain, which lives until FillFirmList, its only reader here, has
    // returned.
    options.PlainNames = &plain;
    options.MaxRows = MaxRows;
    // FillFirmList also sets ListCutAtLimit; its result records whether the firms' own colours
    // were read, and CreateFirm uses that later.
    FirmColFound = FillFirmList(Table, Query, options, &ListCutAtLimit);
    // The count and the ids searched in belong to the catalogue list alone.
    if (&Table == CatalogTable) {
        setFirmCount(Table.firmCount());
    }
    Table.OpenCardRow = -1;
}

// The returned HasOwnDescription captures Described and Data by reference, so the caller must keep
// both alive while the options are used. Its first call reads ownDescriptionIds() into Described,
// and later calls only look ids up.
TFirmRowOptions TFirmLists::rowOptions(std::optional<QSet<int>>& Described, const TCatalogData& Data) const {
    TFirmRowOptions options;
    options.Stripe1 = host_.listColor1();
    options.Stripe2 = host_.listColor2();
    // The user database is read once per list, and only when a firm is marked.
    options.HasOwnDescription = [&Described, &Data](int id) {
        if (!Described) {
            Described = Data.ownDescriptionIds();
        }
        return Described->contains(id);
    };
    options.SessionMarks = &session_.Data()->SessionOwnMarks;
    return options;
}

void TFirmLists::RefreshFirmRow(TFirmList& Table, int Row) {
    if (!Table.isFirmRow(Row) || !session_.Data()) {
        return;
    }
    const TCatalogData data = catalogData();
    SqlQuery query(session_.Data()->ADOConnection1);
    // Only this one firm is queried; when the query fails or finds nothing, the row keeps what was
    // drawn.
    data.prepareFirms(query, {Table.row(Row).FirmId});
    if (!query.open() || query.isEmpty()) {
        return; // the row stays as it was drawn
    }
    std::optional<QSet<int>> described;
    const TFirmRowOptions options = rowOptions(described, data);
    const TFirmRecordReader reader(query);
    // builtPosition(Row) gives the row the position from its first build, and only the content and
    // colour are replaced, so the row keeps its place and number.
    TFirmListRow drawn = BuildFirmRow(reader.read(), Table.builtPosition(Row), options);
    Table.ReplaceFirmRow(Row, std::move(drawn.Content), drawn.Color);
}

void TFirmLists::RefreshFirm(int Idf) {
    for (const auto& [table, view] :
         {std::pair{CatalogTable, RichView_Catalog}, std::pair{IzbranTable, RichView_Izbran}}) {
        // The rows of the firm are taken once, before the loop. An open card is removed and
        // rebuilt at the same row, so those row numbers stay valid.
        for (const int r : table->rowsOfFirm(Idf)) {
            if (table->cardOpen(r)) {
                table->RemoveCard(r);
                CreateFirm(view, *table, Idf, r);
            }
            RefreshFirmRow(*table, r);
        }
    }
}

void TFirmLists::CreateFirm(TFirmListView* /*View*/, TFirmList& Table, int Idf, int Row) {
    if (!Table.isFirmRow(Row) || !session_.Data()) {
        return;
    }
    const bool courtCity = session_.Loaded.CourtDistrictCity;
    const bool courtTable = session_.Loaded.CourtTableExists;
    const TCatalogData data = catalogData();
    // Court details are asked for only when the module's city has court districts and the court
    // table exists.
    const std::optional<TFirmCard> card = data.loadCard(Idf, courtCity && courtTable);
    if (!card) {
        // A card can be missing without an error; it is reported only when the data layer gives an
        // error text.
        if (!data.errorString().isEmpty()) {
            host_.reportDatabaseError(QStringLiteral("не удалось открыть карточку фирмы"),
                                      data.errorString());
        }
        return;
    }
    const TOpenModule& module = session_.OpenModule;
    TCardOptions options;
    options.CityModule = module.Kind != TModuleKind::Region;
    options.DirectorLine = module.Traits.DirectorLine;
    options.CourtDistrictCity = courtCity;
    options.CourtTableExists = courtTable;
    options.KindAct = lang_.value(u"kind_act");
    options.Contact = lang_.value(u"Contact");
    options.SetFlag = lang_.value(u"setflagUA");
    options.KeywordsTitle = lang_.value(u"keywords");
    options.CourtText = lang_.valueOr(u"court_link", options.CourtText);
    options.Director = lang_.valueOr(u"director", options.Director);
    options.MoreText = lang_.valueOr(u"more_link", options.MoreText);
    // A copy is made so FirmCol can be dropped when the last list build read no firm colours, and
    // the card then takes its colour from the row.
    TFirmCard shown = *card;
    if (!FirmColFound) {
        shown.FirmCol.reset();
    }
    Table.InsertCard(Row, BuildFirmCard(shown, options), CardColor(shown, Table.row(Row).Color));
}

// Each list opens cards through CreateFirm, bound to its own table and view.
void TFirmLists::listRowReleased(TFirmList& Table, TFirmListView* View, int Row, Qt::MouseButton Button,
                                 Qt::KeyboardModifiers Shift) {
    ListRowReleased(Table, Row, Button, Shift,
                    [this, &Table, View](int Idf, int R) { CreateFirm(View, Table, Idf, R); });
}

void TFirmLists::ListRowReleased(TFirmList& Table, int Row, Qt::MouseButton Button,
                                 Qt::KeyboardModifiers Shift,
                                 const std::function<void(int Idf, int Row)>& OpenCard) {
    // Starts from the shared firm-page actions and swaps in the caller's card builder, so other
    // lists can open cards their own way.
    TRowClickActions actions = RowClickActions(host_, session_, TPageKind::Firm);
    actions.OpenCard = OpenCard;
    ReleaseListRow(Table, Row, Button, Shift, actions);
}

// Connected to the catalogue view's rowReleased; openCatalogRow also calls it as a plain left
// click.
void TFirmLists::RichView_CatalogRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    listRowReleased(*CatalogTable, RichView_Catalog, Row, Button, Shift);
}

void TFirmLists::RichView_IzbranRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    listRowReleased(*IzbranTable, RichView_Izbran, Row, Button, Shift);
}
