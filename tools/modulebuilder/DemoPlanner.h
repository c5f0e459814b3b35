// The demo's content from a seed: the city and region modules with their maps and catalogues.
// The same options give the same modules.
#pragma once

#include "DemoModel.h"

namespace Demo {

Plan planCity(const Options& options);
Plan planRegion(const Options& options);
// The catalogue fills in the firms of the map's logos, advertising sites and court districts.
Catalogue planCityCatalogue(Plan& city, const Options& options);
Catalogue planRegionCatalogue(Plan& region, const Options& options);

Module cityModule(const Options& options);
Module regionModule(const Options& options);

} // namespace Demo
