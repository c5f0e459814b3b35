// The filter expression of a data set, parsed once and evaluated on each record.
#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class SqlFilter {
public:
    // Parses "Field op value [AND ...]" against the data set's fields; nullopt with `error` set
    // when the text is not such an expression or names a field the data set lacks.
    static std::optional<SqlFilter> parse(const QString& text, const QSqlRecord& fields, QString& error);

    bool matches(const QSqlRecord& values) const;

private:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };
    struct Condition {
        int field;
        Op op;
        QVariant value; // a QString or a double
    };
    std::vector<Condition> conditions_;
};
