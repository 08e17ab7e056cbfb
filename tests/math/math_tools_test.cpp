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

namespace {

// Runs Step and returns the text of the math error it raised, or "" when it raised none.
QString MathErrorOf(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const EQorMathError& E) {
    return E.Message();
  }
  return QString();
}

// Expected values as decimal text, read by strtold, which rounds correctly: the rounded value
// must be the 80-bit number nearest to the decimal result.
struct RoundCase {
  const char* Name;
  Extended X;
  int32_t Places;
  const char* Expected;
};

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
  for (const RoundCase& C : RoundCases) {
    SCOPED_TRACE(C.Name);
    const Extended Rounded = RoundToDecimals(C.X, C.Places);
    EXPECT_EQ(Rounded, std::strtold(C.Expected, nullptr)) << static_cast<double>(Rounded);
    EXPECT_FALSE(std::signbit(Rounded) && Rounded == 0) << "no -0";
  }
  const Extended Largest = std::numeric_limits<Extended>::max();
  EXPECT_EQ(RoundToDecimals(Largest, 3), Largest);
  EXPECT_EQ(MathErrorOf([&] { CheckFloat([&] { return RoundToDecimals(Largest, -4931); }); }),
            FloatOverflowText)
      << "1.19E4932 to 10^4931 is 12E4931, beyond the range";
}

struct FloorCeilCase {
  const char* Name;
  Extended X;
  int64_t Floor, Ceil;
};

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
  for (const FloorCeilCase& C : ExtFloorCeilCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(TolerantFloor(C.X), C.Floor);
    EXPECT_EQ(TolerantCeil(C.X), C.Ceil);
  }
}

TEST(MathTools, TolerantFloorAndCeilDouble) {
  const double NearlyThree = (0.1 + 0.2) * 10;  // 3.0000000000000004
  EXPECT_EQ(TolerantFloor(NearlyThree), 3);
  EXPECT_EQ(TolerantCeil(NearlyThree), 3);
  EXPECT_EQ(TolerantFloor(std::nextafter(3.0, 0.0)), 3);
  EXPECT_EQ(TolerantFloor(-0.5), -1);
  EXPECT_EQ(TolerantCeil(0.1), 1);
  EXPECT_EQ(TolerantCeil(-2.5), -2);
}

TEST(MathTools, TolerantFloorAndCeilOfLargeValuesStayNextToThem) {
  // Where the relative tolerance exceeds one unit, whole numbers stay themselves and the
  // result never moves past the whole numbers either side.
  EXPECT_EQ(TolerantFloor(5E18L), 5000000000000000000);
  EXPECT_EQ(TolerantCeil(-5E18L), -5000000000000000000);
  EXPECT_EQ(TolerantFloor(1E14), 100000000000000);
  for (const Extended X : {1E18L + 0.5L, 3E18L + 0.25L, -2E18L - 0.5L}) {
    SCOPED_TRACE(static_cast<double>(X));
    const int64_t Below = static_cast<int64_t>(std::floor(X));
    EXPECT_GE(TolerantFloor(X), Below);
    EXPECT_LE(TolerantFloor(X), Below + 1);
    EXPECT_GE(TolerantCeil(X), Below);
    EXPECT_LE(TolerantCeil(X), Below + 1);
  }
  const double Large = 1E14 + 0.5;
  EXPECT_LE(TolerantFloor(Large), 100000000000001);
  EXPECT_GE(TolerantCeil(Large), 100000000000000);
}

TEST(MathTools, TolerantFloorAndCeilOutsideInt64AreInvalid) {
  EXPECT_EQ(MathErrorOf([] { TolerantFloor(1E19L); }), FloatInvalidText);
  EXPECT_EQ(MathErrorOf([] { TolerantCeil(-1E19L); }), FloatInvalidText);
  EXPECT_EQ(MathErrorOf([] { TolerantFloor(std::numeric_limits<double>::quiet_NaN()); }), FloatInvalidText);
  EXPECT_EQ(MathErrorOf([] { TolerantCeil(std::numeric_limits<double>::infinity()); }), FloatInvalidText);
}

TEST(MathTools, Logarithms) {
  EXPECT_NEAR(SafeLog10(1000.0, DblZeroThreshold), 3, 1E-15);
  EXPECT_EQ(MathErrorOf([] { SafeLog10(0.5, 1.0); }), "Value must be > 0");
}

TEST(MathTools, AngleConversions) {
  EXPECT_DOUBLE_EQ(RadToDeg(std::numbers::pi), 180);
  EXPECT_DOUBLE_EQ(DegToRad(180), std::numbers::pi);
  EXPECT_DOUBLE_EQ(GradToRad(200), std::numbers::pi);
  EXPECT_DOUBLE_EQ(RadToGrad(std::numbers::pi), 200);
  EXPECT_DOUBLE_EQ(GradToDeg(100), 90);
  EXPECT_DOUBLE_EQ(DegToGrad(90), 100);
}

}  // namespace
