#pragma once

#include <cstdint>

#include "calendar_globals.h"

// Times of day as fractions of a day.

// Hour 0..23, minute and second 0..59, millisecond 0..999.
bool validTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond);
bool tryEncodeTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond, double& time);
// Raises Error "Invalid Time" for parts out of range.
double encodeTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond);
// The time of day of a date-time number, to the nearest millisecond. The fraction is taken from
// the magnitude, as date-time numbers before day 0 keep a positive time of day; a value that
// rounds up to the next midnight gives 0:00:00.000.
HMS decodeTime(double dateTime);
// The time of day of a moment on the day count that runs on through midnight: 1.25 and -0.75
// are both 6:00.
double timeOfDay(double dateTime);

// The calendar clock's current moment as a date-time number, and its time of day.
double nowDateTime();
double nowTime();
