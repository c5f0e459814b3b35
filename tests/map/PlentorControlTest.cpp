// The map control window: defaults, properties, events and the host-first event order.
#include "map/Plentor.h"
#include "map/PlentorCursors.h"

#include <QTest>

#include <gtest/gtest.h>

// A control with no map loaded. An index size of 1000 is set while the index is off, and the blink
// timer already runs at 750.
TEST(PlentorControl, FreshControlDefaults) {
    TPlentor map;
    EXPECT_EQ(map.ObjectCount(), 0);
    EXPECT_EQ(map.Scale(), 100);
    EXPECT_EQ(map.Mashtab(), 0);
    EXPECT_EQ(map.IndexSize(), 1000);
    EXPECT_FALSE(map.UseIndex());
    EXPECT_FALSE(map.Filter());
    EXPECT_EQ(map.ScaleFind(), 800);
    EXPECT_EQ(map.CurrentIndex, -1);
    EXPECT_FALSE(map.EditActive);
    EXPECT_FALSE(map.SelectedObject());
    EXPECT_EQ(map.Instrument(), iPick);
    EXPECT_EQ(map.BackgroundColor(), clGreen);
    EXPECT_EQ(map.GuideColor(), clSilver);
    EXPECT_EQ(map.GuideStepX(), 50);
    EXPECT_EQ(map.TimerInterval(), 750);
    EXPECT_TRUE(map.BlinkTimer().isActive());
    EXPECT_EQ(map.size(), QSize(305, 305));
    EXPECT_EQ(map.Options().UndoLevels(), 20);
    EXPECT_TRUE(map.Options().mpEdit());
    EXPECT_EQ(map.Options().FontSystem(), QStringLiteral("Arial Cyr"));
    EXPECT_GT(map.Document().Header.Date, 40000.0); // today, counted from 1899
    EXPECT_EQ(map.ErrorBitmap().size(), QSize(32, 32));
    EXPECT_EQ(map.ErrorBitmap().pixelColor(16, 28), QColor(Qt::red));
}

// A call before OnProgress is set reports nothing. A total of 0 reports 100 and does not divide.
// Otherwise the percentage is done*100/total: 100 of 250 gives 40, 200 of 250 gives 80, and 250 of
// 250 gives 100.
TEST(PlentorControl, ProgressOfAnEmptyMapIsOneHundredOnce) {
    TPlentorCore map;
    std::vector<int> seen;
    map.DoProgress(0, 0);
    map.OnProgress = [&](TPlentorCore*, int p) { seen.push_back(p); };
    map.DoProgress(0, 0);
    map.DoProgress(100, 250);
    map.DoProgress(200, 250);
    map.DoProgress(250, 250);
    EXPECT_EQ(seen, (std::vector<int>{100, 40, 80, 100}));
}

// Setting 0 equals the fresh Mashtab of 0, so the print choice S_x1 stays. Setting 2000 stores it
// as the custom scale and switches printing to S_Custom.
TEST(PlentorControl, MashtabWritesThePrintScaleOnlyWhenItChanges) {
    TPlentorCore map;
    map.PrinterSettings().MashtabPrint = S_x1;
    map.SetMashtab(0);
    EXPECT_EQ(map.PrinterSettings().MashtabPrint, S_x1);
    map.SetMashtab(2000);
    EXPECT_EQ(map.PrinterSettings().CustomMashtab(), 2000);
    EXPECT_EQ(map.PrinterSettings().MashtabPrint, S_Custom);
}

TEST(PlentorControl, FileNameIsTrimmed) {
    TPlentorCore map;
    map.SetFileName(QStringLiteral("  /tmp/город.map "));
    EXPECT_EQ(map.FileName(), QStringLiteral("/tmp/город.map"));
}

// A 200×100 view at scale 100 spans 200 units, so its centre is 1100,550. At scale 200 it spans
// 100 units, and the origin must move to 1050,500 to keep that centre. The handler still sees the
// old origin 1000 and width 200.
TEST(PlentorControl, ScaleKeepsTheCentreAndFiresBeforeTheWindowMoves) {
    TPlentorCore map;
    map.SetClientSize(200, 100);
    map.SetXWind(1000);
    map.SetYWind(500);
    float windSeen = 0, widthSeen = 0;
    map.OnChangeScale = [&](TPlentorCore* s) {
        windSeen = s->XWind();
        widthSeen = s->ViewWidth();
    };
    map.SetScale(200);
    EXPECT_EQ(windSeen, 1000);
    EXPECT_EQ(widthSeen, 200);
    EXPECT_EQ(map.ViewWidth(), 100);
    EXPECT_EQ(map.GetCenter(), (TQobMapPoint{1100, 550}));
}

TEST(PlentorControl, FilterClearsTheSelectionAndRenders) {
    TPlentor map;
    map.SetSelectedObject(true);
    map.SetFilter(true);
    EXPECT_FALSE(map.SelectedObject());
    EXPECT_TRUE(map.Filter());
}

// At scale 100 the view width equals the 120 pixels of the widget.
TEST(PlentorControl, RendersTheBackgroundColour) {
    TPlentor map;
    map.resize(120, 80);
    map.SetBackgroundColor(clBlue);
    const QImage shot = map.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(120, 80));
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(0, 0, 255));
    EXPECT_EQ(map.ViewWidth(), 120);
}

// The host gets button code 1 for the left button with the pixel position, and the click is
// reported between press and release.
TEST(PlentorControl, TheHostSeesMouseEventsBeforeTheControl) {
    TPlentor map;
    map.show();
    std::vector<QString> order;
    map.OnMouseDown = [&](TMyImage*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        order.push_back(QStringLiteral("down %1 %2 %3").arg(int(b)).arg(x).arg(y));
    };
    map.OnMouseUp = [&](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        order.push_back("up");
    };
    map.OnClick = [&](TMyImage*) { order.push_back("click"); };
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_EQ(order, (std::vector<QString>{"down 1 10 20", "click", "up"}));
}

// Tab normally moves focus in Qt, so this checks that the control keeps Tab for itself.
TEST(PlentorControl, ArrowsAndTabReachTheControl) {
    TPlentor map;
    map.show();
    map.setFocus();
    std::vector<int> keys;
    map.OnKeyDown = [&](TMyImage*, int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
    QTest::keyClick(&map, Qt::Key_Left);
    QTest::keyClick(&map, Qt::Key_Tab);
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Left, Qt::Key_Tab}));
}

// The host may rewrite the cursor number. The control shows and reports the rewritten number, and
// numbers the host leaves alone pass through unchanged.
TEST(PlentorControl, CursorChangesGoThroughTheHost) {
    TPlentor map;
    int asked = 0;
    // The host takes over the lens cursor and shows a cross instead; other cursors pass.
    map.OnCursorChange = [&](int& cursor, bool& active) {
        asked = cursor;
        if (cursor == crLinza) {
            cursor = crCross;
            active = true;
        }
    };
    map.ChangeCursor(crSizeAll);
    EXPECT_EQ(map.cursor().shape(), Qt::SizeAllCursor);
    map.ChangeCursor(crLinza);
    EXPECT_EQ(asked, crLinza);
    EXPECT_EQ(map.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(map.CursorNumber(), crCross);
    // Every cursor of the control has a picture.
    for (int n = 1000; n <= 1020; ++n) {
        EXPECT_FALSE(plentorCursor(n).pixmap().isNull() && plentorCursor(n).shape() == Qt::BitmapCursor) << n;
    }
}

TEST(PlentorControl, TheMisuseMessageGoesToTheReporter) {
    TPlentor map;
    QStringList shown;
    map.ShowError = [&](const QString& m) { shown << m; };
    // PostObject without a preceding EditObject sends this message to the ShowError reporter.
    map.PostObject();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Ошибка ! Нет объекта в буфере редактирования !")});
}

namespace {

// The base control with its own reactions recorded beside its host's events.
class TRecordingImage : public TMyImage {
public:
    // Host callbacks and the control's own handlers append to one list, so their relative order
    // can be checked.
    std::vector<QString> Order;
    TRecordingImage() {
        OnMouseDown = [this](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            Order.push_back("host down");
        };
        OnMouseUp = [this](TMyImage*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            Order.push_back("host up");
        };
        OnDblClick = [this](TMyImage*) { Order.push_back("host double"); };
    }

protected:
    void MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override { Order.push_back("down"); }
    void MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override { Order.push_back("up"); }
    void DblClick() override { Order.push_back("double"); }
};

} // namespace

// Through the window system the second press arrives as a double click. Host and control report
// the double click first and only then the press that made it, and each host callback comes before
// the control's own handler.
TEST(MyImage, ADoubleClickComesBeforeThePressThatMakesIt) {
    TRecordingImage image;
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    // Through the window system, as a real mouse gives it: press, release, press, release.
    QTest::mouseDClick(image.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    const std::vector<QString> click{"host down", "down", "host up", "up"};
    std::vector<QString> expected = click;
    expected.insert(expected.end(), {"host double", "double"});
    expected.insert(expected.end(), click.begin(), click.end());
    EXPECT_EQ(image.Order, expected);
    // A double click event on its own still gives its press, after it.
    image.Order.clear();
    // A double-click event sent straight to the widget adds its press after it, with no release.
    QTest::mouseDClick(&image, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_EQ(image.Order, (std::vector<QString>{"host double", "double", "host down", "down"}));
}
