#pragma once

#include <cstdint>

#include "foundation/extended.h"

// Elementary functions with domain checks. Domain errors raise EQorMathError with a text of
// the math message table in DefaultLanguage; arithmetic faults are left to the caller.

inline constexpr Extended PiExt = 3.14159265358979323846264338327950288L;
inline constexpr Extended HalfPiExt = 1.57079632679489661923132169163975144L;

// Halves round away from zero.
Extended RoundToDecimals(Extended X, int32_t Places);
// Floor and ceiling that forgive the last bits of rounding noise; outside the 64-bit range
// they raise the invalid-operation fault.
int64_t TolerantFloor(Extended X);
int64_t TolerantFloor(double X);
int64_t TolerantCeil(Extended X);
int64_t TolerantCeil(double X);
int32_t FloorDiv(int32_t A, int32_t B);
Extended SafeLog2(Extended X, Extended Epsilon);
Extended SafeLog10(Extended X, Extended Epsilon);
double SafeLog10(double X, double Epsilon);
Extended IntPower(Extended Base, int32_t N);
double IntPower(double Base, int32_t N);
Extended XtoY(Extended X, Extended Y);
double XtoY(double X, double Y);
Extended TwoToY(Extended Y);
double RadToDeg(double X);
double DegToRad(double X);
double GradToRad(double X);
double RadToGrad(double X);
double GradToDeg(double X);
double DegToGrad(double X);
Extended SafeTan(Extended X);
double ArcTan2(double Y, double X);
Extended SafeArcSin(Extended X);
Extended SafeArcCos(Extended X);
int32_t GCD(int32_t A, int32_t B);
// Reduces in place; the sign stays with the numerator.
void ReduceFraction(int32_t& Num, uint32_t& Den);
bool BitIsSet(uint32_t Set, int Bit);
uint32_t SetBit(uint32_t Set, int Bit);
uint32_t ClearBit(uint32_t Set, int Bit);
