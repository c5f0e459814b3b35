// What the user waits for in the rubric tree and with Back and Forward on the large demo city
// (about 3,000 rubrics and 50,000 firms): both trees rebuilt from the catalogue, one filter
// keystroke, a rubric of about 500 firms chosen to its list painted, and Back to a record of 10,000
// firms.
#include "LargeCity.h"

#include "app/MainFrame.h"
#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/RubricTree.h"
#include "catalog/RubricTreeBuild.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

namespace {

// The opened city with the rubric panel in front, or null with the benchmark skipped.
LargeCity* city(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    static bool panel = false;
    if (c && !panel) {
        c->main.frame().Button_CatalClick();
        QCoreApplication::processEvents();
        panel = true;
    }
    return c;
}

void paint(TFormMain& main) {
    main.FirmLists().RichView_Catalog->doItemsLayout();
    benchmark::DoNotOptimize(main.FirmLists().RichView_Catalog->viewport()->grab());
}

// The demo city has about a hundred rubrics; a city catalogue has thousands. With an argument the
// catalogue gets that many rubrics in all for the run (40 top rubrics with ten children and their
// children each), inside a transaction rolled back afterwards, so the module stays as it was.
class ExtraRubrics {
public:
    ExtraRubrics(TDataModule3& data, int total)
        : db_(data.ADOConnection1.database()) {
        if (total <= 0) {
            return;
        }
        db_.transaction();
        QSqlQuery q(db_);
        q.exec(QStringLiteral("SELECT count(*), max(IDV) FROM baseV"));
        q.next();
        int left = total - q.value(0).toInt();
        int id = q.value(1).toInt() + 1;
        q.prepare(QStringLiteral("INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (?, ?, ?, ?)"));
        const auto add = [&](const QString& name, int parent, int level) {
            q.addBindValue(id);
            q.addBindValue(name);
            q.addBindValue(parent);
            q.addBindValue(level);
            q.exec();
            --left;
            return id++;
        };
        static const QStringList kWords = {QStringLiteral("Ремонт"), QStringLiteral("Продажа"),
                                           QStringLiteral("Услуги"), QStringLiteral("Изготовление"),
                                           QStringLiteral("Аренда")};
        for (int top = 0; left > 0; ++top) {
            const int t = add(kWords[top % 5] + QStringLiteral(" группа ") + QString::number(top), 0, 0);
            for (int i = 0; i < 10 && left > 0; ++i) {
                const int m =
                    add(kWords[(top + i) % 5] + QStringLiteral(" раздел ") + QString::number(i), t, 1);
                for (int j = 0; j < 6 && left > 0; ++j) {
                    add(kWords[(i + j) % 5] + QStringLiteral(" вид ") + QString::number(j), m, 2);
                }
            }
        }
        active_ = true;
    }
    ~ExtraRubrics() {
        if (active_) {
            db_.rollback();
        }
    }
    ExtraRubrics(const ExtraRubrics&) = delete;
    ExtraRubrics& operator=(const ExtraRubrics&) = delete;

private:
    QSqlDatabase db_;
    bool active_ = false;
};

int nodeCount(const QTreeWidget& tree) {
    int nodes = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        ++nodes;
    }
    return nodes;
}

void BM_LoadSuperTree(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    const ExtraRubrics extra(c->data, int(state.range(0)));
    for (auto _ : state) {
        c->main.rubricTree().LoadSuperTree();
        benchmark::DoNotOptimize(c->main.TreeView1->viewport()->grab());
    }
    state.counters["rubrics"] = nodeCount(*c->main.TreeView1);
}
BENCHMARK(BM_LoadSuperTree)->Arg(0)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The fifth letter typed into the filter: the tree narrowed to its matches and shown.
void BM_FilterKeystroke(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    const ExtraRubrics extra(c->data, int(state.range(0)));
    c->main.rubricTree().LoadSuperTree();
    QComboBox& box = *c->main.frame().ComboBox_catalog;
    // A word many rubrics share, as a user looking for a kind of work types it.
    const QString name =
        state.range(0) > 0 ? QStringLiteral("Ремонтные") : c->main.TreeView1->topLevelItem(0)->text(0);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box.setEditText(name.left(4));
        state.ResumeTiming();
        box.setEditText(name.left(5 + (i++ % 2)));
        benchmark::DoNotOptimize(c->main.TreeView1->viewport()->grab());
    }
    state.counters["rubrics"] = nodeCount(*c->main.TreeView1);
    box.setEditText(QString());
}
BENCHMARK(BM_FilterKeystroke)->Arg(0)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The leaf whose count of firms is nearest 500.
QTreeWidgetItem* rubricOfAbout500(TFormMain& main) {
    SqlQuery q(main.Session.Data()->ADOConnection1);
    q.setSql(QStringLiteral("SELECT IDV FROM baseFV GROUP BY IDV ORDER BY abs(count(*) - 500) LIMIT 50"));
    q.open();
    for (; !q.eof(); q.next()) {
        const int id = q.fieldAt(0).asInteger();
        for (QTreeWidgetItemIterator it(main.TreeView1); *it; ++it) {
            if ((*it)->childCount() == 0 && RubricTree::RubricId(*it) == id) {
                return *it;
            }
        }
    }
    return nullptr;
}

void BM_ChooseRubricOf500(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    QTreeWidget& tree = *c->main.TreeView1;
    c->main.rubricTree().LoadSuperTree();
    QTreeWidgetItem* leaf = rubricOfAbout500(c->main);
    if (!leaf) {
        state.SkipWithError("no rubric of about 500 firms");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        tree.setCurrentItem(nullptr);
        state.ResumeTiming();
        tree.setCurrentItem(leaf);
        paint(c->main);
    }
    state.counters["firms"] = c->main.FirmLists().CatalogTable->count();
}
BENCHMARK(BM_ChooseRubricOf500)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BackToTenThousand(benchmark::State& state) {
    LargeCity* c = city(state);
    if (!c) {
        return;
    }
    TFormMain& main = c->main;
    TFirmLists& lists = main.FirmLists();
    SqlQuery q(main.Session.Data()->ADOConnection1);
    const TCatalogData data(main.Session.Data()->ADOConnection1,
                            main.Session.Data()->QueryZametkaMap.connection());
    q.setSql("SELECT " + data.firmListColumns("f") +
             " FROM baseFirm f WHERE length(f.Http) > 0 ORDER BY f.Name COLLATE UNOCASE LIMIT 10000");
    lists.StartList(*lists.CatalogTable, lists.RichView_Catalog);
    q.open();
    lists.CreateSPFirm(*lists.CatalogTable, q, nullptr, false);
    lists.CatalogHistory.RecordCatalogHistory(0, QStringLiteral("0"));
    // A short list after it, which Back leaves for the long one.
    q.setSql("SELECT " + data.firmListColumns("f") + " FROM baseFirm f LIMIT 3");
    lists.StartList(*lists.CatalogTable, lists.RichView_Catalog);
    q.open();
    lists.CreateSPFirm(*lists.CatalogTable, q, nullptr, false);
    lists.CatalogHistory.RecordCatalogHistory(0, QStringLiteral("0"));
    int rows = 0;
    for (auto _ : state) {
        main.Button_UndoClick();
        paint(main);
        state.PauseTiming();
        rows = lists.CatalogTable->count();
        main.Button_RedoClick();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BackToTenThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
