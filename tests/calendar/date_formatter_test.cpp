#include "calendar/date_formatter.h"

#include <gtest/gtest.h>

#include "calendar/convert.h"
#include "calendar_test_support.h"

namespace {

class ChangeCounter : public TQorBaseClass {
 public:
  void NotifierChanged(TQorBaseClass*) override { ++Changes; }
  int Changes = 0;
};

class DateFormatterTest : public ::testing::Test {
 protected:
  TFixedClock Clock{2024, 3, 15, 9, 0};
  TQorDateFormatter F;
};

TEST_F(DateFormatterTest, DefaultConversions) {
  EXPECT_TRUE(F.UsingDefaults());
  EXPECT_EQ(F.TimeToStr(0.75), QStringLiteral("18:00:00"));
  const TFormatSettings& Regional = DefaultFormatSettings();
  EXPECT_EQ(F.DateToStr(45000), FormatDateText(Regional.ShortDateFormat, TQorYMD(2023, 3, 15), Regional));
  EXPECT_EQ(F.StrToDate(F.DateToStr(45000), yiCutOff), 45000);
  EXPECT_EQ(F.StrToTime(QStringLiteral("6 pm")), 0.75);
  EXPECT_EQ(F.StrToDate(QStringLiteral("no date"), yiCutOff), 0);
}

TEST_F(DateFormatterTest, BlankWhenZero) {
  F.SetBlankWhenZero(true);
  EXPECT_EQ(F.DateToStr(0.5), QString());
  EXPECT_EQ(F.DateToStr(-0.5), QString());
  EXPECT_EQ(F.TimeToStr(0), QString());
  EXPECT_EQ(F.TimeToStr(45000), QString()) << "no time of day";
  EXPECT_FALSE(F.DateToStr(1).isEmpty());
  EXPECT_EQ(F.TimeToStr(0.25), QStringLiteral("6:00:00"));
}

TEST_F(DateFormatterTest, CommonNamesAndTimeStyles) {
  F.SetUseCommonNames(true);
  EXPECT_EQ(F.DateToStr(TodayDate()), QStringLiteral("Today"));
  EXPECT_EQ(F.TimeToStr(0.5), QStringLiteral("Noon"));
  EXPECT_EQ(F.TimeToStr(0), QStringLiteral("Midnight"));
  F.SetStrToday(QStringLiteral("This day"));
  EXPECT_EQ(F.DateToStr(TodayDate()), QStringLiteral("This day"));
  EXPECT_EQ(F.StrToDate(QStringLiteral("this DAY"), yiCutOff), TodayDate())
      << "the reader knows its words too";
  F.SetUseCommonNames(false);

  F.SetTimeDisplayType(tdSpaceAMPM);
  F.SetTimeLayoutType(tlHourMin);
  EXPECT_EQ(F.TimeToStr(0.75), QStringLiteral("6:00 ") + DefaultFormatSettings().TimePMString);
}

TEST_F(DateFormatterTest, UsesTheSuppliedRecord) {
  TFormatSettings Gb = BritishSettings();
  F.SetOnCustomFormatting([&Gb](TQorBaseDataFormatter*, TFormatSettings& Settings) { Settings = Gb; });
  EXPECT_EQ(F.DateToStr(45000), QStringLiteral("15/03/2023"));
  EXPECT_EQ(F.StrToDate(QStringLiteral("25/12/24"), yiCutOff), 45651);
  EXPECT_EQ(F.StrToDate(QStringLiteral("1/1/20"), yiFuture), DateOf(2120, 1, 1));
  Gb.DateSeparator = u'.';
  EXPECT_EQ(F.DateToStr(45000), QStringLiteral("15.03.2023"));

  F.SetUsePlatformConvert(true);
  EXPECT_EQ(F.StrToDate(QStringLiteral("15.03.2023"), yiCutOff), 45000);
  EXPECT_EQ(F.StrToDate(QStringLiteral("Today"), yiCutOff), 0) << "the strict reader knows no words";
  EXPECT_EQ(F.StrToTime(QStringLiteral("18:00")), 0.75);
  EXPECT_EQ(F.StrToTime(QStringLiteral("6 pm")), 0);
}

TEST_F(DateFormatterTest, MonthNameSets) {
  EXPECT_TRUE(F.AreDefaultJewishMonthsSet());
  EXPECT_EQ(F.JewishMonths()[0], QStringLiteral("Nisan"));
  EXPECT_EQ(F.JewishMonths()[1], QStringLiteral("Iyyar"));
  EXPECT_EQ(F.JewishMonths()[9], QStringLiteral("Tevet"));
  EXPECT_EQ(F.MuslimMonths()[0], QStringLiteral("Muharram"));
  EXPECT_EQ(F.MuslimMonths()[8], QStringLiteral("Ramadaan"));

  ChangeCounter Listener;
  F.RegisterForNotification(&Listener);
  F.SetJewishMonths(jmAlternate1);
  EXPECT_EQ(Listener.Changes, 1);
  EXPECT_EQ(F.JewishMonths()[1], QStringLiteral("Iyar"));
  EXPECT_FALSE(F.AreDefaultJewishMonthsSet());
  EXPECT_FALSE(F.UsingDefaults());
  F.SetMuslimMonths(mmAlternate1);
  EXPECT_FALSE(F.AreDefaultMuslimMonthsSet());
  F.Reset();
  EXPECT_TRUE(F.AreDefaultJewishMonthsSet());
  EXPECT_TRUE(F.AreDefaultMuslimMonthsSet());
  EXPECT_TRUE(F.UsingDefaults());
}

TEST_F(DateFormatterTest, SettersNotifyOnlyOnChange) {
  ChangeCounter Listener;
  F.RegisterForNotification(&Listener);
  F.SetStrToday(F.GetStrToday());
  F.SetEraAbbrev(eaSpaceBCOnly);
  F.SetTimeLayoutType(tlHourMinSec);
  EXPECT_EQ(Listener.Changes, 0);
  F.SetStrToday(QStringLiteral("Now-day"));
  F.SetEraAbbrev(eaBCEandCE);
  F.SetCustomBCE(QStringLiteral("BCE"));
  F.SetDateOrder(edoYMD);
  F.SetCalendarType(qorJulian);
  EXPECT_EQ(Listener.Changes, 5);
  EXPECT_FALSE(F.UsingDefaults());
  F.Reset();
  EXPECT_TRUE(F.UsingDefaults());
  EXPECT_EQ(F.GetCustomBCE(), QStringLiteral("BC"));
  EXPECT_EQ(F.GetCustomCE(), QStringLiteral("AD"));
}

TEST(DateSection, SettersFireOnChangeOnlyForEffectiveChangesWhileActive) {
  TQorDateSection Section;
  int Fired = 0;
  Section.OnChange = [&Fired](TQorBaseSection*) { ++Fired; };
  Section.SetStrToday(Section.StrToday());
  Section.SetUseCommonNames(false);
  Section.SetBlankWhenZero(false);
  EXPECT_EQ(Fired, 0);
  Section.SetUseCommonNames(true);
  Section.SetBlankWhenZero(true);
  Section.SetTimeDisplayType(tdAMPM);
  EXPECT_EQ(Fired, 3);
  EXPECT_TRUE(Section.Formatter().GetUseCommonNames());
  EXPECT_FALSE(Section.GetAllDefaults());

  Section.SetActive(false);
  Fired = 0;
  Section.SetStrNoon(QStringLiteral("Midday"));
  EXPECT_EQ(Fired, 0);
  EXPECT_EQ(Section.StrNoon(), QStringLiteral("Midday")) << "an inactive section still takes the value";
  Section.SetActive(true);
  Fired = 0;

  Section.Reset();
  EXPECT_EQ(Fired, 1);
  EXPECT_TRUE(Section.GetAllDefaults());
  Section.Reset();
  EXPECT_EQ(Fired, 1) << "nothing left to reset";
}

TEST(DateSection, StoredWordsAreThoseThatDifferFromTheirDefaults) {
  TQorDateSection Section;
  EXPECT_FALSE(Section.StrTodayStored() || Section.StrYesterdayStored() || Section.StrTomorrowStored() ||
               Section.StrNowStored() || Section.StrMidnightStored() || Section.StrNoonStored() ||
               Section.CustomBCEStored() || Section.CustomCEStored());
  Section.SetStrTomorrow(QStringLiteral("Morgen"));
  Section.SetStrMidnight(QStringLiteral("Mitternacht"));
  Section.SetCustomCE(QStringLiteral("CE"));
  EXPECT_TRUE(Section.StrTomorrowStored());
  EXPECT_TRUE(Section.StrMidnightStored());
  EXPECT_TRUE(Section.CustomCEStored());
  EXPECT_FALSE(Section.StrTodayStored());
  EXPECT_FALSE(Section.CustomBCEStored());
}

TEST(DateSection, CustomSettingsAndYearRuleOrdinal) {
  const TFixedClock Clock(2024, 3, 15);
  TQorDateSection Section;
  int Fired = 0;
  Section.OnChange = [&Fired](TQorBaseSection*) { ++Fired; };
  Section.SetCustomSettings(BritishSettings());
  Section.SetCustomSettings(BritishSettings());
  EXPECT_EQ(Fired, 1);
  EXPECT_EQ(Section.DateToStr(45000), QStringLiteral("15/03/2023"));
  const TQorDateSectionBase& Base = Section;
  EXPECT_EQ(Base.StrToDate(QStringLiteral("1/1/20"), yiFuture), DateOf(2120, 1, 1));
  EXPECT_EQ(Base.StrToDate(QStringLiteral("1/1/20"), 99), DateOf(2020, 1, 1))
      << "an unknown rule is the cut-off";
  EXPECT_EQ(Section.StrToTime(QStringLiteral("noon")), 0.5);
}

// The formatter component formats dates with its own format-settings section and reports the
// date section's changes.
TEST(FormatterComponentDates, FollowsTheComponentsSettingsAndReportsChanges) {
  const TFixedClock Clock(2024, 3, 15);
  TQorFormatter Formatter(nullptr, MakeDateSection());
  ASSERT_NE(Formatter.DateSettings(), nullptr);
  auto& Section = static_cast<TQorDateSection&>(*Formatter.DateSettings());

  Formatter.FormatSettings().SetFormatSettings(BritishSettings());
  EXPECT_EQ(Formatter.DateToStr(45000), QStringLiteral("15/03/2023"));
  Formatter.FormatSettings().Set(&TFormatSettings::DateSeparator, u'-');
  EXPECT_EQ(Formatter.DateToStr(45000), QStringLiteral("15-03-2023"));
  EXPECT_EQ(Formatter.StrToDate(QStringLiteral("25.12.24")), 45651);
  EXPECT_EQ(Formatter.StrToDate(QStringLiteral("1/1/20"), yiHistoric), DateOf(2020, 1, 1));
  Formatter.FormatSettings().Set(&TFormatSettings::TimeSeparator, u'.');
  EXPECT_EQ(Formatter.TimeToStr(0.75), QStringLiteral("18.00.00"));
  EXPECT_DOUBLE_EQ(Formatter.StrToTime(QStringLiteral("18.30")), 18.5 / 24);

  int DateChanges = 0;
  int Changes = 0;
  Formatter.OnDateSettingsChange = [&DateChanges](TQorFormatter*) { ++DateChanges; };
  Formatter.OnChange = [&Changes](TQorFormatter*) { ++Changes; };
  Section.SetUseCommonNames(true);
  EXPECT_EQ(DateChanges, 1);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Formatter.DateToStr(TodayDate()), QStringLiteral("Today"));
  Section.SetUseCommonNames(true);
  EXPECT_EQ(DateChanges, 1) << "no change, no report";
  Section.SetStrToday(QStringLiteral("Heute"));
  EXPECT_EQ(DateChanges, 2);
  EXPECT_EQ(Formatter.DateToStr(TodayDate()), QStringLiteral("Heute"));
}

}  // namespace
