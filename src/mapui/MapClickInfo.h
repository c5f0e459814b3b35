// What a click on the map explains: the object is located at the press, and its hint, status line,
// lists, highlights and stop in the transport list follow once the mouse event has returned.
#pragma once

#include "catalog/FeatureQuery.h"
#include "map/MapObject.h"

#include <QObject>
#include <QString>

#include <vector>

class TFoundObjects;
class TMapListing;
class TLangMessages;

// The floors of a house Height map units high on a map of that scale number (3 metres a floor).
int HouseFloors(float Height, int Mashtab);

class TMapClickQueries;
class TMapHandlers;
class TMapHighlights;
class TMapStatus;
class TMapUiHost;
class TModuleSession;
class TPlentor;
class TQuickSearch;
class TRouteFinderPanel;
class TTransportPage;

class TMapClickInfo : public QObject {
    Q_OBJECT
public:
    // Takes the map's locate event. Handlers give the keys and note mode of the press; the firms
    // of a click go to the catalogue list through Listing.
    TMapClickInfo(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session, TFoundObjects& Found,
                  TMapListing& Listing, const TQuickSearch& Search, TMapHandlers& Handlers,
                  TMapStatus& Status, TMapHighlights& Highlights, TTransportPage& Transport,
                  TRouteFinderPanel& RouteFinder, QObject* parent = nullptr);
    ~TMapClickInfo() override;

    void MapAfterLocate(bool Value);
    // "Район: " and the name of the first district among the objects; empty when there is none.
    QString DistrictOfLocated(const std::vector<int>& Found);

signals:
    // A note on the map was clicked: the note panel shows it.
    void noteClicked(int Id);
    // A house with new buildings was clicked: their page lists these firms.
    void newBuildingsClicked(const std::vector<int>& FirmIds);

private:
    // One located click, explained once the mouse event has returned.
    struct TMapClick {
        int Index = -1;
        int Id = 0;
        std::vector<int> Found; // the objects under the press
        TQobMapPoint At;        // where the press was, on the map
        Qt::KeyboardModifiers Shift;
        int Serial = 0;
    };
    bool reloadClicked(const TMapClick& Click);
    void explainClick(const TMapClick& Click);
    bool explainByKind(const TMapClick& Click, TMapClickQueries& Queries);
    void explainAddress(const TMapClick& Click, TMapClickQueries& Queries);
    void explainBuildingSite(TMapClickQueries& Queries);
    void explainLogo(const TMapClick& Click, TMapClickQueries& Queries);
    void explainHouse(const TMapClick& Click, TMapClickQueries& Queries, const QString& extra);
    void explainStreet(const TMapClick& Click);
    void explainStop(const TMapClick& Click, TMapClickQueries& Queries);
    void listFirmsAtAddress(TMapClickQueries& Queries);
    void highlightDistrictUnder(const TMapClick& Click);
    void highlightDistrict(int Index, const QString& Name, int Id);
    void showObjectInfo(TMapClickQueries& Queries, const TQOBMapObjectMem& O);
    // Lists the firms of listQuery_, set by the caller, in the catalogue list.
    void buildClickList(bool pressFirst);
    bool isCity() const;
    void redrawSoon();

    TPlentor& map_;
    TMapUiHost& host_;
    const TModuleSession& session_;
    TFoundObjects& found_;
    TMapListing& listing_;
    const TQuickSearch& search_;
    const TLangMessages& lang_; // the session's
    TMapHandlers& handlers_;
    TMapStatus& status_;
    TMapHighlights& highlights_;
    TTransportPage& transport_;
    TRouteFinderPanel& routeFinder_;
    int clickSerial_ = 0;
    // The firms of a click (at an address, of a logo or a flag) and the new buildings at a house.
    TFeatureQuery listQuery_;
    TFeatureQuery buildingsQuery_;
};
