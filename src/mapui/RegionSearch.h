// The region search page: a named object of the region map (a settlement and the like) found by
// its name, offered in a drop-down while the user types, and shown blinking on the map. The page
// also holds the two search modes that nothing shows, wired as the others.
#pragma once

#include "mapui/RegionNames.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class TFoundObjects;
class QCompleter;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;
class TLangMessages;
class TModuleSession;
class TMapUiHost;
class TNameDropDown;
class TPlentor;

class TRegionSearch : public QObject {
    Q_OBJECT
public:
    // Builds the page into Page.
    TRegionSearch(TPlentor& Map, TMapUiHost& Host, TFoundObjects& Found, const TModuleSession& Session,
                  QWidget& Page, QObject* parent = nullptr);

    QLineEdit* RegionFind = nullptr;
    QCompleter* ComboBox5 = nullptr; // the names that match RegionFind
    QPushButton* Button_FindNP = nullptr;
    QTimer* Timer14 = nullptr; // opens ComboBox5
    // The modes that no control shows.
    QRadioButton* RadioB_NP = nullptr;      // "Населенный пункт"
    QRadioButton* RadioB_Station = nullptr; // "Ж/Д станцию"
    QLineEdit* Edit4 = nullptr;
    QCompleter* ComboBox2 = nullptr; // towns for Edit4, reopened by Timer13
    QLineEdit* Edit5 = nullptr;
    QCompleter* ComboBox3 = nullptr; // towns for Edit5, opened by the user alone
    QTimer* Timer13 = nullptr;

    void RegionFindChange();
    void Button_FindNPClick();
    // The key family of the box and its drop-down; each tells whether it took the key.
    bool RegionFindKeyDown(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener, int Key);
    bool RegionFindKeyPress(QLineEdit* Box, int Key, const QString& Typed);
    void ComboBox5KeyPress(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener, int Key);
    void ComboBox5KeyUp(QLineEdit* Box, QCompleter* DropDown, QTimer* Opener, int Key);
    void ComboBox5Select(QLineEdit* Box, QTimer* Opener, const QString& Name);
    void Timer14Timer();
    void Edit4Change();
    void Edit5Change();
    void Timer13Timer();

    bool listOpen() const;
    QStringList listItems() const;
    // A new module: its boxes start empty, their drop-downs too.
    void Clear();

private:
    void buildHiddenModes(QWidget& Page);
    // The drop-down and the keys of a box.
    TNameDropDown& keysOf(QLineEdit* Box) const;
    // The town of every object whose street FindAddressLike takes for the text.
    QStringList townsOfStreet(const QString& Text);

    TPlentor& map_;
    TMapUiHost& host_;
    TFoundObjects& found_;
    const TLangMessages& lang_; // the session's
    TRegionNames names_;
    std::array<TNameDropDown*, 3> keys_{}; // RegionFind, Edit4, Edit5
};
