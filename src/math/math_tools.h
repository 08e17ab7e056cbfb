#pragma once

#include <cstdint>

#include "foundation/extended.h"

// Elementary functions with domain checks. Domain errors raise EQorMathError with a text of
// the math message table in DefaultLanguage; arithmetic faults are left to the caller.

// Halves round away from zero.
Extended RoundToDecimals(Extended X, int32_t Places);
// Floor and ceiling that forgive the last bits of rounding noise; outside the 64-bit range
// they raise the invalid-operation fault.
int64_t TolerantFloor(Extended X);
int64_t TolerantFloor(double X);
int64_t TolerantCeil(Extended X);
int64_t TolerantCeil(double X);
double SafeLog10(double X, double Epsilon);
double RadToDeg(double X);
double DegToRad(double X);
double GradToRad(double X);
double RadToGrad(double X);
double GradToDeg(double X);
double DegToGrad(double X);
