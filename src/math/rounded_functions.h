#pragma once

#include "foundation/extended.h"

// Correctly rounded functions of the 80-bit type: each result is the exact mathematical value of
// its 80-bit arguments rounded once to the nearest 80-bit value (ties to even), subnormal results
// and the overflow threshold included. Angles in degrees and grads are reduced exactly, so
// Sin(180, Degrees) is 0 and Tan(45, Degrees) is 1.
//
// Nothing here raises: a result beyond the 80-bit range, a pole and an argument outside the
// domain set the floating-point overflow, division-by-zero and invalid-operation flags as the
// hardware would (and return infinity or naN), so that checkFloat reports them. Domain checks with
// texts of their own stay with the callers.

enum class AngleUnit { Radians, Degrees, Grads };

namespace rounded {

Extended sin(Extended x, AngleUnit unit = AngleUnit::Radians);
Extended cos(Extended x, AngleUnit unit = AngleUnit::Radians);
Extended tan(Extended x, AngleUnit unit = AngleUnit::Radians);
// The principal values, in the unit asked for.
Extended arcSin(Extended x, AngleUnit unit = AngleUnit::Radians);
Extended arcCos(Extended x, AngleUnit unit = AngleUnit::Radians);
Extended arcTan(Extended x, AngleUnit unit = AngleUnit::Radians);

Extended sinh(Extended x);
Extended cosh(Extended x);
Extended tanh(Extended x);
Extended arSinh(Extended x);
Extended arCosh(Extended x);
Extended arTanh(Extended x);

Extended ln(Extended x);
Extended log10(Extended x);
Extended log2(Extended x);
Extended exp(Extended x);
Extended exp10(Extended x);
Extended exp2(Extended x);

// X to the power Y. A negative X needs an integral Y (anything else is invalid); 0 to a negative
// power is a pole.
Extended pow(Extended x, Extended y);
// The Y-th root of X, X^(1/Y) with 1/Y exact: an odd integral Y takes the real root of a negative
// X (Root(-8, 3) is -2).
Extended root(Extended x, Extended y);
Extended sqrt(Extended x);

// Gamma: poles at 0 and the negative integers. lnGamma is ln Γ(X), invalid where Γ(X) < 0.
Extended gamma(Extended x);
Extended lnGamma(Extended x);
// X! = Γ(X + 1), with X + 1 formed exactly rather than rounded first.
Extended factorial(Extended x);

// The constants, correctly rounded.
Extended pi();
Extended e();
Extended catalan();

}  // namespace rounded
