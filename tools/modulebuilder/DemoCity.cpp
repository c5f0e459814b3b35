// The demo city's map, planned step by step over one street grid.
#include "DemoPlanner.h"

#include "DemoCityLayout.h"

namespace Demo {

namespace {

// Map units per metre of the city.
constexpr float kCityUnitsPerMetre = 10;

// Scales node coordinates, pen width and height by k, then does the same for each child
// recursively, so groups such as monuments scale as a whole. With k = 10, node (3,4) becomes
// (30,40), and a pen of width 2 becomes 20.
void scaleItem(MapItem& item, float k) {
    for (TQobMapPoint& p : item.Nodes) {
        p = {p.X * k, p.Y * k};
    }
    item.Pen.Width *= k;
    item.Height *= k;
    for (MapItem& child : item.Children) {
        scaleItem(child, k);
    }
}

// Every length of a plan made in metres, taken into map units.
void toMapUnits(Plan& plan, float k) {
    // Every length is scaled here: items, text positions and sizes, bitmap corners, house, site,
    // stop and landmark points, street widths and the extent. UnitsPerMetre is multiplied too, so
    // it records the scale applied. The layout steps work in metres, so this must run once, after
    // all of them.
    for (MapItem& item : plan.Items) {
        scaleItem(item, k);
    }
    for (TQOBMapText& t : plan.Texts) {
        t.X *= k;
        t.Y *= k;
        t.Size *= k;
    }
    for (TQOBMapBitmap& b : plan.Bitmaps) {
        for (TQobMapPoint& p : b.Corners) {
            p = {p.X * k, p.Y * k};
        }
    }
    auto scaled = [k](TQobMapPoint p) { return TQobMapPoint{p.X * k, p.Y * k}; };
    for (House& h : plan.Houses) {
        h.Center = scaled(h.Center);
    }
    plan.BuildingSite.Center = scaled(plan.BuildingSite.Center);
    for (Stop& s : plan.Stops) {
        s.At = scaled(s.At);
    }
    for (Landmark& l : plan.Landmarks) {
        l.Center = scaled(l.Center);
    }
    for (Street& s : plan.Streets) {
        s.Width *= k;
    }
    plan.Extent = {plan.Extent.MinX * k, plan.Extent.MinY * k, plan.Extent.MaxX * k, plan.Extent.MaxY * k};
    plan.UnitsPerMetre *= k;
}

} // namespace

// Each step draws from its own stream, forked from the seed with a fixed number, so the same seed
// gives the same city. The steps run in a fixed order because each reads what the earlier ones put
// in the grid and the plan: the grid, then block use, areas, landmarks, streets, houses, services
// and transport.
Plan planCity(const Options& options) {
    Plan plan;
    plan.Name = options.CityName;
    Random random(options.Seed);
    Random gridRandom = random.fork(1);
    Random areaRandom = random.fork(2);
    Random landmarkRandom = random.fork(3);
    Random houseRandom = random.fork(5);
    Random serviceRandom = random.fork(6);
    Random transportRandom = random.fork(7);
    CityLayout::Grid grid = CityLayout::planGrid(plan, options, gridRandom);
    CityLayout::planBlockUse(plan, grid, options, gridRandom);
    CityLayout::planAreas(plan, grid, areaRandom);
    CityLayout::planLandmarks(plan, grid, landmarkRandom);
    CityLayout::planStreets(plan, grid);
    CityLayout::planHouses(plan, grid, houseRandom);
    CityLayout::planServices(plan, grid, serviceRandom);
    CityLayout::planTransport(plan, grid, options, transportRandom);
    toMapUnits(plan, kCityUnitsPerMetre);
    return plan;
}

Module cityModule(const Options& options) {
    Module module;
    module.Map = planCity(options);
    // The catalogue is planned from the finished map, already in map units, so its places match
    // the map objects.
    module.Data = planCityCatalogue(module.Map, options);
    return module;
}

Module regionModule(const Options& options) {
    Module module;
    module.Map = planRegion(options);
    module.Data = planRegionCatalogue(module.Map, options);
    return module;
}

} // namespace Demo
