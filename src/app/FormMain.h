// The main window: the city map with the catalogue beside it. Its handlers are spread over
// several files by feature; each group below names the file that holds it.
#pragma once

#include "app/AppearanceRecord.h"
#include "app/CityList.h"
#include "app/DeveloperTools.h"
#include "app/ExitPath.h"
#include "app/LoadHost.h"
#include "app/MainMenuHost.h"
#include "app/MainTrayHost.h"
#include "app/MenuHost.h"
#include "app/ModuleFiles.h"
#include "app/OptIni.h"
#include "app/OptionsHost.h"
#include "catalog/CatalogHost.h"
#include "catalog/ModuleSession.h"
#include "catalog/OpenModule.h"
#include "catalog/PageHost.h"
#include "catalog/RubricTreeHost.h"
#include "map/MapColor.h"
#include "mapui/MapUiHost.h"
#include "platform/InterfaceLanguage.h"
#include "platform/SettingsPlace.h"
#include "platform/WriteAccess.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SqlQuery;
struct TUR;
class TFirmList;
class TFirmLists;
class TFirmListView;
class TBannerPanel;
class TBannerRotation;
class TFormLoading;
class TFormPodskaz;
class TFormReg;
class TFormUpd;
class TFormSendAnket;
class TFormBrowser;
class TFormDlg;
class TFormMenu;
class TFormOptions;
class TMainFrame;
class TMainMenu;
class TMainTray;
class TMainWindowPlace;
class TOptIniControls;
class TPageWindow;
class TFoundOnMap;
class TPlentor;
class TQuickSearch;
class TRubricTree;
class TOwnDescriptions;
class TAdvancedSearch;
class QTreeWidgetItem;
struct TListLink;
class QComboBox;
class QCompleter;
class QLineEdit;
class TQobIcon;
class TQobHugeBitmap;
class QBrush;
class QPen;
class QPlainTextEdit;
class TMapClickInfo;
class TFavourites;
class TCardClipboard;
class TFormPrintSp;
class TFormAfisha;
struct TLoadHooks;
struct TFirmCard;
struct TCardKind;
struct TNetworkCard;
class TMapHandlers;
class TMapHighlights;
class TMapLayerSwitches;
class TFormSmView;
class TMapPopup;
class TMapPrinting;
class TMapStatus;
class TMapToolStrip;
class TRegionSearch;
class TNotesPage;
class TNetworks;
class TNewBuildings;
class TRouteFinderPanel;
class TTransportPage;
struct TTransportItem;
class TIntercityPage;
class TSecondMap;
class QRadioButton;
class TMyImage;
class TPlentorCore;
class QToolButton;
class QTreeWidget;
class TStationsPage;
class TOutdoorAdverts;

class TFormMain : public QMainWindow,
                  public TLoadHost,
                  public TMenuHost,
                  public TMapUiHost,
                  private TCatalogHost,
                  private TMainMenuHost,
                  private TMainTrayHost,
                  private TOptionsHost,
                  private TPageHost,
                  private TRubricTreeHost,
                  private TDeveloperHost {
    Q_OBJECT
public:
    // The session hands the features the data module given here; without one the window only shows.
    explicit TFormMain(TDataModule3* Data = nullptr, QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- Controls ----
    TPlentor* Map = nullptr;  // the city map
    TPlentor* Map2 = nullptr; // the second map control: in Map's place while a timetable page is open

    // Shows a message to the user; tests replace it.
    std::function<void(const QString&)> ShowMessage;

    // ---- What every feature reads: the open module and what its load gave, the data module and
    // the interface texts (catalog/ModuleSession.h); the shutdown writes its favourites ----
    TModuleSession Session;

    // ---- Interface language (FormMainLanguage.cpp): the switch writes the session's texts ----
    // Applies a language file; false (after telling the user) when it cannot be read.
    bool TranslateQuelto(const QString& path);
    void N22Click(); // Russian
    void N24Click(); // Ukrainian
    void TranslateToRusClick();
    void TranslateToUkrClick();
    bool WriteTranslatedMap(const QString& path);
    // Where the notebook rebuilds its headings after a language switch.
    std::function<void()> OnLanguageChanged;
    // "iss", the module's name and its data date in the interface language: the window's title.
    QString ModuleCaption(const TOpenModule& Module) const;

    // ---- Settings files (FormMainSettings.cpp) ----
    // The folders of the run; each ends in '/'.
    QString ProgramDir;
    QString UserDataDir;
    // "set.ini": the module menu's "Запомнить", the interface language (applied with
    // TranslateQuelto) and the internet dialog; the traffic-arrows switch is the map layers'.
    bool RememberModule = false;
    QString Language = QStringLiteral("none");
    bool ShowInetDialog = true;
    // The appearance settings as the options window stores them, and the record as last read:
    // the fields no control edits are written back from it.
    TAppearance Appearance;
    TAppearance AppearanceAsRead;
    // Working copies that lists and the map painting use.
    TColor ListColor1 = TAppearance().ListColor1;
    TColor ListColor2 = TAppearance().ListColor2;
    TColor ClickedObjectColor = TAppearance().ClickedColor;
    // Ends the blinking of found objects; its interval is the blink time.
    QTimer* TimerBlink = nullptr;
    // What the controls kept in "Opt.ini" show.
    TOptIni OptIni;

    void LoadSetIni();
    bool SaveAutoload();
    void LoadInetDlgOption();
    bool SaveInetDlgOption();
    bool SaveNapravOption();
    void LoadOptIni();
    bool SaveOptIni();
    void LoadMapObr();
    bool SaveMapObr();
    // "ShowNaprav" of "set.ini" read back after a map load: the traffic arrows shown or not.
    void LoadNapravOption();
    QString SetIniFile() const { return SettingsFile(QStringLiteral("set.ini")); }
    QString OptIniFile() const { return SettingsFile(QStringLiteral("Opt.ini")); }
    // Where a file the program writes beside its own lies (`Relative` to the program folder): there,
    // or in the installation's folder below the user's folder while the program folder is
    // read-only; the first such use tells the user once where they are kept.
    QString SettingsFile(const QString& Relative,
                         TSettingsPlace::TSeed Seed = TSettingsPlace::TSeed::Once) const;
    // Whether a folder takes new files; tests stand in for a read-only medium.
    TSettingsPlace::TCanWrite CanWriteFolder = WriteAccess::canWriteFolder;
    QString MapObrFile() const { return UserDataDir + QStringLiteral("mapobr.qel"); }

    // ---- The waiting window of long queries (FormMainCatalog.cpp) ----
    TFormLoading& loadingWindow() const { return *loading_; }

    // ---- The options window (FormMainOptions.cpp) ----
    TFormOptions& options() const { return *options_; }
    void N_OptionsClick();

    // ---- Shutdown (FormMainClose.cpp) ----
    // Writes the open module's favourites: 32-bit little-endian firm ids, none for a region. A
    // failed write leaves the file before it whole.
    bool SaveIzbranBuh();
    // Every write of the shutdown, each on its own; the names of what could not be saved.
    QStringList SaveOnClose();
    void FormClose();
    void N_CloseClick();
    // Saves the session once, whichever way out comes first; a later one does nothing, except a
    // close by the user after the desktop's save (the logout was cancelled). What could not be
    // saved is shown when the user left, and goes to the error stream when the system ended us.
    void EndSession(TExitPath Path);
    // A way out from outside the windows (a signal): the main window closes as the user closes
    // it, then the program ends, from the module menu or the load screen too.
    void CloseFromOutside(TExitPath Path);
    bool SessionSaved() const { return sessionSavedBy_.has_value(); }

    // ---- Start-up (FormMainCreate.cpp) ----
    bool HalfScreen = false; // "monitors": the window takes the left half of its monitor
    bool FirstShowDone = false;
    // Set once the program has been told to end; the start-up flow then shows nothing more.
    bool Terminated = false;
    // Replaces how the program ends (tests record it instead).
    std::function<void()> TerminateHandler;

    void FormCreate();
    // Every show of the window.
    void FormShow();
    // The first show: the module menu runs modally, then the window appears.
    void ShowFirstTime();
    // Ends the message loop once the running handler returns.
    void TerminateApplication();
    // The module menu that the first show and the toolbar run.
    void setModuleMenu(TFormMenu* menu);

    // ---- Module list (FormMainModules.cpp) ----
    std::vector<TCity> CityModules;
    // Today for the module states; tests set their own clock.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    QTimer SCTimer;

    // Lines of the list file that could not be read, written back unchanged with the list.
    QStringList CityListKeptLines;
    // Gives the menu's notes on the file (CityListNotes).
    QStringList LoadCityFile();
    void SaveCityFile();
    void Button_LoadkraiClick();
    void SCTimerTimer();
    // What the module menu asks of the window (FormMainModules.cpp).
    std::vector<TCity>& moduleList() override { return CityModules; }
    QStringList loadModuleList() override;
    void saveModuleList() override;
    QDateTime now() const override { return Clock(); }
    void loadStartSettings() override;
    bool rememberModule() const override { return RememberModule; }
    bool setRememberModule(bool remember) override;
    void showUpdateButton(bool shown) override;
    void showRightPanel() override;
    bool isTerminated() const override { return Terminated; }
    // "Выход" of the module menu: the session is saved first (FormMainClose.cpp).
    void terminate() override;

    // ---- Enciphered module files (FormMainDecrypt.cpp) ----
    QTreeWidget* TreeView1 = nullptr; // the rubric tree
    QTreeWidget* TreeView2 = nullptr; // rubric names with their ids, kept hidden
    // Hands the deciphered map file to the map control; false when the map cannot read it.
    std::function<bool(const QByteArray& MapFile)> ReadMapStream;

    // Progress, when given, gets the load screen's bar position once the file is deciphered.
    TModuleFileResult DecryptMap(const QString& FileName, const std::function<void(int)>& Progress = {});
    // The deciphered and unpacked map file; none when it cannot be read.
    std::optional<QByteArray> readMapFile(const QString& FileName,
                                          const std::function<void(int)>& Progress = {});
    TModuleFileResult DecryptSuperTree1(const QString& FileName);
    TModuleFileResult DecryptSuperTree2(const QString& FileName);

    // ---- Frame, main menu, tray: app/MainFrame.h, MainMenu.h, MainTray.h (FormMainFrame.cpp) ----
    TMainFrame& frame() const { return *frame_; }
    TMainMenu& mainMenu() const { return *mainMenu_; }
    TMainTray& tray() const { return *tray_; }
    void SpeedButton1Click();
    // True for a city module, false for a region module or while none is open.
    bool IsCityModule() const;
    void Button_MenuClick();
    void Button9Click();
    void AppMinimize();
    // ---- What the module loader sets for the rest of the program (FormMainLoadedModule.cpp) ----
    TQobIcon* QobIcon1 = nullptr; // the module's icon libraries, shared by the maps
    // The city map's raster layer: disabled and without tiles, as no module brings any.
    TQobHugeBitmap* QobHugeBitmap1 = nullptr;
    // The record of a load goes into the session and the window shows it; the module counts as
    // open from here on.
    void ApplyLoadedModule(const TLoadedModule& Loaded) override;
    // What the loader asks of the window while it loads.
    TRunFolders runFolders() const override { return {ProgramDir, Session.TempDir, UserDataDir}; }
    const std::vector<TCity>& moduleList() const override { return CityModules; }
    void showMessage(const QString& text) override;
    QString settingsFile(const QString& relative) override;
    // The page window of firm, network and banner pages and of the help, for every feature.
    TPageWindow& pageWindow() override { return *pageWindow_; }
    void leavePreviousModule() override;
    void saveModuleSettings() override;
    void loadAppearance() override;
    TModuleFileResult readModuleMap(const QString& file, const std::function<void(int)>& progress) override;
    TModuleFileResult readRubricTrees(const QString& modulePath) override;
    void forgetModule() override;
    // The first show puts the window where "Opt.ini" kept it, on a screen there is.
    void showMainWindow() override;

    // ---- Firm lists, quick search, found on map: catalog/FirmLists.h, QuickSearch.h, FoundOnMap.h
    // (FormMainCatalog.cpp) ----
    TFirmLists& FirmLists() const { return *firmLists_; }
    TQuickSearch& QuickSearch() const { return *quickSearch_; }
    TFoundOnMap& FoundOnMap() const { return *foundOnMap_; }
    // The waiting window of a long query, for the catalogue; runs when set.
    std::function<void(bool Visible)> ShowWaiting;
    void RichView_CatalogRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void Button_UndoClick();
    void Button_RedoClick();
    // ---- Favourites and the list buttons: catalog/Favourites.h (FormMainFavourites.cpp) ----
    TFavourites& favourites() const { return *favourites_; }
    void Button_SpisShowClick();
    void Button_SpisHideClick();
    // The loader's step that lists the firms a city starts with.
    void ConnectTopBannersStep(TLoadHooks& Hooks);
    // The rotating banner's firm, by the banner table's current record.
    void ImageViewClick();
    // ---- Banners: app/BannerRotation.h, BannerPanel.h (FormMainBanners.cpp) ----
    TBannerRotation& bannerRotation() const { return *banners_; }
    TBannerPanel& bannerPanel() const { return *bannerPanel_; }
    // "Поехали:-)": the rotation starts from the banner the loader showed.
    void StartBannerRotation();
    // Lists the fixed banner's firm with its card open.
    void Baner_PanelClick();
    void ButtonSpecFirmClick();
    // ---- Cards copied and lists printed: catalog/CardClipboard.h, FormPrintSp.h (FormMainPrint.cpp) ----
    TCardClipboard& cardClipboard() const { return *cardClipboard_; }
    TFormPrintSp& printDialog() const { return *printSp_; }
    void N_InBoofClick();
    void N_InBoofIZClick();
    void MenuItem2Click(int NetworkId);
    // ---- The business notebook: catalog/FormAfisha.h (FormMainNotebook.cpp) ----
    TFormAfisha& notebook() const { return *notebook_; }
    void Button_BizClick();
    // The loader's steps that fill the notebook: the seminars and every other page.
    void ConnectNotebookSteps(TLoadHooks& Hooks);
    // ---- The data preparers' hidden commands: app/DeveloperTools.h (FormMainDeveloper.cpp) ----
    TDeveloperTools& developerTools() const { return *developerTools_; }
    void N14Click();
    void N15Click();
    void N18Click();
    // ---- The rubric tree: catalog/RubricTree.h (FormMainRubrics.cpp) ----
    TRubricTree& rubricTree() const { return *rubricTree_; }
    // ---- The advanced search: catalog/AdvancedSearch.h (FormMainAdvancedSearch.cpp) ----
    TAdvancedSearch& advancedSearch() const { return *advancedSearch_; }
    void Button_MPShowClick();
    void MapAfterRegion(const std::vector<int>& SelectedObjects);
    // ---- Own firm descriptions: catalog/OwnDescriptions.h (FormMainOwnDescriptions.cpp) ----
    TOwnDescriptions& ownDescriptions() const { return *ownDescriptions_; }
    void N_textZamClick();
    void N_textZam2Click();
    void Button8Click();
    void N20Click();
    void N16Click();
    void N17Click();
    // ---- Extra page, outdoor adverts: catalog/StationsPage.h, OutdoorAdverts.h (FormMainStations.cpp) ----
    TStationsPage& stationsPage() const { return *stationsPage_; }
    TOutdoorAdverts& outdoorAdverts() const { return *outdoorAdverts_; }
    // The toolbar button of the outdoor-advertising page, shown for modules with advertising firms.
    QToolButton* Button_NR = nullptr;
    void Button_NRClick(); // shows the page and lists every advertising firm
    // ---- City transport and the route finder: mapui/TransportPage.h, RouteFinderPanel.h ----
    TTransportPage& transportPage() const { return *transportPage_; }
    // The route finder; it tries the session's transfer stops.
    TRouteFinderPanel& routeFinderPanel() const { return *routeFinderPanel_; }

    // ---- Region search: mapui/RegionSearch.h ----
    TRegionSearch& regionSearch() const { return *regionSearch_; }

    // ---- Intercity timetables and the second map: mapui/IntercityPage.h, SecondMap.h
    // (FormMainIntercity.cpp); the second map takes the main map's place while their page is open ----
    TIntercityPage& busTimetable() const { return *busTimetable_; }
    TIntercityPage& trainTimetable() const { return *trainTimetable_; }
    TSecondMap& secondMap() const { return *secondMap_; }
    QToolButton* Button_MTransport = nullptr;
    QToolButton* Button_Poezd = nullptr;
    void Button_MTransportClick();
    void Button_PoezdClick();

    // ---- The map's features: mapui/MapHandlers.h, MapStatus.h, MapToolStrip.h, MapPopup.h,
    // MapHighlights.h, MapClickInfo.h (FormMainMap.cpp) ----
    TMapStatus& mapStatus() const { return *mapStatus_; }
    TMapToolStrip& mapTools() const { return *mapTools_; }
    TMapPopup& mapPopup() const { return *mapPopup_; }
    TMapHighlights& mapHighlights() const { return *mapHighlights_; }
    TMapHandlers& mapHandlers() const { return *mapHandlers_; }
    // A selected fragment of "map1" or "map2" is printed (the map printing feature; tests replace it).
    std::function<void(const QString& What)> PrintSelect;

    // Builds the map's controls and the transport page into the window and wires them.
    void buildMapControls();
    // The mini-map's overview renders the map again before it is next shown.
    void UpdatePreview();
    void TimerBlinkTimer();
    void N_PopMap_HideFirmFlagClick();
    TMapClickInfo& mapClick() const { return *mapClick_; }
    // ---- Notes on the map: mapui/NotesPage.h (FormMainNotes.cpp) ----
    TNotesPage& notesPage() const { return *notesPage_; }
    void RzBmpZametkaMapClick();
    void N8Click();
    void N9Click();
    // The loader's import of a shipped notes file: no dialogs, notes already there are left out.
    bool ImportZametkaFile(const QString& Path);
    // The notes of a newly loaded module on the map and the notes tab (the loader's step).
    void LoadModuleNotes();

    // ---- Map pictures saved and printed: mapui/MapPrinting.h (FormMainMapPrint.cpp) ----
    TMapPrinting& mapPrinting() const { return *mapPrinting_; }
    void N_SavePicClick();
    void PrintCurrentMap();

    // ---- View switches and the mini-map: mapui/MapLayerSwitches.h (FormMainMapLayers.cpp) ----
    TMapLayerSwitches& mapLayers() const { return *mapLayers_; }
    TFormSmView* FormSmView = nullptr; // the mini-map window, Qt-parented to the window
    void FormSmViewFormHide();
    // The loader's steps that put the new map on the mini-map and the court districts to rest.
    void ConnectMapSteps(TLoadHooks& Hooks);

    // ---- Tips, sign-up and the windows nothing shows (FormMainWindows.cpp) ----
    TFormPodskaz* FormPodskaz = nullptr; // the tips window, Qt-parented to the window
    // "Подсказки": the tips window, modally.
    void N_PodskazClick();
    TFormReg* FormReg = nullptr; // the sign-up form, shown only by the hidden item N12
    void N12Click();
    TFormUpd* FormUpd = nullptr;             // the update reminder, which nothing shows
    TFormSendAnket* FormSendAnket = nullptr; // the firm questionnaire, which nothing shows
    // The address the browser window opens, behind a one-character mark; nothing sets it yet.
    QString BrowserURL;
    TFormBrowser* FormBrowser = nullptr; // the browser window, which nothing shows
    int InetDialogResult = 0;            // the internet confirmation's answer: 1 "Ок", 0 "Отмена"
    TFormDlg* FormDlg = nullptr;         // the internet confirmation, which nothing shows

    // ---- Networks and new buildings: catalog/Networks.h, NewBuildings.h (FormMainNetworks.cpp) ----
    TNetworks& networks() const { return *networks_; }
    TNewBuildings& newBuildings() const { return *newBuildings_; }
    QToolButton* Novostroy_button = nullptr; // "Новостройки", for the modules that have them
    void Novostroy_buttonClick();
    // The loader's steps that fill the network and the new-buildings lists.
    void ConnectListSteps(TLoadHooks& Hooks);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Minimising, perhaps into the tray (FormMainFrame.cpp).
    void changeEvent(QEvent* event) override;
    // Tab moves no focus in the main window: the search boxes take their Tab keys themselves.
    bool focusNextPrevChild(bool next) override;

private:
    // Built for the folders of the run at its first use.
    mutable std::optional<TSettingsPlace> settingsPlace_;
    // The catalogue's features, built and placed on the pages, and what they ask of the window
    // (app/FormMainCatalog.cpp).
    void buildCatalog();
    void reportDatabaseError(const QString& What, const QString& Error);
    void showWaiting(bool Visible) override;
    void showMainPage(TMainPage Page) override;
    void showRubricTitle(const QString& Text) override;
    void showFirmCount(const QString& Text) override;
    bool catalogPanelVisible() const override;
    void enableHistoryButtons(bool Back, bool Forward) override;
    TColor listColor1() const override { return ListColor1; }
    TColor listColor2() const override { return ListColor2; }
    bool oneCard() const override;
    int blinkTime() const override { return Appearance.BlinkTime; }
    // Declared in this order so that each is destroyed before what it uses.
    std::unique_ptr<TFoundOnMap> foundOnMap_;
    std::unique_ptr<TFirmLists> firmLists_;
    std::unique_ptr<TFavourites> favourites_;
    std::unique_ptr<TQuickSearch> quickSearch_;
    // The favourites' menus and the list buttons of the bottom panel (FormMainFavourites.cpp).
    void buildFavourites();
    // Qt-parented to their panels.
    TBannerRotation* banners_ = nullptr;
    TBannerPanel* bannerPanel_ = nullptr;
    void buildBanners();
    // The tips window and the windows nothing shows (FormMainWindows.cpp).
    void buildSecondaryWindows();
    void showLoadedBanners(const TLoadedModule& Loaded);
    std::unique_ptr<TCardClipboard> cardClipboard_;
    // A window of its own, with the report and the preview.
    std::unique_ptr<TFormPrintSp> printSp_;
    void buildCardOutput();
    TMainPage activePage() const override { return currentPage(); }
    // A window of its own, built once; the loader and the language switch rebuild its pages.
    std::unique_ptr<TFormAfisha> notebook_;
    void buildNotebook();
    std::unique_ptr<TRubricTree> rubricTree_;
    std::unique_ptr<TAdvancedSearch> advancedSearch_;
    void buildAdvancedSearch();
    // The loader's districts and the map's streets in the panel's boxes.
    void prepareAdvancedSearch(const TLoadedModule& Loaded);
    std::unique_ptr<TOwnDescriptions> ownDescriptions_;
    void buildOwnDescriptions();
    // The extra page and the outdoor-advertising page (FormMainStations.cpp).
    std::unique_ptr<TStationsPage> stationsPage_;
    std::unique_ptr<TOutdoorAdverts> outdoorAdverts_;
    void buildStationsPages();
    void prepareStationsPages(const TLoadedModule& Loaded);
    // Qt-parented to the developer panel.
    TDeveloperTools* developerTools_ = nullptr;
    void buildDeveloperTools();
    bool rebuildRubricTrees() override;
    void developerMessage(const QString& text) override;
    void closeMainWindow() override;
    TModuleFileResult openCityMap(const QString& file) override;
    bool connectCity(const QString& modulePath) override;
    QString developerProgramDir() const override { return ProgramDir; }
    // What the rubric tree asks of the window (app/FormMainRubrics.cpp).
    void buildRubricTree();
    bool reloadRubricTreeFiles() override;
    void enableRightPanel(bool Enabled) override;

    void switchLanguage(const QString& code, bool remember);
    // Qt's own dialogs, dates and numbers in the language of the file applied last.
    TInterfaceLanguage interfaceLanguage_;
    // The texts the window wrote from the dictionary (title, firm count, open cards, the module
    // menu's lines) written again in the language just applied.
    void retranslateWrittenTexts();
    void setMapNumberLocale(const QLocale& Locale);
    void applyHalfScreen(bool setState);
    TModuleFileResult decryptTree(QTreeWidget& view, const QString& FileName);
    void applyAppearance();
    void applyOptIni();
    // Puts "Opt.ini" on its controls and keeps it following them (Qt-parented to the window).
    TOptIniControls* optIniControls_ = nullptr;
    // The window's place between runs (Qt-parented to the window).
    TMainWindowPlace* windowPlace_ = nullptr;
    QString lastSaveError_;
    // The way out that saved the session, and the one a close of the window stands for.
    std::optional<TExitPath> sessionSavedBy_;
    TExitPath closePath_ = TExitPath::Window;
    // What the map handlers, the click information and the transport page ask of the window
    // (TMapUiHost, app/FormMainMapHost.cpp).
    TMainPage currentPage() const override;
    void setCurrentPage(TMainPage Page) override;
    void openPage(TMainPage Page) override;
    void unfoldRightPanel() override;
    TMapUiSettings mapSettings() const override;
    void showDatabaseError(const QString& What, const QString& Error) override;
    // What the map handlers tell the parts of the window they do not know.
    void connectMapFeatures();
    // The map's features, in the order they are built (and taken down in reverse).
    std::unique_ptr<TMapToolStrip> mapTools_;
    std::unique_ptr<TMapStatus> mapStatus_;
    std::unique_ptr<TMapPopup> mapPopup_;
    std::unique_ptr<TMapHighlights> mapHighlights_;
    std::unique_ptr<TTransportPage> transportPage_;
    std::unique_ptr<TRouteFinderPanel> routeFinderPanel_;
    std::unique_ptr<TMapHandlers> mapHandlers_;
    std::unique_ptr<TMapClickInfo> mapClick_;
    std::unique_ptr<TRegionSearch> regionSearch_;
    std::unique_ptr<TMapLayerSwitches> mapLayers_;
    void buildMapLayers();
    std::unique_ptr<TNotesPage> notesPage_;
    std::unique_ptr<TMapPrinting> mapPrinting_;
    void buildMapPrinting();
    // The timetable pages and the second map (app/FormMainIntercity.cpp), built after the map's
    // features they use and taken down before them.
    std::unique_ptr<TSecondMap> secondMap_;
    std::unique_ptr<TIntercityPage> busTimetable_;
    std::unique_ptr<TIntercityPage> trainTimetable_;
    void buildIntercity();
    void clearIntercity();
    void showIntercityButtons(bool City);
    // The region's map read into the second map once per module; false (the user told) when not.
    bool loadSecondMap();
    bool secondMapLoaded_ = false;
    void showTimetableMap(int Page);

    // Builds the frame, the main menu and the tray and connects what crosses between them and the
    // window (FormMainFrame.cpp).
    void buildFrame();
    // What the menu and the tray ask of the window (FormMainFrame.cpp).
    QString programDir() const override { return ProgramDir; }
    bool trayWanted() const override;
    // Qt-parented to the window, built in this order.
    TMainFrame* frame_ = nullptr;
    TMainMenu* mainMenu_ = nullptr;
    TMainTray* tray_ = nullptr;
    // What a loaded module shows of the window, by its kind and what it has.
    void showModuleControls(const TLoadedModule& Loaded);
    void prepareTransportPage(const TLoadedModule& Loaded);
    // The lists, cards, search boxes, flags, history and highlights of the module being left.
    void clearModuleResults();
    QPointer<TFormMenu> menu_;
    // What the options window asks of the window (FormMainOptions.cpp).
    TAppearance& storedAppearance() override { return Appearance; }
    TOptIni& optIniRecord() override { return OptIni; }
    void setCurrentListColor(int Number, TColor Colour) override;
    void setScaleLimits(int MinScaleAddress, int MinScale3D) override;
    void resetWheelCounter() override;
    void applyStoredAppearance() override;
    QList<QWidget*> formColourWidgets(TFormColourSet Set) const override;
    // Built last, on the stored settings; a window of its own, so it goes before the map it edits.
    std::unique_ptr<TFormOptions> options_;
    // A window of its own, on top of the others.
    std::unique_ptr<TFormLoading> loading_;
    // Qt-parented to the window, built before every feature that shows pages.
    TPageWindow* pageWindow_ = nullptr;
    // Computer networks and new buildings, Qt-parented to their pages (FormMainNetworks.cpp).
    TNetworks* networks_ = nullptr;
    TNewBuildings* newBuildings_ = nullptr;
    void buildNetworks();
    void showNetworkControls(const TLoadedModule& Loaded);
    void clearNetworks();
};
