// The appearance settings and their 64-byte record "mapobr.qel": colours, detail, 3D angle,
// smoothing, scale limits, blink time, wheel step and option flags.
#pragma once

#include "map/MapColor.h"
#include "map/MapOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

struct TAppearance {
    static constexpr int kRecordSize = 64;

    TColor BackgroundColor = clSilver;      // offset 0
    TColor ListColor1 = 0xF4F4F4;           // 4: first colour of list rows
    TColor ListColor2 = clWhite;            // 8
    TColor ClickedColor = clRed;            // 12: the clicked street or house
    TColor FoundColor = clBlue;             // 16: blinking found objects
    TColor FormColor = clSilver;            // 20: panels of the windows
    int Detail = 6;                         // 24: 0..10; the map's object view is 10 minus this
    int Angle3D = 70;                       // 28: 0..360
    int Smoothing = 1;                      // 32: 0..2
    int MinScaleAddress = 35;               // 36: no control edits it
    int MinScale3D = 20;                    // 40: no control edits it
    int ScaleFind = 80;                     // 44: 2..200
    int BlinkTime = 6;                      // 48: seconds, 0 none, 21 until stopped
    int ScrollStep = 0;                     // 52: 0..8
    bool OneCard = false;                   // 56
    bool InvertWheel = false;               // 57
    bool DropDown = false;                  // 58: no control edits it
    bool Tray = false;                      // 59
    bool BoldNumbers = true;                // 60
    std::array<std::uint8_t, 3> Reserved{}; // 61..63, written back as read

    static constexpr int kNoBlinkTime = 0;
    static constexpr int kEndlessBlinkTime = 21;

    // The values of the options window's "По умолчанию".
    static TAppearance Defaults() { return TAppearance(); }

    // A record of exactly 64 bytes, each field brought into its range (a colour that is no colour
    // takes its default); anything else gives nullopt.
    static std::optional<TAppearance> FromBytes(QByteArrayView bytes);
    QByteArray ToBytes() const;
    // Brings every field into its range.
    void Clamp();

    // The anti-aliasing mode of the map for the smoothing index.
    qobSmothing AntiAliasingMode() const;

    bool operator==(const TAppearance&) const = default;
};

// The map's anti-aliasing for the smoothing list's index 0, 1, 2; nullopt for any other.
std::optional<qobSmothing> AntiAliasingForIndex(int Index);

// The blink-time label: the "no blink" text for 0, the "until stopped" text for 21, else the
// number of seconds followed by " сек.".
QString BlinkTimeText(int seconds, const QString& noBlinkText, const QString& endlessText);
