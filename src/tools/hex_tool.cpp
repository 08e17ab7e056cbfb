#include "hex_tool.h"

#include "format/formatters.h"
#include "format/number_text.h"

namespace {

constexpr int PatternDigits = 8;

}  // namespace

bool HexValueInRange(Extended Value) { return Value >= -2147483648.0L && Value <= 4294967295.0L; }

uint32_t HexPatternFromValue(Extended Value) {
  if (!HexValueInRange(Value)) return 0;
  const auto Whole = static_cast<int64_t>(Value);  // truncates toward zero
  return static_cast<uint32_t>(static_cast<uint64_t>(Whole));
}

QString HexPatternText(uint32_t Pattern, const TQorIntegerFormatter* Formatter) {
  if (Formatter != nullptr) return Formatter->FixedUIntToZeroHex(Pattern, PatternDigits);
  return IntToZeroPaddedHexStr(static_cast<int32_t>(Pattern), PatternDigits);
}

uint32_t HexPatternFromText(const QString& Text, const TQorIntegerFormatter* Formatter) {
  return Formatter != nullptr ? Formatter->HexToFixedUInt(Text) : ParseHex(Text);
}
