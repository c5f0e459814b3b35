// The appearance record: field by field little-endian reading and writing, ranges and defaults.
#include "app/AppearanceRecord.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>

namespace {

// A colour value or a system colour; anything else is a damaged field.
bool isColor(TColor c) {
    // Accepts a plain 24-bit value up to 0x00FFFFFF or a value from 0x80000000 to 0x800000FF, so
    // 0x01000000, for one, fails both tests.
    const auto u = std::uint32_t(c);
    return u <= 0x00FFFFFFu || (u >= 0x80000000u && u <= 0x800000FFu);
}

void clampColor(TColor& c, TColor fallback) {
    if (!isColor(c)) {
        c = fallback;
    }
}

} // namespace

// Only an exact size is read: 14 four-byte fields make 56 bytes, and 5 flag bytes and 3 reserved
// bytes bring it to 64.
std::optional<TAppearance> TAppearance::FromBytes(QByteArrayView bytes) {
    if (bytes.size() != kRecordSize) {
        return std::nullopt;
    }
    ByteReader r(bytes);
    TAppearance a;
    a.BackgroundColor = r.i32();
    a.ListColor1 = r.i32();
    a.ListColor2 = r.i32();
    a.ClickedColor = r.i32();
    a.FoundColor = r.i32();
    a.FormColor = r.i32();
    a.Detail = r.i32();
    a.Angle3D = r.i32();
    a.Smoothing = r.i32();
    a.MinScaleAddress = r.i32();
    a.MinScale3D = r.i32();
    a.ScaleFind = r.i32();
    a.BlinkTime = r.i32();
    a.ScrollStep = r.i32();
    // Any nonzero byte counts as set, so a stored 2 reads as true and is written back as 1.
    a.OneCard = r.u8() != 0;
    a.InvertWheel = r.u8() != 0;
    a.DropDown = r.u8() != 0;
    a.Tray = r.u8() != 0;
    a.BoldNumbers = r.u8() != 0;
    for (auto& b : a.Reserved) {
        b = r.u8();
    }
    // Ranges are applied only after every field is read, so a damaged field never fails the read;
    // only the size can give nullopt.
    a.Clamp();
    return a;
}

QByteArray TAppearance::ToBytes() const {
    ByteWriter w(kRecordSize);
    // The order of this list must match the reading order in FromBytes, because the offsets come
    // from that order alone.
    for (int v : {BackgroundColor, ListColor1, ListColor2, ClickedColor, FoundColor, FormColor, Detail,
                  Angle3D, Smoothing, MinScaleAddress, MinScale3D, ScaleFind, BlinkTime, ScrollStep}) {
        w.i32(v);
    }
    for (bool b : {OneCard, InvertWheel, DropDown, Tray, BoldNumbers}) {
        w.u8(b ? 1 : 0);
    }
    for (auto b : Reserved) {
        w.u8(b);
    }
    return w.take();
}

void TAppearance::Clamp() {
    // A colour that fails isColor takes the matching field of a default record rather than a fixed
    // value.
    const TAppearance d = Defaults();
    clampColor(BackgroundColor, d.BackgroundColor);
    clampColor(ListColor1, d.ListColor1);
    clampColor(ListColor2, d.ListColor2);
    clampColor(ClickedColor, d.ClickedColor);
    clampColor(FoundColor, d.FoundColor);
    clampColor(FormColor, d.FormColor);
    Detail = std::clamp(Detail, 0, 10);
    Angle3D = std::clamp(Angle3D, 0, 360);
    Smoothing = std::clamp(Smoothing, 0, 2);
    // Scale limits in percent; below zero they mean nothing.
    MinScaleAddress = std::max(MinScaleAddress, 0);
    MinScale3D = std::max(MinScale3D, 0);
    ScaleFind = std::clamp(ScaleFind, 2, 200);
    // A blink time of 30, for example, becomes 21, the value for blinking until stopped.
    BlinkTime = std::clamp(BlinkTime, kNoBlinkTime, kEndlessBlinkTime);
    ScrollStep = std::clamp(ScrollStep, 0, 8);
}

qobSmothing TAppearance::AntiAliasingMode() const {
    // A Smoothing outside 0..2 falls back to the high-quality mode.
    return AntiAliasingForIndex(Smoothing).value_or(qobSmoothingModeHighQuality);
}

std::optional<qobSmothing> AntiAliasingForIndex(int Index) {
    switch (Index) {
    case 0:
        return qobSmoothingModeHighSpeed;
    case 1:
        return qobSmoothingModeHighQuality;
    case 2:
        return qobSmoothingModeAntiAlias;
    default:
        return std::nullopt;
    }
}

QString BlinkTimeText(int seconds, const QString& noBlinkText, const QString& endlessText) {
    if (seconds == TAppearance::kNoBlinkTime) {
        return noBlinkText;
    }
    if (seconds == TAppearance::kEndlessBlinkTime) {
        return endlessText;
    }
    // Six seconds, for example, gives "6 сек."; values other than 0 and 21 are not checked against
    // a range here.
    return QString::number(seconds) + QStringLiteral(" сек.");
}
