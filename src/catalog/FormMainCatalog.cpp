// The main window's firm lists: building the catalogue and favourites lists, opening and closing
// cards on a click, the ids of the list the user sees, and its Back/Forward records.
#include "app/FormMain.h"
#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/FirmCardBuilder.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/QuickSearchQueries.h"
#include "platform/ShellOpen.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

// A reader over the data module's main connection and the connection of its map-notes query.
// DataModule3 is used without a check, so it has to exist when this is called.
TCatalogData catalogData() {
    return TCatalogData(DataModule3->ADOConnection1, DataModule3->QueryZametkaMap.connection());
}

} // namespace

// Both lists get a view that starts hidden. A released row opens or closes a card, and a link goes
// to the list's jump handler. The quick search and the views are then put into their pages, and a
// view whose page is missing stays hidden.
void TFormMain::buildCatalog() {
    CatalogTable = new TFirmList(this);
    RichView_Catalog = new TFirmListView(this);
    RichView_Catalog->setObjectName(QStringLiteral("RichView_Catalog"));
    RichView_Catalog->setList(CatalogTable);
    RichView_Catalog->hide();
    IzbranTable = new TFirmList(this);
    RichView_Izbran = new TFirmListView(this);
    RichView_Izbran->setObjectName(QStringLiteral("RichView_Izbran"));
    RichView_Izbran->setList(IzbranTable);
    RichView_Izbran->hide();
    connect(RichView_Catalog, &TFirmListView::rowReleased, this, &TFormMain::RichView_CatalogRVMouseUp);
    connect(RichView_Catalog, &TFirmListView::linkActivated, this,
            [this](const TListLink& link) { RichView_CatalogJump(link); });
    connect(RichView_Izbran, &TFirmListView::rowReleased, this, &TFormMain::RichView_IzbranRVMouseUp);
    connect(RichView_Izbran, &TFirmListView::linkActivated, this,
            [this](const TListLink& link) { RichView_IzbranJump(link); });

    buildQuickSearch();

    // The frame's pages hold the search group and the lists.
    if (GroupBox_Poisk) {
        // An existing layout of the group box is reused; otherwise a vertical one is made for it.
        QLayout* layout =
            GroupBox_Poisk->layout() ? GroupBox_Poisk->layout() : new QVBoxLayout(GroupBox_Poisk);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(QuickSearch);
        QuickSearch->show();
    }
    // A null page leaves the view hidden. A page without a box layout gets a vertical one with
    // 3-pixel margins.
    const auto place = [](QWidget* page, QWidget* view) {
        if (!page) {
            return;
        }
        auto* layout = qobject_cast<QBoxLayout*>(page->layout());
        if (!layout) {
            layout = new QVBoxLayout(page);
            layout->setContentsMargins(3, 3, 3, 3);
        }
        // The list takes the room the page kept for it.
        if (layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem()) {
            delete layout->takeAt(layout->count() - 1);
        }
        layout->addWidget(view, 1);
        view->show();
    };
    place(Tab_catalogPoisk, RichView_Catalog);
    place(Tab_izbran, RichView_Izbran);
}

void TFormMain::buildQuickSearch() {
    QuickSearch = new TQuickSearchPage(this);
    QuickSearch->hide();
    // Any module kind other than Region counts as a city.
    QuickSearch->IsCityModule = [this] { return OpenModule.Kind != TModuleKind::Region; };
    // Street suggestions are empty without a data module. On a failed query the error is reported
    // and the streets gathered so far are returned.
    QuickSearch->StreetsLike = [this](const QString& text) {
        QStringList streets;
        if (!DataModule3) {
            return streets;
        }
        const TCatalogData data = catalogData();
        TQuickSearchQueries queries(data, DataModule3->ADOConnection1);
        if (!queries.streetsLike(text, streets)) {
            reportDatabaseError(queries.errorString());
        }
        return streets;
    };
    connect(QuickSearch, &TQuickSearchPage::findRequested, this, &TFormMain::Button_FINDClick);
}

// The list always starts with 0, so it is never empty even for an empty list, e.g. ids 5 and 9
// give "0, 5, 9".
QString TFormMain::CurrentListIds() const {
    QString ids = QStringLiteral("0");
    for (const int id : CurrentListIdValues()) {
        ids += QStringLiteral(", ") + QString::number(id);
    }
    return ids;
}

std::vector<int> TFormMain::CurrentListIdValues() const {
    // Empty before buildCatalog has created the catalogue list.
    return CatalogTable ? CatalogTable->firmIds() : std::vector<int>();
}

void TFormMain::setFirmCount(int Count) {
    if (StatusPane_KolvoFirm) {
        StatusPane_KolvoFirm->setText(LangMessages.value(u"am_firm_list") + u' ' + QString::number(Count));
    }
}

bool TFormMain::catalogPanelVisible() const {
    return Panel_catalog && Panel_catalog->isVisible();
}

void TFormMain::reportDatabaseError(const QString& Error) {
    ShowMessage(QStringLiteral("Ошибка при обращении к базе данных:\n") + Error);
}

void TFormMain::StartList(TFirmList& Table, TFirmListView* View) {
    Table.StartList();
    if (View) {
        View->scrollToTop();
    }
}

// Only scrolls the view back to the top; the table is not touched.
void TFormMain::FinishList(TFirmList& /*Table*/, TFirmListView* View) {
    if (View) {
        View->scrollToTop();
    }
}

// Turns the rows of Query_Firm, which the caller has already opened, into rows of Table.
// Highlighting needs both the flag and a text box, and its text comes from the box.
void TFormMain::CreateSPFirm(TFirmList& Table, QComboBox* TextBox, bool Highlight) {
    SqlQuery& query = DataModule3->Query_Firm;
    const TCatalogData data = catalogData();
    // The user database is read once per list, and only when a firm is marked.
    std::optional<QSet<int>> described;
    TFirmRowOptions options;
    options.Stripe1 = ListColor1;
    options.Stripe2 = ListColor2;
    options.Highlight = Highlight && TextBox;
    options.HighlightText = TextBox ? TextBox->currentText() : QString();
    // The firms that the current text finds only through synonyms. The row builder gets it by
    // pointer, which stays valid because FillFirmList runs within this call.
    const QSet<int> plain = options.Highlight ? FoundThroughSynonyms(SynonymSearch, SynonymNames,
                                                                     options.HighlightText, SynonymFirmIds)
                                              : QSet<int>();
    options.PlainNames = &plain;
    // On the first marked firm the ids with their own description are read once and then reused
    // for the rest of this list.
    options.HasOwnDescription = [&described, &data](int id) {
        if (!described) {
            described = data.ownDescriptionIds();
        }
        return described->contains(id);
    };
    // Kept for CreateFirm, which drops a card's FirmCol when the last fill did not find it.
    FirmColFound = FillFirmList(Table, query, options);
    // The count and the ids searched in belong to the catalogue list alone.
    if (&Table == CatalogTable) {
        setFirmCount(Table.firmCount());
    }
    // The rows were rebuilt, so no card row is known to be open.
    Table.OpenCardRow = -1;
}

void TFormMain::CreateFirm(TFirmListView* /*View*/, TFirmList& Table, int Idf, int Row) {
    // Only firm rows open a card. A card that does not load is reported only when the reader has
    // an error text; otherwise nothing happens.
    if (!Table.isFirmRow(Row) || !DataModule3) {
        return;
    }
    const TCatalogData data = catalogData();
    // Court data is asked for only when the module is a court-district city and the court table
    // exists.
    const std::optional<TFirmCard> card = data.loadCard(Idf, CourtDistrictCity && CourtTableExists);
    if (!card) {
        if (!data.errorString().isEmpty()) {
            reportDatabaseError(data.errorString());
        }
        return;
    }
    TCardOptions options;
    options.CityModule = OpenModule.Kind != TModuleKind::Region;
    options.ModuleName = OpenModule.Name;
    options.CourtDistrictCity = CourtDistrictCity;
    options.CourtTableExists = CourtTableExists;
    options.KindAct = LangMessages.value(u"kind_act");
    options.Contact = LangMessages.value(u"Contact");
    options.SetFlag = LangMessages.value(u"setflagUA");
    options.KeywordsTitle = LangMessages.value(u"keywords");
    TFirmCard shown = *card;
    if (!FirmColFound) {
        shown.FirmCol.reset();
    }
    // The card's colour comes from the firm and from the colour of the row it opens under.
    Table.InsertCard(Row, BuildFirmCard(shown, options), CardColor(shown, Table.row(Row).Color));
}

void TFormMain::listRowReleased(TFirmList& Table, TFirmListView* View, int Row, Qt::MouseButton Button,
                                Qt::KeyboardModifiers Shift) {
    if (!Table.validRow(Row)) {
        return;
    }
    Table.ClickedRow = Row;
    if (Button == Qt::RightButton) {
        // A right click keeps a firm row for the popup; any other row, such as a card, points to
        // the row before it.
        Table.PopupRow = Table.isFirmRow(Row) ? Row : Row - 1;
        return;
    }
    if (Button != Qt::LeftButton) {
        return;
    }
    // A left click on a row whose card is open closes that card.
    if (Table.cardOpen(Row)) {
        Table.RemoveCard(Row);
        Table.OpenCardRow = -1;
        return;
    }
    if (!Table.isFirmRow(Row)) {
        return; // a card's links act on their own
    }
    int r = Row;
    // With OneCard the card already open is closed first. If it lay above the clicked row, the
    // clicked firm moves up one, e.g. a card open at row 2 and a click on row 5 leaves the firm at
    // row 4.
    if (Appearance.OneCard && Table.OpenCardRow >= 0 && Table.RemoveCard(Table.OpenCardRow)) {
        if (Table.OpenCardRow < r) {
            --r;
        }
    }
    const int id = Table.row(r).FirmId;
    // Holding Ctrl skips the firm's page file, which opens only if it exists under TempDir's temp
    // folder.
    if (!(Shift & Qt::ControlModifier) && !TempDir.isEmpty()) {
        const QString page = TempDir + QStringLiteral("temp/") + QString::number(id) + QStringLiteral(".chm");
        if (QFile::exists(page)) {
            ShellOpen(QUrl::fromLocalFile(page));
        }
    }
    // Recorded before the card is built, so the next click knows which card to close.
    Table.OpenCardRow = r;
    CreateFirm(View, Table, id, r);
}

void TFormMain::RichView_CatalogRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    listRowReleased(*CatalogTable, RichView_Catalog, Row, Button, Shift);
}

void TFormMain::RichView_IzbranRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    listRowReleased(*IzbranTable, RichView_Izbran, Row, Button, Shift);
}

TUR* TFormMain::AddTUR(std::uint8_t Kind, const QString& Param) {
    // The record holds the ids of the catalogue list as it stands now, its kind and parameter,
    // linked to the current record.
    return History.Add(CurrentListIdValues(), Kind, Param, CurrentTUR);
}

void TFormMain::RecordCatalogHistory(std::uint8_t Kind, const QString& Param) {
    CurrentTUR = AddTUR(Kind, Param);
    // The first record only marks the history as started. From the second on, Back is enabled and
    // Forward disabled, since a new list ends any forward path.
    if (HistoryStarted) {
        if (Button_Undo) {
            Button_Undo->setEnabled(true);
        }
        if (Button_Redo) {
            Button_Redo->setEnabled(false);
        }
    }
    HistoryStarted = true;
}
