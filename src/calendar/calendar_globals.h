#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

// Date-time numbers are doubles counting days from 30 December 1899 (day 0), the time of day as
// the fraction. Fixed day numbers count days from Monday 1 January of year 1 (day 1) in the
// Gregorian calendar.

// Fixed day number of date-time day 0.
inline constexpr int32_t DateDelta = 693594;
// The dates a date-time number can hold: 1 January 1 to 31 December 9999, as fixed numbers.
inline constexpr int32_t MinFixedDate = 1;
inline constexpr int32_t MaxFixedDate = 3652059;
inline constexpr int32_t MinDateYear = 1;
inline constexpr int32_t MaxDateYear = 9999;
inline constexpr double MSecsPerDay = 86400000.0;

// How a year written with one or two digits is completed.
enum YearImplied : int { yiCutOff, yiHistoric, yiFuture, yiAsIs };
enum DateOrder : int { edoSystem, edoDMY, edoMDY, edoYMD, edoUnknown };
enum TimeDisplay : int { td24Hour, tdAMPM, tdSpaceAMPM };
enum TimeLayout : int { tlHourMin, tlHourMinSec, tlHourMinSecMSec };
enum CalendarType : int { qorGregorian, qorJulian };
enum DayOfWeek : int {
  dowUnknown,
  dowSunday,
  dowMonday,
  dowTuesday,
  dowWednesday,
  dowThursday,
  dowFriday,
  dowSaturday
};
enum Month : int {
  mthUnknown,
  mthJanuary,
  mthFebruary,
  mthMarch,
  mthApril,
  mthMay,
  mthJune,
  mthJuly,
  mthAugust,
  mthSeptember,
  mthOctober,
  mthNovember,
  mthDecember
};

// A calendar date. The day of week (1 = Sunday ... 7 = Saturday, 0 = unknown) is only kept while
// year, month and day stay as they were when it was set.
class YMD {
 public:
  YMD() = default;
  YMD(int32_t year, int32_t month, int32_t day) : m_year(year), m_month(month), m_day(day) {}

  int32_t dayOfWeek() const { return m_dayOfWeek; }
  int32_t year() const { return m_year; }
  int32_t month() const { return m_month; }
  int32_t day() const { return m_day; }
  // A value outside 1..7 stores 0 (unknown).
  void setDayOfWeek(int32_t value) { m_dayOfWeek = value >= 1 && value <= 7 ? value : 0; }
  void setYear(int32_t value) { assign(m_year, value); }
  void clear() { *this = YMD(); }

  bool operator==(const YMD&) const = default;

 private:
  void assign(int32_t& field, int32_t value) {
    if (field == value) return;
    field = value;
    m_dayOfWeek = 0;
  }

  int32_t m_dayOfWeek = 0;
  int32_t m_year = 0;
  int32_t m_month = 0;
  int32_t m_day = 0;
};

// A time of day split into its parts.
class HMS {
 public:
  HMS() = default;
  HMS(int32_t hour, int32_t minute, int32_t second, int32_t millisecond)
      : m_hour(hour), m_minute(minute), m_second(second), m_millisecond(millisecond) {}

  int32_t hour() const { return m_hour; }
  int32_t minute() const { return m_minute; }
  int32_t second() const { return m_second; }
  int32_t millisecond() const { return m_millisecond; }
  void clear() { *this = HMS(); }

  bool operator==(const HMS&) const = default;

 private:
  int32_t m_hour = 0;
  int32_t m_minute = 0;
  int32_t m_second = 0;
  int32_t m_millisecond = 0;
};

// The words the date parser and writer know: today and its neighbours, and the two era marks.
struct DateStrings {
  QString strToday;
  QString strTomorrow;
  QString strYesterday;
  QString strBCE;
  QString strCE;

  DateStrings() { setDefaults(); }
  // The day words in the default language, "BC" and "AD".
  void setDefaults();
  bool usingDefaults() const;
  bool operator==(const DateStrings&) const = default;
};

struct TimeStrings {
  QString strMidnight;
  QString strNoon;
  QString strNow;

  TimeStrings() { setDefaults(); }
  void setDefaults();
  bool usingDefaults() const;
  bool operator==(const TimeStrings&) const = default;
};

// The words the plain conversions use, set to their defaults on first use.
DateStrings& processDateStrings();
TimeStrings& processTimeStrings();

// The one source of "today" and "now" for the whole library. An empty clock reads the local
// system clock; tests and the command line put a fixed moment in its place.
using Clock = std::function<QDateTime()>;
// Returns the clock that was in place, so that a caller can put it back.
Clock setCalendarClock(Clock calendarClock);
QDateTime calendarNow();
