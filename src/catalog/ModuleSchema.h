// The schema of a module's two databases, the catalogue (".dat") and the user database (".udb"):
// every table the program reads or writes, with its columns, as SQLite DDL.
#pragma once

#include <QString>
#include <QStringList>

class SqlConnection;

namespace ModuleSchema {

// The statements that create the catalogue database, tables with their indexes.
const QStringList& CatalogueDdl();
// The user database. Rows of Group_zametka and Zametka are inserted by position, so their
// column order is part of the format.
const QStringList& UserDdl();
// Catalogue tables that the program looks for and does without.
const QStringList& OptionalCatalogueTables();

// Runs the statements on an open connection, leaving out the tables named in `omit` (and their
// indexes). False with `error` set when a statement fails.
bool Create(SqlConnection& connection, const QStringList& ddl, const QStringList& omit, QString& error);
// Makes a new database file (none may exist there yet) with the schema.
bool CreateDatabase(const QString& path, const QStringList& ddl, const QStringList& omit, QString& error);

} // namespace ModuleSchema
