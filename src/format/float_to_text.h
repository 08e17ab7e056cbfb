#pragma once

#include <QString>
#include <cstdint>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

// Values to text. Only the decimal and thousands separators of the settings are read.
// Every writer gives the empty text instead of failing. Infinity and NaN are written as
// "Infinity", "-Infinity" and "NaN" (which the parsers reject cleanly).

// The two characters of a format record that the number writers read.
struct TNumberSeparators {
  QChar Decimal = u'.';
  QChar Thousand = u',';

  static TNumberSeparators Of(const TFormatSettings& Settings) {
    return {Settings.DecimalSeparator, Settings.ThousandSeparator};
  }
};

QString ExtendedToFixedStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals, bool BlankWhenZero,
                           bool TrimTrailingZeroes, bool ShowPlusSign, bool BracketsForNegative);
QString ExtendedToGroupedStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals,
                             bool BlankWhenZero, bool TrimTrailingZeroes, bool ShowPlusSign,
                             bool BracketsForNegative, bool LakhFormatting);
QString ExtendedToExpStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals, bool BlankWhenZero,
                         bool TrimTrailingZeroes, bool ShowPlusSign);

QString ExtendedToFixedStr(Extended Value, const TFormatSettings& Settings, uint8_t Decimals,
                           bool BlankWhenZero = false, bool TrimTrailingZeroes = false,
                           bool ShowPlusSign = false, bool BracketsForNegative = false);
QString ExtendedToFixedStr(Extended Value, uint8_t Decimals, bool BlankWhenZero = false,
                           bool TrimTrailingZeroes = false, bool ShowPlusSign = false,
                           bool BracketsForNegative = false);
QString ExtendedToGroupedStr(Extended Value, const TFormatSettings& Settings, uint8_t Decimals,
                             bool BlankWhenZero, bool TrimTrailingZeroes, bool ShowPlusSign,
                             bool BracketsForNegative, bool LakhFormatting);
QString ExtendedToExpStr(Extended Value, const TFormatSettings& Settings, uint8_t Decimals,
                         bool BlankWhenZero = false, bool TrimTrailingZeroes = false,
                         bool ShowPlusSign = false);
QString ExtendedToExpStr(Extended Value, uint8_t Decimals, bool BlankWhenZero = false,
                         bool TrimTrailingZeroes = false, bool ShowPlusSign = false);

QString DoubleToFixedStr(double Value, const TFormatSettings& Settings, uint8_t Decimals,
                         bool BlankWhenZero = false, bool TrimTrailingZeroes = false,
                         bool ShowPlusSign = false, bool BracketsForNegative = false);
QString DoubleToFixedStr(double Value, uint8_t Decimals, bool BlankWhenZero = false,
                         bool TrimTrailingZeroes = false, bool ShowPlusSign = false,
                         bool BracketsForNegative = false);
QString DoubleToGroupedStr(double Value, const TFormatSettings& Settings, uint8_t Decimals,
                           bool BlankWhenZero, bool TrimTrailingZeroes, bool ShowPlusSign,
                           bool BracketsForNegative, bool LakhFormatting);
QString DoubleToExpStr(double Value, const TFormatSettings& Settings, uint8_t Decimals,
                       bool BlankWhenZero = false, bool TrimTrailingZeroes = false,
                       bool ShowPlusSign = false);
QString DoubleToPaddedStr(int Width, double Value, const TFormatSettings& Settings, uint8_t Decimals,
                          bool BlankWhenZero = false, bool TrimTrailingZeroes = false,
                          bool ShowPlusSign = false, bool BracketsForNegative = false);
QString DoubleToPaddedStr(int Width, double Value, uint8_t Decimals, bool BlankWhenZero = false,
                          bool TrimTrailingZeroes = false, bool ShowPlusSign = false,
                          bool BracketsForNegative = false);

// Groups a text of integer digits (no sign) in threes, or lakh style (12,34,567).
QString GroupDigitStr(const QString& Digits, const TFormatSettings& Settings, bool LakhFormatting);
QString GroupDigitStr(const QString& Digits, bool LakhFormatting);

// Splits a value into whole units and sub-units (degrees and minutes with Factor 60).
// A factor below 5E-250 raises EQorMathError "Value must be > 0" with the texts cleared.
void SplitToUnitStrs(double Value, double Factor, const TFormatSettings& Settings, uint8_t Decimals,
                     bool TrimTrailingZeroes, bool LeadingZeroes, QString& WholeStr, QString& SubStr);
void SplitToUnitStrs(double Value, double Factor1, double Factor2, const TFormatSettings& Settings,
                     uint8_t Decimals, bool TrimTrailingZeroes, bool LeadingZeroes, QString& WholeStr,
                     QString& MidStr, QString& SubStr);
