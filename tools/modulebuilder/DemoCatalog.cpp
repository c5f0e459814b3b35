// The city's catalogue, planned over its map.
#include "DemoPlanner.h"

#include "DemoCatalogParts.h"

namespace Demo {

// Rubrics come first because firms take leaf rubrics, and firms come before networks and banners,
// which look up the provider firms and reuse firm names and keywords.
Catalogue planCityCatalogue(Plan& city, const Options& options) {
    Catalogue data;
    Random random(options.Seed ^ 0xC47A10ULL);
    Random firmRandom = random.fork(1);
    Random placeRandom = random.fork(2);
    Random netRandom = random.fork(3);
    Random bannerRandom = random.fork(4);
    Random notebookRandom = random.fork(5);
    CatalogParts::planRubrics(data);
    CatalogParts::planCityFirms(data, city, options, firmRandom);
    CatalogParts::planPlaces(data, placeRandom);
    CatalogParts::planNetworks(data, city, netRandom);
    // planPlaces and planCityPlaces share placeRandom, so the draws of the first decide where the
    // second starts.
    CatalogParts::planCityPlaces(data, city, placeRandom);
    CatalogParts::planBanners(data, options, bannerRandom);
    CatalogParts::planTips(data);
    CatalogParts::planNotebook(data, options, notebookRandom);
    return data;
}

} // namespace Demo
