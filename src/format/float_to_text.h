#pragma once

#include <QString>
#include <cstdint>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

// Values to text. Only the decimal and thousands separators of the settings are read.
// Every writer gives the empty text instead of failing. Infinity and NaN are written as
// "Infinity", "-Infinity" and "NaN" (which the parsers reject cleanly).

// The two characters of a format record that the number writers read. A format record
// converts to them, so every writer takes either.
struct TNumberSeparators {
  QChar Decimal = u'.';
  QChar Thousand = u',';

  constexpr TNumberSeparators() = default;
  constexpr TNumberSeparators(QChar DecimalSeparator, QChar ThousandSeparator)
      : Decimal(DecimalSeparator), Thousand(ThousandSeparator) {}
  // Implicit on purpose: a writer called with a whole record reads only these two fields.
  TNumberSeparators(const TFormatSettings& Settings)  // NOLINT(google-explicit-constructor)
      : Decimal(Settings.DecimalSeparator), Thousand(Settings.ThousandSeparator) {}

  static TNumberSeparators Of(const TFormatSettings& Settings) { return Settings; }
};

// The switches of the float writers, all off by default. Each writer reads those that apply to
// its form and ignores the others.
struct TFloatTextOptions {
  // A value that counts as zero gives the empty text (the padded form: blanks).
  bool BlankWhenZero = false;
  // Trailing zeros of the fraction go, and the separator with them when nothing is left after
  // it; never with 0 decimals.
  bool TrimTrailingZeroes = false;
  // A positive value gets a leading "+".
  bool ShowPlusSign = false;
  // A negative value is written "(3.00)" instead of "-3.00"; not in the scientific form, which
  // always shows its minus sign.
  bool BracketsForNegative = false;
  // Grouped forms only: the integer part is grouped 12,34,567 instead of 1,234,567.
  bool LakhFormatting = false;
  // Unit split only: the sub-unit texts are padded with zeros to the width of their factor.
  bool LeadingZeroes = false;
};

// Fixed point with Decimals places (at most 18 written); the scientific form from 10^18 on.
QString ExtendedToFixedStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals,
                           const TFloatTextOptions& Options = {});
QString ExtendedToFixedStr(Extended Value, uint8_t Decimals, const TFloatTextOptions& Options = {});
// The fixed form with the integer part grouped by the thousands separator.
QString ExtendedToGroupedStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals,
                             const TFloatTextOptions& Options = {});
// One digit, the separator, Decimals digits (at least one, at most 17) and the exponent.
QString ExtendedToExpStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals,
                         const TFloatTextOptions& Options = {});
QString ExtendedToExpStr(Extended Value, uint8_t Decimals, const TFloatTextOptions& Options = {});

// The double twins: 15 significant digits in the fixed forms, the scientific form from 10^15.
QString DoubleToFixedStr(double Value, TNumberSeparators Separators, uint8_t Decimals,
                         const TFloatTextOptions& Options = {});
QString DoubleToFixedStr(double Value, uint8_t Decimals, const TFloatTextOptions& Options = {});
QString DoubleToGroupedStr(double Value, TNumberSeparators Separators, uint8_t Decimals,
                           const TFloatTextOptions& Options = {});
QString DoubleToExpStr(double Value, TNumberSeparators Separators, uint8_t Decimals,
                       const TFloatTextOptions& Options = {});
// The fixed form in a field of Width characters, zero-padded after the sign or cut.
QString DoubleToPaddedStr(int Width, double Value, TNumberSeparators Separators, uint8_t Decimals,
                          const TFloatTextOptions& Options = {});
QString DoubleToPaddedStr(int Width, double Value, uint8_t Decimals, const TFloatTextOptions& Options = {});

// Groups a text of integer digits (no sign) in threes, or lakh style (12,34,567).
QString GroupDigitStr(const QString& Digits, const TFormatSettings& Settings, bool LakhFormatting);
QString GroupDigitStr(const QString& Digits, bool LakhFormatting);

// Splits a value into whole units and sub-units (degrees and minutes with Factor 60); reads
// TrimTrailingZeroes and LeadingZeroes. A factor below 5E-250 raises EQorMathError
// "Value must be > 0" with the texts cleared.
void SplitToUnitStrs(double Value, double Factor, TNumberSeparators Separators, uint8_t Decimals,
                     const TFloatTextOptions& Options, QString& WholeStr, QString& SubStr);
void SplitToUnitStrs(double Value, double Factor1, double Factor2, TNumberSeparators Separators,
                     uint8_t Decimals, const TFloatTextOptions& Options, QString& WholeStr, QString& MidStr,
                     QString& SubStr);
