// The main window: the city map with the catalogue beside it. Its handlers are spread over
// several files by feature; each group below names the file that holds it.
#pragma once

#include "app/AppearanceRecord.h"
#include "app/CityList.h"
#include "app/ModuleFiles.h"
#include "app/OptIni.h"
#include "catalog/DatabaseSettings.h"
#include "catalog/FirmFlags.h"
#include "catalog/LangMessages.h"
#include "catalog/OpenModule.h"
#include "catalog/ResultHistory.h"
#include "map/MapObject.h"
#include "mapui/MapUiHost.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

// A district of the module: its name and the id of its map object.
struct TRaion {
    QString Name;
    int MapId = -1;
};

class SearchEngine;
class TFirmList;
class TFirmListView;
class TPlentor;
class TQuickSearchPage;
struct TListLink;
class QAction;
class QCheckBox;
class QComboBox;
class QCompleter;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class TQobIcon;
class QBrush;
class QPen;
class QPlainTextEdit;
class TMapClickInfo;
class TMapHandlers;
class TMapHighlights;
class TMapPopup;
class TMapStatus;
class TMapToolStrip;
class TRouteFinderPanel;
class TTransportPage;
struct TTransportItem;
class QPushButton;
class QRadioButton;
class QSystemTrayIcon;
class TMyImage;
class TPlentorCore;
class QTabWidget;
class QToolButton;
class QTreeWidget;

class TFormMain : public QMainWindow, public TMapUiHost {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- Controls ----
    TPlentor* Map = nullptr;  // the city map
    TPlentor* Map2 = nullptr; // the second map control, kept hidden

    // Shows a message to the user; tests replace it.
    std::function<void(const QString&)> ShowMessage;

    // ---- Interface language (FormMainLanguage.cpp) ----
    TLangMessages LangMessages;
    QStringList Memo3;                  // display names of the map kinds, line i naming kind i
    std::array<QString, 6> AfishaWords; // the six words of the business notebook
    // Applies a language file; false (after telling the user) when it cannot be read.
    bool TranslateQuelto(const QString& path);
    void N22Click(); // Russian
    void N24Click(); // Ukrainian
    void TranslateToRusClick();
    void TranslateToUkrClick();
    bool WriteTranslatedMap(const QString& path);
    // Where the notebook rebuilds its headings after a language switch.
    std::function<void()> OnLanguageChanged;

    // ---- Database password (FormMainSettings.cpp) ----
    // Each character code c of the (at most 255 first) characters becomes
    // ((c xor mask) + addend) mod 256 in Windows-1251.
    static QString DescrambleString(const QString& Scrambled,
                                    TScrambler Scrambler = DatabaseSettings::kScrambler);

    // ---- Settings files (FormMainSettings.cpp) ----
    // The folders of the run; each ends in '/'.
    QString ProgramDir;
    QString UserDataDir;
    // The module that is open, set by the loader; the shutdown writes its favourites.
    TOpenModule OpenModule;
    // "set.ini": the module menu's "Запомнить", the interface language (applied with
    // TranslateQuelto), the internet dialog and the traffic-arrows switch.
    bool RememberModule = false;
    QString Language = QStringLiteral("none");
    bool ShowInetDialog = true;
    bool ShowNaprav = false;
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
    bool SaveShowNaprav();
    void LoadOptIni();
    bool SaveOptIni();
    void LoadMapObr();
    bool SaveMapObr();
    QString SetIniFile() const { return ProgramDir + QStringLiteral("set.ini"); }
    QString OptIniFile() const { return ProgramDir + QStringLiteral("Opt.ini"); }
    QString MapObrFile() const { return UserDataDir + QStringLiteral("mapobr.qel"); }

    // ---- Shutdown (FormMainClose.cpp) ----
    // Firm ids of the favourites list, in its order.
    std::vector<qint32> FavouriteFirmIds;

    // Writes the open module's favourites: 32-bit little-endian firm ids, none for a region.
    bool SaveFavourites();
    // Every write of the shutdown, each on its own; the names of what could not be saved.
    QStringList SaveOnClose();
    void FormClose();
    void N_CloseClick();

    // ---- Start-up (FormMainCreate.cpp) ----
    // The private working folder of this run, set before FormCreate; it ends in '/'.
    QString TempDir;
    bool HalfScreen = false; // "monitors": the window takes the left half of its monitor
    bool FirstShowDone = false;
    QStringList FeedbackAddresses;
    double LayerSwitchScale = 4.0;
    QString PhoneChangeNotice;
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

    // ---- Module list (FormMainModules.cpp) ----
    std::vector<TCity> CityModules;
    // Today for the module states; tests set their own clock.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    QTimer SCTimer;

    void LoadCityFile();
    void SaveCityFile();
    void Button_LoadkraiClick();
    void SCTimerTimer();

    // ---- Enciphered module files (FormMainDecrypt.cpp) ----
    QTreeWidget* TreeView1 = nullptr; // the rubric tree
    QTreeWidget* TreeView2 = nullptr; // rubric names with their ids, kept hidden
    int HighlightedRubric = 0;        // index of the highlighted rubric
    // Hands the deciphered map file to the map control; false when the map cannot read it.
    std::function<bool(const QByteArray& MapFile)> ReadMapStream;

    TModuleFileResult DecryptMap(const QString& FileName);
    TModuleFileResult DecryptSuperTree1(const QString& FileName);
    TModuleFileResult DecryptSuperTree2(const QString& FileName);

    // ---- Main window frame ----
    // Panels and layout (FormMainFrame.cpp). The panels are containers that the feature files fill.
    QFrame* Panel_Top = nullptr;     // the top bar
    QFrame* Panel_LeftTop = nullptr; // its left part, where the fixed banner goes
    QPushButton* Button_Menu = nullptr;
    QPushButton* Button_Biz = nullptr;
    QPushButton* Button_Loadkrai = nullptr;
    QPushButton* Button_UpDate = nullptr;
    QFrame* Panel_Instr = nullptr; // the map tool strip
    QFrame* Panel_GifBaner = nullptr;
    QFrame* Panel_Right = nullptr;
    QFrame* Panel_Top1 = nullptr; // the right panel's toolbar
    QTabWidget* PageControl_Main = nullptr;
    QWidget* Tab_catalogPoisk = nullptr;
    QWidget* Tab_Transport = nullptr;
    QWidget* Tab_izbran = nullptr;
    QWidget* Tab_LAN = nullptr;
    QWidget* Tab_Dop1 = nullptr;
    QWidget* Tab_MTransport = nullptr;
    QWidget* Tab_MFind = nullptr;
    QWidget* Tab_Poezd = nullptr;
    QWidget* Tab_ZametkaMap = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* build_page = nullptr;
    QGroupBox* GroupBox_Poisk = nullptr;
    QToolButton* Button_findHide = nullptr;
    QFrame* Panel_Bottom = nullptr;
    QFrame* Panel_Bottom1 = nullptr;
    QToolButton* Button_Undo = nullptr;
    QToolButton* Button_Redo = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* StatusPane_KolvoFirm = nullptr;
    QFrame* Panel_catalog = nullptr;
    QLabel* Label1 = nullptr; // "Рубрикатор"
    QToolButton* Button_HidePanelCatal = nullptr;
    QComboBox* ComboBox_catalog = nullptr;
    QFrame* Panel_MegaPoisk = nullptr;
    QFrame* Panel_TextZam = nullptr;
    QFrame* Panel_InfoStreet = nullptr;
    QToolButton* Button_HideInfoStreet = nullptr;
    QCheckBox* Check_InfoStreet = nullptr;
    QFrame* Panel1 = nullptr; // developer buttons, never shown
    QPushButton* Button14 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* TranslateToUkr = nullptr;
    QPushButton* TranslateToRus = nullptr;
    QPushButton* Button9 = nullptr;
    // Lays the panels out for the client's size and the frame's state.
    void WMSize();
    // Adds a page button of the right panel's toolbar; pressing one releases the others.
    void AddPageButton(QToolButton* button);
    void PressPageButton(QToolButton* button);

    // Page buttons and folding (FormMainToolbar.cpp).
    QToolButton* Button_Catal = nullptr;
    QToolButton* Button_Poisk = nullptr;
    QToolButton* Button_Transport = nullptr;
    QToolButton* Button_Izbran = nullptr;
    QToolButton* Button_LAN = nullptr;
    QToolButton* Button_HidePanel = nullptr;
    int Button_HidePanelTag = 0; // 0 open, 1 collapsed
    int Panel_RightTag = 0;      // the right panel's height before it was collapsed
    bool SearchGroupOpen = true; // GroupBox_Poisk's fold flag
    void Button_CatalClick();
    void Button_PoiskClick();
    void Button_TransportClick();
    void Button_IzbranClick();
    void Button_LANClick();
    void RzBmpButton2Click(); // fold or unfold the right panel
    void Button_findHideClick();
    void Button_HidePanelCatalClick();
    void Button_HideInfoStreetClick();
    void SpeedButton1Click();
    void Button14Click();
    // True for a city module, false for a region module or while none is open.
    bool IsCityModule() const;

    // Main menu, web pages, letters, help and printing (FormMainMenu.cpp).
    QMenu* PopupMainMenu = nullptr;
    QAction* N4 = nullptr;
    QAction* N12 = nullptr;
    QMenu* N10 = nullptr;
    QAction* N_SavePic = nullptr;
    QAction* N26 = nullptr;
    QAction* N_PrintMap = nullptr;
    QAction* N_PrintFirm = nullptr;
    QAction* N8 = nullptr;
    QAction* N9 = nullptr;
    QAction* N16 = nullptr;
    QAction* N17 = nullptr;
    QMenu* N3 = nullptr;
    QAction* N_minimap = nullptr;
    QAction* N_3dView = nullptr;
    QAction* N_Sglag = nullptr;
    QAction* N_MapGuidLine = nullptr;
    QAction* N_InfoPanel = nullptr;
    QMenu* N21 = nullptr;
    QAction* N22 = nullptr;
    QAction* N24 = nullptr;
    QMenu* N7 = nullptr;
    QAction* N_Podskaz = nullptr;
    QAction* N_Help_program = nullptr;
    QAction* N_Help_about = nullptr;
    QAction* N20 = nullptr;
    QAction* N_Options = nullptr;
    QMenu* N_letter = nullptr;
    QAction* N_letter_map = nullptr;
    QAction* N_letter_base = nullptr;
    QAction* N_letter_prog = nullptr;
    QAction* N_letter_predlog = nullptr;
    QAction* N_Close = nullptr;
    QMenu* N13 = nullptr; // "Город", hidden
    // Set while a map fragment for printing is being selected.
    bool PrintAreaMode = false;
    // Shows the firm-list print dialog modally with its list choice preselected.
    std::function<void(int ListChoice)> ShowPrintSp;
    // Where the main menu drops on the screen.
    QPoint MainMenuDropPoint() const;
    void Button_MenuClick();
    void Button9Click(); // the update services page
    void N4Click();      // the questionnaire page
    void N_Help_programClick();
    void N_letter_mapClick();
    void N_letter_baseClick();
    void N_letter_progClick();
    void N_letter_predlogClick();
    void N_PrintMapClick();
    void N_PrintFirmClick();
    void N_InfoPanelClick();

    // Tray, keys and the first paint (FormMainTray.cpp).
    QSystemTrayIcon* LMDTrayIcon1 = nullptr;
    // Whether the desktop has a tray; tests replace it.
    std::function<bool()> TrayAvailable;
    // The tips window: its "Показывать при старте" box, and showing it non-modally.
    std::function<bool()> PodskazAtStart;
    std::function<void()> ShowPodskaz;
    bool PodskazRuleSpent = false;
    void AppMinimize();
    void LMDTrayIcon1Click();
    void FormPaint();
    // ---- What the module loader sets for the rest of the program (FormLoad*.cpp) ----
    QString CurrentModuleName;
    float MinMapScale = 0.5f;
    std::vector<TRaion> Districts;
    int DistrictCount = 0;
    bool SynonymTableExists = false;
    bool CourtTableExists = false;
    bool CourtDistrictCity = false;
    QString SynonymNames;                // every synonym followed by ","
    std::vector<int> SynonymFirmIds;     // their firm ids, in the same order
    std::array<int, 5> StartBannerIds{}; // the banner id of each start-banner slot; slot 0 holds 0
    int StartBannerOrder = 1;
    TQobIcon* QobIcon1 = nullptr;             // the module's icon libraries, shared by the maps
    std::unique_ptr<SearchEngine> WordSearch; // the word index of the catalogue

    // ---- Firm lists and cards (catalog/FormMainCatalog.cpp, FormMainCatalogLinks.cpp) ----
    // Each list owns its rows and its row state; the catalogue list is the search page's.
    TFirmList* CatalogTable = nullptr;
    TFirmListView* RichView_Catalog = nullptr;
    TFirmList* IzbranTable = nullptr; // the favourites
    TFirmListView* RichView_Izbran = nullptr;
    // The last name search looked in the other names too.
    bool SynonymSearch = false;
    // The last list build read the firms' own colours.
    bool FirmColFound = false;
    // The map object whose firms were listed last; -1 lists them again on the next click.
    int LastListedObjectId = -1;
    // Shows a firm's court district on the map.
    std::function<void(int Idf)> ShowSudForFirm;

    void StartList(TFirmList& Table, TFirmListView* View);
    void FinishList(TFirmList& Table, TFirmListView* View);
    // Appends a row per record of DataModule3->Query_Firm from its current record on; with
    // Highlight, the text of TextBox shows red in the names.
    void CreateSPFirm(TFirmList& Table, QComboBox* TextBox, bool Highlight);
    // Opens the card of firm Idf under firm row Row.
    void CreateFirm(TFirmListView* View, TFirmList& Table, int Idf, int Row);
    // "0" and every firm id of the catalogue list as the user sees it, joined by ", ".
    QString CurrentListIds() const;
    std::vector<int> CurrentListIdValues() const;
    void RichView_CatalogRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void RichView_CatalogJump(const TListLink& Link);
    void RichView_IzbranRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void RichView_IzbranJump(const TListLink& Link);

    // Flags on the map at the addresses of the catalogue list (catalog/FormMainCatalogFlags.cpp).
    std::vector<TSpAdressOnMap> SpAdressOnMapCatalog;
    std::uint8_t FlagPlacementCounter = 1;
    void SetFlagAtAddress(const QString& Address, const QString& IdList);

    // Back/Forward history of the catalogue list (catalog/FormMainCatalog.cpp).
    TResultHistory History;
    TUR* CurrentTUR = nullptr;
    bool HistoryStarted = false;
    // A record of the catalogue list's firms after the current one.
    TUR* AddTUR(std::uint8_t Kind, const QString& Param);
    // The rule every catalogue list follows once filled: a record, and Back enabled from the
    // second record on.
    void RecordCatalogHistory(std::uint8_t Kind, const QString& Param);

    // ---- Quick search (catalog/FormMainSearch.cpp) ----
    TQuickSearchPage* QuickSearch = nullptr;
    // Set while found objects blink; the clicked street or house is then not highlighted.
    bool FoundBlinking = false;
    // The pieces of a found street lifted above the houses, with the layers they had.
    struct TStreetPiece {
        int Index = -1;
        int Layer = 0;
    };
    std::vector<TStreetPiece> StreetPieces;
    int ClickedStreetId = -1;
    QString ClickedHouse;
    // The waiting window of a long query: shown with true, closed with false.
    std::function<void(bool Visible)> ShowWaiting;
    // The two developer phrases of the phone box (0 the developer command, 1 the alias rebuild).
    std::function<void(int Phrase)> OnDeveloperPhrase;

    void Button_FINDClick();
    // Makes map objects blink for the blink time of the options.
    void BlinkFoundObjects(const std::vector<int>& Objects);
    // Puts the lifted street pieces back on their own layers.
    void RestoreStreetPieces();
    // ---- City transport (app/FormMainTransport.cpp forwards to mapui/TransportPage.h) ----
    TTransportPage& transportPage() const { return *transportPage_; }
    void Button_FindTransportClick();
    void RadioB_Tr_OstClick();
    void RadioB_Tr_MarshClick();
    void RichView_TransRVMouseUp(int Row, Qt::MouseButton Button);
    void RichView_TransJump(const TTransportItem& Link);
    void Timer4Timer();
    void Timer5Timer();
    void ExpandTransportRow(int Row, bool IsStop);
    void ShowDomInfo(int Row);
    // Draws both directions of route direction RouteId on the map.
    void DrawRoute(int RouteId);
    void RestoreRouteHighlight();
    void ScaleRouteHighlight(double Scale);
    // A stop clicked on the map: the list shows its row with its routes, on the transport page.
    void ListStopInTransport(int StopId, const QString& Name);
    // A new module: the list and the drawn route belong to the one before.
    void ClearTransport();
    void Edit2Change();
    void Edit7Change();
    void Timer3Timer();
    void TimerMTimer();

    // The route finder (mapui/RouteFinderPanel.h); the loader sets its TransferStops.
    TRouteFinderPanel& routeFinderPanel() const { return *routeFinderPanel_; }
    void SpeedButton2Click();

    // ---- Map handlers: keys, wheel, mouse, scale rules, tools (app/FormMainMap.cpp forwards to
    // mapui/MapHandlers.h, MapStatus.h, MapToolStrip.h, MapPopup.h, MapHighlights.h) ----
    TMapStatus& mapStatus() const { return *mapStatus_; }
    TMapToolStrip& mapTools() const { return *mapTools_; }
    TMapPopup& mapPopup() const { return *mapPopup_; }
    TMapHighlights& mapHighlights() const { return *mapHighlights_; }
    TMapHandlers& mapHandlers() const { return *mapHandlers_; }
    // Work of other parts that map handlers start; each runs when set.
    std::function<void(const QString& What)> PrintSelect;  // a selected fragment is printed
    std::function<void(int Id)> RefreshFormZametkaMap;     // the note panel shows note Id
    std::function<void()> UpdatePreview;                   // the overview picture is redrawn
    std::function<void(const TQobMapPoint& At)> PlaceNote; // a note at the popup's point

    // Builds the map's controls and the transport page into the window and wires them.
    void buildMapControls();
    void MapKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void MapKeyPress(QChar& Key);
    void MapMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MapMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MapMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MapMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled);
    void MapMouseEnter();
    void MapMouseLeave();
    void MapChangeInstrument();
    void MapChangeScale();
    void MapAfterLoad();
    void MapMeasure(double Dlina, double LastSegment);
    void MapBlinkObject(const TQOBMapObjectMem& MapObject, TQOBMapPen& Pen, TQOBMapBrush& Brush);
    void ZoomAtPoint(TPlentorCore& Map, int X, int Y, double NewScale);
    void ScaleDistrictHighlight(double Scale);
    void Button_PickClick();
    void Button_DragMapClick();
    void Button_LinzaClick();
    void Button_MeasureClick();
    void Button_CityAllClick();
    void Button_Rotate1Click();
    void Button_Rotate2Click();
    void StatusPane1Click();
    void TimerBlinkTimer();
    void N_PopMap_HideLanClick();
    void N_PopMap_HideMarshClick();
    // Shows the click hint at the press; an empty text hides it.
    void ShowMapHint(const QString& Text);
    void SetMapStatus(const QString& Text);
    // A point of the map as shown in the coordinates of the map as stored (the map may be turned).
    TQobMapPoint StoredMapPoint(const TQobMapPoint& Shown) const;
    // Redraws the map once the handler has returned.
    void RedrawMapSoon();
    // Map click information (mapui/MapClickInfo.h).
    TMapClickInfo& mapClick() const { return *mapClick_; }
    void MapAfterLocate(bool Value);
    void MapPaintObject(const TQOBMapObjectMem& MapObject, std::uint8_t& Alpha, QPen& Pen, QBrush& Brush);
    // "Район: " and the name of the first district among the objects; empty when there is none.
    QString DistrictOfLocated(const std::vector<int>& Found);
    QString DistrictNameById(int Id) const override;
    bool IsHighlightedLanObject(int Id) const;
    // The new-buildings list shows these firms (the new-buildings part sets it).
    std::function<void(const std::vector<int>& FirmIds)> ShowNewBuildings;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Minimising, perhaps into the tray (FormMainTray.cpp).
    void changeEvent(QEvent* event) override;
    // Tab moves no focus in the main window: the search boxes take their Tab keys themselves.
    bool focusNextPrevChild(bool next) override;

private:
    // The catalogue's lists and search page (catalog/FormMainCatalog.cpp).
    void buildCatalog();
    void buildQuickSearch();
    void listRowReleased(TFirmList& Table, TFirmListView* View, int Row, Qt::MouseButton Button,
                         Qt::KeyboardModifiers Shift);
    void listLinkActivated(const TListLink& Link, bool Favourites);
    void listRubric(int Idv, const QString& Name);
    void placeFirmFlags(int FirmId);
    void locateAddress(const QString& Street, const QString& House);
    void showFoundOnMap(const std::vector<int>& Objects);
    void setFirmCount(int Count);
    bool catalogPanelVisible() const;
    void reportDatabaseError(const QString& Error);
    // The searches of the quick search modes (catalog/FormMainSearch.cpp).
    void searchAddress(const std::optional<std::vector<int>>& Restriction);
    void searchName(const std::optional<std::vector<int>>& Restriction);
    void searchGoods(const std::optional<std::vector<int>>& Restriction);
    void searchPhone(const std::optional<std::vector<int>>& Restriction);
    void searchWeb(const std::optional<std::vector<int>>& Restriction);
    void fillCatalogFromQuery(bool Highlight);

    void switchLanguage(const QString& code, bool remember);
    void applyHalfScreen(bool setState);
    TModuleFileResult decryptTree(QTreeWidget& view, const QString& FileName);
    void applyAppearance();
    void applyOptIni();
    QString lastSaveError_;
    // What the map handlers, the click information and the transport page ask of the window
    // (TMapUiHost, app/FormMainMapHost.cpp).
    void showMessage(const QString& Text) override;
    void showWaiting(bool Visible) override;
    TMainPage currentPage() const override;
    void setCurrentPage(TMainPage Page) override;
    void openPage(TMainPage Page) override;
    void unfoldRightPanel() override;
    bool catalogPanelShown() const override;
    void showNewBuildings(const std::vector<int>& FirmIds) override;
    bool printAreaMode() const override;
    void printAreaSelected() override;
    const TOpenModule& openModule() const override;
    TDataModule3* dataModule() const override;
    const QStringList& kindNames() const override;
    TMapUiSettings mapSettings() const override;
    QString tempDir() const override;
    void startCatalogList() override;
    void appendCatalogFromQuery() override;
    void finishCatalogList() override;
    void openCatalogRow(int Row) override;
    void recordCatalogHistory(std::uint8_t Kind, const QString& Param) override;
    void clearCatalogFlags() override;
    void showDatabaseError(const QString& Error) override;
    QString streetCaption() const override;
    bool foundBlinking() const override;
    void blinkFoundObjects(const std::vector<int>& Objects) override;
    void stopFoundBlinking() override;
    void keepStreetPiece(int Index, int Layer) override;
    void restoreStreetPieces() override;
    int clickedStreetId() const override;
    const QString& clickedHouse() const override;
    void setClickedAddress(int StreetId, const QString& House) override;
    int lastListedObjectId() const override;
    void setLastListedObjectId(int Id) override;
    void forgetFoundOnMap() override;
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

    // Frame construction (FormMainFrame.cpp, FormMainMenu.cpp).
    void buildFrame();
    void buildTopBar();
    void buildRightPanel();
    void buildSearchGroup();
    void buildBottomPanel();
    void buildFloatingPanels();
    void buildDeveloperPanel();
    void buildMainMenu();
    void openLetter(int topic);
    // The common part of the five page buttons.
    void showPage(QToolButton* pressed);
    QWidget* frameClient_ = nullptr;
    QList<QToolButton*> pageButtons_;
};

// The single main window of the program.
extern TFormMain* FormMain;
