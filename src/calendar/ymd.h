#pragma once

#include <QString>
#include <cstdint>

#include "calendar_globals.h"
#include "foundation/format_settings.h"

// Day arithmetic of the Gregorian and the proleptic Julian calendars. Years count
// astronomically: 1 BC is year 0.

bool IsGregorianLeapYear(int32_t Year);
bool IsJulianLeapYear(int32_t Year);
// Days in the month, 0 for a month outside 1..12.
int32_t DaysInMonth(int32_t Year, int32_t Month, TQorCalendarType Calendar = qorGregorian);
// Month 1..12 and day 1..length of the month; the year is not limited.
bool ValidDate(int32_t Year, int32_t Month, int32_t Day);
bool ValidJulianDate(int32_t Year, int32_t Month, int32_t Day);

int32_t GregorianToFixed(int32_t Year, int32_t Month, int32_t Day);
// The date with its day of week.
TQorYMD FixedToGregorian(int32_t Fixed);
int32_t JulianToFixed(int32_t Year, int32_t Month, int32_t Day);
TQorYMD FixedToJulian(int32_t Fixed);
TQorYMD GregorianToJulian(const TQorYMD& Date);
TQorYMD JulianToGregorian(const TQorYMD& Date);
// 1 = Sunday ... 7 = Saturday; fixed day 1 is a Monday.
int32_t DayOfWeekOfFixed(int32_t Fixed);

// Date-time numbers of whole days. EncodeDate raises EQorError "Invalid Date" for a date that is
// not valid or lies outside years 1 to 9999; TryEncodeDate reports it and leaves 0.
bool TryEncodeDate(int32_t Year, int32_t Month, int32_t Day, double& Date);
double EncodeDate(int32_t Year, int32_t Month, int32_t Day);
// The date of the whole part of a date-time number (rounded down); raises EQorError
// "Invalid Date" outside years 1 to 9999.
TQorYMD DecodeDate(double DateTime);

// Today's date from the calendar clock, and its neighbours, as whole date-time numbers.
double TodayDate();
double YesterdayDate();
double TomorrowDate();
// Today's date with its day of week.
TQorYMD TodayYMD();

// Completes a year written with one or two digits by the rule; years outside 0..99 come back
// unchanged. yiCutOff keeps the result in the hundred years that begin TwoDigitYearCenturyWindow
// years before the current year (a window of 0 keeps the current century).
int32_t CompleteTwoDigitYear(int32_t Year, const TFormatSettings& Settings, TQorYearImplied YearImplied);
// The order of day, month and year in a date pattern: the first d, m, y or e outside quoted text
// decides.
TQorDateOrder DateOrderOf(const QString& Format);
