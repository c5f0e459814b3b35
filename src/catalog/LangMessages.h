// The message dictionary: "key=text" lines filled from the language file; a lookup takes the
// first line whose key matches without regard to case, and an unknown key gives an empty text.
#pragma once

#include <QString>
#include <QStringList>

class TLangMessages {
public:
    void clear() { lines_.clear(); }
    void add(const QString& key, const QString& text) { lines_.append(key + QLatin1Char('=') + text); }
    QString value(QStringView key) const;
    const QStringList& lines() const { return lines_; }
    int count() const { return int(lines_.size()); }

private:
    QStringList lines_;
};
