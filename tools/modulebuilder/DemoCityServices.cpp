// The railway with its stations, metro stations, outdoor advertising sites beside the avenues,
// the places of firm logos, and the district and river labels.
#include "DemoCityLayout.h"

#include "DemoWords.h"

#include <algorithm>

namespace Demo::CityLayout {

namespace {

void addLabel(Plan& plan, int kind, const QString& text, TQobMapPoint centre, float size) {
    TQOBMapText label;
    label.Size = size;
    label.Text = text;
    label.X = centre.X - size * 0.28f * float(text.size());
    label.Y = centre.Y - size / 2;
    label.Font = 1;
    plan.Texts.push_back(label);
    MapItem item;
    item.Kind = kind;
    item.Type = cText;
    item.Layer = 8;
    item.Pen = {rgb(90, 70, 110), 0, 0, 0};
    item.Text = int(plan.Texts.size()) - 1;
    plan.add(std::move(item));
}

} // namespace

void planServices(Plan& plan, Grid& grid, Random& random) {
    // The railway runs along the southern edge of the city.
    const float railY = grid.Y.back() + 160;
    const float railX0 = grid.X.front() - 600;
    const float railX1 = grid.X.back() + 600;
    {
        MapItem rail;
        rail.Kind = Kind::Railway;
        rail.Type = cLine;
        rail.Layer = 1;
        rail.Pen = {rgb(80, 80, 80), 0, 5, kPenDoubleLine};
        for (float x = railX0; x < railX1; x += 500) {
            rail.Nodes.push_back({x, railY});
        }
        rail.Nodes.push_back({railX1, railY});
        plan.add(std::move(rail));
    }
    const QStringList& stations = Words::stationNames();
    const int stationCount = grid.nx() > 40 ? 6 : 2;
    for (int s = 0; s < stationCount; ++s) {
        const float x = railX0 + (railX1 - railX0) * float(s + 1) / float(stationCount + 1);
        MapItem station;
        station.Kind = Kind::Station;
        station.Layer = 2;
        station.Pen = {rgb(90, 40, 40), 0, 1, 0};
        station.Brush = {rgb(220, 120, 110), 0};
        station.Height = 10;
        station.Nodes = rectangle(x - 40, railY - 30, x + 40, railY - 12);
        plan.add(std::move(station));
        const QString name = stations[s % stations.size()];
        plan.Landmarks.push_back({plan.Items.back().Id,
                                  Kind::Station,
                                  name,
                                  QString::fromUtf8("Железнодорожная станция «%1»").arg(name),
                                  {x, railY - 21}});
    }

    // Metro stations under the first vertical avenue.
    int metroStreet = 0;
    for (int i = 0; i < grid.nx(); ++i) {
        if (plan.Streets[size_t(grid.VStreet[size_t(i)])].Avenue && grid.Bridge[size_t(i)]) {
            metroStreet = i;
            break;
        }
    }
    const QStringList& metro = Words::metroNames();
    int nextMetro = 0;
    const int metroStep = grid.ny() > 40 ? 8 : 2;
    for (int j = 1; j < grid.ny() && nextMetro < metro.size(); j += metroStep) {
        const float x = grid.X[size_t(metroStreet)] + grid.halfWidth(plan, false, metroStreet) + 24;
        const float y = (grid.Y[size_t(j - 1)] + grid.Y[size_t(j)]) / 2;
        if (j - 1 == grid.River) {
            continue;
        }
        MapItem station;
        station.Kind = Kind::Metro;
        station.Type = cEllipse;
        station.Layer = 3;
        station.Pen = {rgb(200, 30, 30), 0, 2, 0};
        station.Brush = {rgb(255, 255, 255), 0};
        station.Nodes = ellipseBox({x, y}, 12, 12);
        plan.add(std::move(station));
        plan.Landmarks.push_back({plan.Items.back().Id, Kind::Metro, metro[nextMetro++], {}, {x, y}});
    }

    // Advertising sites beside the avenues.
    int site = 0;
    for (int j = 0; j < grid.ny(); ++j) {
        if (!plan.Streets[size_t(grid.HStreet[size_t(j)])].Avenue) {
            continue;
        }
        const float y = grid.Y[size_t(j)] - grid.halfWidth(plan, true, j) - 3;
        for (int i = 0; i + 1 < grid.nx(); i += 2) {
            const float x = (grid.X[size_t(i)] + grid.X[size_t(i + 1)]) / 2 + float(random.range(-40, 40));
            MapItem board;
            board.Kind = Kind::AdvertisingKinds[site % 4];
            board.Layer = -63;
            board.Pen = {rgb(160, 40, 120), 0, 1, 0};
            board.Brush = {rgb(240, 150, 210), 0};
            board.Nodes = rectangle(x - 5, y - 1.5f, x + 5, y + 1.5f);
            plan.add(std::move(board));
            plan.AdSites.push_back(
                {plan.Items.back().Id, plan.Items.back().Kind, 0, -1, int(plan.Items.size()) - 1});
            ++site;
        }
    }

    // Logos stand above commercial houses; the catalogue gives each its firm and picture.
    std::vector<int> candidates;
    for (size_t h = 0; h < plan.Houses.size(); ++h) {
        if (plan.Houses[h].Commercial) {
            candidates.push_back(int(h));
        }
    }
    random.shuffle(candidates);
    const size_t logos = std::min<size_t>(candidates.size(), grid.nx() > 40 ? 600 : 12);
    for (size_t k = 0; k < logos; ++k) {
        const House& house = plan.Houses[size_t(candidates[k])];
        TQOBMapBitmap picture;
        picture.Format = kBitmapFormatBmp;
        const float w = 16;
        const float h = 10;
        const TQobMapPoint c = house.Center;
        picture.Corners[0] = {c.X - w / 2, c.Y - h / 2};
        picture.Corners[1] = {c.X + w / 2, c.Y - h / 2};
        picture.Corners[2] = {c.X + w / 2, c.Y + h / 2};
        picture.Corners[3] = {c.X - w / 2, c.Y + h / 2};
        plan.Bitmaps.push_back(picture);
        MapItem item;
        item.Kind = k % 3 == 0 ? Kind::LogoAlways : Kind::LogoSometimes;
        item.Type = cBitmap;
        item.Layer = 10;
        item.Bitmap = int(plan.Bitmaps.size()) - 1;
        plan.add(std::move(item));
        plan.Logos.push_back(
            {plan.Items.back().Id, plan.Items.back().Kind, 0, candidates[k], int(plan.Items.size()) - 1});
    }

    // District names show when the whole city is in view, the river's always.
    std::vector<std::pair<TQobMapPoint, int>> sums(plan.Districts.size(), {{0, 0}, 0});
    for (int j = 0; j < grid.ny() - 1; ++j) {
        for (int i = 0; i < grid.nx() - 1; ++i) {
            const int d = grid.District[size_t(grid.block(i, j))];
            if (d >= 0) {
                sums[size_t(d)].first.X += (grid.X[size_t(i)] + grid.X[size_t(i + 1)]) / 2;
                sums[size_t(d)].first.Y += (grid.Y[size_t(j)] + grid.Y[size_t(j + 1)]) / 2;
                ++sums[size_t(d)].second;
            }
        }
    }
    std::vector<std::pair<float, float>> spans(plan.Districts.size(), {1e30f, -1e30f});
    for (int j = 0; j < grid.ny() - 1; ++j) {
        for (int i = 0; i < grid.nx() - 1; ++i) {
            const int d = grid.District[size_t(grid.block(i, j))];
            if (d >= 0) {
                spans[size_t(d)].first = std::min(spans[size_t(d)].first, grid.X[size_t(i)]);
                spans[size_t(d)].second = std::max(spans[size_t(d)].second, grid.X[size_t(i + 1)]);
            }
        }
    }
    for (size_t d = 0; d < plan.Districts.size(); ++d) {
        const auto& [sum, n] = sums[d];
        if (n > 0) {
            // The name takes two thirds of the district's width.
            const QString name = plan.Districts[d].Name + QString::fromUtf8(" район");
            const float width = spans[d].second - spans[d].first;
            addLabel(plan, Kind::LowScale, name, {sum.X / float(n), sum.Y / float(n)},
                     width * 0.66f / (0.56f * float(name.size())));
        }
    }
    const auto river = std::find_if(plan.Landmarks.begin(), plan.Landmarks.end(),
                                    [](const Landmark& l) { return l.Kind == Kind::Water; });
    if (river == plan.Landmarks.end()) {
        return;
    }
    addLabel(plan, Kind::Label, river->Name, river->Center, grid.nx() > 40 ? 120 : 40);
}

} // namespace Demo::CityLayout
