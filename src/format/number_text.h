#pragma once

#include <QString>
#include <cstdint>

#include "format/float_to_text.h"
#include "foundation/extended.h"
#include "foundation/format_settings.h"

// Reading numbers typed or stored as text, writing integers, and small text helpers.
// Nothing here raises: parsers report failure through their result, writers give "".

QString removeChar(const QString& text, QChar ch);
QString stripThousandSeparators(const QString& text, const FormatSettings& settings);
QString stripThousandSeparators(const QString& text);
QString stripNegativeMarks(const QString& text, bool& negative);
QString insertThousandSeparators(const QString& text, const FormatSettings& settings, bool lakhFormatting);
QString insertThousandSeparators(const QString& text, NumberSeparators separators, bool lakhFormatting);
QString insertThousandSeparators(const QString& text, bool lakhFormatting);

enum class NumberReading {
  Number,      // Value holds the number (a value below the smallest subnormal reads as 0)
  NotANumber,  // Value is 0
  OutOfRange,  // a number beyond the 80-bit range: Value is the infinity of its sign
};
// The reading behind tryParseExtended, telling a number beyond the range from text that is no
// number.
NumberReading readExtended(const QString& text, const FormatSettings& settings, Extended& value);
bool tryParseExtended(const QString& text, const FormatSettings& settings, Extended& value);
bool tryParseExtended(const QString& text, Extended& value);
Extended parseExtended(const QString& text, const FormatSettings& settings);
Extended parseExtended(const QString& text);
Extended parseExtendedDef(const QString& text, Extended defaultValue);
bool tryParseDouble(const QString& text, const FormatSettings& settings, double& value);
bool tryParseDouble(const QString& text, double& value);
double parseDouble(const QString& text, const FormatSettings& settings);
double parseDouble(const QString& text);
// The value of the text [P, End) when it is a plain number: a sign, digits with at most one
// Decimal among them, and an exponent (e or E), with no blanks, read in one exact step (at most
// 64 bits of digits and a power of ten the 80-bit type holds exactly), so correctly rounded.
// False for anything else, which the readers above take.
bool readPlainDecimal(const char* p, const char* end, char decimal, Extended& value);

bool tryParseInt(const QString& text, const FormatSettings& settings, int32_t& value);
bool tryParseInt(const QString& text, int32_t& value);
int32_t parseInt(const QString& text, const FormatSettings& settings);
int32_t parseInt(const QString& text);
bool tryParseInt64(const QString& text, const FormatSettings& settings, int64_t& value);
bool tryParseInt64(const QString& text, int64_t& value);
int64_t parseInt64(const QString& text, const FormatSettings& settings);
int64_t parseInt64(const QString& text);
bool tryParseHex(const QString& text, const FormatSettings& settings, uint32_t& value);
bool tryParseHex(const QString& text, uint32_t& value);
uint32_t parseHex(const QString& text, const FormatSettings& settings);
uint32_t parseHex(const QString& text);

QString intToFormattedStr(int32_t value, const FormatSettings& settings, bool blankWhenZero,
                          bool showPlusSign);
QString intToFormattedStr(int32_t value, bool blankWhenZero, bool showPlusSign);
QString int64ToFormattedStr(int64_t value, const FormatSettings& settings, bool blankWhenZero,
                            bool showPlusSign);
QString int64ToFormattedStr(int64_t value, bool blankWhenZero, bool showPlusSign);
QString intToGroupedStr(int32_t value, const FormatSettings& settings, bool blankWhenZero,
                        bool lakhFormatting, bool showPlusSign);
QString int64ToGroupedStr(int64_t value, const FormatSettings& settings, bool blankWhenZero,
                          bool lakhFormatting, bool showPlusSign);
QString intToZeroPaddedStr(int32_t value, int width, bool showPlusSign);
// The upper-case digits of the 32-bit pattern, no prefix (-1 gives FFFFFFFF).
QString intToHexStr(int32_t value, const FormatSettings& settings, bool blankWhenZero);
QString intToHexStr(int32_t value, bool blankWhenZero = false);
QString intToZeroPaddedHexStr(int32_t value, int width, const FormatSettings& settings, bool blankWhenZero);
QString intToZeroPaddedHexStr(int32_t value, int width, bool blankWhenZero = false);

// Exclusive or of the low bytes of text and key; applying it twice gives the text back
// when every character is below 256.
QString scrambleStr(const QString& text, const QString& key);

// The first N characters; the last N (the whole text when N exceeds its length); the
// characters after position N (1-based, as the positions of the typed text count).
QString leftStr(const QString& text, qsizetype n);
QString rightStr(const QString& text, qsizetype n);
QString strAfter(const QString& text, qsizetype n);
bool charInStr(QChar ch, const QString& text);
