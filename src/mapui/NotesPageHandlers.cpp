// What the notes page does: notes put on the map and taken off, the groups list and filter, the
// note panel's buttons and the map's note items.
#include "mapui/NotesPage.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/LangMessages.h"
#include "catalog/ListLink.h"
#include "catalog/MapKinds.h"
#include "catalog/ModuleSession.h"
#include "map/MapRound.h"
#include "map/Plentor.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapPopup.h"
#include "mapui/MapToolStrip.h"
#include "mapui/MapUiHost.h"
#include "mapui/NoteExchangeFile.h"
#include "mapui/NotePictures.h"
#include "platform/Cp1251.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Background colour handed to InsertCard for the card of notes that opens under a group row.
constexpr TColor kExpansionColour = 0xF4F4F4;

// Encodes an icon as PNG bytes, the form in which addPicture takes a picture for the list card.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// ---- Notes on the map ----

void TNotesPage::DeleteAllZametkaMapInMap() {
    TNoteStore s = store();
    onMap_.RemoveAll(s.objectIds());
}

// The map's note items are all removed first, so that repeated calls never stack duplicates; then
// only the notes the store reports as visible are placed again.
void TNotesPage::AddZametkaMapInMap() {
    TNoteStore s = store();
    onMap_.RemoveAll(s.objectIds());
    const auto notes = s.visibleNotes();
    // When the notes cannot be read, the map is still redrawn, now without note items.
    if (!notes) {
        failed(QStringLiteral("не удалось прочитать заметки"), s);
        map_.RedrawSoon();
        return;
    }
    // Place returns the pairs of notes and the object ids they received on the map, which
    // setObjectIds stores so that later map clicks can find the note.
    const auto pairs = onMap_.Place(*notes);
    // Notes not on the map keep no object id: a later run gives those ids to other objects. A
    // read-only user database keeps none at all, and is not an error at every load.
    const TDataModule3* dm = session_.Data();
    const bool readOnly =
        dm && dm->QueryZametkaMap.connection() && dm->QueryZametkaMap.connection()->isReadOnly();
    if (!readOnly && !s.setObjectIds(pairs)) {
        failed(QStringLiteral("не удалось записать, какие заметки стоят на карте"), s);
    }
    map_.RedrawSoon();
}

// ---- The groups list and the filter ----

void TNotesPage::CreateListZametkaMap() {
    // Rebuilds both the tab's group rows and the filter list from the store. Any open card
    // disappears with the old rows, hence OpenGroupRow is reset below.
    ZametkaTable->StartList();
    // Blocks the filter list's signals, so that adding checked items does not run the check
    // handler and write every group back to the store.
    const QSignalBlocker blocker(CheckListBoxZametkaMap);
    CheckListBoxZametkaMap->clear();
    TNoteStore s = store();
    std::vector<TFirmListRow> rows;
    for (const TNoteGroup& g : s.groups()) {
        auto* item = new QListWidgetItem(g.Name, CheckListBoxZametkaMap);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A checked box means the group is hidden: the filter marks what to leave off the map.
        item->setCheckState(g.Hidden ? Qt::Checked : Qt::Unchecked);
        TFirmListRow row;
        row.FirmId = g.Id;
        row.Content.addText(g.Name, TRichStyle::Vid, 0);
        rows.push_back(std::move(row));
    }
    ZametkaTable->AppendRows(std::move(rows));
    OpenGroupRow = -1;
}

void TNotesPage::RefreshGroupZametkaMap() {
    // The drop-down's choice is kept by its text across the rebuild. If that group is gone, the
    // first group is chosen instead, and an empty list is left with no choice.
    const QString kept = ComboBoxGroupZametkaMap->currentText();
    ComboBoxGroupZametkaMap->clear();
    TNoteStore s = store();
    for (const TNoteGroup& g : s.groups()) {
        ComboBoxGroupZametkaMap->addItem(g.Name);
    }
    if (ComboBoxGroupZametkaMap->count() > 0) {
        const int at = ComboBoxGroupZametkaMap->findText(kept, Qt::MatchExactly);
        ComboBoxGroupZametkaMap->setCurrentIndex(at >= 0 ? at : 0);
    }
    CreateListZametkaMap();
}

void TNotesPage::CreateListImageZametkaMap() {
    const QSignalBlocker blocker(ListViewImageZametkaMap);
    ListViewImageZametkaMap->clear();
    const TQobIcon* icons = map_.QobMapIcon();
    for (const QString& name : NotePictures::IconNames(icons)) {
        // The item shows only the picture. The icon's name goes into UserRole, where pickedIcon
        // reads it, and into the tooltip.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(NotePictures::Icon(icons, name))),
                                         QString(), ListViewImageZametkaMap);
        item->setData(Qt::UserRole, name);
        item->setToolTip(name);
    }
}

void TNotesPage::CheckListBoxZametkaMapClickCheck(QListWidgetItem* Item) {
    if (!Item) {
        return;
    }
    TNoteStore s = store();
    // The group is found by the item's displayed name, so an item whose name is no longer in the
    // store is ignored.
    const auto id = s.groupIdByName(Item->text());
    if (!id) {
        return;
    }
    if (!s.setGroupHidden(*id, Item->checkState() == Qt::Checked)) {
        failed(QStringLiteral("не удалось изменить фильтр групп"), s);
    }
    // The map is rebuilt even after a failed write, so that it matches whatever the store now
    // holds.
    AddZametkaMapInMap();
}

void TNotesPage::setAllFilters(bool Hidden) {
    {
        const QSignalBlocker blocker(CheckListBoxZametkaMap);
        for (int i = 0; i < CheckListBoxZametkaMap->count(); ++i) {
            CheckListBoxZametkaMap->item(i)->setCheckState(Hidden ? Qt::Checked : Qt::Unchecked);
        }
    }
    TNoteStore s = store();
    if (!s.setAllGroupsHidden(Hidden)) {
        failed(QStringLiteral("не удалось изменить фильтр групп"), s);
    }
    AddZametkaMapInMap();
}

void TNotesPage::ButtonSelFilterAllClick() {
    setAllFilters(true);
}

void TNotesPage::ButtonSelFilterNoneClick() {
    setAllFilters(false);
}

void TNotesPage::RichView_ZametkaMapRVMouseUp(int Row, Qt::MouseButton Button) {
    if (!ZametkaTable->isFirmRow(Row)) {
        return;
    }
    // A right click only remembers the group for the context menu's delete item (N5Click) and
    // opens nothing.
    if (Button == Qt::RightButton) {
        RememberedGroupId = ZametkaTable->firmOf(Row);
        return;
    }
    if (Button != Qt::LeftButton) {
        return;
    }
    // Clicking a group whose card is open closes it, acting as a toggle.
    if (ZametkaTable->cardOpen(Row)) {
        ZametkaTable->RemoveCard(Row);
        OpenGroupRow = -1;
        return;
    }
    // Only one card is open at a time. Removing a card above the clicked row shifts that row up by
    // one. For example, with group row 1 open and its card at row 2, a click on row 4 becomes row
    // 3.
    if (ZametkaTable->cardOpen(OpenGroupRow)) {
        ZametkaTable->RemoveCard(OpenGroupRow);
        if (OpenGroupRow < Row) {
            --Row;
        }
    }
    OpenGroupRow = Row;
    TNoteStore s = store();
    // A failure here leaves OpenGroupRow on a row without a card, which cardOpen later reports as
    // closed.
    const auto notes = s.notesOfGroup(ZametkaTable->firmOf(Row));
    if (!notes) {
        failed(QStringLiteral("не удалось прочитать заметки группы"), s);
        return;
    }
    const TQobIcon* icons = map_.QobMapIcon();
    TRichContent content;
    const QString onMap = onMapLinkText();
    const QString more = lang_.valueOr(u"notes_more", QStringLiteral("Подробнее..."));
    for (const TNote& n : *notes) {
        int para = 0;
        // Icons marked hidden in the list, and icons that fail to load, are left out, and the note
        // then begins with its title alone. After a picture, kContinue keeps the title in the
        // picture's paragraph.
        if (!NotePictures::HiddenInList(n.Image)) {
            const QImage icon = NotePictures::Icon(icons, n.Image);
            if (!icon.isNull()) {
                content.addPicture(png(icon), para);
                para = TRichContent::kContinue;
            }
        }
        content.addText(n.Title, TRichStyle::Bold, para);
        // Both links carry the note's id as their tag. RichView_ZametkaMapJump tells them apart
        // only by their text.
        content.addLink(onMap, TRichStyle::Jump2, TListLink::other(n.Id, n.Id, onMap), 0);
        content.addText(QStringLiteral("   "), TRichStyle::Normal);
        content.addLink(more, TRichStyle::Jump2, TListLink::other(n.Id, n.Id, more));
    }
    content.addEmptyParagraph();
    ZametkaTable->InsertCard(Row, std::move(content), kExpansionColour);
}

// Rebuilding the card gives its links the current language's text, which RichView_ZametkaMapJump
// compares against onMapLinkText. Resetting OpenGroupRow first stops the click handler from
// removing the card a second time and shifting the row.
void TNotesPage::Retranslate() {
    if (!ZametkaTable->cardOpen(OpenGroupRow)) {
        return;
    }
    const int row = OpenGroupRow;
    ZametkaTable->RemoveCard(row);
    OpenGroupRow = -1;
    RichView_ZametkaMapRVMouseUp(row, Qt::LeftButton);
}

QString TNotesPage::onMapLinkText() const {
    return lang_.valueOr(u"notes_on_map", QStringLiteral("На карте"));
}

void TNotesPage::RichView_ZametkaMapJump(const TListLink& Link) {
    if (Link.Text == onMapLinkText()) {
        showNoteOnMap(Link.Tag);
    } else {
        RefreshFormZametkaMap(1, Link.Tag);
    }
}

void TNotesPage::N5Click() {
    if (!Confirm(QStringLiteral("Вы дейтсвительно желаете удалить группу? Это приведет к удалению всего "
                                "содержимого выбранной группы."))) {
        return;
    }
    // Map items are removed while the group's notes still exist, because DeleteAllZametkaMapInMap
    // takes the object ids from the store; after the delete those ids could no longer be found.
    DeleteAllZametkaMapInMap();
    TNoteStore s = store();
    if (!s.deleteGroup(RememberedGroupId)) {
        failed(QStringLiteral("не удалось удалить группу заметок"), s);
    }
    // The panel may be showing a note of the deleted group, so it is hidden.
    PanelZametkaMap->hide();
    AddZametkaMapInMap();
    RefreshGroupZametkaMap();
}

void TNotesPage::ButtonAddGroupZametkaMapClick() {
    // Names are trimmed. Empty names and names already in the store are refused with a message, so
    // group names stay unique, which the lookups by name rely on.
    const QString name = EditGroupZametkaMap->text().trimmed();
    if (name.isEmpty()) {
        host_.showMessage(lang_.value(u"group_name"));
        return;
    }
    TNoteStore s = store();
    if (s.groupIdByName(name)) {
        host_.showMessage(lang_.value(u"group_ex"));
        return;
    }
    if (!s.addGroup(name)) {
        failed(QStringLiteral("не удалось добавить группу заметок"), s);
        return;
    }
    EditGroupZametkaMap->clear();
    RefreshGroupZametkaMap();
}

// ---- The note panel ----

std::optional<int> TNotesPage::chosenGroup(TNoteStore& Store) {
    // The group is looked up by the drop-down's trimmed text. An empty drop-down or an unknown
    // name gives the message and no id.
    const auto id = Store.groupIdByName(ComboBoxGroupZametkaMap->currentText().trimmed());
    if (!id) {
        host_.showMessage(lang_.value(u"group_no_ex"));
    }
    return id;
}

std::optional<TNote> TNotesPage::panelNote(TNoteStore& Store) {
    TNote n;
    n.Title = EditTitleZametkaMap->text().trimmed();
    if (n.Title.isEmpty()) {
        host_.showMessage(lang_.value(u"name_note"));
        return std::nullopt;
    }
    const auto group = chosenGroup(Store);
    if (!group) {
        return std::nullopt;
    }
    n.GroupId = *group;
    n.Text = MemoZametkaMap->toPlainText();
    // A note the exchange file would not give back as it is stays in the panel, unsaved.
    if (!NoteExchangeFile::CarriesText(n.Title) || !NoteExchangeFile::CarriesText(n.Text)) {
        // Chooses between two messages: text that survives a round trip through Windows-1251 is
        // refused for another reason than its characters, while text that does not survive it
        // holds characters outside that code page.
        const bool encodable = Cp1251::decode(Cp1251::encode(n.Title + n.Text)) == n.Title + n.Text;
        host_.showMessage(lang_.value(encodable ? u"memo_end_no_ac" : u"sym_no_cp"));
        return std::nullopt;
    }
    // The scale flag is stored as 1 or 0.
    n.Scale = CheckBoxScaleZametkaMap->isChecked() ? 1 : 0;
    return n;
}

QString TNotesPage::pickedIcon() const {
    const QListWidgetItem* item = ListViewImageZametkaMap->currentItem();
    // The current item can stay in place after its selection is cleared, so only a selected item
    // counts. An empty result means no icon was picked.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

// Once a write succeeds, the map, the drop-down and the list are rebuilt from the store, and the
// panel is emptied and closed.
void TNotesPage::afterWrite() {
    AddZametkaMapInMap();
    RefreshGroupZametkaMap();
    clearPanel();
    PanelZametkaMap->hide();
}

void TNotesPage::N_PopMap_FlagClick() {
    // The map point under the mouse is rounded to whole units and kept until Save, which gives it
    // to the new note.
    const TQobMapPoint at = tools_.StoredMapPoint(map_.MouseWorld);
    RememberedX = roundInt(at.X);
    RememberedY = roundInt(at.Y);
    // With no groups the panel could not save, so a first group is made through the add-group
    // handler, with its checks and list refresh.
    if (store().groups().empty()) {
        EditGroupZametkaMap->setText(QStringLiteral("Группа 1"));
        ButtonAddGroupZametkaMapClick();
    }
    // An EditedNoteId of zero marks the panel as holding a new note rather than an existing one.
    EditedNoteId = 0;
    clearPanel();
    showPanel(false);
}

void TNotesPage::ButtonSaveZametkaMapClick() {
    TNoteStore s = store();
    auto n = panelNote(s);
    if (!n) {
        return;
    }
    n->Image = pickedIcon();
    // Without a picked icon, the first icon the map offers is used, or kFallbackIcon when the map
    // offers none.
    if (n->Image.isEmpty()) {
        const QStringList names = NotePictures::IconNames(map_.QobMapIcon());
        n->Image = names.isEmpty() ? NotePictures::kFallbackIcon : names.front();
    }
    n->X = RememberedX;
    n->Y = RememberedY;
    if (!s.insertNote(*n)) {
        failed(QStringLiteral("не удалось сохранить заметку"), s);
        return;
    }
    afterWrite();
}

void TNotesPage::RefreshFormZametkaMap(int Mode, int Id) {
    TNoteStore s = store();
    std::optional<TNote> n;
    // Mode 0 prefers the note the map item was placed for, and only falls back to the store's
    // object lookup when onMap_ does not know the object.
    if (Mode == 0) {
        // The object's own note, as it was put on the map.
        const auto noteId = onMap_.NoteOfObject(Id);
        n = noteId ? s.note(*noteId) : s.noteOfObject(Id);
    } else {
        n = s.note(Id);
    }
    if (!n) {
        return;
    }
    CheckBoxScaleZametkaMap->setChecked(n->scalable());
    EditedNoteId = n->Id;
    EditTitleZametkaMap->setText(n->Title);
    MemoZametkaMap->setPlainText(n->Text);
    // The note's icon is remembered so that an update keeps it. Choosing another icon clears it
    // through ListViewImageZametkaMapChange.
    RememberedIcon = n->Image;
    // If the group's name is not in the drop-down, its current choice is left unchanged.
    if (const auto name = s.groupName(n->GroupId)) {
        const int at = ComboBoxGroupZametkaMap->findText(*name, Qt::MatchExactly);
        if (at >= 0) {
            ComboBoxGroupZametkaMap->setCurrentIndex(at);
        }
    }
    showPanel(true);
}

void TNotesPage::ButtonUpdateZametkaMapClick() {
    TNoteStore s = store();
    auto n = panelNote(s);
    if (!n) {
        return;
    }
    n->Id = EditedNoteId;
    // The remembered icon wins over the list. It is empty only after the user changed the pick, or
    // when the note had no icon.
    n->Image = !RememberedIcon.isEmpty() ? RememberedIcon : pickedIcon();
    if (n->Image.isEmpty()) {
        n->Image = NotePictures::kFallbackIcon;
    }
    // One statement: the note keeps its id and place whatever happens.
    if (!s.updateNote(*n)) {
        failed(QStringLiteral("не удалось изменить заметку"), s);
        return;
    }
    afterWrite();
}

void TNotesPage::ButtonDelZametkaMapClick() {
    const QString title = EditTitleZametkaMap->text().trimmed();
    // Here Confirm may be unset, in which case the note is deleted without asking.
    if (Confirm &&
        !Confirm(lang_.value(u"note_del_ask") + (title.isEmpty() ? QString() : u' ' + title) + u'?')) {
        return;
    }
    // Map items are removed before the delete, for the same reason as in N5Click: their ids come
    // from the store.
    DeleteAllZametkaMapInMap();
    TNoteStore s = store();
    if (!s.deleteNote(EditedNoteId)) {
        failed(QStringLiteral("не удалось удалить заметку"), s);
    }
    clearPanel();
    PanelZametkaMap->hide();
    AddZametkaMapInMap();
    // Groups are unchanged, so only the list is rebuilt, not the drop-down.
    CreateListZametkaMap();
}

void TNotesPage::showNoteOnMap(int NoteId) {
    const auto n = store().note(NoteId);
    if (!n) {
        return;
    }
    // The notes switch follows: the note is shown, so the item offers to hide notes.
    NotesShown = true;
    popup_.N_PopMap_HSFishki->setText(notesSwitchCaption());
    map_.SetKindVisible(MapKind::Note, true);
    // Notes are stored in unturned map coordinates, so the point is turned by the current map
    // rotation before centring.
    const TQobMapPoint at = tools_.MapRotation.Rotated(TQobMapPoint{float(n->X), float(n->Y)});
    map_.RedrawPending = true;
    map_.CenterAt(at.X, at.Y, map_.ScaleFind());
}

void TNotesPage::ButtonZametkaMapPerexodClick() {
    showNoteOnMap(EditedNoteId);
}

void TNotesPage::ButtonZametkaMapCencelClick() {
    clearPanel();
    PanelZametkaMap->hide();
}

void TNotesPage::ButtonZametkaMapHideClick() {
    PanelZametkaMap->hide();
}

void TNotesPage::ButtonMoveZametkaMapClick() {
    // The next drag on the map moves the note. The button stays hidden until NoteMoved shows it
    // again.
    handlers_.NoteMoveMode = true;
    ButtonMoveZametkaMap->hide();
}

void TNotesPage::ListViewImageZametkaMapChange() {
    RememberedIcon.clear();
}

void TNotesPage::NoteMoved(int ObjectId, int X, int Y) {
    // The move button is shown again only when the panel holds an existing note, which is when the
    // update button is visible.
    ButtonMoveZametkaMap->setVisible(ButtonUpdateZametkaMap->isVisible());
    TNoteStore s = store();
    const auto noteId = onMap_.NoteOfObject(ObjectId);
    // The note is found the same way as in RefreshFormZametkaMap mode 0. Only the store is written
    // here, and the map item already stands where it was dropped.
    const auto n = noteId ? s.note(*noteId) : s.noteOfObject(ObjectId);
    if (!n) {
        return;
    }
    if (!s.moveNote(n->Id, X, Y)) {
        failed(QStringLiteral("не удалось сохранить место заметки"), s);
    }
}

void TNotesPage::N_PopMap_HSFishkiClick() {
    // Toggles the notes layer and the popup item's caption together, so that the caption always
    // offers the opposite of the current state.
    NotesShown = !NotesShown;
    map_.SetKindVisible(MapKind::Note, NotesShown);
    popup_.N_PopMap_HSFishki->setText(notesSwitchCaption());
    map_.RedrawPending = true;
    map_.RedrawSoon();
}
