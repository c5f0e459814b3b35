// What the user waits for in the advanced search on the large demo city (about 200,000 map
// objects, 50,000 firms), through the main window's own panel: a district chosen for the district
// filter, a search by name and street until the list is ready, a region of 15,000 objects
// captured on the map, and the region search of its 700 addresses.
#include "LargeCity.h"

#include "catalog/AdvancedSearch.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "map/Plentor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

void quiet(TFormMain& main) {
    main.ShowMessage = [](const QString&) {};
}

// The districts of the city that have an object on the map, with their node counts.
std::vector<std::pair<QString, int>> mappedDistricts(TFormMain& main) {
    std::vector<std::pair<QString, int>> out;
    for (const TRaion& d : main.Session.Loaded.Districts) {
        const int index = main.Map->FindObjectById(d.MapId);
        if (index >= 0) {
            out.emplace_back(d.Name, int(main.Map->Objects()[std::size_t(index)].nodes().size()));
        }
    }
    return out;
}

void BM_DistrictFilter(benchmark::State& state) {
    LargeCity* city = largeCity(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->main;
    const auto districts = mappedDistricts(main);
    if (districts.empty()) {
        state.SkipWithError("the city has no district on its map");
        return;
    }
    std::size_t k = 0;
    qint64 firms = 0, nodes = 0;
    for (auto _ : state) {
        const auto& [name, count] = districts[k++ % districts.size()];
        if (main.advancedSearch().getIDFfromRaion(name) != TAdvancedSearch::TDistrictResult::Found) {
            state.SkipWithError("a district of the map was not found");
            break;
        }
        firms += qint64(main.advancedSearch().districtFirms().size());
        nodes += count;
    }
    state.counters["firms (mean)"] = double(firms) / double(std::max<std::size_t>(k, 1));
    state.counters["district nodes (mean)"] = double(nodes) / double(std::max<std::size_t>(k, 1));
}
BENCHMARK(BM_DistrictFilter)->Unit(benchmark::kMillisecond);

void BM_SearchByNameAndStreet(benchmark::State& state) {
    LargeCity* city = largeCity(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->main;
    quiet(main);
    TAdvancedSearch& search = main.advancedSearch();
    search.Button2Click();
    // Parts of real streets and of common words of firm names.
    const QStringList streets{QStringLiteral("ЛЕНИН"), QStringLiteral("МИРА"), QStringLiteral("КАРЛА"),
                              QStringLiteral("ПРОСПЕКТ")};
    const QStringList names{QStringLiteral("ооо"), QStringLiteral("центр"), QStringLiteral("ма"),
                            QStringLiteral("сервис")};
    std::size_t k = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        search.ComboBox_MP_Adres->setEditText(streets[qsizetype(k % 4)]);
        search.ComboBox_MP_Firm->setEditText(names[qsizetype((k / 4) % 4)]);
        ++k;
        main.Button_MegaPoiskClick();
        rows += main.FirmLists().CatalogTable->count();
    }
    state.counters["rows (mean)"] = double(rows) / double(std::max<std::size_t>(k, 1));
    search.Button2Click();
}
BENCHMARK(BM_SearchByNameAndStreet)->Unit(benchmark::kMillisecond);

// Houses of the map with their addresses, the most a region may hold: every object's address is
// read and its entries counted before the capture is refused for too many addresses.
std::vector<int> housesFrom(const TPlentor& map, int first, int count) {
    std::vector<int> out;
    TAdres a;
    for (int i = first; i < map.ObjectCount() && int(out.size()) < count; ++i) {
        map.GetObjectAddress(map.Objects()[std::size_t(i)], a);
        if (!a.House.isEmpty()) {
            out.push_back(i);
        }
    }
    return out;
}

void BM_RegionCapture(benchmark::State& state) {
    LargeCity* city = largeCity(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->main;
    quiet(main);
    const std::vector<int> selected = housesFrom(*main.Map, 0, TAdvancedSearch::kMaxRegionObjects);
    const TInstrument tool = main.Map->Instrument();
    for (auto _ : state) {
        main.MapAfterRegion(selected);
    }
    state.counters["objects"] = double(selected.size());
    // More than 700 addresses: the capture is refused once every object was read.
    state.counters["addresses kept"] = double(main.advancedSearch().ComboBox1.size());
    main.Map->SetInstrument(tool);
    main.advancedSearch().Button2Click();
}
BENCHMARK(BM_RegionCapture)->Unit(benchmark::kMillisecond);

void BM_RegionSearch700(benchmark::State& state) {
    LargeCity* city = largeCity(state);
    if (!city) {
        return;
    }
    TFormMain& main = city->main;
    quiet(main);
    TAdvancedSearch& search = main.advancedSearch();
    // 700 distinct house addresses of the map, the most a region may hold.
    std::vector<TRegionAddress> addresses;
    QSet<QString> seen;
    TAdres a;
    const TQobMapList& objects = main.Map->Objects();
    for (std::size_t i = objects.size() / 2; i < objects.size() && addresses.size() < 700; ++i) {
        main.Map->GetObjectAddress(objects[i], a);
        if (!a.House.isEmpty() && !seen.contains(a.Street + u'_' + a.House)) {
            seen.insert(a.Street + u'_' + a.House);
            addresses.emplace_back(a.Street, a.House);
        }
    }
    const TInstrument tool = main.Map->Instrument();
    search.Check_MP_region->setChecked(true);
    search.ComboBox1 = addresses;
    qint64 rows = 0;
    std::size_t k = 0;
    for (auto _ : state) {
        main.Button_MegaPoiskClick();
        rows += main.FirmLists().CatalogTable->count();
        ++k;
    }
    state.counters["addresses"] = double(addresses.size());
    state.counters["rows (mean)"] = double(rows) / double(std::max<std::size_t>(k, 1));
    search.Button2Click();
    main.Map->SetInstrument(tool);
}
BENCHMARK(BM_RegionSearch700)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
