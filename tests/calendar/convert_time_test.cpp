/*
 * Checks the time readers and writers in calendar/convert while the calendar clock is fixed at
 * 14:30 on 15 March 2024, so "now" and hour offsets give known times. Times are fractions of a
 * day, built through timeOf. The reading table checks both the success flag and the value, because
 * unreadable text succeeds as midnight while out-of-range parts fail. The writing table covers
 * each display style and layout, blanking, and noon and midnight names. A round-trip test feeds
 * the writer's output back to the reader, and the strict readers are checked against the American
 * and British time formats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calendar/convert.h"
#include "calendar/hms.h"
#include "calendar_test_support.h"

namespace {

// Gives the fraction of a day, for example 18:00 as 0.75 and 14:30 as about 0.604.
double timeOf(int hour, int minute, int second = 0, int millisecond = 0) {
  return encodeTime(hour, minute, second, millisecond);
}

// Every time test runs at 14:30 on 15 March 2024, with ":" between the parts and "AM"/"PM".
class TimeText : public ::testing::Test {
 protected:
  // The 14:30 clock sets "now" and the base that hour offsets are added to.
  FixedClock calendarClock{2024, 3, 15, 14, 30};
  FormatSettings settings;
  TimeStrings words;
};

// This needs its own flag because midnight, 0, is a valid successful result.
struct TimeReadCase {
  const char* name;
  const char* text;
  bool ok;
  double expected;
};

TEST_F(TimeText, Reading) {
  // Offsets are hours from 14:30 and wrap around midnight: +10.5 gives 25:00, which becomes 1:00,
  // and -15 gives 23:30. 12 am is 0:00 and 12 pm is noon. Unreadable text reads successfully as
  // midnight, but a number out of range fails. Fractions of a second round to milliseconds, so
  // .9996 of second 59 becomes 60 and fails.
  const TimeReadCase cases[] = {
      {"noon", "noon", true, 0.5},
      {"midnight in upper case", "MIDNIGHT", true, 0},
      {"now", "Now", true, timeOf(14, 30)},
      {"hours from now", "+2", true, timeOf(16, 30)},
      {"hours from now past midnight wrap", "+10.5", true, timeOf(1, 0)},
      {"hours back", "-3.5", true, timeOf(11, 0)},
      {"hours back past midnight wrap", "-15", true, timeOf(23, 30)},
      {"pm against the hour", "7pm", true, timeOf(19, 0)},
      {"PM after a blank", "7 PM", true, timeOf(19, 0)},
      {"p.m. with dots", "7:15 p.m.", true, timeOf(19, 15)},
      {"12 am is midnight", "12 am", true, 0},
      {"12 pm is noon", "12 pm", true, 0.5},
      {"12:30 a.m", "12:30 a.m", true, timeOf(0, 30)},
      {"am leaves morning hours alone", "9:45 am", true, timeOf(9, 45)},
      {"hour digits", "7", true, timeOf(7, 0)},
      {"hour and minute digits", "1830", true, timeOf(18, 30)},
      {"one-digit hour and minutes", "930", true, timeOf(9, 30)},
      {"hour, minute and second digits", "183015", true, timeOf(18, 30, 15)},
      {"one-digit hour, minutes and seconds", "93015", true, timeOf(9, 30, 15)},
      {"digits down to the millisecond", "183015250", true, timeOf(18, 30, 15, 250)},
      {"digits and pm", "0730pm", true, timeOf(19, 30)},
      {"hours and minutes", "10:30", true, timeOf(10, 30)},
      {"a blank between the parts", "10 30", true, timeOf(10, 30)},
      {"a doubled separator", "10::30", true, timeOf(10, 30)},
      {"separators at the ends", ":10:30:", true, timeOf(10, 30)},
      {"seconds with a fraction", "10:30:15.5", true, timeOf(10, 30, 15, 500)},
      {"a fraction that rounds up to the next second", "10:30:15.9996", true, timeOf(10, 30, 16)},
      {"a negative minute counts by its size", "10:-5", true, timeOf(10, 5)},
      {"24:00 is midnight", "24:00", true, 0},
      {"unreadable text is midnight", "abc", true, 0},
      {"an unreadable part makes it all midnight", "10:xx", true, 0},
      {"empty text is midnight", "", true, 0},
      {"blank text is midnight", "   ", true, 0},
      {"the first letter alone is no mark without AMPMAllowFirst", "7p", true, 0},
      {"hour out of range", "25:00", false, 0},
      {"24:01 is out of range", "24:01", false, 0},
      {"minute out of range", "10:60", false, 0},
      {"second out of range", "10:30:60", false, 0},
      {"seconds that round up to 60", "10:30:59.9996", false, 0},
      {"negative hour", "-5:00", false, 0},
      {"too many hour digits", "99", false, 0},
      {"too many millisecond digits", "1830151234", false, 0},
  };
  for (const TimeReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    double time = -1;
    // The false argument turns off the reading of a lone first letter as an am/pm mark.
    EXPECT_EQ(tryTextToTime(QString::fromUtf8(c.text), settings, false, words, time), c.ok) << c.text;
    EXPECT_NEAR(time, c.expected, 1E-9) << c.text;  // "now" carries the rounding of the day count
  }
}

TEST_F(TimeText, FirstLettersAndOwnWords) {
  double time = 0;
  // With the flag set, "p" alone counts as pm and "A" alone counts as am.
  EXPECT_TRUE(tryTextToTime(QStringLiteral("7p"), settings, true, words, time));
  EXPECT_NEAR(time, timeOf(19, 0), 1E-12);
  EXPECT_TRUE(tryTextToTime(QStringLiteral("12 A"), settings, true, words, time));
  EXPECT_EQ(time, 0);

  FormatSettings own = settings;
  own.timeAMString = QStringLiteral("vorm.");
  own.timePMString = QStringLiteral("nachm.");
  own.timeSeparator = u'.';
  // The settings supply both the separator and the am/pm words, so "." splits the parts and
  // "nachm." marks pm.
  EXPECT_TRUE(tryTextToTime(QStringLiteral("3.15 nachm."), own, false, words, time));
  EXPECT_NEAR(time, timeOf(15, 15), 1E-12);

  TimeStrings mittag;
  mittag.strNoon = QStringLiteral("Mittag");
  mittag.strMidnight.clear();
  // Custom words replace the defaults and are matched in any case.
  EXPECT_TRUE(tryTextToTime(QStringLiteral("mittag"), settings, false, mittag, time));
  EXPECT_EQ(time, 0.5);
  EXPECT_TRUE(tryTextToTime(QStringLiteral("Noon"), settings, false, mittag, time));
  EXPECT_EQ(time, 0) << "a word that is not set is read as unreadable text";
}

TEST_F(TimeText, TextToTimeGivesMidnightOnFailure) {
  EXPECT_NEAR(textToTimeEx(QStringLiteral("6:15 pm"), settings, false, words), timeOf(18, 15), 1E-12);
  // Out-of-range text gives 0, so the caller cannot tell it from midnight.
  EXPECT_EQ(textToTimeEx(QStringLiteral("25:00"), settings, false, words), 0);
  EXPECT_EQ(textToTime(QStringLiteral("noon"), false), 0.5);
}

struct TimeWriteCase {
  const char* name;
  double value;
  // Selects 24-hour or AM/PM output, with or without a blank before the mark.
  TimeDisplay display;
  // Chooses how many parts are written, down to milliseconds.
  TimeLayout layout;
  bool blankZero;
  bool commonNames;
  const char* expected;
};

TEST_F(TimeText, Writing) {
  const TimeWriteCase cases[] = {
      {"evening, 24-hour", 0.75, td24Hour, tlHourMinSec, false, false, "18:00:00"},
      {"the hour is not padded", timeOf(9, 5, 7), td24Hour, tlHourMinSec, false, false, "9:05:07"},
      {"hours and minutes", timeOf(21, 30), td24Hour, tlHourMin, false, false, "21:30"},
      {"milliseconds", timeOf(0, 0, 5, 500), td24Hour, tlHourMinSecMSec, false, false, "0:00:05.500"},
      {"no milliseconds", timeOf(13, 1, 0), td24Hour, tlHourMinSecMSec, false, false, "13:01:00.000"},
      {"pm with a blank", timeOf(21, 30), tdSpaceAMPM, tlHourMinSec, false, false, "9:30:00 PM"},
      {"pm directly", 0.75, tdAMPM, tlHourMin, false, false, "6:00PM"},
      {"am", timeOf(9, 15), tdSpaceAMPM, tlHourMin, false, false, "9:15 AM"},
      {"noon is 12 PM", 0.5, tdSpaceAMPM, tlHourMin, false, false, "12:00 PM"},
      {"the hour after midnight is 12 AM", timeOf(0, 30), tdSpaceAMPM, tlHourMin, false, false, "12:30 AM"},
      {"midnight without names", 0, td24Hour, tlHourMinSec, false, false, "0:00:00"},
      {"midnight with names", 0, td24Hour, tlHourMinSec, false, true, "Midnight"},
      {"noon with names", 0.5, tdSpaceAMPM, tlHourMin, false, true, "Noon"},
      {"a second past noon has no name", timeOf(12, 0, 1), td24Hour, tlHourMinSec, false, true, "12:00:01"},
      {"the date part is ignored", 45000.75, td24Hour, tlHourMinSec, false, false, "18:00:00"},
      {"before day 0 the time counts from the start of the day", -1.25, td24Hour, tlHourMinSec, false, false,
       "6:00:00"},
      {"a hair before midnight rounds to it", 0.99999999999, td24Hour, tlHourMinSec, false, false, "0:00:00"},
      {"blank for no time of day", 45000, td24Hour, tlHourMinSec, true, false, ""},
      {"blank below a millisecond", 0.4 / 86400000, td24Hour, tlHourMinSec, true, false, ""},
      {"a millisecond is written", 1 / 86400000.0, td24Hour, tlHourMinSecMSec, true, false, "0:00:00.001"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), td24Hour, tlHourMinSec, false, false, ""},
  };
  for (const TimeWriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The Ex writer takes the blank and names flags first, then layout, display and value.
    EXPECT_EQ(timeToTextEx(settings, words, c.blankZero, c.commonNames, c.layout, c.display, c.value),
              QString::fromUtf8(c.expected));
  }
}

TEST_F(TimeText, WritingFollowsTheRecordsSeparators) {
  FormatSettings own = settings;
  own.timeSeparator = u'.';
  own.decimalSeparator = u',';
  own.timePMString = QStringLiteral("pm");
  // The decimal separator of the settings comes before the milliseconds, and the PM word is used
  // as given, in lower case.
  EXPECT_EQ(timeToTextEx(own, words, false, false, tlHourMinSecMSec, tdSpaceAMPM, timeOf(18, 5, 7, 250)),
            QStringLiteral("6.05.07,250 pm"));
}

TEST_F(TimeText, WrittenTimesReadBack) {
  for (TimeDisplay display : {td24Hour, tdAMPM, tdSpaceAMPM}) {
    for (int minute = 0; minute < 24 * 60; minute += 7) {
      // Each seventh minute of the day is paired with seconds from 0 to 58 and milliseconds from 0
      // to 999, so every part of the layout is exercised.
      const double time = timeOf(minute / 60, minute % 60, minute % 59, minute % 1000);
      const QString text = timeToTextEx(settings, words, false, false, tlHourMinSecMSec, display, time);
      double back = -1;
      ASSERT_TRUE(tryTextToTime(text, settings, false, words, back)) << text.toStdString();
      ASSERT_NEAR(back, time, 1E-12) << text.toStdString();
    }
  }
  // The plain writer and reader use the default settings and words, so 18:00 must read back
  // exactly.
  EXPECT_EQ(textToTime(timeToText(false, td24Hour, tlHourMinSec, false, 0.75), false), 0.75);
}

TEST_F(TimeText, StrictReading) {
  const FormatSettings us = americanSettings();
  double time = 0;
  // The strict reader accepts either the short or the long time format of the settings, and
  // matches AM and PM in any case.
  EXPECT_TRUE(tryStrictTextToTime(QStringLiteral("6:00 PM"), us, time)) << "the short time format";
  EXPECT_NEAR(time, 0.75, 1E-12);
  EXPECT_TRUE(tryStrictTextToTime(QStringLiteral("6:00:30 am"), us, time)) << "the long time format";
  EXPECT_NEAR(time, timeOf(6, 0, 30), 1E-12);
  EXPECT_TRUE(tryStrictTextToTime(QStringLiteral("12:15 AM"), us, time));
  EXPECT_NEAR(time, timeOf(0, 15), 1E-12);
  // 24-hour text, words and a different separator are all outside the American formats.
  EXPECT_FALSE(tryStrictTextToTime(QStringLiteral("18:00"), us, time));
  EXPECT_FALSE(tryStrictTextToTime(QStringLiteral("noon"), us, time));
  EXPECT_FALSE(tryStrictTextToTime(QStringLiteral("6.00 PM"), us, time));

  const FormatSettings gb = britishSettings();
  EXPECT_TRUE(tryStrictTextToTime(QStringLiteral("18:00"), gb, time));
  EXPECT_NEAR(time, 0.75, 1E-12);
  EXPECT_FALSE(tryStrictTextToTime(QStringLiteral("25:00"), gb, time));
  // A failed strict read writes 0 to the output.
  EXPECT_EQ(time, 0);
}

}  // namespace
