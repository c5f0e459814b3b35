/*
 * Builds the XML text of the module's stops and routes as a list of lines and then encodes it for
 * the file. Text writes the declaration and the city element, then hands the same line list to
 * stops(), which reads baseOstan, and to routes(), which reads baseMarsh and the stop order from
 * the transport data. The first query that fails ends the build: it fills `error` and Text returns
 * an empty string. Every attribute value goes through EscapeValue and every coordinate through
 * number(). Encode is a separate step the caller applies to what Text returns.
 */
#include "catalog/MarshXml.h"

#include "catalog/TransportData.h"

#include "map/PlentorCore.h"
#include "platform/Cp1251.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QStringList>

namespace MarshXml {

namespace {

// Gives `name = "value"` with spaces around '=' and the value escaped, so a quote inside a name
// cannot end the attribute early.
QString attr(const QString& name, const QString& value) {
    return name + QStringLiteral(" = \"") + EscapeValue(value) + u'"';
}

QString number(const QLocale& locale, float value) {
    // The float's shortest form in fixed notation, so that a stored 6010.5 reads back as 6010.5:
    // the locale's decimal sign, but no digit grouping and no exponent.
    QLocale plain = locale;
    // This works on a copy, so the caller's locale keeps its own options.
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(double(value), 'f', QLocale::FloatingPointShortest);
}

// A point is written as an empty element, its opening and closing tags on two lines, with x and y
// in the locale's notation.
void point(QStringList& lines, const QLocale& locale, const TQobMapPoint& p) {
    lines << QStringLiteral("<point ") + attr(QStringLiteral("x"), number(locale, p.X)) + u' ' +
                 attr(QStringLiteral("y"), number(locale, p.Y)) + u'>'
          << QStringLiteral("</point>");
}

// Each stop whose id is an object of the map is written with the first corner of that object's
// frame as its place. A stop the map does not know is skipped without an error.
bool stops(QStringList& lines, SqlConnection& catalogue, TPlentorCore& map, const QLocale& locale,
           QString& error) {
    SqlQuery q(catalogue);
    q.setSql(QStringLiteral("SELECT ID, NameOst FROM baseOstan"));
    q.setForwardOnly(true);
    if (!q.open()) {
        error = q.errorString();
        return false;
    }
    lines << QStringLiteral("<stops>");
    for (; !q.eof(); q.next()) {
        const int id = q.fieldByName(u"ID").asInteger();
        const int index = map.FindObjectById(id);
        // An id missing from the map is not an error; such a stop is simply left out of the
        // document.
        if (index < 0) {
            continue;
        }
        lines << QStringLiteral("<stopka ") + attr(QStringLiteral("id"), QString::number(id)) + u' ' +
                     attr(QStringLiteral("name"), q.fieldByName(u"NameOst").asString()) + u'>';
        point(lines, locale, map.Objects()[std::size_t(index)].Frame[0]);
        lines << QStringLiteral("</stopka>");
    }
    lines << QStringLiteral("</stops>");
    return true;
}

// Every row of baseMarsh becomes a marsh element, even when the map has no object for it; its
// points element is then empty. Direction is written as True or False from the Naprav field.
bool routes(QStringList& lines, SqlConnection& catalogue, TransportData& transport, TPlentorCore& map,
            const QLocale& locale, QString& error) {
    SqlQuery q(catalogue);
    q.setSql(QStringLiteral("SELECT ID, Marshrut, Naprav FROM baseMarsh"));
    q.setForwardOnly(true);
    if (!q.open()) {
        error = q.errorString();
        return false;
    }
    lines << QStringLiteral("<transport>");
    for (; !q.eof(); q.next()) {
        const int id = q.fieldByName(u"ID").asInteger();
        lines << QStringLiteral("<marsh ") + attr(QStringLiteral("id"), QString::number(id)) + u' ' +
                     attr(QStringLiteral("name"), q.fieldByName(u"Marshrut").asString()) + u' ' +
                     attr(QStringLiteral("Direction"), q.fieldByName(u"Naprav").asBoolean()
                                                           ? QStringLiteral("True")
                                                           : QStringLiteral("False")) +
                     u'>';
        lines << QStringLiteral("<points>");
        if (const int index = map.FindObjectById(id); index >= 0) {
            for (const TQobMapPoint& p : map.Objects()[std::size_t(index)].nodes()) {
                point(lines, locale, p);
            }
        }
        lines << QStringLiteral("</points>") << QStringLiteral("<way>");
        // StopIdsOfRoute reports a failure only through errorString. That is why it is checked
        // after each call, and a failure ends the whole document and not only this route.
        const std::vector<int> stopIds = transport.StopIdsOfRoute(id);
        if (!transport.errorString().isEmpty()) {
            error = transport.errorString();
            return false;
        }
        for (const int stop : stopIds) {
            lines << QStringLiteral("<waypoint ") + attr(QStringLiteral("id"), QString::number(stop)) + u'>'
                  << QStringLiteral("</waypoint>");
        }
        lines << QStringLiteral("</way>") << QStringLiteral("</marsh>");
    }
    lines << QStringLiteral("</transport>");
    return true;
}

} // namespace

// Only the four characters that could end or break a double-quoted attribute are replaced. For
// example, `a "b" & c` becomes `a &quot;b&quot; &amp; c`. An apostrophe is left unchanged.
QString EscapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString Text(SqlConnection& catalogue, TransportData& transport, TPlentorCore& map, const QString& cityName,
             const QLocale& locale, QString& error) {
    error.clear();
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>")
          << QStringLiteral("<city ") + attr(QStringLiteral("cityname"), cityName) + u'>';
    if (!stops(lines, catalogue, map, locale, error) ||
        !routes(lines, catalogue, transport, map, locale, error)) {
        return QString();
    }
    lines << QStringLiteral("</city>");
    // Lines are joined with CRLF, and a CRLF also follows the closing city tag.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Characters the code page maps become one byte each, so the reserve is a lower bound on the size.
// Any other character becomes a decimal character reference.
QByteArray Encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A negative result from Cp1251::fromUnicode means the code page has no byte for this
        // character.
        if (const int byte = Cp1251::fromUnicode(c); byte >= 0) {
            out += char(byte);
            continue;
        }
        char32_t code = c;
        // A surrogate pair is combined into one code point and gives a single reference, so
        // U+1F600 becomes `&#128512;`. A lone surrogate gets a reference of its own 16-bit value.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        }
        out += "&#" + QByteArray::number(quint32(code)) + ';';
    }
    return out;
}

} // namespace MarshXml
