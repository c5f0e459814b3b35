// The cursors of the map control (numbers 1000 to 1020) and the standard cursor numbers that
// hosts pass to it, as Qt cursors; the drawn ones come from the pictogram module.
#pragma once

#include <QCursor>

// Standard cursor numbers.
inline constexpr int crDefault = 0;
inline constexpr int crArrow = -2;
inline constexpr int crCross = -3;
inline constexpr int crIBeam = -4;
inline constexpr int crSizeNESW = -6;
inline constexpr int crSizeNS = -7;
inline constexpr int crSizeNWSE = -8;
inline constexpr int crSizeWE = -9;
inline constexpr int crUpArrow = -10;
inline constexpr int crHourGlass = -11;
inline constexpr int crNo = -18;
inline constexpr int crHandPoint = -21;
inline constexpr int crSizeAll = -22;

// The control's own cursors.
inline constexpr int crScrollLeft = 1000; // 1000..1007: edge zones left, up, right, down, and the corners
inline constexpr int crLinza = 1008;
inline constexpr int crRotate = 1009;
inline constexpr int crMovePixel = 1010;
inline constexpr int crScrollMLeft = 1011; // 1011..1018: middle-button scrolling directions
inline constexpr int crEyeDropper = 1019;
inline constexpr int crHand = 1020;

// The cursor of a number; unknown numbers give the arrow.
QCursor plentorCursor(int number);
