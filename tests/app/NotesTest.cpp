// Notes on the map through the main window: placing, editing, hiding, listing and deleting notes
// over a user database built by code, with the note library and the module's marker library.
#include "NotesFixture.h"

#include "mapui/NoteStore.h"

#include "app/MainFrame.h"
#include "map/QobIcon.h"
#include "mapui/NotePictures.h"
#include "mapui/NotesPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using CatalogFixture::exec;

// The module starts with no group at all. Opening the panel from the map menu already creates
// "Группа 1" with id 1, before anything is saved.
TEST_F(Notes, TheFirstNoteOfAModuleMakesGroupOneAndStandsAtTheRoundedPoint) {
    exec(user(), "DELETE FROM Group_zametka");
    form->LoadModuleNotes();
    // Both coordinates lie exactly halfway, so the rounding rule decides them.
    form->Map->MouseWorld = {123.5f, 44.5f};
    form->mapPopup().N_PopMap_Flag->trigger();
    EXPECT_TRUE(page().PanelZametkaMap->isVisibleTo(form->Map));
    EXPECT_TRUE(page().ButtonSaveZametkaMap->isVisibleTo(page().PanelZametkaMap));
    EXPECT_FALSE(page().ButtonUpdateZametkaMap->isVisibleTo(page().PanelZametkaMap));
    EXPECT_EQ(dbText("SELECT Name FROM Group_zametka WHERE ID = 1"), QStringLiteral("Группа 1"));
    // The blanks around the title are dropped when it is stored.
    page().EditTitleZametkaMap->setText(QStringLiteral("  Встреча "));
    page().ButtonSaveZametkaMap->click();
    EXPECT_FALSE(page().PanelZametkaMap->isVisibleTo(form->Map));
    // Halves go to the even neighbour.
    EXPECT_EQ(dbInt("SELECT X FROM Zametka WHERE ID = 1"), 124);
    EXPECT_EQ(dbInt("SELECT Y FROM Zametka WHERE ID = 1"), 44);
    EXPECT_EQ(dbText("SELECT Title FROM Zametka WHERE ID = 1"), QStringLiteral("Встреча"));
    // With no icon picked, ZAM1.BMP is stored.
    EXPECT_EQ(dbText("SELECT Image FROM Zametka WHERE ID = 1"), QStringLiteral("ZAM1.BMP"));
    const auto shown = markers();
    ASSERT_EQ(shown.size(), 1u);
    // The marker's text is the note's id, and its object id is stored in ID_object.
    EXPECT_EQ(shown.begin()->second, QStringLiteral("1"));
    EXPECT_EQ(dbInt("SELECT ID_object FROM Zametka WHERE ID = 1"), shown.begin()->first);
    const TQOBMapObjectMem& o = form->Map->Objects()[std::size_t(noteObjects().front())];
    EXPECT_EQ(o.Layer, 49);
    EXPECT_EQ(o.ObjectType, cZametka);
}

// New ids are one past the largest: group 8 after 7, and note 41 after 40.
TEST_F(Notes, NewIdsFollowTheLargestAndAGroupNameOfAnotherCaseIsTaken) {
    addGroup(7, QStringLiteral("Работа"), 0);
    addNote(40, 7, 0, 10, 10, QStringLiteral("Офис"), QStringLiteral("ZAM2.BMP"));
    form->LoadModuleNotes();
    // An existing name in another case is refused with the group_ex message. A name of blanks only
    // is refused with group_name.
    page().EditGroupZametkaMap->setText(QStringLiteral("РАБОТА"));
    page().ButtonAddGroupZametkaMap->click();
    EXPECT_EQ(messages.value(messages.size() - 1), form->Session.LangMessages.value(u"group_ex"));
    page().EditGroupZametkaMap->setText(QStringLiteral("   "));
    page().ButtonAddGroupZametkaMap->click();
    EXPECT_EQ(messages.value(messages.size() - 1), form->Session.LangMessages.value(u"group_name"));
    page().EditGroupZametkaMap->setText(QStringLiteral("Дом"));
    page().ButtonAddGroupZametkaMap->click();
    EXPECT_EQ(dbText("SELECT Name FROM Group_zametka WHERE ID = 8"), QStringLiteral("Дом"));
    form->Map->MouseWorld = {5, 5};
    form->mapPopup().N_PopMap_Flag->trigger();
    page().ComboBoxGroupZametkaMap->setCurrentText(QStringLiteral("Дом"));
    page().EditTitleZametkaMap->setText(QStringLiteral("Кухня"));
    page().ButtonSaveZametkaMap->click();
    EXPECT_EQ(dbInt("SELECT ID_group FROM Zametka WHERE ID = 41"), 8);
    // The list is sorted by name, so "Дом" (id 8) comes before "Работа".
    EXPECT_EQ(page().ZametkaTable->count(), 2); // "Дом", "Работа", by name
    EXPECT_EQ(page().ZametkaTable->firmOf(0), 8);
}

// A checked group is a hidden one.
TEST_F(Notes, HidingAGroupTakesItsNotesOffAtOnceAndShowingBringsThemBackWithNewIds) {
    addGroup(1, QStringLiteral("А"), 0);
    addGroup(2, QStringLiteral("Б"), 0);
    addNote(1, 1, 0, 100, 100, QStringLiteral("один"), QStringLiteral("ZAM1.BMP"));
    addNote(2, 2, 0, 200, 100, QStringLiteral("два"), QStringLiteral("ZAM2.BMP"));
    form->LoadModuleNotes();
    ASSERT_EQ(noteObjects().size(), 2u);
    const int before = dbInt("SELECT ID_object FROM Zametka WHERE ID = 2");
    QListWidgetItem* b = page().CheckListBoxZametkaMap->item(1);
    ASSERT_EQ(b->text(), QStringLiteral("Б"));
    // Checking the item writes Filter 1 at once. It removes the note's map object and clears its
    // ID_object to 0.
    b->setCheckState(Qt::Checked);
    EXPECT_EQ(dbInt("SELECT Filter FROM Group_zametka WHERE ID = 2"), 1);
    EXPECT_EQ(noteObjects().size(), 1u);
    EXPECT_EQ(dbInt("SELECT ID_object FROM Zametka WHERE ID = 2"), 0);
    EXPECT_EQ(form->Map->FindObjectById(before), -1);
    // Unchecking places a new map object with a new id, and the marker text is still the note id.
    b->setCheckState(Qt::Unchecked);
    ASSERT_EQ(noteObjects().size(), 2u);
    const int after = dbInt("SELECT ID_object FROM Zametka WHERE ID = 2");
    EXPECT_NE(after, before);
    EXPECT_EQ(markers()[after], QStringLiteral("2"));
    EXPECT_EQ(markers()[dbInt("SELECT ID_object FROM Zametka WHERE ID = 1")], QStringLiteral("1"));
    // ButtonSelFilterAll hides every group; ButtonSelFilterNone shows them all again.
    page().ButtonSelFilterAll->click();
    EXPECT_TRUE(noteObjects().empty());
    EXPECT_EQ(dbInt("SELECT count(*) FROM Group_zametka WHERE Filter = 1"), 2);
    page().ButtonSelFilterNone->click();
    EXPECT_EQ(noteObjects().size(), 2u);
}

// `next` is the id the map will give to its next object.
TEST_F(Notes, AStaleObjectIdOfAHiddenNoteNeverActsForTheVisibleNoteOrAFirmFlag) {
    const int next = nextObjectId();
    addGroup(1, QStringLiteral("Скрытая"), 1);
    addGroup(2, QStringLiteral("Видимая"), 0);
    // Hidden note 1 stores that id as a stale ID_object, and note 3 stores the firm flag's id.
    addNote(1, 1, next, 300, 300, QStringLiteral("скрытая"), QStringLiteral("ZAM1.BMP"));
    addNote(3, 1, MapFixture::idOf(MapKind::FirmFlag), 300, 300, QStringLiteral("флаг"),
            QStringLiteral("ZAM1.BMP"));
    addNote(2, 2, 0, 100, 100, QStringLiteral("видимая"), QStringLiteral("ZAM2.BMP"));
    form->LoadModuleNotes();
    // On load, the visible note is given `next` and the stale ids of the hidden notes are cleared,
    // so only one row keeps a nonzero ID_object.
    ASSERT_EQ(dbInt("SELECT ID_object FROM Zametka WHERE ID = 2"), next);
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka WHERE ID_object <> 0"), 1);
    // Locating that object opens the visible note, not the hidden one that once had its id.
    locate(next);
    EXPECT_EQ(page().EditedNoteId, 2);
    EXPECT_EQ(page().EditTitleZametkaMap->text(), QStringLiteral("видимая"));
    // A drag moves only the visible note's row.
    form->mapHandlers().NoteMoveMode = true;
    locate(next);
    ASSERT_TRUE(form->mapHandlers().NoteDragging);
    form->mapHandlers().MapMouseMove({}, 100, 60);
    form->mapHandlers().MapMouseUp(Qt::LeftButton, {}, 100, 60);
    EXPECT_EQ(dbInt("SELECT X FROM Zametka WHERE ID = 2"), 500);
    EXPECT_EQ(dbInt("SELECT Y FROM Zametka WHERE ID = 2"), 300);
    // The hidden note, which once shared the object id, stays at 300.
    EXPECT_EQ(dbInt("SELECT X FROM Zametka WHERE ID = 1"), 300);
    // The firm flag whose id a note once had stays through refreshes.
    form->notesPage().AddZametkaMapInMap();
    form->notesPage().DeleteAllZametkaMapInMap();
    // Deleting the note objects spares the firm flag, even though a stored note once held its id.
    EXPECT_GE(indexOf(MapFixture::idOf(MapKind::FirmFlag)), 0);
}

// The existing note has id 2147483646, so only one more note id is free.
TEST_F(Notes, AtTheTopOfTheIdRangeTheLastIdIsGivenThenTheUserIsToldAndNothingWraps) {
    exec(user(), "DELETE FROM Zametka");
    exec(user(), "DELETE FROM Group_zametka");
    addGroup(1, QStringLiteral("А"), 0);
    addNote(2147483646, 1, 0, 10, 10, QStringLiteral("предпоследняя"), QStringLiteral("ZAM1.BMP"));
    form->LoadModuleNotes();
    // The first save gets 2147483647. The second is refused with one message, and no id of 0 or
    // below is given.
    for (const char* title : {"последняя", "лишняя"}) {
        form->mapPopup().N_PopMap_Flag->trigger();
        page().EditTitleZametkaMap->setText(QString::fromUtf8(title));
        page().ButtonSaveZametkaMap->click();
    }
    EXPECT_EQ(dbText("SELECT Title FROM Zametka WHERE ID = 2147483647"), QStringLiteral("последняя"));
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka"), 2);
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka WHERE ID < 1"), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Номера заметок исчерпаны")))
        << messages[0].toStdString();
    // A group is refused the same way.
    exec(user(), "UPDATE Group_zametka SET ID = 2147483647");
    TNoteStore store(&user());
    EXPECT_FALSE(store.addGroup(QStringLiteral("Б")));
    EXPECT_EQ(store.failure(), TNoteFailure::IdsExhausted);
    EXPECT_EQ(dbInt("SELECT count(*) FROM Group_zametka"), 1);
}

// The module's id index is dropped first; loading the notes makes it again.
TEST_F(Notes, PlacingNotesMakesTheIdIndexWhenTheModuleHasNone) {
    exec(user(), "DROP INDEX IF EXISTS ix_Zametka_ID");
    addGroup(1, QStringLiteral("А"), 0);
    addNote(3, 1, 0, 10, 10, QStringLiteral("одна"), QStringLiteral("ZAM1.BMP"));
    form->LoadModuleNotes();
    EXPECT_EQ(dbInt("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'ix_Zametka_ID'"), 1);
    EXPECT_EQ(markers().size(), 1u);
}

// The note is opened for editing through RefreshFormZametkaMap. Only the title and group change;
// X, Y and the icon stay as stored.
TEST_F(Notes, ChangingANoteKeepsItsIdPlaceAndIconAndAFailedWriteLosesNothing) {
    addGroup(1, QStringLiteral("А"), 0);
    addGroup(2, QStringLiteral("Б"), 0);
    addNote(5, 1, 0, 150, 160, QStringLiteral("старая"), QStringLiteral("ZAM3.BMP"), 1);
    form->LoadModuleNotes();
    form->notesPage().RefreshFormZametkaMap(1, 5);
    EXPECT_TRUE(page().ButtonUpdateZametkaMap->isVisibleTo(page().PanelZametkaMap));
    EXPECT_TRUE(page().CheckBoxScaleZametkaMap->isChecked());
    page().EditTitleZametkaMap->setText(QStringLiteral("новая"));
    page().ComboBoxGroupZametkaMap->setCurrentText(QStringLiteral("Б"));
    page().ButtonUpdateZametkaMap->click();
    EXPECT_EQ(dbText("SELECT Title FROM Zametka WHERE ID = 5"), QStringLiteral("новая"));
    EXPECT_EQ(dbInt("SELECT ID_group FROM Zametka WHERE ID = 5"), 2);
    EXPECT_EQ(dbInt("SELECT X FROM Zametka WHERE ID = 5"), 150);
    EXPECT_EQ(dbInt("SELECT Y FROM Zametka WHERE ID = 5"), 160);
    EXPECT_EQ(dbText("SELECT Image FROM Zametka WHERE ID = 5"), QStringLiteral("ZAM3.BMP"));
    // Another icon picked counts.
    form->notesPage().RefreshFormZametkaMap(1, 5);
    // Picker row 6 stores ZAM7.BMP.
    page().ListViewImageZametkaMap->setCurrentRow(6);
    page().ButtonUpdateZametkaMap->click();
    EXPECT_EQ(dbText("SELECT Image FROM Zametka WHERE ID = 5"), QStringLiteral("ZAM7.BMP"));
    // The database refuses the change: the note stays as it was, the panel keeps the text.
    exec(user(), "CREATE TRIGGER refuse BEFORE UPDATE ON Zametka BEGIN SELECT RAISE(ABORT, 'full'); END");
    form->notesPage().RefreshFormZametkaMap(1, 5);
    page().EditTitleZametkaMap->setText(QStringLiteral("потерянная?"));
    const qsizetype shown = messages.size();
    page().ButtonUpdateZametkaMap->click();
    // The failure shows one message, the row keeps "новая", and the panel stays open with the
    // typed title.
    EXPECT_EQ(messages.size(), shown + 1);
    EXPECT_EQ(dbText("SELECT Title FROM Zametka WHERE ID = 5"), QStringLiteral("новая"));
    EXPECT_EQ(page().EditTitleZametkaMap->text(), QStringLiteral("потерянная?"));
    EXPECT_TRUE(page().PanelZametkaMap->isVisibleTo(form->Map));
}

// Notes with Scale 1 become bitmap objects on layer 64 that carry the picture of their own icon.
// Note 2, with Scale 0, is left out of the check.
TEST_F(Notes, EachScalableNoteShowsThePictureOfItsOwnIcon) {
    addGroup(1, QStringLiteral("А"), 0);
    addNote(1, 1, 0, 100, 100, QStringLiteral("A"), QStringLiteral("ZAM2.BMP"), 1);
    addNote(2, 1, 0, 200, 100, QStringLiteral("B"), QStringLiteral("ZAM3.BMP"), 0);
    // A lower-case icon name gets the same picture as ZAM3.BMP.
    addNote(3, 1, 0, 300, 100, QStringLiteral("B"), QStringLiteral("zam3.bmp"), 1);
    // An empty or unknown icon name falls back to ZAM1.BMP's picture.
    addNote(4, 1, 0, 400, 100, QStringLiteral("пустой"), QString(), 1);
    addNote(5, 1, 0, 500, 100, QStringLiteral("нет такого"), QStringLiteral("NOPE.BMP"), 1);
    form->LoadModuleNotes();
    const TQobIcon* icons = form->QobIcon1;
    const std::map<int, QString> expected = {{1, QStringLiteral("ZAM2.BMP")},
                                             {3, QStringLiteral("ZAM3.BMP")},
                                             {4, QStringLiteral("ZAM1.BMP")},
                                             {5, QStringLiteral("ZAM1.BMP")}};
    for (const auto& [note, icon] : expected) {
        const int index =
            indexOf(dbInt(QStringLiteral("SELECT ID_object FROM Zametka WHERE ID = %1").arg(note)));
        ASSERT_GE(index, 0) << note;
        const TQOBMapObjectMem& o = form->Map->Objects()[std::size_t(index)];
        EXPECT_EQ(o.ObjectType, cBitmap);
        EXPECT_EQ(o.Layer, 64);
        TQOBMapBitmap b;
        ASSERT_TRUE(form->Map->GetObjectBitmapData(o, b));
        EXPECT_EQ(b.Image, NotePictures::ScalablePicture(icons, icon)) << note;
        EXPECT_EQ(b.TransparentColor, 0xFFFFFFu);
        // Each bitmap spans 50 units from corner 0 to corner 2, with a 24×24 picture and white as
        // the transparent colour.
        EXPECT_EQ(b.Corners[2].X - b.Corners[0].X, 50);
        EXPECT_EQ(QImage::fromData(b.Image).size(), QSize(24, 24));
    }
    // The two icons give different pictures, so the check above cannot pass with one shared image.
    EXPECT_NE(NotePictures::ScalablePicture(icons, QStringLiteral("ZAM2.BMP")),
              NotePictures::ScalablePicture(icons, QStringLiteral("ZAM3.BMP")));
}

// The picker lists 33 icons. Each one is looked up in the module's marker library.
TEST_F(Notes, EveryPickerIconDrawsOnAMarkerFromTheModulesLibrary) {
    form->LoadModuleNotes();
    ASSERT_EQ(page().ListViewImageZametkaMap->count(), 33);
    for (int i = 0; i < page().ListViewImageZametkaMap->count(); ++i) {
        const QString name = page().ListViewImageZametkaMap->item(i)->data(Qt::UserRole).toString();
        EXPECT_FALSE(form->QobIcon1->GetBitmap(NotePictures::kMarkerLibrary, name).isNull())
            << name.toStdString();
    }
    // HiddenInList ignores case: "zam28.bmp" is hidden, while ZAM27.BMP is shown.
    EXPECT_TRUE(NotePictures::HiddenInList(QStringLiteral("SWIMINGHO.BMP")));
    EXPECT_TRUE(NotePictures::HiddenInList(QStringLiteral("zam28.bmp")));
    EXPECT_FALSE(NotePictures::HiddenInList(QStringLiteral("ZAM27.BMP")));
}

TEST_F(Notes, TheListOpensAGroupWithItsNotesAndDeletingTheGroupTakesThemAway) {
    addGroup(1, QStringLiteral("А"), 0);
    addGroup(2, QStringLiteral("Б"), 0);
    addNote(1, 1, 0, 100, 100, QStringLiteral("первая"), QStringLiteral("ZAM1.BMP"));
    addNote(2, 2, 0, 200, 100, QStringLiteral("вторая"), QStringLiteral("BOAT.BMP"));
    addNote(3, 2, 0, 300, 100, QStringLiteral("третья"), QStringLiteral("ZAM4.BMP"));
    form->LoadModuleNotes();
    // Clicking the notes bitmap switches the main page control to the notes page.
    form->RzBmpZametkaMapClick();
    EXPECT_EQ(form->frame().PageControl_Main->currentIndex(), int(PageZametkaMap));
    page().RichView_ZametkaMapRVMouseUp(0, Qt::LeftButton);
    // Row 0 opens "А"; its one note card takes row 1, so "Б" has moved to row 2.
    page().RichView_ZametkaMapRVMouseUp(2, Qt::LeftButton); // "Б" is row 2 under the open "А"
    EXPECT_EQ(page().OpenGroupRow, 1);
    ASSERT_TRUE(page().ZametkaTable->cardOpen(1));
    EXPECT_FALSE(page().ZametkaTable->cardOpen(0));
    const TRichContent& card = page().ZametkaTable->row(2).Content;
    EXPECT_TRUE(card.plainText().contains(QStringLiteral("вторая")));
    const auto links = card.links();
    // Each note card gives two links, "На карте" and then its opener. links[2] centres on note 3,
    // and links[3] opens note 3.
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0].Text, QStringLiteral("На карте"));
    EXPECT_EQ(links[0].Tag, 2);
    // "На карте" shows notes and centres at the find scale.
    form->Map->SetScaleFind(200);
    // Notes are hidden first, so the jump below has to show them again.
    page().N_PopMap_HSFishkiClick();
    EXPECT_FALSE(form->Map->KindVisible(MapKind::Note));
    EXPECT_EQ(form->mapPopup().N_PopMap_HSFishki->text(), form->Session.LangMessages.value(u"show_notes"));
    page().RichView_ZametkaMapJump(links[2]);
    EXPECT_TRUE(form->Map->KindVisible(MapKind::Note));
    EXPECT_EQ(form->mapPopup().N_PopMap_HSFishki->text(), form->Session.LangMessages.value(u"hide_notes"));
    // The jump sets the scale to the find scale of 200 and centres on note 3's X of 300.
    EXPECT_EQ(form->Map->Scale(), form->Map->ScaleFind());
    EXPECT_NEAR(form->Map->GetCenter().X, 300, 1);
    page().RichView_ZametkaMapJump(links[3]);
    EXPECT_EQ(page().EditedNoteId, 3);
    // The group goes with its notes once the user agrees.
    page().Confirm = [](const QString&) { return true; };
    // N5 deletes the remembered group 2 and both its notes once Confirm agrees.
    page().RememberedGroupId = 2;
    page().N5Click();
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka WHERE ID_group = 2"), 0);
    EXPECT_EQ(dbInt("SELECT count(*) FROM Group_zametka WHERE ID = 2"), 0);
    EXPECT_EQ(noteObjects().size(), 1u);
    EXPECT_EQ(page().ZametkaTable->count(), 1);
    // Deleting one note.
    form->notesPage().RefreshFormZametkaMap(1, 1);
    // Deleting the last note also removes its marker.
    page().ButtonDelZametkaMap->click();
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka"), 0);
    EXPECT_TRUE(noteObjects().empty());
}

// The panel's buttons stand where they stood whatever the note shows; its title says whether the
// note is new; "Удалить" asks first and a "no" keeps the note.
TEST_F(Notes, ThePanelKeepsItsButtonsInPlaceAndDeletingAsks) {
    addGroup(1, QStringLiteral("А"), 0);
    addNote(5, 1, 0, 150, 160, QStringLiteral("старая"), QStringLiteral("ZAM3.BMP"));
    form->LoadModuleNotes();
    TNotesPage& p = page();
    // These are the six panel buttons whose places are compared for a new note and an edited one.
    const std::vector<QPushButton*> buttons = {p.ButtonSaveZametkaMap, p.ButtonUpdateZametkaMap,
                                               p.ButtonDelZametkaMap,  p.ButtonZametkaMapPerexod,
                                               p.ButtonMoveZametkaMap, p.ButtonZametkaMapCencel};
    const auto places = [&] {
        // The layout is activated first so the geometries reflect the buttons shown at that
        // moment.
        p.PanelZametkaMap->layout()->activate();
        std::vector<QRect> out;
        for (QPushButton* b : buttons) {
            out.push_back(b->geometry());
        }
        return out;
    };
    p.N_PopMap_FlagClick();
    const std::vector<QRect> forNew = places();
    const QString newTitle = p.RzGroupBox4->title();
    EXPECT_TRUE(p.ButtonSaveZametkaMap->isVisibleTo(p.PanelZametkaMap));
    EXPECT_FALSE(p.ButtonDelZametkaMap->isVisibleTo(p.PanelZametkaMap));
    form->notesPage().RefreshFormZametkaMap(1, 5);
    // Showing Delete for an edited note moves none of the buttons.
    EXPECT_EQ(places(), forNew);
    EXPECT_TRUE(p.ButtonDelZametkaMap->isVisibleTo(p.PanelZametkaMap));
    EXPECT_EQ(newTitle, form->Session.LangMessages.value(u"note_new"));
    EXPECT_EQ(p.RzGroupBox4->title(), form->Session.LangMessages.value(u"note_edit"));
    EXPECT_NE(newTitle, p.RzGroupBox4->title());
    QStringList asked;
    p.Confirm = [&](const QString& text) {
        asked << text;
        return false;
    };
    // The question names the note's title. The "no" answer keeps the row, and the "yes" after it
    // removes it.
    p.ButtonDelZametkaMap->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("старая")));
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka"), 1);
    p.Confirm = [](const QString&) { return true; };
    p.ButtonDelZametkaMap->click();
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka"), 0);
}

// A note the exchange file would end early or change is kept in the panel with the reason.
TEST_F(Notes, ThePanelRefusesATextTheExchangeFileCannotCarry) {
    addGroup(1, QStringLiteral("А"), 0);
    form->LoadModuleNotes();
    struct Case {
        const char* Text;
        const char16_t* Key;
    };
    for (const Case& c :
         {Case{"до\n-=-=#Memo_End_Text#-=-=\nпосле", u"memo_end_no_ac"}, Case{"чай ☕", u"sym_no_cp"}}) {
        messages.clear();
        page().N_PopMap_FlagClick();
        page().EditTitleZametkaMap->setText(QStringLiteral("заметка"));
        page().MemoZametkaMap->setPlainText(QString::fromUtf8(c.Text));
        page().ButtonSaveZametkaMap->click();
        EXPECT_EQ(messages, QStringList{form->Session.LangMessages.value(c.Key)}) << c.Text;
        EXPECT_FALSE(messages.value(0).isEmpty());
        // Nothing is stored, and the panel stays open so the text is not lost.
        EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka"), 0);
        EXPECT_TRUE(page().PanelZametkaMap->isVisibleTo(form->Map));
    }
}

} // namespace
