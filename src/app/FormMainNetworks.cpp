// The main window's part of the computer networks and the new buildings: it builds both pages and
// the new-buildings button, wires them to the map, the advanced search and the clipboard, and
// forwards their handlers.
#include "app/FormMain.h"

#include "app/FormLoad.h"
#include "app/MainFrame.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/Networks.h"
#include "catalog/NewBuildings.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapStatus.h"
#include "platform/Pictograms.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QToolButton>

void TFormMain::buildNetworks() {
    TCatalogHost& host = *this;
    networks_ = new TNetworks(*frame().Tab_LAN, *Map, host, Session, LangMessages, *firmLists_);
    networks_->ShowHouses = [this](const std::vector<int>& Houses, TColor Color) {
        mapHighlights_->ShowNetworkHouses(Houses, Color);
    };
    networks_->LeaveAdvancedRegion = [this] { advancedSearch_->Check_MP_region->setChecked(false); };
    connect(networks_->MenuItem2, &QAction::triggered, this,
            [this] { MenuItem2Click(networks_->popupNetwork()); });

    newBuildings_ = new TNewBuildings(*frame().build_page, host, Session, LangMessages, *firmLists_);
    Novostroy_button = frameToolButton("Novostroy_button", MapToolIcon(TMapToolIcon::Houses3D),
                                       QStringLiteral("Новостройки"), frame().Panel_Top1);
    // Shown by the loader for the modules that have new buildings.
    Novostroy_button->hide();
    Novostroy_button->setEnabled(false);
    frame().AddPageButton(Novostroy_button);
    connect(Novostroy_button, &QToolButton::clicked, this, &TFormMain::Novostroy_buttonClick);
}

void TFormMain::ConnectListSteps(TLoadHooks& Hooks) {
    Hooks.FillNetworksList = [this] { networks_->FillNetworksList(); };
    Hooks.FillNewBuildingsList = [this] { newBuildings_->listRubric(); };
}

void TFormMain::showNetworkControls(const TLoadedModule& Loaded) {
    const bool shown = Loaded.Module.Traits.NewBuildings;
    Novostroy_button->setVisible(shown);
    Novostroy_button->setEnabled(shown);
}

void TFormMain::clearNetworks() {
    networks_->Clear();
    newBuildings_->Clear();
    mapHighlights_->HighlightedLanObjects.clear();
}

// ---- Forwards ----

void TFormMain::ShowNetworkCard(int Row) {
    networks_->ShowNetworkCard(Row);
}
void TFormMain::RichView_LanRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    networks_->RichView_LanRVMouseUp(Row, Button, Shift);
}
void TFormMain::RichView_LanJump(const TListLink& Link) {
    networks_->RichView_LanJump(Link);
}
void TFormMain::Button_FindLanClick() {
    networks_->Button_FindLanClick();
}
bool TFormMain::Edit_LanDomKeyPress(int Key) {
    return networks_->Edit_LanDomKeyPress(Key);
}
void TFormMain::Button_LanRegClick() {
    networks_->Button_LanRegClick();
}
void TFormMain::Edit3Change() {
    networks_->Edit3Change();
}
void TFormMain::Timer6Timer() {
    networks_->Timer6Timer();
}
bool TFormMain::Edit3KeyDown(int Key) {
    return networks_->Edit3KeyDown(Key);
}
bool TFormMain::Edit3KeyPress(int Key) {
    return networks_->Edit3KeyPress(Key);
}
void TFormMain::ComboBox_LanStreetSelect(const QString& Street) {
    networks_->ComboBox_LanStreetSelect(Street);
}
void TFormMain::ComboBox_LanStreetKeyPress(int Key) {
    networks_->ComboBox_LanStreetKeyPress(Key);
}
void TFormMain::ComboBox_LanStreetKeyUp(int Key) {
    networks_->ComboBox_LanStreetKeyUp(Key);
}
void TFormMain::Image_infoClick() {
    mapStatus_->Image_infoClick();
}
void TFormMain::Novostroy_buttonClick() {
    frame().Novostroy_buttonClick(Novostroy_button);
    newBuildings_->listRubric();
}
void TFormMain::CreateFirm_Zastroy(int Idf, int Row) {
    newBuildings_->CreateFirm_Zastroy(Idf, Row);
}
void TFormMain::Zastroy_RVRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    newBuildings_->Zastroy_RVRVMouseUp(Row, Button, Shift);
}
void TFormMain::Zastroy_RVJump(const TListLink& Link) {
    newBuildings_->Zastroy_RVJump(Link);
}
