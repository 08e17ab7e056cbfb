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
enum TQorYearImplied : int { yiCutOff, yiHistoric, yiFuture, yiAsIs };
enum TQorDateOrder : int { edoSystem, edoDMY, edoMDY, edoYMD, edoUnknown };
enum TQorTimeDisplay : int { td24Hour, tdAMPM, tdSpaceAMPM };
enum TQorTimeLayout : int { tlHourMin, tlHourMinSec, tlHourMinSecMSec };
enum TQorCalendarType : int { qorGregorian, qorJulian };
enum TQorDayOfWeek : int {
  dowUnknown,
  dowSunday,
  dowMonday,
  dowTuesday,
  dowWednesday,
  dowThursday,
  dowFriday,
  dowSaturday
};
enum TQorMonth : int {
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
class TQorYMD {
 public:
  TQorYMD() = default;
  TQorYMD(int32_t Year, int32_t Month, int32_t Day) : FYear(Year), FMonth(Month), FDay(Day) {}

  int32_t DayOfWeek() const { return FDayOfWeek; }
  int32_t Year() const { return FYear; }
  int32_t Month() const { return FMonth; }
  int32_t Day() const { return FDay; }
  // A value outside 1..7 stores 0 (unknown).
  void SetDayOfWeek(int32_t Value) { FDayOfWeek = Value >= 1 && Value <= 7 ? Value : 0; }
  void SetYear(int32_t Value) { Assign(FYear, Value); }
  void Clear() { *this = TQorYMD(); }

  bool operator==(const TQorYMD&) const = default;

 private:
  void Assign(int32_t& Field, int32_t Value) {
    if (Field == Value) return;
    Field = Value;
    FDayOfWeek = 0;
  }

  int32_t FDayOfWeek = 0;
  int32_t FYear = 0;
  int32_t FMonth = 0;
  int32_t FDay = 0;
};

// A time of day split into its parts.
class TQorHMS {
 public:
  TQorHMS() = default;
  TQorHMS(int32_t Hour, int32_t Minute, int32_t Second, int32_t Millisecond)
      : FHour(Hour), FMinute(Minute), FSecond(Second), FMillisecond(Millisecond) {}

  int32_t Hour() const { return FHour; }
  int32_t Minute() const { return FMinute; }
  int32_t Second() const { return FSecond; }
  int32_t Millisecond() const { return FMillisecond; }
  void Clear() { *this = TQorHMS(); }

  bool operator==(const TQorHMS&) const = default;

 private:
  int32_t FHour = 0;
  int32_t FMinute = 0;
  int32_t FSecond = 0;
  int32_t FMillisecond = 0;
};

// The words the date parser and writer know: today and its neighbours, and the two era marks.
struct TQorDateStrings {
  QString StrToday;
  QString StrTomorrow;
  QString StrYesterday;
  QString StrBCE;
  QString StrCE;

  TQorDateStrings() { SetDefaults(); }
  // The day words in the default language, "BC" and "AD".
  void SetDefaults();
  bool UsingDefaults() const;
  bool operator==(const TQorDateStrings&) const = default;
};

struct TQorTimeStrings {
  QString StrMidnight;
  QString StrNoon;
  QString StrNow;

  TQorTimeStrings() { SetDefaults(); }
  void SetDefaults();
  bool UsingDefaults() const;
  bool operator==(const TQorTimeStrings&) const = default;
};

// The words the plain conversions use, set to their defaults on first use.
TQorDateStrings& ProcessDateStrings();
TQorTimeStrings& ProcessTimeStrings();

// The one source of "today" and "now" for the whole library. An empty clock reads the local
// system clock; tests and the command line put a fixed moment in its place.
using TQorClock = std::function<QDateTime()>;
// Returns the clock that was in place, so that a caller can put it back.
TQorClock SetCalendarClock(TQorClock Clock);
QDateTime CalendarNow();
