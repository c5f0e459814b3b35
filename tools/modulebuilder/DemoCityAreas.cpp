// Large areas of the demo city: districts, court districts, the mobile coverage zone, the river,
// parks and squares with their monuments, a zoo and the picture object.
#include "DemoCityLayout.h"

#include "DemoPictures.h"
#include "DemoWords.h"

#include <algorithm>

namespace Demo::CityLayout {

namespace {

// Bounds of a set of blocks as index ranges. It starts inverted (huge minimums, maximums of -1),
// so the first add sets all four values.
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
    // The ground between the street edges, shrunk by margin on each side. With X[i] = 0, half
    // width 6, margin 4, X[i+1] = 100 and half width 6 there, x runs from 10 to 90.
    x0 = grid.X[size_t(i)] + grid.halfWidth(plan, false, i) + margin;
    x1 = grid.X[size_t(i + 1)] - grid.halfWidth(plan, false, i + 1) - margin;
    y0 = grid.Y[size_t(j)] + grid.halfWidth(plan, true, j) + margin;
    y1 = grid.Y[size_t(j + 1)] - grid.halfWidth(plan, true, j + 1) - margin;
}

void nameCorner(Grid& grid, int i, int j, const QString& name) {
    // The first name given to a crossing is kept, and later calls for it do nothing.
    QString& corner = grid.Corner[size_t(grid.crossing(i, j))];
    if (corner.isEmpty()) {
        corner = name;
    }
}

// A closed Bezier curve through four points of an ellipse: 3 nodes per segment and the first again.
std::vector<TQobMapPoint> closedCurve(TQobMapPoint c, float rx, float ry) {
    // The ring runs anticlockwise from the rightmost point through top, left and bottom. Its 13
    // points are the start, three per quarter and the start again.
    constexpr float k = 0.5523f; // control distance of a quarter circle
    return {{c.X + rx, c.Y}, {c.X + rx, c.Y + ry * k}, {c.X + rx * k, c.Y + ry},
            {c.X, c.Y + ry}, {c.X - rx * k, c.Y + ry}, {c.X - rx, c.Y + ry * k},
            {c.X - rx, c.Y}, {c.X - rx, c.Y - ry * k}, {c.X - rx * k, c.Y - ry},
            {c.X, c.Y - ry}, {c.X + rx * k, c.Y - ry}, {c.X + rx, c.Y - ry * k},
            {c.X + rx, c.Y}};
}

// Takes names from the list in turn, then falls back to the numbered pattern, counting from 2.
// With three names, the fourth call (k = 3) gives fallback.arg(2), and the fifth gives arg(3).
// next always advances.
QString numbered(const QStringList& names, int& next, const QString& fallback) {
    const int k = next++;
    return k < names.size() ? names[k] : fallback.arg(k - names.size() + 2);
}

} // namespace

// Draws districts, then court districts, then the two coverage zones. Each district is one
// rectangle over the bounding box of its blocks, and its Id is set to the map item's id. Blocks
// with a district below 0 belong to none.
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
        // The second zone's centre lies 0.32 of the width along X and 0.2 of the height back along
        // Y from the middle, with radii roughly half those of the first.
        const TQobMapPoint c = zone == 0 ? middle : TQobMapPoint{middle.X + w * 0.32f, middle.Y - h * 0.2f};
        item.Nodes = roundShape(c, w * (zone == 0 ? 0.38f : 0.18f), h * (zone == 0 ? 0.36f : 0.16f), 32,
                                random, 0.08f);
        plan.add(std::move(item));
    }
}

namespace {

struct Box {
    float X0, Y0, X1, Y1;
    TQobMapPoint centre() const { return {(X0 + X1) / 2, (Y0 + Y1) / 2}; }
    float width() const { return X1 - X0; }
    float height() const { return Y1 - Y0; }
};

void addRiver(Plan& plan, const Grid& grid, Random& random) {
    // The water lies between the two grid lines at River and River+1, 40 m inside each street's
    // edge.
    const float top = grid.Y[size_t(grid.River)] + grid.halfWidth(plan, true, grid.River) + 40;
    const float bottom = grid.Y[size_t(grid.River + 1)] - grid.halfWidth(plan, true, grid.River + 1) - 40;
    // Extends 800 m past the grid on both ends, so the river runs off the city's sides.
    const float x0 = grid.X.front() - 800;
    const float x1 = grid.X.back() + 800;
    std::vector<TQobMapPoint> banks;
    // The top bank goes left to right in 120 m steps, and the bottom bank comes back right to
    // left, so the points form one polygon outline. Jitter of 0 to 25 m pushes each bank point
    // toward the middle of the water. The end points carry no jitter.
    for (float x = x0; x < x1; x += 120) {
        banks.push_back({x, top + float(random.range(0, 25))});
    }
    banks.push_back({x1, top});
    for (float x = x1; x > x0; x -= 120) {
        banks.push_back({x, bottom - float(random.range(0, 25))});
    }
    banks.push_back({x0, bottom});
    plan.add(shape(Kind::Water, cPolygon, -8, {rgb(110, 160, 215), 0, 1, 0}, {rgb(165, 205, 240), 0}, banks));
    // The landmark is tied to the item just added through Items.back(), so nothing may be added in
    // between.
    plan.Landmarks.push_back({plan.Items.back().Id,
                              Kind::Water,
                              QString::fromUtf8("река Енисей"),
                              {},
                              {(x0 + x1) / 2, (top + bottom) / 2}});
}

// A pond drawn as a closed curve, a path through the park and a fountain.
void addParkFeatures(Plan& plan, const Box& b) {
    // The pond sits a fifth of the width left of centre, with radii of an eighth of the width and
    // a tenth of the height. The path crosses the park diagonally from one corner to the opposite
    // one.
    const TQobMapPoint c = b.centre();
    plan.add(shape(Kind::Water, cBezierFill, -2, {rgb(110, 160, 215), 0, 0, 0}, {rgb(165, 205, 240), 0},
                   closedCurve({c.X - b.width() / 5, c.Y}, b.width() / 8, b.height() / 10)));
    plan.add(shape(Kind::Green, cBezier, -2, {rgb(205, 190, 150), 0, 3, 0}, {},
                   {{b.X0, b.Y1 - 10}, {c.X - 20, c.Y + 40}, {c.X + 20, c.Y - 40}, {b.X1, b.Y0 + 10}}));
    plan.add(shape(59, cPixel, 1, {rgb(60, 120, 220), 0, 6, 0}, {}, {{c.X, c.Y + b.height() / 4}}));
}

void addZoo(Plan& plan, const Box& b) {
    // The enclosure takes the right half of the park, from its centre to 10 m inside the right,
    // top and bottom edges.
    const TQobMapPoint c = b.centre();
    plan.add(shape(Kind::Zoo, cPolygon, -1, {rgb(150, 110, 60), 1, 1, 0}, {rgb(220, 240, 190), 0},
                   rectangle(c.X, b.Y0 + 10, b.X1 - 10, b.Y1 - 10)));
    plan.Landmarks.push_back({plan.Items.back().Id, Kind::Zoo, QString::fromUtf8("Зоопарк"),
                              QString::fromUtf8("Зоопарк: медведи, рыси, олени, маралы и птицы Сибири. "
                                                "Открыт ежедневно с 10 до 20 часов."),
                              c});
}

// The photograph of the park, a JPEG picture object.
void addPicture(Plan& plan, const Box& b, Random& random) {
    // The item refers to the bitmap by its index in plan.Bitmaps, so the bitmap is pushed before
    // the item is made. The placed size keeps the image's 320:200 shape: a width of 80 gives a
    // height of 50. The corners go from (px, py) along X first.
    TQOBMapBitmap picture;
    picture.Format = kBitmapFormatJpeg;
    picture.Image = Pictures::parkPhoto(320, 200, random);
    const float pw = std::min(80.f, b.width() / 3);
    const float ph = pw * 200 / 320;
    const float px = b.centre().X + 8;
    const float py = b.centre().Y - ph / 2;
    picture.Corners[0] = {px, py};
    picture.Corners[1] = {px + pw, py};
    picture.Corners[2] = {px + pw, py + ph};
    picture.Corners[3] = {px, py + ph};
    plan.Bitmaps.push_back(picture);
    MapItem item = shape(Kind::Green, cBitmap, 2, {}, {}, {});
    item.Bitmap = int(plan.Bitmaps.size()) - 1;
    plan.add(std::move(item));
}

// The monument is a group: a plinth and the figure on it.
void addMonument(Plan& plan, const QString& name, TQobMapPoint c, Random& random) {
    // Ids for the group, plinth and figure are taken in that order before the group is added, so
    // each child has an id of its own. The plinth is 2 high and the figure 12.
    MapItem plinth = shape(Kind::Monument, cPolygon, 1, {rgb(90, 80, 70), 0, 1, 0}, {rgb(180, 170, 160), 0},
                           roundShape(c, 9, 9, 8, random, 0));
    plinth.Height = 2;
    MapItem figure = shape(Kind::Monument, cEllipse, 1, {rgb(60, 50, 40), 0, 1, 0}, {rgb(140, 110, 80), 0},
                           ellipseBox(c, 3, 3));
    figure.Height = 12;
    MapItem group = shape(Kind::Monument, cGroup, 1, {}, {}, {});
    group.Id = plan.takeId();
    plinth.Id = plan.takeId();
    figure.Id = plan.takeId();
    group.Children = {std::move(plinth), std::move(figure)};
    plan.add(std::move(group));
    plan.Landmarks.push_back({plan.Items.back().Id, Kind::Monument, name,
                              name + QString::fromUtf8(", открыт в %1 году.").arg(random.range(1950, 2015)),
                              c});
}

} // namespace

// Adds the river, then walks the blocks row by row and lays out each park and square. All of this
// shares one random stream, so moving or adding a draw changes every later result for the same
// seed. numbered advances its counter before the check below: the first park gets the picture
// (nextPark becomes 1), and the second gets the zoo (nextPark becomes 2).
void planLandmarks(Plan& plan, Grid& grid, Random& random) {
    addRiver(plan, grid, random);
    int nextPark = 0;
    int nextSquare = 0;
    int nextMonument = 0;
    for (int j = 0; j < grid.ny() - 1; ++j) {
        for (int i = 0; i < grid.nx() - 1; ++i) {
            const BlockUse use = grid.Use[size_t(grid.block(i, j))];
            if (use != BlockUse::Park && use != BlockUse::Square) {
                continue;
            }
            Box b;
            inner(plan, grid, i, j, 4, b.X0, b.Y0, b.X1, b.Y1);
            if (use == BlockUse::Park) {
                const QString name = numbered(Words::parkNames(), nextPark, QString::fromUtf8("Сквер № %1"));
                plan.add(shape(Kind::Park, cPolygon, -3, {rgb(120, 170, 100), 0, 0, 0},
                               {rgb(185, 225, 165), 0}, rectangle(b.X0, b.Y0, b.X1, b.Y1)));
                plan.Landmarks.push_back(
                    {plan.Items.back().Id, Kind::Park, name,
                     name + QString::fromUtf8(": аллеи, детская площадка, летняя эстрада."), b.centre()});
                nameCorner(grid, i, j, name);
                addParkFeatures(plan, b);
                if (nextPark == 1) {
                    addPicture(plan, b, random);
                } else if (nextPark == 2) {
                    addZoo(plan, b);
                }
                continue;
            }
            const QString name =
                numbered(Words::squareNames(), nextSquare, QString::fromUtf8("Площадь № %1"));
            MapItem square = shape(Kind::Square, cPolygon, -3, {rgb(170, 170, 160), 0, 0, 0},
                                   {rgb(228, 226, 220), 0}, rectangle(b.X0, b.Y0, b.X1, b.Y1));
            // The square's address record carries the square's name in its Town field.
            TAdres address;
            address.Town = name;
            square.Address = plan.addAddress(address);
            plan.add(std::move(square));
            plan.Landmarks.push_back({plan.Items.back().Id, Kind::Square, name,
                                      QString::fromUtf8("Место городских праздников, ярмарок и концертов."),
                                      b.centre()});
            nameCorner(grid, i, j, name);
            // Each square gets a monument at its centre, named from the monument list in turn.
            addMonument(
                plan, numbered(Words::monumentNames(), nextMonument, QString::fromUtf8("Памятный знак № %1")),
                b.centre(), random);
        }
    }
}

} // namespace Demo::CityLayout
