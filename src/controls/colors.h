#pragma once

#include <QColor>
#include <cstdint>

// A colour in the stored 32-bit form: 0x00BBGGRR for plain colours; 0xFF0000nn for the system
// colour number nn, resolved against the application palette when it is drawn; two special
// values for "no colour of its own" and "the built-in colour of that state".
using TColor = int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The system colours the program uses, by their platform numbers.
inline constexpr TColor SystemColor(int Number) {
  return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(Number));
}
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

constexpr TColor RGBColor(int Red, int Green, int Blue) {
  return static_cast<TColor>((Blue << 16) | (Green << 8) | Red);
}
constexpr bool IsSystemColor(TColor Color) {
  return (static_cast<uint32_t>(Color) & 0xFF000000u) == 0xFF000000u;
}

// The colour to draw with: system colours come from the application palette when a GUI
// application exists and from fixed values otherwise. clNone and clDefault give an invalid
// QColor (the caller uses its own).
QColor ColorToQColor(TColor Color);
// The stored form of a drawn colour (never a system colour).
TColor QColorToColor(const QColor& Color);
