// Icon libraries: reading library files built here byte by byte, broken ones included, name
// rules, the picture cache, icon sets with their links, and the libraries the program ships.
#include "IconPictures.h"

#include "map/Plentor.h"
#include "map/QobIcon.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A BMP file of a 4 x 4 picture in one colour with a cyan pixel at (1, 1).
QByteArray bmpFile(QColor colour) {
    // The cyan pixel at (1, 1) matches the colour key libraryFile writes for every icon, so the
    // tests can see whether the key turned it see-through while the rest keeps the fill colour.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(colour);
    img.setPixelColor(1, 1, QColor(0, 255, 255));
    QByteArray bytes;
    // The buffer writes straight into bytes, so after save() the array holds a whole BMP file.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

// One icon record as libraryFile writes it; NameLength and Size let a test write a length byte or
// a size field that disagrees with the real name or picture.
struct Icon {
    QByteArray Name; // Windows-1251
    QByteArray Picture;
    std::uint8_t Transparent = 1;
    int NameLength = -1; // the length byte as written; -1: the name's length
    int Size = -1;       // the size field as written; -1: the picture's size
};

// Layout as written here: a 70-byte title field, the i32 version, a 30-byte library name field, 71
// zero bytes, the i32 icon count, then per icon a 30-byte name field, the u32 key colour, the u8
// transparent flag, the i32 picture size and the picture bytes; count below 0 writes the real
// number of icons, anything else is written as given (e.g. 1000000 for one icon).
QByteArray libraryFile(const QByteArray& name, const std::vector<Icon>& icons, std::int32_t version = 1,
                       int count = -1) {
    ByteWriter w;
    w.shortString("test library", 70);
    w.i32(version);
    w.shortString(name, 30);
    w.zeros(71);
    w.i32(count < 0 ? std::int32_t(icons.size()) : count);
    for (const Icon& icon : icons) {
        // Remember where this name field starts, since its first byte is the length byte the patch
        // below overwrites.
        const qsizetype at = w.size();
        w.shortString(icon.Name, 30);
        if (icon.NameLength >= 0) {
            // The written bytes are taken out, the length byte at `at` is replaced, and a fresh
            // writer is refilled with them so the fields after the name still follow it.
            QByteArray patched = w.take();
            patched[at] = char(icon.NameLength);
            w = ByteWriter();
            w.bytes(patched);
        }
        // Every icon gets clAqua as its key colour, which is the cyan pixel bmpFile draws.
        w.u32(clAqua);
        w.u8(icon.Transparent);
        // Size -1 writes the picture's real length; any other value is written as given, e.g.
        // 0x7FFFFFFF announces far more bytes than the file holds.
        w.i32(icon.Size < 0 ? std::int32_t(icon.Picture.size()) : icon.Size);
        w.bytes(icon.Picture);
    }
    return w.take();
}

} // namespace

// The first name carries spaces and lower case and the second icon has the transparent flag 0, so
// one load checks the name rules and both flag values.
TEST(QobIconList, ReadsNamesPicturesAndTheColourKey) {
    const QByteArray file = libraryFile(
        Cp1251::encode(QStringLiteral("Заметки")),
        {{Cp1251::encode(QStringLiteral("  флаг ")), bmpFile(Qt::red)}, {"house", bmpFile(Qt::blue), 0}});
    TQobIconList library;
    ASSERT_TRUE(library.LoadLibraryFromBytes(file));
    EXPECT_EQ(library.GetLibName(), QStringLiteral("Заметки"));
    ASSERT_EQ(library.Count(), 2);
    // "  флаг " comes back trimmed and upper-cased, and the lookups below match it whatever the
    // case of the name asked for.
    EXPECT_EQ(library.IconName(0), QStringLiteral("ФЛАГ"));
    EXPECT_EQ(library.IconName(1), QStringLiteral("HOUSE"));
    EXPECT_EQ(library.IndexOfIcon(QStringLiteral("Флаг")), 0);
    EXPECT_EQ(library.IndexOfIcon(QStringLiteral("none")), -1);
    const QImage keyed = library.GetBitmap(QStringLiteral("флаг"));
    ASSERT_EQ(keyed.size(), QSize(4, 4));
    // With the flag 1, the pixel of the key colour becomes fully transparent while the other
    // pixels keep the red fill.
    EXPECT_EQ(qAlpha(keyed.pixel(1, 1)), 0);
    EXPECT_EQ(keyed.pixelColor(2, 2), QColor(Qt::red));
    const QImage plain = library.GetBitmapByIndex(1);
    EXPECT_EQ(qAlpha(plain.pixel(1, 1)), 255); // transparent flag off: the key stays a colour
}

TEST(QobIconList, OtherVersionsGiveAnEmptyLibraryWithoutError) {
    // Versions 0 and 2 both load without error and keep the library name, yet yield no icons; only
    // version 1 records are read here.
    for (std::int32_t version : {0, 2}) {
        TQobIconList library;
        EXPECT_TRUE(library.LoadLibraryFromBytes(libraryFile("Lib", {{"a", bmpFile(Qt::red)}}, version)));
        EXPECT_EQ(library.Count(), 0) << version;
        EXPECT_EQ(library.GetLibName(), QStringLiteral("Lib"));
    }
}

TEST(QobIconList, TruncatedPictureKeepsTheIconsBefore) {
    QByteArray file = libraryFile("Lib", {{"a", bmpFile(Qt::red)}, {"b", bmpFile(Qt::green)}});
    // Cutting the last 10 bytes leaves the second picture shorter than its size field, so only the
    // second record is incomplete.
    file.chop(10);
    TQobIconList library;
    // Loading reports failure with an error text, yet the first icon, read in full before the cut,
    // stays usable.
    EXPECT_FALSE(library.LoadLibraryFromBytes(file));
    EXPECT_FALSE(library.ErrorString().isEmpty());
    ASSERT_EQ(library.Count(), 1);
    EXPECT_EQ(library.IconName(0), QStringLiteral("A"));
    EXPECT_FALSE(library.GetBitmap(QStringLiteral("a")).isNull());
}

TEST(QobIconList, MoreIconsAnnouncedThanPresentStopsAtTheEnd) {
    TQobIconList library;
    // One record stands where 1000000 are announced; reading stops at the end of the bytes,
    // reports failure and keeps the one icon.
    EXPECT_FALSE(library.LoadLibraryFromBytes(libraryFile("Lib", {{"a", bmpFile(Qt::red)}}, 1, 1000000)));
    EXPECT_EQ(library.Count(), 1);
}

TEST(QobIconList, HugePictureSizeIsRefusedNotAllocated) {
    TQobIconList library;
    EXPECT_FALSE(library.LoadLibraryFromBytes(
        libraryFile("Lib", {{"a", bmpFile(Qt::red)}, {"b", bmpFile(Qt::red), 1, -1, 0x7FFFFFFF}})));
    EXPECT_EQ(library.Count(), 1);
}

TEST(QobIconList, LengthByteOf255IsClampedToTheField) {
    const QByteArray long40(40, 'x');
    TQobIconList library;
    // The 40-character name fills only the 30-byte field and its length byte claims 255; the
    // reader clamps the length to the field, giving 30 upper-cased X's.
    ASSERT_TRUE(library.LoadLibraryFromBytes(libraryFile("Lib", {{long40, bmpFile(Qt::red), 1, 255}})));
    ASSERT_EQ(library.Count(), 1);
    EXPECT_EQ(library.IconName(0), QString(30, QLatin1Char('X')));
    EXPECT_EQ(library.Item(0).TransparentColor, clAqua); // the fields after the name are where they were
    EXPECT_FALSE(library.GetBitmapByIndex(0).isNull());
}

TEST(QobIconList, IconWithoutPictureOrWithABadOneYieldsNone) {
    TQobIconList library;
    // An empty picture and bytes that are no valid BMP still count as icons; only the picture
    // lookup comes back null.
    ASSERT_TRUE(library.LoadLibraryFromBytes(libraryFile("Lib", {{"empty", {}}, {"bad", "BMxxxxxxxx"}})));
    EXPECT_EQ(library.Count(), 2);
    EXPECT_TRUE(library.GetBitmap(QStringLiteral("empty")).isNull());
    EXPECT_TRUE(library.GetBitmap(QStringLiteral("bad")).isNull());
}

TEST(QobIconList, CacheHoldsThirtyOneAndDropsTheLeastUsedEarliest) {
    std::vector<Icon> icons;
    // Icon i is red i * 6, so a picture tells which icon it came from: icon 35 is (210, 0, 0).
    for (int i = 0; i < 40; ++i) {
        icons.push_back({QByteArray::number(i), bmpFile(QColor(i * 6, 0, 0))});
    }
    TQobIconList library;
    ASSERT_TRUE(library.LoadLibraryFromBytes(libraryFile("Lib", icons)));
    // The first pass fills the cache with icons 0..30, each used once, reaching its limit of 31.
    for (int i = 0; i < 31; ++i) {
        library.GetBitmapByIndex(i);
    }
    EXPECT_EQ(library.CachedCount(), 31);
    // The second pass uses all but 5 and 9 again, leaving those two as the only ones used once.
    for (int i = 0; i < 31; ++i) {
        if (i != 5 && i != 9) {
            library.GetBitmapByIndex(i); // used twice now
        }
    }
    // 5 and 9 are the least used; 5 is the earlier and goes first.
    EXPECT_EQ(library.GetBitmap(QStringLiteral("35")).pixelColor(0, 0), QColor(210, 0, 0));
    EXPECT_EQ(library.CachedCount(), 31);
    // Fetching icon 35 needs one slot: of the two least-used entries the one cached earlier, 5, is
    // dropped, while 9 stays.
    EXPECT_FALSE(library.IsCached(5));
    EXPECT_TRUE(library.IsCached(9));
    EXPECT_TRUE(library.IsCached(35));
    // Any change empties the cache.
    library.Delete(39);
    EXPECT_EQ(library.CachedCount(), 0);
}

// Two icons share a name: by index each is reached, by name only the first.
TEST(QobIconList, DuplicateNamesAlwaysGiveTheFirstIcon) {
    TQobIconList library;
    ASSERT_TRUE(library.LoadLibraryFromBytes(
        libraryFile("Lib", {{"same", bmpFile(Qt::red)}, {"same", bmpFile(Qt::blue)}})));
    EXPECT_EQ(library.GetBitmapByIndex(1).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(library.GetBitmap(QStringLiteral("same")).pixelColor(0, 0), QColor(Qt::red));
}

TEST(QobIcon, LookupRulesOfTheSet) {
    TQobIcon set;
    // Library names in the set are matched by GetBitmap, GetBitmapByIndex and IndexOfLibrary
    // ignoring case, and by the first two ignoring surrounding spaces as well.
    TQobIconList& lib = set.AddLibrary(QStringLiteral("Default"));
    ASSERT_TRUE(lib.LoadLibraryFromBytes(libraryFile(
        "Default", {{"5", bmpFile(Qt::red)}, {Cp1251::encode(QStringLiteral("ё")), bmpFile(Qt::red)}})));
    EXPECT_FALSE(set.GetBitmap(QStringLiteral(" default "), QStringLiteral(" 5 ")).isNull());
    EXPECT_FALSE(set.GetBitmap(QStringLiteral("DEFAULT"), QStringLiteral("Ё")).isNull());
    EXPECT_FALSE(set.GetBitmapByIndex(QStringLiteral(" default"), 1).isNull());
    EXPECT_EQ(set.IconCount(QStringLiteral("default")), 2);
    // IconCount matches the library name without trimming, so the leading space finds no library
    // and gives 0.
    EXPECT_EQ(set.IconCount(QStringLiteral(" Default")), 0); // no trimming here
    EXPECT_EQ(set.IndexOfLibrary(QStringLiteral("DEFAULT")), 0);
    EXPECT_EQ(set.LibraryName(0), QStringLiteral("Default"));
    // Indexes past the end give an empty name, and an unknown library gives -1 or a null picture.
    EXPECT_EQ(set.LibraryName(1), QString());
    EXPECT_EQ(set.IconName(QStringLiteral("default"), 1), QStringLiteral("Ё"));
    EXPECT_EQ(set.IconName(QStringLiteral("default"), 2), QString());
    EXPECT_EQ(set.IndexOfIcon(QStringLiteral("default"), QStringLiteral("5")), 0);
    EXPECT_EQ(set.IndexOfIcon(QStringLiteral("other"), QStringLiteral("5")), -1);
    EXPECT_TRUE(set.GetBitmap(QStringLiteral("other"), QStringLiteral("5")).isNull());
}

TEST(QobIcon, LoadLibraryFromFiles) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("Module.dll"));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file name and the library name differ: the set lists the library under the name inside
    // the file, "DEFLIB".
    f.write(libraryFile("DEFLIB", {{"1", bmpFile(Qt::red)}}));
    f.close();
    TQobIcon set;
    // A missing file fails and adds no library.
    EXPECT_FALSE(set.LoadLibrary(dir.filePath(QStringLiteral("missing.dll"))));
    EXPECT_EQ(set.LibraryCount(), 0);
    EXPECT_TRUE(set.LoadLibrary(good));
    EXPECT_EQ(set.IconCount(QStringLiteral("deflib")), 1);
    set.Clear();
    EXPECT_EQ(set.LibraryCount(), 0);
}

// The viewer is linked twice, yet the two changes, AddLibrary and Clear, count 2, so the second
// AddLink adds no second notification.
TEST(QobIcon, LinkedViewersHearOfChangesAndEveryLinkOfTheEnd) {
    struct Viewer : TQobIconLink {
        int changes = 0;
        TQobIcon* set = nullptr;
        void IconSetChanged(TQobIcon*) override { ++changes; }
        void IconSetDestroyed(TQobIcon* s) override {
            EXPECT_EQ(s, set);
            set = nullptr;
        }
    } viewer;
    auto set = std::make_unique<TQobIcon>();
    viewer.set = set.get();
    set->AddLink(&viewer);
    set->AddLink(&viewer);
    set->AddLibrary(QStringLiteral("A"));
    set->Clear();
    EXPECT_EQ(viewer.changes, 2);
    // Destroying the set tells the viewer, with the set itself as argument, so the viewer can drop
    // its pointer.
    set.reset();
    EXPECT_EQ(viewer.set, nullptr);
}

TEST(QobIcon, MapDrawsFromItsBuiltInLibraryUntilLinkedAndAgainAfterTheSetGoes) {
    // With no set linked, the map draws from its own set: one library "Default" of 62 icons named
    // "0" to "61", each 32 x 32.
    TPlentor map;
    EXPECT_EQ(map.QobMapIcon(), nullptr);
    const TQobIcon& builtIn = map.ActiveIcons();
    ASSERT_EQ(builtIn.LibraryCount(), 1);
    EXPECT_EQ(builtIn.LibraryName(0), QStringLiteral("Default"));
    ASSERT_EQ(builtIn.IconCount(QStringLiteral("default")), 62);
    for (int i = 0; i < 62; ++i) {
        EXPECT_EQ(builtIn.IconName(QStringLiteral("Default"), i), QString::number(i));
    }
    const QImage five = map.GetIconBitmap(QStringLiteral("DEFAULT"), QStringLiteral("5"));
    EXPECT_EQ(five.size(), QSize(32, 32));
    // The pixel at (0, 31) of icon "5" is key-coloured, so after keying its alpha is 0.
    EXPECT_EQ(qAlpha(five.pixel(0, 31)), 0); // the cyan key is see-through

    auto external = std::make_unique<TQobIcon>();
    external->AddLibrary(QStringLiteral("LIBZAM"));
    // Once linked, the external set replaces the built-in one for every lookup, even of "Default",
    // which it lacks.
    map.SetQobMapIcon(external.get());
    EXPECT_EQ(&map.ActiveIcons(), external.get());
    // A library the set lacks gives the "Error!" picture.
    const QImage error = map.GetIconBitmap(QStringLiteral("Default"), QStringLiteral("5"));
    EXPECT_EQ(error, map.ErrorBitmap());
    // Destroying the external set unlinks it from the map, which then draws icon "5" from its own
    // set again, equal to the first picture.
    external.reset();
    EXPECT_EQ(map.QobMapIcon(), nullptr);
    EXPECT_EQ(map.GetIconBitmap(QStringLiteral("Default"), QStringLiteral("5")), five);
}

// A module from another tool whose default library lacks the note icons: markers naming it find
// their icon in the fallback library, then in the built-in set; without fallbacks the error picture.
TEST(QobIcon, NoteMarkersFallBackToTheNoteLibraryThenToTheBuiltInSet) {
    TPlentor map;
    map.resize(200, 200);
    auto external = std::make_unique<TQobIcon>();
    TQobIconList& deflib = external->AddLibrary(QStringLiteral("DEFLIB"));
    // The two pictures differ in size, 16 x 16 and 20 x 20, so a picture's size tells which
    // library answered.
    deflib.AddIcon({QStringLiteral("FLAG"), 0, 0, bmpFile({16, 16}, Qt::blue)});
    TQobIconList& libzam = external->AddLibrary(QStringLiteral("LIBZAM"));
    libzam.AddIcon({QStringLiteral("ZAM1.BMP"), 0, 0, bmpFile({20, 20}, Qt::red)});
    map.SetQobMapIcon(external.get());
    const QString def = QStringLiteral("DEFLIB");
    // DEFLIB lacks "zam1.bmp" and no fallback library is named yet, so the error picture comes
    // back.
    EXPECT_EQ(map.GetIconBitmap(def, QStringLiteral("zam1.bmp")), map.ErrorBitmap()) << "no fallback set";
    map.SetNoteIconFallbacks({QStringLiteral("LIBZAM")});
    // With LIBZAM named as a fallback, the missing name is found there, matched ignoring case.
    EXPECT_EQ(map.GetIconBitmap(def, QStringLiteral("zam1.bmp")).size(), QSize(20, 20));
    EXPECT_EQ(map.GetIconBitmap(def, QStringLiteral("FLAG")).size(), QSize(16, 16))
        << "its own library first";
    // Drawn as found: the marker's middle shows the note library's red.
    map.SetInstrument(iZametka);
    map.AppendObject();
    map.SetZametka({100, 100, def, QStringLiteral("ZAM1.BMP"), QStringLiteral("1")});
    map.PostObject();
    map.SetScale(100);
    map.CenterAt(100, 100, 100);
    const QPoint at = map.MapToPixel({100, 100});
    EXPECT_EQ(map.RenderedBuffer().pixelColor(at), QColor(Qt::red));
    // No library holds it (the module's libraries missing): the built-in set's first icon.
    external->Clear();
    const QImage builtIn = map.BuiltInIcons().GetBitmapByIndex(QStringLiteral("Default"), 0);
    EXPECT_EQ(map.GetIconBitmap(def, QStringLiteral("ZAM1.BMP")), builtIn);
    EXPECT_NE(map.GetIconBitmap(def, QStringLiteral("ZAM1.BMP")), map.ErrorBitmap());
    map.SetQobMapIcon(nullptr);
}

TEST(QobIcon, ShippedNoteLibrary) {
    TQobIcon set;
    // The note library shipped next to the program holds 33 icons of 32 x 32, looked up by name
    // ignoring case.
    ASSERT_TRUE(set.LoadLibrary(QStringLiteral(QUELTO_PROGRAM_DIR "/Libzam.dll")));
    EXPECT_EQ(set.LibraryName(0), QStringLiteral("LIBZAM"));
    EXPECT_EQ(set.IconCount(QStringLiteral("LIBZAM")), 33);
    EXPECT_EQ(set.IndexOfIcon(QStringLiteral("LIBZAM"), QStringLiteral("zam1.bmp")), 0);
    EXPECT_EQ(set.IndexOfIcon(QStringLiteral("LIBZAM"), QStringLiteral("SwimingHo.bmp")), 30);
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(set.GetBitmapByIndex(QStringLiteral("LIBZAM"), i).size(), QSize(32, 32)) << i;
    }
}
