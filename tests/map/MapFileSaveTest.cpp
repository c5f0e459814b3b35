// Saving maps: the version-14 round trip byte for byte, the header a save assembles, dictionary
// packing, the load and save order of events and progress, and the atomic file replacement.
#include "MapFileSamples.h"

#include "map/MapFileWriter.h"
#include "map/PlentorCore.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <sys/resource.h>

using namespace mapfile;

namespace {

// Saves into an in-memory buffer and returns the bytes. The save result is only an EXPECT, so a
// failed save still returns whatever was written and the calling test goes on.
QByteArray saved(TPlentorCore& map) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(map.SaveToStream(buffer));
    return bytes;
}

// An unreadable or missing file gives an empty array, so the comparison fails instead of the test
// stopping here.
QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns from this helper only, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(MapFileSave, VersionFourteenRoundTripsByteForByte) {
    FixtureMap m = packedSampleMap();
    // Float bit patterns travel untouched: a NaN with a payload, a negative zero, a denormal.
    TQOBMapObjectMem odd =
        figureObject(cLine, {{std::bit_cast<float>(0x7FC12345u), -0.0f}, {1e-40f, 3}}, 200);
    // Pen widths are floats in version 14, so this NaN bit pattern must come back unchanged.
    odd.Pen.Width = std::bit_cast<float>(0xFFC00001u);
    m.Objects.push_back(odd);
    // A type this program does not know travels as its bare record.
    TQOBMapObjectMem unknown = figureObject(12, {}, 201);
    // A Count of 77 with no node data: the unknown type is written as its record alone, with no
    // data after it.
    unknown.Count = 77;
    m.Objects.push_back(unknown);
    const QByteArray original = writeFixture(m);

    TPlentorCore map;
    ASSERT_TRUE(map.LoadFromStream(original));
    const QByteArray again = saved(map);
    ASSERT_EQ(again.size(), original.size());
    EXPECT_EQ(again.mid(41), original.mid(41));
    // The size a writer predicts without writing must equal what the save actually produced.
    EXPECT_EQ(TMapFileWriter(map.Document(), {}).byteSize(), again.size());
    EXPECT_EQ(ByteReader(again).shortString(40), TMapFileWriter::copyrightLine());
}

TEST(MapFileSave, TheHeaderTakesTheSavingControlsViewAndTheDictionarySizes) {
    TPlentorCore map;
    ASSERT_TRUE(map.LoadFromStream(writeFixture(sampleMap(9))));
    // These are set after the load, so the saved header takes the control's current view rather
    // than the loaded values.
    map.SetScale(400);
    map.SetXWind(12.5f);
    map.SetYWind(-7.25f);
    const QByteArray bytes = saved(map);
    ByteReader r(bytes);
    r.seek(41);
    // A version-9 map is saved as version 14, and the in-memory header follows, as the last check
    // shows.
    EXPECT_EQ(r.i32(), 14);
    r.seek(582);
    EXPECT_EQ(r.f64(), 400.0);
    EXPECT_EQ(r.f32(), 12.5f);
    EXPECT_EQ(r.f32(), -7.25f);
    EXPECT_EQ(r.i32(), 2); // ЛЕНИНА and МИРА are used
    // МИРА has id 5, so the next street id is 6.
    EXPECT_EQ(r.i32(), 6); // after the largest id used
    EXPECT_EQ(r.i32(), 1);
    // The only town has id 3, so the next town id is 4.
    EXPECT_EQ(r.i32(), 4);
    EXPECT_EQ(map.Document().Header.Version, 14);

    TPlentorCore other;
    ASSERT_TRUE(other.LoadFromStream(bytes));
    EXPECT_EQ(other.Scale(), 400);
    EXPECT_EQ(other.XWind(), 12.5f);
    EXPECT_EQ(other.YWind(), -7.25f);
}

TEST(MapFileSave, UnusedNamesAreDroppedAndCountersFollowTheLargestUsedId) {
    TPlentorCore map;
    map.AddStreet(QStringLiteral("Пустая"));
    map.AddTown(QStringLiteral("Никакой"));
    TQOBMapObjectMem house = figureObject(cPolygon, {{0, 0}, {1, 1}});
    TQOBMapObjectMem inner = figureObject(cPixel, {{2, 2}});
    // These are inserted straight into the dictionaries, bypassing AddStreet. Only САДОВАЯ (7) and
    // СЕЛО (2) are used, and only by the child of the group, so packing must look inside groups.
    map.Document().Streets.insert(Cp1251::encode(QStringLiteral("САДОВАЯ")), 7);
    map.Document().Streets.insert(Cp1251::encode(QStringLiteral("ЛЕСНАЯ")), 9);
    map.Document().Towns.insert(Cp1251::encode(QStringLiteral("СЕЛО")), 2);
    setAddress(inner, 2, 7, QStringLiteral("3"));
    map.Objects().push_back(groupObject({inner}));
    map.Objects().push_back(house);
    const QByteArray bytes = saved(map);

    // Saving packs the in-memory dictionaries too, not just the written ones: 8 = 7 + 1 and 3 = 2
    // + 1.
    EXPECT_EQ(map.Document().Streets.size(), 1);
    EXPECT_EQ(map.StreetName(7), QStringLiteral("САДОВАЯ"));
    EXPECT_EQ(map.Document().Streets.NextId, 8);
    EXPECT_EQ(map.Document().Towns.NextId, 3);
    TPlentorCore other;
    ASSERT_TRUE(other.LoadFromStream(bytes));
    // The lookups below match names regardless of letter case.
    EXPECT_EQ(other.FindStreet(QStringLiteral("Пустая")), -1);
    EXPECT_EQ(other.FindStreet(QStringLiteral("Лесная")), -1);
    EXPECT_EQ(other.FindStreet(QStringLiteral("Садовая")), 7);
    EXPECT_EQ(other.FindTown(QStringLiteral("Село")), 2);
}

TEST(MapFileSave, AMapWithoutAddressesGetsCountersOfOne) {
    TPlentorCore map;
    map.AddStreet(QStringLiteral("Пустая"));
    // With no addressed objects, every name is dropped and both counters start again at 1.
    map.PackDictionaries();
    EXPECT_TRUE(map.Document().Streets.isEmpty());
    EXPECT_EQ(map.Document().Streets.NextId, 1);
    EXPECT_EQ(map.Document().Towns.NextId, 1);
}

TEST(MapFileSave, AnEmptyMapWritesOnlyItsHeaderAndLoadsEmpty) {
    TPlentorCore map;
    const QByteArray bytes = saved(map);
    // 615 = the 582 bytes before the scale + 8 scale + 4 + 4 wind + 4 × 4 dictionary sizes and
    // counters + 1 trailing byte.
    EXPECT_EQ(bytes.size(), 615);
    TPlentorCore other;
    std::vector<int> progress;
    other.OnProgress = [&](TPlentorCore*, int p) { progress.push_back(p); };
    EXPECT_TRUE(other.LoadFromStream(bytes));
    EXPECT_EQ(other.ObjectCount(), 0);
    // An empty map still reports progress once, at 100.
    EXPECT_EQ(progress, std::vector<int>{100});
}

TEST(MapFileSave, SavedCountsMatchTheDataWritten) {
    // A record whose Count disagrees with the data it holds still gives a file that reads back.
    TPlentorCore map;
    TQOBMapObjectMem line = figureObject(cLine, {{0, 0}, {1, 1}});
    // The saved counts come from the data: two nodes and one child. The third object reading back
    // with ID 9 shows the stream stayed in step.
    line.Count = 40;
    TQOBMapObjectMem group = groupObject({figureObject(cPixel, {{3, 3}})});
    group.Count = 3;
    map.Objects() = {line, group, figureObject(cPixel, {{5, 5}}, 9)};
    TPlentorCore other;
    ASSERT_EQ(other.LoadFromStream(saved(map)).Status, TMapLoadStatus::Ok);
    ASSERT_EQ(other.ObjectCount(), 3);
    EXPECT_EQ(other.Objects()[0].Count, 2);
    EXPECT_EQ(other.Objects()[1].Count, 1);
    EXPECT_EQ(other.Objects()[2].ID, 9);
}

TEST(MapFileSave, LoadAndSaveFireTheirEventsAndProgress) {
    TPlentorCore map;
    std::vector<std::string> seen;
    map.OnBeforeLoad = [&](TPlentorCore*) {
        // The lock set before the load is already visible when OnBeforeLoad fires, and the load
        // keeps it.
        seen.push_back(map.Options().mpLocked() ? "before locked" : "before");
    };
    map.OnAfterLoad = [&](TPlentorCore*) { seen.push_back("after " + std::to_string(map.ObjectCount())); };
    map.OnBeforeSave = [&](TPlentorCore*) { seen.push_back("before save"); };
    map.OnAfterSave = [&](TPlentorCore*) { seen.push_back("after save"); };
    map.OnProgress = [&](TPlentorCore*, int p) { seen.push_back(std::to_string(p)); };
    map.Options().SetmpLocked(true);
    ASSERT_TRUE(map.LoadFromStream(writeFixture(polygonMap(14, 250))));
    EXPECT_TRUE(map.Options().mpLocked());
    saved(map);
    // Both load and save report progress 40, 80 and 100 for 250 objects, between their before and
    // after events.
    const std::vector<std::string> expected = {"before",      "40", "80", "100", "after 250",
                                               "before save", "40", "80", "100", "after save"};
    EXPECT_EQ(seen, expected);
}

TEST(MapFileSave, MaxObjectsReadsThatManyOfAVersionFourteenMap) {
    TPlentorCore map;
    // The third argument caps the objects read. Objects are numbered from 1, so the tenth has ID
    // 10.
    const TMapLoadResult result = map.LoadFromStream(writeFixture(polygonMap(14, 20)), false, 10);
    EXPECT_EQ(result.Status, TMapLoadStatus::Ok);
    EXPECT_EQ(map.ObjectCount(), 10);
    EXPECT_EQ(map.Objects()[9].ID, 10);
    // Other versions ignore the limit.
    ASSERT_TRUE(map.LoadFromStream(writeFixture(polygonMap(13, 20)), false, 10));
    EXPECT_EQ(map.ObjectCount(), 20);
}

TEST(MapFileSave, ALoadFitsTheWholeMapWhenAskedAndRebuildsTheIndex) {
    TPlentorCore map;
    map.SetUseIndex(true);
    map.Options().SetmpAllMapAfterLoad(true);
    FixtureMap m = polygonMap(14, 0);
    m.Objects = {figureObject(cPolygon, {{100, 200}, {400, 200}, {400, 300}}, 1)};
    ASSERT_TRUE(map.LoadFromStream(writeFixture(m)));
    // The triangle spans x 100..400 and y 200..300, and the extent adds 0.5 on each side. Its
    // centre is therefore (250, 250).
    EXPECT_EQ(map.MapExtent(), (TMapExtent{99.5f, 199.5f, 400.5f, 300.5f}));
    EXPECT_NEAR(map.Scale(), 100.0 * 305 / 301, 1e-6);
    EXPECT_NEAR(map.GetCenter().X, 250, 1e-3);
    EXPECT_NEAR(map.GetCenter().Y, 250, 1e-3);
    EXPECT_TRUE(map.Document().Index.enabled());
    // This query box lies inside the triangle's bounds, so the rebuilt index must return it.
    EXPECT_FALSE(map.Document().Index.Query(150, 210, 160, 220).empty());
}

TEST(MapFileSave, AStreamIsLeftJustAfterTheMap) {
    const QByteArray map14 = writeFixture(polygonMap(14, 3));
    QByteArray bytes = "lead" + map14 + "tail";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The load starts at the stream's current position, past the 4-byte lead. It must stop exactly
    // at the end of the map, before the tail.
    buffer.seek(4);
    TPlentorCore map;
    ASSERT_TRUE(map.LoadFromStream(buffer));
    EXPECT_EQ(map.ObjectCount(), 3);
    EXPECT_EQ(buffer.pos(), 4 + map14.size());
}

// ---- Saving to a file ----

class MapFileOnDisk : public ::testing::Test {
protected:
    // A constructor cannot ASSERT, so the load result is kept in ok for each test to check.
    // expected is a reference save of the same map.
    MapFileOnDisk() {
        ok = map.LoadFromStream(writeFixture(packedSampleMap())).ok();
        expected = saved(map);
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Hidden files are listed too, so any leftover dot-named file from a save would show.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    TPlentorCore map;
    bool ok = false;
    QByteArray expected;
};

TEST_F(MapFileOnDisk, ReplacesTheTargetAndLeavesNoOtherFile) {
    ASSERT_TRUE(ok);
    writeFile(path("city.map"), "old map");
    map.SetFileName(path("city.map"));
    const TMapSaveResult result = map.SaveToFile();
    EXPECT_TRUE(result.Ok) << result.Error.toStdString();
    EXPECT_EQ(fileContent(path("city.map")).mid(41), expected.mid(41));
    EXPECT_EQ(files(), QStringList{"city.map"});

    TPlentorCore other;
    other.SetFileName(path("city.map"));
    EXPECT_TRUE(other.LoadFromFile());
    EXPECT_EQ(other.ObjectCount(), map.ObjectCount());
}

TEST_F(MapFileOnDisk, ANameEndingInDollarKeepsItsContent) {
    ASSERT_TRUE(ok);
    map.SetFileName(path("city.ma$"));
    EXPECT_TRUE(map.SaveToFile());
    // Saving a second time over the existing file must succeed and leave a single file.
    EXPECT_EQ(map.SaveToFile().Ok, true); // again, over itself
    EXPECT_EQ(fileContent(path("city.ma$")).mid(41), expected.mid(41));
    EXPECT_EQ(files(), QStringList{"city.ma$"});
}

TEST_F(MapFileOnDisk, AOneCharacterNameIsSavedUnderThatName) {
    ASSERT_TRUE(ok);
    map.SetFileName(path("m"));
    EXPECT_TRUE(map.SaveToFile());
    EXPECT_EQ(files(), QStringList{"m"});
}

TEST_F(MapFileOnDisk, NoFileNameIsAnError) {
    EXPECT_FALSE(map.SaveToFile().Ok);
    // Without a file name, both directions fail: the save reports not Ok and the load reports
    // ReadFailed.
    EXPECT_EQ(map.LoadFromFile().Status, TMapLoadStatus::ReadFailed);
}

TEST_F(MapFileOnDisk, AMissingFileLeavesTheMapAsItWas) {
    ASSERT_TRUE(ok);
    const int before = map.ObjectCount();
    map.SetFileName(path("none.map"));
    const TMapLoadResult result = map.LoadFromFile();
    EXPECT_EQ(result.Status, TMapLoadStatus::ReadFailed);
    EXPECT_FALSE(result.Error.isEmpty());
    // A failed load must not clear the objects already in memory.
    EXPECT_EQ(map.ObjectCount(), before);
}

TEST_F(MapFileOnDisk, AFolderThatCannotBeWrittenReportsAnErrorAndKeepsTheOldFile) {
    ASSERT_TRUE(ok);
    writeFile(path("city.map"), "old map");
    // The folder becomes read and execute only. The probe tells whether this user is bound by
    // that; if not, write permission is restored first so the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (QFile probe(path("probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "permissions do not bind this user; the write-failure test covers the case";
    }
    map.SetFileName(path("city.map"));
    const TMapSaveResult result = map.SaveToFile();
    // Permissions are restored before any check, so the folder can be cleaned up whatever the
    // outcome.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_EQ(fileContent(path("city.map")), "old map");
}

TEST_F(MapFileOnDisk, AWriteThatFailsMidwayKeepsTheOldFile) {
    ASSERT_TRUE(ok);
    writeFile(path("city.map"), "old map");
    map.SetFileName(path("city.map"));
    // A file size limit makes the write fail even for a user whom permissions do not bind.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going past the size limit raises SIGXFSZ. Ignoring it makes the write return an error
    // instead of ending the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // 100 bytes is enough to fail midway, since the header alone is 615.
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const TMapSaveResult result = map.SaveToFile();
    // The limit and the signal handler are restored before any check, so later tests write
    // normally.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_EQ(fileContent(path("city.map")), "old map");
    EXPECT_EQ(files(), QStringList{"city.map"});
}
