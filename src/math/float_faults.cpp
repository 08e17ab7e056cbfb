#include "float_faults.h"

#include <cfenv>

#include "foundation/errors.h"

// Rewriting the floating-point environment costs far more than reading it. Only the three
// reported flags matter (nothing reads inexact or underflow), and they are rarely up.
void clearFloatFaults() {
  if (std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != 0) std::feclearexcept(FE_ALL_EXCEPT);
}

void raiseFloatFaults() {
  const int pending = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (pending == 0) return;
  clearFloatFaults();
  if (pending & FE_DIVBYZERO) throw MathError(FloatDivideByZeroText);
  if (pending & FE_INVALID) throw MathError(FloatInvalidText);
  throw MathError(FloatOverflowText);
}

void raiseFloatInvalid() { throw MathError(FloatInvalidText); }
