// Writes the demo into a program folder: every file of the city and the region module in
// "DataA/" and the module list that names them, with the program's own file writers.
#pragma once

#include "DemoModel.h"

#include <QString>

namespace Demo {

// The files of one module, named after it, in `dataDir`; older files of that name are replaced.
bool writeModule(const Module& module, const QString& dataDir, const Options& options, QString& error);
// "DataA/datalist.edf" with a top node, the region under it and the city under the region, both
// installed and current, the city remembered.
bool writeModuleList(const QString& programDir, const Options& options, QString& error);
// Both modules and the list.
bool writeDemo(const QString& programDir, const Options& options, QString& error);

// The extensions of a module's files, as the builder writes them.
QStringList moduleFileSuffixes(bool region);

} // namespace Demo
