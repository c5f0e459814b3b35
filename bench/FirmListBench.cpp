// What the user waits for in the firm lists and the quick search on the large demo city (50,000
// firms): a list of 10,000 firms opened (query, rows, the view laid out and painted), a card
// opened, and the quick search from Enter to the list and the blinking map, by street and house
// and by two letters of a name. For comparison, the same 10,000 rows as one rich-text table laid
// out at once.
#include "LargeCity.h"

#include "app/MainFrame.h"
#include "catalog/CatalogData.h"
#include "catalog/FirmCardBuilder.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/FirmRowBuilder.h"
#include "catalog/MorfSearch.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "map/Plentor.h"
#include "platform/Pictograms.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// The opened city with the search page in front, or null with the benchmark skipped.
LargeCity* city(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    static bool searchPage = false;
    if (c && !searchPage) {
        c->main.frame().Button_PoiskClick();
        QCoreApplication::processEvents();
        searchPage = true;
    }
    return c;
}

TCatalogData catalog(TDataModule3& data) {
    return TCatalogData(data.ADOConnection1, data.QueryZametkaMap.connection());
}

// Lays the catalogue list out and paints what it shows, as the first paint after a search does.
void paint(TFormMain& main) {
    main.FirmLists().RichView_Catalog->doItemsLayout();
    benchmark::DoNotOptimize(main.FirmLists().RichView_Catalog->viewport()->grab());
}

// The firms with a web address, the longest list a user asks for in one go, cut to 10,000.
void listTenThousand(TFormMain& main) {
    SqlQuery q(main.Session.Data()->ADOConnection1);
    q.setSql("SELECT " + catalog(*main.Session.Data()).firmListColumns("f") +
             " FROM baseFirm f WHERE length(f.Http) > 0 ORDER BY f.Name COLLATE UNOCASE LIMIT 10000");
    main.FirmLists().StartList(*main.FirmLists().CatalogTable, main.FirmLists().RichView_Catalog);
    // As the program fills its lists: the records are read once, front to back, and not kept.
    q.setForwardOnly(true);
    q.open();
    q.setForwardOnly(false);
    main.FirmLists().CreateSPFirm(*main.FirmLists().CatalogTable, q, nullptr, false);
    main.FirmLists().FinishList(*main.FirmLists().CatalogTable, main.FirmLists().RichView_Catalog);
}

void BM_ListFirms10000(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    for (auto _ : state) {
        listTenThousand(c->main);
        paint(c->main);
    }
    state.counters["rows"] = c->main.FirmLists().CatalogTable->count();
}
BENCHMARK(BM_ListFirms10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExpandCard(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    TFormMain& main = c->main;
    listTenThousand(main);
    paint(main);
    int row = 0;
    for (auto _ : state) {
        main.RichView_CatalogRVMouseUp(row, Qt::LeftButton, Qt::ControlModifier);
        paint(main);
        state.PauseTiming();
        main.RichView_CatalogRVMouseUp(row, Qt::LeftButton, Qt::ControlModifier);
        row = (row + 7) % 500;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpandCard)->Unit(benchmark::kMillisecond);

// Enter, the list laid out and painted.
void search(TFormMain& main) {
    main.QuickSearch().Button_FINDClick();
    paint(main);
}

void BM_QuickSearchStreetAndHouse(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    TFormMain& main = c->main;
    // Addresses of firms, as users type them.
    std::vector<std::pair<QString, QString>> addresses;
    SqlQuery q(c->data.ADOConnection1);
    q.setSql("SELECT DISTINCT Ulica, Dom FROM baseAdress ORDER BY rowid LIMIT 200");
    q.open();
    for (; !q.eof(); q.next()) {
        addresses.emplace_back(q.fieldAt(0).asString(), q.fieldAt(1).asString());
    }
    TQuickSearchPage& page = *main.QuickSearch().QuickSearch;
    page.RadioB_adres->setChecked(true);
    std::size_t next = 0;
    double found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto& [street, house] = addresses[next++ % addresses.size()];
        page.Edit1->setText(street);
        page.Edit_poisk_dom->setText(house);
        state.ResumeTiming();
        search(main);
        // The map centred on the house, drawn as the user then sees it.
        benchmark::DoNotOptimize(main.Map->grab());
        found += main.Map->BlinkObjects().empty() ? 0 : 1;
    }
    state.counters["on map"] = found / double(state.iterations());
    state.counters["map objects"] = main.Map->ObjectCount();
}
BENCHMARK(BM_QuickSearchStreetAndHouse)->Unit(benchmark::kMillisecond);

void BM_QuickSearchNameTwoLetters(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    TFormMain& main = c->main;
    TQuickSearchPage& page = *main.QuickSearch().QuickSearch;
    page.RadioB_name->setChecked(true);
    page.ComboBox_poisk_name->setEditText(QString::fromUtf8(state.range(0) == 0 ? "ро" : "ан"));
    for (auto _ : state) {
        search(main);
    }
    state.counters["rows"] = main.FirmLists().CatalogTable->count();
}
BENCHMARK(BM_QuickSearchNameTwoLetters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The word search of the goods mode over the city's own firm texts: two words with AND and with
// OR, made of the words the most firms have (the longest lists to walk), as the user types them.
void BM_WordSearchTwoWords(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    SearchEngine& engine = *c->main.Session.WordSearch;
    std::map<int, std::pair<int, QString>> firmsOfForm; // form -> (firms, text)
    for (const TSearchDocument& d : engine.Documents()) {
        std::set<int> forms;
        for (const TSearchWord& w : d.Words) {
            if (forms.insert(w.Form).second) {
                auto& [firms, text] = firmsOfForm[w.Form];
                ++firms;
                text = engine.WordText(w);
            }
        }
    }
    std::vector<std::pair<int, QString>> common;
    for (const auto& [form, entry] : firmsOfForm) {
        common.push_back(entry);
    }
    std::sort(common.begin(), common.end(), std::greater<>());
    QStringList queries;
    for (std::size_t i = 0; i + 1 < std::min<std::size_t>(common.size(), 9); ++i) {
        queries << common[i].second + u' ' + common[i + 1].second;
    }
    if (queries.isEmpty()) {
        state.SkipWithError("no indexed words");
        return;
    }
    const QString op = state.range(0) == 0 ? QStringLiteral("AND") : QStringLiteral("OR");
    int i = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        engine.Search(queries[i++ % queries.size()], op);
        hits += engine.FoundCount();
    }
    state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
    state.counters["firms of the commonest word"] = common.front().first;
}
BENCHMARK(BM_WordSearchTwoWords)->Arg(0)->Arg(1)->ArgName("or")->Unit(benchmark::kMillisecond);

// The alternative not taken: every row a cell of one table in one document.
void BM_OneTextTable10000(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    SqlQuery q(c->data.ADOConnection1);
    q.setSql("SELECT Name FROM baseFirm WHERE length(Http) > 0 ORDER BY Name COLLATE UNOCASE LIMIT 10000");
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
    return runLargeCityBenchmarks(argc, argv);
}
