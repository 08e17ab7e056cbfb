/*
 * Tests the float, integer, 64-bit and hex fields: how leaving the field reads the text back into
 * a value, how the key and paste filter shapes the text, how bounds checking forces or refuses
 * values, and how a formatter and the UI control's input settings change what is shown. Cases set
 * a value or retype, then leave, then read asFloat or text, because the field reads its text only
 * on leaving. Messages are collected in the fixture's errors list, so a case can count them.
 */
#include <QApplication>
#include <QClipboard>
#include <limits>

#include "controls/numeric_edits.h"
#include "controls/ui_ctrl.h"
#include "field_fixture.h"
#include "format/formatter_component.h"

namespace {

using NumericTest = FieldTest;

// With full accuracy the field keeps the exact 1.23456789 behind the rounded text "1.2346", as
// long as the text on leaving is the text the field showed. A key typed and then taken back leaves
// that text as it was. Without full accuracy, leaving reads the shown text, which gives 1.2346.
TEST_F(NumericTest, AValueShownRoundedKeepsEveryDigitUntilItsTextChanges) {
  const struct {
    const char* name;
    bool fullAccuracy;
    std::function<void(QLineEdit*)> edit;
    Extended expected;
  } cases[] = {
      {"entered and left", true, [](QLineEdit*) {}, 1.23456789L},
      {"a key typed and taken back", true,
       [](QLineEdit* f) {
         QTest::keyClick(f, Qt::Key_End);
         QTest::keyClicks(f, QStringLiteral("1"));
         QTest::keyClick(f, Qt::Key_Backspace);
       },
       1.23456789L},
      {"the text changed", true, [](QLineEdit* f) { retype(f, QStringLiteral("1.2345")); }, 1.2345L},
      {"without full accuracy", false, [](QLineEdit*) {}, 1.2346L},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    // Each case gets a fresh field, so the digits kept by one case cannot carry over into the
    // next.
    auto* field = make<FloatEdit>();
    field->setFullAccuracy(Case.fullAccuracy);
    field->setAsFloat(1.23456789L);
    EXPECT_EQ(field->text(), "1.2346");
    leave();
    enter(field);
    Case.edit(field);
    leave();
    EXPECT_EQ(field->asFloat(), Case.expected);
    delete field;
  }
}

TEST_F(NumericTest, FloatTextFollowsTheFormatterOrItsOwnPlaces) {
  Formatter formatter;
  formatter.floatSettings().setShowThousands(true);
  formatter.floatSettings().setDecimalPlaces(2);
  // The cases run in order on one field, and their setups add up. The formatter set in the second
  // case stays for the decimal override and the blank zero. The last case removes it before
  // turning on scientific notation. With the formatter's two places and grouping, 1234.5 becomes
  // "1,234.50". The override keeps the grouping but uses the field's own four places, and the
  // blank override shows 0 as an empty text.
  auto* field = make<FloatEdit>();
  const struct {
    const char* name;
    std::function<void()> setup;
    Extended value;
    const char* text;
  } cases[] = {
      {"own places without a formatter", [] {}, 1234.5L, "1234.5000"},
      {"the formatter's form", [&] { field->setFormatter(&formatter); }, 1234.5L, "1,234.50"},
      {"decimal override", [&] { field->setDecimalOverride(true); }, 1234.5L, "1,234.5000"},
      {"blank zero", [&] { field->setBlankOverride(true); }, 0, ""},
      {"scientific",
       [&] {
         field->setFormatter(nullptr);
         field->setAllowSciNotation(true);
       },
       1234.5L, "1.2345E+3"},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    Case.setup();
    field->setAsFloat(Case.value);
    EXPECT_EQ(field->text(), Case.text);
  }
}

TEST_F(NumericTest, TextThatIsNoNumberIsRefusedWhenLeavingAndChangesNothing) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"1.2.3", "\"1.2.3\" is not a number."},
      {"-", "\"-\" is not a number."},
      {"1e5000", "Floating point overflow"},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.typed);
    errors.messages.clear();
    // Each field starts at 4, shown in scientific form as "4.0000E+0". A text that is no number,
    // or one beyond the extended range such as 1e5000, gives exactly one message on leaving and
    // leaves both the value and its text as they were. The message list is cleared per case so
    // that the one message can be compared alone.
    auto* field = make<FloatEdit>();
    field->setAllowSciNotation(true);
    field->setAsFloat(4);
    retype(field, QString::fromLatin1(Case.typed));
    leave();
    EXPECT_EQ(errors.messages, QStringList{QString::fromLatin1(Case.message)});
    EXPECT_EQ(field->asFloat(), 4);
    EXPECT_EQ(field->text(), "4.0000E+0");
    delete field;
  }
}

// Typed keys and pasted text go through the same filter; a paste with one refused character is
// refused whole, so "-5" never becomes 5 in a field without negatives.
TEST_F(NumericTest, TypedAndPastedTextPassTheSameFilter) {
  // The UI control must outlive the fields that point to it, so it is declared before the cases.
  UICtrl ui;
  const struct {
    const char* name;
    std::function<BaseEdit*(NumericTest&)> make;
    const char* typed;
    const char* shown;
    const char* pasted;  // the field's text after pasting this into it, emptied
    const char* afterPaste;
  } cases[] = {
      {"float: letters dropped", [](NumericTest& t) { return t.make<FloatEdit>(); }, "1a2.5b", "12.5", "3x",
       ""},
      {"float: no thousands separator without look and feel",
       [](NumericTest& t) { return t.make<FloatEdit>(); }, "1,234", "1234", "1,234", ""},
      {"float: thousands separator allowed by look and feel",
       [&ui](NumericTest& t) {
         auto* f = t.make<FloatEdit>();
         // The thousands separator passes only once the field has a UI control, whose input
         // settings allow it by default.
         f->setUICtrl(&ui);
         return f;
       },
       "1,234", "1,234", "5,6", "5,6"},
      {"float: exponent only in scientific fields", [](NumericTest& t) { return t.make<FloatEdit>(); }, "1e3",
       "13", "2E1", ""},
      {"integer: no negatives",
       [](NumericTest& t) {
         auto* f = t.make<IntEdit>();
         f->setAllowNegatives(false);
         return f;
       },
       "-5", "5", "-7", ""},
      {"integer: no decimal point", [](NumericTest& t) { return t.make<IntEdit>(); }, "1.5", "15", "-7",
       "-7"},
      {"hex: digits and letters A to F", [](NumericTest& t) { return t.make<HexEdit>(); }, "1fG2", "1f2",
       "0xFFFFFFFF", "0xFFFFFFFF"},
      {"hex: at most eight digits", [](NumericTest& t) { return t.make<HexEdit>(); }, "123456789", "12345678",
       "0x123456789", ""},
      {"hex: a prefix only in front", [](NumericTest& t) { return t.make<HexEdit>(); }, "1x2", "12", "$ab",
       "$ab"},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    BaseEdit* field = Case.make(*this);
    retype(field, QString::fromLatin1(Case.typed));
    EXPECT_EQ(field->text(), Case.shown);
    // The field is emptied with select all and Delete before Ctrl+V, so afterPaste is the
    // clipboard text alone after filtering. A single refused character empties the whole paste:
    // "3x" in a float field, or "0x123456789" with nine hex digits.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QApplication::clipboard()->setText(QString::fromLatin1(Case.pasted));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), Case.afterPaste);
    delete field;
  }
}

TEST_F(NumericTest, BoundsForceOrRefuseTheValueWhenLeaving) {
  const struct {
    const char* name;
    bool useException;
    const char* typed;
    Extended value;
    const char* message;
  } cases[] = {
      {"above is forced to the upper limit", false, "150", 100, nullptr},
      {"below is forced to the lower limit", false, "-3", 0, nullptr},
      {"inside stays", false, "42.5", 42.5L, nullptr},
      {"the limit itself, within the tolerance", false, "100.00000000000001", 100.00000000000001L, nullptr},
      {"refused above", true, "150", 7, "Your entered Value is above the acceptable limit of 100"},
      {"refused below", true, "-3", 7, "Your entered Value is below the acceptable limit of 0"},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    errors.messages.clear();
    // The limits are left at the field's defaults, 0 and 100 as the messages show. Without
    // useException a value outside the limits is forced to the nearer one, 150 to 100 and -3 to 0.
    // With useException the value is refused with one message and stays 7. "100.00000000000001" is
    // kept as typed because it lies within the tolerance at the limit.
    auto* field = make<FloatEdit>();
    field->setAsFloat(7);
    field->boundsChecking().active = true;
    field->boundsChecking().useException = Case.useException;
    retype(field, QString::fromLatin1(Case.typed));
    leave();
    EXPECT_EQ(field->asFloat(), Case.value);
    EXPECT_EQ(errors.messages.join(u'|'), Case.message ? QString::fromLatin1(Case.message) : QString());
    delete field;
  }
}

TEST_F(NumericTest, ABoundsHandlerIsAskedOnceAndItsValueForcedWhenStillOutside) {
  auto* field = make<IntEdit>();
  auto& bounds = field->boundsChecking();
  bounds.active = true;
  int calls = 0;
  // The handler is called once per leave with the value that was read. 500 becomes 1500, still
  // above 100, so the field forces it to 100 without asking again. Later, a handler that turns -9
  // into 50 has its value taken as it is.
  bounds.onBoundsError = [&](int32_t& value) {
    ++calls;
    value = value + 1000;  // still out of range
  };
  retype(field, QStringLiteral("500"));
  leave();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(field->asInteger(), 100);

  bounds.onBoundsError = [](int32_t& value) { value = 50; };
  enter(field);
  retype(field, QStringLiteral("-9"));
  leave();
  EXPECT_EQ(field->asInteger(), 50) << "a replacement inside the bounds is taken";
}

TEST_F(NumericTest, WholeNumbersOutsideTheirTypeAreRefused) {
  // 2147483648 is one past the largest 32-bit value. The integer field refuses it with one message
  // and keeps its 0, while the 64-bit field reads it.
  auto* field = make<IntEdit>();
  retype(field, QStringLiteral("2147483648"));
  leave();
  EXPECT_EQ(field->asInteger(), 0);
  EXPECT_EQ(errors.messages,
            QStringList{"\"2147483648\" is not a whole number from -2147483648 to 2147483647."});

  auto* wide = make<Int64Edit>();
  retype(wide, QStringLiteral("2147483648"));
  leave();
  EXPECT_EQ(wide->asInt64(), 2147483648LL);
}

TEST_F(NumericTest, TheNegativeToggleNegatesInsteadOfTypingAMinus) {
  UICtrl ui;
  ui.inputSettings().setNegativeToggle(true);
  // With the toggle on, a minus typed into "12" negates the value and shows it in the field's
  // form, "-12.0000"; a second minus turns it back to 12. retype empties the field first, so the
  // minus it types is taken as text.
  auto* field = make<FloatEdit>();
  field->setUICtrl(&ui);
  retype(field, QStringLiteral("12"));
  QTest::keyClicks(field, QStringLiteral("-"));
  EXPECT_EQ(field->text(), "-12.0000");
  QTest::keyClicks(field, QStringLiteral("-"));
  EXPECT_EQ(field->asFloat(), 12);
  retype(field, QStringLiteral("-3"));
  EXPECT_EQ(field->text(), "-3") << "an empty field takes the minus as typed";
}

TEST_F(NumericTest, AutoThousandsGroupsTheWholeDigitsWhileTyping) {
  UICtrl ui;
  // With auto thousands the whole digits are grouped again after every key, while the decimals
  // stay as typed. A 9 typed at Home gives "91,234,567.891", and the cursor stays right after the
  // 9, at position 1, although a separator has moved.
  ui.inputSettings().setAutoThousands(true);
  Formatter formatter;
  formatter.floatSettings().setShowThousands(true);
  auto* field = make<FloatEdit>();
  field->setUICtrl(&ui);
  field->setFormatter(&formatter);
  retype(field, QStringLiteral("1234567.891"));
  EXPECT_EQ(field->text(), "1,234,567.891") << "the decimals stay as typed";
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClicks(field, QStringLiteral("9"));
  EXPECT_EQ(field->text(), "91,234,567.891");
  EXPECT_EQ(field->cursorPosition(), 1);
  leave();
  EXPECT_EQ(field->asFloat(), 91234567.891L);
}

TEST_F(NumericTest, HexFieldReadsPrefixesAndShowsEightDigits) {
  const struct {
    const char* typed;
    uint32_t value;
    const char* shown;
  } cases[] = {{"ff", 0xFF, "000000FF"},
               {"0x80000000", 0x80000000u, "80000000"},
               {"$1A", 0x1A, "0000001A"},
               {"", 0, "00000000"}};
  // The same field is entered and retyped for each case. "ff", "0x…" and "$…" read alike, an empty
  // text reads as 0, and every value is shown as eight upper-case digits padded with zeros.
  auto* field = make<HexEdit>();
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.typed);
    enter(field);
    retype(field, QString::fromLatin1(Case.typed));
    leave();
    EXPECT_EQ(field->asFixedUInt(), Case.value);
    EXPECT_EQ(field->text(), Case.shown);
  }
  // Turning zero padding off shows the current 0 again at once, without leaving the field.
  field->setZeroPad(false);
  EXPECT_EQ(field->text(), "0");
  enter(field);
  // "0x" passes the filter as a prefix, but leaving finds no digits after it and gives one
  // message.
  retype(field, QStringLiteral("0x"));
  leave();
  EXPECT_EQ(errors.messages.size(), 1) << "a prefix alone is no number";
}

}  // namespace
