#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calendar/convert.h"
#include "calendar/hms.h"
#include "calendar_test_support.h"

namespace {

double TimeOf(int Hour, int Minute, int Second = 0, int Millisecond = 0) {
  return EncodeTime(Hour, Minute, Second, Millisecond);
}

// Every time test runs at 14:30 on 15 March 2024, with ":" between the parts and "AM"/"PM".
class TimeText : public ::testing::Test {
 protected:
  TFixedClock Clock{2024, 3, 15, 14, 30};
  TFormatSettings Settings;
  TQorTimeStrings Words;
};

struct TTimeReadCase {
  const char* Name;
  const char* Text;
  bool Ok;
  double Expected;
};

TEST_F(TimeText, Reading) {
  const TTimeReadCase Cases[] = {
      {"noon", "noon", true, 0.5},
      {"midnight in upper case", "MIDNIGHT", true, 0},
      {"now", "Now", true, TimeOf(14, 30)},
      {"hours from now", "+2", true, TimeOf(16, 30)},
      {"hours from now past midnight wrap", "+10.5", true, TimeOf(1, 0)},
      {"hours back", "-3.5", true, TimeOf(11, 0)},
      {"hours back past midnight wrap", "-15", true, TimeOf(23, 30)},
      {"pm against the hour", "7pm", true, TimeOf(19, 0)},
      {"PM after a blank", "7 PM", true, TimeOf(19, 0)},
      {"p.m. with dots", "7:15 p.m.", true, TimeOf(19, 15)},
      {"12 am is midnight", "12 am", true, 0},
      {"12 pm is noon", "12 pm", true, 0.5},
      {"12:30 a.m", "12:30 a.m", true, TimeOf(0, 30)},
      {"am leaves morning hours alone", "9:45 am", true, TimeOf(9, 45)},
      {"hour digits", "7", true, TimeOf(7, 0)},
      {"hour and minute digits", "1830", true, TimeOf(18, 30)},
      {"one-digit hour and minutes", "930", true, TimeOf(9, 30)},
      {"hour, minute and second digits", "183015", true, TimeOf(18, 30, 15)},
      {"one-digit hour, minutes and seconds", "93015", true, TimeOf(9, 30, 15)},
      {"digits down to the millisecond", "183015250", true, TimeOf(18, 30, 15, 250)},
      {"digits and pm", "0730pm", true, TimeOf(19, 30)},
      {"hours and minutes", "10:30", true, TimeOf(10, 30)},
      {"a blank between the parts", "10 30", true, TimeOf(10, 30)},
      {"a doubled separator", "10::30", true, TimeOf(10, 30)},
      {"separators at the ends", ":10:30:", true, TimeOf(10, 30)},
      {"seconds with a fraction", "10:30:15.5", true, TimeOf(10, 30, 15, 500)},
      {"a fraction that rounds up to the next second", "10:30:15.9996", true, TimeOf(10, 30, 16)},
      {"a negative minute counts by its size", "10:-5", true, TimeOf(10, 5)},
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
  for (const TTimeReadCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    double Time = -1;
    EXPECT_EQ(TryTextToTime(QString::fromUtf8(C.Text), Settings, false, Words, Time), C.Ok) << C.Text;
    EXPECT_NEAR(Time, C.Expected, 1E-9) << C.Text;  // "now" carries the rounding of the day count
  }
}

TEST_F(TimeText, FirstLettersAndOwnWords) {
  double Time = 0;
  EXPECT_TRUE(TryTextToTime(QStringLiteral("7p"), Settings, true, Words, Time));
  EXPECT_NEAR(Time, TimeOf(19, 0), 1E-12);
  EXPECT_TRUE(TryTextToTime(QStringLiteral("12 A"), Settings, true, Words, Time));
  EXPECT_EQ(Time, 0);

  TFormatSettings Own = Settings;
  Own.TimeAMString = QStringLiteral("vorm.");
  Own.TimePMString = QStringLiteral("nachm.");
  Own.TimeSeparator = u'.';
  EXPECT_TRUE(TryTextToTime(QStringLiteral("3.15 nachm."), Own, false, Words, Time));
  EXPECT_NEAR(Time, TimeOf(15, 15), 1E-12);

  TQorTimeStrings Mittag;
  Mittag.StrNoon = QStringLiteral("Mittag");
  Mittag.StrMidnight.clear();
  EXPECT_TRUE(TryTextToTime(QStringLiteral("mittag"), Settings, false, Mittag, Time));
  EXPECT_EQ(Time, 0.5);
  EXPECT_TRUE(TryTextToTime(QStringLiteral("Noon"), Settings, false, Mittag, Time));
  EXPECT_EQ(Time, 0) << "a word that is not set is read as unreadable text";
}

TEST_F(TimeText, TextToTimeGivesMidnightOnFailure) {
  EXPECT_NEAR(TextToTimeEx(QStringLiteral("6:15 pm"), Settings, false, Words), TimeOf(18, 15), 1E-12);
  EXPECT_EQ(TextToTimeEx(QStringLiteral("25:00"), Settings, false, Words), 0);
  EXPECT_EQ(TextToTime(QStringLiteral("noon"), false), 0.5);
}

struct TTimeWriteCase {
  const char* Name;
  double Value;
  TQorTimeDisplay Display;
  TQorTimeLayout Layout;
  bool BlankZero;
  bool CommonNames;
  const char* Expected;
};

TEST_F(TimeText, Writing) {
  const TTimeWriteCase Cases[] = {
      {"evening, 24-hour", 0.75, td24Hour, tlHourMinSec, false, false, "18:00:00"},
      {"the hour is not padded", TimeOf(9, 5, 7), td24Hour, tlHourMinSec, false, false, "9:05:07"},
      {"hours and minutes", TimeOf(21, 30), td24Hour, tlHourMin, false, false, "21:30"},
      {"milliseconds", TimeOf(0, 0, 5, 500), td24Hour, tlHourMinSecMSec, false, false, "0:00:05.500"},
      {"no milliseconds", TimeOf(13, 1, 0), td24Hour, tlHourMinSecMSec, false, false, "13:01:00.000"},
      {"pm with a blank", TimeOf(21, 30), tdSpaceAMPM, tlHourMinSec, false, false, "9:30:00 PM"},
      {"pm directly", 0.75, tdAMPM, tlHourMin, false, false, "6:00PM"},
      {"am", TimeOf(9, 15), tdSpaceAMPM, tlHourMin, false, false, "9:15 AM"},
      {"noon is 12 PM", 0.5, tdSpaceAMPM, tlHourMin, false, false, "12:00 PM"},
      {"the hour after midnight is 12 AM", TimeOf(0, 30), tdSpaceAMPM, tlHourMin, false, false, "12:30 AM"},
      {"midnight without names", 0, td24Hour, tlHourMinSec, false, false, "0:00:00"},
      {"midnight with names", 0, td24Hour, tlHourMinSec, false, true, "Midnight"},
      {"noon with names", 0.5, tdSpaceAMPM, tlHourMin, false, true, "Noon"},
      {"a second past noon has no name", TimeOf(12, 0, 1), td24Hour, tlHourMinSec, false, true, "12:00:01"},
      {"the date part is ignored", 45000.75, td24Hour, tlHourMinSec, false, false, "18:00:00"},
      {"before day 0 the time counts from the start of the day", -1.25, td24Hour, tlHourMinSec, false, false,
       "6:00:00"},
      {"a hair before midnight rounds to it", 0.99999999999, td24Hour, tlHourMinSec, false, false, "0:00:00"},
      {"blank for no time of day", 45000, td24Hour, tlHourMinSec, true, false, ""},
      {"blank below a millisecond", 0.4 / 86400000, td24Hour, tlHourMinSec, true, false, ""},
      {"a millisecond is written", 1 / 86400000.0, td24Hour, tlHourMinSecMSec, true, false, "0:00:00.001"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), td24Hour, tlHourMinSec, false, false, ""},
  };
  for (const TTimeWriteCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(TimeToTextEx(Settings, Words, C.BlankZero, C.CommonNames, C.Layout, C.Display, C.Value),
              QString::fromUtf8(C.Expected));
  }
}

TEST_F(TimeText, WritingFollowsTheRecordsSeparators) {
  TFormatSettings Own = Settings;
  Own.TimeSeparator = u'.';
  Own.DecimalSeparator = u',';
  Own.TimePMString = QStringLiteral("pm");
  EXPECT_EQ(TimeToTextEx(Own, Words, false, false, tlHourMinSecMSec, tdSpaceAMPM, TimeOf(18, 5, 7, 250)),
            QStringLiteral("6.05.07,250 pm"));
}

TEST_F(TimeText, WrittenTimesReadBack) {
  for (TQorTimeDisplay Display : {td24Hour, tdAMPM, tdSpaceAMPM}) {
    for (int Minute = 0; Minute < 24 * 60; Minute += 7) {
      const double Time = TimeOf(Minute / 60, Minute % 60, Minute % 59, Minute % 1000);
      const QString Text = TimeToTextEx(Settings, Words, false, false, tlHourMinSecMSec, Display, Time);
      double Back = -1;
      ASSERT_TRUE(TryTextToTime(Text, Settings, false, Words, Back)) << Text.toStdString();
      ASSERT_NEAR(Back, Time, 1E-12) << Text.toStdString();
    }
  }
  EXPECT_EQ(TextToTime(TimeToText(false, td24Hour, tlHourMinSec, false, 0.75), false), 0.75);
}

TEST_F(TimeText, StrictReading) {
  const TFormatSettings Us = AmericanSettings();
  double Time = 0;
  EXPECT_TRUE(TryStrictTextToTime(QStringLiteral("6:00 PM"), Us, Time)) << "the short time format";
  EXPECT_NEAR(Time, 0.75, 1E-12);
  EXPECT_TRUE(TryStrictTextToTime(QStringLiteral("6:00:30 am"), Us, Time)) << "the long time format";
  EXPECT_NEAR(Time, TimeOf(6, 0, 30), 1E-12);
  EXPECT_TRUE(TryStrictTextToTime(QStringLiteral("12:15 AM"), Us, Time));
  EXPECT_NEAR(Time, TimeOf(0, 15), 1E-12);
  EXPECT_FALSE(TryStrictTextToTime(QStringLiteral("18:00"), Us, Time));
  EXPECT_FALSE(TryStrictTextToTime(QStringLiteral("noon"), Us, Time));
  EXPECT_FALSE(TryStrictTextToTime(QStringLiteral("6.00 PM"), Us, Time));

  const TFormatSettings Gb = BritishSettings();
  EXPECT_TRUE(TryStrictTextToTime(QStringLiteral("18:00"), Gb, Time));
  EXPECT_NEAR(Time, 0.75, 1E-12);
  EXPECT_FALSE(TryStrictTextToTime(QStringLiteral("25:00"), Gb, Time));
  EXPECT_EQ(Time, 0);
}

}  // namespace
