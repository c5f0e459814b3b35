// A query data set: the caller sets its SQL text and named parameters, then opens it or runs it.
#pragma once

#include "platform/SqlDataSet.h"

#include <QVariant>

#include <utility>
#include <vector>

class SqlQuery : public SqlDataSet {
public:
    using SqlDataSet::SqlDataSet;

    const QString& sql() const { return sql_; }
    // Closes the query and forgets the parameters of the previous text.
    void setSql(const QString& text);

    // The value of the parameter ":name" of the text (names without regard to case).
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    // The parameter names of the text, in order of first use, without the colon.
    QStringList paramNames() const;

    // Runs a statement that returns no records.
    bool execSql();
    int rowsAffected() const { return rowsAffected_; }

protected:
    QString selectText() const override { return sql_; }
    void bindValues(QSqlQuery& query) const override;

private:
    // The placeholder names of the text as spelt, each spelling once.
    QStringList placeholders() const;

    QString sql_;
    std::vector<std::pair<QString, QVariant>> params_;
    int rowsAffected_ = 0;
};
