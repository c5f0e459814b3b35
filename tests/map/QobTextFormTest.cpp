// The map's text dialog: opening changes nothing, each change of its controls posts once and the
// map shows it by rendering only the text's old and new frame, and an emptied text goes.
#include "MapTestObjects.h"

#include "map/Plentor.h"
#include "map/QobDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A map window that counts its full renders and the rectangles it renders alone.
class CountingMap : public TPlentor {
public:
    // Whether a full render is due is taken before the base call; a render counts only when one
    // was due and the base call cleared RedrawPending, e.g. pending before and cleared after adds
    // 1.
    void RedrawMap() override {
        const bool due = RedrawPending || Buffer().size() != size();
        TPlentor::RedrawMap();
        renders += due && !RedrawPending;
    }
    // Each batch of rectangles redrawn alone is recorded before the base class draws it.
    void RedrawRects(const std::vector<QRect>& Rects) override {
        rects.push_back(Rects);
        TPlentor::RedrawRects(Rects);
    }
    int renders = 0;
    std::vector<std::vector<QRect>> rects;
};

struct TextFixture {
    TextFixture() {
        // Two font names give the font list two entries; the rectangle added after the text is the
        // one object left when the text goes.
        map.resize(400, 300);
        map.Options().SetFontSystem(QStringLiteral("Arial"));
        map.Options().SetFontSystem1(QStringLiteral("Times New Roman"));
        map.SetScale(100);
        map.SetXWind(0);
        map.SetYWind(0);
        index = maptest::addText(map, 100, 100, QStringLiteral("Улица"), 14, 300);
        maptest::addRect(map, 20, 20, 380, 280);
        map.EditObject(index);
        // The first render and the setup's own posts happen before the hook and the counters are
        // set, so tests count only what the dialog does.
        map.RenderedBuffer();
        map.OnAfterPostObject = [this](TPlentorCore*) { ++posts; };
        map.renders = 0;
    }
    TQobTextForm& form() { return static_cast<TQobDialogs&>(map.Dialogs()).TextForm(); }
    // Opens the dialog through the map's own dialogs and runs Steps in it before closing it.
    void run(const std::function<void(TQobTextForm&)>& steps) {
        // ExecuteText blocks in the dialog's loop, so the steps are queued with a zero timer to
        // run once the dialog is up; BitBtn1 then closes it.
        QTimer::singleShot(0, &map, [this, steps] {
            steps(form());
            form().BitBtn1->click();
        });
        map.Dialogs().ExecuteText(map);
    }
    TQOBMapText storedText() const {
        TQOBMapText t;
        map.GetObjectText(map.Objects()[std::size_t(index)], t);
        return t;
    }
    // The buffer as a full render of the map would have it.
    QImage fullRender() {
        // The shown buffer is saved, a full render forced and copied, and the shown buffer put
        // back, so the comparison leaves the map as it was; it also raises renders, so renders is
        // checked before this is called.
        const QImage shown = map.Buffer().copy();
        map.RedrawPending = true;
        map.RedrawMap();
        const QImage full = map.Buffer().copy();
        map.Buffer() = shown;
        return full;
    }

    CountingMap map;
    int index = -1;
    int posts = 0;
};

TEST(QobTextForm, OpeningFillsTheControlsAndPostsNothing) {
    TextFixture f;
    // Font 1 set in the edit buffer becomes the selected second entry of the font list.
    f.map.CurrentText.Font = 1;
    const TQOBMapText before = f.storedText();
    f.run([&](TQobTextForm& form) {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Текстовая метка"));
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("Улица"));
        EXPECT_EQ(form.Ugol->value(), 300);
        EXPECT_EQ(form.SizeFont->value(), 14);
        ASSERT_EQ(form.VybFont->count(), 2);
        EXPECT_EQ(form.VybFont->itemText(0), QStringLiteral("Arial"));
        EXPECT_EQ(form.VybFont->itemText(1), QStringLiteral("Times New Roman"));
        EXPECT_EQ(form.VybFont->currentIndex(), 1);
    });
    EXPECT_EQ(f.posts, 0);
    EXPECT_EQ(f.storedText(), before);
    EXPECT_EQ(f.map.ObjectCount(), 2);
}

TEST(QobTextForm, EachChangePostsOnceAndTheMapShowsItFromTheTextsFramesAlone) {
    TextFixture f;
    QImage before = f.map.Buffer().copy();
    f.run([&](TQobTextForm& form) {
        form.Ugol->setValue(450);
        EXPECT_EQ(f.posts, 1);
        EXPECT_EQ(f.storedText().Angle, 450);
        form.SizeFont->setValue(20);
        EXPECT_EQ(f.posts, 2);
        EXPECT_EQ(f.storedText().Size, 20);
        form.VybFont->setCurrentIndex(1);
        EXPECT_EQ(f.posts, 3);
        EXPECT_EQ(f.storedText().Font, 1);
        // The baseline and the recorded rectangles are reset after the three control changes, so
        // the checks below measure the key press alone.
        before = f.map.Buffer().copy();
        f.map.rects.clear();
        // end(false) moves the cursor to the end, so the typed "a" is appended after "Улица".
        form.Edit1->end(false);
        QTest::keyClick(form.Edit1, Qt::Key_A);
        EXPECT_EQ(f.posts, 4);
        EXPECT_EQ(f.storedText().Text, QStringLiteral("Улицаa"));
        // Only the old and the new frame of the text were rendered, and the picture is the one
        // a full render gives.
        ASSERT_EQ(f.map.rects.size(), 1u);
        EXPECT_EQ(f.map.rects[0].size(), 2u);
        EXPECT_EQ(f.map.renders, 0);
        EXPECT_NE(f.map.Buffer(), before);
        EXPECT_EQ(f.map.Buffer(), f.fullRender());
    });
    // Closing changes nothing more.
    EXPECT_EQ(f.posts, 4);
    EXPECT_EQ(f.map.ObjectCount(), 2);
}

TEST(QobTextForm, AnEmptiedTextLeavesNoTextObject) {
    TextFixture f;
    const std::int32_t id = f.map.Objects()[std::size_t(f.index)].ID;
    const QImage withText = f.map.Buffer().copy();
    f.run([&](TQobTextForm& form) {
        // Selecting all and pressing Backspace empties the text.
        form.Edit1->selectAll();
        QTest::keyClick(form.Edit1, Qt::Key_Backspace);
    });
    // The emptied text is removed: the one object left is the rectangle, not a text and with
    // another ID, and the buffer matches a full render.
    ASSERT_EQ(f.map.ObjectCount(), 1);
    EXPECT_NE(f.map.Objects()[0].ID, id);
    EXPECT_NE(f.map.Objects()[0].ObjectType, cText);
    EXPECT_NE(f.map.RenderedBuffer(), withText);
    EXPECT_EQ(f.map.Buffer(), f.fullRender());
}

TEST(QobTextForm, ANewTextLeftEmptyIsNeverStoredAndOneTypedIs) {
    TextFixture f;
    // The first round types nothing and the second "Most", on a fresh text each time.
    for (const QString& typed : {QString(), QStringLiteral("Most")}) {
        f.map.SetInstrument(iText);
        f.map.AppendObject();
        f.map.CurrentText = f.map.TextDefaults;
        f.map.CurrentText.X = 200;
        f.map.CurrentText.Y = 150;
        f.map.SetText(f.map.CurrentText);
        f.map.PostObject();
        // The new text, still empty, is not stored by PostObject either, so each round still
        // counts 2 objects before the dialog.
        ASSERT_EQ(f.map.ObjectCount(), 2);
        f.run([&](TQobTextForm& form) { QTest::keyClicks(form.Edit1, typed); });
    }
    // Only the typed text was kept, as the third object.
    ASSERT_EQ(f.map.ObjectCount(), 3);
    TQOBMapText t;
    ASSERT_TRUE(f.map.GetObjectText(f.map.Objects()[2], t));
    EXPECT_EQ(t.Text, QStringLiteral("Most"));
}

TEST(QobTextForm, TheDialogHasItsSize) {
    TextFixture f;
    f.run([](TQobTextForm& form) { EXPECT_EQ(form.size(), QSize(406, 150)); });
}

} // namespace
