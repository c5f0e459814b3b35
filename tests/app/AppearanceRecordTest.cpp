// The 64-byte appearance record: its layout, the reserved bytes kept, wrong sizes refused and
// every field brought into its range.
#include "app/AppearanceRecord.h"
#include "platform/ByteReader.h"

#include <gtest/gtest.h>

namespace {

// Every field gets a value different from its default, so both the offset checks and the round
// trip can tell the fields apart.
TAppearance sample() {
    TAppearance a;
    a.BackgroundColor = 0x00102030;
    a.ListColor1 = 0x00010203;
    a.ListColor2 = 0x00040506;
    a.ClickedColor = 0x00070809;
    a.FoundColor = 0x000A0B0C;
    a.FormColor = static_cast<TColor>(0x8000000F); // a system colour
    a.Detail = 3;
    a.Angle3D = 45;
    a.Smoothing = 2;
    a.MinScaleAddress = 50;
    a.MinScale3D = 25;
    a.ScaleFind = 120;
    a.BlinkTime = 21;
    a.ScrollStep = 8;
    a.OneCard = true;
    a.InvertWheel = false;
    a.DropDown = true;
    a.Tray = true;
    a.BoldNumbers = false;
    // The three reserved bytes are arbitrary and must come back unchanged from a read.
    a.Reserved = {0xDE, 0xAD, 0x01};
    return a;
}

// The six colours take offsets 0 to 23, four bytes each. The eight integers follow from 24 to 55,
// and bytes 56 to 63 hold the five flags, one byte each, then the three reserved bytes.
TEST(AppearanceRecord, FieldsSitAtTheirOffsetsLittleEndian) {
    const QByteArray bytes = sample().ToBytes();
    ASSERT_EQ(bytes.size(), 64);
    ByteReader r(bytes);
    r.seek(0);
    EXPECT_EQ(r.i32(), 0x00102030);
    r.seek(20);
    // The cast is needed because a value with the high bit set reads back as a negative int32.
    EXPECT_EQ(std::uint32_t(r.i32()), 0x8000000Fu);
    r.seek(24);
    EXPECT_EQ(r.i32(), 3);
    r.seek(36);
    EXPECT_EQ(r.i32(), 50);
    r.seek(44);
    EXPECT_EQ(r.i32(), 120);
    r.seek(48);
    EXPECT_EQ(r.i32(), 21);
    r.seek(52);
    EXPECT_EQ(r.i32(), 8);
    // From sample(): OneCard 01, InvertWheel 00, DropDown 01, Tray 01, BoldNumbers 00, then the
    // three reserved bytes.
    EXPECT_EQ(bytes.mid(56, 8), QByteArray("\x01\x00\x01\x01\x00\xDE\xAD\x01", 8));
}

TEST(AppearanceRecord, RoundTripKeepsEveryByte) {
    const QByteArray bytes = sample().ToBytes();
    const auto back = TAppearance::FromBytes(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sample());
    EXPECT_EQ(back->ToBytes(), bytes);
}

TEST(AppearanceRecord, OnlyExactlySixtyFourBytesAreARecord) {
    const QByteArray good = sample().ToBytes();
    for (int size : {0, 1, 56, 63, 65, 128}) {
        // For sizes over 64 the full good record is padded with 'x'. A size of 65 gives 64 valid
        // bytes plus one, which must still be refused, just like any short prefix.
        QByteArray b = good.left(std::min(size, 64));
        b.append(QByteArray(std::max(0, size - 64), 'x'));
        EXPECT_FALSE(TAppearance::FromBytes(b).has_value()) << size;
    }
}

// Each case names the byte offset to overwrite, the raw int32 stored there, a member pointer to
// the field it lands in, and the value expected after reading.
struct ClampCase {
    int offset;
    std::int32_t stored;
    int TAppearance::*field;
    int expected;
};

class AppearanceClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(AppearanceClamp, FieldComesIntoItsRange) {
    const ClampCase& c = GetParam();
    QByteArray bytes = TAppearance::Defaults().ToBytes();
    for (int i = 0; i < 4; ++i) {
        // The value is written little-endian; for example, -1 at offset 24 becomes FF FF FF FF.
        bytes[c.offset + i] = char((std::uint32_t(c.stored) >> (8 * i)) & 0xFF);
    }
    const auto a = TAppearance::FromBytes(bytes);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ((*a).*(c.field), c.expected);
}

// The cases show these ranges: Detail 0–10, Angle3D 0–360, Smoothing 0–2, ScaleFind 2–200,
// BlinkTime 0–21 and ScrollStep 0–8. Both minimum scales are kept non-negative, and the last case
// shows that an in-range value such as 150 passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Fields, AppearanceClamp,
    ::testing::Values(
        ClampCase{24, -1, &TAppearance::Detail, 0}, ClampCase{24, 11, &TAppearance::Detail, 10},
        ClampCase{28, 400, &TAppearance::Angle3D, 360}, ClampCase{28, -5, &TAppearance::Angle3D, 0},
        ClampCase{32, 3, &TAppearance::Smoothing, 2}, ClampCase{32, -7, &TAppearance::Smoothing, 0},
        ClampCase{36, -35, &TAppearance::MinScaleAddress, 0}, ClampCase{40, -1, &TAppearance::MinScale3D, 0},
        ClampCase{44, 0, &TAppearance::ScaleFind, 2}, ClampCase{44, 1000, &TAppearance::ScaleFind, 200},
        ClampCase{48, -3, &TAppearance::BlinkTime, 0}, ClampCase{48, 99, &TAppearance::BlinkTime, 21},
        ClampCase{52, 9, &TAppearance::ScrollStep, 8}, ClampCase{52, -1, &TAppearance::ScrollStep, 0},
        ClampCase{44, 150, &TAppearance::ScaleFind, 150}));

TEST(AppearanceRecord, ColourThatIsNoColourTakesItsDefault) {
    QByteArray bytes = sample().ToBytes();
    // This colour's top byte is neither zero nor the system-colour mark.
    bytes.replace(0, 4, QByteArray("\x00\x00\x00\x01", 4));  // 0x01000000
    bytes.replace(16, 4, QByteArray("\x00\x01\x00\x80", 4)); // 0x80000100
    const auto a = TAppearance::FromBytes(bytes);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->BackgroundColor, clSilver);
    EXPECT_EQ(a->FoundColor, clBlue);
    // Only the rejected colours fall back to their defaults; a valid neighbour keeps its stored
    // value.
    EXPECT_EQ(a->ListColor1, sample().ListColor1);
}

TEST(AppearanceRecord, DefaultsAreThoseOfTheOptionsWindow) {
    const TAppearance d = TAppearance::Defaults();
    EXPECT_EQ(d.FormColor, clSilver);
    EXPECT_EQ(d.ListColor1, 16053492);
    EXPECT_EQ(d.ListColor2, clWhite);
    EXPECT_EQ(d.BackgroundColor, clSilver);
    EXPECT_EQ(d.ClickedColor, clRed);
    EXPECT_EQ(d.FoundColor, clBlue);
    EXPECT_FALSE(d.OneCard || d.InvertWheel || d.Tray);
    EXPECT_EQ(d.BlinkTime, 6);
    EXPECT_EQ(d.Detail, 6);
    EXPECT_EQ(d.Angle3D, 70);
    EXPECT_EQ(d.Smoothing, 1);
    EXPECT_EQ(d.MinScaleAddress, 35);
    EXPECT_EQ(d.MinScale3D, 20);
    EXPECT_EQ(d.ScaleFind, 80);
    EXPECT_EQ(d.ScrollStep, 0);
}

TEST(AppearanceRecord, SmoothingIndexGivesTheMapsAntiAliasing) {
    TAppearance a;
    a.Smoothing = 0;
    // Smoothing indexes 0, 1 and 2 select the map's high-speed, high-quality and anti-alias modes
    // in that order.
    EXPECT_EQ(a.AntiAliasingMode(), qobSmoothingModeHighSpeed);
    a.Smoothing = 1;
    EXPECT_EQ(a.AntiAliasingMode(), qobSmoothingModeHighQuality);
    a.Smoothing = 2;
    EXPECT_EQ(a.AntiAliasingMode(), qobSmoothingModeAntiAlias);
}

TEST(AppearanceRecord, BlinkTimeLabel) {
    // 0 gives the first label and 21, BlinkTime's upper bound, gives the second; any other value
    // prints its seconds.
    EXPECT_EQ(BlinkTimeText(0, "Не мигать", "Не ограничено"), "Не мигать");
    EXPECT_EQ(BlinkTimeText(21, "Не мигать", "Не ограничено"), "Не ограничено");
    EXPECT_EQ(BlinkTimeText(5, "Не мигать", "Не ограничено"), "5 сек.");
}

} // namespace
