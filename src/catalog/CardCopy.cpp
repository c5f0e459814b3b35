// The copied firm and network cards: reading them, their lines, and their clipboard forms.
#include "catalog/CardCopy.h"

#include "platform/Cp1251.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TextLines.h"

#include <QClipboard>
#include <QMimeData>

namespace CardCopy {
namespace {

// A field of several lines gives a line each; an empty field none.
void addLines(QStringList& out, const QString& prefix, const QString& field) {
    // An empty field adds nothing, not even an empty line. This is what lets the card builders
    // pass every field without testing it.
    if (field.isEmpty()) {
        return;
    }
    const QStringList lines = TextLines::split(field);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only the first line carries the prefix. For example, Phone "111\n222" with prefix "Т."
        // gives "Т.111" and then "222".
        out << (i == 0 ? prefix : QString()) + lines[i];
    }
}

QString streetLine(const QString& ulica, const QString& dom, const QString& office) {
    QString line = ulica + u' ' + dom;
    if (!office.isEmpty()) {
        line += u' ' + office;
    }
    // With no street, house or office the line is just one blank. That line becomes empty here, so
    // addLines adds no line for it. Any other line is kept untrimmed.
    return line.trimmed().isEmpty() ? QString() : line;
}

QString kindLine(const TCardKind& kind) {
    // Level 0 is upper-cased, level 1 is indented by 5 blanks, and every other level, negative
    // ones included, is indented by 10.
    switch (kind.Level) {
    case 0:
        return Cp1251::upper(kind.Vid);
    case 1:
        return QString(5, u' ') + kind.Vid;
    default:
        return QString(10, u' ') + kind.Vid;
    }
}

QString rtfEscaped(const QString& line) {
    QString out;
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        // These three characters are RTF syntax, so each is written after a backslash.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += ch;
        } else if (c == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (c < 0x80) {
            out += ch;
        } else if (const int byte = Cp1251::fromUnicode(c); byte >= 0) {
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            // Outside the code page: the Unicode form, with a question mark for old readers.
            out += QStringLiteral("\\u%1?").arg(int(std::int16_t(c)));
        }
    }
    return out;
}

} // namespace

std::vector<TCardKind> loadKinds(SqlConnection& catalogue, int idf) {
    std::vector<TCardKind> kinds;
    SqlQuery q(catalogue);
    // coalesce turns a missing level into 0. Ordering by level and then rowid keeps stored order
    // within each level.
    q.setSql(QStringLiteral("SELECT v.Vid AS Vid, coalesce(fv.Level, 0) AS Lvl FROM baseFv fv "
                            "JOIN baseV v ON v.IDV = fv.IDV WHERE fv.IDF = :idf ORDER BY Lvl, fv.rowid"));
    q.setParam(QStringLiteral("idf"), idf);
    // A failed query gives no kinds, and the card is still built without them.
    if (!q.open()) {
        return kinds;
    }
    for (; !q.eof(); q.next()) {
        kinds.push_back({q.fieldAt(0).asString(), q.fieldAt(1).asInteger()});
    }
    return kinds;
}

std::optional<TNetworkCard> loadNetwork(SqlConnection& catalogue, int idf) {
    if (!catalogue.hasTable(u"baseFSeti")) {
        return std::nullopt;
    }
    SqlQuery q(catalogue);
    q.setSql(QStringLiteral("SELECT IDF, Name, Ulica, Dom, Office, Phone, Faks, \"E-mail\", Http, DopInfo "
                            "FROM baseFSeti WHERE IDF = :idf ORDER BY rowid LIMIT 1"));
    q.setParam(QStringLiteral("idf"), idf);
    // If several rows share the IDF, the first stored one is taken.
    if (!q.open() || q.isEmpty()) {
        return std::nullopt;
    }
    TNetworkCard n;
    n.IDF = q.fieldAt(0).asInteger();
    // The pointers follow select columns 1 to 9 in order. The loop count of 9 must match this
    // array and the select list.
    QString* const fields[] = {&n.Name, &n.Ulica, &n.Dom,  &n.Office, &n.Phone,
                               &n.Faks, &n.Email, &n.Http, &n.DopInfo};
    for (int i = 0; i < 9; ++i) {
        *fields[i] = q.fieldAt(i + 1).asString();
    }
    return n;
}

QStringList BuildFirmCardText(const TFirmCard& Card, const std::vector<TCardKind>& Kinds) {
    QStringList out;
    addLines(out, QString(), Card.Name);
    addLines(out, QString(), Card.DopInfo);
    for (const TCardKind& kind : Kinds) {
        if (!kind.Vid.isEmpty()) {
            out << kindLine(kind);
        }
    }
    // The empty line between the kinds and the addresses is always there, even when the firm has
    // no kinds.
    out << QString();
    for (const TCardAddress& a : Card.Addresses) {
        addLines(out, QString(), streetLine(a.Ulica, a.Dom, a.Office));
        addLines(out, QStringLiteral("Т."), a.Phone);
        addLines(out, QStringLiteral("Ф."), a.Faks);
        addLines(out, QString(), a.DopSved);
    }
    addLines(out, QString(), Card.Email);
    addLines(out, QString(), Card.Http);
    // OwnDescription is set only when the user database had a row for the firm. A row with empty
    // text adds no line.
    if (Card.OwnDescription) {
        addLines(out, QString(), *Card.OwnDescription);
    }
    return out;
}

QStringList BuildNetworkCardText(const TNetworkCard& Card) {
    QStringList out;
    addLines(out, QString(), Card.Name);
    addLines(out, QString(), streetLine(Card.Ulica, Card.Dom, Card.Office));
    addLines(out, QStringLiteral("Т."), Card.Phone);
    addLines(out, QStringLiteral("Ф."), Card.Faks);
    addLines(out, QString(), Card.Email);
    addLines(out, QString(), Card.Http);
    // An empty DopInfo still closes the card with an empty line.
    if (Card.DopInfo.isEmpty()) {
        out << QString();
    } else {
        addLines(out, QString(), Card.DopInfo);
    }
    return out;
}

QString CardHtml(const QStringList& Lines) {
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>"
                                  "<div style=\"font-family:'Times New Roman'; font-size:12pt\">");
    for (const QString& line : Lines) {
        // An empty line becomes &nbsp; so its paragraph keeps its height. white-space:pre keeps
        // the kind lines' leading blanks.
        html += QStringLiteral("<p style=\"margin:0; white-space:pre\">") +
                (line.isEmpty() ? QStringLiteral("&nbsp;") : line.toHtmlEscaped()) + QStringLiteral("</p>");
    }
    return html + QStringLiteral("</div></body></html>");
}

QByteArray CardRtf(const QStringList& Lines) {
    // ansicpg1251 and fcharset204 tell the reader that the \'hh bytes are Windows-1251 Cyrillic.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1251\\deff0"
                                 "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\n");
    for (const QString& line : Lines) {
        rtf += QStringLiteral("\\pard\\plain\\f0\\fs24 ") + rtfEscaped(line) + QStringLiteral("\\par\n");
    }
    rtf += u'}';
    // rtfEscaped leaves only ASCII, so converting to Latin-1 drops no character.
    return rtf.toLatin1();
}

std::unique_ptr<QMimeData> CardMimeData(const QStringList& Lines) {
#ifdef Q_OS_WIN
    const QString lineEnd = QStringLiteral("\r\n");
#else
    const QString lineEnd = QStringLiteral("\n");
#endif
    auto mime = std::make_unique<QMimeData>();
    // On Windows the plain text uses CRLF line ends, and elsewhere a bare LF.
    mime->setText(Lines.join(lineEnd));
    mime->setHtml(CardHtml(Lines));
    mime->setData(QStringLiteral("text/rtf"), CardRtf(Lines));
    return mime;
}

// release() hands the mime data to QClipboard::setMimeData, which takes ownership of it.
void PutOnClipboard(QClipboard& Clipboard, const QStringList& Lines) {
    // The clipboard takes the whole entry or none of it.
    Clipboard.setMimeData(CardMimeData(Lines).release());
}

} // namespace CardCopy
