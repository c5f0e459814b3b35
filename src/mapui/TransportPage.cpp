// The transport page: how it is built, the stop and route search, the transport list with its
// expansions, showing a stop and drawing a route on the map.
#include "mapui/TransportPage.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FoundObjects.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/TransportData.h"
#include "map/MapColor.h"
#include "map/Plentor.h"
#include "mapui/MapPopup.h"
#include "mapui/MapUiHost.h"
#include "mapui/TransportListRows.h"

#include <QAbstractItemView>
#include <QAction>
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

// An expansion row is shaded apart from the rows it opens under.
constexpr TColor kExpansionColour = rgbColor(244, 247, 252);

// The timer is parented, so it is deleted with its owner. The interval is fixed here, and callers
// only start and stop it.
QTimer* oneShot(QObject* parent, const char* name, int ms) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}

// A new list starts from the top.
void startList(TFirmList& table, TFirmListView* view) {
    table.StartList();
    if (view) {
        view->scrollToTop();
    }
}

} // namespace

// Builds the page: the search group of fixed height on top and the list view taking the remaining
// room. Row releases and link clicks are wired to the handlers below, and the map popup's
// hide-route action is connected here.
TTransportPage::TTransportPage(TPlentor& Map, TMapUiHost& Host, TFoundObjects& Found,
                               const TModuleSession& Session, TMapPopup& Popup, QWidget& Page,
                               QObject* parent)
    : QObject(parent)
    , map_(Map)
    , host_(Host)
    , found_(Found)
    , session_(Session)
    , lang_(Session.LangMessages)
    , popup_(Popup) {
    auto* page = new QVBoxLayout(&Page);
    page->setContentsMargins(3, 3, 3, 3);
    page->setSpacing(3);
    GroupBox_transportPoik = new QGroupBox(QStringLiteral("Поиск по транспорту"), &Page);
    GroupBox_transportPoik->setObjectName(QStringLiteral("GroupBox_transportPoik"));
    GroupBox_transportPoik->setFixedHeight(80);
    searchLayout_ = new QVBoxLayout(GroupBox_transportPoik);
    searchLayout_->setContentsMargins(4, 2, 4, 2);
    searchLayout_->setSpacing(2);
    buildTransportSearch(GroupBox_transportPoik);
    // This stretch is added after buildTransportSearch, so the mode and box rows stay above it.
    // addSearchPanel inserts before it.
    searchLayout_->addStretch(1);
    page->addWidget(GroupBox_transportPoik);

    RichView_Trans = new TFirmListView(&Page);
    RichView_Trans->setObjectName(QStringLiteral("RichView_Trans"));
    // The list goes with its view, after it.
    TransTable = new TFirmList(RichView_Trans);
    RichView_Trans->setList(TransTable);
    page->addWidget(RichView_Trans, 1);
    connect(RichView_Trans, &TFirmListView::rowReleased, this,
            [this](int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
                RichView_TransRVMouseUp(row, button);
            });
    // Only links that name a transport stop or route act. Any other link is ignored.
    connect(RichView_Trans, &TFirmListView::linkActivated, this, [this](const TListLink& link, int) {
        if (const auto item = TransportItemOf(link)) {
            RichView_TransJump(*item);
        }
    });

    // A release starts one of these timers, and a link click stops both. The 10 ms delay lets a
    // click on a link in a row show the link's target without also expanding the row.
    Timer4 = oneShot(this, "Timer4", 10);
    Timer5 = oneShot(this, "Timer5", 10);
    connect(Timer4, &QTimer::timeout, this, &TTransportPage::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &TTransportPage::Timer5Timer);
    connect(popup_.N_PopMap_HideMarsh, &QAction::triggered, this, &TTransportPage::N_PopMap_HideMarshClick);
}

TransportData TTransportPage::transportData() const {
    // A fresh TransportData is built for each use from the session's connection and stop order.
    // Each caller checks errorString on its own instance.
    TDataModule3* data = session_.Data();
    return TransportData(data->ADOConnection1, data->StopOrder);
}

// The texts are read from the language messages on every call, so they follow the current
// language.
TTransportTexts TTransportPage::transportTexts() const {
    TTransportTexts t;
    t.ShowStop = lang_.value(u"show_busstop");
    t.RoutesThroughStop = lang_.value(u"ptrans");
    t.Bus = lang_.value(u"bus");
    t.Trolleybus = lang_.value(u"trolleybus");
    t.Tram = lang_.value(u"tramvai");
    t.Vehicles = lang_.value(u"ctom");
    t.ShowRoute = lang_.value(u"show_marsh");
    t.Stops = lang_.value(u"pzup");
    t.StopsOfRoute = lang_.value(u"pzuponmarsh");
    return t;
}

void TTransportPage::addSearchPanel(QWidget* Panel) {
    // Above the stretch that keeps the group's rows at its top.
    searchLayout_->insertWidget(searchLayout_->count() - 1, Panel);
}

void TTransportPage::buildTransportSearch(QWidget* group) {
    auto* modes = new QHBoxLayout;
    RadioB_Tr_Ost = new QRadioButton(QStringLiteral("По остановке"), group);
    RadioB_Tr_Ost->setObjectName(QStringLiteral("RadioB_Tr_Ost"));
    RadioB_Tr_Ost->setChecked(true);
    RadioB_Tr_Marsh = new QRadioButton(QStringLiteral("По маршруту"), group);
    RadioB_Tr_Marsh->setObjectName(QStringLiteral("RadioB_Tr_Marsh"));
    modes->addWidget(RadioB_Tr_Ost);
    modes->addWidget(RadioB_Tr_Marsh);
    modes->addStretch(1);
    connect(RadioB_Tr_Ost, &QRadioButton::clicked, this, &TTransportPage::RadioB_Tr_OstClick);
    connect(RadioB_Tr_Marsh, &QRadioButton::clicked, this, &TTransportPage::RadioB_Tr_MarshClick);

    auto* boxes = new QHBoxLayout;
    auto box = [&](const char* name, const char* placeholder) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(QString::fromUtf8(placeholder));
        // Entries are limited to 100 characters. The route number box is cut to 6 just below.
        edit->setMaxLength(100);
        boxes->addWidget(edit, 1);
        return edit;
    };
    Edit2 = box("Edit2", "название остановки");
    Edit7 = box("Edit7", "номер маршрута");
    Edit7->setMaxLength(6);
    Edit7->hide();
    auto dropDown = [this](QLineEdit* edit, const char* name) {
        // Each completer starts with an empty list model. UnfilteredPopupCompletion shows every
        // entry of the model, not only those that match the typed text.
        auto* completer = new QCompleter(new QStringListModel(this), this);
        completer->setObjectName(QString::fromLatin1(name));
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer->setMaxVisibleItems(12);
        completer->setWidget(edit);
        return completer;
    };
    ComboBox_poisk_ostan = dropDown(Edit2, "ComboBox_poisk_ostan");
    ComboBox_poisk_marshrut = dropDown(Edit7, "ComboBox_poisk_marshrut");
    Timer3 = oneShot(this, "Timer3", 100);
    TimerM = oneShot(this, "TimerM", 100);
    Button_FindTransport = new QPushButton(QStringLiteral("Найти"), group);
    Button_FindTransport->setObjectName(QStringLiteral("Button_FindTransport"));
    Button_FindTransport->setToolTip(QStringLiteral("Осуществить поиск"));
    // The button is not auto-default, so focus does not make it the default button.
    Button_FindTransport->setAutoDefault(false);
    boxes->addWidget(Button_FindTransport);
    connect(Button_FindTransport, &QPushButton::clicked, this, &TTransportPage::Button_FindTransportClick);
    connectTransportInput();

    // The group's layout is searchLayout_, a QVBoxLayout, so the cast holds. These rows go in
    // before the constructor adds the stretch.
    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    layout->addLayout(modes);
    layout->addLayout(boxes);
}

void TTransportPage::RadioB_Tr_OstClick() {
    // Only one box is shown at a time. The hidden box's completer popup is closed, so it does not
    // float over the other mode.
    RadioB_Tr_Ost->setChecked(true);
    Edit2->show();
    Edit7->hide();
    ComboBox_poisk_marshrut->popup()->hide();
    Edit2->setFocus();
}

void TTransportPage::RadioB_Tr_MarshClick() {
    RadioB_Tr_Marsh->setChecked(true);
    Edit7->show();
    Edit2->hide();
    ComboBox_poisk_ostan->popup()->hide();
    Edit7->setFocus();
}

void TTransportPage::startTransportList() {
    // Pending expansions are stopped so a row index of the old list is never opened in the new
    // one. LastTransportRow -1 means no row.
    Timer4->stop();
    Timer5->stop();
    TransportRowsList.Clear();
    LastTransportRow = -1;
}

void TTransportPage::noteEmptyList(QStringView Key) {
    // The notice is added only to an empty list. Its key is skipped by row clicks.
    if (TransportRowsList.count() == 0) {
        TTransportRow notice;
        notice.Key = kNoticeRowKey;
        notice.text(lang_.value(Key), TTransportStyle::Bold);
        TransportRowsList.Append(std::move(notice));
    }
}

void TTransportPage::showTransportList() {
    // A new list: expansions come later, one at a time under their rows.
    std::vector<TFirmListRow> rows;
    for (int r = 0; r < TransportRowsList.count(); ++r) {
        TFirmListRow row;
        // A key that is not a number, such as the notice's or a house's, gives FirmId 0 through
        // QString::toInt. Every row starts white.
        row.FirmId = TransportRowsList.key(r).toInt();
        row.Color = clWhite;
        row.Content = TransportContent(TransportRowsList.row(r));
        rows.push_back(std::move(row));
    }
    startList(*TransTable, RichView_Trans);
    TransTable->AppendRows(std::move(rows));
}

void TTransportPage::Button_FindTransportClick() {
    // The old list is emptied on screen before anything else, so an empty query leaves an empty
    // list and a message.
    startTransportList();
    showTransportList();
    const bool byStop = RadioB_Tr_Ost->isChecked();
    const QString typed = (byStop ? Edit2 : Edit7)->text().trimmed();
    if (typed.isEmpty()) {
        host_.showMessage(lang_.value(u"mes_empty"));
        return;
    }
    // The button stays disabled while the database is read and is enabled again after the list is
    // shown.
    Button_FindTransport->setEnabled(false);
    TransportData data = transportData();
    const TTransportTexts texts = transportTexts();
    if (byStop) {
        TransportListShowsStops = true;
        // The stop search gets the box text untrimmed, along with whether the stop was chosen from
        // the list. Each stop row carries the routes through it.
        for (const TTransportStop& stop : data.FindStops(Edit2->text(), StopChosenFromList)) {
            TransportRowsList.Append(TransportRows::StopRow(stop, data.RoutesThroughStop(stop.Id), texts));
        }
    } else {
        TransportListShowsStops = false;
        // Each vehicle kind is tried with the same number, so "5" can give a bus row and a tram
        // row. The loop stops after the first kind whose read set an error.
        for (const int vid : {kBus, kTrolleybus, kTram}) {
            if (const auto route = data.RouteSummary(typed, vid)) {
                TransportRowsList.Append(TransportRows::RouteRow(*route, texts));
            }
            if (!data.errorString().isEmpty()) {
                break;
            }
        }
    }
    noteEmptyList(u"tr_nothing");
    showTransportList();
    Button_FindTransport->setEnabled(true);
    // The rows found before an error are still shown, and the error is reported after them.
    if (!data.errorString().isEmpty()) {
        host_.showDatabaseError(QStringLiteral("не удалось найти остановки и маршруты"), data.errorString());
    }
}

void TTransportPage::RichView_TransRVMouseUp(int Row, Qt::MouseButton Button) {
    if (Button != Qt::LeftButton || !TransportRowsList.validRow(Row)) {
        return;
    }
    // A click on an open row closes its expansion.
    if (TransportRowsList.RemoveExpansion(Row)) {
        TransTable->RemoveCard(Row);
        return;
    }
    const QString key = TransportRowsList.key(Row);
    // Expansions (empty key), finder rows and the notice open nothing.
    if (key.isEmpty() || key == kFinderRowKey || key == kNoticeRowKey) {
        return;
    }
    LastTransportRow = Row;
    (key.contains(QLatin1Char('*')) ? Timer5 : Timer4)->start();
}

void TTransportPage::Timer4Timer() {
    ExpandTransportRow(LastTransportRow, TransportListShowsStops);
}

void TTransportPage::Timer5Timer() {
    ShowDomInfo(LastTransportRow);
}

void TTransportPage::ExpandTransportRow(int Row, bool IsStop) {
    // An already open row is not opened twice, so one row never gets two expansions.
    if (!TransportRowsList.validRow(Row) || TransportRowsList.expanded(Row)) {
        return;
    }
    bool ok = false;
    // Stop and route rows carry a numeric key. Anything else opens nothing.
    const int key = TransportRowsList.key(Row).toInt(&ok);
    if (!ok) {
        return;
    }
    TransportData data = transportData();
    const TTransportTexts texts = transportTexts();
    TTransportRow row;
    // The list's mode decides the kind: a stop opens the routes through it, and a route opens its
    // stops by number and vehicle kind. A route that is no longer found gives an empty row.
    if (IsStop) {
        row = TransportRows::RoutesThroughStopRow(data.RoutesThroughStop(key), texts);
    } else if (const auto route = data.Route(key)) {
        row = TransportRows::StopsOfRouteRow(data.StopsOfRoute(route->Number, route->Vid), texts);
    }
    // On a database error nothing is inserted.
    if (!data.errorString().isEmpty()) {
        host_.showDatabaseError(QStringLiteral("не удалось прочитать маршруты и остановки"),
                                data.errorString());
        return;
    }
    // The card goes into the view and the row into the list, both at Row + 1, so the view's rows
    // and the list's keys stay in step.
    TransTable->InsertCard(Row, TransportContent(row), kExpansionColour);
    TransportRowsList.InsertBelow(Row, std::move(row));
}

void TTransportPage::ShowDomInfo(int Row) {
    if (!TransportRowsList.validRow(Row) || TransportRowsList.expanded(Row)) {
        return;
    }
    bool ok = false;
    // The first character is dropped: "*123" gives house id 123. A key whose rest is not a number
    // opens nothing.
    const int id = TransportRowsList.key(Row).mid(1).toInt(&ok);
    if (!ok) {
        return;
    }
    TTransportRow row = TransportRows::HouseInfoRow(transportData().HouseInfo(id));
    TransTable->InsertCard(Row, TransportContent(row), kExpansionColour);
    TransportRowsList.InsertBelow(Row, std::move(row));
}

void TTransportPage::RichView_TransJump(const TTransportItem& Link) {
    // Both timers stop, so the release that came with this link click does not also expand its
    // row.
    Timer4->stop();
    Timer5->stop();
    // The link carries what it names; a stop link never reads a row as a house.
    if (Link.Route) {
        DrawRoute(Link.Tag);
    } else {
        showStopOnMap(Link.Tag);
    }
}

void TTransportPage::showStopOnMap(int StopId) {
    const int index = map_.FindObjectById(StopId);
    if (index < 0) {
        return; // the stop has no object on this map
    }
    // The stop is centred, and the found-objects blink marks it.
    map_.ShowObjects({index}, -1);
    found_.blinkFoundObjects({index});
}

void TTransportPage::DrawRoute(int RouteId) {
    TransportData data = transportData();
    // A route that is not found with no error is ignored silently.
    const auto route = data.Route(RouteId);
    if (!route) {
        if (!data.errorString().isEmpty()) {
            host_.showDatabaseError(QStringLiteral("не удалось прочитать маршрут"), data.errorString());
        }
        return;
    }
    // A route of one direction draws that direction only.
    const int other = data.OtherDirection(*route);
    const int first = map_.FindObjectById(route->Id);
    // A negative OtherDirection means a one-way route, and second stays -1.
    const int second = other >= 0 ? map_.FindObjectById(other) : -1;
    std::vector<int> objects;
    for (const int i : {first, second}) {
        if (i >= 0) {
            objects.push_back(i);
        }
    }
    // Only a direction that has an object on the map is fitted into view. When neither has one,
    // nothing is drawn.
    if (objects.empty()) {
        return;
    }
    map_.ShowObjects(objects, -1);
    // Draw gets both indexes even when one is -1, and uses the current scale for the pen width.
    HighlightedRoute.Draw(map_, first, second, map_.Scale());
    map_.RedrawSoon();
    popup_.N_PopMap_HideMarsh->setEnabled(true);
}

void TTransportPage::RestoreRouteHighlight() {
    // The objects get back their own layer and pen, and the hide action is disabled until the next
    // route.
    HighlightedRoute.Restore(map_);
    map_.RedrawSoon();
    popup_.N_PopMap_HideMarsh->setEnabled(false);
}

void TTransportPage::N_PopMap_HideMarshClick() {
    // Without a drawn route the popup action does nothing and emits no signal.
    if (!HighlightedRoute.Shown()) {
        return;
    }
    RestoreRouteHighlight();
    // Listeners learn that a preview drawn with the route no longer matches the map.
    emit previewOutdated();
    map_.RedrawSoon();
}

void TTransportPage::ScaleRouteHighlight(double Scale) {
    // Only a drawn route is rescaled.
    if (!HighlightedRoute.Shown()) {
        return;
    }
    HighlightedRoute.Scale(map_, Scale);
    map_.RedrawSoon();
}

void TTransportPage::ListStopInTransport(int StopId, const QString& Name) {
    startTransportList();
    TransportListShowsStops = true;
    TransportData data = transportData();
    // A one-row list of this stop is built with the routes through it.
    TransportRowsList.Append(
        TransportRows::StopRow({StopId, Name}, data.RoutesThroughStop(StopId), transportTexts()));
    showTransportList();
    // Row 0 is handled as a left click, so the stop's routes open under it when Timer4 fires, once
    // the transport page is shown.
    RichView_TransRVMouseUp(0, Qt::LeftButton);
    host_.openPage(PageTransport);
}

void TTransportPage::ClearTransport() {
    startTransportList();
    showTransportList();
    // The highlight's record is dropped without putting pens back. The rows and search boxes are
    // cleared as well.
    HighlightedRoute.Forget();
    clearSearchBoxes();
}
