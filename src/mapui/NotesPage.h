// Notes on the map: the notes tab (the groups list expanding to their notes, the group filter,
// adding a group), the floating note panel over the map (placing, editing, moving, deleting a
// note, its icon picker) and the map's note items. Owns the notes' state; the note objects are
// kept by TNotesOnMap and the statements by TNoteStore.
#pragma once

#include "map/MapObject.h"
#include "mapui/NoteStore.h"
#include "mapui/NotesOnMap.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TFirmList;
class TFirmListView;
class TLangMessages;
class TMapHandlers;
class TMapPopup;
class TMapToolStrip;
class TMapUiHost;
class TModuleSession;
class TPlentor;
struct TListLink;

class TNotesPage : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls into `Tab` and the floating panel over `MapArea`.
    TNotesPage(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session, TMapHandlers& Handlers,
               TMapToolStrip& Tools, TMapPopup& Popup, QWidget& Tab, QWidget& MapArea,
               QObject* parent = nullptr);

    // ---- Controls ----
    QToolButton* RzBmpZametkaMap = nullptr; // the notes button of the right panel
    QGroupBox* RzGroupBox3 = nullptr;       // "Группы заметок"
    TFirmListView* RichView_ZametkaMap = nullptr;
    TFirmList* ZametkaTable = nullptr; // the rows with their group ids
    QMenu* PopupMenuZametkaMap = nullptr;
    QAction* N_DelGroupZametka = nullptr; // "Удалить группу"
    QGroupBox* RzGroupBoxFilterZametkaMap = nullptr;
    QListWidget* CheckListBoxZametkaMap = nullptr;
    QPushButton* ButtonSelFilterAll = nullptr;
    QPushButton* ButtonSelFilterNone = nullptr;
    QLineEdit* EditGroupZametkaMap = nullptr;
    QPushButton* ButtonAddGroupZametkaMap = nullptr;
    QPushButton* Button10 = nullptr; // "Экспорт заметок"
    QPushButton* Button11 = nullptr; // "Импорт заметок"
    QFrame* PanelZametkaMap = nullptr;
    QGroupBox* RzGroupBox4 = nullptr;
    QComboBox* ComboBoxGroupZametkaMap = nullptr;
    QLineEdit* EditTitleZametkaMap = nullptr;
    QPlainTextEdit* MemoZametkaMap = nullptr;
    QListWidget* ListViewImageZametkaMap = nullptr;
    QCheckBox* CheckBoxScaleZametkaMap = nullptr;
    QPushButton* ButtonSaveZametkaMap = nullptr;
    QPushButton* ButtonUpdateZametkaMap = nullptr;
    QPushButton* ButtonDelZametkaMap = nullptr;
    QPushButton* ButtonZametkaMapPerexod = nullptr;
    QPushButton* ButtonMoveZametkaMap = nullptr;
    QPushButton* ButtonZametkaMapCencel = nullptr;
    QToolButton* ButtonZametkaMapHide = nullptr;

    // ---- State ----
    bool NotesShown = true;
    int RememberedX = 0; // where a new note will stand, in the map's unturned coordinates
    int RememberedY = 0;
    QString RememberedIcon;
    int EditedNoteId = 0;
    int OpenGroupRow = -1;
    int RememberedGroupId = 0;
    // Asks a yes/no question; tests answer it.
    std::function<bool(const QString&)> Confirm;
    // The exchange file's dialogs: the chosen path, empty when cancelled.
    std::function<QString()> SaveDialog_ExportZametkaMap;
    std::function<QString()> OpenDialog_ImportZametkaMap;

    // ---- Units ----
    void AddZametkaMapInMap();
    void DeleteAllZametkaMapInMap();
    void RefreshGroupZametkaMap();
    void CreateListZametkaMap();
    void CreateListImageZametkaMap();
    // Mode 0: the note of map object Id; mode 1: note Id.
    void RefreshFormZametkaMap(int Mode, int Id);
    // The loader's step: a new module's notes on the map, its groups and icons on the controls.
    void LoadModuleNotes();
    // No module is open: the controls wait, nothing of the old module stays.
    void ModuleClosed();
    // Imports an exchange file without dialogs, leaving out the notes already there. False when
    // the file cannot be read or nothing of it could be stored.
    bool ImportZametkaFile(const QString& Path);

    // ---- Handlers ----
    void N_PopMap_FlagClick();
    void N_PopMap_HSFishkiClick();
    void ButtonAddGroupZametkaMapClick();
    void ButtonSaveZametkaMapClick();
    void ButtonUpdateZametkaMapClick();
    void ButtonDelZametkaMapClick();
    void ButtonZametkaMapPerexodClick();
    void ButtonZametkaMapCencelClick();
    void ButtonZametkaMapHideClick();
    void ButtonMoveZametkaMapClick();
    void N5Click();
    void N8Click();
    void N9Click();
    void ButtonSelFilterAllClick();
    void ButtonSelFilterNoneClick();
    void CheckListBoxZametkaMapClickCheck(QListWidgetItem* Item);
    void ListViewImageZametkaMapChange();
    void RichView_ZametkaMapRVMouseUp(int Row, Qt::MouseButton Button);
    void RichView_ZametkaMapJump(const TListLink& Link);
    // The list link that shows a note on the map, in the interface language.
    QString onMapLinkText() const;
    // The open group's notes written again in the language just applied.
    void Retranslate();
    // A note dragged on the map was let go with its corner at (X, Y) of the unturned map.
    void NoteMoved(int ObjectId, int X, int Y);

    TNotesOnMap& notesOnMap() { return onMap_; }

private:
    void buildTab(QWidget& Tab);
    void buildPanel(QWidget& MapArea);
    void buildExchange(QWidget& Tab, QVBoxLayout& Column);
    bool importFile(const QString& Path, bool SkipPresent);
    TNoteStore store() const;
    bool failed(const QString& What, const TNoteStore& Store);
    // The group named by the drop-down, or a message.
    std::optional<int> chosenGroup(TNoteStore& Store);
    // The note as the panel gives it, or a message when the title is empty or the group missing.
    std::optional<TNote> panelNote(TNoteStore& Store);
    QString pickedIcon() const;
    void showPanel(bool ExistingNote);
    void clearPanel();
    void afterWrite();
    void showNoteOnMap(int NoteId);
    void setAllFilters(bool Hidden);
    void setControlsEnabled(bool On);
    QString notesSwitchCaption() const;

    TPlentor& map_;
    TMapUiHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TMapHandlers& handlers_;
    TMapToolStrip& tools_;
    TMapPopup& popup_;
    TNotesOnMap onMap_;
};
