#pragma once

#include <QColor>
#include <cstdint>

// A colour in the stored 32-bit form: 0x00BBGGRR for plain colours; 0xFF0000nn for the system
// colour number nn, resolved against the application palette when it is drawn; two special
// values for "no colour of its own" and "the built-in colour of that state".
using Color = int32_t;

inline constexpr Color clNone = 0x1FFFFFFF;
inline constexpr Color clDefault = 0x20000000;

// The system colours the program uses, by their platform numbers.
inline constexpr Color systemColor(int Number) {
  return static_cast<Color>(0xFF000000u | static_cast<uint32_t>(Number));
}
inline constexpr Color clWindow = systemColor(5);
inline constexpr Color clWindowText = systemColor(8);
inline constexpr Color clCaptionText = systemColor(9);
inline constexpr Color clBtnFace = systemColor(15);
inline constexpr Color clInfoText = systemColor(23);
inline constexpr Color clInfoBk = systemColor(24);

constexpr Color rgbColor(int red, int green, int blue) {
  return static_cast<Color>((blue << 16) | (green << 8) | red);
}
constexpr bool isSystemColor(Color color) {
  return (static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u;
}

// The colour to draw with: system colours come from the application palette when a GUI
// application exists and from fixed values otherwise. clNone and clDefault give an invalid
// QColor (the caller uses its own).
QColor colorToQColor(Color color);
// The stored form of a drawn colour (never a system colour).
Color qColorToColor(const QColor& color);
