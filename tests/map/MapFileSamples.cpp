// Sample maps and the record comparison of the map file tests.
#include "MapFileSamples.h"

#include "platform/Cp1251.h"

#include <gtest/gtest.h>

namespace mapfile {

// The base of every builder: black pen, white brush, full alpha, and Count equal to the node
// count. With no nodes, Data stays null.
TQOBMapObjectMem figureObject(std::uint8_t type, std::vector<TQobMapPoint> nodes, std::int32_t id) {
    TQOBMapObjectMem o;
    o.ID = id;
    o.ObjectType = type;
    o.Count = std::int32_t(nodes.size());
    o.Alpha = 255;
    o.Pen = {clBlack, 0, 1, 0};
    o.Brush = {clWhite, 0};
    if (!nodes.empty()) {
        o.Data = std::make_shared<TShapeData>();
        o.Data->Nodes = std::move(nodes);
    }
    return o;
}

TQOBMapObjectMem textObject(const TQOBMapText& text, std::int32_t id) {
    // Replaces Data; Count becomes the byte length of the packed block, not a node count.
    TQOBMapObjectMem o = figureObject(cText, {}, id);
    o.Data = std::make_shared<TShapeData>();
    o.Data->Block = packTextBlock(text);
    o.Count = std::int32_t(o.Data->Block.size());
    return o;
}

TQOBMapObjectMem noteObject(const TQOBMapZametka& note, std::int32_t id) {
    TQOBMapObjectMem o = figureObject(cZametka, {}, id);
    o.Data = std::make_shared<TShapeData>();
    o.Data->Block = packNoteBlock(note);
    o.Count = std::int32_t(o.Data->Block.size());
    return o;
}

TQOBMapObjectMem bitmapObject(const TQOBMapBitmap& bitmap, std::int32_t id) {
    TQOBMapObjectMem o = figureObject(cBitmap, {}, id);
    o.Data = std::make_shared<TShapeData>();
    o.Data->Block = packBitmapBlock(bitmap);
    o.Data->Image = bitmap.Image;
    // Count is the fixed block size, while the image bytes are held apart in Data->Image.
    o.Count = kBitmapBlockSize;
    return o;
}

TQOBMapObjectMem groupObject(TQobMapList children, std::int32_t id) {
    TQOBMapObjectMem o = figureObject(cGroup, {}, id);
    // For a group, Count is the number of direct children.
    o.Count = std::int32_t(children.size());
    o.Data = std::make_shared<TShapeData>();
    o.Data->Children = std::move(children);
    return o;
}

// Both houses are stored in their Windows-1251 encoding, and HasAddress is set to 1 to mark the
// address as present.
void setAddress(TQOBMapObjectMem& o, std::int16_t town, std::int16_t street, const QString& house,
                std::int16_t street1, const QString& house1) {
    auto a = std::make_shared<TAddressBlock>();
    a->TownId = town;
    a->StreetId = street;
    a->House.assign(Cp1251::encode(house));
    a->Street1Id = street1;
    a->House1.assign(Cp1251::encode(house1));
    o.Address = std::move(a);
    o.HasAddress = 1;
}

void setExtra(TQOBMapObjectMem& o, std::uint8_t seed) {
    auto e = std::make_shared<TExtraBlock>();
    // Each byte is seed + 7·i cut to eight bits, so seed 11 gives 11, 18, 25 and so on; byte 0
    // equals the seed, so different seeds give different blocks.
    for (size_t i = 0; i < e->size(); ++i) {
        (*e)[i] = std::uint8_t(seed + i * 7);
    }
    o.Extra = std::move(e);
    o.HasExtra = 1;
}

namespace {

// A frame no computation would give, so a test sees whether a frame was taken from the file.
void setMadeUpFrame(TQOBMapObjectMem& o, float at) {
    // For at = 1100 the corners are (1100,1101), (1109,1101), (1109,1105) and (1100,1105): a 9 by
    // 4 box.
    o.Frame[0] = {at, at + 1};
    o.Frame[1] = {at + 9, at + 1};
    o.Frame[2] = {at + 9, at + 5};
    o.Frame[3] = {at, at + 5};
}

TQobMapList sampleObjects(int version) {
    TQobMapList list;
    // The house sets every optional part and a non-default value in each field, so a field lost or
    // swapped on the way through the file shows up.
    TQOBMapObjectMem house = figureObject(cPolygon, {{100, 100}, {140, 100}, {140, 130}, {100, 130}}, 101);
    setAddress(house, 3, 1, QStringLiteral("12а/3к1"), 5, QStringLiteral("7б"));
    setExtra(house, 11);
    house.Aux = 7;
    house.AuxFlag = 3;
    house.Alpha = 128;
    house.Height = 12.5f;
    house.Pen = {clRed, 2, 3, kPenDoubleLine};
    house.Brush = {clBlue, 4};
    house.Kind = 13;
    house.Layer = -5;
    house.Locked = 1;
    list.push_back(house);

    TQOBMapObjectMem street = figureObject(cLine, {{0, 0}, {500, 20}}, 102);
    setAddress(street, 3, 1, QStringLiteral("1"));
    street.Kind = 1;
    street.Aux = 7;
    street.AuxFlag = 3;
    list.push_back(street);

    list.push_back(figureObject(cPixel, {{7, 8}}, 103));
    // Leading and trailing spaces in the text show whether it gets trimmed.
    list.push_back(textObject({50, 60, 90, 1, 12, QStringLiteral("  Улица Ленина ")}, 104));
    list.push_back(figureObject(cBezier, {{0, 0}, {10, 30}, {20, -30}, {30, 0}}, 105));
    list.push_back(figureObject(cEllipse, {{10, 10}, {30, 10}, {30, 20}, {10, 20}}, 106));
    list.push_back(noteObject(
        {70, 80, QStringLiteral("ZAMLIB"), QStringLiteral("17"), QStringLiteral("Заметка о доме")}, 107));
    list.push_back(figureObject(cBezierFill, {{0, 0}, {5, 9}, {9, 5}, {0, 0}}, 108));
    // Older sample maps leave groups out below version 4 and pictures out below version 12.
    if (version >= 4) {
        // Two levels of nesting: the outer group holds a polygon and an inner group with a line.
        TQOBMapObjectMem inner = groupObject({figureObject(cLine, {{1, 1}, {2, 3}}, 111)}, 110);
        TQOBMapObjectMem child = figureObject(cPolygon, {{5, 5}, {6, 5}, {6, 6}}, 112);
        setExtra(child, 99);
        list.push_back(groupObject({child, inner}, 109));
    }
    if (version >= 12) {
        TQOBMapBitmap bmp{{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, kBitmapFormatBmp, 1, clLime, tinyBmp()};
        list.push_back(bitmapObject(bmp, 113));
        TQOBMapBitmap jpeg{{{10, 0}, {12, 0}, {12, 2}, {10, 2}}, kBitmapFormatJpeg, 0, clWhite, tinyJpeg()};
        list.push_back(bitmapObject(jpeg, 114));
    }
    // at is advanced before each use: the first object gets a frame at 1100 and Center (550,
    // 1100/3), its direct children take 1200, 1300 and so on, and the next object follows.
    // Grandchildren keep their default frames.
    float at = 1000;
    for (TQOBMapObjectMem& o : list) {
        setMadeUpFrame(o, at += 100);
        o.Center = {at / 2, at / 3};
        if (TQobMapList* children = o.mutableChildren()) {
            for (TQOBMapObjectMem& c : *children) {
                setMadeUpFrame(c, at += 100);
            }
        }
    }
    return list;
}

void fillHeader(FixtureMap& m) {
    m.NameMap = Cp1251::encode(QStringLiteral("Карта города"));
    m.CreatedBy = Cp1251::encode(QStringLiteral("Отдел ГИС"));
    m.Carried557 = 0x01020304;
    m.Carried561 = 9;
    m.Mashtab = 2000;
    m.Date = 45000.5;
    m.NextId = 500;
    m.Scale = 250;
    m.XWind = -300.5f;
    m.YWind = 1200.25f;
}

} // namespace

// Street IDs 5, 1 and 9 are out of order, ЛЕНИНА appears under both 1 and 9, and NextStreetId 10
// lies above every ID in use.
FixtureMap sampleMap(int version) {
    FixtureMap m;
    m.Version = version;
    fillHeader(m);
    m.Streets = {{5, Cp1251::encode(QStringLiteral("МИРА"))},
                 {1, Cp1251::encode(QStringLiteral("ЛЕНИНА"))},
                 {9, Cp1251::encode(QStringLiteral("ЛЕНИНА"))}};
    m.NextStreetId = 10;
    m.Towns = {{3, Cp1251::encode(QStringLiteral("ГОРОД"))}};
    m.NextTownId = 4;
    m.Objects = sampleObjects(version);
    return m;
}

// The version-14 sample with streets sorted by ID, the second ЛЕНИНА dropped and NextStreetId
// lowered to 6, one past the highest ID kept.
FixtureMap packedSampleMap() {
    FixtureMap m = sampleMap(14);
    m.Streets = {{1, Cp1251::encode(QStringLiteral("ЛЕНИНА"))}, {5, Cp1251::encode(QStringLiteral("МИРА"))}};
    m.NextStreetId = 6;
    m.NextTownId = 4;
    return m;
}

// count triangles with IDs 1 to count, the i-th starting at x = 10·i; NextId is one past the last.
// For count 3 the triangles start at x 10, 20 and 30 and NextId is 4; for count 0 there are no
// objects and NextId is 1.
FixtureMap polygonMap(int version, int count) {
    FixtureMap m;
    m.Version = version;
    for (int i = 1; i <= count; ++i) {
        const float x = float(i * 10);
        m.Objects.push_back(figureObject(cPolygon, {{x, 0}, {x + 5, 0}, {x + 5, 5}}, i));
    }
    m.NextId = count + 1;
    return m;
}

// Compares a, the object read, with e, the one expected, field by field; where labels each
// failure, and every child level appends its index.
void expectSameObject(const TQOBMapObjectMem& a, const TQOBMapObjectMem& e, const QString& where) {
    SCOPED_TRACE(where.toStdString());
    EXPECT_EQ(a.ID, e.ID);
    EXPECT_EQ(a.Aux, e.Aux);
    EXPECT_EQ(a.AuxFlag, e.AuxFlag);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.Frame[i], e.Frame[i]) << "frame corner " << i;
    }
    EXPECT_EQ(a.Center, e.Center);
    EXPECT_EQ(a.Layer, e.Layer);
    EXPECT_EQ(a.Kind, e.Kind);
    EXPECT_EQ(a.Locked, e.Locked);
    EXPECT_EQ(a.ObjectType, e.ObjectType);
    EXPECT_EQ(a.Count, e.Count);
    EXPECT_EQ(a.Pen, e.Pen);
    EXPECT_EQ(a.Brush, e.Brush);
    EXPECT_EQ(a.HasAddress, e.HasAddress);
    EXPECT_EQ(a.HasExtra, e.HasExtra);
    EXPECT_EQ(a.Height, e.Height);
    EXPECT_EQ(a.Alpha, e.Alpha);
    const auto an = a.nodes();
    const auto en = e.nodes();
    EXPECT_TRUE(std::equal(an.begin(), an.end(), en.begin(), en.end())) << "nodes";
    // A null Data compares as an empty block and an empty picture, so it matches an object whose
    // block and picture are both empty.
    const QByteArray none;
    EXPECT_EQ(a.Data ? a.Data->Block : none, e.Data ? e.Data->Block : none) << "block";
    EXPECT_EQ(a.Data ? a.Data->Image : none, e.Data ? e.Data->Image : none) << "picture";
    // The address and extra parts are looked at only when e marks them present; otherwise only the
    // flags are compared.
    if (e.HasAddress == 1) {
        ASSERT_TRUE(a.Address && e.Address);
        EXPECT_EQ(a.Address->TownId, e.Address->TownId);
        EXPECT_EQ(a.Address->StreetId, e.Address->StreetId);
        EXPECT_EQ(a.Address->House.view(), e.Address->House.view());
        EXPECT_EQ(a.Address->Street1Id, e.Address->Street1Id);
        EXPECT_EQ(a.Address->House1.view(), e.Address->House1.view());
    }
    if (e.HasExtra == 1) {
        ASSERT_TRUE(a.Extra && e.Extra);
        EXPECT_EQ(*a.Extra, *e.Extra);
    }
    ASSERT_EQ(a.children().size(), e.children().size());
    for (size_t i = 0; i < e.children().size(); ++i) {
        expectSameObject(a.children()[i], e.children()[i], where + QStringLiteral(" child %1").arg(i));
    }
}

} // namespace mapfile
