// The railway with its stations, metro stations, outdoor advertising sites beside the avenues,
// the places of firm logos, and the district and river labels.
#include "DemoCityLayout.h"

#include "DemoWords.h"

#include <algorithm>

namespace Demo::CityLayout {

namespace {

// Each character is assumed to be about 0.56 × size wide. Shifting left by half of that per
// character, plus half the size upwards, roughly centres the text on centre. The item refers to
// the text through its index in plan.Texts.
void addLabel(Plan& plan, int kind, const QString& text, TQobMapPoint centre, float size) {
    TQOBMapText label;
    label.Size = size;
    label.Text = text;
    label.X = centre.X - size * 0.28f * float(text.size());
    label.Y = centre.Y - size / 2;
    label.Font = 1;
    plan.Texts.push_back(label);
    MapItem item = shape(kind, cText, 8, {rgb(90, 70, 110), 0, 0, 0}, {rgb(255, 255, 255), 1}, {});
    item.Text = int(plan.Texts.size()) - 1;
    plan.add(std::move(item));
}

// The railway runs along the southern edge of the city, with its stations beside it.
void addRailway(Plan& plan, const Grid& grid) {
    // The line runs 160 south of the last axis and 600 beyond both ends, with a node every 500.
    // The end point is added separately, so the line always reaches railX1.
    const float railY = grid.Y.back() + 160;
    const float railX0 = grid.X.front() - 600;
    const float railX1 = grid.X.back() + 600;
    std::vector<TQobMapPoint> line;
    for (float x = railX0; x < railX1; x += 500) {
        line.push_back({x, railY});
    }
    line.push_back({railX1, railY});
    plan.add(shape(Kind::Railway, cLine, 1, {rgb(80, 80, 80), 0, 5, kPenDoubleLine}, {}, line));
    const QStringList& stations = Words::stationNames();
    // Stations split the line evenly. With 2 stations they stand at one third and two thirds of
    // its length.
    const int stationCount = grid.nx() > 40 ? 6 : 2;
    for (int s = 0; s < stationCount; ++s) {
        const float x = railX0 + (railX1 - railX0) * float(s + 1) / float(stationCount + 1);
        MapItem station = shape(Kind::Station, cPolygon, 2, {rgb(90, 40, 40), 0, 1, 0},
                                {rgb(220, 120, 110), 0}, rectangle(x - 40, railY - 30, x + 40, railY - 12));
        station.Height = 10;
        plan.add(std::move(station));
        const QString name = stations[s % stations.size()];
        // The Id comes from the last item, the station just added. Its centre, railY - 21, is the
        // middle of the rectangle from railY - 30 to railY - 12.
        plan.Landmarks.push_back({plan.Items.back().Id,
                                  Kind::Station,
                                  name,
                                  QString::fromUtf8("Железнодорожная станция «%1»").arg(name),
                                  {x, railY - 21}});
    }
}

// Metro stations under the first vertical avenue that crosses the river.
void addMetro(Plan& plan, const Grid& grid) {
    // If no vertical avenue has a bridge, column 0 is used. In the small city the avenues at 2 and
    // 7 both cross, so column 2 is chosen.
    int street = 0;
    for (int i = 0; i < grid.nx(); ++i) {
        if (plan.Streets[size_t(grid.VStreet[size_t(i)])].Avenue && grid.Bridge[size_t(i)]) {
            street = i;
            break;
        }
    }
    const QStringList& names = Words::metroNames();
    int next = 0;
    const int step = grid.ny() > 40 ? 8 : 2;
    // There is one station per step rows, at the midpoint between two axes and 24 east of the
    // street's edge. The gap over the river is skipped, and placement stops once the names run
    // out.
    for (int j = 1; j < grid.ny() && next < names.size(); j += step) {
        if (j - 1 == grid.River) {
            continue;
        }
        const TQobMapPoint at{grid.X[size_t(street)] + grid.halfWidth(plan, false, street) + 24,
                              (grid.Y[size_t(j - 1)] + grid.Y[size_t(j)]) / 2};
        plan.add(shape(Kind::Metro, cEllipse, 3, {rgb(200, 30, 30), 0, 2, 0}, {rgb(255, 255, 255), 0},
                       ellipseBox(at, 12, 12)));
        plan.Landmarks.push_back({plan.Items.back().Id, Kind::Metro, names[next++], {}, at});
    }
}

// Advertising sites beside the avenues, above the ground where the map shows them; the catalogue
// gives each its owner. Each kind has a look of its own, so the type filter shows on the map.
void addAdvertising(Plan& plan, const Grid& grid, Random& random) {
    struct Look {
        std::uint8_t Type;
        float HalfW, HalfH;
        TColor Pen, Brush;
    };
    // Billboard, firewall, pillar and city format, in the order of the kinds.
    const Look looks[] = {{cPolygon, 5, 1.5f, rgb(160, 40, 120), rgb(240, 150, 210)},
                          {cPolygon, 7, 1, rgb(40, 70, 160), rgb(150, 180, 240)},
                          {cEllipse, 2, 2, rgb(180, 90, 20), rgb(250, 190, 120)},
                          {cPolygon, 2, 1, rgb(30, 120, 60), rgb(150, 220, 160)}};
    // site counts across all avenues, so the four kinds rotate through every site in turn.
    int site = 0;
    for (int j = 0; j < grid.ny(); ++j) {
        if (!plan.Streets[size_t(grid.HStreet[size_t(j)])].Avenue) {
            continue;
        }
        // Sites stand 3 north of the avenue's northern edge, one in every second block column,
        // within 40 of its middle.
        const float y = grid.Y[size_t(j)] - grid.halfWidth(plan, true, j) - 3;
        for (int i = 0; i + 1 < grid.nx(); i += 2) {
            const float x = (grid.X[size_t(i)] + grid.X[size_t(i + 1)]) / 2 + float(random.range(-40, 40));
            const int k = site++ % 4;
            const Look& look = looks[k];
            plan.add(shape(Kind::AdvertisingKinds[k], look.Type, 1, {look.Pen, 0, 1, 0}, {look.Brush, 0},
                           look.Type == cEllipse
                               ? ellipseBox({x, y}, look.HalfW, look.HalfH)
                               : rectangle(x - look.HalfW, y - look.HalfH, x + look.HalfW, y + look.HalfH)));
            // The last value is the item's index in plan.Items.
            plan.AdSites.push_back(
                {plan.Items.back().Id, Kind::AdvertisingKinds[k], 0, -1, int(plan.Items.size()) - 1});
        }
    }
}

// Logos stand above commercial houses; the catalogue gives each its firm and picture.
void addLogoPlaces(Plan& plan, const Grid& grid, Random& random) {
    // Only houses already in plan.Houses can get a logo, so planHouses must run first. Up to 600
    // or 12 shuffled commercial houses get a 16 × 10 picture at their centre, and every third one
    // shows always.
    std::vector<int> candidates;
    for (size_t h = 0; h < plan.Houses.size(); ++h) {
        if (plan.Houses[h].Commercial) {
            candidates.push_back(int(h));
        }
    }
    random.shuffle(candidates);
    const size_t logos = std::min<size_t>(candidates.size(), grid.nx() > 40 ? 600 : 12);
    for (size_t k = 0; k < logos; ++k) {
        const TQobMapPoint c = plan.Houses[size_t(candidates[k])].Center;
        TQOBMapBitmap picture;
        picture.Format = kBitmapFormatBmp;
        picture.Corners[0] = {c.X - 8, c.Y - 5};
        picture.Corners[1] = {c.X + 8, c.Y - 5};
        picture.Corners[2] = {c.X + 8, c.Y + 5};
        picture.Corners[3] = {c.X - 8, c.Y + 5};
        plan.Bitmaps.push_back(picture);
        const int kind = k % 3 == 0 ? Kind::LogoAlways : Kind::LogoSometimes;
        MapItem item = shape(kind, cBitmap, 10, {}, {}, {});
        item.Bitmap = int(plan.Bitmaps.size()) - 1;
        plan.add(std::move(item));
        plan.Logos.push_back({plan.Items.back().Id, kind, 0, candidates[k], int(plan.Items.size()) - 1});
    }
}

// District names show when the whole city is in view, each across two thirds of its district;
// the river's name always.
void addAreaLabels(Plan& plan, const Grid& grid) {
    // X0 and X1 start out of range so the first block sets both. SumX and SumY add up block
    // centres to find the district's centre.
    struct Extent {
        float X0 = 1e30f, X1 = -1e30f, SumX = 0, SumY = 0;
        int Blocks = 0;
    };
    std::vector<Extent> extents(plan.Districts.size());
    // River blocks have district -1 and are skipped.
    for (int j = 0; j < grid.ny() - 1; ++j) {
        for (int i = 0; i < grid.nx() - 1; ++i) {
            const int d = grid.District[size_t(grid.block(i, j))];
            if (d < 0) {
                continue;
            }
            Extent& e = extents[size_t(d)];
            e.X0 = std::min(e.X0, grid.X[size_t(i)]);
            e.X1 = std::max(e.X1, grid.X[size_t(i + 1)]);
            e.SumX += (grid.X[size_t(i)] + grid.X[size_t(i + 1)]) / 2;
            e.SumY += (grid.Y[size_t(j)] + grid.Y[size_t(j + 1)]) / 2;
            ++e.Blocks;
        }
    }
    for (size_t d = 0; d < plan.Districts.size(); ++d) {
        const Extent& e = extents[d];
        // Districts with no blocks get no label. addLabel assumes 0.56 × size per character, so
        // this size makes the name span 66% of the district width. A district 1800 wide with a
        // 10-character name gets 1188 / 5.6 ≈ 212.
        if (e.Blocks > 0) {
            const QString name = plan.Districts[d].Name + QString::fromUtf8(" район");
            addLabel(plan, Kind::LowScale, name, {e.SumX / float(e.Blocks), e.SumY / float(e.Blocks)},
                     (e.X1 - e.X0) * 0.66f / (0.56f * float(name.size())));
        }
    }
    // Uses the first Water landmark. If there is none, the river gets no label.
    const auto river = std::find_if(plan.Landmarks.begin(), plan.Landmarks.end(),
                                    [](const Landmark& l) { return l.Kind == Kind::Water; });
    if (river != plan.Landmarks.end()) {
        addLabel(plan, Kind::Label, river->Name, river->Center, grid.nx() > 40 ? 120 : 40);
    }
}

} // namespace

// Area labels need districts and blocks from planBlockUse. Logo places need the houses.
void planServices(Plan& plan, const Grid& grid, Random& random) {
    addRailway(plan, grid);
    addMetro(plan, grid);
    addAdvertising(plan, grid, random);
    addLogoPlaces(plan, grid, random);
    addAreaLabels(plan, grid);
}

} // namespace Demo::CityLayout
