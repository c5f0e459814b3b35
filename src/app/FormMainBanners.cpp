// The main window's part of the banners: the rotating banner above the right column and the
// fixed banner of the top bar, which lists its firm.
#include "app/FormMain.h"

#include "app/BannerPanel.h"
#include "app/BannerRotation.h"
#include "app/MainFrame.h"
#include "catalog/DataModule.h"
#include "catalog/FirmLists.h"
#include "catalog/LoadedModule.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

void TFormMain::buildBanners() {
    banners_ =
        new TBannerRotation(*frame().Panel_GifBaner, Session.Data() ? &Session.Data()->Table_gif : nullptr);
    connect(banners_, &TBannerRotation::clicked, this, &TFormMain::ImageViewClick);
    bannerPanel_ = new TBannerPanel(*frame().Panel_LeftTop, *frame().Label_Title);
    connect(bannerPanel_, &TBannerPanel::clicked, this, &TFormMain::Baner_PanelClick);
}

void TFormMain::showLoadedBanners(const TLoadedModule& Loaded) {
    bannerPanel_->ShowPicture(Loaded.BannerPanelPicture);
    banners_->ShowPicture(Loaded.LoadPicture);
    banners_->SetLoading(false);
}

void TFormMain::StartBannerRotation() {
    banners_->Timer2.start();
}

void TFormMain::Baner_PanelClick() {
    SqlTable* banner = Session.Data() ? &Session.Data()->Table_PB : nullptr;
    if (!banner || !banner->isActive() || banner->isEmpty()) {
        return;
    }
    TCatalogHistory& history = firmLists_->CatalogHistory;
    // A list that starts the history has no record before it.
    if (!history.HistoryStarted) {
        history.CurrentTUR = nullptr;
    }
    if (!firmLists_->ListBannerFirm(banner->fieldByName(u"IDF").asInteger(), Qt::NoModifier)) {
        return;
    }
    if (frame().Button_HidePanelTag == 1) {
        frame().Button_HidePanel->click();
    }
    frame().Button_Poisk->click();
}
