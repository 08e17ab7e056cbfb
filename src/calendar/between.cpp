/*
 * Turns two dates, two times or two date-times into a signed difference in days, hours, minutes or
 * seconds, and pairs that number with its unit's caption and its display text. computeTimeBetween
 * gets the value from timeBetween, the caption from betweenUnitText and the text from the
 * formatter.
 */
#include "between.h"

#include "format/formatters.h"

Extended timeBetween(const TimeBetweenInput& Input) {
  double start = 0;
  double end = 0;
  switch (Input.compare) {
    case bcDate:
      start = Input.fromDate;
      end = Input.toDate;
      break;
    case bcTime:
      start = Input.fromTime;
      end = Input.toTime;
      break;
    case bcDateTime:
      // The sums are date-time numbers, so they are held as doubles like any other.
      start = Input.fromDate + Input.fromTime;
      end = Input.toDate + Input.toTime;
      break;
  }
  // Every unit comes from the day difference by multiplying in Extended: 1.5 days gives 36 hours,
  // 2160 minutes and 129600 seconds.
  const Extended days = static_cast<Extended>(end) - static_cast<Extended>(start);
  const Extended hours = days * 24;
  const Extended minutes = hours * 60;
  switch (Input.unit) {
    case buDays: return days;
    case buHours: return hours;
    case buMinutes: return minutes;
    case buSeconds: return minutes * 60;
  }
  // Reached only for a unit value outside the enum, which falls back to days.
  return days;
}

TimeBetweenResult computeTimeBetween(const TimeBetweenInput& Input, const FloatFormatter& display) {
  TimeBetweenResult result;
  result.value = timeBetween(Input);
  result.unitText = betweenUnitText(Input.unit);
  result.text = display.extendedToStr(result.value);
  return result;
}

QString betweenCompareText(BetweenCompare compare) {
  switch (compare) {
    case bcDate: return QStringLiteral("Date");
    case bcTime: return QStringLiteral("Time");
    case bcDateTime: return QStringLiteral("Date / Time");
  }
  return QString();
}

QString betweenUnitText(BetweenUnit unit) {
  switch (unit) {
    case buDays: return QStringLiteral("Days");
    case buHours: return QStringLiteral("Hours");
    case buMinutes: return QStringLiteral("Minutes");
    case buSeconds: return QStringLiteral("Seconds");
  }
  return QString();
}
