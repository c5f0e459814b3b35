// One transaction on a connection: what runs between begin() and commit() is stored whole or not
// at all; leaving the scope without a commit rolls it back.
#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class SqlConnection;

class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool begin();
    bool commit();
    // Undoes everything since begin(); harmless when nothing is open.
    void rollback();
    // Why begin() or commit() failed.
    const QString& errorString() const { return error_; }

private:
    SqlConnection& connection_;
    bool open_ = false;
    QString error_;
};

// One statement with its named parameters.
struct SqlStatement {
    QString Sql;
    std::vector<std::pair<QString, QVariant>> Params;
};

// Runs the statements in order in one transaction: on any failure nothing of them stays, `error`
// says why and the result is false.
bool ExecInTransaction(SqlConnection& connection, const std::vector<SqlStatement>& statements,
                       QString& error);
