// The default demo, written once into a temporary program folder for all tests of this folder,
// with the planned content beside it and helpers that read the files back with the program's
// own readers.
#pragma once

#include "DemoModel.h"

#include "map/PlentorCore.h"
#include "platform/SqlConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>
#include <vector>

struct BuiltDemo {
    QTemporaryDir Dir;
    Demo::Options Options;
    Demo::Module City;
    Demo::Module Region;
    QString Error; // empty when the demo was written

    QString programDir() const { return Dir.path() + u'/'; }
    QString modulePath(const Demo::Module& m) const {
        return programDir() + QStringLiteral("DataA/") + m.Map.Name;
    }
};

// Built at the first call; the day is fixed so that dates are known.
const BuiltDemo& builtDemo();

// The map of a module file, read back through decipher, unzip and the map reader; null when any
// step fails (the test then says which).
std::unique_ptr<TPlentorCore> readMap(const QString& qemPath, QString& error);

// An open connection to a database file of the demo.
std::unique_ptr<SqlConnection> openDatabase(const QString& path);

// The values of the first column of a query, as text.
QStringList column(SqlConnection& db, const QString& sql);
int countOf(SqlConnection& db, const QString& sql);
