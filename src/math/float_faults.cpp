#include "float_faults.h"

#include <cfenv>

#include "foundation/errors.h"

void ClearFloatFaults() { std::feclearexcept(FE_ALL_EXCEPT); }

void RaiseFloatFaults() {
  const int Pending = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  if (Pending == 0) return;
  ClearFloatFaults();
  if (Pending & FE_DIVBYZERO) throw EQorMathError(FloatDivideByZeroText);
  if (Pending & FE_INVALID) throw EQorMathError(FloatInvalidText);
  throw EQorMathError(FloatOverflowText);
}

void RaiseFloatInvalid() { throw EQorMathError(FloatInvalidText); }
