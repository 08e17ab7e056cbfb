/*
 * Checks the gamma family and the extended-precision hyperbolic functions against known values,
 * along with the errors they raise at poles, outside their domains and on overflow. Errors are
 * read through the local MathErrorOf. Overflow and invalid results become errors only when the
 * call is wrapped in CheckFloat. Gamma values are held to a relative 1E-13 and hyperbolic values
 * to 1E-17.
 */
#include "math/gamma_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/errors.h"
#include "math/float_faults.h"
#include "math/hyperbolics.h"

namespace {

// Returns the message of an EQorMathError thrown by Step, or an empty string when Step returns
// normally; any other exception passes through.
QString MathErrorOf(const std::function<void()>& Step) {
  try {
    Step();
  } catch (const EQorMathError& E) {
    return E.Message();
  }
  return QString();
}

const QString NotDefined = QStringLiteral("Not Defined for that Value");

// The gamma routines work in double precision; their results are good to about 14 digits.
void ExpectRelativelyNear(double Actual, double Expected, double Relative = 1E-13) {
  EXPECT_NEAR(Actual, Expected, std::fabs(Expected) * Relative) << "expected " << Expected;
}

struct GammaCase {
  const char* Name;
  double X, Expected;
};

// Gamma(n) is (n − 1)!, so 10 gives 9! = 362880, and Γ(0.5) = √π ≈ 1.7724538509. At 170.5 the
// result, 5.56E305, still lies below the double maximum of about 1.8E308.
const GammaCase GammaCases[] = {
    {"one", 1, 1},
    {"five", 5, 24},
    {"ten", 10, 362880},
    {"one half is the root of pi", 0.5, 1.7724538509055159},
    {"two and a half", 2.5, 1.3293403881791372},
    {"minus one half", -0.5, -3.544907701811032},
    {"minus one and a half", -1.5, 2.3632718012073544},
    {"minus two and a half", -2.5, -0.9453087204829417},
    {"a small positive value", 1E-5, 99999.42279422554},
    {"near the top of the double range", 170.5, 5.56209241456E305},
};

TEST(Gamma, Values) {
  for (const GammaCase& C : GammaCases) {
    SCOPED_TRACE(C.Name);
    ExpectRelativelyNear(Gamma(C.X), C.Expected);
  }
}

TEST(Gamma, PolesAreNotDefined) {
  // −3.0000000000001, which is 1E-13 from the pole, and 1E-300 are expected to count as poles,
  // while −3.000001 further below still gets a value.
  for (const double X : {0.0, -3.0, -3.0000000000001, -1.0, 1E-300}) {
    SCOPED_TRACE(X);
    EXPECT_EQ(MathErrorOf([X] { Gamma(X); }), NotDefined);
    EXPECT_EQ(MathErrorOf([X] { LnGamma(X); }), NotDefined);
  }
  EXPECT_EQ(MathErrorOf([] { Gamma(-3.000001); }), QString());
}

TEST(Gamma, LnGamma) {
  EXPECT_NEAR(LnGamma(1), 0, 1E-14);
  EXPECT_NEAR(LnGamma(2), 0, 1E-14);
  ExpectRelativelyNear(LnGamma(10), 12.801827480081469611);
  // Γ(−1.5) is positive, about 2.363, so LnGamma returns its logarithm, about 0.860.
  ExpectRelativelyNear(LnGamma(-1.5), 0.86004701537648101451);
  ExpectRelativelyNear(LnGamma(1000), 5905.2204232091812118);
}

TEST(Gamma, LnGammaWhereGammaIsNegativeIsAnInvalidOperation) {
  // Γ(−0.5) ≈ −3.545 is negative, so its logarithm has no real value, and CheckFloat reports the
  // invalid flag.
  EXPECT_EQ(MathErrorOf([] { CheckFloat([] { return LnGamma(-0.5); }); }), FloatInvalidText);
}

TEST(Gamma, LargeArgumentsOverflow) {
  // Γ(172) = 171! ≈ 1.24E309, beyond the double range.
  EXPECT_EQ(MathErrorOf([] { CheckFloat([] { return Gamma(172); }); }), FloatOverflowText);
}

TEST(Gamma, ReciprocalGamma) {
  EXPECT_EQ(ReciprocalGamma(0), 0);
  // 1/Γ(−2.5) = 1/(−0.94531) ≈ −1.05786.
  ExpectRelativelyNear(ReciprocalGamma(-2.5), -1.0578554691520430380);
  ExpectRelativelyNear(ReciprocalGamma(4), 1.0 / 6);
  ExpectRelativelyNear(ReciprocalGamma(-0.5), -0.28209479177387814347);
  // Exactly zero at the poles, however far out.
  EXPECT_EQ(ReciprocalGamma(-3), 0);
  EXPECT_EQ(ReciprocalGamma(-30), 0);
  EXPECT_EQ(ReciprocalGamma(-1E300), 0);
  // Far below the double range of 1/Γ the result saturates instead of stepping down to X
  // one integer at a time.
  EXPECT_TRUE(std::isinf(ReciprocalGamma(-1000.5)));
}

struct HyperbolicCase {
  const char* Name;
  Extended (*Function)(Extended);
  Extended X, Expected;
};

const HyperbolicCase HyperbolicCases[] = {
    {"sinh 1", Sinh, 1, 1.1752011936438014568823818505956008L},
    {"sinh -2", Sinh, -2, -3.6268604078470187676682139828012617L},
    {"cosh 1", Cosh, 1, 1.5430806348152437784779056207570617L},
    {"tanh 0.5", Tanh, 0.5L, 0.46211715726000975850231848364367255L},
    {"arsinh 1", ArSinh, 1, 0.88137358701954302523260932497979230L},
    {"arcosh 2", ArCosh, 2, 1.3169578969248167086250463473079684L},
    {"artanh 0.5", ArTanh, 0.5L, 0.54930614433405484569762261846126286L},
    {"artanh -0.5", ArTanh, -0.5L, -0.54930614433405484569762261846126286L},
};

TEST(Hyperbolics, ValuesInExtendedPrecision) {
  for (const HyperbolicCase& C : HyperbolicCases) {
    SCOPED_TRACE(C.Name);
    // The tolerance is 1E-17 of the expected value, roughly a hundred units in the last place of a
    // 64-bit mantissa.
    EXPECT_NEAR(C.Function(C.X), C.Expected, std::fabs(C.Expected) * 1E-17L);
  }
}

TEST(Hyperbolics, ExactValuesAndDomain) {
  EXPECT_EQ(Tanh(0), 0);
  EXPECT_EQ(Sinh(0), 0);
  EXPECT_EQ(Cosh(0), 1);
  EXPECT_EQ(ArCosh(1), 0);
  EXPECT_EQ(ArSinh(0), 0);
  EXPECT_EQ(MathErrorOf([] { ArTanh(1); }), NotDefined);
  EXPECT_EQ(MathErrorOf([] { ArTanh(-1); }), NotDefined);
  EXPECT_EQ(MathErrorOf([] { ArCosh(0.5L); }), NotDefined);
  // cosh 12000 ≈ e^12000 / 2, beyond the extended maximum, whose natural log is about 11356.5.
  EXPECT_EQ(MathErrorOf([] { CheckFloat([] { return Cosh(12000); }); }), FloatOverflowText);
}

// Where the textbook formulas lose digits: a large or tiny argument keeps its value.
TEST(Hyperbolics, NoCancellationAtTheEdges) {
  // For x = −1E9, x + √(x² + 1) is about 5E-10, the difference of two terms near 1E9 that nearly
  // cancel. The expected value is −ln(2E9) ≈ −21.416.
  EXPECT_NEAR(ArSinh(-1e9L), -21.416413017506356466L, 1e-17L * 21.4L);
  // The next series term of sinh, x³/6 ≈ 1.7E-91, is far below one unit of 1e-30, so the correctly
  // rounded result is 1e-30 itself.
  EXPECT_EQ(Sinh(1e-30L), 1e-30L);
  EXPECT_EQ(Tanh(12000), 1);
  EXPECT_EQ(ArTanh(1e-25L), 1e-25L);
}

}  // namespace
