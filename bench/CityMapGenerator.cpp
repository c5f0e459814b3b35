// The city map generator. Its own random numbers keep the map the same on every platform.
#include "CityMapGenerator.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// splitmix64: small, fast and the same numbers on every platform.
class Random {
public:
    // The same seed always gives the same sequence, which is what keeps the generated city
    // identical from run to run.
    explicit Random(std::uint64_t seed)
        : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits and scales them into [0, 1); the result can reach 0 but never 1.
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Reduces by modulo, so n must be positive: zero divides by zero.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(double p) { return uniform() < p; }
    // Roughly normal: the sum of four uniforms, scaled to the standard deviation.
    double normal(double sigma) {
        // Four uniforms minus 2 have mean 0 and a standard deviation of about 0.577, and
        // multiplying by 1.732 brings that to about 1. Results are bounded at about ±3.46 sigma.
        return (uniform() + uniform() + uniform() + uniform() - 2.0) * sigma * 1.732;
    }

private:
    std::uint64_t state_;
};

// Kind codes of the city maps.
constexpr int kHouse = 17;
constexpr int kPrivateHouse = 61;
constexpr int kBuilding = 18;
constexpr int kWater = 5;
constexpr int kPark = 41;
constexpr int kDistrict = 48;
constexpr int kStreet = 58;
constexpr int kStop = 36;
constexpr int kFountain = 59;
constexpr int kNote = 65;
constexpr int kFlag = 66;

const QStringList kNames = {"Садовая",      "Ленина",      "Мира",
                            "Гагарина",     "Пушкина",     "Шевченко",
                            "Лесная",       "Полевая",     "Советская",
                            "Кирова",       "Победы",      "Гоголя",
                            "Чехова",       "Школьная",    "Заводская",
                            "Речная",       "Луговая",     "Молодёжная",
                            "Франко",       "Сумская",     "Киевская",
                            "Пролетарская", "Вишнёвая",    "Соборная",
                            "Героев Труда", "Космонавтов", "Академика Павлова",
                            "Клочковская",  "Ахсарова",    "Тракторостроителей"};
const QStringList kTypes = {"улица", "проспект", "переулок", "бульвар", "шоссе", "набережная"};
const QStringList kTowns = {"Пески",  "Покотиловка", "Черкасская Лозовая", "Рогань", "Васищево", "Безлюдовка",
                            "Мерефа", "Высокий"};

// Builds the whole city through the map's edit buffer, and room() bounds every step by the plan's
// object count. The order of calls on random_ fixes the map for a given seed.
class Builder {
public:
    Builder(TPlentorCore& map, const CityMapPlan& plan)
        : map_(map)
        , plan_(plan)
        , random_(plan.Seed) {}

    // Districts and the river come first, so they sit at the start of the object list. After that,
    // streets are added until the count is reached, and the last street may be cut off mid-piece.
    CityMapSummary run() {
        map_.ClearMap();
        districts();
        while (room()) {
            street();
        }
        return summary_;
    }

private:
    bool room() const { return map_.ObjectCount() < plan_.ObjectCount; }

    // Only street line ends are clamped. Houses, labels and extras near the border may lie outside
    // the square.
    float clampToCity(double v) const {
        return float(std::clamp(v, double(-plan_.HalfSize), double(plan_.HalfSize)));
    }

    // Leaves the object open: callers set the pen width, address or height and then call
    // PostObject themselves.
    void post(TInstrument tool, const std::vector<TQobMapPoint>& nodes, int kind, int layer = 0) {
        map_.SetInstrument(tool);
        map_.AppendObject();
        map_.CurrentObject.Kind = kind;
        map_.CurrentObject.Layer = layer;
        for (size_t i = 0; i < nodes.size(); ++i) {
            map_.SetPixel(int(i), nodes[i].X, nodes[i].Y);
        }
    }

    // A rectangle of w x h turned by `angle` radians about its centre.
    static std::vector<TQobMapPoint> box(double cx, double cy, double w, double h, double angle) {
        const double c = std::cos(angle), s = std::sin(angle);
        std::vector<TQobMapPoint> ring;
        for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
            ring.push_back({float(cx + u * w * c - v * h * s), float(cy + u * w * s + v * h * c)});
        }
        return ring;
    }

    void districts() {
        // Districts and a river under everything else.
        const int side = 6;
        // With HalfSize 20000, the 36 squares are each about 6,667 units wide and cover the whole
        // city.
        const float step = plan_.HalfSize * 2 / side;
        for (int i = 0; i < side * side && room(); ++i) {
            const float x = -plan_.HalfSize + step * float(i % side);
            const float y = -plan_.HalfSize + step * float(i / side);
            post(iPolygon, {{x, y}, {x + step, y}, {x + step, y + step}, {x, y + step}}, kDistrict, -10);
            map_.PostObject();
            ++summary_.Other;
        }
        std::vector<TQobMapPoint> river;
        // The river has 31 points crossing the city from west to east, swinging up to 3,000 units
        // each side of y = 0.
        for (int k = 0; k <= 30; ++k) {
            const double t = k / 30.0;
            river.push_back({float(-plan_.HalfSize + t * 2 * plan_.HalfSize), float(std::sin(t * 7) * 3000)});
        }
        // Trims the count to the form 3n+1. Since 31 already has that form, nothing is dropped for
        // this curve.
        while (river.size() % 3 != 1) {
            river.pop_back();
        }
        post(iBezier, river, kWater, -5);
        map_.CurrentObject.Pen.Width = 120;
        map_.PostObject();
        ++summary_.Other;
    }

    QString streetName() {
        const QString& name = kNames[random_.below(int(kNames.size()))];
        const QString& type = kTypes[random_.below(int(kTypes.size()))];
        // Numbered variants keep the dictionary of a big city in the thousands.
        const int n = random_.below(120);
        // One name in 120 stays unnumbered. Otherwise the result looks like "улица Мира 5-я",
        // which allows up to 30 x 6 x 120 = 21,600 distinct names.
        return n == 0 ? name + ' ' + type : QStringLiteral("%1 %2 %3-я").arg(type, name).arg(n);
    }

    void street() {
        ++summary_.Streets;
        const QString name = streetName();
        // With the default plan, the street middles have a standard deviation of 7,000. A middle
        // further than 15,000 from the centre counts as a suburb and gets a town name.
        const double cx = random_.normal(plan_.HalfSize * plan_.Spread);
        const double cy = random_.normal(plan_.HalfSize * plan_.Spread);
        const bool suburb = std::hypot(cx, cy) > plan_.HalfSize * 0.75;
        const QString town = suburb ? kTowns[random_.below(int(kTowns.size()))] : QString();
        double angle = random_.uniform(0, std::numbers::pi);
        // Each street has 3 to 12 pieces. The number is passed by reference to houses(), so
        // numbering carries on from piece to piece.
        const int pieces = 3 + random_.below(10);
        double x = cx, y = cy;
        int number = 1;
        for (int p = 0; p < pieces && room(); ++p) {
            // A piece of 100 to 400 m between crossings, bending a little at each.
            angle += random_.uniform(-0.15, 0.15);
            const double length = random_.uniform(80, 300);
            const double x1 = x + std::cos(angle) * length, y1 = y + std::sin(angle) * length;
            post(iLine, {{clampToCity(x), clampToCity(y)}, {clampToCity(x1), clampToCity(y1)}}, kStreet);
            map_.CurrentObject.Pen.Width = 12;
            map_.CurrentAddress = TAdres{town, name, {}, {}, {}};
            map_.PostObject();
            ++summary_.StreetPieces;
            if (room() && random_.chance(0.8)) {
                label(name, x, y, angle);
            }
            // Some pieces run through parks and works with no houses along them.
            if (!random_.chance(0.25)) {
                houses(name, town, x, y, angle, length, number);
            }
            extras(x, y);
            x = x1;
            y = y1;
        }
    }

    void label(const QString& name, double x, double y, double angle) {
        map_.SetInstrument(iText);
        map_.AppendObject();
        map_.CurrentObject.Kind = kStreet;
        map_.CurrentObject.Layer = 2;
        // Text angles count counter-clockwise on the screen, the street's angle clockwise.
        const int tenths = (3600 - int(std::lround(angle * 1800 / std::numbers::pi))) % 3600;
        map_.SetText({float(x), float(y), tenths, 0, float(random_.uniform(6, 14)), name});
        map_.PostObject();
        ++summary_.Texts;
    }

    void houses(const QString& street, const QString& town, double x, double y, double angle, double length,
                int& number) {
        const double c = std::cos(angle), s = std::sin(angle);
        // Houses stand every 20 to 45 units, starting 15 in and stopping 10 before the piece ends.
        // Each side is skipped one time in ten, but number still advances by 2.
        for (double along = 15; along < length - 10 && room(); along += random_.uniform(20, 45)) {
            for (const int side : {-1, 1}) {
                if (!room() || random_.chance(0.1)) {
                    continue;
                }
                const double w = random_.uniform(10, 30), d = random_.uniform(8, 20);
                // The offset is at least 12 plus half the depth, which keeps a house's near edge
                // off the street's centre line.
                const double off = 12 + d / 2 + random_.uniform(0, 10);
                // Moves along the street direction (c, s), then sideways along its normal (-s, c).
                // Side -1 takes the odd number and side +1 the next one.
                const double hx = x + c * along - s * off * side, hy = y + s * along + c * off * side;
                QString house = QString::number(number + (side > 0 ? 1 : 0));
                if (random_.chance(0.08)) {
                    house += random_.chance(0.5) ? QStringLiteral("а") : QStringLiteral("/1");
                }
                const bool corner = random_.chance(0.05);
                // About 5% of houses are corner houses. They carry a second street name and a
                // number from 1 to 60 in the address's last two fields.
                const TAdres address{town, street, house, corner ? streetName() : QString(),
                                     corner ? QString::number(1 + random_.below(60)) : QString()};
                if (random_.chance(0.008)) {
                    group(hx, hy, w, d, angle, address);
                } else {
                    post(iPolygon, box(hx, hy, w, d, angle), random_.chance(0.2) ? kPrivateHouse : kHouse);
                    map_.CurrentObject.Height = float(random_.uniform(4, 60));
                    map_.CurrentAddress = address;
                    map_.PostObject();
                    ++summary_.Houses;
                }
                // Counts every address that was drawn, including a group that found no room. Every
                // 97th one goes into the sample.
                if (++addressed_ % 97 == 0) {
                    summary_.SampleAddresses.push_back({street, house});
                }
            }
            number += 2;
        }
    }

    // A building of two to four parts sharing one address.
    void group(double x, double y, double w, double d, double angle, const TAdres& address) {
        const int parts = 2 + random_.below(3);
        // Refuses the group when its parts would pass the plan's count, so no part is posted at
        // all.
        if (map_.ObjectCount() + parts > plan_.ObjectCount) {
            return;
        }
        std::vector<int> members;
        for (int k = 0; k < parts; ++k) {
            post(iPolygon, box(x + k * 4, y + k * 3, w / 2, d / 2, angle), kBuilding);
            map_.CurrentAddress = address;
            map_.PostObject();
            members.push_back(map_.CurrentIndex);
        }
        map_.GroupObjects(members);
        // Reopens the newest object, which the code treats as the group that GroupObjects made. It
        // then gives the group the house kind and the shared address.
        map_.EditObject(map_.ObjectCount() - 1);
        map_.CurrentObject.Kind = kHouse;
        map_.CurrentAddress = address;
        map_.PostObject();
        ++summary_.Groups;
    }

    // Each extra is drawn independently: 15% note or flag, 10% park, 10% stop, 2% fountain. Each
    // one checks room() separately.
    void extras(double x, double y) {
        if (room() && random_.chance(0.15)) {
            map_.SetInstrument(iZametka);
            map_.AppendObject();
            map_.CurrentObject.Kind = random_.chance(0.7) ? kNote : kFlag;
            map_.CurrentObject.Layer = 57;
            map_.SetZametka({float(x + random_.uniform(-50, 50)), float(y + random_.uniform(-50, 50)),
                             QStringLiteral("DEFLIB"), QStringLiteral("FLAG"), QStringLiteral("101, 202")});
            map_.PostObject();
            ++summary_.Notes;
        }
        if (room() && random_.chance(0.1)) {
            post(iPolygon, box(x + 60, y + 60, random_.uniform(40, 200), random_.uniform(40, 200), 0.3),
                 kPark, -2);
            map_.PostObject();
            ++summary_.Other;
        }
        if (room() && random_.chance(0.1)) {
            post(iPixel, {{float(x + 8), float(y + 8)}}, kStop, 3);
            map_.PostObject();
            ++summary_.Other;
        }
        if (room() && random_.chance(0.02)) {
            // The ellipse uses the 16 x 10 rectangle from box() as its four points.
            post(iEllipse, box(x - 40, y - 40, 16, 10, 0), kFountain);
            map_.PostObject();
            ++summary_.Other;
        }
    }

    TPlentorCore& map_;
    const CityMapPlan& plan_;
    Random random_;
    CityMapSummary summary_;
    // Counts every house address drawn across all streets, so the 97-step sampling runs through
    // the whole city.
    int addressed_ = 0;
};

} // namespace

// The Builder lives only for this call and keeps the plan by reference, so the plan has to outlive
// only the call itself.
CityMapSummary generateCityMap(TPlentorCore& map, const CityMapPlan& plan) {
    return Builder(map, plan).run();
}
