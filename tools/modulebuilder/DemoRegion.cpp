// The demo region: districts, settlements with their markers, outlines and labels, roads, the
// river, a railway with stations, coverage zones and logos; and its catalogue with settlements,
// stations, intercity bus and train timetables and a few regional firms.
#include "DemoPlanner.h"

#include "DemoCatalogParts.h"
#include "DemoCityLayout.h"
#include "DemoPictures.h"
#include "DemoWords.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <set>

namespace Demo {

using CityLayout::ellipseBox;
using CityLayout::rectangle;
using CityLayout::rgb;
using CityLayout::roundShape;
using CityLayout::shape;

namespace {

constexpr float kWidth = 800000;
constexpr float kHeight = 1200000;
constexpr int kColumns = 4;
constexpr int kRows = 5;

struct Settlement {
    QString Name;
    QString District;
    TQobMapPoint At;
    float Radius = 0;
    std::int32_t Marker = 0;  // kind 67, the timetable's settlement id
    std::int32_t Outline = 0; // kind 75
    int Population = 0;       // thousands
};

float distance(TQobMapPoint a, TQobMapPoint b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// Label sizes in metres: settlement names of the overview (towns, villages), the settlements'
// own names once zoomed in, and district names.
constexpr float kOverviewTown = 11000;
constexpr float kOverviewVillage = 6000;
constexpr float kCloseTown = 3000;
constexpr float kCloseVillage = 2000;
constexpr float kDistrictSize = 10000;
// A letter's width and a line's height against the size, generous for any of the map's fonts.
constexpr float kLetter = 0.56f;
constexpr float kLine = 1.3f;

struct Box {
    float X0, Y0, X1, Y1;
    bool overlaps(const Box& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
};

Box textBox(const QString& text, float x, float y, float size) {
    return {x, y, x + size * kLetter * float(text.size()), y + size * kLine};
}

// The labels placed so far on the two layers of the region map: the overview below the layer
// switch and the close view above it; a district name shows on both.
class LabelRoom {
public:
    enum Layer { Overview = 1, Close = 2, Both = 3 };

    void take(Layer layer, const Box& box) {
        for (const int l : {0, 1}) {
            if (layer & (1 << l)) {
                taken_[l].push_back(box);
            }
        }
    }
    bool free(Layer layer, const Box& box) const {
        for (const int l : {0, 1}) {
            if (layer & (1 << l)) {
                for (const Box& b : taken_[l]) {
                    if (b.overlaps(box)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }
    // The first free top-left corner of the candidates (each the text's centre), else the first.
    TQOBMapText place(Layer layer, const QString& text, const std::vector<TQobMapPoint>& centres,
                      float size) {
        const float w = size * kLetter * float(text.size());
        const float h = size * kLine;
        TQobMapPoint chosen = centres.front();
        for (const TQobMapPoint& c : centres) {
            if (free(layer, textBox(text, c.X - w / 2, c.Y - h / 2, size))) {
                chosen = c;
                break;
            }
        }
        TQOBMapText label;
        label.Size = size;
        label.Text = text;
        label.X = chosen.X - w / 2;
        label.Y = chosen.Y - h / 2;
        take(layer, textBox(text, label.X, label.Y, size));
        return label;
    }

private:
    std::vector<Box> taken_[2];
};

MapItem labelItem(Plan& plan, int kind, const TQOBMapText& label, TColor colour) {
    plan.Texts.push_back(label);
    MapItem item = shape(kind, cText, 8, {colour, 0, 0, 0}, {rgb(255, 255, 255), 1}, {});
    item.Text = int(plan.Texts.size()) - 1;
    return item;
}

// Centres for a name beside a round mark of radius r: east, west, north, south, then the
// corners, each clear of the mark.
std::vector<TQobMapPoint> besideMark(const QString& text, TQobMapPoint at, float r, float size) {
    const float w = size * kLetter * float(text.size());
    const float h = size * kLine;
    const float gap = r + size * 0.3f;
    return {{at.X + gap + w / 2, at.Y},     {at.X - gap - w / 2, at.Y},     {at.X, at.Y - gap - h / 2},
            {at.X, at.Y + gap + h / 2},     {at.X + gap + w / 2, at.Y - h}, {at.X + gap + w / 2, at.Y + h},
            {at.X - gap - w / 2, at.Y - h}, {at.X - gap - w / 2, at.Y + h}};
}

QString districtAt(TQobMapPoint p) {
    const int c = std::clamp(int(p.X / (kWidth / kColumns)), 0, kColumns - 1);
    const int r = std::clamp(int(p.Y / (kHeight / kRows)), 0, kRows - 1);
    const QStringList& names = Words::regionDistrictNames();
    return names[(r * kColumns + c) % names.size()];
}

// Districts carry their name as the town of their address.
void addDistricts(Plan& plan) {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            MapItem item = shape(Kind::District, cPolygon, -10, {rgb(217, 255, 210), 0, 0, 0},
                                 {rgb(240 - 6 * ((r + c) % 3), 244, 232), 0},
                                 rectangle(kWidth * c / kColumns, kHeight * r / kRows,
                                           kWidth * (c + 1) / kColumns, kHeight * (r + 1) / kRows));
            TAdres address;
            address.Town = districtAt(item.Nodes[0]);
            item.Address = plan.addAddress(address);
            plan.add(std::move(item));
            plan.Districts.push_back({plan.Items.back().Id, address.Town});
        }
    }
    std::vector<TQobMapPoint> river;
    for (float y = 0; y <= kHeight; y += 40000) {
        river.push_back({kWidth * 0.45f + float(std::sin(y / 90000.0) * 30000), y});
    }
    plan.add(shape(Kind::Water, cLine, -5, {rgb(110, 160, 215), 0, 1500, 0}, {}, river));
}

// The city near the middle, the other settlements spread at least 30 km apart.
std::vector<Settlement> placeSettlements(const Options& options, Random& random) {
    std::vector<Settlement> list;
    list.push_back({options.CityName,
                    districtAt({kWidth * 0.47f, kHeight * 0.55f}),
                    {kWidth * 0.47f, kHeight * 0.55f},
                    12000,
                    0,
                    0,
                    1090});
    for (const QString& name : Words::settlementNames()) {
        Settlement s;
        s.Name = name;
        bool placed = false;
        for (int tries = 0; tries < 50 && !placed; ++tries) {
            s.At = {float(random.uniform(20000, kWidth - 20000)),
                    float(random.uniform(20000, kHeight - 20000))};
            placed = std::all_of(list.begin(), list.end(),
                                 [&](const Settlement& o) { return distance(o.At, s.At) > 30000; });
        }
        s.District = districtAt(s.At);
        s.Population = random.chance(0.2) ? random.range(20, 120) : random.range(1, 15);
        s.Radius = 1500 + 120 * float(s.Population);
        list.push_back(s);
    }
    return list;
}

// Each settlement: its outline (kind 75) with its name shown when zoomed in (kind 68), and its
// marker grouped with its name for the overview (kind 67). Outline, marker and group carry the
// name as town and, with the district in brackets, as street.
void addSettlement(Plan& plan, Settlement& s, LabelRoom& room, Random& random) {
    TAdres address;
    address.Town = s.Name;
    address.Street = s.Name + QStringLiteral(" (") + s.District + u')';
    MapItem outline =
        shape(Kind::Settlement, cPolygon, -2, {rgb(150, 120, 100), 0, 0, 0}, {rgb(245, 215, 190), 0},
              roundShape(s.At, s.Radius, s.Radius * 0.8f, 12, random, 0.2f));
    outline.Address = plan.addAddress(address);
    s.Outline = plan.Items[size_t(plan.add(std::move(outline)))].Id;
    const bool town = s.Population > 15;
    const float r = town ? 4500 : 2800;
    MapItem group = shape(Kind::LowScale, cGroup, 3, {}, {}, {});
    group.Id = plan.takeId();
    group.Address = plan.addAddress(address);
    MapItem marker = shape(Kind::LowScale, cEllipse, 3, {rgb(120, 40, 40), 0, 0, 0},
                           {town ? rgb(220, 60, 50) : rgb(255, 255, 255), 0}, ellipseBox(s.At, r, r));
    marker.Id = plan.takeId();
    marker.Address = plan.addAddress(address);
    const float overview = town ? kOverviewTown : kOverviewVillage;
    MapItem name =
        labelItem(plan, Kind::LowScale,
                  room.place(LabelRoom::Overview, s.Name, besideMark(s.Name, s.At, r, overview), overview),
                  town ? rgb(60, 30, 30) : rgb(80, 70, 70));
    name.Id = plan.takeId();
    group.Children = {std::move(marker), std::move(name)};
    s.Marker = plan.Items[size_t(plan.add(std::move(group)))].Id;
    plan.Landmarks.push_back({s.Marker, Kind::LowScale, s.Name, QString::number(s.Population), s.At});
    plan.Landmarks.push_back({s.Outline, Kind::Settlement, s.Name,
                              QString::fromUtf8("Население около %1 тыс. человек.").arg(s.Population), s.At});
    // Zoomed in, the name stands below the station, in the settlement or beside it.
    const float close = town ? kCloseTown : kCloseVillage;
    std::vector<TQobMapPoint> centres{{s.At.X, s.At.Y + close}};
    for (const TQobMapPoint& c : besideMark(s.Name, s.At, s.Radius, close)) {
        centres.push_back(c);
    }
    plan.add(labelItem(plan, Kind::HighScale, room.place(LabelRoom::Close, s.Name, centres, close),
                       rgb(50, 50, 50)));
}

// District names, in both views, where no settlement's name is: the free point of a grid over
// the district nearest to its middle.
void addDistrictNames(Plan& plan, LabelRoom& room) {
    for (const District& d : plan.Districts) {
        const MapItem& item = *std::find_if(plan.Items.begin(), plan.Items.end(),
                                            [&](const MapItem& i) { return i.Id == d.Id; });
        const TQobMapPoint a = item.Nodes[0];
        const TQobMapPoint b = item.Nodes[2];
        const TQobMapPoint middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
        std::vector<TQobMapPoint> centres;
        for (int r = 1; r < 8; ++r) {
            for (int c = 1; c < 6; ++c) {
                centres.push_back({a.X + (b.X - a.X) * float(c) / 6, a.Y + (b.Y - a.Y) * float(r) / 8});
            }
        }
        std::stable_sort(centres.begin(), centres.end(), [&](TQobMapPoint p, TQobMapPoint q) {
            return std::hypot(p.X - middle.X, p.Y - middle.Y) < std::hypot(q.X - middle.X, q.Y - middle.Y);
        });
        centres.insert(centres.begin(), middle);
        TQOBMapText label = room.place(LabelRoom::Both, d.Name, centres, kDistrictSize);
        label.Font = 1;
        // District names are plain labels: kind 67 is the region's settlements.
        plan.add(labelItem(plan, Kind::Label, label, rgb(110, 90, 130)));
    }
}

// Roads from every settlement to its two nearest neighbours.
void addRoads(Plan& plan, const std::vector<Settlement>& settlements) {
    std::set<std::pair<size_t, size_t>> roads;
    for (size_t a = 0; a < settlements.size(); ++a) {
        std::vector<size_t> order;
        for (size_t b = 0; b < settlements.size(); ++b) {
            if (b != a) {
                order.push_back(b);
            }
        }
        std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
            return distance(settlements[a].At, settlements[x].At) <
                   distance(settlements[a].At, settlements[y].At);
        });
        for (size_t k = 0; k < 2 && k < order.size(); ++k) {
            if (roads.insert(std::minmax(a, order[k])).second) {
                plan.add(shape(Kind::Road, cLine, -1, {rgb(230, 150, 60), 0, 400, 0}, {},
                               {settlements[a].At, settlements[order[k]].At}));
            }
        }
    }
}

// The railway runs west to east through the settlements near the city's latitude; a station
// (named by its address's street, with no town) at each.
void addRailway(Plan& plan, const std::vector<Settlement>& settlements) {
    std::vector<size_t> line;
    for (size_t k = 0; k < settlements.size(); ++k) {
        if (std::abs(settlements[k].At.Y - settlements[0].At.Y) < 90000) {
            line.push_back(k);
        }
    }
    std::sort(line.begin(), line.end(),
              [&](size_t a, size_t b) { return settlements[a].At.X < settlements[b].At.X; });
    if (line.size() < 2) {
        return;
    }
    std::vector<TQobMapPoint> track;
    for (const size_t k : line) {
        track.push_back(settlements[k].At);
    }
    plan.add(shape(Kind::Railway, cLine, 1, {rgb(70, 70, 70), 0, 600, kPenDoubleLine}, {}, track));
    const QStringList& names = Words::regionStationNames();
    int next = 1;
    for (const size_t k : line) {
        const Settlement& s = settlements[k];
        // The city's station keeps the first name.
        const QString name = k == 0 ? names.front() : names[next++ % names.size()];
        MapItem station =
            shape(Kind::Station, cPolygon, 4, {rgb(90, 40, 40), 0, 0, 0}, {rgb(220, 120, 110), 0},
                  rectangle(s.At.X - 1800, s.At.Y - 2600, s.At.X + 1800, s.At.Y - 1000));
        TAdres address;
        address.Street = name;
        station.Address = plan.addAddress(address);
        plan.add(std::move(station));
        plan.Landmarks.push_back({plan.Items.back().Id, Kind::Station, name, s.Name, s.At});
    }
}

// Coverage zones round some settlements, and logos beside others for the catalogue's firms.
void addCoverageAndLogos(Plan& plan, const std::vector<Settlement>& settlements, Random& random) {
    for (int z = 0; z < 6; ++z) {
        const Settlement& s = settlements[size_t(z * 7) % settlements.size()];
        MapItem zone =
            shape(Kind::Coverage, cPolygon, -4, {rgb(90, 130, 230), 0, 0, 0}, {rgb(150, 180, 250), 7},
                  roundShape(s.At, 40000 + 8000 * float(z), 35000 + 6000 * float(z), 24, random, 0.1f));
        zone.Alpha = 150;
        plan.add(std::move(zone));
    }
    for (int l = 0; l < 5; ++l) {
        const TQobMapPoint at = settlements[size_t(l * 5 + 2) % settlements.size()].At;
        TQOBMapBitmap picture;
        picture.Format = kBitmapFormatBmp;
        picture.Corners[0] = {at.X + 3000, at.Y - 3000};
        picture.Corners[1] = {at.X + 9000, at.Y - 3000};
        picture.Corners[2] = {at.X + 9000, at.Y + 750};
        picture.Corners[3] = {at.X + 3000, at.Y + 750};
        plan.Bitmaps.push_back(picture);
        MapItem item = shape(Kind::LogoAlways, cBitmap, 10, {}, {}, {});
        item.Bitmap = int(plan.Bitmaps.size()) - 1;
        plan.add(std::move(item));
        plan.Logos.push_back({plan.Items.back().Id, Kind::LogoAlways, 0, -1, int(plan.Items.size()) - 1});
    }
}

// The settlements of a region plan, in the order of their markers; the city is the first.
std::vector<Settlement> settlementsOf(const Plan& plan) {
    std::vector<Settlement> list;
    for (const Landmark& l : plan.Landmarks) {
        if (l.Kind == Kind::LowScale) {
            Settlement s;
            s.Name = l.Name;
            s.Marker = l.Id;
            s.At = l.Center;
            s.Population = l.Info.toInt();
            list.push_back(s);
        }
        if (l.Kind == Kind::Settlement && !list.empty()) {
            list.back().Outline = l.Id;
        }
    }
    return list;
}

} // namespace

Plan planRegion(const Options& options) {
    Plan plan;
    plan.Name = options.RegionName;
    plan.Region = true;
    Random random(options.Seed ^ 0x5E610ULL);
    addDistricts(plan);
    std::vector<Settlement> settlements = placeSettlements(options, random);
    // Every mark is taken before any name is placed, so that no name covers a settlement.
    LabelRoom room;
    for (const Settlement& s : settlements) {
        const float r = s.Population > 15 ? 4500 : 2800;
        room.take(LabelRoom::Overview, {s.At.X - r, s.At.Y - r, s.At.X + r, s.At.Y + r});
    }
    // Towns choose their places first.
    std::vector<size_t> order(settlements.size());
    for (size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return settlements[a].Population > settlements[b].Population;
    });
    for (const size_t k : order) {
        addSettlement(plan, settlements[k], room, random);
    }
    addRoads(plan, settlements);
    addRailway(plan, settlements);
    addCoverageAndLogos(plan, settlements, random);
    addDistrictNames(plan, room);
    return plan;
}

namespace {

// Resorts, tourist bases and farms in the settlements, each with a page; the logos are theirs.
void planRegionFirms(Catalogue& data, Plan& region, const std::vector<Settlement>& settlements,
                     const Options& options, Random& random) {
    const Rubric* hotels = CatalogParts::rubricNamed(data, QString::fromUtf8("Гостиницы"));
    const QStringList& nouns = Words::regionFirmNouns();
    for (int k = 0; k < 30 && hotels && settlements.size() > 1; ++k) {
        const Settlement& s = settlements[size_t(1 + k % (int(settlements.size()) - 1))];
        Firm firm = CatalogParts::makeFirm(k + 1, *hotels, k + 1, options, random);
        firm.Name = nouns[k % nouns.size()] + QString::fromUtf8(" «") + random.pick(Words::brandWords()) +
                    QString::fromUtf8("»");
        firm.Keywords = QString::fromUtf8("отдых, проживание, экскурсии, рыбалка, баня");
        firm.Page = Pictures::page(firm.Name, {firm.Keywords, s.Name});
        firm.Chmbool = true;
        FirmAddress a;
        a.House = s.Outline;
        a.Ulica = s.Name;
        a.Dom = QString::number(random.range(1, 60));
        a.Phone = QStringLiteral("(39133)") + QString::number(random.range(20000, 99999));
        firm.Addresses.push_back(a);
        data.Firms.push_back(firm);
    }
    for (size_t l = 0; l < region.Logos.size() && !data.Firms.empty(); ++l) {
        FirmObject& logo = region.Logos[l];
        const Firm& firm = data.Firms[l % data.Firms.size()];
        logo.Firm = firm.Id;
        region.Bitmaps[size_t(region.Items[size_t(logo.Item)].Bitmap)].Image =
            Pictures::logoBmp(firm.Name.section(QString::fromUtf8("«"), 1), QColor(40, 110, 60));
        data.Logos.push_back({logo.Id, firm.Id});
    }
}

// Intercity buses from the city to every other settlement and back, stopping at the settlements
// near the straight way.
void planBusRuns(Catalogue& data, const std::vector<Settlement>& settlements, Random& random) {
    static const char* const days[] = {"1,2,3,4,5,6,7", "1,2,3,4,5", "1,3,5", "2,4,6", "6,7", "5,7"};
    int runId = 0;
    const Settlement& from = settlements[0];
    for (int k = 1; k < int(settlements.size()) && runId < 40; k += 2) {
        const Settlement& to = settlements[size_t(k)];
        std::vector<const Settlement*> via;
        for (const Settlement& s : settlements) {
            if (&s != &from && &s != &to &&
                distance(from.At, s.At) + distance(s.At, to.At) - distance(from.At, to.At) < 20000) {
                via.push_back(&s);
            }
        }
        std::sort(via.begin(), via.end(), [&](const Settlement* a, const Settlement* b) {
            return distance(from.At, a->At) < distance(from.At, b->At);
        });
        const QString number = QString::number(100 + k * 3);
        const QString runDays = QString::fromUtf8(random.pick(days));
        const int minutes = int(distance(from.At, to.At) / 1000.0f * 1.2f) + 20;
        for (const bool back : {false, true}) {
            BusRun run;
            run.Id = ++runId;
            run.Nomer = number;
            run.From = back ? to.Name : from.Name;
            run.To = back ? from.Name : to.Name;
            run.Days = runDays;
            const QTime departure(random.range(6, 17), random.chance(0.5) ? 0 : 30);
            run.Departure = departure.toString(QStringLiteral("hh:mm"));
            run.Arrival = departure.addSecs(minutes * 60).toString(QStringLiteral("hh:mm"));
            run.Stops.push_back(back ? to.Marker : from.Marker);
            for (size_t v = 0; v < via.size(); ++v) {
                run.Stops.push_back(via[back ? via.size() - 1 - v : v]->Marker);
            }
            run.Stops.push_back(back ? from.Marker : to.Marker);
            data.BusRuns.push_back(run);
        }
    }
}

// Suburban trains along the railway, both ways, with the time at every station.
void planTrainRuns(Catalogue& data, Random& random) {
    const std::vector<IdText>& stations = data.Stations;
    for (int t = 0; t < 8 && stations.size() >= 2; ++t) {
        const bool back = t % 2 == 1;
        TrainRun run;
        run.Id = t + 1;
        run.Nomer = QString::number(6300 + t * 2 + (back ? 1 : 0));
        run.From = back ? stations.back().Text : stations.front().Text;
        run.To = back ? stations.front().Text : stations.back().Text;
        QTime time(5 + t * 2, random.chance(0.5) ? 10 : 40);
        run.Departure = time.toString(QStringLiteral("hh:mm"));
        run.Days = QString::fromUtf8(t < 4 ? "1,2,3,4,5,6,7" : "6,7");
        for (size_t k = 0; k < stations.size(); ++k) {
            const IdText& s = stations[back ? stations.size() - 1 - k : k];
            run.Stops.push_back({s.Id, time.toString(QStringLiteral("hh:mm"))});
            time = time.addSecs(60 * random.range(12, 35));
        }
        data.TrainRuns.push_back(run);
    }
    data.TrainTable = true;
}

} // namespace

Catalogue planRegionCatalogue(Plan& region, const Options& options) {
    Catalogue data;
    Random random(options.Seed ^ 0x5E6CA7ULL);
    CatalogParts::planRubrics(data);
    const std::vector<Settlement> settlements = settlementsOf(region);
    for (const District& d : region.Districts) {
        data.Districts.push_back({d.Id, d.Name});
    }
    for (const Settlement& s : settlements) {
        data.Settlements.push_back({s.Marker, s.Name});
    }
    for (const Landmark& l : region.Landmarks) {
        if (l.Kind == Kind::Settlement) {
            data.HouseInfo.push_back({l.Id, l.Info});
        } else if (l.Kind == Kind::Station) {
            data.Stations.push_back({l.Id, l.Name});
            data.Landmarks.push_back({l.Id, l.Name});
        }
    }
    planRegionFirms(data, region, settlements, options, random);
    planBusRuns(data, settlements, random);
    planTrainRuns(data, random);
    Random bannerRandom = random.fork(1);
    CatalogParts::planBanners(data, options, bannerRandom);
    CatalogParts::planTips(data);
    return data;
}

} // namespace Demo
