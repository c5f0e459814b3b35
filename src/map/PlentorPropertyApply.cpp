// The property frame written back to the map: the edit buffer from the controls, posted and
// redrawn, and the change handlers that call it.
#include "map/Plentor.h"
#include "map/PlentorProperty.h"
#include "map/PlentorPropertyControls.h"
#include "map/PlentorPropertyDelegates.h"
#include "map/QobViewIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace {

// Gives a group its own children, and nested groups theirs, before Change reaches every member:
// the stored group stays as it was until the post.
void changeMembers(TQOBMapObjectMem& group, const std::function<void(TQOBMapObjectMem&)>& change) {
    // Only a group with a data block has members to change; any other object, or a group without
    // data, is left alone and the caller still applies the frame's own fields.
    if (group.ObjectType != cGroup || !group.Data) {
        return;
    }
    // The block is replaced by a copy before any child is written, and each nested group gets the
    // same copy in its own call, so no member is written through a block the buffer shares.
    group.Data = std::make_shared<TShapeData>(*group.Data);
    for (TQOBMapObjectMem& member : group.Data->Children) {
        change(member);
        // Change runs on a member before its own children, so in a group inside a group every
        // level, however deep, gets the same value.
        changeMembers(member, change);
    }
}

// Sets a paired control without its own handler running.
template <typename Control, typename Value> void follow(Control* control, Value value) {
    // The blocker lasts until the function returns. Without it, PloskostChange setting Ploskost1
    // would run Ploskost1Change, which would set Ploskost back and apply the buffer a second time.
    const QSignalBlocker blocker(control);
    control->setValue(value);
}

} // namespace

// Writes every control into the edit buffer, posts it and repaints the area the object covered
// before and after. Group members are changed only through applyToMembers, which calls this
// afterwards.
void TPlentorProperty::ApplyToMap() {
    if (!map_ || !map_->EditActive) {
        return;
    }
    TPlentor& m = *map_;
    // The undo step is recorded before any field of the buffer changes, and only when the current
    // index names a stored object; an out-of-range index such as -1 writes with no undo step.
    if (m.CurrentIndex >= 0 && m.CurrentIndex < m.ObjectCount()) {
        m.UndoArmed = true;
        m.SaveUndo(m.CurrentIndex, TPlentorCore::opUndoChange);
    }
    // Taken before the buffer changes. A pen width raised from 1 to 5 makes the second rectangle
    // larger, and a shrink makes the first one larger, so the union covers both the old and the
    // new outline.
    const QRect before = m.ObjectScreenRect(m.CurrentObject);
    TQOBMapObjectMem& o = m.CurrentObject;
    o.Locked = Locked->isChecked() ? 1 : 0;
    // Ploskost holds the layer plus 64: a control value of 64 stores layer 0, and 60 stores layer
    // -4.
    o.Layer = Ploskost->value() - 64;
    o.Alpha = std::uint8_t(AlphaTrack->value());
    writeStyle(o);
    // A negative height is set to 0 in the control without HeightObjectChange running again, and
    // that 0 is what gets stored.
    if (HeightObject->value() < 0) {
        follow(HeightObject, 0.0);
    }
    o.Height = float(HeightObject->value());
    // The page data goes into the buffer before the post, so one post carries both the common
    // fields and the type's own data.
    writeTypeData();
    m.PostObject();
    m.RedrawPending = true;
    const QRect after = m.ObjectScreenRect(m.CurrentObject);
    // RedrawRects renders only these two rectangles, or the whole picture if a full render is
    // already due. PaintRects then repaints their union, or the whole window when several objects
    // are selected.
    m.RedrawRects({before, after});
    m.PaintRects({before, after});
}

// The colours come from penColor_ and brushColor_, not from the swatches, so they keep the map's
// own colour values.
void TPlentorProperty::writeStyle(TQOBMapObjectMem& Object) const {
    Object.Pen.Color = penColor_;
    Object.Pen.Style = PenStyleOfItem(PenStyle->currentIndex());
    std::int32_t flags = FlagsWithCaps(Object.Pen.Flags, PenCaps->currentIndex());
    // Only the double-line bit is set or cleared here; every other bit that FlagsWithCaps returned
    // is kept.
    flags = Border->isChecked() ? (flags | kPenDoubleLine) : (flags & ~kPenDoubleLine);
    Object.Pen.Flags = flags;
    // The width comes from the spin box, not the slider: a spin value of 2.6 shows as 3 on the
    // slider but is stored as 2.6.
    Object.Pen.Width = float(QOBSpinEdit1->value());
    Object.Brush.Color = brushColor_;
    Object.Brush.Style = BrushStyleOfItem(BrushStyle->currentIndex());
}

void TPlentorProperty::writeTypeData() {
    TPlentor& m = *map_;
    TQOBMapObjectMem& o = m.CurrentObject;
    // Only text, bitmap and note objects that have a data block and a positive Count have a page.
    // Any other buffer keeps its type data, the same rule showObject uses to pick a page.
    if (!o.Data || o.Count <= 0 ||
        (o.ObjectType != cText && o.ObjectType != cBitmap && o.ObjectType != cZametka)) {
        return;
    }
    // The buffer's own block: the stored object changes with the post, not before.
    o.Data = std::make_shared<TShapeData>(*o.Data);
    if (o.ObjectType == cText) {
        TQOBMapText text;
        m.GetText(text);
        // Item 1 stores font 1; item 0, or no selection (-1), stores 0.
        text.Font = FontName->currentIndex() == 1 ? 1 : 0;
        text.Size = float(FontSize->value());
        text.Angle = AngleText->value();
        text.Text = EditText->text();
        m.SetText(text);
        m.CurrentText = text;
    } else if (o.ObjectType == cBitmap) {
        TQOBMapBitmap bitmap;
        m.GetBitmapData(bitmap);
        bitmap.Transparent = AlphaCheckBox->isChecked() ? 1 : 0;
        bitmap.TransparentColor = keyColor_;
        m.SetBitmapData(bitmap);
    } else {
        TQOBMapZametka note;
        m.GetZametka(note);
        // Both names are cut to kNoteNameCapacity characters; a shorter name is kept whole.
        note.Library = ViewIcon->NameLib().left(kNoteNameCapacity);
        note.Icon = ViewIcon->NamePic().left(kNoteNameCapacity);
        m.SetZametka(note);
    }
}

// active_ is false while RefreshFromMap fills the controls, so a change made there is never
// written back.
void TPlentorProperty::applyIfActive() {
    if (active_) {
        ApplyToMap();
    }
}

bool TPlentorProperty::groupInBuffer() const {
    return map_ && map_->CurrentObject.ObjectType == cGroup;
}

// Pushes one property into every member of a group in the buffer, then writes the frame as usual.
// For a group of a red line and a blue line, a new pen colour reaches both lines, while each keeps
// its own width and style.
void TPlentorProperty::applyToMembers(const std::function<void(TQOBMapObjectMem&)>& Change) {
    if (!active_ || !map_) {
        return;
    }
    if (groupInBuffer()) {
        changeMembers(map_->CurrentObject, Change);
    }
    ApplyToMap();
}

void TPlentorProperty::Shape1MouseDown() {
    const QColor chosen = ColorDialog1(Shape1->Color());
    // A cancelled dialog returns an invalid colour, which leaves the swatch, the stored colour and
    // the object unchanged.
    if (!chosen.isValid()) {
        return;
    }
    Shape1->SetColor(chosen);
    penColor_ = fromQColor(chosen);
    applyToMembers([c = penColor_](TQOBMapObjectMem& o) { o.Pen.Color = c; });
}

void TPlentorProperty::Shape2MouseDown() {
    const QColor chosen = ColorDialog1(Shape2->Color());
    if (!chosen.isValid()) {
        return;
    }
    Shape2->SetColor(chosen);
    // The brush samples in the list are drawn in this colour, so the list is repainted at once.
    brushDelegate_->SetBrushColor(chosen);
    BrushStyle->update();
    brushColor_ = fromQColor(chosen);
    applyToMembers([c = brushColor_](TQOBMapObjectMem& o) { o.Brush.Color = c; });
}

void TPlentorProperty::QOBSpinEdit1Change() {
    // The slider takes a whole number from 0 to 100. A spin value of 150 shows as 100 and 2.5
    // shows as 3, while the members get the unclamped spin value.
    follow(TrackBar1, int(std::lround(std::clamp(QOBSpinEdit1->value(), 0.0, 100.0))));
    applyToMembers([w = float(QOBSpinEdit1->value())](TQOBMapObjectMem& o) { o.Pen.Width = w; });
}

void TPlentorProperty::TrackBar1Change() {
    follow(QOBSpinEdit1, double(TrackBar1->value()));
    applyToMembers([w = float(TrackBar1->value())](TQOBMapObjectMem& o) { o.Pen.Width = w; });
}

void TPlentorProperty::PenStyleChange() {
    applyToMembers([s = PenStyleOfItem(PenStyle->currentIndex())](TQOBMapObjectMem& o) { o.Pen.Style = s; });
}

void TPlentorProperty::BrushStyleChange() {
    applyToMembers(
        [s = BrushStyleOfItem(BrushStyle->currentIndex())](TQOBMapObjectMem& o) { o.Brush.Style = s; });
}

void TPlentorProperty::PenCapsChange() {
    // Each member's own flags are merged with the chosen caps, so a member's double-line bit stays
    // as it was.
    applyToMembers([item = PenCaps->currentIndex()](TQOBMapObjectMem& o) {
        o.Pen.Flags = FlagsWithCaps(o.Pen.Flags, item);
    });
}

void TPlentorProperty::BorderClick() {
    applyToMembers([on = Border->isChecked()](TQOBMapObjectMem& o) {
        o.Pen.Flags = on ? (o.Pen.Flags | kPenDoubleLine) : (o.Pen.Flags & ~kPenDoubleLine);
    });
}

void TPlentorProperty::AlphaTrackChange() {
    applyToMembers([a = std::uint8_t(AlphaTrack->value())](TQOBMapObjectMem& o) { o.Alpha = a; });
}

void TPlentorProperty::PloskostChange() {
    // Ploskost shows layer plus 64 and Ploskost1 the layer itself: 70 on the first means 6 on the
    // second. The layer is written to the buffer only, not pushed into the members.
    follow(Ploskost1, Ploskost->value() - 64);
    applyIfActive();
}

void TPlentorProperty::Ploskost1Change() {
    follow(Ploskost, Ploskost1->value() + 64);
    applyIfActive();
}

void TPlentorProperty::AngleTextChange() {
    follow(AngleText1, AngleText->value());
    applyIfActive();
}

void TPlentorProperty::AngleText1Change() {
    follow(AngleText, AngleText1->value());
    applyIfActive();
}

// Locking writes the buffer first. The controls are then enabled only if the object is unlocked,
// editing is active and the options allow editing; enableControls always keeps Locked itself
// enabled so the object can be unlocked again.
void TPlentorProperty::LockedClick() {
    if (!active_ || !map_) {
        return;
    }
    ApplyToMap();
    if (map_) {
        enableControls(!Locked->isChecked() && map_->EditActive && map_->Options().mpEdit());
    }
}

void TPlentorProperty::HeightObjectChange() {
    applyIfActive();
}
void TPlentorProperty::FontNameChange() {
    applyIfActive();
}
void TPlentorProperty::FontSizeChange() {
    applyIfActive();
}
void TPlentorProperty::EditTextChange() {
    applyIfActive();
}
void TPlentorProperty::ViewIconClickThumbnail() {
    applyIfActive();
}
void TPlentorProperty::AlphaCheckBoxClick() {
    applyIfActive();
}

// Choosing a library only changes which icons are shown; the note gets the new names when a
// thumbnail is clicked.
void TPlentorProperty::NameLibChange() {
    ViewIcon->SetNameLib(NameLib->currentText());
}

void TPlentorProperty::ImagePreviewMouseDown(const QColor& Picked) {
    AlphaColorShape->SetColor(Picked);
    // The colour comes from the preview as it is drawn, so a click on the margin picks the ground
    // colour as the transparency key.
    keyColor_ = fromQColor(Picked);
    applyIfActive();
}

// ---- The address ----

namespace {

// Signals are blocked so clearing and refilling the list does not run its change handlers.
void fillNames(QComboBox& list, const NamedIdList& names) {
    const QSignalBlocker blocker(&list);
    list.clear();
    for (const NamedId& name : names) {
        list.addItem(name.Name);
    }
}

} // namespace

void TPlentorProperty::loadNames(QComboBox& List, bool Towns) {
    if (!map_) {
        return;
    }
    NamedIdList names;
    Towns ? map_->GetTowns(names) : map_->GetStreets(names);
    fillNames(List, names);
    bool active = true;
    // The handler, if one is set, gets the list after it has been filled with the map's names.
    if (const TBeforeLoadListEvent& event = Towns ? OnBeforeLoadTown : OnBeforeLoadStreet) {
        event(List, active);
    }
}

void TPlentorProperty::TownDropDown() {
    loadNames(*Town, true);
}
void TPlentorProperty::STREETDropDown() {
    loadNames(*STREET, false);
}
void TPlentorProperty::STREET1DropDown() {
    loadNames(*STREET1, false);
}

// Writes the address from the lists and the two house fields into the map, then applies the rest
// of the frame. It does not check active_, but ApplyToMap still needs an active edit.
void TPlentorProperty::Button1Click() {
    if (!map_) {
        return;
    }
    TAdres& a = map_->CurrentAddress;
    a.Town = Town->currentText();
    a.Street = STREET->currentText();
    // A house entry longer than 12 characters is cut to its first 12.
    a.House = House->text().left(12);
    a.Street1 = STREET1->currentText();
    a.House1 = House1->text().left(12);
    ApplyToMap();
    if (OnAfterApply) {
        OnAfterApply(this);
    }
}
