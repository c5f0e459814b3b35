// The quick search of the main window: the checks of the typed text, the search of each mode
// into the catalogue list, the house found and blinking on the map, and the blinking itself.
#include "app/FormMain.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogSettings.h"
#include "catalog/DataModule.h"
#include "catalog/FirmListView.h"
#include "catalog/MapFound.h"
#include "catalog/MorfSearch.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/QuickSearchQueries.h"
#include "map/Plentor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

using TRestriction = std::optional<std::vector<int>>;

// DataModule3 is used without a check, so it must exist when this is called.
TCatalogData catalogData() {
    return TCatalogData(DataModule3->ADOConnection1, DataModule3->QueryZametkaMap.connection());
}

// The waiting window for as long as a query runs, closed on every way out.
class TWaiting {
public:
    // An empty function shows nothing and processes no events.
    explicit TWaiting(const std::function<void(bool)>& show)
        : show_(show) {
        if (show_) {
            show_(true);
            // Lets the window appear; a second search cannot start meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    ~TWaiting() {
        if (show_) {
            show_(false);
        }
    }
    TWaiting(const TWaiting&) = delete;
    TWaiting& operator=(const TWaiting&) = delete;

private:
    // A reference only, so the function passed has to outlive this object.
    const std::function<void(bool)>& show_;
};

// Why the typed text cannot be searched, or nothing.
QString refusal(const TQuickSearchPage& page) {
    for (const QString& text : {page.phoneText(), page.streetText(), page.webText(), page.nameText()}) {
        if (text.contains(u'%')) {
            return QStringLiteral("Поиск,включающий знак % невозможен.");
        }
    }
    const TQuickSearchMode mode = page.mode();
    const bool tooShort =
        (mode == TQuickSearchMode::Phone && page.phoneText().size() < 2) ||
        ((mode == TQuickSearchMode::Name || mode == TQuickSearchMode::Goods) && page.nameText().size() < 2) ||
        (mode == TQuickSearchMode::Web && page.webText().size() < 2);
    if (tooShort) {
        return FormMain->LangMessages.value(u"find_impos_symb");
    }
    if (mode == TQuickSearchMode::Address && page.streetText().size() < 2) {
        return FormMain->LangMessages.value(u"find_impos_adr");
    }
    return QString();
}

} // namespace

void TFormMain::Button_FINDClick() {
    TQuickSearchPage& page = *QuickSearch;
    const TQuickSearchMode mode = page.mode();
    // Either phrase typed as a phone is handed to OnDeveloperPhrase, 0 for the developer phrase
    // and 1 for the alias, and starts no search.
    if (mode == TQuickSearchMode::Phone &&
        (page.phoneText() == CatalogSettings::kDeveloperPhrase ||
         page.phoneText() == CatalogSettings::kAliasPhrase) &&
        !page.phoneText().contains(u'%')) {
        if (OnDeveloperPhrase) {
            OnDeveloperPhrase(page.phoneText() == CatalogSettings::kDeveloperPhrase ? 0 : 1);
        }
        return;
    }
    if (const QString refused = refusal(page); !refused.isEmpty()) {
        ShowMessage(refused);
        return;
    }
    if (!DataModule3) {
        return;
    }

    // "Поиск в найденном" looks among the firms listed now.
    const TRestriction restriction =
        page.CheckBox_PvN->isChecked() ? TRestriction(CurrentListIdValues()) : std::nullopt;
    LastListedObjectId = -1;
    // Disabled for the whole search. Each mode returns here, so the button is enabled again at the
    // end.
    page.Button_FIND->setEnabled(false);
    StartList(*CatalogTable, RichView_Catalog);
    SpAdressOnMapCatalog.clear();
    // Also when a mode finds nothing to query, the count is that of the empty list.
    setFirmCount(0);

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
    FinishList(*CatalogTable, RichView_Catalog);
    page.Button_FIND->setEnabled(true);
}

// The caller has prepared Query_Firm. The waiting window is shown only while the query opens. A
// failed open is reported, and an empty result leaves the list empty with no history record.
void TFormMain::fillCatalogFromQuery(bool Highlight) {
    SqlQuery& query = DataModule3->Query_Firm;
    setFirmCount(0);
    // The list reads the records once, front to back: nothing needs to keep them.
    query.setForwardOnly(true);
    const bool opened = [&] {
        const TWaiting waiting(ShowWaiting);
        return query.open();
    }();
    // Set back to scrollable once the query is open, whether or not the open succeeded.
    query.setForwardOnly(false);
    if (!opened) {
        reportDatabaseError(query.errorString());
        return;
    }
    if (query.isEmpty()) {
        return;
    }
    CreateSPFirm(*CatalogTable, Highlight ? QuickSearch->ComboBox_poisk_name : nullptr, Highlight);
    RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
}

void TFormMain::searchAddress(const TRestriction& Restriction) {
    TQuickSearchPage& page = *QuickSearch;
    const QString street = page.streetText();
    // A region has no houses, so only the street is searched.
    const QString house = OpenModule.Kind == TModuleKind::Region ? QString() : page.houseText();
    const TCatalogData data = catalogData();
    TQuickSearchQueries queries(data, DataModule3->ADOConnection1);

    const int first = Map->FindAddress(-1, QString(), street, house);
    // Copied before EditObject works on the map.
    const std::vector<int> found = Map->FoundObjects;
    if (first >= 0) {
        Map->EditObject(first);
        if (const TAddressBlock* a = Map->CurrentObject.address()) {
            // The street and house the user clicked become those of the found object, and are left
            // cleared when it has no street.
            ClickedStreetId = -1;
            ClickedHouse.clear();
            if (a->StreetId >= 0) {
                ClickedStreetId = a->StreetId;
                if (!Map->CurrentAddress.House.isEmpty()) {
                    ClickedHouse = Map->CurrentAddress.House;
                }
            }
            Map->RedrawPending = true;
            Map->RedrawMap();
            Map->update();
        }
        showFoundOnMap(found);
        FoundBlinking = true;
        BlinkFoundObjects(found);
        Map->RedrawPending = true;
        Map->RedrawMap();
        Map->update();
    }

    // The networks at the house; a house the map does not know has none to look up.
    std::vector<TNetworkProvider> networks;
    if (first < 0) {
        ShowMessage(LangMessages.value(u"adr_no_find_on_map"));
    } else {
        Map->EditObject(first);
        // A failed networks read is reported and nothing is listed.
        if (!queries.networksAtHouse(Map->CurrentObject.ID, networks)) {
            reportDatabaseError(queries.errorString());
            return;
        }
    }
    // The firms are still searched by the typed address when the map does not know it. Networks
    // are passed only for a house search.
    queries.prepareAddress(DataModule3->Query_Firm, street, house, Restriction,
                           house.isEmpty() ? std::vector<TNetworkProvider>() : networks);
    fillCatalogFromQuery(false);
}

void TFormMain::searchName(const TRestriction& Restriction) {
    const QString text = QuickSearch->nameText();
    if (text.trimmed().isEmpty()) {
        return;
    }
    const TCatalogData data = catalogData();
    TQuickSearchQueries queries(data, DataModule3->ADOConnection1);
    // Records whether this list was found with synonyms, which the highlighting in CreateSPFirm
    // relies on.
    SynonymSearch = SynonymTableExists;
    // With the synonym table the text is searched trimmed, without it as typed.
    queries.prepareName(DataModule3->Query_Firm, SynonymTableExists ? text.trimmed() : text,
                        SynonymTableExists, Restriction);
    fillCatalogFromQuery(true);
}

void TFormMain::searchGoods(const TRestriction& Restriction) {
    const QString text = QuickSearch->nameText();
    if (text.trimmed().isEmpty() || !WordSearch) {
        return;
    }
    // All the typed words must match. The hits keep the order in which WordSearch returns them.
    WordSearch->Search(text, QStringLiteral("AND"));
    if (WordSearch->FoundCount() == 0) {
        return;
    }
    std::vector<int> hits;
    hits.reserve(std::size_t(WordSearch->FoundCount()));
    for (const TSearchHit& hit : WordSearch->Results()) {
        hits.push_back(hit.IDF);
    }
    const TCatalogData data = catalogData();
    TQuickSearchQueries queries(data, DataModule3->ADOConnection1);
    // The query is told whether the firm table has a prioritet column.
    queries.prepareGoods(DataModule3->Query_Firm, hits, Restriction,
                         data.firmHasColumn(QStringLiteral("prioritet")));
    fillCatalogFromQuery(false);
}

void TFormMain::searchPhone(const TRestriction& Restriction) {
    const QString text = QuickSearch->phoneText();
    if (text.trimmed().size() < 2) {
        return;
    }
    QString digits = text;
    // Spaces and hyphens go, e.g. "23-45 67" becomes "234567". The length check above counts the
    // trimmed text before this step.
    digits.remove(u' ');
    digits.remove(u'-');
    const TCatalogData data = catalogData();
    TQuickSearchQueries queries(data, DataModule3->ADOConnection1);
    queries.preparePhone(DataModule3->Query_Firm, digits, Restriction);
    fillCatalogFromQuery(false);
}

void TFormMain::searchWeb(const TRestriction& Restriction) {
    const QString text = QuickSearch->webText();
    if (text.trimmed().isEmpty()) {
        return;
    }
    const TCatalogData data = catalogData();
    TQuickSearchQueries queries(data, DataModule3->ADOConnection1);
    queries.prepareWeb(DataModule3->Query_Firm, text, Restriction);
    fillCatalogFromQuery(false);
}

void TFormMain::RestoreStreetPieces() {
    // The list is taken and emptied first, so each piece goes back at most once. Indices outside
    // the map are skipped.
    const std::vector<TStreetPiece> pieces = std::exchange(StreetPieces, {});
    for (const TStreetPiece& piece : pieces) {
        if (piece.Index < 0 || piece.Index >= Map->ObjectCount()) {
            continue;
        }
        Map->EditObject(piece.Index);
        Map->CurrentObject.Layer = piece.Layer;
        Map->PostObject();
    }
}

void TFormMain::BlinkFoundObjects(const std::vector<int>& Objects) {
    if (Objects.empty()) {
        return;
    }
    // Any earlier blink stops, even when this one is not shown.
    TimerBlink->stop();
    const int time = Appearance.BlinkTime;
    if (time == TAppearance::kNoBlinkTime) {
        return;
    }
    // Endless blinking is set without the timer.
    if (time == TAppearance::kEndlessBlinkTime) {
        SetFoundBlink(*Map, Objects);
        return;
    }
    Map->EditObject(Objects.front());
    // Applied when the first object found has kind 58.
    if (Map->CurrentObject.Kind == 58) {
        // A street is drawn above the houses while it blinks; the pieces lifted for an earlier
        // street go back first, each to the layer it had.
        RestoreStreetPieces();
        for (const int i : Objects) {
            if (i < 0 || i >= Map->ObjectCount()) {
                continue;
            }
            Map->EditObject(i);
            StreetPieces.push_back({i, Map->CurrentObject.Layer});
            // Each piece is lifted to layer 1 after its old layer has been saved for
            // RestoreStreetPieces.
            Map->CurrentObject.Layer = 1;
            Map->PostObject();
        }
    }
    SetFoundBlink(*Map, Objects);
    TimerBlink->start();
}
