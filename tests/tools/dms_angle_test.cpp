/*
 * Checks DMSAngle, which holds an angle as degrees, minutes and seconds and converts it to and
 * from decimal degrees, minutes, seconds, radians and text. Most tests build an angle with
 * fromDegrees or create and read it back through expectAngle, which compares the three components.
 * A default-constructed angle is null: its readers raise "Field is Null", while any setter turns
 * it into a value. Text written by toString in each of the four forms is fed back to parse, to
 * show that each form reads back within four decimals of its last unit.
 */
#include "tools/dms_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

#include "format/formatters.h"
#include "foundation/errors.h"
#include "test_support.h"

namespace {

// An int converts implicitly, as `const DMSAngle zero = 0` further down relies on, so only the
// conversion from double is ruled out here.
static_assert(!std::is_convertible_v<double, DMSAngle>, "decimal degrees must go through FromDegrees");

using testsupport::errorOf;

// Stops at a null angle because the component readers would raise on it; the seconds are compared
// within 1E-9 since they come out of floating-point arithmetic.
void expectAngle(const DMSAngle& a, int32_t d, int32_t M, double s) {
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a.degrees(), d);
  EXPECT_EQ(a.minutes(), M);
  EXPECT_NEAR(a.seconds(), s, 1E-9);
}

TEST(DMSAngle, PlainTextInFourForms) {
  // 0.5042 degrees is 30.252 minutes, and 0.252 minutes is 15.12 seconds, which gives the 12° 30'
  // 15.12" checked next; in radians, 12.5042 × π / 180 is about 0.21824.
  const DMSAngle a = DMSAngle::fromDegrees(12.5042L);
  expectAngle(a, 12, 30, 15.12);
  EXPECT_EQ(a.toString(atDMS, wzDisplayZero), "12° 30' 15.1200\"");
  EXPECT_EQ(a.toString(atDM, wzDisplayZero), "12° 30.2520'");
  EXPECT_EQ(a.toString(atDegrees, wzDisplayZero), "12.5042°");
  EXPECT_EQ(a.toString(atRadians, wzDisplayZero), "0.2182");
  // With a null formatter, the formatter overload writes the same text as the plain one.
  EXPECT_EQ(a.toString(nullptr, atDMS), "12° 30' 15.1200\"");
}

TEST(DMSAngle, MinusHalfADegreeCarriesItsSignOnTheMinutes) {
  const DMSAngle a = DMSAngle::fromDegrees(-0.5L);
  // The sign sits on the first non-zero component, so with zero degrees the minutes carry it, and
  // the text puts the minus before the 0°.
  expectAngle(a, 0, -30, 0);
  EXPECT_EQ(a.sign(), -1);
  EXPECT_EQ(a.asDegrees(), -0.5L);
  EXPECT_EQ(a.asMinutes(), -30);
  EXPECT_EQ(a.asSeconds(), -1800);
  EXPECT_EQ(a.toString(atDMS, wzDisplayZero), "-0° 30' 0.0000\"");

  // With non-zero degrees the degrees take the sign, and the minutes and seconds stay positive, so
  // -12.5 is -12° 30'.
  expectAngle(DMSAngle::fromDegrees(-12.5L), -12, 30, 0);
  // One 7200th of a degree is half a second, so only the seconds are non-zero and they carry the
  // sign.
  expectAngle(DMSAngle::fromDegrees(-1.0L / 7200), 0, 0, -0.5);
}

TEST(DMSAngle, WritingBackItsOwnValueKeepsTheComponents) {
  DMSAngle a = DMSAngle::create(12, 30, 15.123456789);
  const double seconds = a.seconds();
  // Each write gives back the value just read, and the seconds must survive bit for bit, with no
  // drift from the conversions.
  a.setAsDegrees(a.asDegrees());
  a.setAsMinutes(a.asMinutes());
  a.setAsSeconds(a.asSeconds());
  EXPECT_EQ(a.degrees(), 12);
  EXPECT_EQ(a.minutes(), 30);
  EXPECT_EQ(a.seconds(), seconds);
}

TEST(DMSAngle, SecondsThatRoundToSixtyShowTheNextMinute) {
  // 59.99999 seconds round to 60.0000 at four places, so the text carries into the minutes, and at
  // 59 minutes on into the degrees.
  EXPECT_EQ(DMSAngle::create(12, 30, 59.99999).toString(atDMS, wzDisplayZero), "12° 31' 0.0000\"");
  EXPECT_EQ(DMSAngle::create(12, 59, 59.99999).toString(atDMS, wzDisplayZero), "13° 0' 0.0000\"");
}

struct BuildCase {
  const char* name;
  int32_t d, M;
  double s;
  int32_t expectedD, expectedM;
  double expectedS;
};

// Each case gives the components passed to create and the normalised ones expected; 75 minutes
// become 1° 15', and 3725 seconds are 3600 + 120 + 5, that is 1° 2' 5".
const BuildCase BuildCases[] = {
    {"plain", 12, 30, 15, 12, 30, 15},
    {"minutes carry", 1, 75, 0, 2, 15, 0},
    {"seconds carry", 0, 0, 3725, 1, 2, 5},
    {"negative degrees subtract the rest", -12, 30, 15, -12, 30, 15},
    {"negative minutes", 0, -30, 15, 0, -30, 15},
    {"negative seconds", 0, 0, -15, 0, 0, -15},
    {"zero", 0, 0, 0, 0, 0, 0},
};

TEST(DMSAngle, CreateNormalises) {
  for (const BuildCase& c : BuildCases) {
    SCOPED_TRACE(c.name);
    expectAngle(DMSAngle::create(c.d, c.M, c.s), c.expectedD, c.expectedM, c.expectedS);
  }
  // The int constructor gives whole degrees.
  expectAngle(DMSAngle(7), 7, 0, 0);
}

TEST(DMSAngle, ComponentSettersRebuild) {
  DMSAngle a = DMSAngle::create(12, 30, 15);
  // Replacing one component keeps the others, and the angle takes the sign of the degrees: -5, 30,
  // 15 means -(5° 30' 15").
  a.setDegrees(-5);
  expectAngle(a, -5, 30, 15);
  // 90 minutes under -5 degrees make -6° 30'; the 75 seconds set next then add 1' 15" to reach -6°
  // 31' 15".
  a.setMinutes(90);
  expectAngle(a, -6, 30, 15);
  a.setSeconds(75);
  expectAngle(a, -6, 31, 15);

  DMSAngle null;
  // Any setter on a null angle makes it a value, here zero.
  null.setSeconds(0);
  expectAngle(null, 0, 0, 0);
  EXPECT_TRUE(null.isZero());
}

TEST(DMSAngle, Radians) {
  DMSAngle a;
  a.setAsRadians(1);
  EXPECT_NEAR(static_cast<double>(a.asDegrees()), 57.29577951308232, 1E-12);
  EXPECT_NEAR(static_cast<double>(a.asRadians()), 1.0, 1E-15);
  expectAngle(DMSAngle::fromDegrees(180), 180, 0, 0);
  EXPECT_NEAR(static_cast<double>(DMSAngle::fromDegrees(180).asRadians()), M_PI, 1E-15);
}

TEST(DMSAngle, NullAndErrors) {
  DMSAngle a;
  EXPECT_TRUE(a.isNull());
  // A null angle is neither zero nor signed.
  EXPECT_FALSE(a.isZero());
  EXPECT_EQ(a.sign(), 0);
  EXPECT_EQ(errorOf([&] { (void)a.degrees(); }), "Field is Null");
  EXPECT_EQ(errorOf([&] { (void)a.asDegrees(); }), "Field is Null");
  EXPECT_EQ(errorOf([&] { (void)(a < DMSAngle(1)); }), "Field is Null");
  EXPECT_EQ(a.toString(atDMS, wzDisplayZero), "<empty>");
  int something = 0;
  // fromPointer accepts only a null pointer, matching the nullptr constructor below.
  EXPECT_EQ(errorOf([&] { DMSAngle::fromPointer(&something); }), "Pointer must be nil");
  EXPECT_TRUE(DMSAngle(nullptr).isNull());

  // A finite but huge magnitude and infinity share one error, while NaN raises its own.
  EXPECT_EQ(errorOf([] { DMSAngle::fromDegrees(1E12L); }), "Angle Magnitude Too Large");
  EXPECT_EQ(errorOf([] { DMSAngle::fromDegrees(std::numeric_limits<Extended>::infinity()); }),
            "Angle Magnitude Too Large");
  EXPECT_EQ(errorOf([] { DMSAngle::fromDegrees(std::numeric_limits<Extended>::quiet_NaN()); }),
            "Invalid Angle");
  // A failed write leaves the angle as it was.
  DMSAngle b = DMSAngle::create(1, 2, 3);
  // The failing setter must raise before it changes anything, as the next check shows.
  EXPECT_FALSE(errorOf([&] { b.setAsSeconds(1E20L); }).isEmpty());
  expectAngle(b, 1, 2, 3);
}

TEST(DMSAngle, BlankWhenZero) {
  const DMSAngle zero = 0;
  // Display-blank empties only a zero angle; the non-zero angle on the next line is still written.
  EXPECT_EQ(zero.toString(atDMS, wzDisplayBlank), "");
  EXPECT_EQ(zero.toString(atDMS, wzDisplayZero), "0° 0' 0.0000\"");
  EXPECT_EQ(DMSAngle(1).toString(atDegrees, wzDisplayBlank), "1.0000°");
}

TEST(DMSAngle, FormatterText) {
  FloatFormatter formatter;
  formatter.setDecimalPlaces(2);
  formatter.setLeadingZeroes(true);
  // With two places and leading zeroes, 5' 3" is 5.05 minutes, and 12 + 5.05 / 60 is 12.0842,
  // shown as 12.08 degrees.
  const DMSAngle a = DMSAngle::create(12, 5, 3);
  EXPECT_EQ(a.toString(&formatter, atDMS), "12° 05' 03.00\"");
  EXPECT_EQ(a.toString(&formatter, atDM), "12° 05.05'");
  EXPECT_EQ(a.toString(&formatter, atDegrees), "12.08°");
  formatter.setTrimTrailingZeroes(true);
  formatter.setLeadingZeroes(false);
  // Trimming drops the zeroes of 0.00 and the decimal point with them.
  EXPECT_EQ(DMSAngle::create(12, 30, 0).toString(&formatter, atDMS), "12° 30' 0\"");
  formatter.setBlankWhenZero(true);
  EXPECT_EQ(DMSAngle(0).toString(&formatter, atDMS), "");
}

TEST(DMSAngle, Symbols) {
  DMSAngle a = DMSAngle::create(12, 30, 15);
  a.setSymbolDegree("d");
  a.setSymbolMinute("m");
  a.setSymbolSecond("s");
  EXPECT_EQ(a.toString(atDMS, wzDisplayZero), "12d 30m 15.0000s");
  // An upper-case "D" is expected to leave the lower-case symbol in place, and an empty string to
  // restore the default degree sign.
  a.setSymbolDegree("D");
  EXPECT_EQ(a.symbolDegree(), "d");
  a.setSymbolDegree("");
  EXPECT_EQ(a.symbolDegree(), "°");

  DMSAngle b;
  // parse also recognises a custom degree symbol.
  b.setSymbolDegree("grd");
  b.parse("12grd 30' 15\"", atDMS);
  expectAngle(b, 12, 30, 15);
}

struct ParseCase {
  const char* name;
  const char* text;
  int32_t d, M;
  double s;
};

// Each case gives the text and the components parse must produce; the empty text, and text with no
// number in it, parse to zero rather than leaving the angle null.
const ParseCase ParseCases[] = {
    {"blank-separated", "12 30 15", 12, 30, 15},
    {"letters", "12d30m15s", 12, 30, 15},
    {"letters with blanks", "12d 30m 15s", 12, 30, 15},
    {"words", "12 deg 30 min 15 sec", 12, 30, 15},
    {"long words", "12 degrees 30 minutes 15 seconds", 12, 30, 15},
    {"upper-case words", "12 DEGS 30 MINS 15 SECS", 12, 30, 15},
    {"symbols", "12°30'15\"", 12, 30, 15},
    {"symbols with blanks", "12 ° 30 ' 15 \"", 12, 30, 15},
    {"typographic primes", "12°30′15″", 12, 30, 15},
    {"the display text", "12° 30' 15.1200\"", 12, 30, 15.12},
    {"negative", "-12 30 15", -12, 30, 15},
    {"negative with symbols", "-12° 30' 15\"", -12, 30, 15},
    {"a negative zero degrees keeps the sign", "-0° 30' 0.0000\"", 0, -30, 0},
    {"decimal degrees", "12.5", 12, 30, 0},
    {"decimal degrees with symbol", "12.5°", 12, 30, 0},
    {"decimal minutes", "12 30.25", 12, 30, 15},
    {"degrees and decimal minutes", "12° 30.25'", 12, 30, 15},
    {"two blanks count as one", "12  30", 12, 30, 0},
    {"a number after the degrees is minutes", "12°30", 12, 30, 0},
    {"a number after the minutes is seconds", "12°30'15", 12, 30, 15},
    {"minutes only", "30'", 0, 30, 0},
    {"seconds only", "45\"", 0, 0, 45},
    {"a symbol with no number", "°30'", 0, 30, 0},
    {"thousands separators", "1,000°", 1000, 0, 0},
    {"exponent", "1.25e1°", 12, 30, 0},
    {"empty", "", 0, 0, 0},
    {"not a number", "abc", 0, 0, 0},
};

TEST(DMSAngle, Parse) {
  for (const ParseCase& c : ParseCases) {
    SCOPED_TRACE(c.name);
    DMSAngle a;
    a.parse(QString::fromUtf8(c.text), atDMS);
    expectAngle(a, c.d, c.M, c.s);
  }
}

TEST(DMSAngle, ParseRadians) {
  DMSAngle a;
  a.parse("3.14159265358979", atRadians);
  EXPECT_NEAR(static_cast<double>(a.asDegrees()), 180.0, 1E-9);
  // Empty text read as radians also gives zero, not a null angle.
  a.parse("", atRadians);
  EXPECT_TRUE(a.isZero());
}

TEST(DMSAngle, EveryFormReadsBackWhatItWrites) {
  const Extended values[] = {12.5042L, -0.5L, -12.25L, 0.0001L, 359.999L, -1.0L / 3600};
  const DMSAngleType types[] = {atDMS, atDM, atDegrees, atRadians};
  for (const Extended v : values) {
    for (const DMSAngleType t : types) {
      SCOPED_TRACE(QString("%1 type %2").arg(static_cast<double>(v)).arg(t).toStdString());
      const DMSAngle a = DMSAngle::fromDegrees(v);
      DMSAngle b;
      b.parse(a.toString(t, wzDisplayZero), t);
      // Four decimals on the last unit.
      const double tolerance = t == atDMS       ? 0.00005 / 3600
                               : t == atDM      ? 0.00005 / 60
                               : t == atDegrees ? 0.00005
                                                : 0.003;
      // Four radian decimals are within 0.00005 rad, about 0.0029 degrees, which the 0.003-degree
      // tolerance covers.
      EXPECT_NEAR(static_cast<double>(b.asDegrees()), static_cast<double>(v), tolerance);
    }
  }
}

TEST(DMSAngle, ParseWithFormatter) {
  FloatFormatter formatter;
  FormatSettings settings;
  settings.decimalSeparator = u',';
  settings.thousandSeparator = u'.';
  formatter.formatSettingsObject().setFormatSettings(settings);
  DMSAngle a;
  // With a comma as the decimal separator, 30,25 minutes is 30' 15".
  a.parse("12° 30,25'", &formatter, atDM);
  expectAngle(a, 12, 30, 15);
  // The dot is read as a thousands separator, so this is 1000.5 degrees, and the written form uses
  // the comma again.
  a.parse("1.000,5", &formatter, atDegrees);
  expectAngle(a, 1000, 30, 0);
  EXPECT_EQ(a.toString(&formatter, atDegrees), "1000,5000°");
}

TEST(DMSAngle, Order) {
  // Order follows the signed value, and 0° 60' equals 1°, so neither is less than the other.
  EXPECT_TRUE(DMSAngle::fromDegrees(-0.5L) < DMSAngle(0));
  EXPECT_FALSE(DMSAngle(1) < DMSAngle::create(0, 60, 0));
}

}  // namespace
