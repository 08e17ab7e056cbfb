// The decimal integer readers: never crash, clamp the 32-bit reader as documented, agree
// between the 32- and 64-bit readers, and read back what the writers write.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "format/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FormatSettings settings;
  if (size > 0 && data[0] & 1) {
    settings.decimalSeparator = u',';
    settings.thousandSeparator = u'.';
  }
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + (size > 0),
                                         static_cast<qsizetype>(size - (size > 0)));

  int32_t value = 1;
  const bool success = tryParseInt(text, settings, value);
  if (parseInt(text, settings) != value) std::abort();
  int64_t value64 = 1;
  const bool success64 = tryParseInt64(text, settings, value64);
  if (parseInt64(text, settings) != value64) std::abort();

  // The 32-bit reader is the 64-bit one clamped to its range.
  if (value64 > std::numeric_limits<int32_t>::max()) {
    if (success || value != std::numeric_limits<int32_t>::max()) std::abort();
  } else if (value64 < std::numeric_limits<int32_t>::min()) {
    if (success || value != std::numeric_limits<int32_t>::min()) std::abort();
  } else if (success != success64 || value != value64) {
    std::abort();
  }

  if (success) {
    int32_t again = 0;
    if (!tryParseInt(intToFormattedStr(value, settings, false, true), settings, again) || again != value)
      std::abort();
    if (!tryParseInt(intToGroupedStr(value, settings, false, size % 2 == 0, false), settings, again) ||
        again != value)
      std::abort();
  }
  if (success64) {
    int64_t again = 0;
    if (!tryParseInt64(int64ToGroupedStr(value64, settings, false, false, true), settings, again) ||
        again != value64)
      std::abort();
  }
  return 0;
}
