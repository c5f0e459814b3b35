// The transport page of the main window: the stop and route search, the transport list with its
// expansions, showing a stop and drawing a route on the map.
#include "app/FormMain.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FoundOnMap.h"
#include "catalog/MapFound.h"
#include "catalog/TransportData.h"
#include "map/MapColor.h"
#include "map/Plentor.h"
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
#include <QVBoxLayout>

namespace {

// An expansion row is shaded apart from the rows it opens under.
constexpr TColor kExpansionColour = rgbColor(244, 247, 252);

// Collects the translated captions for the transport rows from FormMain's LangMessages, by key.
TTransportTexts transportTexts() {
    TTransportTexts t;
    t.ShowStop = FormMain->LangMessages.value(u"show_busstop");
    t.RoutesThroughStop = FormMain->LangMessages.value(u"ptrans");
    t.Bus = FormMain->LangMessages.value(u"bus");
    t.Trolleybus = FormMain->LangMessages.value(u"trolleybus");
    t.Tram = FormMain->LangMessages.value(u"tramvai");
    t.Vehicles = FormMain->LangMessages.value(u"ctom");
    t.ShowRoute = FormMain->LangMessages.value(u"show_marsh");
    t.Stops = FormMain->LangMessages.value(u"pzup");
    t.StopsOfRoute = FormMain->LangMessages.value(u"pzuponmarsh");
    return t;
}

// Makes a single-shot timer. Calling start again restarts its countdown rather than queueing a
// second timeout.
QTimer* oneShot(QObject* parent, const char* name, int ms) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setSingleShot(true);
    timer->setInterval(ms);
    return timer;
}

} // namespace

// Each call makes a new TransportData over the same connection. Callers read its errorString after
// their queries.
TransportData TFormMain::transportData() const {
    return TransportData(DataModule3->ADOConnection1);
}

void TFormMain::buildTransport() {
    auto* page = new QVBoxLayout(Tab_Transport);
    page->setContentsMargins(3, 3, 3, 3);
    page->setSpacing(3);
    GroupBox_transportPoik = new QGroupBox(QStringLiteral("Поиск по транспорту"), Tab_Transport);
    GroupBox_transportPoik->setObjectName(QStringLiteral("GroupBox_transportPoik"));
    GroupBox_transportPoik->setFixedHeight(80);
    auto* group = new QVBoxLayout(GroupBox_transportPoik);
    group->setContentsMargins(4, 2, 4, 2);
    group->setSpacing(2);
    buildTransportSearch(GroupBox_transportPoik);
    buildRouteFinder(GroupBox_transportPoik);
    group->addStretch(1);
    page->addWidget(GroupBox_transportPoik);

    TransTable = new TFirmList(this);
    RichView_Trans = new TFirmListView(Tab_Transport);
    RichView_Trans->setObjectName(QStringLiteral("RichView_Trans"));
    RichView_Trans->setList(TransTable);
    page->addWidget(RichView_Trans, 1);
    connect(RichView_Trans, &TFirmListView::rowReleased, this,
            [this](int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
                RichView_TransRVMouseUp(row, button);
            });
    connect(RichView_Trans, &TFirmListView::linkActivated, this, [this](const TListLink& link, int) {
        if (const auto item = TransportItemOf(link)) {
            RichView_TransJump(*item);
        }
    });

    // A stop clicked on the map is listed here.
    ShowStopInTransportList = [this](int StopId, const QString& Name) { ListStopInTransport(StopId, Name); };

    // A row click fires these timers after 10 ms instead of expanding at once. A link activated by
    // the same click then runs RichView_TransJump, which stops both timers before they fire.
    Timer4 = oneShot(this, "Timer4", 10);
    Timer5 = oneShot(this, "Timer5", 10);
    connect(Timer4, &QTimer::timeout, this, &TFormMain::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &TFormMain::Timer5Timer);
}

// Expects group to already hold a vertical box layout. The mode radios go in one row and the two
// edits with the find button in another. The route edit takes at most 6 characters and stays
// hidden until route mode.
void TFormMain::buildTransportSearch(QWidget* group) {
    auto* modes = new QHBoxLayout;
    RadioB_Tr_Ost = new QRadioButton(QStringLiteral("По остановке"), group);
    RadioB_Tr_Ost->setObjectName(QStringLiteral("RadioB_Tr_Ost"));
    RadioB_Tr_Ost->setChecked(true);
    RadioB_Tr_Marsh = new QRadioButton(QStringLiteral("По маршруту"), group);
    RadioB_Tr_Marsh->setObjectName(QStringLiteral("RadioB_Tr_Marsh"));
    modes->addWidget(RadioB_Tr_Ost);
    modes->addWidget(RadioB_Tr_Marsh);
    modes->addStretch(1);
    connect(RadioB_Tr_Ost, &QRadioButton::clicked, this, &TFormMain::RadioB_Tr_OstClick);
    connect(RadioB_Tr_Marsh, &QRadioButton::clicked, this, &TFormMain::RadioB_Tr_MarshClick);

    auto* boxes = new QHBoxLayout;
    auto box = [&](const char* name, const char* placeholder) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(QString::fromUtf8(placeholder));
        edit->setMaxLength(100);
        boxes->addWidget(edit, 1);
        return edit;
    };
    Edit2 = box("Edit2", "название остановки");
    Edit7 = box("Edit7", "номер маршрута");
    Edit7->setMaxLength(6);
    Edit7->hide();
    // Each edit gets a completer with its own string model. Unfiltered mode shows every entry the
    // model holds, up to 12 at a time.
    auto dropDown = [this](QLineEdit* edit, const char* name) {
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
    Button_FindTransport->setAutoDefault(false);
    boxes->addWidget(Button_FindTransport);
    connect(Button_FindTransport, &QPushButton::clicked, this, &TFormMain::Button_FindTransportClick);
    connectTransportInput();

    auto* layout = static_cast<QVBoxLayout*>(group->layout());
    layout->addLayout(modes);
    layout->addLayout(boxes);
}

// Switching to stop mode shows the stop edit and hides the route edit together with its completion
// popup. Route mode does the reverse.
void TFormMain::RadioB_Tr_OstClick() {
    RadioB_Tr_Ost->setChecked(true);
    Edit2->show();
    Edit7->hide();
    ComboBox_poisk_marshrut->popup()->hide();
    Edit2->setFocus();
}

void TFormMain::RadioB_Tr_MarshClick() {
    RadioB_Tr_Marsh->setChecked(true);
    Edit7->show();
    Edit2->hide();
    ComboBox_poisk_ostan->popup()->hide();
    Edit7->setFocus();
}

// Stops any pending expansion so it cannot act on a row of the new list. It then clears the rows
// and forgets the last clicked row.
void TFormMain::startTransportList() {
    Timer4->stop();
    Timer5->stop();
    TransportRowsList.Clear();
    LastTransportRow = -1;
}

// Rebuilds the view from TransportRowsList as white rows. A key that does not parse as a number
// gives a FirmId of 0.
void TFormMain::showTransportList() {
    // A new list: expansions come later, one at a time under their rows.
    std::vector<TFirmListRow> rows;
    for (int r = 0; r < TransportRowsList.count(); ++r) {
        TFirmListRow row;
        row.FirmId = TransportRowsList.key(r).toInt();
        row.Color = clWhite;
        row.Content = TransportContent(TransportRowsList.row(r));
        rows.push_back(std::move(row));
    }
    StartList(*TransTable, RichView_Trans);
    TransTable->AppendRows(std::move(rows));
}

// The list is cleared on screen before the query, and the button stays disabled until the query
// finishes. An empty stop name or route number shows the "mes_empty" message and leaves the list
// empty.
void TFormMain::Button_FindTransportClick() {
    startTransportList();
    showTransportList();
    Button_FindTransport->setEnabled(false);
    TransportData data = transportData();
    const TTransportTexts texts = transportTexts();
    if (RadioB_Tr_Ost->isChecked()) {
        if (Edit2->text().trimmed().isEmpty()) {
            ShowMessage(FormMain->LangMessages.value(u"mes_empty"));
            Button_FindTransport->setEnabled(true);
            return;
        }
        TransportListShowsStops = true;
        for (const TTransportStop& stop : data.FindStops(Edit2->text(), StopChosenFromList)) {
            TransportRowsList.Append(TransportRows::StopRow(stop, texts));
        }
    } else {
        const QString number = Edit7->text().trimmed();
        if (number.isEmpty()) {
            ShowMessage(FormMain->LangMessages.value(u"mes_empty"));
            Button_FindTransport->setEnabled(true);
            return;
        }
        TransportListShowsStops = false;
        // Looks up the route number for bus, trolleybus and tram in turn, stopping after the first
        // database error. Rows are listed before the error is shown.
        for (const int vid : {kBus, kTrolleybus, kTram}) {
            if (const auto route = data.RouteSummary(number, vid)) {
                TransportRowsList.Append(TransportRows::RouteRow(*route, texts));
            }
            if (!data.errorString().isEmpty()) {
                break;
            }
        }
    }
    showTransportList();
    Button_FindTransport->setEnabled(true);
    if (!data.errorString().isEmpty()) {
        ShowMessage(data.errorString());
    }
}

// Only a left click on a valid row acts. A click on an open row closes it. An empty key or the
// finder row is ignored. A key containing '*' opens house information through Timer5; any other
// key expands the row through Timer4.
void TFormMain::RichView_TransRVMouseUp(int Row, Qt::MouseButton Button) {
    if (Button != Qt::LeftButton || !TransportRowsList.validRow(Row)) {
        return;
    }
    // A click on an open row closes its expansion.
    if (TransportRowsList.RemoveExpansion(Row)) {
        TransTable->RemoveCard(Row);
        return;
    }
    const QString key = TransportRowsList.key(Row);
    if (key.isEmpty() || key == kFinderRowKey) {
        return;
    }
    LastTransportRow = Row;
    (key.contains(QLatin1Char('*')) ? Timer5 : Timer4)->start();
}

void TFormMain::Timer4Timer() {
    ExpandTransportRow(LastTransportRow, TransportListShowsStops);
}

void TFormMain::Timer5Timer() {
    ShowDomInfo(LastTransportRow);
}

// Does nothing for an invalid or already open row, or for a key that is not a number. A stop row
// expands into the routes through that stop, and a route row into the stops of its number and
// kind. On a database error, nothing is inserted.
void TFormMain::ExpandTransportRow(int Row, bool IsStop) {
    if (!TransportRowsList.validRow(Row) || TransportRowsList.expanded(Row)) {
        return;
    }
    bool ok = false;
    const int key = TransportRowsList.key(Row).toInt(&ok);
    if (!ok) {
        return;
    }
    TransportData data = transportData();
    const TTransportTexts texts = transportTexts();
    TTransportRow row;
    if (IsStop) {
        row = TransportRows::RoutesThroughStopRow(data.RoutesThroughStop(key), texts);
    } else if (const auto route = data.Route(key)) {
        row = TransportRows::StopsOfRouteRow(data.StopsOfRoute(route->Number, route->Vid), texts);
    }
    if (!data.errorString().isEmpty()) {
        ShowMessage(data.errorString());
        return;
    }
    TransTable->InsertCard(Row, TransportContent(row), kExpansionColour);
    TransportRowsList.InsertBelow(Row, std::move(row));
}

// The house id is the key after its first character; for example, "*123" gives 123. The card goes
// under the row, as with an expansion.
void TFormMain::ShowDomInfo(int Row) {
    if (!TransportRowsList.validRow(Row) || TransportRowsList.expanded(Row)) {
        return;
    }
    bool ok = false;
    const int id = TransportRowsList.key(Row).mid(1).toInt(&ok);
    if (!ok) {
        return;
    }
    TTransportRow row = TransportRows::HouseInfoRow(transportData().HouseInfo(id));
    TransTable->InsertCard(Row, TransportContent(row), kExpansionColour);
    TransportRowsList.InsertBelow(Row, std::move(row));
}

// Cancels any pending expansion of the clicked row before following the link.
void TFormMain::RichView_TransJump(const TTransportItem& Link) {
    Timer4->stop();
    Timer5->stop();
    // The link carries what it names; a stop link never reads a row as a house.
    if (Link.Route) {
        DrawRoute(Link.Tag);
    } else {
        showStopOnMap(Link.Tag);
    }
}

// Shows the found stop and starts it blinking. A stop with no object on this map is left alone.
void TFormMain::showStopOnMap(int StopId) {
    const int index = Map->FindObjectById(StopId);
    if (index < 0) {
        return; // the stop has no object on this map
    }
    ShowFoundObjects(*Map, {index}, -1);
    FoundOnMap().FoundBlinking = true;
    BlinkFoundObjects({index});
}

// Gives up silently when the route is not found, and shows the database error only when there is
// one.
void TFormMain::DrawRoute(int RouteId) {
    TransportData data = transportData();
    const auto route = data.Route(RouteId);
    if (!route) {
        if (!data.errorString().isEmpty()) {
            ShowMessage(data.errorString());
        }
        return;
    }
    // A route of one direction draws that direction only.
    const int other = data.OtherDirection(*route);
    const int first = Map->FindObjectById(route->Id);
    const int second = other >= 0 ? Map->FindObjectById(other) : -1;
    std::vector<int> objects;
    for (const int i : {first, second}) {
        if (i >= 0) {
            objects.push_back(i);
        }
    }
    if (objects.empty()) {
        return;
    }
    ShowFoundObjects(*Map, objects, -1);
    HighlightedRoute.Draw(*Map, first, second, Map->Scale());
    RedrawMapSoon();
    // Enables the popup item that can hide the route again.
    N_PopMap_HideMarsh->setEnabled(true);
}

void TFormMain::RestoreRouteHighlight() {
    HighlightedRoute.Restore(*Map);
    RedrawMapSoon();
    N_PopMap_HideMarsh->setEnabled(false);
}

void TFormMain::ScaleRouteHighlight(double Scale) {
    if (!HighlightedRoute.Shown()) {
        return;
    }
    HighlightedRoute.Scale(*Map, Scale);
    RedrawMapSoon();
}

// Lists a single stop clicked on the map. It then simulates a left click on that row, so the row
// is expanded by the same delayed path as a user click.
void TFormMain::ListStopInTransport(int StopId, const QString& Name) {
    startTransportList();
    TransportListShowsStops = true;
    TransportRowsList.Append(TransportRows::StopRow({StopId, Name}, transportTexts()));
    showTransportList();
    RichView_TransRVMouseUp(0, Qt::LeftButton);
    Button_TransportClick();
}

// Empties the transport list and forgets the route highlight without drawing it back.
void TFormMain::ClearTransport() {
    startTransportList();
    showTransportList();
    HighlightedRoute.Forget();
}
