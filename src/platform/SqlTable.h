// A table data set: all records of one table in the order they were stored.
#pragma once

#include "platform/SqlDataSet.h"

class SqlTable : public SqlDataSet {
public:
    using SqlDataSet::SqlDataSet;

    const QString& tableName() const { return tableName_; }
    // Closes the table.
    void setTableName(const QString& name) {
        close();
        tableName_ = name;
    }

protected:
    QString selectText() const override {
        QString quoted = tableName_;
        quoted.replace(u'"', QStringLiteral("\"\""));
        return QStringLiteral("SELECT * FROM \"") + quoted + QStringLiteral("\" ORDER BY rowid");
    }

private:
    QString tableName_;
};
