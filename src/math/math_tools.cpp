#include "math_tools.h"

#include <mpfr.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "compare.h"
#include "float_faults.h"
#include "foundation/errors.h"
#include "foundation/resources_math.h"

namespace {

constexpr Extended ExtEpsilon = 1E-17L;
constexpr double DblEpsilon = 1E-13;
constexpr Extended Ln10 = 2.30258509299404568401799145468436421L;

constexpr Extended RadToDegFactor = 57.2957795130823208767981548141051703L;
constexpr Extended DegToRadFactor = 0.0174532925199432957692369076848861271L;
constexpr Extended GradToRadFactor = 0.0157079632679489661923132169163975144L;
constexpr Extended RadToGradFactor = 63.6619772367581343075535053490057448L;
constexpr Extended GradToDegFactor = 0.9L;
constexpr Extended DegToGradFactor = 1.11111111111111111111111111111111111L;

// 2^63: the first magnitude a signed 64-bit integer cannot hold.
constexpr Extended Int64Limit = 9223372036854775808.0L;

[[noreturn]] void RaiseMath(TQorResMath Id) { throw EQorMathError(GetMathStr(Id)); }

int64_t ToInt64(Extended X) {
  const Extended Whole = std::trunc(X);
  if (!(Whole >= -Int64Limit && Whole < Int64Limit)) RaiseFloatInvalid();
  return static_cast<int64_t>(Whole);
}

// Truncation of X nudged away from zero by X·t, so that a value a rounding error short of a whole
// number lands on it. Beyond 1/t the nudge grows past 1; it is kept within the whole numbers on
// either side of X so that it can never skip one.
template <typename T>
int64_t Nudged(T X, T Tolerance) {
  const Extended Below = std::floor(static_cast<Extended>(X));
  const T Moved = X + X * Tolerance;
  return ToInt64(std::clamp<Extended>(std::trunc(static_cast<Extended>(Moved)), Below, Below + 1));
}

template <typename T>
int64_t Floor(T X, T Tolerance) {
  // A whole number needs no nudge (and a large one would be pushed past itself).
  if (X == std::floor(X)) return ToInt64(X);
  int64_t R = Nudged(X, Tolerance);
  if (IsGreater(static_cast<T>(R), X, Tolerance)) --R;
  return R;
}

template <typename T>
int64_t Ceil(T X, T Tolerance) {
  if (X == std::floor(X)) return ToInt64(X);
  int64_t R = Nudged(X, Tolerance);
  if (IsLess(static_cast<T>(R), X, Tolerance)) ++R;
  return R;
}

}  // namespace

Extended RoundToDecimals(Extended X, int32_t Places) {
  if (IsZero(X, ExtZeroThreshold)) return 0;
  if (!std::isfinite(X)) return X;
  // |X| lies in [2^(Exp-1), 2^Exp) and its last bit is worth 2^(Exp-64): from that many places
  // on, X times 10^Places is whole already. Ten to the 4933rd is more than twice the largest
  // value, so from -4933 places on everything rounds to 0.
  int Exp = 0;
  std::frexp(X, &Exp);
  if (Places >= 0 && Places >= 64 - Exp) return X;
  if (Places <= -4933) return 0;

  // The exact value of |X| times 10^Places, scaled toward zero with enough bits that its whole
  // part and a half above it are exact: its fraction is then at least one half exactly when that
  // of the true product is, and the one rounding to a whole number below is that of the product.
  const unsigned long Digits = static_cast<unsigned long>(std::abs(Places));
  const mpfr_prec_t PowerBits = static_cast<mpfr_prec_t>(4 * Digits + 64);  // log2(10) < 4
  const mpfr_prec_t WholeBits = std::max<mpfr_prec_t>(Exp + (Places > 0 ? 4 * Places : 0), 0) + 4;
  mpfr_t Power, Scaled, Result;
  mpfr_init2(Power, PowerBits);
  mpfr_init2(Scaled, WholeBits);
  mpfr_init2(Result, 127);
  mpfr_ui_pow_ui(Power, 10, Digits, MPFR_RNDN);
  mpfr_set_ld(Result, std::fabs(X), MPFR_RNDN);
  if (Places >= 0)
    mpfr_mul(Scaled, Result, Power, MPFR_RNDZ);
  else
    mpfr_div(Scaled, Result, Power, MPFR_RNDZ);
  mpfr_round(Scaled, Scaled);  // halves away from zero

  // Back by the same power, rounded to odd (cut at 127 bits, a last bit of 1 when anything was
  // cut), so that the one rounding into 80 bits that follows is that of the exact result.
  const int Inexact =
      Places >= 0 ? mpfr_div(Result, Scaled, Power, MPFR_RNDZ) : mpfr_mul(Result, Scaled, Power, MPFR_RNDZ);
  mpfr_prec_round(Result, 128, MPFR_RNDN);
  if (Inexact != 0) mpfr_nextabove(Result);
  const Extended Magnitude = mpfr_get_ld(Result, MPFR_RNDN);
  mpfr_clears(Power, Scaled, Result, nullptr);
  if (std::isinf(Magnitude)) std::feraiseexcept(FE_OVERFLOW);
  // A value rounded away to nothing is a plain 0, not -0.
  return X < 0 && Magnitude != 0 ? -Magnitude : Magnitude;
}

int64_t TolerantFloor(Extended X) { return Floor(X, ExtEpsilon); }
int64_t TolerantFloor(double X) { return Floor(X, DblEpsilon); }
int64_t TolerantCeil(Extended X) { return Ceil(X, ExtEpsilon); }
int64_t TolerantCeil(double X) { return Ceil(X, DblEpsilon); }

double SafeLog10(double X, double Epsilon) {
  if (!IsPositive(X, Epsilon)) RaiseMath(emtValueGZero);
  return static_cast<double>(std::log(static_cast<Extended>(X)) / Ln10);
}

double RadToDeg(double X) { return static_cast<double>(X * RadToDegFactor); }
double DegToRad(double X) { return static_cast<double>(X * DegToRadFactor); }
double GradToRad(double X) { return static_cast<double>(X * GradToRadFactor); }
double RadToGrad(double X) { return static_cast<double>(X * RadToGradFactor); }
double GradToDeg(double X) { return static_cast<double>(X * GradToDegFactor); }
double DegToGrad(double X) { return static_cast<double>(X * DegToGradFactor); }
