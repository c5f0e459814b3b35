// Data sets: opening, the record cursor, fields by name, filter and locate.
#include "platform/SqlDataSet.h"

#include "platform/SqlConnection.h"
#include "platform/SqlFilter.h"
#include "platform/SqlFolding.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>
#include <QtDebug>

#include <sqlite3.h>

#include <cstring>

namespace {

// A forward-only walk reads the rows after the first straight from SQLite: the query has stepped
// its statement to the first row, and each later row is one more step. The values are those the
// query would give, without converting every row into its cache first.
sqlite3_stmt* sqliteStatement(const QSqlQuery& query) {
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3_stmt*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

// As the SQLite driver of Qt reads a column: integers as 64 bits, texts as UTF-16, NULL as a null
// text.
QVariant columnValue(sqlite3_stmt* statement, int i) {
    switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, i));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, i)));
    }
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        // Valid UTF-8 decodes as SQLite's own conversion does, faster; SQLite replaces the two
        // noncharacters (lead byte 0xEF) and reads broken bytes its own way.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        const QByteArrayView utf8(bytes, sqlite3_column_bytes(statement, i));
        if (!utf8.isEmpty() && utf8.isValidUtf8() &&
            !std::memchr(utf8.data(), '\xEF', std::size_t(utf8.size()))) {
            return QVariant(QString::fromUtf8(utf8));
        }
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, i));
        return QVariant(QString(text, sqlite3_column_bytes16(statement, i) / qsizetype(sizeof(QChar))));
    }
    }
}

} // namespace

SqlDataSet::SqlDataSet(SqlConnection& connection)
    : connection_(&connection) {
    connection_->attach(this);
}

SqlDataSet::SqlDataSet() = default;

SqlDataSet::~SqlDataSet() {
    close();
    if (connection_) {
        connection_->detach(this);
    }
}

void SqlDataSet::setConnectionString(const QString& text) {
    useOwnConnection();
    own_->setConnectionString(text);
}

void SqlDataSet::setConnectionString(const QString& text, const QString& dataSource) {
    useOwnConnection();
    own_->setConnectionString(text, dataSource);
}

void SqlDataSet::useOwnConnection() {
    close();
    if (connection_) {
        connection_->detach(this);
        connection_ = nullptr;
    }
    own_ = std::make_unique<SqlConnection>();
    connection_ = own_.get();
    connection_->attach(this);
}

bool SqlDataSet::fail(const QString& message) {
    error_ = message;
    return false;
}

SqlConnection* SqlDataSet::openConnection() {
    if (!connection_) {
        fail(QStringLiteral("Нет соединения с базой данных"));
        return nullptr;
    }
    if (!connection_->open()) {
        fail(connection_->errorString());
        return nullptr;
    }
    return connection_;
}

bool SqlDataSet::open() {
    if (active_) {
        return true;
    }
    SqlConnection* conn = openConnection();
    if (!conn) {
        return false;
    }
    QSqlQuery q(conn->database());
    q.setForwardOnly(forwardOnly_);
    if (!q.prepare(selectText())) {
        return fail(q.lastError().text());
    }
    bindValues(q);
    if (!q.exec()) {
        return fail(q.lastError().text());
    }
    if (!q.isSelect()) {
        return fail(QStringLiteral("Запрос не возвращает записей"));
    }
    record_ = q.record();
    // Before any record is read a field holds a NULL of its own type.
    values_.clear();
    values_.reserve(std::size_t(record_.count()));
    for (int i = 0; i < record_.count(); ++i) {
        values_.emplace_back(record_.field(i).metaType());
    }
    query_ = std::move(q);
    count_ = -1;
    phys_ = -1;
    pos_ = -1;
    active_ = true;
    if (filterActive() && !applyFilter()) {
        close();
        return false;
    }
    error_.clear();
    first();
    return true;
}

void SqlDataSet::close() {
    query_.reset();
    active_ = false;
    record_ = QSqlRecord();
    values_.clear();
    visible_.clear();
    parsedFilter_.reset();
    bof_ = eof_ = true;
    pos_ = phys_ = count_ = -1;
}

bool SqlDataSet::fetchPhysical(int row) {
    if (!query_ || row < 0) {
        return false;
    }
    // The query keeps the walk it was opened for, whatever the data set was told since.
    if (query_->isForwardOnly() && phys_ >= 0 && row == phys_ + 1) {
        if (sqlite3_stmt* statement = sqliteStatement(*query_)) {
            // A statement that ran to its end is not stepped again: SQLite would start it anew.
            if (!sqlite3_stmt_busy(statement) || sqlite3_step(statement) != SQLITE_ROW) {
                return false; // the last record stays current
            }
            for (std::size_t i = 0; i < values_.size(); ++i) {
                values_[i] = columnValue(statement, int(i));
            }
            phys_ = row;
            return true;
        }
    }
    // The query's cache makes a seek to the next row a plain fetch.
    const bool ok = forwardOnly_ ? row == phys_ + 1 && query_->next() : query_->seek(row);
    if (ok) {
        // Values only, kept apart from the query: a record of fields would copy every field's name
        // and type with each value, and the current record outlives a move past the end.
        for (std::size_t i = 0; i < values_.size(); ++i) {
            values_[i] = query_->value(int(i));
        }
        phys_ = row;
    } else if (!forwardOnly_ && phys_ >= 0) {
        // A failed move leaves the query after its last row; stay on the current record.
        query_->seek(phys_);
    }
    return ok;
}

bool SqlDataSet::moveTo(int logical) {
    if (!active_ || logical < 0) {
        return false;
    }
    if (filterActive() && logical >= int(visible_.size())) {
        return false;
    }
    if (!fetchPhysical(physical(logical))) {
        return false;
    }
    pos_ = logical;
    return true;
}

void SqlDataSet::first() {
    if (!active_) {
        return;
    }
    const bool ok = (pos_ == 0 && phys_ >= 0) || moveTo(0);
    bof_ = true;
    eof_ = !ok;
}

void SqlDataSet::next() {
    if (!active_) {
        return;
    }
    if (moveTo(pos_ + 1)) {
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void SqlDataSet::prior() {
    if (!active_) {
        return;
    }
    if (pos_ > 0 && moveTo(pos_ - 1)) {
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void SqlDataSet::last() {
    const int n = recordCount();
    if (n > 0 && moveTo(n - 1)) {
        bof_ = n == 1;
    }
    eof_ = true;
}

void SqlDataSet::setRecNo(int n) {
    if (n >= 1 && n <= recordCount() && moveTo(n - 1)) {
        bof_ = n == 1;
        eof_ = false;
    }
}

int SqlDataSet::recordCount() {
    if (!active_) {
        return 0;
    }
    if (filterActive()) {
        return int(visible_.size());
    }
    if (forwardOnly_) {
        return -1;
    }
    if (count_ < 0) {
        count_ = query_->last() ? query_->at() + 1 : 0;
        if (phys_ >= 0) {
            query_->seek(phys_);
        }
    }
    return count_;
}

SqlField SqlDataSet::fieldByName(QStringView name) const {
    const int i = record_.indexOf(name.toString());
    if (i < 0) {
        qWarning() << "field not found:" << name;
        return SqlField();
    }
    return SqlField(valueAt(i));
}

std::optional<SqlField> SqlDataSet::findField(QStringView name) const {
    const int i = record_.indexOf(name.toString());
    return i < 0 ? std::nullopt : std::optional<SqlField>(SqlField(valueAt(i)));
}

QStringList SqlDataSet::fieldNames() const {
    QStringList names;
    for (int i = 0; i < record_.count(); ++i) {
        names.append(record_.fieldName(i));
    }
    return names;
}

bool SqlDataSet::applyFilter() {
    visible_.clear();
    parsedFilter_.reset();
    if (forwardOnly_) {
        return fail(QStringLiteral("Фильтр требует набора с возвратом"));
    }
    QString error;
    auto parsed = SqlFilter::parse(filter_, record_, error);
    if (!parsed) {
        return fail(error);
    }
    parsedFilter_ = std::make_unique<SqlFilter>(std::move(*parsed));
    int row = 0;
    for (; query_->seek(row); ++row) {
        if (parsedFilter_->matches(query_->record())) {
            visible_.push_back(row);
        }
    }
    count_ = row;
    phys_ = -1;
    pos_ = -1;
    return true;
}

bool SqlDataSet::setFilter(const QString& text) {
    filter_ = text;
    if (!active_) {
        return true;
    }
    if (filterActive()) {
        if (!applyFilter()) {
            close();
            return false;
        }
    } else {
        visible_.clear();
        parsedFilter_.reset();
        pos_ = phys_ = -1;
    }
    first();
    return true;
}

bool SqlDataSet::setFiltered(bool on) {
    if (on == filtered_) {
        return true;
    }
    filtered_ = on;
    return setFilter(filter_);
}

bool SqlDataSet::locate(QStringView field, const QVariant& value, int options) {
    const int f = record_.indexOf(field.toString());
    if (!active_ || forwardOnly_ || f < 0) {
        return false;
    }
    const bool text = value.typeId() == QMetaType::QString;
    const QString wanted = value.toString();
    auto matches = [&](const QVariant& v) {
        if (v.isNull() || value.isNull()) {
            return v.isNull() && value.isNull();
        }
        if (!text) {
            return v == value || v.toString() == wanted;
        }
        const QString have = v.toString();
        if (options & PartialKey) {
            const QString head = have.left(wanted.size());
            return options & CaseInsensitive ? SqlFolding::compare(head, wanted) == 0 : head == wanted;
        }
        return options & CaseInsensitive ? SqlFolding::compare(have, wanted) == 0 : have == wanted;
    };
    const int n = recordCount();
    for (int i = 0; i < n; ++i) {
        if (query_->seek(physical(i)) && matches(query_->value(f))) {
            if (moveTo(i)) {
                bof_ = i == 0;
                eof_ = false;
                return true;
            }
        }
    }
    if (phys_ >= 0) {
        query_->seek(phys_);
    }
    return false;
}
