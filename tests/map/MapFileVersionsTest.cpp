// Reading maps of every version from 1 to 14: each version's stream, written by the test writer,
// loads to the records memory holds today, with every conversion the old forms need.
#include "MapFileSamples.h"

#include "map/PlentorCore.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

using namespace mapfile;

namespace {

struct VersionRow {
    int Version;
    std::int32_t Aux;        // 7 as written, -1 where the record has none
    std::uint8_t AuxFlag;    // 3 as written, 0 where none
    std::uint8_t Alpha;      // 128 as written, 255 where none
    float Height;            // 12.5 as written, 0 where none
    std::int16_t TownId;     // 3 as written, -1 where the address form has no town
    const char* House;       // "12а/3к1" cut to the form's capacity
    std::int16_t Street1Id;  // 5 as written, -1 where the form has no second address
    const char* House1;      // "7б" or empty
    bool StoredFrame;        // the frame comes from the file, else it is computed
    bool CentreFromFrame;    // the record has no centre
    bool FixedTextForm;      // texts and notes of the old fixed forms (trimmed text)
    const char* NoteLibrary; // "ZAMLIB", or "DEFAULT" for numbered icons
    double Scale;            // 250 as written, 100 where the header has no scale
    std::uint8_t Carried561; // 9 as written, 0 from old headers
    int Towns;               // town entries read
    bool TransparencyKept;   // bitmaps keep their colour key
};

void PrintTo(const VersionRow& row, std::ostream* os) {
    *os << "version " << row.Version;
}

// clang-format off
const VersionRow kRows[] = {
//   v  Aux AF Alpha Height Town House        St1 House1 frame  centre fixed  library    scale  561 towns transp
    {1, -1, 0, 255,  0,     -1, "12а/",       -1, "",    true,  true,  true,  "DEFAULT", 100,   0,  0,    false},
    {2, -1, 0, 255,  0,     -1, "12а/",       -1, "",    true,  true,  true,  "DEFAULT", 100,   0,  0,    false},
    {3, -1, 0, 255,  0,     -1, "12а/",       -1, "",    true,  true,  true,  "DEFAULT", 100,   0,  0,    false},
    {4,  7, 3, 255,  0,     -1, "12а/3к",     -1, "",    false, false, true,  "DEFAULT", 100,   0,  0,    false},
    {5,  7, 3, 255,  0,     -1, "12а/3к",     -1, "",    false, false, true,  "ZAMLIB",  100,   0,  0,    false},
    {6,  7, 3, 255,  0,     -1, "12а/3к",     -1, "",    false, false, true,  "ZAMLIB",  100,   0,  0,    false},
    {7,  7, 3, 255,  0,     -1, "12а/3к",      5, "7б",  true,  false, true,  "ZAMLIB",  100,   0,  0,    false},
    {8,  7, 3, 255,  0,     -1, "12а/3к",      5, "7б",  false, false, false, "ZAMLIB",  100,   0,  0,    false},
    {9,  7, 3, 255,  0,      3, "12а/3к",      5, "7б",  false, false, false, "ZAMLIB",  100,   0,  1,    false},
    {10, 7, 3, 255,  0,      3, "12а/3к",      5, "7б",  false, false, false, "ZAMLIB",  250,   9,  1,    false},
    {11, 7, 3, 255,  12.5,   3, "12а/3к",      5, "7б",  false, false, false, "ZAMLIB",  250,   9,  1,    false},
    {12, 7, 3, 128,  12.5,   3, "12а/3к",      5, "7б",  false, false, false, "ZAMLIB",  250,   9,  1,    false},
    {13, 7, 3, 128,  12.5,   3, "12а/3к",      5, "7б",  false, false, false, "ZAMLIB",  250,   9,  1,    true},
    {14, 7, 3, 128,  12.5,   3, "12а/3к1",     5, "7б",  false, false, false, "ZAMLIB",  250,   9,  1,    true},
};
// clang-format on

// What a record written in the row's version reads back as.
TQOBMapObjectMem expectedRecord(const TQOBMapObjectMem& written, const VersionRow& row,
                                const TPlentorCore& map) {
    TQOBMapObjectMem e = written.deepCopy();
    // Values the test map sets on the first objects; the others keep the defaults.
    if (e.Aux == 7) {
        e.Aux = row.Aux;
        e.AuxFlag = row.AuxFlag;
    } else if (row.Aux == -1) {
        e.Aux = -1;
    }
    if (e.Alpha == 128) {
        e.Alpha = row.Alpha;
    }
    if (e.Height != 0) {
        e.Height = row.Height;
    }
    if (e.HasAddress == 1) {
        e.Address->TownId = e.Address->TownId == -1 ? -1 : row.TownId;
        if (e.Address->House.view() == Cp1251::encode(QStringLiteral("12а/3к1"))) {
            e.Address->House.assign(Cp1251::encode(QString::fromUtf8(row.House)));
            e.Address->Street1Id = row.Street1Id;
            e.Address->House1.assign(Cp1251::encode(QString::fromUtf8(row.House1)));
        } else if (row.Street1Id == -1) {
            e.Address->Street1Id = -1;
        }
    }
    if (e.ObjectType == cText && row.FixedTextForm) {
        TQOBMapText t = unpackTextBlock(e.Data->Block);
        t.Text = t.Text.trimmed();
        e.Data->Block = packTextBlock(t);
        e.Count = std::int32_t(e.Data->Block.size());
    }
    if (e.ObjectType == cZametka) {
        TQOBMapZametka n = unpackNoteBlock(e.Data->Block);
        n.Library = QString::fromUtf8(row.NoteLibrary);
        e.Data->Block = packNoteBlock(n);
    }
    if (e.ObjectType == cBitmap && !row.TransparencyKept) {
        TQOBMapBitmap b = unpackBitmapBlock(e.Data->Block);
        b.Transparent = 0;
        b.TransparentColor = 0xFFFFFF;
        b.Image = e.Data->Image;
        e.Data->Block = packBitmapBlock(b);
    }
    if (TQobMapList* children = e.mutableChildren()) {
        for (TQOBMapObjectMem& c : *children) {
            c = expectedRecord(c, row, map);
        }
    }
    if (!row.StoredFrame) {
        map.CalcBounds(e);
    }
    if (row.CentreFromFrame) {
        e.Center = {e.Frame[0].X + (e.Frame[2].X - e.Frame[0].X) / 2,
                    e.Frame[0].Y + (e.Frame[2].Y - e.Frame[0].Y) / 2};
        if (e.ObjectType == cText || e.ObjectType == cZametka) {
            e.Center = e.Frame[0];
        }
    }
    return e;
}

class MapFileVersions : public ::testing::TestWithParam<VersionRow> {};

TEST_P(MapFileVersions, LoadsToTodaysRecords) {
    const VersionRow& row = GetParam();
    const FixtureMap written = sampleMap(row.Version);
    TPlentorCore map;
    const TMapLoadResult result = map.LoadFromStream(writeFixture(written));
    EXPECT_EQ(result.Status, TMapLoadStatus::Ok);
    EXPECT_EQ(result.Version, row.Version);
    ASSERT_EQ(size_t(map.ObjectCount()), written.Objects.size());
    EXPECT_EQ(result.ObjectsRead, map.ObjectCount());
    for (size_t i = 0; i < written.Objects.size(); ++i) {
        expectSameObject(map.Objects()[i], expectedRecord(written.Objects[i], row, map),
                         QStringLiteral("object %1").arg(i));
    }
}

TEST_P(MapFileVersions, LoadsTheHeaderAndDictionaries) {
    const VersionRow& row = GetParam();
    TPlentorCore map;
    ASSERT_TRUE(map.LoadFromStream(writeFixture(sampleMap(row.Version))));
    const TMapHeader& h = map.Document().Header;
    EXPECT_EQ(h.Version, row.Version);
    EXPECT_EQ(h.NameMap, QStringLiteral("Карта города"));
    EXPECT_EQ(h.CreatedBy, QStringLiteral("Отдел ГИС"));
    EXPECT_EQ(h.Carried557, 0x01020304);
    EXPECT_EQ(h.Carried561, row.Carried561);
    EXPECT_EQ(h.Mashtab, 2000);
    EXPECT_EQ(map.PrinterSettings().CustomMashtab(), 2000);
    EXPECT_EQ(h.Date, 45000.5);
    EXPECT_EQ(h.NextId, 500);
    EXPECT_EQ(map.Scale(), row.Scale);
    EXPECT_EQ(map.XWind(), -300.5f);
    EXPECT_EQ(map.YWind(), 1200.25f);
    // The name met twice keeps the id it came with first.
    EXPECT_EQ(map.FindStreet(QStringLiteral("ленина")), 1);
    EXPECT_EQ(map.FindStreet(QStringLiteral("МИРА")), 5);
    EXPECT_EQ(map.Document().Streets.size(), 2);
    EXPECT_EQ(map.Document().Streets.NextId, 10);
    EXPECT_EQ(map.Document().Towns.size(), row.Towns);
    EXPECT_EQ(map.Document().Towns.NextId, row.Towns ? 4 : 0);
    EXPECT_EQ(map.FindTown(QStringLiteral("Город")), row.Towns ? 3 : -1);
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, MapFileVersions, ::testing::ValuesIn(kRows));

// The conversions of single fields that the sample map cannot show on its own.
TEST(MapFileVersions, OldTextAnglesAreWholeDegreesUpToVersionFive) {
    for (int v : {1, 4, 5, 6, 7}) {
        FixtureMap m = polygonMap(v, 0);
        m.Objects.push_back(textObject({0, 0, 90, 0, 10, QStringLiteral("Т")}));
        TPlentorCore map;
        ASSERT_TRUE(map.LoadFromStream(writeFixture(m)));
        TQOBMapText t;
        ASSERT_TRUE(map.GetObjectText(map.Objects()[0], t));
        EXPECT_EQ(t.Angle, 90) << "version " << v; // 9 degrees up to version 5, 90 tenths after
    }
}

TEST(MapFileVersions, AnEllipseOfTwoCornersBecomesFourNodes) {
    TQOBMapObjectMem ellipse = figureObject(cEllipse, {{1, 2}, {5, 2}, {5, 9}, {1, 9}});
    for (int v : {1, 7, 11}) {
        const QByteArray stored = writeFixtureObject(v, ellipse);
        FixtureMap m = polygonMap(v, 0);
        m.Objects.push_back(ellipse);
        TPlentorCore map;
        ASSERT_TRUE(map.LoadFromStream(writeFixture(m)));
        const auto nodes = map.Objects()[0].nodes();
        ASSERT_EQ(nodes.size(), 4u) << "version " << v;
        EXPECT_EQ(nodes[1], (TQobMapPoint{5, 2}));
        EXPECT_EQ(nodes[3], (TQobMapPoint{1, 9}));
        EXPECT_EQ(map.Objects()[0].Count, 4);
        // Two corners on disk: the record and 16 bytes of nodes.
        EXPECT_EQ(stored.size(), (v <= 3 ? 70 : v <= 7 ? 83 : 55) + 16) << "version " << v;
    }
}

TEST(MapFileVersions, ABitmapBeforeVersionTwelveIsABareBlockWithoutPicture) {
    FixtureMap m = polygonMap(11, 1);
    TQOBMapBitmap b{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, kBitmapFormatBmp, 1, clLime, tinyBmp()};
    m.Objects.insert(m.Objects.begin(), bitmapObject(b));
    TPlentorCore map;
    ASSERT_TRUE(map.LoadFromStream(writeFixture(m)));
    ASSERT_EQ(map.ObjectCount(), 2); // the polygon after it is still in step
    TQOBMapBitmap read;
    ASSERT_TRUE(map.GetObjectBitmapData(map.Objects()[0], read));
    EXPECT_TRUE(read.Image.isEmpty());
    EXPECT_EQ(read.Corners[2], (TQobMapPoint{4, 4}));
    EXPECT_EQ(map.Objects()[1].ID, 1);
}

TEST(MapFileVersions, TheOldestVersionsReadToTheEndAndSkipAGroupsBytes) {
    FixtureMap m = polygonMap(2, 3);
    m.ObjectCount = 1; // ignored: objects run to the end
    QByteArray bytes = writeFixture(m);
    // A group in a version without groups: its Count bytes are passed over.
    TQOBMapObjectMem group = figureObject(cGroup, {}, 50);
    group.Count = 5;
    QByteArray stored = writeFixtureObject(2, group);
    stored.replace(46, 4, QByteArray("\x05\0\0\0", 4));
    bytes += stored + QByteArray(5, 'x') + writeFixtureObject(2, polygonMap(2, 4).Objects[3]);
    TPlentorCore map;
    const TMapLoadResult result = map.LoadFromStream(bytes);
    EXPECT_EQ(result.Status, TMapLoadStatus::Ok);
    ASSERT_EQ(map.ObjectCount(), 5);
    EXPECT_EQ(map.Objects()[3].ID, 50);
    EXPECT_EQ(map.Objects()[3].Count, 0);
    EXPECT_EQ(map.Objects()[4].ID, 4);
}

TEST(MapFileVersions, AnOldMapWithoutObjectsReadsNothingAfterItsHeader) {
    FixtureMap m = polygonMap(3, 2);
    m.ObjectCount = 0;
    TPlentorCore map;
    EXPECT_TRUE(map.LoadFromStream(writeFixture(m)));
    EXPECT_EQ(map.ObjectCount(), 0);
}

} // namespace
