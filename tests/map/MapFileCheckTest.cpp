// The integrity check: which objects cannot be drawn, their removal (locked or not) and the
// "errors.log" report beside the map file.
#include "MapFileSamples.h"

#include "map/MapObjectCheck.h"
#include "map/PlentorCore.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"
#include "platform/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace mapfile;

namespace {

// A quiet NaN, used to put a non-number into a node or a text size so the check has to reject it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One row of the parameterised check: a label for test output, a factory that builds the object,
// and the verdict isDrawableObject must give for it.
struct CheckCase {
    const char* Name;
    // A factory rather than a stored object, so every run of the case builds its own object from
    // scratch.
    std::function<TQOBMapObjectMem()> Make;
    bool Drawable;
};

// gtest picks up this overload to print a case by its label instead of dumping the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.Name;
}

// Takes the object by value, replaces four bytes of its data block at offset `at` with the i32
// encoding of `length`, and returns the changed copy; the original stays as it was.
TQOBMapObjectMem withBlockLength(TQOBMapObjectMem o, qsizetype at, std::int32_t length) {
    ByteWriter w;
    w.i32(length);
    o.Data->Block.replace(at, 4, w.data());
    return o;
}

// A picture on the square from (0,0) to (2,2) with the given format code and image bytes; the two
// zeros fill the fields between the format and the image.
TQOBMapBitmap square(std::uint8_t format, QByteArray image) {
    return {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, format, 0, 0, std::move(image)};
}

// Groups are judged through every level: the last case hides a node-less line one group down, and
// the whole outer group is rejected. A picture with no bytes at all is accepted, while one cut to
// 20 bytes is not.
const CheckCase kCases[] = {
    {"a polygon",
     [] {
         return figureObject(cPolygon, {{0, 0}, {1, 0}, {1, 1}});
     },
     true},
    {"a point",
     [] {
         return figureObject(cPixel, {{0, 0}});
     },
     true},
    {"a figure without nodes", [] { return figureObject(cLine, {}); }, false},
    {"a count above the nodes held",
     [] {
         // Count 3 against two stored nodes, so the check has to compare the count with the nodes
         // actually held.
         TQOBMapObjectMem o = figureObject(cLine, {{0, 0}, {1, 1}});
         o.Count = 3;
         return o;
     },
     false},
    {"a node that is not a number",
     [] {
         return figureObject(cLine, {{0, 0}, {kNaN, 1}});
     },
     false},
    {"an infinite frame",
     [] {
         TQOBMapObjectMem o = figureObject(cPixel, {{0, 0}});
         // Only corner 2 of the frame becomes infinite; the single node stays finite.
         o.Frame[2].X = std::numeric_limits<float>::infinity();
         return o;
     },
     false},
    {"an ellipse of two nodes",
     [] {
         return figureObject(cEllipse, {{0, 0}, {4, 4}});
     },
     false},
    {"an unknown type",
     [] {
         return figureObject(10, {{0, 0}});
     },
     false},
    {"a text",
     [] {
         return textObject({0, 0, 0, 0, 10, QStringLiteral("Т")});
     },
     true},
    {"a text whose length is beyond its block",
     [] {
         // Writes 50 into the block at offset 17 of a one-letter text, so the length it gives runs
         // past the bytes the block holds.
         return withBlockLength(textObject({0, 0, 0, 0, 10, QStringLiteral("Т")}), 17, 50);
     },
     false},
    {"a text whose size is not a number",
     [] {
         return textObject({0, 0, 0, 0, kNaN, QStringLiteral("Т")});
     },
     false},
    {"a note",
     [] {
         return noteObject({0, 0, "DEFAULT", "1", QStringLiteral("З")});
     },
     true},
    {"a note with a short block",
     [] {
         TQOBMapObjectMem o = noteObject({0, 0, "DEFAULT", "1", QStringLiteral("З")});
         // Drops the last two bytes of the packed note while Count still holds the full size, so
         // the block and the count disagree.
         o.Data->Block.chop(2);
         return o;
     },
     false},
    {"a BMP picture", [] { return bitmapObject(square(kBitmapFormatBmp, tinyBmp())); }, true},
    {"a JPEG picture", [] { return bitmapObject(square(kBitmapFormatJpeg, tinyJpeg())); }, true},
    {"a picture without bytes", [] { return bitmapObject(square(kBitmapFormatBmp, {})); }, true},
    {"a picture cut short", [] { return bitmapObject(square(kBitmapFormatJpeg, tinyJpeg().left(20))); },
     false},
    {"a picture of an unknown format", [] { return bitmapObject(square(7, tinyBmp())); }, false},
    {"a group",
     [] {
         return groupObject({figureObject(cPixel, {{0, 0}})});
     },
     true},
    {"an empty group", [] { return groupObject({}); }, true},
    {"a group with a bad grandchild",
     [] {
         return groupObject({groupObject({figureObject(cLine, {})}), figureObject(cPixel, {{0, 0}})});
     },
     false},
};

// Each entry of kCases becomes one instance of the test below.
class MapObjectCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MapObjectCheck, TellsWhatCanBeDrawn) {
    // Make() runs here, so each instance checks an object built for it alone.
    EXPECT_EQ(isDrawableObject(GetParam().Make()), GetParam().Drawable);
}

INSTANTIATE_TEST_SUITE_P(Objects, MapObjectCheck, ::testing::ValuesIn(kCases));

// Gives each test an empty temporary folder and a map whose file name points into it, so
// errors.log is written there.
class MapCheck : public ::testing::Test {
protected:
    // The map file itself is never created; only its name is set, and the report path is taken as
    // errors.log beside it.
    MapCheck() { map.SetFileName(QDir(dir.path()).filePath("city.map")); }

    QString log() const {
        QFile f(QDir(dir.path()).filePath("errors.log"));
        return f.open(QIODevice::ReadOnly) ? Cp1251::decode(f.readAll()) : QStringLiteral("<none>");
    }

    // Declared before map, so the folder is destroyed only after the map object.
    QTemporaryDir dir;
    TPlentorCore map;
};

TEST_F(MapCheck, DeletesWhatCannotBeDrawnLockedOrNot) {
    // The last argument is the ID; IDs 1 to 4 show which objects survive. The rejected line is
    // locked to show that a lock does not keep it.
    TQOBMapObjectMem bad = figureObject(cLine, {}, 2);
    bad.Locked = 1;
    // A second rejected object: a type code the check does not accept, with no nodes.
    TQOBMapObjectMem badToo = figureObject(11, {}, 3);
    map.Objects() = {figureObject(cPixel, {{0, 0}}, 1), bad, badToo, figureObject(cPixel, {{1, 1}}, 4)};
    // The map-wide lock option is on before the check and expected on after it, so the check must
    // leave that option as it found it.
    map.Options().SetmpLocked(true);
    const TMapCheckResult result = map.CheckObjects();
    EXPECT_EQ(result.Removed, 2);
    ASSERT_EQ(map.ObjectCount(), 2);
    // With IDs 1 and 4 kept, index 1 holding ID 4 shows removal keeps the remaining objects in
    // their order.
    EXPECT_EQ(map.Objects()[1].ID, 4);
    EXPECT_TRUE(map.Options().mpLocked());
    EXPECT_TRUE(result.LogWritten);
    EXPECT_EQ(result.LogPath, QDir(dir.path()).filePath("errors.log"));
}

TEST_F(MapCheck, AReportThatDoesNotFitKeepsTheOldOneAndStillDeletes) {
    {
        // An earlier report is written first so the test can see whether a failed write leaves it
        // in place.
        QFile old(QDir(dir.path()).filePath("errors.log"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old report");
    }
    map.Objects() = {figureObject(cPixel, {{0, 0}}, 1), figureObject(cLine, {}, 2)};
    TMapCheckResult result;
    {
        // The check runs only while disk is alive; the block ends it before the report is read
        // back.
        const TFullDisk disk(16);
        ASSERT_TRUE(disk.active());
        result = map.CheckObjects();
    }
    EXPECT_FALSE(result.LogWritten);
    EXPECT_EQ(result.Removed, 1);
    EXPECT_EQ(log(), "old report");
    // errors.log must be the only file in the folder, hidden ones included, so a failed write
    // leaves no partial or temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"errors.log"});
}

TEST_F(MapCheck, ReportsEachObjectInWindows1251) {
    // The expected lines show the town and street names upper-cased in the report, while the house
    // number keeps its case.
    map.AddStreet(QStringLiteral("Ленина"));
    map.AddTown(QStringLiteral("Город"));
    // Two nodes make the ellipse rejected. It is the second object, so the report gives its
    // position as 1, counting from zero.
    TQOBMapObjectMem bad = figureObject(cEllipse, {{1.5f, 2}, {3, 4}}, 42);
    setAddress(bad, 0, 0, QStringLiteral("5а"));
    map.Objects() = {figureObject(cPixel, {{0, 0}}), bad};
    map.CheckObjects();
    const QStringList lines = log().split('\n');
    ASSERT_GE(lines.size(), 14);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ДАТА КОРРЕКЦИИ:")));
    EXPECT_EQ(
        lines.mid(1, 13),
        (QStringList{"========================", "порядковый # объекта:1", "ID объекта:42",
                     "Размер информации о форме объекта:2", "Наличие адреса:TRUE",
                     "Town=\"ГОРОД\" Street=\"ЛЕНИНА\" House=\"5а\"", "Street1=\"\" House1=\"\"",
                     "Тип объекта:cEllipse", "-> Координаты объекта <-", "X=1.500000000000 Y=2.000000000000",
                     "X=3.000000000000 Y=4.000000000000", "------------------------------", ""}));
}

// After the first check removes the line, the second finds nothing to remove, and the report must
// then be empty rather than keep the first run's text.
TEST_F(MapCheck, StartsANewReportEachTime) {
    map.Objects() = {figureObject(cLine, {})};
    map.CheckObjects();
    EXPECT_TRUE(log().contains(QStringLiteral("cLine")));
    map.CheckObjects();
    EXPECT_EQ(log(), QString());
}

TEST_F(MapCheck, ALoadAskedToCheckRemovesAndCounts) {
    FixtureMap m = polygonMap(14, 3);
    m.Objects[1] = figureObject(cText, {}, 2); // a text without its block
    // The second argument asks the load to run the check as well; the status stays Ok and the
    // removed object is counted on its own.
    const TMapLoadResult result = map.LoadFromStream(writeFixture(m), true);
    EXPECT_EQ(result.Status, TMapLoadStatus::Ok);
    EXPECT_EQ(result.ObjectsRemovedByCheck, 1);
    EXPECT_EQ(map.ObjectCount(), 2);
}

// With no file name set, the report path falls back to errors.log in the process's current folder.
TEST(MapCheckFolder, WithoutAFileNameTheReportGoesToTheCurrentFolder) {
    TPlentorCore map;
    EXPECT_EQ(map.CheckLogPath(), QDir::current().absoluteFilePath("errors.log"));
}

} // namespace
