#include "float_faults.h"

#include <cfenv>

#include "foundation/errors.h"

// Rewriting the floating-point environment costs far more than reading it. Only the three
// reported flags matter (nothing reads inexact or underflow), and they are rarely up.
void ClearFloatFaults() {
  if (std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != 0) std::feclearexcept(FE_ALL_EXCEPT);
}

void RaiseFloatFaults() {
  const int Pending = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (Pending == 0) return;
  ClearFloatFaults();
  if (Pending & FE_DIVBYZERO) throw EQorMathError(FloatDivideByZeroText);
  if (Pending & FE_INVALID) throw EQorMathError(FloatInvalidText);
  throw EQorMathError(FloatOverflowText);
}

void RaiseFloatInvalid() { throw EQorMathError(FloatInvalidText); }
