#include "calendar/between.h"

#include <gtest/gtest.h>

#include "calendar/convert.h"
#include "calendar/hms.h"
#include "calendar_test_support.h"
#include "format/formatters.h"

namespace {

struct TBetweenCase {
  const char* Name;
  TQorTimeBetweenInput Input;
  Extended Expected;
};

const double Jan1 = 45292;  // 1 January 2024
const double Mar1 = 45352;  // 1 March 2024

TEST(TimeBetween, InEachUnitAndCompareType) {
  ASSERT_EQ(DateOf(2024, 1, 1), Jan1);
  ASSERT_EQ(DateOf(2024, 3, 1), Mar1);
  const TBetweenCase Cases[] = {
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
  for (const TBetweenCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(TimeBetween(C.Input), C.Expected);
  }
}

TEST(TimeBetween, ThirdsOfADayInSeconds) {
  const TQorTimeBetweenInput Input{bcTime, buSeconds, 0, EncodeTime(8, 0, 0, 0), 0, EncodeTime(16, 0, 0, 0)};
  EXPECT_NEAR(static_cast<double>(TimeBetween(Input)), 28800, 1E-9);
}

TEST(TimeBetween, ResultCarriesUnitAndDisplayText) {
  TQorFloatFormatter Display;
  Display.SetDecimalPlaces(2);
  const TQorTimeBetweenResult Hours = ComputeTimeBetween({bcTime, buHours, 0, 0.75, 0, 0.25}, Display);
  EXPECT_EQ(Hours.Value, -12);
  EXPECT_EQ(Hours.UnitText, QStringLiteral("Hours"));
  EXPECT_EQ(Hours.Text, Display.ExtendedToStr(-12));
  EXPECT_EQ(BetweenUnitText(buDays), QStringLiteral("Days"));
  EXPECT_EQ(BetweenUnitText(buMinutes), QStringLiteral("Minutes"));
  EXPECT_EQ(BetweenUnitText(buSeconds), QStringLiteral("Seconds"));
  EXPECT_EQ(BetweenCompareText(bcDateTime), QStringLiteral("Date / Time"));
}

// What the command line and the dialog do: read the four texts, then compare.
TEST(TimeBetween, FromTexts) {
  const TFixedClock Clock(2024, 3, 15, 9, 30);
  const TFormatSettings Gb = BritishSettings();
  const TQorDateStrings Days;
  const TQorTimeStrings Times;
  TQorTimeBetweenInput Input;
  Input.Compare = bcDateTime;
  Input.Unit = buHours;
  Input.FromDate = TextToDateEx(QStringLiteral("today"), Gb, Days, yiCutOff);
  Input.FromTime = TextToTimeEx(QStringLiteral("now"), Gb, false, Times);
  Input.ToDate = TextToDateEx(QStringLiteral("+1"), Gb, Days, yiCutOff);
  Input.ToTime = TextToTimeEx(QStringLiteral("6pm"), Gb, false, Times);
  EXPECT_NEAR(static_cast<double>(TimeBetween(Input)), 32.5, 1E-9);
}

}  // namespace
