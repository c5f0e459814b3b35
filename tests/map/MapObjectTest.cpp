// The object record: shape data sizes, packed blocks and copies.
#include "map/MapObject.h"
#include "map/PlentorCore.h"

#include <gtest/gtest.h>

// One case: an object type, its Count, and the shape data size in bytes that the core must report
// for them.
struct SizeCase {
    std::uint8_t type;
    std::int32_t count;
    int size;
};

class ShapeDataSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ShapeDataSize, FollowsTheType) {
    TQOBMapObjectMem o;
    o.ObjectType = GetParam().type;
    o.Count = GetParam().count;
    EXPECT_EQ(TPlentorCore::ShapeDataSize(o), GetParam().size);
}

// Node shapes take 8 bytes per node: a polygon of 5 nodes gives 40, and an ellipse or filled
// bezier of 4 gives 32. For text, note and group the count is returned as it stands. A bitmap
// gives 42 whether its count is 0 or 42, and the unknown types 10 and 255 give 0.
INSTANTIATE_TEST_SUITE_P(Types, ShapeDataSize,
                         ::testing::Values(SizeCase{cPolygon, 0, 0}, SizeCase{cPolygon, 5, 40},
                                           SizeCase{cLine, 1, 8}, SizeCase{cPixel, 3, 24},
                                           SizeCase{cText, 27, 27}, SizeCase{cBitmap, 0, 42},
                                           SizeCase{cBitmap, 42, 42}, SizeCase{cBezier, 7, 56},
                                           SizeCase{cEllipse, 4, 32}, SizeCase{cZametka, 80, 80},
                                           SizeCase{cGroup, 3, 3}, SizeCase{cBezierFill, 4, 32},
                                           SizeCase{10, 5, 0}, SizeCase{255, 5, 0}));

// A packed text block is the fixed part plus one byte per character. "ул. Мира" has 8 characters
// and adds 8 bytes. Unpacking gives back all six fields, and an empty text packs to the fixed part
// alone.
TEST(MapObject, TextBlockIsLengthPlus22AndRoundTrips) {
    const TQOBMapText text{1.5f, -2, 450, 1, 12.5f, QStringLiteral("ул. Мира")};
    const QByteArray block = packTextBlock(text);
    EXPECT_EQ(block.size(), 8 + kTextBlockFixed);
    EXPECT_EQ(unpackTextBlock(block), text);
    EXPECT_EQ(packTextBlock(TQOBMapText()).size(), kTextBlockFixed);
}

// Note blocks follow the same rule: "Текст" has 5 characters and adds 5 bytes to the fixed part.
// All five fields survive the round trip.
TEST(MapObject, NoteBlockIsLengthPlus75AndRoundTrips) {
    const TQOBMapZametka note{10, 20, QStringLiteral("DEFLIB"), QStringLiteral("FLAG"),
                              QStringLiteral("Текст")};
    const QByteArray block = packNoteBlock(note);
    EXPECT_EQ(block.size(), 5 + kNoteBlockFixed);
    EXPECT_EQ(unpackNoteBlock(block), note);
}

// Byte 17 is overwritten with a length far larger than the block, and the block is cut to 23
// bytes. Unpacking must stop at the bytes actually there, which leaves "ab". A 3-byte note block,
// shorter than the fixed part, unpacks to an empty text.
TEST(MapObject, UnpackingNeverReadsPastTheBlock) {
    QByteArray block = packTextBlock({0, 0, 0, 0, 10, QStringLiteral("abc")});
    block[17] = char(0x7F); // a length far larger than the block
    block.truncate(23);
    EXPECT_EQ(unpackTextBlock(block).Text, QStringLiteral("ab"));
    EXPECT_TRUE(unpackNoteBlock(QByteArray(3, 'x')).Text.isEmpty());
}

// The list has 39 entries. Indexes 0 to 21 hold their own ids, index 22 jumps to id 100, and the
// last entry, index 38, holds id 116. Some names appear again under a second id.
TEST(MapObject, BuiltInKindListHas39NamesInOrder) {
    const NamedIdList& kinds = builtInKindList();
    ASSERT_EQ(kinds.size(), 39u);
    EXPECT_EQ(kinds.front(), (NamedId{QStringLiteral("Не определен"), 0}));
    EXPECT_EQ(kinds[21], (NamedId{QStringLiteral("Холмы"), 21}));
    EXPECT_EQ(kinds[22], (NamedId{QStringLiteral("ТВ, видео, аудио"), 100}));
    EXPECT_EQ(kinds[30].Name, kinds[28].Name); // 108 repeats 106
    EXPECT_EQ(kinds[33].Name, kinds[12].Name); // 111 repeats 12
    EXPECT_EQ(kinds.back(), (NamedId{QStringLiteral("Культура и спорт"), 116}));
}

namespace {

// Builds a two-node line with an address block (street 3, house "12A") and an extra block filled
// with 7. Both flags are set, so each block takes part in copies.
TQOBMapObjectMem addressedLine() {
    TQOBMapObjectMem line;
    line.ObjectType = cLine;
    line.Count = 2;
    line.Data = std::make_shared<TShapeData>();
    line.Data->Nodes = {{0, 0}, {10, 5}};
    line.HasAddress = 1;
    line.Address = std::make_shared<TAddressBlock>();
    line.Address->StreetId = 3;
    line.Address->House.assign("12A");
    line.HasExtra = 1;
    line.Extra = std::make_shared<TExtraBlock>();
    line.Extra->fill(7);
    return line;
}

} // namespace

// The group holds a bitmap with its image, a text, and the addressed line. deepCopy must give the
// group and every child their own shape data, address and extra blocks. Then every write through
// the copy leaves the original's bytes as they were.
TEST(MapObject, DeepCopyOfAGroupOwnsEveryBlock) {
    TQOBMapObjectMem picture;
    picture.ObjectType = cBitmap;
    picture.Count = kBitmapBlockSize;
    picture.Data = std::make_shared<TShapeData>();
    picture.Data->Block = packBitmapBlock(TQOBMapBitmap{});
    picture.Data->Image = QByteArray("BM-picture");
    TQOBMapObjectMem text;
    text.ObjectType = cText;
    text.Data = std::make_shared<TShapeData>();
    text.Data->Block = packTextBlock({0, 0, 0, 0, 10, QStringLiteral("a")});
    text.Count = text.Data->Block.size();

    TQOBMapObjectMem group;
    group.ObjectType = cGroup;
    group.Data = std::make_shared<TShapeData>();
    group.Data->Children = {picture, text, addressedLine()};
    group.Count = 3;

    TQOBMapObjectMem copy = group.deepCopy();
    ASSERT_EQ(copy.children().size(), 3u);
    EXPECT_NE(copy.Data.get(), group.Data.get());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy.children()[i].Data.get(), group.children()[i].Data.get());
    }
    // Changing the copy leaves the original alone.
    TQobMapList& children = *copy.mutableChildren();
    children[0].Data->Image[0] = 'X';
    children[1].Data->Block[0] = 'X';
    children[2].Data->Nodes[0] = {99, 99};
    children[2].Address->House.assign("1");
    children[2].Extra->fill(0);
    EXPECT_EQ(group.children()[0].Data->Image, QByteArray("BM-picture"));
    EXPECT_EQ(unpackTextBlock(group.children()[1].Data->Block).X, 0.0f);
    EXPECT_EQ(group.children()[2].Data->Nodes[0], (TQobMapPoint{0, 0}));
    EXPECT_EQ(group.children()[2].Address->House.view(), QByteArrayView("12A"));
    EXPECT_EQ((*group.children()[2].Extra)[0], 7);
}

// A block counts only while its flag is set. With HasAddress cleared, address() returns null
// although the block is still allocated, and deepCopy leaves it out.
TEST(MapObject, BlocksAreTestedByTheirFlags) {
    TQOBMapObjectMem line = addressedLine();
    line.HasAddress = 0;
    EXPECT_EQ(line.address(), nullptr);
    const TQOBMapObjectMem copy = line.deepCopy();
    EXPECT_EQ(copy.Address, nullptr);
}

// nodes() is limited to the nodes the data holds, so a Count of 10 over two stored nodes gives
// two. For a note it gives none.
TEST(MapObject, NodesNeverReachPastTheData) {
    TQOBMapObjectMem line = addressedLine();
    line.Count = 10; // a count the data does not hold
    EXPECT_EQ(line.nodes().size(), 2u);
    line.ObjectType = cZametka;
    EXPECT_TRUE(line.nodes().empty());
}
