// TQobHugeBitmap, a raster layer for map controls: georeferenced picture tiles composed into one
// picture of a map's view, drawn under the objects or over them.
#pragma once

#include <QBrush>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <vector>

class TPlentor;

enum TLayerType : std::uint8_t { qobBack, qobFront };

class TQobHugeBitmap : public QObject {
    Q_OBJECT
public:
    // One tile: its world rectangle (left, top, right, bottom), its picture and how many of its
    // pixels one world unit covers in X and in Y.
    struct TTile {
        std::int32_t Left = 0;
        std::int32_t Top = 0;
        std::int32_t Right = 0;
        std::int32_t Bottom = 0;
        QImage Bitmap;
        float ScaleX = 1;
        float ScaleY = 1;
    };
    // Where a tile's picture lands: the part of the tile's picture to copy and the place in the
    // composed picture, as rectangles from their left, top, right and bottom edges.
    struct TTilePlacement {
        QRect Source;
        QRect Target;
    };

    explicit TQobHugeBitmap(QObject* parent = nullptr);
    ~TQobHugeBitmap() override;

    bool Enabled() const { return enabled_; }
    // Every linked map shows the change at its next paint.
    void SetEnabled(bool v);
    TLayerType LayerType() const { return layerType_; }
    void SetLayerType(TLayerType v) { layerType_ = v; }
    std::uint8_t AlphaBlending() const { return alphaBlending_; }
    void SetAlphaBlending(std::uint8_t v) { alphaBlending_ = v; }
    bool UseFile() const { return useFile_; }
    void SetUseFile(bool v) { useFile_ = v; }

    // The picture of the world window at Factor pixels per world unit, of the target's size and
    // filled with its brush under the tiles; null when disabled or without tiles. It belongs to
    // the layer and stays valid until the next call.
    const QImage* Render(QSize Target, const QBrush& Brush, float Left, float Top, float Right, float Bottom,
                         double Factor);

    // The maps this layer serves, each once; the map's ScanMap setter calls these.
    void AddMap(TPlentor* Map);
    void RemoveMap(TPlentor* Map);
    int MapCount() const;

    // Tiles come from the host; nothing in the program adds any.
    void AddTile(const TTile& Tile);
    void ClearTiles();
    int TileCount() const { return int(tiles_.size()); }

    // Where a tile goes in the picture of the window, or false when it is outside the window.
    static bool PlaceTile(const TTile& Tile, const QRectF& Window, double Factor, TTilePlacement& Placement);

private:
    void mapsChanged();

    bool enabled_ = false;
    TLayerType layerType_ = qobBack;
    std::uint8_t alphaBlending_ = 255;
    bool useFile_ = false;
    std::vector<QPointer<TPlentor>> maps_;
    std::vector<TTile> tiles_;

    // What the picture was last composed for; it is composed again when any of it differs.
    struct TComposed {
        bool Enabled = false;
        QRectF Window;
        QSize Size;
        double Factor = 0;
        QColor Colour;
        std::uint64_t Tiles = 0;
        friend bool operator==(const TComposed&, const TComposed&) = default;
    };
    QImage picture_;
    TComposed composed_;
    bool changed_ = true;
    std::uint64_t tileGeneration_ = 0;
};
