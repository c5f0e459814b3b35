// Rows of the transport list as plain content: texts in the list's styles, pictures and links
// with their integer tags, and the key of each row. The builders here make the rows of the stop
// and route searches and of their expansions; the view only draws them.
#pragma once

#include "catalog/TransportData.h"
#include "platform/PictogramNames.h" // TTransportPicture

#include <QString>

#include <vector>

// Text styles of the list: normal, blue, a link, bold.
enum class TTransportStyle { Normal = 0, Blue = 2, Link = 3, Bold = 6 };

struct TTransportItem {
    enum class Kind { Text, Picture, Link };
    Kind ItemKind = Kind::Text;
    TTransportStyle Style = TTransportStyle::Normal;
    QString Text;
    TTransportPicture Picture = TTransportPicture::Stop;
    int Tag = 0;          // links: a stop id or a route direction id
    bool Route = false;   // links: the tag is a route direction (drawn), else a stop (shown)
    bool NewLine = false; // the item starts a new line
    friend bool operator==(const TTransportItem&, const TTransportItem&) = default;
};

struct TTransportRow {
    // What the hidden cell holds: a stop or route id, "" for an expansion, "per" for a result of
    // the route finder.
    QString Key;
    std::vector<TTransportItem> Items;

    TTransportRow& text(const QString& text, TTransportStyle style = TTransportStyle::Normal,
                        bool newLine = false);
    TTransportRow& picture(TTransportPicture picture, bool newLine = false);
    TTransportRow& stopLink(const QString& text, int stopId, bool newLine = false);
    TTransportRow& routeLink(const QString& text, int routeId, bool newLine = false);
    // The texts of every item, lines joined by '\n'.
    QString plainText() const;
    std::vector<TTransportItem> links() const;
};

// The texts of the message dictionary that the rows use.
struct TTransportTexts {
    QString ShowStop;          // "show_busstop"
    QString RoutesThroughStop; // "ptrans"
    QString Bus;               // "bus"
    QString Trolleybus;        // "trolleybus"
    QString Tram;              // "tramvai"
    QString Vehicles;          // "ctom"
    QString ShowRoute;         // "show_marsh"
    QString Stops;             // "pzup"
    QString StopsOfRoute;      // "pzuponmarsh"
};

inline const QString kFinderRowKey = QStringLiteral("per");

namespace TransportRows {

TTransportPicture PictureOf(int vid);
// A stop found by name or on the map; it names the routes through it.
TTransportRow StopRow(const TTransportStop& stop, const std::vector<TTransportRoute>& routes,
                      const TTransportTexts& texts);
TTransportRow RouteRow(const TRouteSummary& route, const TTransportTexts& texts);
// The routes through a stop: each route number of each vehicle kind once (the direction met first),
// in natural order.
TTransportRow RoutesThroughStopRow(const std::vector<TTransportRoute>& routes, const TTransportTexts& texts);
// The stops of both directions of a route, in stored order.
TTransportRow StopsOfRouteRow(const std::vector<TTransportStop>& stops, const TTransportTexts& texts);
// A house's information: one line per carriage return, line feeds dropped.
TTransportRow HouseInfoRow(const QString& info);

} // namespace TransportRows
