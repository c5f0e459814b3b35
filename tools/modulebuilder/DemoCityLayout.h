// The street grid of the demo city that its planning steps share: street axes, the river gap,
// bridges, the use of every block and the stop names of the crossings.
#pragma once

#include "DemoModel.h"
#include "DemoRandom.h"

#include <QString>

#include <vector>

namespace Demo::CityLayout {

enum class BlockUse { Houses, Private, Park, Square, Site, River };

struct Grid {
    std::vector<float> X; // vertical street axes, west to east
    std::vector<float> Y; // horizontal street axes, north to south
    int River = -1;       // the river flows between Y[River] and Y[River + 1]
    std::vector<bool> Bridge;
    std::vector<int> VStreet; // index into Plan::Streets per vertical axis
    std::vector<int> HStreet;
    std::vector<BlockUse> Use;   // per block, row-major over (X.size() - 1) columns
    std::vector<int> District;   // per block
    std::vector<QString> Corner; // per crossing: a landmark that names its stops

    int nx() const { return int(X.size()); }
    int ny() const { return int(Y.size()); }
    int block(int i, int j) const { return j * (nx() - 1) + i; }
    int crossing(int i, int j) const { return j * nx() + i; }
    // Whether the street piece from (i, j) to (i, j + 1) exists.
    bool vertical(int i, int j) const { return j != River || Bridge[size_t(i)]; }
    TQobMapPoint at(int i, int j) const { return {X[size_t(i)], Y[size_t(j)]}; }
    float halfWidth(const Plan& plan, bool horizontal, int index) const {
        return plan.Streets[size_t(horizontal ? HStreet[size_t(index)] : VStreet[size_t(index)])].Width / 2;
    }
};

struct Size {
    int Columns;
    int Rows;
    int Routes;
};
Size sizeFor(const Options& options);

// Street axes, names and widths; the river gap and its bridges.
Grid planGrid(Plan& plan, const Options& options, Random& random);
// What each block holds; districts over the blocks.
void planBlockUse(Plan& plan, Grid& grid, const Options& options, Random& random);
// The district and court polygons, the mobile coverage zone.
void planAreas(Plan& plan, const Grid& grid, Random& random);
// Water, parks, squares with monuments, the building site, the picture.
void planLandmarks(Plan& plan, Grid& grid, Random& random);
// Street pieces, bridges, traffic arrows and street labels.
void planStreets(Plan& plan, const Grid& grid);
// Houses along every block side with their numbers.
void planHouses(Plan& plan, const Grid& grid, Random& random);
// Railway, stations, metro stations, advertising sites and logo places.
void planServices(Plan& plan, const Grid& grid, Random& random);
// Stops and both directions of every route.
void planTransport(Plan& plan, const Grid& grid, const Options& options, Random& random);

// Shapes.
std::vector<TQobMapPoint> rectangle(float x0, float y0, float x1, float y1);
std::vector<TQobMapPoint> ellipseBox(TQobMapPoint centre, float rx, float ry);
std::vector<TQobMapPoint> roundShape(TQobMapPoint centre, float rx, float ry, int nodes, Random& random,
                                     float wobble);

// Colours as the map stores them: $00BBGGRR.
constexpr TColor rgb(int r, int g, int b) {
    return TColor(r | (g << 8) | (b << 16));
}

// A map object of a kind and type on a layer, drawn with a pen and a brush.
inline MapItem shape(int kind, std::uint8_t type, int layer, TQOBMapPen pen, TQOBMapBrush brush,
                     std::vector<TQobMapPoint> nodes) {
    MapItem item;
    item.Kind = kind;
    item.Type = type;
    item.Layer = layer;
    item.Pen = pen;
    item.Brush = brush;
    item.Nodes = std::move(nodes);
    return item;
}

} // namespace Demo::CityLayout
