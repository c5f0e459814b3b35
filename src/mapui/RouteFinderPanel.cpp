// The route finder group of the transport page: the start and end stop chosen on the map and the
// search that fills the transport list. The chosen stops are never changed by the search.
#include "mapui/RouteFinderPanel.h"

#include "catalog/DataModule.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/RouteFinder.h"
#include "catalog/TransportData.h"
#include "mapui/MapUiHost.h"
#include "mapui/TransportPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The stop's name: the box shows "Остановка: name".
QString chosenName(const QLineEdit* box) {
    // This returns the text after the first colon, trimmed: "Остановка: Центр" gives "Центр". Text
    // without a colon is returned whole.
    const QString text = box->text();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return (colon < 0 ? text : text.mid(colon + 1)).trimmed();
}

// A stop id of 0 means that no stop has been chosen. askForStop stores 0, and a box without the
// property also reads as 0.
int chosenStop(const QLineEdit* box) {
    return box->property("Tag").toInt();
}

// The waiting window while the finder runs, closed however the search ends.
class TFinderWaiting {
public:
    // The waiting window is shown on construction and hidden in the destructor, so it closes on
    // every way out of the scope, including an exception from the finder. Copying is deleted so
    // that the window cannot be closed twice.
    explicit TFinderWaiting(TMapUiHost& host)
        : host_(host) {
        host_.showWaiting(true);
    }
    ~TFinderWaiting() { host_.showWaiting(false); }
    TFinderWaiting(const TFinderWaiting&) = delete;
    TFinderWaiting& operator=(const TFinderWaiting&) = delete;

private:
    TMapUiHost& host_;
};

} // namespace

TRouteFinderPanel::TRouteFinderPanel(TTransportPage& Transport, TMapUiHost& Host,
                                     const TModuleSession& Session, QObject* parent)
    : QObject(parent)
    , transport_(Transport)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages) {
    buildGroup(*Transport.GroupBox_transportPoik);
    // At most one of the two stop buttons is down.
    connect(Button_ost1, &QPushButton::toggled, this, [this](bool down) {
        if (down) {
            Button_ost2->setChecked(false);
        }
    });
    connect(Button_ost2, &QPushButton::toggled, this, [this](bool down) {
        if (down) {
            Button_ost1->setChecked(false);
        }
    });
    connect(SpeedButton2, &QToolButton::clicked, this, &TRouteFinderPanel::SpeedButton2Click);
    transport_.addSearchPanel(GroupBox1);
    // The group is added to the page first and hidden right after, so it keeps its place under the
    // search boxes when it is shown.
    GroupBox1->hide(); // the loader shows it for a city with transport
}

void TRouteFinderPanel::buildGroup(QWidget& parent) {
    GroupBox1 = new QGroupBox(QStringLiteral("Поиск пути на общественном транспорте:"), &parent);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFlat(true);
    // The long heading fits the narrow panel in a slightly smaller type; the controls
    // inside keep the panel's own.
    const QFont panelFont = GroupBox1->font();
    QFont headingFont = panelFont;
    // The group's font would pass down to its children, so every control created below sets
    // panelFont back on itself and keeps the panel's size.
    headingFont.setPointSizeF(panelFont.pointSizeF() * 0.9);
    GroupBox1->setFont(headingFont);
    auto* grid = new QGridLayout(GroupBox1);
    grid->setContentsMargins(0, 2, 0, 0);
    grid->setSpacing(2);
    // Row 0 is the start button ("От"), row 1 the end button ("До"). Checkable buttons stay down
    // until released.
    auto stopButton = [&](const char* name, const char* hint, int row) {
        auto* button = new QPushButton(row == 0 ? QStringLiteral("От") : QStringLiteral("До"), GroupBox1);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(QString::fromUtf8(hint));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFixedWidth(36);
        grid->addWidget(button, row, 0);
        button->setFont(panelFont);
        return button;
    };
    auto stopBox = [&](const char* name, int row) {
        auto* box = new QLineEdit(GroupBox1);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        // The box shows the beginning of what it says: the stop's kind and name.
        connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(0); });
        askForStop(box);
        grid->addWidget(box, row, 1);
        box->setFont(panelFont);
        return box;
    };
    Button_ost1 = stopButton("Button_ost1", "Нажмите эту кнопку и выберите на карте начальную остановку", 0);
    Edit_ost1 = stopBox("Edit_ost1", 0);
    Button_ost2 = stopButton("Button_ost2", "Нажмите эту кнопку и выберите на карте конечную остановку", 1);
    Edit_ost2 = stopBox("Edit_ost2", 1);
    SpeedButton2 = new QToolButton(GroupBox1);
    SpeedButton2->setFont(panelFont);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Найти путь"));
    SpeedButton2->setToolTip(QStringLiteral("Найти путь"));
    // The search button spans both rows in the third column.
    grid->addWidget(SpeedButton2, 0, 2, 2, 1);
}

// The prompt comes from the language table, or from the built-in text when the key is missing. Tag
// 0 marks the box as having no stop, which chosenStop and Retranslate rely on.
void TRouteFinderPanel::askForStop(QLineEdit* box) {
    box->setText(lang_.valueOr(u"rf_choose", QStringLiteral("<- нажмите и выберите остановку")));
    box->home(false); // the box is narrower than its text: show where it begins
    box->setProperty("Tag", 0);
}

void TRouteFinderPanel::clearStops() {
    for (QLineEdit* box : {Edit_ost1, Edit_ost2}) {
        askForStop(box);
    }
    for (QPushButton* b : {Button_ost1, Button_ost2}) {
        b->setChecked(false);
    }
}

// Only boxes still at Tag 0 get the new prompt; a box holding a chosen stop keeps its text.
void TRouteFinderPanel::Retranslate() {
    for (QLineEdit* box : {Edit_ost1, Edit_ost2}) {
        if (chosenStop(box) == 0) {
            askForStop(box);
        }
    }
}

// Each box whose button is down takes the stop. The toggle handlers keep at most one button down,
// so at most one box changes.
void TRouteFinderPanel::stopClicked(int StopId, const QString& Text) {
    for (const auto& [button, edit] :
         {std::pair{Button_ost1, Edit_ost1}, std::pair{Button_ost2, Edit_ost2}}) {
        if (button->isChecked()) {
            edit->setText(Text);
            edit->setProperty("Tag", StopId);
        }
    }
}

TRouteFinderTexts TRouteFinderPanel::finderTexts() const {
    TRouteFinderTexts t;
    // valueOr is given the current text as its fallback, so a key missing from the language table
    // leaves the default from TRouteFinderTexts.
    const auto take = [this](QString& text, QStringView key) { text = lang_.valueOr(key, text); };
    take(t.From, u"rf_from");
    take(t.To, u"rf_to");
    take(t.Direct, u"rf_direct");
    take(t.Vehicles, u"rf_vehicles");
    take(t.Transfer, u"rf_transfer");
    take(t.Route[kBus], u"rf_bus");
    take(t.Route[kTrolleybus], u"rf_trolleybus");
    take(t.Route[kTram], u"rf_tram");
    take(t.Routes[kBus], u"rf_buses");
    take(t.Routes[kTrolleybus], u"rf_trolleybuses");
    take(t.Routes[kTram], u"rf_trams");
    return t;
}

// The checks run in order, start stop first and then end stop, with a 0 id meaning not chosen.
// Choosing the same stop twice, for example 12 and 12, stops at the third message before any
// search runs.
void TRouteFinderPanel::SpeedButton2Click() {
    const TRouteFinderQuery query{chosenStop(Edit_ost1), chosenName(Edit_ost1), chosenStop(Edit_ost2),
                                  chosenName(Edit_ost2), session_.Loaded.TransferStops};
    if (query.StartId == 0) {
        host_.showMessage(lang_.value(u"stop_beg_sel"));
        return;
    }
    if (query.EndId == 0) {
        host_.showMessage(lang_.value(u"stop_end_sel"));
        return;
    }
    if (query.StartId == query.EndId) {
        host_.showMessage(lang_.value(u"stop_end_beg_eq"));
        return;
    }
    // The waiting window opens before the list is restarted and stays open until the function
    // returns.
    const TFinderWaiting waiting(host_);
    transport_.startTransportList();
    TRouteFinderResult result = RouteFinder::Find(Network, query, finderTexts());
    // The rows are moved into the page's list, which leaves result's rows empty; result is not
    // used again.
    for (TTransportRow& row : result.Rows) {
        transport_.TransportRowsList.Append(std::move(row));
    }
    transport_.noteEmptyList(u"route_nothing");
    transport_.showTransportList();
    transport_.Button_FindTransport->setEnabled(true);
}

void TRouteFinderPanel::LoadNetwork(bool offered) {
    // The network is reset first, so a module without the finder, or without data, keeps nothing
    // from the previous module. If Load fails, the error is shown and Network holds whatever Load
    // returned.
    Network = {};
    TDataModule3* data = session_.Data();
    if (!offered || !data) {
        return;
    }
    QString error;
    Network = TRouteNetwork::Load(data->ADOConnection1, &error);
    if (!error.isEmpty()) {
        host_.showDatabaseError(QStringLiteral("не удалось прочитать остановки и маршруты"), error);
    }
}
