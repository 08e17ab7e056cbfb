#include "tools/fraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

#include "format/formatters.h"
#include "foundation/errors.h"

namespace {

static_assert(std::is_convertible_v<int, TQorFraction>);
static_assert(!std::is_convertible_v<double, TQorFraction>, "a decimal value must go through FromFloat");

// The text of the error Step raised ("" for none); Math tells whether it was a math error.
QString ErrorOf(const std::function<void()>& Step, bool* Math = nullptr) {
  try {
    Step();
  } catch (const EQorMathError& E) {
    if (Math) *Math = true;
    return E.Message();
  } catch (const EQorError& E) {
    if (Math) *Math = false;
    return E.Message();
  }
  return QString();
}

void ExpectFraction(const TQorFraction& F, int64_t Num, uint64_t Den) {
  ASSERT_FALSE(F.IsNull());
  EXPECT_EQ(F.Numerator(), Num);
  EXPECT_EQ(F.Denominator(), Den);
}

struct FloatCase {
  const char* Name;
  Extended Value;
  int64_t Num;
  uint64_t Den;
};

constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();
// 9360458369802505761 / 2^64: ten to the eighth times it is a hair above 50743146.5, a hair
// that the 80-bit product rounds away, leaving a half that would go to the even 50743146.
const Extended AboveAHalfInTheNinthPlace = std::ldexp(static_cast<Extended>(9360458369802505761ULL), -64);

const FloatCase FloatCases[] = {
    {"zero", 0, 0, 1},
    {"three quarters", 0.75L, 3, 4},
    {"one and three quarters", 1.75L, 7, 4},
    {"a negative quarter", -0.25L, -1, 4},
    {"one tenth", 0.1L, 1, 10},
    {"two and a half", 2.5L, 5, 2},
    {"minus two and a half", -2.5L, -5, 2},
    {"a whole number", 12, 12, 1},
    {"nine places keep eight", 0.333333333L, 33333333, 100000000},
    {"a half in the ninth place goes to the even neighbour", 0.001953125L, 12207, 6250000},
    {"a half in the ninth place rounds up to even", 0.005859375L, 292969, 50000000},
    {"just under one rounds to one", 0.999999999L, 1, 1},
    {"the ninth place from the exact value", AboveAHalfInTheNinthPlace, 50743147, 100000000},
    {"eight places beside a whole part", 100.12345678L, 5006172839, 50000000},
    {"a root of 500", 22.36067977L, 2236067977, 100000000},
    {"a negative value", -0.333333333L, -33333333, 100000000},
    {"ten to the tenth", 1E10L, 10000000000, 1},
    {"minus ten to the tenth", -1E10L, -10000000000, 1},
    {"beyond 32 bits with eight places", 123456789.987654321L, 1543209874845679, 12500000},
    {"the largest 32-bit number and a half", 2147483647.5L, 4294967295, 2},
    {"ten to the eighteenth", 1E18L, 1000000000000000000, 1},
    {"the largest whole number", 9223372036854775807.0L, Int64Max, 1},
    {"the smallest whole number", -9223372036854775808.0L, Int64Min, 1},
    {"a large whole part keeps the places that fit", 1000000000000.12345678L, 1250000000000154321, 1250000},
    {"the same below zero", -1000000000000.12345678L, -1250000000000154321, 1250000},
    {"a half beside the largest whole number rounds to even", 9223372036854775807.5L, Int64Max, 1},
};

TEST(Fraction, FromFloat) {
  for (const FloatCase& C : FloatCases) {
    SCOPED_TRACE(C.Name);
    ExpectFraction(TQorFraction::FromFloat(C.Value), C.Num, C.Den);
  }
}

TEST(Fraction, FromFloatOutOfRangeRaisesInvalidValue) {
  const Extended Values[] = {9223372036854775808.0L,
                             -9223372036854777856.0L,
                             1E19L,
                             -1E300L,
                             9223372036854775807.75L,
                             std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN()};
  for (const Extended V : Values) {
    SCOPED_TRACE(static_cast<double>(V));
    bool Math = false;
    EXPECT_EQ(ErrorOf([&] { TQorFraction::FromFloat(V); }, &Math), "Invalid Value");
    EXPECT_TRUE(Math);
  }
}

TEST(Fraction, WritingBackItsOwnValueKeepsTheFraction) {
  TQorFraction Third = TQorFraction::Create(1, 3);
  Third.SetAsFloat(1.0L / 3);
  ExpectFraction(Third, 1, 3);

  TQorFraction Unreduced = TQorFraction::Create(6, 8);
  Unreduced.SetAsFloat(0.75L);
  ExpectFraction(Unreduced, 6, 8);

  // A different value, or a fraction that has no value to compare, is converted.
  Third.SetAsFloat(0.333333333L);
  ExpectFraction(Third, 33333333, 100000000);
  TQorFraction ZeroDen = TQorFraction::Create(7, 0);
  ZeroDen.SetAsFloat(0.5L);
  ExpectFraction(ZeroDen, 1, 2);
}

TEST(Fraction, ReduceAndInvert) {
  TQorFraction F = TQorFraction::Create(6, 8);
  F.Reduce();
  ExpectFraction(F, 3, 4);

  F = TQorFraction::Create(-6, 8);
  F.Reduce();
  ExpectFraction(F, -3, 4);

  F = TQorFraction::Create(0, 5);
  F.Reduce();
  ExpectFraction(F, 0, 1);

  F = TQorFraction::Create(7, 0);
  F.Reduce();
  ExpectFraction(F, 7, 0);

  F = TQorFraction::Create(-2, 3);
  F.Invert();
  ExpectFraction(F, -3, 2);

  F = TQorFraction::Create(2, 3);
  F.Invert();
  ExpectFraction(F, 3, 2);

  TQorFraction Null;
  Null.Reduce();
  Null.Invert();
  EXPECT_TRUE(Null.IsNull());
}

TEST(Fraction, InvertingZeroStoresAZeroDenominatorThatFailsOnlyWhenRead) {
  TQorFraction F = 0;
  F.Invert();
  ExpectFraction(F, 1, 0);
  EXPECT_EQ(F.ToString(ftImproperFraction, wzDisplayZero), "1/0");
  EXPECT_EQ(F.ToString(ftMixedFraction, wzDisplayZero), "1/0");
  bool Math = false;
  EXPECT_EQ(ErrorOf([&] { (void)F.AsFloat(); }, &Math), "Division by Zero");
  EXPECT_TRUE(Math);
  EXPECT_EQ(ErrorOf([&] { (void)F.WholePart(); }), "Division by Zero");
}

TEST(Fraction, NullFraction) {
  TQorFraction F;
  EXPECT_TRUE(F.IsNull());
  EXPECT_EQ(F.Sign(), 0);
  bool Math = true;
  EXPECT_EQ(ErrorOf([&] { (void)F.Numerator(); }, &Math), "Field is Null");
  EXPECT_FALSE(Math);
  EXPECT_EQ(ErrorOf([&] { (void)F.Denominator(); }), "Field is Null");
  EXPECT_EQ(ErrorOf([&] { (void)F.AsFloat(); }), "Field is Null");
  EXPECT_EQ(ErrorOf([&] { (void)(F < TQorFraction(1)); }), "Field is Null");

  EXPECT_TRUE(TQorFraction(nullptr).IsNull());
  EXPECT_TRUE(TQorFraction::FromPointer(nullptr).IsNull());
  int Something = 0;
  EXPECT_EQ(ErrorOf([&] { TQorFraction::FromPointer(&Something); }), "Pointer must be nil");
}

TEST(Fraction, SettersOnANullFraction) {
  TQorFraction F;
  F.SetNumerator(5);
  ExpectFraction(F, 5, 1);

  F = nullptr;
  F.SetDenominator(4);
  ExpectFraction(F, 1, 4);

  F = nullptr;
  F.SetWholePart(-3);
  ExpectFraction(F, -3, 1);

  F = nullptr;
  F.SetNumeratorPart(2);
  ExpectFraction(F, 2, 1);
}

struct PartCase {
  const char* Name;
  int64_t Num;
  uint64_t Den;
  int64_t Whole, Part;
};

const PartCase PartCases[] = {
    {"seven quarters", 7, 4, 1, 3},     {"minus seven quarters", -7, 4, -1, 3},
    {"a proper fraction", 3, 4, 0, 3},  {"a negative proper fraction", -3, 4, 0, 3},
    {"an unreduced whole", 4, 2, 2, 0}, {"beyond 32 bits", -10000000001, 2, -5000000000, 1},
};

TEST(Fraction, WholeAndNumeratorParts) {
  for (const PartCase& C : PartCases) {
    SCOPED_TRACE(C.Name);
    const TQorFraction F = TQorFraction::Create(C.Num, C.Den);
    EXPECT_EQ(F.WholePart(), C.Whole);
    EXPECT_EQ(F.NumeratorPart(), C.Part);
  }

  TQorFraction F = TQorFraction::Create(3, 4);
  F.SetWholePart(2);
  ExpectFraction(F, 11, 4);
  F.SetWholePart(-2);
  ExpectFraction(F, -11, 4);
  F.SetNumeratorPart(1);
  ExpectFraction(F, -9, 4);
  F = TQorFraction::Create(7, 4);
  F.SetNumeratorPart(1);
  ExpectFraction(F, 5, 4);

  EXPECT_EQ(TQorFraction::CreateMixed(-1, 1, 2).Numerator(), -3);
  EXPECT_EQ(TQorFraction::CreateMixed(1, 3, 4).Numerator(), 7);
  EXPECT_EQ(TQorFraction::CreateMixed(-5000000000, 1, 2).Numerator(), -10000000001);
}

// Arithmetic on the parts that a 64-bit numerator cannot hold is refused, never wrapped around.
TEST(Fraction, PartsBeyondTheRangeRaiseInvalidValue) {
  const std::pair<const char*, std::function<void()>> Steps[] = {
      {"a mixed number", [] { TQorFraction::CreateMixed(Int64Max, 1, 2); }},
      {"a mixed number of the largest parts",
       [] { TQorFraction::CreateMixed(Int64Min, UINT64_MAX, UINT64_MAX); }},
      {"a whole part", [] { TQorFraction::Create(1, 4).SetWholePart(Int64Max / 2); }},
      {"a numerator part", [] { TQorFraction::Create(Int64Max - 1, 1).SetNumeratorPart(5); }},
      {"the numerator part of -2^63 over more than 2^63",
       [] { (void)TQorFraction::Create(Int64Min, 9223372036854775809ULL).NumeratorPart(); }},
      {"inverting a denominator beyond the signed range",
       [] { TQorFraction::Create(1, 9223372036854775809ULL).Invert(); }},
  };
  for (const auto& [Name, Step] : Steps) {
    SCOPED_TRACE(Name);
    bool Math = false;
    EXPECT_EQ(ErrorOf(Step, &Math), "Invalid Value");
    EXPECT_TRUE(Math);
  }
  TQorFraction F = TQorFraction::Create(Int64Min, 3);
  F.Invert();
  ExpectFraction(F, -3, 9223372036854775808ULL);
}

TEST(Fraction, SignAndOrder) {
  EXPECT_EQ(TQorFraction::Create(-3, 4).Sign(), -1);
  EXPECT_EQ(TQorFraction::Create(0, 4).Sign(), 0);
  EXPECT_EQ(TQorFraction::Create(3, 4).Sign(), 1);
  EXPECT_TRUE(TQorFraction::Create(2, 3) < TQorFraction::Create(3, 4));
  EXPECT_FALSE(TQorFraction::Create(6, 8) < TQorFraction::Create(3, 4));
}

struct TextCase {
  const char* Name;
  TQorFraction Fraction;
  const char* Improper;
  const char* Mixed;
};

const TextCase TextCases[] = {
    {"null", TQorFraction(), "<empty>", "<empty>"},
    {"zero", TQorFraction::Create(0, 7), "0", "0"},
    {"a whole number", TQorFraction::Create(4, 1), "4", "4"},
    {"three quarters", TQorFraction::Create(3, 4), "3/4", "3/4"},
    {"minus three quarters", TQorFraction::Create(-3, 4), "-3/4", "-3/4"},
    {"seven quarters", TQorFraction::Create(7, 4), "7/4", "1 3/4"},
    {"minus seven quarters", TQorFraction::Create(-7, 4), "-7/4", "-1 3/4"},
    {"an unreduced whole", TQorFraction::Create(4, 2), "4/2", "2 0/2"},
    {"a zero denominator", TQorFraction::Create(7, 0), "7/0", "7/0"},
};

TEST(Fraction, ToStringPlain) {
  for (const TextCase& C : TextCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(C.Fraction.ToString(ftImproperFraction, wzDisplayZero), C.Improper);
    EXPECT_EQ(C.Fraction.ToString(ftMixedFraction, wzDisplayZero), C.Mixed);
    // Without a formatter the formatter overload writes the same.
    EXPECT_EQ(C.Fraction.ToString(nullptr, ftMixedFraction), C.Mixed);
  }
  EXPECT_EQ(TQorFraction::Create(0, 1).ToString(ftImproperFraction, wzDisplayBlank), "");
  EXPECT_EQ(TQorFraction::Create(1, 2).ToString(ftImproperFraction, wzDisplayBlank), "1/2");
}

TEST(Fraction, ToStringWithFormatter) {
  TQorIntegerFormatter Formatter;
  Formatter.SetShowThousands(true);
  Formatter.SetShowPlusSign(true);
  const TQorFraction F = TQorFraction::Create(1234567, 2);
  EXPECT_EQ(F.ToString(&Formatter, ftImproperFraction), "+1,234,567/2");
  EXPECT_EQ(F.ToString(&Formatter, ftMixedFraction), "+617,283 1/2");
  EXPECT_EQ(TQorFraction::Create(-2001, 1000).ToString(&Formatter, ftMixedFraction), "-2 1/1,000");
  EXPECT_EQ(TQorFraction::Create(0, 3).ToString(&Formatter, ftMixedFraction), "0");
  EXPECT_EQ(TQorFraction::Create(4, 2).ToString(&Formatter, ftMixedFraction), "+2 0/2");
  EXPECT_EQ(TQorFraction::Create(10000000001, 2).ToString(&Formatter, ftMixedFraction), "+5,000,000,000 1/2");
  EXPECT_EQ(TQorFraction::Create(1, 18446744073709551615ULL).ToString(&Formatter, ftImproperFraction),
            "+1/18446744073709551615");

  Formatter.SetBlankWhenZero(true);
  EXPECT_EQ(TQorFraction::Create(0, 3).ToString(&Formatter, ftImproperFraction), "");
  EXPECT_EQ(TQorFraction::Create(4, 2).ToString(&Formatter, ftMixedFraction), "+2 0/2");
}

struct ParseCase {
  const char* Name;
  const char* Text;
  int64_t Num;
  uint64_t Den;
};

const ParseCase PlainParseCases[] = {
    {"empty", "", 0, 1},
    {"blanks only", "   ", 0, 1},
    {"improper", "7/4", 7, 4},
    {"negative improper", "-7/4", -7, 4},
    {"unreduced stays", "6/8", 6, 8},
    {"mixed", "1 3/4", 7, 4},
    {"negative mixed", "-1 1/2", -3, 2},
    {"mixed with blanks around the slash", "1 3 / 4", 7, 4},
    {"blank before the slash", "3 /4", 3, 4},
    {"blank after the slash", "3/ 4", 3, 4},
    {"a negative denominator turns positive", "3/-4", 3, 4},
    {"no denominator", "3/", 3, 0},
    {"zero denominator", "7/0", 7, 0},
    {"whole and numerator", "3 4", 7, 1},
    {"negative whole and numerator", "-3 4", -7, 1},
    {"mixed without denominator", "1 3/", 4, 1},
    {"a whole number", "5", 5, 1},
    {"thousands separators", "1,234/2", 1234, 2},
    {"not a number", "abc", 0, 1},
    {"beyond 32 bits", "99999999999/3", 99999999999, 3},
    {"a mixed number beyond 64 bits clamps", "-9223372036854775807 1/2", Int64Min, 2},
};

TEST(Fraction, Parse) {
  for (const ParseCase& C : PlainParseCases) {
    SCOPED_TRACE(C.Name);
    TQorFraction F;
    F.Parse(QString::fromUtf8(C.Text));
    ExpectFraction(F, C.Num, C.Den);
  }
}

const ParseCase FormatterParseCases[] = {
    {"mixed", "1 3/4", 7, 4},
    {"improper", "-7/4", -7, 4},
    {"a blank before the slash separates a whole part", "3 /4", 12, 4},
    {"a blank after the slash separates a whole part", "3/ 4", 12, 4},
    {"the formatter's thousands separator", "1.234/2", 1234, 2},
};

TEST(Fraction, ParseWithFormatter) {
  TQorIntegerFormatter Formatter;
  TFormatSettings Settings;
  Settings.ThousandSeparator = u'.';
  Settings.DecimalSeparator = u',';
  Formatter.FormatSettingsObject().SetFormatSettings(Settings);
  for (const ParseCase& C : FormatterParseCases) {
    SCOPED_TRACE(C.Name);
    TQorFraction F;
    F.Parse(QString::fromUtf8(C.Text), &Formatter);
    ExpectFraction(F, C.Num, C.Den);
  }
  TQorFraction F;
  F.Parse("3 /4", static_cast<const TQorIntegerFormatter*>(nullptr));
  ExpectFraction(F, 3, 4);
}

TEST(Fraction, FromTypedText) {
  ExpectFraction(FractionFromText("0.75"), 3, 4);
  ExpectFraction(FractionFromText("0.5"), 1, 2);
  ExpectFraction(FractionFromText("-1.75"), -7, 4);
  ExpectFraction(FractionFromText("7/4"), 7, 4);
  ExpectFraction(FractionFromText("1 3/4"), 7, 4);

  TQorFloatFormatter Formatter;
  TFormatSettings Settings;
  Settings.ThousandSeparator = u'.';
  Settings.DecimalSeparator = u',';
  Formatter.FormatSettingsObject().SetFormatSettings(Settings);
  ExpectFraction(FractionFromText("1,75", &Formatter), 7, 4);
  ExpectFraction(FractionFromText("1.000/4", &Formatter), 1000, 4);
}

}  // namespace
