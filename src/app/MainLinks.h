// The addresses the main window opens: the questionnaire and update pages on the maker's sites,
// the letters to the developers and the help file.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

class TLangMessages;

enum class TLetterTopic { Map, Base, Program, Wishes };

// The questionnaire page: the second-country site's own page for "Киев", the maker's otherwise.
QUrl QuestionnaireUrl(const QString& moduleName, const QString& makerSite, const QString& secondSite);

// The maker's update services page.
QUrl UpdateServicesUrl(const QString& makerSite);

// The key of the topic's line in the feedback addresses ("map_error", ...).
QString LetterAddressKey(TLetterTopic topic);

// The decoded subject in the interface language: the topic's words, the module's name, " вер. от "
// and the data date.
QString LetterSubject(const TLangMessages& lang, TLetterTopic topic, const QString& moduleName,
                      const QString& dateText);

// "mailto:" the address with the subject. Both are encoded, so neither a Cyrillic name nor a '?'
// or '&' in the address can add fields of its own to the letter.
QUrl LetterUrl(const TLangMessages& lang, const QString& address, TLetterTopic topic,
               const QString& moduleName, const QString& dateText);

// The value of the first "key=value" line whose key matches without regard to case.
QString LineValue(const QStringList& lines, const QString& key);

// A date as the interface language's short date format writes it.
QString ShortDateText(QDate date);

// The help of the program folder (ending in '/'): the compiled help file "quelto_help.chm" when
// the folder holds one, else the HTML help "quelto_help.html" that the build writes.
QString HelpPageFile(const QString& programDir);
