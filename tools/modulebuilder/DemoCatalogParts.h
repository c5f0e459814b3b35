// The steps that plan a demo catalogue, shared by the city's and the region's catalogue.
#pragma once

#include "DemoModel.h"
#include "DemoRandom.h"

namespace Demo::CatalogParts {

// The rubric tree with ids from 1, breadth first.
void planRubrics(Catalogue& data);
const Rubric* rubricNamed(const Catalogue& data, const QString& name);

// A firm named for its rubric, with telephones, web and e-mail, keywords and information.
// `serial` numbers firms of rubrics that go by number (schools, courts).
Firm makeFirm(int id, const Rubric& rubric, int serial, const Options& options, Random& random);
FirmAddress addressAt(const House& house, bool second, Random& random);
void attachRubric(Firm& firm, const Rubric& rubric);
QString telephone(Random& random, int count);

// Firms of the city at its houses: logos, courts, new buildings, advertisers, providers.
void planCityFirms(Catalogue& data, Plan& city, const Options& options, Random& random);
void planNetworks(Catalogue& data, const Plan& city, Random& random);
// Places of the rubrics and the synonyms.
void planPlaces(Catalogue& data, Random& random);

// District, street, house information, postal codes, metro, stations and transport rows.
void planCityPlaces(Catalogue& data, const Plan& city, Random& random);
// Start banners, main window banners, rotating banners, notebook banners, tips.
void planBanners(Catalogue& data, const Options& options, Random& random);
void planTips(Catalogue& data);
void planNotebook(Catalogue& data, const Options& options, Random& random);

} // namespace Demo::CatalogParts
