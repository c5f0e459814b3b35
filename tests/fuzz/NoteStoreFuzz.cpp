// Fuzzing the note store's ids: the first byte puts the largest stored note id that far below the
// top of the id range, every further byte is an operation (a note or group added, an import of a
// few notes, a note deleted). After each, no id is below 1 or held twice, and an operation refused
// for want of ids wrote nothing. Seeded with the input that once made two notes share a wrapped id.
#include "FuzzSeeds.h"

#include "catalog/ModuleSchema.h"
#include "mapui/NoteStore.h"
#include "platform/SqlConnection.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray sourceFile(const char* name) {
    QFile f(QStringLiteral(QUELTO_SOURCE_DIR "/tests/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        std::abort();
    }
    return f.readAll();
}

qint64 number(SqlConnection& c, const QString& sql) {
    QSqlQuery q(c.database());
    if (!q.exec(sql) || !q.next()) {
        std::abort();
    }
    return q.value(0).toLongLong();
}

// No id below 1, none twice, in either table.
void checkIds(SqlConnection& c) {
    for (const char* table : {"Zametka", "Group_zametka"}) {
        const QString t = QLatin1String(table);
        if (number(c, QStringLiteral("SELECT count(*) FROM ") + t + QStringLiteral(" WHERE ID < 1")) != 0 ||
            number(c, QStringLiteral("SELECT count(DISTINCT ID) FROM ") + t) !=
                number(c, QStringLiteral("SELECT count(*) FROM ") + t)) {
            std::abort();
        }
    }
}

qint64 rows(SqlConnection& c) {
    return number(c, QStringLiteral("SELECT count(*) FROM Zametka")) +
           number(c, QStringLiteral("SELECT count(*) FROM Group_zametka"));
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {sourceFile("notestore-nextid-overflow.bin"), QByteArray("\x05\x00\x01\x02\x03\x00\x00", 7),
            QByteArray(1, char(200))};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.udb"));
    QFile::remove(path);
    QString error;
    SqlConnection connection;
    connection.setConnectionString(QStringLiteral("Data Source=") + path, path);
    if (!ModuleSchema::CreateDatabase(path, ModuleSchema::UserDdl(), {}, error) || !connection.open()) {
        std::abort();
    }
    const qint64 largest = TNoteStore::kLargestId - data[0];
    QSqlQuery q(connection.database());
    // A scratch database: nothing needs to reach the disk.
    q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    q.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    q.exec(QStringLiteral("INSERT INTO Group_zametka (ID, Name, Filter) VALUES (%1, 'г', 0)").arg(largest));
    q.exec(QStringLiteral("INSERT INTO Zametka (ID, ID_group, X, Y, Title) VALUES (%1, %1, 0, 0, 'з')")
               .arg(largest));
    TNoteStore store(&connection);
    for (std::size_t i = 1; i < size && i < 24; ++i) {
        const qint64 before = rows(connection);
        const int op = data[i] % 4;
        bool ok = true;
        if (op == 0) {
            TNote n;
            n.GroupId = int(largest);
            n.Title = QStringLiteral("н%1").arg(i);
            ok = store.insertNote(n);
        } else if (op == 1) {
            ok = store.addGroup(QStringLiteral("группа %1").arg(i)).has_value();
        } else if (op == 2) {
            std::vector<TNoteExchangeBlock> blocks(data[i] / 4 % 8 + 1);
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                blocks[b].GroupId = int(b % 3) + 1;
                blocks[b].GroupName = QStringLiteral("файл %1").arg(b % 3);
                blocks[b].Title = QString::number(b);
            }
            ok = store.importBlocks(blocks, data[i] % 8 == 2).Ok;
        } else {
            ok = store.deleteNote(int(number(connection, QStringLiteral("SELECT max(ID) FROM Zametka"))));
        }
        checkIds(connection);
        if (!ok && (store.failure() != TNoteFailure::IdsExhausted || rows(connection) != before)) {
            std::abort();
        }
    }
    return 0;
}
