/*
 * Exercises the fraction and angle fields through the fixture's helpers: make creates a field,
 * enter and leave move the focus, retype replaces the text, and errors collects the messages
 * shown. Typed text is read, and shown again in the field's own form, only when the focus leaves.
 * For that reason each case enters, retypes and leaves before it reads text(). The angle field
 * holds its value in degrees whatever form it shows, as the radians cases bear out.
 */
#include "controls/dms_edit.h"
#include "controls/fraction_edit.h"
#include "controls/ui_ctrl.h"
#include "field_fixture.h"

namespace {

using ToolFieldTest = FieldTest;

// Reading keeps a typed numerator and denominator as they are, so "6/8" stays 6/8 and "7/0" is
// kept. A decimal becomes the smallest fraction, 0.5 giving 1/2. The mixed form writes 7/4 as 1
// 3/4, and an empty text reads as 0 without a message.
TEST_F(ToolFieldTest, FractionFieldReadsFractionsAndDecimals) {
  const struct {
    const char* typed;
    FractionType type;
    const char* shown;
  } cases[] = {
      {"0.5", ftImproperFraction, "1/2"},   {"6/8", ftImproperFraction, "6/8"},
      {"1 1/2", ftImproperFraction, "3/2"}, {"7/4", ftMixedFraction, "1 3/4"},
      {"-0.25", ftMixedFraction, "-1/4"},   {"7/0", ftImproperFraction, "7/0"},
      {"", ftImproperFraction, "0"},
  };
  // One field serves every case, so each case sets its fraction type before entering.
  auto* field = make<FractionEdit>();
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.typed);
    field->setFractionType(Case.type);
    enter(field);
    retype(field, QString::fromLatin1(Case.typed));
    leave();
    EXPECT_EQ(field->text(), Case.shown);
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(ToolFieldTest, FractionFieldCommandsAndTheValueBeyondItsRange) {
  auto* field = make<FractionEdit>();
  // 0.75 is shown as 3/4 and invert swaps it to 4/3; reduce turns 6/8 into 3/4. Inverting 0/1
  // gives 1/0, which the field can show but not turn into a float, so asFloat throws MathError.
  field->setAsFloat(0.75L);
  EXPECT_EQ(field->text(), "3/4");
  field->invert();
  EXPECT_EQ(field->text(), "4/3");
  field->setAsFraction(Fraction::create(6, 8));
  field->reduce();
  EXPECT_EQ(field->text(), "3/4");
  field->setAsFraction(Fraction::create(0, 1));
  field->invert();
  EXPECT_EQ(field->text(), "1/0");
  EXPECT_THROW(field->asFloat(), MathError);

  // A decimal too large for a fraction is refused with one message on leaving, and the earlier 5/2
  // stays. setAsFloat refuses 1E30 by throwing rather than by writing a message, and the text
  // stays 5/2 as well.
  field->setAsFloat(2.5L);
  enter(field);
  retype(field, QStringLiteral("99999999999999999999.5"));
  leave();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(field->text(), "5/2") << "the field keeps its fraction";
  EXPECT_THROW(field->setAsFloat(1E30L), Error);
  EXPECT_EQ(field->text(), "5/2");
}

TEST_F(ToolFieldTest, FractionFieldFilterAndNegativeToggle) {
  UICtrl ui;
  ui.inputSettings().setNegativeToggle(true);
  auto* field = make<FractionEdit>();
  // The filter drops the letters while they are typed, so only digits, the blank and the slash of
  // "1a 3/4b" remain. The UI control is attached only after this text. Once it is attached with
  // the negative toggle on, the minus key negates the whole value instead of being typed.
  // Forbidding negatives then drops the sign at once.
  retype(field, QStringLiteral("1a 3/4b"));
  EXPECT_EQ(field->text(), "1 3/4");
  field->setUICtrl(&ui);
  QTest::keyClicks(field, QStringLiteral("-"));
  EXPECT_EQ(field->text(), "-7/4");
  field->setAllowNegatives(false);
  EXPECT_EQ(field->text(), "7/4");
}

TEST_F(ToolFieldTest, AngleFieldShowsAndReadsItsForm) {
  const struct {
    DMSAngleType type;
    const char* typed;
    const char* shown;
  } cases[] = {
      {atDMS, "12 30 15", "12° 30' 15.0000\""},
      {atDMS, "12°30'15\"", "12° 30' 15.0000\""},
      {atDMS, "-12 30 15", "-12° 30' 15.0000\""},
      {atDM, "12.5", "12° 30.0000'"},
      {atDegrees, "12.5", "12.5000°"},
      {atRadians, "0.5", "0.5000"},
  };
  // Minutes and seconds are shown with four decimals. The blank-separated form and the marked form
  // read as the same angle.
  auto* field = make<DMSAngleEdit>();
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.typed);
    field->setDMSAngleType(Case.type);
    enter(field);
    retype(field, QString::fromUtf8(Case.typed));
    leave();
    EXPECT_EQ(field->text(), QString::fromUtf8(Case.shown));
  }
  field->setDMSAngleType(atDMS);
  // -0.5 degrees is shown as minus zero degrees and 30 minutes, and asFloat gives -0.5 back
  // unchanged.
  field->setAsFloat(-0.5L);
  EXPECT_EQ(field->text(), "-0° 30' 0.0000\"");
  EXPECT_EQ(field->asFloat(), -0.5L);
  enter(field);
  retype(field, QStringLiteral("12a"));
  EXPECT_EQ(field->text(), "12") << "letters need AllowAllChars";
}

TEST_F(ToolFieldTest, AnAngleShownRoundedKeepsEveryDigitUntilItsTextChanges) {
  auto* field = make<DMSAngleEdit>();
  // 12.5 degrees shown as radians is 12.5 × π / 180 ≈ 0.21817, rounded to "0.2182". Leaving
  // without changing the text keeps 12.5, while retyping 0.2181 reads 0.2181 × 180 / π ≈ 12.49621
  // degrees.
  field->setDMSAngleType(atRadians);
  field->setAsFloat(12.5L);
  EXPECT_EQ(field->text(), "0.2182");
  leave();
  EXPECT_EQ(field->asFloat(), 12.5L);
  enter(field);
  retype(field, QStringLiteral("0.2181"));
  leave();
  EXPECT_NEAR(static_cast<double>(field->asFloat()), 12.49621, 1E-5);
}

TEST_F(ToolFieldTest, AngleFieldRefusesAnAngleBeyondItsRange) {
  auto* field = make<DMSAngleEdit>();
  field->setDMSAngleType(atDegrees);
  field->setAsFloat(10);
  enter(field);
  retype(field, QStringLiteral("1e12"));
  // Only the text present when leaving is read. AllowAllChars lets the second text through
  // unfiltered. The angle beyond the range gives one message, keeps 10 degrees and shows it again
  // as "10.0000°".
  field->setAllowAllChars(true);
  retype(field, QStringLiteral("9999999999"));
  leave();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_EQ(field->asFloat(), 10);
  EXPECT_EQ(field->text(), "10.0000°");
}

}  // namespace
