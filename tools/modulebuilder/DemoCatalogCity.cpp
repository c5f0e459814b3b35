// The city's catalogue beyond the firms: computer networks and the houses they serve, districts,
// streets, house information, postal codes, metro, stations, stops and routes.
#include "DemoCatalogParts.h"

#include "DemoPictures.h"
#include "DemoWords.h"

#include <QColor>

#include <algorithm>

namespace Demo::CatalogParts {

// Only firms whose first rubric is the providers rubric count as providers, so a firm that carries
// it only as a later rubric is left out; with no such firm, or no houses on the map, the catalogue
// gets no networks.
void planNetworks(Catalogue& data, const Plan& city, Random& random) {
    const Rubric* providers = rubricNamed(data, QString::fromUtf8(Words::kProvidersRubric));
    std::vector<int> providerFirms;
    for (const Firm& firm : data.Firms) {
        if (providers && !firm.Rubrics.empty() && firm.Rubrics.front() == providers->Id) {
            providerFirms.push_back(firm.Id);
        }
    }
    if (providerFirms.empty() || city.Houses.empty()) {
        return;
    }
    // A map of more than 20,000 houses gets forty networks; any smaller map gets three.
    const int count = city.Houses.size() > 20000 ? 40 : 3;
    static const TColor colours[] = {0x0000C0, 0xC00000, 0x00A000, 0x00A0C0, 0xA000A0, 0xC08000};
    for (int n = 0; n < count; ++n) {
        Network net;
        net.Id = n + 1;
        const QString brand = random.pick(Words::brandWords());
        net.Name = QString::fromUtf8("Домашняя сеть «") + brand + QString::fromUtf8("»");
        net.Mesto = n + 1;
        const House& office = city.Houses[size_t(random.range(0, int(city.Houses.size()) - 1))];
        net.Office = addressAt(office, false, random);
        net.Http = QStringLiteral("www.") + Words::latin(brand) + QStringLiteral("-net.example");
        net.Email = QStringLiteral("support@") + Words::latin(brand) + QStringLiteral("-net.example");
        net.DopInfo = QString::fromUtf8("Подключение к интернету и локальной сети, цифровое телевидение. "
                                        "Бесплатное подключение при оплате за три месяца.");
        // The six colours repeat from the seventh network on.
        net.Color = colours[n % 6];
        net.Page = Pictures::page(net.Name, {net.DopInfo});
        // Color keeps red in the low byte and blue in the high one, so 0x0000C0 becomes the QColor
        // (192, 0, 0) of the banner.
        net.Baner = Pictures::gif(Pictures::banner(
            brand, QString::fromUtf8("интернет в каждый дом"),
            QColor::fromRgb(qRgb(net.Color & 0xFF, (net.Color >> 8) & 0xFF, (net.Color >> 16) & 0xFF)), 120,
            30));
        // A network serves many of the houses of one or two districts.
        const int d1 = random.range(0, int(city.Districts.size()) - 1);
        // Six networks in ten stay in one district; the others draw a second district, which may
        // still turn out to be d1.
        const int d2 = random.chance(0.4) ? random.range(0, int(city.Districts.size()) - 1) : d1;
        for (const House& house : city.Houses) {
            // Only homes and firm houses are served, each with chance 0.4, so a network reaches
            // about two in five such houses of its districts.
            if ((house.District == d1 || house.District == d2) &&
                (house.Kind == Kind::House || house.Kind == Kind::FirmHouse) && random.chance(0.4)) {
                net.Houses.push_back(house.Id);
            }
        }
        // Providers are assigned in turn by network number, as provider 1; with several providers,
        // half the networks also get the next one in the cycle as provider 2. With three
        // providers, network n = 4 gets providerFirms[1] and maybe providerFirms[2].
        net.Providers.push_back({providerFirms[size_t(n) % providerFirms.size()], 1});
        if (providerFirms.size() > 1 && random.chance(0.5)) {
            net.Providers.push_back({providerFirms[size_t(n + 1) % providerFirms.size()], 2});
        }
        data.Networks.push_back(std::move(net));
    }
}

namespace {

// Postal codes by district, and information on some houses.
void planHouseInfo(Catalogue& data, const Plan& city, Random& random) {
    // Houses without a street or a number get neither a postal code nor information.
    for (size_t h = 0; h < city.Houses.size(); ++h) {
        const House& house = city.Houses[h];
        if (house.Street.isEmpty() || house.Number.isEmpty()) {
            continue;
        }
        // A negative district is counted as district 0.
        const int district = std::max(0, house.District);
        // The code is 660000 plus ten per district and one to seven by house index: district 2 and
        // index 12 give 660000 + 30 + 5 + 1 = 660036, so district 0 spans 660011 to 660017.
        data.Postcodes.push_back(
            {house.Street, house.Number, QString::number(660000 + (district + 1) * 10 + int(h % 7) + 1)});
        // Entertainment houses always get their text and, because of the else, never a building
        // year.
        if (house.Kind == Kind::Entertainment) {
            data.HouseInfo.push_back(
                {house.Id, QString::fromUtf8("Развлекательный центр: кинозал, боулинг, детская комната.")});
        } else if (random.chance(0.03)) {
            data.HouseInfo.push_back(
                {house.Id, QString::fromUtf8("Дом построен в %1 году.").arg(random.range(1930, 2020))});
        }
        // Culture houses may get object information in addition to any house information above.
        if (house.Kind == Kind::Culture && random.chance(0.5)) {
            data.ObjectInfo.push_back(
                {house.Id, QString::fromUtf8("Дом культуры"),
                 QString::fromUtf8("Кружки и студии для детей и взрослых.\nКонцерты по выходным.")});
        }
    }
}

// What the click information and the stations tab say about landmarks.
void planLandmarkInfo(Catalogue& data, const Plan& city) {
    // Monuments, squares and zoos give click information and a landmark; parks only object
    // information; metro stops a metro entry and a landmark with the prefix; stations a landmark
    // and object information. Other kinds add nothing.
    for (const Landmark& l : city.Landmarks) {
        switch (l.Kind) {
        case Kind::Monument:
        case Kind::Square:
        case Kind::Zoo:
            data.HouseInfo.push_back({l.Id, l.Info});
            data.Landmarks.push_back({l.Id, l.Name});
            break;
        case Kind::Park:
            data.ObjectInfo.push_back({l.Id, l.Name, l.Info});
            break;
        case Kind::Metro:
            data.Metro.push_back({l.Id, l.Name});
            data.Landmarks.push_back({l.Id, QString::fromUtf8("Метро «") + l.Name + QString::fromUtf8("»")});
            break;
        case Kind::Station:
            data.Landmarks.push_back({l.Id, l.Name});
            data.ObjectInfo.push_back({l.Id, l.Name, l.Info});
            break;
        default:
            break;
        }
    }
    // Reserve objects that are not on the map yet.
    data.Landmarks.push_back({0, QString::fromUtf8("Резервный объект № 1")});
    // Like the first, the second reserve entry has id 0 rather than a landmark's id.
    data.Landmarks.push_back({0, QString::fromUtf8("Резервный объект № 2")});
}

} // namespace

// Districts, streets and stops are copied in plan order.
void planCityPlaces(Catalogue& data, const Plan& city, Random& random) {
    for (const District& d : city.Districts) {
        data.Districts.push_back({d.Id, d.Name});
    }
    for (const Street& s : city.Streets) {
        data.Streets << s.Name;
    }
    // House information is planned before landmark information, so HouseInfo and ObjectInfo list
    // the house entries first.
    planHouseInfo(data, city, random);
    planLandmarkInfo(data, city);
    for (const Stop& stop : city.Stops) {
        data.Stops.push_back({stop.Id, stop.Name});
    }
    for (const Route& route : city.Routes) {
        for (int d = 0; d < 2; ++d) {
            // Each route gives two rows, one per direction, and the third field is true for the
            // second direction.
            data.Routes.push_back({route.Directions[d].Id, route.Number, route.Vid, d == 1, route.Vehicles});
        }
        // Both directions one after the other, each in stop order.
        for (int d = 0; d < 2; ++d) {
            for (const int s : route.Directions[d].Stops) {
                // Directions hold indices into city.Stops, while each row stores that stop's Id.
                data.RouteStops.push_back({route.Directions[d].Id, city.Stops[size_t(s)].Id});
            }
        }
    }
}

} // namespace Demo::CatalogParts
