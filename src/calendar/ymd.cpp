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
int64_t FloorDiv64(int64_t A, int64_t B) {
  const int64_t Q = A / B;
  return (A % B != 0 && (A < 0) != (B < 0)) ? Q - 1 : Q;
}

// The March correction of the month formula: 0 for January and February, else -1 in a leap
// year and -2 otherwise.
int64_t MonthCorrection(int32_t Month, bool Leap) {
  if (Month <= 2) return 0;
  return Leap ? -1 : -2;
}

int64_t GregorianFixed64(int64_t Year, int32_t Month, int32_t Day) {
  const bool Leap = IsGregorianLeapYear(static_cast<int32_t>(Year));
  return 365 * Year - 366 + GregorianEpoch + FloorDiv64(Year - 1, 4) - FloorDiv64(Year - 1, 100) +
         FloorDiv64(Year - 1, 400) + FloorDiv64(367 * int64_t{Month} - 362, 12) +
         MonthCorrection(Month, Leap) + Day;
}

int64_t JulianFixed64(int64_t Year, int32_t Month, int32_t Day) {
  const bool Leap = IsJulianLeapYear(static_cast<int32_t>(Year));
  return 365 * Year - 366 + JulianEpoch + FloorDiv64(Year - 1, 4) +
         FloorDiv64(367 * int64_t{Month} - 362, 12) + MonthCorrection(Month, Leap) + Day;
}

// Month and day of a fixed day in a known year, shared by both calendars.
template <typename ToFixed>
TQorYMD MonthAndDay(int64_t Fixed, int64_t Year, bool Leap, ToFixed&& Fix) {
  const int64_t PriorDays = Fixed - Fix(Year, 1, 1);
  const int64_t Correction = Fixed < Fix(Year, 3, 1) ? 0 : (Leap ? 1 : 2);
  const auto Month = static_cast<int32_t>(FloorDiv64(12 * (PriorDays + Correction) + 373, 367));
  const auto Day = static_cast<int32_t>(Fixed - Fix(Year, Month, 1) + 1);
  TQorYMD Result(static_cast<int32_t>(Year), Month, Day);
  Result.SetDayOfWeek(DayOfWeekOfFixed(static_cast<int32_t>(Fixed)));
  return Result;
}

[[noreturn]] void RaiseInvalidDate() { throw EQorError(GetGlobalStr(egtInvalidDate)); }

int32_t CurrentYear() { return CalendarNow().date().year(); }

}  // namespace

bool IsGregorianLeapYear(int32_t Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

bool IsJulianLeapYear(int32_t Year) { return Year % 4 == 0; }

int32_t DaysInMonth(int32_t Year, int32_t Month, TQorCalendarType Calendar) {
  static constexpr int32_t Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  if (Month != 2) return Days[Month - 1];
  const bool Leap = Calendar == qorJulian ? IsJulianLeapYear(Year) : IsGregorianLeapYear(Year);
  return Leap ? 29 : 28;
}

bool ValidDate(int32_t Year, int32_t Month, int32_t Day) {
  return Day >= 1 && Day <= DaysInMonth(Year, Month, qorGregorian);
}

bool ValidJulianDate(int32_t Year, int32_t Month, int32_t Day) {
  return Day >= 1 && Day <= DaysInMonth(Year, Month, qorJulian);
}

int32_t GregorianToFixed(int32_t Year, int32_t Month, int32_t Day) {
  return static_cast<int32_t>(GregorianFixed64(Year, Month, Day));
}

TQorYMD FixedToGregorian(int32_t Fixed) {
  const int64_t N = Fixed;
  const int64_t Estimate = FloorDiv64(400 * (N - GregorianEpoch + 2), 146097);
  const int64_t Year = N >= GregorianFixed64(Estimate + 1, 1, 1) ? Estimate + 1 : Estimate;
  return MonthAndDay(N, Year, IsGregorianLeapYear(static_cast<int32_t>(Year)),
                     [](int64_t Y, int32_t M, int32_t D) { return GregorianFixed64(Y, M, D); });
}

int32_t JulianToFixed(int32_t Year, int32_t Month, int32_t Day) {
  return static_cast<int32_t>(JulianFixed64(Year, Month, Day));
}

TQorYMD FixedToJulian(int32_t Fixed) {
  const int64_t N = Fixed;
  const int64_t Year = FloorDiv64(4 * (N - JulianEpoch) + 1464, 1461);
  return MonthAndDay(N, Year, IsJulianLeapYear(static_cast<int32_t>(Year)),
                     [](int64_t Y, int32_t M, int32_t D) { return JulianFixed64(Y, M, D); });
}

TQorYMD GregorianToJulian(const TQorYMD& Date) {
  return FixedToJulian(GregorianToFixed(Date.Year(), Date.Month(), Date.Day()));
}

TQorYMD JulianToGregorian(const TQorYMD& Date) {
  return FixedToGregorian(JulianToFixed(Date.Year(), Date.Month(), Date.Day()));
}

int32_t DayOfWeekOfFixed(int32_t Fixed) { return ((Fixed % 7) + 7) % 7 + 1; }

bool TryEncodeDate(int32_t Year, int32_t Month, int32_t Day, double& Date) {
  Date = 0;
  if (Year < MinDateYear || Year > MaxDateYear || !ValidDate(Year, Month, Day)) return false;
  Date = GregorianToFixed(Year, Month, Day) - DateDelta;
  return true;
}

double EncodeDate(int32_t Year, int32_t Month, int32_t Day) {
  double Date;
  if (!TryEncodeDate(Year, Month, Day, Date)) RaiseInvalidDate();
  return Date;
}

TQorYMD DecodeDate(double DateTime) {
  const double Whole = std::floor(DateTime);
  if (!(Whole >= MinFixedDate - DateDelta && Whole <= MaxFixedDate - DateDelta)) RaiseInvalidDate();
  return FixedToGregorian(static_cast<int32_t>(Whole) + DateDelta);
}

TQorYMD TodayYMD() {
  const QDate Today = CalendarNow().date();
  TQorYMD Result(Today.year(), Today.month(), Today.day());
  Result.SetDayOfWeek(DayOfWeekOfFixed(GregorianToFixed(Today.year(), Today.month(), Today.day())));
  return Result;
}

double TodayDate() {
  const TQorYMD Today = TodayYMD();
  return GregorianToFixed(Today.Year(), Today.Month(), Today.Day()) - DateDelta;
}

double YesterdayDate() { return TodayDate() - 1; }

double TomorrowDate() { return TodayDate() + 1; }

int32_t CompleteTwoDigitYear(int32_t Year, const TFormatSettings& Settings, TQorYearImplied YearImplied) {
  if (Year < 0 || Year > 99) return Year;
  const int32_t Now = CurrentYear();
  const auto Century = static_cast<int32_t>(FloorDiv64(Now, 100) * 100);
  const int32_t InCentury = Now - Century;
  switch (YearImplied) {
    case yiCutOff: {
      const int32_t Window = Settings.TwoDigitYearCenturyWindow;
      if (Window == 0) return Century + Year;
      // The one year ending in these two digits among the hundred that start Window years ago.
      const int32_t Start = Now - Window;
      return Start + static_cast<int32_t>(((Year - Start) % 100 + 100) % 100);
    }
    case yiHistoric: return Year > InCentury ? Century - 100 + Year : Century + Year;
    case yiFuture: return Year < InCentury ? Century + 100 + Year : Century + Year;
    case yiAsIs: break;
  }
  return Year;
}

TQorDateOrder DateOrderOf(const QString& Format) {
  QChar Quote;
  for (QChar C : Format) {
    if (!Quote.isNull()) {
      if (C == Quote) Quote = QChar();
      continue;
    }
    if (C == u'"' || C == u'\'') {
      Quote = C;
      continue;
    }
    switch (C.toLower().unicode()) {
      case u'd': return edoDMY;
      case u'm': return edoMDY;
      case u'y':
      case u'e': return edoYMD;
      default: break;
    }
  }
  return edoUnknown;
}
