/*
 * Checks checkFloat, which runs a step and turns the overflow, division-by-zero and
 * invalid-operation flags into math errors with fixed texts, while ignoring underflow and inexact
 * results. The tests expect none of those three flags to remain set afterwards. mathErrorOf
 * captures the error text, which is empty when nothing is thrown.
 */
#include "math/float_faults.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "foundation/errors.h"
#include "test_support.h"

namespace {

// Operands the compiler cannot fold, so the faults happen at run time.
volatile double zero = 0;
// Huge * 10 exceeds the double maximum of about 1.8E308. Tiny * Tiny is 1E-600, far below the
// smallest subnormal, so it underflows.
volatile double Huge = 1E308;
volatile double Tiny = 1E-300;

using testsupport::mathErrorOf;

struct FaultCase {
  const char* name;
  double (*step)();
  QString expected;
};

TEST(FloatFaults, CheckFloatTurnsFaultsIntoMathErrors) {
  // When one step raises both division by zero and overflow, the test expects the division-by-zero
  // text, so that flag is reported first.
  const FaultCase cases[] = {
      {"overflow", [] { return Huge * 10; }, FloatOverflowText},
      {"division by zero", [] { return 1 / zero; }, FloatDivideByZeroText},
      {"invalid operation", [] { return std::sqrt(-1 - zero); }, FloatInvalidText},
      {"zero by zero is invalid, not division by zero", [] { return zero / zero; }, FloatInvalidText},
      {"division by zero is reported before overflow", [] { return Huge * 10 + 1 / zero; },
       FloatDivideByZeroText},
      {"underflow is ignored", [] { return Tiny * Tiny; }, QString()},
      {"inexact is ignored", [] { return 1 / (3 + zero); }, QString()},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mathErrorOf([&] { checkFloat(c.step); }), c.expected);
    // Checked after every case, including those that throw, so one step's flags never reach the
    // next case.
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0) << "flags left behind";
  }
}

TEST(FloatFaults, FlagsFromEarlierWorkAreNotBlamedOnTheStep) {
  // An overflow flag set before the call must not be reported: checkFloat returns the step's
  // result, 2, instead of throwing.
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(checkFloat([] { return 2 + zero; }), 2);
  int runs = 0;
  // A step that returns nothing is accepted too, and it runs exactly once.
  checkFloat([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST(FloatFaults, RaiseFloatInvalid) {
  EXPECT_EQ(mathErrorOf(raiseFloatInvalid), "Invalid floating point operation");
}

}  // namespace
