#pragma once

#include <cstdint>

#include "foundation/extended.h"

struct TFormatSettings;

// Magnitudes below these count as zero.
inline constexpr Extended ExtZeroThreshold = 5E-3240L;
inline constexpr double DblZeroThreshold = 5E-250;

// Tolerant comparisons. Each has an extended and a double overload; pass the epsilon with the
// matching type (1E-17L for extended values, 1E-13 for doubles).
bool IsZero(Extended X, Extended Epsilon);
bool IsZero(double X, double Epsilon);
bool IsPositive(Extended X, Extended Epsilon);
bool IsPositive(double X, double Epsilon);
Extended CompareTolerance(Extended A, Extended B, Extended Epsilon);
double CompareTolerance(double A, double B, double Epsilon);
bool IsSame(Extended A, Extended B, Extended Epsilon, bool Strict);
bool IsSame(double A, double B, double Epsilon, bool Strict);
bool IsDifferent(Extended A, Extended B, Extended Epsilon, bool Strict);
bool IsDifferent(double A, double B, double Epsilon, bool Strict);
bool IsGreater(Extended A, Extended B, Extended Epsilon);
bool IsGreater(double A, double B, double Epsilon);
bool IsLess(Extended A, Extended B, Extended Epsilon);
bool IsLess(double A, double B, double Epsilon);
Extended MinOf(Extended A, Extended B);
double MinOf(double A, double B);

// Date-time values count days from 30 December 1899, the time of day as fraction.
bool DatesDiffer(double A, double B);
// Precision 0 compares hours and minutes, 1 also seconds, anything else also milliseconds.
bool TimesDiffer(int Precision, double A, double B);
bool SameFormatSettings(const TFormatSettings& P, const TFormatSettings& Q);
