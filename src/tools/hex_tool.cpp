/*
 * Converts a numeric value or typed text into the hexadecimal tool's 32-bit pattern and the
 * pattern back into text, using the integer formatter when one is given and the plain number-text
 * helpers otherwise.
 */
#include "hex_tool.h"

#include "format/formatters.h"
#include "format/number_text.h"

namespace {

constexpr int PatternDigits = 8;

}  // namespace

bool hexValueInRange(Extended value) { return value >= -2147483648.0L && value <= 4294967295.0L; }

uint32_t hexPatternFromValue(Extended value) {
  if (!hexValueInRange(value)) return 0;
  const auto whole = static_cast<int64_t>(value);  // truncates toward zero
  // Going through uint64_t keeps the low 32 bits: -1 gives FFFFFFFF, and 4294967295 passes
  // unchanged.
  return static_cast<uint32_t>(static_cast<uint64_t>(whole));
}

QString hexPatternText(uint32_t pattern, const IntegerFormatter* formatter) {
  if (formatter != nullptr) return formatter->fixedUIntToZeroHex(pattern, PatternDigits);
  return intToZeroPaddedHexStr(static_cast<int32_t>(pattern), PatternDigits);
}

uint32_t hexPatternFromText(const QString& text, const IntegerFormatter* formatter) {
  return formatter != nullptr ? formatter->hexToFixedUInt(text) : parseHex(text);
}
