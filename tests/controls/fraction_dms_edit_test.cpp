#include "controls/dms_edit.h"
#include "controls/fraction_edit.h"
#include "controls/ui_ctrl.h"
#include "field_fixture.h"

namespace {

using ToolFieldTest = FieldTest;

TEST_F(ToolFieldTest, FractionFieldReadsFractionsAndDecimals) {
  const struct {
    const char* Typed;
    TQorFractionType Type;
    const char* Shown;
  } Cases[] = {
      {"0.5", ftImproperFraction, "1/2"},   {"6/8", ftImproperFraction, "6/8"},
      {"1 1/2", ftImproperFraction, "3/2"}, {"7/4", ftMixedFraction, "1 3/4"},
      {"-0.25", ftMixedFraction, "-1/4"},   {"7/0", ftImproperFraction, "7/0"},
      {"", ftImproperFraction, "0"},
  };
  auto* Field = Make<TQorFractionEdit>();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    Field->SetFractionType(Case.Type);
    Enter(Field);
    Retype(Field, QString::fromLatin1(Case.Typed));
    Leave();
    EXPECT_EQ(Field->text(), Case.Shown);
  }
  EXPECT_TRUE(Errors.Messages.isEmpty());
}

TEST_F(ToolFieldTest, FractionFieldCommandsAndTheValueBeyondItsRange) {
  auto* Field = Make<TQorFractionEdit>();
  Field->SetAsFloat(0.75L);
  EXPECT_EQ(Field->text(), "3/4");
  Field->Invert();
  EXPECT_EQ(Field->text(), "4/3");
  Field->SetAsFraction(TQorFraction::Create(6, 8));
  Field->Reduce();
  EXPECT_EQ(Field->text(), "3/4");
  Field->SetAsFraction(TQorFraction::Create(0, 1));
  Field->Invert();
  EXPECT_EQ(Field->text(), "1/0");
  EXPECT_THROW(Field->AsFloat(), EQorMathError);

  Field->SetAsFloat(2.5L);
  Enter(Field);
  Retype(Field, QStringLiteral("99999999999999999999.5"));
  Leave();
  ASSERT_EQ(Errors.Messages.size(), 1);
  EXPECT_EQ(Field->text(), "5/2") << "the field keeps its fraction";
  EXPECT_THROW(Field->SetAsFloat(1E30L), EQorError);
  EXPECT_EQ(Field->text(), "5/2");
}

TEST_F(ToolFieldTest, FractionFieldFilterAndNegativeToggle) {
  TQorUICtrl UI;
  UI.InputSettings().SetNegativeToggle(true);
  auto* Field = Make<TQorFractionEdit>();
  Retype(Field, QStringLiteral("1a 3/4b"));
  EXPECT_EQ(Field->text(), "1 3/4");
  Field->SetUICtrl(&UI);
  QTest::keyClicks(Field, QStringLiteral("-"));
  EXPECT_EQ(Field->text(), "-7/4");
  Field->SetAllowNegatives(false);
  EXPECT_EQ(Field->text(), "7/4");
}

TEST_F(ToolFieldTest, AngleFieldShowsAndReadsItsForm) {
  const struct {
    TQorDMSAngleType Type;
    const char* Typed;
    const char* Shown;
  } Cases[] = {
      {atDMS, "12 30 15", "12° 30' 15.0000\""},
      {atDMS, "12°30'15\"", "12° 30' 15.0000\""},
      {atDMS, "-12 30 15", "-12° 30' 15.0000\""},
      {atDM, "12.5", "12° 30.0000'"},
      {atDegrees, "12.5", "12.5000°"},
      {atRadians, "0.5", "0.5000"},
  };
  auto* Field = Make<TQorDMSAngleEdit>();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    Field->SetDMSAngleType(Case.Type);
    Enter(Field);
    Retype(Field, QString::fromUtf8(Case.Typed));
    Leave();
    EXPECT_EQ(Field->text(), QString::fromUtf8(Case.Shown));
  }
  Field->SetDMSAngleType(atDMS);
  Field->SetAsFloat(-0.5L);
  EXPECT_EQ(Field->text(), "-0° 30' 0.0000\"");
  EXPECT_EQ(Field->AsFloat(), -0.5L);
  Enter(Field);
  Retype(Field, QStringLiteral("12a"));
  EXPECT_EQ(Field->text(), "12") << "letters need AllowAllChars";
}

TEST_F(ToolFieldTest, AnAngleShownRoundedKeepsEveryDigitUntilItsTextChanges) {
  auto* Field = Make<TQorDMSAngleEdit>();
  Field->SetDMSAngleType(atRadians);
  Field->SetAsFloat(12.5L);
  EXPECT_EQ(Field->text(), "0.2182");
  Leave();
  EXPECT_EQ(Field->AsFloat(), 12.5L);
  Enter(Field);
  Retype(Field, QStringLiteral("0.2181"));
  Leave();
  EXPECT_NEAR(static_cast<double>(Field->AsFloat()), 12.49621, 1E-5);
}

TEST_F(ToolFieldTest, AngleFieldRefusesAnAngleBeyondItsRange) {
  auto* Field = Make<TQorDMSAngleEdit>();
  Field->SetDMSAngleType(atDegrees);
  Field->SetAsFloat(10);
  Enter(Field);
  Retype(Field, QStringLiteral("1e12"));
  Field->SetAllowAllChars(true);
  Retype(Field, QStringLiteral("9999999999"));
  Leave();
  ASSERT_EQ(Errors.Messages.size(), 1);
  EXPECT_EQ(Field->AsFloat(), 10);
  EXPECT_EQ(Field->text(), "10.0000°");
}

}  // namespace
