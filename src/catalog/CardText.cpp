// Telephone display and the redirect encoding of firm cards.
#include "catalog/CardText.h"

#include "platform/Cp1251.h"

#include <QRegularExpression>

// All blanks are removed first, even those inside a number. For example, "12 34 56; 765 43 21"
// gives "12-34-56, 765-43-21".
QString TCardText::FormatPhones(const QString& Text) {
    QString compact = Text;
    compact.remove(u' ');
    QStringList out;
    // The expression is static, so it is built once, not on every call.
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& part : compact.split(separators, Qt::SkipEmptyParts)) {
        out << (part.contains(QStringLiteral("=>")) ? FormatPhoneRedirect(part) : FormatPhoneGroup(part));
    }
    return out.join(QStringLiteral(", "));
}

QString TCardText::FormatPhoneGroup(const QString& Text) {
    QStringList parts;
    QString current;
    // flush drops leading blanks and empty pieces. So "(812)1234567" gives the pieces "812" and
    // "1234567", and the result is "(812)123-45-67".
    const auto flush = [&] {
        qsizetype i = 0;
        while (i < current.size() && current[i] == u' ') {
            ++i;
        }
        if (i < current.size()) {
            parts << current.mid(i);
        }
        current.clear();
    };
    for (const QChar c : Text) {
        if (c == u'(' || c == u')') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    switch (parts.size()) {
    case 1:
        return FormatPhoneNumber(parts[0]);
    case 2:
        return u'(' + parts[0] + u')' + FormatPhoneNumber(parts[1]);
    case 3:
        // With three pieces the number after the code is left ungrouped.
        return parts[0] + u'(' + parts[1] + u')' + parts[2];
    // Four or more pieces are each written after a blank, so the result starts with one. No pieces
    // at all give an empty string.
    default: {
        QString out;
        for (const QString& p : parts) {
            out += u' ' + p;
        }
        return out;
    }
    }
}

QString TCardText::FormatPhoneRedirect(const QString& Text) {
    const qsizetype at = Text.indexOf(QStringLiteral("=>"));
    if (at < 0) {
        return FormatPhoneNumber(Text);
    }
    return FormatPhoneNumber(Text.left(at)) + QStringLiteral("=>") + FormatPhoneNumber(Text.mid(at + 2));
}

QString TCardText::FormatPhoneNumber(const QString& Text) {
    // groups cuts consecutive slices of the given sizes. For example, eleven digits "88121234567"
    // give "8-812-1234567".
    const auto groups = [&Text](std::initializer_list<int> sizes) {
        QStringList out;
        int at = 0;
        for (const int n : sizes) {
            out << Text.mid(at, n);
            at += n;
        }
        return out.join(u'-');
    };
    switch (Text.size()) {
    case 6:
        return groups({2, 2, 2});
    case 7:
        return groups({3, 2, 2});
    case 11:
        return groups({1, 3, 7});
    default:
        return Text;
    }
}

// The "=" and the "," stay at the head of the piece they start. For example,
// "111-11-11=>222-22-22, 333" gives "111-11-11", "=>222-22-22" and ", 333".
QStringList TCardText::SplitPhoneLinks(const QString& Text) {
    QStringList pieces{QString()};
    bool afterEquals = false;
    for (const QChar c : Text) {
        if (c == u'=') {
            pieces << QString();
            afterEquals = true;
        } else if (c == u',' && afterEquals) {
            pieces << QString();
            afterEquals = false;
        }
        pieces.last() += c;
    }
    return pieces;
}

QString TCardText::EncodeRedirUrl(const QString& Text) {
    QString out;
    const QByteArray bytes = Cp1251::encode(Text);
    out.reserve(bytes.size() * 3);
    for (const char b : bytes) {
        // Each byte is padded to three decimal digits, so byte 65 gives "065". The result is three
        // times the byte count, which matches the reserve.
        out += QStringLiteral("%1").arg(int(static_cast<unsigned char>(b)), 3, 10, QChar(u'0'));
    }
    return out;
}

bool TCardText::HasTwoCommas(const QString& Text) {
    return Text.count(u',') >= 2;
}
