// Windows-1251 text at the file boundary: decoding, encoding and the code page's own case mapping.
// Every text stored in map files, module files and INI files passes through here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace Cp1251 {

// The Unicode character of one byte; every byte has one, so decoding never fails.
char16_t toUnicode(std::uint8_t byte);

// The byte of a character, or -1 when the code page has none.
int fromUnicode(char16_t ch);

QString decode(QByteArrayView bytes);

// Characters outside the code page become '?', as the Windows conversion does.
QByteArray encode(QStringView text);

// Upper and lower case as the code page defines them: Latin letters and every Cyrillic
// letter it holds (Ё, Ђ..Џ, Ў, Ї, І, Ґ, Є, Ј, Ѕ included); any other byte is left alone.
std::uint8_t upperByte(std::uint8_t byte);
std::uint8_t lowerByte(std::uint8_t byte);
QByteArray upper(QByteArrayView bytes);
QByteArray lower(QByteArrayView bytes);

// The same case mapping applied to decoded text; characters the code page lacks stay as they are.
QString upper(QStringView text);
QString lower(QStringView text);

} // namespace Cp1251
