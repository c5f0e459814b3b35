// Text split into lines: a line ends at CR LF, a lone CR or a lone LF, and a break at the very
// end adds no empty line.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace TextLines {

QStringList split(QStringView text);

} // namespace TextLines
