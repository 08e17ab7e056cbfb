/*
 * Checks Fraction, a signed 64-bit numerator over an unsigned 64-bit denominator, which may be
 * null, unreduced or have a zero denominator. fromFloat turns a decimal value into a reduced
 * fraction from at most eight decimal places, taking a half in the ninth place to the even
 * neighbour. reduce, invert and the whole-part and numerator-part accessors rework an existing
 * fraction, and arithmetic beyond the int64 range raises "Invalid Value" instead of wrapping. Text
 * goes out through toString in improper or mixed form, optionally through an IntegerFormatter, and
 * comes back through parse or fractionFromText.
 */
#include "tools/fraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

#include "format/formatters.h"
#include "foundation/errors.h"
#include "test_support.h"

namespace {

// Whole numbers convert implicitly, which the tables and `Fraction f = 0` below use.
static_assert(std::is_convertible_v<int, Fraction>);
static_assert(!std::is_convertible_v<double, Fraction>, "a decimal value must go through FromFloat");

using testsupport::errorOf;

// The denominator is compared as unsigned, so denominators above the int64 range can be checked.
void expectFraction(const Fraction& f, int64_t num, uint64_t den) {
  ASSERT_FALSE(f.isNull());
  EXPECT_EQ(f.numerator(), num);
  EXPECT_EQ(f.denominator(), den);
}

struct FloatCase {
  const char* name;
  Extended value;
  int64_t num;
  uint64_t den;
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
  for (const FloatCase& c : FloatCases) {
    SCOPED_TRACE(c.name);
    expectFraction(Fraction::fromFloat(c.value), c.num, c.den);
  }
}

// Values outside the int64 range, infinity and NaN all fail with the same error, and the flag
// errorOf fills in through its second argument is set for each.
TEST(Fraction, FromFloatOutOfRangeRaisesInvalidValue) {
  const Extended values[] = {9223372036854775808.0L,
                             -9223372036854777856.0L,
                             1E19L,
                             -1E300L,
                             9223372036854775807.75L,
                             std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN()};
  for (const Extended v : values) {
    SCOPED_TRACE(static_cast<double>(v));
    bool math = false;
    EXPECT_EQ(errorOf([&] { Fraction::fromFloat(v); }, &math), "Invalid Value");
    EXPECT_TRUE(math);
  }
}

TEST(Fraction, WritingBackItsOwnValueKeepsTheFraction) {
  // When the new value equals the current one, setAsFloat keeps the fraction as it is, so 1/3 is
  // not replaced by its eight-place form and 6/8 is not reduced.
  Fraction third = Fraction::create(1, 3);
  third.setAsFloat(1.0L / 3);
  expectFraction(third, 1, 3);

  Fraction unreduced = Fraction::create(6, 8);
  unreduced.setAsFloat(0.75L);
  expectFraction(unreduced, 6, 8);

  // A different value, or a fraction that has no value to compare, is converted.
  third.setAsFloat(0.333333333L);
  expectFraction(third, 33333333, 100000000);
  Fraction zeroDen = Fraction::create(7, 0);
  zeroDen.setAsFloat(0.5L);
  expectFraction(zeroDen, 1, 2);
}

TEST(Fraction, ReduceAndInvert) {
  Fraction f = Fraction::create(6, 8);
  f.reduce();
  expectFraction(f, 3, 4);

  f = Fraction::create(-6, 8);
  f.reduce();
  expectFraction(f, -3, 4);

  // A zero numerator reduces to 0/1, while a zero denominator is left as it is.
  f = Fraction::create(0, 5);
  f.reduce();
  expectFraction(f, 0, 1);

  f = Fraction::create(7, 0);
  f.reduce();
  expectFraction(f, 7, 0);

  // Inverting keeps the sign on the numerator, since the denominator is unsigned.
  f = Fraction::create(-2, 3);
  f.invert();
  expectFraction(f, -3, 2);

  f = Fraction::create(2, 3);
  f.invert();
  expectFraction(f, 3, 2);

  // reduce and invert leave a null fraction null and raise nothing.
  Fraction null;
  null.reduce();
  null.invert();
  EXPECT_TRUE(null.isNull());
}

TEST(Fraction, InvertingZeroStoresAZeroDenominatorThatFailsOnlyWhenRead) {
  // Inverting zero stores 1/0 without raising; only the readers that divide, asFloat and
  // wholePart, raise, while toString writes the stored parts.
  Fraction f = 0;
  f.invert();
  expectFraction(f, 1, 0);
  EXPECT_EQ(f.toString(ftImproperFraction, wzDisplayZero), "1/0");
  EXPECT_EQ(f.toString(ftMixedFraction, wzDisplayZero), "1/0");
  bool math = false;
  EXPECT_EQ(errorOf([&] { (void)f.asFloat(); }, &math), "Division by Zero");
  EXPECT_TRUE(math);
  EXPECT_EQ(errorOf([&] { (void)f.wholePart(); }), "Division by Zero");
}

TEST(Fraction, NullFraction) {
  Fraction f;
  EXPECT_TRUE(f.isNull());
  EXPECT_EQ(f.sign(), 0);
  // The flag starts true, so the check shows that a null read leaves it false.
  bool math = true;
  EXPECT_EQ(errorOf([&] { (void)f.numerator(); }, &math), "Field is Null");
  EXPECT_FALSE(math);
  EXPECT_EQ(errorOf([&] { (void)f.denominator(); }), "Field is Null");
  EXPECT_EQ(errorOf([&] { (void)f.asFloat(); }), "Field is Null");
  EXPECT_EQ(errorOf([&] { (void)(f < Fraction(1)); }), "Field is Null");

  EXPECT_TRUE(Fraction(nullptr).isNull());
  // fromPointer accepts only a null pointer.
  EXPECT_TRUE(Fraction::fromPointer(nullptr).isNull());
  int something = 0;
  EXPECT_EQ(errorOf([&] { Fraction::fromPointer(&something); }), "Pointer must be nil");
}

TEST(Fraction, SettersOnANullFraction) {
  Fraction f;
  // On a null fraction, each setter uses 1 for the part it does not set: setNumerator gives 5/1,
  // setDenominator gives 1/4, and the whole-part and numerator-part setters give a denominator of
  // 1.
  f.setNumerator(5);
  expectFraction(f, 5, 1);

  // Assigning nullptr makes the fraction null again.
  f = nullptr;
  f.setDenominator(4);
  expectFraction(f, 1, 4);

  f = nullptr;
  f.setWholePart(-3);
  expectFraction(f, -3, 1);

  f = nullptr;
  f.setNumeratorPart(2);
  expectFraction(f, 2, 1);
}

struct PartCase {
  const char* name;
  int64_t num;
  uint64_t den;
  int64_t whole, part;
};

// The whole part is truncated toward zero and carries the sign, and the numerator part is the
// remainder in magnitude: -7/4 is -1 and 3.
const PartCase PartCases[] = {
    {"seven quarters", 7, 4, 1, 3},     {"minus seven quarters", -7, 4, -1, 3},
    {"a proper fraction", 3, 4, 0, 3},  {"a negative proper fraction", -3, 4, 0, 3},
    {"an unreduced whole", 4, 2, 2, 0}, {"beyond 32 bits", -10000000001, 2, -5000000000, 1},
};

TEST(Fraction, WholeAndNumeratorParts) {
  for (const PartCase& c : PartCases) {
    SCOPED_TRACE(c.name);
    const Fraction f = Fraction::create(c.num, c.den);
    EXPECT_EQ(f.wholePart(), c.whole);
    EXPECT_EQ(f.numeratorPart(), c.part);
  }

  Fraction f = Fraction::create(3, 4);
  // The whole part is rebuilt over the current denominator, 2 × 4 + 3 = 11, and a negative whole
  // part makes the whole fraction negative.
  f.setWholePart(2);
  expectFraction(f, 11, 4);
  f.setWholePart(-2);
  expectFraction(f, -11, 4);
  // Changing the numerator part keeps the whole part and its sign: -2 with 1 over 4 is -(2 × 4 +
  // 1) = -9/4.
  f.setNumeratorPart(1);
  expectFraction(f, -9, 4);
  f = Fraction::create(7, 4);
  f.setNumeratorPart(1);
  expectFraction(f, 5, 4);

  // createMixed combines whole part, numerator part and denominator the same way, so -1, 1, 2
  // gives -(1 × 2 + 1) = -3.
  EXPECT_EQ(Fraction::createMixed(-1, 1, 2).numerator(), -3);
  EXPECT_EQ(Fraction::createMixed(1, 3, 4).numerator(), 7);
  EXPECT_EQ(Fraction::createMixed(-5000000000, 1, 2).numerator(), -10000000001);
}

// Arithmetic on the parts that a 64-bit numerator cannot hold is refused, never wrapped around.
TEST(Fraction, PartsBeyondTheRangeRaiseInvalidValue) {
  // Each step needs a numerator beyond the int64 range; for example, (Int64Max / 2) × 4 + 1
  // exceeds it.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"a mixed number", [] { Fraction::createMixed(Int64Max, 1, 2); }},
      {"a mixed number of the largest parts",
       [] { Fraction::createMixed(Int64Min, UINT64_MAX, UINT64_MAX); }},
      {"a whole part", [] { Fraction::create(1, 4).setWholePart(Int64Max / 2); }},
      {"a numerator part", [] { Fraction::create(Int64Max - 1, 1).setNumeratorPart(5); }},
      {"the numerator part of -2^63 over more than 2^63",
       [] { (void)Fraction::create(Int64Min, 9223372036854775809ULL).numeratorPart(); }},
      {"inverting a denominator beyond the signed range",
       [] { Fraction::create(1, 9223372036854775809ULL).invert(); }},
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    bool math = false;
    EXPECT_EQ(errorOf(step, &math), "Invalid Value");
    EXPECT_TRUE(math);
  }
  // The magnitude of Int64Min, 2^63, fits in the unsigned denominator, so this inversion succeeds.
  Fraction f = Fraction::create(Int64Min, 3);
  f.invert();
  expectFraction(f, -3, 9223372036854775808ULL);
}

TEST(Fraction, SignAndOrder) {
  EXPECT_EQ(Fraction::create(-3, 4).sign(), -1);
  EXPECT_EQ(Fraction::create(0, 4).sign(), 0);
  EXPECT_EQ(Fraction::create(3, 4).sign(), 1);
  EXPECT_TRUE(Fraction::create(2, 3) < Fraction::create(3, 4));
  // Comparison is by value, so an unreduced 6/8 is not less than 3/4.
  EXPECT_FALSE(Fraction::create(6, 8) < Fraction::create(3, 4));
}

struct TextCase {
  const char* name;
  Fraction fraction;
  const char* improper;
  const char* mixed;
};

// Zero prints as 0 whatever its denominator, and a denominator of 1 prints without a slash. 4/2
// keeps its zero numerator part in the mixed form, and a zero denominator prints both parts in
// either form.
const TextCase TextCases[] = {
    {"null", Fraction(), "<empty>", "<empty>"},
    {"zero", Fraction::create(0, 7), "0", "0"},
    {"a whole number", Fraction::create(4, 1), "4", "4"},
    {"three quarters", Fraction::create(3, 4), "3/4", "3/4"},
    {"minus three quarters", Fraction::create(-3, 4), "-3/4", "-3/4"},
    {"seven quarters", Fraction::create(7, 4), "7/4", "1 3/4"},
    {"minus seven quarters", Fraction::create(-7, 4), "-7/4", "-1 3/4"},
    {"an unreduced whole", Fraction::create(4, 2), "4/2", "2 0/2"},
    {"a zero denominator", Fraction::create(7, 0), "7/0", "7/0"},
};

TEST(Fraction, ToStringPlain) {
  for (const TextCase& c : TextCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.fraction.toString(ftImproperFraction, wzDisplayZero), c.improper);
    EXPECT_EQ(c.fraction.toString(ftMixedFraction, wzDisplayZero), c.mixed);
    // Without a formatter the formatter overload writes the same.
    EXPECT_EQ(c.fraction.toString(nullptr, ftMixedFraction), c.mixed);
  }
  // Display-blank empties only a zero fraction.
  EXPECT_EQ(Fraction::create(0, 1).toString(ftImproperFraction, wzDisplayBlank), "");
  EXPECT_EQ(Fraction::create(1, 2).toString(ftImproperFraction, wzDisplayBlank), "1/2");
}

TEST(Fraction, ToStringWithFormatter) {
  IntegerFormatter formatter;
  formatter.setShowThousands(true);
  formatter.setShowPlusSign(true);
  const Fraction f = Fraction::create(1234567, 2);
  // The plus sign goes only before the leading number; 1234567 / 2 is 617283 with 1 left over.
  EXPECT_EQ(f.toString(&formatter, ftImproperFraction), "+1,234,567/2");
  EXPECT_EQ(f.toString(&formatter, ftMixedFraction), "+617,283 1/2");
  EXPECT_EQ(Fraction::create(-2001, 1000).toString(&formatter, ftMixedFraction), "-2 1/1,000");
  // Zero prints as a bare 0, with no plus sign.
  EXPECT_EQ(Fraction::create(0, 3).toString(&formatter, ftMixedFraction), "0");
  EXPECT_EQ(Fraction::create(4, 2).toString(&formatter, ftMixedFraction), "+2 0/2");
  EXPECT_EQ(Fraction::create(10000000001, 2).toString(&formatter, ftMixedFraction), "+5,000,000,000 1/2");
  EXPECT_EQ(Fraction::create(1, 18446744073709551615ULL).toString(&formatter, ftImproperFraction),
            "+1/18446744073709551615");

  formatter.setBlankWhenZero(true);
  // Blank-when-zero empties only a zero value; 4/2 is two, so it is still written.
  EXPECT_EQ(Fraction::create(0, 3).toString(&formatter, ftImproperFraction), "");
  EXPECT_EQ(Fraction::create(4, 2).toString(&formatter, ftMixedFraction), "+2 0/2");
}

struct ParseCase {
  const char* name;
  const char* text;
  int64_t num;
  uint64_t den;
};

// Each case gives the text and the fraction parse must store, without reducing it; empty text,
// blanks and non-numbers give 0/1. "3 4" is whole part 3 plus numerator 4 over 1, so 7/1.
// "-9223372036854775807 1/2" would need a numerator of -(9223372036854775807 × 2 + 1), which
// clamps to Int64Min.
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
  for (const ParseCase& c : PlainParseCases) {
    SCOPED_TRACE(c.name);
    Fraction f;
    f.parse(QString::fromUtf8(c.text));
    expectFraction(f, c.num, c.den);
  }
}

// With a formatter, a blank on either side of the slash ends a whole part, so "3 /4" is 3 and 0/4,
// stored as 12/4.
const ParseCase FormatterParseCases[] = {
    {"mixed", "1 3/4", 7, 4},
    {"improper", "-7/4", -7, 4},
    {"a blank before the slash separates a whole part", "3 /4", 12, 4},
    {"a blank after the slash separates a whole part", "3/ 4", 12, 4},
    {"the formatter's thousands separator", "1.234/2", 1234, 2},
};

TEST(Fraction, ParseWithFormatter) {
  IntegerFormatter formatter;
  FormatSettings settings;
  settings.thousandSeparator = u'.';
  settings.decimalSeparator = u',';
  formatter.formatSettingsObject().setFormatSettings(settings);
  for (const ParseCase& c : FormatterParseCases) {
    SCOPED_TRACE(c.name);
    Fraction f;
    f.parse(QString::fromUtf8(c.text), &formatter);
    expectFraction(f, c.num, c.den);
  }
  Fraction f;
  // The cast picks the formatter overload with no formatter, and that overload parses "3 /4" the
  // way the plain parse does.
  f.parse("3 /4", static_cast<const IntegerFormatter*>(nullptr));
  expectFraction(f, 3, 4);
}

TEST(Fraction, FromTypedText) {
  // Decimal text is converted as a value and reduced, while fraction text is parsed and kept as
  // written, so 1.000/4 further down stays 1000/4.
  expectFraction(fractionFromText("0.75"), 3, 4);
  expectFraction(fractionFromText("0.5"), 1, 2);
  expectFraction(fractionFromText("-1.75"), -7, 4);
  expectFraction(fractionFromText("7/4"), 7, 4);
  expectFraction(fractionFromText("1 3/4"), 7, 4);

  FloatFormatter formatter;
  FormatSettings settings;
  settings.thousandSeparator = u'.';
  settings.decimalSeparator = u',';
  formatter.formatSettingsObject().setFormatSettings(settings);
  expectFraction(fractionFromText("1,75", &formatter), 7, 4);
  expectFraction(fractionFromText("1.000/4", &formatter), 1000, 4);
}

}  // namespace
