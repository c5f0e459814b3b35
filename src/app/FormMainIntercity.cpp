// The main window's intercity bus and suburban train timetables and the second map control: the
// pages built on their tabs, their hidden toolbar buttons, and the handler names forwarded to the
// features that own them.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/MainPage.h"
#include "map/Plentor.h"
#include "mapui/IntercityPage.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapKinds.h"
#include "mapui/MapStatus.h"
#include "mapui/SecondMap.h"
#include "platform/Pictograms.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

QToolButton* hiddenPageButton(const char* name, const QString& hint, QWidget* parent) {
    QToolButton* b = frameToolButton(name, FrameIcon(TFrameIcon::Transport), hint, parent);
    b->hide(); // nothing shows it
    return b;
}

} // namespace

void TFormMain::buildIntercity() {
    secondMap_ = std::make_unique<TSecondMap>(*Map2, *this);
    secondMap_->BlinkTime = [this] { return Appearance.BlinkTime; };
    secondMap_->ShowMeasure = [this](const QString& Length, const QString& Segment) {
        mapStatus_->StatusPane2->setText(Length);
        mapStatus_->StatusPane3->setText(Segment);
    };
    // The fragment's corners are the ones the printing reads, shared with the city map.
    secondMap_->PrintFragment = [this](TQobMapPoint Start, TQobMapPoint End) {
        mapHandlers_->PrintAreaStart = Start;
        mapHandlers_->PrintAreaEnd = End;
        mainMenu().PrintAreaMode = false;
        if (PrintSelect) {
            // The print dialog is modal: it opens once the release is done.
            QTimer::singleShot(0, this, [this] { PrintSelect(QStringLiteral("map2")); });
        }
    };
    busTimetable_ = std::make_unique<TIntercityPage>(TIntercityKind::Bus, *secondMap_, *this, LangMessages,
                                                     *frame().Tab_MTransport);
    trainTimetable_ = std::make_unique<TIntercityPage>(TIntercityKind::Train, *secondMap_, *this,
                                                       LangMessages, *frame().Tab_Poezd);
    for (TIntercityPage* page : {busTimetable_.get(), trainTimetable_.get()}) {
        page->ListColour = [this] { return ListColor1; };
    }
    secondMap_->PlaceClicked = [this](int Kind, int Id) {
        return (Kind == MapKind::RailwayStation ? *trainTimetable_ : *busTimetable_).PlacePicked(Id);
    };
    Button_Poezd = hiddenPageButton("Button_Poezd", QStringLiteral("Поиск пути электропоезда по краю"),
                                    frame().Panel_Top1);
    Button_MTransport = hiddenPageButton(
        "Button_MTransport", QStringLiteral("Поиск пути, маршрута автобуса по краю"), frame().Panel_Top1);
    for (QToolButton* b : {Button_MTransport, Button_Poezd}) {
        frame().AddPageButton(b);
    }
    connect(Button_MTransport, &QToolButton::clicked, this, &TFormMain::Button_MTransportClick);
    connect(Button_Poezd, &QToolButton::clicked, this, &TFormMain::Button_PoezdClick);
}

void TFormMain::clearIntercity() {
    busTimetable_->Clear();
    trainTimetable_->Clear();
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
void TFormMain::RzRadioButton2Click() {
    busTimetable_->RzRadioButton2Click();
}
void TFormMain::RzRadioButton3Click() {
    busTimetable_->RzRadioButton3Click();
}
void TFormMain::Button_FindMTransportClick() {
    busTimetable_->Button_FindClick();
}
void TFormMain::Button_FindPTransportClick() {
    trainTimetable_->Button_FindClick();
}
void TFormMain::RichView_MTransRVMouseUp(int Row, Qt::MouseButton Button) {
    busTimetable_->RVMouseUp(Row, Button);
}
void TFormMain::RichView_PTransRVMouseUp(int Row, Qt::MouseButton Button) {
    trainTimetable_->RVMouseUp(Row, Button);
}
void TFormMain::RichView_MTransJump(const TTransportItem& Link) {
    busTimetable_->Jump(Link);
}
void TFormMain::RichView_PTransJump(const TTransportItem& Link) {
    trainTimetable_->Jump(Link);
}
void TFormMain::Timer10Timer() {
    busTimetable_->ExpandTimerTimer();
}
void TFormMain::Timer15Timer() {
    trainTimetable_->ExpandTimerTimer();
}
void TFormMain::Map2KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    secondMap_->Map2KeyDown(Key, Shift);
}
void TFormMain::Map2MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    secondMap_->Map2MouseDown(Button, Shift, X, Y);
}
void TFormMain::Map2MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
    secondMap_->Map2MouseMove(Shift, X, Y);
}
void TFormMain::Map2MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    secondMap_->Map2MouseUp(Button, Shift, X, Y);
}
void TFormMain::Map2MouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool& Handled) {
    secondMap_->Map2MouseWheel(Shift, WheelDelta, MousePos, Handled);
}
void TFormMain::Map2MouseEnter() {
    secondMap_->Map2MouseEnter();
}
void TFormMain::Map2MouseLeave() {
    secondMap_->Map2MouseLeave();
}
void TFormMain::Map2Measure(double Dlina, double LastSegment) {
    secondMap_->Map2Measure(Dlina, LastSegment);
}
void TFormMain::Map2AfterLoad() {
    secondMap_->Map2AfterLoad();
}
void TFormMain::Map2PaintObject() {
    secondMap_->Map2PaintObject();
}
void TFormMain::Map2AfterRegion() {
    secondMap_->Map2AfterRegion();
}
void TFormMain::Map2AfterLocate(bool Value) {
    secondMap_->Map2AfterLocate(Value);
}
void TFormMain::TimerBlink2Timer() {
    secondMap_->TimerBlink2Timer();
}
void TFormMain::MenuItem5Click() {
    secondMap_->MenuItem5Click();
}
