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

namespace {

TFormatSettings PointSettings() { return TFormatSettings{}; }

// Continental separators: decimal comma, thousands point.
TFormatSettings CommaSettings() {
  TFormatSettings S;
  S.DecimalSeparator = u',';
  S.ThousandSeparator = u'.';
  return S;
}

using TOptions = TFloatTextOptions;

constexpr TOptions NoOptions{};
constexpr TOptions Blank{.BlankWhenZero = true};
constexpr TOptions Trim{.TrimTrailingZeroes = true};
constexpr TOptions Plus{.ShowPlusSign = true};
constexpr TOptions Brackets{.BracketsForNegative = true};
constexpr TOptions Lakh{.LakhFormatting = true};

struct TFixedCase {
  const char* Name;
  Extended Value;
  uint8_t Decimals;
  TOptions Options;
  const char* Expected;
};

const TFixedCase ExtendedFixedCases[] = {
    {"zero", 0.0L, 2, NoOptions, "0.00"},
    {"zero trimmed", 0.0L, 2, Trim, "0"},
    {"zero blank", 0.0L, 2, Blank, ""},
    {"zero without decimals", 0.0L, 0, NoOptions, "0"},
    {"zero never signed", 0.0L, 2, Plus, "0.00"},
    {"negative zero", -0.0L, 2, Brackets, "0.00"},
    {"below the threshold", 1E-3241L, 2, NoOptions, "0.00"},
    {"negative below the threshold", -1E-3241L, 2, NoOptions, "0.00"},
    {"below the threshold blank", 4.9E-3240L, 2, Blank, ""},
    {"at the threshold is not zero", 5E-3240L, 2, Blank, "0.00"},
    {"zero keeps at most 18 places", 0.0L, 25, NoOptions, "0.000000000000000000"},
    {"tiny negative that rounds to zero has no sign", -0.0001L, 2, NoOptions, "0.00"},
    {"tiny negative trimmed", -0.0001L, 2, Trim, "0"},
    {"tiny negative without brackets", -0.0001L, 2, Brackets, "0.00"},
    {"negative that rounds to one unit keeps its sign", -0.0051L, 2, NoOptions, "-0.01"},
    {"half rounds up", 2.5L, 0, NoOptions, "3"},
    {"negative half rounds away", -2.5L, 0, NoOptions, "-3"},
    {"exact binary half", 0.125L, 2, NoOptions, "0.13"},
    {"the extended 1.005 lies below", 1.005L, 2, NoOptions, "1.00"},
    {"rounded once, not through 18 digits", -89520.14531377705L, 10, Trim, "-89520.145313777"},
    {"a half of the exact value rounds away", 0.375L, 2, NoOptions, "0.38"},
    {"just below a half of one unit", 0.0049999999999999999L, 2, NoOptions, "0.00"},
    {"a half of one unit rounds up", 0.5L, 0, NoOptions, "1"},
    {"trim keeps the fraction", 12.5L, 3, Trim, "12.5"},
    {"trim drops the separator", 12.0L, 3, Trim, "12"},
    {"no trimming without decimals", 12.5L, 0, Trim, "13"},
    {"trim keeps integer zeroes", 100.0L, 2, Trim, "100"},
    {"plus sign", 3.0L, 2, Plus, "+3.00"},
    {"negative with plus option", -3.0L, 2, Plus, "-3.00"},
    {"brackets", -3.0L, 2, Brackets, "(3.00)"},
    {"carry adds a digit", 99.96L, 1, NoOptions, "100.0"},
    {"carry from a fraction", 0.996L, 2, NoOptions, "1.00"},
    {"rounds to one unit in the first place", 0.6L, 0, NoOptions, "1"},
    {"rounds to zero in the first place", 0.4L, 0, NoOptions, "0"},
    {"small fraction", 1.5E-10L, 12, NoOptions, "0.000000000150"},
    {"largest fixed value", 999999999999999999.0L, 0, NoOptions, "999999999999999999"},
    {"scientific fallback", 1E18L, 2, NoOptions, "1.00E+18"},
    {"scientific fallback trimmed", 1E18L, 2, Trim, "1E+18"},
    {"fallback shows the minus sign", -1E20L, 2, Brackets, "-1.00E+20"},
    {"fallback keeps the plus sign", 1E20L, 2, Plus, "+1.00E+20"},
    {"rounding up to 10^18 falls back", 999999999999999999.7L, 0, NoOptions, "1.0E+18"},
    {"18 significant digits then zeroes", 123456789.123456789L, 18, NoOptions,
     "123456789.123456789000000000"},
    {"decimals above 18 write 18 places", 0.5L, 25, NoOptions, "0.500000000000000000"},
    {"decimals above 18 round at the 18th place", 0.0123456789012345678L, 19, NoOptions,
     "0.012345678901234568"},
    {"value below the written places", 1.23456E-19L, 20, NoOptions, "0.000000000000000000"},
    {"many decimals on a large value", 123456789012345678.0L, 255, Trim, "123456789012345678"},
    {"largest extended falls back", std::numeric_limits<Extended>::max(), 2, NoOptions, "1.19E+4932"},
    {"smallest denormal rounds to zero", std::numeric_limits<Extended>::denorm_min(), 2, NoOptions, "0.00"},
};

TEST(ExtendedToFixedStr, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TFixedCase& Case : ExtendedFixedCases) {
    EXPECT_EQ(ExtendedToFixedStr(Case.Value, Settings, Case.Decimals, Case.Options),
              QString::fromLatin1(Case.Expected))
        << Case.Name;
  }
}

TEST(ExtendedToFixedStr, UsesTheDecimalSeparatorOfTheSettings) {
  const TFormatSettings Comma = CommaSettings();
  EXPECT_EQ(ExtendedToFixedStr(1234.5L, Comma, 2), "1234,50");
  EXPECT_EQ(ExtendedToFixedStr(0.0L, Comma, 2), "0,00");
  EXPECT_EQ(ExtendedToFixedStr(12.0L, Comma, 3, Trim), "12");
  EXPECT_EQ(ExtendedToFixedStr(1E19L, Comma, 1), "1,0E+19");
}

TEST(ExtendedToFixedStr, DefaultOverloadUsesTheProcessSettings) {
  EXPECT_EQ(ExtendedToFixedStr(-2.5L, 1), ExtendedToFixedStr(-2.5L, DefaultFormatSettings(), 1));
  EXPECT_EQ(ExtendedToExpStr(2.5L, 1), ExtendedToExpStr(2.5L, DefaultFormatSettings(), 1));
}

TEST(FloatToText, InfinityAndNaN) {
  const TFormatSettings S = PointSettings();
  const Extended Inf = std::numeric_limits<Extended>::infinity();
  const Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
  EXPECT_EQ(ExtendedToFixedStr(Inf, S, 2, {true, true, true, true}), "Infinity");
  EXPECT_EQ(ExtendedToFixedStr(-Inf, S, 2, Brackets), "-Infinity");
  EXPECT_EQ(ExtendedToFixedStr(NaN, S, 2), "NaN");
  EXPECT_EQ(ExtendedToGroupedStr(-Inf, S, 2, Lakh), "-Infinity");
  EXPECT_EQ(ExtendedToExpStr(Inf, S, 2, Plus), "Infinity");
  EXPECT_EQ(ExtendedToExpStr(NaN, S, 2), "NaN");
  EXPECT_EQ(DoubleToFixedStr(-std::numeric_limits<double>::infinity(), S, 2), "-Infinity");
  EXPECT_EQ(DoubleToGroupedStr(std::numeric_limits<double>::quiet_NaN(), S, 2), "NaN");
  EXPECT_EQ(DoubleToExpStr(std::numeric_limits<double>::infinity(), S, 2), "Infinity");
  EXPECT_EQ(DoubleToPaddedStr(12, -std::numeric_limits<double>::infinity(), S, 2), "-Infinity");
}

struct TExpCase {
  const char* Name;
  Extended Value;
  uint8_t Decimals;
  TOptions Options;
  const char* Expected;
};

const TExpCase ExtendedExpCases[] = {
    {"rounds the mantissa", 12345.678L, 3, NoOptions, "1.235E+4"},
    {"no decimals still shows one", 12345.678L, 0, NoOptions, "1.2E+4"},
    {"no trimming without decimals", 10000.0L, 0, Trim, "1.0E+4"},
    {"negative exponent", 0.00012345L, 2, NoOptions, "1.23E-4"},
    {"zero", 0.0L, 3, NoOptions, "0.000E+0"},
    {"zero blank", 0.0L, 3, Blank, ""},
    {"tiny value blank", 1E-3241L, 3, Blank, ""},
    {"tiny value written when not blank", 1E-3241L, 1, NoOptions, "1.0E-3241"},
    {"carry into the exponent", 9.99L, 1, NoOptions, "1.0E+1"},
    {"trimmed", 12000.0L, 3, Trim, "1.2E+4"},
    {"trimmed to the digit", 10000.0L, 3, Trim, "1E+4"},
    {"negative", -12345.678L, 3, NoOptions, "-1.235E+4"},
    {"plus sign", 12345.678L, 3, Plus, "+1.235E+4"},
    {"no plus sign on zero", 0.0L, 1, Plus, "0.0E+0"},
    {"at most 18 significant digits", 1.0L / 3.0L, 40, NoOptions, "3.33333333333333333E-1"},
    {"one is exponent zero", 1.0L, 2, NoOptions, "1.00E+0"},
    {"large exponent", 1E4000L, 2, NoOptions, "1.00E+4000"},
    {"small exponent", -1.5E-4000L, 2, NoOptions, "-1.50E-4000"},
};

TEST(ExtendedToExpStr, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TExpCase& Case : ExtendedExpCases) {
    EXPECT_EQ(ExtendedToExpStr(Case.Value, Settings, Case.Decimals, Case.Options),
              QString::fromLatin1(Case.Expected))
        << Case.Name;
  }
  EXPECT_EQ(ExtendedToExpStr(12345.678L, CommaSettings(), 3), "1,235E+4");
}

const TFixedCase GroupedCases[] = {
    {"threes", 1234567.5L, 1, NoOptions, "1,234,567.5"},
    {"lakh", 1234567.5L, 1, Lakh, "12,34,567.5"},
    {"short integer part", 123.5L, 1, NoOptions, "123.5"},
    {"four digits lakh", 1234.0L, 0, Lakh, "1,234"},
    {"negative in brackets", -1234567.5L, 1, Brackets, "(1,234,567.5)"},
    {"negative", -1234.0L, 2, NoOptions, "-1,234.00"},
    {"plus sign", 1234.0L, 0, Plus, "+1,234"},
    {"trimmed", 1234.5L, 3, Trim, "1,234.5"},
    {"18 digits", 123456789012345678.0L, 0, NoOptions, "123,456,789,012,345,678"},
    {"zero", 0.0L, 2, NoOptions, "0.00"},
    {"scientific result is not grouped", 1E18L, 2, NoOptions, "1.00E+18"},
};

TEST(ExtendedToGroupedStr, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TFixedCase& Case : GroupedCases) {
    EXPECT_EQ(ExtendedToGroupedStr(Case.Value, Settings, Case.Decimals, Case.Options),
              QString::fromLatin1(Case.Expected))
        << Case.Name;
  }
  EXPECT_EQ(ExtendedToGroupedStr(1234567.5L, CommaSettings(), 1), "1.234.567,5");
}

TEST(GroupDigitStr, Table) {
  const struct {
    const char* Digits;
    const char* Threes;
    const char* Lakh;
  } Cases[] = {
      {"", "", ""},
      {"1", "1", "1"},
      {"123", "123", "123"},
      {"1234", "1,234", "1,234"},
      {"12345", "12,345", "12,345"},
      {"123456", "123,456", "1,23,456"},
      {"1234567", "1,234,567", "12,34,567"},
      {"1234567890", "1,234,567,890", "1,23,45,67,890"},
  };
  const TFormatSettings S = PointSettings();
  for (const auto& Case : Cases) {
    EXPECT_EQ(GroupDigitStr(QString::fromLatin1(Case.Digits), S, false), QString::fromLatin1(Case.Threes))
        << Case.Digits;
    EXPECT_EQ(GroupDigitStr(QString::fromLatin1(Case.Digits), S, true), QString::fromLatin1(Case.Lakh))
        << Case.Digits;
  }
  EXPECT_EQ(GroupDigitStr(QStringLiteral("1234567"), CommaSettings(), false), "1.234.567");
}

struct TDoubleCase {
  const char* Name;
  double Value;
  uint8_t Decimals;
  TOptions Options;
  const char* Expected;
};

const TDoubleCase DoubleFixedCases[] = {
    {"scientific fallback at 10^15", 1E15, 2, NoOptions, "1.00E+15"},
    {"largest fixed double", 999999999999999.0, 0, NoOptions, "999999999999999"},
    {"15 significant digits", 0.1, 17, NoOptions, "0.10000000000000000"},
    {"the double 1.005 lies below", 1.005, 2, NoOptions, "1.00"},
    {"half rounds away", -0.5, 0, NoOptions, "-1"},
    {"below the double threshold", 4E-250, 2, Blank, ""},
    {"below the double threshold written", -4E-250, 2, NoOptions, "0.00"},
    {"at the double threshold", 5E-250, 2, Blank, "0.00"},
    {"tiny negative", -0.001, 2, Trim, "0"},
};

TEST(DoubleToFixedStr, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TDoubleCase& Case : DoubleFixedCases) {
    EXPECT_EQ(DoubleToFixedStr(Case.Value, Settings, Case.Decimals, Case.Options),
              QString::fromLatin1(Case.Expected))
        << Case.Name;
  }
}

TEST(DoubleTwins, GroupedAndScientific) {
  const TFormatSettings S = PointSettings();
  EXPECT_EQ(DoubleToGroupedStr(-1234567.25, S, 2, {.BracketsForNegative = true, .LakhFormatting = true}),
            "(12,34,567.25)");
  EXPECT_EQ(DoubleToGroupedStr(1E15, S, 1), "1.0E+15");
  // The scientific twin keeps up to 18 digits of the widened double.
  EXPECT_EQ(DoubleToExpStr(0.1, S, 17), "1.00000000000000006E-1");
  EXPECT_EQ(DoubleToExpStr(0.0, S, 2, Blank), "");
  EXPECT_EQ(DoubleToExpStr(1E-300, S, 2, NoOptions), "1.00E-300");
  EXPECT_EQ(DoubleToExpStr(1E-300, S, 2, Blank), "");
  EXPECT_EQ(DoubleToExpStr(-12000.0, S, 3, Trim), "-1.2E+4");
}

struct TPaddedCase {
  const char* Name;
  int Width;
  double Value;
  uint8_t Decimals;
  TOptions Options;
  const char* Expected;
};

const TPaddedCase PaddedCases[] = {
    {"sign stays in front", 6, -5.5, 1, NoOptions, "-005.5"},
    {"cut to the width", 3, 12345.0, 0, NoOptions, "123"},
    {"cut keeps the sign outside", 3, -12345.0, 0, NoOptions, "-123"},
    {"plus sign", 6, 5.5, 1, Plus, "+005.5"},
    {"exact width", 3, 5.5, 1, NoOptions, "5.5"},
    {"no width", 0, 5.5, 1, NoOptions, ""},
    {"zero", 5, 0.0, 2, NoOptions, "00.00"},
    {"zero blank", 4, 0.0, 2, Blank, "    "},
    {"zero trimmed", 4, 0.0, 2, Trim, "0000"},
    {"zero without decimals", 3, 0.0, 0, NoOptions, "000"},
    {"zero narrower than its decimals", 2, 0.0, 3, NoOptions, ".000"},
    {"blank ignored for a value", 4, 1.0, 0, Blank, "0001"},
};

TEST(DoubleToPaddedStr, Table) {
  const TFormatSettings Settings = PointSettings();
  for (const TPaddedCase& Case : PaddedCases) {
    EXPECT_EQ(DoubleToPaddedStr(Case.Width, Case.Value, Settings, Case.Decimals, Case.Options),
              QString::fromLatin1(Case.Expected))
        << Case.Name;
  }
}

TEST(SplitToUnitStrs, TwoTexts) {
  const TFormatSettings S = PointSettings();
  const struct {
    const char* Name;
    double Value;
    uint8_t Decimals;
    bool Trim;
    bool LeadingZeroes;
    const char* Whole;
    const char* Sub;
  } Cases[] = {
      {"degrees and minutes", 2.5, 0, false, false, "2", "30"},
      {"carry into the whole unit", 10.999999, 2, false, false, "11", "0.00"},
      {"negative with leading zeroes", -2.5, 0, false, true, "-2", "30"},
      {"leading zeroes before the separator", 2.0 + 5.5 / 60.0, 1, false, true, "2", "05.5"},
      {"leading zeroes without separator", 2.0 + 5.0 / 60.0, 0, false, true, "2", "05"},
      {"trimmed", 1.25, 2, true, false, "1", "15"},
      {"negative below one", -0.5, 0, false, false, "-0", "30"},
  };
  for (const auto& Case : Cases) {
    QString Whole, Sub;
    SplitToUnitStrs(Case.Value, 60.0, S, Case.Decimals,
                    {.TrimTrailingZeroes = Case.Trim, .LeadingZeroes = Case.LeadingZeroes}, Whole, Sub);
    EXPECT_EQ(Whole, QString::fromLatin1(Case.Whole)) << Case.Name;
    EXPECT_EQ(Sub, QString::fromLatin1(Case.Sub)) << Case.Name;
  }
}

TEST(SplitToUnitStrs, ThreeTexts) {
  const TFormatSettings S = PointSettings();
  const struct {
    const char* Name;
    double Value;
    uint8_t Decimals;
    bool LeadingZeroes;
    const char* Whole;
    const char* Mid;
    const char* Sub;
  } Cases[] = {
      {"hours minutes seconds", 1.5125, 0, false, "1", "30", "45"},
      {"seconds carry through the minutes", 1.9999999, 0, true, "2", "00", "00"},
      {"leading zeroes", 1.0 + 5.0 / 60.0 + 7.5 / 3600.0, 1, true, "1", "05", "07.5"},
      {"negative", -1.5125, 0, false, "-1", "30", "45"},
  };
  for (const auto& Case : Cases) {
    QString Whole, Mid, Sub;
    SplitToUnitStrs(Case.Value, 60.0, 60.0, S, Case.Decimals, {.LeadingZeroes = Case.LeadingZeroes}, Whole,
                    Mid, Sub);
    EXPECT_EQ(Whole, QString::fromLatin1(Case.Whole)) << Case.Name;
    EXPECT_EQ(Mid, QString::fromLatin1(Case.Mid)) << Case.Name;
    EXPECT_EQ(Sub, QString::fromLatin1(Case.Sub)) << Case.Name;
  }
}

TEST(SplitToUnitStrs, BadFactorRaisesWithTextsCleared) {
  const TFormatSettings S = PointSettings();
  QString Whole = QStringLiteral("x"), Mid = QStringLiteral("y"), Sub = QStringLiteral("z");
  try {
    SplitToUnitStrs(1.5, 0.0, S, 2, {}, Whole, Sub);
    ADD_FAILURE() << "no error for factor 0";
  } catch (const EQorMathError& Error) {
    EXPECT_EQ(Error.Message(), "Value must be > 0");
  }
  EXPECT_TRUE(Whole.isEmpty());
  EXPECT_TRUE(Sub.isEmpty());

  Whole = QStringLiteral("x");
  Sub = QStringLiteral("z");
  EXPECT_THROW(SplitToUnitStrs(1.5, 60.0, 1E-251, S, 2, {}, Whole, Mid, Sub), EQorMathError);
  EXPECT_TRUE(Whole.isEmpty());
  EXPECT_TRUE(Mid.isEmpty());
  EXPECT_TRUE(Sub.isEmpty());
  EXPECT_THROW(SplitToUnitStrs(1.5, -60.0, S, 0, {}, Whole, Sub), EQorMathError);
}

}  // namespace

namespace {

Extended FromPattern(uint64_t Significand, uint16_t SignAndExponent) {
  Extended Value = 0;
  std::memcpy(&Value, &Significand, sizeof Significand);
  std::memcpy(reinterpret_cast<char*>(&Value) + sizeof Significand, &SignAndExponent, sizeof SignAndExponent);
  return Value;
}

TEST(FloatToText, RawPatternsReadAsTheFpuReadsThem) {
  const TFormatSettings S = PointSettings();
  // A pseudo-denormal has the value of the same significand with the smallest normal exponent.
  const Extended PseudoDenormal = FromPattern(0xC000000000000000u, 0x0000);
  EXPECT_EQ(ExtendedToExpStr(PseudoDenormal, S, 2),
            ExtendedToExpStr(1.5L * std::numeric_limits<Extended>::min(), S, 2));
  EXPECT_EQ(ExtendedToExpStr(PseudoDenormal, S, 2), "5.04E-4932");
  // Unnormals and pseudo-infinities are invalid operands.
  EXPECT_EQ(ExtendedToFixedStr(FromPattern(0x4000000000000000u, 0x3FFF), S, 2), "NaN");
  EXPECT_EQ(ExtendedToExpStr(FromPattern(0x0000000000000000u, 0x7FFF), S, 2), "NaN");
}

// ---- all 18 digits against the C library ----
// The scientific form with 17 places writes every digit of the first rounding stage, so it
// must agree with the C library's own correctly rounded printing to the last digit.

std::string LibraryDigits(Extended Value) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.17Le", Value);
  const std::string Text(Buffer);
  const size_t E = Text.find('e');
  return Text.substr(0, E) + 'E' + Text[E + 1] + std::to_string(std::atoi(Buffer + E + 2));
}

// Checks Value and its neighbours; returns the number of disagreements (the first few are
// reported).
int CompareDigits(Extended Value, int& Reported) {
  int Wrong = 0;
  for (const Extended V : {std::nextafter(Value, 0.0L), Value, std::nextafter(Value, HUGE_VALL)}) {
    if (!(V > 0) || std::isinf(V)) continue;
    const std::string Written = ExtendedToExpStr(V, PointSettings(), 17).toStdString();
    const std::string Expected = LibraryDigits(V);
    if (Written == Expected) continue;
    ++Wrong;
    if (Reported++ < 10) ADD_FAILURE() << Written << " instead of " << Expected;
  }
  return Wrong;
}

TEST(ExtendedToExpStr, EighteenDigitsAgreeWithTheLibrary) {
  int Reported = 0;
  int Wrong = 0;
  std::mt19937_64 Random(20261213);
  for (int i = 0; i < 40000; ++i) {
    // Any significand over a wide range of binary exponents (2^-90 .. 2^150).
    Wrong += CompareDigits(std::ldexp(static_cast<Extended>(Random() | (uint64_t{1} << 63)),
                                      static_cast<int>(Random() % 240) - 153),
                           Reported);
    // Short decimals as people type them, scaled up and down.
    const Extended Short = static_cast<Extended>(Random() % 1000000000000u);
    const Extended Scale = std::pow(10.0L, static_cast<Extended>(Random() % 24));
    Wrong += CompareDigits(Short / Scale, Reported);
    Wrong += CompareDigits(Short * Scale, Reported);
    // Exact ties: an odd number times a power of one half has a last digit 5, often the 19th.
    Wrong += CompareDigits(std::ldexp(static_cast<Extended>(Random() % 100000000 * 2 + 1),
                                      -static_cast<int>(20 + Random() % 50)),
                           Reported);
    // Integers of 19 and 20 digits: exact in the 64-bit significand, ties among them.
    const uint64_t Big = 1000000000000000000u + Random() % 9000000000000000000u;
    Wrong += CompareDigits(static_cast<Extended>(Big), Reported);
    Wrong += CompareDigits(static_cast<Extended>(Big - Big % 10 + 5), Reported);
  }
  // Powers of ten, the values that round up to the next one, and the 10^18 boundary.
  for (int P = -4950; P <= 4932; P += P < -40 || P > 45 ? 37 : 1) {
    const Extended Power = std::pow(10.0L, static_cast<Extended>(P));
    for (const Extended Factor :
         {1.0L, 0.999999999999999999995L, 0.99999999999999999995L, 1.00000000000000000005L, 5.0L, 0.5L})
      Wrong += CompareDigits(Power * Factor, Reported);
  }
  for (const Extended V :
       {1E18L, 999999999999999999.5L, 999999999999999999.0L, 1000000000000000001.0L, 1E17L,
        99999999999999999.5L, 0x1p-27L, 0x1p-64L, 0x1p63L, 0x1p64L, 0x1p127L, 0x1p128L,
        std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::min(),
        std::numeric_limits<Extended>::denorm_min(), 3 * std::numeric_limits<Extended>::denorm_min()})
    Wrong += CompareDigits(V, Reported);
  EXPECT_EQ(Wrong, 0);
}

TEST(ExtendedToExpStr, DigitsFollowTheRoundingMode) {
  // Under another rounding mode the digits are the C library's for that mode.
  int Reported = 0;
  int Wrong = 0;
  for (const int Mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(Mode), 0);
    for (const Extended V : {1.0L / 3, 2.0L / 3, 123456.789L, 0x1p-27L, 1E-5L})
      Wrong += CompareDigits(V, Reported);
    std::fesetround(FE_TONEAREST);
  }
  EXPECT_EQ(Wrong, 0);
}

}  // namespace
