// One field value of a data set's current record, read as the type the caller asks for.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class SqlField {
public:
    SqlField() = default;
    explicit SqlField(QVariant value)
        : value_(std::move(value)) {}

    const QVariant& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    // NULL reads as "", 0, false, an invalid date and no bytes.
    QString asString() const { return value_.toString(); }
    int asInteger() const { return value_.toInt(); }
    qint64 asLargeInt() const { return value_.toLongLong(); }
    double asFloat() const { return value_.toDouble(); }
    // Yes/no columns hold 0 and 1; any other number counts as true.
    bool asBoolean() const { return value_.toLongLong() != 0; }
    QByteArray asBytes() const { return value_.toByteArray(); }
    // Dates are stored as ISO text, "YYYY-MM-DD" with an optional time after a space or "T".
    QDateTime asDateTime() const {
        if (value_.typeId() == QMetaType::QDateTime) {
            return value_.toDateTime();
        }
        QString text = value_.toString().trimmed();
        if (text.size() > 10 && text[10] == u' ') {
            text[10] = u'T';
        }
        QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(text, Qt::ISODate);
            dt = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
        }
        return dt;
    }

private:
    QVariant value_;
};
