/*
 * Checks the formatter objects that turn numbers into text and back, along with the settings
 * record they read separators from. FloatFormatter chooses between fixed and exponent form, and
 * IntegerFormatter groups and writes hexadecimal. NullFormatter supplies the text shown for a null
 * value. Setters notify registered listeners only when a value really changes, and usingDefaults
 * and reset compare options against their starting values. Sections wrap a formatter and fire
 * onChange. The Formatter component shares one settings record across its numeric sections and
 * orders its notifications as listeners, then the section event, then onChange, holding all of
 * them back during beginUpdate or beginLoading.
 */
#include <gtest/gtest.h>

#include "format/formatter_component.h"
#include "format/formatters.h"
#include "test_support.h"

namespace {

// Counts notifierChanged calls from the formatters it listens to.
class ChangeCounter : public BaseClass {
 public:
  void notifierChanged(BaseClass*) override { ++changes; }
  // Starts at zero so a test can compare it with the exact number of effective changes since
  // registration.
  int changes = 0;
};

// Listener for the Formatter component; the float section event reads its count to prove listeners
// were told first.
class ComponentCounter : public BaseComponent {
 public:
  void notifierChanged(Component*) override { ++changes; }
  int changes = 0;
};

using testsupport::commaSettings;

// The default of four decimal places rounds 1234.56789 to 1234.5679, and grouping touches only the
// integer part.
TEST(FloatFormatter, ChoosesFixedGroupedOrScientific) {
  FloatFormatter f;
  EXPECT_EQ(f.extendedToStr(1234.56789L), "1234.5679");
  f.setShowThousands(true);
  EXPECT_EQ(f.extendedToStr(1234.56789L), "1,234.5679");

  // With the range on, a magnitude above SciMax (default 1E9) or below SciMin (default 1E-7) goes
  // to exponent form; 1E9 itself and zero stay fixed.
  f.setSciRange(true);
  struct Case {
    const char* name;
    Extended value;
    const char* expected;
  } cases[] = {
      {"above SciMax", 2E9L, "2.0000E+9"},
      {"SciMax itself is inclusive", 1E9L, "1,000,000,000.0000"},
      {"below SciMin", 5E-8L, "5.0000E-8"},
      {"zero stays fixed", 0.0L, "0.0000"},
      {"negative above SciMax", -3E10L, "-3.0000E+10"},
  };
  // The case name is streamed so a failure shows which row broke.
  for (const Case& c : cases) EXPECT_EQ(f.extendedToStr(c.value), c.expected) << c.name;

  // With the range off, fixed form is kept up to 18 integer digits; 1E20 has 21 and falls back to
  // exponent form. An explicit place count of 0 rounds 2.5 up to 3.
  f.setSciRange(false);
  EXPECT_EQ(f.extendedToStr(1E20L), "1.0000E+20") << "fixed form ends at 18 integer digits";
  EXPECT_EQ(f.extendedToStr(2.5L, 0), "3") << "explicit decimal places";
}

// Inside the range extendedToSciStr writes plain fixed text, ignoring both brackets and thousands:
// -1234.5 stays "-1234.5". Outside the range, or with the range off, it writes exponent form with
// the given places.
TEST(FloatFormatter, SciStrUsesFixedInsideTheRangeWithoutBrackets) {
  FloatFormatter f;
  f.setSciRange(true);
  f.setBracketsForNegative(true);
  f.setShowThousands(true);
  EXPECT_EQ(f.extendedToSciStr(-1234.5L, 1), "-1234.5");
  EXPECT_EQ(f.extendedToSciStr(-2E9L, 1), "-2.0E+9");
  f.setSciRange(false);
  EXPECT_EQ(f.extendedToSciStr(12.0L, 2), "1.20E+1");
}

TEST(FloatFormatter, OptionRules) {
  FloatFormatter f;
  ChangeCounter Listener;
  f.registerForNotification(&Listener);

  // The sign is dropped and the magnitude stored; a later value within a relative 1E-15 of it
  // counts as unchanged and sends nothing.
  f.setSciMax(-5E9);
  EXPECT_EQ(f.getSciMax(), 5E9) << "the magnitude is stored";
  EXPECT_EQ(Listener.changes, 1);
  f.setSciMax(5E9 * (1 + 1E-15));
  EXPECT_EQ(Listener.changes, 1) << "within the tolerance nothing changes";

  // Lakh grouping implies thousands, so setting lakh turns thousands on, and clearing thousands
  // clears lakh; each call sends one notification, giving 1 + 2 = 3.
  f.setLakhFormatting(true);
  EXPECT_TRUE(f.getShowThousands());
  f.setShowThousands(false);
  EXPECT_FALSE(f.getLakhFormatting());
  EXPECT_EQ(Listener.changes, 3);

  // Four is already the default, so this set is not an effective change.
  f.setDecimalPlaces(4);
  EXPECT_EQ(Listener.changes, 3) << "an unchanged value sends nothing";
}

TEST(FloatFormatter, UsingDefaults) {
  FloatFormatter f;
  EXPECT_TRUE(f.usingDefaults());
  f.setSciMin(1E-7 * (1 + 1E-15));
  EXPECT_TRUE(f.usingDefaults()) << "SciMin within tolerance of its default";
  f.setTrimTrailingZeroes(true);
  EXPECT_FALSE(f.usingDefaults());
  f.reset();
  EXPECT_TRUE(f.usingDefaults());
  // Installing any explicit record, even with no option changed, counts as leaving the defaults
  // because the regional record is no longer used.
  f.formatSettingsObject().setFormatSettings(commaSettings());
  EXPECT_FALSE(f.usingDefaults()) << "a record other than the regional one";
}

TEST(FloatFormatter, CustomFormattingHookSuppliesTheRecord) {
  FloatFormatter f;
  // The hook overwrites the record before each conversion, so writing and reading both use a comma
  // decimal and a point thousand separator.
  f.setOnCustomFormatting([](BaseDataFormatter*, FormatSettings& s) { s = commaSettings(); });
  f.setShowThousands(true);
  EXPECT_EQ(f.extendedToStr(1234.5L, 1), "1.234,5");
  EXPECT_EQ(f.strToExtended("1.234,5"), 1234.5L);
}

TEST(IntegerFormatter, Conversions) {
  IntegerFormatter f;
  EXPECT_EQ(f.intToStr(-1234567), "-1234567");
  f.setShowThousands(true);
  EXPECT_EQ(f.intToStr(-1234567), "-1,234,567");
  // Lakh grouping takes the last three digits, then pairs: 1234567 becomes 12,34,567.
  f.setLakhFormatting(true);
  EXPECT_EQ(f.int64ToStr(1234567), "12,34,567");
  f.setShowPlusSign(true);
  EXPECT_EQ(f.intToStr(5), "+5");
  f.setBlankWhenZero(true);
  EXPECT_EQ(f.intToStr(0), "");
  // Hex writing pads to the requested width, and reading accepts a 0x prefix; strToInt drops
  // thousand separators first.
  EXPECT_EQ(f.fixedUIntToZeroHex(255, 4), "00FF");
  EXPECT_EQ(f.fixedUIntToHex(0xFFFFFFFFu), "FFFFFFFF");
  EXPECT_EQ(f.hexToFixedUInt("0x1F"), 31u);
  EXPECT_EQ(f.strToInt("1,234"), 1234);
}

TEST(NullFormatter, NullTextAndDefaults) {
  NullFormatter f;
  EXPECT_EQ(f.getNullStr(), "<empty>");
  EXPECT_TRUE(f.usingDefaults());
  // Blanking the null text is itself a non-default option.
  f.setBlankWhenNull(true);
  EXPECT_EQ(f.getNullStr(), "");
  EXPECT_FALSE(f.usingDefaults());
}

TEST(FormatSettingsObject, RegionalRecordIgnoresSingleFields) {
  TQorFormatSettings s;
  // While the regional record is in use, single-field writes are ignored.
  s.set(&FormatSettings::decimalSeparator, u',');
  EXPECT_EQ(s.settings().decimalSeparator, defaultFormatSettings().decimalSeparator);

  // A whole record turns regional off, after which single fields can be written.
  s.setFormatSettings(commaSettings());
  EXPECT_FALSE(s.useRegional());
  s.set(&FormatSettings::decimalSeparator, u'#');
  EXPECT_EQ(s.settings().decimalSeparator, u'#');

  s.setUseRegional(true);
  EXPECT_EQ(s.settings().decimalSeparator, defaultFormatSettings().decimalSeparator);

  s.setUseRegional(false);
  // The getters do not hand back these raw numbers: 9 reads back as 4 and 40 as 16.
  s.set(&FormatSettings::currencyFormat, 9);
  s.set(&FormatSettings::negCurrFormat, 40);
  EXPECT_EQ(s.currencyFormat(), 4);
  EXPECT_EQ(s.negCurrencyFormat(), 16);
}

TEST(FormatSettingsObject, LocaleNameLoadsThatLocale) {
  TQorFormatSettings s;
  // A locale name loads that locale's record and turns regional off; an empty name returns to the
  // regional record.
  s.setLocaleName("de_DE");
  EXPECT_FALSE(s.useRegional());
  EXPECT_EQ(s.localeName(), "de_DE");
  EXPECT_EQ(s.settings().decimalSeparator, u',');
  s.setLocaleName("");
  EXPECT_TRUE(s.useRegional());
  EXPECT_EQ(s.settings().decimalSeparator, defaultFormatSettings().decimalSeparator);
}

TEST(Sections, FireOnChangeOnlyWhileActiveAndOnEffectiveChange) {
  FloatSection Section;
  int fired = 0;
  Section.onChange = [&fired](BaseSection*) { ++fired; };
  // The second identical set is not a change, so onChange fires once, and the section is no longer
  // at its defaults.
  Section.setDecimalPlaces(2);
  Section.setDecimalPlaces(2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(Section.getAllDefaults());

  Section.setActive(false);
  EXPECT_EQ(fired, 2) << "switching Active fires";
  // While inactive the option is stored but onChange stays quiet.
  Section.setTrimTrailingZeroes(true);
  EXPECT_EQ(fired, 2) << "an inactive section is silent";
  EXPECT_TRUE(Section.trimTrailingZeroes()) << "but the option is still set";

  Section.setActive(true);
  // Reset restores every option, including four decimal places.
  Section.reset();
  EXPECT_TRUE(Section.getAllDefaults());
  EXPECT_EQ(Section.decimalPlaces(), 4);
}

// The formatter owns its options: a change made on it directly, as the engine makes one,
// reaches the section and the component as a change made through the section does.
TEST(Sections, ChangesMadeOnTheFormatterItselfAreReported) {
  Formatter formatter;
  int fired = 0;
  formatter.onFloatSettingsChange = [&fired](Formatter*) { ++fired; };
  // The same one-fire-per-effective-change rule holds when the formatter is changed directly
  // rather than through its section.
  formatter.getFloatFormatter().setDecimalPlaces(6);
  formatter.getFloatFormatter().setDecimalPlaces(6);
  EXPECT_EQ(fired, 1);
  formatter.getFloatFormatter().setLakhFormatting(true);
  EXPECT_EQ(fired, 2) << "lakh grouping and the thousands it implies are one change";
  EXPECT_TRUE(formatter.floatSettings().showThousands());
}

TEST(Sections, CustomSettingsWriteTurnsRegionalOff) {
  IntegerSection Section;
  int fired = 0;
  Section.onChange = [&fired](BaseSection*) { ++fired; };
  // A record equal to the default is no change and fires nothing; a different one fires once and
  // switches the object off regional.
  Section.setCustomSettings(defaultFormatSettings());
  EXPECT_EQ(fired, 0);
  Section.setCustomSettings(commaSettings());
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(Section.formatter().formatSettingsObject().useRegional());
  EXPECT_EQ(Section.customSettings().decimalSeparator, u',');
}

TEST(FormatterComponent, FormatSettingsReachEveryNumericSection) {
  Formatter formatter;
  formatter.floatSettings().setShowThousands(true);
  formatter.integerSettings().setShowThousands(true);
  // Both sections read this one record, so a single call changes float and integer output alike.
  formatter.formatSettings().setFormatSettings(commaSettings());
  EXPECT_EQ(formatter.extendedToStr(1234567.5L, 1), "1.234.567,5");
  EXPECT_EQ(formatter.intToStr(1234567), "1.234.567");
  EXPECT_EQ(formatter.floatSettings().customSettings().decimalSeparator, u',');
  EXPECT_EQ(formatter.getFormatSettingsRecord().thousandSeparator, u'.');
}

TEST(FormatterComponent, ChangeOrderListenersThenSectionEventThenOnChange) {
  Formatter formatter;
  ComponentCounter Listener;
  Component plain;
  formatter.registerForNotification(&Listener);
  formatter.registerForNotification(&plain);
  std::vector<QString> order;
  // Records how many listener notifications had arrived when the float event ran, which exposes
  // the order.
  formatter.onFloatSettingsChange = [&](Formatter*) {
    order.push_back(QStringLiteral("float:%1").arg(Listener.changes));
  };
  formatter.onChange = [&](Formatter*) { order.push_back(QStringLiteral("change")); };

  formatter.floatSettings().setDecimalPlaces(6);
  // ASSERT stops the test before indexing if fewer than two entries were recorded.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "float:1") << "listeners are told before the section's event";
  EXPECT_EQ(order[1], "change");

  order.clear();
  formatter.beginUpdate();
  formatter.floatSettings().setDecimalPlaces(7);
  EXPECT_TRUE(order.empty()) << "quiet during an update";
  // Changes made during the update are merged into one listener notification sent at endUpdate.
  formatter.endUpdate();
  EXPECT_EQ(Listener.changes, 2) << "one notification when the update ends";

  order.clear();
  // Loading holds events back in the same way, and endLoading sends one notification.
  formatter.beginLoading();
  formatter.floatSettings().setDecimalPlaces(3);
  EXPECT_TRUE(order.empty()) << "quiet while loading";
  formatter.endLoading();
  EXPECT_EQ(Listener.changes, 3);
}

}  // namespace
