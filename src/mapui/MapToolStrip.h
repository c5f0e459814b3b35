// The map's tool strip: the four tools of which one is down, the whole-city view and turning the
// map in steps of 45 degrees, which the whole-city view takes back exactly.
#pragma once

#include "map/MapObject.h"
#include "mapui/MapRotation.h"

#include <QObject>

class QToolButton;
class QWidget;
class TPlentor;

class TMapToolStrip : public QObject {
    Q_OBJECT
public:
    // The buttons go at the top of the layout of Strip; Map2 follows the tools of Map.
    TMapToolStrip(TPlentor& Map, TPlentor& Map2, QWidget& Strip, QObject* parent = nullptr);

    QToolButton* Button_Pick = nullptr; // the four tools: one is down at a time
    QToolButton* Button_DragMap = nullptr;
    QToolButton* Button_Linza = nullptr;
    QToolButton* Button_Measure = nullptr;
    QToolButton* Button_CityAll = nullptr;
    QToolButton* Button_Rotate1 = nullptr;
    QToolButton* Button_Rotate2 = nullptr;
    int TotalRotation = 0;
    TMapRotation MapRotation;

    void Button_PickClick();
    void Button_DragMapClick();
    void Button_LinzaClick();
    void Button_MeasureClick();
    void Button_CityAllClick();
    void Button_Rotate1Click();
    void Button_Rotate2Click();
    // A point of the map as shown in the coordinates of the map as stored (the map may be turned).
    TQobMapPoint StoredMapPoint(const TQobMapPoint& Shown) const { return MapRotation.Unrotated(Shown); }
    // The region capture of the advanced search ends: its box is released.
    void endRegionCapture();
    // A new map is not turned.
    void forgetRotation();

signals:
    void regionCaptureEnded();
    // The overview picture no longer shows the map as it is.
    void previewOutdated();

private:
    void setTool(TInstrument tool);
    void rotateMap(int angle);

    TPlentor& map_;
    TPlentor& map2_;
};
