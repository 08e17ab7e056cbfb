/*
 * Checks the date readers and writers in calendar/convert while the calendar clock is fixed at
 * noon on Friday 15 March 2024, so "today", day offsets and dates with no year resolve to known
 * numbers. Most reading tests are tables of ReadCase entries that expectReads runs through
 * tryTextToDate under one settings record and one year rule. The British, American and ISO records
 * fix the day-month-year, month-day-year and year-month-day orders. Further tests cover Julian
 * reading, formatted and compact writing, date patterns, strict reading, and a run of random text
 * that checks the readers never throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calendar/convert.h"
#include "calendar_test_support.h"

namespace {

// Every date test runs on Friday 15 March 2024.
class DateText : public ::testing::Test {
 protected:
  // Because the guard is a fixture member, it is built before each test body and restores the
  // previous clock after the test, even when an assertion ends the test early.
  FixedClock calendarClock{2024, 3, 15, 12, 0};
  // These are the default day words. The writing tests expect them to give "Today", "Yesterday"
  // and "Tomorrow".
  DateStrings words;
};

struct ReadCase {
  const char* name;
  const char* text;
  // Zero marks a failed read, so no table entry can expect day 0 (30 December 1899) as a
  // successful result.
  double expected;  // 0 when the text must fail
};

// The array has no bound in its type, so the caller passes the count as well. Each case is checked
// twice: the success flag must match whether a date was expected, and the output must equal the
// expected number.
void expectReads(const ReadCase (&cases)[], std::size_t count, const FormatSettings& settings,
                 YearImplied rule, const DateStrings& words) {
  for (std::size_t i = 0; i < count; ++i) {
    const ReadCase& c = cases[i];
    SCOPED_TRACE(c.name);
    // The output starts at -1 and not 0, so a failing read must actively write 0. Leaving the
    // output untouched would fail the check.
    double date = -1;
    const bool ok = tryTextToDate(QString::fromUtf8(c.text), settings, rule, words, date);
    EXPECT_EQ(ok, c.expected != 0) << c.text;
    EXPECT_EQ(date, c.expected) << c.text;
  }
}

// Date-time numbers count days from 30 December 1899 as day 0. This constant is checked against
// encodeDate before it is used.
const double Christmas = 45651;  // 25 December 2024

TEST_F(DateText, DayMonthYearOrder) {
  // If encodeDate ever disagreed with the constant, every table entry below would be misleading,
  // so the test stops here.
  ASSERT_EQ(dateOf(2024, 12, 25), Christmas);
  static const ReadCase cases[] = {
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
      {"a year of four digits is taken as written", "1/1/0024", dateOf(24, 1, 1)},
      {"an era stops the completion of a short year", "1/1/44 AD", dateOf(44, 1, 1)},
      {"first day that a date-time number holds", "1/1/1", dateOf(2001, 1, 1)},
      {"leap day of a leap year", "29/2/2024", dateOf(2024, 2, 29)},
      {"day and month take this year", "25/12", Christmas},
      {"a day alone takes this month", "20", dateOf(2024, 3, 20)},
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
  // The cut-off rule fixes how short years are completed, for example "24" as 2024 and "1" as
  // 2001.
  expectReads(cases, std::size(cases), britishSettings(), yiCutOff, words);
}

TEST_F(DateText, MonthDayYearAndYearMonthDayOrders) {
  // In month-day-year order, "25/12/2024" fails because 25 is read as the month.
  static const ReadCase american[] = {
      {"slashes", "12/25/2024", Christmas},
      {"two-digit year", "12/25/24", Christmas},
      {"month name first", "Dec 25, 2024", Christmas},
      {"two numbers are month and day", "12/25", Christmas},
      {"compact month and day", "1225", Christmas},
      {"compact month, day and year", "12252024", Christmas},
      {"day first does not fit", "25/12/2024", 0},
  };
  expectReads(american, std::size(american), americanSettings(), yiCutOff, words);

  // Even in year-month-day order, two numbers are month and day, not year and month. Six compact
  // digits are read as yy mm dd.
  static const ReadCase iso[] = {
      {"dashes", "2024-12-25", Christmas},
      {"compact year, month and day", "20241225", Christmas},
      {"compact with a two-digit year", "241225", Christmas},
      {"slashes", "2024/12/25", Christmas},
      {"two numbers are month and day", "12-25", Christmas},
  };
  expectReads(iso, std::size(iso), isoSettings(), yiCutOff, words);
}

// A month given by name is that month, wherever it stands and whatever the order of the short
// date format; the day and year around it are told apart by their length. A year of more than
// two digits in front starts a year-month-day date in every order.
TEST_F(DateText, MonthNamesAndLeadingYearsInEveryOrder) {
  // Every entry must give the same result under all three orders. A name fixes the month, and a
  // number with more than two digits in front fixes the year. A name together with only a year
  // still fails, because no day is given.
  static const ReadCase cases[] = {
      {"long name, day, comma, year", "July 3, 2109", dateOf(2109, 7, 3)},
      {"short name, day, year", "Aug 1 2020", dateOf(2020, 8, 1)},
      {"short name, day, comma, year", "Jan 5, 2020", dateOf(2020, 1, 5)},
      {"day, long name, year", "3 July 2109", dateOf(2109, 7, 3)},
      {"year, short name, day", "2020 Jan 5", dateOf(2020, 1, 5)},
      {"day, name, year against the name", "5Jan2020", dateOf(2020, 1, 5)},
      {"day name, month name, day, year", "Friday, March 15, 2024", dateOf(2024, 3, 15)},
      {"name and day take this year", "Dec 25", Christmas},
      {"day and name take this year", "25 Dec", Christmas},
      {"year, month and day with dashes", "2020-03-15", dateOf(2020, 3, 15)},
      {"year, month and day with slashes", "2020/3/15", dateOf(2020, 3, 15)},
      {"a month name alone names no day", "Dec", 0},
      {"a month name and a year name no day", "Dec 2024", 0},
      {"a month name and a day that month lacks", "Feb 30, 2024", 0},
  };
  expectReads(cases, std::size(cases), britishSettings(), yiCutOff, words);
  expectReads(cases, std::size(cases), americanSettings(), yiCutOff, words);
  // The ISO record is the British one with its short format and separator replaced, so only the
  // order differs from the run above.
  expectReads(cases, std::size(cases), isoSettings(), yiCutOff, words);

  // Two short numbers beside a name go by the date order, the day before the year unless the
  // order puts the year first; a short year is completed. (British English shortens September
  // to "Sept", so "Sep" is tried with the American names.)
  static const ReadCase dayFirst[] = {{"day, name, short year", "5 Jan 20", dateOf(2020, 1, 5)},
                                      {"the short name of September", "Sep 1 2020", dateOf(2020, 9, 1)}};
  // Under the American order, in "5 Jan 20" the 5 is the day and the 20 is the year, which is
  // completed to 2020.
  expectReads(dayFirst, std::size(dayFirst), americanSettings(), yiCutOff, words);
  static const ReadCase yearFirst[] = {{"short year, name, day", "20 Jan 5", dateOf(2020, 1, 5)}};
  // Under the ISO order, the year comes first: "20 Jan 5" gives year 2020, January, day 5.
  expectReads(yearFirst, std::size(yearFirst), isoSettings(), yiCutOff, words);
}

TEST_F(DateText, WordsAndOffsets) {
  // Offsets count days from 15 March 2024. For example, +30 uses the 16 remaining days of March
  // and then 14 days of April, giving 14 April. Fractions go to the lower whole day, so +1.9 gives
  // the 16th and -1.5 gives the 13th. An offset of +3000000 lands past 31 December 9999 and fails.
  static const ReadCase cases[] = {
      {"today", "Today", dateOf(2024, 3, 15)},
      {"tomorrow in lower case", "tomorrow", dateOf(2024, 3, 16)},
      {"yesterday in upper case", "YESTERDAY", dateOf(2024, 3, 14)},
      {"a word with blanks around", "  today ", dateOf(2024, 3, 15)},
      {"thirty days ahead", "+30", dateOf(2024, 4, 14)},
      {"a week ahead", "+7", dateOf(2024, 3, 22)},
      {"a fraction ahead rounds down", "+1.9", dateOf(2024, 3, 16)},
      {"one day back", "-1", dateOf(2024, 3, 14)},
      {"a fraction back rounds away from today", "-1.5", dateOf(2024, 3, 13)},
      {"no offset", "+0", dateOf(2024, 3, 15)},
      {"an offset past the last date", "+3000000", 0},
      {"an offset far beyond any date", "+1e300", 0},
      {"a plus before no number", "+abc", 0},
  };
  expectReads(cases, std::size(cases), britishSettings(), yiCutOff, words);

  // Custom words replace the defaults. "Heute" is matched in any case, and the English "Today" is
  // no longer known.
  DateStrings own;
  own.strToday = QStringLiteral("Heute");
  own.strYesterday.clear();
  double date = 0;
  EXPECT_TRUE(tryTextToDate(QStringLiteral("heute"), britishSettings(), yiCutOff, own, date));
  EXPECT_EQ(date, dateOf(2024, 3, 15));
  // With strYesterday cleared, empty text must not match that empty word.
  EXPECT_FALSE(tryTextToDate(QStringLiteral("Today"), britishSettings(), yiCutOff, own, date));
  EXPECT_FALSE(tryTextToDate(QString(), britishSettings(), yiCutOff, own, date))
      << "an empty word matches nothing";
}

// With custom era words, "nChr" keeps year 24 as written. "vChr" makes it 24 BC, which is year -23
// and falls outside the range of years 1 to 9999.
TEST_F(DateText, CustomEraWords) {
  DateStrings own;
  own.strBCE = QStringLiteral("vChr");
  own.strCE = QStringLiteral("nChr");
  double date = 0;
  EXPECT_TRUE(tryTextToDate(QStringLiteral("25.12.24 nChr"), britishSettings(), yiCutOff, own, date));
  EXPECT_EQ(date, dateOf(24, 12, 25)) << "an era mark keeps the year as written";
  EXPECT_FALSE(tryTextToDate(QStringLiteral("25.12.24 vChr"), britishSettings(), yiCutOff, own, date));
}

// The rules for years without a century and dates without a year, on 15 March 2024.
TEST_F(DateText, YearRules) {
  struct RuleCase {
    const char* name;
    YearImplied rule;
    const char* text;
    double expected;
  };
  // Each rule is judged against 15 March 2024. Historic turns "30" into 1930 because 2030 lies
  // ahead. Future turns "20" into 2120 because 2020 lies behind. A day alone keeps this month but
  // moves the year, so under historic "20" gives 20 March 2023. Under cut-off, no date moves.
  static const RuleCase cases[] = {
      {"historic: a later year goes back", yiHistoric, "1/1/30", dateOf(1930, 1, 1)},
      {"historic: an earlier year stays", yiHistoric, "1/1/20", dateOf(2020, 1, 1)},
      {"future: an earlier year goes ahead", yiFuture, "1/1/20", dateOf(2120, 1, 1)},
      {"future: a later year stays", yiFuture, "1/1/30", dateOf(2030, 1, 1)},
      {"as is: the year as written", yiAsIs, "1/1/20", dateOf(20, 1, 1)},
      {"cut-off in the window", yiCutOff, "1/1/80", dateOf(1980, 1, 1)},
      {"historic: a later day and month is last year's", yiHistoric, "25/12", dateOf(2023, 12, 25)},
      {"historic: an earlier day and month is this year's", yiHistoric, "1/3", dateOf(2024, 3, 1)},
      {"historic: today stays", yiHistoric, "15/3", dateOf(2024, 3, 15)},
      {"future: an earlier day and month is next year's", yiFuture, "1/3", dateOf(2025, 3, 1)},
      {"future: a later day and month is this year's", yiFuture, "25/12", Christmas},
      {"historic: a later day alone moves the year back", yiHistoric, "20", dateOf(2023, 3, 20)},
      {"future: an earlier day alone moves the year ahead", yiFuture, "10", dateOf(2025, 3, 10)},
      {"cut-off: a day alone stays this month", yiCutOff, "10", dateOf(2024, 3, 10)},
      {"compact: historic applies too", yiHistoric, "2512", dateOf(2023, 12, 25)},
      {"compact: a two-digit year by the rule", yiFuture, "010120", dateOf(2120, 1, 1)},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    double date = -1;
    // All rule cases use British order, so "2512" is 25 December and "010120" is 1 January of year
    // 20, completed by the rule.
    EXPECT_TRUE(tryTextToDate(QString::fromUtf8(c.text), britishSettings(), c.rule, words, date));
    EXPECT_EQ(date, c.expected);
  }
}

// Unlike the try readers, the Ex and plain readers report failure only by returning day 0.
TEST_F(DateText, TextToDateGivesDayZeroForUnreadableText) {
  EXPECT_EQ(textToDateEx(QStringLiteral("25/12/2024"), britishSettings(), words, yiCutOff), Christmas);
  EXPECT_EQ(textToDateEx(QStringLiteral("not a date"), britishSettings(), words, yiCutOff), 0);
  EXPECT_EQ(textToDate(QStringLiteral("garbage"), yiCutOff), 0);
}

TEST_F(DateText, JulianReading) {
  double date = 0;
  // Julian dates run 13 days behind Gregorian ones in this era, so Julian 25 December 2024 is
  // Gregorian 7 January 2025.
  EXPECT_TRUE(tryTextToJulianDate(QStringLiteral("25/12/2024"), britishSettings(), yiCutOff, words, date));
  EXPECT_EQ(date, dateOf(2025, 1, 7));
  // 1900 is a Julian leap year but not a Gregorian one. The Julian leap day therefore reads, and
  // it lands on Gregorian 13 March.
  EXPECT_TRUE(tryTextToJulianDate(QStringLiteral("29/2/1900"), britishSettings(), yiCutOff, words, date));
  EXPECT_EQ(date, dateOf(1900, 3, 13));
  EXPECT_TRUE(tryTextToJulianDate(QStringLiteral("Today"), britishSettings(), yiCutOff, words, date));
  EXPECT_EQ(date, dateOf(2024, 3, 15));
  EXPECT_TRUE(tryTextToJulianDate(QStringLiteral("5"), britishSettings(), yiCutOff, words, date));
  EXPECT_EQ(date, dateOf(2024, 3, 18)) << "day 5 of the Julian month running today (2 March)";
  // With yiAsIs, year 1 stays year 1 instead of becoming 2001.
  EXPECT_FALSE(tryTextToJulianDate(QStringLiteral("1/1/1"), britishSettings(), yiAsIs, words, date))
      << "Julian 1 January 1 lies before the first date-time number";
}

TEST_F(DateText, WritingDates) {
  const FormatSettings gb = britishSettings();
  // The arguments after the words are the blank-when-zero flag and the common-names flag. The time
  // part is dropped: 45000.99 is still 15 March 2023.
  EXPECT_EQ(dateToTextEx(gb, words, false, false, 45000), QStringLiteral("15/03/2023"));
  EXPECT_EQ(dateToTextEx(gb, words, false, false, 45000.99), QStringLiteral("15/03/2023"));
  // A value a tiny fraction below the next whole day is written as that next day, not the day it
  // nominally falls in.
  EXPECT_EQ(dateToTextEx(gb, words, false, false, 45001 - 1E-12), QStringLiteral("16/03/2023"))
      << "a hair below the next day is that day";
  EXPECT_EQ(dateToTextEx(gb, words, false, false, 0), QStringLiteral("30/12/1899"));
  // Negative values go to the lower whole day, so -0.5 is day -1, which is 29 December 1899.
  EXPECT_EQ(dateToTextEx(gb, words, false, false, -0.5), QStringLiteral("29/12/1899"));
  // With blank-when-zero set, a value whose whole part is zero is blank, in both directions from
  // day 0. Day 1 is still written.
  EXPECT_EQ(dateToTextEx(gb, words, true, false, 0.5), QString());
  EXPECT_EQ(dateToTextEx(gb, words, true, false, -0.5), QString());
  EXPECT_EQ(dateToTextEx(gb, words, true, false, 1), QStringLiteral("31/12/1899"));

  FormatSettings dashed = gb;
  dashed.dateSeparator = u'-';
  EXPECT_EQ(dateToTextEx(dashed, words, false, false, 45000), QStringLiteral("15-03-2023"));
  EXPECT_EQ(dateToTextEx(americanSettings(), words, false, false, 45000), QStringLiteral("3/15/23"));

  // With common names set, the writer compares each value to todayDate(). Any value inside
  // tomorrow, such as today plus 1.5, is "Tomorrow". Today plus 2 falls back to the date.
  EXPECT_EQ(dateToTextEx(gb, words, false, true, todayDate()), QStringLiteral("Today"));
  EXPECT_EQ(dateToTextEx(gb, words, false, true, todayDate() - 1), QStringLiteral("Yesterday"));
  EXPECT_EQ(dateToTextEx(gb, words, false, true, todayDate() + 1.5), QStringLiteral("Tomorrow"));
  EXPECT_EQ(dateToTextEx(gb, words, false, true, todayDate() + 2), QStringLiteral("17/03/2024"));

  // Values beyond the years 1 to 9999 have no date text.
  EXPECT_EQ(dateToTextEx(gb, words, false, false, 2958466), QString());
  // -693593 is 1 January of year 1 and 2958465 is 31 December 9999. Each value tested here lies
  // just beyond one of those ends.
  EXPECT_EQ(dateToTextEx(gb, words, false, false, -693594), QString());
  EXPECT_EQ(dateToTextEx(gb, words, false, false, 1E300), QString());
  EXPECT_EQ(dateToTextEx(gb, words, false, false, std::numeric_limits<double>::quiet_NaN()), QString());
}

TEST_F(DateText, DatePatterns) {
  const FormatSettings gb = britishSettings();
  const YMD date(2023, 3, 5);
  struct PatternCase {
    const char* pattern;
    const char* expected;
  };
  // "ddddd" and "dddddd" expand to the short and long date formats of the settings. Text in double
  // or single quotes is copied as it stands. Upper-case pattern letters act like lower-case ones.
  static const PatternCase cases[] = {
      {"dddd, d mmmm yyyy", "Sunday, 5 March 2023"},
      {"ddd dd-mmm-yy", "Sun 05-Mar-23"},
      {"yyyy/m/d", "2023/3/5"},
      {"ddddd", "05/03/2023"},
      {"dddddd", "Sunday, 5 March 2023"},
      {"\"day\" d 'of' mmmm", "day 5 of March"},
      {"DD.MM.YYYY", "05.03.2023"},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(formatDateText(QString::fromUtf8(c.pattern), date, gb), QString::fromUtf8(c.expected))
        << c.pattern;
  // 29 February 2023 is not a real day, so the pattern gives empty text rather than a wrong date.
  EXPECT_EQ(formatDateText(QStringLiteral("yyyy"), YMD(2023, 2, 29), gb), QString());
}

TEST_F(DateText, PlainConversionsRoundTrip) {
  // Whatever the regional settings, what the plain writer gives the plain reader reads back.
  for (double date : {1.0, 45000.0, 45651.0, 2958465.0, -693593.0}) {
    // The plain writer and reader take no settings. The yiAsIs rule keeps every written year as
    // written, including year 1 and year 9999.
    const QString text = dateToText(false, false, date);
    ASSERT_FALSE(text.isEmpty()) << date;
    EXPECT_EQ(textToDate(text, yiAsIs), date) << text.toStdString();
  }
  // Compare the Ex writer, which takes -0.5 to 29 December. The plain writer takes it to day 0.
  EXPECT_EQ(dateToText(false, false, -0.5), dateToText(false, false, 0)) << "the plain writer truncates";
  EXPECT_EQ(dateToText(true, false, 0.9), QString());
  EXPECT_EQ(dateToText(false, true, todayDate()), QStringLiteral("Today"));
}

TEST_F(DateText, CompactText) {
  // Compact text is yyyymmdd with the time part dropped: 45366.5 is noon on 15 March 2024. Years
  // are padded to four digits, so year 1 gives 00010101.
  EXPECT_EQ(dateToCompactText(false, 45366.5), QStringLiteral("20240315"));
  EXPECT_EQ(dateToCompactText(false, 0), QStringLiteral("18991230"));
  EXPECT_EQ(dateToCompactText(false, -693593), QStringLiteral("00010101"));
  EXPECT_EQ(dateToCompactText(true, 0.5), QString());
  EXPECT_EQ(dateToCompactText(false, 3E6), QString());

  EXPECT_EQ(compactTextToDate(QStringLiteral("20240315"), isoSettings(), yiCutOff), dateOf(2024, 3, 15));
  EXPECT_EQ(compactTextToDate(QStringLiteral(" 00010101 "), isoSettings(), yiCutOff), dateOf(1, 1, 1));
  // The compact reader follows the order of the settings, so in British order it takes 20 as the
  // day and 24 as the month, which fails.
  EXPECT_EQ(compactTextToDate(QStringLiteral("20240315"), britishSettings(), yiCutOff), 0)
      << "day 20 of month 24 in day-month-year order";
  EXPECT_EQ(compactTextToDate(QStringLiteral("-20240315"), isoSettings(), yiCutOff), 0) << "a negative year";
  // Only digits are allowed, with blanks around them.
  EXPECT_EQ(compactTextToDate(QStringLiteral("2024-03-15"), isoSettings(), yiCutOff), 0) << "digits only";
  EXPECT_EQ(compactTextToDate(QStringLiteral("12345678901234"), isoSettings(), yiCutOff), 0);
  // Two digits alone are a day of the current month, as in the general reader.
  EXPECT_EQ(compactTextToDate(QStringLiteral("20"), isoSettings(), yiCutOff), dateOf(2024, 3, 20));
  // What the compact writer gives, the compact reader in year-month-day order reads back.
  for (double date : {1.0, 45000.0, 2958465.0})
    EXPECT_EQ(compactTextToDate(dateToCompactText(false, date), isoSettings(), yiAsIs), date);
}

TEST_F(DateText, StrictReading) {
  const FormatSettings gb = britishSettings();
  double date = 0;
  // The strict reader accepts only the short date format with its own separator. A two-digit year
  // is still completed, and words or other separators fail.
  EXPECT_TRUE(tryStrictTextToDate(QStringLiteral("25/12/2024"), gb, date));
  EXPECT_EQ(date, Christmas);
  EXPECT_TRUE(tryStrictTextToDate(QStringLiteral("25/12/24"), gb, date));
  EXPECT_EQ(date, Christmas);
  EXPECT_FALSE(tryStrictTextToDate(QStringLiteral("25-12-2024"), gb, date));
  EXPECT_FALSE(tryStrictTextToDate(QStringLiteral("25 Dec 2024"), gb, date));
  EXPECT_FALSE(tryStrictTextToDate(QStringLiteral("Today"), gb, date));
  EXPECT_FALSE(tryStrictTextToDate(QStringLiteral("31/02/2024"), gb, date));
  // A failed strict read writes 0 to the output.
  EXPECT_EQ(date, 0);

  FormatSettings named = gb;
  named.shortDateFormat = QStringLiteral("d mmm yyyy");
  // Once the short format holds "mmm", a month name in any case is accepted.
  EXPECT_TRUE(tryStrictTextToDate(QStringLiteral("25 dec 2024"), named, date));
  EXPECT_EQ(date, Christmas);
}

// The readers never raise, and whatever they accept is a date-time number of years 1 to 9999
// (or a time of day).
TEST_F(DateText, ReadersTakeAnyTextCalmly) {
  // The letters mix digits, separators, era and am/pm letters and parts of names, so random
  // strings often come close to valid dates and times.
  static const char16_t alphabet[] = u"0123456789 /-.,:+\\apmADBCEdecJanWednesday";
  // The size includes the terminating null character, which is excluded here.
  const qsizetype letters = std::size(alphabet) - 1;
  const FormatSettings gb = britishSettings();
  const TimeStrings times;
  // A fixed seed makes every run produce the same 5000 strings, so any failure can be repeated.
  uint32_t seed = 12345;
  for (int round = 0; round < 5000; ++round) {
    QString text;
    // A linear congruential step. Its top four bits give each string a length from 0 to 15.
    seed = seed * 1664525u + 1013904223u;
    const int length = static_cast<int>(seed >> 28);
    for (int i = 0; i < length; ++i) {
      seed = seed * 1664525u + 1013904223u;
      // Bits from the 16th upward pick each character, because the low bits of this generator
      // repeat quickly.
      text += QChar(alphabet[(seed >> 16) % letters]);
    }
    double date = -1;
    double time = -1;
    ASSERT_NO_THROW({
      if (tryTextToDate(text, gb, static_cast<YearImplied>(round % 4), words, date)) {
        ASSERT_GE(date, dateOf(1, 1, 1)) << text.toStdString();
        ASSERT_LE(date, dateOf(9999, 12, 31)) << text.toStdString();
      } else {
        // Any failed date read must leave the output at 0, never partly filled.
        ASSERT_EQ(date, 0) << text.toStdString();
      }
      if (tryTextToTime(text, gb, round % 2 == 0, times, time)) {
        ASSERT_GE(time, 0) << text.toStdString();
        ASSERT_LT(time, 1) << text.toStdString();
      }
      compactTextToDate(text, isoSettings(), yiCutOff);
      tryStrictTextToDate(text, gb, date);
      tryStrictTextToTime(text, americanSettings(), time);
    });
  }
}

}  // namespace
