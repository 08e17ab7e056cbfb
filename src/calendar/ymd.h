#pragma once

#include <QString>
#include <cstdint>

#include "calendar_globals.h"
#include "foundation/format_settings.h"

// Day arithmetic of the Gregorian and the proleptic Julian calendars. Years count
// astronomically: 1 BC is year 0.

bool isGregorianLeapYear(int32_t year);
bool isJulianLeapYear(int32_t year);
// Days in the month, 0 for a month outside 1..12.
int32_t daysInMonth(int32_t year, int32_t month, CalendarType calendar = qorGregorian);
// Month 1..12 and day 1..length of the month; the year is not limited.
bool validDate(int32_t year, int32_t month, int32_t day);
bool validJulianDate(int32_t year, int32_t month, int32_t day);

int32_t gregorianToFixed(int32_t year, int32_t month, int32_t day);
// The date with its day of week.
YMD fixedToGregorian(int32_t fixed);
int32_t julianToFixed(int32_t year, int32_t month, int32_t day);
YMD fixedToJulian(int32_t fixed);
YMD gregorianToJulian(const YMD& date);
YMD julianToGregorian(const YMD& date);
// 1 = Sunday ... 7 = Saturday; fixed day 1 is a Monday.
int32_t dayOfWeekOfFixed(int32_t fixed);

// Date-time numbers of whole days. encodeDate raises Error "Invalid Date" for a date that is
// not valid or lies outside years 1 to 9999; tryEncodeDate reports it and leaves 0.
bool tryEncodeDate(int32_t year, int32_t month, int32_t day, double& date);
double encodeDate(int32_t year, int32_t month, int32_t day);
// The date of the whole part of a date-time number (rounded down); raises Error
// "Invalid Date" outside years 1 to 9999.
YMD decodeDate(double dateTime);

// Today's date from the calendar clock, and its neighbours, as whole date-time numbers.
double todayDate();
double yesterdayDate();
double tomorrowDate();
// Today's date with its day of week.
YMD todayYMD();

// Completes a year written with one or two digits by the rule; years outside 0..99 come back
// unchanged. yiCutOff keeps the result in the hundred years that begin twoDigitYearCenturyWindow
// years before the current year (a window of 0 keeps the current century).
int32_t completeTwoDigitYear(int32_t year, const FormatSettings& settings, YearImplied yearImplied);
// The order of day, month and year in a date pattern: the first d, m, y or e outside quoted text
// decides.
DateOrder dateOrderOf(const QString& format);
