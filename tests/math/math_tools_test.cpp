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

struct FloorDivCase {
  const char* Name;
  int32_t A, B, Expected;
};

const FloorDivCase FloorDivCases[] = {
    {"negative dividend with remainder", -7, 2, -4},
    {"negative divisor with remainder", 7, -2, -4},
    {"negative dividend without remainder", -8, 2, -4},
    {"both negative", -7, -2, 3},
    {"both positive", 7, 2, 3},
};

TEST(MathTools, FloorDiv) {
  for (const FloorDivCase& C : FloorDivCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(FloorDiv(C.A, C.B), C.Expected);
  }
  EXPECT_EQ(MathErrorOf([] { FloorDiv(5, 0); }), "Division by Zero");
  // The one quotient that does not fit 32 bits is an error, not a processor trap.
  EXPECT_EQ(MathErrorOf([] { FloorDiv(std::numeric_limits<int32_t>::min(), -1); }), "Invalid Value");
}

TEST(MathTools, Logarithms) {
  EXPECT_EQ(SafeLog2(8.0L, ExtZeroThreshold), 3);
  EXPECT_NEAR(SafeLog10(1000.0L, ExtZeroThreshold), 3, 1E-18L);
  EXPECT_NEAR(SafeLog10(1000.0, DblZeroThreshold), 3, 1E-15);
  EXPECT_EQ(MathErrorOf([] { SafeLog10(0.0L, ExtZeroThreshold); }), "Value must be > 0");
  EXPECT_EQ(MathErrorOf([] { SafeLog2(-1.0L, ExtZeroThreshold); }), "Value must be > 0");
  EXPECT_EQ(MathErrorOf([] { SafeLog10(0.5, 1.0); }), "Value must be > 0");
}

struct PowerCase {
  const char* Name;
  Extended Base;
  int32_t N;
  Extended Expected;
};

const PowerCase IntPowerCases[] = {
    {"two to the tenth", 2, 10, 1024},
    {"negative exponent", 2, -2, 0.25L},
    {"odd power of a negative base", -3, 5, -243},
    {"anything to the zeroth", 7, 0, 1},
    {"zero to the zeroth", 0, 0, 1},
    {"zero to a positive power", 0, 5, 0},
    {"minus one to an odd power", -1, 3, -1},
    {"minus one to the smallest 32-bit power", -1, std::numeric_limits<int32_t>::min(), 1},
    {"a hair from one is one", 1 + 1E-18L, 1000000, 1},
};

TEST(MathTools, IntPower) {
  for (const PowerCase& C : IntPowerCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(IntPower(C.Base, C.N), C.Expected);
    EXPECT_EQ(IntPower(static_cast<double>(C.Base), C.N), static_cast<double>(C.Expected));
  }
  EXPECT_EQ(MathErrorOf([] { IntPower(0.0L, -1); }), "Cannot Raise 0 to a Negative Power");
  EXPECT_EQ(MathErrorOf([] { IntPower(0.0, -1); }), "Cannot Raise 0 to a Negative Power");
}

TEST(MathTools, XtoY) {
  EXPECT_EQ(XtoY(-8.0L, 3.0L), -512);
  EXPECT_EQ(XtoY(-8.0, 3.0), -512);
  EXPECT_EQ(XtoY(0.0L, 0.0L), 1);
  EXPECT_EQ(XtoY(0.0L, 2.0L), 0);
  EXPECT_EQ(XtoY(1.0L, 1E4000L), 1);
  EXPECT_NEAR(XtoY(2.0L, 0.5L), std::sqrt(2.0L), 1E-18L);
  EXPECT_NEAR(XtoY(2.0, 0.5), std::sqrt(2.0), 1E-15);
  EXPECT_NEAR(XtoY(10.0L, -1.5L), 0.031622776601683793320L, 1E-20L);
  EXPECT_EQ(MathErrorOf([] { XtoY(-8.0L, 1 / 3.0L); }), "Invalid XtoY");
  EXPECT_EQ(MathErrorOf([] { XtoY(-8.0, 1 / 3.0); }), "Invalid XtoY");
  EXPECT_EQ(MathErrorOf([] { XtoY(0.0L, -1.0L); }), "Cannot Raise 0 to a Negative Power");
  EXPECT_EQ(MathErrorOf([] { XtoY(0.0, -0.5); }), "Cannot Raise 0 to a Negative Power");
}

TEST(MathTools, TwoToY) {
  EXPECT_EQ(TwoToY(10), 1024);
  EXPECT_EQ(TwoToY(-1), 0.5L);
  EXPECT_EQ(TwoToY(0), 1);
  EXPECT_NEAR(TwoToY(0.5L), std::sqrt(2.0L), 1E-18L);
}

TEST(MathTools, AngleConversions) {
  EXPECT_DOUBLE_EQ(RadToDeg(std::numbers::pi), 180);
  EXPECT_DOUBLE_EQ(DegToRad(180), std::numbers::pi);
  EXPECT_DOUBLE_EQ(GradToRad(200), std::numbers::pi);
  EXPECT_DOUBLE_EQ(RadToGrad(std::numbers::pi), 200);
  EXPECT_DOUBLE_EQ(GradToDeg(100), 90);
  EXPECT_DOUBLE_EQ(DegToGrad(90), 100);
}

TEST(MathTools, SafeTan) {
  EXPECT_EQ(MathErrorOf([] { SafeTan(HalfPiExt); }), "Division by Zero");
  EXPECT_EQ(MathErrorOf([] { SafeTan(-3 * HalfPiExt); }), "Division by Zero");
  EXPECT_NEAR(SafeTan(PiExt / 4), 1, 1E-18L);
  EXPECT_EQ(SafeTan(0), 0);
}

struct ArcTan2Case {
  const char* Name;
  double Y, X, Expected;
};

const ArcTan2Case ArcTan2Cases[] = {
    {"negative x axis", 0, -3, std::numbers::pi},
    {"positive x axis", 0, 3, 0},
    {"negative y axis", -1, 0, -std::numbers::pi / 2},
    {"positive y axis", 2, 0, std::numbers::pi / 2},
    {"origin", 0, 0, 0},
    {"first quadrant", 1, 1, std::numbers::pi / 4},
    {"second quadrant", 1, -1, 3 * std::numbers::pi / 4},
    {"third quadrant", -1, -1, -3 * std::numbers::pi / 4},
    {"fourth quadrant", -1, 1, -std::numbers::pi / 4},
};

TEST(MathTools, ArcTan2) {
  for (const ArcTan2Case& C : ArcTan2Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_DOUBLE_EQ(ArcTan2(C.Y, C.X), C.Expected);
  }
}

TEST(MathTools, InverseSineAndCosine) {
  // The end values are the exact extended constants.
  EXPECT_EQ(SafeArcSin(1), HalfPiExt);
  EXPECT_EQ(SafeArcSin(-1), -HalfPiExt);
  EXPECT_EQ(SafeArcSin(0), 0);
  EXPECT_EQ(SafeArcCos(-1), PiExt);
  EXPECT_EQ(SafeArcCos(1), 0);
  EXPECT_EQ(SafeArcCos(0), HalfPiExt);
  EXPECT_NEAR(SafeArcSin(0.5L), PiExt / 6, 1E-15L);
  EXPECT_NEAR(SafeArcCos(0.5L), PiExt / 3, 1E-15L);
  EXPECT_NEAR(SafeArcCos(-0.5L), 2 * PiExt / 3, 1E-15L);
  EXPECT_EQ(MathErrorOf([] { SafeArcSin(1.0000001L); }), "Invalid Value");
  EXPECT_EQ(MathErrorOf([] { SafeArcCos(-1.0000001L); }), "Invalid Value");
}

TEST(MathTools, GCD) {
  EXPECT_EQ(GCD(-12, 18), 6);
  EXPECT_EQ(GCD(18, -12), 6);
  EXPECT_EQ(GCD(0, 0), 0);
  EXPECT_EQ(GCD(-7, 0), 7);
  EXPECT_EQ(GCD(17, 5), 1);
}

struct FractionCase {
  const char* Name;
  int32_t Num;
  uint32_t Den;
  int32_t ReducedNum;
  uint32_t ReducedDen;
};

const FractionCase FractionCases[] = {
    {"the sign stays with the numerator", -6, 8, -3, 4},
    {"zero over anything is zero over one", 0, 8, 0, 1},
    {"a zero denominator is left alone", 5, 0, 5, 0},
    {"already reduced", 7, 3, 7, 3},
    {"a denominator beyond the signed range", 6, 4000000000u, 3, 2000000000u},
    {"the smallest numerator", std::numeric_limits<int32_t>::min(), 2147483648u, -1, 1},
};

TEST(MathTools, ReduceFraction) {
  for (const FractionCase& C : FractionCases) {
    SCOPED_TRACE(C.Name);
    int32_t Num = C.Num;
    uint32_t Den = C.Den;
    ReduceFraction(Num, Den);
    EXPECT_EQ(Num, C.ReducedNum);
    EXPECT_EQ(Den, C.ReducedDen);
  }
}

TEST(MathTools, BitSets) {
  EXPECT_EQ(SetBit(0, 3), 8u);
  EXPECT_EQ(SetBit(0, 31), 0x80000000u);
  EXPECT_EQ(ClearBit(0xFFFFFFFFu, 31), 0x7FFFFFFFu);
  EXPECT_EQ(ClearBit(8, 2), 8u);
  EXPECT_TRUE(BitIsSet(8, 3));
  EXPECT_FALSE(BitIsSet(8, 2));
  // Bit numbers wrap around the 32 bits.
  EXPECT_TRUE(BitIsSet(8, 35));
  EXPECT_EQ(SetBit(0, 32), 1u);
}

}  // namespace
