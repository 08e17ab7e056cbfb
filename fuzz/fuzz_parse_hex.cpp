// The hexadecimal reader: never crash, clamp as documented, and read back what the
// hexadecimal writers write.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "format/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FormatSettings settings;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  uint32_t value = 1;
  const bool success = tryParseHex(text, settings, value);
  if (parseHex(text, settings) != value) std::abort();
  // Hexadecimal digits read the same in either case.
  uint32_t lower = 0;
  if (success && (!tryParseHex(text.toLower(), settings, lower) || lower != value)) std::abort();

  const int32_t bits = static_cast<int32_t>(value);
  uint32_t again = 0;
  if (!tryParseHex(intToHexStr(bits, settings, false), settings, again) || again != value) std::abort();
  if (!tryParseHex(QStringLiteral("0x") + intToZeroPaddedHexStr(bits, 8, settings, false), settings, again) ||
      again != value)
    std::abort();
  const int width = size > 0 ? data[0] % 12 - 2 : 0;
  const QString padded = intToZeroPaddedHexStr(bits, width, settings, size % 2 == 1);
  if (padded.size() != (width > 0 ? width : 0)) std::abort();
  return 0;
}
