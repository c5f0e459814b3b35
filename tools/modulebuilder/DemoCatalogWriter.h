// Writes a planned catalogue into a module's catalogue database (".dat") and makes its empty user
// database (".udb"), both with the module schema of the program.
#pragma once

#include "DemoModel.h"

#include <QString>

namespace Demo {

// Creates the database at `path` (no file may be there) and fills every table of the catalogue.
// A region module has no court, new-building and seminar tables; a city has no train table.
bool writeCatalogue(const Catalogue& data, bool region, const QString& path, QString& error);
bool writeUserDatabase(const QString& path, QString& error);

} // namespace Demo
