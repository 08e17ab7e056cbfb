#include "compare.h"

#include <cmath>

#include "foundation/format_settings.h"

namespace {

constexpr Extended Ln10 = 2.30258509299404568401799145468436421L;
// The nearest extended value to one tenth: against an exact zero the tolerance is a tenth of
// the other value, so any non-zero value is clearly greater or smaller than zero.
constexpr Extended OneTenth = 0.1L;

// Below these decimal exponents a value counts as equal to an exact zero.
constexpr Extended ExtZeroExponent = -17.0L;
constexpr Extended DblZeroExponent = -13.0L;

bool negligibleBesideZero(Extended v, Extended exponent) { return std::log(std::fabs(v)) / Ln10 < exponent; }

Extended tolerance(Extended a, Extended b, Extended epsilon) {
  if (a == 0) return b == 0 ? std::fabs(epsilon) : std::fabs(b) * OneTenth;
  if (b == 0) return std::fabs(a) * OneTenth;
  return minOf(std::fabs(a), std::fabs(b)) * std::fabs(epsilon);
}

template <typename T>
bool sameValue(T a, T b, T epsilon, bool strict, Extended zeroExponent) {
  const bool aZero = a == 0;
  const bool bZero = b == 0;
  if (aZero && bZero) return true;
  if (aZero || bZero) {
    if (strict) return false;
    return negligibleBesideZero(aZero ? b : a, zeroExponent);
  }
  return std::fabs(a - b) <= compareTolerance(a, b, epsilon);
}

// One decoded date-time value; Day counts from 30 December 1899.
struct Decoded {
  int64_t year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int mSec = 0;
};

constexpr int64_t MSecsPerDay = 86400000;
// Days from 1 March of year 0 (proleptic Gregorian) to 30 December 1899.
constexpr int64_t DayZeroFromMarchYear0 = 693899;
// Far beyond any calendar date and still safe for the 64-bit day arithmetic below.
constexpr double DayLimit = 1E15;

// Proleptic Gregorian calendar from a day count, counting 400-year eras from 1 March of year 0
// so that the leap day falls at the end of each computed year.
void civilFromDays(int64_t days, Decoded& d) {
  const int64_t z = days + DayZeroFromMarchYear0;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  d.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  d.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  d.year = yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0);
}

// The whole part is the day (truncated toward zero, as the value is written); the time of day
// is the absolute fraction, so -1.25 is 29 December 1899, 06:00.
bool decode(double value, Decoded& d) {
  if (!std::isfinite(value) || std::fabs(value) >= DayLimit) return false;
  const double whole = std::trunc(value);
  int64_t mSecs = std::llround(std::fabs(static_cast<Extended>(value) - whole) * MSecsPerDay);
  // A fraction a hair below one day reads as the following midnight, not as 24:00.
  if (mSecs >= MSecsPerDay) mSecs -= MSecsPerDay;
  civilFromDays(static_cast<int64_t>(whole), d);
  d.hour = static_cast<int>(mSecs / 3600000);
  d.minute = static_cast<int>(mSecs / 60000 % 60);
  d.second = static_cast<int>(mSecs / 1000 % 60);
  d.mSec = static_cast<int>(mSecs % 1000);
  return true;
}

}  // namespace

bool isZero(Extended x, Extended epsilon) {
  if (epsilon != 0) return std::fabs(x) < std::fabs(epsilon);
  return std::fabs(x) < ExtZeroThreshold;
}

bool isZero(double x, double epsilon) {
  if (epsilon != 0) return std::fabs(x) < std::fabs(epsilon);
  return std::fabs(x) < DblZeroThreshold;
}

bool isPositive(Extended x, Extended epsilon) { return x >= std::fabs(epsilon); }
bool isPositive(double x, double epsilon) { return x >= std::fabs(epsilon); }

Extended compareTolerance(Extended a, Extended b, Extended epsilon) { return tolerance(a, b, epsilon); }

double compareTolerance(double a, double b, double epsilon) {
  return static_cast<double>(tolerance(a, b, epsilon));
}

bool isSame(Extended a, Extended b, Extended epsilon, bool strict) {
  return sameValue(a, b, epsilon, strict, ExtZeroExponent);
}

bool isSame(double a, double b, double epsilon, bool strict) {
  return sameValue(a, b, epsilon, strict, DblZeroExponent);
}

bool isDifferent(Extended a, Extended b, Extended epsilon, bool strict) {
  return !isSame(a, b, epsilon, strict);
}
bool isDifferent(double a, double b, double epsilon, bool strict) { return !isSame(a, b, epsilon, strict); }

bool isGreater(Extended a, Extended b, Extended epsilon) { return a - b > compareTolerance(a, b, epsilon); }
bool isGreater(double a, double b, double epsilon) { return a - b > compareTolerance(a, b, epsilon); }
bool isLess(Extended a, Extended b, Extended epsilon) { return a - b < -compareTolerance(a, b, epsilon); }
bool isLess(double a, double b, double epsilon) { return a - b < -compareTolerance(a, b, epsilon); }

Extended minOf(Extended a, Extended b) { return a < b ? a : b; }
double minOf(double a, double b) { return a < b ? a : b; }

bool datesDiffer(double a, double b) {
  Decoded p, q;
  // Values no calendar can hold differ exactly when their day numbers do.
  if (!decode(a, p) || !decode(b, q)) return !(std::trunc(a) == std::trunc(b));
  return p.year != q.year || p.month != q.month || p.day != q.day;
}

bool timesDiffer(int precision, double a, double b) {
  Decoded p, q;
  if (!decode(a, p) || !decode(b, q)) return !(a == b);
  if (p.hour != q.hour || p.minute != q.minute) return true;
  if (precision == 0) return false;
  if (p.second != q.second) return true;
  if (precision == 1) return false;
  return p.mSec != q.mSec;
}

bool sameFormatSettings(const FormatSettings& p, const FormatSettings& q) {
  return p.currencyString == q.currencyString && p.currencyFormat == q.currencyFormat &&
         p.currencyDecimals == q.currencyDecimals && p.dateSeparator == q.dateSeparator &&
         p.timeSeparator == q.timeSeparator && p.listSeparator == q.listSeparator &&
         p.shortDateFormat == q.shortDateFormat && p.longDateFormat == q.longDateFormat &&
         p.timeAMString == q.timeAMString && p.timePMString == q.timePMString &&
         p.shortTimeFormat == q.shortTimeFormat && p.longTimeFormat == q.longTimeFormat &&
         p.thousandSeparator == q.thousandSeparator && p.decimalSeparator == q.decimalSeparator &&
         p.twoDigitYearCenturyWindow == q.twoDigitYearCenturyWindow && p.negCurrFormat == q.negCurrFormat &&
         p.shortMonthNames == q.shortMonthNames && p.longMonthNames == q.longMonthNames &&
         p.shortDayNames == q.shortDayNames && p.longDayNames == q.longDayNames;
}
