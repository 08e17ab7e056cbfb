#include "math/compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "foundation/format_settings.h"

namespace {

struct ExtSameCase {
  const char* Name;
  Extended A, B, Epsilon;
  bool Strict;
  bool Same;
};

const ExtSameCase ExtSameCases[] = {
    {"a hair apart is the same", 1, 1 + 1E-18L, 1E-17L, false, true},
    {"beyond the tolerance differs", 1, 1 + 1E-16L, 1E-17L, false, false},
    {"negative values a hair apart", -5, -5 * (1 + 1E-18L), 1E-17L, false, true},
    {"opposite signs differ", 1E-5L, -1E-5L, 1E-17L, false, false},
    {"both zero", 0, 0, 1E-17L, false, true},
    {"both zero when strict", 0, 0, 1E-17L, true, true},
    {"zero and a negligible value", 0, 1E-18L, 1E-17L, false, true},
    {"epsilon plays no part against zero", 0, 1E-18L, 1E-30L, false, true},
    {"negligible value against zero in either order", -1E-18L, 0, 1E-17L, false, true},
    {"zero equals only zero when strict", 0, 1E-18L, 1E-17L, true, false},
    {"zero and a small but real value", 0, 1E-16L, 1E-17L, false, false},
};

TEST(TolerantCompare, ExtendedSameAndDifferent) {
  for (const ExtSameCase& C : ExtSameCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(IsSame(C.A, C.B, C.Epsilon, C.Strict), C.Same);
    EXPECT_EQ(IsDifferent(C.A, C.B, C.Epsilon, C.Strict), !C.Same);
  }
}

struct DblSameCase {
  const char* Name;
  double A, B, Epsilon;
  bool Strict;
  bool Same;
};

const DblSameCase DblSameCases[] = {
    {"zero and 1E-12 differ", 0, 1E-12, 1E-13, false, false},
    {"zero and 1E-14 are the same", 0, 1E-14, 1E-13, false, true},
    {"zero and 1E-14 differ when strict", 0, 1E-14, 1E-13, true, false},
    {"a hair apart is the same", 1, 1 + 1E-14, 1E-13, false, true},
    {"beyond the tolerance differs", 1, 1 + 1E-12, 1E-13, false, false},
    {"large values scale the tolerance", 1E20, 1E20 + 1E6, 1E-13, false, true},
};

TEST(TolerantCompare, DoubleSameAndDifferent) {
  for (const DblSameCase& C : DblSameCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(IsSame(C.A, C.B, C.Epsilon, C.Strict), C.Same);
    EXPECT_EQ(IsDifferent(C.A, C.B, C.Epsilon, C.Strict), !C.Same);
  }
}

TEST(TolerantCompare, ToleranceAgainstZeroIsATenthOfTheOtherValue) {
  EXPECT_EQ(CompareTolerance(0.0L, 5.0L, 1E-17L), 5 * 0.1L);
  EXPECT_EQ(CompareTolerance(-5.0L, 0.0L, 1E-17L), 5 * 0.1L);
  EXPECT_EQ(CompareTolerance(0.0L, 0.0L, -1E-17L), 1E-17L);
  EXPECT_EQ(CompareTolerance(2.0L, -3.0L, 1E-17L), 2 * 1E-17L);
  EXPECT_EQ(CompareTolerance(0.0, 5.0, 1E-13), static_cast<double>(5 * 0.1L));
}

TEST(TolerantCompare, GreaterAndLess) {
  // Against an exact zero every non-zero value is clearly on one side.
  EXPECT_TRUE(IsGreater(1E-4000L, 0.0L, 1E-17L));
  EXPECT_TRUE(IsLess(-1E-4000L, 0.0L, 1E-17L));
  EXPECT_FALSE(IsGreater(0.0L, 0.0L, 1E-17L));
  EXPECT_FALSE(IsGreater(1.0L, 1 - 1E-18L, 1E-17L));
  EXPECT_FALSE(IsLess(1 - 1E-18L, 1.0L, 1E-17L));
  EXPECT_TRUE(IsGreater(1.0L, 1 - 1E-16L, 1E-17L));
  EXPECT_TRUE(IsLess(1 - 1E-16L, 1.0L, 1E-17L));
  EXPECT_FALSE(IsGreater(1.0, 1 - 1E-14, 1E-13));
  EXPECT_TRUE(IsGreater(1.0, 1 - 1E-12, 1E-13));
  EXPECT_TRUE(IsLess(-2.0, -1.0, 1E-13));
}

TEST(TolerantCompare, ZeroAndPositive) {
  EXPECT_FALSE(IsZero(1E-3000L, 0.0L));
  EXPECT_TRUE(IsZero(1E-3300L, 0.0L));
  EXPECT_TRUE(IsZero(-1E-5L, 1E-4L));
  EXPECT_TRUE(IsZero(1E-5L, -1E-4L));
  EXPECT_FALSE(IsZero(1E-249, 0.0));
  EXPECT_TRUE(IsZero(1E-251, 0.0));
  EXPECT_TRUE(IsZero(0.0, 0.0));

  EXPECT_FALSE(IsPositive(0.0L, ExtZeroThreshold));
  EXPECT_TRUE(IsPositive(1E-3000L, ExtZeroThreshold));
  EXPECT_TRUE(IsPositive(0.0, 0.0));
  EXPECT_FALSE(IsPositive(1E-3, -1E-2));
  EXPECT_FALSE(IsPositive(-1.0, DblZeroThreshold));
}

TEST(TolerantCompare, MinOfPicksTheSmaller) {
  EXPECT_EQ(MinOf(2.0L, -3.0L), -3.0L);
  EXPECT_EQ(MinOf(-3.0, 2.0), -3.0);
}

// Day numbers count from 30 December 1899.
constexpr double Feb28of2024 = 45350;
constexpr double Mar1of2024 = 45352;
constexpr double Dec31of2023 = 45291;

double At(double Day, int Hour, int Minute, int Second, double MSec = 0) {
  return Day + (Hour * 3600000.0 + Minute * 60000.0 + Second * 1000.0 + MSec) / 86400000.0;
}

struct DatesCase {
  const char* Name;
  double A, B;
  bool Differ;
};

const DatesCase DatesCases[] = {
    {"same day, different times", At(Feb28of2024, 1, 0, 0), At(Feb28of2024, 23, 59, 59), false},
    {"the leap day follows 28 February", Feb28of2024, Feb28of2024 + 1, true},
    {"the leap day precedes 1 March", Mar1of2024 - 1, Mar1of2024, true},
    {"across the new year", Dec31of2023, Dec31of2023 + 1, true},
    {"the day before the epoch", -1.25, -1.75, false},
    {"either side of the epoch keep the epoch's date", -0.5, 0.5, false},
    {"a year apart", Feb28of2024, Feb28of2024 - 365, true},
};

TEST(DateTimeCompare, DatesDiffer) {
  for (const DatesCase& C : DatesCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(DatesDiffer(C.A, C.B), C.Differ);
  }
}

TEST(DateTimeCompare, EveryCalendarDayDecodesToADateOfItsOwn) {
  // A whole 400-year cycle of leap rules (1598 to 2009, across the epoch) and the ends of the
  // calendar: neighbouring days never share a date, and the time of day never changes it
  // (before the epoch the time is written after a minus sign).
  std::vector<double> Days;
  for (double Day = -110000; Day < 40000; ++Day) Days.push_back(Day);
  for (double Day : {-693593.0, -693592.0, 2958464.0, 2958465.0}) Days.push_back(Day);
  for (const double Day : Days) {
    const double Evening = Day < 0 ? Day - 0.75 : Day + 0.75;
    if (!DatesDiffer(Day, Day + 1) || DatesDiffer(Day, Evening)) {
      ADD_FAILURE() << "day " << Day;
      break;
    }
  }
}

struct TimesCase {
  const char* Name;
  int Precision;
  double A, B;
  bool Differ;
};

const TimesCase TimesCases[] = {
    {"seconds ignored at precision 0", 0, At(0, 10, 15, 1), At(0, 10, 15, 59), false},
    {"seconds compared at precision 1", 1, At(0, 10, 15, 1), At(0, 10, 15, 59), true},
    {"minutes compared at precision 0", 0, At(0, 10, 15, 0), At(0, 10, 16, 0), true},
    {"milliseconds ignored at precision 1", 1, At(0, 10, 15, 1, 1), At(0, 10, 15, 1, 2), false},
    {"milliseconds compared at precision 2", 2, At(0, 10, 15, 1, 1), At(0, 10, 15, 1, 2), true},
    {"milliseconds compared at any other precision", 7, At(0, 10, 15, 1, 1), At(0, 10, 15, 1, 2), true},
    {"the date is ignored", 2, At(Feb28of2024, 8, 30, 0), At(Dec31of2023, 8, 30, 0), false},
    {"before the epoch the fraction counts as it stands", 2, -1.25, 0.25, false},
    {"rounded to the nearest millisecond", 2, At(0, 10, 15, 0, 999.6), At(0, 10, 15, 1), false},
    {"a hair below midnight is midnight", 2, 1 - 1E-12, 2.0, false},
};

TEST(DateTimeCompare, TimesDiffer) {
  for (const TimesCase& C : TimesCases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(TimesDiffer(C.Precision, C.A, C.B), C.Differ);
  }
}

struct SettingsChange {
  const char* Name;
  std::function<void(TFormatSettings&)> Change;
};

TEST(FormatSettingsCompare, EveryFieldCounts) {
  const SettingsChange Changes[] = {
      {"currency string", [](TFormatSettings& S) { S.CurrencyString = QStringLiteral("€"); }},
      {"currency format", [](TFormatSettings& S) { S.CurrencyFormat = 3; }},
      {"currency decimals", [](TFormatSettings& S) { S.CurrencyDecimals = 0; }},
      {"date separator", [](TFormatSettings& S) { S.DateSeparator = u'.'; }},
      {"time separator", [](TFormatSettings& S) { S.TimeSeparator = u'.'; }},
      {"list separator", [](TFormatSettings& S) { S.ListSeparator = u';'; }},
      {"short date format", [](TFormatSettings& S) { S.ShortDateFormat = QStringLiteral("d/m/yyyy"); }},
      {"long date format", [](TFormatSettings& S) { S.LongDateFormat = QStringLiteral("d mmmm yyyy"); }},
      {"AM string", [](TFormatSettings& S) { S.TimeAMString = QStringLiteral("am"); }},
      {"PM string", [](TFormatSettings& S) { S.TimePMString = QStringLiteral("pm"); }},
      {"short time format", [](TFormatSettings& S) { S.ShortTimeFormat = QStringLiteral("hh:nn"); }},
      {"long time format", [](TFormatSettings& S) { S.LongTimeFormat = QStringLiteral("hh:nn:ss"); }},
      {"thousands separator", [](TFormatSettings& S) { S.ThousandSeparator = u' '; }},
      {"decimal separator", [](TFormatSettings& S) { S.DecimalSeparator = u','; }},
      {"century window", [](TFormatSettings& S) { S.TwoDigitYearCenturyWindow = 30; }},
      {"negative currency format", [](TFormatSettings& S) { S.NegCurrFormat = 5; }},
      {"last short month name", [](TFormatSettings& S) { S.ShortMonthNames[11] = QStringLiteral("Dez"); }},
      {"first long month name", [](TFormatSettings& S) { S.LongMonthNames[0] = QStringLiteral("Januar"); }},
      {"last short day name", [](TFormatSettings& S) { S.ShortDayNames[6] = QStringLiteral("Sa"); }},
      {"first long day name", [](TFormatSettings& S) { S.LongDayNames[0] = QStringLiteral("Sonntag"); }},
  };
  const TFormatSettings Base;
  EXPECT_TRUE(SameFormatSettings(Base, TFormatSettings()));
  for (const SettingsChange& C : Changes) {
    SCOPED_TRACE(C.Name);
    TFormatSettings Other;
    C.Change(Other);
    EXPECT_FALSE(SameFormatSettings(Base, Other));
    EXPECT_FALSE(SameFormatSettings(Other, Base));
  }
}

}  // namespace
