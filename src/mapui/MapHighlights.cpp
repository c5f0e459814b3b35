// The marks the map draws: districts by scale, networks, the clicked street or house, blinking.
#include "mapui/MapHighlights.h"

#include "catalog/ModuleSession.h"
#include "map/Plentor.h"
#include "mapui/MapPopup.h"
#include "mapui/MapScaleRules.h"
#include "mapui/MapUiHost.h"
#include "platform/Cp1251.h"

#include <QAction>
#include <QBrush>
#include <QPen>

// The four references are kept for the object's whole life, and the map's two draw callbacks are
// pointed at this object here, so the map must not outlive it with the handlers still set.
TMapHighlights::TMapHighlights(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session,
                               TMapPopup& Popup, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , host_(Host)
    , session_(Session)
    , popup_(Popup) {
    map_.OnBlinkObject = [this](const TQOBMapObjectMem& O, TQOBMapPen& Pen, TQOBMapBrush& Brush) {
        MapBlinkObject(O, Pen, Brush);
    };
    map_.OnPaintObject = [this](const TQOBMapObjectMem& O, std::uint8_t& Alpha, QPen& Pen, QBrush& Brush) {
        MapPaintObject(O, Alpha, Pen, Brush);
    };
    connect(popup_.N_PopMap_HideLan, &QAction::triggered, this, &TMapHighlights::N_PopMap_HideLanClick);
}

// The handlers capture this, so clearing them keeps the map from calling into a destroyed object.
TMapHighlights::~TMapHighlights() {
    map_.OnBlinkObject = nullptr;
    map_.OnPaintObject = nullptr;
}

// Alpha is left untouched. The network pen is set first and the street colour after, so the street
// wins. For example, a network house on the clicked street with no house clicked gets width 2 but
// ClickedColor.
void TMapHighlights::MapPaintObject(const TQOBMapObjectMem& MapObject, std::uint8_t&, QPen& Pen,
                                    QBrush& Brush) {
    if (LanDisplayOn && IsHighlightedLanObject(MapObject.ID)) {
        Pen.setWidth(2);
        // A network colour of 0 means none was given, and the found colour is used instead.
        Pen.setColor(
            toQColor(HighlightedLanColor != 0 ? HighlightedLanColor : host_.mapSettings().FoundColor));
    }
    const int street = host_.clickedStreetId();
    // While found objects blink, or no street is clicked (negative id), only the network mark
    // applies.
    if (host_.foundBlinking() || street < 0) {
        return;
    }
    const TAddressBlock* a = MapObject.address();
    if (!a || a->StreetId != street) {
        return;
    }
    const QString& house = host_.clickedHouse();
    // With no house clicked, the whole street is outlined through the pen. A clicked house is
    // filled through the brush instead.
    if (house.isEmpty()) {
        Pen.setColor(toQColor(host_.mapSettings().ClickedColor));
        return;
    }
    // Called for every object drawn: the house is compared as stored, exactly.
    if (clickedHouseText_ != house) {
        // The clicked house is encoded once each time it changes, not once per object, and the
        // bytes are reused for every later comparison.
        clickedHouseText_ = house;
        clickedHouseBytes_ = Cp1251::encode(house);
    }
    if (a->House.view() == QByteArrayView(clickedHouseBytes_)) {
        Brush.setColor(toQColor(host_.mapSettings().ClickedColor));
    }
}

// Every blinking object gets the found colour for both pen and brush, whatever the object.
void TMapHighlights::MapBlinkObject(const TQOBMapObjectMem&, TQOBMapPen& Pen, TQOBMapBrush& Brush) {
    const TColor found = host_.mapSettings().FoundColor;
    Pen.Color = found;
    Brush.Color = found;
}

// A stale or unset index (-1, or past the end after a reload) is skipped. The edit, change and
// post sequence writes the new pen width into object i.
void TMapHighlights::ScaleDistrictHighlight(double Scale) {
    const int i = HighlightedDistrict.Index;
    if (i < 0 || i >= map_.ObjectCount()) {
        return;
    }
    map_.EditObject(i);
    map_.CurrentObject.Pen.Width = float(MapScale::DistrictPenWidth(Scale));
    map_.PostObject();
    map_.RedrawSoon();
}

// Once blinking stops, foundBlinking no longer gates MapPaintObject, so the redraw brings the
// street and house marks back.
void TMapHighlights::TimerBlinkTimer() {
    host_.stopFoundBlinking();
    map_.RedrawSoon();
}

// The id set and colour are kept and only the flag is cleared. ShowNetworkHouses turns the flag
// and the item back on.
void TMapHighlights::N_PopMap_HideLanClick() {
    LanDisplayOn = false;
    popup_.N_PopMap_HideLan->setEnabled(false);
    map_.RedrawSoon();
}

void TMapHighlights::resetDistricts() {
    MapDistricts.Reset(map_, session_.OpenModule.IsCity());
    HighlightedDistrict.On = false;
}

// The index and On are recorded even when nothing is drawn. A region draws at any scale, a city
// only below the threshold, and a city at exactly the threshold stays On but is not drawn.
void TMapHighlights::highlightDistrict(int Index) {
    const bool city = session_.OpenModule.IsCity();
    HighlightedDistrict = {Index, true};
    if (!city || map_.Scale() < MapScale::kDistrictHighlightBelow) {
        TMapDistricts::Highlight(map_, map_.Scale(),
                                 city ? TMapDistricts::kCityHighlightLayer
                                      : TMapDistricts::kRegionHighlightLayer);
        map_.RedrawSoon();
    }
}

// The pen width is applied first; above the threshold the districts are then reset in city and
// region alike. Reset returns a count, and a redraw is asked for only when it is above zero.
void TMapHighlights::scaleChanged(double Scale) {
    if (HighlightedDistrict.On) {
        ScaleDistrictHighlight(Scale);
    }
    if (Scale > MapScale::kDistrictHighlightBelow) {
        if (MapDistricts.Reset(map_, session_.OpenModule.IsCity()) > 0) {
            map_.RedrawSoon();
        }
        HighlightedDistrict.On = false;
    }
}

// Districts are collected from the new map before the old highlight index is dropped.
void TMapHighlights::mapLoaded() {
    MapDistricts.Collect(map_);
    // What was marked on the previous map names objects of that map.
    HighlightedDistrict = THighlight();
}
