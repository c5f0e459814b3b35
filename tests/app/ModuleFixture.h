// A program folder in a temporary directory with module databases made from the schema.
#pragma once

#include "catalog/ModuleSchema.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ModuleFixture {
public:
    QString ProgramDir() const { return dir_.path() + u'/'; }
    QString ModulePath(const QString& name) const { return ProgramDir() + QStringLiteral("DataA/") + name; }

    // The catalogue and the user database of a module, without the tables in `omit`.
    void MakeModule(const QString& name, const QStringList& omit = {}) {
        ASSERT_TRUE(QDir().mkpath(ProgramDir() + QStringLiteral("DataA")));
        QString error;
        ASSERT_TRUE(ModuleSchema::CreateDatabase(ModulePath(name) + ".dat", ModuleSchema::CatalogueDdl(),
                                                 omit, error))
            << error.toStdString();
        ASSERT_TRUE(
            ModuleSchema::CreateDatabase(ModulePath(name) + ".udb", ModuleSchema::UserDdl(), {}, error))
            << error.toStdString();
        // Its icon library and the program's note library: both are read at every load.
        QFile library(ModulePath(name) + ".dll");
        ASSERT_TRUE(library.open(QIODevice::WriteOnly));
        library.write(QByteArray(181, '\0'));
        library.close();
        if (!QFile::exists(ProgramDir() + "Libzam.dll")) {
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(QUELTO_PROGRAM_DIR "/Libzam.dll"), ProgramDir() + "Libzam.dll"));
        }
    }

    // Runs statements on a database file of the folder.
    static void Exec(const QString& file, const QStringList& statements) {
        SqlConnection conn;
        conn.setConnectionString("Data Source=" + file, file);
        ASSERT_TRUE(conn.open()) << conn.errorString().toStdString();
        // One transaction: the file is synced once, not at every statement.
        ASSERT_TRUE(conn.database().transaction());
        for (const QString& s : statements) {
            SqlQuery q(conn);
            q.setSql(s);
            ASSERT_TRUE(q.execSql()) << s.toStdString() << ": " << q.errorString().toStdString();
        }
        ASSERT_TRUE(conn.database().commit());
    }

private:
    QTemporaryDir dir_;
};
