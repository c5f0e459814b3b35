// A transaction on the connection's database, rolled back unless committed.
#include "platform/SqlTransaction.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QSqlError>

// SqlTransaction wraps the transaction calls of the connection's QSqlDatabase, and open_ records
// whether begin() succeeded, so commit() and rollback() act only then. The destructor rolls back
// whatever was not committed. ExecInTransaction() runs the statements through one reused SqlQuery
// inside such a transaction and returns at the first failure, leaving the destructor to undo the
// earlier statements.
SqlTransaction::SqlTransaction(SqlConnection& connection)
    : connection_(connection) {}

SqlTransaction::~SqlTransaction() {
    rollback();
}

bool SqlTransaction::begin() {
    QSqlDatabase db = connection_.database();
    open_ = db.isOpen() && db.transaction();
    if (!open_) {
        // A closed database gives a fixed message, since lastError() would not describe it.
        error_ = db.isOpen() ? db.lastError().text() : QStringLiteral("база данных не открыта");
    }
    return open_;
}

bool SqlTransaction::commit() {
    if (!open_) {
        return false;
    }
    QSqlDatabase db = connection_.database();
    if (!db.commit()) {
        error_ = db.lastError().text();
        // Rolls back at once after a failed commit and clears open_, so the destructor then does
        // nothing.
        rollback();
        return false;
    }
    open_ = false;
    return true;
}

void SqlTransaction::rollback() {
    if (open_) {
        connection_.database().rollback();
        open_ = false;
    }
}

bool ExecInTransaction(SqlConnection& connection, const std::vector<SqlStatement>& statements,
                       QString& error) {
    error.clear();
    SqlTransaction transaction(connection);
    if (!transaction.begin()) {
        error = transaction.errorString();
        return false;
    }
    SqlQuery q(connection);
    for (const SqlStatement& statement : statements) {
        // setSql() clears the previous statement's parameters, so each statement binds only its
        // own; unset ones bind NULL.
        q.setSql(statement.Sql);
        for (const auto& [name, value] : statement.Params) {
            q.setParam(name, value);
        }
        if (!q.execSql()) {
            error = q.errorString();
            // Returning leaves the transaction open, and the destructor rolls it back.
            return false;
        }
    }
    if (!transaction.commit()) {
        error = transaction.errorString();
        return false;
    }
    return true;
}
