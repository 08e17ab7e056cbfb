/*
 * Tests the float-to-text routines for extended and double values: fixed, grouped, scientific,
 * padded and unit-split text, under point and comma settings. Table-driven cases pin rounding of
 * the exact binary value with halves away from zero, the near-zero thresholds, the switch to
 * scientific form at 10^18 for extended and 10^15 for double, and the trim, blank, sign and
 * bracket options. Infinity, NaN and raw 80-bit patterns are checked. Randomized tests compare the
 * 17-place scientific text with the C library's printf digits in several rounding modes.
 */
#include "format/float_to_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "foundation/errors.h"
#include "test_support.h"

namespace {

using testsupport::commaSettings;
using testsupport::mathErrorOf;
using testsupport::pointSettings;

using Options = FloatTextOptions;

// Each constant turns on one flag through a designated initializer and leaves the rest at their
// defaults; NoOptions turns on none.
constexpr Options NoOptions{};
constexpr Options blank{.blankWhenZero = true};
constexpr Options trim{.trimTrailingZeroes = true};
constexpr Options plus{.showPlusSign = true};
constexpr Options brackets{.bracketsForNegative = true};
constexpr Options lakh{.lakhFormatting = true};

// One row of the fixed and grouped tables. Places are a uint8_t, so a request may go up to 255.
struct FixedCase {
  const char* name;
  Extended value;
  uint8_t decimals;
  Options options;
  const char* expected;
};

// Values below a threshold lying between 4.9E-3240 and 5E-3240 count as zero: unsigned, and blank
// under blankWhenZero. Places above 18 are written as 18. A value that reaches 10^18 after
// rounding falls back to scientific form. The -89520.14531377705 row rounds once to 10 places and
// trims to "-89520.145313777". Rounding first to 18 digits would give the tie …7770500, which
// would round away to …771.
const FixedCase ExtendedFixedCases[] = {
    {"zero", 0.0L, 2, NoOptions, "0.00"},
    {"zero trimmed", 0.0L, 2, trim, "0"},
    {"zero blank", 0.0L, 2, blank, ""},
    {"zero without decimals", 0.0L, 0, NoOptions, "0"},
    {"zero never signed", 0.0L, 2, plus, "0.00"},
    {"negative zero", -0.0L, 2, brackets, "0.00"},
    {"below the threshold", 1E-3241L, 2, NoOptions, "0.00"},
    {"negative below the threshold", -1E-3241L, 2, NoOptions, "0.00"},
    {"below the threshold blank", 4.9E-3240L, 2, blank, ""},
    {"at the threshold is not zero", 5E-3240L, 2, blank, "0.00"},
    {"zero keeps at most 18 places", 0.0L, 25, NoOptions, "0.000000000000000000"},
    {"tiny negative that rounds to zero has no sign", -0.0001L, 2, NoOptions, "0.00"},
    {"tiny negative trimmed", -0.0001L, 2, trim, "0"},
    {"tiny negative without brackets", -0.0001L, 2, brackets, "0.00"},
    {"negative that rounds to one unit keeps its sign", -0.0051L, 2, NoOptions, "-0.01"},
    {"half rounds up", 2.5L, 0, NoOptions, "3"},
    {"negative half rounds away", -2.5L, 0, NoOptions, "-3"},
    {"exact binary half", 0.125L, 2, NoOptions, "0.13"},
    {"the extended 1.005 lies below", 1.005L, 2, NoOptions, "1.00"},
    {"rounded once, not through 18 digits", -89520.14531377705L, 10, trim, "-89520.145313777"},
    {"a half of the exact value rounds away", 0.375L, 2, NoOptions, "0.38"},
    {"just below a half of one unit", 0.0049999999999999999L, 2, NoOptions, "0.00"},
    {"a half of one unit rounds up", 0.5L, 0, NoOptions, "1"},
    {"trim keeps the fraction", 12.5L, 3, trim, "12.5"},
    {"trim drops the separator", 12.0L, 3, trim, "12"},
    {"no trimming without decimals", 12.5L, 0, trim, "13"},
    {"trim keeps integer zeroes", 100.0L, 2, trim, "100"},
    {"plus sign", 3.0L, 2, plus, "+3.00"},
    {"negative with plus option", -3.0L, 2, plus, "-3.00"},
    {"brackets", -3.0L, 2, brackets, "(3.00)"},
    {"carry adds a digit", 99.96L, 1, NoOptions, "100.0"},
    {"carry from a fraction", 0.996L, 2, NoOptions, "1.00"},
    {"rounds to one unit in the first place", 0.6L, 0, NoOptions, "1"},
    {"rounds to zero in the first place", 0.4L, 0, NoOptions, "0"},
    {"small fraction", 1.5E-10L, 12, NoOptions, "0.000000000150"},
    {"largest fixed value", 999999999999999999.0L, 0, NoOptions, "999999999999999999"},
    {"scientific fallback", 1E18L, 2, NoOptions, "1.00E+18"},
    {"scientific fallback trimmed", 1E18L, 2, trim, "1E+18"},
    {"fallback shows the minus sign", -1E20L, 2, brackets, "-1.00E+20"},
    {"fallback keeps the plus sign", 1E20L, 2, plus, "+1.00E+20"},
    {"rounding up to 10^18 falls back", 999999999999999999.7L, 0, NoOptions, "1.0E+18"},
    {"18 significant digits then zeroes", 123456789.123456789L, 18, NoOptions,
     "123456789.123456789000000000"},
    {"decimals above 18 write 18 places", 0.5L, 25, NoOptions, "0.500000000000000000"},
    {"decimals above 18 round at the 18th place", 0.0123456789012345678L, 19, NoOptions,
     "0.012345678901234568"},
    {"value below the written places", 1.23456E-19L, 20, NoOptions, "0.000000000000000000"},
    {"many decimals on a large value", 123456789012345678.0L, 255, trim, "123456789012345678"},
    {"largest extended falls back", std::numeric_limits<Extended>::max(), 2, NoOptions, "1.19E+4932"},
    {"smallest denormal rounds to zero", std::numeric_limits<Extended>::denorm_min(), 2, NoOptions, "0.00"},
};

TEST(ExtendedToFixedStr, Table) {
  const FormatSettings settings = pointSettings();
  // The case name is streamed only on failure, so every row runs even after one fails.
  for (const FixedCase& Case : ExtendedFixedCases) {
    EXPECT_EQ(extendedToFixedStr(Case.value, settings, Case.decimals, Case.options),
              QString::fromLatin1(Case.expected))
        << Case.name;
  }
}

TEST(ExtendedToFixedStr, UsesTheDecimalSeparatorOfTheSettings) {
  const FormatSettings comma = commaSettings();
  // Comma settings change only the decimal separator, and the scientific fallback for 1E19 uses it
  // too: "1,0E+19".
  EXPECT_EQ(extendedToFixedStr(1234.5L, comma, 2), "1234,50");
  EXPECT_EQ(extendedToFixedStr(0.0L, comma, 2), "0,00");
  EXPECT_EQ(extendedToFixedStr(12.0L, comma, 3, trim), "12");
  EXPECT_EQ(extendedToFixedStr(1E19L, comma, 1), "1,0E+19");
}

TEST(ExtendedToFixedStr, DefaultOverloadUsesTheProcessSettings) {
  // The overloads without settings must match an explicit call with defaultFormatSettings().
  EXPECT_EQ(extendedToFixedStr(-2.5L, 1), extendedToFixedStr(-2.5L, defaultFormatSettings(), 1));
  EXPECT_EQ(extendedToExpStr(2.5L, 1), extendedToExpStr(2.5L, defaultFormatSettings(), 1));
}

TEST(FloatToText, InfinityAndNaN) {
  const FormatSettings s = pointSettings();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const Extended naN = std::numeric_limits<Extended>::quiet_NaN();
  EXPECT_EQ(extendedToFixedStr(inf, s, 2, {true, true, true, true}), "Infinity");
  EXPECT_EQ(extendedToFixedStr(-inf, s, 2, brackets), "-Infinity");
  EXPECT_EQ(extendedToFixedStr(naN, s, 2), "NaN");
  EXPECT_EQ(extendedToGroupedStr(-inf, s, 2, lakh), "-Infinity");
  EXPECT_EQ(extendedToExpStr(inf, s, 2, plus), "Infinity");
  EXPECT_EQ(extendedToExpStr(naN, s, 2), "NaN");
  EXPECT_EQ(doubleToFixedStr(-std::numeric_limits<double>::infinity(), s, 2), "-Infinity");
  EXPECT_EQ(doubleToGroupedStr(std::numeric_limits<double>::quiet_NaN(), s, 2), "NaN");
  EXPECT_EQ(doubleToExpStr(std::numeric_limits<double>::infinity(), s, 2), "Infinity");
  EXPECT_EQ(doubleToPaddedStr(12, -std::numeric_limits<double>::infinity(), s, 2), "-Infinity");
}

struct ExpCase {
  const char* name;
  Extended value;
  uint8_t decimals;
  Options options;
  const char* expected;
};

// Zero places still write one mantissa place, "1.2E+4", and trimming is then skipped. Rounding can
// carry into the exponent: 9.99 at one place gives "1.0E+1". The mantissa keeps at most 18
// significant digits, as 1/3 at 40 places shows. The tiny 1E-3241 is written in full unless
// blankWhenZero is set.
const ExpCase ExtendedExpCases[] = {
    {"rounds the mantissa", 12345.678L, 3, NoOptions, "1.235E+4"},
    {"no decimals still shows one", 12345.678L, 0, NoOptions, "1.2E+4"},
    {"no trimming without decimals", 10000.0L, 0, trim, "1.0E+4"},
    {"negative exponent", 0.00012345L, 2, NoOptions, "1.23E-4"},
    {"zero", 0.0L, 3, NoOptions, "0.000E+0"},
    {"zero blank", 0.0L, 3, blank, ""},
    {"tiny value blank", 1E-3241L, 3, blank, ""},
    {"tiny value written when not blank", 1E-3241L, 1, NoOptions, "1.0E-3241"},
    {"carry into the exponent", 9.99L, 1, NoOptions, "1.0E+1"},
    {"trimmed", 12000.0L, 3, trim, "1.2E+4"},
    {"trimmed to the digit", 10000.0L, 3, trim, "1E+4"},
    {"negative", -12345.678L, 3, NoOptions, "-1.235E+4"},
    {"plus sign", 12345.678L, 3, plus, "+1.235E+4"},
    {"no plus sign on zero", 0.0L, 1, plus, "0.0E+0"},
    {"at most 18 significant digits", 1.0L / 3.0L, 40, NoOptions, "3.33333333333333333E-1"},
    {"one is exponent zero", 1.0L, 2, NoOptions, "1.00E+0"},
    {"large exponent", 1E4000L, 2, NoOptions, "1.00E+4000"},
    {"small exponent", -1.5E-4000L, 2, NoOptions, "-1.50E-4000"},
};

TEST(ExtendedToExpStr, Table) {
  const FormatSettings settings = pointSettings();
  for (const ExpCase& Case : ExtendedExpCases) {
    EXPECT_EQ(extendedToExpStr(Case.value, settings, Case.decimals, Case.options),
              QString::fromLatin1(Case.expected))
        << Case.name;
  }
  // With comma settings the scientific mantissa uses the comma as its separator.
  EXPECT_EQ(extendedToExpStr(12345.678L, commaSettings(), 3), "1,235E+4");
}

// Grouping touches only the integer part, and never a scientific result. Lakh groups the last
// three digits, then pairs: 1234567 becomes 12,34,567.
const FixedCase GroupedCases[] = {
    {"threes", 1234567.5L, 1, NoOptions, "1,234,567.5"},
    {"lakh", 1234567.5L, 1, lakh, "12,34,567.5"},
    {"short integer part", 123.5L, 1, NoOptions, "123.5"},
    {"four digits lakh", 1234.0L, 0, lakh, "1,234"},
    {"negative in brackets", -1234567.5L, 1, brackets, "(1,234,567.5)"},
    {"negative", -1234.0L, 2, NoOptions, "-1,234.00"},
    {"plus sign", 1234.0L, 0, plus, "+1,234"},
    {"trimmed", 1234.5L, 3, trim, "1,234.5"},
    {"18 digits", 123456789012345678.0L, 0, NoOptions, "123,456,789,012,345,678"},
    {"zero", 0.0L, 2, NoOptions, "0.00"},
    {"scientific result is not grouped", 1E18L, 2, NoOptions, "1.00E+18"},
};

TEST(ExtendedToGroupedStr, Table) {
  const FormatSettings settings = pointSettings();
  for (const FixedCase& Case : GroupedCases) {
    EXPECT_EQ(extendedToGroupedStr(Case.value, settings, Case.decimals, Case.options),
              QString::fromLatin1(Case.expected))
        << Case.name;
  }
  // Comma settings swap both separators: the point groups digits and the comma starts the
  // fraction.
  EXPECT_EQ(extendedToGroupedStr(1234567.5L, commaSettings(), 1), "1.234.567,5");
}

TEST(GroupDigitStr, Table) {
  // groupDigitStr works on a bare digit string: empty stays empty. Lakh first differs from threes
  // at six digits: 123456 gives 1,23,456 against 123,456.
  const struct {
    const char* digits;
    const char* threes;
    const char* lakh;
  } cases[] = {
      {"", "", ""},
      {"1", "1", "1"},
      {"123", "123", "123"},
      {"1234", "1,234", "1,234"},
      {"12345", "12,345", "12,345"},
      {"123456", "123,456", "1,23,456"},
      {"1234567", "1,234,567", "12,34,567"},
      {"1234567890", "1,234,567,890", "1,23,45,67,890"},
  };
  const FormatSettings s = pointSettings();
  for (const auto& Case : cases) {
    EXPECT_EQ(groupDigitStr(QString::fromLatin1(Case.digits), s, false), QString::fromLatin1(Case.threes))
        << Case.digits;
    EXPECT_EQ(groupDigitStr(QString::fromLatin1(Case.digits), s, true), QString::fromLatin1(Case.lakh))
        << Case.digits;
  }
  EXPECT_EQ(groupDigitStr(QStringLiteral("1234567"), commaSettings(), false), "1.234.567");
}

struct DoubleCase {
  const char* name;
  double value;
  uint8_t decimals;
  Options options;
  const char* expected;
};

// For double, the fallback starts at 10^15 and at most 15 significant digits are used, so 0.1 at
// 17 places gives plain zeroes after the 1. The near-zero threshold lies between 4E-250 and
// 5E-250.
const DoubleCase DoubleFixedCases[] = {
    {"scientific fallback at 10^15", 1E15, 2, NoOptions, "1.00E+15"},
    {"largest fixed double", 999999999999999.0, 0, NoOptions, "999999999999999"},
    {"15 significant digits", 0.1, 17, NoOptions, "0.10000000000000000"},
    {"the double 1.005 lies below", 1.005, 2, NoOptions, "1.00"},
    {"half rounds away", -0.5, 0, NoOptions, "-1"},
    {"below the double threshold", 4E-250, 2, blank, ""},
    {"below the double threshold written", -4E-250, 2, NoOptions, "0.00"},
    {"at the double threshold", 5E-250, 2, blank, "0.00"},
    {"tiny negative", -0.001, 2, trim, "0"},
};

TEST(DoubleToFixedStr, Table) {
  const FormatSettings settings = pointSettings();
  for (const DoubleCase& Case : DoubleFixedCases) {
    EXPECT_EQ(doubleToFixedStr(Case.value, settings, Case.decimals, Case.options),
              QString::fromLatin1(Case.expected))
        << Case.name;
  }
}

TEST(DoubleTwins, GroupedAndScientific) {
  const FormatSettings s = pointSettings();
  // Designated initializers must follow declaration order, so bracketsForNegative comes before
  // lakhFormatting.
  EXPECT_EQ(doubleToGroupedStr(-1234567.25, s, 2, {.bracketsForNegative = true, .lakhFormatting = true}),
            "(12,34,567.25)");
  EXPECT_EQ(doubleToGroupedStr(1E15, s, 1), "1.0E+15");
  // The scientific twin keeps up to 18 digits of the widened double.
  EXPECT_EQ(doubleToExpStr(0.1, s, 17), "1.00000000000000006E-1");
  EXPECT_EQ(doubleToExpStr(0.0, s, 2, blank), "");
  // 1E-300 is below the double threshold. The scientific twin writes it in full, yet blankWhenZero
  // still blanks it, as 448 checks.
  EXPECT_EQ(doubleToExpStr(1E-300, s, 2, NoOptions), "1.00E-300");
  EXPECT_EQ(doubleToExpStr(1E-300, s, 2, blank), "");
  EXPECT_EQ(doubleToExpStr(-12000.0, s, 3, trim), "-1.2E+4");
}

struct PaddedCase {
  const char* name;
  int width;
  double value;
  uint8_t decimals;
  Options options;
  const char* expected;
};

// The text is zero-filled after the sign up to the width; longer text is cut to the width, keeping
// the leading digits and the sign: -12345 at width 3 gives "-123". Width 0 gives an empty text. A
// blank zero becomes width spaces. A zero narrower than its places drops the integer digit:
// ".000".
const PaddedCase PaddedCases[] = {
    {"sign stays in front", 6, -5.5, 1, NoOptions, "-005.5"},
    {"cut to the width", 3, 12345.0, 0, NoOptions, "123"},
    {"cut keeps the sign outside", 3, -12345.0, 0, NoOptions, "-123"},
    {"plus sign", 6, 5.5, 1, plus, "+005.5"},
    {"exact width", 3, 5.5, 1, NoOptions, "5.5"},
    {"no width", 0, 5.5, 1, NoOptions, ""},
    {"zero", 5, 0.0, 2, NoOptions, "00.00"},
    {"zero blank", 4, 0.0, 2, blank, "    "},
    {"zero trimmed", 4, 0.0, 2, trim, "0000"},
    {"zero without decimals", 3, 0.0, 0, NoOptions, "000"},
    {"zero narrower than its decimals", 2, 0.0, 3, NoOptions, ".000"},
    {"blank ignored for a value", 4, 1.0, 0, blank, "0001"},
};

TEST(DoubleToPaddedStr, Table) {
  const FormatSettings settings = pointSettings();
  for (const PaddedCase& Case : PaddedCases) {
    EXPECT_EQ(doubleToPaddedStr(Case.width, Case.value, settings, Case.decimals, Case.options),
              QString::fromLatin1(Case.expected))
        << Case.name;
  }
}

TEST(SplitToUnitStrs, TwoTexts) {
  // With factor 60 the whole part is written first, then the fraction times 60. 10.999999 at 2
  // places gives 0.999999 × 60 = 59.99994, which rounds to 60.00 and carries, giving "11" and
  // "0.00". The sign stays on the whole text, even as "-0". Leading zeroes pad the integer part of
  // the sub text to two digits: "05.5".
  const FormatSettings s = pointSettings();
  const struct {
    const char* name;
    double value;
    uint8_t decimals;
    bool trim;
    bool leadingZeroes;
    const char* whole;
    const char* sub;
  } cases[] = {
      {"degrees and minutes", 2.5, 0, false, false, "2", "30"},
      {"carry into the whole unit", 10.999999, 2, false, false, "11", "0.00"},
      {"negative with leading zeroes", -2.5, 0, false, true, "-2", "30"},
      {"leading zeroes before the separator", 2.0 + 5.5 / 60.0, 1, false, true, "2", "05.5"},
      {"leading zeroes without separator", 2.0 + 5.0 / 60.0, 0, false, true, "2", "05"},
      {"trimmed", 1.25, 2, true, false, "1", "15"},
      {"negative below one", -0.5, 0, false, false, "-0", "30"},
  };
  for (const auto& Case : cases) {
    QString whole, sub;
    splitToUnitStrs(Case.value, 60.0, s, Case.decimals,
                    {.trimTrailingZeroes = Case.trim, .leadingZeroes = Case.leadingZeroes}, whole, sub);
    EXPECT_EQ(whole, QString::fromLatin1(Case.whole)) << Case.name;
    EXPECT_EQ(sub, QString::fromLatin1(Case.sub)) << Case.name;
  }
}

TEST(SplitToUnitStrs, ThreeTexts) {
  const FormatSettings s = pointSettings();
  // Hours, minutes and seconds: 1.5125 gives 0.5125 × 60 = 30.75 minutes, then 0.75 × 60 = 45
  // seconds. For 1.9999999, the seconds total 359.99964 and round to 360, and the carry runs
  // through the minutes into the whole unit: "2", "00", "00".
  const struct {
    const char* name;
    double value;
    uint8_t decimals;
    bool leadingZeroes;
    const char* whole;
    const char* mid;
    const char* sub;
  } cases[] = {
      {"hours minutes seconds", 1.5125, 0, false, "1", "30", "45"},
      {"seconds carry through the minutes", 1.9999999, 0, true, "2", "00", "00"},
      {"leading zeroes", 1.0 + 5.0 / 60.0 + 7.5 / 3600.0, 1, true, "1", "05", "07.5"},
      {"negative", -1.5125, 0, false, "-1", "30", "45"},
  };
  for (const auto& Case : cases) {
    QString whole, mid, sub;
    splitToUnitStrs(Case.value, 60.0, 60.0, s, Case.decimals, {.leadingZeroes = Case.leadingZeroes}, whole,
                    mid, sub);
    EXPECT_EQ(whole, QString::fromLatin1(Case.whole)) << Case.name;
    EXPECT_EQ(mid, QString::fromLatin1(Case.mid)) << Case.name;
    EXPECT_EQ(sub, QString::fromLatin1(Case.sub)) << Case.name;
  }
}

// A factor that is not accepted raises MathError "Value must be > 0" after clearing every output.
// Even the tiny positive factor 1E-251 is refused. The three-text form also clears mid, which the
// first call never touched.
TEST(SplitToUnitStrs, BadFactorRaisesWithTextsCleared) {
  const FormatSettings s = pointSettings();
  QString whole = QStringLiteral("x"), mid = QStringLiteral("y"), sub = QStringLiteral("z");
  EXPECT_EQ(mathErrorOf([&] { splitToUnitStrs(1.5, 0.0, s, 2, {}, whole, sub); }), "Value must be > 0");
  EXPECT_TRUE(whole.isEmpty());
  EXPECT_TRUE(sub.isEmpty());

  whole = QStringLiteral("x");
  sub = QStringLiteral("z");
  EXPECT_THROW(splitToUnitStrs(1.5, 60.0, 1E-251, s, 2, {}, whole, mid, sub), MathError);
  EXPECT_TRUE(whole.isEmpty());
  EXPECT_TRUE(mid.isEmpty());
  EXPECT_TRUE(sub.isEmpty());
  EXPECT_THROW(splitToUnitStrs(1.5, -60.0, s, 0, {}, whole, sub), MathError);
}

}  // namespace

namespace {

// Builds an extended from raw parts: the 64-bit significand in the first eight bytes, then the
// 16-bit sign-and-exponent word. Any bytes after those stay as the initial zero value left them.
Extended fromPattern(uint64_t significand, uint16_t signAndExponent) {
  Extended value = 0;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
  return value;
}

TEST(FloatToText, RawPatternsReadAsTheFpuReadsThem) {
  const FormatSettings s = pointSettings();
  // A pseudo-denormal has the value of the same significand with the smallest normal exponent.
  const Extended pseudoDenormal = fromPattern(0xC000000000000000u, 0x0000);
  EXPECT_EQ(extendedToExpStr(pseudoDenormal, s, 2),
            extendedToExpStr(1.5L * std::numeric_limits<Extended>::min(), s, 2));
  // The significand keeps its top bit with exponent field 0, and reads as 1.5 times the smallest
  // normal value.
  EXPECT_EQ(extendedToExpStr(pseudoDenormal, s, 2), "5.04E-4932");
  // Unnormals and pseudo-infinities are invalid operands.
  EXPECT_EQ(extendedToFixedStr(fromPattern(0x4000000000000000u, 0x3FFF), s, 2), "NaN");
  // An all-ones exponent with a zero significand lacks the integer bit, so it must read as NaN,
  // not infinity.
  EXPECT_EQ(extendedToExpStr(fromPattern(0x0000000000000000u, 0x7FFF), s, 2), "NaN");
}

// ---- all 18 digits against the C library ----
// The scientific form with 17 places writes every digit of the first rounding stage, so it
// must agree with the C library's own correctly rounded printing to the last digit.

std::string libraryDigits(Extended value) {
  // printf with %.17Le writes one digit, 17 places and an exponent such as "e-05". The return
  // rebuilds this as 'E', the sign and the exponent without leading zeroes, "E-5", matching
  // extendedToExpStr.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", value);
  const std::string text(buffer);
  const size_t e = text.find('e');
  return text.substr(0, e) + 'E' + text[e + 1] + std::to_string(std::atoi(buffer + e + 2));
}

// Checks Value and its neighbours; returns the number of disagreements (the first few are
// reported).
int compareDigits(Extended value, int& reported) {
  int wrong = 0;
  // Checks the value and its neighbours toward zero and toward infinity, so a digit error one step
  // off the chosen value also shows.
  for (const Extended v : {std::nextafter(value, 0.0L), value, std::nextafter(value, HUGE_VALL)}) {
    // Skips zero, negatives, NaN and the infinity that nextafter gives above the largest value.
    if (!(v > 0) || std::isinf(v)) continue;
    const std::string written = extendedToExpStr(v, pointSettings(), 17).toStdString();
    const std::string expected = libraryDigits(v);
    if (written == expected) continue;
    ++wrong;
    // reported is shared by all calls, so at most ten mismatches are printed in total while every
    // one is counted.
    if (reported++ < 10) ADD_FAILURE() << written << " instead of " << expected;
  }
  return wrong;
}

TEST(ExtendedToExpStr, EighteenDigitsAgreeWithTheLibrary) {
  int reported = 0;
  int wrong = 0;
  // A fixed seed makes every run draw the same values.
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 40000; ++i) {
    // Any significand over a wide range of binary exponents (2^-90 .. 2^150).
    wrong += compareDigits(std::ldexp(static_cast<Extended>(random() | (uint64_t{1} << 63)),
                                      static_cast<int>(random() % 240) - 153),
                           reported);
    // Short decimals as people type them, scaled up and down.
    const Extended shortValue = static_cast<Extended>(random() % 1000000000000u);
    // The scale is 10^0 through 10^23.
    const Extended scale = std::pow(10.0L, static_cast<Extended>(random() % 24));
    wrong += compareDigits(shortValue / scale, reported);
    wrong += compareDigits(shortValue * scale, reported);
    // Exact ties: an odd number times a power of one half has a last digit 5, often the 19th.
    wrong += compareDigits(std::ldexp(static_cast<Extended>(random() % 100000000 * 2 + 1),
                                      -static_cast<int>(20 + random() % 50)),
                           reported);
    // Integers of 19 and 20 digits: exact in the 64-bit significand, ties among them.
    const uint64_t big = 1000000000000000000u + random() % 9000000000000000000u;
    wrong += compareDigits(static_cast<Extended>(big), reported);
    // The last digit is forced to 5, making a tie at 18 digits: 1234567890123456789 becomes
    // 1234567890123456785.
    wrong += compareDigits(static_cast<Extended>(big - big % 10 + 5), reported);
  }
  // Powers of ten, the values that round up to the next one, and the 10^18 boundary.
  for (int p = -4950; p <= 4932; p += p < -40 || p > 45 ? 37 : 1) {
    // p moves by 1 between -40 and 45 and by 37 elsewhere. The factors then probe values just
    // below, at and just above each power.
    const Extended power = std::pow(10.0L, static_cast<Extended>(p));
    for (const Extended factor :
         {1.0L, 0.999999999999999999995L, 0.99999999999999999995L, 1.00000000000000000005L, 5.0L, 0.5L})
      wrong += compareDigits(power * factor, reported);
  }
  // These are fixed boundaries: around 10^18 and 10^17, powers of two near the significand width,
  // and the extremes of the type.
  for (const Extended v :
       {1E18L, 999999999999999999.5L, 999999999999999999.0L, 1000000000000000001.0L, 1E17L,
        99999999999999999.5L, 0x1p-27L, 0x1p-64L, 0x1p63L, 0x1p64L, 0x1p127L, 0x1p128L,
        std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::min(),
        std::numeric_limits<Extended>::denorm_min(), 3 * std::numeric_limits<Extended>::denorm_min()})
    wrong += compareDigits(v, reported);
  EXPECT_EQ(wrong, 0);
}

TEST(ExtendedToExpStr, DigitsFollowTheRoundingMode) {
  // Under another rounding mode the digits are the C library's for that mode.
  int reported = 0;
  int wrong = 0;
  // Each non-default mode is set in turn and set back to round-to-nearest after its values, so
  // later tests run in the default mode.
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    for (const Extended v : {1.0L / 3, 2.0L / 3, 123456.789L, 0x1p-27L, 1E-5L})
      wrong += compareDigits(v, reported);
    std::fesetround(FE_TONEAREST);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
