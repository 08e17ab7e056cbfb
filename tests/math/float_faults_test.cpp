#include "math/float_faults.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "foundation/errors.h"

namespace {

// Operands the compiler cannot fold, so the faults happen at run time.
volatile double Zero = 0;
volatile double Huge = 1E308;
volatile double Tiny = 1E-300;

QString FaultOf(double (*Step)()) {
  try {
    CheckFloat(Step);
  } catch (const EQorMathError& E) {
    return E.Message();
  }
  return QString();
}

struct FaultCase {
  const char* Name;
  double (*Step)();
  QString Expected;
};

TEST(FloatFaults, CheckFloatTurnsFaultsIntoMathErrors) {
  const FaultCase Cases[] = {
      {"overflow", [] { return Huge * 10; }, FloatOverflowText},
      {"division by zero", [] { return 1 / Zero; }, FloatDivideByZeroText},
      {"invalid operation", [] { return std::sqrt(-1 - Zero); }, FloatInvalidText},
      {"zero by zero is invalid, not division by zero", [] { return Zero / Zero; }, FloatInvalidText},
      {"division by zero is reported before overflow", [] { return Huge * 10 + 1 / Zero; },
       FloatDivideByZeroText},
      {"underflow is ignored", [] { return Tiny * Tiny; }, QString()},
      {"inexact is ignored", [] { return 1 / (3 + Zero); }, QString()},
  };
  for (const FaultCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(FaultOf(C.Step), C.Expected);
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0) << "flags left behind";
  }
}

TEST(FloatFaults, FlagsFromEarlierWorkAreNotBlamedOnTheStep) {
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(CheckFloat([] { return 2 + Zero; }), 2);
  int Runs = 0;
  CheckFloat([&] { ++Runs; });
  EXPECT_EQ(Runs, 1);
}

TEST(FloatFaults, RaiseFloatInvalid) {
  try {
    RaiseFloatInvalid();
    FAIL() << "nothing raised";
  } catch (const EQorMathError& E) {
    EXPECT_EQ(E.Message(), "Invalid floating point operation");
  }
}

}  // namespace
