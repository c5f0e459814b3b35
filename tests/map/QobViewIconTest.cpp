// The icon viewer: thumbnails fitted into their cells, the keys and the scrolling, clicks on
// icons and past them, the drawn cells, and grids too small for one cell.
#include "IconPictures.h"

#include "map/QobViewIcon.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A set with library "TEST" of Count icons "I0".. of 16 x 16 green pixels.
std::unique_ptr<TQobIcon> iconSet(int count) {
    // The library is added as "Test" and selected as "test"; the clicks below report it as "TEST".
    auto set = std::make_unique<TQobIcon>();
    TQobIconList& library = set->AddLibrary(QStringLiteral("Test"));
    for (int i = 0; i < count; ++i) {
        // Icons are named I0 up to I{count - 1}, each 16 x 16 green.
        library.AddIcon({QStringLiteral("I%1").arg(i), clAqua, 0, bmpFile({16, 16}, Qt::green)});
    }
    return set;
}

// The five arguments of one OnClickThumbnail call, compared as a whole.
struct Click {
    int Column, Row;
    QString Library, Name;
    int Position;
    friend bool operator==(const Click&, const Click&) = default;
};

// A viewer of 3 columns and Rows rows of 30 x 30 cells on the library "TEST" of 10 icons.
struct ViewerFixture {
    explicit ViewerFixture(int rows = 2, int count = 10)
        : set(iconSet(count)) {
        // 3 * 31 + 10 = 103 pixels fit three 31-pixel steps but not a fourth, and rows * 31 + 5
        // fits exactly `rows` rows.
        viewer.resize(3 * 31 + 10, rows * 31 + 5);
        viewer.SetQobIcon(set.get());
        viewer.SetNameLib(QStringLiteral("test"));
        viewer.OnClickThumbnail = [this](int c, int r, const QString& lib, const QString& name, int pos) {
            clicks.push_back({c, r, lib, name, pos});
        };
    }
    QPoint cellCentre(int column, int row) const { return viewer.CellRect(column, row).center(); }

    std::unique_ptr<TQobIcon> set;
    TQobViewIcon viewer;
    std::vector<Click> clicks;
};

struct FitRow {
    const char* Name;
    int Cell, Border;
    QSize Picture;
    QRect Area, Drawn;
};

class ThumbnailFit : public ::testing::TestWithParam<FitRow> {};

TEST_P(ThumbnailFit, PictureStandsFittedAndCentred) {
    const FitRow& r = GetParam();
    // PictureArea insets the cell by the border: cell 42 and border 1 give (3, 2, 37, 38); cell 30
    // and border 5 give (7, 6, 17, 18).
    const QRect area = TQobViewIcon::PictureArea(QRect(0, 0, r.Cell, r.Cell), r.Border);
    EXPECT_EQ(area, r.Area);
    // ThumbnailRect keeps a picture that fits and otherwise scales it by one factor, then centres
    // it: 74 x 36 in 37 x 38 halves to 37 x 18 at y = 2 + (38 - 18) / 2 = 12; 32 x 32 in 17 x 18
    // becomes 17 x 17 at y = 6 + 1 / 2 = 6.
    EXPECT_EQ(TQobViewIcon::ThumbnailRect(area, r.Picture), r.Drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ThumbnailFit,
    ::testing::Values(FitRow{"OwnSizeCentred", 42, 1, {32, 32}, {3, 2, 37, 38}, {5, 5, 32, 32}},
                      FitRow{"ScaledBy17Of32", 30, 5, {32, 32}, {7, 6, 17, 18}, {7, 6, 17, 17}},
                      FitRow{"WideKeepsItsProportions", 42, 1, {74, 36}, {3, 2, 37, 38}, {3, 12, 37, 18}},
                      FitRow{"TallKeepsItsProportions", 42, 1, {20, 76}, {3, 2, 37, 38}, {16, 2, 10, 38}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct KeyRow {
    const char* Name;
    int Start;
    Qt::Key Key;
    int Selected, FirstVisible;
};

class ViewerKeys : public ::testing::TestWithParam<KeyRow> {};

// Each key moves the selection, scrolls by whole rows so it stays among the two shown rows, and
// fires one click; e.g. Down from 4 selects 7, which is in row 2, so the first visible icon
// becomes 3.
TEST_P(ViewerKeys, SelectAndScrollTheSelectionIntoView) {
    const KeyRow& r = GetParam();
    ViewerFixture f;
    ASSERT_EQ(f.viewer.Columns(), 3);
    ASSERT_EQ(f.viewer.Rows(), 2);
    f.viewer.SetNomerSelect(r.Start);
    f.clicks.clear();
    QTest::keyClick(&f.viewer, r.Key);
    EXPECT_EQ(f.viewer.NomerSelect(), r.Selected);
    EXPECT_EQ(f.viewer.FirstVisible(), r.FirstVisible);
    EXPECT_EQ(f.viewer.NamePic(), QStringLiteral("I%1").arg(r.Selected));
    // The click reports the cell within the view: offset 7 - 3 = 4 gives column 4 % 3 = 1 and row
    // 4 / 3 = 1.
    const int offset = r.Selected - r.FirstVisible;
    ASSERT_EQ(f.clicks.size(), 1u);
    EXPECT_EQ(f.clicks[0],
              (Click{offset % 3, offset / 3, QStringLiteral("TEST"), f.viewer.NamePic(), r.Selected}));
}

// Ten icons in rows of three, two rows shown.
INSTANTIATE_TEST_SUITE_P(Rows, ViewerKeys,
                         ::testing::Values(KeyRow{"DownOnTheLastRowScrollsOneRow", 4, Qt::Key_Down, 7, 3},
                                           KeyRow{"DownPastTheEndClampsToTheLast", 8, Qt::Key_Down, 9, 6},
                                           KeyRow{"EndShowsTheLastRowLast", 0, Qt::Key_End, 9, 6},
                                           KeyRow{"HomeScrollsBackToTheTop", 9, Qt::Key_Home, 0, 0},
                                           KeyRow{"UpAtTheTopStaysOnTheFirst", 1, Qt::Key_Up, 0, 0},
                                           KeyRow{"UpAboveTheFirstRowScrollsUp", 6, Qt::Key_Up, 3, 3},
                                           KeyRow{"RightWithinTheGrid", 1, Qt::Key_Right, 2, 0},
                                           KeyRow{"LeftFromTheFirstClamps", 0, Qt::Key_Left, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(QobViewIcon, OtherKeysOnlyReachTheHost) {
    ViewerFixture f;
    int hostKeys = 0;
    // Every key reaches the host's OnKeyDown; of A and Down only Down moves the selection, 0 to 3,
    // and fires a click.
    f.viewer.OnKeyDown = [&](TMyImage*, int&, Qt::KeyboardModifiers) { ++hostKeys; };
    QTest::keyClick(&f.viewer, Qt::Key_A);
    QTest::keyClick(&f.viewer, Qt::Key_Down);
    EXPECT_EQ(hostKeys, 2);
    EXPECT_EQ(f.viewer.NomerSelect(), 3);
    EXPECT_EQ(f.clicks.size(), 1u);
}

TEST(QobViewIcon, AClickOnAnIconFiresAndOnePastTheIconsDoesNot) {
    ViewerFixture f(4);
    ASSERT_EQ(f.viewer.Rows(), 4);
    // Cell (1, 2) in rows of three is icon 2 * 3 + 1 = 7.
    QTest::mouseClick(&f.viewer, Qt::LeftButton, {}, f.cellCentre(1, 2));
    EXPECT_EQ(f.viewer.NomerSelect(), 7);
    ASSERT_EQ(f.clicks.size(), 1u);
    EXPECT_EQ(f.clicks[0], (Click{1, 2, QStringLiteral("TEST"), QStringLiteral("I7"), 7}));
    // Cells 10 and 11 hold no icon.
    QTest::mouseClick(&f.viewer, Qt::LeftButton, {}, f.cellCentre(2, 3));
    EXPECT_EQ(f.viewer.NomerSelect(), 11);
    EXPECT_EQ(f.viewer.NamePic(), QString());
    EXPECT_EQ(f.clicks.size(), 1u);
    // A pixel past the last column counts as the last column.
    QTest::mouseClick(&f.viewer, Qt::LeftButton, {}, QPoint(f.viewer.width() - 2, 5));
    EXPECT_EQ(f.viewer.NomerSelect(), 2);
}

TEST(QobViewIcon, SelectionWritesAreClampedAndNamesSelectTheirIcon) {
    ViewerFixture f(4);
    // A position past the last icon is clamped to 9, the last one.
    f.viewer.SetNomerSelect(25);
    EXPECT_EQ(f.viewer.NomerSelect(), 9);
    EXPECT_EQ(f.viewer.NamePic(), QStringLiteral("I9"));
    // Names match ignoring case and selecting one fires a click with its position.
    f.viewer.SetNamePic(QStringLiteral("i4"));
    EXPECT_EQ(f.viewer.NomerSelect(), 4);
    EXPECT_EQ(f.clicks.back().Position, 4);
    // An icon the library lacks keeps its name and shows no selection.
    f.viewer.SetNamePic(QStringLiteral("NONE"));
    EXPECT_EQ(f.viewer.NamePic(), QStringLiteral("NONE"));
    EXPECT_EQ(f.viewer.NomerSelect(), -1);
}

TEST(QobViewIcon, CellsShowFramesTheSelectionAndThePicture) {
    ViewerFixture f(2);
    // 42-pixel thumbnails with a 1-pixel border, and a widget of 3 * 43 by 2 * 43, so cells step
    // 43 pixels with a 1-pixel gap; Rebuild applies the new sizes.
    f.viewer.Options().SetXSizeThumbnail(42);
    f.viewer.Options().SetYSizeThumbnail(42);
    f.viewer.Options().SetSizeBorder(1);
    f.viewer.Options().SetColorSelect(clRed);
    f.viewer.resize(3 * 43, 2 * 43);
    f.viewer.Rebuild();
    f.viewer.SetNomerSelect(1);
    const QImage& b = f.viewer.Buffer();
    // Palette colours compared as the 8-bit pixels they give.
    const QColor face(toQColor(clBtnFace).rgb());
    const QColor shadow(toQColor(cl3DDkShadow).rgb());
    // Cell 0, raised: white on the left and top, dark on the right and bottom.
    EXPECT_EQ(b.pixelColor(0, 20), QColor(Qt::white));
    EXPECT_EQ(b.pixelColor(20, 0), QColor(Qt::white));
    EXPECT_EQ(b.pixelColor(41, 20), shadow);
    EXPECT_EQ(b.pixelColor(20, 41), shadow);
    // Its 16 x 16 picture stands centred in the 37 x 38 area from (3, 2); round it the face.
    EXPECT_EQ(b.pixelColor(3 + 10, 2 + 11), QColor(Qt::green));
    EXPECT_EQ(b.pixelColor(3 + 10 + 15, 2 + 11 + 15), QColor(Qt::green));
    EXPECT_EQ(b.pixelColor(3 + 9, 2 + 11), face);
    EXPECT_EQ(b.pixelColor(42, 20), face); // the step between cells
    // The selected cell 1 is filled red round its picture.
    EXPECT_EQ(b.pixelColor(43 + 3, 2), QColor(Qt::red));
    EXPECT_EQ(b.pixelColor(43 + 20, 20), QColor(Qt::green));

    // Changing the 3D style redraws the buffer without Rebuild and swaps the light and dark frame
    // sides.
    f.viewer.Options().SetGrid3DStyle(qobLowered);
    EXPECT_EQ(f.viewer.Buffer().pixelColor(0, 20), shadow);
    EXPECT_EQ(f.viewer.Buffer().pixelColor(41, 20), QColor(Qt::white));
}

// Without a set, SetNameLib and SetNamePic store nothing, SetNomerSelect leaves 0, and a click
// fires nothing.
TEST(QobViewIcon, WithoutASetNothingIsStoredOrSelected) {
    TQobViewIcon viewer;
    int clicks = 0;
    viewer.OnClickThumbnail = [&](int, int, const QString&, const QString&, int) { ++clicks; };
    viewer.SetNameLib(QStringLiteral("test"));
    EXPECT_EQ(viewer.NameLib(), QString());
    viewer.SetNamePic(QStringLiteral("I1"));
    EXPECT_EQ(viewer.NamePic(), QString());
    viewer.SetNomerSelect(3);
    QTest::mouseClick(&viewer, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(viewer.NomerSelect(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST(QobViewIcon, TooSmallForACellOrAnEmptyLibraryDrawsTheBackgroundAndSelectsNothing) {
    ViewerFixture narrow;
    // 10 pixels are narrower than one cell, so the grid has no columns and keys, clicks and
    // selection all give nothing.
    narrow.viewer.resize(10, 100);
    narrow.viewer.Rebuild();
    EXPECT_EQ(narrow.viewer.Columns(), 0);
    narrow.viewer.SetNomerSelect(3);
    QTest::keyClick(&narrow.viewer, Qt::Key_End);
    QTest::mouseClick(&narrow.viewer, Qt::LeftButton, {}, QPoint(5, 50));
    EXPECT_EQ(narrow.viewer.NomerSelect(), 0);
    EXPECT_TRUE(narrow.clicks.empty());
    const QImage shown = narrow.viewer.grab().toImage();
    EXPECT_EQ(shown.pixel(5, 50), toQColor(clBtnFace).rgb());

    // A library with no icons: End fires no click and no name is selected.
    ViewerFixture empty(2, 0);
    empty.viewer.SetNomerSelect(0);
    QTest::keyClick(&empty.viewer, Qt::Key_End);
    EXPECT_TRUE(empty.clicks.empty());
    EXPECT_EQ(empty.viewer.NamePic(), QString());
}

TEST(QobViewIcon, FollowsTheSetsChangesAndLetsGoWhenItIsDestroyed) {
    ViewerFixture f;
    EXPECT_EQ(f.viewer.IconCount(), 10);
    // Adding an icon alone changes nothing the viewer sees; NotifyLinks makes it count 11.
    f.set->Library(0).AddIcon({QStringLiteral("MORE"), clAqua, 0, bmpFile({8, 8}, Qt::blue)});
    f.set->NotifyLinks();
    EXPECT_EQ(f.viewer.IconCount(), 11);
    // Clear notifies the links itself, so the viewer sees 0 icons at once.
    f.set->Clear();
    EXPECT_EQ(f.viewer.IconCount(), 0);
    // Destroying the set unlinks the viewer, and Rebuild still runs with no set.
    f.set.reset();
    EXPECT_EQ(f.viewer.QobIcon(), nullptr);
    f.viewer.Rebuild();
}

} // namespace
