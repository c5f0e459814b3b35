// The text of a module's two rubric tree files: one rubric a line, depth first with the children
// of each rubric sorted by name, leading tabs giving the level. The first file holds the names,
// the second the names with their ids ("Vid#IdV"), the form in which the rubric tree finds a
// rubric's id by its name.
#pragma once

#include "DemoModel.h"

#include <QString>

namespace Demo {

QString rubricTreeText(const Catalogue& data, bool withIds);

} // namespace Demo
