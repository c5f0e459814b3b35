// The cipher of the enciphered module files: RC4 keyed with the SHA-1 digest of a pass phrase,
// run in blocks of 8192 bytes that restart the generator's indices but keep its state.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

// The RC4 stream cipher; the caller decides where the generator's indices restart.
class TRc4 {
public:
    explicit TRc4(QByteArrayView key);
    ~TRc4();
    TRc4(const TRc4&) = delete;
    TRc4& operator=(const TRc4&) = delete;

    // XORs the keystream into data, continuing from the current indices.
    void crypt(char* data, qsizetype size);
    // Sets the generator's indices to 0; the permutation stays as it is.
    void restartIndices() { i_ = j_ = 0; }

private:
    std::array<std::uint8_t, 256> s_{};
    std::uint8_t i_ = 0;
    std::uint8_t j_ = 0;
};

namespace DataCipher {

// Bytes of one cipher block; the stored files depend on it.
inline constexpr qsizetype kBlockSize = 8192;

// The key of a phrase: SHA-1 over the phrase's Windows-1251 bytes, no terminator.
QByteArray keyOfPhrase(const QString& phrase);

// Enciphers or deciphers (the same operation) a whole file's bytes with a fresh cipher.
QByteArray crypt(QByteArrayView data, const QString& phrase);

} // namespace DataCipher
