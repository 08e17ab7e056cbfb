#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <ostream>

#include "calendar/calendar_globals.h"
#include "calendar/ymd.h"
#include "foundation/format_settings.h"
#include "test_support.h"

// Fixes the calendar clock at one moment for the life of the guard and puts the previous clock
// back afterwards, also when an assertion ends the test early.
class FixedClock {
 public:
  explicit FixedClock(const QDateTime& moment) : m_previous(setCalendarClock([moment] { return moment; })) {}
  FixedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
      : FixedClock(QDateTime(QDate(year, month, day), QTime(hour, minute, second))) {}
  ~FixedClock() { setCalendarClock(std::move(m_previous)); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

 private:
  Clock m_previous;
};

// Day-month-year with "/" (dd/mm/yyyy), English names, "am"/"pm".
inline FormatSettings britishSettings() {
  return FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// Month-day-year (m/d/yy), English names, "AM"/"PM".
inline FormatSettings americanSettings() {
  return FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Year-month-day with "-".
inline FormatSettings isoSettings() {
  FormatSettings s = britishSettings();
  s.shortDateFormat = QStringLiteral("yyyy-mm-dd");
  s.dateSeparator = u'-';
  return s;
}

inline double dateOf(int year, int month, int day) { return encodeDate(year, month, day); }

inline std::ostream& operator<<(std::ostream& out, const YMD& d) {
  return out << d.year() << '-' << d.month() << '-' << d.day() << " (dow " << d.dayOfWeek() << ')';
}
