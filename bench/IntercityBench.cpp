// The intercity timetable pages on the demo region, opened by the loader in a shown main window:
// from the click on a page's toolbar button to its first list filled and the region's map painted
// in view. The first open of a page reads the region's map into the second map, so every
// iteration opens the region anew (untimed). Runs on a copy of the build's program folder.
#include "LargeCity.h"
#include "ModuleOpen.h"

#include "app/MainFrame.h"
#include "catalog/FirmListView.h"
#include "map/Plentor.h"
#include "mapui/IntercityBox.h"
#include "mapui/IntercityPage.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

const QString kRegion = QStringLiteral("Красноярский край");

// The first and the last place of the catalogue's first run of that kind.
std::pair<QString, QString> firstRunEnds(const QString& Catalogue, bool Bus) {
    std::pair<QString, QString> ends;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-runs"));
        db.setDatabaseName(Catalogue);
        QSqlQuery q(db);
        if (db.open() &&
            q.exec(Bus ? QStringLiteral("SELECT PunktOtpr, PunktNazn FROM baseMMarsh ORDER BY rowid")
                       : QStringLiteral("SELECT PunktOtpr, PunktNazn FROM basePoezd ORDER BY rowid")) &&
            q.next()) {
            ends = {q.value(0).toString(), q.value(1).toString()};
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-runs"));
    return ends;
}

void BM_TimetablePageFirstOpen(benchmark::State& state) {
    const bool bus = state.range(0) == 0;
    QTemporaryDir folder;
    const QString dir = folder.path() + u'/';
    if (!copyFolder(QStringLiteral(QUELTO_PROGRAM_DIR), folder.path())) {
        state.SkipWithError("the demo program folder could not be copied");
        return;
    }
    const auto [from, to] =
        firstRunEnds(dir + QStringLiteral("DataA/") + kRegion + QStringLiteral(".dat"), bus);
    TBenchModuleOpen opened(dir);
    TFormMain& main = opened.main;
    main.resize(1024, 720);
    main.show();
    TIntercityPage& page = bus ? main.busTimetable() : main.trainTimetable();
    QToolButton* button = bus ? main.Button_MTransport : main.Button_Poezd;
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!opened.open(kRegion, TModuleKind::Region)) {
            state.SkipWithError(opened.failure.toStdString().c_str());
            break;
        }
        page.FromBox->Edit->setText(from);
        page.ToBox->Edit->setText(to);
        page.DateTimePicker->setDate(QDate(2026, 12, 20)); // a Sunday
        state.ResumeTiming();
        button->click();
        page.Button_Find->click();
        benchmark::DoNotOptimize(main.Map2->grab());
        benchmark::DoNotOptimize(page.RichView->grab());
        listed = page.Rows.count();
    }
    state.counters["rows listed"] = listed;
    state.counters["map objects"] = main.Map2->ObjectCount();
}
BENCHMARK(BM_TimetablePageFirstOpen)
    ->ArgName("train")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    // The large city's runner: the offscreen application and the font stand-ins, no city opened.
    return runLargeCityBenchmarks(argc, argv);
}
