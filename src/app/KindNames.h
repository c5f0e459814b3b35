// The built-in display names of the city map's object kinds 0 to 66, before a language file
// replaces them.
#pragma once

#include <QStringList>

QStringList builtInMapKindNames();
