#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <ostream>

#include "calendar/calendar_globals.h"
#include "calendar/ymd.h"
#include "foundation/format_settings.h"

// Fixes the calendar clock at one moment for the life of the guard and puts the previous clock
// back afterwards, also when an assertion ends the test early.
class TFixedClock {
 public:
  explicit TFixedClock(const QDateTime& Moment) : FPrevious(SetCalendarClock([Moment] { return Moment; })) {}
  TFixedClock(int Year, int Month, int Day, int Hour = 0, int Minute = 0, int Second = 0)
      : TFixedClock(QDateTime(QDate(Year, Month, Day), QTime(Hour, Minute, Second))) {}
  ~TFixedClock() { SetCalendarClock(std::move(FPrevious)); }
  TFixedClock(const TFixedClock&) = delete;
  TFixedClock& operator=(const TFixedClock&) = delete;

 private:
  TQorClock FPrevious;
};

// Day-month-year with "/" (dd/mm/yyyy), English names, "am"/"pm".
inline TFormatSettings BritishSettings() {
  return TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// Month-day-year (m/d/yy), English names, "AM"/"PM".
inline TFormatSettings AmericanSettings() {
  return TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Year-month-day with "-".
inline TFormatSettings IsoSettings() {
  TFormatSettings S = BritishSettings();
  S.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
  S.DateSeparator = u'-';
  return S;
}

inline double DateOf(int Year, int Month, int Day) { return EncodeDate(Year, Month, Day); }

inline std::ostream& operator<<(std::ostream& Out, const TQorYMD& D) {
  return Out << D.Year() << '-' << D.Month() << '-' << D.Day() << " (dow " << D.DayOfWeek() << ')';
}

inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }
