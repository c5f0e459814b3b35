// The generated city of the render benchmarks.
#include "RenderCity.h"

#include "platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace {

// Half the side of the dense centre square: its streets and blocks lie in -6000..6000 on both
// axes.
constexpr float kCentreHalf = 6000; // the dense street grid
constexpr float kCentreStep = 250;
constexpr float kOuterStep = 1000;

// Fills the map in a fixed order (districts, streets, houses) from one seeded generator, so the
// same spec gives the same city only while the sequence of random draws stays the same. Adding,
// removing or reordering any uniform or pick call changes every object drawn after it.
class CityBuilder {
public:
    CityBuilder(TPlentorCore& map, const RenderCitySpec& spec)
        : map_(map)
        , spec_(spec)
        , rng_(spec.Seed) {}

    RenderCitySummary build() {
        map_.ClearMap();
        districts();
        streets();
        // Houses take whatever the districts, streets and their labels left of ObjectCount. With
        // the default spec that is 36 districts with 36 labels, plus 7,672 street pieces with
        // 2,557 labels, which leaves 189,699 houses.
        houses(spec_.ObjectCount - map_.ObjectCount());
        map_.CalcExtent();
        map_.SetUseIndex(true);
        return summary_;
    }

private:
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    // n must be at least 1, since the distribution's upper bound is n - 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void add(TQOBMapObjectMem o) {
        // Bounds are computed before the object is moved into the list, and IDs come from the
        // document header's counter, so objects get consecutive IDs in the order they are added.
        map_.CalcBounds(o);
        o.ID = map_.Document().Header.NextId++;
        map_.Objects().push_back(std::move(o));
    }

    static TQOBMapObjectMem shape(std::uint8_t type, std::vector<TQobMapPoint> nodes, TQOBMapPen pen,
                                  TQOBMapBrush brush, int layer, int kind) {
        TQOBMapObjectMem o;
        o.ObjectType = type;
        o.Pen = pen;
        o.Brush = brush;
        o.Layer = layer;
        o.Kind = kind;
        o.Alpha = 255;
        o.Data = std::make_shared<TShapeData>();
        // Count is read before the nodes are moved away.
        o.Count = int(nodes.size());
        o.Data->Nodes = std::move(nodes);
        return o;
    }

    void text(float x, float y, float size, int angle, const QString& s, int layer) {
        TQOBMapObjectMem o;
        o.ObjectType = cText;
        o.Pen.Color = clBlack;
        o.Brush.Style = 1;
        o.Layer = layer;
        o.Kind = 50;
        o.Alpha = 255;
        o.Data = std::make_shared<TShapeData>();
        o.Data->Block = packTextBlock({x, y, angle, 0, size, s});
        // For a text, Count is the size of the packed block, not a number of nodes.
        o.Count = int(o.Data->Block.size());
        add(std::move(o));
        ++summary_.Texts;
    }

    // Splits the square into 6 x 6 cells (6,666.7 m each by default). Each outline has 48 points,
    // 12 per side, running bottom, right, top, left. Each point is jittered by up to 150 m across
    // its side, and every district gets a label a third of the way in.
    void districts() {
        static const TColor kFills[] = {rgbColor(236, 232, 214), rgbColor(226, 236, 220),
                                        rgbColor(232, 226, 236), rgbColor(240, 230, 220),
                                        rgbColor(222, 232, 238)};
        const int n = 6;
        const float cell = 2 * spec_.HalfSize / n;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const float x0 = -spec_.HalfSize + i * cell, y0 = -spec_.HalfSize + j * cell;
                std::vector<TQobMapPoint> outline;
                const int perSide = 12;
                const auto jitter = [&] { return uniform(-150, 150); };
                for (int k = 0; k < perSide; ++k) {
                    outline.push_back({x0 + cell * k / perSide, y0 + jitter()});
                }
                for (int k = 0; k < perSide; ++k) {
                    outline.push_back({x0 + cell + jitter(), y0 + cell * k / perSide});
                }
                for (int k = 0; k < perSide; ++k) {
                    outline.push_back({x0 + cell - cell * k / perSide, y0 + cell + jitter()});
                }
                for (int k = 0; k < perSide; ++k) {
                    outline.push_back({x0 + jitter(), y0 + cell - cell * k / perSide});
                }
                add(shape(cPolygon, std::move(outline), {rgbColor(150, 150, 150), 0, 0, 0},
                          {kFills[(i * n + j) % 5], 0}, -10, 2));
                ++summary_.Districts;
                text(x0 + cell / 3, y0 + cell / 2, 300, 0, QStringLiteral("Район %1").arg(i * n + j + 1), 2);
            }
        }
    }

    // One straight street from `from` to `to` at `position`, in pieces between crossings.
    void street(bool vertical, float position, float from, float to, float step, float width,
                bool skipCentre) {
        const int id =
            map_.AddStreet(QStringLiteral("Улица %1 %2").arg(vertical ? u'В' : u'Г').arg(position));
        streetIds_.push_back(id);
        // The "- 1" keeps float rounding near `to` from adding one more piece.
        for (float a = from; a < to - 1; a += step) {
            const float b = a + step;
            // Skips a piece only if it lies wholly in the centre square on a street whose position
            // crosses it. At a 1000 m step, pieces meet at multiples of 1000 and 6000 is one of
            // them, so none straddles the edge. For example, an outer street at 0 loses -1000..0
            // but keeps -7000..-6000.
            if (skipCentre && std::abs(position) <= kCentreHalf && a >= -kCentreHalf && b <= kCentreHalf) {
                continue;
            }
            const float mid = (a + b) / 2;
            // Moves the midpoint up to 2 units off the line, giving each piece three nodes.
            const float bend = uniform(-2, 2);
            std::vector<TQobMapPoint> nodes =
                vertical ? std::vector<TQobMapPoint>{{position, a}, {position + bend, mid}, {position, b}}
                         : std::vector<TQobMapPoint>{{a, position}, {mid, position + bend}, {b, position}};
            TQOBMapObjectMem o = shape(cLine, std::move(nodes), {clWhite, 0, width, kPenDoubleLine},
                                       {rgbColor(120, 120, 120), 0}, -1, 58);
            auto address = std::make_shared<TAddressBlock>();
            address->StreetId = std::int16_t(id);
            address->Street1Id = -1;
            o.Address = address;
            o.HasAddress = 1;
            add(std::move(o));
            // The counter runs over all streets, so every third piece in the whole city gets a
            // name label, not every third piece of each street.
            if (++summary_.StreetPieces % 3 == 0) {
                const QString name = map_.StreetName(id);
                if (vertical) {
                    text(position + width, mid, 10, 900, name, 1);
                } else {
                    text(mid, position - width - 10, 10, 0, name, 1);
                }
            }
        }
    }

    void streets() {
        const float h = spec_.HalfSize;
        for (float p = -kCentreHalf; p <= kCentreHalf; p += kCentreStep) {
            // Every fourth centre street, at a multiple of 1000, is wide: p = -5000 gives 24, p =
            // -5750 gives 12.
            const float width = std::fmod(std::abs(p), 1000.0f) == 0 ? 24 : 12;
            street(false, p, -kCentreHalf, kCentreHalf, kCentreStep, width, false);
            street(true, p, -kCentreHalf, kCentreHalf, kCentreStep, width, false);
        }
        // The outer grid runs 41 streets each way; its 13 positions in -6000..6000 lose their 12
        // pieces inside the centre.
        for (float p = -h; p <= h; p += kOuterStep) {
            street(false, p, -h, h, kOuterStep, 16, true);
            street(true, p, -h, h, kOuterStep, 16, true);
        }
    }

    // The blocks between the streets, each with as many houses as the density at its middle
    // gives: dense round the centre, thin outside. Houses of a block follow each other in the
    // list, as a map drawn block by block keeps them.
    struct Block {
        // Lower-left corner, side length and the number of houses given to the block.
        float X0, Y0, Size;
        int Houses;
    };

    std::vector<Block> blocks(int houses) const {
        std::vector<Block> out;
        const auto addGrid = [&](float from, float to, float step, bool skipCentre) {
            for (float x = from; x < to - 1; x += step) {
                for (float y = from; y < to - 1; y += step) {
                    if (skipCentre && x >= -kCentreHalf && x + step <= kCentreHalf && y >= -kCentreHalf &&
                        y + step <= kCentreHalf) {
                        continue;
                    }
                    out.push_back({x, y, step, 0});
                }
            }
        };
        addGrid(-kCentreHalf, kCentreHalf, kCentreStep, false);
        // By default this gives 48 x 48 centre blocks of 250 m, plus 40 x 40 outer blocks of 1000
        // m minus the 12 x 12 under the centre: 3,760 in all.
        addGrid(-spec_.HalfSize, spec_.HalfSize, kOuterStep, true);
        // Six in ten houses round the centre (a normal spread of 2.8 km), the rest evenly.
        const double sigma = 2800;
        const double side = 2.0 * spec_.HalfSize;
        std::vector<double> expected;
        double total = 0;
        for (const Block& b : out) {
            const double cx = b.X0 + b.Size / 2, cy = b.Y0 + b.Size / 2;
            // A 2D normal density, whose mass over the plane is 1, mixed with a uniform density
            // over the square. The sum over the blocks comes to about 1, and dividing by total
            // makes it exact.
            const double near =
                std::exp(-(cx * cx + cy * cy) / (2 * sigma * sigma)) / (2 * std::numbers::pi * sigma * sigma);
            const double density = 0.6 * near + 0.4 / (side * side);
            expected.push_back(density * b.Size * b.Size);
            total += expected.back();
        }
        int given = 0;
        std::vector<std::pair<double, std::size_t>> rest;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // For example, the 250 m block at 0..250 gets about 0.000775 of all houses, roughly
            // 147. A 1 km corner block gets 0.00025, roughly 47.
            const double e = expected[i] * houses / total;
            out[i].Houses = int(e);
            given += out[i].Houses;
            rest.emplace_back(e - out[i].Houses, i);
        }
        // Largest-remainder rounding: each block keeps the whole part of its share. The houses
        // still missing go one each to the blocks with the biggest fractions, so the counts add up
        // to exactly `houses`. The modulo wraps round the list if more are missing than there are
        // blocks.
        std::sort(rest.begin(), rest.end(), std::greater<>());
        for (std::size_t k = 0; given < houses; k = (k + 1) % rest.size(), ++given) {
            ++out[rest[k].second].Houses;
        }
        return out;
    }

    void houses(int count) {
        int i = 0;
        for (const Block& block : blocks(count)) {
            // Street room round the block.
            const float margin = std::min(20.0f, block.Size / 8);
            // i counts across blocks, so house numbers go on from one block to the next.
            for (int h = 0; h < block.Houses; ++h, ++i) {
                house(i, {uniform(block.X0 + margin, block.X0 + block.Size - margin),
                          uniform(block.Y0 + margin, block.Y0 + block.Size - margin)});
            }
        }
    }

    void house(int i, TQobMapPoint c) {
        static const TColor kFills[] = {rgbColor(240, 220, 180), rgbColor(220, 200, 170),
                                        rgbColor(230, 180, 150), rgbColor(200, 200, 210),
                                        rgbColor(250, 240, 200), rgbColor(210, 170, 140)};
        const float w = uniform(8, 28), d = uniform(8, 24);
        std::vector<TQobMapPoint> nodes;
        // Three in ten houses are an L, with the quarter at the far corner cut out (6 nodes); the
        // rest are rectangles.
        if (uniform(0, 1) < 0.3f) {
            // An L: a corner cut out.
            nodes = {{0, 0}, {w, 0}, {w, d * 0.5f}, {w * 0.5f, d * 0.5f}, {w * 0.5f, d}, {0, d}};
        } else {
            nodes = {{0, 0}, {w, 0}, {w, d}, {0, d}};
        }
        const double turn = uniform(0, 1) < 0.2f ? uniform(-0.5f, 0.5f) : 0.0;
        for (TQobMapPoint& p : nodes) {
            // Nodes are first built from the corner at the origin. They are then shifted so the
            // footprint's centre is the origin, turned by up to 0.5 rad for one house in five, and
            // moved to c.
            const double x = p.X - w / 2, y = p.Y - d / 2;
            p = {float(c.X + x * std::cos(turn) - y * std::sin(turn)),
                 float(c.Y + x * std::sin(turn) + y * std::cos(turn))};
        }
        TQOBMapObjectMem o =
            shape(cPolygon, std::move(nodes), {rgbColor(90, 80, 70), 0, 0, 0}, {kFills[pick(6)], 0}, 0, 1);
        o.Height = uniform(6, 45);
        auto address = std::make_shared<TAddressBlock>();
        // The street is any street in the city, not the one nearest the house.
        address->StreetId = std::int16_t(streetIds_[std::size_t(pick(int(streetIds_.size())))]);
        // House numbers run from 1 to 180 and then start again.
        address->House.assign(Cp1251::encode(QString::number(1 + i % 180)));
        address->Street1Id = -1;
        o.Address = address;
        o.HasAddress = 1;
        add(std::move(o));
        ++summary_.Houses;
    }

    TPlentorCore& map_;
    RenderCitySpec spec_;
    std::mt19937_64 rng_;
    std::vector<int> streetIds_;
    RenderCitySummary summary_;
};

} // namespace

RenderCitySummary generateRenderCity(TPlentorCore& map, const RenderCitySpec& spec) {
    return CityBuilder(map, spec).build();
}
