// Building the shared demo and reading its files back.
#include "DemoFixture.h"

#include "DemoModuleWriter.h"
#include "DemoPlanner.h"

#include "app/AppSettings.h"
#include "app/ModuleFiles.h"

// Built once on first call and shared by every test: a fixed Today keeps the demo's dates
// reproducible, and a failed write that gave no message still leaves a non-empty Error.
const BuiltDemo& builtDemo() {
    static const std::unique_ptr<BuiltDemo> demo = [] {
        auto d = std::make_unique<BuiltDemo>();
        d->Options.Today = QDate(2024, 5, 15);
        d->City = Demo::cityModule(d->Options);
        d->Region = Demo::regionModule(d->Options);
        if (!Demo::writeDemo(d->programDir(), d->Options, d->Error) && d->Error.isEmpty()) {
            d->Error = QStringLiteral("failed");
        }
        return d;
    }();
    return *demo;
}

// Each of the three steps, deciphering within the module size limit, taking the map entry out of
// the archive and loading it, sets error and returns null on failure; a map read only in part
// counts as a failure.
std::unique_ptr<TPlentorCore> readMap(const QString& qemPath, QString& error) {
    const auto archive =
        ReadEncipheredFile(qemPath, AppSettings::kModuleFilePhrase, AppSettings::kMaxModuleFileSize);
    if (!archive) {
        error = QStringLiteral("cannot decipher ") + qemPath;
        return nullptr;
    }
    const auto mapFile = UnZipMapStream(*archive);
    if (!mapFile) {
        error = QStringLiteral("no map entry in ") + qemPath;
        return nullptr;
    }
    auto map = std::make_unique<TPlentorCore>();
    const TMapLoadResult loaded = map->LoadFromStream(QByteArrayView(*mapFile));
    if (!loaded.ok()) {
        error = QStringLiteral("map not read in full: ") + loaded.Error;
        return nullptr;
    }
    return map;
}

std::unique_ptr<SqlConnection> openDatabase(const QString& path) {
    auto db = std::make_unique<SqlConnection>();
    db->setConnectionString(QStringLiteral("Data Source=") + path + u';');
    return db->open() ? std::move(db) : nullptr;
}

// A failed query gives one entry that starts with #error and holds the SQL, rather than an empty
// list.
QStringList column(SqlConnection& db, const QString& sql) {
    QSqlQuery q(db.database());
    QStringList out;
    if (!q.exec(sql)) {
        out << QStringLiteral("#error ") + sql;
        return out;
    }
    while (q.next()) {
        out << q.value(0).toString();
    }
    return out;
}

// -1 unless the query gives exactly one row.
int countOf(SqlConnection& db, const QString& sql) {
    const QStringList v = column(db, sql);
    return v.size() == 1 ? v.front().toInt() : -1;
}
