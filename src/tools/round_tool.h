#pragma once

#include <QString>
#include <cstdint>

#include "foundation/extended.h"

class FloatFormatter;

// The rounding tool's places run from -18 to 18; negative places round to the left of the
// decimal point.
inline constexpr int32_t RoundPlacesMin = -18;
inline constexpr int32_t RoundPlacesMax = 18;

// What the rounding tool previews for a value and a number of places (clamped to -18..18): the
// value rounded there as the calculator rounds it (the exact value, halves away from zero:
// 123.456 at -2 is 100, 1.005 at 2 is 1 as 1.005 is a little below its decimal in binary),
// shown with that many decimals, or none for negative places.
struct RoundPreview {
  Extended value = 0;
  uint8_t decimalPlaces = 0;
};

RoundPreview roundPreview(Extended value, int32_t places);
// The preview as text: the formatter's text at the preview's decimal places, or the regional
// fixed-point text without a formatter (123.456 at 2 is "123.46", at -2 "100").
QString roundPreviewText(Extended value, int32_t places, const FloatFormatter* formatter = nullptr);
