// The module-file cipher: RC4 against published vectors, the pass-phrase key against FIPS 180
// examples, and the 8192-byte block rule against digests of an independent implementation.
#include "platform/DataCipher.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

// Runs one RC4 stream over the whole buffer with no block restarts. It is the reference output
// against which DataCipher::crypt is compared. The data is taken by value and changed in place,
// and that changed copy is returned.
QByteArray plainRc4(const QByteArray& key, QByteArray data) {
    TRc4 cipher(key);
    cipher.crypt(data.data(), data.size());
    return data;
}

// Gives a fixed, repeatable filler: byte i is (7i + 3) mod 256, so the first bytes are 3, 10 and
// 17. Every block case draws from this one sequence, so the stored digests stay valid.
QByteArray pattern(qsizetype size) {
    QByteArray data(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        data[i] = char((i * 7 + 3) % 256);
    }
    return data;
}

} // namespace

struct Rc4Vector {
    const char* key;
    const char* plain;
    const char* cipherHex;
};

class Rc4Published : public ::testing::TestWithParam<Rc4Vector> {};

// Key and plaintext go in as raw strings. The result is compared as lowercase hex, the form that
// QByteArray::toHex produces.
TEST_P(Rc4Published, MatchesVector) {
    const Rc4Vector& v = GetParam();
    EXPECT_EQ(plainRc4(v.key, v.plain).toHex(), QByteArray(v.cipherHex));
}

INSTANTIATE_TEST_SUITE_P(Vectors, Rc4Published,
                         ::testing::Values(Rc4Vector{"Key", "Plaintext", "bbf316e8d940af0ad3"},
                                           Rc4Vector{"Wiki", "pedia", "1021bf0420"},
                                           Rc4Vector{"Secret", "Attack at dawn",
                                                     "45a01f645fc35b383552544b9bf5"}));

// Each key is compared as the hex of a 20-byte digest. The last check pins only the length for the
// phrase that the block tests use.
TEST(DataCipher, KeyIsSha1OfThePhrase) {
    EXPECT_EQ(DataCipher::keyOfPhrase(QStringLiteral("abc")).toHex(),
              QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(
        DataCipher::keyOfPhrase(QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))
            .toHex(),
        QByteArray("84983e441c3bd26ebaae4aa1f95129e5e54670f1"));
    // A Cyrillic phrase is hashed as its Windows-1251 bytes.
    EXPECT_EQ(DataCipher::keyOfPhrase(QStringLiteral("абв")).toHex(),
              QByteArray("a0892bc9cd3c50ab02775c89007951e94996b8ec"));
    EXPECT_EQ(DataCipher::keyOfPhrase(QStringLiteral("503917246")).size(), 20);
}

struct BlockCase {
    qsizetype size;
    const char* digestOfCipher; // SHA-1 of the enciphered pattern under "503917246"
};

class DataCipherBlocks : public ::testing::TestWithParam<BlockCase> {};

// Each size checks three things: the length is kept, a second crypt with the same phrase restores
// the plaintext, and the ciphertext's SHA-1 matches the stored digest.
TEST_P(DataCipherBlocks, FollowsTheBlockRule) {
    const BlockCase& c = GetParam();
    const QString phrase = QStringLiteral("503917246");
    const QByteArray plain = pattern(c.size);
    const QByteArray enciphered = DataCipher::crypt(plain, phrase);
    ASSERT_EQ(enciphered.size(), c.size);
    EXPECT_EQ(DataCipher::crypt(enciphered, phrase), plain);
    EXPECT_EQ(QCryptographicHash::hash(enciphered, QCryptographicHash::Sha1).toHex(),
              QByteArray(c.digestOfCipher));

    const QByteArray plainStream = plainRc4(DataCipher::keyOfPhrase(phrase), plain);
    // Only the first block may equal the unbroken stream. Sizes 1 and 8191 are compared whole.
    // Size 8193 is compared only over its first 8192 bytes, with the byte after them checked
    // separately.
    const qsizetype first = std::min(c.size, DataCipher::kBlockSize);
    EXPECT_EQ(enciphered.left(first), plainStream.left(first));
    if (c.size > DataCipher::kBlockSize) {
        // The second block restarts i and j, so it leaves the plain stream at once.
        EXPECT_NE(enciphered[DataCipher::kBlockSize], plainStream[DataCipher::kBlockSize]);
    }
}

// The sizes sit at zero and on each side of the first and second block boundaries, where a restart
// placed one byte early or late would change the digest.
INSTANTIATE_TEST_SUITE_P(Sizes, DataCipherBlocks,
                         ::testing::Values(BlockCase{0, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
                                           BlockCase{1, "ca632d28f91c1b8d638df71525fe22fd2473af10"},
                                           BlockCase{8191, "1ef775ce744e66c3bf1dab0502f3a243fb1cf15c"},
                                           BlockCase{8192, "fe57bcb1c70989c8f887fc8dc9581ca5acc38f83"},
                                           BlockCase{8193, "613bbd980f12d65c2b27935a4062fe5ee6316392"},
                                           BlockCase{16384, "ac4a8225b2d544cdec6a8d852f82972e041e1023"},
                                           BlockCase{16385, "4d564a3f50fdb28ed01ddd2b03295dad05f8f06d"}));

// Equal output from two calls shows that no cipher state carries over from one call to the next.
// Different phrases must give different output for the same 100 bytes.
TEST(DataCipher, EachCallStartsAFreshCipher) {
    const QByteArray plain = pattern(100);
    EXPECT_EQ(DataCipher::crypt(plain, QStringLiteral("wm5184")),
              DataCipher::crypt(plain, QStringLiteral("wm5184")));
    EXPECT_NE(DataCipher::crypt(plain, QStringLiteral("wm5184")),
              DataCipher::crypt(plain, QStringLiteral("503917246")));
}
