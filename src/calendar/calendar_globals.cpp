#include "calendar_globals.h"

#include "foundation/resources_globals.h"

namespace {

const QString EraBCE = QStringLiteral("BC");
const QString EraCE = QStringLiteral("AD");

TQorClock& Clock() {
  static TQorClock Current;
  return Current;
}

}  // namespace

void TQorDateStrings::SetDefaults() {
  StrToday = GetGlobalStr(egtToday);
  StrTomorrow = GetGlobalStr(egtTomorrow);
  StrYesterday = GetGlobalStr(egtYesterday);
  StrBCE = EraBCE;
  StrCE = EraCE;
}

bool TQorDateStrings::UsingDefaults() const {
  return StrToday == GetGlobalStr(egtToday) && StrTomorrow == GetGlobalStr(egtTomorrow) &&
         StrYesterday == GetGlobalStr(egtYesterday) && StrBCE == EraBCE && StrCE == EraCE;
}

void TQorTimeStrings::SetDefaults() {
  StrMidnight = GetGlobalStr(egtMidnight);
  StrNoon = GetGlobalStr(egtNoon);
  StrNow = GetGlobalStr(egtNow);
}

bool TQorTimeStrings::UsingDefaults() const {
  return StrMidnight == GetGlobalStr(egtMidnight) && StrNoon == GetGlobalStr(egtNoon) &&
         StrNow == GetGlobalStr(egtNow);
}

TQorDateStrings& ProcessDateStrings() {
  static TQorDateStrings Strings;
  return Strings;
}

TQorTimeStrings& ProcessTimeStrings() {
  static TQorTimeStrings Strings;
  return Strings;
}

TQorClock SetCalendarClock(TQorClock NewClock) {
  TQorClock Previous = std::move(Clock());
  Clock() = std::move(NewClock);
  return Previous;
}

QDateTime CalendarNow() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }
