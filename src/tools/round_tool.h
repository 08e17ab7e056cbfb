#pragma once

#include <QString>
#include <cstdint>

#include "foundation/extended.h"

class TQorFloatFormatter;

// The rounding tool's places run from -18 to 18; negative places round to the left of the
// decimal point.
inline constexpr int32_t RoundPlacesMin = -18;
inline constexpr int32_t RoundPlacesMax = 18;

// What the rounding tool previews for a value and a number of places (clamped to -18..18):
// for negative places the value rounded there (halves away from zero: 123.456 at -2 is 100)
// shown with no decimals; otherwise the value itself shown with that many decimals, the
// display doing the rounding.
struct TRoundPreview {
  Extended Value = 0;
  uint8_t DecimalPlaces = 0;
};

TRoundPreview RoundPreview(Extended Value, int32_t Places);
// The preview as text: the formatter's text at the preview's decimal places, or the regional
// fixed-point text without a formatter (123.456 at 2 is "123.46", at -2 "100").
QString RoundPreviewText(Extended Value, int32_t Places, const TQorFloatFormatter* Formatter = nullptr);
