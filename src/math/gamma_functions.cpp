#include "gamma_functions.h"

#include <cmath>

#include "compare.h"
#include "foundation/errors.h"
#include "foundation/extended.h"
#include "foundation/resources_math.h"
#include "math_tools.h"

namespace {

// Stirling series of ln Γ(z + 1/2) in powers of 1/z².
constexpr Extended A1 = 5.660478426014386E-4L;
constexpr Extended A2 = -7.685928044064347E-4L;
constexpr Extended A3 = 2.430554511376954E-3L;
constexpr Extended A4 = -4.166666666554424E-2L;
constexpr Extended LnSqrtTwoPi = 0.9189385332046727L;

// Coefficients c1..c26 of the power series 1/Γ(z) = Σ ck·z^k (Abramowitz and Stegun, 6.1.34).
constexpr double ReciprocalSeries[26] = {
    1.0000000000000000,  0.5772156649015329,  -0.6558780715202538, -0.0420026350340952, 0.1665386113822915,
    -0.0421977345555443, -0.0096219715278770, 0.0072189432466630,  -0.0011651675918591, -0.0002152416741149,
    0.0001280502823882,  -0.0000201348547807, -0.0000012504934821, 0.0000011330272320,  -0.0000002056338417,
    0.0000000061160950,  0.0000000050020075,  -0.0000000011812746, 0.0000000001043427,  0.0000000000077823,
    -0.0000000000036968, 0.0000000000005100,  -0.0000000000000206, -0.0000000000000054, 0.0000000000000014,
    0.0000000000000001,
};

[[noreturn]] void RaiseNotDefined() { throw EQorMathError(GetMathStr(emtNotDefinedForValue)); }

// Zero and the negative integers are the poles of Γ.
void CheckArgument(double X) {
  if (std::fabs(X) < DblZeroThreshold) RaiseNotDefined();
  if (X <= -DblZeroThreshold && IsSame(std::trunc(X), X, 1E-13, false)) RaiseNotDefined();
}

}  // namespace

double LnGamma(double X) {
  CheckArgument(X);
  const bool Negative = X < 0;
  // Climb above 10 with Γ(z + 1) = z·Γ(z), where the asymptotic series is accurate.
  Extended Z = Negative ? 1 - static_cast<Extended>(X) : X;
  Extended P = 1;
  while (Z <= 10) {
    P *= Z;
    Z += 1;
  }
  Z -= 0.5L;
  const Extended W = 1 / (Z * Z);
  const Extended S = (((A1 * W + A2) * W + A3) * W + A4) * W;
  double R = static_cast<double>(Z * (std::log(Z) - 1 + S) + LnSqrtTwoPi - std::log(P));
  // Reflection Γ(x)·Γ(1 - x) = π / sin(πx); where Γ(x) < 0 the logarithm has no real value and
  // the invalid-operation fault is left to the caller.
  if (Negative) R = static_cast<double>(std::log(PiExt / std::sin(PiExt * X)) - R);
  return R;
}

double ReciprocalGamma(double X) {
  if (std::fabs(X) < DblZeroThreshold) return 0;
  if (X > 0) return std::exp(-LnGamma(X));
  Extended F = X - std::trunc(X);
  // At the poles of Γ its reciprocal is exactly zero; the series at -1 leaves rounding noise
  // that the steps down to X would multiply by |X|! (to about 1E16 at -30).
  if (std::fabs(F) < DblZeroThreshold) return 0;
  Extended P = 1;
  double S = 0;
  for (double C : ReciprocalSeries) {
    P *= F;
    S = static_cast<double>(S + P * C);
  }
  // Step down to X with 1/Γ(f - 1) = (f - 1)/Γ(f).
  while (F > X) {
    F -= 1;
    S = static_cast<double>(S * F);
    // Once S has overflowed each further factor, always negative, only flips its sign: settle
    // the parity at once instead of stepping through every integer down to X.
    if (std::isinf(S)) {
      if (std::fmod(F - static_cast<Extended>(X), 2.0L) == 1) S = -S;
      break;
    }
  }
  return S;
}

double Gamma(double X) {
  CheckArgument(X);
  if (X > 0) return static_cast<double>(std::exp(static_cast<Extended>(LnGamma(X))));
  const double C = ReciprocalGamma(X);
  if (std::fabs(C) < DblZeroThreshold) RaiseNotDefined();
  return static_cast<double>(1 / static_cast<Extended>(C));
}
