// Data sets: opening, the record cursor, fields by name, filter and locate.
#include "platform/SqlDataSet.h"

#include "platform/SqlConnection.h"
#include "platform/SqlFilter.h"
#include "platform/SqlFolding.h"

#include <QSqlError>
#include <QtDebug>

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
    current_ = record_;
    current_.clearValues();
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
    current_ = QSqlRecord();
    visible_.clear();
    parsedFilter_.reset();
    bof_ = eof_ = true;
    pos_ = phys_ = count_ = -1;
}

bool SqlDataSet::fetchPhysical(int row) {
    if (!query_ || row < 0) {
        return false;
    }
    // The query's cache makes a seek to the next row a plain fetch.
    const bool ok = forwardOnly_ ? row == phys_ + 1 && query_->next() : query_->seek(row);
    if (ok) {
        // Values only: building a whole record per row would look up every field's name again.
        for (int i = 0; i < current_.count(); ++i) {
            current_.setValue(i, query_->value(i));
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
    return SqlField(current_.value(i));
}

std::optional<SqlField> SqlDataSet::findField(QStringView name) const {
    const int i = record_.indexOf(name.toString());
    return i < 0 ? std::nullopt : std::optional<SqlField>(SqlField(current_.value(i)));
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
