/*
 * Holds the process-wide calendar state: the default date and time words, one shared record of
 * each, and a replaceable clock. Defaults come from the global string table plus the fixed era
 * marks, and usingDefaults compares each field against those same sources. setCalendarClock swaps
 * the clock and hands back the old one; calendarNow reads the system clock while none is set.
 */
#include "calendar_globals.h"

#include "foundation/resources_globals.h"

namespace {

const QString EraBCE = QStringLiteral("BC");
const QString EraCE = QStringLiteral("AD");

// A function-local static, so the clock exists before the first call reaches it.
Clock& calendarClock() {
  static Clock current;
  return current;
}

}  // namespace

void DateStrings::setDefaults() {
  strToday = getGlobalStr(egtToday);
  strTomorrow = getGlobalStr(egtTomorrow);
  strYesterday = getGlobalStr(egtYesterday);
  strBCE = EraBCE;
  strCE = EraCE;
}

bool DateStrings::usingDefaults() const {
  return strToday == getGlobalStr(egtToday) && strTomorrow == getGlobalStr(egtTomorrow) &&
         strYesterday == getGlobalStr(egtYesterday) && strBCE == EraBCE && strCE == EraCE;
}

void TimeStrings::setDefaults() {
  strMidnight = getGlobalStr(egtMidnight);
  strNoon = getGlobalStr(egtNoon);
  strNow = getGlobalStr(egtNow);
}

bool TimeStrings::usingDefaults() const {
  return strMidnight == getGlobalStr(egtMidnight) && strNoon == getGlobalStr(egtNoon) &&
         strNow == getGlobalStr(egtNow);
}

DateStrings& processDateStrings() {
  static DateStrings strings;
  return strings;
}

TimeStrings& processTimeStrings() {
  static TimeStrings strings;
  return strings;
}

Clock setCalendarClock(Clock newClock) {
  // The moved-from clock is left valid but unspecified; the next line replaces it at once.
  Clock previous = std::move(calendarClock());
  calendarClock() = std::move(newClock);
  return previous;
}

QDateTime calendarNow() { return calendarClock() ? calendarClock()() : QDateTime::currentDateTime(); }
