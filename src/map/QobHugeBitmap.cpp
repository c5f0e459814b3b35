// The raster layer: linking maps, the tiles and the composition of a view's picture.
#include "map/QobHugeBitmap.h"

#include "map/Plentor.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Width and height are the rounded far edges minus the rounded near ones, so two rectangles that
// share an edge value meet without a gap or an overlap.
QRect edges(double left, double top, double right, double bottom) {
    const int l = int(std::lround(left));
    const int t = int(std::lround(top));
    return QRect(l, t, int(std::lround(right)) - l, int(std::lround(bottom)) - t);
}

} // namespace

TQobHugeBitmap::TQobHugeBitmap(QObject* parent)
    : QObject(parent) {}

TQobHugeBitmap::~TQobHugeBitmap() {
    // Each map forgets the layer through its setter, which comes back here to unlink it.
    const std::vector<QPointer<TPlentor>> maps = maps_;
    // A copy is walked because unlinking through the setter erases the map from maps_. Maps that
    // now use another layer are left alone.
    for (const QPointer<TPlentor>& map : maps) {
        if (map && map->ScanMap() == this) {
            map->SetScanMap(nullptr);
        }
    }
}

void TQobHugeBitmap::SetEnabled(bool v) {
    if (v == enabled_) {
        return;
    }
    enabled_ = v;
    mapsChanged();
}

void TQobHugeBitmap::mapsChanged() {
    // Destroyed maps are skipped. Each live one is marked for a full redraw and asked to repaint.
    for (const QPointer<TPlentor>& map : maps_) {
        if (map) {
            map->RedrawPending = true;
            map->RedrawSoon();
        }
    }
}

void TQobHugeBitmap::AddMap(TPlentor* Map) {
    if (!Map || std::find(maps_.begin(), maps_.end(), Map) != maps_.end()) {
        return;
    }
    maps_.emplace_back(Map);
}

void TQobHugeBitmap::RemoveMap(TPlentor* Map) {
    // Entries for maps that are already destroyed are pruned in the same pass.
    std::erase_if(maps_, [Map](const QPointer<TPlentor>& m) { return m.isNull() || m == Map; });
}

int TQobHugeBitmap::MapCount() const {
    return int(
        std::count_if(maps_.begin(), maps_.end(), [](const QPointer<TPlentor>& m) { return !m.isNull(); }));
}

void TQobHugeBitmap::AddTile(const TTile& Tile) {
    tiles_.push_back(Tile);
    // The new generation makes Render's last composition stale.
    ++tileGeneration_;
}

void TQobHugeBitmap::ClearTiles() {
    tiles_.clear();
    ++tileGeneration_;
}

// Clips the tile to the window widened by 5 units, then maps that part to tile pixels with ScaleX
// and ScaleY and to picture pixels with Factor. For example, tile left 100, window left 200.3,
// ScaleX 2 and Factor 0.5 give left 195, Source left 190 and Target left -3 (from -2.65).
bool TQobHugeBitmap::PlaceTile(const TTile& Tile, const QRectF& Window, double Factor,
                               TTilePlacement& Placement) {
    if (Tile.Right < Window.left() || Tile.Left > Window.right() || Tile.Bottom < Window.top() ||
        Tile.Top > Window.bottom()) {
        return false;
    }
    // The window widened by 5 world units, so that tiles cut at its edges leave no seam.
    const double left = std::max<double>(Tile.Left, std::lround(Window.left()) - 5);
    const double top = std::max<double>(Tile.Top, std::lround(Window.top()) - 5);
    const double right = std::min<double>(Tile.Right, std::lround(Window.right()) + 5);
    const double bottom = std::min<double>(Tile.Bottom, std::lround(Window.bottom()) + 5);
    Placement.Source = edges((left - Tile.Left) * Tile.ScaleX, (top - Tile.Top) * Tile.ScaleY,
                             (right - Tile.Left) * Tile.ScaleX, (bottom - Tile.Top) * Tile.ScaleY);
    Placement.Target = edges((left - Window.left()) * Factor, (top - Window.top()) * Factor,
                             (right - Window.left()) * Factor, (bottom - Window.top()) * Factor);
    return true;
}

const QImage* TQobHugeBitmap::Render(QSize Target, const QBrush& Brush, float Left, float Top, float Right,
                                     float Bottom, double Factor) {
    if (tiles_.empty() || !enabled_ || Target.isEmpty()) {
        return nullptr;
    }
    const QRectF window(QPointF(Left, Top), QPointF(Right, Bottom));
    // Besides the window and the colour, a print, an export or a resize changes the size or the
    // factor, and new tiles change the picture.
    const TComposed wanted{enabled_, window, Target, Factor, Brush.color(), tileGeneration_};
    // changed_ starts true, so the first call always composes; after that, an identical request
    // returns the kept picture.
    if (!changed_ && wanted == composed_) {
        return &picture_;
    }
    changed_ = false;
    // The image is reallocated only when the size changes, and the brush fill then paints over all
    // of the old content.
    if (picture_.size() != Target) {
        picture_ = QImage(Target, QImage::Format_ARGB32_Premultiplied);
    }
    QPainter painter(&picture_);
    painter.fillRect(picture_.rect(), Brush);
    // Tiles are scaled without smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const TTile& tile : tiles_) {
        TTilePlacement placement;
        if (PlaceTile(tile, window, Factor, placement)) {
            painter.drawImage(placement.Target, tile.Bitmap, placement.Source);
        }
    }
    composed_ = wanted;
    return &picture_;
}
