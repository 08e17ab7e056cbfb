// The decimal integer readers: never crash, clamp the 32-bit reader as documented, agree
// between the 32- and 64-bit readers, and read back what the writers write.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "format/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFormatSettings Settings;
  if (Size > 0 && Data[0] & 1) {
    Settings.DecimalSeparator = u',';
    Settings.ThousandSeparator = u'.';
  }
  const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Data) + (Size > 0),
                                         static_cast<qsizetype>(Size - (Size > 0)));

  int32_t Value = 1;
  const bool Success = TryParseInt(Text, Settings, Value);
  if (ParseInt(Text, Settings) != Value) std::abort();
  int64_t Value64 = 1;
  const bool Success64 = TryParseInt64(Text, Settings, Value64);
  if (ParseInt64(Text, Settings) != Value64) std::abort();

  // The 32-bit reader is the 64-bit one clamped to its range.
  if (Value64 > std::numeric_limits<int32_t>::max()) {
    if (Success || Value != std::numeric_limits<int32_t>::max()) std::abort();
  } else if (Value64 < std::numeric_limits<int32_t>::min()) {
    if (Success || Value != std::numeric_limits<int32_t>::min()) std::abort();
  } else if (Success != Success64 || Value != Value64) {
    std::abort();
  }

  if (Success) {
    int32_t Again = 0;
    if (!TryParseInt(IntToFormattedStr(Value, Settings, false, true), Settings, Again) || Again != Value)
      std::abort();
    if (!TryParseInt(IntToGroupedStr(Value, Settings, false, Size % 2 == 0, false), Settings, Again) ||
        Again != Value)
      std::abort();
  }
  if (Success64) {
    int64_t Again = 0;
    if (!TryParseInt64(Int64ToGroupedStr(Value64, Settings, false, false, true), Settings, Again) ||
        Again != Value64)
      std::abort();
  }
  return 0;
}
