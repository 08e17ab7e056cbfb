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

// One MPFR number for the life of a scope. Numbers of up to InlineBits keep their digits in the
// object itself: most calls need nothing else, and a heap allocation would cost them more than
// the arithmetic.
class Number {
 public:
  explicit Number(mpfr_prec_t Bits = ExtendedBits) {
    if (Bits <= InlineBits)
      mpfr_custom_init_set(FValue, MPFR_ZERO_KIND, 0, Bits, FLimbs);
    else
      mpfr_init2(FValue, Bits);
    FOnHeap = Bits > InlineBits;
  }
  // Every 80-bit value is exact at 64 bits.
  Number(Extended X, mpfr_prec_t Bits) : Number(Bits) { mpfr_set_ld(FValue, X, MPFR_RNDN); }
  ~Number() {
    if (FOnHeap) mpfr_clear(FValue);
  }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return FValue; }
  operator mpfr_ptr() { return FValue; }

 private:
  static constexpr mpfr_prec_t InlineBits = 256;
  mp_limb_t FLimbs[InlineBits / GMP_NUMB_BITS];
  mpfr_t FValue;
  bool FOnHeap;
};

// Rounds one result into the 80-bit format, emulating its exponent range and subnormals, and
// hands MPFR's exception flags on to the floating-point environment. Compute runs inside the
// 80-bit range, writing a 64-bit result and returning MPFR's ternary value.
template <typename Step>
Extended Finish(Step&& Compute) {
  const mpfr_exp_t OldEmin = mpfr_get_emin();
  const mpfr_exp_t OldEmax = mpfr_get_emax();
  mpfr_set_emin(ExtendedEmin);
  mpfr_set_emax(ExtendedEmax);
  mpfr_clear_flags();

  Number Result;
  int Ternary = Compute(Result.get());
  Ternary = mpfr_check_range(Result, Ternary, MPFR_RNDN);
  mpfr_subnormalize(Result, Ternary, MPFR_RNDN);
  const Extended Value = mpfr_get_ld(Result, MPFR_RNDN);

  const bool Overflow = mpfr_overflow_p();
  const bool Invalid = mpfr_nanflag_p();
  const bool Pole = mpfr_divby0_p();
  mpfr_set_emin(OldEmin);
  mpfr_set_emax(OldEmax);
  if (Invalid) std::feraiseexcept(FE_INVALID);
  if (Pole) std::feraiseexcept(FE_DIVBYZERO);
  if (Overflow) std::feraiseexcept(FE_OVERFLOW);
  return Value;
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Periodic = int (*)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);

Extended Apply(Unary Function, Extended X) {
  Number A(X, ExtendedBits);
  return Finish([&](mpfr_ptr R) { return Function(R, A, MPFR_RNDN); });
}

// Radians through the plain function; degrees and grads through the one that takes the full
// turn in the argument's unit (360 or 400) and reduces the argument exactly.
Extended ApplyAngle(Unary InRadians, Periodic InUnits, Extended X, TAngleUnit Unit) {
  if (Unit == TAngleUnit::Radians) return Apply(InRadians, X);
  const unsigned long Turn = Unit == TAngleUnit::Degrees ? 360 : 400;
  Number A(X, ExtendedBits);
  return Finish([&](mpfr_ptr R) { return InUnits(R, A, Turn, MPFR_RNDN); });
}

// The value Approximate (a function of Bits of working precision, wrong in at most its last
// LostBits bits) rounded correctly to 64 bits: the working precision grows until the rounding is
// certain. A result that is exactly an 80-bit value is recognised by IsExact, because no finite
// precision proves it otherwise.
template <typename Approximation, typename ExactTest>
Extended RoundedFromApproximation(mpfr_prec_t LostBits, Approximation&& Approximate, ExactTest&& IsExact) {
  for (mpfr_prec_t Bits = 128 + LostBits;; Bits *= 2) {
    Number Work(Bits);
    Approximate(Work.get(), Bits);
    if (!mpfr_regular_p(Work) || Bits >= 8192 ||
        mpfr_can_round(Work, Bits - LostBits, MPFR_RNDN, MPFR_RNDZ, ExtendedBits + 1))
      return Finish([&](mpfr_ptr R) { return mpfr_set(R, Work, MPFR_RNDN); });
    Number Candidate;
    mpfr_set(Candidate, Work, MPFR_RNDN);
    if (IsExact(Candidate.get()))
      return Finish([&](mpfr_ptr R) { return mpfr_set(R, Candidate, MPFR_RNDN); });
  }
}

bool IsIntegral(Extended Y) { return std::isfinite(Y) && std::nearbyint(Y) == Y; }

}  // namespace

namespace Rounded {

Extended Sin(Extended X, TAngleUnit Unit) { return ApplyAngle(mpfr_sin, mpfr_sinu, X, Unit); }
Extended Cos(Extended X, TAngleUnit Unit) { return ApplyAngle(mpfr_cos, mpfr_cosu, X, Unit); }
Extended Tan(Extended X, TAngleUnit Unit) { return ApplyAngle(mpfr_tan, mpfr_tanu, X, Unit); }
Extended ArcSin(Extended X, TAngleUnit Unit) { return ApplyAngle(mpfr_asin, mpfr_asinu, X, Unit); }
Extended ArcCos(Extended X, TAngleUnit Unit) { return ApplyAngle(mpfr_acos, mpfr_acosu, X, Unit); }
Extended ArcTan(Extended X, TAngleUnit Unit) { return ApplyAngle(mpfr_atan, mpfr_atanu, X, Unit); }

Extended Sinh(Extended X) { return Apply(mpfr_sinh, X); }
Extended Cosh(Extended X) { return Apply(mpfr_cosh, X); }
Extended Tanh(Extended X) { return Apply(mpfr_tanh, X); }
Extended ArSinh(Extended X) { return Apply(mpfr_asinh, X); }
Extended ArCosh(Extended X) { return Apply(mpfr_acosh, X); }
Extended ArTanh(Extended X) { return Apply(mpfr_atanh, X); }

Extended Ln(Extended X) { return Apply(mpfr_log, X); }
Extended Log10(Extended X) { return Apply(mpfr_log10, X); }
Extended Log2(Extended X) { return Apply(mpfr_log2, X); }
Extended Exp(Extended X) { return Apply(mpfr_exp, X); }
Extended Exp10(Extended X) { return Apply(mpfr_exp10, X); }
Extended Exp2(Extended X) { return Apply(mpfr_exp2, X); }
Extended Sqrt(Extended X) { return Apply(mpfr_sqrt, X); }
Extended Gamma(Extended X) { return Apply(mpfr_gamma, X); }
Extended LnGamma(Extended X) { return Apply(mpfr_lngamma, X); }

Extended Factorial(Extended X) {
  Number A(X, ExtendedBits);
  // Wide enough that X + 1 is exact for every X of interest; for a tinier X the factorial is
  // 1 - γX to far more places than the result keeps.
  Number Shifted(ExtendedBits * 4);
  mpfr_add_ui(Shifted, A, 1, MPFR_RNDN);
  return Finish([&](mpfr_ptr R) { return mpfr_gamma(R, Shifted, MPFR_RNDN); });
}

Extended Pow(Extended X, Extended Y) {
  Number A(X, ExtendedBits), B(Y, ExtendedBits);
  return Finish([&](mpfr_ptr R) { return mpfr_pow(R, A, B, MPFR_RNDN); });
}

Extended Root(Extended X, Extended Y) {
  Number A(X, ExtendedBits), B(Y, ExtendedBits);
  if (Y == 0 || std::isnan(X) || std::isnan(Y))
    return Finish([&](mpfr_ptr R) {
      mpfr_set_nan(R);
      return 0;
    });
  const bool Integral = IsIntegral(Y) && std::fabs(Y) <= static_cast<Extended>(ULONG_MAX);
  if (Integral && Y > 0) {
    const auto N = static_cast<unsigned long>(Y);
    return Finish([&](mpfr_ptr R) { return mpfr_rootn_ui(R, A, N, MPFR_RNDN); });
  }
  if (Integral) {
    // The reciprocal of the root: exactly rounded once through a wider root.
    const auto N = static_cast<unsigned long>(-Y);
    return RoundedFromApproximation(
        4,
        [&](mpfr_ptr Work, mpfr_prec_t) {
          mpfr_rootn_ui(Work, A, N, MPFR_RNDN);
          mpfr_ui_div(Work, 1, Work, MPFR_RNDN);
        },
        [&](mpfr_ptr Candidate) {
          // Candidate^-N == X, checked wide enough to be exact or to fail.
          Number Check(ExtendedBits * 4);
          return mpfr_pow_si(Check, Candidate, -static_cast<long>(std::min<unsigned long>(N, LONG_MAX)),
                             MPFR_RNDN) == 0 &&
                 mpfr_equal_p(Check, A);
        });
  }
  if (X < 0) {
    // A negative base has no real root of a non-integral degree.
    return Finish([&](mpfr_ptr R) {
      mpfr_set_nan(R);
      return 0;
    });
  }
  // 0, 1 and infinity stay what they are, whatever the rounding of 1/Y.
  if (X == 0 || X == 1 || std::isinf(X))
    return Finish([&](mpfr_ptr R) {
      Number Exponent;
      mpfr_ui_div(Exponent, 1, B, MPFR_RNDN);
      return mpfr_pow(R, A, Exponent, MPFR_RNDN);
    });
  // An error e in the exponent 1/Y grows into a relative error of about e·ln(X)/Y in the result.
  const Extended Growth = std::fabs(std::log(X) / Y);
  const mpfr_prec_t LostBits = 4 + (Growth > 1 ? std::ilogb(Growth) + 1 : 0);
  return RoundedFromApproximation(
      LostBits,
      [&](mpfr_ptr Work, mpfr_prec_t Bits) {
        Number Exponent(Bits);
        mpfr_ui_div(Exponent, 1, B, MPFR_RNDN);
        mpfr_pow(Work, A, Exponent, MPFR_RNDN);
      },
      [&](mpfr_ptr Candidate) {
        Number Check(ExtendedBits * 8);
        return mpfr_pow(Check, Candidate, B, MPFR_RNDN) == 0 && mpfr_equal_p(Check, A);
      });
}

Extended Pi() {
  return Finish([](mpfr_ptr R) { return mpfr_const_pi(R, MPFR_RNDN); });
}

Extended E() { return Exp(1); }

Extended Catalan() {
  return Finish([](mpfr_ptr R) { return mpfr_const_catalan(R, MPFR_RNDN); });
}

}  // namespace Rounded
