// The main window's intercity bus and suburban train timetables and the second map control: the
// pages built on their tabs, their toolbar buttons shown for a region with timetables, the second
// map shown in the main map's place while a timetable page is open.
#include "app/FormMain.h"

#include "app/AppDialogs.h"
#include "app/FormSmView.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/DataModule.h"
#include "catalog/IntercityData.h"
#include "catalog/MainPage.h"
#include "catalog/MapKinds.h"
#include "map/Plentor.h"
#include "map/SmallPreView.h"
#include "mapui/IntercityPage.h"
#include "mapui/MainMapOptions.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapStatus.h"
#include "mapui/SecondMap.h"
#include "platform/Pictograms.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

QToolButton* regionPageButton(const char* name, TFrameIcon icon, const QString& hint, QWidget* parent) {
    QToolButton* b = frameToolButton(name, FrameIcon(icon), hint, parent);
    b->hide(); // shown for a region whose catalogue has the timetable
    return b;
}

} // namespace

void TFormMain::buildIntercity() {
    // The timetable's map is looked at as the main map is: no editing, the same drawing.
    MainMapOptions::apply(*Map2);
    // A route's markers show at every scale, however far out the region is seen.
    Map2->Options().SetMinScaleIcon(0);
    Map2->SetQobMapIcon(QobIcon1);
    secondMap_ = std::make_unique<TSecondMap>(*Map2, *this, Session, mainMenu());
    secondMap_->BlinkTime = [this] { return Appearance.BlinkTime; };
    secondMap_->ShowMeasure = [this](double Length, double Segment) {
        mapStatus_->Map2Measure(Length, Segment);
    };
    // The fragment's corners are the ones the printing reads, shared with the city map.
    secondMap_->PrintFragment = [this](TQobMapPoint Start, TQobMapPoint End) {
        mapHandlers_->PrintAreaStart = Start;
        mapHandlers_->PrintAreaEnd = End;
        mainMenu().printAreaSelected(QStringLiteral("map2"));
    };
    busTimetable_ = std::make_unique<TIntercityPage>(TIntercityKind::Bus, *secondMap_, *this, Session,
                                                     *frame().Tab_MTransport);
    trainTimetable_ = std::make_unique<TIntercityPage>(TIntercityKind::Train, *secondMap_, *this, Session,
                                                       *frame().Tab_Poezd);
    for (TIntercityPage* page : {busTimetable_.get(), trainTimetable_.get()}) {
        page->ListColour = [this] { return ListColor1; };
    }
    secondMap_->PlaceClicked = [this](int Kind, int Id) {
        return (Kind == MapKind::RailwayStation ? *trainTimetable_ : *busTimetable_).PlacePicked(Id);
    };
    Button_Poezd = regionPageButton("Button_Poezd", TFrameIcon::Train,
                                    QStringLiteral("Поиск пути электропоезда по краю"), frame().Panel_Top1);
    Button_MTransport =
        regionPageButton("Button_MTransport", TFrameIcon::Transport,
                         QStringLiteral("Поиск пути, маршрута автобуса по краю"), frame().Panel_Top1);
    for (QToolButton* b : {Button_MTransport, Button_Poezd}) {
        frame().AddPageButton(b);
    }
    connect(Button_MTransport, &QToolButton::clicked, this, &TFormMain::Button_MTransportClick);
    connect(Button_Poezd, &QToolButton::clicked, this, &TFormMain::Button_PoezdClick);
    // Whichever control turns the page, the map in view is the page's.
    connect(frame().PageControl_Main, &QTabWidget::currentChanged, this, &TFormMain::showTimetableMap);
}

void TFormMain::showIntercityButtons(bool City) {
    const auto has = [&](TIntercityKind kind) {
        return !City && Session.Data() && IntercityData(Session.Data()->ADOConnection1, kind).HasTimetable();
    };
    Button_MTransport->setVisible(has(TIntercityKind::Bus));
    Button_Poezd->setVisible(has(TIntercityKind::Train));
}

bool TFormMain::loadSecondMap() {
    if (secondMapLoaded_) {
        return true;
    }
    const QString file = Session.OpenModule.Path + QStringLiteral(".qem");
    const std::optional<QByteArray> bytes = readMapFile(file);
    const TMapLoadStatus status =
        bytes ? Map2->LoadFromStream(QByteArrayView(*bytes)).Status : TMapLoadStatus::ReadFailed;
    if (status != TMapLoadStatus::Ok && status != TMapLoadStatus::Damaged) {
        Map2->ClearMap();
        ShowMessage(ReadErrorText(file));
        return false;
    }
    secondMapLoaded_ = true;
    if (FormSmView) {
        FormSmView->SmallPreView2->UpdatePreview(); // the mini-map's overview of it
    }
    return true;
}

void TFormMain::showTimetableMap(int Page) {
    bool timetable = (Page == PageMTransport || Page == PagePoezd) && Session.OpenModule.IsOpen() &&
                     !Session.OpenModule.IsCity();
    const bool first = timetable && !secondMapLoaded_;
    if (timetable && !loadSecondMap()) {
        timetable = false; // the user was told; the main map stays
    }
    Map2->setHidden(!timetable);
    Map->setHidden(timetable);
    if (FormSmView) {
        FormSmView->SmallPreView2->setHidden(!timetable);
        FormSmView->SmallPreView->setHidden(timetable);
    }
    if (!timetable) {
        return;
    }
    // What the user switched off on the main map (coverage, logos, arrows) stays off here too.
    constexpr int kKinds = 1024;
    for (int kind = 0; kind < kKinds; ++kind) {
        Map2->SetKindBit(kind, Map->KindVisible(kind));
    }
    Map2->SetFilter(Map->Filter()); // and drawn anew
    if (first) {
        // It opens where the user was looking.
        const TQobMapPoint centre = Map->GetCenter();
        Map2->CenterAt(centre.X, centre.Y, Map->Scale());
    }
    Map2->RedrawSoon();
}

void TFormMain::clearIntercity() {
    busTimetable_->Clear();
    trainTimetable_->Clear();
    // The next module's timetable map is read when its page first opens.
    Map2->ClearMap();
    secondMap_->Map2AfterLoad(); // nothing of it is a route's now
    secondMapLoaded_ = false;
    showTimetableMap(-1);
}

namespace {

// As the region search's button: the page, the right panel open at its height, the button down.
void openRegionPage(TMainFrame& frame, QToolButton* button, TMainPage page) {
    frame.PageControl_Main->setCurrentIndex(page);
    frame.Panel_catalog->hide();
    frame.Panel_Bottom1->hide();
    if (frame.Button_HidePanelTag != 0) {
        frame.RzBmpButton2Click(); // unfolds the panel
    }
    frame.PressPageButton(button);
    frame.WMSize();
}

} // namespace

void TFormMain::Button_MTransportClick() {
    openRegionPage(frame(), Button_MTransport, PageMTransport);
    // The page shows the boxes of the mode that is chosen.
    busTimetable_->RzRadioButton2Click();
    busTimetable_->RzRadioButton3Click();
}
void TFormMain::Button_PoezdClick() {
    openRegionPage(frame(), Button_Poezd, PagePoezd);
}
