// A timetable page: the search, the list with what its rows open, and the links to the second map.
#include "mapui/IntercityPage.h"

#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/IntercityRows.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "mapui/IntercityBox.h"
#include "mapui/MapUiHost.h"
#include "mapui/SecondMap.h"
#include "mapui/TransportListRows.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rows a row opened are shaded apart from it.
constexpr TColor kOpenedColour = rgbColor(244, 247, 252);

// The names of a page's controls: the bus page's, then the train page's.
struct TNames {
    // Each triple is the edit, drop-down and timer names, in the order TIntercityBox's constructor
    // takes them.
    const char* From[3];
    const char* To[3];
    const char* PickFrom;
    const char* PickTo;
    const char* Date;
    const char* Find;
    const char* View;
    const char* Timer;
};
constexpr TNames kBusNames{{"Edit_Most1", "ComboBoxM1", "Timer7"},
                           {"Edit_Most2", "ComboBoxM2", "Timer8"},
                           "Button_Most1",
                           "Button_Most2",
                           "DateTimePicker1",
                           "Button_FindMTransport",
                           "RichView_MTrans",
                           "Timer10"};
constexpr TNames kTrainNames{{"Edit_POst1", "ComboBoxP1", "Timer11"},
                             {"Edit_POst2", "ComboBoxP2", "Timer12"},
                             "Button_Post1",
                             "Button_Post2",
                             "DateTimePicker2",
                             "Button_FindPTransport",
                             "RichView_PTrans",
                             "Timer15"};

// Group heights and the search button's top in the two modes of the bus page.
constexpr int kNumberGroupHeight = 73;
// In number mode the button sits to the right of the number box, on the row just below the mode
// buttons.
constexpr int kNumberButtonTop = 45;
constexpr int kPlacesGroupHeight = 161;
// The train page uses the places values less 26: button top 95, group height 135.
constexpr int kPlacesButtonTop = 121;

} // namespace

TIntercityPage::TIntercityPage(TIntercityKind Kind_, TSecondMap& Map2, TMapUiHost& Host,
                               const TModuleSession& Session, QWidget& Page, QObject* parent)
    : QObject(parent)
    , Kind(Kind_)
    , map2_(Map2)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages) {
    const TNames& names = Kind == TIntercityKind::Bus ? kBusNames : kTrainNames;
    auto* page = new QVBoxLayout(&Page);
    page->setContentsMargins(3, 3, 3, 3);
    page->setSpacing(3);
    // buildSearch creates SearchGroup, so it must run before the group is added.
    buildSearch(Page);
    page->addWidget(SearchGroup);

    RichView = new TFirmListView(&Page);
    RichView->setObjectName(QString::fromLatin1(names.View));
    // The list goes with its view, after it.
    Table = new TFirmList(RichView);
    RichView->setList(Table);
    page->addWidget(RichView, 1);
    connect(RichView, &TFirmListView::rowReleased, this,
            [this](int row, Qt::MouseButton button, Qt::KeyboardModifiers) { RVMouseUp(row, button); });
    // Links that are no transport item are ignored.
    connect(RichView, &TFirmListView::linkActivated, this, [this](const TListLink& link, int) {
        if (const auto item = TransportItemOf(link)) {
            Jump(*item);
        }
    });
    ExpandTimer = new QTimer(this);
    ExpandTimer->setObjectName(QString::fromLatin1(names.Timer));
    ExpandTimer->setSingleShot(true);
    // The 10 ms delay lets a link activated by the same click stop the timer first.
    ExpandTimer->setInterval(10);
    connect(ExpandTimer, &QTimer::timeout, this, &TIntercityPage::ExpandTimerTimer);
}

TIntercityPage::~TIntercityPage() = default;

// A fresh IntercityData over the session's connection on each call; callers check session_.Data()
// first, and each caller reads and reports errors through the one instance it made.
IntercityData TIntercityPage::data() const {
    return IntercityData(session_.Data()->ADOConnection1, Kind);
}

// Nothing is shown when the read left no error text.
void TIntercityPage::reportError(const IntercityData& d, const char* what) {
    if (!d.errorString().isEmpty()) {
        host_.showDatabaseError(QString::fromUtf8(what), d.errorString());
    }
}

void TIntercityPage::buildSearch(QWidget& page) {
    const bool bus = Kind == TIntercityKind::Bus;
    const TNames& names = bus ? kBusNames : kTrainNames;
    SearchGroup = new QGroupBox(&page);
    SearchGroup->setObjectName(QString::fromLatin1(bus ? "GroupBox_MTransport" : "GroupBox_Poezd"));
    QWidget* g = SearchGroup;
    const auto names_ = [this](const QString& text) {
        // Without session data the drop-down gets no items.
        return session_.Data() ? data().NamesContaining(text) : QStringList();
    };
    const auto pick = [&](const char* name) {
        auto* b = new QToolButton(g);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("…"));
        b->setToolTip(QStringLiteral("Указать на карте"));
        b->setCheckable(true);
        b->setAutoRaise(true);
        return b;
    };
    FromBox = new TIntercityBox(g, names.From[0], names.From[1], names.From[2], names_);
    ToBox = new TIntercityBox(g, names.To[0], names.To[1], names.To[2], names_);
    PickFrom = pick(names.PickFrom);
    PickTo = pick(names.PickTo);
    // One pick button down at a time.
    connect(PickFrom, &QToolButton::toggled, this, [this](bool on) {
        if (on) {
            PickTo->setChecked(false);
        }
    });
    connect(PickTo, &QToolButton::toggled, this, [this](bool on) {
        if (on) {
            PickFrom->setChecked(false);
        }
    });
    DateTimePicker = new QDateEdit(QDate::currentDate(), g);
    DateTimePicker->setObjectName(QString::fromLatin1(names.Date));
    DateTimePicker->setCalendarPopup(true);
    // Tab with a drop-down open goes from the first box to the second, then to the date.
    FromBox->TabTarget = ToBox->Edit;
    ToBox->TabTarget = DateTimePicker;
    Button_Find = new QPushButton(QStringLiteral("Найти путь"), g);
    Button_Find->setObjectName(QString::fromLatin1(names.Find));
    Button_Find->setToolTip(QStringLiteral("Осуществить поиск"));
    Button_Find->setAutoDefault(false);
    connect(Button_Find, &QPushButton::clicked, this, &TIntercityPage::Button_FindClick);
    for (TIntercityBox* box : {FromBox, ToBox}) {
        // Enter clicks the button only while it is enabled, so Enter during a running search does
        // nothing.
        box->Search = [this] {
            if (Button_Find->isEnabled()) {
                Button_Find->click();
            }
        };
    }
    auto* from = new QLabel(bus ? QStringLiteral("Откуда") : QStringLiteral("Со станции"), g);
    from->setObjectName(bus ? QStringLiteral("Label_MFrom") : QStringLiteral("Label_PFrom"));
    auto* to = new QLabel(bus ? QStringLiteral("Куда") : QStringLiteral("На станцию"), g);
    to->setObjectName(bus ? QStringLiteral("Label_MTo") : QStringLiteral("Label_PTo"));
    auto* date = new QLabel(QStringLiteral("Дата"), g);
    // The labels leave room for "На станцию" and its Ukrainian text.
    from->setGeometry(8, 44, 82, 20);
    FromBox->Edit->setGeometry(92, 42, 148, 22);
    PickFrom->setGeometry(242, 42, 24, 22);
    to->setGeometry(8, 70, 82, 20);
    ToBox->Edit->setGeometry(92, 68, 148, 22);
    PickTo->setGeometry(242, 68, 24, 22);
    date->setGeometry(8, 96, 82, 20);
    DateTimePicker->setGeometry(92, 94, 120, 22);
    // The places mode's controls; placeControls shows or hides them as a group.
    placeControls_ = {from, to, date, FromBox->Edit, ToBox->Edit, PickFrom, PickTo, DateTimePicker};
    if (!bus) {
        // The train page searches by stations only; its boxes start where the bus page's modes are.
        for (QWidget* w : placeControls_) {
            // Each moves up one 26-pixel step: the From label goes from y 44 to 18.
            w->move(w->x(), w->y() - 26);
        }
        Button_Find->setGeometry(8, kPlacesButtonTop - 26, 110, 25);
        SearchGroup->setFixedHeight(kPlacesGroupHeight - 26);
        // The return leaves the mode buttons, LabelNumber and NumberBox null on the train page;
        // Button_FindClick, the radio handlers and Clear check for that.
        return;
    }
    RzRadioButton2 = new QRadioButton(QStringLiteral("По номеру"), g);
    RzRadioButton2->setObjectName(QStringLiteral("RzRadioButton2"));
    RzRadioButton3 = new QRadioButton(QStringLiteral("По населенным пунктам"), g);
    RzRadioButton3->setObjectName(QStringLiteral("RzRadioButton3"));
    // Each as wide as its text in the language shown, the second just after the first.
    RzRadioButton2->setGeometry(8, 16, RzRadioButton2->sizeHint().width(), 20);
    // Placed from the first button's measured right edge, so the pair does not overlap whatever
    // the texts' widths.
    RzRadioButton3->setGeometry(RzRadioButton2->geometry().right() + 8, 16,
                                RzRadioButton3->sizeHint().width(), 20);
    // The page starts in places mode, matching the placeControls(false) call below.
    RzRadioButton3->setChecked(true);
    connect(RzRadioButton2, &QRadioButton::clicked, this, &TIntercityPage::RzRadioButton2Click);
    connect(RzRadioButton3, &QRadioButton::clicked, this, &TIntercityPage::RzRadioButton3Click);
    LabelNumber = new QLabel(QStringLiteral("Номер маршрута"), g);
    LabelNumber->setObjectName(QStringLiteral("Label_MNumber"));
    LabelNumber->setGeometry(8, 20 + 26, 100, 20);
    NumberBox = new TIntercityBox(g, "EditN", "ComboBoxN", "Timer9", [this](const QString& text) {
        return session_.Data() ? data().NumbersContaining(text) : QStringList();
    });
    NumberBox->Edit->setMaxLength(10);
    NumberBox->Edit->setGeometry(110, 44, 60, 22);
    // Enter in the number box runs the same guarded button click as in the other boxes.
    NumberBox->Search = FromBox->Search;
    placeControls(false);
}

// Uses LabelNumber and NumberBox, so it is only reached on the bus page: from buildSearch and from
// the radio handlers, which are only connected there.
void TIntercityPage::placeControls(bool byNumber) {
    for (QWidget* w : placeControls_) {
        w->setVisible(!byNumber);
    }
    LabelNumber->setVisible(byNumber);
    NumberBox->Edit->setVisible(byNumber);
    const int top = byNumber ? kNumberButtonTop : kPlacesButtonTop;
    // Number mode: button at x 180, y 45, just right of the number box, which ends at x 170.
    Button_Find->setGeometry(byNumber ? 180 : 8, top, 110, 25);
    SearchGroup->setFixedHeight(byNumber ? kNumberGroupHeight : kPlacesGroupHeight);
}

void TIntercityPage::RzRadioButton2Click() {
    // Acts only when the click leaves this button checked.
    if (RzRadioButton2 && RzRadioButton2->isChecked()) {
        placeControls(true);
    }
}

void TIntercityPage::RzRadioButton3Click() {
    if (RzRadioButton3 && RzRadioButton3->isChecked()) {
        placeControls(false);
    }
}

// The whole list is rebuilt from Rows on each call.
void TIntercityPage::showRows() {
    // The list is laid out anew where it was scrolled to.
    const int scrolled = RichView->verticalScrollBar()->value();
    std::vector<TFirmListRow> rows;
    // Top-level rows take the page's colour, or white when none is set.
    const TColor colour = ListColour ? ListColour() : clWhite;
    for (int r = 0; r < Rows.count(); ++r) {
        TFirmListRow row;
        row.Color = Rows.level(r) == 0 ? colour : kOpenedColour;
        row.Content = TransportContent(Rows.row(r));
        rows.push_back(std::move(row));
    }
    Table->StartList();
    Table->AppendRows(std::move(rows));
    RichView->verticalScrollBar()->setValue(scrolled);
}

void TIntercityPage::Button_FindClick() {
    // Stopping the timer and clearing LastRow keeps a pending expand from acting on the new rows.
    ExpandTimer->stop();
    LastRow = -1;
    const bool byNumber = RzRadioButton2 && RzRadioButton2->isChecked();
    const QString from = FromBox->Edit->text().trimmed();
    const QString to = ToBox->Edit->text().trimmed();
    // Number mode skips this check; its text goes to RunsByNumber as typed, untrimmed.
    if (!byNumber && (from.isEmpty() || to.isEmpty())) {
        host_.showMessage(lang_.value(u"param_full_no"));
        return;
    }
    if (!session_.Data()) {
        return;
    }
    // Disabled while reading, which also makes the boxes' Enter a no-op in the meantime.
    Button_Find->setEnabled(false);
    IntercityData d = data();
    std::vector<TIntercityRun> runs;
    if (byNumber) {
        runs = d.RunsByNumber(NumberBox->Edit->text());
    } else {
        // Each box's Tag keeps the id of its text, as PlaceId finds it.
        FromBox->Tag = d.PlaceId(from);
        ToBox->Tag = d.PlaceId(to);
        // Qt's dayOfWeek runs from 1 for Monday to 7 for Sunday.
        runs = d.RunsBetween(FromBox->Tag, ToBox->Tag, DateTimePicker->date().dayOfWeek());
    }
    Rows.Clear();
    for (TTransportRow& row :
         Kind == TIntercityKind::Bus ? IntercityRows::BusNumberRows(runs) : IntercityRows::TrainRows(runs)) {
        Rows.Append(std::move(row));
    }
    showRows();
    Button_Find->setEnabled(true);
    // The rows already read are shown before any error is reported.
    reportError(d, "не удалось найти рейсы");
}

void TIntercityPage::RVMouseUp(int Row, Qt::MouseButton Button) {
    if (Button != Qt::LeftButton || !Rows.validRow(Row)) {
        return;
    }
    const QString key = Rows.key(Row);
    if (key.isEmpty() || !session_.Data()) {
        return;
    }
    // Bus rows whose key does not start with 'p' are number rows and toggle at once; every other
    // row goes through the timer.
    if (Kind == TIntercityKind::Bus && !key.startsWith(QLatin1Char('p'))) {
        // A number's row opens its runs at once, or closes them with their stops.
        if (!Rows.RemoveBelow(Row)) {
            IntercityData d = data();
            std::vector<TTransportRow> runs;
            for (const TIntercityRun& run : d.Runs(IntercityRows::IdsOfKey(key))) {
                runs.push_back(IntercityRows::BusRunRow(run));
            }
            reportError(d, "не удалось прочитать рейсы");
            // An empty result opens nothing, so the next click reads again.
            Rows.InsertBelow(Row, std::move(runs));
        }
        showRows();
        return;
    }
    // A run or a train: after the click, so that its "Показать маршрут" link leaves it as it is.
    LastRow = Row;
    ExpandTimer->start();
}

void TIntercityPage::ExpandTimerTimer() {
    ExpandTimer->stop();
    toggleRun(LastRow);
}

void TIntercityPage::toggleRun(int Row) {
    // Checked again because the rows can change between the click and the timer.
    if (!Rows.validRow(Row) || Rows.key(Row).isEmpty() || !session_.Data()) {
        return;
    }
    if (!Rows.RemoveBelow(Row)) {
        const QString key = Rows.key(Row);
        // A train row may hold several trains of its number: the stations of each in turn.
        const std::vector<int> ids =
            Kind == TIntercityKind::Bus ? IntercityRows::IdsOfKey(key.mid(1)) : IntercityRows::IdsOfKey(key);
        IntercityData d = data();
        std::vector<TTransportRow> stops;
        for (const int id : ids) {
            // Stops are appended run by run, in the order of the ids.
            for (const TIntercityStop& stop : d.StopsOfRun(id)) {
                stops.push_back(IntercityRows::StopRow(stop, Kind));
            }
        }
        reportError(d, "не удалось прочитать остановки");
        Rows.InsertBelow(Row, std::move(stops));
    }
    showRows();
}

// Stopping the timer keeps the row clicked for this link from opening or closing.
void TIntercityPage::Jump(const TTransportItem& Link) {
    ExpandTimer->stop();
    if (!session_.Data()) {
        return;
    }
    // A route link shows its run's stops in order on the second map; any other link shows the one
    // place its Tag names.
    if (Link.Route) {
        IntercityData d = data();
        const std::vector<int> stops = d.StopIdsOfRun(Link.Tag);
        reportError(d, "не удалось прочитать остановки");
        map2_.ShowRoute(stops);
    } else {
        map2_.ShowPlace(Link.Tag);
    }
}

// Returns the name, or an empty string without data or for an unknown id; with neither pick button
// down the name is returned but no box takes it.
QString TIntercityPage::PlacePicked(int Id) {
    if (!session_.Data()) {
        return QString();
    }
    IntercityData d = data();
    const QString name = d.PlaceName(Id);
    if (name.isEmpty()) {
        return name;
    }
    if (PickFrom->isChecked()) {
        FromBox->Take(name);
    } else if (PickTo->isChecked()) {
        ToBox->Take(name);
    }
    return name;
}

void TIntercityPage::Clear() {
    ExpandTimer->stop();
    LastRow = -1;
    Rows.Clear();
    showRows();
    // NumberBox is null on the train page, hence the check.
    for (TIntercityBox* box : {FromBox, ToBox, NumberBox}) {
        if (box) {
            box->Clear();
        }
    }
}
