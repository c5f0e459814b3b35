// RC4, the block rule of the module files and the pass-phrase key.
#include "platform/DataCipher.h"

#include "platform/Cp1251.h"

#include <QCryptographicHash>

#include <algorithm>
#include <utility>

// RC4 key schedule over the identity permutation. An empty key returns early, which leaves the
// identity and avoids `k % 0`.
TRc4::TRc4(QByteArrayView key) {
    for (int k = 0; k < 256; ++k) {
        s_[k] = std::uint8_t(k);
    }
    if (key.isEmpty()) {
        return;
    }
    std::uint8_t j = 0;
    for (int k = 0; k < 256; ++k) {
        j = std::uint8_t(j + s_[k] + std::uint8_t(key[k % key.size()]));
        std::swap(s_[k], s_[j]);
    }
}

// Writing through a volatile pointer keeps the compiler from dropping these stores as dead.
TRc4::~TRc4() {
    // The state is the key in another form: do not leave it in freed memory.
    volatile std::uint8_t* p = s_.data();
    for (std::size_t k = 0; k < s_.size(); ++k) {
        p[k] = 0;
    }
    i_ = j_ = 0;
}

// Index arithmetic is done in uint8_t, so the wrap at 256 gives the cipher's mod-256 rule. The
// indices are saved back so a later call continues the stream.
void TRc4::crypt(char* data, qsizetype size) {
    std::uint8_t i = i_;
    std::uint8_t j = j_;
    for (qsizetype n = 0; n < size; ++n) {
        i = std::uint8_t(i + 1);
        j = std::uint8_t(j + s_[i]);
        std::swap(s_[i], s_[j]);
        data[n] = char(std::uint8_t(data[n]) ^ s_[std::uint8_t(s_[i] + s_[j])]);
    }
    i_ = i;
    j_ = j;
}

namespace DataCipher {

QByteArray keyOfPhrase(const QString& phrase) {
    return QCryptographicHash::hash(Cp1251::encode(phrase), QCryptographicHash::Sha1);
}

// The key copy is zeroed once the schedule holds it. Each block restarts i and j but keeps the
// permutation left by the previous block. For example, 20000 bytes run as blocks of 8192, 8192 and
// 3616.
QByteArray crypt(QByteArrayView data, const QString& phrase) {
    QByteArray key = keyOfPhrase(phrase);
    TRc4 cipher(key);
    key.fill('\0');
    QByteArray out(data.data(), data.size());
    for (qsizetype pos = 0; pos < out.size(); pos += kBlockSize) {
        cipher.restartIndices();
        cipher.crypt(out.data() + pos, std::min(kBlockSize, out.size() - pos));
    }
    return out;
}

} // namespace DataCipher
