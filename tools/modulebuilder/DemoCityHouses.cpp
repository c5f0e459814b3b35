// Houses of the demo city: buildings along every side of a block, corner buildings with two
// addresses, buildings inside large blocks, the building site; numbered along each street, odd
// numbers on the north or west side and even ones opposite, increasing eastwards or southwards.
#include "DemoCityLayout.h"

#include <algorithm>
#include <map>

namespace Demo::CityLayout {

namespace {

// One address claim. Pos is the x coordinate on a horizontal street and the y coordinate on a
// vertical one, so sorting by Pos numbers houses eastwards or southwards. Even selects the side of
// the street.
struct Entry {
    int House;
    int Street;
    bool Even;
    float Pos;
    bool Inner;
    bool Second; // the corner building's second address
};

// The house's footprint rectangle. shapes_ holds one per house, at the same index as plan_.Houses.
struct Shape {
    float X0, Y0, X1, Y1;
};

// Thresholds are cumulative, and the first one above r picks the kind. r = 0.82 lies in [0.80,
// 0.84) and gives Office. That makes about 55% houses and 25% firm houses. The last threshold is
// 1.01, so it also catches r values near 1.
int centralKind(Random& random) {
    const double r = random.unit();
    struct Share {
        double P;
        int K;
    };
    static constexpr Share shares[] = {
        {0.55, Kind::House},        {0.80, Kind::FirmHouse},      {0.84, Kind::Office},
        {0.87, Kind::TradeComplex}, {0.89, Kind::Hotel},          {0.91, Kind::Culture},
        {0.93, Kind::Sport},        {0.95, Kind::Administrative}, {0.97, Kind::Entertainment},
        {0.98, Kind::Hospital},     {0.99, Kind::Church},         {1.01, 28}};
    for (const Share& s : shares) {
        if (r < s.P) {
            return s.K;
        }
    }
    return Kind::House;
}

// Houses draw from the list, so 5 and 9 floors are twice as likely as the others. A building site
// gets 0 floors, and addObjects then gives it Height 0.
int floorsFor(int kind, Random& random) {
    switch (kind) {
    case Kind::House: {
        static const int floors[] = {5, 5, 9, 9, 10, 12, 16};
        return random.pick(floors);
    }
    case Kind::FirmHouse:
    case Kind::Office:
        return random.range(2, 14);
    case Kind::PrivateHouse:
        return random.range(1, 2);
    case Kind::BuildingSite:
        return 0;
    default:
        return random.range(2, 5);
    }
}

// Marks which houses can receive a logo in addLogoPlaces.
bool commercial(int kind) {
    return kind == Kind::FirmHouse || kind == Kind::Office || kind == Kind::TradeComplex || kind == 28 ||
           kind == Kind::Hotel || kind == Kind::Entertainment;
}

struct Style {
    TColor Pen, Brush;
};

// Kinds not listed share the grey-blue default.
Style styleFor(int kind) {
    switch (kind) {
    case Kind::House:
        return {rgb(120, 110, 100), rgb(232, 220, 200)};
    case Kind::PrivateHouse:
        return {rgb(140, 120, 100), rgb(240, 228, 205)};
    case Kind::FirmHouse:
    case Kind::Office:
    case Kind::TradeComplex:
    case 28:
        return {rgb(130, 100, 80), rgb(250, 210, 170)};
    case Kind::School:
    case Kind::Kindergarten:
        return {rgb(120, 100, 60), rgb(250, 240, 160)};
    case Kind::Hospital:
        return {rgb(150, 90, 90), rgb(250, 215, 215)};
    case Kind::BuildingSite:
        return {rgb(170, 120, 60), rgb(235, 220, 190)};
    default:
        return {rgb(110, 110, 130), rgb(215, 215, 235)};
    }
}

// Lays buildings along one block side from `from` to `to`; calls place(a, b, isFirst, isLast).
template <typename Place>
void alongSide(float from, float to, float minLength, float maxLength, float gapMin, float gapMax,
               Random& random, Place place) {
    // Each piece is minLength to maxLength long. If after it there would be no room for gapMin
    // plus another minLength piece, the piece is stretched to end at `to` and flagged last.
    // Example: from 0 to 50, min 16, gapMin 4. A piece of 20 leaves room; after a gap of 6, cur is
    // 26, and the next piece is stretched to 24. A gap above gapMin can also end the loop with no
    // piece flagged last.
    float cur = from;
    bool first = true;
    while (cur + minLength <= to) {
        float length = float(random.uniform(minLength, maxLength));
        bool last = false;
        if (cur + length + gapMin + minLength > to) {
            length = to - cur;
            last = true;
        }
        place(cur, cur + length, first, last);
        first = false;
        if (last) {
            break;
        }
        cur += length + float(random.uniform(gapMin, gapMax));
    }
}

// Houses planned block by block, with the street sides they face; numbered afterwards.
class HousePlanner {
public:
    // Call block for every block, then number, then addObjects. Numbers need all entries, and
    // objects need the numbers.
    HousePlanner(Plan& plan, const Grid& grid, Random& random)
        : plan_(plan)
        , grid_(grid)
        , random_(random) {}

    void block(int i, int j);
    void number();
    void addObjects();

private:
    // addObjects reads shapes_[h] as the shape of plan_.Houses[h]. Pushing both here keeps that
    // pairing.
    int newHouse(int kind, int district, Shape s) {
        House house;
        house.Kind = kind;
        house.District = district;
        house.Floors = floorsFor(kind, random_);
        house.Commercial = commercial(kind);
        house.Center = {(s.X0 + s.X1) / 2, (s.Y0 + s.Y1) / 2};
        plan_.Houses.push_back(house);
        shapes_.push_back(s);
        return int(plan_.Houses.size()) - 1;
    }

    Plan& plan_;
    const Grid& grid_;
    Random& random_;
    std::vector<Shape> shapes_;
    // Address claims gathered by block and read by number.
    std::vector<Entry> entries_;
};

void HousePlanner::block(int i, int j) {
    const int b = grid_.block(i, j);
    const BlockUse use = grid_.Use[size_t(b)];
    const int district = grid_.District[size_t(b)];
    const int north = grid_.HStreet[size_t(j)];
    const int south = grid_.HStreet[size_t(j + 1)];
    const int west = grid_.VStreet[size_t(i)];
    const int east = grid_.VStreet[size_t(i + 1)];
    // The lot spans from street edge to street edge minus a 5 margin. If X[i] = 0 and the west
    // street is 18 wide, x0 = 0 + 9 + 5 = 14.
    const float x0 = grid_.X[size_t(i)] + grid_.halfWidth(plan_, false, i) + 5;
    const float x1 = grid_.X[size_t(i + 1)] - grid_.halfWidth(plan_, false, i + 1) - 5;
    const float y0 = grid_.Y[size_t(j)] + grid_.halfWidth(plan_, true, j) + 5;
    const float y1 = grid_.Y[size_t(j + 1)] - grid_.halfWidth(plan_, true, j + 1) - 5;
    // The site is inset 10 more and takes one even address at the middle of its north street.
    if (use == BlockUse::Site) {
        const int h = newHouse(Kind::BuildingSite, district, {x0 + 10, y0 + 10, x1 - 10, y1 - 10});
        entries_.push_back({h, north, true, (x0 + x1) / 2, false, false});
        return;
    }
    // Park, Square and River blocks get no buildings.
    if (use != BlockUse::Houses && use != BlockUse::Private) {
        return;
    }
    const bool priv = use == BlockUse::Private;
    const float depth = priv ? float(random_.range(10, 13)) : float(random_.range(12, 17));
    // A private house is still as wide as a long corner number "1109/16" at the smallest scale
    // with house numbers.
    const float minL = priv ? 12 : 16;
    const float maxL = priv ? 16 : 34;
    const float gapMin = priv ? 8 : 4;
    const float gapMax = priv ? 14 : 9;
    auto kindFor = [&]() {
        return priv ? (random_.chance(0.9) ? Kind::PrivateHouse : Kind::House) : centralKind(random_);
    };
    // North and south sides own the corners; a block's north side faces the south side of its
    // north street, which has the even numbers.
    for (const bool top : {true, false}) {
        // The top and bottom rows run the full lot width, so their first and last pieces are the
        // corners. The top row faces its north street's south side, which is even; the bottom row
        // is odd on its south street.
        alongSide(x0, x1, minL, maxL, gapMin, gapMax, random_, [&](float a, float e, bool first, bool last) {
            const Shape s = top ? Shape{a, y0, e, y0 + depth} : Shape{a, y1 - depth, e, y1};
            const int h = newHouse(kindFor(), district, s);
            entries_.push_back({h, top ? north : south, top, (a + e) / 2, false, false});
            // A corner building also faces the cross street. The west street's side facing this
            // block is even and the east street's is odd. Pos is the building's mid y.
            if (first) {
                entries_.push_back({h, west, true, (s.Y0 + s.Y1) / 2, false, true});
            } else if (last) {
                entries_.push_back({h, east, false, (s.Y0 + s.Y1) / 2, false, true});
            }
        });
    }
    // The side rows start and end depth + gapMin inside the lot, so they stay clear of the corner
    // buildings. The west row gets even numbers on the west street, the east row odd numbers on
    // the east street.
    for (const bool left : {true, false}) {
        alongSide(y0 + depth + gapMin, y1 - depth - gapMin, minL, maxL, gapMin, gapMax, random_,
                  [&](float a, float e, bool, bool) {
                      const Shape s = left ? Shape{x0, a, x0 + depth, e} : Shape{x1 - depth, a, x1, e};
                      const int h = newHouse(kindFor(), district, s);
                      entries_.push_back({h, left ? west : east, left, (a + e) / 2, false, false});
                  });
    }
    // A school, a kindergarten or a clinic in the yard of a large block, numbered with a letter.
    if (!priv && x1 - x0 - 2 * depth > 70 && y1 - y0 - 2 * depth > 60 && random_.chance(0.4)) {
        static const int innerKinds[] = {Kind::School, Kind::Kindergarten, Kind::Kindergarten, Kind::Hospital,
                                         Kind::Sport};
        const float cx = (x0 + x1) / 2;
        const float cy = (y0 + y1) / 2;
        const int h = newHouse(random_.pick(innerKinds), district, {cx - 25, cy - 14, cx + 25, cy + 14});
        entries_.push_back({h, north, true, cx, true, false});
    }
}

// The map groups entries by (street, side) in a fixed key order. stable_sort keeps block order
// when two positions are equal. Numbering starts at 0 for even sides and -1 for odd, so the first
// regular house gets 2 or 1. The pointers stay valid because entries_ does not change here.
void HousePlanner::number() {
    std::map<std::pair<int, bool>, std::vector<const Entry*>> sides;
    for (const Entry& e : entries_) {
        sides[{e.Street, e.Even}].push_back(&e);
    }
    for (auto& [key, list] : sides) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry* a, const Entry* b) { return a->Pos < b->Pos; });
        int number = key.second ? 0 : -1;
        int letters = 0;
        for (const Entry* e : list) {
            QString text;
            // An inner house reuses the last number, or 2 or 1 if none has come yet, and adds the
            // next suffix letter. Letters stop at the fifth and restart after each regular number.
            // Odd entries at 10, 50 (inner) and 80 give 1, 1 with the first letter, then 3.
            if (e->Inner) {
                static const char16_t suffix[] = u"абвгд";
                text = QString::number(std::max(number, key.second ? 2 : 1)) +
                       QChar(suffix[std::min(letters++, 4)]);
            } else {
                number += 2;
                letters = 0;
                text = QString::number(number);
            }
            House& house = plan_.Houses[size_t(e->House)];
            const QString& street = plan_.Streets[size_t(e->Street)].Name;
            (e->Second ? house.Street1 : house.Street) = street;
            (e->Second ? house.Number1 : house.Number) = text;
        }
    }
}

// The site goes on layer -2 with pen style 1 and brush style 5. Height is three per floor plus
// one, so 9 floors give 28. The address comes from the numbers just set. house.Id is read from the
// stored item after plan_.add, and only then is the site copied into plan_.BuildingSite.
void HousePlanner::addObjects() {
    for (size_t h = 0; h < plan_.Houses.size(); ++h) {
        House& house = plan_.Houses[h];
        const Shape& s = shapes_[h];
        const Style style = styleFor(house.Kind);
        const bool site = house.Kind == Kind::BuildingSite;
        MapItem item =
            shape(house.Kind, cPolygon, site ? -2 : 0, {style.Pen, std::uint8_t(site ? 1 : 0), 0, 0},
                  {style.Brush, std::uint8_t(site ? 5 : 0)}, rectangle(s.X0, s.Y0, s.X1, s.Y1));
        item.Height = house.Floors > 0 ? float(house.Floors * 3 + 1) : 0;
        TAdres address;
        address.Street = house.Street;
        address.House = house.Number;
        address.Street1 = house.Street1;
        address.House1 = house.Number1;
        item.Address = plan_.addAddress(address);
        house.Id = plan_.Items[size_t(plan_.add(std::move(item)))].Id;
        if (site) {
            plan_.BuildingSite = house;
        }
    }
}

} // namespace

// Blocks are visited row by row from the north, each row from the west. That order fixes the house
// indices and the tie order within a street side.
void planHouses(Plan& plan, const Grid& grid, Random& random) {
    HousePlanner houses(plan, grid, random);
    for (int j = 0; j < grid.ny() - 1; ++j) {
        for (int i = 0; i < grid.nx() - 1; ++i) {
            houses.block(i, j);
        }
    }
    houses.number();
    houses.addObjects();
}

} // namespace Demo::CityLayout
