/*
 * Checks the tolerant comparisons from math/compare.h: equality with a relative epsilon and a rule
 * for zero, ordering, zero and sign tests, date and time comparisons on day numbers, and the
 * field-by-field comparison of FormatSettings. Most tests run a table of named cases through a
 * loop under SCOPED_TRACE, so a failure names its case. Each equality row goes through both isSame
 * and isDifferent, and the tables expect the two to be exact opposites. The helper at() turns a
 * clock time into a day number, and the date and time tables both use it.
 */
#include "math/compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "foundation/format_settings.h"

namespace {

// One row of the extended-precision equality table: the two values, the epsilon, whether the
// comparison is strict, and the expected verdict.
struct ExtSameCase {
  const char* name;
  Extended a, b, epsilon;
  bool strict;
  bool same;
};

// The rows expect a relative tolerance: 1 and 1 + 1E-18 differ by 1E-18, under 1 × 1E-17, while
// 1E-16 is over it. Against an exact zero the epsilon no longer matters: 1E-18 still counts as the
// same with an epsilon of 1E-30, 1E-16 does not, and strict mode makes zero equal only zero.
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
  for (const ExtSameCase& c : ExtSameCases) {
    SCOPED_TRACE(c.name);
    // Both calls take the same row, so isDifferent is held to the negation of isSame in every
    // case.
    EXPECT_EQ(isSame(c.a, c.b, c.epsilon, c.strict), c.same);
    EXPECT_EQ(isDifferent(c.a, c.b, c.epsilon, c.strict), !c.same);
  }
}

struct DblSameCase {
  const char* name;
  double a, b, epsilon;
  bool strict;
  bool same;
};

// The double table follows the same rules: with an epsilon of 1E-13, 1E20 and 1E20 + 1E6 differ by
// a relative 1E-14 and count as the same. Against zero, 1E-14 is the same and 1E-12 differs.
const DblSameCase DblSameCases[] = {
    {"zero and 1E-12 differ", 0, 1E-12, 1E-13, false, false},
    {"zero and 1E-14 are the same", 0, 1E-14, 1E-13, false, true},
    {"zero and 1E-14 differ when strict", 0, 1E-14, 1E-13, true, false},
    {"a hair apart is the same", 1, 1 + 1E-14, 1E-13, false, true},
    {"beyond the tolerance differs", 1, 1 + 1E-12, 1E-13, false, false},
    {"large values scale the tolerance", 1E20, 1E20 + 1E6, 1E-13, false, true},
};

TEST(TolerantCompare, DoubleSameAndDifferent) {
  for (const DblSameCase& c : DblSameCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isSame(c.a, c.b, c.epsilon, c.strict), c.same);
    EXPECT_EQ(isDifferent(c.a, c.b, c.epsilon, c.strict), !c.same);
  }
}

// The expected values trace the tolerance rule. With one operand zero, the tolerance is a tenth of
// the other magnitude: 0 and 5 give 0.5, in either order. With both zero, it is the epsilon's
// magnitude, so −1E-17 gives 1E-17. Otherwise it is the smaller magnitude times epsilon: 2 and −3
// give 2 × 1E-17.
TEST(TolerantCompare, ToleranceAgainstZeroIsATenthOfTheOtherValue) {
  EXPECT_EQ(compareTolerance(0.0L, 5.0L, 1E-17L), 5 * 0.1L);
  EXPECT_EQ(compareTolerance(-5.0L, 0.0L, 1E-17L), 5 * 0.1L);
  EXPECT_EQ(compareTolerance(0.0L, 0.0L, -1E-17L), 1E-17L);
  EXPECT_EQ(compareTolerance(2.0L, -3.0L, 1E-17L), 2 * 1E-17L);
  EXPECT_EQ(compareTolerance(0.0, 5.0, 1E-13), static_cast<double>(5 * 0.1L));
}

TEST(TolerantCompare, GreaterAndLess) {
  // Against an exact zero every non-zero value is clearly on one side.
  EXPECT_TRUE(isGreater(1E-4000L, 0.0L, 1E-17L));
  EXPECT_TRUE(isLess(-1E-4000L, 0.0L, 1E-17L));
  EXPECT_FALSE(isGreater(0.0L, 0.0L, 1E-17L));
  // 1 and 1 − 1E-18 lie within 1E-17 of each other, so neither is greater or less; at 1E-16 apart
  // the order shows.
  EXPECT_FALSE(isGreater(1.0L, 1 - 1E-18L, 1E-17L));
  EXPECT_FALSE(isLess(1 - 1E-18L, 1.0L, 1E-17L));
  EXPECT_TRUE(isGreater(1.0L, 1 - 1E-16L, 1E-17L));
  EXPECT_TRUE(isLess(1 - 1E-16L, 1.0L, 1E-17L));
  EXPECT_FALSE(isGreater(1.0, 1 - 1E-14, 1E-13));
  EXPECT_TRUE(isGreater(1.0, 1 - 1E-12, 1E-13));
  EXPECT_TRUE(isLess(-2.0, -1.0, 1E-13));
}

TEST(TolerantCompare, ZeroAndPositive) {
  // With a threshold of 0, the extended isZero still treats 1E-3300 as zero but not 1E-3000, and
  // the double version draws the line between 1E-251 and 1E-249. A negative threshold acts like
  // its magnitude, so 1E-5 is within −1E-4.
  EXPECT_FALSE(isZero(1E-3000L, 0.0L));
  EXPECT_TRUE(isZero(1E-3300L, 0.0L));
  EXPECT_TRUE(isZero(-1E-5L, 1E-4L));
  EXPECT_TRUE(isZero(1E-5L, -1E-4L));
  EXPECT_FALSE(isZero(1E-249, 0.0));
  EXPECT_TRUE(isZero(1E-251, 0.0));
  EXPECT_TRUE(isZero(0.0, 0.0));

  EXPECT_FALSE(isPositive(0.0L, ExtZeroThreshold));
  EXPECT_TRUE(isPositive(1E-3000L, ExtZeroThreshold));
  EXPECT_TRUE(isPositive(0.0, 0.0));
  // isPositive takes a threshold as well: 1E-3 is not positive against a threshold of magnitude
  // 1E-2.
  EXPECT_FALSE(isPositive(1E-3, -1E-2));
  EXPECT_FALSE(isPositive(-1.0, DblZeroThreshold));
}

TEST(TolerantCompare, MinOfPicksTheSmaller) {
  EXPECT_EQ(minOf(2.0L, -3.0L), -3.0L);
  EXPECT_EQ(minOf(-3.0, 2.0), -3.0);
}

// Day numbers count from 30 December 1899.
constexpr double Feb28of2024 = 45350;
// Two days after 28 February, because 2024 has a 29 February between them.
constexpr double Mar1of2024 = 45352;
constexpr double Dec31of2023 = 45291;

// Adds the clock time as a fraction of the 86,400,000 milliseconds in a day: at(0, 6, 0, 0) is
// 21,600,000 / 86,400,000 = 0.25. The tables call it only with day numbers of 0 or more and write
// values before the epoch directly.
double at(double day, int hour, int minute, int second, double mSec = 0) {
  return day + (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + mSec) / 86400000.0;
}

struct DatesCase {
  const char* name;
  double a, b;
  bool differ;
};

// −1.25 and −1.75 share the whole part −1, and therefore the same date, with the time written
// after the minus sign. −0.5 and 0.5 both lie on day 0.
const DatesCase DatesCases[] = {
    {"same day, different times", at(Feb28of2024, 1, 0, 0), at(Feb28of2024, 23, 59, 59), false},
    {"the leap day follows 28 February", Feb28of2024, Feb28of2024 + 1, true},
    {"the leap day precedes 1 March", Mar1of2024 - 1, Mar1of2024, true},
    {"across the new year", Dec31of2023, Dec31of2023 + 1, true},
    {"the day before the epoch", -1.25, -1.75, false},
    {"either side of the epoch keep the epoch's date", -0.5, 0.5, false},
    {"a year apart", Feb28of2024, Feb28of2024 - 365, true},
};

TEST(DateTimeCompare, DatesDiffer) {
  for (const DatesCase& c : DatesCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(datesDiffer(c.a, c.b), c.differ);
  }
}

TEST(DateTimeCompare, EveryCalendarDayDecodesToADateOfItsOwn) {
  // A whole 400-year cycle of leap rules (1598 to 2009, across the epoch) and the ends of the
  // calendar: neighbouring days never share a date, and the time of day never changes it
  // (before the epoch the time is written after a minus sign).
  std::vector<double> days;
  // Every day from −110000 to 39999, 150000 in all, which covers the 400-year cycle named above.
  for (double day = -110000; day < 40000; ++day) days.push_back(day);
  // Two neighbouring days at each end of the calendar are added to the range.
  for (double day : {-693593.0, -693592.0, 2958464.0, 2958465.0}) days.push_back(day);
  for (const double day : days) {
    // Before the epoch the time counts after the minus sign, so 18:00 on day −3 is −3.75: the
    // evening lies further from zero, not nearer.
    const double evening = day < 0 ? day - 0.75 : day + 0.75;
    if (!datesDiffer(day, day + 1) || datesDiffer(day, evening)) {
      // Stops at the first bad day, so one error cannot produce thousands of failure messages.
      ADD_FAILURE() << "day " << day;
      break;
    }
  }
}

struct TimesCase {
  const char* name;
  int precision;
  double a, b;
  bool differ;
};

// Precision 0 compares to the minute, 1 to the second, and 2 or any other value to the
// millisecond; the date part is ignored. 999.6 ms rounds up to 10:15:01.000. The value 1 − 1E-12
// is about 0.0000864 ms short of midnight, so it rounds to 00:00:00.000, the same time as 2.0.
// Both −1.25 and 0.25 are 06:00.
const TimesCase TimesCases[] = {
    {"seconds ignored at precision 0", 0, at(0, 10, 15, 1), at(0, 10, 15, 59), false},
    {"seconds compared at precision 1", 1, at(0, 10, 15, 1), at(0, 10, 15, 59), true},
    {"minutes compared at precision 0", 0, at(0, 10, 15, 0), at(0, 10, 16, 0), true},
    {"milliseconds ignored at precision 1", 1, at(0, 10, 15, 1, 1), at(0, 10, 15, 1, 2), false},
    {"milliseconds compared at precision 2", 2, at(0, 10, 15, 1, 1), at(0, 10, 15, 1, 2), true},
    {"milliseconds compared at any other precision", 7, at(0, 10, 15, 1, 1), at(0, 10, 15, 1, 2), true},
    {"the date is ignored", 2, at(Feb28of2024, 8, 30, 0), at(Dec31of2023, 8, 30, 0), false},
    {"before the epoch the fraction counts as it stands", 2, -1.25, 0.25, false},
    {"rounded to the nearest millisecond", 2, at(0, 10, 15, 0, 999.6), at(0, 10, 15, 1), false},
    {"a hair below midnight is midnight", 2, 1 - 1E-12, 2.0, false},
};

TEST(DateTimeCompare, TimesDiffer) {
  for (const TimesCase& c : TimesCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(timesDiffer(c.precision, c.a, c.b), c.differ);
  }
}

// Names one setting and a lambda that changes only that field of a default FormatSettings.
struct SettingsChange {
  const char* name;
  std::function<void(FormatSettings&)> change;
};

TEST(FormatSettingsCompare, EveryFieldCounts) {
  // For the name arrays the rows change either the first or the last element, so both ends of each
  // array take part in the comparison.
  const SettingsChange changes[] = {
      {"currency string", [](FormatSettings& s) { s.currencyString = QStringLiteral("€"); }},
      {"currency format", [](FormatSettings& s) { s.currencyFormat = 3; }},
      {"currency decimals", [](FormatSettings& s) { s.currencyDecimals = 0; }},
      {"date separator", [](FormatSettings& s) { s.dateSeparator = u'.'; }},
      {"time separator", [](FormatSettings& s) { s.timeSeparator = u'.'; }},
      {"list separator", [](FormatSettings& s) { s.listSeparator = u';'; }},
      {"short date format", [](FormatSettings& s) { s.shortDateFormat = QStringLiteral("d/m/yyyy"); }},
      {"long date format", [](FormatSettings& s) { s.longDateFormat = QStringLiteral("d mmmm yyyy"); }},
      {"AM string", [](FormatSettings& s) { s.timeAMString = QStringLiteral("am"); }},
      {"PM string", [](FormatSettings& s) { s.timePMString = QStringLiteral("pm"); }},
      {"short time format", [](FormatSettings& s) { s.shortTimeFormat = QStringLiteral("hh:nn"); }},
      {"long time format", [](FormatSettings& s) { s.longTimeFormat = QStringLiteral("hh:nn:ss"); }},
      {"thousands separator", [](FormatSettings& s) { s.thousandSeparator = u' '; }},
      {"decimal separator", [](FormatSettings& s) { s.decimalSeparator = u','; }},
      {"century window", [](FormatSettings& s) { s.twoDigitYearCenturyWindow = 30; }},
      {"negative currency format", [](FormatSettings& s) { s.negCurrFormat = 5; }},
      {"last short month name", [](FormatSettings& s) { s.shortMonthNames[11] = QStringLiteral("Dez"); }},
      {"first long month name", [](FormatSettings& s) { s.longMonthNames[0] = QStringLiteral("Januar"); }},
      {"last short day name", [](FormatSettings& s) { s.shortDayNames[6] = QStringLiteral("Sa"); }},
      {"first long day name", [](FormatSettings& s) { s.longDayNames[0] = QStringLiteral("Sonntag"); }},
  };
  const FormatSettings base;
  // Two default objects must compare equal first; otherwise every EXPECT_FALSE below would pass
  // without testing anything.
  EXPECT_TRUE(sameFormatSettings(base, FormatSettings()));
  for (const SettingsChange& c : changes) {
    SCOPED_TRACE(c.name);
    FormatSettings other;
    c.change(other);
    EXPECT_FALSE(sameFormatSettings(base, other));
    // Both argument orders are checked for each changed field.
    EXPECT_FALSE(sameFormatSettings(other, base));
  }
}

}  // namespace
