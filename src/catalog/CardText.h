// Texts of firm cards: telephone and fax display, the phone-change pieces, and the firm's web
// address encoded for the maker's redirect page.
#pragma once

#include <QString>
#include <QStringList>

struct TCardText {
    // Blanks removed, split at "," and ";", each part grouped, joined by ", ".
    static QString FormatPhones(const QString& Text);
    // "(code)number", "prefix(code)number" or a plain number.
    static QString FormatPhoneGroup(const QString& Text);
    // "old=>new", each grouped.
    static QString FormatPhoneRedirect(const QString& Text);
    // 6 characters as 2-2-2, 7 as 3-2-2, 11 as 1-3-7; any other length unchanged.
    static QString FormatPhoneNumber(const QString& Text);
    // The pieces of a formatted phone text: an "=" starts a piece and a "," after it starts the
    // next, so that the piece with the new number becomes a link of its own.
    static QStringList SplitPhoneLinks(const QString& Text);
    // Each Windows-1251 byte of the text as three decimal digits.
    static QString EncodeRedirUrl(const QString& Text);
    static bool HasTwoCommas(const QString& Text);
};
