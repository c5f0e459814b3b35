// The network page: its controls, the network list, the cards and what their links do.
#include "catalog/Networks.h"

#include "catalog/CardCopy.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/LangMessages.h"
#include "catalog/ListRowClick.h"
#include "catalog/ModulePages.h"
#include "catalog/ModuleSession.h"
#include "catalog/NetworkCard.h"
#include "catalog/NetworksData.h"
#include "catalog/OpenModule.h"
#include "platform/Pictograms.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Sets the object name and hands back the same pointer, so that a widget can be made, named and
// stored in one expression.
template <typename T> T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// The page is the parent, so this object goes with the page. RichView_Lan must be built before
// LanTable, which takes the view as its parent; the order of the members in the header keeps this.
TNetworks::TNetworks(QWidget& Page, TPlentor& Map, TCatalogHost& Host, const TModuleSession& Session,
                     TFirmLists& Lists)
    : QObject(&Page)
    , RichView_Lan(named(new TFirmListView(&Page), "RichView_Lan"))
    , LanTable(new TFirmList(RichView_Lan))
    , map_(Map)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages)
    , lists_(Lists) {
    RichView_Lan->setList(LanTable);
    PopupMenu_LAN = named(new QMenu(RichView_Lan), "PopupMenu_LAN");
    MenuItem2 = named(PopupMenu_LAN->addAction(QStringLiteral("Копировать в буфер")), "MenuItem2");
    auto* page = new QVBoxLayout(&Page);
    page->setContentsMargins(3, 3, 3, 3);
    page->setSpacing(3);
    // Stretch 1 gives the list all the spare height, and the bottom panel keeps its natural
    // height.
    page->addWidget(RichView_Lan, 1);
    // Panel_LanBottom, Button_FindLan and Button_LanReg come into being here, so this must run
    // before they are added to the layout and connected below.
    buildSearch(Page);
    page->addWidget(Panel_LanBottom);
    connect(RichView_Lan, &TFirmListView::rowReleased, this, &TNetworks::RichView_LanRVMouseUp);
    connect(RichView_Lan, &TFirmListView::linkActivated, this,
            [this](const TListLink& link) { RichView_LanJump(link); });
    // The row's id is stored even when it is 0, so popupNetwork() reports no network for a row
    // without one. The menu opens only for a real network.
    connect(RichView_Lan, &TFirmListView::popupRequested, this, [this](int row, QPoint at) {
        const int id = LanTable->firmOf(row);
        popupNetwork_ = id;
        if (id > 0) {
            PopupMenu_LAN->popup(at);
        }
    });
    connect(Button_FindLan, &QToolButton::clicked, this, &TNetworks::Button_FindLanClick);
    connect(Button_LanReg, &QPushButton::clicked, this, &TNetworks::Button_LanRegClick);
    // Needs Edit3, Edit_LanDom and ComboBox_LanStreet, so it comes after buildSearch.
    connectStreetInput();
}

TNetworks::~TNetworks() = default;

void TNetworks::buildSearch(QWidget& Page) {
    Panel_LanBottom = named(new QFrame(&Page), "Panel_LanBottom");
    auto* bottom = new QVBoxLayout(Panel_LanBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(3);
    GroupBox_LAN =
        named(new QGroupBox(QStringLiteral("Поиск сети по адресу:"), Panel_LanBottom), "GroupBox_LAN");
    auto* grid = new QGridLayout(GroupBox_LAN);
    Label12 = named(new QLabel(QStringLiteral("Улица:"), GroupBox_LAN), "Label12");
    Edit3 = named(new QLineEdit(GroupBox_LAN), "Edit3");
    ComboBox_LanStreet = named(new QComboBox(GroupBox_LAN), "ComboBox_LanStreet");
    // At 20 pixels only the arrow shows, and it sits flush against Edit3 because the street row
    // has no spacing.
    ComboBox_LanStreet->setFixedWidth(20);
    ComboBox_LanStreet->setFocusPolicy(Qt::NoFocus); // no tab stop
    Label11 = named(new QLabel(QStringLiteral("Дом:"), GroupBox_LAN), "Label11");
    Edit_LanDom = named(new QLineEdit(GroupBox_LAN), "Edit_LanDom");
    Edit_LanDom->setMaximumWidth(70);
    Button_FindLan = named(new QToolButton(GroupBox_LAN), "Button_FindLan");
    Button_FindLan->setIcon(FrameIcon(TFrameIcon::Search));
    Button_FindLan->setToolTip(QStringLiteral("Осуществить поиск"));
    // With the buttons out of the focus chain, Tab moves only between the two boxes.
    Button_FindLan->setFocusPolicy(Qt::NoFocus);
    Button_LanReg = named(new QPushButton(QStringLiteral("Искать сеть в выбраном регионе"), GroupBox_LAN),
                          "Button_LanReg");
    Button_LanReg->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(Label12, 0, 0);
    auto* street = new QHBoxLayout;
    street->setSpacing(0);
    street->addWidget(Edit3, 1);
    street->addWidget(ComboBox_LanStreet);
    // The street row spans columns 1 to 3. Column 3 takes the spare width, so the find button
    // stays right beside the house box.
    grid->addLayout(street, 0, 1, 1, 3);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(Edit_LanDom, 1, 1);
    grid->addWidget(Button_FindLan, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    grid->addWidget(Button_LanReg, 2, 0, 1, 4);
    bottom->addWidget(GroupBox_LAN);
    StatusPane_Lan = named(new QLabel(Panel_LanBottom), "StatusPane_Lan");
    StatusPane_Lan->setFrameShape(QFrame::StyledPanel);
    StatusPane_Lan->setMinimumHeight(20);
    bottom->addWidget(StatusPane_Lan);
    // Owned by this object, not the page; it fires once, 100 ms after it starts.
    Timer6 = named(new QTimer(this), "Timer6");
    Timer6->setSingleShot(true);
    Timer6->setInterval(100);
}

// The list is emptied and scrolled to the top before the data check. Without data, or when the
// query fails after the error is reported, the list stays empty.
void TNetworks::FillNetworksList() {
    LanTable->StartList();
    RichView_Lan->scrollToTop();
    TDataModule3* data = session_.Data();
    if (!data) {
        return;
    }
    const TNetworksData networks(data->ADOConnection1);
    const auto list = networks.networkList();
    if (!list) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список сетей"),
                                  networks.errorString());
        return;
    }
    std::vector<TFirmListRow> rows;
    rows.reserve(list->size());
    for (const TNetworkListEntry& n : *list) {
        TFirmListRow row;
        row.FirmId = n.IDF;
        // rows.size() is the index of the row being built, so row 0 gets listColor2, row 1 gets
        // listColor1, and so on in turn.
        row.Color = rows.size() % 2 == 1 ? host_.listColor1() : host_.listColor2();
        if (!n.Baner.isEmpty()) {
            row.Content.addPicture(n.Baner);
        }
        row.Content.addText(n.Name, TRichStyle::Bold);
        rows.push_back(std::move(row));
    }
    LanTable->AppendRows(std::move(rows));
    // No card is open in a freshly filled list.
    LanTable->OpenCardRow = -1;
}

// Card rows and rows without a firm are ignored, and a card that cannot be loaded adds nothing.
// The card takes the colour of its row and the link text of the current language.
void TNetworks::ShowNetworkCard(int Row) {
    TDataModule3* data = session_.Data();
    if (!LanTable->isFirmRow(Row) || !data) {
        return;
    }
    const std::optional<TNetworkCard> card =
        CardCopy::loadNetwork(data->ADOConnection1, LanTable->row(Row).FirmId);
    if (!card) {
        return;
    }
    LanTable->InsertCard(Row, BuildNetworkCard(*card, lang_.value(u"show_lanhouses")),
                         LanTable->row(Row).Color);
}

// Each open card is removed and built again at the same row. The count is read again on every
// pass.
void TNetworks::RebuildOpenCards() {
    for (int r = 0; r < LanTable->count(); ++r) {
        if (LanTable->cardOpen(r)) {
            LanTable->RemoveCard(r);
            ShowNetworkCard(r);
        }
    }
}

void TNetworks::RichView_LanRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    TRowClickActions actions = RowClickActions(host_, session_, TPageKind::Network);
    // The shared row actions of the network page are kept, except that opening a card builds a
    // network card; the first argument is not used.
    actions.OpenCard = [this](int, int r) { ShowNetworkCard(r); };
    ReleaseListRow(*LanTable, Row, Button, Shift, actions);
}

void TNetworks::RichView_LanJump(const TListLink& Link) {
    // Only the show-houses link belongs to this page; every other link goes to the catalogue's
    // lists.
    if (IsShowHousesLink(Link)) {
        showHouses(Link.FirmId);
        return;
    }
    // Phones, letters, web and address links act as in the firm cards; the web link carries the
    // network's id for the redirect.
    lists_.RichView_CatalogJump(Link);
}

// A read error is reported and nothing is drawn. When ShowHouses is unset, the houses are read but
// go nowhere. The colour is 0 when the network has none.
void TNetworks::showHouses(int Network) {
    TDataModule3* data = session_.Data();
    if (!data) {
        return;
    }
    const TNetworksData networks(data->ADOConnection1);
    const auto houses = networks.networkHouses(Network);
    if (!houses) {
        host_.reportDatabaseError(QStringLiteral("не удалось прочитать дома сети"), networks.errorString());
        return;
    }
    if (ShowHouses) {
        ShowHouses(*houses, networks.networkColor(Network));
    }
}

void TNetworks::Clear() {
    LanTable->StartList();
    popupNetwork_ = 0;
    // A pending region search is cancelled and its status text cleared. Otherwise the status pane
    // keeps its text.
    if (regionAwaited()) {
        Button_LanRegTag = 0;
        StatusPane_Lan->clear();
    }
    // Stopped so that it cannot reopen the street drop-down over the boxes being emptied.
    Timer6->stop();
    for (QLineEdit* box : {Edit3, Edit_LanDom}) {
        box->clear();
    }
    ComboBox_LanStreet->clear();
}
