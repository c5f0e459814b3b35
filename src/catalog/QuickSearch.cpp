// The quick search of the main window: the checks of the typed text, the search of each mode
// into the catalogue list, and the house found and blinking on the map.
#include "catalog/QuickSearch.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/CatalogSettings.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/MorfSearch.h"
#include "catalog/OpenModule.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/QuickSearchQueries.h"
#include "map/Plentor.h"
#include "platform/Cp1251.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The catalogue's data is built from the main connection and the connection of QueryZametkaMap.
TCatalogData catalogData(TDataModule3& data) {
    return TCatalogData(data.ADOConnection1, data.QueryZametkaMap.connection());
}

// The waiting window for as long as a query runs, closed on every way out.
class TWaiting {
public:
    // The waiting window is shown on construction and hidden on destruction, so a return or an
    // exception from the query still hides it; copying is deleted so that each show has exactly
    // one hide.
    explicit TWaiting(TCatalogHost& host)
        : host_(host) {
        host_.showWaiting(true);
    }
    ~TWaiting() { host_.showWaiting(false); }
    TWaiting(const TWaiting&) = delete;
    TWaiting& operator=(const TWaiting&) = delete;

private:
    TCatalogHost& host_;
};

} // namespace

TQuickSearch::TQuickSearch(QWidget* window, TCatalogHost& host, const TModuleSession& session, TPlentor& map,
                           TFirmLists& lists, TFoundOnMap& found)
    : QuickSearch(new TQuickSearchPage(window))
    , host_(host)
    , session_(session)
    , lang_(session.LangMessages)
    , map_(map)
    , lists_(lists)
    , found_(found)
    , page_(QuickSearch) {
    QuickSearch->hide();
    // Both callbacks capture this; every module kind other than Region counts as a city.
    QuickSearch->IsCityModule = [this] { return session_.OpenModule.Kind != TModuleKind::Region; };
    QuickSearch->StreetsLike = [this](const QString& text) { return streetsLike(text); };
    connect(QuickSearch, &TQuickSearchPage::findRequested, this, &TQuickSearch::Button_FINDClick);
}

TQuickSearch::~TQuickSearch() {
    // The page may outlive the search, in the window that owns it.
    if (page_) {
        // The callbacks capture this, so they are cleared while the page is still alive; otherwise
        // the page could call into a destroyed search.
        page_->IsCityModule = nullptr;
        page_->StreetsLike = nullptr;
    }
}

QStringList TQuickSearch::streetsLike(const QString& Text) {
    QStringList streets;
    TDataModule3* data = session_.Data();
    if (!data) {
        return streets;
    }
    const TCatalogData catalog = catalogData(*data);
    TQuickSearchQueries queries(catalog, data->ADOConnection1);
    if (!queries.streetsLike(Text, streets)) {
        // On a failed read the error is reported, and whatever names were collected are still
        // upper-cased and returned.
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать список улиц"), queries.errorString());
    }
    // The drop-down shows its names in upper case, however the module stores them.
    for (QString& street : streets) {
        street = Cp1251::upper(street);
    }
    // Names that differed only in case merge after upper-casing, e.g. "Ленина" and "ЛЕНИНА" become
    // one entry.
    streets.removeDuplicates();
    return streets;
}

QString TQuickSearch::refusal() const {
    const TQuickSearchPage& page = *QuickSearch;
    // A '%' is refused in any of the four fields, even one the current mode does not use.
    for (const QString& text : {page.phoneText(), page.streetText(), page.webText(), page.nameText()}) {
        if (text.contains(u'%')) {
            return QStringLiteral("Поиск,включающий знак % невозможен.");
        }
    }
    const TQuickSearchMode mode = page.mode();
    // Lengths are counted untrimmed and need at least 2 characters; Goods uses the name field, so
    // a one-letter name in either mode is refused.
    const bool tooShort =
        (mode == TQuickSearchMode::Phone && page.phoneText().size() < 2) ||
        ((mode == TQuickSearchMode::Name || mode == TQuickSearchMode::Goods) && page.nameText().size() < 2) ||
        (mode == TQuickSearchMode::Web && page.webText().size() < 2);
    if (tooShort) {
        return lang_.value(u"find_impos_symb");
    }
    if (mode == TQuickSearchMode::Address && page.streetText().size() < 2) {
        return lang_.value(u"find_impos_adr");
    }
    return QString();
}

QString TQuickSearch::streetCaption() const {
    return QuickSearch->Edit1->placeholderText();
}

void TQuickSearch::Button_FINDClick() {
    TQuickSearchPage& page = *QuickSearch;
    const TQuickSearchMode mode = page.mode();
    // In phone mode the two phrases call OnDeveloperPhrase with 0 or 1 instead of searching;
    // without a callback the phrase is swallowed and the list stays as it was.
    if (mode == TQuickSearchMode::Phone &&
        (page.phoneText() == CatalogSettings::kDeveloperPhrase ||
         page.phoneText() == CatalogSettings::kAliasPhrase) &&
        !page.phoneText().contains(u'%')) {
        if (OnDeveloperPhrase) {
            OnDeveloperPhrase(page.phoneText() == CatalogSettings::kDeveloperPhrase ? 0 : 1);
        }
        return;
    }
    // Checked before the list is touched, so a refused search leaves the previous list shown.
    if (const QString refused = refusal(); !refused.isEmpty()) {
        host_.showMessage(refused);
        return;
    }
    if (!session_.Data()) {
        return;
    }

    // "Поиск в найденном" looks among the firms listed now.
    const TRestriction restriction =
        page.CheckBox_PvN->isChecked() ? TRestriction(lists_.CurrentListIdValues()) : std::nullopt;
    lists_.LastListedObjectId = -1;
    // The button stays off while the search runs; every mode returns into this method, so it is
    // always enabled again.
    page.Button_FIND->setEnabled(false);
    lists_.StartList(*lists_.CatalogTable, lists_.RichView_Catalog);
    lists_.SpAdressOnMapCatalog.clear();
    // Also when a mode finds nothing to query, the count is that of the empty list.
    lists_.setFirmCount(0);

    switch (mode) {
    case TQuickSearchMode::Address:
        searchAddress(restriction);
        break;
    case TQuickSearchMode::Name:
        searchName(restriction);
        break;
    case TQuickSearchMode::Goods:
        searchGoods(restriction);
        break;
    case TQuickSearchMode::Phone:
        searchPhone(restriction);
        break;
    case TQuickSearchMode::Web:
        searchWeb(restriction);
        break;
    }
    // Runs also after a mode that left early without a query, so an empty list always gets the
    // notice that nothing was found.
    noteOutcome(mode);
    lists_.FinishList(*lists_.CatalogTable, lists_.RichView_Catalog);
    page.Button_FIND->setEnabled(true);
}

void TQuickSearch::noteOutcome(TQuickSearchMode Mode) {
    TFirmList& list = *lists_.CatalogTable;
    // Only phone and web searches pass a row limit, so only they can get the notice that the list
    // was cut.
    const bool limited = Mode == TQuickSearchMode::Phone || Mode == TQuickSearchMode::Web;
    if (list.firmCount() == 0) {
        list.AppendNotice(lang_.value(u"list_nothing"));
    } else if (limited && lists_.ListCutAtLimit) {
        list.AppendNotice(lang_.value(u"list_first100"));
    }
}

void TQuickSearch::fillCatalogFromQuery(bool Highlight, int MaxRows) {
    SqlQuery& query = query_.on(*session_.Data());
    lists_.setFirmCount(0);
    // The list reads the records once, front to back: nothing needs to keep them.
    query.setForwardOnly(true);
    // The waiting window lives only for the lambda, so it closes once the query is open and before
    // the list is built.
    const bool opened = [&] {
        const TWaiting waiting(host_);
        return query.open();
    }();
    // Forward-only mode is switched back whether or not the query opened, so query_ leaves this
    // method in its default mode.
    query.setForwardOnly(false);
    if (!opened) {
        host_.reportDatabaseError(QStringLiteral("не удалось найти фирмы"), query.errorString());
        return;
    }
    // An empty result lists nothing and records no history.
    if (query.isEmpty()) {
        return;
    }
    // Only a name search passes the combo box, so that only it highlights the text; MaxRows limits
    // the rows taken.
    lists_.CreateSPFirm(*lists_.CatalogTable, query, Highlight ? QuickSearch->ComboBox_poisk_name : nullptr,
                        Highlight, MaxRows);
    // A list cut at its limit leaves records unread: nothing keeps the catalogue busy with them.
    query.close();
    lists_.CatalogHistory.RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
}

void TQuickSearch::searchAddress(const TRestriction& Restriction) {
    TDataModule3& data = *session_.Data();
    TQuickSearchPage& page = *QuickSearch;
    const QString street = page.streetText();
    // Region modules search by street alone, with no house.
    const QString house = session_.OpenModule.Kind == TModuleKind::Region ? QString() : page.houseText();
    const TCatalogData catalog = catalogData(data);
    TQuickSearchQueries queries(catalog, data.ADOConnection1);

    const int first = map_.FindAddress(-1, QString(), street, house);
    // The found objects are copied before EditObject and the redraws below run.
    const std::vector<int> found = map_.FoundObjects;
    if (first >= 0) {
        map_.EditObject(first);
        if (const TAddressBlock* a = map_.CurrentObject.address()) {
            // The clicked street and house are cleared first, so an object without a street id
            // leaves them empty.
            found_.ClickedStreetId = -1;
            found_.ClickedHouse.clear();
            if (a->StreetId >= 0) {
                found_.ClickedStreetId = a->StreetId;
                if (!map_.CurrentAddress.House.isEmpty()) {
                    found_.ClickedHouse = map_.CurrentAddress.House;
                }
            }
            map_.RedrawPending = true;
            map_.RedrawMap();
            map_.update();
        }
        found_.showFoundOnMap(found);
        found_.FoundBlinking = true;
        found_.BlinkFoundObjects(found);
        map_.RedrawPending = true;
        map_.RedrawMap();
        map_.update();
    }

    // The networks at the house; a house the map does not know has none to look up.
    std::vector<TNetworkProvider> networks;
    // A house the map does not find is told to the user, but the catalogue is still searched, with
    // no networks.
    if (first < 0) {
        host_.showMessage(lang_.value(u"adr_no_find_on_map"));
    } else {
        map_.EditObject(first);
        // A failed read of the networks ends the search with an empty list; Button_FINDClick then
        // adds the nothing-found notice.
        if (!queries.networksAtHouse(map_.CurrentObject.ID, networks)) {
            host_.reportDatabaseError(QStringLiteral("не удалось прочитать компьютерные сети дома"),
                                      queries.errorString());
            return;
        }
    }
    // The networks count only when a house was given; a street-only search ignores them.
    queries.prepareAddress(query_.on(data), street, house, Restriction,
                           house.isEmpty() ? std::vector<TNetworkProvider>() : networks);
    fillCatalogFromQuery(false);
}

void TQuickSearch::searchName(const TRestriction& Restriction) {
    const QString text = QuickSearch->nameText();
    if (text.trimmed().isEmpty()) {
        return;
    }
    TDataModule3& data = *session_.Data();
    const TCatalogData catalog = catalogData(data);
    TQuickSearchQueries queries(catalog, data.ADOConnection1);
    const bool synonyms = session_.Loaded.SynonymTableExists;
    // The flag is kept on the lists for the listing that follows.
    lists_.SynonymSearch = synonyms;
    // With the synonym table the text is searched trimmed, without it as typed.
    queries.prepareName(query_.on(data), synonyms ? text.trimmed() : text, synonyms, Restriction);
    fillCatalogFromQuery(true);
}

void TQuickSearch::searchGoods(const TRestriction& Restriction) {
    const QString text = QuickSearch->nameText();
    SearchEngine* words = session_.WordSearch.get();
    if (text.trimmed().isEmpty() || !words) {
        return;
    }
    words->Search(text, QStringLiteral("AND"));
    // No hits leave the list empty, and no query is run.
    if (words->FoundCount() == 0) {
        return;
    }
    std::vector<int> hits;
    hits.reserve(std::size_t(words->FoundCount()));
    for (const TSearchHit& hit : words->Results()) {
        // Each hit's IDF is taken in the engine's order; duplicates are not removed here.
        hits.push_back(hit.IDF);
    }
    TDataModule3& data = *session_.Data();
    const TCatalogData catalog = catalogData(data);
    TQuickSearchQueries queries(catalog, data.ADOConnection1);
    // Priority is passed only when the firm table has a "prioritet" column.
    queries.prepareGoods(query_.on(data), hits, Restriction,
                         catalog.firmHasColumn(QStringLiteral("prioritet")));
    fillCatalogFromQuery(false);
}

void TQuickSearch::searchPhone(const TRestriction& Restriction) {
    const QString text = QuickSearch->phoneText();
    // Checked trimmed here, while refusal counted untrimmed: " 5" passes refusal, is dropped here
    // and ends as an empty list with the nothing-found notice.
    if (text.trimmed().size() < 2) {
        return;
    }
    TDataModule3& data = *session_.Data();
    const TCatalogData catalog = catalogData(data);
    TQuickSearchQueries queries(catalog, data.ADOConnection1);
    queries.preparePhone(query_.on(data), text, Restriction);
    fillCatalogFromQuery(false, CatalogSettings::kQuickSearchLimit);
}

void TQuickSearch::searchWeb(const TRestriction& Restriction) {
    const QString text = QuickSearch->webText();
    if (text.trimmed().isEmpty()) {
        return;
    }
    TDataModule3& data = *session_.Data();
    const TCatalogData catalog = catalogData(data);
    TQuickSearchQueries queries(catalog, data.ADOConnection1);
    queries.prepareWeb(query_.on(data), text, Restriction);
    fillCatalogFromQuery(false, CatalogSettings::kQuickSearchLimit);
}
