// City transport of the demo: routes laid along the streets through hub crossings, a stop on
// the right of the travel direction at every crossing (the two directions' stops at one place
// share a name), one stop for everything at the eight transfer hubs, and the route lines.
#include "DemoCityLayout.h"

#include "DemoWords.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace Demo::CityLayout {

namespace {

// A stop's sign stands on the carriageway at its right kerb, short of the crossing: off the
// houses and their numbers, and clear of the street's name in the middle of the block.
constexpr float kStopRadius = 4;
constexpr float kStopBeforeCrossing = 14;

// The distance of a stop's centre from the street's axis.
float kerbSide(float halfWidth) {
    return std::max(halfWidth - kStopRadius - 0.5f, 0.5f);
}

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

// Eight hubs spread over the centre; routes are laid through them so that they connect.
std::vector<Node> hubCrossings(const Grid& grid) {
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
    return hubs;
}

// Each route runs from a crossing on one side of its hub through the hub to the other side,
// visiting no crossing twice.
std::vector<Path> routePaths(const Grid& grid, const std::vector<Node>& hubs, int routes, int reach,
                             Random& random) {
    std::vector<Path> paths;
    for (int attempts = 0; int(paths.size()) < routes && attempts < routes * 50; ++attempts) {
        const Node hub = hubs[paths.size() % hubs.size()];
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
        if (unique) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

// The stops of the plan: one per crossing, travel axis and direction, placed right of the
// travel direction before the crossing; a hub has one stop for all.
class StopPlacer {
public:
    StopPlacer(Plan& plan, const Grid& grid, const std::vector<Node>& hubs)
        : plan_(plan)
        , grid_(grid) {
        const QStringList& names = Words::hubNames();
        for (size_t h = 0; h < hubs.size(); ++h) {
            const Node n = hubs[h];
            const TQobMapPoint p = grid.at(n.I, n.J);
            // East of the crossing at the kerb of the horizontal street, as any stop stands.
            const float ox = grid.halfWidth(plan, false, n.I) + kStopBeforeCrossing;
            const float oy = kerbSide(grid.halfWidth(plan, true, n.J));
            plan.Stops.push_back({kTransferStops[h], names[int(h) % names.size()], {p.X + ox, p.Y + oy}});
            stops_.insert(hubKey(n), int(plan.Stops.size()) - 1);
            plan.Hubs.push_back(int(plan.Stops.size()) - 1);
        }
    }

    // The stop at n for a route arriving from `towards`, or leaving towards it.
    int at(Node n, Node towards, bool arriving) {
        if (const auto it = stops_.find(hubKey(n)); it != stops_.end()) {
            return *it;
        }
        const int sign = arriving ? -1 : 1;
        const int dx = sign * (towards.I - n.I);
        const int dy = sign * (towards.J - n.J);
        const bool alongHorizontal = dy == 0;
        const bool positive = (alongHorizontal ? dx : dy) > 0;
        const qint64 key =
            (qint64(grid_.crossing(n.I, n.J)) * 2 + (alongHorizontal ? 1 : 0)) * 2 + (positive ? 1 : 0);
        if (const auto it = stops_.find(key); it != stops_.end()) {
            return *it;
        }
        const TQobMapPoint p = grid_.at(n.I, n.J);
        const float along =
            grid_.halfWidth(plan_, !alongHorizontal, alongHorizontal ? n.I : n.J) + kStopBeforeCrossing;
        const float side = kerbSide(grid_.halfWidth(plan_, alongHorizontal, alongHorizontal ? n.J : n.I));
        // Right of the travel direction (dx, dy) is (-dy, dx) with y growing downwards.
        const TQobMapPoint place{p.X - float(dx) * along - float(dy) * side,
                                 p.Y - float(dy) * along + float(dx) * side};
        plan_.Stops.push_back({0, name(n, alongHorizontal), place});
        stops_.insert(key, int(plan_.Stops.size()) - 1);
        return int(plan_.Stops.size()) - 1;
    }

private:
    qint64 hubKey(Node n) const { return -1 - qint64(grid_.crossing(n.I, n.J)); }

    // A stop is named after a landmark at the crossing, or the street that the route crosses there.
    QString name(Node n, bool alongHorizontal) const {
        const QString& corner = grid_.Corner[size_t(grid_.crossing(n.I, n.J))];
        if (!corner.isEmpty()) {
            return corner;
        }
        const int street = alongHorizontal ? grid_.VStreet[size_t(n.I)] : grid_.HStreet[size_t(n.J)];
        return capitalised(plan_.Streets[size_t(street)].Name);
    }

    Plan& plan_;
    const Grid& grid_;
    QHash<qint64, int> stops_;
};

struct Direction {
    std::vector<int> Stops;
    std::vector<TQobMapPoint> Line;
};

// One direction along a path: its stops and its line, four metres right of the street's axis,
// turning at the crossings.
Direction directionAlong(const Grid& grid, const Path& path, StopPlacer& stops) {
    Direction dir;
    for (size_t k = 0; k < path.size(); ++k) {
        const bool first = k == 0;
        dir.Stops.push_back(stops.at(path[k], first ? path[1] : path[k - 1], !first));
        TQobMapPoint p = grid.at(path[k].I, path[k].J);
        auto shift = [&](Node a, Node b) {
            p.X += -float(b.J - a.J) * 4;
            p.Y += float(b.I - a.I) * 4;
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
    return dir;
}

// A route of a vehicle kind with its number and its two direction lines.
Route routeOf(Plan& plan, const std::array<Direction, 2>& both, int numbers[3], Random& random) {
    static const TColor colours[3] = {rgb(40, 110, 200), rgb(30, 160, 90), rgb(200, 90, 40)};
    Route route;
    const double roll = random.unit();
    route.Vid = roll < 0.7 ? 0 : roll < 0.9 ? 1 : 2;
    route.Number = QString::number(++numbers[route.Vid]);
    if (route.Vid == 0 && random.chance(0.12)) {
        route.Number += QString::fromUtf8("а");
    }
    route.Vehicles = random.chance(0.1) ? 0 : route.Vid == 0 ? random.range(5, 30) : random.range(3, 12);
    for (int d = 0; d < 2; ++d) {
        const int index =
            plan.add(shape(Kind::Route, cLine, -25, {colours[route.Vid], 0, 3, 0}, {}, both[size_t(d)].Line));
        route.Directions[d].Id = plan.Items[size_t(index)].Id;
        route.Directions[d].Stops = both[size_t(d)].Stops;
    }
    return route;
}

} // namespace

void planTransport(Plan& plan, const Grid& grid, const Options& options, Random& random) {
    const std::vector<Node> hubs = hubCrossings(grid);
    const std::vector<Path> paths =
        routePaths(grid, hubs, sizeFor(options).Routes, options.Large ? 9 : 3, random);
    StopPlacer stops(plan, grid, hubs);
    std::vector<std::array<Direction, 2>> directions;
    for (const Path& forward : paths) {
        Path back = forward;
        std::reverse(back.begin(), back.end());
        directions.push_back({directionAlong(grid, forward, stops), directionAlong(grid, back, stops)});
    }
    // Stop objects come before the route lines; the hubs keep their ids.
    for (Stop& stop : plan.Stops) {
        MapItem item = shape(Kind::Stop, cEllipse, 5, {rgb(20, 60, 160), 0, 1, 0}, {rgb(255, 255, 255), 0},
                             ellipseBox(stop.At, kStopRadius, kStopRadius));
        item.Id = stop.Id;
        stop.Id = plan.Items[size_t(plan.add(std::move(item)))].Id;
    }
    int numbers[3] = {0, 0, 0};
    for (const auto& both : directions) {
        plan.Routes.push_back(routeOf(plan, both, numbers, random));
    }
}

} // namespace Demo::CityLayout
