/*
 * Checks the number-text routines: tolerant readers for extended, double, 32- and 64-bit integers
 * and 32-bit hexadecimal, which trim blanks and control characters, drop thousand separators and
 * read brackets and minus marks as a sign. It also covers integer writers for plain, grouped,
 * zero-padded and hexadecimal text, thousand-separator insertion, a byte-wise scramble and a few
 * substring helpers. Table tests preset the output to a sentinel to prove each reader writes its
 * result even on failure, and check that the matching parse function returns that same value.
 * Seeded random runs compare the fast reading paths bit for bit with the C library and with the
 * full reader, under several separator pairs.
 */
#include "format/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "test_support.h"

namespace {

using testsupport::commaSettings;
using testsupport::pointSettings;
using testsupport::separatorSettings;

// The value is what the output must hold afterwards; on failure the extended reader writes 0.
struct FloatParseCase {
  const char* name;
  const char* text;
  bool success;
  Extended value;
};

// Sign marks may be brackets, a trailing minus or repeated minus signs, and a percent sign is
// dropped. A bare exponent mark, exponent sign or separator at the end is ignored. Underflow
// yields zero with success, while overflow and the C library's inf, NaN and hexadecimal forms are
// refused.
const FloatParseCase ExtendedParseCases[] = {
    {"thousand separators", "1,234.50", true, 1234.5L},
    {"brackets", "(1,234.50)", true, -1234.5L},
    {"trailing minus", "1,234.50-", true, -1234.5L},
    {"percent", "12%", true, 12.0L},
    {"dangling exponent mark", "1.5E", true, 1.5L},
    {"dangling exponent sign", "1.5e+", true, 1.5L},
    {"dangling separator", "3.", true, 3.0L},
    {"two minus signs", "--5", true, -5.0L},
    {"trailing plus", "5+", true, 5.0L},
    {"leading plus", "+7", true, 7.0L},
    {"minus separated by blanks", "  -  5 ", true, -5.0L},
    {"control characters trimmed", "\t12\n", true, 12.0L},
    {"fraction only", ".5", true, 0.5L},
    {"exponent", "1.5e3", true, 1500.0L},
    {"negative exponent", "-2.5E-3", true, -0.0025L},
    {"separators anywhere", "1,2,3,4", true, 1234.0L},
    {"extended precision", "0.1", true, 0.1L},
    {"largest extended", "1.18973149535723176502e4932", true, std::numeric_limits<Extended>::max()},
    {"underflow to zero is kept", "1e-99999", true, 0.0L},
    {"minus inside", "5-3", false, 0.0L},
    {"empty", "", false, 0.0L},
    {"blanks", "   ", false, 0.0L},
    {"minus only", "-", false, 0.0L},
    {"percent only", "%", false, 0.0L},
    {"brackets only", "()", false, 0.0L},
    {"separator only", ".", false, 0.0L},
    {"two separators", "1.2.3", false, 0.0L},
    {"inner blank", "1 2", false, 0.0L},
    {"fraction in the exponent", "1e5.5", false, 0.0L},
    {"letters", "abc", false, 0.0L},
    {"digits after a word", "12abc", false, 0.0L},
    {"overflow", "1.2e4932", false, 0.0L},
    {"huge exponent", "1e99999999999999999999", false, 0.0L},
    {"infinity text", "Infinity", false, 0.0L},
    {"negative infinity text", "-Infinity", false, 0.0L},
    {"NaN text", "NaN", false, 0.0L},
    {"C library infinity", "inf", false, 0.0L},
    {"C library hexadecimal", "0x1p3", false, 0.0L},
    {"sign after exponent mark only", "1e-+5", false, 0.0L},
};

TEST(TryParseExtended, Table) {
  const FormatSettings settings = pointSettings();
  for (const FloatParseCase& Case : ExtendedParseCases) {
    // 99 is never a valid result, so a reader that left the output untouched on failure would be
    // caught.
    Extended value = 99;
    EXPECT_EQ(tryParseExtended(QString::fromLatin1(Case.text), settings, value), Case.success) << Case.name;
    EXPECT_EQ(value, Case.value) << Case.name;
    EXPECT_EQ(parseExtended(QString::fromLatin1(Case.text), settings), Case.value) << Case.name;
  }
}

TEST(TryParseExtended, DenormalResultsAreKept) {
  Extended value = 0;
  // 4e-4951 lies below numeric_limits min, so the result must come back as a nonzero subnormal
  // rather than being flushed to zero.
  ASSERT_TRUE(tryParseExtended(QStringLiteral("4e-4951"), pointSettings(), value));
  EXPECT_GT(value, 0.0L);
  EXPECT_LT(value, std::numeric_limits<Extended>::min());
}

TEST(TryParseExtended, LongDigitTextsRoundCorrectly) {
  // 0.1 followed by many digits still rounds to the nearest extended value.
  const QString text = QStringLiteral("0.1") + QString(300, u'0') + QStringLiteral("1");
  Extended value = 0;
  ASSERT_TRUE(tryParseExtended(text, pointSettings(), value));
  EXPECT_EQ(value, 0.1L);
}

TEST(TryParseExtended, ReadsTheSeparatorsOfTheSettings) {
  // Under these settings the comma is the decimal separator and the point the thousand separator.
  const FormatSettings comma = commaSettings();
  Extended value = 0;
  EXPECT_TRUE(tryParseExtended(QStringLiteral("1.234,5"), comma, value));
  EXPECT_EQ(value, 1234.5L);
  EXPECT_TRUE(tryParseExtended(QStringLiteral("1,5e2"), comma, value));
  EXPECT_EQ(value, 150.0L);
  EXPECT_TRUE(tryParseExtended(QStringLiteral("3,"), comma, value));
  EXPECT_EQ(value, 3.0L);
  // The point is a thousand separator here.
  EXPECT_TRUE(tryParseExtended(QStringLiteral("1.5"), comma, value));
  EXPECT_EQ(value, 15.0L);
  // Two decimal separators fail, and the output is set to 0.
  EXPECT_FALSE(tryParseExtended(QStringLiteral("1,2,3"), comma, value));
  EXPECT_EQ(value, 0.0L);
}

TEST(TryParseExtended, DefaultOverloads) {
  Extended value = 0;
  // The overloads without settings read a point as decimal and a comma as thousands, as these
  // cases and parseInt64 of "1,000" show.
  EXPECT_TRUE(tryParseExtended(QStringLiteral("-2.5"), value));
  EXPECT_EQ(value, -2.5L);
  EXPECT_EQ(parseExtended(QStringLiteral("(3)")), -3.0L);
  // parseExtendedDef returns the given fallback only when reading fails.
  EXPECT_EQ(parseExtendedDef(QStringLiteral("abc"), 7.0L), 7.0L);
  EXPECT_EQ(parseExtendedDef(QStringLiteral("8"), 7.0L), 8.0L);
}

TEST(TryParseDouble, RoundsToDoubleAndFailsOutsideItsRange) {
  const FormatSettings s = pointSettings();
  double value = 5;
  EXPECT_TRUE(tryParseDouble(QStringLiteral("0.1"), s, value));
  EXPECT_EQ(value, 0.1);
  EXPECT_TRUE(tryParseDouble(QStringLiteral("1,234.5-"), s, value));
  EXPECT_EQ(value, -1234.5);
  // 1e400 is a valid extended value but beyond double range, so the double reader fails and writes
  // 0.
  EXPECT_FALSE(tryParseDouble(QStringLiteral("1e400"), s, value));
  EXPECT_EQ(value, 0.0);
  EXPECT_FALSE(tryParseDouble(QStringLiteral("NaN"), s, value));
  EXPECT_EQ(parseDouble(QStringLiteral("x"), s), 0.0);
  EXPECT_EQ(parseDouble(QStringLiteral("12%")), 12.0);
  EXPECT_TRUE(tryParseDouble(QStringLiteral("2"), value));
  EXPECT_EQ(value, 2.0);
}

TEST(StripNegativeMarks, Table) {
  const struct {
    const char* text;
    const char* expected;
    bool negative;
  } cases[] = {
      {"5", "5", false},   {"(5)", "5", true},   {" ( 5 ) ", "5", true},
      {"5-", "5", true},   {"--5--", "5", true}, {"1e-5", "1e-5", false},
      {"(-5)", "5", true}, {"", "", false},      {"-1-2-", "1-2", true},
  };
  for (const auto& Case : cases) {
    // Preset to the opposite of the expected flag so every case proves the flag is written.
    bool negative = !Case.negative;
    EXPECT_EQ(stripNegativeMarks(QString::fromLatin1(Case.text), negative),
              QString::fromLatin1(Case.expected))
        << Case.text;
    EXPECT_EQ(negative, Case.negative) << Case.text;
  }
}

TEST(StripThousandSeparators, RemovesThemAndTrims) {
  EXPECT_EQ(stripThousandSeparators(QStringLiteral(" 1,234,567 "), pointSettings()), "1234567");
  // Only the settings' thousand separator is removed; the comma decimal in "1.234,5" stays.
  EXPECT_EQ(stripThousandSeparators(QStringLiteral("1.234,5"), commaSettings()), "1234,5");
  // Control characters such as 0x01 and 0x1f are trimmed like blanks.
  EXPECT_EQ(stripThousandSeparators(QStringLiteral("\x01 12\x1f")), "12");
  EXPECT_EQ(removeChar(QStringLiteral("a%b%%"), u'%'), "ab");
}

// On failure the output keeps what was read: the digits before a bad character, or the nearest
// 32-bit limit when the text is out of range.
struct IntParseCase {
  const char* name;
  const char* text;
  bool success;
  int64_t value;
};

// A leading $, 0x, 0X or x switches to hexadecimal, and a sign in front applies to the result.
const IntParseCase IntParseCases[] = {
    {"thousand separators", "1,234", true, 1234},
    {"blanks around", " 42 ", true, 42},
    {"plus sign", "+42", true, 42},
    {"largest", "2147483647", true, 2147483647},
    {"smallest", "-2147483648", true, -2147483648LL},
    {"above the range", "3000000000", false, 2147483647},
    {"below the range", "-3000000000", false, -2147483648LL},
    {"just above the range", "2147483648", false, 2147483647},
    {"beyond 64 bits", "99999999999999999999", false, 2147483647},
    {"trailing letters", "12abc", false, 12},
    {"inner blank", "4 2", false, 4},
    {"dollar hexadecimal", "$1F", true, 31},
    {"0x hexadecimal", "0x1F", true, 31},
    {"0X hexadecimal", "0X1f", true, 31},
    {"x hexadecimal", "x1F", true, 31},
    {"negative hexadecimal", "-$1F", true, -31},
    {"prefix without digits", "$", false, 0},
    {"sign without digits", "-", false, 0},
    {"empty", "", false, 0},
    {"blanks", "  ", false, 0},
    {"decimal point", "1.5", false, 1},
};

TEST(TryParseInt, Table) {
  const FormatSettings settings = pointSettings();
  for (const IntParseCase& Case : IntParseCases) {
    int32_t value = 99;
    EXPECT_EQ(tryParseInt(QString::fromLatin1(Case.text), settings, value), Case.success) << Case.name;
    EXPECT_EQ(value, Case.value) << Case.name;
    EXPECT_EQ(parseInt(QString::fromLatin1(Case.text), settings), Case.value) << Case.name;
  }
  // Unlike the extended reader, the integer parse returns the partial value, so "12abc" gives 12.
  EXPECT_EQ(parseInt(QStringLiteral("12abc")), 12);
}

// Decimal reading stops before the digit that would overflow, keeping the first 18 digits.
// Hexadecimal fills the 64-bit pattern, so sixteen F digits give -1 and a seventeenth digit is
// refused.
const IntParseCase Int64ParseCases[] = {
    {"grouped", "1,234,567,890,123", true, 1234567890123LL},
    {"largest", "9223372036854775807", true, std::numeric_limits<int64_t>::max()},
    {"smallest", "-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
    {"stops before overflowing", "9223372036854775808", false, 922337203685477580LL},
    {"hexadecimal fills the pattern", "$FFFFFFFFFFFFFFFF", true, -1},
    {"hexadecimal stops before overflowing", "$10000000000000000", false, 0x1000000000000000LL},
    {"trailing letters", "7x", false, 7},
    {"empty", "", false, 0},
};

TEST(TryParseInt64, Table) {
  const FormatSettings settings = pointSettings();
  for (const IntParseCase& Case : Int64ParseCases) {
    int64_t value = 99;
    EXPECT_EQ(tryParseInt64(QString::fromLatin1(Case.text), settings, value), Case.success) << Case.name;
    EXPECT_EQ(value, Case.value) << Case.name;
    EXPECT_EQ(parseInt64(QString::fromLatin1(Case.text), settings), Case.value) << Case.name;
  }
  int64_t value = 0;
  EXPECT_TRUE(tryParseInt64(QStringLiteral("-12"), value));
  EXPECT_EQ(value, -12);
  EXPECT_EQ(parseInt64(QStringLiteral("1,000")), 1000);
}

// The 32-bit hexadecimal reader removes only a lower-case 0x or $, drops thousand separators as in
// "1,F", and on trailing garbage keeps the digits read before it.
TEST(TryParseHex, Table) {
  const struct {
    const char* name;
    const char* text;
    bool success;
    uint32_t value;
  } cases[] = {
      {"0x prefix", "0x1F", true, 31},
      {"bare digits", "1F", true, 31},
      {"dollar prefix", "$1F", true, 31},
      {"lower case", "ff", true, 255},
      {"all bits", "FFFFFFFF", true, 4294967295u},
      {"upper-case X is not removed", "0X1F", false, 0},
      {"above 32 bits", "1FFFFFFFF", false, 4294967295u},
      {"negative pattern", "$FFFFFFFFFFFFFFFF", false, 0},
      {"minus sign", "-1", false, 0},
      {"trailing garbage", "1G", false, 1},
      {"prefix only", "0x", false, 0},
      {"empty", "", false, 0},
      {"grouped", "1,F", true, 31},
  };
  const FormatSettings settings = pointSettings();
  for (const auto& Case : cases) {
    uint32_t value = 99;
    EXPECT_EQ(tryParseHex(QString::fromLatin1(Case.text), settings, value), Case.success) << Case.name;
    EXPECT_EQ(value, Case.value) << Case.name;
    EXPECT_EQ(parseHex(QString::fromLatin1(Case.text), settings), Case.value) << Case.name;
  }
  uint32_t value = 0;
  EXPECT_TRUE(tryParseHex(QStringLiteral("a"), value));
  EXPECT_EQ(value, 10u);
  EXPECT_EQ(parseHex(QStringLiteral("$10")), 16u);
}

TEST(IntegerWriters, FormattedAndGrouped) {
  const FormatSettings s = pointSettings();
  // The third argument blanks zero and the fourth adds a plus sign; zero gets no sign, and the
  // smallest values are written exactly.
  EXPECT_EQ(intToFormattedStr(0, s, true, false), "");
  EXPECT_EQ(intToFormattedStr(0, s, false, true), "0");
  EXPECT_EQ(intToFormattedStr(5, s, false, true), "+5");
  EXPECT_EQ(intToFormattedStr(-5, false, true), "-5");
  EXPECT_EQ(intToFormattedStr(std::numeric_limits<int32_t>::min(), s, false, false), "-2147483648");
  EXPECT_EQ(int64ToFormattedStr(std::numeric_limits<int64_t>::min(), s, false, false),
            "-9223372036854775808");
  EXPECT_EQ(int64ToFormattedStr(0, true, false), "");

  // Here the fourth argument selects lakh grouping and the fifth the plus sign.
  EXPECT_EQ(intToGroupedStr(-1234567, s, false, false, false), "-1,234,567");
  EXPECT_EQ(intToGroupedStr(-1234567, s, false, true, false), "-12,34,567");
  EXPECT_EQ(intToGroupedStr(1234, s, false, false, true), "+1,234");
  EXPECT_EQ(intToGroupedStr(0, s, true, false, true), "");
  EXPECT_EQ(intToGroupedStr(0, s, false, false, true), "0");
  EXPECT_EQ(intToGroupedStr(std::numeric_limits<int32_t>::min(), s, false, false, false), "-2,147,483,648");
  // Lakh grouping under comma settings uses the point: pairs of digits, then a final three.
  EXPECT_EQ(int64ToGroupedStr(std::numeric_limits<int64_t>::min(), commaSettings(), false, true, false),
            "-92.23.37.20.36.85.47.75.808");
}

TEST(IntegerWriters, ZeroPadded) {
  // The width counts the sign: -5 padded to 3 is "-05".
  EXPECT_EQ(intToZeroPaddedStr(7, 3, false), "007");
  EXPECT_EQ(intToZeroPaddedStr(-5, 3, false), "-05");
  EXPECT_EQ(intToZeroPaddedStr(5, 3, true), "+05");
  // Excess digits are cut from the right, keeping the leading ones: 12345 becomes 123.
  EXPECT_EQ(intToZeroPaddedStr(12345, 3, false), "123");
  EXPECT_EQ(intToZeroPaddedStr(-12345, 3, false), "-123");
  // A width of zero or below gives empty text.
  EXPECT_EQ(intToZeroPaddedStr(12, 0, false), "");
  EXPECT_EQ(intToZeroPaddedStr(12, -4, false), "");
}

TEST(IntegerWriters, Hexadecimal) {
  const FormatSettings s = pointSettings();
  EXPECT_EQ(intToHexStr(255, s, false), "FF");
  // A negative value is written as its 32-bit two's-complement pattern, so -1 gives FFFFFFFF.
  EXPECT_EQ(intToHexStr(-1), "FFFFFFFF");
  EXPECT_EQ(intToHexStr(0, s, true), "");
  EXPECT_EQ(intToHexStr(0), "0");
  EXPECT_EQ(intToZeroPaddedHexStr(255, 4, s, false), "00FF");
  // With blank-when-zero set, padding yields spaces of the full width.
  EXPECT_EQ(intToZeroPaddedHexStr(0, 4, s, true), "    ");
  EXPECT_EQ(intToZeroPaddedHexStr(0, 4), "0000");
  // An overlong value keeps its leading digits: 0x12345 at width 3 is "123".
  EXPECT_EQ(intToZeroPaddedHexStr(0x12345, 3), "123");
  EXPECT_EQ(intToZeroPaddedHexStr(1, -1, true), "");
}

TEST(InsertThousandSeparators, Table) {
  const struct {
    const char* name;
    const char* text;
    bool lakh;
    const char* expected;
  } cases[] = {
      {"integer", "1234567", false, "1,234,567"},
      {"short", "123", false, "123"},
      {"negative with fraction", "-1234567.5", false, "-1,234,567.5"},
      {"lakh", "-1234567.5", true, "-12,34,567.5"},
      {"fraction stays ungrouped", "1234.56789", false, "1,234.56789"},
      {"already grouped", "1,234,567", false, "1,234,567"},
      {"regrouped lakh", "1,234,567", true, "12,34,567"},
      {"each run on its own", "1234E5678", false, "1,234E5,678"},
      {"separator first", ".12345", false, ".12345"},
      {"empty", "", false, ""},
      {"blank", "  ", false, ""},
  };
  const FormatSettings s = pointSettings();
  for (const auto& Case : cases)
    EXPECT_EQ(insertThousandSeparators(QString::fromLatin1(Case.text), s, Case.lakh),
              QString::fromLatin1(Case.expected))
        << Case.name;
  EXPECT_EQ(insertThousandSeparators(QStringLiteral("1234567,5"), commaSettings(), false), "1.234.567,5");
  EXPECT_EQ(insertThousandSeparators(QStringLiteral("1234"), false), "1,234");
}

TEST(ScrambleStr, RoundTripAndLowBytes) {
  const QString key = QStringLiteral("k3y!");
  const QString text = QStringLiteral("proxy p\u00e4ssword 123");
  // Each character's low byte is XORed with the low byte of the repeating key, so applying the
  // same key twice restores the text.
  const QString scrambled = scrambleStr(text, key);
  EXPECT_NE(scrambled, text);
  EXPECT_EQ(scrambled.size(), text.size());
  EXPECT_EQ(scrambleStr(scrambled, key), text);
  // An empty key or an empty text returns the input unchanged.
  EXPECT_EQ(scrambleStr(text, QString()), text);
  EXPECT_EQ(scrambleStr(QString(), key), QString());

  // Only the low byte of a character above 255 takes part; its high byte is lost.
  const QString wide(QChar(0x0141));
  EXPECT_EQ(scrambleStr(wide, QStringLiteral("A")), QString(QChar(0x41 ^ 0x41)));
  EXPECT_EQ(scrambleStr(scrambleStr(wide, QStringLiteral("A")), QStringLiteral("A")), QStringLiteral("A"));
  // The key's high bytes are dropped too, and the key repeats.
  EXPECT_EQ(scrambleStr(QStringLiteral("aaa"), QString(QChar(0x0101))), QStringLiteral("```"));
}

TEST(SmallTextRoutines, Table) {
  const QString text = QStringLiteral("abcdef");
  // Counts are clamped to the text: too large gives the whole text, and zero or negative gives
  // empty.
  EXPECT_EQ(leftStr(text, 2), "ab");
  EXPECT_EQ(leftStr(text, 10), text);
  EXPECT_EQ(leftStr(text, -1), "");
  EXPECT_EQ(rightStr(text, 2), "ef");
  EXPECT_EQ(rightStr(text, 10), text);
  EXPECT_EQ(rightStr(text, 0), "");
  // strAfter returns from that index on, and an index at or past the end gives empty.
  EXPECT_EQ(strAfter(text, 2), "cdef");
  EXPECT_EQ(strAfter(text, 0), text);
  EXPECT_EQ(strAfter(text, 6), "");
  EXPECT_EQ(strAfter(text, 60), "");
  // The character search is case sensitive.
  EXPECT_TRUE(charInStr(u'c', text));
  EXPECT_FALSE(charInStr(u'C', text));
  EXPECT_FALSE(charInStr(u'a', QString()));
}

}  // namespace

namespace {

// Short decimals take a fast exact path; it must agree with the C library to the last bit,
// for extended and double values alike.
TEST(ParseFastPath, AgreesWithTheCLibraryOnShortDecimals) {
  // A fixed seed makes every run draw the same texts.
  std::mt19937_64 random(20261212);
  const FormatSettings settings = pointSettings();
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 21);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // A point is inserted only when the drawn position is inside the text and a coin toss agrees.
    const size_t point = random() % (text.size() + 1);
    if (point < text.size() && random() % 2) text.insert(point, 1, '.');
    // Exponents range from -35 to 34.
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
    if (random() % 4 == 0) text.insert(0, 1, '-');

    Extended ours = 0;
    ASSERT_TRUE(tryParseExtended(QString::fromStdString(text), settings, ours)) << text;
    const Extended theirs = std::strtold(text.c_str(), nullptr);
    // Only the first ten bytes are compared: they hold every bit of an 80-bit extended value, and
    // any bytes after them are padding.
    ASSERT_EQ(std::memcmp(&ours, &theirs, 10), 0) << text;

    double oursDouble = 0;
    ASSERT_TRUE(tryParseDouble(QString::fromStdString(text), settings, oursDouble)) << text;
    ASSERT_EQ(oursDouble, std::strtod(text.c_str(), nullptr)) << text;
  }
}

// Plain digits with a separator take a shorter way through the reader; blanks around the same
// text take the whole way, and both must read alike under any pair of separators.
TEST(ParseFastPath, PlainNumbersReadAsTheWholeReaderReadsThem) {
  std::mt19937_64 random(20261213);
  // The pairs include unusual ones, such as equal separators, a digit or percent sign as a
  // separator and 'e' as the decimal, to force agreement in every corner.
  const std::pair<char16_t, char16_t> pairs[] = {{u'.', u','}, {u',', u'.'}, {u',', u' '}, {u'.', u'.'},
                                                 {u'.', u'5'}, {u'%', u','}, {u'e', u','}};
  const char* fixed[] = {"5.",
                         ".5",
                         ".",
                         "",
                         "1.2.3",
                         "007",
                         "0",
                         "18446744073709551615",
                         "18446744073709551616",
                         "1.000000000000000000000000001",
                         "123456789012345678901234567890"};
  for (const auto& [decimal, thousand] : pairs) {
    const FormatSettings settings = separatorSettings(decimal, thousand);
    std::vector<QString> texts;
    // The point in each fixed text is replaced with the pair's decimal character.
    for (const char* f : fixed) texts.push_back(QString::fromLatin1(f).replace(u'.', QChar(decimal)));
    for (int i = 0; i < 20000; ++i) {
      QString text;
      const int digits = 1 + static_cast<int>(random() % 24);
      for (int d = 0; d < digits; ++d) text += QChar(u'0' + static_cast<char16_t>(random() % 10));
      if (random() % 3 != 0)
        text.insert(static_cast<qsizetype>(random() % (text.size() + 1)), QChar(decimal));
      texts.push_back(text);
    }
    for (const QString& text : texts) {
      Extended plain = -1, whole = -1;
      const bool plainRead = tryParseExtended(text, settings, plain);
      // Surrounding blanks force the whole reader, so the success flags must match as well as all
      // ten value bytes, failures included.
      ASSERT_EQ(plainRead, tryParseExtended(u' ' + text + u' ', settings, whole)) << text.toStdString();
      ASSERT_EQ(std::memcmp(&plain, &whole, 10), 0) << text.toStdString();
      double plainDouble = -1, wholeDouble = -1;
      ASSERT_EQ(tryParseDouble(text, settings, plainDouble),
                tryParseDouble(u' ' + text + u' ', settings, wholeDouble))
          << text.toStdString();
      ASSERT_EQ(plainDouble, wholeDouble) << text.toStdString();
    }
  }
}

}  // namespace

// The plain-decimal step that the statistics loaders call on raw bytes: it takes only a bare
// number, and what it takes reads to the same bits as the whole reader.
TEST(ReadPlainDecimal, TakesBareNumbersAsTheWholeReaderDoes) {
  struct Case {
    const char* text;
    char decimal;
    bool taken;
  };
  // Blanks, thousand separators, a dangling exponent, a lone sign, an exponent of 28 or a mantissa
  // above 2^64 - 1 are refused, unlike an exponent of -27, which is taken.
  const Case cases[] = {
      {"1234.5", '.', true},
      {"-0.000125", '.', true},
      {"+7", '.', true},
      {"3,25", ',', true},
      {"6.02E23", '.', true},
      {"1e-27", '.', true},
      {".5", '.', true},
      {"5.", '.', true},
      {"18446744073709551615", '.', true},
      {"1 000", '.', false},
      {"1,5", '.', false},
      {"1.2.3", '.', false},
      {"1e", '.', false},
      {"e5", '.', false},
      {"-", '.', false},
      {"", '.', false},
      {"12abc", '.', false},
      {"1e28", '.', false},
      {"18446744073709551616", '.', false},
  };
  for (const Case& c : cases) {
    const size_t size = std::strlen(c.text);
    Extended value = -1;
    ASSERT_EQ(readPlainDecimal(c.text, c.text + size, c.decimal, value), c.taken) << c.text;
    // A refused text is left to the whole reader, so only taken texts are compared.
    if (!c.taken) continue;
    // The other separator becomes the thousand mark, so the whole reader sees the same decimal
    // character.
    const FormatSettings settings = separatorSettings(QChar(c.decimal), c.decimal == '.' ? u',' : u'.');
    Extended whole = 0;
    ASSERT_TRUE(tryParseExtended(QString::fromLatin1(c.text), settings, whole)) << c.text;
    EXPECT_EQ(std::memcmp(&value, &whole, 10), 0) << c.text;
  }
}
