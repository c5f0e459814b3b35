// A database file opened by plain SQLite, with none of the program's collations or functions:
// what any sqlite3 shell sees of the files the program and its module builder write.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

class TPlainDatabase {
public:
    explicit TPlainDatabase(const QString& file)
        : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        db.open();
    }
    ~TPlainDatabase() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    TPlainDatabase(const TPlainDatabase&) = delete;
    TPlainDatabase& operator=(const TPlainDatabase&) = delete;

    bool exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(name_, false));
        return q.exec(sql);
    }

    // What PRAGMA integrity_check answers, its lines joined; "ok" for a sound file.
    static QString IntegrityCheck(const QString& file) {
        QString answer;
        {
            TPlainDatabase db(file);
            QSqlQuery q(QSqlDatabase::database(db.name_, false));
            if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                return q.lastError().text();
            }
            while (q.next()) {
                answer += (answer.isEmpty() ? QString() : QStringLiteral("\n")) + q.value(0).toString();
            }
        }
        return answer;
    }

private:
    QString name_;
};
