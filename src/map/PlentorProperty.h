// TPlentorProperty, a frame that shows every property of the object in a map's edit buffer and
// writes each change back to the map at once.
#pragma once

#include "map/MapColor.h"
#include "map/MapObject.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TAddressCombo;
class TBrushStyleDelegate;
class TColorShape;
class TImagePreview;
class TPlentor;
class TPlentorProperty;
class TQobViewIcon;

using TPropertyNotifyEvent = std::function<void(TPlentorProperty* Sender)>;
// The list just filled, and a flag the frame does not read.
using TBeforeLoadListEvent = std::function<void(QComboBox& List, bool& Active)>;

class TPlentorProperty : public QWidget {
    Q_OBJECT
public:
    explicit TPlentorProperty(QWidget* parent = nullptr);
    ~TPlentorProperty() override;

    // Called by the map's PlentorProperty setter; a map linked before is told to forget the frame.
    void SetPlentor(TPlentor* Map);
    TPlentor* Plentor() const { return map_; }
    // Forgets the map and the icon set.
    void Detach();
    // Fills every control from the map's edit buffer; nothing is written back meanwhile.
    void RefreshFromMap();
    // Writes the frame into the edit buffer, posts it and redraws where the object was and is.
    void ApplyToMap();
    // False while the controls are being filled.
    bool Active() const { return active_; }

    TPropertyNotifyEvent OnAfterApply;
    TBeforeLoadListEvent OnBeforeLoadStreet;
    TBeforeLoadListEvent OnBeforeLoadTown;

    // The dialogs, through functions that tests replace: the colour chosen (invalid when
    // cancelled), the file chosen to load or to save to (empty when cancelled), a message.
    std::function<QColor(const QColor& Initial)> ColorDialog1;
    std::function<QString(const QString& Title, const QString& Filter)> LoadPicture;
    std::function<QString(const QString& Title, const QString& Filter, const QString& DefaultSuffix)>
        SavePicture;
    std::function<void(const QString& Message)> ShowMessage;

    // ---- "Свойства объекта" ----
    QGroupBox* GroupBox1 = nullptr;
    TColorShape* Shape1 = nullptr;
    TColorShape* Shape2 = nullptr;
    QDoubleSpinBox* QOBSpinEdit1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QComboBox* PenStyle = nullptr;
    QComboBox* BrushStyle = nullptr;
    QComboBox* PenCaps = nullptr;
    QCheckBox* Border = nullptr;
    QSlider* AlphaTrack = nullptr;
    // ---- Plane, id, height, lock ----
    QGroupBox* GroupBox2 = nullptr;
    QSlider* Ploskost = nullptr;
    QSpinBox* Ploskost1 = nullptr;
    QLineEdit* ID = nullptr;
    QDoubleSpinBox* HeightObject = nullptr;
    QCheckBox* Locked = nullptr;
    // ---- "Адрес объекта:" ----
    QGroupBox* GroupBox3 = nullptr;
    TAddressCombo* Town = nullptr;
    TAddressCombo* STREET = nullptr;
    QLineEdit* House = nullptr;
    TAddressCombo* STREET1 = nullptr;
    QLineEdit* House1 = nullptr;
    QPushButton* Button1 = nullptr;
    // ---- The pages, without tabs ----
    QStackedWidget* Pages = nullptr;
    QWidget* TextPage = nullptr;
    QComboBox* FontName = nullptr;
    QDoubleSpinBox* FontSize = nullptr;
    QSpinBox* AngleText = nullptr;
    QSlider* AngleText1 = nullptr;
    QLineEdit* EditText = nullptr;
    QWidget* IconPage = nullptr;
    QComboBox* NameLib = nullptr;
    TQobViewIcon* ViewIcon = nullptr;
    QWidget* PicturePage = nullptr;
    TImagePreview* ImagePreview = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    TColorShape* AlphaColorShape = nullptr;
    QCheckBox* AlphaCheckBox = nullptr;

    // ---- Change handlers ----
    void Shape1MouseDown();
    void Shape2MouseDown();
    void QOBSpinEdit1Change();
    void TrackBar1Change();
    void PenStyleChange();
    void BrushStyleChange();
    void PenCapsChange();
    void BorderClick();
    void AlphaTrackChange();
    void PloskostChange();
    void Ploskost1Change();
    void HeightObjectChange();
    void LockedClick();
    void TownDropDown();
    void STREETDropDown();
    void STREET1DropDown();
    void Button1Click();
    void FontNameChange();
    void FontSizeChange();
    void AngleTextChange();
    void AngleText1Change();
    void EditTextChange();
    void NameLibChange();
    void ViewIconClickThumbnail();
    void ImagePreviewMouseDown(const QColor& Picked);
    void AlphaCheckBoxClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // The pen style code of each item of PenStyle and the brush style code of each of BrushStyle.
    static std::uint8_t PenStyleOfItem(int Item);
    static int ItemOfPenStyle(std::uint8_t Style);
    static std::uint8_t BrushStyleOfItem(int Item);
    static int ItemOfBrushStyle(std::uint8_t Style);
    // The PenCaps item shown for pen flags, and the flags an item makes of them.
    static int CapsItemOf(std::int32_t Flags);
    static std::int32_t FlagsWithCaps(std::int32_t Flags, int Item);

private:
    void buildProperties();
    void buildPlane();
    void buildAddress();
    void buildPages();
    QWidget* buildTextPage();
    QWidget* buildIconPage();
    QWidget* buildPicturePage();
    void connectHandlers();
    void connectPages();

    // Refresh steps.
    void fillLists();
    void enableControls(bool enabled);
    void showObject();
    void showPicturePage();
    void showIconPage();
    // A change that groups also copy into every member, nested groups too.
    void applyToMembers(const std::function<void(TQOBMapObjectMem&)>& Change);
    // The pen and brush as the controls give them, for the object and for group members.
    void writeStyle(TQOBMapObjectMem& Object) const;
    void writeTypeData();
    bool groupInBuffer() const;
    // What most handlers do: write back unless the frame is being filled.
    void applyIfActive();
    // Fills an address list with the map's town or street names, then tells the host.
    void loadNames(QComboBox& List, bool Towns);

    QPointer<TPlentor> map_;
    bool active_ = true;
    // The colours as the object holds them: system colours stay what they are when other
    // properties are written back.
    TColor penColor_ = 0;
    TColor brushColor_ = 0;
    TColor keyColor_ = 0;
    TBrushStyleDelegate* brushDelegate_ = nullptr;
    std::vector<QWidget*> inputs_;
};
