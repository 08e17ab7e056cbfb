#include "round_tool.h"

#include <algorithm>

#include "format/float_to_text.h"
#include "format/formatters.h"
#include "math/math_tools.h"

RoundPreview roundPreview(Extended value, int32_t places) {
  places = std::clamp(places, RoundPlacesMin, RoundPlacesMax);
  // The value itself is rounded, not only its text: the display's own rounding of a near half
  // (1.005 is a little below it in binary) could show other digits than the calculator gives.
  return {roundToDecimals(value, places), static_cast<uint8_t>(std::max(places, 0))};
}

QString roundPreviewText(Extended value, int32_t places, const FloatFormatter* formatter) {
  const RoundPreview preview = roundPreview(value, places);
  if (formatter != nullptr) return formatter->extendedToStr(preview.value, preview.decimalPlaces);
  return extendedToFixedStr(preview.value, preview.decimalPlaces);
}
