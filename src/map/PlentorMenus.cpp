// The popup menus of the map control: building them, merging the host's menu, showing them inside
// the press that opened them, and the one click handler that dispatches by item name.
#include "map/PlentorMenus.h"

#include "map/MouseGesture.h"
#include "map/Plentor.h"
#include "map/PopupItem.h"

#include <QMenu>
#include <QPointer>

namespace {

// Name of the lock entry. It is the only checkable item, and prepareObjectMenu sets its check mark
// only when it is the first action of the built menu.
const QString kLockItem = QStringLiteral("qobMapMenuLock");
// Prefix of the merged host items. The separator takes the bare prefix and each host item takes
// the prefix plus its index in the host's action list, so the third becomes "_QobMapPopUp2".
// PopupMenuClick has no branch for these names, so they reach hostItem.
const QString kHostItem = QStringLiteral("_QobMapPopUp");

// A caption of "-" makes a separator instead of an action. Either way the item gets the object
// name, because PopupMenuClick dispatches by objectName and not by caption.
QAction* addItem(QMenu& menu, const QString& caption, const QString& name) {
    QAction* item = caption == QLatin1String("-") ? menu.addSeparator() : menu.addAction(caption);
    item->setObjectName(name);
    return item;
}

} // namespace

// Entry 0 must stay the lock item, because prepareObjectMenu sets visibility from index 1 onward.
// Group and UnGroup start hidden until prepareObjectMenu decides.
TPlentorMenus::TPlentorMenus(TPlentor& map)
    : MenuTable{{
          {1, QStringLiteral("Запрет редактирования"), kLockItem},
          {1, QStringLiteral("-"), QStringLiteral("qobMapMenuLine1")},
          {0, QStringLiteral("Группировать"), QStringLiteral("Group")},
          {0, QStringLiteral("Разгруппировать"), QStringLiteral("UnGroup")},
          {1, QStringLiteral("Копировать объект"), QStringLiteral("CloneObject")},
          {1, QStringLiteral("Удалить объект"), QStringLiteral("DeleteObject")},
          {1, QStringLiteral("-"), QStringLiteral("qobMapMenuLine2")},
          {1, QStringLiteral("На передний план"), QStringLiteral("ToFront")},
          {1, QStringLiteral("На задний план"), QStringLiteral("ToBack")},
          {1, QStringLiteral("-"), QStringLiteral("qobMapMenuLine3")},
          {1, QStringLiteral("Реинициализировать локальный центр объекта"), QStringLiteral("ReinitCentre1")},
      }}
    , map_(map)
    // The menus belong to the control but are no children of its window: their items are the
    // control's own, not controls of the window that holds the map.
    , centreMenu_(std::make_unique<QMenu>())
    , nodeMenu_(std::make_unique<QMenu>()) {
    // By default the menu runs modally and returns the chosen action, or null when it is closed.
    ExecMenu = [](QMenu& menu, QPoint at) { return menu.exec(at); };
    // The centre menu's item is named ReinitCentre while the table's is ReinitCentre1.
    // PopupMenuClick handles both names in one branch.
    addItem(*centreMenu_, QStringLiteral("Реинициализировать локальный центр объекта"),
            QStringLiteral("ReinitCentre"));
    // These three names are the ones PopupMenuClick forwards to nodeCommand.
    addItem(*nodeMenu_, QStringLiteral("Добавить узловую точку"), QStringLiteral("InsertPixel"));
    addItem(*nodeMenu_, QStringLiteral("Удалить узловую точку"), QStringLiteral("DeletePixel"));
    addItem(*nodeMenu_, QStringLiteral("Сопоставить узловую точку"), QStringLiteral("AlignPixel"));
}

// Defined here because the header only forward-declares QMenu, and deleting through
// unique_ptr<QMenu> needs the complete type.
TPlentorMenus::~TPlentorMenus() = default;

// The comparison ignores case and stops at the first match. An unknown name changes nothing.
void TPlentorMenus::EnableMenuItem(const QString& Name, bool Visible) {
    for (tqobMenuType& entry : MenuTable) {
        if (entry.Name.compare(Name, Qt::CaseInsensitive) == 0) {
            entry.Visible = Visible ? 1 : 0;
            return;
        }
    }
}

void TPlentorMenus::BuildPopupMenu() {
    // The old menu is replaced even when the system menu is off, so an empty menu is left rather
    // than a stale one.
    objectMenu_ = std::make_unique<QMenu>();
    // With the system menu off, MergeUserPopupMenu still adds its separator and the host items to
    // the empty menu.
    if (!map_.Options().SystemPopUpMenu) {
        return;
    }
    for (const tqobMenuType& entry : MenuTable) {
        if (entry.Visible == 1) {
            QAction* item = addItem(*objectMenu_, entry.Caption, entry.Name);
            // Only the lock entry can carry a check mark.
            item->setCheckable(entry.Name == kLockItem);
        }
    }
}

void TPlentorMenus::MergeUserPopupMenu() {
    // Cleared first because the saved names are built from host indices and would otherwise point
    // at the previous host items.
    SavedUserItems.clear();
    BuildPopupMenu();
    QMenu* host = map_.PopupMenu();
    if (!host) {
        return;
    }
    addItem(*objectMenu_, QStringLiteral("-"), kHostItem);
    const QList<QAction*> items = host->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        QAction* hostItem = items[i];
        const QString name = kHostItem + QString::number(i);
        addItem(*objectMenu_, hostItem->isSeparator() ? QStringLiteral("-") : hostItem->text(), name);
        // A host item that takes a sender gets the map; any other is simply triggered.
        const QPointer<QAction> target(hostItem);
        // Only a TPopupItem with an OnClick receives the sender. Every other host action is
        // triggered, which emits its own triggered signal in the host.
        auto* own = dynamic_cast<TPopupItem*>(hostItem);
        SavedUserItems.push_back({name, [target, own](QObject* sender) {
                                      if (!target) {
                                          return;
                                      }
                                      if (own && own->OnClick) {
                                          own->OnClick(sender);
                                      } else {
                                          target->trigger();
                                      }
                                  }});
    }
}

bool TPlentorMenus::prepareObjectMenu() {
    map_.Gesture().MovingNode = false;
    const TQOBMapObjectMem& object = map_.CurrentObject;
    // Only the value 1 counts as locked.
    const bool locked = object.Locked == 1;
    // Every entry except the lock item follows the lock state, so a locked object's menu can still
    // unlock it.
    for (size_t i = 1; i < MenuTable.size(); ++i) {
        MenuTable[i].Visible = locked ? 0 : 1;
    }
    // These calls run after the loop and override it. For example, with three objects selected
    // Group is shown even when the object is locked, and UnGroup is hidden.
    const bool several = map_.SelectedObjects.size() >= 2;
    EnableMenuItem(QStringLiteral("Group"), several);
    EnableMenuItem(QStringLiteral("UnGroup"), !several && !locked && object.ObjectType == cGroup);
    if (map_.PopupMenu()) {
        MergeUserPopupMenu();
    } else {
        SavedUserItems.clear();
        BuildPopupMenu();
    }
    const QList<QAction*> items = objectMenu_->actions();
    // No actions, as when the system menu is off and there is no host menu, means nothing is
    // shown.
    if (items.isEmpty()) {
        return false;
    }
    if (items.front()->objectName() == kLockItem) {
        items.front()->setChecked(locked);
    }
    return true;
}

void TPlentorMenus::popupObjectMenu(QPoint At) {
    if (prepareObjectMenu()) {
        show(*objectMenu_, At);
    }
}

void TPlentorMenus::popupNodeMenu(QPoint At) {
    show(*nodeMenu_, At);
}

void TPlentorMenus::popupCentreMenu(QPoint At) {
    show(*centreMenu_, At);
}

void TPlentorMenus::show(QMenu& Menu, QPoint At) {
    // The modal loop or the command may destroy the control. If it has been destroyed, nothing
    // below touches it.
    const QPointer<TPlentor> alive(&map_);
    // The menu may be rebuilt by the command it runs; the chosen item is kept until then.
    const QPointer<QAction> chosen = ExecMenu ? ExecMenu(Menu, map_.mapToGlobal(At)) : nullptr;
    if (!alive) {
        return;
    }
    // The menu took the release: no drag goes on after it.
    TMouseGesture& g = map_.Gesture();
    g.ButtonDown = false;
    g.MovingNode = false;
    g.Resizing = false;
    g.Rotating = false;
    g.MovingCentre = false;
    // The command runs after the drag flags are cleared, so it starts with no gesture in progress.
    if (chosen) {
        PopupMenuClick(chosen);
    }
}

void TPlentorMenus::PopupMenuClick(QAction* Item) {
    if (!Item) {
        return;
    }
    const QString name = Item->objectName();
    if (name == QLatin1String("ReinitCentre") || name == QLatin1String("ReinitCentre1")) {
        TPlentorCore::ResetObjectCentre(map_.CurrentObject);
        map_.PostObject();
        map_.Paint();
    } else if (name == QLatin1String("Group")) {
        groupSelected();
    } else if (name == QLatin1String("UnGroup")) {
        // The rectangle is taken before ungrouping, so the area the group covered is what gets
        // repainted.
        if (bufferLoaded()) {
            const QRect rect = map_.ObjectScreenRect(map_.CurrentObject);
            map_.UngroupObject();
            map_.InvalidateScreenRect(rect);
            map_.PaintRect(rect);
        }
    } else if (name == QLatin1String("DeletePixel") || name == QLatin1String("InsertPixel") ||
               name == QLatin1String("AlignPixel")) {
        nodeCommand(name);
    } else if (name == kLockItem) {
        lockEdited(Item);
    } else if (name == QLatin1String("DeleteObject")) {
        deleteEdited();
    } else if (name == QLatin1String("CloneObject")) {
        cloneEdited();
    } else if (name == QLatin1String("ToFront") || name == QLatin1String("ToBack")) {
        reorderEdited(name == QLatin1String("ToFront"));
    } else {
        // Any other name, including every merged host item, goes to hostItem.
        hostItem(name);
    }
}
