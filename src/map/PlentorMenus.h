// The map control's popup menus while editing: the rotation centre's, a node's and an object's,
// the last built from a table of entries that can be hidden, with the host's own menu merged in.
// Every item goes to one click handler that acts by the item's name.
#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QObject;
class TPlentor;

// An entry of the object menu's table; a caption "-" is a separator line.
struct tqobMenuType {
    std::uint8_t Visible = 1;
    QString Caption;
    QString Name;
};

// A merged host item: the name it has in the object menu and its own click handler.
struct tQobMapMenu {
    QString Name;
    std::function<void(QObject* Sender)> OnClick;
};

class TPlentorMenus {
public:
    explicit TPlentorMenus(TPlentor& map);
    ~TPlentorMenus();
    TPlentorMenus(const TPlentorMenus&) = delete;
    TPlentorMenus& operator=(const TPlentorMenus&) = delete;

    QMenu& CentreMenu() { return *centreMenu_; }
    QMenu& NodeMenu() { return *nodeMenu_; }
    std::array<tqobMenuType, 11> MenuTable;
    // Built anew before every showing; null before the first.
    QMenu* ObjectMenu() const { return objectMenu_.get(); }
    std::vector<tQobMapMenu> SavedUserItems;

    // Sets the visible flag of the first entry of that name, whatever its case.
    void EnableMenuItem(const QString& Name, bool Visible);
    // A new object menu of the visible entries, none while the options leave out the system menu.
    void BuildPopupMenu();
    // The object menu, a separator and then a copy of each top-level item of the host's menu.
    void MergeUserPopupMenu();
    // The one click handler of all three menus.
    void PopupMenuClick(QAction* Item);

    // Each shows its menu at a client point, modally, and runs the command chosen.
    void popupObjectMenu(QPoint At);
    void popupNodeMenu(QPoint At);
    void popupCentreMenu(QPoint At);
    // Shows a menu at a screen point until an item is chosen or it is closed (null). Tests choose
    // for the user.
    std::function<QAction*(QMenu& Menu, QPoint GlobalAt)> ExecMenu;

private:
    void show(QMenu& Menu, QPoint At);
    // The object menu for the edited object and the selection; false when it has no items.
    bool prepareObjectMenu();
    bool bufferLoaded() const;
    void groupSelected();
    void deleteEdited();
    void cloneEdited();
    void reorderEdited(bool ToFront);
    void lockEdited(QAction* Item);
    void hostItem(const QString& Name);
    // Node commands (PlentorMenuNodes.cpp).
    void nodeCommand(const QString& Name);
    void removeNode();
    void insertNode();
    void alignNode();

    TPlentor& map_;
    std::unique_ptr<QMenu> centreMenu_;
    std::unique_ptr<QMenu> nodeMenu_;
    std::unique_ptr<QMenu> objectMenu_;
};
