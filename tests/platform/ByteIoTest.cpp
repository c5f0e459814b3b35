// Little-endian reader and writer.
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

TEST(ByteIo, FieldsRoundTrip) {
    ByteWriter w;
    w.u8(0xAB);
    w.i16(-2);
    w.i32(-123456789);
    w.f32(1.5f);
    w.f64(-2.25);
    w.shortString("abc", 5);
    ByteReader r(w.data());
    // shortString takes one length byte plus its full capacity: 1 + 5 = 6, after 19 bytes of
    // numbers.
    EXPECT_EQ(w.size(), 1 + 2 + 4 + 4 + 8 + 6);
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), -123456789);
    EXPECT_EQ(r.f32(), 1.5f);
    EXPECT_EQ(r.f64(), -2.25);
    EXPECT_EQ(r.shortString(5), QByteArray("abc"));
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.atEnd());
}

TEST(ByteIo, LittleEndianOnDisk) {
    ByteWriter w;
    w.i32(0x01020304);
    // The lowest byte is written first: 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(w.data(), QByteArray("\x04\x03\x02\x01", 4));
}

TEST(ByteIo, FloatBitPatternsSurvive) {
    // A NaN never compares equal, so the test compares raw bits to show the payload is kept
    // exactly.
    const std::uint32_t nanWithPayload = 0x7FC12345;
    ByteWriter w;
    w.f32(std::bit_cast<float>(nanWithPayload));
    ByteReader r(w.data());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r.f32()), nanWithPayload);
}

TEST(ByteIo, ReadingPastTheEndGivesZerosAndReportsShort) {
    const QByteArray data("\x01\x02", 2);
    ByteReader r(data);
    // Only two bytes are available: they fill the low half, giving 0x0201, the missing bytes read
    // as zero, and ok() turns false.
    EXPECT_EQ(r.i32(), 0x0201);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.i32(), 0);
    EXPECT_TRUE(r.bytes(10).isEmpty());
}

TEST(ByteIo, ShortStringLengthIsClampedToCapacity) {
    QByteArray data;
    data.append(char(255));
    data.append("0123456789ABCDEFGH");
    ByteReader r(data);
    // The stored length of 255 is cut to the capacity of 12, and the position moves past the
    // length byte and all 12 bytes, to 13.
    EXPECT_EQ(r.shortString(12), QByteArray("0123456789AB"));
    EXPECT_EQ(r.pos(), 13);
    EXPECT_TRUE(r.ok());
}

TEST(ByteIo, WriterCutsAndZeroFillsShortStrings) {
    ByteWriter w;
    w.shortString("abcdef", 4);
    w.shortString("", 2);
    // "abcdef" is cut to length 4; the empty string writes length 0 and then two zero bytes, so
    // the two strings take 5 + 3 = 8 bytes.
    EXPECT_EQ(w.data(), QByteArray("\x04"
                                   "abcd\x00\x00\x00",
                                   8));
}
