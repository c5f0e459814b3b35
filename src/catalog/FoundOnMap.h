// What the catalogue found on the map: the objects centred and blinking, the street pieces lifted
// above the houses while they blink, and the clicked street and house that the map colours. The
// map's click handlers read and reset the same state.
#pragma once

#include "catalog/FoundObjects.h"

#include <QString>

#include <vector>

class QTimer;
class TCatalogHost;
class TPlentor;

class TFoundOnMap : public TFoundObjects {
public:
    // The blink timer ends a timed blink; the window owns it and sets its interval.
    TFoundOnMap(TPlentor& map, QTimer& blinkTimer, TCatalogHost& host);

    // Set while found objects blink; the clicked street or house is then not highlighted.
    bool FoundBlinking = false;
    // The pieces of a found street lifted above the houses, with the layers they had.
    struct TStreetPiece {
        int Index = -1;
        int Layer = 0;
    };
    std::vector<TStreetPiece> StreetPieces;
    int ClickedStreetId = -1;
    QString ClickedHouse;

    // Makes map objects blink for the blink time of the options.
    void BlinkFoundObjects(const std::vector<int>& Objects);
    // Puts the lifted street pieces back on their own layers.
    void RestoreStreetPieces();
    // Centres the map on the objects, in the part of it that the rubric panel leaves free.
    void showFoundOnMap(const std::vector<int>& Objects);
    // A new map: the lifted pieces and the clicked street and house named objects of the old one.
    void Forget();

    // What the map's features ask of it.
    bool foundBlinking() const override { return FoundBlinking; }
    void blinkFoundObjects(const std::vector<int>& Objects) override;
    void stopFoundBlinking() override;
    void keepStreetPiece(int Index, int Layer) override { StreetPieces.push_back({Index, Layer}); }
    void restoreStreetPieces() override { RestoreStreetPieces(); }
    int clickedStreetId() const override { return ClickedStreetId; }
    const QString& clickedHouse() const override { return ClickedHouse; }
    void setClickedAddress(int StreetId, const QString& House) override;
    void forgetFoundOnMap() override;

private:
    TPlentor& map_;
    QTimer& blinkTimer_;
    TCatalogHost& host_;
};
