// The outdoor-advertising page: how it is built, its rows and cards, clicks on its rows, and the
// filter of the sites on the map.
#include "catalog/OutdoorAdverts.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmCardBuilder.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/LangMessages.h"
#include "catalog/ListLink.h"
#include "catalog/MapKinds.h"
#include "catalog/ModuleSession.h"
#include "catalog/OpenModule.h"
#include "map/Plentor.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// A click on a kind in the open list turns its check mark, and the list stays open for the next.
// Only a press and release both on the list count: the release of the click that opened it does not.
class TCheckOnClick : public QObject {
public:
    // Parented to the combo box, so it is destroyed with it.
    TCheckOnClick(QComboBox* box, QStandardItemModel* model)
        : QObject(box)
        , box_(box)
        , model_(model) {}

protected:
    // A press only arms the flag and is passed on. Every release is swallowed, so the combo
    // neither selects the row nor closes, and exchange disarms the flag each time. The check turns
    // only when a press came first and the row is enabled, so the release of the opening click
    // changes nothing and disabled kinds never turn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = true;
        }
        if (event->type() != QEvent::MouseButtonRelease) {
            return QObject::eventFilter(watched, event);
        }
        const QModelIndex at = box_->view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        QStandardItem* item = model_->itemFromIndex(at);
        if (std::exchange(pressed_, false) && item && item->isEnabled()) {
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        return true;
    }

private:
    QComboBox* box_;
    QStandardItemModel* model_;
    bool pressed_ = false;
};

// A check list that shows the kinds checked, not a current item.
class TCheckListCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Paints the box itself instead of showing a current item: the label is the checked names, cut
    // with an ellipsis at the edit field's width, with no icon.
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(checkedNames(), Qt::ElideRight, field.width());
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

private:
    // Only enabled rows count, so a kind held back for traffic arrows is never named even while it
    // still carries a check; with two kinds checked the label reads "Билборд, Лайт-бокс".
    QString checkedNames() const {
        QStringList names;
        for (int r = 0; r < count(); ++r) {
            const bool offered = model()->flags(model()->index(r, 0)) & Qt::ItemIsEnabled;
            if (offered && itemData(r, Qt::CheckStateRole).toInt() == Qt::Checked) {
                names << itemText(r);
            }
        }
        return names.join(QStringLiteral(", "));
    }
};

// A catalogue reader over the module's main connection and the notes map query's connection; every
// caller here builds a new one for each use.
TCatalogData catalogData(TDataModule3& data) {
    return TCatalogData(data.ADOConnection1, data.QueryZametkaMap.connection());
}

} // namespace

TOutdoorAdverts::TOutdoorAdverts(QWidget& Page, TCatalogHost& Host, const TModuleSession& Session,
                                 TPlentor& Map, TFirmLists& Lists, QObject* parent)
    : QObject(parent)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages)
    , map_(Map)
    , lists_(Lists) {
    // The six items are appended in kind order, so the row of kind k is k - kFirstSiteKind (86 at
    // row 0, 91 at row 5); every item lookup in this file relies on that. The signals are
    // connected last, so setting the initial checks sends nothing.
    auto* page = new QVBoxLayout(&Page);
    page->setContentsMargins(3, 3, 3, 3);
    page->setSpacing(3);
    // The right panel is narrow: the box, the list's title and the list one under the other.
    auto* filter = new QVBoxLayout;
    filter->setSpacing(2);
    NR_showcheck = new QCheckBox(QStringLiteral("Отображать наружную рекламу"), &Page);
    NR_showcheck->setObjectName(QStringLiteral("NR_showcheck"));
    NR_showcheck->setChecked(true); // every site is on the map until the user says otherwise
    filter->addWidget(NR_showcheck);
    auto* shown = new QLabel(QStringLiteral("Отображаемая наружная реклама"), &Page);
    shown->setObjectName(QStringLiteral("Label_NRShown"));
    filter->addWidget(shown);
    NR_typecombo = new TCheckListCombo(&Page);
    NR_typecombo->setObjectName(QStringLiteral("NR_typecombo"));
    NR_types = new QStandardItemModel(NR_typecombo);
    for (const char* kind : {"Билборд", "Брендмауэр", "Лайт-бокс", "Призматрон", "Пилларс", "Сити-формат"}) {
        auto* item = new QStandardItem(QString::fromUtf8(kind));
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
        NR_types->appendRow(item);
    }
    NR_typecombo->setModel(NR_types);
    // The filter watches the popup view's viewport, where the view's mouse events arrive.
    NR_typecombo->view()->viewport()->installEventFilter(new TCheckOnClick(NR_typecombo, NR_types));
    filter->addWidget(NR_typecombo);
    page->addLayout(filter);

    NR_RichView = new TFirmListView(&Page);
    NR_RichView->setObjectName(QStringLiteral("NR_RichView"));
    NR_Table = new TFirmList(NR_RichView);
    NR_RichView->setList(NR_Table);
    page->addWidget(NR_RichView, 1);

    connect(NR_RichView, &TFirmListView::rowReleased, this, &TOutdoorAdverts::NR_RichViewRVMouseUp);
    connect(NR_RichView, &TFirmListView::linkActivated, this,
            [this](const TListLink& link) { NR_RichViewJump(link); });
    connect(NR_showcheck, &QCheckBox::toggled, this, &TOutdoorAdverts::NR_showcheckChange);
    connect(NR_types, &QStandardItemModel::itemChanged, this, &TOutdoorAdverts::NR_typecomboChange);
}

TOutdoorAdverts::~TOutdoorAdverts() = default;

// Empties the list and scrolls back to the top; the fresh fill and Clear both go through here.
void TOutdoorAdverts::startList() {
    NR_Table->StartList();
    NR_RichView->scrollToTop();
}

void TOutdoorAdverts::Clear() {
    startList();
}

// Reads one row per pair of advertising firm and address, because the join with baseAdress repeats
// a firm for each of its addresses. Ties on the name are broken by IDF, so a firm's rows stay
// together, and then by address rowid. Only the first character of Keywords is fetched, for the
// keywords mark. A failed query is reported, and both a failure and an empty result leave the
// current rows in place.
void TOutdoorAdverts::ShowAllNRInRV() {
    TDataModule3* data = session_.Data();
    if (!data) {
        return;
    }
    const TCatalogData catalogue = catalogData(*data);
    SqlQuery query(data->ADOConnection1);
    // Only the firm's columns are read, so its id is the firm's and never the address row's.
    query.setSql(QStringLiteral("SELECT ") + catalogue.firmListColumns(QStringLiteral("f")) +
                 QStringLiteral(", substr(f.Keywords, 1, 1) AS Keywords FROM baseAdress a "
                                "JOIN baseNR_firms n ON n.IDF = a.IDF JOIN baseFirm f ON f.IDF = n.IDF "
                                "ORDER BY f.Name COLLATE UNOCASE, f.IDF, a.rowid"));
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось составить список наружной рекламы"),
                                  query.errorString());
        return;
    }
    if (query.isEmpty()) {
        return;
    }
    startList();
    CreateSPFirm_NR(*NR_Table, query);
}

// The shared row options from lists_, with this page's marks switched on and its own colours off,
// then one row per record. The count line is the message followed by " 12 " for 12 rows, or " 0 "
// for none. No card is open after the fill, so OpenCardRow becomes -1.
void TOutdoorAdverts::CreateSPFirm_NR(TFirmList& Table, SqlQuery& Query) {
    TDataModule3* data = session_.Data();
    if (!data) {
        return;
    }
    const TCatalogData catalogue = catalogData(*data);
    std::optional<QSet<int>> described;
    TFirmRowOptions options = lists_.rowOptions(described, catalogue);
    options.OnePageMark = true;
    options.KeywordsMark = true;
    options.OwnDescriptionForEveryFirm = true;
    options.OwnColours = false;
    FillFirmList(Table, Query, options);
    const int count = Table.firmCount();
    host_.showFirmCount(lang_.value(u"am_firm_list") +
                        (count > 0 ? u' ' + QString::number(count) + u' ' : QStringLiteral(" 0 ")));
    Table.OpenCardRow = -1;
}

// Does nothing for a row that is not a firm row, or without data. A card that cannot be loaded is
// reported only when the reader holds an error text; otherwise the click just has no effect.
void TOutdoorAdverts::CreateFirm_NR(TFirmListView* /*View*/, TFirmList& Table, int Idf, int Row) {
    TDataModule3* data = session_.Data();
    if (!Table.isFirmRow(Row) || !data) {
        return;
    }
    const TCatalogData catalogue = catalogData(*data);
    const std::optional<TFirmCard> card = catalogue.loadCard(Idf, false);
    if (!card) {
        if (!catalogue.errorString().isEmpty()) {
            host_.reportDatabaseError(QStringLiteral("не удалось открыть карточку фирмы"),
                                      catalogue.errorString());
        }
        return;
    }
    const TOpenModule& module = session_.OpenModule;
    TCardOptions options;
    // False only for a region module, so with no module open, Kind None, the card is built as a
    // city card.
    options.CityModule = module.Kind != TModuleKind::Region;
    options.DirectorLine = module.Traits.DirectorLine;
    // The headings of this card are its own and stay as they are in every language.
    options.KindAct = QStringLiteral("Види дяльност:");
    options.Contact = QStringLiteral("Контактна інформація:");
    options.SetFlag = QStringLiteral("Поставити прапорцi над адресами");
    options.KeywordsTitle = QStringLiteral("Ключовi слова:");
    options.LeadLink =
        TListLink::other(kSitesTag, Idf, QStringLiteral("Показать рекламные объекты на карте"));
    // The card shows the stored text as it is: no cleaning of the extra info, no phone formatting,
    // web and mail not split.
    options.CleanDopInfo = false;
    options.FormatPhones = false;
    options.SplitWebAndMail = false;
    options.CourtAndDirector = false;
    TFirmCard shown = *card;
    shown.FirmCol.reset(); // marked firms take the list's highlight colour alone
    // The card goes under Row, with the colour CardColor derives from that row's own colour.
    Table.InsertCard(Row, BuildFirmCard(shown, options), CardColor(shown, Table.row(Row).Color));
}

void TOutdoorAdverts::NR_RichViewRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    // Row clicks use the shared release handling of lists_, given a callback that opens cards with
    // CreateFirm_NR on this list.
    lists_.ListRowReleased(*NR_Table, Row, Button, Shift,
                           [this](int Idf, int R) { CreateFirm_NR(NR_RichView, *NR_Table, Idf, R); });
}

void TOutdoorAdverts::NR_showcheckChange() {
    ApplyNRFilter();
}

// Runs for any change of an item, its check or otherwise; Retranslate, showKinds and NR_set_filter
// block the model's signals around their own changes.
void TOutdoorAdverts::NR_typecomboChange() {
    ApplyNRFilter();
}

bool TOutdoorAdverts::arrowKind(int Kind) {
    return Kind == MapKind::ArrowsA || Kind == MapKind::ArrowsB;
}

// A kind is offered only within 86 to 91, and not when the module has traffic arrows and the kind
// is an arrow kind; kind 92 or any kind outside the range is never offered, which also keeps the
// item lookups below within the six rows.
bool TOutdoorAdverts::KindOffered(int Kind) const {
    return Kind >= kFirstSiteKind && Kind <= kLastSiteKind && !(trafficArrows_ && arrowKind(Kind));
}

bool TOutdoorAdverts::ModuleOpened(bool TrafficArrows) {
    // Stored before Retranslate, which enables the items by it; hasFirms_ is reset first, so a
    // missing data module or a failed probe counts as no firms.
    trafficArrows_ = TrafficArrows;
    hasFirms_ = false;
    if (TDataModule3* data = session_.Data()) {
        // A module without the table has no advertising either.
        SqlQuery q(data->ADOConnection1);
        q.setSql(QStringLiteral("SELECT 1 FROM baseNR_firms LIMIT 1"));
        hasFirms_ = q.open() && !q.isEmpty();
    }
    Retranslate();
    return hasFirms_;
}

void TOutdoorAdverts::Retranslate() {
    // setEnabled and setToolTip make the model emit itemChanged, and the blocker keeps them from
    // running the filter. A disabled item keeps its check state and gets the arrows hint, from the
    // messages or the built-in text, as its tooltip; offered items get none.
    const QSignalBlocker quiet(NR_types);
    const QString arrows =
        lang_.valueOr(u"nr_arrows", QStringLiteral("В этом городе так на карте показаны стрелки направлений "
                                                   "движения: их включает кнопка «Направления движения»"));
    for (int kind = kFirstSiteKind; kind <= kLastSiteKind; ++kind) {
        QStandardItem* item = NR_types->item(kind - kFirstSiteKind);
        item->setEnabled(KindOffered(kind));
        item->setToolTip(KindOffered(kind) ? QString() : arrows);
    }
}

// Kinds that are not offered are skipped, and kinds not listed keep their checks, so a list of
// just 86 adds kind 86 without unchecking the others. Both blockers hold back the change signals,
// so the caller has to run ApplyNRFilter.
void TOutdoorAdverts::showKinds(const std::vector<int>& Kinds) {
    const QSignalBlocker quietBox(NR_showcheck);
    const QSignalBlocker quietTypes(NR_types);
    NR_showcheck->setChecked(true);
    for (const int kind : Kinds) {
        if (KindOffered(kind)) {
            NR_types->item(kind - kFirstSiteKind)->setCheckState(Qt::Checked);
        }
    }
}

// Off resets the controls quietly: the box on, offered kinds checked and the rest unchecked. On
// leaves them as they are. Either way the filter is applied once.
void TOutdoorAdverts::NR_set_filter(bool Flag) {
    if (!Flag) {
        const QSignalBlocker quietBox(NR_showcheck);
        const QSignalBlocker quietTypes(NR_types);
        NR_showcheck->setChecked(true);
        for (int kind = kFirstSiteKind; kind <= kLastSiteKind; ++kind) {
            NR_types->item(kind - kFirstSiteKind)
                ->setCheckState(KindOffered(kind) ? Qt::Checked : Qt::Unchecked);
        }
    }
    ApplyNRFilter();
}

// The combo follows the box in every module, and update repaints its label; the map is touched
// only when the module has advertising firms. Kinds not offered are skipped, so the arrow kinds
// stay under their own switch. A kind is visible only with the box on and its item checked, so the
// box off hides all six; one RedrawSoon covers every change.
void TOutdoorAdverts::ApplyNRFilter() {
    const bool shown = NR_showcheck->isChecked();
    NR_typecombo->setEnabled(shown);
    NR_typecombo->update();
    if (!hasFirms_) {
        return;
    }
    for (int kind = kFirstSiteKind; kind <= kLastSiteKind; ++kind) {
        if (KindOffered(kind)) {
            const QStandardItem* item = NR_types->item(kind - kFirstSiteKind);
            map_.SetKindVisible(kind, shown && item->checkState() == Qt::Checked);
        }
    }
    map_.RedrawSoon();
}
