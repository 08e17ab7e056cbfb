#pragma once

#include "foundation/extended.h"

// Correctly rounded functions of the 80-bit type: each result is the exact mathematical value of
// its 80-bit arguments rounded once to the nearest 80-bit value (ties to even), subnormal results
// and the overflow threshold included. Angles in degrees and grads are reduced exactly, so
// Sin(180, Degrees) is 0 and Tan(45, Degrees) is 1.
//
// Nothing here raises: a result beyond the 80-bit range, a pole and an argument outside the
// domain set the floating-point overflow, division-by-zero and invalid-operation flags as the
// hardware would (and return infinity or NaN), so that CheckFloat reports them. Domain checks with
// texts of their own stay with the callers.

enum class TAngleUnit { Radians, Degrees, Grads };

namespace Rounded {

Extended Sin(Extended X, TAngleUnit Unit = TAngleUnit::Radians);
Extended Cos(Extended X, TAngleUnit Unit = TAngleUnit::Radians);
Extended Tan(Extended X, TAngleUnit Unit = TAngleUnit::Radians);
// The principal values, in the unit asked for.
Extended ArcSin(Extended X, TAngleUnit Unit = TAngleUnit::Radians);
Extended ArcCos(Extended X, TAngleUnit Unit = TAngleUnit::Radians);
Extended ArcTan(Extended X, TAngleUnit Unit = TAngleUnit::Radians);

Extended Sinh(Extended X);
Extended Cosh(Extended X);
Extended Tanh(Extended X);
Extended ArSinh(Extended X);
Extended ArCosh(Extended X);
Extended ArTanh(Extended X);

Extended Ln(Extended X);
Extended Log10(Extended X);
Extended Log2(Extended X);
Extended Exp(Extended X);
Extended Exp10(Extended X);
Extended Exp2(Extended X);

// X to the power Y. A negative X needs an integral Y (anything else is invalid); 0 to a negative
// power is a pole.
Extended Pow(Extended X, Extended Y);
// The Y-th root of X, X^(1/Y) with 1/Y exact: an odd integral Y takes the real root of a negative
// X (Root(-8, 3) is -2).
Extended Root(Extended X, Extended Y);
Extended Sqrt(Extended X);

// Gamma: poles at 0 and the negative integers. LnGamma is ln Γ(X), invalid where Γ(X) < 0.
Extended Gamma(Extended X);
Extended LnGamma(Extended X);
// X! = Γ(X + 1), with X + 1 formed exactly rather than rounded first.
Extended Factorial(Extended X);

// The constants, correctly rounded.
Extended Pi();
Extended E();
Extended Catalan();

}  // namespace Rounded
