// Building the web addresses and letters of the main menu.
#include "app/MainLinks.h"

#include "catalog/LangMessages.h"
#include "platform/ChmFile.h"
#include "platform/InterfaceLanguage.h"

#include <QFile>
#include <QLocale>

namespace {

// The site is trimmed and given a trailing slash so that the relative part resolves inside the
// site's folder. Without the slash, a page name would replace the folder's last segment. An empty
// site becomes "/", which yields an address with no host.
QUrl onSite(const QString& site, const QString& relative) {
    QString base = site.trimmed();
    if (!base.endsWith(u'/')) {
        base += u'/';
    }
    return QUrl(base).resolved(QUrl(relative));
}

} // namespace

// The module name must match exactly, including case, to pick the second site. Every other name
// uses the maker's site.
QUrl QuestionnaireUrl(const QString& moduleName, const QString& makerSite, const QString& secondSite) {
    if (moduleName == QStringLiteral("Киев")) {
        return onSite(secondSite, QStringLiteral("index.php?id=anketa&lng=ua"));
    }
    return onSite(makerSite, QStringLiteral("?id=anketa"));
}

QUrl UpdateServicesUrl(const QString& makerSite) {
    return onSite(makerSite, QStringLiteral("services.php?t=0&serv_id=1"));
}

// Wishes breaks out to the final return, which also catches any value outside the enum.
QString LetterAddressKey(TLetterTopic topic) {
    switch (topic) {
    case TLetterTopic::Map:
        return QStringLiteral("map_error");
    case TLetterTopic::Base:
        return QStringLiteral("db_error");
    case TLetterTopic::Program:
        return QStringLiteral("app_error");
    case TLetterTopic::Wishes:
        break;
    }
    return QStringLiteral("wishes");
}

// Each phrase is looked up in the interface language, and the Russian text serves as the fallback
// when the key is missing. The parts are joined with single spaces, so an empty module name or
// date leaves two adjacent spaces.
QString LetterSubject(const TLangMessages& lang, TLetterTopic topic, const QString& moduleName,
                      const QString& dateText) {
    QString words;
    switch (topic) {
    case TLetterTopic::Map:
        words = lang.valueOr(u"letter_map", QStringLiteral("Ошибка на карте города"));
        break;
    case TLetterTopic::Base:
        words = lang.valueOr(u"letter_db", QStringLiteral("Ошибка в базе Quelto"));
        break;
    case TLetterTopic::Program:
        words = lang.valueOr(u"letter_app", QStringLiteral("Ошибка в программе Quelto"));
        break;
    case TLetterTopic::Wishes:
        words = lang.valueOr(u"letter_wishes", QStringLiteral("Предложение для разработчиков Quelto"));
        break;
    }
    return words + u' ' + moduleName + u' ' + lang.valueOr(u"letter_version", QStringLiteral("вер. от")) +
           u' ' + dateText;
}

// The address is set in decoded mode so that QUrl encodes it itself. The subject is fully
// percent-encoded first, and StrictMode takes that encoded text as it stands. An empty or blank
// address gives a mailto with an empty path; the menu disables such items beforehand.
QUrl LetterUrl(const TLangMessages& lang, const QString& address, TLetterTopic topic,
               const QString& moduleName, const QString& dateText) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    const QByteArray subject = QUrl::toPercentEncoding(LetterSubject(lang, topic, moduleName, dateText));
    url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(subject), QUrl::StrictMode);
    return url;
}

// The split is at the first '=', so a value may contain further '=' characters. The key part is
// compared untrimmed, so "map_error =x" does not match "map_error". Lines without '=' are skipped.
// When no line matches, a null string is returned.
QString LineValue(const QStringList& lines, const QString& key) {
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0) {
            return line.mid(eq + 1);
        }
    }
    return {};
}

QString ShortDateText(QDate date) {
    return InterfaceLocale().toString(date, QLocale::ShortFormat);
}

// Only the first four bytes are read to recognise compiled help. If the file cannot be opened or
// the signature fails, the HTML name is returned without checking that it exists.
QString HelpPageFile(const QString& programDir) {
    const QString compiled = programDir + QStringLiteral("quelto_help.chm");
    QFile file(compiled);
    // A file of that name that is no compiled help (an HTML page under the old name) is passed by.
    if (file.open(QIODevice::ReadOnly) && TChmFile::isCompiledHelp(file.read(4))) {
        return compiled;
    }
    return programDir + QStringLiteral("quelto_help.html");
}
