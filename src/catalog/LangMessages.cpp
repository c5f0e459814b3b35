// Message dictionary lookup.
#include "catalog/LangMessages.h"

QString TLangMessages::value(QStringView key) const {
    for (const QString& line : lines_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without '=' are skipped. The text is everything after the first '=', so it may
        // itself contain '='.
        if (eq >= 0 && QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0) {
            return line.mid(eq + 1);
        }
    }
    return {};
}

QString TLangMessages::valueOr(QStringView key, const QString& builtIn) const {
    const QString text = value(key);
    return text.isEmpty() ? builtIn : text;
}
