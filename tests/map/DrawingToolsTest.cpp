// The drawing tools: figures node by node, two-click rectangles, Bezier segments, snapping, texts,
// notes and pictures, and figures that outlive changes of the list.
#include "EditingFixture.h"

#include "map/MapDrawingTools.h"
#include "map/MouseGesture.h"
#include "map/QobIcon.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace maptest;

namespace {

// Turns pixel points into TQobMapPoint values with the same coordinates, for comparison with
// nodesOf.
std::vector<TQobMapPoint> points(std::initializer_list<QPoint> pixels) {
    std::vector<TQobMapPoint> out;
    for (const QPoint& p : pixels) {
        out.push_back({float(p.x()), float(p.y())});
    }
    return out;
}

} // namespace

TEST_F(EditingTest, ADoubleClickEndsAPolygonWithoutAddingANode) {
    // With qobDblClick a double click finishes the figure.
    map.Options().CancelAction = qobDblClick;
    map.SetInstrument(iPolygon);
    click({10, 10});
    move({60, 15});
    click({60, 15});
    move({60, 60});
    doubleClick({60, 60});
    // Once the figure is finished, nothing is being drawn and nothing is selected.
    EXPECT_FALSE(map.Gesture().Drawing);
    EXPECT_FALSE(map.SelectedObject());
    ASSERT_EQ(map.ObjectCount(), 1);
    // The double click's first click put the floating node down and a new one on it.
    EXPECT_EQ(nodesOf(0), points({{10, 10}, {60, 15}, {60, 60}, {60, 60}}));
    EXPECT_EQ(map.Objects()[0].ObjectType, cPolygon);
    // Nothing more comes of the next click: a new figure starts with it.
    click({200, 200});
    EXPECT_EQ(map.ObjectCount(), 2);
    // The finished figure still has its four nodes.
    EXPECT_EQ(nodesOf(0).size(), 4u);
}

namespace {

struct FinishCase {
    const char* Name;
    TInstrument Tool;
    std::vector<QPoint> Clicks; // left clicks before the right press
    std::uint8_t Type;          // the type finished
    // Nodes is the node count expected once the figure is finished.
    size_t Nodes;
};

class RightPressFinish : public EditingTest, public ::testing::WithParamInterface<FinishCase> {};

} // namespace

// The left clicks place nodes and a right press at (300, 200) ends the figure; for "Bezier", one
// click and then the right press leave 4 nodes.
TEST_P(RightPressFinish, EndsTheFigure) {
    const FinishCase& c = GetParam();
    map.SetInstrument(c.Tool);
    for (const QPoint& p : c.Clicks) {
        move(p);
        click(p);
    }
    // Press and release are sent separately, and the figure ends on the press.
    press({300, 200}, Qt::RightButton);
    release({300, 200}, Qt::RightButton);
    EXPECT_FALSE(map.Gesture().Drawing);
    ASSERT_EQ(map.ObjectCount(), 1);
    EXPECT_EQ(map.Objects()[0].ObjectType, c.Type);
    EXPECT_EQ(nodesOf(0).size(), c.Nodes);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RightPressFinish,
    ::testing::Values(FinishCase{"TwoNodePolygonIsALine", iPolygon, {{10, 10}}, cLine, 2},
                      FinishCase{"ThreeNodesStayAPolygon", iPolygon, {{10, 10}, {50, 10}}, cPolygon, 3},
                      FinishCase{"Line", iLine, {{10, 10}, {50, 10}}, cLine, 3},
                      FinishCase{"Bezier", iBezier, {{10, 10}}, cBezier, 4},
                      FinishCase{"FilledBezier", iBezierFill, {{10, 10}, {40, 40}}, cBezierFill, 7}),
    [](const auto& info) { return std::string(info.param.Name); });

// With qobDblClick, a right click neither ends the figure nor adds a node: only the first node and
// the floating node remain.
TEST_F(EditingTest, ARightPressDoesNothingWhenDoubleClicksFinish) {
    map.Options().CancelAction = qobDblClick;
    map.SetInstrument(iPolygon);
    click({10, 10});
    click({50, 10}, Qt::RightButton);
    EXPECT_TRUE(map.Gesture().Drawing);
    EXPECT_EQ(nodesOf(0).size(), 2u);
}

// The floating node is the last node, and it moves to the pointer.
TEST_F(EditingTest, TheFloatingNodeFollowsThePointer) {
    map.SetInstrument(iLine);
    click({10, 10});
    move({70, 40});
    EXPECT_EQ(nodesOf(0), points({{10, 10}, {70, 40}}));
    // The object's frame and centre follow too.
    EXPECT_EQ(map.Objects()[0].Frame[2].X, 70);
    // The centre's X of 40 is midway between 10 and 70.
    EXPECT_EQ(map.Objects()[0].Center.X, 40);
}

namespace {

struct RectCase {
    const char* Name;
    TInstrument Tool;
    std::uint8_t Type;
    Qt::MouseButton Finish;
};

class TwoClickFigure : public EditingTest, public ::testing::WithParamInterface<RectCase> {};

} // namespace

// The first press puts all four nodes at the press point and a move spreads them to the corners; a
// second press with either button then finishes without moving them, even at (90, 90).
TEST_P(TwoClickFigure, TheSecondPressFinishesWhereverItIs) {
    const RectCase& c = GetParam();
    map.SetInstrument(c.Tool);
    click({10, 20});
    EXPECT_EQ(nodesOf(0), points({{10, 20}, {10, 20}, {10, 20}, {10, 20}}));
    move({50, 60});
    EXPECT_EQ(nodesOf(0), points({{10, 20}, {50, 20}, {50, 60}, {10, 60}}));
    click({90, 90}, c.Finish);
    EXPECT_FALSE(map.Gesture().Drawing);
    // A move after the figure is finished changes nothing.
    move({120, 120});
    EXPECT_EQ(nodesOf(0), points({{10, 20}, {50, 20}, {50, 60}, {10, 60}}));
    EXPECT_EQ(map.Objects()[0].ObjectType, c.Type);
    EXPECT_EQ(map.ObjectCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, TwoClickFigure,
                         ::testing::Values(RectCase{"RectangleLeft", iRectangle, cPolygon, Qt::LeftButton},
                                           RectCase{"RectangleRight", iRectangle, cPolygon, Qt::RightButton},
                                           RectCase{"Ellipse", iEllipse, cEllipse, Qt::LeftButton}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditingTest, ABezierGrowsByThreeNodesPerPress) {
    map.SetInstrument(iBezier);
    click({10, 10});
    EXPECT_EQ(nodesOf(0), points({{10, 10}, {10, 10}, {10, 10}, {10, 10}}));
    move({40, 20});
    // A move shifts only the last two of the four nodes.
    EXPECT_EQ(nodesOf(0), points({{10, 10}, {10, 10}, {40, 20}, {40, 20}}));
    click({40, 20});
    // After the press the curve has seven nodes, and DrawNode 6 is the last one, which the next
    // move places.
    EXPECT_EQ(map.DrawingTools().DrawNode, 6);
    move({70, 50});
    EXPECT_EQ(nodesOf(0), points({{10, 10}, {10, 10}, {40, 20}, {40, 20}, {40, 20}, {70, 50}, {70, 50}}));
}

// With ShowPointsObject on, (103, 98) snaps to (100, 100) and (198, 104) to (200, 100); the third
// node floats at the pointer and is not snapped.
TEST_F(EditingTest, WithSnappingTheFirstAndEachPlacedNodeSnap) {
    addShape(map, iLine, {{100, 100}, {200, 100}});
    map.Options().SetShowPointsObject(true);
    map.SetInstrument(iPolygon);
    click({103, 98});
    move({198, 104});
    click({198, 104});
    const std::vector<TQobMapPoint> nodes = nodesOf(1);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0], (TQobMapPoint{100, 100}));
    EXPECT_EQ(nodes[1], (TQobMapPoint{200, 100}));
    EXPECT_EQ(nodes[2], (TQobMapPoint{198, 104}));
}

// ---- Snapping ----

namespace {

struct SnapCase {
    const char* Name;
    std::function<void(TPlentor&)> Scene;
    QPoint At;
    QPoint Expected;
    // Edited is the index given to CurrentIndex; -1 gives ObjectCount, which is a new object.
    int Edited = -1; // the object in the edit buffer; none: a new one
};

class SnapToNode : public EditingTest, public ::testing::WithParamInterface<SnapCase> {};

// SizeRect 4 and 3 pixels more: 7 pixels reach.
void lineAt(TPlentor& m, float x, float y, int layer = 0) {
    // Draws a line from (x, y) to (x + 50, y + 50) in the given layer.
    addShape(m, iLine, {{x, y}, {x + 50, y + 50}}, 1, layer);
}

} // namespace

TEST_P(SnapToNode, MovesThePointOntoTheFirstNodeInReach) {
    const SnapCase& c = GetParam();
    map.Options().SetShowPointsObject(true);
    c.Scene(map);
    // SnapToNode skips the object at CurrentIndex, so this sets which object counts as being
    // edited.
    map.CurrentIndex = c.Edited >= 0 ? c.Edited : map.ObjectCount();
    TQobMapPoint p{float(c.At.x()), float(c.At.y())};
    map.SnapToNode(p);
    EXPECT_EQ(p, (TQobMapPoint{float(c.Expected.x()), float(c.Expected.y())}));
}

// (107, 93) is 7 pixels off on each axis and snaps; (108, 100) is 8 off and stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapToNode,
    ::testing::Values(
        SnapCase{"WithinReach", [](TPlentor& m) { lineAt(m, 100, 100); }, {107, 93}, {100, 100}},
        SnapCase{"OnePixelBeyond", [](TPlentor& m) { lineAt(m, 100, 100); }, {108, 100}, {108, 100}},
        SnapCase{"OptionOff",
                 [](TPlentor& m) {
                     lineAt(m, 100, 100);
                     m.Options().SetShowPointsObject(false);
                 },
                 {101, 101},
                 {101, 101}},
        SnapCase{"NotesAreSkipped", [](TPlentor& m) { addNote(m, 100, 100); }, {101, 101}, {101, 101}},
        SnapCase{"TheEditedObjectIsSkipped",
                 [](TPlentor& m) {
                     lineAt(m, 100, 100);
                     // With Edited 1 this line is skipped, so the point snaps to the first line.
                     lineAt(m, 103, 103);
                 },
                 {102, 102},
                 {100, 100},
                 1},
        SnapCase{"TheFrontLayerWins",
                 [](TPlentor& m) {
                     // Added first but in layer 5, this line beats the layer 0 line.
                     lineAt(m, 103, 103, 5);
                     lineAt(m, 100, 100, 0);
                 },
                 {101, 101},
                 {103, 103}},
        SnapCase{"InALayerTheLastObjectWins",
                 [](TPlentor& m) {
                     lineAt(m, 100, 100);
                     lineAt(m, 103, 103);
                 },
                 {101, 101},
                 {103, 103}},
        SnapCase{"AStripRenderElsewhereChangesNothing",
                 [](TPlentor& m) {
                     lineAt(m, 100, 100);
                     // A strip redraw away from the lines does not change which node is found.
                     m.RedrawRects({QRect(300, 200, 40, 40)});
                 },
                 {101, 101},
                 {100, 100}}),
    [](const auto& info) { return std::string(info.param.Name); });

// SnapToNode leaves the window set by SetMapWindow as it was, so Right is still 3.
TEST_F(EditingTest, SnappingLeavesTheRendersMapWindow) {
    lineAt(map, 100, 100);
    map.Options().SetShowPointsObject(true);
    map.SetMapWindow(1, 2, 3, 4);
    TQobMapPoint p{101, 101};
    map.SnapToNode(p);
    EXPECT_EQ(map.GetMapWindow().Right, 3);
}

// ---- Texts and notes ----

TEST_F(EditingTest, ATextPressOnATextEditsIt) {
    const int text = addText(map, 100, 100, QStringLiteral("Сквер"), 20);
    map.SetInstrument(iText);
    int edited = -1;
    // The text dialog records which object it was opened for.
    dialogs->Text = [&](TPlentor& m) { edited = m.CurrentIndex; };
    const TQobMapPoint* f = map.Objects()[size_t(text)].Frame;
    // Clicks the centre of the text's frame.
    click(QPoint(int((f[0].X + f[2].X) / 2), int((f[0].Y + f[2].Y) / 2)));
    EXPECT_EQ(dialogs->TextCalls, 1);
    EXPECT_EQ(edited, text);
    EXPECT_EQ(map.ObjectCount(), 1);
    // The button is no longer down after the dialog returns.
    EXPECT_FALSE(map.Gesture().ButtonDown);
}

TEST_F(EditingTest, ANewTextIsStoredOnlyOnceItHasText) {
    map.SetInstrument(iText);
    map.TextDefaults.Size = 14;
    TQOBMapText seen;
    dialogs->Text = [&](TPlentor& m) { seen = m.CurrentText; };
    // The dialog changes nothing, so nothing is stored; it still saw a text at the click with size
    // 14, and undo was armed.
    click({200, 150});
    EXPECT_EQ(map.ObjectCount(), 0);
    EXPECT_EQ(seen, (TQOBMapText{200, 150, 0, 0, 14, {}}));
    EXPECT_TRUE(map.UndoArmed);
    // This time the dialog sets the text and posts it, which stores one object and one undo entry.
    dialogs->Text = [](TPlentor& m) {
        m.CurrentText.Text = QStringLiteral("Парк");
        m.SetText(m.CurrentText);
        m.PostObject();
    };
    click({200, 150});
    ASSERT_EQ(map.ObjectCount(), 1);
    TQOBMapText stored;
    ASSERT_TRUE(map.GetObjectText(map.Objects()[0], stored));
    EXPECT_EQ(stored.Text, QStringLiteral("Парк"));
    EXPECT_EQ(map.UndoHistory.size(), 1u);
}

TEST_F(EditingTest, ACancelledNewNoteIsDeletedAgain) {
    // The rectangle gives the map a nonzero extent, so the check below shows the cancelled note
    // left no trace in it.
    addRect(map, 0, 0, 20, 20);
    const TMapExtent extent = map.MapExtent();
    map.SetInstrument(iZametka);
    TQOBMapZametka shown;
    dialogs->Note = [&](TPlentor& m) {
        m.GetZametka(shown);
        // In these tests the dialog returns 2 to cancel and 1 to save.
        return 2;
    };
    click({200, 150});
    EXPECT_EQ(map.ObjectCount(), 1);
    EXPECT_EQ(map.MapExtent(), extent);
    // A new note takes the first icon of the first library of the icons in use.
    const TQobIcon& icons = map.ActiveIcons();
    EXPECT_EQ(shown.Library, icons.LibraryName(0));
    EXPECT_EQ(shown.Icon, icons.IconName(icons.LibraryName(0), 0));
    EXPECT_EQ(shown.X, 200);
    // A cancelled note leaves no library to remember.
    EXPECT_TRUE(map.DrawingTools().LastNoteLibrary.isEmpty());
}

TEST_F(EditingTest, ASavedNoteStaysAndItsLibraryIsTheNextNotesLibrary) {
    map.SetInstrument(iZametka);
    dialogs->Note = [](TPlentor& m) {
        TQOBMapZametka note;
        m.GetZametka(note);
        note.Library = QStringLiteral("ПАРКИ");
        note.Text = QStringLiteral("Вход");
        m.SetZametka(note);
        m.PostObject();
        return 1;
    };
    click({200, 150});
    ASSERT_EQ(map.ObjectCount(), 1);
    // The saved note's library is remembered and offered to the next new note.
    EXPECT_EQ(map.DrawingTools().LastNoteLibrary, QStringLiteral("ПАРКИ"));
    QString library;
    dialogs->Note = [&](TPlentor& m) {
        TQOBMapZametka note;
        m.GetZametka(note);
        library = note.Library;
        return 2;
    };
    click({50, 50});
    EXPECT_EQ(library, QStringLiteral("ПАРКИ"));
    // The second note was cancelled, so only the first remains.
    EXPECT_EQ(map.ObjectCount(), 1);
}

TEST_F(EditingTest, ANotePressOnANoteEditsItAndCancelKeepsIt) {
    const int note = addNote(map, 100, 100);
    map.SetInstrument(iZametka);
    int edited = -1;
    dialogs->Note = [&](TPlentor& m) {
        edited = m.CurrentIndex;
        return 2;
    };
    // (101, 99) lies on the note placed at (100, 100).
    click({101, 99});
    EXPECT_EQ(edited, note);
    EXPECT_EQ(map.ObjectCount(), 1);
}

// Under mpLocked a locked text or note is neither opened nor covered by a new one; unlocked, or
// with mpLocked off, it is opened.
namespace {

struct LockedCase {
    const char* Name;
    TInstrument Tool;
    // Locked sets the object's flag, MpLocked sets the option, and Opened says whether the dialog
    // should open.
    bool Locked, MpLocked, Opened;
};

class LockedPress : public EditingTest, public ::testing::WithParamInterface<LockedCase> {};

} // namespace

TEST_P(LockedPress, ALockedTextOrNoteIsLeftAlone) {
    const LockedCase& c = GetParam();
    const bool text = c.Tool == iText;
    const int index = text ? addText(map, 100, 100, QStringLiteral("Сквер"), 20) : addNote(map, 100, 100);
    map.EditObject(index);
    // The lock flag is set through the edit buffer and stored with PostObject.
    map.CurrentObject.Locked = c.Locked ? 1 : 0;
    map.PostObject();
    map.Options().SetmpLocked(c.MpLocked);
    map.SetInstrument(c.Tool);
    const TQobMapPoint* f = map.Objects()[size_t(index)].Frame;
    // A text is clicked at its frame centre and a note next to its point.
    click(text ? QPoint(int((f[0].X + f[2].X) / 2), int((f[0].Y + f[2].Y) / 2)) : QPoint(101, 99));
    EXPECT_EQ(text ? dialogs->TextCalls : dialogs->NoteCalls, c.Opened ? 1 : 0);
    EXPECT_EQ(map.ObjectCount(), 1);
    EXPECT_FALSE(map.Gesture().ButtonDown);
}

INSTANTIATE_TEST_SUITE_P(TextsAndNotes, LockedPress,
                         ::testing::Values(LockedCase{"LockedText", iText, true, true, false},
                                           LockedCase{"LockedTextLocksOff", iText, true, false, true},
                                           LockedCase{"OpenText", iText, false, true, true},
                                           LockedCase{"LockedNote", iZametka, true, true, false},
                                           LockedCase{"LockedNoteLocksOff", iZametka, true, false, true},
                                           LockedCase{"OpenNote", iZametka, false, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Dialogs that change nothing and answer "Отмена" leave no object behind.
TEST_F(EditingTest, WithTheStandInDialogsNothingIsPlaced) {
    // A separate map with TScriptedDialogs is used, not the fixture's dialogs; the same press is
    // sent once with each tool.
    TPlentor plain;
    plain.SetDialogs(std::make_unique<TScriptedDialogs>());
    plain.Options().SetmpEdit(true);
    plain.SetInstrument(iZametka);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&plain, &press);
    plain.SetInstrument(iText);
    QApplication::sendEvent(&plain, &press);
    EXPECT_EQ(plain.ObjectCount(), 0);
}

// ---- Pictures ----

namespace {

// Encodes a red image of the given size in memory in the given format.
QByteArray pictureBytes(const char* format, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A metre of the picture's pixels per metre of map units: the frame is its pixel size.
    image.setDotsPerMeterX(1000);
    image.setDotsPerMeterY(1000);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

struct PictureCase {
    const char* Name;
    const char* FileName;
    std::function<QByteArray()> Bytes;
    bool Placed;
    std::uint8_t Format;
    QSize Frame;
};

class PlacePicture : public EditingTest, public ::testing::WithParamInterface<PictureCase> {};

} // namespace

TEST_P(PlacePicture, TakesTheFormatFromTheBytesAndRefusesWhatDoesNotDecode) {
    const PictureCase& c = GetParam();
    QTemporaryDir dir;
    // An empty FileName means no file is written, so the path names a gone.bmp that does not
    // exist.
    const bool exists = *c.FileName != 0;
    const QString path = dir.filePath(exists ? QString::fromLatin1(c.FileName) : QStringLiteral("gone.bmp"));
    if (exists) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes());
    }
    addRect(map, 0, 0, 20, 20);
    const TMapExtent extent = map.MapExtent();
    // The file chooser is replaced so that it returns this path.
    map.DrawingTools().ChoosePictureFile = [&](QWidget*) { return path; };
    map.SetInstrument(iBitmap);
    click({100, 50});
    EXPECT_FALSE(map.Gesture().Drawing);
    EXPECT_FALSE(map.Gesture().ButtonDown);
    // A refusal records one message and leaves the count, the extent and the selection as they
    // were.
    if (!c.Placed) {
        EXPECT_EQ(map.ObjectCount(), 1);
        EXPECT_EQ(refusals.size(), 1u);
        EXPECT_EQ(map.MapExtent(), extent);
        EXPECT_FALSE(map.SelectedObject());
        return;
    }
    ASSERT_EQ(map.ObjectCount(), 2);
    EXPECT_TRUE(refusals.empty());
    TQOBMapBitmap placed;
    ASSERT_TRUE(map.GetObjectBitmapData(map.Objects()[1], placed));
    EXPECT_EQ(placed.Format, c.Format);
    // Placed pictures get 0xFFFFFF as their transparent colour.
    EXPECT_EQ(placed.TransparentColor, 0xFFFFFFu);
    EXPECT_EQ(placed.Corners[0], (TQobMapPoint{100, 50}));
    // Corner 2 is the click plus the frame size; for "Bmp", 30 by 20 gives (130, 70).
    EXPECT_EQ(placed.Corners[2], (TQobMapPoint{float(100 + c.Frame.width()), float(50 + c.Frame.height())}));
    EXPECT_EQ(map.UndoHistory.size(), 1u);
    EXPECT_TRUE(map.SelectedObject());
}

// The format comes from the bytes: "JpegNamedBmp" is placed as JPEG, while text starting with "BM"
// and truncated files are refused.
INSTANTIATE_TEST_SUITE_P(
    Files, PlacePicture,
    ::testing::Values(
        PictureCase{"Bmp",
                    "a.bmp",
                    [] {
                        return pictureBytes("BMP", {30, 20});
                    },
                    true,
                    kBitmapFormatBmp,
                    {30, 20}},
        PictureCase{"Jpeg",
                    "a.jpg",
                    [] {
                        return pictureBytes("JPEG", {24, 16});
                    },
                    true,
                    kBitmapFormatJpeg,
                    {24, 16}},
        PictureCase{"JpegNamedJpeg",
                    "a.jpeg",
                    [] {
                        return pictureBytes("JPEG", {8, 8});
                    },
                    true,
                    kBitmapFormatJpeg,
                    {8, 8}},
        PictureCase{"JpegNamedBmp",
                    "a.bmp",
                    [] {
                        return pictureBytes("JPEG", {8, 8});
                    },
                    true,
                    kBitmapFormatJpeg,
                    {8, 8}},
        PictureCase{
            "TextNamedBmp", "a.bmp", [] { return QByteArray("BM and then just some text"); }, false, 0, {}},
        PictureCase{"CutBmp",
                    "a.bmp",
                    [] {
                        return pictureBytes("BMP", {30, 20}).chopped(400);
                    },
                    false,
                    0,
                    {}},
        PictureCase{"CutJpeg",
                    "a.jpg",
                    [] {
                        return pictureBytes("JPEG", {64, 64}).chopped(60);
                    },
                    false,
                    0,
                    {}},
        PictureCase{"Missing", "", [] { return QByteArray(); }, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditingTest, ACancelledPictureDialogAddsNothing) {
    // An empty path stands for a cancelled dialog.
    map.DrawingTools().ChoosePictureFile = [](QWidget*) { return QString(); };
    map.SetInstrument(iBitmap);
    click({100, 50});
    EXPECT_EQ(map.ObjectCount(), 0);
    EXPECT_FALSE(map.Gesture().Drawing);
    EXPECT_TRUE(refusals.empty());
}

// With a polygon in progress, the picture press only ends the polygon and never asks for a file.
TEST_F(EditingTest, APicturePressOnlyEndsAFigureOfAnotherTool) {
    int asked = 0;
    map.DrawingTools().ChoosePictureFile = [&](QWidget*) {
        ++asked;
        return QString();
    };
    map.SetInstrument(iPolygon);
    click({10, 10});
    map.SetInstrument(iBitmap);
    click({50, 50});
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(map.Gesture().Drawing);
    EXPECT_EQ(map.ObjectCount(), 1);
}

// ---- Figures across list changes ----

TEST_F(EditingTest, AFigureOutlivesAToolChangeAndAReorder) {
    // The rectangle sits at index 0 and the new figure at index 1.
    addRect(map, 10, 10, 50, 50);
    map.SetInstrument(iPolygon);
    click({300, 200});
    const std::int32_t figure = map.Objects()[1].ID;
    // The rectangle goes in front of the figure, which moves down one place.
    rightClickMenu({30, 30}, QStringLiteral("ToFront"));
    ASSERT_EQ(map.Objects()[0].ID, figure);
    map.SetInstrument(iPolygon);
    move({320, 220});
    click({320, 220});
    // The figure, now at index 0, gains a node: first click, placed node, floating node; the
    // rectangle keeps its four corners.
    EXPECT_EQ(nodesOf(0).size(), 3u);
    EXPECT_EQ(nodesOf(1), points({{10, 10}, {50, 10}, {50, 50}, {10, 50}}));
}

TEST_F(EditingTest, AFigureEndsWhenItsObjectGoesOrTheMapIsCleared) {
    map.SetInstrument(iLine);
    click({300, 200});
    // Deleting the figure's own object ends the drawing.
    map.DeleteObject(0, true);
    EXPECT_FALSE(map.Gesture().Drawing);
    click({100, 100});
    ASSERT_TRUE(map.Gesture().Drawing);
    // Clearing the map ends the new figure and resets DrawIndex to -1.
    map.ClearMap();
    EXPECT_FALSE(map.Gesture().Drawing);
    EXPECT_EQ(map.DrawingTools().DrawIndex, -1);
}
