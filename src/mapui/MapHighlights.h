// What the map draws marked besides found objects: the clicked district by scale, a network's
// houses, the clicked street or house, and the colour found objects blink in.
#pragma once

#include "map/MapColor.h"
#include "mapui/MapDistricts.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <unordered_set>
#include <vector>

class QBrush;
class QPen;
class TMapPopup;
class TMapUiHost;
class TModuleSession;
class TPlentor;
struct TQOBMapBrush;
struct TQOBMapObjectMem;
struct TQOBMapPen;

class TMapHighlights : public QObject {
    Q_OBJECT
public:
    // Takes the map's paint and blink events; the popup's item takes the network away.
    TMapHighlights(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session, TMapPopup& Popup,
                   QObject* parent = nullptr);
    ~TMapHighlights() override;

    TMapDistricts MapDistricts; // the district objects, found after each load
    struct THighlight {
        int Index = -1;
        bool On = false;
    };
    THighlight HighlightedDistrict;
    // The network shown on the map: its houses are drawn in its colour.
    bool LanDisplayOn = false;
    std::unordered_set<int> HighlightedLanObjects;
    TColor HighlightedLanColor = 0;

    void MapPaintObject(const TQOBMapObjectMem& MapObject, std::uint8_t& Alpha, QPen& Pen, QBrush& Brush);
    void MapBlinkObject(const TQOBMapObjectMem& MapObject, TQOBMapPen& Pen, TQOBMapBrush& Brush);
    void ScaleDistrictHighlight(double Scale);
    void TimerBlinkTimer();
    void N_PopMap_HideLanClick();
    // The houses of a network (map object ids) drawn in its colour: the view frames those the map
    // holds, the popup's item can take them away (MapHighlightsNetwork.cpp).
    void ShowNetworkHouses(const std::vector<int>& Ids, TColor Color);
    bool IsHighlightedLanObject(int Id) const { return HighlightedLanObjects.count(Id) > 0; }

    // Puts every district to rest: none is highlighted.
    void resetDistricts();
    // The district in the edit buffer, map object Index, is highlighted where the scale shows it.
    void highlightDistrict(int Index);
    // The district rules of a scale change.
    void scaleChanged(double Scale);
    // A new map: its districts, none highlighted.
    void mapLoaded();

private:
    TPlentor& map_;
    TMapUiHost& host_;
    const TModuleSession& session_;
    TMapPopup& popup_;
    // The clicked house as stored on the map, kept while the house stays the same.
    QString clickedHouseText_;
    QByteArray clickedHouseBytes_;
};
