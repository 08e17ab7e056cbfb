#include "round_tool.h"

#include <algorithm>

#include "format/float_to_text.h"
#include "format/formatters.h"
#include "math/math_tools.h"

TRoundPreview RoundPreview(Extended Value, int32_t Places) {
  Places = std::clamp(Places, RoundPlacesMin, RoundPlacesMax);
  if (Places < 0) return {RoundToDecimals(Value, Places), 0};
  return {Value, static_cast<uint8_t>(Places)};
}

QString RoundPreviewText(Extended Value, int32_t Places, const TQorFloatFormatter* Formatter) {
  const TRoundPreview Preview = RoundPreview(Value, Places);
  if (Formatter != nullptr) return Formatter->ExtendedToStr(Preview.Value, Preview.DecimalPlaces);
  return ExtendedToFixedStr(Preview.Value, Preview.DecimalPlaces);
}
