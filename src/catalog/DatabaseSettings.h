// Settings of the module databases, kept in one place: the password of a module's connection
// string, stored only scrambled, the two constants of the scrambler and its inverse.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct TScrambler {
    std::uint8_t Mask = 0x5A;
    std::uint8_t Addend = 0x13;
};

namespace DatabaseSettings {

inline constexpr TScrambler kScrambler{};

// The 12-character database password, scrambled with kScrambler (Windows-1251 bytes).
inline const QByteArray kScrambledPassword = QByteArray::fromHex("623908033b06404547477b54");

// The user of a module's workgroup file.
inline constexpr char kUserId[] = "qel";

// Each character code c of the (at most 255 first) characters becomes
// ((c xor mask) + addend) mod 256 in Windows-1251.
QString DescrambleString(const QString& Scrambled, TScrambler Scrambler = kScrambler);

} // namespace DatabaseSettings
