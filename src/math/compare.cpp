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

bool NegligibleBesideZero(Extended V, Extended Exponent) { return std::log(std::fabs(V)) / Ln10 < Exponent; }

Extended Tolerance(Extended A, Extended B, Extended Epsilon) {
  if (A == 0) return B == 0 ? std::fabs(Epsilon) : std::fabs(B) * OneTenth;
  if (B == 0) return std::fabs(A) * OneTenth;
  return MinOf(std::fabs(A), std::fabs(B)) * std::fabs(Epsilon);
}

template <typename T>
bool SameValue(T A, T B, T Epsilon, bool Strict, Extended ZeroExponent) {
  const bool AZero = A == 0;
  const bool BZero = B == 0;
  if (AZero && BZero) return true;
  if (AZero || BZero) {
    if (Strict) return false;
    return NegligibleBesideZero(AZero ? B : A, ZeroExponent);
  }
  return std::fabs(A - B) <= CompareTolerance(A, B, Epsilon);
}

// One decoded date-time value; Day counts from 30 December 1899.
struct TDecoded {
  int64_t Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int MSec = 0;
};

constexpr int64_t MSecsPerDay = 86400000;
// Days from 1 March of year 0 (proleptic Gregorian) to 30 December 1899.
constexpr int64_t DayZeroFromMarchYear0 = 693899;
// Far beyond any calendar date and still safe for the 64-bit day arithmetic below.
constexpr double DayLimit = 1E15;

// Proleptic Gregorian calendar from a day count, counting 400-year eras from 1 March of year 0
// so that the leap day falls at the end of each computed year.
void CivilFromDays(int64_t Days, TDecoded& D) {
  const int64_t Z = Days + DayZeroFromMarchYear0;
  const int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const int64_t DayOfEra = Z - Era * 146097;
  const int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const int64_t MonthFromMarch = (5 * DayOfYear + 2) / 153;
  D.Day = static_cast<int>(DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1);
  D.Month = static_cast<int>(MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9);
  D.Year = YearOfEra + Era * 400 + (D.Month <= 2 ? 1 : 0);
}

// The whole part is the day (truncated toward zero, as the value is written); the time of day
// is the absolute fraction, so -1.25 is 29 December 1899, 06:00.
bool Decode(double Value, TDecoded& D) {
  if (!std::isfinite(Value) || std::fabs(Value) >= DayLimit) return false;
  const double Whole = std::trunc(Value);
  int64_t MSecs = std::llround(std::fabs(static_cast<Extended>(Value) - Whole) * MSecsPerDay);
  // A fraction a hair below one day reads as the following midnight, not as 24:00.
  if (MSecs >= MSecsPerDay) MSecs -= MSecsPerDay;
  CivilFromDays(static_cast<int64_t>(Whole), D);
  D.Hour = static_cast<int>(MSecs / 3600000);
  D.Minute = static_cast<int>(MSecs / 60000 % 60);
  D.Second = static_cast<int>(MSecs / 1000 % 60);
  D.MSec = static_cast<int>(MSecs % 1000);
  return true;
}

}  // namespace

bool IsZero(Extended X, Extended Epsilon) {
  if (Epsilon != 0) return std::fabs(X) < std::fabs(Epsilon);
  return std::fabs(X) < ExtZeroThreshold;
}

bool IsZero(double X, double Epsilon) {
  if (Epsilon != 0) return std::fabs(X) < std::fabs(Epsilon);
  return std::fabs(X) < DblZeroThreshold;
}

bool IsPositive(Extended X, Extended Epsilon) { return X >= std::fabs(Epsilon); }
bool IsPositive(double X, double Epsilon) { return X >= std::fabs(Epsilon); }

Extended CompareTolerance(Extended A, Extended B, Extended Epsilon) { return Tolerance(A, B, Epsilon); }

double CompareTolerance(double A, double B, double Epsilon) {
  return static_cast<double>(Tolerance(A, B, Epsilon));
}

bool IsSame(Extended A, Extended B, Extended Epsilon, bool Strict) {
  return SameValue(A, B, Epsilon, Strict, ExtZeroExponent);
}

bool IsSame(double A, double B, double Epsilon, bool Strict) {
  return SameValue(A, B, Epsilon, Strict, DblZeroExponent);
}

bool IsDifferent(Extended A, Extended B, Extended Epsilon, bool Strict) {
  return !IsSame(A, B, Epsilon, Strict);
}
bool IsDifferent(double A, double B, double Epsilon, bool Strict) { return !IsSame(A, B, Epsilon, Strict); }

bool IsGreater(Extended A, Extended B, Extended Epsilon) { return A - B > CompareTolerance(A, B, Epsilon); }
bool IsGreater(double A, double B, double Epsilon) { return A - B > CompareTolerance(A, B, Epsilon); }
bool IsLess(Extended A, Extended B, Extended Epsilon) { return A - B < -CompareTolerance(A, B, Epsilon); }
bool IsLess(double A, double B, double Epsilon) { return A - B < -CompareTolerance(A, B, Epsilon); }

Extended MinOf(Extended A, Extended B) { return A < B ? A : B; }
double MinOf(double A, double B) { return A < B ? A : B; }

bool DatesDiffer(double A, double B) {
  TDecoded P, Q;
  // Values no calendar can hold differ exactly when their day numbers do.
  if (!Decode(A, P) || !Decode(B, Q)) return !(std::trunc(A) == std::trunc(B));
  return P.Year != Q.Year || P.Month != Q.Month || P.Day != Q.Day;
}

bool TimesDiffer(int Precision, double A, double B) {
  TDecoded P, Q;
  if (!Decode(A, P) || !Decode(B, Q)) return !(A == B);
  if (P.Hour != Q.Hour || P.Minute != Q.Minute) return true;
  if (Precision == 0) return false;
  if (P.Second != Q.Second) return true;
  if (Precision == 1) return false;
  return P.MSec != Q.MSec;
}

bool SameFormatSettings(const TFormatSettings& P, const TFormatSettings& Q) {
  return P.CurrencyString == Q.CurrencyString && P.CurrencyFormat == Q.CurrencyFormat &&
         P.CurrencyDecimals == Q.CurrencyDecimals && P.DateSeparator == Q.DateSeparator &&
         P.TimeSeparator == Q.TimeSeparator && P.ListSeparator == Q.ListSeparator &&
         P.ShortDateFormat == Q.ShortDateFormat && P.LongDateFormat == Q.LongDateFormat &&
         P.TimeAMString == Q.TimeAMString && P.TimePMString == Q.TimePMString &&
         P.ShortTimeFormat == Q.ShortTimeFormat && P.LongTimeFormat == Q.LongTimeFormat &&
         P.ThousandSeparator == Q.ThousandSeparator && P.DecimalSeparator == Q.DecimalSeparator &&
         P.TwoDigitYearCenturyWindow == Q.TwoDigitYearCenturyWindow && P.NegCurrFormat == Q.NegCurrFormat &&
         P.ShortMonthNames == Q.ShortMonthNames && P.LongMonthNames == Q.LongMonthNames &&
         P.ShortDayNames == Q.ShortDayNames && P.LongDayNames == Q.LongDayNames;
}
