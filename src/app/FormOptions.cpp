// The options window's handlers: live changes to the map, storing, closing, the defaults and the
// colour swatches.
#include "app/FormOptions.h"

#include "app/ColorSwatch.h"
#include "app/FormColour.h"
#include "app/OptIni.h"
#include "catalog/FoundObjects.h"
#include "catalog/LangMessages.h"
#include "map/Plentor.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

// The dialog has no Qt parent: main_ is used only to centre it and to be its transient parent in
// ShowModal.
TFormOptions::TFormOptions(TOptionsHost& Host, TFoundObjects& Found, TPlentor& Map, const TLangMessages& Lang,
                           QWidget& Main)
    : QDialog(nullptr)
    , host_(Host)
    , found_(Found)
    , map_(Map)
    , main_(Main)
    , lang_(Lang) {
    setObjectName(QStringLiteral("TFormOptions"));
    setWindowTitle(QStringLiteral("Настройки"));
    setModal(true);
    setAutoFillBackground(true);
    auto* box = new QVBoxLayout(this);
    box->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Every tab shows whole: the window is as wide as their row, never scrolled through arrows.
    PageControl1->setUsesScrollButtons(false);
    box->addWidget(PageControl1);
    buildMainTab();
    buildMouseTab();
    buildMapTab();
    buildListTab();
    buildButtons();
    // ChooseColor can be replaced. It returns nullopt when the colour dialog is cancelled, since
    // the dialog then gives an invalid colour.
    ChooseColor = [this](TColor Initial) -> std::optional<TColor> {
        const QColor c = QColorDialog::getColor(toQColor(Initial), this);
        if (!c.isValid()) {
            return std::nullopt;
        }
        return fromQColor(c);
    };
    connectHandlers();
    // The controls are loaded after the handlers are connected, so values that differ from the
    // defaults also emit their change signals and reach the map.
    LoadControls(host_.storedAppearance(), host_.optIniRecord().HouseNumberFontSize);
}

TFormOptions::~TFormOptions() = default;

void TFormOptions::connectHandlers() {
    // The colour swatches take plain callbacks instead of signals; each one opens the chooser
    // through its own handler.
    BG_color->OnMouseDown = [this] { BG_colorMouseDown(); };
    Color_clickobj->OnMouseDown = [this] { Color_clickobjMouseDown(); };
    Color_findobj->OnMouseDown = [this] { Color_findobjMouseDown(); };
    Color_Form->OnMouseDown = [this] { Color_FormMouseDown(); };
    Color_in_sp->OnMouseDown = [this] { Color_in_spMouseDown(); };
    Color_in_sp2->OnMouseDown = [this] { Color_in_sp2MouseDown(); };
    connect(TrackBar_Detal, &QSlider::valueChanged, this, &TFormOptions::TrackBar_DetalChange);
    connect(TrackBar_3DAngle, &QSlider::valueChanged, this, &TFormOptions::TrackBar_3DAngleChange);
    connect(ComboBox_sglag, &QComboBox::currentIndexChanged, this, &TFormOptions::ComboBox_sglagChange);
    connect(TrackBar_scalefind, &QSlider::valueChanged, this, &TFormOptions::TrackBar_scalefindChange);
    connect(TrackBar_Timeblink, &QSlider::valueChanged, this, &TFormOptions::TrackBar_TimeblinkChange);
    connect(Button_Ok, &QPushButton::clicked, this, &TFormOptions::Button_OkClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &TFormOptions::Button_CancelClick);
    connect(Button_defualt, &QPushButton::clicked, this, &TFormOptions::Button_defualtClick);
}

// These getters read the controls directly, so they return edits that have not been stored yet.
bool TFormOptions::OneCard() const {
    return Check_Expand->isChecked();
}
bool TFormOptions::InvertWheel() const {
    return Check_scrolinvert->isChecked();
}
int TFormOptions::ScrollStep() const {
    return TrackBar_scrol->value();
}
TColor TFormOptions::FoundColor() const {
    return Color_findobj->Color();
}
bool TFormOptions::Tray() const {
    return tray_check->isChecked();
}

// setIniFile_ must be set here before Button_OkClick writes to it; the monitors box reads false
// when the key is absent.
void TFormOptions::FormCreate(const QString& SetIniFile) {
    setIniFile_ = SetIniFile;
    monitors->setChecked(IniFile(SetIniFile).readBool(u"opt", u"monitors", false));
}

void TFormOptions::StoreSettings() {
    TAppearance& a = host_.storedAppearance();
    a.Tray = tray_check->isChecked();
    a.ListColor1 = Color_in_sp->Color();
    a.ListColor2 = Color_in_sp2->Color();
    a.BackgroundColor = BG_color->Color();
    a.ClickedColor = Color_clickobj->Color();
    a.FoundColor = Color_findobj->Color();
    a.OneCard = Check_Expand->isChecked();
    a.InvertWheel = Check_scrolinvert->isChecked();
    a.BlinkTime = TrackBar_Timeblink->value();
    a.Detail = TrackBar_Detal->value();
    a.Angle3D = TrackBar_3DAngle->value();
    // currentIndex is -1 when nothing is selected, and it is stored as 0 in that case.
    a.Smoothing = std::max(ComboBox_sglag->currentIndex(), 0);
    a.ScaleFind = TrackBar_scalefind->value();
    a.FormColor = Color_Form->Color();
    a.BoldNumbers = CheckedFontDomBold->isChecked();
    // Closing sets the wheel step back from here too: without it the step could never change.
    a.ScrollStep = TrackBar_scrol->value();
    TOptIni& opt = host_.optIniRecord();
    opt.HouseNumberFontSize = FontSizeNumberDom->value();
    opt.BoldHouseNumbers = CheckedFontDomBold->isChecked();
    // The house-number font reaches the map only here, so the map does not see a changed size
    // until it is stored.
    map_.Options().SetmpNumberDomSizeFont(opt.HouseNumberFontSize);
    map_.Options().SetmpNumberDomBold(opt.BoldHouseNumbers);
    // Storing also stops any blinking of found objects.
    found_.stopFoundBlinking();
}

void TFormOptions::Button_OkClick() {
    StoreSettings();
    IniFile ini(setIniFile_);
    ini.writeBool(u"opt", u"monitors", monitors->isChecked());
    // A failed write shows a message, but the window still closes with the other settings stored.
    if (!ini.updateFile()) {
        host_.showMessage(
            QStringLiteral("Не удалось сохранить настройку «%1» в %2: %3")
                .arg(monitors->text(), QDir::toNativeSeparators(setIniFile_), ini.errorString()));
    }
    // close() goes through QDialog's reject into done, so FormClose runs on this path too.
    close();
}

void TFormOptions::Button_CancelClick() {
    // The reset tray box is replaced anyway when FormClose reloads every control from the stored
    // values.
    tray_check->setChecked(host_.storedAppearance().Tray);
    close();
}

void TFormOptions::done(int result) {
    // FormClose runs before the base call, so every way of leaving resets the controls and undoes
    // previews that were not stored.
    FormClose();
    QDialog::done(result);
}

void TFormOptions::FormClose() {
    host_.resetWheelCounter();
    // Reloading from the stored values discards edits that were not stored. applyStoredAppearance
    // then replaces the live previews, such as detail, angle and background, with the stored ones.
    LoadControls(host_.storedAppearance(), host_.optIniRecord().HouseNumberFontSize);
    host_.applyStoredAppearance();
}

void TFormOptions::Button_defualtClick() {
    const TAppearance d = TAppearance::Defaults();
    Color_Form->SetColor(d.FormColor);
    FontSizeNumberDom->setValue(TOptIni().HouseNumberFontSize);
    CheckedFontDomBold->setChecked(true);
    paintFormColour(d.FormColor, TFormColourSet::Defaults);
    // Stored at once, so the defaults stay even when the window is left with "Отменить"; the
    // house-number font and bold flag are controls only until "Применить".
    TAppearance& a = host_.storedAppearance();
    // Bold, DropDown and Reserved survive the reset: they are saved from the stored values and put
    // back after the assignment.
    const bool bold = a.BoldNumbers;
    const auto dropDown = a.DropDown;
    const auto reserved = a.Reserved;
    a = d;
    a.BoldNumbers = bold;
    a.DropDown = dropDown;
    a.Reserved = reserved;
    host_.setScaleLimits(d.MinScaleAddress, d.MinScale3D);
    LoadControls(a, FontSizeNumberDom->value());
    // Bold is checked again because LoadControls has just set it from the stored bold flag it
    // kept.
    CheckedFontDomBold->setChecked(true);
    host_.applyStoredAppearance();
    RefreshNumberLabels();
}

void TFormOptions::LoadControls(const TAppearance& Stored, int HouseNumberFontSize) {
    BG_color->SetColor(Stored.BackgroundColor);
    Color_clickobj->SetColor(Stored.ClickedColor);
    Color_findobj->SetColor(Stored.FoundColor);
    Color_Form->SetColor(Stored.FormColor);
    Color_in_sp->SetColor(Stored.ListColor1);
    Color_in_sp2->SetColor(Stored.ListColor2);
    Check_Expand->setChecked(Stored.OneCard);
    Check_scrolinvert->setChecked(Stored.InvertWheel);
    CheckedFontDomBold->setChecked(Stored.BoldNumbers);
    tray_check->setChecked(Stored.Tray);
    TrackBar_Timeblink->setValue(Stored.BlinkTime);
    TrackBar_Detal->setValue(Stored.Detail);
    TrackBar_3DAngle->setValue(Stored.Angle3D);
    TrackBar_scalefind->setValue(Stored.ScaleFind);
    TrackBar_scrol->setValue(Stored.ScrollStep);
    // Smoothing is used directly as the combo index.
    ComboBox_sglag->setCurrentIndex(Stored.Smoothing);
    // A size changed and then cancelled goes back too: only "Применить" gives it to the map.
    FontSizeNumberDom->setValue(HouseNumberFontSize);
    RefreshNumberLabels();
}

void TFormOptions::RefreshNumberLabels() {
    Label10->setText(QString::number(TrackBar_3DAngle->value()));
    Label15->setText(QString::number(TrackBar_scalefind->value()));
    // These labels use the language's texts; the live blink handler below uses fixed Russian ones.
    Label_displtimeblink->setText(
        BlinkTimeText(TrackBar_Timeblink->value(), lang_.value(u"no_blink"), lang_.value(u"blink")));
}

void TFormOptions::ShowModal() {
    adjustSize();
    // The dialog is centred on the main window. With the main window's centre at (800,450) and a
    // 400×300 dialog, whose rect centre is (199,149), the top-left goes to (601,301).
    move(main_.geometry().center() - rect().center());
    show();
    // The transient parent can only be set once both native windows exist, which is why it comes
    // after show().
    if (windowHandle() && main_.windowHandle()) {
        windowHandle()->setTransientParent(main_.windowHandle());
    }
}

// ---- Live changes ----

void TFormOptions::TrackBar_DetalChange() {
    // The map's object view runs opposite to the slider: a value of 3 gives 7, and 10 gives 0.
    map_.Options().SetObjectView(10 - TrackBar_Detal->value());
}

void TFormOptions::TrackBar_3DAngleChange() {
    map_.Options().SetView3DAngle(TrackBar_3DAngle->value());
    Label10->setText(QString::number(TrackBar_3DAngle->value()));
}

void TFormOptions::ComboBox_sglagChange() {
    // Only indices that map to a mode are applied, so an index of -1 changes nothing.
    if (const auto mode = AntiAliasingForIndex(ComboBox_sglag->currentIndex())) {
        map_.Options().SetAntiAliasing(*mode);
    }
}

void TFormOptions::TrackBar_scalefindChange() {
    map_.SetScaleFind(TrackBar_scalefind->value());
    Label15->setText(QString::number(TrackBar_scalefind->value()));
}

void TFormOptions::TrackBar_TimeblinkChange() {
    Label_displtimeblink->setText(BlinkTimeText(TrackBar_Timeblink->value(), QStringLiteral("Не мигать"),
                                                QStringLiteral("Не ограничено")));
}

// ---- Colour swatches ----

bool TFormOptions::chooseInto(TColorSwatch& Swatch) {
    // On cancel the swatch keeps its colour and false is returned, so callers skip their live
    // update.
    const std::optional<TColor> c = ChooseColor(Swatch.Color());
    if (!c) {
        return false;
    }
    Swatch.SetColor(*c);
    return true;
}

void TFormOptions::BG_colorMouseDown() {
    if (chooseInto(*BG_color)) {
        // The background is previewed on the map right away; FormClose replaces it with the stored
        // colour unless it was stored first.
        map_.SetBackgroundColor(BG_color->Color());
    }
}

void TFormOptions::Color_clickobjMouseDown() {
    // The clicked and found colours have no preview: they reach the stored appearance only through
    // StoreSettings.
    chooseInto(*Color_clickobj);
}

void TFormOptions::Color_findobjMouseDown() {
    chooseInto(*Color_findobj);
}

void TFormOptions::Color_in_spMouseDown() {
    if (chooseInto(*Color_in_sp)) {
        // The number picks the first or second list colour to preview.
        host_.setCurrentListColor(1, Color_in_sp->Color());
    }
}

void TFormOptions::Color_in_sp2MouseDown() {
    if (chooseInto(*Color_in_sp2)) {
        host_.setCurrentListColor(2, Color_in_sp2->Color());
    }
}

void TFormOptions::Color_FormMouseDown() {
    // Seen at once; stored only with "Применить".
    if (chooseInto(*Color_Form)) {
        paintFormColour(Color_Form->Color(), TFormColourSet::Choosing);
    }
}

void TFormOptions::paintFormColour(TColor Colour, TFormColourSet Set) {
    // The host chooses the widgets for the given set, and all of them are painted with the colour.
    PaintFormColour(host_.formColourWidgets(Set), toQColor(Colour));
}
