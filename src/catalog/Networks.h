// The computer networks page: the list of the city's networks with their cards, whose link shows
// a network's houses on the map in its colour, and the two searches of which networks serve a
// house, by street and house number or over a region drawn on the map; both answer in a message.
#pragma once

#include "map/MapColor.h"
#include "map/MapObject.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QCompleter;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStringListModel;
class QTimer;
class QToolButton;
class QWidget;
class TCatalogHost;
class TFirmList;
class TFirmListView;
class TFirmLists;
class TLangMessages;
class TModuleSession;
class TPlentor;
struct TListLink;

class TNetworks : public QObject {
    Q_OBJECT
public:
    // Builds the page into Page (Tab_LAN); the catalogue's lists act for the links they share.
    TNetworks(QWidget& Page, TPlentor& Map, TCatalogHost& Host, const TModuleSession& Session,
              TFirmLists& Lists);
    ~TNetworks() override;

    // The region drawn on the map goes to the network search while a region is awaited.
    static constexpr int kMaxRegionObjects = 8000;

    TFirmListView* RichView_Lan = nullptr;
    TFirmList* LanTable = nullptr;
    QMenu* PopupMenu_LAN = nullptr;
    QAction* MenuItem2 = nullptr; // "Копировать в буфер": the window copies the menu's network
    QFrame* Panel_LanBottom = nullptr;
    QGroupBox* GroupBox_LAN = nullptr; // "Поиск сети по адресу:"
    QLabel* Label12 = nullptr;         // "Улица:"
    QLineEdit* Edit3 = nullptr;
    QComboBox* ComboBox_LanStreet = nullptr; // the streets that match Edit3
    QLabel* Label11 = nullptr;               // "Дом:"
    QLineEdit* Edit_LanDom = nullptr;
    QToolButton* Button_FindLan = nullptr;
    QPushButton* Button_LanReg = nullptr;
    QLabel* StatusPane_Lan = nullptr;
    QTimer* Timer6 = nullptr; // reopens the street drop-down
    // 1 from the start of a region search until a region small enough is taken.
    int Button_LanRegTag = 0;
    // The map tool to go back to once the region is taken.
    TInstrument ToolBeforeRegion = iPick;

    // The map shows these houses (map object ids) of a network in its colour.
    std::function<void(const std::vector<int>& Houses, TColor Color)> ShowHouses;
    // The advanced search leaves its region mode when this one starts.
    std::function<void()> LeaveAdvancedRegion;

    // The loader's step: every network of the catalogue, by place and name.
    void FillNetworksList();
    // The card of the network of row Row, under it.
    void ShowNetworkCard(int Row);
    // Open network cards written again in the language just applied.
    void RebuildOpenCards();
    void RichView_LanRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void RichView_LanJump(const TListLink& Link);
    // The network of the row the popup menu was opened on; 0 when none.
    int popupNetwork() const { return popupNetwork_; }

    // The searches (NetworksSearch.cpp).
    void Button_FindLanClick();
    void Button_LanRegClick();
    // The region drawn while Button_LanRegTag is 1.
    void MapAfterRegion(const std::vector<int>& SelectedObjects);
    bool regionAwaited() const { return Button_LanRegTag == 1; }

    // The street input (NetworksStreet.cpp); the key handlers tell whether they took the key.
    void Edit3Change();
    void Timer6Timer();
    bool Edit3KeyDown(int Key);
    bool Edit3KeyPress(int Key);
    void ComboBox_LanStreetSelect(const QString& Street);
    void ComboBox_LanStreetKeyPress(int Key);
    void ComboBox_LanStreetKeyUp(int Key);
    bool Edit_LanDomKeyPress(int Key);
    bool streetListOpen() const;
    QStringList streetItems() const;

    // Another module: the list, the boxes and a pending region go.
    void Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSearch(QWidget& Page);
    void connectStreetInput();
    // The networks at those houses in one message, or Empty when there is none.
    void tellNetworks(const std::vector<int>& Houses, const char* Title, const char* Empty);
    void showHouses(int Network);

    TPlentor& map_;
    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TFirmLists& lists_;
    QStringListModel* streets_ = nullptr;
    QCompleter* completer_ = nullptr;
    int popupNetwork_ = 0;
};
