#pragma once

#include <QString>
#include <cstdint>

#include "foundation/extended.h"

class TQorIntegerFormatter;

// The hexadecimal tool's value is one 32-bit pattern, read as an unsigned number (0 to
// 4294967295) or as a signed one (-2147483648 to 2147483647).

// A value from -2147483648 to 4294967295, truncated toward zero, as its pattern (-1 is
// FFFFFFFF, 3.9 is 3); any other value (NaN included) gives 0.
uint32_t HexPatternFromValue(Extended Value);
// Whether HexPatternFromValue keeps the value (false when it gives 0 for being out of range).
bool HexValueInRange(Extended Value);

inline uint32_t HexUnsignedReading(uint32_t Pattern) { return Pattern; }
inline int32_t HexSignedReading(uint32_t Pattern) { return static_cast<int32_t>(Pattern); }
inline uint32_t HexPatternFromSigned(int32_t Value) { return static_cast<uint32_t>(Value); }
// The low 32 bits of a long-word value.
inline uint32_t HexPatternFromUnsigned(int64_t Value) {
  return static_cast<uint32_t>(static_cast<uint64_t>(Value));
}

// The pattern as eight upper-case digits (000000FF); with a formatter, its zero-padded form.
QString HexPatternText(uint32_t Pattern, const TQorIntegerFormatter* Formatter = nullptr);
// Hexadecimal digits with an optional "0x" or "$" prefix; text that is not hexadecimal reads as
// 0 and more than eight digits as FFFFFFFF.
uint32_t HexPatternFromText(const QString& Text, const TQorIntegerFormatter* Formatter = nullptr);
