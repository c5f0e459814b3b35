// The message dictionary: "key=text" lines filled from the language file; a lookup takes the
// first line whose key matches without regard to case, and an unknown key gives an empty text.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

class TLangMessages {
public:
    void clear() { lines_.clear(); }
    void add(const QString& key, const QString& text) { lines_.append(key + QLatin1Char('=') + text); }
    QString value(QStringView key) const;
    // A key of our own, which a language file made by another tool may lack: the built-in Russian
    // text stands in for a missing or empty entry.
    QString valueOr(QStringView key, const QString& builtIn) const;
    const QStringList& lines() const { return lines_; }
    int count() const { return int(lines_.size()); }
    // Dates are written in the interface language, "13 декабря 2026"; Russian until a language
    // file says otherwise.
    void setDateLanguage(QLocale::Language language) { dateLocale_ = QLocale(language); }
    QString dateText(const QDate& date) const {
        return dateLocale_.toString(date, QStringLiteral("d MMMM yyyy"));
    }

private:
    QStringList lines_;
    QLocale dateLocale_{QLocale::Russian};
};
