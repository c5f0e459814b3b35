// The map control's drawing tools: polygons and lines, rectangles and ellipses, Bezier curves,
// pictures from files, texts and notes. Each press, move and finish comes from the mouse tools
// once editing is allowed; the figure being drawn is an ordinary object of the list.
#pragma once

#include "map/MapObject.h"

#include <QString>
#include <Qt>

#include <functional>

class QWidget;
class TPlentor;

class TMapDrawingTools {
public:
    explicit TMapDrawingTools(TPlentor& map);
    TMapDrawingTools(const TMapDrawingTools&) = delete;
    TMapDrawingTools& operator=(const TMapDrawingTools&) = delete;

    // List index of the figure being drawn, and its floating node (the one following the pointer).
    int DrawIndex = -1;
    int DrawNode = 0;
    // Library of the last note confirmed with the note tool.
    QString LastNoteLibrary;

    // The picture file the user picks; empty when cancelled. Tests give their own.
    std::function<QString(QWidget* Parent)> ChoosePictureFile;
    // Tells the user why a picture file was refused.
    std::function<void(QWidget* Parent, const QString& Message)> ShowRefusal;

    void press(Qt::MouseButton Button, int X, int Y);
    void move();
    // The finish of a double click: true when a figure was being drawn.
    bool finishByDoubleClick();

    // An object moved in the list (To >= 0) or left it (To < 0); a figure whose object is gone
    // ends.
    void objectIndexChanged(int From, int To);
    // The list was emptied or loaded anew.
    void mapCleared();

private:
    bool drawing() const;
    void setDrawing(bool on);
    // Appends an object of the tool's type and stores it with its first nodes at P.
    void startFigure(const TQobMapPoint& P, int Nodes, bool SnapFirst);
    // Loads the figure into the edit buffer with shape data of its own; false when it is gone.
    bool loadFigure();
    // Ends the figure: no drawing, nothing selected, the map drawn again.
    void endFigure();
    // Posts the loaded figure, its centre reset, and shows the part of the window it left.
    void postMoved();

    // The floating node of the loaded figure snaps where it stands.
    void snapFloatingNode();
    void polylinePress(Qt::MouseButton Button);
    void polylineMove();
    void finishPolyline(bool SnapLast);
    void rectanglePress(Qt::MouseButton Button);
    void rectangleMove();
    void bezierPress(Qt::MouseButton Button);
    void bezierMove();

    // Pictures, texts and notes (MapDrawingToolsPlace.cpp).
    void bitmapPress();
    bool placePicture(const QString& FileName, const TQobMapPoint& At);
    void textPress();
    void notePress();
    // The topmost object under the pointer when it is of Type, else -1.
    int topmostAt(std::uint8_t Type);
    // True, with the press ended, when the object found is locked under mpLocked.
    bool leftAlone(int Existing);

    TPlentor& map_;
};
