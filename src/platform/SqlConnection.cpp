// Database connection: connection string, opening an existing SQLite file with our text folding.
#include "platform/SqlConnection.h"

#include "platform/SqlDataSet.h"
#include "platform/SqlFolding.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

SqlConnection::SqlConnection()
    : name_(QStringLiteral("quelto-%1").arg(quintptr(this), 0, 16)) {
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
}

SqlConnection::~SqlConnection() {
    close();
    // Data sets outliving their connection must not call back into it.
    for (SqlDataSet* d : dataSets_) {
        d->connectionGone();
    }
    QSqlDatabase::removeDatabase(name_);
}

void SqlConnection::setConnectionString(const QString& text) {
    if (text != connectionString_ || hasOwnDataSource_) {
        close();
        connectionString_ = text;
        dataSource_.clear();
        hasOwnDataSource_ = false;
    }
}

void SqlConnection::setConnectionString(const QString& text, const QString& dataSource) {
    if (text != connectionString_ || !hasOwnDataSource_ || dataSource != dataSource_) {
        close();
        connectionString_ = text;
        dataSource_ = dataSource;
        hasOwnDataSource_ = true;
    }
}

QString SqlConnection::connectionValue(const QString& connectionString, QStringView key) {
    for (QStringView part : QStringView(connectionString).split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0 && part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            return part.mid(eq + 1).trimmed().toString();
        }
    }
    return QString();
}

QSqlDatabase SqlConnection::database() const {
    return QSqlDatabase::database(name_, false);
}

bool SqlConnection::isOpen() const {
    return database().isOpen();
}

bool SqlConnection::open() {
    if (isOpen()) {
        return true;
    }
    const QString path = dataSource();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        error_ = QStringLiteral("Файл базы данных не найден: ") + path;
        return false;
    }
    QSqlDatabase db = database();
    db.setDatabaseName(info.absoluteFilePath());
    db.setConnectOptions(readOnly_ ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    if (!db.open()) {
        error_ = db.lastError().text();
        return false;
    }
    // SQLite reads the header only on the first statement: make a damaged file fail here.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !SqlFolding::install(db)) {
        error_ = QStringLiteral("Не удалось открыть базу данных ") + path + QStringLiteral(": ") +
                 probe.lastError().text();
        probe = QSqlQuery();
        db.close();
        return false;
    }
    // Module databases are read far more than written: mapping them saves copying every page a
    // search reads, and a larger cache keeps the pages of repeated searches.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = -32768"));
    // The searches' small working tables and sorts stay off the disk.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    error_.clear();
    return true;
}

void SqlConnection::close() {
    // A copy: closing a data set never adds or removes data sets, but stay safe.
    const std::vector<SqlDataSet*> sets = dataSets_;
    for (SqlDataSet* d : sets) {
        d->close();
    }
    QSqlDatabase db = database();
    if (db.isOpen()) {
        db.close();
    }
}

void SqlConnection::setReadOnly(bool readOnly) {
    if (readOnly != readOnly_) {
        close();
        readOnly_ = readOnly;
    }
}

QStringList SqlConnection::tableNames() const {
    return isOpen() ? database().tables(QSql::Tables) : QStringList();
}

bool SqlConnection::hasTable(QStringView name) const {
    const QStringList names = tableNames();
    return std::any_of(names.begin(), names.end(),
                       [name](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
}

void SqlConnection::attach(SqlDataSet* dataSet) {
    dataSets_.push_back(dataSet);
}

void SqlConnection::detach(SqlDataSet* dataSet) {
    std::erase(dataSets_, dataSet);
}
