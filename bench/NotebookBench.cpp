// What the user waits for from the business notebook of the large demo city (40 theatres of 200
// performances, 1,000 events, 400 holidays, a year of name days): every page built, as the module
// load and a language switch build them, and the day view after a day is chosen.
// The city is written by: cmake --build <build> --target quelto_demo_large
#include "LargeCity.h"

#include "catalog/FormAfisha.h"
#include "catalog/NotebookData.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTabWidget>
#include <QTextBrowser>

#include <benchmark/benchmark.h>

namespace {

void BM_LoadAfisha(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TFormAfisha& notebook = c->main.notebook();
    for (auto _ : state) {
        notebook.LoadAfisha();
    }
    state.counters["theatres"] = double(notebook.theatrePages().size());
    state.counters["rows"] = double(notebook.RichView_M->document()->blockCount());
}
BENCHMARK(BM_LoadAfisha)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_InsertDay(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TFormAfisha& notebook = c->main.notebook();
    int day = 0;
    for (auto _ : state) {
        // Days of the whole period the notebook covers, one after the other.
        notebook.PlannerCalendar1->setSelectedDate(QDate::currentDate().addDays(day++ % 200 - 30));
    }
    state.counters["entries"] = double(notebook.RichView2->document()->blockCount());
}
BENCHMARK(BM_InsertDay)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
