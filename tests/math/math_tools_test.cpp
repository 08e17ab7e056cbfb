/*
 * Tests the rounding and tolerant floor and ceiling helpers on the 80-bit Extended type and on
 * double, plus safeLog10 and the angle-unit conversions. Rounding expectations are written as
 * decimal text and parsed with strtold. Floor and ceiling expectations rely on a tolerance that
 * snaps a value lying one rounding error from a whole number onto that number. Results outside
 * int64 raise a math error instead of a value.
 */
#include "math/math_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numbers>

#include "foundation/errors.h"
#include "math/compare.h"
#include "math/float_faults.h"
#include "test_support.h"

namespace {

using testsupport::mathErrorOf;

// Expected values as decimal text, read by strtold, which rounds correctly: the rounded value
// must be the 80-bit number nearest to the decimal result.
struct RoundCase {
  const char* name;
  Extended x;
  int32_t places;
  const char* expected;
};

// Rounding works on the stored binary value, not on the decimal that was typed. 2.345L is stored a
// little above 2.345 and rounds to 2.35, while 1.005L and 2.675L are stored a little below and
// round down. Exact halves such as 0.125 round away from zero, and negative place counts round to
// tens or hundreds.
const RoundCase RoundCases[] = {
    {"up to two places", 2.346L, 2, "2.35"},
    {"down to two places", 2.344L, 2, "2.34"},
    {"a positive half rounds away from zero", 2.5L, 0, "3"},
    {"a negative half rounds away from zero", -2.5L, 0, "-3"},
    {"one half", 0.5L, 0, "1"},
    {"an exact half in binary at two places", 0.125L, 2, "0.13"},
    {"a negative exact half at two places", -0.125L, 2, "-0.13"},
    {"a hair below one half is no half", 0.49999999999999999L, 0, "0"},
    {"the number just below one half", std::nextafter(0.5L, 0.0L), 0, "0"},
    {"the number just below minus two and a half", std::nextafter(-2.5L, -3.0L), 0, "-3"},
    {"the number just above minus two and a half", std::nextafter(-2.5L, 0.0L), 0, "-2"},
    {"2.345 is a little above its decimal in binary", 2.345L, 2, "2.35"},
    {"1.005 is a little below its decimal in binary", 1.005L, 2, "1"},
    {"2.675 is a little below its decimal in binary", 2.675L, 2, "2.67"},
    {"no places", 123.456L, 0, "123"},
    {"negative places give whole hundreds", 1234.5L, -2, "1200"},
    {"a half of hundreds rounds away from zero", 1250, -2, "1300"},
    {"a negative half of hundreds", -1250, -2, "-1300"},
    {"a negative value to tens", -123.456L, -1, "-120"},
    {"rounded away to nothing is 0", -0.3L, 0, "0"},
    {"to 10^18", 7.3E18L, -18, "7e18"},
    {"beyond the largest value's digits", 1.18E4932L, -4933, "0"},
    {"the exact digits of one tenth, cut at 25 places", 0.1L, 25, "0.1000000000000000000013553"},
    {"a whole number needs no places", 1E30L, 5, "1e30"},
    {"a value just above the zero threshold keeps its digits", 6E-3240L, 3245, "6e-3240"},
    {"a negligible value is zero", 1E-3300L, 2, "0"},
};

TEST(MathTools, RoundToDecimals) {
  for (const RoundCase& c : RoundCases) {
    SCOPED_TRACE(c.name);
    const Extended rounded = roundToDecimals(c.x, c.places);
    // On failure the value is printed as a double so that it reads in decimal.
    EXPECT_EQ(rounded, std::strtold(c.expected, nullptr)) << static_cast<double>(rounded);
    // EXPECT_EQ cannot see a negative zero, because −0 == 0, so the sign bit is checked
    // separately, as for −0.3 rounded to 0.
    EXPECT_FALSE(std::signbit(rounded) && rounded == 0) << "no -0";
  }
  const Extended largest = std::numeric_limits<Extended>::max();
  // The largest value is a whole number, so rounding it to 3 places returns it unchanged.
  EXPECT_EQ(roundToDecimals(largest, 3), largest);
  EXPECT_EQ(mathErrorOf([&] { checkFloat([&] { return roundToDecimals(largest, -4931); }); }),
            FloatOverflowText)
      << "1.19E4932 to 10^4931 is 12E4931, beyond the range";
}

struct FloorCeilCase {
  const char* name;
  Extended x;
  int64_t floor, ceil;
};

// A value one step from a whole number, such as nextafter(3, 0), is taken as that number by both
// floor and ceiling, while halves and tenths get the usual results. 1E18 + 1 lies above 2^53 and
// needs the 64-bit mantissa to stay exact.
const FloorCeilCase ExtFloorCeilCases[] = {
    {"a rounding error below 3", std::nextafter(3.0L, 0.0L), 3, 3},
    {"a rounding error above 1", std::nextafter(1.0L, 2.0L), 1, 1},
    {"a rounding error above -2", std::nextafter(-2.0L, 0.0L), -2, -2},
    {"minus a half", -0.5L, -1, 0},
    {"two and a half", 2.5L, 2, 3},
    {"one tenth", 0.1L, 0, 1},
    {"zero", 0, 0, 0},
    {"beyond the double range of whole numbers", 1E18L + 1, 1000000000000000001, 1000000000000000001},
};

TEST(MathTools, TolerantFloorAndCeilExtended) {
  for (const FloorCeilCase& c : ExtFloorCeilCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tolerantFloor(c.x), c.floor);
    EXPECT_EQ(tolerantCeil(c.x), c.ceil);
  }
}

TEST(MathTools, TolerantFloorAndCeilDouble) {
  const double nearlyThree = (0.1 + 0.2) * 10;  // 3.0000000000000004
  // (0.1 + 0.2) × 10 lands one rounding step above 3, and both floor and ceiling give 3.
  EXPECT_EQ(tolerantFloor(nearlyThree), 3);
  EXPECT_EQ(tolerantCeil(nearlyThree), 3);
  EXPECT_EQ(tolerantFloor(std::nextafter(3.0, 0.0)), 3);
  EXPECT_EQ(tolerantFloor(-0.5), -1);
  EXPECT_EQ(tolerantCeil(0.1), 1);
  EXPECT_EQ(tolerantCeil(-2.5), -2);
}

TEST(MathTools, TolerantFloorAndCeilOfLargeValuesStayNextToThem) {
  // Where the relative tolerance exceeds one unit, whole numbers stay themselves and the
  // result never moves past the whole numbers either side.
  EXPECT_EQ(tolerantFloor(5E18L), 5000000000000000000);
  EXPECT_EQ(tolerantCeil(-5E18L), -5000000000000000000);
  EXPECT_EQ(tolerantFloor(1E14), 100000000000000);
  // These fractions can be represented at these magnitudes, but the relative tolerance spans more
  // than one unit, so the test only bounds the result to floor(x) or floor(x) + 1.
  for (const Extended x : {1E18L + 0.5L, 3E18L + 0.25L, -2E18L - 0.5L}) {
    SCOPED_TRACE(static_cast<double>(x));
    const int64_t below = static_cast<int64_t>(std::floor(x));
    EXPECT_GE(tolerantFloor(x), below);
    EXPECT_LE(tolerantFloor(x), below + 1);
    EXPECT_GE(tolerantCeil(x), below);
    EXPECT_LE(tolerantCeil(x), below + 1);
  }
  const double large = 1E14 + 0.5;
  // For double, 1E14 + 0.5 is exact; the bounds only keep the result between the neighbouring
  // whole numbers.
  EXPECT_LE(tolerantFloor(large), 100000000000001);
  EXPECT_GE(tolerantCeil(large), 100000000000000);
}

TEST(MathTools, TolerantFloorAndCeilOutsideInt64AreInvalid) {
  // int64 holds values up to about 9.22E18, so 1E19 and −1E19 have no int64 floor or ceiling. NaN
  // and infinity are rejected the same way.
  EXPECT_EQ(mathErrorOf([] { tolerantFloor(1E19L); }), FloatInvalidText);
  EXPECT_EQ(mathErrorOf([] { tolerantCeil(-1E19L); }), FloatInvalidText);
  EXPECT_EQ(mathErrorOf([] { tolerantFloor(std::numeric_limits<double>::quiet_NaN()); }), FloatInvalidText);
  EXPECT_EQ(mathErrorOf([] { tolerantCeil(std::numeric_limits<double>::infinity()); }), FloatInvalidText);
}

TEST(MathTools, Logarithms) {
  EXPECT_NEAR(safeLog10(1000.0, DblZeroThreshold), 3, 1E-15);
  // With a threshold of 1.0, the test expects 0.5 to be rejected with the not-positive message.
  EXPECT_EQ(mathErrorOf([] { safeLog10(0.5, 1.0); }), "Value must be > 0");
}

TEST(MathTools, AngleConversions) {
  // 200 grads equal π radians and 180 degrees; EXPECT_DOUBLE_EQ allows four units in the last
  // place.
  EXPECT_DOUBLE_EQ(radToDeg(std::numbers::pi), 180);
  EXPECT_DOUBLE_EQ(degToRad(180), std::numbers::pi);
  EXPECT_DOUBLE_EQ(gradToRad(200), std::numbers::pi);
  EXPECT_DOUBLE_EQ(radToGrad(std::numbers::pi), 200);
  EXPECT_DOUBLE_EQ(gradToDeg(100), 90);
  EXPECT_DOUBLE_EQ(degToGrad(90), 100);
}

}  // namespace
