// One transaction on a connection: what runs between begin() and commit() is stored whole or not
// at all; leaving the scope without a commit rolls it back.
#pragma once

#include <QString>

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
