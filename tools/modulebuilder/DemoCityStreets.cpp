// Street pieces of the demo city, one line object per piece between two crossings, each with its
// street's address; bridges over the river, traffic arrows of one-way streets and street labels.
#include "DemoCityLayout.h"

#include "DemoWords.h"

#include <algorithm>
#include <cmath>

namespace Demo::CityLayout {

namespace {

// Street names: the size of their letters in metres, the width of a letter against its size
// (generous, so that a name measured in any of the map's fonts stays within its room) and the
// stretch at each end of a block that stops and crossings take.
constexpr float kLabelSize = 9;
constexpr float kLabelAdvance = 0.55f;
constexpr float kClearOfCrossing = 40;

void addPiece(Plan& plan, int streetIndex, TQobMapPoint a, TQobMapPoint b) {
    Street& street = plan.Streets[size_t(streetIndex)];
    MapItem item;
    item.Kind = Kind::Street;
    item.Type = cLine;
    item.Layer = 0;
    item.Pen = {street.Avenue ? rgb(255, 236, 160) : rgb(255, 255, 255), 0, street.Width,
                street.Avenue ? kPenDoubleLine : 0};
    item.Nodes = {a, b};
    TAdres address;
    address.Street = street.Name;
    item.Address = plan.addAddress(address);
    street.Pieces.push_back(plan.Items[size_t(plan.add(std::move(item)))].Id);
}

// An arrow in the middle of a piece, pointing along (dx, dy).
void addArrow(Plan& plan, TQobMapPoint a, TQobMapPoint b, bool forward) {
    const float mx = (a.X + b.X) / 2;
    const float my = (a.Y + b.Y) / 2;
    float dx = b.X - a.X;
    float dy = b.Y - a.Y;
    const float length = std::max(std::abs(dx), std::abs(dy));
    dx /= length;
    dy /= length;
    if (!forward) {
        dx = -dx;
        dy = -dy;
    }
    const float nx = -dy;
    const float ny = dx;
    MapItem item;
    item.Kind = forward ? Kind::ArrowForward : Kind::ArrowBackward;
    item.Layer = 4;
    item.Pen = {rgb(40, 90, 200), 0, 0, 0};
    item.Brush = {rgb(40, 90, 200), 0};
    item.Nodes = {{mx + dx * 9, my + dy * 9},
                  {mx - dx * 7 + nx * 4, my - dy * 7 + ny * 4},
                  {mx - dx * 4, my - dy * 4},
                  {mx - dx * 7 - nx * 4, my - dy * 7 - ny * 4}};
    plan.add(std::move(item));
}

void addLabel(Plan& plan, const QString& text, TQobMapPoint a, TQobMapPoint b, bool vertical) {
    // The name keeps to the middle of the block, clear of the stops at both crossings.
    const float piece = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    const float room = std::max(piece - 2 * kClearOfCrossing, piece / 3);
    const float size = std::min(kLabelSize, room / (kLabelAdvance * float(text.size())));
    const float length = size * kLabelAdvance * float(text.size());
    TQOBMapText label;
    label.Size = size;
    label.Text = text;
    if (vertical) {
        // Rotated a quarter turn counter-clockwise, the text reads upwards from its anchor.
        label.Angle = 900;
        label.X = a.X - size / 2;
        label.Y = (a.Y + b.Y) / 2 + length / 2;
    } else {
        label.X = (a.X + b.X) / 2 - length / 2;
        label.Y = a.Y - size / 2;
    }
    plan.Texts.push_back(label);
    // Labels have no background: the text is drawn over the map.
    MapItem item = shape(Kind::HighScale, cText, 6, {rgb(70, 70, 70), 0, 0, 0}, {rgb(255, 255, 255), 1}, {});
    item.Text = int(plan.Texts.size()) - 1;
    plan.add(std::move(item));
}

// Every fourth piece of a street, from its second, carries the street's name.
bool labelled(size_t piece) {
    return piece % 4 == 1;
}

} // namespace

void planStreets(Plan& plan, const Grid& grid) {
    struct Piece {
        TQobMapPoint A, B;
    };
    std::vector<std::vector<Piece>> pieces(plan.Streets.size());
    for (int j = 0; j < grid.ny(); ++j) {
        for (int i = 0; i + 1 < grid.nx(); ++i) {
            pieces[size_t(grid.HStreet[size_t(j)])].push_back({grid.at(i, j), grid.at(i + 1, j)});
        }
    }
    for (int i = 0; i < grid.nx(); ++i) {
        for (int j = 0; j + 1 < grid.ny(); ++j) {
            if (!grid.vertical(i, j)) {
                continue;
            }
            if (j == grid.River) {
                // The bridge deck lies over the water and under the street.
                const float hw = grid.halfWidth(plan, false, i) + 5;
                MapItem bridge;
                bridge.Kind = Kind::Bridge;
                bridge.Layer = -1;
                bridge.Pen = {rgb(110, 110, 110), 0, 1, 0};
                bridge.Brush = {rgb(200, 200, 200), 0};
                bridge.Nodes = rectangle(grid.X[size_t(i)] - hw, grid.Y[size_t(j)] + 20,
                                         grid.X[size_t(i)] + hw, grid.Y[size_t(j + 1)] - 20);
                plan.add(std::move(bridge));
            }
            pieces[size_t(grid.VStreet[size_t(i)])].push_back({grid.at(i, j), grid.at(i, j + 1)});
        }
    }
    for (size_t s = 0; s < plan.Streets.size(); ++s) {
        for (const Piece& p : pieces[s]) {
            addPiece(plan, int(s), p.A, p.B);
        }
    }
    // At least two one-way streets, flowing opposite ways, so that both arrow kinds occur.
    int oneWay = int(
        std::count_if(plan.Streets.begin(), plan.Streets.end(), [](const Street& s) { return s.OneWay; }));
    for (size_t s = 0; s < plan.Streets.size() && oneWay < 2; ++s) {
        if (!plan.Streets[s].Avenue && !plan.Streets[s].OneWay) {
            plan.Streets[s].OneWay = true;
            ++oneWay;
        }
    }
    int flowing = 0;
    for (size_t s = 0; s < plan.Streets.size(); ++s) {
        const Street& street = plan.Streets[s];
        if (!street.OneWay) {
            continue;
        }
        const bool forward = flowing++ % 2 == 0;
        for (size_t k = 0; k < pieces[s].size(); ++k) {
            // The arrow takes the middle of a block where the name does not.
            if (!labelled(k)) {
                addArrow(plan, pieces[s][k].A, pieces[s][k].B, forward);
            }
        }
    }
    for (size_t s = 0; s < plan.Streets.size(); ++s) {
        const Street& street = plan.Streets[s];
        for (size_t k = 0; k < pieces[s].size(); ++k) {
            if (labelled(k)) {
                addLabel(plan, street.Name, pieces[s][k].A, pieces[s][k].B, !street.Horizontal);
            }
        }
    }
}

} // namespace Demo::CityLayout
