// Text comparison of the module databases as the catalogue expects it: without regard to case in
// every alphabet (Cyrillic included), for the collation of text columns and for LIKE.
#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

namespace SqlFolding {

// The collation that queries name on the text they compare or sort ("Ulica = :street COLLATE
// UNOCASE"); no stored schema names it, so that a plain sqlite3 shell still reads every file.
inline constexpr char kCollation[] = "UNOCASE";

// A function of one text giving a key (a blob) that two texts share exactly when the collation
// finds them equal: "unocase_key(Ulica) = unocase_key(:street)" selects what "Ulica = :street
// COLLATE UNOCASE" does among text values, and a key can be kept in an index.
inline constexpr char kKeyFunction[] = "unocase_key";

// A function of one text giving phoneDigits of it, so that a telephone is matched digits to digits
// while the stored value stays as it was written.
inline constexpr char kPhoneDigitsFunction[] = "phone_digits";

// A telephone text without the blanks, dashes, brackets and "+" that people write between its
// digits; any other character (a comma between two numbers) stays.
QString phoneDigits(QStringView text);

// Order of the collation on UTF-8 text: letters compare after case folding, Cyrillic letters in
// alphabet order (ґ after г, є after ё, і and ї after и); ё sorts with е and only a tie puts it
// after е. Strings compare equal only when they are equal after case folding.
int compareUtf8(QByteArrayView a, QByteArrayView b);
int compare(QStringView a, QStringView b);

// SQL LIKE: "%" any run of characters, "_" one character, `escape` (0 for none) makes the next
// pattern character literal; letters match without regard to case.
bool like(QStringView pattern, QStringView text, char16_t escape = 0);

// Registers the collation, the key and the phone functions and replaces like(), upper() and lower() on the
// connection's SQLite handle. False when the connection is not an open SQLite connection.
bool install(const QSqlDatabase& db);

} // namespace SqlFolding
