#include "hyperbolics.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/resources_math.h"

namespace {

[[noreturn]] void RaiseNotDefined() { throw EQorMathError(GetMathStr(emtNotDefinedForValue)); }

}  // namespace

// Built on e^X; beyond |X| of about 11356 it overflows, a fault the caller checks for.
Extended Sinh(Extended X) {
  const Extended E = std::exp(X);
  return (E - 1 / E) * 0.5L;
}

Extended Cosh(Extended X) {
  const Extended E = std::exp(X);
  return (E + 1 / E) * 0.5L;
}

Extended Tanh(Extended X) {
  const Extended E = std::exp(X);
  return (E - 1 / E) / (E + 1 / E);
}

Extended ArSinh(Extended X) { return std::log(X + std::sqrt(X * X + 1)); }

Extended ArCosh(Extended X) {
  if (X < 1) RaiseNotDefined();
  return std::log(X + std::sqrt(X * X - 1));
}

Extended ArTanh(Extended X) {
  if (std::fabs(X) >= 1) RaiseNotDefined();
  return 0.5L * std::log((X + 1) / (1 - X));
}
