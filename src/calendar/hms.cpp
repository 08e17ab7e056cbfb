/*
 * Converts between clock parts and fractions of a day, and reads the calendar clock. Encoding
 * checks the parts first, then divides the total milliseconds by MSecsPerDay. Decoding does the
 * reverse: it rounds the fraction to whole milliseconds and splits it back into hours, minutes,
 * seconds and milliseconds.
 */
#include "hms.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/resources_globals.h"
#include "ymd.h"

bool validTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
         millisecond >= 0 && millisecond <= 999;
}

bool tryEncodeTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond, double& time) {
  time = 0;
  if (!validTime(hour, minute, second, millisecond)) return false;
  // The largest valid time, 23:59:59.999, is 86,399,999 ms, which still fits in int32. For
  // example, 6:00:00.000 is 21,600,000 ms, a quarter of a day.
  time = (((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / MSecsPerDay;
  return true;
}

double encodeTime(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
  double time;
  if (!tryEncodeTime(hour, minute, second, millisecond, time)) throw Error(getGlobalStr(egtInvalidTime));
  return time;
}

HMS decodeTime(double dateTime) {
  if (!std::isfinite(dateTime)) return HMS();
  double whole;
  const double fraction = std::fabs(std::modf(dateTime, &whole));
  // The modulo folds a fraction that rounds to a full day back to 0. For example, 0.9999999999
  // rounds to 86,400,000 ms and becomes 0.
  auto ms = static_cast<int64_t>(std::llround(fraction * MSecsPerDay)) % static_cast<int64_t>(MSecsPerDay);
  const auto millisecond = static_cast<int32_t>(ms % 1000);
  ms /= 1000;
  const auto second = static_cast<int32_t>(ms % 60);
  ms /= 60;
  return HMS(static_cast<int32_t>(ms / 60), static_cast<int32_t>(ms % 60), second, millisecond);
}

double timeOfDay(double dateTime) {
  if (!std::isfinite(dateTime)) return 0;
  const double fraction = dateTime - std::floor(dateTime);
  // For a tiny negative value such as -1e-20, the subtraction rounds to exactly 1.0, so that case
  // is folded to 0.
  return fraction >= 1 ? 0 : fraction;
}

double nowDateTime() {
  const QDateTime now = calendarNow();
  const QDate date = now.date();
  // The clock's date becomes a fixed day, shifted by DateDelta to the date-time scale, and the
  // milliseconds since midnight are added as the fraction.
  return gregorianToFixed(date.year(), date.month(), date.day()) - DateDelta +
         now.time().msecsSinceStartOfDay() / MSecsPerDay;
}

double nowTime() { return calendarNow().time().msecsSinceStartOfDay() / MSecsPerDay; }
