#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calendar/convert.h"
#include "calendar_test_support.h"

namespace {

// Every date test runs on Friday 15 March 2024.
class DateText : public ::testing::Test {
 protected:
  TFixedClock Clock{2024, 3, 15, 12, 0};
  TQorDateStrings Words;
};

struct TReadCase {
  const char* Name;
  const char* Text;
  double Expected;  // 0 when the text must fail
};

void ExpectReads(const TReadCase (&Cases)[], std::size_t Count, const TFormatSettings& Settings,
                 TQorYearImplied Rule, const TQorDateStrings& Words) {
  for (std::size_t i = 0; i < Count; ++i) {
    const TReadCase& C = Cases[i];
    SCOPED_TRACE(C.Name);
    double Date = -1;
    const bool Ok = TryTextToDate(QString::fromUtf8(C.Text), Settings, Rule, Words, Date);
    EXPECT_EQ(Ok, C.Expected != 0) << C.Text;
    EXPECT_EQ(Date, C.Expected) << C.Text;
  }
}

const double Christmas = 45651;  // 25 December 2024

TEST_F(DateText, DayMonthYearOrder) {
  ASSERT_EQ(DateOf(2024, 12, 25), Christmas);
  static const TReadCase Cases[] = {
      {"slashes", "25/12/2024", Christmas},
      {"dashes", "25-12-2024", Christmas},
      {"dots and a two-digit year", "25.12.24", Christmas},
      {"commas", "25,12,2024", Christmas},
      {"backslashes", "25\\12\\2024", Christmas},
      {"blanks", "25 12 2024", Christmas},
      {"padded, mixed and doubled separators", "  25 / 12 -- 2024  ", Christmas},
      {"short month name", "25 Dec 2024", Christmas},
      {"long month name holding an era-like CE", "25 December 2024", Christmas},
      {"month name against the digits", "25December2024", Christmas},
      {"month name in any case", "25 DEC 2024", Christmas},
      {"day name first", "Wednesday 25 Dec 2024", Christmas},
      {"short day name and a comma", "Wed, 25 December 2024", Christmas},
      {"a leading minus before a date is a separator", "-25/12/2024", Christmas},
      {"a trailing separator", "25/12/2024/", Christmas},
      {"anything after a third separator is ignored", "25/12/2024/7", Christmas},
      {"era mark AD", "25/12/2024 AD", Christmas},
      {"era mark CE", "CE 25 Dec 2024", Christmas},
      {"a year of four digits is taken as written", "1/1/0024", DateOf(24, 1, 1)},
      {"an era stops the completion of a short year", "1/1/44 AD", DateOf(44, 1, 1)},
      {"first day that a date-time number holds", "1/1/1", DateOf(2001, 1, 1)},
      {"leap day of a leap year", "29/2/2024", DateOf(2024, 2, 29)},
      {"day and month take this year", "25/12", Christmas},
      {"a day alone takes this month", "20", DateOf(2024, 3, 20)},
      {"compact day and month", "2512", Christmas},
      {"compact with a two-digit year", "251224", Christmas},
      {"compact with the full year", "25122024", Christmas},
      {"month and year only: day 12, month 2024", "12/2024", 0},
      {"a month name first is still the month", "Dec 25 2024", Christmas},
      {"compact year first does not fit", "20240315", 0},
      {"no such day", "31/4/2024", 0},
      {"no leap day in 2023", "29/2/2023", 0},
      {"day 0", "0/1/2024", 0},
      {"year beyond 9999", "1/1/10000", 0},
      {"44 BC is year -43, out of range", "1/1/44 BC", 0},
      {"1 BC is year 0, out of range", "1/1/1 BCE", 0},
      {"letters", "abc", 0},
      {"letters among the numbers", "25/12x/2024", 0},
      {"a day name alone", "Wednesday", 0},
      {"a separator alone", "/", 0},
      {"blank", "   ", 0},
      {"empty", "", 0},
  };
  ExpectReads(Cases, std::size(Cases), BritishSettings(), yiCutOff, Words);
}

TEST_F(DateText, MonthDayYearAndYearMonthDayOrders) {
  static const TReadCase American[] = {
      {"slashes", "12/25/2024", Christmas},
      {"two-digit year", "12/25/24", Christmas},
      {"month name first", "Dec 25, 2024", Christmas},
      {"two numbers are month and day", "12/25", Christmas},
      {"compact month and day", "1225", Christmas},
      {"compact month, day and year", "12252024", Christmas},
      {"day first does not fit", "25/12/2024", 0},
  };
  ExpectReads(American, std::size(American), AmericanSettings(), yiCutOff, Words);

  static const TReadCase Iso[] = {
      {"dashes", "2024-12-25", Christmas},
      {"compact year, month and day", "20241225", Christmas},
      {"compact with a two-digit year", "241225", Christmas},
      {"slashes", "2024/12/25", Christmas},
      {"two numbers are month and day", "12-25", Christmas},
  };
  ExpectReads(Iso, std::size(Iso), IsoSettings(), yiCutOff, Words);
}

// A month given by name is that month, wherever it stands and whatever the order of the short
// date format; the day and year around it are told apart by their length. A year of more than
// two digits in front starts a year-month-day date in every order.
TEST_F(DateText, MonthNamesAndLeadingYearsInEveryOrder) {
  static const TReadCase Cases[] = {
      {"long name, day, comma, year", "July 3, 2109", DateOf(2109, 7, 3)},
      {"short name, day, year", "Aug 1 2020", DateOf(2020, 8, 1)},
      {"short name, day, comma, year", "Jan 5, 2020", DateOf(2020, 1, 5)},
      {"day, long name, year", "3 July 2109", DateOf(2109, 7, 3)},
      {"year, short name, day", "2020 Jan 5", DateOf(2020, 1, 5)},
      {"day, name, year against the name", "5Jan2020", DateOf(2020, 1, 5)},
      {"day name, month name, day, year", "Friday, March 15, 2024", DateOf(2024, 3, 15)},
      {"name and day take this year", "Dec 25", Christmas},
      {"day and name take this year", "25 Dec", Christmas},
      {"year, month and day with dashes", "2020-03-15", DateOf(2020, 3, 15)},
      {"year, month and day with slashes", "2020/3/15", DateOf(2020, 3, 15)},
      {"a month name alone names no day", "Dec", 0},
      {"a month name and a year name no day", "Dec 2024", 0},
      {"a month name and a day that month lacks", "Feb 30, 2024", 0},
  };
  ExpectReads(Cases, std::size(Cases), BritishSettings(), yiCutOff, Words);
  ExpectReads(Cases, std::size(Cases), AmericanSettings(), yiCutOff, Words);
  ExpectReads(Cases, std::size(Cases), IsoSettings(), yiCutOff, Words);

  // Two short numbers beside a name go by the date order, the day before the year unless the
  // order puts the year first; a short year is completed. (British English shortens September
  // to "Sept", so "Sep" is tried with the American names.)
  static const TReadCase DayFirst[] = {{"day, name, short year", "5 Jan 20", DateOf(2020, 1, 5)},
                                       {"the short name of September", "Sep 1 2020", DateOf(2020, 9, 1)}};
  ExpectReads(DayFirst, std::size(DayFirst), AmericanSettings(), yiCutOff, Words);
  static const TReadCase YearFirst[] = {{"short year, name, day", "20 Jan 5", DateOf(2020, 1, 5)}};
  ExpectReads(YearFirst, std::size(YearFirst), IsoSettings(), yiCutOff, Words);
}

TEST_F(DateText, WordsAndOffsets) {
  static const TReadCase Cases[] = {
      {"today", "Today", DateOf(2024, 3, 15)},
      {"tomorrow in lower case", "tomorrow", DateOf(2024, 3, 16)},
      {"yesterday in upper case", "YESTERDAY", DateOf(2024, 3, 14)},
      {"a word with blanks around", "  today ", DateOf(2024, 3, 15)},
      {"thirty days ahead", "+30", DateOf(2024, 4, 14)},
      {"a week ahead", "+7", DateOf(2024, 3, 22)},
      {"a fraction ahead rounds down", "+1.9", DateOf(2024, 3, 16)},
      {"one day back", "-1", DateOf(2024, 3, 14)},
      {"a fraction back rounds away from today", "-1.5", DateOf(2024, 3, 13)},
      {"no offset", "+0", DateOf(2024, 3, 15)},
      {"an offset past the last date", "+3000000", 0},
      {"an offset far beyond any date", "+1e300", 0},
      {"a plus before no number", "+abc", 0},
  };
  ExpectReads(Cases, std::size(Cases), BritishSettings(), yiCutOff, Words);

  TQorDateStrings Own;
  Own.StrToday = QStringLiteral("Heute");
  Own.StrYesterday.clear();
  double Date = 0;
  EXPECT_TRUE(TryTextToDate(QStringLiteral("heute"), BritishSettings(), yiCutOff, Own, Date));
  EXPECT_EQ(Date, DateOf(2024, 3, 15));
  EXPECT_FALSE(TryTextToDate(QStringLiteral("Today"), BritishSettings(), yiCutOff, Own, Date));
  EXPECT_FALSE(TryTextToDate(QString(), BritishSettings(), yiCutOff, Own, Date))
      << "an empty word matches nothing";
}

TEST_F(DateText, CustomEraWords) {
  TQorDateStrings Own;
  Own.StrBCE = QStringLiteral("vChr");
  Own.StrCE = QStringLiteral("nChr");
  double Date = 0;
  EXPECT_TRUE(TryTextToDate(QStringLiteral("25.12.24 nChr"), BritishSettings(), yiCutOff, Own, Date));
  EXPECT_EQ(Date, DateOf(24, 12, 25)) << "an era mark keeps the year as written";
  EXPECT_FALSE(TryTextToDate(QStringLiteral("25.12.24 vChr"), BritishSettings(), yiCutOff, Own, Date));
}

// The rules for years without a century and dates without a year, on 15 March 2024.
TEST_F(DateText, YearRules) {
  struct TRuleCase {
    const char* Name;
    TQorYearImplied Rule;
    const char* Text;
    double Expected;
  };
  static const TRuleCase Cases[] = {
      {"historic: a later year goes back", yiHistoric, "1/1/30", DateOf(1930, 1, 1)},
      {"historic: an earlier year stays", yiHistoric, "1/1/20", DateOf(2020, 1, 1)},
      {"future: an earlier year goes ahead", yiFuture, "1/1/20", DateOf(2120, 1, 1)},
      {"future: a later year stays", yiFuture, "1/1/30", DateOf(2030, 1, 1)},
      {"as is: the year as written", yiAsIs, "1/1/20", DateOf(20, 1, 1)},
      {"cut-off in the window", yiCutOff, "1/1/80", DateOf(1980, 1, 1)},
      {"historic: a later day and month is last year's", yiHistoric, "25/12", DateOf(2023, 12, 25)},
      {"historic: an earlier day and month is this year's", yiHistoric, "1/3", DateOf(2024, 3, 1)},
      {"historic: today stays", yiHistoric, "15/3", DateOf(2024, 3, 15)},
      {"future: an earlier day and month is next year's", yiFuture, "1/3", DateOf(2025, 3, 1)},
      {"future: a later day and month is this year's", yiFuture, "25/12", Christmas},
      {"historic: a later day alone moves the year back", yiHistoric, "20", DateOf(2023, 3, 20)},
      {"future: an earlier day alone moves the year ahead", yiFuture, "10", DateOf(2025, 3, 10)},
      {"cut-off: a day alone stays this month", yiCutOff, "10", DateOf(2024, 3, 10)},
      {"compact: historic applies too", yiHistoric, "2512", DateOf(2023, 12, 25)},
      {"compact: a two-digit year by the rule", yiFuture, "010120", DateOf(2120, 1, 1)},
  };
  for (const TRuleCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    double Date = -1;
    EXPECT_TRUE(TryTextToDate(QString::fromUtf8(C.Text), BritishSettings(), C.Rule, Words, Date));
    EXPECT_EQ(Date, C.Expected);
  }
}

TEST_F(DateText, TextToDateGivesDayZeroForUnreadableText) {
  EXPECT_EQ(TextToDateEx(QStringLiteral("25/12/2024"), BritishSettings(), Words, yiCutOff), Christmas);
  EXPECT_EQ(TextToDateEx(QStringLiteral("not a date"), BritishSettings(), Words, yiCutOff), 0);
  EXPECT_EQ(TextToDate(QStringLiteral("garbage"), yiCutOff), 0);
}

TEST_F(DateText, JulianReading) {
  double Date = 0;
  EXPECT_TRUE(TryTextToJulianDate(QStringLiteral("25/12/2024"), BritishSettings(), yiCutOff, Words, Date));
  EXPECT_EQ(Date, DateOf(2025, 1, 7));
  EXPECT_TRUE(TryTextToJulianDate(QStringLiteral("29/2/1900"), BritishSettings(), yiCutOff, Words, Date));
  EXPECT_EQ(Date, DateOf(1900, 3, 13));
  EXPECT_TRUE(TryTextToJulianDate(QStringLiteral("Today"), BritishSettings(), yiCutOff, Words, Date));
  EXPECT_EQ(Date, DateOf(2024, 3, 15));
  EXPECT_TRUE(TryTextToJulianDate(QStringLiteral("5"), BritishSettings(), yiCutOff, Words, Date));
  EXPECT_EQ(Date, DateOf(2024, 3, 18)) << "day 5 of the Julian month running today (2 March)";
  EXPECT_FALSE(TryTextToJulianDate(QStringLiteral("1/1/1"), BritishSettings(), yiAsIs, Words, Date))
      << "Julian 1 January 1 lies before the first date-time number";
}

TEST_F(DateText, WritingDates) {
  const TFormatSettings Gb = BritishSettings();
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, 45000), QStringLiteral("15/03/2023"));
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, 45000.99), QStringLiteral("15/03/2023"));
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, 45001 - 1E-12), QStringLiteral("16/03/2023"))
      << "a hair below the next day is that day";
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, 0), QStringLiteral("30/12/1899"));
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, -0.5), QStringLiteral("29/12/1899"));
  EXPECT_EQ(DateToTextEx(Gb, Words, true, false, 0.5), QString());
  EXPECT_EQ(DateToTextEx(Gb, Words, true, false, -0.5), QString());
  EXPECT_EQ(DateToTextEx(Gb, Words, true, false, 1), QStringLiteral("31/12/1899"));

  TFormatSettings Dashed = Gb;
  Dashed.DateSeparator = u'-';
  EXPECT_EQ(DateToTextEx(Dashed, Words, false, false, 45000), QStringLiteral("15-03-2023"));
  EXPECT_EQ(DateToTextEx(AmericanSettings(), Words, false, false, 45000), QStringLiteral("3/15/23"));

  EXPECT_EQ(DateToTextEx(Gb, Words, false, true, TodayDate()), QStringLiteral("Today"));
  EXPECT_EQ(DateToTextEx(Gb, Words, false, true, TodayDate() - 1), QStringLiteral("Yesterday"));
  EXPECT_EQ(DateToTextEx(Gb, Words, false, true, TodayDate() + 1.5), QStringLiteral("Tomorrow"));
  EXPECT_EQ(DateToTextEx(Gb, Words, false, true, TodayDate() + 2), QStringLiteral("17/03/2024"));

  // Values beyond the years 1 to 9999 have no date text.
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, 2958466), QString());
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, -693594), QString());
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, 1E300), QString());
  EXPECT_EQ(DateToTextEx(Gb, Words, false, false, std::numeric_limits<double>::quiet_NaN()), QString());
}

TEST_F(DateText, DatePatterns) {
  const TFormatSettings Gb = BritishSettings();
  const TQorYMD Date(2023, 3, 5);
  struct TPatternCase {
    const char* Pattern;
    const char* Expected;
  };
  static const TPatternCase Cases[] = {
      {"dddd, d mmmm yyyy", "Sunday, 5 March 2023"},
      {"ddd dd-mmm-yy", "Sun 05-Mar-23"},
      {"yyyy/m/d", "2023/3/5"},
      {"ddddd", "05/03/2023"},
      {"dddddd", "Sunday, 5 March 2023"},
      {"\"day\" d 'of' mmmm", "day 5 of March"},
      {"DD.MM.YYYY", "05.03.2023"},
  };
  for (const TPatternCase& C : Cases)
    EXPECT_EQ(FormatDateText(QString::fromUtf8(C.Pattern), Date, Gb), QString::fromUtf8(C.Expected))
        << C.Pattern;
  EXPECT_EQ(FormatDateText(QStringLiteral("yyyy"), TQorYMD(2023, 2, 29), Gb), QString());
}

TEST_F(DateText, PlainConversionsRoundTrip) {
  // Whatever the regional settings, what the plain writer gives the plain reader reads back.
  for (double Date : {1.0, 45000.0, 45651.0, 2958465.0, -693593.0}) {
    const QString Text = DateToText(false, false, Date);
    ASSERT_FALSE(Text.isEmpty()) << Date;
    EXPECT_EQ(TextToDate(Text, yiAsIs), Date) << Text.toStdString();
  }
  EXPECT_EQ(DateToText(false, false, -0.5), DateToText(false, false, 0)) << "the plain writer truncates";
  EXPECT_EQ(DateToText(true, false, 0.9), QString());
  EXPECT_EQ(DateToText(false, true, TodayDate()), QStringLiteral("Today"));
}

TEST_F(DateText, CompactText) {
  EXPECT_EQ(DateToCompactText(false, 45366.5), QStringLiteral("20240315"));
  EXPECT_EQ(DateToCompactText(false, 0), QStringLiteral("18991230"));
  EXPECT_EQ(DateToCompactText(false, -693593), QStringLiteral("00010101"));
  EXPECT_EQ(DateToCompactText(true, 0.5), QString());
  EXPECT_EQ(DateToCompactText(false, 3E6), QString());

  EXPECT_EQ(CompactTextToDate(QStringLiteral("20240315"), IsoSettings(), yiCutOff), DateOf(2024, 3, 15));
  EXPECT_EQ(CompactTextToDate(QStringLiteral(" 00010101 "), IsoSettings(), yiCutOff), DateOf(1, 1, 1));
  EXPECT_EQ(CompactTextToDate(QStringLiteral("20240315"), BritishSettings(), yiCutOff), 0)
      << "day 20 of month 24 in day-month-year order";
  EXPECT_EQ(CompactTextToDate(QStringLiteral("-20240315"), IsoSettings(), yiCutOff), 0) << "a negative year";
  EXPECT_EQ(CompactTextToDate(QStringLiteral("2024-03-15"), IsoSettings(), yiCutOff), 0) << "digits only";
  EXPECT_EQ(CompactTextToDate(QStringLiteral("12345678901234"), IsoSettings(), yiCutOff), 0);
  EXPECT_EQ(CompactTextToDate(QStringLiteral("20"), IsoSettings(), yiCutOff), DateOf(2024, 3, 20));
  // What the compact writer gives, the compact reader in year-month-day order reads back.
  for (double Date : {1.0, 45000.0, 2958465.0})
    EXPECT_EQ(CompactTextToDate(DateToCompactText(false, Date), IsoSettings(), yiAsIs), Date);
}

TEST_F(DateText, StrictReading) {
  const TFormatSettings Gb = BritishSettings();
  double Date = 0;
  EXPECT_TRUE(TryStrictTextToDate(QStringLiteral("25/12/2024"), Gb, Date));
  EXPECT_EQ(Date, Christmas);
  EXPECT_TRUE(TryStrictTextToDate(QStringLiteral("25/12/24"), Gb, Date));
  EXPECT_EQ(Date, Christmas);
  EXPECT_FALSE(TryStrictTextToDate(QStringLiteral("25-12-2024"), Gb, Date));
  EXPECT_FALSE(TryStrictTextToDate(QStringLiteral("25 Dec 2024"), Gb, Date));
  EXPECT_FALSE(TryStrictTextToDate(QStringLiteral("Today"), Gb, Date));
  EXPECT_FALSE(TryStrictTextToDate(QStringLiteral("31/02/2024"), Gb, Date));
  EXPECT_EQ(Date, 0);

  TFormatSettings Named = Gb;
  Named.ShortDateFormat = QStringLiteral("d mmm yyyy");
  EXPECT_TRUE(TryStrictTextToDate(QStringLiteral("25 dec 2024"), Named, Date));
  EXPECT_EQ(Date, Christmas);
}

// The readers never raise, and whatever they accept is a date-time number of years 1 to 9999
// (or a time of day).
TEST_F(DateText, ReadersTakeAnyTextCalmly) {
  static const char16_t Alphabet[] = u"0123456789 /-.,:+\\apmADBCEdecJanWednesday";
  const qsizetype Letters = std::size(Alphabet) - 1;
  const TFormatSettings Gb = BritishSettings();
  const TQorTimeStrings Times;
  uint32_t Seed = 12345;
  for (int Round = 0; Round < 5000; ++Round) {
    QString Text;
    Seed = Seed * 1664525u + 1013904223u;
    const int Length = static_cast<int>(Seed >> 28);
    for (int i = 0; i < Length; ++i) {
      Seed = Seed * 1664525u + 1013904223u;
      Text += QChar(Alphabet[(Seed >> 16) % Letters]);
    }
    double Date = -1;
    double Time = -1;
    ASSERT_NO_THROW({
      if (TryTextToDate(Text, Gb, static_cast<TQorYearImplied>(Round % 4), Words, Date)) {
        ASSERT_GE(Date, DateOf(1, 1, 1)) << Text.toStdString();
        ASSERT_LE(Date, DateOf(9999, 12, 31)) << Text.toStdString();
      } else {
        ASSERT_EQ(Date, 0) << Text.toStdString();
      }
      if (TryTextToTime(Text, Gb, Round % 2 == 0, Times, Time)) {
        ASSERT_GE(Time, 0) << Text.toStdString();
        ASSERT_LT(Time, 1) << Text.toStdString();
      }
      CompactTextToDate(Text, IsoSettings(), yiCutOff);
      TryStrictTextToDate(Text, Gb, Date);
      TryStrictTextToTime(Text, AmericanSettings(), Time);
    });
  }
}

}  // namespace
