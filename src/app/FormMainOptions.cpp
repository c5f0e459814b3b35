// The main window's part of the options window: opening it, what it asks of the window, and the
// panels and windows that take the form colour.
#include "app/FormMain.h"

#include "app/FormOptions.h"
#include "app/FormPodskaz.h"
#include "app/FormSendAnket.h"
#include "app/MainFrame.h"
#include "catalog/FormAfisha.h"
#include "catalog/FormPrewiev.h"
#include "catalog/FormPrintSp.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapStatus.h"

#include <QFrame>
#include <QLabel>

void TFormMain::N_OptionsClick() {
    options_->ShowModal();
}

bool TFormMain::oneCard() const {
    return options_->OneCard();
}

bool TFormMain::trayWanted() const {
    return options_->Tray();
}

void TFormMain::setCurrentListColor(int Number, TColor Colour) {
    (Number == 1 ? ListColor1 : ListColor2) = Colour;
}

void TFormMain::setScaleLimits(int MinScaleAddress, int MinScale3D) {
    // The record keeps these as last read; the defaults replace them there too.
    for (TAppearance* a : {&Appearance, &AppearanceAsRead}) {
        a->MinScaleAddress = MinScaleAddress;
        a->MinScale3D = MinScale3D;
    }
}

void TFormMain::resetWheelCounter() {
    mapHandlers().WheelZoom.Counter = 0;
}

QList<QWidget*> TFormMain::formColourWidgets(TFormColourSet Set) const {
    const TMainFrame& f = frame();
    const TMapStatus& s = mapStatus();
    // The top bar keeps its own dark colour: its light captions would vanish on a light one.
    QList<QWidget*> out{f.Panel_Instr, f.Panel_GifBaner,  f.Panel_Bottom,        f.Panel_Bottom1,
                        f.Panel_Top1,  f.Panel_MegaPoisk, f.Panel_InfoStreet,    s.StatusPane1,
                        s.StatusPane2, s.StatusPane3,     f.StatusPane_KolvoFirm};
    if (Set != TFormColourSet::Choosing) {
        out << f.Panel1 << f.Panel_Right << f.Panel_catalog << f.Panel_TextZam;
    }
    out << options_.get() << printSp_.get() << &printSp_->preview() << notebook_.get()
        << notebook_->RzPageControlMain << FormPodskaz << FormSendAnket;
    return out;
}

void TFormMain::applyStoredAppearance() {
    applyAppearance();
}
