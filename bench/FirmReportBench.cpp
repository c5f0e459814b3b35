// What the user waits for when printing a firm list of the large demo city from "Печать \ Отчет":
// the report of its largest list (10,000 firms) collected from the catalogue, every page of it
// laid out, and the preview of 1,000 firms until its pages are drawn.
#include "LargeCity.h"

#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/FirmReport.h"
#include "catalog/FirmReportLayout.h"
#include "catalog/FormPrewiev.h"
#include "catalog/FormPrintSp.h"
#include "catalog/FormQuickReport.h"
#include "platform/SqlQuery.h"

#include <QCoreApplication>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// The firm ids of the catalogue's first firms by name.
std::vector<int> firmIds(TDataModule3& data, int count) {
    SqlQuery q(data.ADOConnection1);
    q.setSql(QStringLiteral("SELECT IDF FROM baseFirm ORDER BY Name COLLATE UNOCASE LIMIT %1").arg(count));
    q.setForwardOnly(true);
    std::vector<int> ids;
    if (q.open()) {
        for (; !q.eof(); q.next()) {
            ids.push_back(q.fieldAt(0).asInteger());
        }
    }
    return ids;
}

void BM_ReportCollect10000(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    const std::vector<int> ids = firmIds(c->data, 10000);
    TReportData data;
    QString error;
    for (auto _ : state) {
        FirmReport::Collect(c->data.ADOConnection1, c->data.QueryZametkaMap.connection(), ids, data, error);
    }
    state.counters["firms"] = double(data.Firms.size());
}
BENCHMARK(BM_ReportCollect10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReportLayout10000(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TReportData data;
    QString error;
    FirmReport::Collect(c->data.ADOConnection1, c->data.QueryZametkaMap.connection(), firmIds(c->data, 10000),
                        data, error);
    TFormQuickReport& report = c->main.printDialog().report();
    const QSizeF area = FirmReport::PrintableArea(c->main.printDialog().preview().printer());
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = FirmReport::Layout(data, TReportOptions(), report.texts(), area).size();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_ReportLayout10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the dialog's button to the preview's pages drawn, the window closed again once it is up.
void BM_ReportPreview1000(benchmark::State& state) {
    LargeCity* c = largeCity(state);
    if (!c) {
        return;
    }
    TFirmLists& lists = c->main.FirmLists();
    std::vector<TFirmListRow> rows;
    for (const int id : firmIds(c->data, 1000)) {
        TFirmListRow row;
        row.FirmId = id;
        rows.push_back(row);
    }
    lists.CatalogTable->StartList();
    lists.CatalogTable->AppendRows(rows);
    TFormPrintSp& dialog = c->main.printDialog();
    dialog.setListChoice(0);
    int pages = 0;
    // The waiting window lets events through before the preview is up: the preview is closed
    // only once it shows.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, &dialog, [&] {
        TFormPrewiev& p = dialog.preview();
        if (p.isVisible()) {
            pages = p.QRPreview1->pageCount();
            p.ToolButton9->click();
        }
    });
    for (auto _ : state) {
        closer.start();
        dialog.Button_OtchetClick();
        closer.stop();
    }
    state.counters["pages"] = pages;
    lists.CatalogTable->StartList();
}
BENCHMARK(BM_ReportPreview1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
