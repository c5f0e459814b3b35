// The figure tools: polygons and lines node by node, rectangles and ellipses by two clicks,
// Bezier curves three nodes per click.
#include "map/MapDrawingTools.h"

#include "map/ListIndex.h"
#include "map/MouseGesture.h"
#include "map/Plentor.h"
#include "platform/ProgramTitle.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

bool isPolyline(TInstrument tool) {
    return tool == iPolygon || tool == iLine;
}

bool isBezierTool(TInstrument tool) {
    return tool == iBezier || tool == iBezierFill;
}

} // namespace

// Sets the default callbacks: a picture file dialog and a warning box titled with the program's
// name.
TMapDrawingTools::TMapDrawingTools(TPlentor& map)
    : map_(map) {
    // The folder stays where it was: the dialog never changes the current one.
    ChoosePictureFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Загрузить растр из файла"), QString(),
                                            QStringLiteral("Bitmaps (*.bmp);;JPEG (*.jpg)"));
    };
    ShowRefusal = [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, ProgramTitle(), message);
    };
}

// The drawing flag lives in the map's gesture, so the tool's double-click test reads the same
// flag.
bool TMapDrawingTools::drawing() const {
    return map_.Gesture().Drawing;
}

void TMapDrawingTools::setDrawing(bool on) {
    map_.Gesture().Drawing = on;
}

// The coordinates are unused; every tool takes the position from map_.MouseWorld.
void TMapDrawingTools::press(Qt::MouseButton Button, int, int) {
    const TInstrument tool = map_.Instrument();
    if (isPolyline(tool)) {
        polylinePress(Button);
    } else if (tool == iRectangle || tool == iEllipse) {
        rectanglePress(Button);
    } else if (isBezierTool(tool)) {
        bezierPress(Button);
    } else if (tool == iBitmap) {
        bitmapPress();
    } else if (tool == iText) {
        textPress();
    } else if (tool == iZametka) {
        notePress();
    }
}

void TMapDrawingTools::move() {
    if (!drawing()) {
        return;
    }
    const TInstrument tool = map_.Instrument();
    if (isPolyline(tool)) {
        polylineMove();
    } else if (tool == iRectangle || tool == iEllipse) {
        rectangleMove();
    } else if (isBezierTool(tool)) {
        bezierMove();
    }
}

// Returns false when no figure is open, so the caller can use the double-click otherwise. Lines
// and polygons finish without snapping their last node.
bool TMapDrawingTools::finishByDoubleClick() {
    if (!drawing()) {
        return false;
    }
    if (isPolyline(map_.Instrument())) {
        finishPolyline(false);
    } else {
        endFigure();
    }
    return true;
}

// Keeps DrawIndex on the figure while the list changes. For example, with DrawIndex 5, removing
// object 2 gives 4. If the figure itself leaves the list, drawing stops.
void TMapDrawingTools::objectIndexChanged(int From, int To) {
    if (DrawIndex < 0) {
        return;
    }
    DrawIndex = followListIndex(DrawIndex, From, To);
    if (DrawIndex < 0) {
        setDrawing(false);
    }
}

void TMapDrawingTools::mapCleared() {
    DrawIndex = -1;
    setDrawing(false);
}

// Appends an object with Nodes nodes, all at P, except that the first may be snapped to a nearby
// node. It posts the object once and takes the last list entry as the figure. DrawNode is its last
// node, the one that follows the mouse.
void TMapDrawingTools::startFigure(const TQobMapPoint& P, int Nodes, bool SnapFirst) {
    setDrawing(true);
    map_.SetSelectedObject(true);
    map_.Gesture().EditMode = 1;
    map_.AppendObject();
    TQobMapPoint first = P;
    if (SnapFirst) {
        map_.SnapToNode(first);
    }
    map_.SetPixel(0, first.X, first.Y);
    for (int i = 1; i < Nodes; ++i) {
        map_.SetPixel(i, P.X, P.Y);
    }
    // The post records the one undo step of the new figure.
    map_.UndoArmed = true;
    map_.PostObject();
    DrawIndex = map_.ObjectCount() - 1;
    DrawNode = Nodes - 1;
    map_.RedrawObject(DrawIndex);
    map_.Paint();
}

// Reloads the figure into CurrentObject before each change. If DrawIndex no longer names an
// object, drawing ends.
bool TMapDrawingTools::loadFigure() {
    if (DrawIndex < 0 || DrawIndex >= map_.ObjectCount()) {
        setDrawing(false);
        return false;
    }
    map_.EditObject(DrawIndex);
    // The stored figure changes only by the post.
    map_.CurrentObject = map_.CurrentObject.deepCopy();
    return true;
}

void TMapDrawingTools::endFigure() {
    setDrawing(false);
    map_.SetSelectedObject(false);
    map_.RedrawPending = true;
    map_.RedrawMap();
    map_.Paint();
}

void TMapDrawingTools::postMoved() {
    // The old screen rectangle is taken before the post, so the area the figure left is repainted
    // too.
    const QRect before = map_.ObjectScreenRect(map_.Objects()[size_t(DrawIndex)]);
    // Bounds and centre are recomputed from the moved nodes before posting.
    map_.CalcBufferBounds();
    TPlentorCore::ResetObjectCentre(map_.CurrentObject);
    map_.PostObject();
    map_.InvalidateScreenRect(before);
    map_.PaintRect(before);
    map_.RedrawObject(DrawIndex);
}

// ---- Polygons and lines ----

void TMapDrawingTools::snapFloatingNode() {
    // Moves the mouse-following node onto a nearby node when GetPixel finds it.
    float x = 0, y = 0;
    if (map_.GetPixel(DrawNode, x, y)) {
        TQobMapPoint floating{x, y};
        map_.SnapToNode(floating);
        map_.SetPixel(DrawNode, floating.X, floating.Y);
    }
}

void TMapDrawingTools::polylinePress(Qt::MouseButton Button) {
    if (Button == Qt::RightButton) {
        // With the right button set as the cancel action, a right click finishes the line and
        // snaps its last node.
        if (drawing() && map_.Options().CancelAction == qobRightButton) {
            finishPolyline(true);
        }
        return;
    }
    const TQobMapPoint p = map_.MouseWorld;
    if (!drawing()) {
        startFigure(p, 2, true);
        return;
    }
    if (!loadFigure()) {
        return;
    }
    snapFloatingNode();
    // Each click fixes the floating node and adds a new one: after the start, nodes 0 and 1 exist;
    // the first click snaps node 1 and adds node 2.
    ++DrawNode;
    map_.SetPixel(DrawNode, p.X, p.Y);
    map_.PostObject();
    map_.RedrawObject(DrawIndex);
}

void TMapDrawingTools::polylineMove() {
    float x = 0, y = 0;
    const TQobMapPoint p = map_.MouseWorld;
    // An unchanged mouse position skips the post and repaint.
    if (!loadFigure() || !map_.GetPixel(DrawNode, x, y) || (x == p.X && y == p.Y)) {
        return;
    }
    map_.SetPixel(DrawNode, p.X, p.Y);
    postMoved();
}

void TMapDrawingTools::finishPolyline(bool SnapLast) {
    if (loadFigure()) {
        if (SnapLast) {
            snapFloatingNode();
            map_.PostObject();
        }
        // Two nodes make no area: such a polygon is a line.
        if (map_.CurrentObject.ObjectType == cPolygon && map_.CurrentObject.Count == 2) {
            map_.CurrentObject.ObjectType = cLine;
            map_.PostObject();
        }
    }
    endFigure();
}

// ---- Rectangles and ellipses ----

void TMapDrawingTools::rectanglePress(Qt::MouseButton Button) {
    // Any press while drawing ends the figure; only a left press starts one.
    if (drawing()) {
        endFigure();
    } else if (Button == Qt::LeftButton) {
        startFigure(map_.MouseWorld, 4, false);
    }
}

void TMapDrawingTools::rectangleMove() {
    float x0 = 0, y0 = 0;
    const TQobMapPoint p = map_.MouseWorld;
    if (!loadFigure() || !map_.GetPixel(0, x0, y0) || (p.X == x0 && p.Y == y0)) {
        return;
    }
    // Node 0 stays fixed and node 2 follows the mouse. Start (0,0) and mouse (4,3) give nodes
    // (4,0), (4,3) and (0,3).
    map_.SetPixel(1, p.X, y0);
    map_.SetPixel(2, p.X, p.Y);
    map_.SetPixel(3, x0, p.Y);
    postMoved();
}

// ---- Bezier curves ----

void TMapDrawingTools::bezierPress(Qt::MouseButton Button) {
    if (Button == Qt::RightButton) {
        if (drawing() && map_.Options().CancelAction == qobRightButton) {
            // A right-button cancel ends the curve as it stands, with no snapping.
            endFigure();
        }
        return;
    }
    const TQobMapPoint p = map_.MouseWorld;
    if (!drawing()) {
        startFigure(p, 4, false);
        return;
    }
    if (!loadFigure()) {
        return;
    }
    // Two control points and the next anchor.
    for (int i = 1; i <= 3; ++i) {
        map_.SetPixel(DrawNode + i, p.X, p.Y);
    }
    // After the start DrawNode is 3; the first click adds nodes 4 to 6, leaving DrawNode at 6.
    DrawNode += 3;
    map_.PostObject();
    map_.RedrawObject(DrawIndex);
}

void TMapDrawingTools::bezierMove() {
    float x = 0, y = 0;
    const TQobMapPoint p = map_.MouseWorld;
    if (!loadFigure() || !map_.GetPixel(DrawNode, x, y) || (x == p.X && y == p.Y)) {
        return;
    }
    // Moves the last anchor and the control point before it together.
    map_.SetPixel(DrawNode - 1, p.X, p.Y);
    map_.SetPixel(DrawNode, p.X, p.Y);
    postMoved();
}
