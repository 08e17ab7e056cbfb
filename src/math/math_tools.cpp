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

[[noreturn]] void raiseMath(ResMath Id) { throw MathError(getMathStr(Id)); }

int64_t toInt64(Extended x) {
  const Extended whole = std::trunc(x);
  if (!(whole >= -Int64Limit && whole < Int64Limit)) raiseFloatInvalid();
  return static_cast<int64_t>(whole);
}

// Truncation of X nudged away from zero by X·t, so that a value a rounding error short of a whole
// number lands on it. Beyond 1/t the nudge grows past 1; it is kept within the whole numbers on
// either side of X so that it can never skip one.
template <typename T>
int64_t nudged(T x, T tolerance) {
  const Extended below = std::floor(static_cast<Extended>(x));
  const T moved = x + x * tolerance;
  return toInt64(std::clamp<Extended>(std::trunc(static_cast<Extended>(moved)), below, below + 1));
}

template <typename T>
int64_t floor(T x, T tolerance) {
  // A whole number needs no nudge (and a large one would be pushed past itself).
  if (x == std::floor(x)) return toInt64(x);
  int64_t r = nudged(x, tolerance);
  if (isGreater(static_cast<T>(r), x, tolerance)) --r;
  return r;
}

template <typename T>
int64_t ceil(T x, T tolerance) {
  if (x == std::floor(x)) return toInt64(x);
  int64_t r = nudged(x, tolerance);
  if (isLess(static_cast<T>(r), x, tolerance)) ++r;
  return r;
}

}  // namespace

Extended roundToDecimals(Extended x, int32_t places) {
  if (isZero(x, ExtZeroThreshold)) return 0;
  if (!std::isfinite(x)) return x;
  // |X| lies in [2^(Exp-1), 2^Exp) and its last bit is worth 2^(Exp-64): from that many places
  // on, X times 10^Places is whole already. Ten to the 4933rd is more than twice the largest
  // value, so from -4933 places on everything rounds to 0.
  int exp = 0;
  std::frexp(x, &exp);
  if (places >= 0 && places >= 64 - exp) return x;
  if (places <= -4933) return 0;

  // The exact value of |X| times 10^Places, scaled toward zero with enough bits that its whole
  // part and a half above it are exact: its fraction is then at least one half exactly when that
  // of the true product is, and the one rounding to a whole number below is that of the product.
  const unsigned long digits = static_cast<unsigned long>(std::abs(places));
  const mpfr_prec_t powerBits = static_cast<mpfr_prec_t>(4 * digits + 64);  // log2(10) < 4
  const mpfr_prec_t wholeBits = std::max<mpfr_prec_t>(exp + (places > 0 ? 4 * places : 0), 0) + 4;
  mpfr_t power, scaled, result;
  mpfr_init2(power, powerBits);
  mpfr_init2(scaled, wholeBits);
  mpfr_init2(result, 127);
  mpfr_ui_pow_ui(power, 10, digits, MPFR_RNDN);
  mpfr_set_ld(result, std::fabs(x), MPFR_RNDN);
  if (places >= 0)
    mpfr_mul(scaled, result, power, MPFR_RNDZ);
  else
    mpfr_div(scaled, result, power, MPFR_RNDZ);
  mpfr_round(scaled, scaled);  // halves away from zero

  // Back by the same power, rounded to odd (cut at 127 bits, a last bit of 1 when anything was
  // cut), so that the one rounding into 80 bits that follows is that of the exact result.
  const int inexact =
      places >= 0 ? mpfr_div(result, scaled, power, MPFR_RNDZ) : mpfr_mul(result, scaled, power, MPFR_RNDZ);
  mpfr_prec_round(result, 128, MPFR_RNDN);
  if (inexact != 0) mpfr_nextabove(result);
  const Extended magnitude = mpfr_get_ld(result, MPFR_RNDN);
  mpfr_clears(power, scaled, result, nullptr);
  if (std::isinf(magnitude)) std::feraiseexcept(FE_OVERFLOW);
  // A value rounded away to nothing is a plain 0, not -0.
  return x < 0 && magnitude != 0 ? -magnitude : magnitude;
}

int64_t tolerantFloor(Extended x) { return floor(x, ExtEpsilon); }
int64_t tolerantFloor(double x) { return floor(x, DblEpsilon); }
int64_t tolerantCeil(Extended x) { return ceil(x, ExtEpsilon); }
int64_t tolerantCeil(double x) { return ceil(x, DblEpsilon); }

double safeLog10(double x, double epsilon) {
  if (!isPositive(x, epsilon)) raiseMath(emtValueGZero);
  return static_cast<double>(std::log(static_cast<Extended>(x)) / Ln10);
}

double radToDeg(double x) { return static_cast<double>(x * RadToDegFactor); }
double degToRad(double x) { return static_cast<double>(x * DegToRadFactor); }
double gradToRad(double x) { return static_cast<double>(x * GradToRadFactor); }
double radToGrad(double x) { return static_cast<double>(x * RadToGradFactor); }
double gradToDeg(double x) { return static_cast<double>(x * GradToDegFactor); }
double degToGrad(double x) { return static_cast<double>(x * DegToGradFactor); }
