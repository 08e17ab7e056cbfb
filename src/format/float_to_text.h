#pragma once

#include <QString>
#include <cstdint>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

// Values to text. Only the decimal and thousands separators of the settings are read.
// Every writer gives the empty text instead of failing. Infinity and naN are written as
// "Infinity", "-Infinity" and "naN" (which the parsers reject cleanly).

// The two characters of a format record that the number writers read. A format record
// converts to them, so every writer takes either.
struct NumberSeparators {
  QChar decimal = u'.';
  QChar thousand = u',';

  constexpr NumberSeparators() = default;
  constexpr NumberSeparators(QChar decimalSeparator, QChar thousandSeparator)
      : decimal(decimalSeparator), thousand(thousandSeparator) {}
  // Implicit on purpose: a writer called with a whole record reads only these two fields.
  NumberSeparators(const FormatSettings& settings)  // NOLINT(google-explicit-constructor)
      : decimal(settings.decimalSeparator), thousand(settings.thousandSeparator) {}

  static NumberSeparators of(const FormatSettings& settings) { return settings; }
};

// The switches of the float writers, all off by default. Each writer reads those that apply to
// its form and ignores the others.
struct FloatTextOptions {
  // A value that counts as zero gives the empty text (the padded form: blanks).
  bool blankWhenZero = false;
  // Trailing zeros of the fraction go, and the separator with them when nothing is left after
  // it; never with 0 decimals.
  bool trimTrailingZeroes = false;
  // A positive value gets a leading "+".
  bool showPlusSign = false;
  // A negative value is written "(3.00)" instead of "-3.00"; not in the scientific form, which
  // always shows its minus sign.
  bool bracketsForNegative = false;
  // Grouped forms only: the integer part is grouped 12,34,567 instead of 1,234,567.
  bool lakhFormatting = false;
  // Unit split only: the sub-unit texts are padded with zeros to the width of their factor.
  bool leadingZeroes = false;
};

// Fixed point with Decimals places (at most 18 written); the scientific form from 10^18 on.
QString extendedToFixedStr(Extended value, NumberSeparators separators, uint8_t decimals,
                           const FloatTextOptions& options = {});
QString extendedToFixedStr(Extended value, uint8_t decimals, const FloatTextOptions& options = {});
// The fixed form with the integer part grouped by the thousands separator.
QString extendedToGroupedStr(Extended value, NumberSeparators separators, uint8_t decimals,
                             const FloatTextOptions& options = {});
// One digit, the separator, Decimals digits (at least one, at most 17) and the exponent.
QString extendedToExpStr(Extended value, NumberSeparators separators, uint8_t decimals,
                         const FloatTextOptions& options = {});
QString extendedToExpStr(Extended value, uint8_t decimals, const FloatTextOptions& options = {});

// The double twins: 15 significant digits in the fixed forms, the scientific form from 10^15.
QString doubleToFixedStr(double value, NumberSeparators separators, uint8_t decimals,
                         const FloatTextOptions& options = {});
QString doubleToFixedStr(double value, uint8_t decimals, const FloatTextOptions& options = {});
QString doubleToGroupedStr(double value, NumberSeparators separators, uint8_t decimals,
                           const FloatTextOptions& options = {});
QString doubleToExpStr(double value, NumberSeparators separators, uint8_t decimals,
                       const FloatTextOptions& options = {});
// The fixed form in a field of Width characters, zero-padded after the sign or cut.
QString doubleToPaddedStr(int width, double value, NumberSeparators separators, uint8_t decimals,
                          const FloatTextOptions& options = {});
QString doubleToPaddedStr(int width, double value, uint8_t decimals, const FloatTextOptions& options = {});

// Groups a text of integer digits (no sign) in threes, or lakh style (12,34,567).
QString groupDigitStr(const QString& digits, const FormatSettings& settings, bool lakhFormatting);
QString groupDigitStr(const QString& digits, bool lakhFormatting);

// Splits a value into whole units and sub-units (degrees and minutes with Factor 60); reads
// trimTrailingZeroes and leadingZeroes. A factor below 5E-250 raises MathError
// "Value must be > 0" with the texts cleared.
void splitToUnitStrs(double value, double factor, NumberSeparators separators, uint8_t decimals,
                     const FloatTextOptions& options, QString& wholeStr, QString& subStr);
void splitToUnitStrs(double value, double factor1, double factor2, NumberSeparators separators,
                     uint8_t decimals, const FloatTextOptions& options, QString& wholeStr, QString& midStr,
                     QString& subStr);
