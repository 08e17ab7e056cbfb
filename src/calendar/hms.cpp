#include "hms.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/resources_globals.h"
#include "ymd.h"

bool ValidTime(int32_t Hour, int32_t Minute, int32_t Second, int32_t Millisecond) {
  return Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 &&
         Millisecond >= 0 && Millisecond <= 999;
}

bool TryEncodeTime(int32_t Hour, int32_t Minute, int32_t Second, int32_t Millisecond, double& Time) {
  Time = 0;
  if (!ValidTime(Hour, Minute, Second, Millisecond)) return false;
  Time = (((Hour * 60 + Minute) * 60 + Second) * 1000 + Millisecond) / MSecsPerDay;
  return true;
}

double EncodeTime(int32_t Hour, int32_t Minute, int32_t Second, int32_t Millisecond) {
  double Time;
  if (!TryEncodeTime(Hour, Minute, Second, Millisecond, Time)) throw EQorError(GetGlobalStr(egtInvalidTime));
  return Time;
}

TQorHMS DecodeTime(double DateTime) {
  if (!std::isfinite(DateTime)) return TQorHMS();
  double Whole;
  const double Fraction = std::fabs(std::modf(DateTime, &Whole));
  auto Ms = static_cast<int64_t>(std::llround(Fraction * MSecsPerDay)) % static_cast<int64_t>(MSecsPerDay);
  const auto Millisecond = static_cast<int32_t>(Ms % 1000);
  Ms /= 1000;
  const auto Second = static_cast<int32_t>(Ms % 60);
  Ms /= 60;
  return TQorHMS(static_cast<int32_t>(Ms / 60), static_cast<int32_t>(Ms % 60), Second, Millisecond);
}

double TimeOfDay(double DateTime) {
  if (!std::isfinite(DateTime)) return 0;
  const double Fraction = DateTime - std::floor(DateTime);
  return Fraction >= 1 ? 0 : Fraction;
}

double NowDateTime() {
  const QDateTime Now = CalendarNow();
  const QDate Date = Now.date();
  return GregorianToFixed(Date.year(), Date.month(), Date.day()) - DateDelta +
         Now.time().msecsSinceStartOfDay() / MSecsPerDay;
}

double NowTime() { return CalendarNow().time().msecsSinceStartOfDay() / MSecsPerDay; }
