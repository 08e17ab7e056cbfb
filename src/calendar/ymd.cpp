/*
 * Converts dates between Gregorian or Julian year-month-day and a fixed day count, and between
 * that count and date-time numbers, which are offset by DateDelta. Both calendars use one
 * closed-form year formula computed in 64 bits. Each reverse conversion first finds the year, then
 * passes it to monthAndDay together with the matching forward formula to get the month and day. It
 * also completes two-digit years against the clock's current year, and finds the field order of a
 * date pattern.
 */
#include "ymd.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/resources_globals.h"

namespace {

// The epochs of the two calendars' day counts: Gregorian 1 January 1 is fixed day 1, Julian
// 1 January 1 is fixed day -1.
constexpr int64_t GregorianEpoch = 1;
constexpr int64_t JulianEpoch = -1;

// Floor division on 64 bits, so that the intermediate products of the formulas cannot overflow
// for any 32-bit day number. The divisors are constants and never zero.
int64_t floorDiv64(int64_t a, int64_t b) {
  const int64_t q = a / b;
  // Truncating division is stepped down by one when there is a remainder and the signs differ. For
  // example, -1/4 truncates to 0 and becomes -1.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The March correction of the month formula: 0 for January and February, else -1 in a leap
// year and -2 otherwise.
int64_t monthCorrection(int32_t month, bool leap) {
  if (month <= 2) return 0;
  return leap ? -1 : -2;
}

int64_t gregorianFixed64(int64_t year, int32_t month, int32_t day) {
  const bool leap = isGregorianLeapYear(static_cast<int32_t>(year));
  // The sum is: days of the earlier years, plus their leap days, plus the days of the earlier
  // months as if February had 30 days, plus the correction and the day. For 1 March,
  // (367*3-362)/12 is 61, and the correction of -2 gives 59. For 1 January 1, the sum comes to 1.
  return 365 * year - 366 + GregorianEpoch + floorDiv64(year - 1, 4) - floorDiv64(year - 1, 100) +
         floorDiv64(year - 1, 400) + floorDiv64(367 * int64_t{month} - 362, 12) +
         monthCorrection(month, leap) + day;
}

int64_t julianFixed64(int64_t year, int32_t month, int32_t day) {
  const bool leap = isJulianLeapYear(static_cast<int32_t>(year));
  // There is no century rule here. Julian 1 January 1 comes to 365-366-1+1, which is -1, matching
  // JulianEpoch.
  return 365 * year - 366 + JulianEpoch + floorDiv64(year - 1, 4) +
         floorDiv64(367 * int64_t{month} - 362, 12) + monthCorrection(month, leap) + day;
}

// Month and day of a fixed day in a known year, shared by both calendars.
template <typename ToFixed>
YMD monthAndDay(int64_t fixed, int64_t year, bool leap, ToFixed&& fix) {
  const int64_t priorDays = fixed - fix(year, 1, 1);
  // After February the count is raised by 2 (or 1 in a leap year) so that every month behaves as
  // if February had 30 days, mirroring monthCorrection.
  const int64_t correction = fixed < fix(year, 3, 1) ? 0 : (leap ? 1 : 2);
  // For 1 March in a common year, priorDays 59 plus 2 gives 61, and (732+373)/367 is 3. For 31
  // January, (360+373)/367 is 1.
  const auto month = static_cast<int32_t>(floorDiv64(12 * (priorDays + correction) + 373, 367));
  const auto day = static_cast<int32_t>(fixed - fix(year, month, 1) + 1);
  YMD result(static_cast<int32_t>(year), month, day);
  result.setDayOfWeek(dayOfWeekOfFixed(static_cast<int32_t>(fixed)));
  return result;
}

[[noreturn]] void raiseInvalidDate() { throw Error(getGlobalStr(egtInvalidDate)); }

int32_t currentYear() { return calendarNow().date().year(); }

}  // namespace

// The % operator gives 0 for negative multiples too, so astronomical years such as 0 and -4 are
// leap years.
bool isGregorianLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool isJulianLeapYear(int32_t year) { return year % 4 == 0; }

int32_t daysInMonth(int32_t year, int32_t month, CalendarType calendar) {
  static constexpr int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month != 2) return days[month - 1];
  // Any calendar other than qorJulian uses the Gregorian rule.
  const bool leap = calendar == qorJulian ? isJulianLeapYear(year) : isGregorianLeapYear(year);
  return leap ? 29 : 28;
}

bool validDate(int32_t year, int32_t month, int32_t day) {
  return day >= 1 && day <= daysInMonth(year, month, qorGregorian);
}

bool validJulianDate(int32_t year, int32_t month, int32_t day) {
  return day >= 1 && day <= daysInMonth(year, month, qorJulian);
}

int32_t gregorianToFixed(int32_t year, int32_t month, int32_t day) {
  return static_cast<int32_t>(gregorianFixed64(year, month, day));
}

YMD fixedToGregorian(int32_t fixed) {
  const int64_t n = fixed;
  // This estimates the year from the 400-year cycle of 146097 days. The estimate may fall one year
  // short, so the next line moves it up when n has reached the next 1 January. For example, fixed
  // day 1 gives estimate 0, and the check raises it to year 1.
  const int64_t estimate = floorDiv64(400 * (n - GregorianEpoch + 2), 146097);
  const int64_t year = n >= gregorianFixed64(estimate + 1, 1, 1) ? estimate + 1 : estimate;
  return monthAndDay(n, year, isGregorianLeapYear(static_cast<int32_t>(year)),
                     [](int64_t y, int32_t M, int32_t d) { return gregorianFixed64(y, M, d); });
}

int32_t julianToFixed(int32_t year, int32_t month, int32_t day) {
  return static_cast<int32_t>(julianFixed64(year, month, day));
}

YMD fixedToJulian(int32_t fixed) {
  const int64_t n = fixed;
  // The Julian year comes out exactly, with no check needed. For example, n = -1 gives 1464/1461,
  // which is year 1.
  const int64_t year = floorDiv64(4 * (n - JulianEpoch) + 1464, 1461);
  return monthAndDay(n, year, isJulianLeapYear(static_cast<int32_t>(year)),
                     [](int64_t y, int32_t M, int32_t d) { return julianFixed64(y, M, d); });
}

YMD gregorianToJulian(const YMD& date) {
  return fixedToJulian(gregorianToFixed(date.year(), date.month(), date.day()));
}

YMD julianToGregorian(const YMD& date) {
  return fixedToGregorian(julianToFixed(date.year(), date.month(), date.day()));
}

// Adding 7 keeps negative days in 0..6. Fixed day 0 gives 1 (Sunday) and fixed day -1 gives 7
// (Saturday).
int32_t dayOfWeekOfFixed(int32_t fixed) { return ((fixed % 7) + 7) % 7 + 1; }

bool tryEncodeDate(int32_t year, int32_t month, int32_t day, double& date) {
  date = 0;
  if (year < MinDateYear || year > MaxDateYear || !validDate(year, month, day)) return false;
  date = gregorianToFixed(year, month, day) - DateDelta;
  return true;
}

double encodeDate(int32_t year, int32_t month, int32_t day) {
  double date;
  if (!tryEncodeDate(year, month, day, date)) raiseInvalidDate();
  return date;
}

YMD decodeDate(double dateTime) {
  const double whole = std::floor(dateTime);
  // The negated comparison also rejects NaN, for which both comparisons are false.
  if (!(whole >= MinFixedDate - DateDelta && whole <= MaxFixedDate - DateDelta)) raiseInvalidDate();
  return fixedToGregorian(static_cast<int32_t>(whole) + DateDelta);
}

YMD todayYMD() {
  const QDate today = calendarNow().date();
  YMD result(today.year(), today.month(), today.day());
  result.setDayOfWeek(dayOfWeekOfFixed(gregorianToFixed(today.year(), today.month(), today.day())));
  return result;
}

double todayDate() {
  const YMD today = todayYMD();
  return gregorianToFixed(today.year(), today.month(), today.day()) - DateDelta;
}

double yesterdayDate() { return todayDate() - 1; }

double tomorrowDate() { return todayDate() + 1; }

int32_t completeTwoDigitYear(int32_t year, const FormatSettings& settings, YearImplied yearImplied) {
  if (year < 0 || year > 99) return year;
  const int32_t now = currentYear();
  // floorDiv64 rounds the century down. With a current year of 1950, century is 1900 and inCentury
  // is 50.
  const auto century = static_cast<int32_t>(floorDiv64(now, 100) * 100);
  const int32_t inCentury = now - century;
  switch (yearImplied) {
    case yiCutOff: {
      const int32_t window = settings.twoDigitYearCenturyWindow;
      if (window == 0) return century + year;
      // The one year ending in these two digits among the hundred that start Window years ago.
      const int32_t start = now - window;
      // The double modulo keeps the offset in 0..99. With a current year of 1950 and a window of
      // 30, start is 1920, so year 10 gives 1920+90, which is 2010, and year 30 gives 1930.
      return start + static_cast<int32_t>(((year - start) % 100 + 100) % 100);
    }
    // Years after the current two digits fall in the previous century. With a current year of
    // 1950, 60 gives 1860 and 40 gives 1940.
    case yiHistoric: return year > inCentury ? century - 100 + year : century + year;
    // Years before the current two digits fall in the next century. With a current year of 1950,
    // 40 gives 2040 and 60 gives 1960.
    case yiFuture: return year < inCentury ? century + 100 + year : century + year;
    case yiAsIs: break;
  }
  return year;
}

DateOrder dateOrderOf(const QString& format) {
  QChar quote;
  for (QChar c : format) {
    // Quoted text is skipped up to its matching quote. An unclosed quote hides the rest of the
    // pattern, which leads to edoUnknown.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == u'"' || c == u'\'') {
      quote = c;
      continue;
    }
    // Letters are compared case-insensitively. The first field letter found decides the order, and
    // e counts as a year.
    switch (c.toLower().unicode()) {
      case u'd': return edoDMY;
      case u'm': return edoMDY;
      case u'y':
      case u'e': return edoYMD;
      default: break;
    }
  }
  return edoUnknown;
}
