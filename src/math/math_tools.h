#pragma once

#include <cstdint>

#include "foundation/extended.h"

// Elementary functions with domain checks. Domain errors raise MathError with a text of
// the math message table in DefaultLanguage; arithmetic faults are left to the caller.

// Halves round away from zero.
Extended roundToDecimals(Extended x, int32_t places);
// Floor and ceiling that forgive the last bits of rounding noise; outside the 64-bit range
// they raise the invalid-operation fault.
int64_t tolerantFloor(Extended x);
int64_t tolerantFloor(double x);
int64_t tolerantCeil(Extended x);
int64_t tolerantCeil(double x);
double safeLog10(double x, double epsilon);
double radToDeg(double x);
double degToRad(double x);
double gradToRad(double x);
double radToGrad(double x);
double gradToDeg(double x);
double degToGrad(double x);
