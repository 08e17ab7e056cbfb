/*
 * Checks the real domains of arCosh and arTanh before handing arguments to the correctly rounded
 * versions.
 */
#include "hyperbolics.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/resources_math.h"
#include "rounded_functions.h"

namespace {

[[noreturn]] void raiseNotDefined() { throw MathError(getMathStr(emtNotDefinedForValue)); }

}  // namespace

// Correctly rounded.
Extended arSinh(Extended x) { return rounded::arSinh(x); }

Extended arCosh(Extended x) {
  // Written negated so that a NaN argument also raises.
  if (!(x >= 1)) raiseNotDefined();
  return rounded::arCosh(x);
}

Extended arTanh(Extended x) {
  if (!(std::fabs(x) < 1)) raiseNotDefined();
  return rounded::arTanh(x);
}
