// Speed of the firm lists on a catalogue of 50,000 firms: listing 10,000 firms (query, rows and
// the view laid out and painted), opening a card, and the name search with two letters. For
// comparison, the same 10,000 rows as one rich-text table laid out at once.
#include "CatalogBenchModule.h"

#include "app/DataModule.h"
#include "catalog/CatalogData.h"
#include "catalog/FirmCardBuilder.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/ListIcons.h"
#include "catalog/QuickSearchQueries.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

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

Fixture& fixture() {
    static Fixture f;
    return f;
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

void BM_NameSearchTwoLetters(benchmark::State& state) {
    Fixture& f = fixture();
    TQuickSearchQueries search(f.catalog, f.data.ADOConnection1);
    int rows = 0;
    for (auto _ : state) {
        f.list.StartList();
        SqlQuery& q = f.data.Query_Firm;
        search.prepareName(q, QString::fromUtf8("ро"), false, std::nullopt);
        q.open();
        std::optional<QSet<int>> own;
        TFirmRowOptions o = rowOptions(f.catalog, own);
        o.Highlight = true;
        o.HighlightText = QString::fromUtf8("ро");
        FillFirmList(f.list, q, o);
        paint(f.view);
        rows = f.list.count();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_NameSearchTwoLetters)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    return 0;
}
