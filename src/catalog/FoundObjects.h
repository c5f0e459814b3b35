// What the map's features ask of what the catalogue found on the map: its blinking, the street
// pieces lifted while a street blinks, and the street and house drawn as clicked.
#pragma once

#include <QString>

#include <vector>

class TFoundObjects {
public:
    virtual ~TFoundObjects() = default;

    virtual bool foundBlinking() const = 0;
    // The objects blink for the blink time of the options.
    virtual void blinkFoundObjects(const std::vector<int>& Objects) = 0;
    virtual void stopFoundBlinking() = 0;
    // A piece of a street lifted above the houses, with the layer it goes back to.
    virtual void keepStreetPiece(int Index, int Layer) = 0;
    virtual void restoreStreetPieces() = 0;
    // The street (-1 none) and house (empty: the whole street) drawn as clicked.
    virtual int clickedStreetId() const = 0;
    virtual const QString& clickedHouse() const = 0;
    virtual void setClickedAddress(int StreetId, const QString& House) = 0;
    // A new map: what was lifted, blinking or clicked names objects of the map before.
    virtual void forgetFoundOnMap() = 0;
};
