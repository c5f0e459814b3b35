// The main window: the map's tool buttons, the whole-map view, turning the map, the status line
// that shows its object again, the end of blinking, the popup menu's own items and the hint.
#include "app/FormMain.h"

#include "catalog/FoundOnMap.h"
#include "catalog/MapFound.h"
#include "map/MapRound.h"
#include "map/Plentor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

// Turning every object of a city takes a moment.
class TWaitCursor {
public:
    // Sets the wait cursor for as long as the object lives. The cursor is restored when the scope
    // ends, including on an early return. Copying is forbidden so it cannot be restored twice.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

// Sets the tool on both Map2 and Map and unchecks the region box, so a tool button always leaves
// region selection.
void TFormMain::setTool(TInstrument tool) {
    Map2->SetInstrument(tool);
    Map->SetInstrument(tool);
    if (auto* region = findChild<QAbstractButton*>(QStringLiteral("Check_MP_region"))) {
        region->setChecked(false);
    }
}

void TFormMain::Button_PickClick() {
    setTool(iPick);
}

void TFormMain::Button_DragMapClick() {
    setTool(iDragMap);
}

void TFormMain::Button_LinzaClick() {
    setTool(iLinza);
}

void TFormMain::Button_MeasureClick() {
    setTool(iMeasure);
}

// The button is disabled while it works. A map that has been turned is first put back through
// MapRotation with undo levels at 0. The extent is then recalculated from the restored
// coordinates, so the zoom covers the whole map as it was before any turn.
void TFormMain::Button_CityAllClick() {
    Button_CityAll->setEnabled(false);
    TPlentor& map = *Map;
    if (TotalRotation != 0 || MapRotation.IsRotated()) {
        map.Options().SetUndoLevels(0);
        const TWaitCursor wait;
        map.LockDraw();
        // Back exactly to the map as it was before the first turn.
        MapRotation.Restore(map);
        map.CalcExtent();
        TotalRotation = 0;
        map.UnlockDraw();
    }
    if (UpdatePreview) {
        UpdatePreview();
    }
    const TMapExtent& e = map.MapExtent();
    map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    Button_CityAll->setEnabled(true);
}

// Turns the map by the given degrees around the centre, which is taken before the turn.
// TotalRotation keeps the signed sum; for example, two left turns and one right turn leave 45.
void TFormMain::rotateMap(int angle) {
    TPlentor& map = *Map;
    map.Options().SetUndoLevels(0);
    const TQobMapPoint c = map.GetCenter();
    TotalRotation += angle;
    const TWaitCursor wait;
    map.LockDraw();
    MapRotation.Rotate(map, angle, c.X, c.Y);
    map.CalcExtent();
    map.UnlockDraw();
    RedrawMapSoon();
    if (UpdatePreview) {
        UpdatePreview();
    }
}

void TFormMain::Button_Rotate1Click() {
    Button_Rotate1->setEnabled(false);
    rotateMap(45);
    Button_Rotate1->setEnabled(true);
}

void TFormMain::Button_Rotate2Click() {
    Button_Rotate2->setEnabled(false);
    rotateMap(-45);
    Button_Rotate2->setEnabled(true);
}

// Does nothing when the pane is empty or its object id is not found. While the catalog panel is
// visible, the window moves by a quarter of the view width, rounded; a width of 800 gives 200.
void TFormMain::StatusPane1Click() {
    if (StatusPane1->text().isEmpty()) {
        return;
    }
    const int i = Map->FindObjectById(StatusPane1Tag);
    if (i < 0) {
        return;
    }
    ShowFoundObjects(*Map, {i}, -1);
    if (Panel_catalog->isVisible()) {
        Map->SetXWind(Map->XWind() + float(roundInt(Map->ViewWidth() / 4)));
    }
}

// An empty set stops the blinking on the map. The one-shot use of the timer ends here.
void TFormMain::TimerBlinkTimer() {
    SetFoundBlink(*Map, {});
    FoundOnMap().FoundBlinking = false;
    TimerBlink->stop();
    RedrawMapSoon();
}

// Turns network display off and disables the item that did it.
void TFormMain::N_PopMap_HideLanClick() {
    LanDisplayOn = false;
    N_PopMap_HideLan->setEnabled(false);
    RedrawMapSoon();
}

// Does nothing when no route is highlighted. Otherwise it clears the highlight and refreshes the
// preview.
void TFormMain::N_PopMap_HideMarshClick() {
    if (!HighlightedRoute.Shown()) {
        return;
    }
    RestoreRouteHighlight();
    if (UpdatePreview) {
        UpdatePreview();
    }
    RedrawMapSoon();
}

void TFormMain::ShowMapHint(const QString& Text) {
    if (Text.isEmpty()) {
        MessageHint1->hide();
        return;
    }
    MessageHint1->setText(Text);
    MessageHint1->adjustSize();
    // The point is taken from the window's top-left corner; the hint stays inside the window.
    QPoint at = HintPoint;
    // Clamps the hint so it stays inside the window. For example, with a window width of 800, a
    // hint width of 150 and HintPoint x at 700, the hint is placed at x 650.
    at.setX(std::max(0, std::min(at.x(), width() - MessageHint1->width())));
    at.setY(std::max(0, std::min(at.y(), height() - MessageHint1->height())));
    MessageHint1->move(at);
    MessageHint1->raise();
    MessageHint1->show();
}

void TFormMain::SetMapStatus(const QString& Text) {
    StatusPane1->setText(Text);
}
