/*
 * Checks the calendar's day arithmetic against itself and against known days. It covers conversion
 * between Gregorian or Julian dates and running fixed day numbers, with fixed day 1 on 1 January
 * of year 1, and the leap-year and validity rules. It also covers day of week, the date numbers
 * whose zero is the day DateDelta names, and the today and now functions read while a FixedClock
 * is set. The rest covers completing two-digit years and finding a format's date order. Walks over
 * every day tie each conversion to its inverse, so a one-day slip anywhere shows.
 */
#include "calendar/ymd.h"

#include <gtest/gtest.h>

#include "calendar/hms.h"
#include "calendar_test_support.h"
#include "foundation/errors.h"
#include "test_support.h"

namespace {

TEST(DayArithmetic, FixedNumbersOfKnownDays) {
  // Fixed day 1 is the first day of year 1; 31 December 9999 is MaxFixedDate, the top of the range
  // the full walk below covers.
  EXPECT_EQ(gregorianToFixed(1, 1, 1), 1);
  EXPECT_EQ(gregorianToFixed(1899, 12, 30), DateDelta);
  EXPECT_EQ(gregorianToFixed(9999, 12, 31), MaxFixedDate);
  // A leap year shows as a two-day step from 28 February to 1 March, because 29 February lies
  // between them.
  EXPECT_EQ(gregorianToFixed(2024, 3, 1) - gregorianToFixed(2024, 2, 28), 2) << "2024 is a leap year";
  EXPECT_EQ(gregorianToFixed(1900, 3, 1) - gregorianToFixed(1900, 2, 28), 1) << "1900 is not";
  // The proleptic calendar runs on before year 1: 1 BC (year 0) was a leap year.
  EXPECT_EQ(gregorianToFixed(0, 12, 31), 0);
  // Year 0 has 366 days, so its 1 January lies 365 days before fixed 0, the last day of that year.
  EXPECT_EQ(gregorianToFixed(0, 1, 1), -365);
}

TEST(DayArithmetic, LeapYearsAndValidDates) {
  EXPECT_TRUE(isGregorianLeapYear(2000));
  EXPECT_FALSE(isGregorianLeapYear(1900));
  EXPECT_TRUE(isGregorianLeapYear(2024));
  EXPECT_FALSE(isGregorianLeapYear(2023));
  // 1900 is a Julian leap year, being divisible by 4, but not a Gregorian one, since a century
  // year also needs divisibility by 400. Year 0 and negative years follow the same rule.
  EXPECT_TRUE(isJulianLeapYear(1900));
  EXPECT_TRUE(isGregorianLeapYear(0));
  EXPECT_TRUE(isGregorianLeapYear(-4));

  EXPECT_TRUE(validDate(2000, 2, 29));
  EXPECT_FALSE(validDate(1900, 2, 29));
  EXPECT_TRUE(validJulianDate(1900, 2, 29));
  EXPECT_TRUE(validDate(2024, 12, 31));
  EXPECT_FALSE(validDate(2024, 4, 31));
  EXPECT_FALSE(validDate(2024, 0, 1));
  EXPECT_FALSE(validDate(2024, 13, 1));
  EXPECT_FALSE(validDate(2024, 1, 0));
  // Day 0 and negative days are refused, just as months 0 and 13 are.
  EXPECT_FALSE(validDate(2024, 1, -1));
}

// Every day of years 1 to 9999 comes back from its fixed number with the right day of week,
// and the fixed numbers run on without a gap.
TEST(DayArithmetic, FixedToGregorianInvertsGregorianToFixedOverEveryDay) {
  // Starts at 1 because that is the fixed number of the first day walked. It steps once per day,
  // so a gap or repeat in gregorianToFixed shows at the first day it occurs.
  int32_t expected = 1;
  int failures = 0;
  // Stopping after five mismatches keeps a broken conversion from reporting millions of failures.
  for (int32_t year = 1; year <= 9999 && failures < 5; ++year) {
    for (int32_t month = 1; month <= 12; ++month) {
      const int32_t days = daysInMonth(year, month);
      for (int32_t day = 1; day <= days; ++day, ++expected) {
        const int32_t fixed = gregorianToFixed(year, month, day);
        const YMD back = fixedToGregorian(fixed);
        if (fixed != expected || back.year() != year || back.month() != month || back.day() != day ||
            back.dayOfWeek() != dayOfWeekOfFixed(fixed)) {
          ADD_FAILURE() << year << '-' << month << '-' << day << ": fixed " << fixed << " (expected "
                        << expected << "), back " << back;
          ++failures;
        }
      }
    }
  }
  // After the last day, expected is one past its fixed number, hence the minus 1.
  EXPECT_EQ(expected - 1, MaxFixedDate);
}

TEST(DayArithmetic, DayOfWeek) {
  // Fixed 1 is a Monday, so fixed 0 is a Sunday and fixed -1 a Saturday; the result stays in 1..7
  // below zero too.
  EXPECT_EQ(dayOfWeekOfFixed(1), dowMonday);
  EXPECT_EQ(dayOfWeekOfFixed(0), dowSunday);
  EXPECT_EQ(dayOfWeekOfFixed(-1), dowSaturday) << "negative fixed numbers stay in 1..7";
  EXPECT_EQ(dayOfWeekOfFixed(gregorianToFixed(2024, 12, 25)), dowWednesday);
  EXPECT_EQ(fixedToGregorian(DateDelta).dayOfWeek(), dowSaturday) << "30 December 1899";
}

TEST(DayArithmetic, JulianCalendar) {
  // The Julian calendar ran 13 days behind in the 20th and 21st centuries.
  EXPECT_EQ(julianToFixed(2024, 12, 25), gregorianToFixed(2025, 1, 7));
  // Julian 1 January 1 lies two days before fixed 1, at fixed -1.
  EXPECT_EQ(julianToFixed(1, 1, 1), -1) << "two days before the Gregorian 1 January 1";
  // The day the Gregorian calendar began: Thursday 4 October 1582 (Julian) was followed by
  // Friday 15 October 1582 (Gregorian).
  EXPECT_EQ(julianToFixed(1582, 10, 4) + 1, gregorianToFixed(1582, 10, 15));
  // Gregorian 15 October 1582 is Julian 5 October, the day after the Julian 4th. The expected
  // value is given Friday because the converted one carries its day of week.
  const YMD j = gregorianToJulian(YMD(1582, 10, 15));
  EXPECT_EQ(j, []() {
    YMD e(1582, 10, 5);
    e.setDayOfWeek(dowFriday);
    return e;
  }());
  // Julian 29 February 1900 has no Gregorian twin by that name, so it lands in March.
  EXPECT_EQ(julianToGregorian(YMD(1900, 2, 29)).month(), 3) << "a Julian leap day that Gregorian lacks";
  // Samples every 37th fixed day from before year 1 up to 800000; ASSERT stops at the first day
  // that does not round-trip or is not a valid Julian date.
  for (int32_t fixed = -800; fixed <= 800000; fixed += 37) {
    const YMD d = fixedToJulian(fixed);
    ASSERT_EQ(julianToFixed(d.year(), d.month(), d.day()), fixed);
    ASSERT_TRUE(validJulianDate(d.year(), d.month(), d.day()));
  }
}

TEST(DateRecords, SettingAPartForgetsTheDayOfWeek) {
  YMD d = fixedToGregorian(gregorianToFixed(2024, 3, 15));
  EXPECT_EQ(d.dayOfWeek(), dowFriday);
  // Setting the year it already has keeps the day of week, a different year resets it to
  // dowUnknown, and a day of week outside 1..7 is stored as dowUnknown as well.
  d.setYear(2024);
  EXPECT_EQ(d.dayOfWeek(), dowFriday) << "the same year keeps it";
  d.setYear(2025);
  EXPECT_EQ(d.dayOfWeek(), dowUnknown);
  d.setDayOfWeek(8);
  EXPECT_EQ(d.dayOfWeek(), dowUnknown);
  d.clear();
  EXPECT_EQ(d, YMD());
}

TEST(DateEncoding, EncodeAndDecode) {
  EXPECT_EQ(encodeDate(1899, 12, 30), 0);
  EXPECT_EQ(encodeDate(2023, 3, 15), 45000);
  // The fraction .75 is a time of day; decodeDate keeps only the date, so 45000 gives 15 March
  // 2023, a Wednesday.
  const YMD d = decodeDate(45000.75);
  EXPECT_EQ(d.year() * 10000 + d.month() * 100 + d.day(), 20230315);
  EXPECT_EQ(d.dayOfWeek(), dowWednesday);
  // -0.25 rounds down to -1, the day before 30 December 1899, so the day is the 29th.
  EXPECT_EQ(decodeDate(-0.25).day(), 29) << "the whole part rounds down";
  // Starts at 1 so the next check can see that a failing tryEncodeDate writes 0.
  double date = 1;
  EXPECT_FALSE(tryEncodeDate(2023, 2, 29, date));
  EXPECT_EQ(date, 0);
  // Encoding takes only years 1 to 9999, although the fixed arithmetic above accepts year 0.
  EXPECT_FALSE(tryEncodeDate(0, 1, 1, date)) << "year 0 is not a date-time number";
  EXPECT_FALSE(tryEncodeDate(10000, 1, 1, date));
  // The throwing forms raise Error; errorOf yields the message it carries.
  EXPECT_EQ(testsupport::errorOf([] { encodeDate(2023, 2, 29); }), QStringLiteral("Invalid Date"));
  EXPECT_THROW(decodeDate(3E6), Error);
  EXPECT_THROW(encodeTime(24, 0, 0, 0), Error);
}

TEST(Today, FollowsTheCalendarClock) {
  // The clock reads 15 March 2024 at 18:30. The time fraction is 18.5 / 24 = 0.7708333…, and
  // nowDateTime adds it to the date number.
  const FixedClock calendarClock(2024, 3, 15, 18, 30);
  EXPECT_EQ(todayDate(), dateOf(2024, 3, 15));
  EXPECT_EQ(yesterdayDate(), dateOf(2024, 3, 14));
  EXPECT_EQ(tomorrowDate(), dateOf(2024, 3, 16));
  EXPECT_EQ(todayYMD().dayOfWeek(), dowFriday);
  EXPECT_DOUBLE_EQ(nowDateTime(), dateOf(2024, 3, 15) + 0.770833333333333333);
  EXPECT_DOUBLE_EQ(nowTime(), 0.770833333333333333);
}

// One completion case: the current year, the window, the rule, the year given and the year
// expected.
struct YearCase {
  const char* name;
  int now;
  uint16_t window;
  YearImplied rule;
  int32_t year;
  int32_t expected;
};

// With 2024 and window 50, cut-off completes into 1974–2073: 74 gives 1974, 73 gives 2073 and 12
// gives 2012. With 2060 the span is 2010–2109, so 5 gives 2105. Window 0 keeps the current
// century, and years outside 0..99 come back as given.
const YearCase YearCases[] = {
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
  FormatSettings settings;
  for (const YearCase& c : YearCases) {
    SCOPED_TRACE(c.name);
    // The clock object lives for one case, so each case sees its own current year; only the window
    // changes in the reused settings.
    const FixedClock calendarClock(c.now, 6, 1);
    settings.twoDigitYearCenturyWindow = c.window;
    EXPECT_EQ(completeTwoDigitYear(c.year, settings, c.rule), c.expected);
  }
}

// With a window of 50 every two-digit year lands in the hundred years that begin 50 years back,
// whatever the current year.
TEST(TwoDigitYears, CutOffAlwaysLandsInTheWindow) {
  FormatSettings settings;
  settings.twoDigitYearCenturyWindow = 50;
  // For every current year from 1990 to 2110 and each two-digit year, the result keeps the last
  // two digits and lies from now−50 to now+49.
  for (int now = 1990; now <= 2110; ++now) {
    const FixedClock calendarClock(now, 1, 1);
    for (int32_t year = 0; year <= 99; ++year) {
      const int32_t full = completeTwoDigitYear(year, settings, yiCutOff);
      ASSERT_EQ(full % 100, year) << now;
      ASSERT_GE(full, now - 50) << now << ' ' << year;
      ASSERT_LE(full, now + 49) << now << ' ' << year;
    }
  }
}

// The first date letter sets the order, and "ee" counts as a year letter. Text in double quotes is
// passed over, and a format with no date letters, or an empty one, gives edoUnknown.
TEST(DateOrder, FirstDateLetterDecides) {
  EXPECT_EQ(dateOrderOf(QStringLiteral("dd/mm/yyyy")), edoDMY);
  EXPECT_EQ(dateOrderOf(QStringLiteral("M/d/yy")), edoMDY);
  EXPECT_EQ(dateOrderOf(QStringLiteral("yyyy-mm-dd")), edoYMD);
  EXPECT_EQ(dateOrderOf(QStringLiteral("ee/mm/dd")), edoYMD);
  EXPECT_EQ(dateOrderOf(QStringLiteral("\"Year\" yyyy, d mmmm")), edoYMD) << "quoted text is no pattern";
  EXPECT_EQ(dateOrderOf(QStringLiteral("hh:nn")), edoUnknown);
  EXPECT_EQ(dateOrderOf(QString()), edoUnknown);
}

}  // namespace
