// The region search page: how it is built, the drop-down of matching names, the search that
// shows the first object of a name, and the hidden town modes.
#include "mapui/RegionSearch.h"

#include "catalog/FoundObjects.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/NameDropDown.h"
#include "map/Plentor.h"
#include "mapui/MapUiHost.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Creates a line edit owned by parent and named so that it can be looked up by its object name.
QLineEdit* searchBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The static_cast does not check its target, so every drop-down passed here must carry a
// QStringListModel; the whole list is replaced, not merged.
void setItems(QCompleter* dropDown, const QStringList& items) {
    static_cast<QStringListModel*>(dropDown->model())->setStringList(items);
}

} // namespace

// buildHiddenModes has to run before the TNameDropDown lines, because those take Edit4 and Edit5
// as their boxes and would otherwise get null pointers.
TRegionSearch::TRegionSearch(TPlentor& Map, TMapUiHost& Host, TFoundObjects& Found,
                             const TModuleSession& Session, QWidget& Page, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , host_(Host)
    , found_(Found)
    , lang_(Session.LangMessages)
    , names_(Map) {
    auto* page = new QVBoxLayout(&Page);
    page->setContentsMargins(3, 3, 3, 3);
    page->setSpacing(3);
    auto* group = new QGroupBox(QStringLiteral("Поиск на карте края"), &Page);
    group->setObjectName(QStringLiteral("GroupBox_MFind"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(3);
    RegionFind = searchBox(group, "RegionFind");
    Button_FindNP = new QPushButton(QStringLiteral("Найти"), group);
    Button_FindNP->setObjectName(QStringLiteral("Button_FindNP"));
    Button_FindNP->setToolTip(QStringLiteral("Осуществить поиск"));
    Button_FindNP->setAutoDefault(false);
    Button_FindNP->setFixedWidth(58);
    row->addWidget(RegionFind, 1);
    row->addWidget(Button_FindNP);
    page->addWidget(group);
    buildHiddenModes(Page);
    // The stretch keeps the search group at the top of the page, whatever the page's height.
    page->addStretch(1);

    // Each box with its drop-down and the keys of both; Enter in any of them searches.
    keys_[0] = new TNameDropDown(RegionFind, Button_FindNP, "ComboBox5", "Timer14", this);
    keys_[1] = new TNameDropDown(Edit4, Button_FindNP, "ComboBox2", "Timer13", this);
    // Nothing opens ComboBox3 by itself: its timer is never started.
    keys_[2] = new TNameDropDown(Edit5, Button_FindNP, "ComboBox3", "Edit5Opener", this);
    // These members are only aliases for the parts each TNameDropDown created; ComboBox3's opener
    // is not kept, so nothing here can start it.
    ComboBox5 = keys_[0]->DropDown;
    Timer14 = keys_[0]->Opener;
    ComboBox2 = keys_[1]->DropDown;
    Timer13 = keys_[1]->Opener;
    ComboBox3 = keys_[2]->DropDown;
    connect(RegionFind, &QLineEdit::textChanged, this, &TRegionSearch::RegionFindChange);
    connect(Edit4, &QLineEdit::textChanged, this, &TRegionSearch::Edit4Change);
    connect(Edit5, &QLineEdit::textChanged, this, &TRegionSearch::Edit5Change);
    connect(Timer14, &QTimer::timeout, this, &TRegionSearch::Timer14Timer);
    connect(Timer13, &QTimer::timeout, this, &TRegionSearch::Timer13Timer);
    connect(Button_FindNP, &QPushButton::clicked, this, &TRegionSearch::Button_FindNPClick);
}

// The radio buttons and boxes get Page as parent but are never added to its layout, and they are
// hidden at once; RadioB_NP starts checked.
void TRegionSearch::buildHiddenModes(QWidget& Page) {
    RadioB_NP = new QRadioButton(QStringLiteral("Населенный пункт"), &Page);
    RadioB_NP->setObjectName(QStringLiteral("RadioB_NP"));
    RadioB_NP->setChecked(true);
    RadioB_Station = new QRadioButton(QStringLiteral("Ж/Д станцию"), &Page);
    RadioB_Station->setObjectName(QStringLiteral("RadioB_Station"));
    Edit4 = searchBox(&Page, "Edit4");
    Edit5 = searchBox(&Page, "Edit5");
    for (QWidget* hidden : std::initializer_list<QWidget*>{RadioB_NP, RadioB_Station, Edit4, Edit5}) {
        hidden->hide();
    }
}

// Texts of up to two characters are ignored: "Ки" returns at once, while "Кие" matches. An empty
// result closes the list, an open list is refreshed in place, and a closed one opens only when
// Timer14 fires.
void TRegionSearch::RegionFindChange() {
    const QString text = RegionFind->text();
    if (text.size() <= 2) {
        return; // the list keeps what it had
    }
    setItems(ComboBox5, names_.namesContaining(text));
    if (ComboBox5->model()->rowCount() == 0) {
        ComboBox5->popup()->hide();
    } else if (listOpen()) {
        ComboBox5->complete(); // the open list takes the height of its new names
    } else {
        Timer14->start();
    }
}

// The timer is stopped so it fires once. The state is checked again because during the wait the
// user may have opened the list, or a later keystroke may have left it empty.
void TRegionSearch::Timer14Timer() {
    Timer14->stop();
    if (!listOpen() && ComboBox5->model()->rowCount() > 0) {
        ComboBox5->complete();
    }
}

// This uses the same three-character minimum as the drop-down. FindAddressLike fills
// map_.FoundObjects, and only its first entry is shown and made to blink.
void TRegionSearch::Button_FindNPClick() {
    const QString text = RegionFind->text();
    if (text.size() <= 2) {
        return;
    }
    map_.FindAddressLike(-1, QString(), text, QString());
    if (map_.FoundObjects.empty()) {
        host_.showMessage(lang_.value(u"coin_no"));
        return;
    }
    const std::vector<int> first{map_.FoundObjects.front()};
    map_.ShowObjects(first, 1);
    found_.blinkFoundObjects(first);
}

// One town is listed per found object, so duplicates stay. An object without an address block is
// passed to TownName as town -1.
QStringList TRegionSearch::townsOfStreet(const QString& Text) {
    QStringList towns;
    map_.FindAddressLike(-1, QString(), Text, QString());
    for (const int i : map_.FoundObjects) {
        const TAddressBlock* address = map_.Objects()[std::size_t(i)].address();
        towns << map_.TownName(address ? address->TownId : -1);
    }
    return towns;
}

// Unlike RegionFind, two characters are already enough here. The list is closed before Timer13
// reopens it with the new towns.
void TRegionSearch::Edit4Change() {
    if (Edit4->text().size() < 2) {
        return;
    }
    setItems(ComboBox2, townsOfStreet(Edit4->text()));
    ComboBox2->popup()->hide();
    Timer13->start();
}

void TRegionSearch::Edit5Change() {
    if (Edit5->text().size() < 2) {
        return;
    }
    // This list stays closed until the user opens it.
    setItems(ComboBox3, townsOfStreet(Edit5->text()));
    ComboBox3->popup()->hide();
}

void TRegionSearch::Timer13Timer() {
    Timer13->stop();
    if (!ComboBox2->popup()->isVisible() && ComboBox2->model()->rowCount() > 0) {
        ComboBox2->complete();
    }
}

bool TRegionSearch::listOpen() const {
    return ComboBox5->popup()->isVisible();
}

QStringList TRegionSearch::listItems() const {
    return static_cast<QStringListModel*>(ComboBox5->model())->stringList();
}

// The timers stop first, so that a pending timeout cannot reopen a list that has just been
// emptied. Clearing the boxes afterwards may emit textChanged, but with empty text every change
// handler returns at its length check, so the lists stay empty.
void TRegionSearch::Clear() {
    for (QTimer* timer : {Timer14, Timer13}) {
        timer->stop();
    }
    for (QCompleter* list : {ComboBox5, ComboBox2, ComboBox3}) {
        list->popup()->hide();
        setItems(list, {});
    }
    for (QLineEdit* box : {RegionFind, Edit4, Edit5}) {
        box->clear();
    }
}
