// The inverse of the scrambler that keeps the database password out of plain sight.
#include "catalog/DatabaseSettings.h"

#include "platform/Cp1251.h"

namespace DatabaseSettings {

QString DescrambleString(const QString& Scrambled, TScrambler Scrambler) {
    QByteArray bytes = Cp1251::encode(Scrambled).left(255);
    for (char& c : bytes) {
        c = char(((std::uint8_t(c) ^ Scrambler.Mask) + Scrambler.Addend) & 0xFF);
    }
    return Cp1251::decode(bytes);
}

} // namespace DatabaseSettings
