#include "calendar/ymd.h"

#include <gtest/gtest.h>

#include "calendar/hms.h"
#include "calendar_test_support.h"
#include "foundation/errors.h"

namespace {

TEST(DayArithmetic, FixedNumbersOfKnownDays) {
  EXPECT_EQ(GregorianToFixed(1, 1, 1), 1);
  EXPECT_EQ(GregorianToFixed(1899, 12, 30), DateDelta);
  EXPECT_EQ(GregorianToFixed(9999, 12, 31), MaxFixedDate);
  EXPECT_EQ(GregorianToFixed(2024, 3, 1) - GregorianToFixed(2024, 2, 28), 2) << "2024 is a leap year";
  EXPECT_EQ(GregorianToFixed(1900, 3, 1) - GregorianToFixed(1900, 2, 28), 1) << "1900 is not";
  // The proleptic calendar runs on before year 1: 1 BC (year 0) was a leap year.
  EXPECT_EQ(GregorianToFixed(0, 12, 31), 0);
  EXPECT_EQ(GregorianToFixed(0, 1, 1), -365);
}

TEST(DayArithmetic, LeapYearsAndValidDates) {
  EXPECT_TRUE(IsGregorianLeapYear(2000));
  EXPECT_FALSE(IsGregorianLeapYear(1900));
  EXPECT_TRUE(IsGregorianLeapYear(2024));
  EXPECT_FALSE(IsGregorianLeapYear(2023));
  EXPECT_TRUE(IsJulianLeapYear(1900));
  EXPECT_TRUE(IsGregorianLeapYear(0));
  EXPECT_TRUE(IsGregorianLeapYear(-4));

  EXPECT_TRUE(ValidDate(2000, 2, 29));
  EXPECT_FALSE(ValidDate(1900, 2, 29));
  EXPECT_TRUE(ValidJulianDate(1900, 2, 29));
  EXPECT_TRUE(ValidDate(2024, 12, 31));
  EXPECT_FALSE(ValidDate(2024, 4, 31));
  EXPECT_FALSE(ValidDate(2024, 0, 1));
  EXPECT_FALSE(ValidDate(2024, 13, 1));
  EXPECT_FALSE(ValidDate(2024, 1, 0));
  EXPECT_FALSE(ValidDate(2024, 1, -1));
}

// Every day of years 1 to 9999 comes back from its fixed number with the right day of week,
// and the fixed numbers run on without a gap.
TEST(DayArithmetic, FixedToGregorianInvertsGregorianToFixedOverEveryDay) {
  int32_t Expected = 1;
  int Failures = 0;
  for (int32_t Year = 1; Year <= 9999 && Failures < 5; ++Year) {
    for (int32_t Month = 1; Month <= 12; ++Month) {
      const int32_t Days = DaysInMonth(Year, Month);
      for (int32_t Day = 1; Day <= Days; ++Day, ++Expected) {
        const int32_t Fixed = GregorianToFixed(Year, Month, Day);
        const TQorYMD Back = FixedToGregorian(Fixed);
        if (Fixed != Expected || Back.Year() != Year || Back.Month() != Month || Back.Day() != Day ||
            Back.DayOfWeek() != DayOfWeekOfFixed(Fixed)) {
          ADD_FAILURE() << Year << '-' << Month << '-' << Day << ": fixed " << Fixed << " (expected "
                        << Expected << "), back " << Back;
          ++Failures;
        }
      }
    }
  }
  EXPECT_EQ(Expected - 1, MaxFixedDate);
}

TEST(DayArithmetic, DayOfWeek) {
  EXPECT_EQ(DayOfWeekOfFixed(1), dowMonday);
  EXPECT_EQ(DayOfWeekOfFixed(0), dowSunday);
  EXPECT_EQ(DayOfWeekOfFixed(-1), dowSaturday) << "negative fixed numbers stay in 1..7";
  EXPECT_EQ(DayOfWeekOfFixed(GregorianToFixed(2024, 12, 25)), dowWednesday);
  EXPECT_EQ(FixedToGregorian(DateDelta).DayOfWeek(), dowSaturday) << "30 December 1899";
}

TEST(DayArithmetic, JulianCalendar) {
  // The Julian calendar ran 13 days behind in the 20th and 21st centuries.
  EXPECT_EQ(JulianToFixed(2024, 12, 25), GregorianToFixed(2025, 1, 7));
  EXPECT_EQ(JulianToFixed(1, 1, 1), -1) << "two days before the Gregorian 1 January 1";
  // The day the Gregorian calendar began: Thursday 4 October 1582 (Julian) was followed by
  // Friday 15 October 1582 (Gregorian).
  EXPECT_EQ(JulianToFixed(1582, 10, 4) + 1, GregorianToFixed(1582, 10, 15));
  const TQorYMD J = GregorianToJulian(TQorYMD(1582, 10, 15));
  EXPECT_EQ(J, []() {
    TQorYMD E(1582, 10, 5);
    E.SetDayOfWeek(dowFriday);
    return E;
  }());
  EXPECT_EQ(JulianToGregorian(TQorYMD(1900, 2, 29)).Month(), 3) << "a Julian leap day that Gregorian lacks";
  for (int32_t Fixed = -800; Fixed <= 800000; Fixed += 37) {
    const TQorYMD D = FixedToJulian(Fixed);
    ASSERT_EQ(JulianToFixed(D.Year(), D.Month(), D.Day()), Fixed);
    ASSERT_TRUE(ValidJulianDate(D.Year(), D.Month(), D.Day()));
  }
}

TEST(DateRecords, SettingAPartForgetsTheDayOfWeek) {
  TQorYMD D = FixedToGregorian(GregorianToFixed(2024, 3, 15));
  EXPECT_EQ(D.DayOfWeek(), dowFriday);
  D.SetYear(2024);
  EXPECT_EQ(D.DayOfWeek(), dowFriday) << "the same year keeps it";
  D.SetYear(2025);
  EXPECT_EQ(D.DayOfWeek(), dowUnknown);
  D.SetDayOfWeek(8);
  EXPECT_EQ(D.DayOfWeek(), dowUnknown);
  D.Clear();
  EXPECT_EQ(D, TQorYMD());
}

TEST(DateEncoding, EncodeAndDecode) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(2023, 3, 15), 45000);
  const TQorYMD D = DecodeDate(45000.75);
  EXPECT_EQ(D.Year() * 10000 + D.Month() * 100 + D.Day(), 20230315);
  EXPECT_EQ(D.DayOfWeek(), dowWednesday);
  EXPECT_EQ(DecodeDate(-0.25).Day(), 29) << "the whole part rounds down";
  double Date = 1;
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, Date));
  EXPECT_EQ(Date, 0);
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, Date)) << "year 0 is not a date-time number";
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, Date));
  try {
    EncodeDate(2023, 2, 29);
    ADD_FAILURE() << "no error";
  } catch (const EQorError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Invalid Date"));
  }
  EXPECT_THROW(DecodeDate(3E6), EQorError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EQorError);
}

TEST(Today, FollowsTheCalendarClock) {
  const TFixedClock Clock(2024, 3, 15, 18, 30);
  EXPECT_EQ(TodayDate(), DateOf(2024, 3, 15));
  EXPECT_EQ(YesterdayDate(), DateOf(2024, 3, 14));
  EXPECT_EQ(TomorrowDate(), DateOf(2024, 3, 16));
  EXPECT_EQ(TodayYMD().DayOfWeek(), dowFriday);
  EXPECT_DOUBLE_EQ(NowDateTime(), DateOf(2024, 3, 15) + 0.770833333333333333);
  EXPECT_DOUBLE_EQ(NowTime(), 0.770833333333333333);
}

struct TYearCase {
  const char* Name;
  int Now;
  uint16_t Window;
  TQorYearImplied Rule;
  int32_t Year;
  int32_t Expected;
};

const TYearCase YearCases[] = {
    {"cut-off: below the window start goes to this century", 2024, 50, yiCutOff, 12, 2012},
    {"cut-off: above it to the last one", 2024, 50, yiCutOff, 80, 1980},
    {"cut-off: the window's first year", 2024, 50, yiCutOff, 74, 1974},
    {"cut-off: the window's last year", 2024, 50, yiCutOff, 73, 2073},
    {"cut-off: this year", 2024, 50, yiCutOff, 24, 2024},
    {"cut-off late in the century stays in the window 2010-2109", 2060, 50, yiCutOff, 10, 2010},
    {"cut-off late in the century reaches the next one", 2060, 50, yiCutOff, 5, 2105},
    {"cut-off late in the century, the window's last year", 2060, 50, yiCutOff, 9, 2109},
    {"cut-off at the turn of the window", 2050, 50, yiCutOff, 0, 2000},
    {"cut-off without a window keeps the century", 2060, 0, yiCutOff, 5, 2005},
    {"historic: a later year goes back a century", 2024, 50, yiHistoric, 30, 1930},
    {"historic: this year stays", 2024, 50, yiHistoric, 24, 2024},
    {"historic: an earlier year stays", 2024, 50, yiHistoric, 20, 2020},
    {"future: an earlier year goes ahead a century", 2024, 50, yiFuture, 20, 2120},
    {"future: a later year stays", 2024, 50, yiFuture, 30, 2030},
    {"as is", 2024, 50, yiAsIs, 20, 20},
    {"three-digit years are not completed", 2024, 50, yiCutOff, 100, 100},
    {"negative years are not completed", 2024, 50, yiFuture, -1, -1},
};

TEST(TwoDigitYears, CompletedByTheRule) {
  TFormatSettings Settings;
  for (const TYearCase& C : YearCases) {
    SCOPED_TRACE(C.Name);
    const TFixedClock Clock(C.Now, 6, 1);
    Settings.TwoDigitYearCenturyWindow = C.Window;
    EXPECT_EQ(CompleteTwoDigitYear(C.Year, Settings, C.Rule), C.Expected);
  }
}

// With a window of 50 every two-digit year lands in the hundred years that begin 50 years back,
// whatever the current year.
TEST(TwoDigitYears, CutOffAlwaysLandsInTheWindow) {
  TFormatSettings Settings;
  Settings.TwoDigitYearCenturyWindow = 50;
  for (int Now = 1990; Now <= 2110; ++Now) {
    const TFixedClock Clock(Now, 1, 1);
    for (int32_t Year = 0; Year <= 99; ++Year) {
      const int32_t Full = CompleteTwoDigitYear(Year, Settings, yiCutOff);
      ASSERT_EQ(Full % 100, Year) << Now;
      ASSERT_GE(Full, Now - 50) << Now << ' ' << Year;
      ASSERT_LE(Full, Now + 49) << Now << ' ' << Year;
    }
  }
}

TEST(DateOrder, FirstDateLetterDecides) {
  EXPECT_EQ(DateOrderOf(QStringLiteral("dd/mm/yyyy")), edoDMY);
  EXPECT_EQ(DateOrderOf(QStringLiteral("M/d/yy")), edoMDY);
  EXPECT_EQ(DateOrderOf(QStringLiteral("yyyy-mm-dd")), edoYMD);
  EXPECT_EQ(DateOrderOf(QStringLiteral("ee/mm/dd")), edoYMD);
  EXPECT_EQ(DateOrderOf(QStringLiteral("\"Year\" yyyy, d mmmm")), edoYMD) << "quoted text is no pattern";
  EXPECT_EQ(DateOrderOf(QStringLiteral("hh:nn")), edoUnknown);
  EXPECT_EQ(DateOrderOf(QString()), edoUnknown);
}

}  // namespace
