// The main window: construction.
#include "app/FormMain.h"

#include "app/FormLoading.h"
#include "app/FormOptions.h"
#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormSmView.h"
#include "app/FormUpd.h"
#include "app/KindNames.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "app/MainWindowPlace.h"
#include "app/OptIniControls.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/CardClipboard.h"
#include "catalog/Favourites.h"
#include "catalog/FirmLists.h"
#include "catalog/FormAfisha.h"
#include "catalog/FormPrintSp.h"
#include "catalog/FoundOnMap.h"
#include "catalog/MorfSearch.h"
#include "catalog/OutdoorAdverts.h"
#include "catalog/OwnDescriptions.h"
#include "catalog/PageWindow.h"
#include "catalog/QuickSearch.h"
#include "catalog/RubricTree.h"
#include "catalog/StationsPage.h"
#include "map/Plentor.h"
#include "map/QobHugeBitmap.h"
#include "map/QobIcon.h"
#include "mapui/IntercityPage.h"
#include "mapui/MainMapOptions.h"
#include "mapui/MapClickInfo.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/MapPopup.h"
#include "mapui/MapPrinting.h"
#include "mapui/MapStatus.h"
#include "mapui/MapToolStrip.h"
#include "mapui/NotesPage.h"
#include "mapui/RegionSearch.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/SecondMap.h"
#include "mapui/TransportPage.h"
#include "platform/ProgramTitle.h"

#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

TFormMain::TFormMain(TDataModule3* Data, QWidget* parent)
    : QMainWindow(parent) {
    Session.UseData(Data);
    pageWindow_ = new TPageWindow(static_cast<TPageHost&>(*this), Session.LangMessages, this);
    Map = new TPlentor(this);
    MainMapOptions::apply(*Map);
    Map2 = new TPlentor(this);
    Map2->hide();
    QobIcon1 = new TQobIcon(this);
    Map->SetQobMapIcon(QobIcon1);
    QobHugeBitmap1 = new TQobHugeBitmap(this);
    Map->SetScanMap(QobHugeBitmap1);
    TimerBlink = new QTimer(this);
    TimerBlink->setSingleShot(true);
    TimerBlink->setInterval(Appearance.BlinkTime * 1000);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView2 = new QTreeWidget(this);
    TreeView2->setObjectName(QStringLiteral("TreeView2"));
    TreeView2->setHeaderHidden(true);
    TreeView2->hide();
    buildFrame(); // FormMainFrame.cpp
    resize(1024, 720);
    setObjectName(QStringLiteral("FormMain"));
    Session.Memo3 = builtInMapKindNames();
    // A map with a few unreadable objects still opens; anything worse does not.
    ReadMapStream = [this](const QByteArray& bytes) {
        const TMapLoadStatus status = Map->LoadFromStream(QByteArrayView(bytes)).Status;
        return status == TMapLoadStatus::Ok || status == TMapLoadStatus::Damaged;
    };
    ShowMessage = [this](const QString& text) { QMessageBox::warning(this, ProgramTitle(), text); };

    SCTimer.setInterval(100);
    SCTimer.setSingleShot(false);
    connect(&SCTimer, &QTimer::timeout, this, &TFormMain::SCTimerTimer);

    buildCatalog();
    buildBanners();          // FormMainBanners.cpp
    buildRubricTree();       // FormMainRubrics.cpp
    buildAdvancedSearch();   // FormMainAdvancedSearch.cpp
    buildOwnDescriptions();  // FormMainOwnDescriptions.cpp
    buildStationsPages();    // FormMainStations.cpp: the extra page and the outdoor advertising
    buildMapControls();      // FormMainMap.cpp: the map's features and the transport page
    buildMapLayers();        // FormMainMapLayers.cpp: the view switches and the mini-map window
    buildMapPrinting();      // FormMainMapPrint.cpp: map pictures saved and printed
    buildIntercity();        // FormMainIntercity.cpp: the bus and train timetables and Map2
    buildSecondaryWindows(); // FormMainWindows.cpp
    buildDeveloperTools();   // FormMainDeveloper.cpp: the data preparers' hidden commands
    buildNetworks();         // FormMainNetworks.cpp: computer networks and new buildings
    optIniControls_ = new TOptIniControls(
        OptIni,
        {TreeView1, mainMenu().N_3dView, mainMenu().N_minimap, mainMenu().N_Sglag, frame().Check_InfoStreet,
         FormSmView, FormPodskaz->Check_POdskazStart, FormReg->Check_Reg, FormUpd->CheckBox1},
        *Map, *Map2, this);
    windowPlace_ = new TMainWindowPlace(*this, OptIni);
    buildNotebook(); // FormMainNotebook.cpp
    loading_ = std::make_unique<TFormLoading>();
    ShowWaiting = [this](bool Visible) { Visible ? loading_->ShowOver(*this) : loading_->hide(); };
    options_ = std::make_unique<TFormOptions>(static_cast<TOptionsHost&>(*this), *foundOnMap_, *Map,
                                              Session.LangMessages, *this);
}

TFormMain::~TFormMain() {
    // The mini-map window is hidden as the window's children go; the switches it would tell are
    // gone by then.
    disconnect(FormSmView, nullptr, this, nullptr);
}
