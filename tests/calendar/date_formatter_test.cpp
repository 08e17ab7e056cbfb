/*
 * Checks DateFormatter, the DateSection that exposes it, and the date side of Formatter, with the
 * calendar clock fixed at 15 March 2024. The formatter writes and reads through the default
 * regional settings, or through a record that its custom-formatting callback supplies. It raises
 * notifierChanged for each setter call that changes a value, and reset() restores all defaults.
 * DateSection passes such changes on as onChange events, and only while active. Formatter reports
 * a date-section change through both onDateSettingsChange and onChange.
 */
#include "calendar/date_formatter.h"

#include <gtest/gtest.h>

#include "calendar/convert.h"
#include "calendar_test_support.h"

namespace {

// Counts notifierChanged calls once registered through registerForNotification.
class ChangeCounter : public BaseClass {
 public:
  void notifierChanged(BaseClass*) override { ++changes; }
  int changes = 0;
};

class DateFormatterTest : public ::testing::Test {
 protected:
  FixedClock calendarClock{2024, 3, 15, 9, 0};
  DateFormatter f;
};

TEST_F(DateFormatterTest, DefaultConversions) {
  EXPECT_TRUE(f.usingDefaults());
  EXPECT_EQ(f.timeToStr(0.75), QStringLiteral("18:00:00"));
  const FormatSettings& regional = defaultFormatSettings();
  // With no callback set, the short date format of defaultFormatSettings() decides the output.
  EXPECT_EQ(f.dateToStr(45000), formatDateText(regional.shortDateFormat, YMD(2023, 3, 15), regional));
  // Reading back what the formatter wrote must give the same whole day.
  EXPECT_EQ(f.strToDate(f.dateToStr(45000), yiCutOff), 45000);
  EXPECT_EQ(f.strToTime(QStringLiteral("6 pm")), 0.75);
  EXPECT_EQ(f.strToDate(QStringLiteral("no date"), yiCutOff), 0);
}

TEST_F(DateFormatterTest, BlankWhenZero) {
  f.setBlankWhenZero(true);
  // With blank-when-zero set, a date whose whole part is zero is blank, and so is a time with no
  // time-of-day part.
  EXPECT_EQ(f.dateToStr(0.5), QString());
  EXPECT_EQ(f.dateToStr(-0.5), QString());
  EXPECT_EQ(f.timeToStr(0), QString());
  EXPECT_EQ(f.timeToStr(45000), QString()) << "no time of day";
  EXPECT_FALSE(f.dateToStr(1).isEmpty());
  EXPECT_EQ(f.timeToStr(0.25), QStringLiteral("6:00:00"));
}

TEST_F(DateFormatterTest, CommonNamesAndTimeStyles) {
  f.setUseCommonNames(true);
  EXPECT_EQ(f.dateToStr(todayDate()), QStringLiteral("Today"));
  EXPECT_EQ(f.timeToStr(0.5), QStringLiteral("Noon"));
  EXPECT_EQ(f.timeToStr(0), QStringLiteral("Midnight"));
  f.setStrToday(QStringLiteral("This day"));
  // The custom word is used both for writing and, in any case, for reading.
  EXPECT_EQ(f.dateToStr(todayDate()), QStringLiteral("This day"));
  EXPECT_EQ(f.strToDate(QStringLiteral("this DAY"), yiCutOff), todayDate())
      << "the reader knows its words too";
  f.setUseCommonNames(false);

  f.setTimeDisplayType(tdSpaceAMPM);
  f.setTimeLayoutType(tlHourMin);
  EXPECT_EQ(f.timeToStr(0.75), QStringLiteral("6:00 ") + defaultFormatSettings().timePMString);
}

TEST_F(DateFormatterTest, UsesTheSuppliedRecord) {
  FormatSettings gb = britishSettings();
  // The callback runs on each conversion, and it copies gb by reference, so the later change to gb
  // shows in the next output.
  f.setOnCustomFormatting([&gb](BaseDataFormatter*, FormatSettings& settings) { settings = gb; });
  EXPECT_EQ(f.dateToStr(45000), QStringLiteral("15/03/2023"));
  EXPECT_EQ(f.strToDate(QStringLiteral("25/12/24"), yiCutOff), 45651);
  EXPECT_EQ(f.strToDate(QStringLiteral("1/1/20"), yiFuture), dateOf(2120, 1, 1));
  gb.dateSeparator = u'.';
  EXPECT_EQ(f.dateToStr(45000), QStringLiteral("15.03.2023"));

  // Platform conversion switches to the strict readers. These accept only the short formats, so
  // words and "6 pm" give 0.
  f.setUsePlatformConvert(true);
  EXPECT_EQ(f.strToDate(QStringLiteral("15.03.2023"), yiCutOff), 45000);
  EXPECT_EQ(f.strToDate(QStringLiteral("Today"), yiCutOff), 0) << "the strict reader knows no words";
  EXPECT_EQ(f.strToTime(QStringLiteral("18:00")), 0.75);
  EXPECT_EQ(f.strToTime(QStringLiteral("6 pm")), 0);
}

TEST_F(DateFormatterTest, MonthNameSets) {
  EXPECT_TRUE(f.areDefaultJewishMonthsSet());
  EXPECT_EQ(f.jewishMonths()[0], QStringLiteral("Nisan"));
  EXPECT_EQ(f.jewishMonths()[1], QStringLiteral("Iyyar"));
  EXPECT_EQ(f.jewishMonths()[9], QStringLiteral("Tevet"));
  EXPECT_EQ(f.muslimMonths()[0], QStringLiteral("Muharram"));
  EXPECT_EQ(f.muslimMonths()[8], QStringLiteral("Ramadaan"));

  ChangeCounter Listener;
  f.registerForNotification(&Listener);
  // Switching to the first alternate set of Jewish month names changes the spelling and sends one
  // notification. Both default flags are then cleared.
  f.setJewishMonths(jmAlternate1);
  EXPECT_EQ(Listener.changes, 1);
  EXPECT_EQ(f.jewishMonths()[1], QStringLiteral("Iyar"));
  EXPECT_FALSE(f.areDefaultJewishMonthsSet());
  EXPECT_FALSE(f.usingDefaults());
  f.setMuslimMonths(mmAlternate1);
  EXPECT_FALSE(f.areDefaultMuslimMonthsSet());
  f.reset();
  EXPECT_TRUE(f.areDefaultJewishMonthsSet());
  EXPECT_TRUE(f.areDefaultMuslimMonthsSet());
  EXPECT_TRUE(f.usingDefaults());
}

TEST_F(DateFormatterTest, SettersNotifyOnlyOnChange) {
  ChangeCounter Listener;
  f.registerForNotification(&Listener);
  // Setting a value equal to the current one sends nothing, so here no notification is expected.
  f.setStrToday(f.getStrToday());
  f.setEraAbbrev(eaSpaceBCOnly);
  f.setTimeLayoutType(tlHourMinSec);
  EXPECT_EQ(Listener.changes, 0);
  f.setStrToday(QStringLiteral("Now-day"));
  f.setEraAbbrev(eaBCEandCE);
  f.setCustomBCE(QStringLiteral("BCE"));
  f.setDateOrder(edoYMD);
  f.setCalendarType(qorJulian);
  // Five setter calls with new values give exactly five notifications.
  EXPECT_EQ(Listener.changes, 5);
  EXPECT_FALSE(f.usingDefaults());
  f.reset();
  EXPECT_TRUE(f.usingDefaults());
  // After reset(), the custom era words are back to BC and AD.
  EXPECT_EQ(f.getCustomBCE(), QStringLiteral("BC"));
  EXPECT_EQ(f.getCustomCE(), QStringLiteral("AD"));
}

TEST(DateSection, SettersFireOnChangeOnlyForEffectiveChangesWhileActive) {
  DateSection Section;
  int fired = 0;
  Section.onChange = [&fired](BaseSection*) { ++fired; };
  // onChange fires only when a setter changes the value.
  Section.setStrToday(Section.strToday());
  Section.setUseCommonNames(false);
  Section.setBlankWhenZero(false);
  EXPECT_EQ(fired, 0);
  Section.setUseCommonNames(true);
  Section.setBlankWhenZero(true);
  Section.setTimeDisplayType(tdAMPM);
  EXPECT_EQ(fired, 3);
  EXPECT_TRUE(Section.formatter().getUseCommonNames());
  EXPECT_FALSE(Section.getAllDefaults());

  Section.setActive(false);
  fired = 0;
  // While the section is inactive, it stores the value but raises no event.
  Section.setStrNoon(QStringLiteral("Midday"));
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Section.strNoon(), QStringLiteral("Midday")) << "an inactive section still takes the value";
  Section.setActive(true);
  fired = 0;

  // A single reset raises one event however many values it restores, and none when every value is
  // already the default.
  Section.reset();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(Section.getAllDefaults());
  Section.reset();
  EXPECT_EQ(fired, 1) << "nothing left to reset";
}

TEST(DateSection, StoredWordsAreThoseThatDifferFromTheirDefaults) {
  DateSection Section;
  // A Stored flag is true only when its word differs from the default, so "CE" counts as changed
  // against the default "AD".
  EXPECT_FALSE(Section.strTodayStored() || Section.strYesterdayStored() || Section.strTomorrowStored() ||
               Section.strNowStored() || Section.strMidnightStored() || Section.strNoonStored() ||
               Section.customBCEStored() || Section.customCEStored());
  Section.setStrTomorrow(QStringLiteral("Morgen"));
  Section.setStrMidnight(QStringLiteral("Mitternacht"));
  Section.setCustomCE(QStringLiteral("CE"));
  EXPECT_TRUE(Section.strTomorrowStored());
  EXPECT_TRUE(Section.strMidnightStored());
  EXPECT_TRUE(Section.customCEStored());
  EXPECT_FALSE(Section.strTodayStored());
  EXPECT_FALSE(Section.customBCEStored());
}

TEST(DateSection, CustomSettingsAndYearRuleOrdinal) {
  const FixedClock calendarClock(2024, 3, 15);
  DateSection Section;
  int fired = 0;
  Section.onChange = [&fired](BaseSection*) { ++fired; };
  Section.setCustomSettings(britishSettings());
  // An equal record set again raises no second event.
  Section.setCustomSettings(britishSettings());
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Section.dateToStr(45000), QStringLiteral("15/03/2023"));
  const DateSectionBase& base = Section;
  EXPECT_EQ(base.strToDate(QStringLiteral("1/1/20"), yiFuture), dateOf(2120, 1, 1));
  // Through DateSectionBase the year rule is given as a number. An unknown rule acts as the
  // cut-off, so "1/1/20" gives 2020.
  EXPECT_EQ(base.strToDate(QStringLiteral("1/1/20"), 99), dateOf(2020, 1, 1))
      << "an unknown rule is the cut-off";
  EXPECT_EQ(Section.strToTime(QStringLiteral("noon")), 0.5);
}

// The formatter component formats dates with its own format-settings section and reports the
// date section's changes.
TEST(FormatterComponentDates, FollowsTheComponentsSettingsAndReportsChanges) {
  const FixedClock calendarClock(2024, 3, 15);
  Formatter formatter(nullptr, makeDateSection());
  ASSERT_NE(formatter.dateSettings(), nullptr);
  // The test drives the section's setters through a DateSection reference and reads dates through
  // the formatter.
  auto& Section = static_cast<DateSection&>(*formatter.dateSettings());

  formatter.formatSettings().setFormatSettings(britishSettings());
  EXPECT_EQ(formatter.dateToStr(45000), QStringLiteral("15/03/2023"));
  // Changing one field of the component's settings shows in the very next output.
  formatter.formatSettings().set(&FormatSettings::dateSeparator, u'-');
  EXPECT_EQ(formatter.dateToStr(45000), QStringLiteral("15-03-2023"));
  // The reader accepts "." even though "-" is now the separator, and it completes the short year
  // by the default rule.
  EXPECT_EQ(formatter.strToDate(QStringLiteral("25.12.24")), 45651);
  EXPECT_EQ(formatter.strToDate(QStringLiteral("1/1/20"), yiHistoric), dateOf(2020, 1, 1));
  formatter.formatSettings().set(&FormatSettings::timeSeparator, u'.');
  EXPECT_EQ(formatter.timeToStr(0.75), QStringLiteral("18.00.00"));
  // "18.30" is 18.5 hours, which is 18.5 / 24 of a day.
  EXPECT_DOUBLE_EQ(formatter.strToTime(QStringLiteral("18.30")), 18.5 / 24);

  int dateChanges = 0;
  int changes = 0;
  formatter.onDateSettingsChange = [&dateChanges](Formatter*) { ++dateChanges; };
  formatter.onChange = [&changes](Formatter*) { ++changes; };
  // One effective change raises each of the two events once. Repeating the same value raises
  // neither.
  Section.setUseCommonNames(true);
  EXPECT_EQ(dateChanges, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(formatter.dateToStr(todayDate()), QStringLiteral("Today"));
  Section.setUseCommonNames(true);
  EXPECT_EQ(dateChanges, 1) << "no change, no report";
  Section.setStrToday(QStringLiteral("Heute"));
  EXPECT_EQ(dateChanges, 2);
  EXPECT_EQ(formatter.dateToStr(todayDate()), QStringLiteral("Heute"));
}

}  // namespace
