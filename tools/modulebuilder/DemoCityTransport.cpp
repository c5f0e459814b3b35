// City transport of the demo: routes laid along the streets through hub crossings, a stop on
// the right of the travel direction at every crossing (the two directions' stops at one place
// share a name), one stop for everything at the eight transfer hubs, and the route lines.
#include "DemoCityLayout.h"

#include "DemoWords.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <set>

namespace Demo::CityLayout {

namespace {

struct Node {
    int I, J;
    friend bool operator==(const Node&, const Node&) = default;
};
using Path = std::vector<Node>;

void walk(Path& path, Node& cur, int i, int j) {
    while (cur.I != i) {
        cur.I += cur.I < i ? 1 : -1;
        path.push_back(cur);
    }
    while (cur.J != j) {
        cur.J += cur.J < j ? 1 : -1;
        path.push_back(cur);
    }
}

// The crossings from `from` (excluded) to `to`, along at most three straight runs; a run that
// crosses the river goes over the nearest bridge.
Path leg(const Grid& grid, Node from, Node to, bool horizontalFirst) {
    Path path;
    Node cur = from;
    const int lo = std::min(from.J, to.J);
    const int hi = std::max(from.J, to.J);
    const bool crossesRiver = lo <= grid.River && grid.River < hi;
    const int column = horizontalFirst ? to.I : from.I;
    if (crossesRiver && !grid.Bridge[size_t(column)]) {
        int bridge = -1;
        for (int d = 0; d < grid.nx() && bridge < 0; ++d) {
            for (const int c : {column - d, column + d}) {
                if (c >= 0 && c < grid.nx() && grid.Bridge[size_t(c)]) {
                    bridge = c;
                    break;
                }
            }
        }
        walk(path, cur, bridge, cur.J);
        walk(path, cur, bridge, to.J);
        walk(path, cur, to.I, to.J);
        return path;
    }
    if (horizontalFirst) {
        walk(path, cur, to.I, from.J);
        walk(path, cur, to.I, to.J);
    } else {
        walk(path, cur, from.I, to.J);
        walk(path, cur, to.I, to.J);
    }
    return path;
}

bool horizontal(Node a, Node b) {
    return a.J == b.J;
}

QString capitalised(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace

void planTransport(Plan& plan, const Grid& grid, const Options& options, Random& random) {
    const Size size = sizeFor(options);
    // Eight hubs spread over the centre; routes are laid through them so that they connect.
    static constexpr double hubAt[8][2] = {{0.3, 0.22}, {0.5, 0.22}, {0.7, 0.22},  {0.3, 0.72},
                                           {0.5, 0.72}, {0.7, 0.72}, {0.52, 0.46}, {0.2, 0.5}};
    std::vector<Node> hubs;
    for (const auto& f : hubAt) {
        Node n{std::clamp(int(f[0] * grid.nx()), 1, grid.nx() - 2),
               std::clamp(int(f[1] * grid.ny()), 1, grid.ny() - 2)};
        if (std::find(hubs.begin(), hubs.end(), n) != hubs.end()) {
            n.I = std::min(grid.nx() - 2, n.I + 1);
        }
        hubs.push_back(n);
    }

    std::vector<Path> paths;
    const int reach = options.Large ? 9 : 3;
    for (int r = 0, attempts = 0; int(paths.size()) < size.Routes && attempts < size.Routes * 50;
         ++attempts) {
        const Node hub = hubs[size_t(r % int(hubs.size()))];
        const int sx = random.chance(0.5) ? 1 : -1;
        const int sy = random.chance(0.5) ? 1 : -1;
        const Node start{std::clamp(hub.I - sx * random.range(1, reach), 0, grid.nx() - 1),
                         std::clamp(hub.J - sy * random.range(1, reach), 0, grid.ny() - 1)};
        const Node end{std::clamp(hub.I + sx * random.range(1, reach), 0, grid.nx() - 1),
                       std::clamp(hub.J + sy * random.range(1, reach), 0, grid.ny() - 1)};
        Path path{start};
        for (const Node& n : leg(grid, start, hub, true)) {
            path.push_back(n);
        }
        for (const Node& n : leg(grid, hub, end, false)) {
            path.push_back(n);
        }
        std::set<std::pair<int, int>> seen;
        bool unique = path.size() >= 4;
        for (const Node& n : path) {
            unique = unique && seen.insert({n.I, n.J}).second;
        }
        if (!unique) {
            continue;
        }
        paths.push_back(std::move(path));
        ++r;
    }

    // Stops: one per crossing, travel axis and direction; hubs have one stop for all.
    QHash<qint64, int> stopOf;
    auto stopName = [&](Node n, bool alongHorizontal) {
        const int c = grid.crossing(n.I, n.J);
        if (!grid.Corner[size_t(c)].isEmpty()) {
            return grid.Corner[size_t(c)];
        }
        // A stop is named after the street that the route crosses there.
        const int street = alongHorizontal ? grid.VStreet[size_t(n.I)] : grid.HStreet[size_t(n.J)];
        return capitalised(plan.Streets[size_t(street)].Name);
    };
    const QStringList& hubNames = Words::hubNames();
    for (size_t h = 0; h < hubs.size(); ++h) {
        const Node n = hubs[h];
        const TQobMapPoint p = grid.at(n.I, n.J);
        const float ox = grid.halfWidth(plan, false, n.I) + 10;
        const float oy = grid.halfWidth(plan, true, n.J) + 10;
        plan.Stops.push_back({kTransferStops[h], hubNames[int(h) % hubNames.size()], {p.X + ox, p.Y + oy}});
        stopOf.insert(-1 - qint64(grid.crossing(n.I, n.J)), int(plan.Stops.size()) - 1);
        plan.Hubs.push_back(int(plan.Stops.size()) - 1);
    }
    auto stopFor = [&](Node n, Node towards, bool arriving) {
        const qint64 hubKey = -1 - qint64(grid.crossing(n.I, n.J));
        if (const auto it = stopOf.find(hubKey); it != stopOf.end()) {
            return *it;
        }
        // The travel direction at n: arriving from `towards`, or leaving towards it.
        int dx = towards.I - n.I;
        int dy = towards.J - n.J;
        if (arriving) {
            dx = -dx;
            dy = -dy;
        }
        const bool alongHorizontal = dy == 0;
        const int sign = alongHorizontal ? dx : dy;
        const qint64 key =
            (qint64(grid.crossing(n.I, n.J)) * 2 + (alongHorizontal ? 1 : 0)) * 2 + (sign > 0 ? 1 : 0);
        if (const auto it = stopOf.find(key); it != stopOf.end()) {
            return *it;
        }
        const TQobMapPoint p = grid.at(n.I, n.J);
        const float along = grid.halfWidth(plan, !alongHorizontal, alongHorizontal ? n.I : n.J) + 14;
        const float side = grid.halfWidth(plan, alongHorizontal, alongHorizontal ? n.J : n.I) + 6;
        // Right of the travel direction (dx, dy) is (-dy, dx) with y growing downwards.
        const TQobMapPoint at{p.X - float(dx) * along - float(dy) * side,
                              p.Y - float(dy) * along + float(dx) * side};
        plan.Stops.push_back({0, stopName(n, alongHorizontal), at});
        stopOf.insert(key, int(plan.Stops.size()) - 1);
        return int(plan.Stops.size()) - 1;
    };

    struct Direction {
        std::vector<int> Stops;
        std::vector<TQobMapPoint> Line;
    };
    std::vector<std::array<Direction, 2>> directions;
    for (const Path& forward : paths) {
        std::array<Direction, 2> both;
        for (int d = 0; d < 2; ++d) {
            Path path = forward;
            if (d == 1) {
                std::reverse(path.begin(), path.end());
            }
            Direction& dir = both[size_t(d)];
            for (size_t k = 0; k < path.size(); ++k) {
                const bool first = k == 0;
                dir.Stops.push_back(stopFor(path[k], first ? path[1] : path[k - 1], !first));
                // The line runs four metres right of the axis, turning at the crossings.
                TQobMapPoint p = grid.at(path[k].I, path[k].J);
                auto shift = [&](Node a, Node b) {
                    const float dx = float(b.I - a.I);
                    const float dy = float(b.J - a.J);
                    p.X += -dy * 4;
                    p.Y += dx * 4;
                };
                const bool turn = !first && k + 1 < path.size() &&
                                  horizontal(path[k - 1], path[k]) != horizontal(path[k], path[k + 1]);
                if (!first) {
                    shift(path[k - 1], path[k]);
                }
                if (first || turn) {
                    shift(path[k], path[k + 1]);
                }
                dir.Line.push_back(p);
            }
        }
        directions.push_back(std::move(both));
    }

    for (Stop& stop : plan.Stops) {
        MapItem item;
        item.Id = stop.Id;
        item.Kind = Kind::Stop;
        item.Type = cEllipse;
        item.Layer = 5;
        item.Pen = {rgb(20, 60, 160), 0, 1, 0};
        item.Brush = {rgb(255, 255, 255), 0};
        item.Nodes = ellipseBox(stop.At, 4, 4);
        stop.Id = plan.Items[size_t(plan.add(std::move(item)))].Id;
    }

    int numbers[3] = {0, 0, 0};
    static const TColor colours[3] = {rgb(40, 110, 200), rgb(30, 160, 90), rgb(200, 90, 40)};
    for (auto& both : directions) {
        Route route;
        const double roll = random.unit();
        route.Vid = roll < 0.7 ? 0 : roll < 0.9 ? 1 : 2;
        const int n = ++numbers[route.Vid];
        route.Number = QString::number(n);
        if (route.Vid == 0 && random.chance(0.12)) {
            route.Number += QString::fromUtf8("а");
        }
        route.Vehicles = random.chance(0.1) ? 0 : route.Vid == 0 ? random.range(5, 30) : random.range(3, 12);
        for (int d = 0; d < 2; ++d) {
            MapItem line;
            line.Kind = Kind::Route;
            line.Type = cLine;
            line.Layer = -25;
            line.Pen = {colours[route.Vid], 0, 3, 0};
            line.Nodes = both[size_t(d)].Line;
            route.Directions[d].Id = plan.Items[size_t(plan.add(std::move(line)))].Id;
            route.Directions[d].Stops = both[size_t(d)].Stops;
        }
        plan.Routes.push_back(std::move(route));
    }
}

} // namespace Demo::CityLayout
