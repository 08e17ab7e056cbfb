#pragma once

#include <QString>
#include <cstdint>

#include "format/float_to_text.h"
#include "foundation/extended.h"
#include "foundation/format_settings.h"

// Reading numbers typed or stored as text, writing integers, and small text helpers.
// Nothing here raises: parsers report failure through their result, writers give "".

QString RemoveChar(const QString& Text, QChar Ch);
QString StripThousandSeparators(const QString& Text, const TFormatSettings& Settings);
QString StripThousandSeparators(const QString& Text);
QString StripNegativeMarks(const QString& Text, bool& Negative);
QString InsertThousandSeparators(const QString& Text, const TFormatSettings& Settings, bool LakhFormatting);
QString InsertThousandSeparators(const QString& Text, TNumberSeparators Separators, bool LakhFormatting);
QString InsertThousandSeparators(const QString& Text, bool LakhFormatting);

enum class TNumberReading {
  Number,      // Value holds the number (a value below the smallest subnormal reads as 0)
  NotANumber,  // Value is 0
  OutOfRange,  // a number beyond the 80-bit range: Value is the infinity of its sign
};
// The reading behind TryParseExtended, telling a number beyond the range from text that is no
// number.
TNumberReading ReadExtended(const QString& Text, const TFormatSettings& Settings, Extended& Value);
bool TryParseExtended(const QString& Text, const TFormatSettings& Settings, Extended& Value);
bool TryParseExtended(const QString& Text, Extended& Value);
Extended ParseExtended(const QString& Text, const TFormatSettings& Settings);
Extended ParseExtended(const QString& Text);
Extended ParseExtendedDef(const QString& Text, Extended Default);
bool TryParseDouble(const QString& Text, const TFormatSettings& Settings, double& Value);
bool TryParseDouble(const QString& Text, double& Value);
double ParseDouble(const QString& Text, const TFormatSettings& Settings);
double ParseDouble(const QString& Text);
// The value of the text [P, End) when it is a plain number: a sign, digits with at most one
// Decimal among them, and an exponent (e or E), with no blanks, read in one exact step (at most
// 64 bits of digits and a power of ten the 80-bit type holds exactly), so correctly rounded.
// False for anything else, which the readers above take.
bool ReadPlainDecimal(const char* P, const char* End, char Decimal, Extended& Value);

bool TryParseInt(const QString& Text, const TFormatSettings& Settings, int32_t& Value);
bool TryParseInt(const QString& Text, int32_t& Value);
int32_t ParseInt(const QString& Text, const TFormatSettings& Settings);
int32_t ParseInt(const QString& Text);
bool TryParseInt64(const QString& Text, const TFormatSettings& Settings, int64_t& Value);
bool TryParseInt64(const QString& Text, int64_t& Value);
int64_t ParseInt64(const QString& Text, const TFormatSettings& Settings);
int64_t ParseInt64(const QString& Text);
bool TryParseHex(const QString& Text, const TFormatSettings& Settings, uint32_t& Value);
bool TryParseHex(const QString& Text, uint32_t& Value);
uint32_t ParseHex(const QString& Text, const TFormatSettings& Settings);
uint32_t ParseHex(const QString& Text);

QString IntToFormattedStr(int32_t Value, const TFormatSettings& Settings, bool BlankWhenZero,
                          bool ShowPlusSign);
QString IntToFormattedStr(int32_t Value, bool BlankWhenZero, bool ShowPlusSign);
QString Int64ToFormattedStr(int64_t Value, const TFormatSettings& Settings, bool BlankWhenZero,
                            bool ShowPlusSign);
QString Int64ToFormattedStr(int64_t Value, bool BlankWhenZero, bool ShowPlusSign);
QString IntToGroupedStr(int32_t Value, const TFormatSettings& Settings, bool BlankWhenZero,
                        bool LakhFormatting, bool ShowPlusSign);
QString Int64ToGroupedStr(int64_t Value, const TFormatSettings& Settings, bool BlankWhenZero,
                          bool LakhFormatting, bool ShowPlusSign);
QString IntToZeroPaddedStr(int32_t Value, int Width, bool ShowPlusSign);
// The upper-case digits of the 32-bit pattern, no prefix (-1 gives FFFFFFFF).
QString IntToHexStr(int32_t Value, const TFormatSettings& Settings, bool BlankWhenZero);
QString IntToHexStr(int32_t Value, bool BlankWhenZero = false);
QString IntToZeroPaddedHexStr(int32_t Value, int Width, const TFormatSettings& Settings, bool BlankWhenZero);
QString IntToZeroPaddedHexStr(int32_t Value, int Width, bool BlankWhenZero = false);

// Exclusive or of the low bytes of text and key; applying it twice gives the text back
// when every character is below 256.
QString ScrambleStr(const QString& Text, const QString& Key);

// The first N characters; the last N (the whole text when N exceeds its length); the
// characters after position N (1-based, as the positions of the typed text count).
QString LeftStr(const QString& Text, qsizetype N);
QString RightStr(const QString& Text, qsizetype N);
QString StrAfter(const QString& Text, qsizetype N);
bool CharInStr(QChar Ch, const QString& Text);
