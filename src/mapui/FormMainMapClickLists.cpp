// The main window: the part of a map click that goes by the object's address: logos, the house or
// street explanation, the stop in the transport list, the firms at the address, and the districts
// under the pointer when nothing else is listed.
#include "app/FormMain.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/MainPage.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/ResultHistory.h"
#include "map/MapRound.h"
#include "map/Plentor.h"
#include "mapui/MapClickQueries.h"
#include "mapui/MapKinds.h"
#include "platform/ShellOpen.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

// Runs the query already prepared in Query_Firm. An empty result finishes an empty list and
// records no history. Only a non-empty list can press its first firm, and only then is a catalog
// history entry recorded.
void TFormMain::buildClickList(bool pressFirst) {
    SqlQuery& query = DataModule3->Query_Firm;
    StartList(*FirmLists().CatalogTable, FirmLists().RichView_Catalog);
    setFirmCount(0);
    if (!query.open()) {
        reportDatabaseError(query.errorString());
        return;
    }
    if (query.isEmpty()) {
        FinishList(*FirmLists().CatalogTable, FirmLists().RichView_Catalog);
        return;
    }
    CreateSPFirm(*FirmLists().CatalogTable, QuickSearch().QuickSearch->ComboBox_poisk_name, false);
    FinishList(*FirmLists().CatalogTable, FirmLists().RichView_Catalog);
    if (pressFirst) {
        // As a left click on the first firm: its card opens.
        RichView_CatalogRVMouseUp(0, Qt::LeftButton, Qt::NoModifier);
    }
    RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
}

// In the city module the logo's firms are listed on the search page and the first is opened.
// Elsewhere the page of the last firm in the ID list is opened, if its file exists.
// LastListedObjectId is set to -1 so the address listing that explainAddress runs next is not
// skipped as already listed.
void TFormMain::explainLogo(const TMapClick& Click, TMapClickQueries& Queries) {
    const int id = Map->CurrentObject.ID;
    if (IsCityModule()) {
        Button_Poisk->click();
        Queries.prepareLogoFirms(DataModule3->Query_Firm, id);
        FirmLists().SpAdressOnMapCatalog.clear();
        buildClickList(true);
        if (Button_HidePanelTag == 1) {
            Button_HidePanel->click();
        }
    } else {
        // The page of the last firm of the logo that has one.
        QString page;
        // Each iteration overwrites page, so only the last firm ID is kept.
        for (const int idf : Queries.logoFirmIds(id)) {
            page = TempDir + QStringLiteral("temp/") + QString::number(idf) + QStringLiteral(".chm");
        }
        if (!page.isEmpty() && QFile::exists(page)) {
            ShellOpen(QUrl::fromLocalFile(page));
        }
    }
    FirmLists().LastListedObjectId = -1;
    reloadClicked(Click);
}

void TFormMain::explainHouse(const TMapClick& Click, TMapClickQueries& Queries, const QString& extra) {
    TPlentor& map = *Map;
    const TAdres a = map.CurrentAddress;
    const QString cr = QStringLiteral("\n");
    const QString adress = LangMessages.value(u"adress");
    // The corner line is added only when the object has a second street.
    const QString corner = a.Street1.isEmpty() ? QString() : cr + adress + u' ' + a.Street1 + u' ' + a.House1;
    const QString zip = Queries.zipCode(a.Street, a.House);
    // Floors are the height divided by 3, truncated. Example: Height 31 gives 10.
    const QString floors = QString::number(truncInt(map.CurrentObject.Height / 3));
    SetMapStatus(adress + u' ' + a.Street + u' ' + a.House + QStringLiteral("  ") + a.Street1 + u' ' +
                 LangMessages.value(u"zipcode") + u' ' + zip + QStringLiteral("  ") +
                 LangMessages.value(u"floors") + u' ' + floors);
    ShowMapHint(adress + u' ' + a.Street + u' ' + a.House + corner + cr + LangMessages.value(u"type") + u' ' +
                MapKindName(Memo3, map.CurrentObject.Kind) + cr + LangMessages.value(u"zipcode") + u' ' +
                zip + cr + DistrictOfLocated(Click.Found) + cr + LangMessages.value(u"floors") + u' ' +
                floors + extra);
    reloadClicked(Click);
}

// When the Label12 caption is missing, a fixed label is used. For a line object, every StreetLine
// piece of the street is raised to layer 1 after its old layer is saved in StreetPieces.
// MapAfterLocate's RestoreStreetPieces puts those layers back on the next click.
void TFormMain::explainStreet(const TMapClick& Click) {
    TPlentor& map = *Map;
    const TAdres a = map.CurrentAddress;
    // The caption of the street box of the search page, as the language file names it.
    const auto* label12 = findChild<QLabel*>(QStringLiteral("Label12"));
    const QString label = label12 ? label12->text() : QStringLiteral("Улица");
    ShowMapHint(label + u' ' + a.Street);
    SetMapStatus(label + u' ' + a.Street);
    if (map.CurrentObject.ObjectType != cLine) {
        return;
    }
    if (map.FindAddress(MapKind::StreetLine, QString(), a.Street, QString()) >= 0) {
        // Copied because EditObject and PostObject work on the map while the loop runs.
        const std::vector<int> pieces = map.FoundObjects;
        for (const int i : pieces) {
            map.EditObject(i);
            FoundOnMap().StreetPieces.push_back({i, map.CurrentObject.Layer});
            map.CurrentObject.Layer = 1;
            map.PostObject();
        }
        RedrawMapSoon();
    }
    // Puts the clicked object back into CurrentObject, since the loop left the last street piece
    // in the edit buffer. Non-line objects return before this point.
    reloadClicked(Click);
}

void TFormMain::explainStop(const TMapClick& Click, TMapClickQueries& Queries) {
    const int id = Map->CurrentObject.ID;
    // Set before the name lookup, so even an unnamed stop counts as listed.
    FirmLists().LastListedObjectId = id;
    const auto name = Queries.stopName(id);
    if (!name) {
        return;
    }
    const QString text = LangMessages.value(u"stop") + QStringLiteral(": ") + *name;
    ShowMapHint(text);
    SetMapStatus(text);
    // The route finder picks its stops by clicks.
    for (const auto& [button, edit] :
         {std::pair{"Button_ost1", "Edit_ost1"}, std::pair{"Button_ost2", "Edit_ost2"}}) {
        auto* b = findChild<QAbstractButton*>(QLatin1String(button));
        auto* e = findChild<QLineEdit*>(QLatin1String(edit));
        // Every pair whose button is checked receives the stop, so with both buttons checked, both
        // edits get it.
        if (b && e && b->isChecked()) {
            e->setText(text);
            e->setProperty("Tag", id);
        }
    }
    // Ctrl keeps the current page: the stop is not shown in the transport list.
    if (!Click.Shift.testFlag(Qt::ControlModifier)) {
        if (ShowStopInTransportList) {
            ShowStopInTransportList(id, *name);
        }
        Button_Transport->click();
    }
}

// Skips the object already listed and any object without a street. With no house, the firms of the
// whole street are listed. Otherwise the house query also takes the corner address and the lead
// provider IDs, and its failure is reported.
void TFormMain::listFirmsAtAddress(TMapClickQueries& Queries) {
    TPlentor& map = *Map;
    const int id = map.CurrentObject.ID;
    const TAdres a = map.CurrentAddress;
    if (id == FirmLists().LastListedObjectId || a.Street.isEmpty()) {
        return;
    }
    StartList(*FirmLists().CatalogTable, FirmLists().RichView_Catalog);
    setFirmCount(0);
    FirmLists().LastListedObjectId = id;
    SqlQuery& query = DataModule3->Query_Firm;
    if (a.House.isEmpty()) {
        Queries.prepareStreetFirms(query, a.Street);
    } else if (!Queries.prepareHouseFirms(query, id, {a.Street, a.House, a.Street1, a.House1},
                                          OpenModule.Traits.LeadProviderIds)) {
        reportDatabaseError(Queries.errorString());
        return;
    }
    if (PageControl_Main->currentIndex() != PageCatalogPoisk) {
        Button_Poisk->click();
    }
    FirmLists().SpAdressOnMapCatalog.clear();
    buildClickList(false);
    // The list of this object was built: another action rebuilding the list resets this.
    FirmLists().LastListedObjectId = id;
}

// Finds every object under the click's world point and highlights the first District among them.
// The found list is copied because EditObject and highlightDistrict run while it is walked.
void TFormMain::highlightDistrictUnder(const TMapClick& Click) {
    TPlentor& map = *Map;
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
        highlightDistrict(i,
                          IsCityModule() ? DistrictNameById(map.CurrentObject.ID) : map.CurrentAddress.Town,
                          map.CurrentObject.ID);
        return;
    }
}

void TFormMain::explainAddress(const TMapClick& Click, TMapClickQueries& Queries) {
    TPlentor& map = *Map;
    const int kind = map.CurrentObject.Kind;
    const bool ctrl = Click.Shift.testFlag(Qt::ControlModifier);
    // A logo clicked without Ctrl is explained first, and the click then goes on through the
    // address steps below.
    if ((kind == MapKind::LogoAlways || kind == MapKind::LogoAboveScale) && !ctrl) {
        explainLogo(Click, Queries);
    }
    const TAdres a = map.CurrentAddress;
    QString extra;
    // Extra house info is added to the house hint only for an address with both street and house,
    // and never for a zoo.
    if (!a.Street.isEmpty() && !a.House.isEmpty() && kind != MapKind::Zoo) {
        if (const QString info = Queries.houseInfo(map.CurrentObject.ID); !info.isEmpty()) {
            extra = QStringLiteral("\n") + info;
        }
    }
    if (kind == MapKind::Zoo) {
        ShowMapHint(Queries.houseInfo(map.CurrentObject.ID));
        SetMapStatus(QStringLiteral("Звери и птицы"));
    }
    if (kind != MapKind::District && !a.Street.isEmpty()) {
        if (!a.House.isEmpty()) {
            explainHouse(Click, Queries, extra);
        } else if (IsCityModule()) {
            explainStreet(Click);
        } else {
            ShowMapHint(LangMessages.value(u"npunkt") + u' ' + a.Town);
            SetMapStatus(LangMessages.value(u"npunkt") + u' ' + a.Town);
        }
    }
    // Objects that are neither a list kind nor flagged as having an address end by highlighting
    // the district under the pointer. In that case StatusPane1Tag is left unchanged.
    if (!MapKind::IsListKind(kind) && map.CurrentObject.HasAddress != 1) {
        highlightDistrictUnder(Click);
        return;
    }
    if (kind == MapKind::Stop) {
        explainStop(Click, Queries);
    } else if (!ctrl) {
        const int before = FirmLists().LastListedObjectId;
        if (map.CurrentObject.ID == before || a.Street.isEmpty()) {
            return;
        }
        listFirmsAtAddress(Queries);
    }
    StatusPane1Tag = map.CurrentObject.ID;
    RedrawMapSoon();
}
