// What the user's notes add to opening a module from the module menu: the demo city opened by the
// loader with no notes and with 20,000 notes in 20 groups that the open puts on the map; the
// difference is what the notes cost the user at every open. Runs on a copy of the build's program
// folder.
#include "LargeCity.h"
#include "ModuleOpen.h"

#include "map/Plentor.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kCity = QStringLiteral("Красноярск");

// The module's notes replaced by `Count` notes over the middle of its map, every fifth one a
// scalable picture.
bool writeNotes(const QString& UserDatabase, int Count) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-notes"));
        db.setDatabaseName(UserDatabase);
        ok = db.open() && db.transaction();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("DELETE FROM Zametka")) &&
             q.exec(QStringLiteral("DELETE FROM Group_zametka"));
        // A module written by another tool: no index of ours.
        ok = ok && q.exec(QStringLiteral("DROP INDEX IF EXISTS ix_Zametka_ID"));
        for (int g = 1; ok && g <= 20; ++g) {
            ok = q.exec(
                QStringLiteral("INSERT INTO Group_zametka (ID, Name, Filter) VALUES (%1, 'Группа %1', 0)")
                    .arg(g));
        }
        ok = ok && q.prepare(QStringLiteral(
                       "INSERT INTO Zametka (ID, ID_group, ID_object, X, Y, Title, Text, Image, "
                       "Scale) VALUES (?, ?, 0, ?, ?, ?, '', ?, ?)"));
        for (int n = 1; ok && n <= Count; ++n) {
            for (const QVariant& v :
                 {QVariant(n), QVariant(n % 20 + 1), QVariant(1000 + (n % 200) * 40),
                  QVariant(1000 + (n / 200) * 40), QVariant(QStringLiteral("Заметка %1").arg(n)),
                  QVariant(QStringLiteral("ZAM%1.BMP").arg(n % 27 + 1)), QVariant(n % 5 == 0 ? 1 : 0)}) {
                q.addBindValue(v);
            }
            ok = q.exec();
        }
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-notes"));
    return ok;
}

void BM_OpenModuleWithNotes(benchmark::State& state) {
    QTemporaryDir folder;
    const QString dir = folder.path() + u'/';
    if (!copyFolder(QStringLiteral(QUELTO_PROGRAM_DIR), folder.path()) ||
        !writeNotes(dir + QStringLiteral("DataA/") + kCity + QStringLiteral(".udb"), int(state.range(0)))) {
        state.SkipWithError("the demo program folder could not be copied with its notes");
        return;
    }
    TBenchModuleOpen opened(dir);
    const auto open = [&] { return opened.open(kCity); };
    const QString& failure = opened.failure;
    const TFormMain& main = opened.main;
    // The first open keeps the word index; the ones measured read it back, as a user's do.
    if (!open()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        if (!open()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    int placed = 0;
    for (int i = 0; i < main.Map->ObjectCount(); ++i) {
        placed += main.Map->Objects()[std::size_t(i)].Kind == 65 ? 1 : 0;
    }
    state.counters["notes on the map"] = placed;
}
BENCHMARK(BM_OpenModuleWithNotes)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The large city's runner: the offscreen application and the font stand-ins, no city opened.
    return runLargeCityBenchmarks(argc, argv);
}
