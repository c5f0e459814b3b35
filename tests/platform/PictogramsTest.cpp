// The pictogram catalogue: every picture has its size and draws something; chosen pixels of a
// few, and the cursors' hot spots.
#include "platform/Pictograms.h"
#include "platform/BillboardIcon.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One row of the table test. Render draws the picture only when the test runs, so building the
// rows draws nothing. Size is given in device pixels, so it is the logical size times Ratio.
struct PictogramCase {
    std::string Name;
    std::function<QImage()> Render;
    QSize Size;       // in device pixels
    double Ratio = 1; // device pixel ratio
    // The default of 0 is fully transparent black. Library rows pass kKey, and the error icon
    // passes opaque red.
    QRgb Blank = 0;   // what a pixel without ink holds
};

// Google Test uses this overload to print a parameter in failure messages. It prints only the
// name, because a std::function cannot be printed.
void PrintTo(const PictogramCase& c, std::ostream* os) {
    *os << c.Name;
}

// Only a size that the icon holds, so that a missing size fails instead of showing a scaled copy.
QImage iconImage(const QIcon& icon, QSize logical, double ratio, QIcon::Mode mode = QIcon::Normal) {
    // The device size asked for is logical size times ratio. For example, QSize(32,16) at ratio 2
    // must appear as 64x32 in availableSizes. Otherwise a null image comes back, and
    // HasItsSizeAndInk fails on it.
    if (!icon.availableSizes(mode).contains(logical * ratio)) {
        return {};
    }
    return icon.pixmap(logical, ratio, mode).toImage();
}

// The cursor's pixmap as an image, for the size, ink and pixel checks.
QImage cursorImage(const QCursor& cursor) {
    return cursor.pixmap().toImage();
}

// The three libraries are built once, on the first call. Callers pass only 0, 1 or 2, in the order
// default, note, flag.
const std::vector<NamedIcon>& library(int which) {
    static const std::vector<NamedIcon> libraries[3] = {DefaultLibraryIcons(), NoteLibraryIcons(),
                                                        FlagLibraryIcons()};
    return libraries[which];
}

// kIconKey with its alpha byte set to full. It is what library pictures hold where they have no
// ink, as the star's corner pixel shows below.
constexpr QRgb kKey = 0xff000000 | kIconKey;
// These name arrays are indexed by enum value, because the loops cast the index to the enum. Their
// order must follow the enums: 14 frame names end at Train, 12 tool names at Coverage, 8
// directions and 4 transport pictures.
const char* const kFrameNames[] = {"Catalog", "Search",    "Transport", "Favourites", "Network",
                                   "FoldUp",  "FoldDown",  "Back",      "Forward",    "Print",
                                   "Close",   "FlagsShow", "FlagsHide", "Train"};
const char* const kToolNames[] = {"Pick",        "DragMap", "Lens",     "Measure",   "WholeMap", "RotateLeft",
                                  "RotateRight", "MiniMap", "Houses3D", "Smoothing", "Arrows",   "Coverage"};
const char* const kDirectionNames[] = {"Left",   "Up",      "Right",     "Down",
                                       "LeftUp", "RightUp", "RightDown", "LeftDown"};
const char* const kTransportNames[] = {"Stop", "Bus", "Trolleybus", "Tram"};

void addButtons(std::vector<PictogramCase>& rows) {
    // Each frame icon at four sides, normal and disabled: 14 × 4 × 2 = 112 rows.
    for (int k = 0; k <= int(TFrameIcon::Train); ++k) {
        for (const int side : {16, 24, 32, 48}) {
            const std::string name = std::string("Frame") + kFrameNames[k] + std::to_string(side);
            const QSize size(side, side);
            // The lambdas capture k and size by value, so each row keeps its own icon and size
            // after the loop moves on.
            rows.push_back({name, [=] { return iconImage(FrameIcon(TFrameIcon(k)), size, 1); }, size});
            rows.push_back({name + "Disabled",
                            [=] { return iconImage(FrameIcon(TFrameIcon(k)), size, 1, QIcon::Disabled); },
                            size});
        }
    }
    for (const int side : {16, 24, 32, 48}) {
        const QSize size(side, side);
        rows.push_back(
            {"Billboard" + std::to_string(side), [=] { return iconImage(BillboardIcon(), size, 1); }, size});
        rows.push_back({"Billboard" + std::to_string(side) + "Disabled",
                        [=] { return iconImage(BillboardIcon(), size, 1, QIcon::Disabled); }, size});
    }
    // The program icon is checked at 22 and 64 as well, sizes that the frame buttons do not have.
    for (const int side : {16, 22, 32, 48, 64}) {
        const QSize size(side, side);
        rows.push_back(
            {"Program" + std::to_string(side), [=] { return iconImage(ProgramIcon(), size, 1); }, size});
    }
    for (int k = 0; k <= int(TMapToolIcon::Coverage); ++k) {
        for (const int side : {24, 48}) {
            const QSize size(side, side);
            rows.push_back({std::string("Tool") + kToolNames[k] + std::to_string(side),
                            [=] { return iconImage(MapToolIcon(TMapToolIcon(k)), size, 1); }, size});
        }
    }
}

void addListsAndTree(std::vector<PictogramCase>& rows) {
    // A list picture is expected as a 32x32 image whose device pixel ratio is 2, so ListIcon
    // returns it already at ratio 2.
    for (const int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 100}) {
        rows.push_back(
            {"List" + std::to_string(k), [=] { return ListIcon(TListImage(k)); }, QSize(32, 32), 2});
    }
    // Every image and state pair at ratios 1 and 2. The logical 32x16 becomes 64x32 device pixels
    // at ratio 2, so the row's Size is multiplied by the same ratio.
    for (int image = 0; image <= int(TTreeImage::City); ++image) {
        for (int state = 0; state <= int(TTreeState::NotInstalled); ++state) {
            for (const int ratio : {1, 2}) {
                const std::string name = "Tree" + std::to_string(image) + "State" + std::to_string(state) +
                                         "Ratio" + std::to_string(ratio);
                rows.push_back({name,
                                [=] {
                                    return iconImage(TreeNodeIcon(TTreeImage(image), TTreeState(state)),
                                                     QSize(32, 16), ratio);
                                },
                                QSize(32, 16) * ratio, double(ratio)});
            }
        }
    }
}

void addMapPictures(std::vector<PictogramCase>& rows) {
    // Every cursor and map picture below is checked at 32x32.
    const QSize cursor(32, 32);
    for (int d = 0; d < 8; ++d) {
        rows.push_back({std::string("EdgeScroll") + kDirectionNames[d],
                        [=] { return cursorImage(EdgeScrollCursor(TScrollDirection(d))); }, cursor});
        rows.push_back({std::string("MiddleScroll") + kDirectionNames[d],
                        [=] { return cursorImage(MiddleScrollCursor(TScrollDirection(d))); }, cursor});
    }
    rows.push_back({"Lens", [] { return cursorImage(LensCursor()); }, cursor});
    rows.push_back({"Rotate", [] { return cursorImage(RotateCursor()); }, cursor});
    rows.push_back({"MovePixel", [] { return cursorImage(MovePixelCursor()); }, cursor});
    rows.push_back({"EyeDropper", [] { return cursorImage(EyeDropperCursor()); }, cursor});
    rows.push_back({"ScrollAnchor", [] { return ScrollAnchorImage(); }, cursor});
    // The blank here is opaque red, so ink means any pixel that is not red. CursorsAndLibraries
    // below finds red at (28,28).
    rows.push_back({"ErrorIcon", [] { return ErrorIconImage(); }, cursor, 1, 0xffff0000});
    // Both the drawn picture and the same picture decoded from its stored bytes must be 16x16 with
    // ink.
    for (int k = 0; k < 4; ++k) {
        rows.push_back({std::string("Transport") + kTransportNames[k],
                        [=] { return TransportPicture(TTransportPicture(k)); }, QSize(16, 16)});
        rows.push_back({std::string("Transport") + kTransportNames[k] + "Png",
                        [=] { return QImage::fromData(TransportPictureBytes(TTransportPicture(k))); },
                        QSize(16, 16)});
    }
}

void addLibraries(std::vector<PictogramCase>& rows) {
    const char* const names[] = {"Default", "Note", "Flag"};
    // These are the same counts as in HoldTheirNamedIcons. A missing entry gives a null image,
    // which fails the row rather than indexing past the end of the vector.
    const int counts[] = {62, 33, 7};
    for (int which = 0; which < 3; ++which) {
        for (int i = 0; i < counts[which]; ++i) {
            rows.push_back({std::string("Library") + names[which] + std::to_string(i),
                            [=] {
                                const std::vector<NamedIcon>& icons = library(which);
                                return i < int(icons.size()) ? icons[size_t(i)].Image : QImage();
                            },
                            QSize(32, 32), 1, kKey});
        }
    }
}

// The order of these calls is the order of the generated tests. Every Name is built from letters
// and digits only, as Google Test requires of parameter names, and each name must be unique.
std::vector<PictogramCase> allPictograms() {
    std::vector<PictogramCase> rows;
    addButtons(rows);
    addListsAndTree(rows);
    addMapPictures(rows);
    addLibraries(rows);
    return rows;
}

// Counts the pixels that differ from blank. QImage::pixel returns ARGB whatever the image format
// is.
int inkedPixels(const QImage& image, QRgb blank) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += image.pixel(x, y) != blank;
        }
    }
    return inked;
}

class PictogramTable : public ::testing::TestWithParam<PictogramCase> {};

TEST_P(PictogramTable, HasItsSizeAndInk) {
    const PictogramCase& c = GetParam();
    const QImage image = c.Render();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.Size);
    EXPECT_EQ(image.devicePixelRatio(), c.Ratio);
    EXPECT_GT(inkedPixels(image, c.Blank), 0);
}

// ValuesIn takes the rows from allPictograms once, when the suite is registered. The lambda names
// each test after its row.
INSTANTIATE_TEST_SUITE_P(All, PictogramTable, ::testing::ValuesIn(allPictograms()),
                         [](const ::testing::TestParamInfo<PictogramCase>& info) { return info.param.Name; });

TEST(PictogramLibraries, HoldTheirNamedIcons) {
    // The default library's names run from "0" to "61". The note library's names mix cases and
    // extensions, so the comparison is exact.
    ASSERT_EQ(library(0).size(), 62u);
    EXPECT_EQ(library(0).front().Name, QStringLiteral("0"));
    EXPECT_EQ(library(0).back().Name, QStringLiteral("61"));
    ASSERT_EQ(library(1).size(), 33u);
    EXPECT_EQ(library(1).front().Name, QStringLiteral("ZAM1.BMP"));
    EXPECT_EQ(library(1)[29].Name, QStringLiteral("ZAM30.BMP"));
    EXPECT_EQ(library(1).back().Name, QStringLiteral("Boat.bmp"));
    ASSERT_EQ(library(2).size(), 7u);
    EXPECT_EQ(library(2).back().Name, QStringLiteral("7"));
}

TEST(PictogramPixels, ButtonsAndTheProgramPin) {
    const QImage close = iconImage(FrameIcon(TFrameIcon::Close), QSize(24, 24), 1);
    EXPECT_EQ(close.pixel(12, 12), 0xff2f4a63u); // where the strokes cross
    // Where there is no ink, the close button is fully transparent.
    EXPECT_EQ(close.pixel(0, 0), 0u);
    // The disabled mode draws the same cross in a lighter grey.
    EXPECT_EQ(iconImage(FrameIcon(TFrameIcon::Close), QSize(24, 24), 1, QIcon::Disabled).pixel(12, 12),
              0xffa0a8b0u);
    const QImage pin = iconImage(ProgramIcon(), QSize(32, 32), 1);
    EXPECT_EQ(pin.pixel(16, 12), 0xffffffffu); // the white dot
    EXPECT_EQ(pin.pixel(16, 20), 0xffd94a38u); // the red body
    EXPECT_EQ(pin.pixel(16, 30), 0xff1f3446u); // the outline near the tip
}

TEST(PictogramPixels, ListTreeAndTransport) {
    EXPECT_EQ(ListIcon(TListImage::Email).pixel(8, 20), 0xfff4f7fcu); // the envelope's paper
    // Like the close button, the list picture leaves its corner fully transparent.
    EXPECT_EQ(ListIcon(TListImage::Email).pixel(0, 0), 0u);
    const QImage node = iconImage(TreeNodeIcon(TTreeImage::City, TTreeState::Current), QSize(32, 16), 1);
    EXPECT_EQ(node.pixel(3, 8), 0xff2e9e3eu);  // the green disc of a current module
    EXPECT_EQ(node.pixel(27, 9), 0xfff2d4a8u); // the tall house
    const QImage bus = TransportPicture(TTransportPicture::Bus);
    EXPECT_EQ(bus.pixel(8, 11), 0xff286ec8u); // the body
    EXPECT_EQ(bus.pixel(8, 7), 0xffffffffu);  // the windscreen
}

TEST(PictogramPixels, CursorsAndLibraries) {
    const QImage lens = cursorImage(LensCursor());
    // The glass is transparent, so the map shows through it.
    EXPECT_EQ(lens.pixel(12, 12), 0u);          // through the glass
    EXPECT_EQ(lens.pixel(12, 4), 0xff000000u);  // the rim
    EXPECT_EQ(lens.pixel(23, 23), 0xff000000u); // the handle
    const QImage error = ErrorIconImage();
    // The error picture's corner is white and is not the blank colour, so it counts as ink.
    EXPECT_EQ(error.pixel(0, 0), 0xffffffffu);
    EXPECT_EQ(error.pixel(1, 1), 0xff000000u);
    EXPECT_EQ(error.pixel(28, 28), 0xffff0000u);
    const QImage star = library(0).front().Image;
    // The corner pixel holds kKey, the library's colour for no ink.
    EXPECT_EQ(star.pixel(0, 0), kKey);
    EXPECT_EQ(star.pixel(6, 12), 0xffc42828u);                     // the red pin
    EXPECT_EQ(star.pixel(16, 12), 0xffffffffu);                    // the white star
    EXPECT_EQ(library(2).front().Image.pixel(4, 25), 0xff282828u); // the flag's pole
}

struct HotSpotCase {
    std::string Name;
    std::function<QCursor()> Make;
    QPoint HotSpot;
};

class CursorHotSpot : public ::testing::TestWithParam<HotSpotCase> {};

TEST_P(CursorHotSpot, IsWhereTheCursorPoints) {
    // The cursor must report exactly the hot spot listed for it below.
    EXPECT_EQ(GetParam().Make().hotSpot(), GetParam().HotSpot);
}

// Captures the direction by value, so the returned function builds the cursor later, when the test
// runs.
std::function<QCursor()> edge(TScrollDirection d) {
    return [d] { return EdgeScrollCursor(d); };
}

// The edge arrows point at their tips; the rest at their centres, the colour picker at its nib.
INSTANTIATE_TEST_SUITE_P(
    All, CursorHotSpot,
    ::testing::Values(HotSpotCase{"EdgeLeft", edge(TScrollDirection::Left), {3, 15}},
                      HotSpotCase{"EdgeUp", edge(TScrollDirection::Up), {16, 3}},
                      HotSpotCase{"EdgeRight", edge(TScrollDirection::Right), {29, 16}},
                      HotSpotCase{"EdgeDown", edge(TScrollDirection::Down), {15, 29}},
                      HotSpotCase{"EdgeLeftUp", edge(TScrollDirection::LeftUp), {6, 6}},
                      HotSpotCase{"EdgeRightUp", edge(TScrollDirection::RightUp), {25, 6}},
                      HotSpotCase{"EdgeRightDown", edge(TScrollDirection::RightDown), {25, 25}},
                      HotSpotCase{"EdgeLeftDown", edge(TScrollDirection::LeftDown), {6, 25}},
                      HotSpotCase{
                          "MiddleScroll", [] { return MiddleScrollCursor(TScrollDirection::Up); }, {16, 16}},
                      HotSpotCase{"Lens", LensCursor, {12, 12}},
                      HotSpotCase{"Rotate", RotateCursor, {16, 16}},
                      HotSpotCase{"MovePixel", MovePixelCursor, {16, 16}},
                      HotSpotCase{"EyeDropper", EyeDropperCursor, {4, 28}}),
    [](const ::testing::TestParamInfo<HotSpotCase>& info) { return info.param.Name; });

} // namespace
