// Builders of the transport list's rows.
#include "catalog/TransportRows.h"

#include "catalog/NaturalOrder.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <utility>

// Appends a text item of the default kind and returns the row, so the builders below can chain
// calls.
TTransportRow& TTransportRow::text(const QString& text, TTransportStyle style, bool newLine) {
    TTransportItem item;
    item.Style = style;
    item.Text = text;
    item.NewLine = newLine;
    Items.push_back(std::move(item));
    return *this;
}

// A picture item carries no text, so in plainText() it adds only a line break, and only when
// newLine is set and text came before it.
TTransportRow& TTransportRow::picture(TTransportPicture picture, bool newLine) {
    TTransportItem item;
    item.ItemKind = TTransportItem::Kind::Picture;
    item.Picture = picture;
    item.NewLine = newLine;
    Items.push_back(std::move(item));
    return *this;
}

// A link item whose Tag holds the stop id; Route stays false, so anything reading links() treats
// the tag as a stop.
TTransportRow& TTransportRow::stopLink(const QString& text, int stopId, bool newLine) {
    TTransportItem item;
    item.ItemKind = TTransportItem::Kind::Link;
    item.Style = TTransportStyle::Link;
    item.Text = text;
    item.Tag = stopId;
    item.NewLine = newLine;
    Items.push_back(std::move(item));
    return *this;
}

// Built as a stop link and then marked, so the Route flag is the only difference between the two
// kinds of link; Tag then holds a route direction id.
TTransportRow& TTransportRow::routeLink(const QString& text, int routeId, bool newLine) {
    stopLink(text, routeId, newLine);
    Items.back().Route = true;
    return *this;
}

// A break goes before a NewLine item only once something has been written, so a leading NewLine
// item adds none. Pictures add empty text, so a RouteRow reads as the kind and number, a break,
// then the first stop's name.
QString TTransportRow::plainText() const {
    QString out;
    for (const TTransportItem& item : Items) {
        if (item.NewLine && !out.isEmpty()) {
            out += QLatin1Char('\n');
        }
        out += item.Text;
    }
    return out;
}

// Copies of the link items in row order; texts and pictures are left out.
std::vector<TTransportItem> TTransportRow::links() const {
    std::vector<TTransportItem> out;
    for (const TTransportItem& item : Items) {
        if (item.ItemKind == TTransportItem::Kind::Link) {
            out.push_back(item);
        }
    }
    return out;
}

namespace {

// Text is the vehicle kind's label followed by the route number; Id and Vehicles come from the
// direction met first.
struct TRouteEntry {
    QString Text;
    int Id;
    int Vehicles;
};

// Each route number of each vehicle kind once (the direction met first), in natural order; bus 5
// and tram 5 through one stop are two routes.
std::vector<TRouteEntry> routeEntries(const std::vector<TTransportRoute>& routes) {
    // Indexed by Vid, so the order must follow kBus, kTrolleybus, kTram.
    static const char* const kinds[] = {"Автобус №", "Троллейбус №", "Трамвай №"};
    std::set<std::pair<int, QString>> listed;
    std::vector<TRouteEntry> entries;
    for (const TTransportRoute& r : routes) {
        // A Vid outside 0..2 is skipped before it can index kinds. A (Vid, Number) pair already in
        // the set is another direction of a listed route and is skipped too, so bus 5 there and
        // back gives one entry.
        if (r.Vid < kBus || r.Vid > kTram || !listed.insert({r.Vid, r.Number}).second) {
            continue;
        }
        entries.push_back({QString::fromUtf8(kinds[r.Vid]) + r.Number, r.Id, r.Vehicles});
    }
    // stable_sort keeps entries that CompareNatural finds equal in the order they were met.
    std::stable_sort(entries.begin(), entries.end(), [](const TRouteEntry& a, const TRouteEntry& b) {
        return CompareNatural(a.Text, b.Text) < 0;
    });
    return entries;
}

} // namespace

namespace TransportRows {

// Any Vid other than trolleybus or tram, including values outside the enum, gets the bus picture.
TTransportPicture PictureOf(int vid) {
    switch (vid) {
    case kTrolleybus:
        return TTransportPicture::Trolleybus;
    case kTram:
        return TTransportPicture::Tram;
    default:
        return TTransportPicture::Bus;
    }
}

// Key is the stop id as text; the route names after the label are plain text, not links.
TTransportRow StopRow(const TTransportStop& stop, const std::vector<TTransportRoute>& routes,
                      const TTransportTexts& texts) {
    TTransportRow row;
    row.Key = QString::number(stop.Id);
    row.picture(TTransportPicture::Stop)
        .text(QStringLiteral("    ") + stop.Name)
        .text(QStringLiteral("    "))
        .stopLink(texts.ShowStop, stop.Id)
        .text(QStringLiteral("    ") + texts.RoutesThroughStop);
    // The row names its routes; a click on it opens them as links.
    QStringList names;
    for (const TRouteEntry& e : routeEntries(routes)) {
        names << e.Text;
    }
    // A stop with no routes ends with the label alone and no trailing space.
    if (!names.isEmpty()) {
        row.text(QLatin1Char(' ') + names.join(QStringLiteral(", ")));
    }
    return row;
}

// A Vid that is neither bus nor trolleybus takes the tram text.
TTransportRow RouteRow(const TRouteSummary& route, const TTransportTexts& texts) {
    const QString kind = route.Vid == kBus          ? texts.Bus
                         : route.Vid == kTrolleybus ? texts.Trolleybus
                                                    : texts.Tram;
    TTransportRow row;
    row.Key = QString::number(route.RouteId);
    row.picture(PictureOf(route.Vid))
        .text(QStringLiteral("    ") + kind + QStringLiteral("  ") + route.Number, TTransportStyle::Bold)
        .stopLink(route.First.Name, route.First.Id, true)
        .text(QStringLiteral(" - "), TTransportStyle::Blue)
        .stopLink(route.FarEnd.Name, route.FarEnd.Id);
    // Only buses carry a meaningful vehicle count.
    if (route.Vid == kBus && route.Vehicles != 0) {
        // The count goes on its own line, after the two stop links.
        row.text(QStringLiteral("    ") + texts.Vehicles + QLatin1Char(' ') + QString::number(route.Vehicles),
                 TTransportStyle::Normal, true);
    }
    // The route link's tag is RouteId, the direction met first, and it starts a new line after the
    // vehicle count, if there is one.
    row.routeLink(texts.ShowRoute, route.RouteId, true).text(QStringLiteral("    ") + texts.Stops);
    return row;
}

// Key stays empty, as for an expansion row. Each route takes its own line, and a nonzero vehicle
// count, here for any kind, takes the line after it.
TTransportRow RoutesThroughStopRow(const std::vector<TTransportRoute>& routes, const TTransportTexts& texts) {
    TTransportRow row;
    row.text(texts.RoutesThroughStop);
    for (const TRouteEntry& e : routeEntries(routes)) {
        row.routeLink(e.Text, e.Id, true);
        if (e.Vehicles != 0) {
            row.text(QStringLiteral("   ") + texts.Vehicles + QLatin1Char(' ') + QString::number(e.Vehicles),
                     TTransportStyle::Normal, true);
        }
    }
    return row;
}

// One stop link per line in the order given; a stop that appears more than once in `stops` gets a
// link each time.
TTransportRow StopsOfRouteRow(const std::vector<TTransportStop>& stops, const TTransportTexts& texts) {
    TTransportRow row;
    row.text(texts.StopsOfRoute);
    for (const TTransportStop& s : stops) {
        row.stopLink(s.Name, s.Id, true);
    }
    return row;
}

// Line feeds are removed first, so "a\r\nb" splits on the remaining carriage return into "a" and
// "b", and each line after the first starts a new line. An empty info still gives one empty text
// item, and a trailing carriage return gives an empty last line.
TTransportRow HouseInfoRow(const QString& info) {
    TTransportRow row;
    QString text = info;
    text.remove(QLatin1Char('\n'));
    bool first = true;
    for (const QString& line : text.split(QLatin1Char('\r'))) {
        row.text(line, TTransportStyle::Normal, !first);
        first = false;
    }
    return row;
}

} // namespace TransportRows
