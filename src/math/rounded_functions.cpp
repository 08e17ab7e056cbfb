#include "rounded_functions.h"

#include <mpfr.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <limits>

namespace {

// The 80-bit format in MPFR's terms: a 64-bit significand, the largest value just below
// 2^16384 and the smallest subnormal 2^-16445 (MPFR counts exponents for significands in [1/2, 1)).
constexpr mpfr_prec_t ExtendedBits = 64;
constexpr mpfr_exp_t ExtendedEmax = 16384;
constexpr mpfr_exp_t ExtendedEmin = -16444;

static_assert(std::numeric_limits<Extended>::digits == ExtendedBits, "the 80-bit extended type is needed");

// One MPFR number for the life of a scope. Numbers of up to inlineBits keep their digits in the
// object itself: most calls need nothing else, and a heap allocation would cost them more than
// the arithmetic.
class Number {
 public:
  explicit Number(mpfr_prec_t bits = ExtendedBits) {
    if (bits <= inlineBits)
      mpfr_custom_init_set(m_value, MPFR_ZERO_KIND, 0, bits, m_limbs);
    else
      mpfr_init2(m_value, bits);
    m_onHeap = bits > inlineBits;
  }
  // Every 80-bit value is exact at 64 bits.
  Number(Extended x, mpfr_prec_t bits) : Number(bits) { mpfr_set_ld(m_value, x, MPFR_RNDN); }
  ~Number() {
    if (m_onHeap) mpfr_clear(m_value);
  }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return m_value; }
  operator mpfr_ptr() { return m_value; }

 private:
  static constexpr mpfr_prec_t inlineBits = 256;
  mp_limb_t m_limbs[inlineBits / GMP_NUMB_BITS];
  mpfr_t m_value;
  bool m_onHeap;
};

// Rounds one result into the 80-bit format, emulating its exponent range and subnormals, and
// hands MPFR's exception flags on to the floating-point environment. Compute runs inside the
// 80-bit range, writing a 64-bit result and returning MPFR's ternary value.
template <typename Step>
Extended finish(Step&& compute) {
  const mpfr_exp_t oldEmin = mpfr_get_emin();
  const mpfr_exp_t oldEmax = mpfr_get_emax();
  mpfr_set_emin(ExtendedEmin);
  mpfr_set_emax(ExtendedEmax);
  mpfr_clear_flags();

  Number result;
  int ternary = compute(result.get());
  ternary = mpfr_check_range(result, ternary, MPFR_RNDN);
  mpfr_subnormalize(result, ternary, MPFR_RNDN);
  const Extended value = mpfr_get_ld(result, MPFR_RNDN);

  const bool overflow = mpfr_overflow_p();
  const bool invalid = mpfr_nanflag_p();
  const bool pole = mpfr_divby0_p();
  mpfr_set_emin(oldEmin);
  mpfr_set_emax(oldEmax);
  if (invalid) std::feraiseexcept(FE_INVALID);
  if (pole) std::feraiseexcept(FE_DIVBYZERO);
  if (overflow) std::feraiseexcept(FE_OVERFLOW);
  return value;
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Periodic = int (*)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);

Extended apply(Unary function, Extended x) {
  Number a(x, ExtendedBits);
  return finish([&](mpfr_ptr r) { return function(r, a, MPFR_RNDN); });
}

// Radians through the plain function; degrees and grads through the one that takes the full
// turn in the argument's unit (360 or 400) and reduces the argument exactly.
Extended applyAngle(Unary inRadians, Periodic inUnits, Extended x, AngleUnit unit) {
  if (unit == AngleUnit::Radians) return apply(inRadians, x);
  const unsigned long turn = unit == AngleUnit::Degrees ? 360 : 400;
  Number a(x, ExtendedBits);
  return finish([&](mpfr_ptr r) { return inUnits(r, a, turn, MPFR_RNDN); });
}

// The value Approximate (a function of Bits of working precision, wrong in at most its last
// lostBits bits) rounded correctly to 64 bits: the working precision grows until the rounding is
// certain. A result that is exactly an 80-bit value is recognised by isExact, because no finite
// precision proves it otherwise.
template <typename Approximation, typename ExactTest>
Extended roundedFromApproximation(mpfr_prec_t lostBits, Approximation&& approximate, ExactTest&& isExact) {
  for (mpfr_prec_t bits = 128 + lostBits;; bits *= 2) {
    Number work(bits);
    approximate(work.get(), bits);
    if (!mpfr_regular_p(work) || bits >= 8192 ||
        mpfr_can_round(work, bits - lostBits, MPFR_RNDN, MPFR_RNDZ, ExtendedBits + 1))
      return finish([&](mpfr_ptr r) { return mpfr_set(r, work, MPFR_RNDN); });
    Number candidate;
    mpfr_set(candidate, work, MPFR_RNDN);
    if (isExact(candidate.get()))
      return finish([&](mpfr_ptr r) { return mpfr_set(r, candidate, MPFR_RNDN); });
  }
}

bool isIntegral(Extended y) { return std::isfinite(y) && std::nearbyint(y) == y; }

}  // namespace

namespace rounded {

Extended sin(Extended x, AngleUnit unit) { return applyAngle(mpfr_sin, mpfr_sinu, x, unit); }
Extended cos(Extended x, AngleUnit unit) { return applyAngle(mpfr_cos, mpfr_cosu, x, unit); }
Extended tan(Extended x, AngleUnit unit) { return applyAngle(mpfr_tan, mpfr_tanu, x, unit); }
Extended arcSin(Extended x, AngleUnit unit) { return applyAngle(mpfr_asin, mpfr_asinu, x, unit); }
Extended arcCos(Extended x, AngleUnit unit) { return applyAngle(mpfr_acos, mpfr_acosu, x, unit); }
Extended arcTan(Extended x, AngleUnit unit) { return applyAngle(mpfr_atan, mpfr_atanu, x, unit); }

Extended sinh(Extended x) { return apply(mpfr_sinh, x); }
Extended cosh(Extended x) { return apply(mpfr_cosh, x); }
Extended tanh(Extended x) { return apply(mpfr_tanh, x); }
Extended arSinh(Extended x) { return apply(mpfr_asinh, x); }
Extended arCosh(Extended x) { return apply(mpfr_acosh, x); }
Extended arTanh(Extended x) { return apply(mpfr_atanh, x); }

Extended ln(Extended x) { return apply(mpfr_log, x); }
Extended log10(Extended x) { return apply(mpfr_log10, x); }
Extended log2(Extended x) { return apply(mpfr_log2, x); }
Extended exp(Extended x) { return apply(mpfr_exp, x); }
Extended exp10(Extended x) { return apply(mpfr_exp10, x); }
Extended exp2(Extended x) { return apply(mpfr_exp2, x); }
Extended sqrt(Extended x) { return apply(mpfr_sqrt, x); }
Extended gamma(Extended x) { return apply(mpfr_gamma, x); }
Extended lnGamma(Extended x) { return apply(mpfr_lngamma, x); }

Extended factorial(Extended x) {
  Number a(x, ExtendedBits);
  // Wide enough that X + 1 is exact for every X of interest; for a tinier X the factorial is
  // 1 - γX to far more places than the result keeps.
  Number shifted(ExtendedBits * 4);
  mpfr_add_ui(shifted, a, 1, MPFR_RNDN);
  return finish([&](mpfr_ptr r) { return mpfr_gamma(r, shifted, MPFR_RNDN); });
}

Extended pow(Extended x, Extended y) {
  Number a(x, ExtendedBits), b(y, ExtendedBits);
  return finish([&](mpfr_ptr r) { return mpfr_pow(r, a, b, MPFR_RNDN); });
}

Extended root(Extended x, Extended y) {
  Number a(x, ExtendedBits), b(y, ExtendedBits);
  if (y == 0 || std::isnan(x) || std::isnan(y))
    return finish([&](mpfr_ptr r) {
      mpfr_set_nan(r);
      return 0;
    });
  const bool integral = isIntegral(y) && std::fabs(y) <= static_cast<Extended>(ULONG_MAX);
  if (integral && y > 0) {
    const auto n = static_cast<unsigned long>(y);
    return finish([&](mpfr_ptr r) { return mpfr_rootn_ui(r, a, n, MPFR_RNDN); });
  }
  if (integral) {
    // The reciprocal of the root: exactly rounded once through a wider root.
    const auto n = static_cast<unsigned long>(-y);
    return roundedFromApproximation(
        4,
        [&](mpfr_ptr work, mpfr_prec_t) {
          mpfr_rootn_ui(work, a, n, MPFR_RNDN);
          mpfr_ui_div(work, 1, work, MPFR_RNDN);
        },
        [&](mpfr_ptr candidate) {
          // Candidate^-N == X, checked wide enough to be exact or to fail.
          Number check(ExtendedBits * 4);
          return mpfr_pow_si(check, candidate, -static_cast<long>(std::min<unsigned long>(n, LONG_MAX)),
                             MPFR_RNDN) == 0 &&
                 mpfr_equal_p(check, a);
        });
  }
  if (x < 0) {
    // A negative base has no real root of a non-integral degree.
    return finish([&](mpfr_ptr r) {
      mpfr_set_nan(r);
      return 0;
    });
  }
  // 0, 1 and infinity stay what they are, whatever the rounding of 1/Y.
  if (x == 0 || x == 1 || std::isinf(x))
    return finish([&](mpfr_ptr r) {
      Number exponent;
      mpfr_ui_div(exponent, 1, b, MPFR_RNDN);
      return mpfr_pow(r, a, exponent, MPFR_RNDN);
    });
  // An error e in the exponent 1/Y grows into a relative error of about e·ln(X)/Y in the result.
  const Extended growth = std::fabs(std::log(x) / y);
  const mpfr_prec_t lostBits = 4 + (growth > 1 ? std::ilogb(growth) + 1 : 0);
  return roundedFromApproximation(
      lostBits,
      [&](mpfr_ptr work, mpfr_prec_t bits) {
        Number exponent(bits);
        mpfr_ui_div(exponent, 1, b, MPFR_RNDN);
        mpfr_pow(work, a, exponent, MPFR_RNDN);
      },
      [&](mpfr_ptr candidate) {
        Number check(ExtendedBits * 8);
        return mpfr_pow(check, candidate, b, MPFR_RNDN) == 0 && mpfr_equal_p(check, a);
      });
}

Extended pi() {
  return finish([](mpfr_ptr r) { return mpfr_const_pi(r, MPFR_RNDN); });
}

Extended e() { return exp(1); }

Extended catalan() {
  return finish([](mpfr_ptr r) { return mpfr_const_catalan(r, MPFR_RNDN); });
}

}  // namespace rounded
