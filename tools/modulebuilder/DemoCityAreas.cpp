// Large areas of the demo city: districts, court districts, the mobile coverage zone, the river,
// parks and squares with their monuments, a zoo and the picture object.
#include "DemoCityLayout.h"

#include "DemoPictures.h"
#include "DemoWords.h"

#include <algorithm>

namespace Demo::CityLayout {

namespace {

struct BlockBox {
    int I0 = 1 << 30, J0 = 1 << 30, I1 = -1, J1 = -1;
    void add(int i, int j) {
        I0 = std::min(I0, i);
        J0 = std::min(J0, j);
        I1 = std::max(I1, i);
        J1 = std::max(J1, j);
    }
};

// The block's ground inside its streets.
void inner(const Plan& plan, const Grid& grid, int i, int j, float margin, float& x0, float& y0, float& x1,
           float& y1) {
    x0 = grid.X[size_t(i)] + grid.halfWidth(plan, false, i) + margin;
    x1 = grid.X[size_t(i + 1)] - grid.halfWidth(plan, false, i + 1) - margin;
    y0 = grid.Y[size_t(j)] + grid.halfWidth(plan, true, j) + margin;
    y1 = grid.Y[size_t(j + 1)] - grid.halfWidth(plan, true, j + 1) - margin;
}

void nameCorner(Grid& grid, int i, int j, const QString& name) {
    QString& corner = grid.Corner[size_t(grid.crossing(i, j))];
    if (corner.isEmpty()) {
        corner = name;
    }
}

// A closed Bezier curve through four points of an ellipse: 3 nodes per segment and the first again.
std::vector<TQobMapPoint> closedCurve(TQobMapPoint c, float rx, float ry) {
    constexpr float k = 0.5523f; // control distance of a quarter circle
    return {{c.X + rx, c.Y}, {c.X + rx, c.Y + ry * k}, {c.X + rx * k, c.Y + ry},
            {c.X, c.Y + ry}, {c.X - rx * k, c.Y + ry}, {c.X - rx, c.Y + ry * k},
            {c.X - rx, c.Y}, {c.X - rx, c.Y - ry * k}, {c.X - rx * k, c.Y - ry},
            {c.X, c.Y - ry}, {c.X + rx * k, c.Y - ry}, {c.X + rx, c.Y - ry * k},
            {c.X + rx, c.Y}};
}

QString numbered(const QStringList& names, int& next, const QString& fallback) {
    const int k = next++;
    return k < names.size() ? names[k] : fallback.arg(k - names.size() + 2);
}

} // namespace

void planAreas(Plan& plan, const Grid& grid, Random& random) {
    // Districts first: their ids are the small numbers of the district table.
    std::vector<BlockBox> boxes(plan.Districts.size());
    for (int j = 0; j < grid.ny() - 1; ++j) {
        for (int i = 0; i < grid.nx() - 1; ++i) {
            const int d = grid.District[size_t(grid.block(i, j))];
            if (d >= 0) {
                boxes[size_t(d)].add(i, j);
            }
        }
    }
    for (size_t d = 0; d < boxes.size(); ++d) {
        const BlockBox& b = boxes[d];
        MapItem item;
        item.Kind = Kind::District;
        item.Layer = -10;
        item.Pen = {rgb(217, 255, 210), 0, 0, 0};
        item.Brush = {rgb(244, 246, 236), 0};
        item.Nodes = rectangle(grid.X[size_t(b.I0)], grid.Y[size_t(b.J0)], grid.X[size_t(b.I1 + 1)],
                               grid.Y[size_t(b.J1 + 1)]);
        plan.Districts[d].Id = plan.Items[size_t(plan.add(std::move(item)))].Id;
    }

    // Court districts cover the city in a coarser grid.
    const int cols = grid.nx() > 40 ? 4 : 2;
    const int rows = grid.ny() > 40 ? 3 : 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int i0 = c * (grid.nx() - 1) / cols;
            const int i1 = (c + 1) * (grid.nx() - 1) / cols;
            const int j0 = r * (grid.ny() - 1) / rows;
            const int j1 = (r + 1) * (grid.ny() - 1) / rows;
            MapItem item;
            item.Kind = Kind::CourtDistrict;
            item.Layer = -30;
            item.Pen = {rgb(150, 60, 170), 2, 3, 0};
            item.Brush = {rgb(250, 235, 255), 1};
            item.Nodes =
                rectangle(grid.X[size_t(i0)], grid.Y[size_t(j0)], grid.X[size_t(i1)], grid.Y[size_t(j1)]);
            plan.CourtDistricts.push_back(plan.Items[size_t(plan.add(std::move(item)))].Id);
        }
    }

    // The mobile coverage zone: a ring of good reception round the centre and one to the east.
    const TQobMapPoint middle{(grid.X.front() + grid.X.back()) / 2, (grid.Y.front() + grid.Y.back()) / 2};
    const float w = grid.X.back() - grid.X.front();
    const float h = grid.Y.back() - grid.Y.front();
    for (int zone = 0; zone < 2; ++zone) {
        MapItem item;
        item.Kind = Kind::Coverage;
        item.Layer = -5;
        item.Alpha = 150;
        item.Pen = {rgb(90, 130, 230), 0, 0, 0};
        item.Brush = {rgb(150, 180, 250), 7};
        const TQobMapPoint c = zone == 0 ? middle : TQobMapPoint{middle.X + w * 0.32f, middle.Y - h * 0.2f};
        item.Nodes = roundShape(c, w * (zone == 0 ? 0.38f : 0.18f), h * (zone == 0 ? 0.36f : 0.16f), 32,
                                random, 0.08f);
        plan.add(std::move(item));
    }
}

void planLandmarks(Plan& plan, Grid& grid, Random& random) {
    // The river between the two halves of the city.
    {
        const float top = grid.Y[size_t(grid.River)] + grid.halfWidth(plan, true, grid.River) + 40;
        const float bottom = grid.Y[size_t(grid.River + 1)] - grid.halfWidth(plan, true, grid.River + 1) - 40;
        const float x0 = grid.X.front() - 800;
        const float x1 = grid.X.back() + 800;
        MapItem item;
        item.Kind = Kind::Water;
        item.Layer = -8;
        item.Pen = {rgb(110, 160, 215), 0, 1, 0};
        item.Brush = {rgb(165, 205, 240), 0};
        for (float x = x0; x < x1; x += 120) {
            item.Nodes.push_back({x, top + float(random.range(0, 25))});
        }
        item.Nodes.push_back({x1, top});
        for (float x = x1; x > x0; x -= 120) {
            item.Nodes.push_back({x, bottom - float(random.range(0, 25))});
        }
        item.Nodes.push_back({x0, bottom});
        plan.add(std::move(item));
        plan.Landmarks.push_back({plan.Items.back().Id,
                                  Kind::Water,
                                  QString::fromUtf8("река Енисей"),
                                  {},
                                  {(x0 + x1) / 2, (top + bottom) / 2}});
    }

    int nextPark = 0;
    int nextSquare = 0;
    int nextMonument = 0;
    bool havePicture = false;
    bool haveZoo = false;
    for (int j = 0; j < grid.ny() - 1; ++j) {
        for (int i = 0; i < grid.nx() - 1; ++i) {
            const BlockUse use = grid.Use[size_t(grid.block(i, j))];
            if (use != BlockUse::Park && use != BlockUse::Square) {
                continue;
            }
            float x0, y0, x1, y1;
            inner(plan, grid, i, j, 4, x0, y0, x1, y1);
            const TQobMapPoint centre{(x0 + x1) / 2, (y0 + y1) / 2};
            MapItem area;
            area.Nodes = rectangle(x0, y0, x1, y1);
            area.Pen = {rgb(120, 170, 100), 0, 0, 0};
            if (use == BlockUse::Park) {
                const QString name = numbered(Words::parkNames(), nextPark, QString::fromUtf8("Сквер № %1"));
                area.Kind = Kind::Park;
                area.Layer = -3;
                area.Brush = {rgb(185, 225, 165), 0};
                plan.add(std::move(area));
                plan.Landmarks.push_back(
                    {plan.Items.back().Id, Kind::Park, name,
                     name + QString::fromUtf8(": аллеи, детская площадка, летняя эстрада."), centre});
                nameCorner(grid, i, j, name);
                // A pond drawn as a closed curve, a path through the park and a fountain.
                MapItem pond;
                pond.Kind = Kind::Water;
                pond.Type = cBezierFill;
                pond.Layer = -2;
                pond.Pen = {rgb(110, 160, 215), 0, 0, 0};
                pond.Brush = {rgb(165, 205, 240), 0};
                pond.Nodes = closedCurve({centre.X - (x1 - x0) / 5, centre.Y}, (x1 - x0) / 8, (y1 - y0) / 10);
                plan.add(std::move(pond));
                MapItem path;
                path.Kind = Kind::Green;
                path.Type = cBezier;
                path.Layer = -2;
                path.Pen = {rgb(205, 190, 150), 0, 3, 0};
                path.Nodes = {{x0, y1 - 10},
                              {centre.X - 20, centre.Y + 40},
                              {centre.X + 20, centre.Y - 40},
                              {x1, y0 + 10}};
                plan.add(std::move(path));
                MapItem fountain;
                fountain.Kind = 59;
                fountain.Type = cPixel;
                fountain.Layer = 1;
                fountain.Pen = {rgb(60, 120, 220), 0, 6, 0};
                fountain.Nodes = {{centre.X, centre.Y + (y1 - y0) / 4}};
                plan.add(std::move(fountain));
                if (!haveZoo && nextPark == 2) {
                    haveZoo = true;
                    MapItem zoo;
                    zoo.Kind = Kind::Zoo;
                    zoo.Layer = -1;
                    zoo.Pen = {rgb(150, 110, 60), 1, 1, 0};
                    zoo.Brush = {rgb(220, 240, 190), 0};
                    zoo.Nodes = rectangle(centre.X, y0 + 10, x1 - 10, y1 - 10);
                    plan.add(std::move(zoo));
                    plan.Landmarks.push_back(
                        {plan.Items.back().Id, Kind::Zoo, QString::fromUtf8("Зоопарк"),
                         QString::fromUtf8("Зоопарк: медведи, рыси, олени, маралы и птицы Сибири. "
                                           "Открыт ежедневно с 10 до 20 часов."),
                         centre});
                }
                if (!havePicture) {
                    havePicture = true;
                    TQOBMapBitmap picture;
                    picture.Format = kBitmapFormatJpeg;
                    picture.Image = Pictures::parkPhoto(320, 200, random);
                    const float pw = std::min(80.f, (x1 - x0) / 3);
                    const float ph = pw * 200 / 320;
                    const float px = centre.X + 8;
                    const float py = centre.Y - ph / 2;
                    picture.Corners[0] = {px, py};
                    picture.Corners[1] = {px + pw, py};
                    picture.Corners[2] = {px + pw, py + ph};
                    picture.Corners[3] = {px, py + ph};
                    plan.Bitmaps.push_back(picture);
                    MapItem item;
                    item.Kind = Kind::Green;
                    item.Type = cBitmap;
                    item.Layer = 2;
                    item.Bitmap = int(plan.Bitmaps.size()) - 1;
                    plan.add(std::move(item));
                }
                continue;
            }
            const QString name =
                numbered(Words::squareNames(), nextSquare, QString::fromUtf8("Площадь № %1"));
            area.Kind = Kind::Square;
            area.Layer = -3;
            area.Pen = {rgb(170, 170, 160), 0, 0, 0};
            area.Brush = {rgb(228, 226, 220), 0};
            TAdres address;
            address.Town = name;
            area.Address = plan.addAddress(address);
            plan.add(std::move(area));
            plan.Landmarks.push_back({plan.Items.back().Id, Kind::Square, name,
                                      QString::fromUtf8("Место городских праздников, ярмарок и концертов."),
                                      centre});
            nameCorner(grid, i, j, name);
            const QString monument =
                numbered(Words::monumentNames(), nextMonument, QString::fromUtf8("Памятный знак № %1"));
            // The monument is a group: a plinth and the figure on it.
            MapItem plinth;
            plinth.Kind = Kind::Monument;
            plinth.Layer = 1;
            plinth.Pen = {rgb(90, 80, 70), 0, 1, 0};
            plinth.Brush = {rgb(180, 170, 160), 0};
            plinth.Height = 2;
            plinth.Nodes = roundShape(centre, 9, 9, 8, random, 0);
            MapItem figure;
            figure.Kind = Kind::Monument;
            figure.Type = cEllipse;
            figure.Layer = 1;
            figure.Pen = {rgb(60, 50, 40), 0, 1, 0};
            figure.Brush = {rgb(140, 110, 80), 0};
            figure.Height = 12;
            figure.Nodes = ellipseBox(centre, 3, 3);
            MapItem item;
            item.Kind = Kind::Monument;
            item.Type = cGroup;
            item.Layer = 1;
            item.Id = plan.takeId();
            plinth.Id = plan.takeId();
            figure.Id = plan.takeId();
            item.Children = {std::move(plinth), std::move(figure)};
            plan.add(std::move(item));
            plan.Landmarks.push_back(
                {plan.Items.back().Id, Kind::Monument, monument,
                 monument + QString::fromUtf8(", открыт в %1 году.").arg(random.range(1950, 2015)), centre});
        }
    }
}

} // namespace Demo::CityLayout
