// The main window's part of the catalogue over the small module: the features' widgets on its
// pages, its handlers reaching the features, and what the features ask of it reaching its
// controls, its settings and the hooks of the parts not built yet.
#include "CatalogWindowFixture.h"

#include "app/FormLoad.h"
#include "app/FormOptions.h"
#include "app/MainFrame.h"
#include "catalog/ListLink.h"
#include "catalog/MainPage.h"
#include "catalog/MorfSearch.h"
#include "catalog/PageBrowser.h"
#include "catalog/PageWindow.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/MapPopup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace CatalogFixture;

TEST_F(CatalogWindow, TheListsAndTheSearchGroupStandOnTheirPages) {
    EXPECT_TRUE(form->frame().Tab_catalogPoisk->isAncestorOf(form->FirmLists().RichView_Catalog));
    EXPECT_TRUE(form->frame().Tab_izbran->isAncestorOf(form->FirmLists().RichView_Izbran));
    EXPECT_TRUE(form->frame().GroupBox_Poisk->isAncestorOf(form->QuickSearch().QuickSearch));
    // The language file names them within the window.
    EXPECT_EQ(form->findChild<TFirmListView*>("RichView_Catalog"), form->FirmLists().RichView_Catalog);
    EXPECT_EQ(form->findChild<TFirmListView*>("RichView_Izbran"), form->FirmLists().RichView_Izbran);
}

TEST_F(CatalogWindow, HandlersReachTheListsAndTheCountReachesTheStatusLine) {
    form->ListColor1 = 0x101010;
    form->ListColor2 = 0x202020;
    listFirms();
    // The id list starts with a 0 entry, while the status line counts the seven firms.
    EXPECT_EQ(form->FirmLists().CurrentListIds(), "0, 101, 106, 102, 103, 107, 104, 105");
    EXPECT_EQ(form->FirmLists().CurrentListIdValues(), form->FirmLists().CatalogTable->firmIds());
    // Row colours alternate: row 0 takes ListColor2 and row 3 takes ListColor1.
    EXPECT_EQ(form->FirmLists().CatalogTable->row(0).Color, 0x202020);
    EXPECT_EQ(form->FirmLists().CatalogTable->row(3).Color, 0x101010);
    EXPECT_EQ(form->frame().StatusPane_KolvoFirm->text(), "Фирм в списке: 7");
    // With Check_Expand on, only one card stays open. Opening row 2's card puts a card row at 3;
    // clicking row 5 closes that card, so the firm clicked moves up to row 4 and its card opens
    // there.
    form->options().Check_Expand->setChecked(true);
    click(2);
    ASSERT_TRUE(form->FirmLists().CatalogTable->cardOpen(2));
    click(5);
    EXPECT_FALSE(form->FirmLists().CatalogTable->cardOpen(2));
    EXPECT_TRUE(form->FirmLists().CatalogTable->cardOpen(4));
    // A click on the empty favourites list adds nothing to it.
    form->FirmLists().RichView_IzbranRVMouseUp(0, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(form->FirmLists().IzbranTable->count(), 0);
}

TEST_F(CatalogWindow, AFirmPageOpensFromTheWindowsWorkingFolder) {
    listFirms();
    click(rowOf(kMoika));
    // The page opens in the window's own page viewer, so nothing reaches the desktop shell. The
    // file is written under the session's TempDir in temp/pages and named by the firm's id.
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_TRUE(form->pageWindow().isVisible());
    const QString page = form->pageWindow().ShownFile();
    EXPECT_TRUE(page.startsWith(form->Session.TempDir + "temp/pages/")) << page.toStdString();
    EXPECT_TRUE(page.endsWith("/101.html"));
    EXPECT_EQ(form->pageWindow().TextBrowser_Page->toPlainText(), "CHM");
}

TEST_F(CatalogWindow, ARubricOfTheFavouritesShowsTheSearchPageWithItsTitleAndHistory) {
    form->frame().PageControl_Main->setCurrentIndex(PageIzbran);
    form->FirmLists().RichView_IzbranJump(TListLink::rubric(kMoika, 1, "Автосервис"));
    // A rubric link from the favourites switches to the catalogue search page and lists that
    // rubric's three firms.
    EXPECT_EQ(form->frame().PageControl_Main->currentIndex(), PageCatalogPoisk);
    EXPECT_TRUE(form->frame().Label1->text().endsWith("Автосервис"));
    EXPECT_EQ(form->FirmLists().CatalogTable->firmIds(), (std::vector<int>{kPharmacy, kMoika, kBakery}));
    EXPECT_FALSE(form->frame().Button_Undo->isEnabled()); // one record: nothing to go back to
    form->FirmLists().RichView_CatalogJump(TListLink::rubric(kMoika, 2, "Банки"));
    EXPECT_EQ(form->frame().PageControl_Main->currentIndex(), PageCatalogPoisk);
    EXPECT_TRUE(form->frame().Button_Undo->isEnabled());
    EXPECT_FALSE(form->frame().Button_Redo->isEnabled());
    EXPECT_EQ(form->FirmLists().CatalogHistory.CurrentTUR->IdList, (std::vector<int>{102}));
    // The records are the window's too.
    TUR* record = form->FirmLists().CatalogHistory.AddTUR(0, "0");
    // A new record links back to the current one through Prev.
    EXPECT_EQ(record->Prev, form->FirmLists().CatalogHistory.CurrentTUR);
}

// The court district of kMoika's court: the map object 77, on `layer`; its index.
int appendCourtDistrict(TPlentor& map, int layer) {
    map.SetInstrument(iPolygon);
    map.AppendObject();
    for (int i = 0; i < 4; ++i) {
        // The corners come out as (100,100), (150,100), (150,150) and (100,150): x is 150 whenever
        // i%3 is not 0, and y is 150 when i/2 is 1.
        map.SetPixel(i, float(100 + 50 * (i % 3 != 0)), float(100 + 50 * (i / 2)));
    }
    map.CurrentObject.ID = 77;
    map.CurrentObject.Layer = layer;
    map.PostObject();
    return map.CurrentIndex;
}

TEST_F(CatalogWindow, TheCourtLinkShowsTheCourtsDistrictAndTheNoticeIsTheWindows) {
    TPlentor& map = *form->Map;
    const int district = appendCourtDistrict(map, -30);
    // Only a module that shows court districts shows one.
    form->FirmLists().RichView_CatalogJump(TListLink::court(kMoika, "Показать судебный участок"));
    // Without the two court flags, the jump leaves the district on its resting layer -30.
    EXPECT_EQ(map.Objects()[std::size_t(district)].Layer, -30);
    form->Session.Loaded.CourtDistrictCity = form->Session.Loaded.CourtTableExists = true;
    form->FirmLists().RichView_CatalogJump(TListLink::court(kMoika, "Показать судебный участок"));
    // With both court flags set, the court link moves the district to layer -1 and enables N27;
    // triggering N27 puts the district back on -30.
    EXPECT_EQ(map.Objects()[std::size_t(district)].Layer, -1);
    EXPECT_TRUE(form->mapPopup().N27->isEnabled());
    form->mapPopup().N27->trigger();
    EXPECT_EQ(map.Objects()[std::size_t(district)].Layer, -30);
    EXPECT_TRUE(form->mapPopup().N27->isEnabled());
    // A firm without a court row changes nothing.
    form->mapLayers().ShowSudForFirm(kCafe);
    EXPECT_EQ(map.Objects()[std::size_t(district)].Layer, -30);
    EXPECT_TRUE(messages.isEmpty());
    form->Session.PhoneChangeNotice = "Новые номера\rс июня";
    form->FirmLists().RichView_CatalogJump(TListLink::phoneChange(kMoika, "=>223-34-46"));
    // Each '\r' in the notice becomes '\n' in the message the window shows.
    EXPECT_EQ(messages, QStringList{"Новые номера\nс июня"});
}

TEST_F(CatalogWindow, TheLoadersCourtStepPutsTheCourtDistrictsOnTheirRestingLayer) {
    TPlentor& map = *form->Map;
    const int district = appendCourtDistrict(map, -1);
    TLoadHooks steps;
    // ConnectMapSteps fills the loader's hooks. The court step moves a shown district from -1 back
    // to the resting layer -30.
    form->ConnectMapSteps(steps);
    ASSERT_TRUE(steps.ResetCourtDistricts);
    steps.ResetCourtDistricts();
    EXPECT_EQ(map.Objects()[std::size_t(district)].Layer, -30);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(CatalogWindow, FlagsMakeTheMapMenusHideCommandAvailable) {
    form->mapPopup().N_PopMap_HideFirmFlag->setEnabled(false);
    const int before = form->Map->ObjectCount();
    form->FirmLists().RichView_CatalogJump(TListLink::flags(kMoika, "Поставить флажки на карте"));
    // The flags link adds two map objects. SetFlagAtAddress adds one more for an address given as
    // street#house with a list of firm ids.
    EXPECT_EQ(form->Map->ObjectCount(), before + 2);
    EXPECT_TRUE(form->mapPopup().N_PopMap_HideFirmFlag->isEnabled());
    form->FirmLists().SetFlagAtAddress("ЛЕНИНА#5", "103, ");
    EXPECT_EQ(form->Map->ObjectCount(), before + 3);
}

TEST_F(CatalogWindow, AnAddressLinkBlinksOnTheWindowsTimerForItsBlinkTime) {
    // 21 is the "unlimited" blink time, so blinking starts without the timer. With 5 seconds, the
    // window's timer runs.
    form->Appearance.BlinkTime = 21;
    form->FirmLists().RichView_CatalogJump(TListLink::address(kMoika, "МИРА, 10", "МИРА", "10"));
    EXPECT_EQ(form->Map->BlinkObjects(), std::vector<int>{houseIndex(kHouseMira10)});
    EXPECT_TRUE(form->FoundOnMap().FoundBlinking);
    EXPECT_FALSE(form->TimerBlink->isActive()); // until something stops it
    form->Appearance.BlinkTime = 5;
    form->FoundOnMap().BlinkFoundObjects({houseIndex(kHouseLenina5)});
    EXPECT_TRUE(form->TimerBlink->isActive());
    form->FoundOnMap().RestoreStreetPieces();
    EXPECT_TRUE(form->FoundOnMap().StreetPieces.empty());
}

TEST_F(CatalogWindow, ANewMapBlinksNothingTheOldOneFound) {
    // The test runs for both unlimited and timed blinking. A fresh map must drop the old blink
    // list, and after MapAfterLoad the found flag is clear, the timer is stopped, and a blink tick
    // brings nothing back.
    for (const int time : {21, 5}) {
        SCOPED_TRACE(time);
        form->Appearance.BlinkTime = time;
        form->FirmLists().RichView_CatalogJump(TListLink::address(kMoika, "МИРА, 10", "МИРА", "10"));
        ASSERT_FALSE(form->Map->BlinkObjects().empty());
        // The loader empties the map and then reads the next one into it.
        form->Map->ClearMap();
        EXPECT_TRUE(form->Map->BlinkObjects().empty());
        CatalogFixture::fillMap(*form->Map);
        form->mapHandlers().MapAfterLoad();
        EXPECT_FALSE(form->FoundOnMap().FoundBlinking);
        EXPECT_FALSE(form->TimerBlink->isActive());
        form->Map->BlinkTimerTimer();
        EXPECT_TRUE(form->Map->BlinkObjects().empty());
    }
}

TEST_F(CatalogWindow, TheFindButtonSearchesWithTheWindowsWaitingWindowAndWordIndex) {
    std::vector<bool> waiting;
    form->ShowWaiting = [&waiting](bool visible) { waiting.push_back(visible); };
    TQuickSearchPage& page = *form->QuickSearch().QuickSearch;
    page.RadioB_name->setChecked(true);
    page.ComboBox_poisk_name->setEditText("ромаш");
    page.Button_FIND->click();
    EXPECT_EQ(form->FirmLists().CatalogTable->firmIds(), (std::vector<int>{kMoika, kFlowers}));
    // The waiting window is shown once before the search and hidden once after it.
    EXPECT_EQ(waiting, (std::vector<bool>{true, false}));
    EXPECT_EQ(form->frame().StatusPane_KolvoFirm->text(), "Фирм в списке: 2");

    // A word index with a path that does not exist and a callback that ignores its message. The
    // one document added makes a direct search for "хлеб" find only kBakery.
    form->Session.WordSearch =
        std::make_unique<SearchEngine>(QStringLiteral("/nonexistent/zal.mcr"), [](const QString&) {});
    form->Session.WordSearch->AddDocument(QString::fromUtf8("хлеб булки"), 0, kBakery);
    page.RadioB_FindDirect->setChecked(true);
    page.ComboBox_poisk_name->setEditText("хлеб");
    form->QuickSearch().Button_FINDClick();
    EXPECT_EQ(form->FirmLists().CatalogTable->firmIds(), std::vector<int>{kBakery});

    // With the synonym table in place, a name search for "паб" matches the synonym name and lists
    // its firm, kCafe.
    form->Session.Loaded.SynonymTableExists = true;
    form->Session.Loaded.SynonymNames = "Ирландский паб,";
    form->Session.Loaded.SynonymFirmIds = {kCafe};
    page.RadioB_name->setChecked(true);
    page.ComboBox_poisk_name->setEditText("паб");
    form->QuickSearch().Button_FINDClick();
    EXPECT_EQ(form->FirmLists().CatalogTable->firmIds(), std::vector<int>{kCafe});
}

TEST_F(CatalogWindow, DeveloperPhrasesReachTheDeveloperTools) {
    TQuickSearchPage& page = *form->QuickSearch().QuickSearch;
    page.RadioB_tel->setChecked(true);
    page.ComboBox_poisk_tel->setEditText("quibsotal");
    form->QuickSearch().Button_FINDClick();
    // The alias rebuild ran and said so; nothing is searched.
    EXPECT_EQ(messages, QStringList{"DONE"});
}

TEST_F(CatalogWindow, ARegionModuleSearchesStreetsWithoutHouses) {
    // In a region module, an address search with a house number still lists the firms of the
    // street, and the window reports that the address was not found on the map.
    form->Session.OpenModule.Kind = TModuleKind::Region;
    TQuickSearchPage& page = *form->QuickSearch().QuickSearch;
    page.RadioB_adres->setChecked(true);
    page.Edit1->setText("КАРЛА МАРКСА");
    page.Edit_poisk_dom->setText("1");
    form->QuickSearch().Button_FINDClick();
    EXPECT_EQ(form->FirmLists().CatalogTable->firmIds(), (std::vector<int>{kBakery, kProvider}));
    EXPECT_EQ(messages, QStringList{"Адрес не найден на карте."});
}

class CourtWindow : public CatalogWindow {
protected:
    // Runs on the module named Абакан instead of the default one.
    CourtWindow()
        : CatalogWindow(QStringLiteral("Абакан")) {}
};

TEST_F(CourtWindow, TheCardsFollowTheWindowsCourtDistricts) {
    form->Session.Loaded.CourtDistrictCity = true;
    form->Session.Loaded.CourtTableExists = true;
    listFirms();
    // With both court flags set, kMoika's card opens in the row after it, and its text carries the
    // court link.
    click(rowOf(kMoika));
    EXPECT_TRUE(form->FirmLists()
                    .CatalogTable->row(rowOf(kMoika) + 1)
                    .Content.plainText()
                    .contains("Показать судебный участок"));
}

} // namespace
