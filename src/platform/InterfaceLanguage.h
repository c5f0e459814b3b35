// The interface language for what Qt writes itself: the texts of its own dialogs, and the dates,
// month and day names and numbers of QLocale() and of every widget that sets no locale of its own.
#pragma once

#include <QHash>
#include <QLocale>
#include <QTranslator>

#include <optional>

// The locale of the interface language, whatever the process locale is: every layer writes its
// dates and numbers with it. It is the default locale, which TInterfaceLanguage sets.
QLocale InterfaceLocale();

// Makes a language the interface's. One lives as long as the main window; its translator is
// removed with it, and the default locale it found comes back.
class TInterfaceLanguage {
public:
    TInterfaceLanguage() = default;
    TInterfaceLanguage(const TInterfaceLanguage&) = delete;
    TInterfaceLanguage& operator=(const TInterfaceLanguage&) = delete;
    ~TInterfaceLanguage();

    // Sets the default locale (widgets that follow it are told) and loads Qt's catalogue of the
    // language from `folder` (Qt's translations folder when empty). False when that catalogue is
    // not there: Qt's dialogs then keep their built-in English, and the rest still follows.
    // `ownTexts` (Qt's English text to ours) fill what Qt's catalogue leaves untranslated.
    bool apply(QLocale::Language language, const QString& folder = QString(),
               const QHash<QString, QString>& ownTexts = {});
    QLocale::Language language() const { return language_; }

private:
    // Texts of our own for what Qt's catalogue lacks, whatever Qt's context.
    class TOwnTexts : public QTranslator {
    public:
        QHash<QString, QString> Texts;
        QString translate(const char* context, const char* source, const char* disambiguation,
                          int n) const override;
        bool isEmpty() const override { return Texts.isEmpty(); }
    };

    QTranslator qt_;
    TOwnTexts own_;
    bool ownInstalled_ = false;
    bool installed_ = false;
    QLocale::Language language_ = QLocale::AnyLanguage;
    std::optional<QLocale> before_;
};
