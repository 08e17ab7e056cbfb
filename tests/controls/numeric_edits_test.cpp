#include <QApplication>
#include <QClipboard>
#include <limits>

#include "controls/numeric_edits.h"
#include "controls/ui_ctrl.h"
#include "field_fixture.h"
#include "format/formatter_component.h"

namespace {

using NumericTest = FieldTest;

TEST_F(NumericTest, AValueShownRoundedKeepsEveryDigitUntilItsTextChanges) {
  const struct {
    const char* Name;
    bool FullAccuracy;
    std::function<void(QLineEdit*)> Edit;
    Extended Expected;
  } Cases[] = {
      {"entered and left", true, [](QLineEdit*) {}, 1.23456789L},
      {"a key typed and taken back", true,
       [](QLineEdit* F) {
         QTest::keyClick(F, Qt::Key_End);
         QTest::keyClicks(F, QStringLiteral("1"));
         QTest::keyClick(F, Qt::Key_Backspace);
       },
       1.23456789L},
      {"the text changed", true, [](QLineEdit* F) { Retype(F, QStringLiteral("1.2345")); }, 1.2345L},
      {"without full accuracy", false, [](QLineEdit*) {}, 1.2346L},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* Field = Make<TQorFloatEdit>();
    Field->SetFullAccuracy(Case.FullAccuracy);
    Field->SetAsFloat(1.23456789L);
    EXPECT_EQ(Field->text(), "1.2346");
    Leave();
    Enter(Field);
    Case.Edit(Field);
    Leave();
    EXPECT_EQ(Field->AsFloat(), Case.Expected);
    delete Field;
  }
}

TEST_F(NumericTest, FloatTextFollowsTheFormatterOrItsOwnPlaces) {
  TQorFormatter Formatter;
  Formatter.FloatSettings().SetShowThousands(true);
  Formatter.FloatSettings().SetDecimalPlaces(2);
  auto* Field = Make<TQorFloatEdit>();
  const struct {
    const char* Name;
    std::function<void()> Setup;
    Extended Value;
    const char* Text;
  } Cases[] = {
      {"own places without a formatter", [] {}, 1234.5L, "1234.5000"},
      {"the formatter's form", [&] { Field->SetFormatter(&Formatter); }, 1234.5L, "1,234.50"},
      {"decimal override", [&] { Field->SetDecimalOverride(true); }, 1234.5L, "1,234.5000"},
      {"blank zero", [&] { Field->SetBlankOverride(true); }, 0, ""},
      {"scientific",
       [&] {
         Field->SetFormatter(nullptr);
         Field->SetAllowSciNotation(true);
       },
       1234.5L, "1.2345E+3"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.Setup();
    Field->SetAsFloat(Case.Value);
    EXPECT_EQ(Field->text(), Case.Text);
  }
}

TEST_F(NumericTest, TextThatIsNoNumberIsRefusedWhenLeavingAndChangesNothing) {
  const struct {
    const char* Typed;
    const char* Message;
  } Cases[] = {
      {"1.2.3", "\"1.2.3\" is not a number."},
      {"-", "\"-\" is not a number."},
      {"1e5000", "Floating point overflow"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    Errors.Messages.clear();
    auto* Field = Make<TQorFloatEdit>();
    Field->SetAllowSciNotation(true);
    Field->SetAsFloat(4);
    Retype(Field, QString::fromLatin1(Case.Typed));
    Leave();
    EXPECT_EQ(Errors.Messages, QStringList{QString::fromLatin1(Case.Message)});
    EXPECT_EQ(Field->AsFloat(), 4);
    EXPECT_EQ(Field->text(), "4.0000E+0");
    delete Field;
  }
}

// Typed keys and pasted text go through the same filter; a paste with one refused character is
// refused whole, so "-5" never becomes 5 in a field without negatives.
TEST_F(NumericTest, TypedAndPastedTextPassTheSameFilter) {
  TQorUICtrl UI;
  const struct {
    const char* Name;
    std::function<TQorBaseEdit*(NumericTest&)> Make;
    const char* Typed;
    const char* Shown;
    const char* Pasted;  // the field's text after pasting this into it, emptied
    const char* AfterPaste;
  } Cases[] = {
      {"float: letters dropped", [](NumericTest& T) { return T.Make<TQorFloatEdit>(); }, "1a2.5b", "12.5",
       "3x", ""},
      {"float: no thousands separator without look and feel",
       [](NumericTest& T) { return T.Make<TQorFloatEdit>(); }, "1,234", "1234", "1,234", ""},
      {"float: thousands separator allowed by look and feel",
       [&UI](NumericTest& T) {
         auto* F = T.Make<TQorFloatEdit>();
         F->SetUICtrl(&UI);
         return F;
       },
       "1,234", "1,234", "5,6", "5,6"},
      {"float: exponent only in scientific fields", [](NumericTest& T) { return T.Make<TQorFloatEdit>(); },
       "1e3", "13", "2E1", ""},
      {"integer: no negatives",
       [](NumericTest& T) {
         auto* F = T.Make<TQorIntEdit>();
         F->SetAllowNegatives(false);
         return F;
       },
       "-5", "5", "-7", ""},
      {"integer: no decimal point", [](NumericTest& T) { return T.Make<TQorIntEdit>(); }, "1.5", "15", "-7",
       "-7"},
      {"hex: digits and letters A to F", [](NumericTest& T) { return T.Make<TQorHexEdit>(); }, "1fG2", "1f2",
       "0xFFFFFFFF", "0xFFFFFFFF"},
      {"hex: at most eight digits", [](NumericTest& T) { return T.Make<TQorHexEdit>(); }, "123456789",
       "12345678", "0x123456789", ""},
      {"hex: a prefix only in front", [](NumericTest& T) { return T.Make<TQorHexEdit>(); }, "1x2", "12",
       "$ab", "$ab"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TQorBaseEdit* Field = Case.Make(*this);
    Retype(Field, QString::fromLatin1(Case.Typed));
    EXPECT_EQ(Field->text(), Case.Shown);
    Field->selectAll();
    QTest::keyClick(Field, Qt::Key_Delete);
    QApplication::clipboard()->setText(QString::fromLatin1(Case.Pasted));
    QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Field->text(), Case.AfterPaste);
    delete Field;
  }
}

TEST_F(NumericTest, BoundsForceOrRefuseTheValueWhenLeaving) {
  const struct {
    const char* Name;
    bool UseException;
    const char* Typed;
    Extended Value;
    const char* Message;
  } Cases[] = {
      {"above is forced to the upper limit", false, "150", 100, nullptr},
      {"below is forced to the lower limit", false, "-3", 0, nullptr},
      {"inside stays", false, "42.5", 42.5L, nullptr},
      {"the limit itself, within the tolerance", false, "100.00000000000001", 100.00000000000001L, nullptr},
      {"refused above", true, "150", 7, "Your entered Value is above the acceptable limit of 100"},
      {"refused below", true, "-3", 7, "Your entered Value is below the acceptable limit of 0"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Errors.Messages.clear();
    auto* Field = Make<TQorFloatEdit>();
    Field->SetAsFloat(7);
    Field->BoundsChecking().Active = true;
    Field->BoundsChecking().UseException = Case.UseException;
    Retype(Field, QString::fromLatin1(Case.Typed));
    Leave();
    EXPECT_EQ(Field->AsFloat(), Case.Value);
    EXPECT_EQ(Errors.Messages.join(u'|'), Case.Message ? QString::fromLatin1(Case.Message) : QString());
    delete Field;
  }
}

TEST_F(NumericTest, ABoundsHandlerIsAskedOnceAndItsValueForcedWhenStillOutside) {
  auto* Field = Make<TQorIntEdit>();
  auto& Bounds = Field->BoundsChecking();
  Bounds.Active = true;
  int Calls = 0;
  Bounds.OnBoundsError = [&](int32_t& Value) {
    ++Calls;
    Value = Value + 1000;  // still out of range
  };
  Retype(Field, QStringLiteral("500"));
  Leave();
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Field->AsInteger(), 100);

  Bounds.OnBoundsError = [](int32_t& Value) { Value = 50; };
  Enter(Field);
  Retype(Field, QStringLiteral("-9"));
  Leave();
  EXPECT_EQ(Field->AsInteger(), 50) << "a replacement inside the bounds is taken";
}

TEST_F(NumericTest, WholeNumbersOutsideTheirTypeAreRefused) {
  auto* Field = Make<TQorIntEdit>();
  Retype(Field, QStringLiteral("2147483648"));
  Leave();
  EXPECT_EQ(Field->AsInteger(), 0);
  EXPECT_EQ(Errors.Messages,
            QStringList{"\"2147483648\" is not a whole number from -2147483648 to 2147483647."});

  auto* Wide = Make<TQorInt64Edit>();
  Retype(Wide, QStringLiteral("2147483648"));
  Leave();
  EXPECT_EQ(Wide->AsInt64(), 2147483648LL);
}

TEST_F(NumericTest, TheNegativeToggleNegatesInsteadOfTypingAMinus) {
  TQorUICtrl UI;
  UI.InputSettings().SetNegativeToggle(true);
  auto* Field = Make<TQorFloatEdit>();
  Field->SetUICtrl(&UI);
  Retype(Field, QStringLiteral("12"));
  QTest::keyClicks(Field, QStringLiteral("-"));
  EXPECT_EQ(Field->text(), "-12.0000");
  QTest::keyClicks(Field, QStringLiteral("-"));
  EXPECT_EQ(Field->AsFloat(), 12);
  Retype(Field, QStringLiteral("-3"));
  EXPECT_EQ(Field->text(), "-3") << "an empty field takes the minus as typed";
}

TEST_F(NumericTest, AutoThousandsGroupsTheWholeDigitsWhileTyping) {
  TQorUICtrl UI;
  UI.InputSettings().SetAutoThousands(true);
  TQorFormatter Formatter;
  Formatter.FloatSettings().SetShowThousands(true);
  auto* Field = Make<TQorFloatEdit>();
  Field->SetUICtrl(&UI);
  Field->SetFormatter(&Formatter);
  Retype(Field, QStringLiteral("1234567.891"));
  EXPECT_EQ(Field->text(), "1,234,567.891") << "the decimals stay as typed";
  QTest::keyClick(Field, Qt::Key_Home);
  QTest::keyClicks(Field, QStringLiteral("9"));
  EXPECT_EQ(Field->text(), "91,234,567.891");
  EXPECT_EQ(Field->cursorPosition(), 1);
  Leave();
  EXPECT_EQ(Field->AsFloat(), 91234567.891L);
}

TEST_F(NumericTest, HexFieldReadsPrefixesAndShowsEightDigits) {
  const struct {
    const char* Typed;
    uint32_t Value;
    const char* Shown;
  } Cases[] = {{"ff", 0xFF, "000000FF"},
               {"0x80000000", 0x80000000u, "80000000"},
               {"$1A", 0x1A, "0000001A"},
               {"", 0, "00000000"}};
  auto* Field = Make<TQorHexEdit>();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Typed);
    Enter(Field);
    Retype(Field, QString::fromLatin1(Case.Typed));
    Leave();
    EXPECT_EQ(Field->AsFixedUInt(), Case.Value);
    EXPECT_EQ(Field->text(), Case.Shown);
  }
  Field->SetZeroPad(false);
  EXPECT_EQ(Field->text(), "0");
  Enter(Field);
  Retype(Field, QStringLiteral("0x"));
  Leave();
  EXPECT_EQ(Errors.Messages.size(), 1) << "a prefix alone is no number";
}

}  // namespace
