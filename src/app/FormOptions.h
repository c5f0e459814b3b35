// The options window "Настройки": the appearance settings on four tabs. Map settings change the
// map at once while it is open; "Применить" stores the controls, and every close applies what is
// stored, so "Отменить" undoes the live changes. Other parts read some of its controls directly.
#pragma once

#include "app/OptionsHost.h"
#include "map/MapColor.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class TColorSwatch;
class TFoundObjects;
class TLangMessages;
class TPlentor;

class TFormOptions : public QDialog {
    Q_OBJECT
public:
    // A window of its own, outside the main window's children, so that its controls' names never
    // meet the main window's; it is centred on Main.
    TFormOptions(TOptionsHost& Host, TFoundObjects& Found, TPlentor& Map, const TLangMessages& Lang,
                 QWidget& Main);
    ~TFormOptions() override;

    // ---- Controls ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet5 = nullptr; // "Основное"
    QWidget* TabSheet6 = nullptr; // "Настройки мышки"
    QWidget* TabSheet7 = nullptr; // "Настройки карты"
    QWidget* TabSheet8 = nullptr; // "Настройка списка фирм"
    QGroupBox* GroupBox1 = nullptr;
    TColorSwatch* BG_color = nullptr;
    TColorSwatch* Color_clickobj = nullptr;
    TColorSwatch* Color_findobj = nullptr;
    TColorSwatch* Color_Form = nullptr;
    QSlider* TrackBar_Timeblink = nullptr;
    QLabel* Label_displtimeblink = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    QSpinBox* FontSizeNumberDom = nullptr;
    QCheckBox* CheckedFontDomBold = nullptr;
    QCheckBox* tray_check = nullptr;
    QCheckBox* monitors = nullptr;
    QGroupBox* GroupBox11 = nullptr;
    QCheckBox* Check_scrolinvert = nullptr;
    QSlider* TrackBar_scrol = nullptr;
    QComboBox* ComboBox_sglag = nullptr;
    QSlider* TrackBar_Detal = nullptr;
    QSlider* TrackBar_3DAngle = nullptr;
    QLabel* Label10 = nullptr; // the 3D angle
    QSlider* TrackBar_scalefind = nullptr;
    QLabel* Label15 = nullptr; // the scale of found objects
    QCheckBox* Check_Expand = nullptr;
    TColorSwatch* Color_in_sp = nullptr;
    TColorSwatch* Color_in_sp2 = nullptr;
    QPushButton* Button_defualt = nullptr;
    QPushButton* Button_Ok = nullptr;
    QPushButton* Button_Cancel = nullptr;

    // The colour dialog, preset to the swatch's colour; nullopt when it is cancelled. Tests
    // replace it.
    std::function<std::optional<TColor>(TColor Initial)> ChooseColor;

    // ---- The live settings other parts read ----
    bool OneCard() const;      // Check_Expand
    bool InvertWheel() const;  // Check_scrolinvert
    int ScrollStep() const;    // TrackBar_scrol
    TColor FoundColor() const; // Color_findobj
    bool Tray() const;         // tray_check

    // ---- Handlers ----
    // Reads "monitors" of "set.ini".
    void FormCreate(const QString& SetIniFile);
    void StoreSettings();
    void Button_OkClick();
    void Button_CancelClick();
    void Button_defualtClick();
    // Every way of closing: the stored settings onto the controls, then applied.
    void FormClose();
    void BG_colorMouseDown();
    void Color_clickobjMouseDown();
    void Color_findobjMouseDown();
    void Color_FormMouseDown();
    void Color_in_spMouseDown();
    void Color_in_sp2MouseDown();
    void TrackBar_DetalChange();
    void TrackBar_3DAngleChange();
    void ComboBox_sglagChange();
    void TrackBar_scalefindChange();
    void TrackBar_TimeblinkChange();

    // Shows the window modally over the main window.
    void ShowModal();
    // The stored settings onto the controls; the blink label in the dictionary's words.
    void LoadControls(const TAppearance& Stored, int HouseNumberFontSize);
    // The numbers beside the track bars again (a language switch wrote their captions).
    void RefreshNumberLabels();

public slots:
    void done(int result) override;

private:
    void buildMainTab();
    void buildMouseTab();
    void buildMapTab();
    void buildListTab();
    void buildButtons();
    void connectHandlers();
    // The colour dialog for a swatch; true when a colour was chosen and set.
    bool chooseInto(TColorSwatch& Swatch);
    void paintFormColour(TColor Colour, TFormColourSet Set);

    TOptionsHost& host_;
    TFoundObjects& found_;
    TPlentor& map_;
    QWidget& main_;
    const TLangMessages& lang_;
    QString setIniFile_;
};
