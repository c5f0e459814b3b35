// Switching modules through the load screen: the lists, cards, search boxes, transport list,
// flags and history of the module before are gone, and a click on a list finds only the new one.
#include "DemoWindow.h"
#include "OpenFiles.h"

#include "app/MainFrame.h"
#include "catalog/CatalogHistory.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "mapui/MapPopup.h"
#include "mapui/RegionSearch.h"
#include "mapui/TransportPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace {

struct TSwitch {
    const char* Name;
    bool FirstIsCity;
    bool SecondIsCity;
};

class ModuleSwitch : public DemoWindow, public ::testing::WithParamInterface<TSwitch> {
protected:
    // As the load screen's choice of a module does, the right panel is shown first.
    bool load(bool city) {
        main.showRightPanel();
        return runLoad(city ? kCity : kRegion, city ? TModuleKind::City : TModuleKind::Region);
    }

    // The firms of the open module, as a search lists them.
    void listFirms() {
        SqlQuery query(data.ADOConnection1);
        query.setSql(QStringLiteral("SELECT * FROM baseFirm ORDER BY IDF LIMIT 5"));
        ASSERT_TRUE(query.open()) << query.errorString().toStdString();
        main.FirmLists().StartList(*main.FirmLists().CatalogTable, main.FirmLists().RichView_Catalog);
        main.FirmLists().CreateSPFirm(*main.FirmLists().CatalogTable, query, nullptr, false);
        main.FirmLists().CatalogHistory.RecordCatalogHistory(0, QStringLiteral("0"));
        main.FirmLists().CatalogHistory.RecordCatalogHistory(0, QStringLiteral("0"));
    }

    // The firm ids a query of the open module gives.
    std::vector<int> firmIds(const QString& sql) {
        std::vector<int> out;
        SqlQuery query(data.ADOConnection1);
        query.setSql(sql);
        EXPECT_TRUE(query.open()) << query.errorString().toStdString();
        for (; !query.eof(); query.next()) {
            out.push_back(query.fieldAt(0).asInteger());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    QString firmName(int id) {
        SqlQuery query(data.ADOConnection1);
        query.setSql(QStringLiteral("SELECT Name FROM baseFirm WHERE IDF = :id"));
        query.setParam(QStringLiteral("id"), id);
        EXPECT_TRUE(query.open()) << query.errorString().toStdString();
        return query.fieldAt(0).asString();
    }
    static std::vector<int> sorted(std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Everything a user leaves behind in a module: a list with an open card, flags, a history,
    // typed search texts and a transport list.
    void useModule() {
        listFirms();
        TFirmLists& lists = main.FirmLists();
        ASSERT_GT(lists.CatalogTable->count(), 0);
        main.RichView_CatalogRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_TRUE(lists.CatalogTable->cardOpen(0));
        lists.SpAdressOnMapCatalog.push_back({QStringLiteral("Мира#1"), QStringLiteral("1, ")});
        lists.LastListedObjectId = 7;
        main.mapPopup().N_PopMap_HideFirmFlag->setEnabled(true);
        TQuickSearchPage& quick = *main.QuickSearch().QuickSearch;
        quick.Edit1->setText(QStringLiteral("Мира"));
        quick.Edit_poisk_dom->setText(QStringLiteral("12"));
        quick.ComboBox_poisk_name->setEditText(QStringLiteral("Аптека"));
        quick.CheckBox_PvN->setChecked(true);
        main.FoundOnMap().ClickedStreetId = 3;
        main.FoundOnMap().ClickedHouse = QStringLiteral("12");
        TTransportPage& transport = main.transportPage();
        transport.Edit2->setText(QStringLiteral("Вокзал"));
        transport.Edit7->setText(QStringLiteral("12"));
        main.regionSearch().RegionFind->setText(QStringLiteral("Мира"));
        main.transportPage().ListStopInTransport(1, QStringLiteral("Вокзал"));
        ASSERT_GT(transport.TransTable->count(), 0);
        // The user leaves a city from another page than its first.
        if (main.Session.OpenModule.IsCity()) {
            main.frame().Button_Transport->click();
            ASSERT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageTransport));
        }
    }
};

TEST_P(ModuleSwitch, LeavesNothingOfTheModuleBefore) {
    const TSwitch s = GetParam();
    ASSERT_TRUE(load(s.FirstIsCity)) << messages.join('\n').toStdString();
    useModule();
    ASSERT_TRUE(load(s.SecondIsCity)) << messages.join('\n').toStdString();
    EXPECT_EQ(main.Session.CurrentModuleName, s.SecondIsCity ? kCity : kRegion);

    // The lists hold only what the new module opens with: a city its start firms and its own
    // favourites, a region nothing; no card is open.
    TFirmLists& lists = main.FirmLists();
    const std::vector<int> start = s.SecondIsCity
                                       ? firmIds(QStringLiteral("SELECT IDF FROM baseFirm WHERE Start <> 0"))
                                       : std::vector<int>();
    EXPECT_EQ(sorted(lists.CatalogTable->firmIds()), start);
    EXPECT_EQ(sorted(main.FirmLists().CurrentListIdValues()), start);
    const std::vector<int> favourites = lists.IzbranTable->firmIds();
    EXPECT_EQ(favourites,
              std::vector<int>(main.Session.FavouriteFirmIds.begin(), main.Session.FavouriteFirmIds.end()));
    EXPECT_EQ(s.SecondIsCity, !favourites.empty());
    for (const int id : favourites) {
        EXPECT_EQ(firmIds(QStringLiteral("SELECT IDF FROM baseFirm WHERE IDF = ") + QString::number(id)),
                  std::vector<int>{id});
    }
    for (TFirmList* list : {lists.CatalogTable, lists.IzbranTable}) {
        EXPECT_EQ(list->count(), list->firmCount());
        EXPECT_EQ(list->OpenCardRow, -1);
        EXPECT_EQ(list->ClickedRow, -1);
    }
    const int startRecords = start.empty() ? 0 : 1;
    EXPECT_TRUE(lists.SpAdressOnMapCatalog.empty());
    EXPECT_EQ(lists.LastListedObjectId, -1);
    EXPECT_FALSE(main.mapPopup().N_PopMap_HideFirmFlag->isEnabled());
    EXPECT_EQ(lists.CatalogHistory.History.size(), startRecords);
    EXPECT_EQ(lists.CatalogHistory.CurrentTUR == nullptr, startRecords == 0);
    EXPECT_FALSE(main.frame().Button_Undo->isEnabled());
    EXPECT_FALSE(main.frame().Button_Redo->isEnabled());

    const TQuickSearchPage& quick = *main.QuickSearch().QuickSearch;
    EXPECT_TRUE(quick.Edit1->text().isEmpty());
    EXPECT_TRUE(quick.Edit_poisk_dom->text().isEmpty());
    EXPECT_TRUE(quick.ComboBox_poisk_name->currentText().isEmpty());
    EXPECT_FALSE(quick.CheckBox_PvN->isChecked());
    EXPECT_EQ(main.FoundOnMap().ClickedStreetId, -1);
    EXPECT_TRUE(main.FoundOnMap().ClickedHouse.isEmpty());
    EXPECT_TRUE(main.FoundOnMap().StreetPieces.empty());

    const TTransportPage& transport = main.transportPage();
    EXPECT_EQ(transport.TransTable->count(), 0);
    EXPECT_EQ(transport.TransportRowsList.count(), 0);
    EXPECT_EQ(transport.LastTransportRow, -1);
    EXPECT_TRUE(transport.Edit2->text().isEmpty());
    EXPECT_TRUE(transport.Edit7->text().isEmpty());
    EXPECT_FALSE(transport.HighlightedRoute.Shown());

    // A region opens on its region search page, a city hides its button.
    EXPECT_TRUE(main.regionSearch().RegionFind->text().isEmpty());
    EXPECT_TRUE(main.regionSearch().listItems().isEmpty());
    EXPECT_EQ(main.frame().Button_MFind->isHidden(), s.SecondIsCity);
    if (!s.SecondIsCity) {
        EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageMFind));
        EXPECT_TRUE(main.frame().Button_MFind->isChecked());
        EXPECT_FALSE(main.frame().Button_Poisk->isChecked());
    } else {
        // A city opens on its search page with «Поиск» pressed and its start list in view.
        EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageCatalogPoisk));
        EXPECT_TRUE(main.frame().Button_Poisk->isChecked());
        EXPECT_FALSE(main.frame().Button_Transport->isChecked());
        EXPECT_FALSE(main.frame().Button_MFind->isChecked());
        EXPECT_TRUE(main.FirmLists().RichView_Catalog->isVisibleTo(&main));
        EXPECT_TRUE(main.frame().GroupBox_Poisk->isVisibleTo(&main));
    }

    // A click where the old rows were opens nothing, or the card of a start firm of the new module.
    main.RichView_CatalogRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(lists.CatalogTable->count(), int(start.size()) + (start.empty() ? 0 : 1));

    // A new list holds the new module's firms, and its history starts afresh.
    listFirms();
    ASSERT_GT(lists.CatalogTable->count(), 0);
    const int firm = lists.CatalogTable->row(0).FirmId;
    EXPECT_EQ(firmIds(QStringLiteral("SELECT IDF FROM baseFirm WHERE IDF = ") + QString::number(firm)),
              std::vector<int>{firm})
        << "firm " << firm << " is not of the new module";
    EXPECT_EQ(lists.CatalogHistory.History.size(), startRecords + 2);
    main.RichView_CatalogRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(lists.CatalogTable->cardOpen(0));
}

TEST_P(ModuleSwitch, TheSearchesLetTheModuleBeforeGoAndListTheNewOne) {
    const TSwitch s = GetParam();
    ASSERT_TRUE(load(s.FirstIsCity)) << messages.join('\n').toStdString();
    const QString before = data.ADOConnection1.dataSource();
    useModule();
    // A name search for the module's first firm.
    const auto searchName = [this] {
        const std::vector<int> first = firmIds(QStringLiteral("SELECT min(IDF) FROM baseFirm"));
        EXPECT_EQ(first.size(), 1u);
        const QString name = firmName(first.front());
        TQuickSearchPage& quick = *main.QuickSearch().QuickSearch;
        quick.RadioB_name->setChecked(true);
        quick.ComboBox_poisk_name->setEditText(name);
        main.QuickSearch().Button_FINDClick();
        return name;
    };
    if (s.FirstIsCity) {
        searchName();
        ASSERT_GT(main.FirmLists().CatalogTable->firmCount(), 0);
    }
    ASSERT_TRUE(OpenFiles::ProcessHolds(before));
    ASSERT_TRUE(load(s.SecondIsCity)) << messages.join('\n').toStdString();
    const QString after = data.ADOConnection1.dataSource();
    if (after != before) {
        // No query of a feature keeps the catalogue of the module before open.
        EXPECT_FALSE(OpenFiles::ProcessHolds(before));
    }
    if (!s.SecondIsCity) {
        return;
    }
    // The same search lists the firms of the module now open, as its database has them.
    const QString name = searchName();
    QString like = name;
    like.replace(u'\'', QStringLiteral("''"));
    like = QStringLiteral("'%") + like + QStringLiteral("%'");
    const QString synonyms =
        data.ADOConnection1.hasTable(u"baseSin")
            ? QStringLiteral(" OR IDF IN (SELECT IDF FROM baseSin WHERE Name LIKE ") + like + u')'
            : QString();
    EXPECT_EQ(sorted(main.FirmLists().CatalogTable->firmIds()),
              firmIds(QStringLiteral("SELECT IDF FROM baseFirm WHERE Name LIKE ") + like + synonyms));
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleSwitch,
                         ::testing::Values(TSwitch{"CityToRegion", true, false},
                                           TSwitch{"RegionToCity", false, true},
                                           TSwitch{"CityToTheSameCity", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
