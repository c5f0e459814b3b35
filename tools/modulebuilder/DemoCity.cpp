// The demo city's map, planned step by step over one street grid.
#include "DemoPlanner.h"

#include "DemoCityLayout.h"

namespace Demo {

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
    return plan;
}

Module cityModule(const Options& options) {
    Module module;
    module.Map = planCity(options);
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
