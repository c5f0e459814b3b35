// The street grid of the demo city: axes, street names and widths, the river with its bridges,
// what each block holds and which district it belongs to; and the shape helpers.
#include "DemoCityLayout.h"

#include "DemoWords.h"

#include <cmath>
#include <numbers>

namespace Demo::CityLayout {

// Returns Columns, Rows and Routes in that order. The large city gets 94 street axes west to east,
// 92 north to south and 150 routes; the small one gets 10, 9 and 8.
Size sizeFor(const Options& options) {
    // The large city is tuned to about 200,000 map objects and carries 50,000 firms.
    return options.Large ? Size{94, 92, 150} : Size{10, 9, 8};
}

namespace {

// Type selects the street type word, Width is the full street width in map units, and only the
// first rule of styleFor sets Avenue.
struct StreetStyle {
    int Type; // index into Words::streetTypes()
    float Width;
    bool Avenue;
};

// The rules are tried in order and the first match wins. The shift puts horizontal streets one
// step off the vertical ones. Vertical index 2 gives 2 % 5 == 2, an avenue 30–34 wide. Horizontal
// index 7 becomes 8, which fails the first three tests and matches 8 % 11 == 8, giving type 4,
// 12–14 wide. Vertical index 10 matches nothing and gets type 0, 16–20 wide.
StreetStyle styleFor(int index, bool horizontal, Random& random) {
    const int shift = horizontal ? 1 : 0;
    if ((index + shift) % 5 == 2) {
        return {1, float(random.range(30, 34)), true};
    }
    if ((index + shift) % 7 == 4) {
        return {3, float(random.range(24, 27)), false};
    }
    if ((index + shift) % 6 == 5) {
        return {2, float(random.range(10, 12)), false};
    }
    if ((index + shift) % 11 == 8) {
        return {4, float(random.range(12, 14)), false};
    }
    return {0, float(random.range(16, 20)), false};
}

} // namespace

// X[0] and Y[0] stay 0 after resize, and each later axis adds a 180–240 step. The step into row
// River + 1 is 400–460, which leaves room for the river. In the small city River is 9 / 2 - 1 = 3.
Grid planGrid(Plan& plan, const Options& options, Random& random) {
    const Size size = sizeFor(options);
    Grid grid;
    grid.X.resize(size_t(size.Columns));
    grid.Y.resize(size_t(size.Rows));
    grid.River = size.Rows / 2 - 1;
    for (int i = 1; i < size.Columns; ++i) {
        grid.X[size_t(i)] = grid.X[size_t(i - 1)] + float(random.range(180, 240));
    }
    for (int j = 1; j < size.Rows; ++j) {
        const bool river = j == grid.River + 1;
        grid.Y[size_t(j)] =
            grid.Y[size_t(j - 1)] + float(river ? random.range(400, 460) : random.range(180, 240));
    }

    // Names are dealt out in shuffled order. Once all are used they start again with round raised
    // by one, which shifts the street type.
    QStringList names = Words::streetNames();
    std::vector<int> order(size_t(names.size()));
    for (size_t k = 0; k < order.size(); ++k) {
        order[k] = int(k);
    }
    random.shuffle(order);
    const QStringList& types = Words::streetTypes();
    int next = 0;
    auto makeStreet = [&](int index, bool horizontal) {
        const StreetStyle style = styleFor(index, horizontal, random);
        const int round = next / int(order.size());
        const QString genitive = names[order[size_t(next % int(order.size()))]];
        ++next;
        // A name used up once more takes the next street type, so full names stay unique.
        const QString type = types[(style.Type + round) % types.size()];
        Street street;
        street.Name = type + u' ' + genitive;
        street.Width = style.Width;
        street.Avenue = style.Avenue;
        street.Horizontal = horizontal;
        // Avenues are never one-way; about 12% of other streets are.
        street.OneWay = !style.Avenue && random.chance(0.12);
        plan.Streets.push_back(street);
        return int(plan.Streets.size()) - 1;
    };
    // Vertical streets are made first, so they take the first names in the shuffled order, then
    // the horizontal ones follow.
    for (int i = 0; i < size.Columns; ++i) {
        grid.VStreet.push_back(makeStreet(i, false));
    }
    for (int j = 0; j < size.Rows; ++j) {
        grid.HStreet.push_back(makeStreet(j, true));
    }
    // Small city, 10 columns: i % 6 == 3 gives 3 and 9, 10 / 3 gives 3, 20 / 3 gives 6, and the
    // avenues at 2 and 7 add to these. So 2, 3, 6, 7 and 9 cross the river.
    grid.Bridge.resize(size_t(size.Columns));
    for (int i = 0; i < size.Columns; ++i) {
        const Street& s = plan.Streets[size_t(grid.VStreet[size_t(i)])];
        grid.Bridge[size_t(i)] = s.Avenue || i % 6 == 3 || i == size.Columns / 3 || i == 2 * size.Columns / 3;
    }
    // One empty name per crossing. Nothing is filled in here.
    grid.Corner.resize(size_t(size.Columns * size.Rows));
    return grid;
}

// Blocks lie between axes, so the small city has 9 × 8 blocks. d is the distance from the centre,
// scaled so the centre is 0 and the outer ring is 1. With cx = 4 and cy = 3.5, block (0, 0) gets d
// = 1. The Square test needs d < 0.6, so outer blocks can become Park or Private but never Square.
void planBlockUse(Plan& plan, Grid& grid, const Options& options, Random& random) {
    const int bx = grid.nx() - 1;
    const int by = grid.ny() - 1;
    grid.Use.assign(size_t(bx * by), BlockUse::Houses);
    grid.District.assign(size_t(bx * by), -1);
    const double cx = (bx - 1) / 2.0;
    const double cy = (by - 1) / 2.0;
    // The centre is the middle column in the row just north of the river. In the small city that
    // is column 4, row 2, block 22, and centre + 1 is its eastern neighbour.
    const int centre = grid.block(bx / 2, grid.River > 0 ? grid.River - 1 : 0);
    for (int j = 0; j < by; ++j) {
        for (int i = 0; i < bx; ++i) {
            BlockUse& use = grid.Use[size_t(grid.block(i, j))];
            if (j == grid.River) {
                use = BlockUse::River;
                continue;
            }
            const double d =
                std::max(std::abs(i - cx) / std::max(cx, 1.0), std::abs(j - cy) / std::max(cy, 1.0));
            const double roll = random.unit();
            if (roll < 0.05) {
                use = BlockUse::Park;
            } else if (roll < 0.075 && d < 0.6) {
                use = BlockUse::Square;
            } else if (d > 0.78 && roll < 0.55) {
                use = BlockUse::Private;
            }
        }
    }
    // Every city gets a central square, a park beside it and one building site.
    grid.Use[size_t(centre)] = BlockUse::Square;
    grid.Use[size_t(centre + 1)] = BlockUse::Park;
    // The site is two rows south of the river and two columns west of the middle: column 2, row 5
    // in the small city. These fixed uses override the random ones above.
    const int site = grid.block(std::max(0, bx / 2 - 2), std::min(by - 1, grid.River + 2));
    grid.Use[size_t(site)] = BlockUse::Site;

    // Districts: bands of columns north and south of the river.
    const int columns = options.Large ? 4 : 3;
    const int northBands = options.Large ? 2 : 1;
    const int southBands = options.Large ? 2 : 1;
    const QStringList& names = Words::districtNames();
    // Scales value from [0, count) into [0, parts), clamped to the last part. For example, i = 8
    // with bx = 9 and 3 parts gives 24 / 9 = 2.
    auto bandOf = [](int value, int count, int parts) { return std::min(parts - 1, value * parts / count); };
    for (int j = 0; j < by; ++j) {
        if (j == grid.River) {
            continue;
        }
        const bool north = j < grid.River;
        // North rows are 0..River-1, south rows follow the river row. In the small city that is 3
        // rows north and 8 - 3 - 1 = 4 rows south.
        const int rows = north ? grid.River : by - grid.River - 1;
        const int band =
            north ? bandOf(j, rows, northBands) : northBands + bandOf(j - grid.River - 1, rows, southBands);
        for (int i = 0; i < bx; ++i) {
            // The river row is skipped, so its blocks keep District -1.
            grid.District[size_t(grid.block(i, j))] = band * columns + bandOf(i, bx, columns);
        }
    }
    const int count = columns * (northBands + southBands);
    for (int d = 0; d < count; ++d) {
        // Names repeat when there are fewer names than districts.
        plan.Districts.push_back({0, names[d % names.size()]});
    }
}

// Corners in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1). Since Y grows southwards, that is NW,
// NE, SE, SW.
std::vector<TQobMapPoint> rectangle(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Gives the bounding box of the ellipse as four nodes.
std::vector<TQobMapPoint> ellipseBox(TQobMapPoint c, float rx, float ry) {
    return rectangle(c.X - rx, c.Y - ry, c.X + rx, c.Y + ry);
}

// Node k sits at angle 2πk/nodes, so 4 nodes land at 0°, 90°, 180° and 270°. Each node scales both
// radii by its own random factor in 1 ± wobble. With nodes ≤ 0 the result is empty.
std::vector<TQobMapPoint> roundShape(TQobMapPoint c, float rx, float ry, int nodes, Random& random,
                                     float wobble) {
    std::vector<TQobMapPoint> shape;
    for (int k = 0; k < nodes; ++k) {
        const double a = 2 * std::numbers::pi * k / nodes;
        const double f = 1 + random.uniform(-wobble, wobble);
        shape.push_back({float(c.X + rx * f * std::cos(a)), float(c.Y + ry * f * std::sin(a))});
    }
    return shape;
}

} // namespace Demo::CityLayout
