#include "round_tool.h"

#include <algorithm>

#include "format/float_to_text.h"
#include "format/formatters.h"
#include "math/math_tools.h"

TRoundPreview RoundPreview(Extended Value, int32_t Places) {
  Places = std::clamp(Places, RoundPlacesMin, RoundPlacesMax);
  // The value itself is rounded, not only its text: the display's own rounding of a near half
  // (1.005 is a little below it in binary) could show other digits than the calculator gives.
  return {RoundToDecimals(Value, Places), static_cast<uint8_t>(std::max(Places, 0))};
}

QString RoundPreviewText(Extended Value, int32_t Places, const TQorFloatFormatter* Formatter) {
  const TRoundPreview Preview = RoundPreview(Value, Places);
  if (Formatter != nullptr) return Formatter->ExtendedToStr(Preview.Value, Preview.DecimalPlaces);
  return ExtendedToFixedStr(Preview.Value, Preview.DecimalPlaces);
}
