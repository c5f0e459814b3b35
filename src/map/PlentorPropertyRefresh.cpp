// The property frame filled from the map's edit buffer: every control, and the page of the
// object's type. Nothing is written back while it runs.
#include "map/JpegDecoder.h"
#include "map/MapPicture.h"
#include "map/MapStyle.h"
#include "map/Plentor.h"
#include "map/PlentorProperty.h"
#include "map/PlentorPropertyControls.h"
#include "map/PlentorPropertyDelegates.h"
#include "map/QobViewIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

void TPlentorProperty::RefreshFromMap() {
    if (!map_) {
        return;
    }
    // active_ is cleared and each input's signals are blocked for the whole fill. The blockers are
    // released when the vector goes out of scope, after active_ is set back to true.
    active_ = false;
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(inputs_.size());
    for (QWidget* input : inputs_) {
        blockers.emplace_back(input);
    }
    fillLists();
    const TPlentor& m = *map_;
    const TQOBMapObjectMem& o = m.CurrentObject;
    // The same rule as LockedClick: editing needs an unlocked object, an active edit and edit mode
    // in the options.
    enableControls(o.Locked == 0 && m.EditActive && m.Options().mpEdit());
    ID->setText(QString::number(o.ID));
    // The layer shows as layer plus 64 in Ploskost and as itself in Ploskost1; ApplyToMap
    // subtracts the 64 again.
    Ploskost->setValue(o.Layer + 64);
    Ploskost1->setValue(o.Layer);
    HeightObject->setValue(o.Height);
    Town->setEditText(m.CurrentAddress.Town);
    STREET->setEditText(m.CurrentAddress.Street);
    House->setText(m.CurrentAddress.House);
    STREET1->setEditText(m.CurrentAddress.Street1);
    House1->setText(m.CurrentAddress.House1);
    AlphaTrack->setValue(o.Alpha);
    penColor_ = o.Pen.Color;
    Shape1->SetColor(drawColor(penColor_));
    PenStyle->setCurrentIndex(ItemOfPenStyle(o.Pen.Style));
    QOBSpinEdit1->setValue(o.Pen.Width);
    // The slider is a clamped, rounded copy of the width: 0.4 shows as 0, and 250 shows as 100.
    TrackBar1->setValue(int(std::lround(std::clamp<double>(o.Pen.Width, 0, 100))));
    PenCaps->setCurrentIndex(CapsItemOf(o.Pen.Flags));
    Border->setChecked((o.Pen.Flags & kPenDoubleLine) != 0);
    brushColor_ = o.Brush.Color;
    Shape2->SetColor(drawColor(brushColor_));
    // The delegate's colour is set and the list repainted before the index changes, so the closed
    // face is not drawn in the previous object's colour.
    brushDelegate_->SetBrushColor(drawColor(brushColor_));
    BrushStyle->update();
    BrushStyle->setCurrentIndex(ItemOfBrushStyle(o.Brush.Style));
    Locked->setChecked(o.Locked != 0);
    showObject();
    active_ = true;
}

void TPlentorProperty::fillLists() {
    TPlentor& m = *map_;
    FontName->clear();
    // There are always exactly two font items, matching the 0 or 1 that text objects store.
    FontName->addItems({m.Options().FontSystem(), m.Options().FontSystem1()});
    TQobIcon& icons = m.ActiveIcons();
    ViewIcon->SetQobIcon(&icons);
    // The icon names are cleared here; showIconPage sets them again only for a note object.
    ViewIcon->SetNameLib(QString());
    ViewIcon->SetNamePic(QString());
    NameLib->clear();
    for (int i = 0; i < icons.LibraryCount(); ++i) {
        NameLib->addItem(icons.LibraryName(i));
    }
}

void TPlentorProperty::enableControls(bool enabled) {
    for (QWidget* input : inputs_) {
        // Locked stays enabled whatever the flag, so a locked object can still be unlocked.
        input->setEnabled(enabled || input == Locked);
    }
}

void TPlentorProperty::showObject() {
    const TPlentor& m = *map_;
    const TQOBMapObjectMem& o = m.CurrentObject;
    QWidget* page = nullptr;
    // A page is chosen only for a text, bitmap or note object with a data block and a positive
    // Count; in every other case the pages are hidden.
    if (o.Data && o.Count > 0) {
        switch (o.ObjectType) {
        case cText: {
            TQOBMapText text;
            m.GetText(text);
            FontName->setCurrentIndex(text.Font == 1 ? 1 : 0);
            FontSize->setValue(text.Size);
            AngleText->setValue(text.Angle);
            AngleText1->setValue(text.Angle);
            EditText->setText(text.Text);
            page = TextPage;
            break;
        }
        case cBitmap:
            showPicturePage();
            page = PicturePage;
            break;
        case cZametka:
            showIconPage();
            page = IconPage;
            break;
        default:
            break;
        }
    }
    if (page) {
        Pages->setCurrentWidget(page);
    }
    Pages->setVisible(page != nullptr);
}

void TPlentorProperty::showPicturePage() {
    TQOBMapBitmap bitmap;
    map_->GetBitmapData(bitmap);
    const QColor ground = GroupBox1->palette().color(QPalette::Window);
    // With no image, the save button is disabled and the preview shows only the ground colour.
    if (bitmap.Image.isEmpty()) {
        SpeedButton2->setEnabled(false);
        ImagePreview->SetPicture(QImage(), ground);
        return;
    }
    AlphaCheckBox->setChecked(bitmap.Transparent != 0);
    keyColor_ = bitmap.TransparentColor;
    AlphaColorShape->SetColor(drawColor(keyColor_));
    SpeedButton2->setEnabled(true);
    const QImage picture =
        bitmap.Format == kBitmapFormatJpeg ? JpegDecoder::decode(bitmap.Image) : decodeBmp(bitmap.Image);
    ImagePreview->SetPicture(picture, ground);
}

void TPlentorProperty::showIconPage() {
    TQOBMapZametka note;
    map_->GetZametka(note);
    // The match ignores case. A library not in the list gives index -1, which leaves the list with
    // no selection.
    NameLib->setCurrentIndex(NameLib->findText(note.Library.trimmed(), Qt::MatchFixedString));
    ViewIcon->SetNameLib(note.Library.trimmed());
    ViewIcon->SetNamePic(note.Icon.trimmed());
}
