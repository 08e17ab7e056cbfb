// The hexadecimal reader: never crash, clamp as documented, and read back what the
// hexadecimal writers write.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "format/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const TFormatSettings Settings;
  const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));

  uint32_t Value = 1;
  const bool Success = TryParseHex(Text, Settings, Value);
  if (ParseHex(Text, Settings) != Value) std::abort();
  // Hexadecimal digits read the same in either case.
  uint32_t Lower = 0;
  if (Success && (!TryParseHex(Text.toLower(), Settings, Lower) || Lower != Value)) std::abort();

  const int32_t Bits = static_cast<int32_t>(Value);
  uint32_t Again = 0;
  if (!TryParseHex(IntToHexStr(Bits, Settings, false), Settings, Again) || Again != Value) std::abort();
  if (!TryParseHex(QStringLiteral("0x") + IntToZeroPaddedHexStr(Bits, 8, Settings, false), Settings, Again) ||
      Again != Value)
    std::abort();
  const int Width = Size > 0 ? Data[0] % 12 - 2 : 0;
  const QString Padded = IntToZeroPaddedHexStr(Bits, Width, Settings, Size % 2 == 1);
  if (Padded.size() != (Width > 0 ? Width : 0)) std::abort();
  return 0;
}
