#pragma once

#include <QString>
#include <cstdint>

#include "foundation/extended.h"

class IntegerFormatter;

// The hexadecimal tool's value is one 32-bit pattern, read as an unsigned number (0 to
// 4294967295) or as a signed one (-2147483648 to 2147483647).

// A value from -2147483648 to 4294967295, truncated toward zero, as its pattern (-1 is
// FFFFFFFF, 3.9 is 3); any other value (naN included) gives 0.
uint32_t hexPatternFromValue(Extended value);
// Whether hexPatternFromValue keeps the value (false when it gives 0 for being out of range).
bool hexValueInRange(Extended value);

inline uint32_t hexUnsignedReading(uint32_t pattern) { return pattern; }
inline int32_t hexSignedReading(uint32_t pattern) { return static_cast<int32_t>(pattern); }
inline uint32_t hexPatternFromSigned(int32_t value) { return static_cast<uint32_t>(value); }
// The low 32 bits of a long-word value.
inline uint32_t hexPatternFromUnsigned(int64_t value) {
  return static_cast<uint32_t>(static_cast<uint64_t>(value));
}

// The pattern as eight upper-case digits (000000FF); with a formatter, its zero-padded form.
QString hexPatternText(uint32_t pattern, const IntegerFormatter* formatter = nullptr);
// Hexadecimal digits with an optional "0x" or "$" prefix; text that is not hexadecimal reads as
// 0 and more than eight digits as FFFFFFFF.
uint32_t hexPatternFromText(const QString& text, const IntegerFormatter* formatter = nullptr);
