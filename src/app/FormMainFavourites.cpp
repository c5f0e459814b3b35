// The main window's part of the favourites, the flags of the lists and the special lists: it
// builds the favourites' menus, wires the list buttons, and keeps the ids
// that the favourites file is written from in step with the list.
#include "app/FormMain.h"

#include "app/FormLoad.h"
#include "app/MainFrame.h"
#include "catalog/DataModule.h"
#include "catalog/Favourites.h"
#include "catalog/FirmLists.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "mapui/MapHandlers.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

void TFormMain::buildFavourites() {
    TCatalogHost& host = *this;
    favourites_ = std::make_unique<TFavourites>(this, host, Session, *firmLists_);
    connect(favourites_.get(), &TFavourites::changed, this,
            [this] { Session.FavouriteFirmIds = favourites_->FirmIds(); });
    connect(frame().Button_SpisShow, &QToolButton::clicked, this, &TFormMain::Button_SpisShowClick);
    connect(frame().Button_SpisHide, &QToolButton::clicked, this, &TFormMain::Button_SpisHideClick);
    connect(frame().ButtonSpecFirm, &QToolButton::clicked, this, &TFormMain::ButtonSpecFirmClick);
}

void TFormMain::Button_SpisShowClick() {
    firmLists_->Button_SpisShowClick();
}
void TFormMain::Button_SpisHideClick() {
    firmLists_->Button_SpisHideClick();
}
void TFormMain::ConnectTopBannersStep(TLoadHooks& Hooks) {
    Hooks.ShowTopBanners = [this] {
        firmLists_->ShowTopBanners(QuickSearch().QuickSearch->ComboBox_poisk_name);
    };
}

void TFormMain::ImageViewClick() {
    firmLists_->LastListedObjectId = -1;
    SqlTable* banners = Session.Data() ? &Session.Data()->Table_gif : nullptr;
    if (!banners || !banners->isActive() || banners->isEmpty()) {
        return;
    }
    if (!firmLists_->ListBannerFirm(banners->fieldByName(u"ID").asInteger(),
                                    QGuiApplication::keyboardModifiers())) {
        return;
    }
    if (frame().Button_HidePanelTag == 1) {
        frame().Button_HidePanel->click();
    }
    frame().Button_Poisk->click();
}

void TFormMain::ButtonSpecFirmClick() {
    QToolButton* button = frame().ButtonSpecFirm;
    button->setEnabled(false);
    firmLists_->ListSpecFirms();
    QuickSearch().QuickSearch->Button_FIND->setEnabled(true);
    button->setEnabled(true);
}
