// Speed of the firm lists on a catalogue of 50,000 firms: listing 10,000 firms (query, rows and
// the view laid out and painted), opening a card, and the quick search from Enter to the list
// and the blinking map, by street and house and by two letters of a name. For comparison, the
// same 10,000 rows as one rich-text table laid out at once.
#include "CatalogBenchModule.h"

#include "app/DataModule.h"
#include "app/FormMain.h"
#include "catalog/CatalogData.h"
#include "catalog/FirmCardBuilder.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/ListIcons.h"
#include "catalog/MapFound.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/QuickSearchQueries.h"
#include "map/Plentor.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Fixture {
    Fixture() {
        data.ConnectDB(module.Path(), TModuleKind::City);
        view.resize(259, 620);
        view.setList(&list);
        view.show();
    }
    CatalogBench::Module module;
    TDataModule3 data;
    TCatalogData catalog{data.ADOConnection1, data.QueryZametkaMap.connection()};
    TFirmList list;
    TFirmListView view;
};

// Built on first use, torn down before the application ends.
std::unique_ptr<Fixture> theFixture;

Fixture& fixture() {
    if (!theFixture) {
        theFixture = std::make_unique<Fixture>();
    }
    return *theFixture;
}

TFirmRowOptions rowOptions(const TCatalogData& catalog, std::optional<QSet<int>>& own) {
    TFirmRowOptions o;
    o.HasOwnDescription = [&catalog, &own](int id) {
        if (!own) {
            own = catalog.ownDescriptionIds();
        }
        return own->contains(id);
    };
    return o;
}

// Lays the view out and paints what it shows, as the first paint after a list is built does.
void paint(TFirmListView& view) {
    view.doItemsLayout();
    benchmark::DoNotOptimize(view.viewport()->grab());
}

void BM_ListFirms10000(benchmark::State& state) {
    Fixture& f = fixture();
    int rows = 0;
    for (auto _ : state) {
        f.list.StartList();
        SqlQuery& q = f.data.Query_Firm;
        q.setSql("SELECT " + f.catalog.firmListColumns("f") +
                 " FROM baseFirm f WHERE f.IDF <= 10000 ORDER BY f.Name");
        q.open();
        std::optional<QSet<int>> own;
        FillFirmList(f.list, q, rowOptions(f.catalog, own));
        paint(f.view);
        rows = f.list.count();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ListFirms10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExpandCard(benchmark::State& state) {
    Fixture& f = fixture();
    f.list.StartList();
    SqlQuery& q = f.data.Query_Firm;
    q.setSql("SELECT " + f.catalog.firmListColumns("f") +
             " FROM baseFirm f WHERE f.IDF <= 10000 ORDER BY f.Name");
    q.open();
    std::optional<QSet<int>> own;
    FillFirmList(f.list, q, rowOptions(f.catalog, own));
    paint(f.view);
    const int row = 5;
    TCardOptions options;
    options.KindAct = "Виды деятельности";
    options.Contact = "Контакты:";
    options.SetFlag = "Поставить флажки на карте";
    options.KeywordsTitle = "Ключевые слова:";
    for (auto _ : state) {
        const auto card = f.catalog.loadCard(f.list.row(row).FirmId, false);
        f.list.InsertCard(row, BuildFirmCard(*card, options), CardColor(*card, f.list.row(row).Color));
        paint(f.view);
        state.PauseTiming();
        f.list.RemoveCard(row);
        paint(f.view);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpandCard)->Unit(benchmark::kMillisecond);

// The main window on the same catalogue, its map holding the houses of the first streets.
struct Window {
    Window() {
        DataModule3 = &fixture().data;
        form.ShowMessage = [](const QString&) {};
        form.OpenModule = TOpenModule::For(fixture().module.ProgramDir(), "Город", TModuleKind::City);
        CatalogBench::Module::fillMap(*form.Map, 40);
        form.resize(1024, 720);
        form.show();
        form.Panel_Right->show();
        form.Button_PoiskClick();
        FormMain = &form;
    }
    TFormMain form;
};

std::unique_ptr<Window> theWindow;

Window& window() {
    if (!theWindow) {
        theWindow = std::make_unique<Window>();
    }
    return *theWindow;
}

// Enter, the list laid out and painted.
void search(TFormMain& form) {
    form.Button_FINDClick();
    form.RichView_Catalog->doItemsLayout();
    benchmark::DoNotOptimize(form.RichView_Catalog->viewport()->grab());
}

void BM_QuickSearchStreetAndHouse(benchmark::State& state) {
    TFormMain& form = window().form;
    TQuickSearchPage& page = *form.QuickSearch;
    page.RadioB_adres->setChecked(true);
    int rows = 0;
    int house = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A different house each time, on the streets the map holds.
        page.Edit1->setText(CatalogBench::streetName(house % 40));
        page.Edit_poisk_dom->setText(QString::number(house % CatalogBench::kHousesPerStreet + 1));
        ++house;
        state.ResumeTiming();
        search(form);
        rows = form.CatalogTable->count();
    }
    state.counters["rows"] = rows;
    state.counters["blinking"] = double(FoundBlinkObjects(*form.Map).size());
}
BENCHMARK(BM_QuickSearchStreetAndHouse)->Unit(benchmark::kMillisecond);

void BM_QuickSearchNameTwoLetters(benchmark::State& state) {
    TFormMain& form = window().form;
    TQuickSearchPage& page = *form.QuickSearch;
    page.RadioB_name->setChecked(true);
    page.ComboBox_poisk_name->setEditText(QString::fromUtf8(state.range(0) == 0 ? "ро" : "ма"));
    int rows = 0;
    for (auto _ : state) {
        search(form);
        rows = form.CatalogTable->count();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_QuickSearchNameTwoLetters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The alternative not taken: every row a cell of one table in one document.
void BM_OneTextTable10000(benchmark::State& state) {
    Fixture& f = fixture();
    SqlQuery& q = f.data.Query_Firm;
    q.setSql("SELECT Name FROM baseFirm WHERE IDF <= 10000 ORDER BY Name");
    q.open();
    QStringList names;
    for (; !q.eof(); q.next()) {
        names << q.fieldAt(0).asString();
    }
    for (auto _ : state) {
        QTextDocument doc;
        doc.addResource(QTextDocument::ImageResource, QUrl("icon:6"), ListIcon(TListImage::Page));
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        QTextTable* table = cursor.insertTable(int(names.size()), 1);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (int r = 0; r < names.size(); ++r) {
            QTextCursor cell = table->cellAt(r, 0).firstCursorPosition();
            cell.insertImage("icon:6");
            cell.insertText(names[r], bold);
        }
        cursor.endEditBlock();
        doc.setTextWidth(259);
        benchmark::DoNotOptimize(doc.size());
        // Opening one card inserts a row and lays the table out again.
        table->insertRows(5, 1);
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_OneTextTable10000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FormMain = nullptr;
    DataModule3 = nullptr;
    theWindow.reset();
    theFixture.reset();
    return 0;
}
