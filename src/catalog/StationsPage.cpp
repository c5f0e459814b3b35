// The extra page: how it is built, the stations and the reserve's objects shown on the map.
#include "catalog/StationsPage.h"

#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FoundOnMap.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/NameDropDown.h"
#include "catalog/ReserveObjects.h"
#include "map/Plentor.h"

#include <QCollator>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same widget, so each widget can be created, named and
// stored in one expression.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Station rows sort as the list of a Russian desktop does: by letters, whatever their case,
// hyphens passed over ("Красноярские столбы" between "Красноярск-Восточный" and
// "Красноярск-Северный").
class TStationRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // ListView1's sorting calls this comparison. Only column 0 is compared, so rows are ordered by
    // station name alone, using the one shared collator.
    bool operator<(const QTreeWidgetItem& other) const override {
        return collator().compare(text(0), other.text(0)) < 0;
    }

private:
    static const QCollator& collator() {
        // The collator is built once, on first use, and every row shares it. The language
        // guarantees that this function-local static is initialised only once, even across
        // threads.
        static const QCollator order = [] {
            QCollator c{QLocale(QLocale::Russian)};
            c.setCaseSensitivity(Qt::CaseInsensitive);
            c.setIgnorePunctuation(true);
            return c;
        }();
        return order;
    }
};

// The same margins and spacing are used for the content of each of the three groups.
QVBoxLayout* column(QWidget* group) {
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    return layout;
}

} // namespace

TStationsPage::TStationsPage(QWidget& Page, TPlentor& Map, TFoundOnMap& Found, TCatalogHost& Host,
                             const TModuleSession& Session, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , found_(Found)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages) {
    // Every widget is parented to Page or to one of its groups. Qt therefore deletes them along
    // with the page; this object never deletes them itself.
    auto* page = new QVBoxLayout(&Page);
    page->setContentsMargins(3, 3, 3, 3);
    GroupBar_Dop1 = named(new QToolBox(&Page), "GroupBar_Dop1");
    page->addWidget(GroupBar_Dop1);

    RzGroup1 = named(new QWidget(GroupBar_Dop1), "RzGroup1");
    auto* stations = column(RzGroup1);
    ListView1 = named(new QTreeWidget(RzGroup1), "ListView1");
    ListView1->setColumnCount(1);
    ListView1->setHeaderHidden(true);
    ListView1->setRootIsDecorated(false);
    // Sorting is switched on before any row exists. Each row that setStations adds then takes its
    // place through TStationRow's comparison.
    ListView1->setSortingEnabled(true);
    ListView1->sortByColumn(0, Qt::AscendingOrder);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter receives Return and Enter before the tree does, so these keys show the selected
    // station on the map.
    ListView1->installEventFilter(this);
    stations->addWidget(ListView1, 1);
    Button_DopSt1 = named(new QPushButton(QStringLiteral("Показать на карте"), RzGroup1), "Button_DopSt1");
    Button_DopSt1->setAutoDefault(false);
    // The button stays disabled until a row is selected. clickShowStation checks this state, so a
    // double click or Enter does nothing without a selection.
    Button_DopSt1->setEnabled(false);
    stations->addWidget(Button_DopSt1);

    RzGroup3 = named(new QWidget(GroupBar_Dop1), "RzGroup3");
    auto* own = column(RzGroup3);
    Button8 = named(new QPushButton(QStringLiteral("Все фирмы с описанием"), RzGroup3), "Button8");
    Button8->setAutoDefault(false);
    own->addWidget(Button8);
    own->addStretch(1);

    RzGroup2 = named(new QWidget(GroupBar_Dop1), "RzGroup2");
    auto* reserve = column(RzGroup2);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    Edit6 = named(new QLineEdit(RzGroup2), "Edit6");
    Button_SFind = named(new QPushButton(QStringLiteral("Найти"), RzGroup2), "Button_SFind");
    Button_SFind->setToolTip(QStringLiteral("Найти путь"));
    Button_SFind->setAutoDefault(false);
    Button_SFind->setFixedWidth(58);
    row->addWidget(Edit6, 1);
    row->addWidget(Button_SFind);
    reserve->addLayout(row);
    reserve->addStretch(1);
    ComboBox4 = new TNameDropDown(Edit6, Button_SFind, "ComboBox4", "Timer16", this);

    GroupBar_Dop1->addItem(RzGroup1, QStringLiteral("Поиск Ж/Д станций"));
    GroupBar_Dop1->addItem(RzGroup3, QStringLiteral("Собственные описания"));
    GroupBar_Dop1->addItem(RzGroup2, QStringLiteral("Поиск объектов ГПЗ \"Столбы\""));
    GroupBar_Dop1->setCurrentWidget(RzGroup3); // the one group open at start

    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TStationsPage::ListView1Change);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TStationsPage::ListView1DblClick);
    connect(Button_DopSt1, &QPushButton::clicked, this, &TStationsPage::Button_DopSt1Click);
    connect(Edit6, &QLineEdit::textChanged, this, &TStationsPage::Edit6Change);
    // Opener is a QTimer owned by ComboBox4. Its timeout is passed back to ComboBox4 through
    // Timer16Timer.
    connect(ComboBox4->Opener, &QTimer::timeout, this, &TStationsPage::Timer16Timer);
    connect(Button_SFind, &QPushButton::clicked, this, &TStationsPage::Button_SFindClick);
}

TStationsPage::~TStationsPage() = default;

void TStationsPage::setStations(const std::vector<TStation>& Stations) {
    // Clearing the tree drops both the old rows and the selection, which is why the button is
    // disabled again below.
    ListView1->clear();
    for (const TStation& s : Stations) {
        auto* item = new TStationRow(ListView1, QStringList{s.Name});
        item->setData(0, kMapIdRole, s.MapId);
    }
    Button_DopSt1->setEnabled(false);
    {
        // Blocking signals keeps this clear from reaching Edit6Change. The name list is then
        // emptied directly through ComboBox4.
        const QSignalBlocker block(Edit6);
        Edit6->clear();
    }
    ComboBox4->clear();
}

void TStationsPage::ListView1Change() {
    Button_DopSt1->setEnabled(!ListView1->selectedItems().isEmpty());
}

void TStationsPage::ListView1DblClick() {
    clickShowStation();
}

void TStationsPage::ListView1KeyPress(int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        clickShowStation();
    }
}

// Double click, Enter and the button all take this one path through the button, so all of them
// respect its enabled state.
void TStationsPage::clickShowStation() {
    if (Button_DopSt1->isEnabled()) {
        Button_DopSt1->click();
    }
}

void TStationsPage::Button_DopSt1Click() {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    // Only the first selected row is used, since the selection mode allows one row. A negative
    // index from FindObjectById is skipped with no message.
    const int index = map_.FindObjectById(selected.front()->data(0, kMapIdRole).toInt());
    if (index >= 0) {
        showObject(index);
    }
}

void TStationsPage::Edit6Change() {
    const QString text = Edit6->text();
    // The length is checked on the untrimmed text: "К" is ignored, but "Кр" or " К" runs a query.
    // Nothing happens without an open data module. The text passed on is trimmed and upper-cased.
    if (text.size() <= 1 || !session_.Data()) {
        return;
    }
    ComboBox4->setNames(
        TReserveObjects(session_.Data()->ADOConnection1).namesContaining(text.trimmed().toUpper()));
}

void TStationsPage::Timer16Timer() {
    ComboBox4->OpenerTimer();
}

void TStationsPage::Button_SFindClick() {
    // Three cases end in the "ob_no_find" message: no data module, an id of 0 from objectIdOf, or
    // an id the map does not hold. The text is passed on untrimmed.
    const int id =
        session_.Data() ? TReserveObjects(session_.Data()->ADOConnection1).objectIdOf(Edit6->text()) : 0;
    const int index = id != 0 ? map_.FindObjectById(id) : -1;
    if (index < 0) {
        host_.showMessage(lang_.value(u"ob_no_find"));
        return;
    }
    showObject(index);
}

void TStationsPage::showObject(int Index) {
    // Both map calls take a list of map indexes, so the single index is wrapped in a list.
    // FoundBlinking is set before the blinking starts.
    const std::vector<int> objects{Index};
    map_.ShowObjects(objects, 0);
    found_.FoundBlinking = true;
    found_.BlinkFoundObjects(objects);
}

// Only Return and Enter on ListView1 are consumed; returning true keeps them from reaching the
// tree. Every other key and every other object goes to the base filter.
bool TStationsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListView1KeyPress(key);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
