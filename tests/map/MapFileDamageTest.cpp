// Damaged, hostile and truncated map streams: the reader never crashes, never reads outside the
// data, never invents an object, and tells the caller what happened.
#include "MapFileSamples.h"

#include "map/MapFileReader.h"
#include "map/PlentorCore.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace mapfile;

namespace {

// Overwrites four bytes at `at` with the i32 encoding of v; the stream keeps its length, so later
// offsets stay where they were.
void patchI32(QByteArray& bytes, qsizetype at, std::int32_t v) {
    ByteWriter w;
    w.i32(v);
    bytes.replace(at, 4, w.data());
}

// The same for an eight-byte double.
void patchF64(QByteArray& bytes, qsizetype at, double v) {
    ByteWriter w;
    w.f64(v);
    bytes.replace(at, 8, w.data());
}

// The stream of a version-14 map of polygons 1, 2 and 3 whose second object is `middle`.
QByteArray withMiddle(const TQOBMapObjectMem& middle, int version = 14) {
    // The objects come from polygonMap with IDs 1 to 3; middle takes the second slot and keeps
    // whatever ID it was built with.
    FixtureMap m = polygonMap(version, 3);
    m.Objects[1] = middle;
    return writeFixture(m);
}

// A one-node pixel with ID 2 whose Count is forced, so the stored count disagrees with the single
// node that is written.
TQOBMapObjectMem pixelWithCount(std::int32_t count) {
    TQOBMapObjectMem o = figureObject(cPixel, {{1, 1}}, 2);
    o.Count = count;
    return o;
}

// One hostile stream: a builder for its bytes, the status the load must report, and the IDs that
// must survive.
struct DamageCase {
    const char* Name;
    std::function<QByteArray()> Bytes;
    TMapLoadStatus Status;
    std::vector<std::int32_t> Ids; // the objects that must be there, in order
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.Name;
}

// The expectations separate three outcomes: Truncated when the data runs out, Damaged when one
// object is skipped and ID 3 after it is still read, and Corrupt when reading stops after ID 1.
const DamageCase kCases[] = {
    {"header count far above the objects",
     [] {
         QByteArray b = writeFixture(polygonMap(14, 2));
         // A count of INT32_MAX against two written objects: both are read, the data then runs
         // out, and Truncated is reported.
         patchI32(b, 574, std::numeric_limits<std::int32_t>::max());
         return b;
     },
     TMapLoadStatus::Truncated,
     {1, 2}},
    {"negative header count",
     [] {
         QByteArray b = writeFixture(polygonMap(14, 2));
         // A negative count is taken as no objects: status Ok and nothing kept.
         patchI32(b, 574, -5);
         return b;
     },
     TMapLoadStatus::Ok,
     {}},
    {"street count far above the entries",
     [] {
         FixtureMap m = polygonMap(14, 2);
         // Only the dictionary count is inflated; the load runs out inside the dictionary and
         // keeps no object at all.
         m.StreetCount = std::numeric_limits<std::int32_t>::max();
         return writeFixture(m);
     },
     TMapLoadStatus::Truncated,
     {}},
    {"node count far above the bytes",
     [] { return withMiddle(pixelWithCount(0x7FFFFFF0)); },
     TMapLoadStatus::Truncated,
     {1}},
    {"negative node count in version 14",
     [] { return withMiddle(pixelWithCount(-1)); },
     TMapLoadStatus::Damaged,
     {1, 3}},
    {"negative node count in version 12",
     [] { return withMiddle(pixelWithCount(-1), 12); },
     TMapLoadStatus::Corrupt,
     {1}},
    {"negative text size in version 13",
     [] {
         TQOBMapObjectMem t = textObject({0, 0, 0, 0, 10, QStringLiteral("А")}, 2);
         t.Count = -3;
         // The text is left with no block bytes and a Count of -3.
         t.Data->Block.clear();
         return withMiddle(t, 13);
     },
     TMapLoadStatus::Damaged,
     {1, 3}},
    {"a group nested 10,000 deep",
     [] {
         FixtureMap m = polygonMap(14, 1);
         // The header claims three objects, but writeFixture writes only the one polygon; the rest
         // of the stream is appended by hand.
         m.ObjectCount = 3;
         QByteArray b = writeFixture(m);
         // A group record claiming one child, repeated 10,000 times, so each record becomes the
         // only child of the one before it. The chain ends with pixel ID 3, and the load must stop
         // with Corrupt, keeping only ID 1.
         TQOBMapObjectMem link = figureObject(cGroup, {}, 77);
         link.Count = 1;
         const QByteArray record = writeFixtureObject(14, link);
         for (int i = 0; i < 10000; ++i) {
             b += record;
         }
         return b + writeFixtureObject(14, figureObject(cPixel, {{1, 1}}, 3));
     },
     TMapLoadStatus::Corrupt,
     {1}},
    {"a picture cut short",
     [] {
         TQOBMapBitmap bitmap{
             {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kBitmapFormatJpeg, 0, 0, QByteArray(1000, 'j')};
         FixtureMap m = polygonMap(14, 1);
         m.Objects.push_back(bitmapObject(bitmap, 2));
         const QByteArray b = writeFixture(m);
         // Dropping the final 990 bytes cuts into the picture object, the last in the stream, so
         // only polygon 1 may survive.
         return b.left(b.size() - 990);
     },
     TMapLoadStatus::Truncated,
     {1}},
    {"a negative picture size",
     [] {
         TQOBMapBitmap bitmap{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kBitmapFormatJpeg, 0, 0, {}};
         QByteArray middle = writeFixtureObject(14, bitmapObject(bitmap, 2));
         // The negative size is patched into the picture record while it is still on its own,
         // before it is spliced into the stream.
         patchI32(middle, 56 + 38, -20);
         const FixtureMap m = polygonMap(14, 3);
         // The leading 615 bytes of the three-polygon stream, then the records written one at a
         // time, so the patched picture sits second and polygon 3 follows it.
         return writeFixture(m).left(615) + writeFixtureObject(14, m.Objects[0]) + middle +
                writeFixtureObject(14, m.Objects[2]);
     },
     TMapLoadStatus::Damaged,
     {1, 3}},
    {"a bad child drops only the child",
     [] {
         // A good pixel with ID 21 between children with counts -1 and -7; the group (ID 2) and
         // both of its neighbours are expected to stay.
         TQOBMapObjectMem group =
             groupObject({pixelWithCount(-1), figureObject(cPixel, {{4, 4}}, 21), pixelWithCount(-7)}, 2);
         return withMiddle(group);
     },
     TMapLoadStatus::Damaged,
     {1, 2, 3}},
    {"a header cut short",
     [] { return writeFixture(polygonMap(14, 2)).left(600); },
     TMapLoadStatus::Truncated,
     {}},
    {"less than the version field", [] { return QByteArray(44, '\0'); }, TMapLoadStatus::Truncated, {}},
    {"version 0",
     [] {
         QByteArray b = writeFixture(polygonMap(14, 2));
         // Versions 0 and 15 both lie outside the versions the reader accepts; no object is kept.
         patchI32(b, 41, 0);
         return b;
     },
     TMapLoadStatus::UnknownVersion,
     {}},
    {"version 15",
     [] {
         QByteArray b = writeFixture(polygonMap(14, 2));
         patchI32(b, 41, 15);
         return b;
     },
     TMapLoadStatus::UnknownVersion,
     {}},
};

class MapFileDamage : public ::testing::TestWithParam<DamageCase> {};

// Each stream loads into a fresh control with the index and the lock option on, and OnAfterLoad
// calls are counted. Damaged data must not change those settings, and the callback must run
// exactly once.
TEST_P(MapFileDamage, KeepsOnlyWhatWasReadAndSaysSo) {
    const DamageCase& c = GetParam();
    TPlentorCore map;
    map.SetUseIndex(true);
    map.Options().SetmpLocked(true);
    int afterLoad = 0;
    map.OnAfterLoad = [&](TPlentorCore*) { ++afterLoad; };
    const TMapLoadResult result = map.LoadFromStream(c.Bytes());
    EXPECT_EQ(result.Status, c.Status);
    std::vector<std::int32_t> ids;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        ids.push_back(o.ID);
    }
    EXPECT_EQ(ids, c.Ids);
    // ObjectsRead must equal what the map actually holds, so an object that was dropped is never
    // counted.
    EXPECT_EQ(result.ObjectsRead, map.ObjectCount());
    // The control is left consistent whatever the data did.
    EXPECT_TRUE(map.Options().mpLocked());
    EXPECT_TRUE(map.Document().Index.enabled());
    EXPECT_EQ(afterLoad, 1);
}

INSTANTIATE_TEST_SUITE_P(Hostile, MapFileDamage, ::testing::ValuesIn(kCases));

// The header claims a street but no objects, and 300 further bytes follow. The load succeeds with
// no streets, so the dictionary is not read when there are no objects.
TEST(MapFileDamage, AMapWithoutObjectsReadsNoDictionaryAndNothingAfterItsHeader) {
    FixtureMap m = polygonMap(14, 0);
    m.StreetCount = 1;
    TPlentorCore map;
    EXPECT_TRUE(map.LoadFromStream(writeFixture(m) + QByteArray(300, '\x7F')));
    EXPECT_TRUE(map.Document().Streets.isEmpty());
    EXPECT_EQ(map.ObjectCount(), 0);
}

TEST(MapFileDamage, ABadChildLeavesTheGroupCountingWhatItKept) {
    TPlentorCore map;
    map.LoadFromStream(withMiddle(groupObject({pixelWithCount(-1), figureObject(cPixel, {{4, 4}}, 21)}, 2)));
    ASSERT_EQ(map.ObjectCount(), 3);
    const TQOBMapObjectMem& group = map.Objects()[1];
    // Count follows the children kept: 1, not the 2 that were written.
    EXPECT_EQ(group.Count, 1);
    ASSERT_EQ(group.children().size(), 1u);
    EXPECT_EQ(group.children()[0].ID, 21);
}

TEST(MapFileDamage, AScaleThatCannotBeShownBecomesOneHundred) {
    // A NaN, zero, negative and infinite scale are each patched into the header in turn; every
    // load still succeeds, shows a scale of 100 and has a positive view width.
    for (double scale :
         {std::numeric_limits<double>::quiet_NaN(), 0.0, -5.0, std::numeric_limits<double>::infinity()}) {
        QByteArray b = writeFixture(polygonMap(14, 1));
        patchF64(b, 582, scale);
        TPlentorCore map;
        EXPECT_TRUE(map.LoadFromStream(b));
        EXPECT_EQ(map.Scale(), 100) << scale;
        EXPECT_GT(map.ViewWidth(), 0);
    }
}

TEST(MapFileDamage, ATextLengthBeyondItsBlockNeverReadsPastIt) {
    TQOBMapObjectMem t = textObject({0, 0, 0, 0, 10, QStringLiteral("Абв")}, 2);
    // The text "Абв" with 100000 written at offset 17 of its block. Reading it back must give
    // those three letters and at most one more character.
    patchI32(t.Data->Block, 17, 100000);
    TPlentorCore map;
    ASSERT_TRUE(map.LoadFromStream(withMiddle(t)));
    TQOBMapText text;
    ASSERT_TRUE(map.GetObjectText(map.Objects()[1], text));
    EXPECT_EQ(text.Text.left(3), QStringLiteral("Абв"));
    EXPECT_LE(text.Text.size(), 4);
}

TEST(MapFileDamage, AHouseLengthByteOfTwoHundredFiftyFiveIsCutToItsField) {
    TQOBMapObjectMem house = figureObject(cPolygon, {{0, 0}, {1, 1}}, 2);
    // Town -1, street 0 and a twelve-character house; the stored length byte is then forced to
    // 255.
    setAddress(house, -1, 0, QStringLiteral("123456789012"));
    house.Address->House.Length = 255;
    TPlentorCore map;
    ASSERT_TRUE(map.LoadFromStream(withMiddle(house)));
    ASSERT_EQ(map.ObjectCount(), 3);
    // The house comes back as the twelve characters written, and the next object still reads as ID
    // 3.
    EXPECT_EQ(map.Objects()[1].Address->House.view(), QByteArrayView("123456789012"));
    EXPECT_EQ(map.Objects()[2].ID, 3); // still in step
}

// Every prefix of a valid stream: never a phantom object, never reported as read in full.
class MapFilePrefixes : public ::testing::TestWithParam<int> {};

// For each version, every prefix of the sample stream is read, from zero bytes up to one byte
// short of the whole.
TEST_P(MapFilePrefixes, EveryCutKeepsOnlyWholeObjects) {
    const int version = GetParam();
    const QByteArray full = writeFixture(sampleMap(version));
    TPlentorCore whole;
    // The full load is the reference each cut is compared with, and its CalcBounds computes frames
    // for the reader.
    ASSERT_TRUE(whole.LoadFromStream(full));
    // The reader alone, into one document emptied between cuts: the control's own part of a
    // load is the same whatever the data and is covered above.
    TMapDocument doc;
    for (qsizetype n = 0; n < full.size(); ++n) {
        doc.Objects.clear();
        doc.Streets.clear();
        doc.Towns.clear();
        TMapFileReader reader(QByteArrayView(full).first(n), doc);
        // Giving the reader the full map's CalcBounds makes the frames of each cut comparable with
        // those of the full load.
        reader.setFrameFunction([&](TQOBMapObjectMem& o) { whole.CalcBounds(o); });
        const TMapLoadResult result = reader.read();
        ASSERT_LE(doc.ObjectCount(), whole.ObjectCount());
        ASSERT_EQ(result.ObjectsRead, doc.ObjectCount());
        // The oldest versions run to the end of the data, so a cut between objects looks whole.
        if (version > 3) {
            // From version 4 on, every strict prefix must report a status other than Ok.
            ASSERT_NE(result.Status, TMapLoadStatus::Ok) << "cut at " << n;
        }
        // Each object kept must equal the one at the same position in the full load, so a cut
        // never yields a partly filled object.
        for (int i = 0; i < doc.ObjectCount(); ++i) {
            expectSameObject(doc.Objects[size_t(i)], whole.Objects()[size_t(i)],
                             QStringLiteral("cut at %1").arg(n));
        }
    }
}

// sampleObjects adds a group from version 4 and pictures from version 12, so these versions cover
// each mix of objects.
INSTANTIATE_TEST_SUITE_P(Versions, MapFilePrefixes, ::testing::Values(1, 4, 7, 9, 12, 14));

} // namespace
