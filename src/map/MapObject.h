// The map object record and everything it holds: points, pen, brush, object types, shape data,
// address and extra blocks, and the text, note and address records exchanged with hosts.
#pragma once

#include "map/MapColor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct TQobMapPoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TQobMapPoint&, const TQobMapPoint&) = default;
};

// Object types.
enum : std::uint8_t {
    cPolygon = 0,
    cLine = 1,
    cPixel = 2,
    cText = 3,
    cBitmap = 4,
    cBezier = 5,
    cEllipse = 6,
    cZametka = 7,
    cGroup = 8,
    cBezierFill = 9,
};
inline constexpr std::uint8_t kObjectTypeCount = 10;

// The name the check report writes for an object type ("" for an unknown one).
const char* objectTypeName(std::uint8_t type);

// The current mouse tool of a map control.
enum TInstrument : std::uint8_t {
    iNone = 0,
    iMeasure,
    iPick,
    iPolygon,
    iRectangle,
    iLine,
    iPixel,
    iBezier,
    iBezierFill,
    iEllipse,
    iText,
    iBitmap,
    iZametka,
    iLinza,
    iRegion,
    iRegionRect,
    iDragMap,
};

// The object type a new object gets under a tool; tools that draw nothing give 0.
std::uint8_t objectTypeForTool(TInstrument tool);

struct TQOBMapPen {
    TColor Color = 0;
    std::uint8_t Style = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 clear, 6 inside frame
    float Width = 0;        // map units; 0 or less draws one pixel wide
    std::int32_t Flags = 0; // bit 0 square ends, bit 1 double line, -1 reported pixel by pixel
    friend bool operator==(const TQOBMapPen&, const TQOBMapPen&) = default;
};

inline constexpr std::int32_t kPenSquareEnds = 1;
inline constexpr std::int32_t kPenDoubleLine = 2;
inline constexpr std::int32_t kPenPixelEvent = -1;

struct TQOBMapBrush {
    TColor Color = 0;
    std::uint8_t Style =
        0; // 0 solid, 1 clear, 2 horizontal, 3 vertical, 4 fdiagonal, 5 bdiagonal, 6 cross, 7 diagcross
    friend bool operator==(const TQOBMapBrush&, const TQOBMapBrush&) = default;
};

// A ShortString of N characters: the text is kept as Windows-1251 bytes, cut to N.
template <int N> struct TShortString {
    std::uint8_t Length = 0;
    std::array<char, N> Chars{};

    QByteArrayView view() const { return QByteArrayView(Chars.data(), Length); }
    void assign(QByteArrayView bytes) {
        Chars.fill(0);
        Length = static_cast<std::uint8_t>(std::min<qsizetype>(bytes.size(), N));
        std::copy_n(bytes.data(), Length, Chars.data());
    }
    friend bool operator==(const TShortString& a, const TShortString& b) { return a.view() == b.view(); }
};

// The 32-byte address block: dictionary ids (-1 = none) and house numbers; the second address
// is that of a corner building.
struct TAddressBlock {
    std::int16_t TownId = 0;
    std::int16_t StreetId = 0;
    TShortString<12> House;
    std::int16_t Street1Id = 0;
    TShortString<12> House1;
    friend bool operator==(const TAddressBlock&, const TAddressBlock&) = default;
};
inline constexpr int kAddressBlockSize = 32;

// 51 bytes that the control carries with an object and never interprets.
inline constexpr int kExtraBlockSize = 51;
using TExtraBlock = std::array<std::uint8_t, kExtraBlockSize>;

struct TQOBMapObjectMem;
using TQobMapList = std::vector<TQOBMapObjectMem>;

// Shape data of an object; which part is used follows the object type: the nodes for polygons,
// lines, pixels, curves and ellipses; the packed block for texts, notes and bitmaps (plus the
// picture file's bytes for a bitmap); the children for a group.
struct TShapeData {
    std::vector<TQobMapPoint> Nodes;
    QByteArray Block;
    QByteArray Image;
    TQobMapList Children;
};

// One map object. Copying a record shares its blocks, as the edit buffer and the event copies do;
// deepCopy() gives a record with blocks of its own.
struct TQOBMapObjectMem {
    std::int32_t ID = 0;
    std::int32_t Aux = 0;
    std::uint8_t AuxFlag = 0;
    TQobMapPoint Frame[4] = {};
    TQobMapPoint Center;
    std::int32_t Layer = 0;
    std::int32_t Kind = 0;
    std::uint8_t Locked = 0;
    std::uint8_t ObjectType = 0;
    std::int32_t Count = 0;
    TQOBMapPen Pen;
    TQOBMapBrush Brush;
    std::uint8_t HasAddress = 0;
    std::uint8_t HasExtra = 0;
    float Height = 0;
    std::uint8_t Alpha = 0;
    std::shared_ptr<TShapeData> Data;
    std::shared_ptr<TAddressBlock> Address;
    std::shared_ptr<TExtraBlock> Extra;

    bool isNodeType() const; // polygon, line, pixel, curve, ellipse, filled curve
    // The nodes that both the data and Count vouch for.
    std::span<const TQobMapPoint> nodes() const;
    std::span<TQobMapPoint> nodes();
    // The group's children (empty for other types).
    const TQobMapList& children() const;
    TQobMapList* mutableChildren();
    // The address block when HasAddress is 1.
    const TAddressBlock* address() const { return HasAddress == 1 ? Address.get() : nullptr; }

    // The plain fields only: no blocks.
    TQOBMapObjectMem plainCopy() const;
    // A copy with copies of every block, a group's children recursively.
    TQOBMapObjectMem deepCopy() const;
    // No other record holds this record's shape data or its children's: a change of it is seen
    // nowhere else.
    bool holdsShapeAlone() const;
};

// The text record of the interface.
struct TQOBMapText {
    float X = 0;
    float Y = 0;
    std::int32_t Angle = 0; // tenths of a degree, counter-clockwise on the screen
    std::uint8_t Font = 0;  // 1 = the second system font, else the first
    float Size = 0;
    QString Text;
    friend bool operator==(const TQOBMapText&, const TQOBMapText&) = default;
};

// The note record of the interface.
struct TQOBMapZametka {
    float X = 0;
    float Y = 0;
    QString Library; // ShortString[30]
    QString Icon;    // ShortString[30]
    QString Text;
    friend bool operator==(const TQOBMapZametka&, const TQOBMapZametka&) = default;
};

// The bitmap record of the interface.
struct TQOBMapBitmap {
    TQobMapPoint Corners[4] = {}; // top-left, top-right, bottom-right, bottom-left
    std::uint8_t Format = 0;      // 0 BMP file, 1 JPEG file
    std::uint8_t Transparent = 0;
    TColor TransparentColor = 0;
    QByteArray Image; // the picture file's bytes
};

inline constexpr std::uint8_t kBitmapFormatBmp = 0;
inline constexpr std::uint8_t kBitmapFormatJpeg = 1;

// An address as text.
struct TAdres {
    QString Town;
    QString Street;
    QString House;
    QString Street1;
    QString House1;
    friend bool operator==(const TAdres&, const TAdres&) = default;
};

// Sizes of the packed blocks.
inline constexpr int kTextBlockFixed = 22; // TextBlock = length + 22
inline constexpr int kNoteBlockFixed = 75; // NoteBlock = length + 75
inline constexpr int kBitmapBlockSize = 42;
inline constexpr int kNoteNameCapacity = 30;

// Packing and unpacking of the shape blocks. The unpackers take what the block holds and never
// read past it: a length field larger than the block is cut to it.
QByteArray packTextBlock(const TQOBMapText& text);
TQOBMapText unpackTextBlock(QByteArrayView block);
QByteArray packNoteBlock(const TQOBMapZametka& note);
TQOBMapZametka unpackNoteBlock(QByteArrayView block);
QByteArray packBitmapBlock(const TQOBMapBitmap& bitmap); // without the picture
TQOBMapBitmap unpackBitmapBlock(QByteArrayView block);   // without the picture

// The anchor that leads text and note blocks; a block shorter than 8 bytes has none.
TQobMapPoint blockAnchor(QByteArrayView block);
void setBlockAnchor(QByteArray& block, TQobMapPoint anchor);

// A name with an id, as the kind, street and town lists hand them out.
struct NamedId {
    QString Name;
    int Id = 0;
    friend bool operator==(const NamedId&, const NamedId&) = default;
};
using NamedIdList = std::vector<NamedId>;

// The control's built-in kind names, in their order.
const NamedIdList& builtInKindList();
