// What the user waits for at every filter click, save and delete of the notes page on the large
// demo city: 1,000 notes of 20 groups put on the map again (the old note objects taken off, the new
// ones put on, their ids written).
#include "LargeCity.h"

#include "mapui/NotesPage.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QSqlDatabase>

#include <benchmark/benchmark.h>

namespace {

// Writes 20 groups and 1,000 notes with ids just above the current maxima in one committed
// transaction, puts them on the map once, then times each further call of AddZametkaMapInMap,
// which takes the previous note objects off and puts the new ones on. Afterwards every row from
// the first new ids up is deleted and the map is laid out again. All helpers share the connection
// of the notes map query.
constexpr int kGroups = 20;
constexpr int kNotes = 1000;

// Returns 0 when the query does not open or yields no row, so the first new id is then 1.
int maxId(SqlConnection& c, const char* table) {
    SqlQuery q(c);
    q.setSql(QStringLiteral("SELECT max(ID) FROM ") + QLatin1String(table));
    return q.open() && !q.eof() ? q.fieldAt(0).asInteger() : 0;
}

// Values bind to parameters in the order paramNames lists them; a missing value binds as an
// invalid QVariant.
bool run(SqlConnection& c, const QString& sql, const QVariantList& values) {
    SqlQuery q(c);
    q.setSql(sql);
    const QStringList names = q.paramNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        q.setParam(names[i], values.value(i));
    }
    return q.execSql();
}

// The notes spread over the middle of the city; every fifth one a scalable picture.
bool addNotes(LargeCity& city, int firstGroup, int firstNote) {
    SqlConnection& c = *city.data.QueryZametkaMap.connection();
    const TMapExtent& e = city.main.Map->MapExtent();
    c.database().transaction();
    bool ok = true;
    for (int g = 0; g < kGroups; ++g) {
        // After the first failed insert the rest are skipped, yet the transaction is still
        // committed below.
        ok = ok && run(c, QStringLiteral("INSERT INTO Group_zametka (ID, Name, Filter) VALUES (:a, :b, 0)"),
                       {firstGroup + g, QStringLiteral("Замеры %1").arg(g)});
    }
    for (int n = 0; n < kNotes; ++n) {
        // Forty notes per row over 25 rows: n = 41 gives x at 2/42 of the width and y at 2/27 of
        // the height, keeping every note off the edges.
        const int x = int(e.MinX + (e.MaxX - e.MinX) * float(n % 40 + 1) / 42);
        const int y = int(e.MinY + (e.MaxY - e.MinY) * float(n / 40 + 1) / 27);
        ok = ok &&
             run(c,
                 QStringLiteral("INSERT INTO Zametka (ID, ID_group, ID_object, X, Y, Title, Text, Image, "
                                "Scale) VALUES (:a, :b, 0, :c, :d, :e, '', :f, :g)"),
                 {firstNote + n, firstGroup + n % kGroups, x, y, QStringLiteral("Заметка %1").arg(n),
                  QStringLiteral("ZAM%1.BMP").arg(n % 27 + 1), n % 5 == 0 ? 1 : 0});
    }
    c.database().commit();
    return ok;
}

void removeNotes(LargeCity& city, int firstGroup, int firstNote) {
    SqlConnection& c = *city.data.QueryZametkaMap.connection();
    // Deleting by id from the first new one up also removes any row added later with a higher id.
    run(c, QStringLiteral("DELETE FROM Zametka WHERE ID >= :a"), {firstNote});
    run(c, QStringLiteral("DELETE FROM Group_zametka WHERE ID >= :a"), {firstGroup});
    city.main.notesPage().AddZametkaMapInMap();
}

void BM_AddZametkaMapInMap(benchmark::State& state) {
    LargeCity* city = largeCity(state, QSize(1920, 1080));
    if (!city) {
        return;
    }
    SqlConnection& c = *city->data.QueryZametkaMap.connection();
    const int firstGroup = maxId(c, "Group_zametka") + 1;
    const int firstNote = maxId(c, "Zametka") + 1;
    if (!addNotes(*city, firstGroup, firstNote)) {
        state.SkipWithError("the notes could not be written");
        return;
    }
    // Called once before the loop so each timed call replaces note objects already on the map.
    city->main.notesPage().AddZametkaMapInMap();
    for (auto _ : state) {
        city->main.notesPage().AddZametkaMapInMap();
    }
    removeNotes(*city, firstGroup, firstNote);
}
BENCHMARK(BM_AddZametkaMapInMap)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
