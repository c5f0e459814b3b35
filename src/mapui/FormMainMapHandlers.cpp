// The main window: what its map does with keys, the wheel and the mouse, and the scale rules that
// keep the scale in its limits and switch kinds by scale.
#include "app/FormMain.h"

#include "catalog/DataModule.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "map/MapRound.h"
#include "map/Plentor.h"
#include "mapui/MapKinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>

#include <cmath>

// Zooms so that the world point under screen point (X, Y) stays where it is. The caller must have
// set map.MouseScreen to the same point, because MouseMapX and MouseMapY read it. For example, if
// the point is at world x 100 before the zoom and (X, Y) converts to x 90 after it, XWind grows by
// 10 and the point returns to x 100. Drawing is locked across the change.
void TFormMain::ZoomAtPoint(TPlentorCore& map, int X, int Y, double NewScale) {
    map.LockDraw();
    // The world point under the pointer, taken at the old scale.
    const float mx = map.MouseMapX();
    const float my = map.MouseMapY();
    map.SetScale(NewScale);
    float x = float(X);
    float y = float(Y);
    map.ScreenToMap(x, y);
    map.SetXWind(map.XWind() + (mx - x));
    map.SetYWind(map.YWind() + (my - y));
    map.UnlockDraw();
}

// PageUp or keypad minus zooms out, and PageDown or keypad plus zooms in. The arrow keys move the
// centre by kArrowStep divided by the scale in map units, so at twice the scale each step covers
// half as many map units.
void TFormMain::MapKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    TPlentor& map = *Map;
    const bool keypad = Shift.testFlag(Qt::KeypadModifier);
    const bool zoomOut = Key == Qt::Key_PageUp || (keypad && Key == Qt::Key_Minus);
    const bool zoomIn = Key == Qt::Key_PageDown || (keypad && Key == Qt::Key_Plus);
    // An empty step from the scale rules means no zoom. MouseScreen is set first because
    // ZoomAtPoint reads the pointer's world point through it. AtPoint chooses between zooming
    // around the last mouse point and a plain scale change.
    const auto zoom = [&](const std::optional<MapScale::TZoomStep>& step) {
        if (!step) {
            return;
        }
        map.MouseScreen = LastMousePoint;
        if (step->AtPoint) {
            ZoomAtPoint(map, LastMousePoint.x(), LastMousePoint.y(), step->Scale);
        } else {
            map.SetScale(step->Scale);
        }
    };
    if (zoomOut) {
        // Zooming out passes IsCityModule to the scale rules; zooming in does not.
        zoom(MapScale::KeyZoomOut(map.Scale(), IsCityModule()));
        return;
    }
    if (zoomIn) {
        zoom(MapScale::KeyZoomIn(map.Scale()));
        return;
    }
    const TQobMapPoint c = map.GetCenter();
    const float step = float(MapScale::kArrowStep / map.Scale());
    switch (Key) {
    // Escape only leaves the measure and region tools. For the region tool it also unchecks the
    // region box by name, then returns both the button state and the map tool to Pick.
    case Qt::Key_Escape:
        if (map.Instrument() == iMeasure || map.Instrument() == iRegion) {
            if (map.Instrument() == iRegion) {
                if (auto* region = findChild<QAbstractButton*>(QStringLiteral("Check_MP_region"))) {
                    region->setChecked(false);
                }
            }
            Button_Pick->setChecked(true);
            Button_PickClick();
        }
        break;
    case Qt::Key_Space:
        StatusPane1Click();
        break;
    case Qt::Key_Left:
        // The centre moves while the scale stays the same. Up lowers Y and Down raises it.
        map.CenterAt(c.X - step, c.Y, map.Scale());
        break;
    case Qt::Key_Up:
        map.CenterAt(c.X, c.Y - step, map.Scale());
        break;
    case Qt::Key_Right:
        map.CenterAt(c.X + step, c.Y, map.Scale());
        break;
    case Qt::Key_Down:
        map.CenterAt(c.X, c.Y + step, map.Scale());
        break;
    default:
        break;
    }
}

// Single-letter tool shortcuts. Lowercasing makes them work with Shift or Caps Lock, too.
void TFormMain::MapKeyPress(QChar& Key) {
    const auto press = [this](const char* name) {
        if (auto* b = findChild<QAbstractButton*>(QLatin1String(name))) {
            b->click();
        }
    };
    // The button is checked before the click. Inside the exclusive group, the click cannot then
    // uncheck it, and its clicked signal runs the tool handler.
    const auto pressTool = [](QToolButton* b) {
        b->setChecked(true);
        b->click();
    };
    // The letters of the Latin layout and those on the same keys of the Russian one.
    const QString k = Key.toLower();
    if (k == u"a" || k == u"ф") {
        press("Button_CityAll");
    } else if (k == u"d" || k == u"в") {
        press("Button_3D");
        // After the click, the 3D button is set to the map's View3D option, so the button shows
        // the map's actual state whatever the click did. The smoothing button below is synced the
        // same way with UseGDIPlus.
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("Button_3D"))) {
            b->setChecked(Map->Options().View3D());
        }
    } else if (k == u"e" || k == u"у") {
        pressTool(Button_Linza);
    } else if (k == u"f" || k == u"а") {
        press("Button_sglag");
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("Button_sglag"))) {
            b->setChecked(Map->Options().UseGDIPlus());
        }
    } else if (k == u"q" || k == u"й") {
        pressTool(Button_Pick);
    } else if (k == u"r" || k == u"к") {
        pressTool(Button_Measure);
    } else if (k == u"s" || k == u"ы") {
        press("Button_Minimap");
    } else if (k == u"w" || k == u"ц") {
        pressTool(Button_DragMap);
    }
}

// In print-area mode, a press only records the area's start in stored (unturned) coordinates and
// skips everything else. Otherwise the hint is cleared, the press point is kept for the
// right-click test, and the hint position is set 47 right and 28 down from the press, in window
// coordinates.
void TFormMain::MapMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
    TPlentor& map = *Map;
    map.MouseScreen = QPoint(X, Y);
    PressShift = Shift;
    if (NoteMoveMode) {
        NoteDragPoint = QPoint(X, Y);
    }
    if (PrintAreaMode) {
        PrintAreaStart = StoredMapPoint({map.MouseMapX(), map.MouseMapY()});
        return;
    }
    MessageHint1->hide();
    HoldHintTimer->stop();
    RightPressPoint = QPoint(X, Y);
    RightPressMoved = false;
    HintPoint = map.mapTo(this, QPoint(X + 47, Y + 28));
    // A right press with Pick switches to dragging until release or leave. This runs before the
    // measure check, which therefore never sees the temporary drag tool.
    if (Button == Qt::RightButton && map.Instrument() == iPick) {
        TemporaryDrag = true;
        map.SetInstrument(iDragMap);
    }
    // A right press with measure or region starts panning: it records the pointer's world point
    // and the current centre. StatusPane3Tag = 1 marks the pan as active.
    if (Button == Qt::RightButton && (map.Instrument() == iMeasure || map.Instrument() == iRegion)) {
        MeasurePanAnchor = {map.MouseMapX(), map.MouseMapY()};
        MeasurePanCentre = map.GetCenter();
        StatusPane3Tag = 1;
    }
    // With Alt held, a left press zooms in by kWheelFactor around the pressed point, and any other
    // button zooms out by the same factor.
    if (Shift.testFlag(Qt::AltModifier)) {
        LastMousePoint = QPoint(X, Y);
        ZoomAtPoint(map, X, Y,
                    Button == Qt::LeftButton ? map.Scale() * MapScale::kWheelFactor
                                             : map.Scale() / MapScale::kWheelFactor);
    }
}

// Once the pointer is more than kRightClickSlop away from the press by Manhattan distance, the
// press counts as a drag and its release will not open the popup. For example, moving 3 right and
// 4 down is a distance of 7.
void TFormMain::MapMouseMove(Qt::KeyboardModifiers, int X, int Y) {
    TPlentor& map = *Map;
    map.MouseScreen = QPoint(X, Y);
    if ((QPoint(X, Y) - RightPressPoint).manhattanLength() > kRightClickSlop) {
        RightPressMoved = true;
    }
    // While a note is dragged, the edited object moves by the gap between the pointer and its
    // first frame point, so that corner follows the pointer. The move is saved into the object and
    // recorded with MapRotation.
    if (NoteDragging) {
        const float mx = map.MouseMapX();
        const float my = map.MouseMapY();
        map.MoveEditObject(mx - map.CurrentObject.Frame[0].X, my - map.CurrentObject.Frame[0].Y);
        map.PostObject();
        MapRotation.MarkMoved(map.CurrentObject.ID);
        NoteDragPoint = QPoint(X, Y);
        RedrawMapSoon();
        return;
    }
    // The measure pan shifts the centre opposite to the pointer's map movement. For example, with
    // an anchor at x 500, the pointer at 510 and the centre at 1000, the new centre is 990. Anchor
    // and centre are read again afterwards because the recentring changes which world point lies
    // under the pointer.
    if (StatusPane3Tag == 1) {
        const float mx = map.MouseMapX();
        const float my = map.MouseMapY();
        map.CenterAt(MeasurePanCentre.X - (mx - MeasurePanAnchor.X),
                     MeasurePanCentre.Y - (my - MeasurePanAnchor.Y), map.Scale());
        MeasurePanAnchor = {map.MouseMapX(), map.MouseMapY()};
        MeasurePanCentre = map.GetCenter();
    }
    LastMousePoint = QPoint(X, Y);
}

// Undoes only the switch to dragging made by a right press with Pick; any other tool is left as it
// is.
void TFormMain::restoreTemporaryDrag() {
    if (TemporaryDrag) {
        TemporaryDrag = false;
        Map->SetInstrument(iPick);
    }
}

// On release, the hint timer starts. A finished note drag saves the note's first corner to the
// Zametka table and shows any SQL error.
void TFormMain::MapMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    TPlentor& map = *Map;
    map.MouseScreen = QPoint(X, Y);
    HoldHintTimer->start();
    if (NoteDragging) {
        NoteDragging = false;
        NoteMoveMode = false;
        if (QWidget* b = findChild<QWidget*>(QStringLiteral("ButtonMoveZametkaMap"))) {
            b->show();
        }
        RedrawMapSoon();
        // Stored where the note lies on the map as it is, not as it is turned.
        const TQobMapPoint corner = StoredMapPoint(map.CurrentObject.Frame[0]);
        SqlQuery& q = DataModule3->QueryZametkaMap;
        q.setSql(QStringLiteral("UPDATE Zametka SET X = :x, Y = :y WHERE ID_object = :id"));
        q.setParam(QStringLiteral("x"), roundInt(corner.X));
        q.setParam(QStringLiteral("y"), roundInt(corner.Y));
        q.setParam(QStringLiteral("id"), map.CurrentObject.ID);
        if (!q.execSql()) {
            ShowMessage(q.errorString());
        }
        return;
    }
    // Ends print-area selection: it records the end point, returns to Pick, and undoes the
    // override cursor. A zero-delay timer opens the print dialog after this handler returns.
    if (PrintAreaMode) {
        PrintAreaEnd = StoredMapPoint({map.MouseMapX(), map.MouseMapY()});
        map.SetInstrument(iPick);
        QApplication::restoreOverrideCursor();
        PrintAreaMode = false;
        if (PrintSelect) {
            // The print dialog is modal: it opens once the release is done.
            QTimer::singleShot(0, this, [this] { PrintSelect(QStringLiteral("map1")); });
        }
        return;
    }
    // The temporary drag must be undone before the test below. Otherwise a right click with Pick
    // would find iDragMap and never open the popup.
    restoreTemporaryDrag();
    StatusPane3Tag = 0;
    if (map.Instrument() == iPick && Button == Qt::RightButton && !RightPressMoved) {
        // Marking the press as used means a second release without a new press cannot open the
        // menu again.
        RightPressMoved = true; // once per press
        showMapPopup(X, Y);
    }
}

void TFormMain::showMapPopup(int X, int Y) {
    PopupMenu_Map->popup(Map->mapToGlobal(QPoint(X, Y)));
}

// The map takes keyboard focus whenever the pointer enters it, so the key handlers get keys
// without a click.
void TFormMain::MapMouseEnter() {
    Map->setFocus();
}

void TFormMain::MapMouseLeave() {
    StatusPane3Tag = 0;
    restoreTemporaryDrag();
}

// WheelZoom.Notch decides each notch's action from the step option, the scale and MinMapScale.
// Handled is combined with AND, so a single unhandled notch leaves it false. SetMinimum jumps
// straight to MinMapScale.
void TFormMain::wheelNotch(bool zoomIn, bool& Handled) {
    TPlentor& map = *Map;
    const TWheelZoom::TResult r = WheelZoom.Notch(zoomIn, Appearance.ScrollStep, map.Scale(), MinMapScale);
    Handled = Handled && r.Handled;
    map.MouseScreen = LastMousePoint;
    switch (r.Action) {
    case TWheelZoom::TAction::ZoomIn:
        ZoomAtPoint(map, LastMousePoint.x(), LastMousePoint.y(), map.Scale() * MapScale::kWheelFactor);
        break;
    case TWheelZoom::TAction::ZoomOut:
        ZoomAtPoint(map, LastMousePoint.x(), LastMousePoint.y(), map.Scale() / MapScale::kWheelFactor);
        break;
    case TWheelZoom::TAction::SetMinimum:
        map.SetScale(MinMapScale);
        break;
    case TWheelZoom::TAction::None:
        break;
    }
}

void TFormMain::MapMouseWheel(Qt::KeyboardModifiers, int WheelDelta, QPoint, bool& Handled) {
    // WheelZoom turns the raw delta into a signed count of whole notches, and each notch is
    // applied in turn. For example, -2 notches with InvertWheel off gives two zoom-in steps.
    const int notches = WheelZoom.AddDelta(WheelDelta);
    Handled = true;
    // Away from the user zooms out unless the options swap the two.
    const bool zoomIn = (notches < 0) != Appearance.InvertWheel;
    for (int i = 0; i < std::abs(notches); ++i) {
        wheelNotch(zoomIn, Handled);
    }
}

// Shows or hides kinds by scale against LayerSwitchScale and the house-number and logo limits.
// Logos above their limit appear only while ComboBox_ScaleTag is 0.
void TFormMain::MapChangeScale() {
    TPlentor& map = *Map;
    const double s = map.Scale();
    map.SetKindVisible(MapKind::AtOrBelowSwitch, s <= LayerSwitchScale);
    map.SetKindVisible(MapKind::AboveSwitch, s > LayerSwitchScale);
    map.Options().SetmpNumberDom(s >= MapScale::kHouseNumbersFrom);
    map.SetKindVisible(MapKind::LogoAboveScale, s > MapScale::kLogosAbove && ComboBox_ScaleTag == 0);
    // An out-of-range scale is corrected and this handler returns at once, so the box and the
    // highlights are updated only for an in-range scale.
    const double clamped = MapScale::Clamped(s, MinMapScale);
    if (clamped != s) {
        // The nested change runs these rules for the corrected scale.
        map.SetScale(clamped);
        return;
    }
    ComboBox_Scale->clear();
    // The box shows the rounded percentage; for example, 149.6 becomes "150 %".
    ComboBox_Scale->addItem(QString::number(roundInt(s)) + QStringLiteral(" %"));
    if (HighlightedRoute.Shown()) {
        ScaleRouteHighlight(s);
    }
    if (HighlightedDistrict.On) {
        ScaleDistrictHighlight(s);
    }
    // Above kDistrictHighlightBelow, the district highlight is dropped. The map is redrawn only
    // when Reset reports that it changed at least one object.
    if (s > MapScale::kDistrictHighlightBelow) {
        if (MapDistricts.Reset(map, IsCityModule()) > 0) {
            RedrawMapSoon();
        }
        HighlightedDistrict.On = false;
    }
}

// Does nothing for an index outside the map's objects. Otherwise it sets the highlighted
// district's pen width for the scale and saves it back through EditObject and PostObject.
void TFormMain::ScaleDistrictHighlight(double Scale) {
    const int i = HighlightedDistrict.Index;
    if (i < 0 || i >= Map->ObjectCount()) {
        return;
    }
    Map->EditObject(i);
    Map->CurrentObject.Pen.Width = float(MapScale::DistrictPenWidth(Scale));
    Map->PostObject();
    RedrawMapSoon();
}

// Sets the region box's Tag property to 1 while the rectangle-region tool is active, and to 0
// otherwise.
void TFormMain::MapChangeInstrument() {
    if (auto* region = findChild<QWidget*>(QStringLiteral("Check_MP_region"))) {
        region->setProperty("Tag", Map->Instrument() == iRegionRect ? 1 : 0);
    }
}

// A new map invalidates the turn history, the district list and every stored object index or id,
// so they are reset before anything reads them.
void TFormMain::MapAfterLoad() {
    TPlentor& map = *Map;
    LoadedObjectCount = map.ObjectCount();
    MapRotation.Forget();
    TotalRotation = 0;
    MapDistricts.Collect(map);
    // What was lifted or marked on the previous map names objects of that map.
    HighlightedDistrict = THighlight();
    HighlightedRoute.Forget();
    FoundOnMap().StreetPieces.clear();
    FoundOnMap().ClickedStreetId = -1;
    FoundOnMap().ClickedHouse.clear();
    FirmLists().LastListedObjectId = -1;
    // Kinds 0 to Coverage are switched on first, then the listed exceptions are set. Coverage
    // itself ends up off.
    for (int k = 0; k <= MapKind::Coverage; ++k) {
        map.SetKindBit(k, true);
    }
    map.SetKindBit(MapKind::LogoAboveScale, false);
    map.SetKindBit(MapKind::Note, true);
    map.SetKindBit(MapKind::FirmFlag, true);
    map.SetKindBit(MapKind::Coverage, false);
    map.SetKindBit(MapKind::HiddenAfterLoad, false);
    map.SetFilter(true);
    // Adding 0.2 changes the scale, so MapChangeScale runs its rules for the newly loaded map.
    map.SetScale(map.Scale() + 0.2);
    ComboBox_ScaleTag = 0;
    Map2->SetInstrument(iPick);
    map.SetInstrument(iPick);
    Button_Pick->setChecked(true);
}

// Shows the total length and the last segment in metres, with two decimals in the default locale's
// number format.
void TFormMain::MapMeasure(double Dlina, double LastSegment) {
    const QLocale locale;
    StatusPane2->setText(LangMessages.value(u"length") + locale.toString(Dlina, 'f', 2) +
                         QStringLiteral(" м."));
    StatusPane3->setText(LangMessages.value(u"segment") + locale.toString(LastSegment, 'f', 2) +
                         QStringLiteral(" м."));
}

// While blinking, an object is drawn with FoundColor for both its outline and its fill.
void TFormMain::MapBlinkObject(const TQOBMapObjectMem&, TQOBMapPen& Pen, TQOBMapBrush& Brush) {
    Pen.Color = Appearance.FoundColor;
    Brush.Color = Appearance.FoundColor;
}

void TFormMain::RedrawMapSoon() {
    // Several changes of one event give one render: the map renders before it is next shown.
    Map->RedrawSoon();
}
