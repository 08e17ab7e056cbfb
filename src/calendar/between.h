#pragma once

#include <QString>

#include "foundation/extended.h"

class TQorFloatFormatter;

// The time between a start and an end, shared by the time-between dialog and the command line.

// What is compared: the two dates, the two times of day, or dates with their times.
enum TQorBetweenCompare : int { bcDate, bcTime, bcDateTime };
enum TQorBetweenUnit : int { buDays, buHours, buMinutes, buSeconds };

struct TQorTimeBetweenInput {
  TQorBetweenCompare Compare = bcDate;
  TQorBetweenUnit Unit = buDays;
  // Dates are whole date-time numbers, times fractions of a day, as the date and time fields
  // hold them. A date that could not be read is 0 (30 December 1899).
  double FromDate = 0;
  double FromTime = 0;
  double ToDate = 0;
  double ToTime = 0;
};

struct TQorTimeBetweenResult {
  Extended Value = 0;  // signed: an end before the start gives a negative difference
  QString UnitText;    // "Days", "Hours", "Minutes" or "Seconds"
  QString Text;        // Value written by the display formatter
};

// End minus start in the unit, without rounding. Times do not wrap past midnight: 18:00 to
// 06:00 is -12 hours.
Extended TimeBetween(const TQorTimeBetweenInput& Input);
// The difference with its unit's name and its text as the display formatter writes it.
TQorTimeBetweenResult ComputeTimeBetween(const TQorTimeBetweenInput& Input,
                                         const TQorFloatFormatter& Display);

// The captions of the choices: "Date", "Time", "Date / Time"; "Days", "Hours", "Minutes",
// "Seconds".
QString BetweenCompareText(TQorBetweenCompare Compare);
QString BetweenUnitText(TQorBetweenUnit Unit);
