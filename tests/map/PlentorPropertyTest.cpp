// The property frame: filled from a map's edit buffer without writing back, every change
// written back and posted, groups, the address, and the picture files of bitmap objects.
#include "map/PlentorProperty.h"
#include "JpegTestFile.h"
#include "MapTestObjects.h"
#include "map/Plentor.h"
#include "map/PlentorPropertyControls.h"
#include "map/PlentorPropertyDelegates.h"
#include "map/QobViewIcon.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Encodes a solid image as BMP bytes in memory, with no file involved.
QByteArray bmpFile(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Adds a picture with corners x 10..60 and y 10..40, with transparency on in green. CurrentIndex
// after the post is the new object's index.
int addBitmap(TPlentorCore& map, const QByteArray& bytes) {
    map.SetInstrument(iBitmap);
    map.AppendObject();
    TQOBMapBitmap b;
    const TQobMapPoint corners[4] = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
    std::copy(std::begin(corners), std::end(corners), b.Corners);
    b.Image = bytes;
    b.Transparent = 1;
    b.TransparentColor = rgbColor(0, 255, 0);
    map.SetBitmapData(b);
    map.PostObject();
    return map.CurrentIndex;
}

// A map with a frame linked, counting the posts.
struct FrameFixture : testing::Test {
    // The frame is linked before any test step. Posts are counted through OnAfterPostObject, and
    // messages are collected by ShowMessage instead of being shown.
    FrameFixture() {
        map.resize(300, 300);
        map.CenterAt(50, 50, 100);
        map.SetPlentorProperty(&frame);
        map.OnAfterPostObject = [this](TPlentorCore*) { ++posts; };
        frame.ShowMessage = [this](const QString& m) { messages << m; };
    }
    // Loads an object into the edit buffer and shows it in the frame.
    void show(int index) {
        map.EditObject(index);
        frame.RefreshFromMap();
    }
    // Reads the object as kept in the map, not the edit buffer, so a test can check what was
    // actually written back.
    const TQOBMapObjectMem& stored(int index) const { return map.Objects()[std::size_t(index)]; }

    TPlentor map;
    TPlentorProperty frame;
    int posts = 0;
    QStringList messages;
};

// Every control that must follow the lock state. Locked itself is left out because it has to stay
// enabled so the object can be unlocked.
std::vector<QWidget*> controlsBesidesLocked(TPlentorProperty& f) {
    return {f.Shape1,       f.Shape2,       f.QOBSpinEdit1, f.TrackBar1, f.PenStyle,  f.BrushStyle,
            f.PenCaps,      f.Border,       f.AlphaTrack,   f.Ploskost,  f.Ploskost1, f.HeightObject,
            f.Town,         f.STREET,       f.House,        f.STREET1,   f.House1,    f.Button1,
            f.FontName,     f.FontSize,     f.AngleText,    f.EditText,  f.NameLib,   f.ViewIcon,
            f.SpeedButton1, f.SpeedButton3, f.AlphaCheckBox};
}

} // namespace

// A frame and a map link one to one. Relinking the frame to another map clears the old map's side,
// and linking another frame to a map drops the first frame. Destroying either side clears the
// other's pointer.
TEST_F(FrameFixture, LinkIsKeptByOneMapAndDroppedWhenEitherGoes) {
    EXPECT_EQ(frame.Plentor(), &map);
    TPlentor other;
    other.SetPlentorProperty(&frame);
    EXPECT_EQ(frame.Plentor(), &other);
    EXPECT_EQ(map.PlentorProperty(), nullptr);
    {
        TPlentorProperty second;
        other.SetPlentorProperty(&second);
        EXPECT_EQ(frame.Plentor(), nullptr);
    }
    EXPECT_EQ(other.PlentorProperty(), nullptr);
    auto gone = std::make_unique<TPlentor>();
    gone->SetPlentorProperty(&frame);
    gone.reset();
    EXPECT_EQ(frame.Plentor(), nullptr);
    // With no map linked, refreshing and applying must simply return.
    frame.RefreshFromMap();
    frame.ApplyToMap();
}

TEST_F(FrameFixture, LocatingAnObjectShowsIt) {
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    map.EditObject(index);
    map.CurrentObject.Pen.Width = 7;
    map.PostObject();
    map.EditActive = false;
    // With the edit buffer inactive, locating the object at (20, 20) loads it into the frame. Its
    // width of 7 and its ID then show.
    map.LocateObject(20, 20);
    EXPECT_EQ(frame.QOBSpinEdit1->value(), 7);
    EXPECT_EQ(frame.ID->text(), QString::number(stored(index).ID));
}

struct PageCase {
    const char* name;
    int type;
};

class FramePage : public FrameFixture, public testing::WithParamInterface<PageCase> {};

// RefreshFromMap only reads the edit buffer. It must post nothing and add no undo step, while
// still showing each field of the buffer in its control.
TEST_P(FramePage, RefreshShowsThePageOfTheTypeMatchesTheBufferAndPostsNothing) {
    int index = -1;
    switch (GetParam().type) {
    case cText:
        index = maptest::addText(map, 20, 20, QStringLiteral("Надпись"), 14, 450);
        break;
    case cBitmap:
        index = addBitmap(map, bmpFile(QSize(20, 10), Qt::red));
        break;
    case cZametka:
        index = maptest::addNote(map, 20, 20);
        break;
    default:
        index = maptest::addRect(map, 0, 0, 40, 40, 1, 5);
        break;
    }
    map.EditObject(index);
    TQOBMapObjectMem& o = map.CurrentObject;
    o.Pen = {rgbColor(10, 20, 30), 3, 4.6f, kPenSquareEnds | kPenDoubleLine};
    o.Brush = {rgbColor(200, 100, 50), 7};
    o.Alpha = 90;
    o.Height = 12.5f;
    map.CurrentAddress = {QStringLiteral("ГОРОД"), QStringLiteral("ЛЕНИНА"), QStringLiteral("5А"), {}, {}};
    const int undo = int(map.UndoHistory.size());
    posts = 0;
    frame.RefreshFromMap();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(int(map.UndoHistory.size()), undo);
    EXPECT_TRUE(frame.Active());

    EXPECT_EQ(frame.ID->text(), QString::number(o.ID));
    EXPECT_EQ(frame.Ploskost1->value(), o.Layer);
    // The layer shows twice: raw in Ploskost1 and shifted by 64 in Ploskost.
    EXPECT_EQ(frame.Ploskost->value(), o.Layer + 64);
    EXPECT_DOUBLE_EQ(frame.HeightObject->value(), 12.5);
    EXPECT_EQ(frame.AlphaTrack->value(), 90);
    EXPECT_EQ(frame.Shape1->Color(), QColor(10, 20, 30));
    EXPECT_EQ(frame.PenStyle->currentText(), QStringLiteral("psDashDot"));
    // The width 4.6 shows as-is in the spin box, while the track bar shows 5.
    EXPECT_NEAR(frame.QOBSpinEdit1->value(), 4.6, 1e-3);
    EXPECT_EQ(frame.TrackBar1->value(), 5);
    // The flags combine square ends with the double line, which show as "Square" in the caps list
    // and as a ticked Border.
    EXPECT_EQ(frame.PenCaps->currentText(), QStringLiteral("Square"));
    EXPECT_TRUE(frame.Border->isChecked());
    EXPECT_EQ(frame.Shape2->Color(), QColor(200, 100, 50));
    EXPECT_EQ(frame.BrushStyle->currentText(), QStringLiteral("bsDiagCross"));
    EXPECT_EQ(frame.STREET->currentText(), QStringLiteral("ЛЕНИНА"));
    EXPECT_EQ(frame.House->text(), QStringLiteral("5А"));
    EXPECT_FALSE(frame.Locked->isChecked());
    EXPECT_EQ(frame.FontName->count(), 2);

    switch (GetParam().type) {
    case cText:
        ASSERT_FALSE(frame.Pages->isHidden());
        EXPECT_EQ(frame.Pages->currentWidget(), frame.TextPage);
        EXPECT_EQ(frame.EditText->text(), QStringLiteral("Надпись"));
        EXPECT_DOUBLE_EQ(frame.FontSize->value(), 14);
        EXPECT_EQ(frame.AngleText->value(), 450);
        EXPECT_EQ(frame.AngleText1->value(), 450);
        break;
    case cBitmap:
        ASSERT_FALSE(frame.Pages->isHidden());
        EXPECT_EQ(frame.Pages->currentWidget(), frame.PicturePage);
        EXPECT_TRUE(frame.AlphaCheckBox->isChecked());
        EXPECT_EQ(frame.AlphaColorShape->Color(), QColor(0, 255, 0));
        // The picture has image bytes, so saving is enabled. The middle of the preview shows the
        // solid red image.
        EXPECT_TRUE(frame.SpeedButton2->isEnabled());
        EXPECT_EQ(frame.ImagePreview->Shown().pixelColor(frame.ImagePreview->width() / 2,
                                                         frame.ImagePreview->height() / 2),
                  QColor(Qt::red));
        break;
    case cZametka:
        ASSERT_FALSE(frame.Pages->isHidden());
        EXPECT_EQ(frame.Pages->currentWidget(), frame.IconPage);
        break;
    default:
        // Objects with no page of their own hide the page stack altogether.
        EXPECT_TRUE(frame.Pages->isHidden());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(PlentorProperty, FramePage,
                         testing::Values(PageCase{"Text", cText}, PageCase{"Bitmap", cBitmap},
                                         PageCase{"Note", cZametka}, PageCase{"Polygon", cPolygon}),
                         [](const auto& info) { return std::string(info.param.name); });

// The library and icon come from the map's icon set as seen through the frame's viewer. The first
// icon, "FLAG", is shown as chosen.
TEST_F(FrameFixture, NoteShowsItsLibraryAndIconAndWritesTheChosenOne) {
    TQobIcon icons;
    TQobIconList& lib = icons.AddLibrary(QStringLiteral("DEFLIB"));
    for (const char* name : {"FLAG", "STAR"}) {
        lib.AddIcon({QString::fromLatin1(name), 0, 0, bmpFile(QSize(16, 16), Qt::blue)});
    }
    map.SetQobMapIcon(&icons);
    const int index = maptest::addNote(map, 20, 20);
    show(index);
    EXPECT_EQ(frame.NameLib->currentText(), QStringLiteral("DEFLIB"));
    TQobViewIcon& viewer = *frame.ViewIcon;
    EXPECT_EQ(viewer.QobIcon(), &icons);
    EXPECT_EQ(viewer.NameLib(), QStringLiteral("DEFLIB"));
    ASSERT_EQ(viewer.IconCount(), 2);
    EXPECT_EQ(viewer.NamePic(), QStringLiteral("FLAG"));
    EXPECT_EQ(viewer.Options().XSizeThumbnail(), 40);
    EXPECT_EQ(viewer.Options().SizeBorder(), 2);
    // A click on the second icon writes it into the note at once.
    frame.resize(400, 900);
    viewer.resize(300, 150);
    ASSERT_GE(viewer.Columns(), 2);
    QTest::mouseClick(&viewer, Qt::LeftButton, {}, viewer.CellRect(1, 0).center());
    EXPECT_EQ(viewer.NamePic(), QStringLiteral("STAR"));
    TQOBMapZametka note;
    ASSERT_TRUE(map.GetObjectZametka(stored(index), note));
    EXPECT_EQ(note.Icon, QStringLiteral("STAR"));
    EXPECT_EQ(note.Library, QStringLiteral("DEFLIB"));
    // Unlinked from the frame, the viewer lets go of the set.
    frame.Detach();
    EXPECT_EQ(viewer.QobIcon(), nullptr);
    // The icon set is local and goes before the fixture's map does, so the map's pointer to it is
    // cleared first.
    map.SetQobMapIcon(nullptr);
}

// A locked object disables every editing control. Only Locked stays usable, so the object can
// still be unlocked.
TEST_F(FrameFixture, LockedObjectDisablesAllButLockedAndUntickingWritesItBackUnlocked) {
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    map.EditObject(index);
    map.CurrentObject.Locked = 1;
    map.PostObject();
    show(index);
    for (QWidget* control : controlsBesidesLocked(frame)) {
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    }
    ASSERT_TRUE(frame.Locked->isEnabled());
    ASSERT_TRUE(frame.Locked->isChecked());
    posts = 0;
    frame.show();
    // The click lands 4 pixels from the left edge, on the check box indicator, and needs the frame
    // shown.
    QTest::mouseClick(frame.Locked, Qt::LeftButton, {}, QPoint(4, frame.Locked->height() / 2));
    EXPECT_FALSE(frame.Locked->isChecked());
    // Unticking posts once, stores Locked as 0 and enables the other controls again.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(stored(index).Locked, 0);
    for (QWidget* control : controlsBesidesLocked(frame)) {
        EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
    }
}

// With editing off the frame disables its controls, but Locked stays enabled.
TEST_F(FrameFixture, EditingOffDisablesTheFrame) {
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    map.Options().SetmpEdit(false);
    show(index);
    EXPECT_FALSE(frame.Shape1->isEnabled());
    EXPECT_TRUE(frame.Locked->isEnabled());
}

// The outer group holds an inner group of two rectangles plus a third rectangle. A width set on
// the outer group must reach every member at every depth.
TEST_F(FrameFixture, WidthOfAGroupReachesEveryMemberOfNestedGroups) {
    const int a = maptest::addRect(map, 0, 0, 10, 10);
    const int b = maptest::addRect(map, 20, 0, 30, 10);
    map.GroupObjects({a, b});
    const int inner = map.ObjectCount() - 1;
    const int c = maptest::addRect(map, 40, 0, 50, 10);
    map.GroupObjects({inner, c});
    const int outer = map.ObjectCount() - 1;
    ASSERT_EQ(stored(outer).ObjectType, cGroup);
    show(outer);
    const int undo = int(map.UndoHistory.size());
    frame.QOBSpinEdit1->setValue(3.5);
    // The change to the whole group is recorded as one undo step.
    EXPECT_EQ(int(map.UndoHistory.size()), undo + 1);
    EXPECT_FLOAT_EQ(stored(outer).Pen.Width, 3.5f);
    int leaves = 0;
    std::function<void(const TQOBMapObjectMem&)> check = [&](const TQOBMapObjectMem& o) {
        for (const TQOBMapObjectMem& member : o.children()) {
            EXPECT_FLOAT_EQ(member.Pen.Width, 3.5f);
            leaves += member.ObjectType == cGroup ? 0 : 1;
            check(member);
        }
    };
    check(stored(outer));
    // Three leaf rectangles must be reached, not just the direct members.
    EXPECT_EQ(leaves, 3);
    // The step holds the group as it was.
    const TQOBMapObjectMem& before = map.UndoHistory.back().Objects.front();
    // The step keeps the group as it was before the change, with its members still at width 0.
    EXPECT_FLOAT_EQ(before.children().front().Pen.Width, 0);
}

// Each control change posts at once and records exactly one step.
TEST_F(FrameFixture, ChangeIsPostedAndRecordedOnce) {
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    show(index);
    posts = 0;
    const int undo = int(map.UndoHistory.size());
    frame.AlphaTrack->setValue(100);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(int(map.UndoHistory.size()), undo + 1);
    EXPECT_EQ(stored(index).Alpha, 100);
    frame.Ploskost1->setValue(-3);
    // Ploskost follows Ploskost1 with the offset of 64: -3 + 64 = 61.
    EXPECT_EQ(frame.Ploskost->value(), 61);
    EXPECT_EQ(stored(index).Layer, -3);
    frame.TrackBar1->setValue(9);
    // The track bar and the width spin box mirror each other.
    EXPECT_DOUBLE_EQ(frame.QOBSpinEdit1->value(), 9);
    EXPECT_FLOAT_EQ(stored(index).Pen.Width, 9);
}

TEST_F(FrameFixture, NegativeHeightIsWrittenAsZero) {
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    map.EditObject(index);
    map.CurrentObject.Height = 5;
    map.PostObject();
    show(index);
    // A negative height is written as 0, and the control shows 0 too.
    frame.HeightObject->setValue(-4);
    EXPECT_EQ(stored(index).Height, 0);
    EXPECT_EQ(frame.HeightObject->value(), 0);
}

// These are the stored pen flags, the caps item they show, the item then chosen, the Border tick
// then set and the flags expected after apply.
struct CapsCase {
    std::int32_t flags;
    int shown; // 0 Custom, 1 Standart, 2 Square
    int chosen;
    bool border;
    std::int32_t written;
};

class FrameCaps : public FrameFixture, public testing::WithParamInterface<CapsCase> {};

// The caps item comes from the flags through CapsItemOf. Applying rebuilds the flag bits from the
// chosen item and the Border tick.
TEST_P(FrameCaps, ListShowsTheEndsAndWritesTheFlagBits) {
    const CapsCase& c = GetParam();
    EXPECT_EQ(TPlentorProperty::CapsItemOf(c.flags), c.shown);
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    map.EditObject(index);
    map.CurrentObject.Pen.Flags = c.flags;
    map.PostObject();
    show(index);
    EXPECT_EQ(frame.PenCaps->currentIndex(), c.shown);
    EXPECT_EQ(frame.Border->isChecked(), (c.flags & kPenDoubleLine) != 0);
    frame.Border->setChecked(c.border);
    frame.PenCaps->setCurrentIndex(c.chosen);
    frame.ApplyToMap();
    EXPECT_EQ(stored(index).Pen.Flags, c.written);
}

// For example, flags 0 show Standart, and choosing Square with Border unticked writes 1. Flags 3
// show Square, and choosing Square with Border unticked writes 1. Choosing Custom in the last two
// rows leaves the flags -1 and 3 as they were.
INSTANTIATE_TEST_SUITE_P(PlentorProperty, FrameCaps,
                         testing::Values(CapsCase{0, 1, 2, false, 1}, CapsCase{1, 2, 1, false, 0},
                                         CapsCase{2, 1, 2, true, 3}, CapsCase{3, 2, 2, false, 1},
                                         CapsCase{0, 1, 1, true, 2}, CapsCase{-1, 0, 0, true, -1},
                                         CapsCase{3, 2, 0, true, 3}));

// Each item and its style map both ways, so the lists keep an order of their own apart from the
// style numbers.
TEST(PlentorPropertyLists, ItemsGiveTheStylesOfTheirNames) {
    const std::pair<int, std::uint8_t> pens[] = {{0, 5}, {1, 1}, {2, 3}, {3, 4}, {4, 2}, {5, 6}, {6, 0}};
    for (const auto& [item, style] : pens) {
        EXPECT_EQ(TPlentorProperty::PenStyleOfItem(item), style);
        EXPECT_EQ(TPlentorProperty::ItemOfPenStyle(style), item);
    }
    const std::pair<int, std::uint8_t> brushes[] = {{0, 0}, {1, 1}, {2, 5}, {3, 4},
                                                    {4, 6}, {5, 7}, {6, 2}, {7, 3}};
    for (const auto& [item, style] : brushes) {
        EXPECT_EQ(TPlentorProperty::BrushStyleOfItem(item), style);
        EXPECT_EQ(TPlentorProperty::ItemOfBrushStyle(style), item);
    }
    // The label turns from white to black between grey 149 and grey 150. A bright yellow gets
    // black.
    EXPECT_EQ(TBrushStyleDelegate::LabelColor(QColor(150, 150, 150)), QColor(Qt::black));
    EXPECT_EQ(TBrushStyleDelegate::LabelColor(QColor(255, 200, 0)), QColor(Qt::black));
    EXPECT_EQ(TBrushStyleDelegate::LabelColor(QColor(149, 149, 149)), QColor(Qt::white));
}

// Streets added to the map reach the list passed to OnBeforeLoadStreet when the street drop-down
// opens.
TEST_F(FrameFixture, ApplyCutsHousesToTwelveAndFiresAfterApply) {
    map.AddStreet(QStringLiteral("МИРА"));
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    show(index);
    int applied = 0;
    frame.OnAfterApply = [&](TPlentorProperty* sender) {
        EXPECT_EQ(sender, &frame);
        ++applied;
    };
    QStringList seen;
    frame.OnBeforeLoadStreet = [&](QComboBox& list, bool&) {
        for (int i = 0; i < list.count(); ++i) {
            seen << list.itemText(i);
        }
    };
    frame.STREETDropDown();
    EXPECT_TRUE(seen.contains(QStringLiteral("МИРА")));
    frame.STREET->setEditText(QStringLiteral("МИРА"));
    // The house field upper-cases what is typed and shows all 15 characters. Applying keeps only
    // the first 12.
    QTest::keyClicks(frame.House, QStringLiteral("12345678901234b"));
    EXPECT_EQ(frame.House->text(), QStringLiteral("12345678901234B"));
    // The apply button writes the address back and calls OnAfterApply once with the frame as
    // sender.
    frame.Button1->click();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(map.CurrentAddress.House, QStringLiteral("123456789012"));
    TAdres address;
    map.GetObjectAddress(stored(index), address);
    EXPECT_EQ(address.Street, QStringLiteral("МИРА"));
    EXPECT_EQ(address.House, QStringLiteral("123456789012"));
}

TEST_F(FrameFixture, TextChangesAreWrittenWithTheText) {
    const int index = maptest::addText(map, 20, 20, QStringLiteral("Старая"));
    show(index);
    // The two angle controls mirror each other.
    frame.AngleText1->setValue(900);
    EXPECT_EQ(frame.AngleText->value(), 900);
    frame.EditText->setText(QStringLiteral("Новая"));
    // Changing the text writes the text and the new angle together.
    frame.EditTextChange();
    TQOBMapText text;
    ASSERT_TRUE(map.GetObjectText(stored(index), text));
    EXPECT_EQ(text.Text, QStringLiteral("Новая"));
    EXPECT_EQ(text.Angle, 900);
}

// The content field picks an entry of the test's contents array, and the format is the expected
// stored format.
struct LoadCase {
    const char* name;
    const char* file;
    int content; // 0 a JPEG, 1 text, 2 a cut BMP, 3 a cut JPEG, 4 a BMP
    int format;  // -1 refused
};

class FrameLoadPicture : public FrameFixture, public testing::WithParamInterface<LoadCase> {};

// LoadPicture stands in for the file dialog by returning the path. The stored format follows the
// file's bytes, not its name.
TEST_P(FrameLoadPicture, FormatComesFromTheContentAndUnreadableFilesAreRefused) {
    const LoadCase& c = GetParam();
    const QByteArray original = bmpFile(QSize(8, 8), Qt::red);
    const int index = addBitmap(map, original);
    show(index);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    const QByteArray jpeg = maptest::jpegFile(16, 8);
    const QByteArray bmp = bmpFile(QSize(12, 6), Qt::blue);
    const QByteArray contents[] = {jpeg, QByteArray("BMW is not a picture\n"), bmp.left(bmp.size() / 2),
                                   jpeg.left(jpeg.size() / 2), bmp};
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents[c.content]);
    file.close();
    frame.LoadPicture = [&](const QString& title, const QString& filter) {
        EXPECT_EQ(title, QStringLiteral("Загрузить растр"));
        EXPECT_EQ(filter, QStringLiteral("Bitmaps (*.bmp)"));
        return path;
    };
    posts = 0;
    // On refusal there is one message, no post, and the old image and format stay. Otherwise the
    // file's bytes are stored unchanged and saving is enabled.
    frame.SpeedButton1Click();
    // The local name hides the fixture's stored function, so the call below goes through this.
    TQOBMapBitmap stored;
    ASSERT_TRUE(map.GetObjectBitmapData(this->stored(index), stored));
    if (c.format < 0) {
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(posts, 0);
        EXPECT_EQ(stored.Image, original);
        EXPECT_EQ(stored.Format, kBitmapFormatBmp);
    } else {
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(posts, 1);
        EXPECT_EQ(stored.Image, contents[c.content]);
        EXPECT_EQ(stored.Format, c.format);
        EXPECT_TRUE(frame.SpeedButton2->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(PlentorProperty, FrameLoadPicture,
                         testing::Values(LoadCase{"JpegNamedJpeg", "photo.jpeg", 0, 1},
                                         LoadCase{"JpegNamedBmp", "photo.bmp", 0, 1},
                                         LoadCase{"BmpNamedJpg", "plan.JPG", 4, 0},
                                         LoadCase{"TextNamedBmp", "notes.bmp", 1, -1},
                                         LoadCase{"CutBmp", "cut.bmp", 2, -1},
                                         LoadCase{"CutJpeg", "cut.jpg", 3, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the stored format is JPEG, the save dialog asks for a JPEG file with the suffix jpg. The
// file must then hold exactly the stored bytes.
TEST_F(FrameFixture, SaveWritesTheStoredBytesUnchanged) {
    const QByteArray jpeg = maptest::jpegFile(16, 8);
    const int index = addBitmap(map, jpeg);
    map.EditObject(index);
    TQOBMapBitmap b;
    map.GetBitmapData(b);
    b.Format = kBitmapFormatJpeg;
    map.SetBitmapData(b);
    map.PostObject();
    show(index);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.jpg"));
    frame.SavePicture = [&](const QString& title, const QString& filter, const QString& suffix) {
        EXPECT_EQ(title, QStringLiteral("Сохранить растр в файл"));
        EXPECT_EQ(filter, QStringLiteral("JPEG (*.jpg)"));
        EXPECT_EQ(suffix, QStringLiteral("jpg"));
        return path;
    };
    frame.SpeedButton2Click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg);
}

// The reset button sets the corners to what CalcBitmapFrame gives for the stored picture.
TEST_F(FrameFixture, ResetTakesTheFrameFromThePicture) {
    const int index = addBitmap(map, bmpFile(QSize(20, 10), Qt::red));
    show(index);
    frame.SpeedButton3Click();
    TQOBMapBitmap b;
    ASSERT_TRUE(map.GetObjectBitmapData(stored(index), b));
    TQOBMapBitmap expected = b;
    ASSERT_TRUE(map.CalcBitmapFrame(expected));
    EXPECT_EQ(b.Corners[2], expected.Corners[2]);
}

// A click in the middle of the solid red preview sets the transparent colour to red and writes it
// to the object.
TEST_F(FrameFixture, EyedropperTakesThePressedColour) {
    const int index = addBitmap(map, bmpFile(QSize(20, 10), Qt::red));
    show(index);
    frame.show();
    QTest::mouseClick(frame.ImagePreview, Qt::LeftButton, {},
                      QPoint(frame.ImagePreview->width() / 2, frame.ImagePreview->height() / 2));
    EXPECT_EQ(frame.AlphaColorShape->Color(), QColor(Qt::red));
    TQOBMapBitmap b;
    ASSERT_TRUE(map.GetObjectBitmapData(stored(index), b));
    EXPECT_EQ(b.TransparentColor, rgbColor(255, 0, 0));
}

// The closed style lists show their samples, as the drop-downs do, not the items' names.
TEST_F(FrameFixture, ClosedStyleListsShowTheirSamples) {
    // A solid red brush, style 0, gives the closed brush list a sample drawn in that red.
    const int index = maptest::addRect(map, 0, 0, 40, 40);
    map.EditObject(index);
    map.CurrentObject.Brush.Color = rgbColor(200, 0, 0);
    map.CurrentObject.Brush.Style = 0;
    map.PostObject();
    show(index);
    frame.resize(frame.sizeHint());
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Counts the pixels of a fresh rendering of the widget that exactly match the colour.
    const auto count = [](QWidget* list, const QColor& colour) {
        const QImage face = list->grab().toImage();
        int n = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                n += face.pixelColor(x, y) == colour;
            }
        }
        return n;
    };
    const QColor red(200, 0, 0);
    EXPECT_GT(count(frame.BrushStyle, red), 100);
    // Another colour for the brush reaches the closed sample at once.
    static_cast<TBrushStyleDelegate*>(frame.BrushStyle->itemDelegate())->SetBrushColor(QColor(0, 0, 200));
    frame.BrushStyle->update();
    EXPECT_EQ(count(frame.BrushStyle, red), 0);
    // "Square" ends: a line seven pixels thick in the list's text colour.
    frame.PenCaps->setCurrentIndex(2);
    // Square ends draw a thick line, more than 7 × 20 pixels, in the list's text colour.
    EXPECT_GT(count(frame.PenCaps, frame.PenCaps->palette().color(QPalette::Text)), 7 * 20);
}
