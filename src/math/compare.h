#pragma once

#include <cstdint>

#include "foundation/extended.h"

struct FormatSettings;

// Magnitudes below these count as zero.
inline constexpr Extended ExtZeroThreshold = 5E-3240L;
inline constexpr double DblZeroThreshold = 5E-250;

// Tolerant comparisons. Each has an extended and a double overload; pass the epsilon with the
// matching type (1E-17L for extended values, 1E-13 for doubles).
bool isZero(Extended x, Extended epsilon);
bool isZero(double x, double epsilon);
bool isPositive(Extended x, Extended epsilon);
bool isPositive(double x, double epsilon);
Extended compareTolerance(Extended a, Extended b, Extended epsilon);
double compareTolerance(double a, double b, double epsilon);
bool isSame(Extended a, Extended b, Extended epsilon, bool strict);
bool isSame(double a, double b, double epsilon, bool strict);
bool isDifferent(Extended a, Extended b, Extended epsilon, bool strict);
bool isDifferent(double a, double b, double epsilon, bool strict);
bool isGreater(Extended a, Extended b, Extended epsilon);
bool isGreater(double a, double b, double epsilon);
bool isLess(Extended a, Extended b, Extended epsilon);
bool isLess(double a, double b, double epsilon);
Extended minOf(Extended a, Extended b);
double minOf(double a, double b);

// Date-time values count days from 30 December 1899, the time of day as fraction.
bool datesDiffer(double a, double b);
// Precision 0 compares hours and minutes, 1 also seconds, anything else also milliseconds.
bool timesDiffer(int precision, double a, double b);
bool sameFormatSettings(const FormatSettings& p, const FormatSettings& q);
