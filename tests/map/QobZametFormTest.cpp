// The map's note dialog: filled from the edit buffer, "Отмена" leaves the note, its kind and
// address as read, "Запись" stores what the dialog shows by the field rules, and the viewer is
// linked to the icon set only while the dialog is open.
#include "IconPictures.h"
#include "MapTestObjects.h"

#include "map/Plentor.h"
#include "map/QobDialogs.h"
#include "map/QobViewIcon.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The note's kind before the dialog; the kind list carries each kind as its entry's data.
constexpr int kKind = 3;

// Types each character as a key with that text, Cyrillic ones too.
void typeText(QWidget* widget, const QString& text) {
    // Each character goes as a key event carrying only its text, so Cyrillic letters arrive as
    // typed input and the edits apply their own upper-casing to it.
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

struct NoteFixture {
    NoteFixture() {
        // Libraries LIBA and LIBB hold icons A0..A2 and B0..B2, taking the fourth letter of the
        // library name; icon 0 is yellow, the others blue.
        for (const char* name : {"LIBA", "LIBB"}) {
            TQobIconList& library = icons.AddLibrary(QString::fromLatin1(name));
            for (int i = 0; i < 3; ++i) {
                library.AddIcon({QStringLiteral("%1%2").arg(QLatin1Char(name[3])).arg(i), clAqua, 0,
                                 bmpFile({24, 24}, i ? Qt::blue : Qt::yellow)});
            }
        }
        map.SetQobMapIcon(&icons);
        map.resize(400, 300);
        map.SetInstrument(iZametka);
        map.AppendObject();
        // A note at (50, 60) with icon A1 of LIBA, kind 3 and an address is posted and opened for
        // editing, and only then is the post counter hooked, so setup posts do not count.
        map.SetZametka(read);
        map.CurrentObject.Kind = kKind;
        map.CurrentAddress = address;
        map.PostObject();
        index = map.CurrentIndex;
        map.EditObject(index);
        map.OnAfterPostObject = [this](TPlentorCore*) { ++posts; };
    }
    TQobZametForm& form() { return static_cast<TQobDialogs&>(map.Dialogs()).ZametForm(); }
    // Opens the dialog through the map's own dialogs and runs Steps in it, which close it.
    int run(const std::function<void(TQobZametForm&)>& steps) {
        // The steps must close the dialog themselves; ExecuteNote returns 1 for Button1 ("Запись")
        // and 2 for Button2 or Escape, as the tests show.
        QTimer::singleShot(0, &map, [this, steps] { steps(form()); });
        return map.Dialogs().ExecuteNote(map);
    }
    TQOBMapZametka bufferNote() const {
        TQOBMapZametka n;
        map.GetZametka(n);
        return n;
    }

    TQobIcon icons;
    TPlentor map;
    const TQOBMapZametka read{50, 60, QStringLiteral("LIBA"), QStringLiteral("A1"),
                              QStringLiteral("встреча")};
    const TAdres address{QString(), QStringLiteral("ЛЕНИНА"), QStringLiteral("5"), QString(), QString()};
    int index = -1;
    int posts = 0;
};

TEST(QobZametForm, OpeningShowsTheNoteItsAddressKindLibraryAndIcon) {
    NoteFixture f;
    const int result = f.run([&](TQobZametForm& form) {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Заметка"));
        EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("встреча"));
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("ЛЕНИНА"));
        EXPECT_EQ(form.Edit2->text(), QStringLiteral("5"));
        EXPECT_EQ(form.ComboBox1->count(), int(builtInKindList().size()));
        EXPECT_EQ(form.ComboBox1->currentData().toInt(), kKind);
        ASSERT_EQ(form.NameLib->count(), 2);
        EXPECT_EQ(form.NameLib->currentText(), QStringLiteral("LIBA"));
        EXPECT_EQ(form.QobViewIcon->QobIcon(), &f.icons);
        EXPECT_EQ(form.QobViewIcon->NameLib(), QStringLiteral("LIBA"));
        // A1 is the second icon of LIBA, so position 1 is selected.
        EXPECT_EQ(form.QobViewIcon->NomerSelect(), 1);
        form.Button2->click();
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(f.posts, 0);
}

TEST(QobZametForm, CancelAfterAnotherLibraryLeavesTheNoteAsRead) {
    NoteFixture f;
    const TQOBMapObjectMem stored = f.map.Objects()[std::size_t(f.index)];
    const int result = f.run([&](TQobZametForm& form) {
        form.NameLib->setCurrentIndex(1);
        EXPECT_EQ(form.QobViewIcon->NameLib(), QStringLiteral("LIBB"));
        // Cell (2, 0) is the third icon of LIBB, B2.
        QTest::mouseClick(form.QobViewIcon, Qt::LeftButton, {}, form.QobViewIcon->CellRect(2, 0).center());
        EXPECT_EQ(form.QobViewIcon->NamePic(), QStringLiteral("B2"));
        form.Edit1->setText(QStringLiteral("мира"));
        form.ComboBox1->setCurrentIndex(7);
        form.Memo1->setPlainText(QStringLiteral("другая"));
        form.Button2->click();
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(f.posts, 0);
    // After cancelling, the edit buffer's note, the address, the kind and the stored data all stay
    // as read, and the viewer is no longer linked to the set.
    EXPECT_EQ(f.bufferNote(), f.read);
    EXPECT_EQ(f.map.CurrentAddress, f.address);
    EXPECT_EQ(f.map.CurrentObject.Kind, kKind);
    EXPECT_EQ(f.map.Objects()[std::size_t(f.index)].Data->Block, stored.Data->Block);
    EXPECT_EQ(f.form().QobViewIcon->QobIcon(), nullptr);
}

TEST(QobZametForm, EscapeIsCancel) {
    NoteFixture f;
    EXPECT_EQ(f.run([](TQobZametForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }), 2);
    EXPECT_EQ(f.posts, 0);
    EXPECT_FALSE(f.form().isVisible());
    EXPECT_EQ(f.form().QobViewIcon->QobIcon(), nullptr);
}

struct WriteRow {
    const char* Name;
    int Kind;      // the note's kind before
    int KindEntry; // the entry chosen, -1 none
    int KindAfter; // the kind stored
};

class NoteWrite : public ::testing::TestWithParam<WriteRow> {};

TEST_P(NoteWrite, StoresWhatTheDialogShowsByTheFieldRules) {
    const WriteRow& r = GetParam();
    NoteFixture f;
    f.map.CurrentObject.Kind = r.Kind;
    const int result = f.run([&](TQobZametForm& form) {
        if (r.KindEntry < 0) {
            EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
        } else {
            form.ComboBox1->setCurrentIndex(r.KindEntry);
        }
        form.NameLib->setCurrentIndex(1);
        QTest::mouseClick(form.QobViewIcon, Qt::LeftButton, {}, form.QobViewIcon->CellRect(2, 0).center());
        form.Edit1->clear();
        // The leading and trailing spaces are typed on purpose: the edit shows them upper-cased,
        // and the stored street drops them.
        typeText(form.Edit1, QStringLiteral("  проспект мира "));
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("  ПРОСПЕКТ МИРА "));
        form.Edit2->clear();
        // The house is stored upper-cased and cut to its first 12 characters: "12А КОРПУС 3".
        typeText(form.Edit2, QStringLiteral("12а корпус 345"));
        form.Memo1->setPlainText(QStringLiteral("новая встреча"));
        form.Button1->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(f.posts, 1);
    const TQOBMapObjectMem& stored = f.map.Objects()[std::size_t(f.index)];
    TQOBMapZametka note;
    ASSERT_TRUE(f.map.GetObjectZametka(stored, note));
    EXPECT_EQ(note.Library, QStringLiteral("LIBB"));
    EXPECT_EQ(note.Icon, QStringLiteral("B2"));
    EXPECT_EQ(note.Text, QStringLiteral("новая встреча"));
    TAdres address;
    f.map.GetObjectAddress(stored, address);
    EXPECT_EQ(address.Street, QStringLiteral("ПРОСПЕКТ МИРА"));
    EXPECT_EQ(address.House, QStringLiteral("12А КОРПУС 3"));
    EXPECT_EQ(stored.Kind, r.KindAfter);
    EXPECT_EQ(f.form().QobViewIcon->QobIcon(), nullptr);
}

// Entry 5 stores kind 5, while kind 9999, absent from the list, leaves no entry selected and is
// kept.
INSTANTIATE_TEST_SUITE_P(Rows, NoteWrite,
                         ::testing::Values(WriteRow{"TheChosenEntrysKind", kKind, 5, 5},
                                           WriteRow{"AKindOffTheListIsKept", 9999, -1, 9999}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(QobZametForm, ALibraryTheSetLacksShowsNoSelectionAndIsWrittenAsHeld) {
    NoteFixture f;
    // GONE is not in the set: the library list selects nothing, the viewer shows no icons, and
    // writing keeps GONE and X1 as held.
    f.map.SetZametka({50, 60, QStringLiteral("GONE"), QStringLiteral("X1"), QString()});
    const int result = f.run([&](TQobZametForm& form) {
        EXPECT_EQ(form.NameLib->currentIndex(), -1);
        EXPECT_EQ(form.QobViewIcon->IconCount(), 0);
        form.Button1->click();
    });
    EXPECT_EQ(result, 1);
    TQOBMapZametka note;
    ASSERT_TRUE(f.map.GetObjectZametka(f.map.Objects()[std::size_t(f.index)], note));
    EXPECT_EQ(note.Library, QStringLiteral("GONE"));
    EXPECT_EQ(note.Icon, QStringLiteral("X1"));
}

TEST(QobZametForm, TheDialogHasItsSizeAndIconThumbnails) {
    NoteFixture f;
    f.run([](TQobZametForm& form) {
        // The dialog is 559 x 498 and its viewer uses 42-pixel thumbnails.
        EXPECT_EQ(form.size(), QSize(559, 498));
        EXPECT_EQ(form.QobViewIcon->Options().XSizeThumbnail(), 42);
        form.Button2->click();
    });
}

} // namespace
