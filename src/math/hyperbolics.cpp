#include "hyperbolics.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/resources_math.h"
#include "rounded_functions.h"

namespace {

[[noreturn]] void RaiseNotDefined() { throw EQorMathError(GetMathStr(emtNotDefinedForValue)); }

}  // namespace

// Correctly rounded; beyond |X| of about 11356.5 sinh and cosh overflow, a fault the caller
// checks for.
Extended ArSinh(Extended X) { return Rounded::ArSinh(X); }

Extended ArCosh(Extended X) {
  if (!(X >= 1)) RaiseNotDefined();
  return Rounded::ArCosh(X);
}

Extended ArTanh(Extended X) {
  if (!(std::fabs(X) < 1)) RaiseNotDefined();
  return Rounded::ArTanh(X);
}
