#pragma once

#include <QString>

#include "foundation/extended.h"

class FloatFormatter;

// The time between a start and an end, shared by the time-between dialog and the command line.

// What is compared: the two dates, the two times of day, or dates with their times.
enum BetweenCompare : int { bcDate, bcTime, bcDateTime };
enum BetweenUnit : int { buDays, buHours, buMinutes, buSeconds };

struct TimeBetweenInput {
  BetweenCompare compare = bcDate;
  BetweenUnit unit = buDays;
  // Dates are whole date-time numbers, times fractions of a day, as the date and time fields
  // hold them. A date that could not be read is 0 (30 December 1899).
  double fromDate = 0;
  double fromTime = 0;
  double toDate = 0;
  double toTime = 0;
};

struct TimeBetweenResult {
  Extended value = 0;  // signed: an end before the start gives a negative difference
  QString unitText;    // "Days", "Hours", "Minutes" or "Seconds"
  QString text;        // Value written by the display formatter
};

// End minus start in the unit, without rounding. Times do not wrap past midnight: 18:00 to
// 06:00 is -12 hours.
Extended timeBetween(const TimeBetweenInput& Input);
// The difference with its unit's name and its text as the display formatter writes it.
TimeBetweenResult computeTimeBetween(const TimeBetweenInput& Input, const FloatFormatter& display);

// The captions of the choices: "Date", "Time", "Date / Time"; "Days", "Hours", "Minutes",
// "Seconds".
QString betweenCompareText(BetweenCompare compare);
QString betweenUnitText(BetweenUnit unit);
