#include <gtest/gtest.h>

#include "format/formatter_component.h"
#include "format/formatters.h"

namespace {

// Counts NotifierChanged calls from the formatters it listens to.
class ChangeCounter : public TQorBaseClass {
 public:
  void NotifierChanged(TQorBaseClass*) override { ++Changes; }
  int Changes = 0;
};

class ComponentCounter : public TQorBaseComponent {
 public:
  void NotifierChanged(TComponent*) override { ++Changes; }
  int Changes = 0;
};

TFormatSettings GermanStyle() {
  TFormatSettings S = DefaultFormatSettings();
  S.DecimalSeparator = u',';
  S.ThousandSeparator = u'.';
  return S;
}

TEST(FloatFormatter, ChoosesFixedGroupedOrScientific) {
  TQorFloatFormatter F;
  EXPECT_EQ(F.ExtendedToStr(1234.56789L), "1234.5679");
  F.SetShowThousands(true);
  EXPECT_EQ(F.ExtendedToStr(1234.56789L), "1,234.5679");

  F.SetSciRange(true);
  struct Case {
    const char* Name;
    Extended Value;
    const char* Expected;
  } Cases[] = {
      {"above SciMax", 2E9L, "2.0000E+9"},
      {"SciMax itself is inclusive", 1E9L, "1,000,000,000.0000"},
      {"below SciMin", 5E-8L, "5.0000E-8"},
      {"zero stays fixed", 0.0L, "0.0000"},
      {"negative above SciMax", -3E10L, "-3.0000E+10"},
  };
  for (const Case& C : Cases) EXPECT_EQ(F.ExtendedToStr(C.Value), C.Expected) << C.Name;

  F.SetSciRange(false);
  EXPECT_EQ(F.ExtendedToStr(1E20L), "1.0000E+20") << "fixed form ends at 18 integer digits";
  EXPECT_EQ(F.ExtendedToStr(2.5L, 0), "3") << "explicit decimal places";
}

TEST(FloatFormatter, SciStrUsesFixedInsideTheRangeWithoutBrackets) {
  TQorFloatFormatter F;
  F.SetSciRange(true);
  F.SetBracketsForNegative(true);
  F.SetShowThousands(true);
  EXPECT_EQ(F.ExtendedToSciStr(-1234.5L, 1), "-1234.5");
  EXPECT_EQ(F.ExtendedToSciStr(-2E9L, 1), "-2.0E+9");
  F.SetSciRange(false);
  EXPECT_EQ(F.ExtendedToSciStr(12.0L, 2), "1.20E+1");
}

TEST(FloatFormatter, OptionRules) {
  TQorFloatFormatter F;
  ChangeCounter Listener;
  F.RegisterForNotification(&Listener);

  F.SetSciMax(-5E9);
  EXPECT_EQ(F.GetSciMax(), 5E9) << "the magnitude is stored";
  EXPECT_EQ(Listener.Changes, 1);
  F.SetSciMax(5E9 * (1 + 1E-15));
  EXPECT_EQ(Listener.Changes, 1) << "within the tolerance nothing changes";

  F.SetLakhFormatting(true);
  EXPECT_TRUE(F.GetShowThousands());
  F.SetShowThousands(false);
  EXPECT_FALSE(F.GetLakhFormatting());
  EXPECT_EQ(Listener.Changes, 3);

  F.SetDecimalPlaces(4);
  EXPECT_EQ(Listener.Changes, 3) << "an unchanged value sends nothing";
}

TEST(FloatFormatter, UsingDefaults) {
  TQorFloatFormatter F;
  EXPECT_TRUE(F.UsingDefaults());
  F.SetSciMin(1E-7 * (1 + 1E-15));
  EXPECT_TRUE(F.UsingDefaults()) << "SciMin within tolerance of its default";
  F.SetTrimTrailingZeroes(true);
  EXPECT_FALSE(F.UsingDefaults());
  F.Reset();
  EXPECT_TRUE(F.UsingDefaults());
  F.FormatSettingsObject().SetFormatSettings(GermanStyle());
  EXPECT_FALSE(F.UsingDefaults()) << "a record other than the regional one";
}

TEST(FloatFormatter, CustomFormattingHookSuppliesTheRecord) {
  TQorFloatFormatter F;
  F.SetOnCustomFormatting([](TQorBaseDataFormatter*, TFormatSettings& S) { S = GermanStyle(); });
  F.SetShowThousands(true);
  EXPECT_EQ(F.ExtendedToStr(1234.5L, 1), "1.234,5");
  EXPECT_EQ(F.StrToExtended("1.234,5"), 1234.5L);
}

TEST(IntegerFormatter, Conversions) {
  TQorIntegerFormatter F;
  EXPECT_EQ(F.IntToStr(-1234567), "-1234567");
  F.SetShowThousands(true);
  EXPECT_EQ(F.IntToStr(-1234567), "-1,234,567");
  F.SetLakhFormatting(true);
  EXPECT_EQ(F.Int64ToStr(1234567), "12,34,567");
  F.SetShowPlusSign(true);
  EXPECT_EQ(F.IntToStr(5), "+5");
  F.SetBlankWhenZero(true);
  EXPECT_EQ(F.IntToStr(0), "");
  EXPECT_EQ(F.FixedUIntToZeroHex(255, 4), "00FF");
  EXPECT_EQ(F.FixedUIntToHex(0xFFFFFFFFu), "FFFFFFFF");
  EXPECT_EQ(F.HexToFixedUInt("0x1F"), 31u);
  EXPECT_EQ(F.StrToInt("1,234"), 1234);
}

TEST(NullFormatter, NullTextAndDefaults) {
  TQorNullFormatter F;
  EXPECT_EQ(F.GetNullStr(), "<empty>");
  EXPECT_TRUE(F.UsingDefaults());
  F.SetBlankWhenNull(true);
  EXPECT_EQ(F.GetNullStr(), "");
  EXPECT_FALSE(F.UsingDefaults());
}

TEST(FormatSettingsObject, RegionalRecordIgnoresSingleFields) {
  TQorFormatSettings S;
  S.Set(&TFormatSettings::DecimalSeparator, u',');
  EXPECT_EQ(S.Settings().DecimalSeparator, DefaultFormatSettings().DecimalSeparator);

  S.SetFormatSettings(GermanStyle());
  EXPECT_FALSE(S.UseRegional());
  S.Set(&TFormatSettings::DecimalSeparator, u'#');
  EXPECT_EQ(S.Settings().DecimalSeparator, u'#');

  S.SetUseRegional(true);
  EXPECT_EQ(S.Settings().DecimalSeparator, DefaultFormatSettings().DecimalSeparator);

  S.SetUseRegional(false);
  S.Set(&TFormatSettings::CurrencyFormat, 9);
  S.Set(&TFormatSettings::NegCurrFormat, 40);
  EXPECT_EQ(S.CurrencyFormat(), 4);
  EXPECT_EQ(S.NegCurrencyFormat(), 16);
}

TEST(FormatSettingsObject, LocaleNameLoadsThatLocale) {
  TQorFormatSettings S;
  S.SetLocaleName("de_DE");
  EXPECT_FALSE(S.UseRegional());
  EXPECT_EQ(S.LocaleName(), "de_DE");
  EXPECT_EQ(S.Settings().DecimalSeparator, u',');
  S.SetLocaleName("");
  EXPECT_TRUE(S.UseRegional());
  EXPECT_EQ(S.Settings().DecimalSeparator, DefaultFormatSettings().DecimalSeparator);
}

TEST(Sections, FireOnChangeOnlyWhileActiveAndOnEffectiveChange) {
  TQorFloatSection Section;
  int Fired = 0;
  Section.OnChange = [&Fired](TQorBaseSection*) { ++Fired; };
  Section.SetDecimalPlaces(2);
  Section.SetDecimalPlaces(2);
  EXPECT_EQ(Fired, 1);
  EXPECT_FALSE(Section.GetAllDefaults());

  Section.SetActive(false);
  EXPECT_EQ(Fired, 2) << "switching Active fires";
  Section.SetTrimTrailingZeroes(true);
  EXPECT_EQ(Fired, 2) << "an inactive section is silent";
  EXPECT_TRUE(Section.TrimTrailingZeroes()) << "but the option is still set";

  Section.SetActive(true);
  Section.Reset();
  EXPECT_TRUE(Section.GetAllDefaults());
  EXPECT_EQ(Section.DecimalPlaces(), 4);
}

// The formatter owns its options: a change made on it directly, as the engine makes one,
// reaches the section and the component as a change made through the section does.
TEST(Sections, ChangesMadeOnTheFormatterItselfAreReported) {
  TQorFormatter Formatter;
  int Fired = 0;
  Formatter.OnFloatSettingsChange = [&Fired](TQorFormatter*) { ++Fired; };
  Formatter.GetFloatFormatter().SetDecimalPlaces(6);
  Formatter.GetFloatFormatter().SetDecimalPlaces(6);
  EXPECT_EQ(Fired, 1);
  Formatter.GetFloatFormatter().SetLakhFormatting(true);
  EXPECT_EQ(Fired, 2) << "lakh grouping and the thousands it implies are one change";
  EXPECT_TRUE(Formatter.FloatSettings().ShowThousands());
}

TEST(Sections, CustomSettingsWriteTurnsRegionalOff) {
  TQorIntegerSection Section;
  int Fired = 0;
  Section.OnChange = [&Fired](TQorBaseSection*) { ++Fired; };
  Section.SetCustomSettings(DefaultFormatSettings());
  EXPECT_EQ(Fired, 0);
  Section.SetCustomSettings(GermanStyle());
  EXPECT_EQ(Fired, 1);
  EXPECT_FALSE(Section.Formatter().FormatSettingsObject().UseRegional());
  EXPECT_EQ(Section.CustomSettings().DecimalSeparator, u',');
}

TEST(FormatterComponent, FormatSettingsReachEveryNumericSection) {
  TQorFormatter Formatter;
  Formatter.FloatSettings().SetShowThousands(true);
  Formatter.IntegerSettings().SetShowThousands(true);
  Formatter.FormatSettings().SetFormatSettings(GermanStyle());
  EXPECT_EQ(Formatter.ExtendedToStr(1234567.5L, 1), "1.234.567,5");
  EXPECT_EQ(Formatter.IntToStr(1234567), "1.234.567");
  EXPECT_EQ(Formatter.FloatSettings().CustomSettings().DecimalSeparator, u',');
  EXPECT_EQ(Formatter.GetFormatSettingsRecord().ThousandSeparator, u'.');
}

TEST(FormatterComponent, ChangeOrderListenersThenSectionEventThenOnChange) {
  TQorFormatter Formatter;
  ComponentCounter Listener;
  TComponent Plain;
  Formatter.RegisterForNotification(&Listener);
  Formatter.RegisterForNotification(&Plain);
  std::vector<QString> Order;
  Formatter.OnFloatSettingsChange = [&](TQorFormatter*) {
    Order.push_back(QStringLiteral("float:%1").arg(Listener.Changes));
  };
  Formatter.OnChange = [&](TQorFormatter*) { Order.push_back(QStringLiteral("change")); };

  Formatter.FloatSettings().SetDecimalPlaces(6);
  ASSERT_EQ(Order.size(), 2u);
  EXPECT_EQ(Order[0], "float:1") << "listeners are told before the section's event";
  EXPECT_EQ(Order[1], "change");

  Order.clear();
  Formatter.BeginUpdate();
  Formatter.FloatSettings().SetDecimalPlaces(7);
  EXPECT_TRUE(Order.empty()) << "quiet during an update";
  Formatter.EndUpdate();
  EXPECT_EQ(Listener.Changes, 2) << "one notification when the update ends";

  Order.clear();
  Formatter.BeginLoading();
  Formatter.FloatSettings().SetDecimalPlaces(3);
  EXPECT_TRUE(Order.empty()) << "quiet while loading";
  Formatter.EndLoading();
  EXPECT_EQ(Listener.Changes, 3);
}

}  // namespace
