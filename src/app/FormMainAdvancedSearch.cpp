// The main window's part of the advanced search: it builds the panel, gives it the quick search's
// button, the map's region event and what a load brings, and keeps the handlers it connects.
#include "app/FormMain.h"

#include "app/FormLoad.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/DataModule.h"
#include "catalog/Networks.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "map/Plentor.h"
#include "mapui/MapStatus.h"

#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <stdexcept>

void TFormMain::buildAdvancedSearch() {
    TCatalogHost& host = *this;
    advancedSearch_ = std::make_unique<TAdvancedSearch>(*frame().Panel_MegaPoisk, *Map, host, Session,
                                                        *firmLists_, Session.Loaded.Districts);
    connect(QuickSearch().QuickSearch->Button_MPShow, &QPushButton::clicked, this,
            &TFormMain::Button_MPShowClick);
    Map->OnAfterRegion = [this](TPlentorCore*, const std::vector<int>& Selected) {
        MapAfterRegion(Selected);
    };
}

void TFormMain::prepareAdvancedSearch(const TLoadedModule& Loaded) {
    // The fields were emptied with the module before (clearModuleResults).
    advancedSearch_->setDistrictNames(Loaded.DistrictBoxNames);
    QStringList streets;
    if (Loaded.IsCity()) {
        NamedIdList names;
        Map->GetStreets(names);
        for (const NamedId& n : names) {
            if (!n.Name.isEmpty()) {
                streets << n.Name;
            }
        }
        QCollator order{QLocale(QLocale::Russian)};
        order.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(streets.begin(), streets.end(), order);
        streets.removeDuplicates();
    }
    advancedSearch_->setStreetNames(streets);
}

// ---- Handlers that its controls and the window's own steps call ----

void TFormMain::Button_MPShowClick() {
    const bool hidden = advancedSearch_->Button_MPShowClick();
    QComboBox* filter = frame().ComboBox_catalog;
    if (!hidden || filter->currentText().isEmpty() || !Session.Data()) {
        return;
    }
    // The rubric filter goes with the panel: the whole trees come back from the catalogue.
    {
        const QSignalBlocker quiet(filter);
        filter->clearEditText();
    }
    TreeView1->hide();
    try {
        TFormLoad::BuildVidTrees(*Session.Data(), *TreeView1, *TreeView2);
    } catch (const std::runtime_error& e) {
        reportDatabaseError(QStringLiteral("не удалось построить рубрикатор"),
                            QString::fromStdString(e.what()));
    }
    TreeView1->show();
}
void TFormMain::MapAfterRegion(const std::vector<int>& SelectedObjects) {
    mainMenu().PrintAreaMode = false;
    // A region the network search waits for is its own.
    if (networks_->regionAwaited()) {
        networks_->MapAfterRegion(SelectedObjects);
        return;
    }
    advancedSearch_->MapAfterRegion(SelectedObjects);
}
