// Line splitting of text files.
#include "platform/TextLines.h"

namespace TextLines {

// Scans for CR or LF and emits the text since the previous break, skipping an LF that directly
// follows a CR. For example, "a\r\nb\n" gives "a","b", and "a\n\nb" gives "a","","b".
QStringList split(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start).toString());
        ++i;
        if (c == QLatin1Char('\r') && i < text.size() && text[i] == QLatin1Char('\n')) {
            ++i;
        }
        start = i;
    }
    if (start < text.size()) {
        lines.append(text.mid(start).toString());
    }
    return lines;
}

} // namespace TextLines
