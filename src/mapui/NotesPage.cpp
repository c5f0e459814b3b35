// The notes tab and the floating note panel: their controls, how they are wired, and what is
// shared by the handlers (the store of the open module, the panel's two states, the messages).
#include "mapui/NotesPage.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/LangMessages.h"
#include "catalog/MapKinds.h"
#include "catalog/ModuleSession.h"
#include "map/Plentor.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapPopup.h"
#include "mapui/MapToolStrip.h"
#include "mapui/MapUiHost.h"
#include "mapui/NoteMessages.h"
#include "mapui/NotePictures.h"
#include "platform/Pictograms.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    return named(new QPushButton(caption, parent), name);
}

// Typing in the group drop-down is ignored: groups are only chosen.
class TSwallowKeys : public QObject {
public:
    using QObject::QObject;
    // Swallows every key press except Up, Down, Tab, Backtab, Escape and F4. The drop-down can
    // still be opened, stepped through and left, but no text can be typed into it. Events other
    // than key presses pass on.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(e)->key();
        return !(key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
                 key == Qt::Key_Escape || key == Qt::Key_F4);
    }
};

} // namespace

// The map rotation is read through the tool strip captured by reference, so the tool strip must
// outlive this page. Confirm opens a yes/no box over the map area's window.
TNotesPage::TNotesPage(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session, TMapHandlers& Handlers,
                       TMapToolStrip& Tools, TMapPopup& Popup, QWidget& Tab, QWidget& MapArea,
                       QObject* parent)
    : QObject(parent)
    , map_(Map)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages)
    , handlers_(Handlers)
    , tools_(Tools)
    , popup_(Popup)
    , onMap_(Map, [&Tools](TQobMapPoint p) { return Tools.MapRotation.Rotated(p); }) {
    // A carriage return of a question is a line break of the box.
    Confirm = [&MapArea](const QString& text) {
        return QMessageBox::question(MapArea.window(), QStringLiteral("Подтверждение"),
                                     QString(text).replace(u'\r', u'\n')) == QMessageBox::Yes;
    };
    // The controls are built before setControlsEnabled, which dereferences every widget it lists,
    // Button10 and Button11 among them. Until LoadModuleNotes runs, everything stays disabled.
    buildTab(Tab);
    buildPanel(MapArea);
    connect(popup_.N_PopMap_Flag, &QAction::triggered, this, &TNotesPage::N_PopMap_FlagClick);
    connect(popup_.N_PopMap_HSFishki, &QAction::triggered, this, &TNotesPage::N_PopMap_HSFishkiClick);
    connect(&handlers_, &TMapHandlers::noteMoved, this, &TNotesPage::NoteMoved);
    setControlsEnabled(false);
}

void TNotesPage::buildTab(QWidget& Tab) {
    RzBmpZametkaMap = named(new QToolButton(&Tab), "RzBmpZametkaMap");
    // The switch button shows the first icon of the note library. With no icons it has none.
    const std::vector<NamedIcon> icons = NoteLibraryIcons();
    if (!icons.empty()) {
        RzBmpZametkaMap->setIcon(QIcon(QPixmap::fromImage(icons.front().Image)));
    }
    RzBmpZametkaMap->setIconSize(QSize(20, 20));
    RzBmpZametkaMap->setFixedSize(30, 30);
    RzBmpZametkaMap->setAutoRaise(true);
    RzBmpZametkaMap->setCheckable(true);
    RzBmpZametkaMap->setFocusPolicy(Qt::NoFocus);
    RzBmpZametkaMap->setToolTip(QStringLiteral("Заметки на карте"));

    auto* column = new QVBoxLayout(&Tab);
    column->setContentsMargins(2, 2, 2, 2);
    RzGroupBox3 = named(new QGroupBox(QStringLiteral("Группы заметок"), &Tab), "RzGroupBox3");
    auto* listBox = new QVBoxLayout(RzGroupBox3);
    RichView_ZametkaMap = named(new TFirmListView(RzGroupBox3), "RichView_ZametkaMap");
    ZametkaTable = new TFirmList(RichView_ZametkaMap);
    RichView_ZametkaMap->setList(ZametkaTable);
    listBox->addWidget(RichView_ZametkaMap);
    column->addWidget(RzGroupBox3, 1);
    PopupMenuZametkaMap = named(new QMenu(RichView_ZametkaMap), "PopupMenuZametkaMap");
    N_DelGroupZametka =
        named(PopupMenuZametkaMap->addAction(QStringLiteral("Удалить группу")), "N_DelGroupZametka");

    RzGroupBoxFilterZametkaMap =
        named(new QGroupBox(QStringLiteral("Фильтр групп на карте"), &Tab), "RzGroupBoxFilterZametkaMap");
    auto* filter = new QGridLayout(RzGroupBoxFilterZametkaMap);
    CheckListBoxZametkaMap = named(new QListWidget(RzGroupBoxFilterZametkaMap), "CheckListBoxZametkaMap");
    CheckListBoxZametkaMap->setMaximumHeight(110);
    ButtonSelFilterAll =
        button("ButtonSelFilterAll", QStringLiteral("Выделить все"), RzGroupBoxFilterZametkaMap);
    ButtonSelFilterNone =
        button("ButtonSelFilterNone", QStringLiteral("Снять все"), RzGroupBoxFilterZametkaMap);
    filter->addWidget(CheckListBoxZametkaMap, 0, 0, 1, 2);
    filter->addWidget(ButtonSelFilterAll, 1, 0);
    filter->addWidget(ButtonSelFilterNone, 1, 1);
    column->addWidget(RzGroupBoxFilterZametkaMap);

    auto* addBox =
        named(new QGroupBox(QStringLiteral("Добавление группы"), &Tab), "GroupBoxAddGroupZametkaMap");
    auto* add = new QHBoxLayout(addBox);
    EditGroupZametkaMap = named(new QLineEdit(addBox), "EditGroupZametkaMap");
    ButtonAddGroupZametkaMap = button("ButtonAddGroupZametkaMap", QStringLiteral("Добавить"), addBox);
    add->addWidget(EditGroupZametkaMap, 1);
    add->addWidget(ButtonAddGroupZametkaMap);
    column->addWidget(addBox);
    buildExchange(Tab, *column);

    connect(
        RichView_ZametkaMap, &TFirmListView::rowReleased, this,
        [this](int row, Qt::MouseButton b, Qt::KeyboardModifiers) { RichView_ZametkaMapRVMouseUp(row, b); });
    connect(RichView_ZametkaMap, &TFirmListView::linkActivated, this,
            [this](const TListLink& link, int) { RichView_ZametkaMapJump(link); });
    // The menu opens only over a group row. The group id is kept in RememberedGroupId because the
    // delete action carries no row of its own.
    connect(RichView_ZametkaMap, &TFirmListView::popupRequested, this, [this](int row, QPoint at) {
        if (ZametkaTable->isFirmRow(row)) {
            RememberedGroupId = ZametkaTable->firmOf(row);
            PopupMenuZametkaMap->popup(at);
        }
    });
    connect(N_DelGroupZametka, &QAction::triggered, this, &TNotesPage::N5Click);
    // QListWidget emits itemChanged for any change of an item, including check states that code
    // sets.
    connect(CheckListBoxZametkaMap, &QListWidget::itemChanged, this,
            &TNotesPage::CheckListBoxZametkaMapClickCheck);
    connect(ButtonSelFilterAll, &QPushButton::clicked, this, &TNotesPage::ButtonSelFilterAllClick);
    connect(ButtonSelFilterNone, &QPushButton::clicked, this, &TNotesPage::ButtonSelFilterNoneClick);
    connect(ButtonAddGroupZametkaMap, &QPushButton::clicked, this,
            &TNotesPage::ButtonAddGroupZametkaMapClick);
}

// The panel is a child of the map area, not of a layout. It floats at (8, 8) with a fixed width of
// 300 and stays hidden until showPanel.
void TNotesPage::buildPanel(QWidget& MapArea) {
    PanelZametkaMap = named(new QFrame(&MapArea), "PanelZametkaMap");
    PanelZametkaMap->setFrameShape(QFrame::StyledPanel);
    PanelZametkaMap->setAutoFillBackground(true);
    PanelZametkaMap->setFixedWidth(300);
    auto* outer = new QVBoxLayout(PanelZametkaMap);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    top->addStretch();
    ButtonZametkaMapHide = named(new QToolButton(PanelZametkaMap), "ButtonZametkaMapHide");
    ButtonZametkaMapHide->setIcon(FrameIcon(TFrameIcon::Close));
    ButtonZametkaMapHide->setAutoRaise(true);
    top->addWidget(ButtonZametkaMapHide);
    outer->addLayout(top);
    RzGroupBox4 = named(new QGroupBox(QStringLiteral("Новая заметка"), PanelZametkaMap), "RzGroupBox4");
    outer->addWidget(RzGroupBox4);
    auto* grid = new QGridLayout(RzGroupBox4);
    grid->addWidget(named(new QLabel(QStringLiteral("Группа"), RzGroupBox4), "Label22"), 0, 0);
    ComboBoxGroupZametkaMap = named(new QComboBox(RzGroupBox4), "ComboBoxGroupZametkaMap");
    // The filter is parented to the combo box, so it is deleted with it.
    ComboBoxGroupZametkaMap->installEventFilter(new TSwallowKeys(ComboBoxGroupZametkaMap));
    grid->addWidget(ComboBoxGroupZametkaMap, 0, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Заголовок"), RzGroupBox4), "Label23"), 1, 0);
    EditTitleZametkaMap = named(new QLineEdit(RzGroupBox4), "EditTitleZametkaMap");
    grid->addWidget(EditTitleZametkaMap, 1, 1);
    MemoZametkaMap = named(new QPlainTextEdit(RzGroupBox4), "MemoZametkaMap");
    MemoZametkaMap->setFixedHeight(90);
    grid->addWidget(MemoZametkaMap, 2, 0, 1, 2);
    grid->addWidget(named(new QLabel(QStringLiteral("Значок"), RzGroupBox4), "Label24"), 3, 0, 1, 2);
    ListViewImageZametkaMap = named(new QListWidget(RzGroupBox4), "ListViewImageZametkaMap");
    ListViewImageZametkaMap->setViewMode(QListView::IconMode);
    ListViewImageZametkaMap->setIconSize(QSize(NotePictures::kIconSize, NotePictures::kIconSize));
    ListViewImageZametkaMap->setGridSize(QSize(30, 30));
    ListViewImageZametkaMap->setMovement(QListView::Static);
    ListViewImageZametkaMap->setResizeMode(QListView::Adjust);
    ListViewImageZametkaMap->setFixedHeight(100);
    grid->addWidget(ListViewImageZametkaMap, 4, 0, 1, 2);
    CheckBoxScaleZametkaMap =
        named(new QCheckBox(QStringLiteral("Масштабируемый"), RzGroupBox4), "CheckBoxScaleZametkaMap");
    grid->addWidget(CheckBoxScaleZametkaMap, 5, 0, 1, 2);
    auto* buttons = new QGridLayout;
    ButtonSaveZametkaMap = button("ButtonSaveZametkaMap", QStringLiteral("Поставить"), PanelZametkaMap);
    ButtonUpdateZametkaMap = button("ButtonUpdateZametkaMap", QStringLiteral("Изменить"), PanelZametkaMap);
    ButtonDelZametkaMap = button("ButtonDelZametkaMap", QStringLiteral("Удалить"), PanelZametkaMap);
    ButtonZametkaMapPerexod = button("ButtonZametkaMapPerexod", QStringLiteral("На карте"), PanelZametkaMap);
    ButtonMoveZametkaMap =
        button("ButtonMoveZametkaMap", QStringLiteral("Переместить заметку"), PanelZametkaMap);
    ButtonZametkaMapCencel = button("ButtonZametkaMapCencel", QStringLiteral("Отмена"), PanelZametkaMap);
    buttons->addWidget(ButtonSaveZametkaMap, 0, 0);
    buttons->addWidget(ButtonUpdateZametkaMap, 0, 1);
    buttons->addWidget(ButtonDelZametkaMap, 1, 0);
    buttons->addWidget(ButtonZametkaMapPerexod, 1, 1);
    buttons->addWidget(ButtonMoveZametkaMap, 2, 0);
    buttons->addWidget(ButtonZametkaMapCencel, 2, 1);
    // Each button keeps its place whichever of them a note shows.
    for (QPushButton* b : {ButtonSaveZametkaMap, ButtonUpdateZametkaMap, ButtonDelZametkaMap,
                           ButtonZametkaMapPerexod, ButtonMoveZametkaMap, ButtonZametkaMapCencel}) {
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
    }
    outer->addLayout(buttons);
    PanelZametkaMap->adjustSize();
    PanelZametkaMap->move(8, 8);
    PanelZametkaMap->hide();

    connect(ButtonZametkaMapHide, &QToolButton::clicked, this, &TNotesPage::ButtonZametkaMapHideClick);
    connect(ButtonSaveZametkaMap, &QPushButton::clicked, this, &TNotesPage::ButtonSaveZametkaMapClick);
    connect(ButtonUpdateZametkaMap, &QPushButton::clicked, this, &TNotesPage::ButtonUpdateZametkaMapClick);
    connect(ButtonDelZametkaMap, &QPushButton::clicked, this, &TNotesPage::ButtonDelZametkaMapClick);
    connect(ButtonZametkaMapPerexod, &QPushButton::clicked, this, &TNotesPage::ButtonZametkaMapPerexodClick);
    connect(ButtonMoveZametkaMap, &QPushButton::clicked, this, &TNotesPage::ButtonMoveZametkaMapClick);
    connect(ButtonZametkaMapCencel, &QPushButton::clicked, this, &TNotesPage::ButtonZametkaMapCencelClick);
    // Both signals are needed. A click on the item that is already current emits no
    // currentItemChanged, and currentItemChanged also follows keyboard moves. A null current item,
    // as when the list is cleared, is ignored.
    connect(ListViewImageZametkaMap, &QListWidget::itemClicked, this,
            [this](QListWidgetItem*) { ListViewImageZametkaMapChange(); });
    connect(ListViewImageZametkaMap, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* current) {
                if (current) {
                    ListViewImageZametkaMapChange();
                }
            });
}

// Makes a new store for each call. It is given a null connection when there is no data module, no
// connection, or the connection is closed, so every call on it then fails. Because errors stay in
// the returned store, the same object must be passed to failed().
TNoteStore TNotesPage::store() const {
    TDataModule3* dm = session_.Data();
    return TNoteStore(dm && dm->QueryZametkaMap.connection() && dm->QueryZametkaMap.connection()->isOpen()
                          ? dm->QueryZametkaMap.connection()
                          : nullptr);
}

// Always returns false, so a handler can end with return failed(...). Only an exhausted id is also
// logged. None falls in with Database and shows the store's text.
bool TNotesPage::failed(const QString& What, const TNoteStore& Store) {
    switch (Store.failure()) {
    case TNoteFailure::IdsExhausted:
        qWarning().noquote() << "notes:" << What << "-" << Store.errorString();
        host_.showMessage(NoteMessages::IdsExhausted(lang_));
        break;
    case TNoteFailure::TextTooLong:
        host_.showMessage(NoteMessages::TextTooLong(lang_));
        break;
    case TNoteFailure::None:
    case TNoteFailure::Database:
        host_.showDatabaseError(What, Store.errorString());
        break;
    }
    return false;
}

// EditGroupZametkaMap->parentWidget() is the group-adding box, which is not kept as a member.
// Disabling it covers both the edit and its button.
void TNotesPage::setControlsEnabled(bool On) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             RzBmpZametkaMap, RzGroupBox3, RzGroupBoxFilterZametkaMap, EditGroupZametkaMap->parentWidget(),
             Button10, Button11, PanelZametkaMap}) {
        w->setEnabled(On);
    }
    N_DelGroupZametka->setEnabled(On);
    popup_.N_PopMap_Flag->setEnabled(On);
    popup_.N_PopMap_HSFishki->setEnabled(On);
}

// The caption names the action that follows. While notes are shown it offers to hide them.
QString TNotesPage::notesSwitchCaption() const {
    return lang_.value(NotesShown ? u"hide_notes" : u"show_notes");
}

// A localized title wins, and the fixed captions are used only when the language gives none.
// Cancel and the close button stay visible in both states. Save appears only for a new note, and
// delete, update, go-to and move only for an existing one.
void TNotesPage::showPanel(bool ExistingNote) {
    const QString title = lang_.value(ExistingNote ? u"note_edit" : u"note_new");
    RzGroupBox4->setTitle(!title.isEmpty() ? title
                          : ExistingNote   ? QStringLiteral("Заметка на карте")
                                           : QStringLiteral("Новая заметка"));
    ButtonSaveZametkaMap->setVisible(!ExistingNote);
    ButtonDelZametkaMap->setVisible(ExistingNote);
    ButtonUpdateZametkaMap->setVisible(ExistingNote);
    ButtonZametkaMapPerexod->setVisible(ExistingNote);
    ButtonMoveZametkaMap->setVisible(ExistingNote);
    PanelZametkaMap->adjustSize();
    PanelZametkaMap->show();
    PanelZametkaMap->raise();
    EditTitleZametkaMap->setFocus();
}

// Group, icon and scale are left as they were, so the next note starts with the same choices.
void TNotesPage::clearPanel() {
    EditTitleZametkaMap->clear();
    MemoZametkaMap->clear();
}

// Old note objects are taken off before the groups, icons and notes are read again, so loading
// twice never leaves two objects for one note. EditedNoteId 0 means no note is being edited.
void TNotesPage::LoadModuleNotes() {
    NotesShown = true;
    popup_.N_PopMap_HSFishki->setText(notesSwitchCaption());
    map_.SetKindVisible(MapKind::Note, true);
    EditedNoteId = 0;
    RememberedIcon.clear();
    PanelZametkaMap->hide();
    setControlsEnabled(true);
    DeleteAllZametkaMapInMap();
    RefreshGroupZametkaMap();
    CreateListImageZametkaMap();
    AddZametkaMapInMap();
}

// Forget only drops the record of placed objects and does not touch the map. OpenGroupRow -1 means
// no group row is open.
void TNotesPage::ModuleClosed() {
    onMap_.Forget();
    PanelZametkaMap->hide();
    ZametkaTable->StartList();
    CheckListBoxZametkaMap->clear();
    ComboBoxGroupZametkaMap->clear();
    ListViewImageZametkaMap->clear();
    EditedNoteId = 0;
    OpenGroupRow = -1;
    setControlsEnabled(false);
}
