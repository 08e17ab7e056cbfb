/*
 * Checks the time-between calculation, which takes a TimeBetweenInput of compare type, unit, two
 * dates and two times. The compare type picks which parts count: dates only, times only, or both
 * together. The unit then scales the difference, which is counted in days. computeTimeBetween
 * returns the value together with its unit name and display text. The last test builds the input
 * from texts under a fixed clock, as the dialog and command line do.
 */
#include "calendar/between.h"

#include <gtest/gtest.h>

#include "calendar/convert.h"
#include "calendar/hms.h"
#include "calendar_test_support.h"
#include "format/formatters.h"

namespace {

struct BetweenCase {
  const char* name;
  // Fields in order: compare, unit, fromDate, fromTime, toDate, toTime, with dates as day serials
  // and times as fractions of a day.
  TimeBetweenInput Input;
  Extended expected;
};

// Day serials; the test below confirms them against dateOf.
const double Jan1 = 45292;  // 1 January 2024
const double Mar1 = 45352;  // 1 March 2024

TEST(TimeBetween, InEachUnitAndCompareType) {
  ASSERT_EQ(dateOf(2024, 1, 1), Jan1);
  ASSERT_EQ(dateOf(2024, 3, 1), Mar1);
  // January has 31 days and February 2024 has 29, so 60 days; that is 1440 hours, 86400 minutes
  // and 5184000 seconds. Times alone give 0.25 − 0.75 = −0.5 day, or −12 hours. Date with time
  // gives (Jan1 + 1.25) − (Jan1 + 0.75) = 0.5 day, or 12 hours.
  const BetweenCase cases[] = {
      {"dates across a leap February in days", {bcDate, buDays, Jan1, 0, Mar1, 0}, 60},
      {"the same in hours", {bcDate, buHours, Jan1, 0, Mar1, 0}, 1440},
      {"the same in minutes", {bcDate, buMinutes, Jan1, 0, Mar1, 0}, 86400},
      {"the same in seconds", {bcDate, buSeconds, Jan1, 0, Mar1, 0}, 5184000},
      {"dates ignore the times", {bcDate, buDays, Jan1, 0.75, Mar1, 0.25}, 60},
      {"an end before the start is negative", {bcDate, buDays, Mar1, 0, Jan1, 0}, -60},
      {"times do not wrap past midnight", {bcTime, buDays, Jan1, 0.75, Mar1, 0.25}, -0.5},
      {"the same in hours", {bcTime, buHours, 0, 0.75, 0, 0.25}, -12},
      {"times ignore the dates", {bcTime, buMinutes, Jan1, 0.25, Mar1, 0.5}, 360},
      {"dates with times", {bcDateTime, buDays, Jan1, 0.75, Jan1 + 1, 0.25}, 0.5},
      {"dates with times in hours", {bcDateTime, buHours, Jan1, 0.75, Jan1 + 1, 0.25}, 12},
      {"the same moment", {bcDateTime, buSeconds, Jan1, 0.5, Jan1, 0.5}, 0},
      {"an unreadable date counts as day 0", {bcDate, buDays, 0, 0, Jan1, 0}, Jan1},
  };
  for (const BetweenCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(timeBetween(c.Input), c.expected);
  }
}

TEST(TimeBetween, ThirdsOfADayInSeconds) {
  // From 8:00 to 16:00 is 8 hours, or 28800 seconds; EXPECT_NEAR allows for the fractions of a
  // day.
  const TimeBetweenInput Input{bcTime, buSeconds, 0, encodeTime(8, 0, 0, 0), 0, encodeTime(16, 0, 0, 0)};
  EXPECT_NEAR(static_cast<double>(timeBetween(Input)), 28800, 1E-9);
}

TEST(TimeBetween, ResultCarriesUnitAndDisplayText) {
  FloatFormatter display;
  display.setDecimalPlaces(2);
  const TimeBetweenResult hours = computeTimeBetween({bcTime, buHours, 0, 0.75, 0, 0.25}, display);
  EXPECT_EQ(hours.value, -12);
  EXPECT_EQ(hours.unitText, QStringLiteral("Hours"));
  // The text comes from the formatter passed in, here set to two decimal places.
  EXPECT_EQ(hours.text, display.extendedToStr(-12));
  EXPECT_EQ(betweenUnitText(buDays), QStringLiteral("Days"));
  EXPECT_EQ(betweenUnitText(buMinutes), QStringLiteral("Minutes"));
  EXPECT_EQ(betweenUnitText(buSeconds), QStringLiteral("Seconds"));
  EXPECT_EQ(betweenCompareText(bcDateTime), QStringLiteral("Date / Time"));
}

// What the command line and the dialog do: read the four texts, then compare.
TEST(TimeBetween, FromTexts) {
  // The fixed clock makes "today" 15 March 2024 and "now" 9:30.
  const FixedClock calendarClock(2024, 3, 15, 9, 30);
  const FormatSettings gb = britishSettings();
  const DateStrings days;
  const TimeStrings times;
  TimeBetweenInput Input;
  Input.compare = bcDateTime;
  Input.unit = buHours;
  Input.fromDate = textToDateEx(QStringLiteral("today"), gb, days, yiCutOff);
  Input.fromTime = textToTimeEx(QStringLiteral("now"), gb, false, times);
  Input.toDate = textToDateEx(QStringLiteral("+1"), gb, days, yiCutOff);
  Input.toTime = textToTimeEx(QStringLiteral("6pm"), gb, false, times);
  // From today at 9:30 to tomorrow at 18:00 is 24 + 8.5 = 32.5 hours.
  EXPECT_NEAR(static_cast<double>(timeBetween(Input)), 32.5, 1E-9);
}

}  // namespace
