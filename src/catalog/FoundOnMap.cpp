// What the catalogue found on the map: centring on it, its blinking, and the street pieces lifted
// while a street blinks.
#include "catalog/FoundOnMap.h"

#include "catalog/CatalogHost.h"
#include "catalog/CatalogSettings.h"
#include "catalog/MapKinds.h"
#include "map/Plentor.h"

#include <QTimer>

#include <cmath>
#include <utility>

TFoundOnMap::TFoundOnMap(TPlentor& map, QTimer& blinkTimer, TCatalogHost& host)
    : map_(map)
    , blinkTimer_(blinkTimer)
    , host_(host) {}

void TFoundOnMap::showFoundOnMap(const std::vector<int>& Objects) {
    map_.ShowObjects(Objects, -1);
    // The rubric panel covers the left of the map: the objects move into the part left free.
    if (host_.catalogPanelVisible()) {
        map_.SetXWind(map_.XWind() + float(std::nearbyint(map_.ViewWidth() / 4)));
    }
}

void TFoundOnMap::Forget() {
    StreetPieces.clear();
    ClickedStreetId = -1;
    ClickedHouse.clear();
}

void TFoundOnMap::blinkFoundObjects(const std::vector<int>& Objects) {
    FoundBlinking = true;
    BlinkFoundObjects(Objects);
}

void TFoundOnMap::stopFoundBlinking() {
    map_.StopBlink();
    FoundBlinking = false;
    blinkTimer_.stop();
}

void TFoundOnMap::setClickedAddress(int StreetId, const QString& House) {
    ClickedStreetId = StreetId;
    ClickedHouse = House;
}

void TFoundOnMap::forgetFoundOnMap() {
    // The new map has emptied its blink list; the timer that would end the old blinking goes too.
    stopFoundBlinking();
    Forget();
}

void TFoundOnMap::RestoreStreetPieces() {
    const std::vector<TStreetPiece> pieces = std::exchange(StreetPieces, {});
    for (const TStreetPiece& piece : pieces) {
        if (piece.Index < 0 || piece.Index >= map_.ObjectCount()) {
            continue;
        }
        map_.EditObject(piece.Index);
        map_.CurrentObject.Layer = piece.Layer;
        map_.PostObject();
    }
}

void TFoundOnMap::BlinkFoundObjects(const std::vector<int>& Objects) {
    if (Objects.empty()) {
        return;
    }
    blinkTimer_.stop();
    const int time = host_.blinkTime();
    if (time == CatalogSettings::kNoBlinkTime) {
        // Nothing blinks: neither these objects nor what an earlier search left blinking, whose
        // end the stopped timer would otherwise never bring.
        if (!map_.BlinkObjects().empty()) {
            map_.StopBlink();
        }
        FoundBlinking = false;
        return;
    }
    if (time == CatalogSettings::kEndlessBlinkTime) {
        map_.SetBlinkObjects(Objects);
        return;
    }
    map_.EditObject(Objects.front());
    if (map_.CurrentObject.Kind == MapKind::StreetLine) {
        // A street is drawn above the houses while it blinks; the pieces lifted for an earlier
        // street go back first, each to the layer it had.
        RestoreStreetPieces();
        for (const int i : Objects) {
            if (i < 0 || i >= map_.ObjectCount()) {
                continue;
            }
            map_.EditObject(i);
            StreetPieces.push_back({i, map_.CurrentObject.Layer});
            map_.CurrentObject.Layer = 1;
            map_.PostObject();
        }
    }
    map_.SetBlinkObjects(Objects);
    // The blink time is read now, so a changed setting counts from the next blinking on.
    blinkTimer_.setInterval(time * 1000);
    blinkTimer_.start();
}
