/*
 * Tests the key handling of the main calculator window at two levels. keyDownTarget maps a key
 * plus its exact modifier set, and characterTarget maps a typed character, to a KeyTarget. That
 * target either clicks a named keypad button or runs a KeyAction, or is nullopt when the key is
 * left alone; both functions are checked as pure tables. The WindowKeys cases then press whole
 * stroke sequences on a started MainForm and compare the running equation text and the value
 * display. Further fixture tests cover a comma-decimal locale, the decimal-places spinner, the
 * Escape and Ctrl+X exits, and the pop-up menus.
 */
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <optional>
#include <vector>

#include "app/dialogs/constants_menu.h"
#include "app/dialogs/history_menu.h"
#include "app/functions_menu.h"
#include "app/info_menu.h"
#include "app/keyboard.h"
#include "format/formatter_component.h"
#include "main_form_fixture.h"

namespace {

// ---- the two key tables ----

struct KeyDownCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  // nullopt means the key maps to nothing in this table.
  std::optional<KeyTarget> expected;
};

// Expected target for a key that clicks the button with this object name; act builds one that runs
// an action with no button.
constexpr KeyTarget clickOn(const char* button) { return {KeyAction::ClickButton, button}; }
constexpr KeyTarget act(KeyAction action) { return {action, nullptr}; }

using Qt::AltModifier;
using Qt::ControlModifier;
using Qt::KeypadModifier;
using Qt::NoModifier;
using Qt::ShiftModifier;

// Nearby rows differ only in modifiers: C with Ctrl clicks CopyBtn, with Ctrl+Shift copies the
// plain number and with Ctrl+Alt or Alt alone maps to nothing, so the table checks that extra
// modifiers are not ignored. The keypad rows show KeypadModifier does not stop F7 or the decimal
// key, even with Alt added.
const KeyDownCase KeyDownCases[] = {
    {"CtrlC_Copies", Qt::Key_C, ControlModifier, clickOn("CopyBtn")},
    {"CtrlInsert_Copies", Qt::Key_Insert, ControlModifier, clickOn("CopyBtn")},
    {"CtrlShiftC_IsThePlainCopy", Qt::Key_C, ControlModifier | ShiftModifier,
     act(KeyAction::CopyPlainNumber)},
    {"CtrlAltC_IsNotCopy", Qt::Key_C, ControlModifier | AltModifier, std::nullopt},
    {"CtrlE_NaturalConstant", Qt::Key_E, ControlModifier, clickOn("EBtn")},
    {"CtrlP_Prints", Qt::Key_P, ControlModifier, clickOn("PrintBtn")},
    {"CtrlS_Saves", Qt::Key_S, ControlModifier, clickOn("SaveBtn")},
    {"CtrlT_Transfers", Qt::Key_T, ControlModifier, clickOn("TransferBtn")},
    {"CtrlV_Pastes", Qt::Key_V, ControlModifier, clickOn("PasteBtn")},
    {"CtrlX_Closes", Qt::Key_X, ControlModifier, act(KeyAction::CloseWindow)},
    {"ShiftInsert_Pastes", Qt::Key_Insert, ShiftModifier, clickOn("PasteBtn")},
    {"PlainInsert_Nothing", Qt::Key_Insert, NoModifier, std::nullopt},
    {"ShiftF1_HelpKey", Qt::Key_F1, ShiftModifier, clickOn("HelpBtn")},
    {"F1_Help", Qt::Key_F1, NoModifier, act(KeyAction::Help)},
    {"Alt2_Square", Qt::Key_2, AltModifier, clickOn("SquareBtn")},
    {"AltH_History", Qt::Key_H, AltModifier, act(KeyAction::HistoryMenu)},
    {"AltI_Information", Qt::Key_I, AltModifier, act(KeyAction::InformationMenu)},
    {"AltK_Constants", Qt::Key_K, AltModifier, act(KeyAction::ConstantsMenu)},
    {"AltC_Nothing", Qt::Key_C, AltModifier, std::nullopt},
    {"AltP_Paper", Qt::Key_P, AltModifier, act(KeyAction::TogglePaper)},
    {"F2_ClearPaper", Qt::Key_F2, NoModifier, clickOn("ClearPaperBtn")},
    {"F3_CopyLine", Qt::Key_F3, NoModifier, clickOn("CopySelBtn")},
    {"F4_CopyAll", Qt::Key_F4, NoModifier, clickOn("CopyAllBtn")},
    {"F5_CopyMemory", Qt::Key_F5, NoModifier, clickOn("CopyMemoryBtn")},
    {"F6_MemoryClearOrIntoTheTape", Qt::Key_F6, NoModifier, act(KeyAction::MemoryClearOrTape)},
    {"ShiftF6_IntoTheTape", Qt::Key_F6, ShiftModifier, act(KeyAction::EnterTape)},
    {"CtrlF_OnlyInTheTape", Qt::Key_F, ControlModifier, std::nullopt},
    {"F7_MemoryAdd", Qt::Key_F7, NoModifier, clickOn("MemoryAddBtn")},
    {"F8_MemorySubtract", Qt::Key_F8, NoModifier, clickOn("MemorySubtractBtn")},
    {"F9_MemoryRecall", Qt::Key_F9, NoModifier, clickOn("MemoryRecallBtn")},
    {"ShiftF9_Nothing", Qt::Key_F9, ShiftModifier, std::nullopt},
    {"KeypadF7_StillMemoryAdd", Qt::Key_F7, KeypadModifier, clickOn("MemoryAddBtn")},
    {"Delete_ClearsDisplay", Qt::Key_Delete, NoModifier, act(KeyAction::ClearDisplay)},
    {"CtrlShiftDelete_ClearsDisplay", Qt::Key_Delete, ControlModifier | ShiftModifier,
     act(KeyAction::ClearDisplay)},
    {"KeypadDecimal_Point", Qt::Key_Period, KeypadModifier, act(KeyAction::DecimalPoint)},
    {"KeypadDecimalWithAlt_Point", Qt::Key_Period, KeypadModifier | AltModifier,
     act(KeyAction::DecimalPoint)},
    {"KeypadComma_Point", Qt::Key_Comma, KeypadModifier, act(KeyAction::DecimalPoint)},
    {"MainPeriod_LeftToCharacters", Qt::Key_Period, NoModifier, std::nullopt},
    {"Plain2_LeftToCharacters", Qt::Key_2, NoModifier, std::nullopt},
};

class KeyDownTable : public ::testing::TestWithParam<KeyDownCase> {};

// Compares the optionals whole, so a nullopt expectation fails if any target is returned, and a
// wrong button name fails as well.
TEST_P(KeyDownTable, MapsTheExactModifierSet) {
  EXPECT_EQ(keyDownTarget(GetParam().key, GetParam().modifiers), GetParam().expected);
}

// The name field becomes the test name, so names must stay unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyDownTable, ::testing::ValuesIn(KeyDownCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

struct CharacterCase {
  const char* name;
  char16_t typed;
  std::optional<KeyTarget> expected;
};

// Letters of either case map, as LowerA and UpperB show, while á maps to nothing. '.' gives
// nullopt in this table, yet typing a period still enters a decimal point in the window tests
// below.
const CharacterCase CharacterCases[] = {
    {"Backspace", u'\b', clickOn("BackSpaceBtn")},
    {"Enter", u'\r', clickOn("EqualsBtn")},
    {"Equals", u'=', clickOn("EqualsBtn")},
    {"Escape", u'\x1b', act(KeyAction::EscapeExit)},
    {"Percent", u'%', clickOn("PercentBtn")},
    {"Brackets", u'(', clickOn("LeftBracketBtn")},
    {"Star", u'*', clickOn("MultiplyBtn")},
    {"LowerX_Multiplies", u'x', clickOn("MultiplyBtn")},
    {"Minus", u'-', clickOn("SubtractBtn")},
    {"Seven", u'7', clickOn("SevenBtn")},
    {"At_RootOfY", u'@', act(KeyAction::ClickInvThenPower)},
    {"Caret", u'^', clickOn("PowerBtn")},
    {"LowerA_AllClear", u'a', clickOn("AllClearBtn")},
    {"UpperB_Cosine", u'B', clickOn("CosBtn")},
    {"LowerD_Random", u'd', act(KeyAction::RandomNumber)},
    {"LowerF_Functions", u'f', act(KeyAction::FunctionsMenu)},
    {"LowerM_AngleMode", u'm', clickOn("RadBtn")},
    {"LowerV_Inverse", u'v', clickOn("InvBtn")},
    {"Underscore_ChangeSign", u'_', clickOn("ChangeSignBtn")},
    {"LowerZ_ChangeSign", u'z', clickOn("ChangeSignBtn")},
    {"Period_LeftToTheSeparators", u'.', std::nullopt},
    {"LowerK_Nothing", u'k', std::nullopt},
    {"AccentedLetter_NotFolded", u'\u00e1', std::nullopt},
};

class CharacterTable : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTable, FoldsLettersAndMapsCharacters) {
  // QChar(typed) wraps the UTF-16 unit, so the accented case reaches characterTarget as one
  // non-ASCII character.
  EXPECT_EQ(characterTarget(QChar(GetParam().typed)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, CharacterTable, ::testing::ValuesIn(CharacterCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// ---- keys pressed on the window ----

// A typed character, or a key with its modifiers.
struct Stroke {
  // A non-zero typed marks a character stroke; otherwise key and modifiers are pressed, so a
  // stroke cannot carry the NUL character.
  char typed = 0;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// One character stroke per byte of text, so typing("12+") yields three strokes.
std::vector<Stroke> typing(const char* text) {
  std::vector<Stroke> strokes;
  for (const char* c = text; *c; ++c) strokes.push_back({*c});
  return strokes;
}

// Concatenates stroke lists so a case can be written as typing(...) + keyStroke(...).
std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Stroke> keyStroke(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  return {{0, key, modifiers}};
}

struct WindowKeysCase {
  const char* name;
  std::vector<Stroke> strokes;
  const char* eqn;
  const char* shown;  // null: not checked
};

// eqn is the form's running equation text and shown is the value display with its trailing blank.
// For example, typing 12+3= leaves "12+3=" and "15 ". Typing 5+12c keeps "5+" and shows 0, since c
// clears only the number being typed, while Delete clears the display but leaves "5+12" in the
// equation.
const WindowKeysCase WindowKeysCases[] = {
    {"DigitsAndOperators", typing("12+3="), "12+3=", "15 "},
    {"EnterIsEquals", typing("2*3") + keyStroke(Qt::Key_Return), "2*3=", "6 "},
    {"LettersInAnyCase", typing("r4=S0="), " Sqrt 4= Sin 0=", "0 "},
    {"PrefixFunctionTakesTheNextNumber", typing("R16="), " Sqrt 16=", "4 "},
    {"AtIsInverseThenPower", typing("8@3="), "8 Inv ^3=", "2 "},
    {"BackspaceTakesADigit", typing("123") + keyStroke(Qt::Key_Backspace), "12", "12 "},
    {"BackspaceKeepsAFunctionWord", typing("s") + keyStroke(Qt::Key_Backspace), " Sin ", nullptr},
    {"ClearKeepsTheOperatorBeforeTheNumber", typing("5+12c"), "5+", "0 "},
    {"DeleteClearsOnlyTheDisplay", typing("5+12") + keyStroke(Qt::Key_Delete), "5+12", "0 "},
    {"KeypadDecimalWhateverTheModifiers",
     typing("1") + keyStroke(Qt::Key_Period, Qt::KeypadModifier | Qt::ControlModifier) + typing("5"), "1.5",
     "1.5 "},
    {"ThousandsSeparatorTyped", typing("1,234"), "1,234", "1,234 "},
    {"AltCDoesNothing", typing("9") + keyStroke(Qt::Key_C, Qt::AltModifier), "9", "9 "},
    {"CtrlShiftCIsNotCopy", typing("9") + keyStroke(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier), "9",
     "9 "},
    {"Alt2Squares", typing("3") + keyStroke(Qt::Key_2, Qt::AltModifier), "3 Sqr ", "9 "},
    {"MemoryKeys", typing("7") + keyStroke(Qt::Key_F7) + keyStroke(Qt::Key_F9), "7 MAdd  MR ", "7 "},
    {"AllClearEmptiesTheText", typing("7+a"), "", "0 "},
    {"ZAndUnderscoreChangeSign", typing("6z"), "6 ChangeSign ", "-6 "},
    {"PercentAndBrackets", typing("(2+3)*4="), " (2+3) *4=", "20 "},
};

class WindowKeys : public MainFormTest, public ::testing::WithParamInterface<WindowKeysCase> {};

TEST_P(WindowKeys, ReachEngineAndRunningText) {
  start();
  // Character strokes go through QTest::keyClick with a char, other strokes through press with
  // their key and modifiers; both go to the focused control via keyTarget.
  for (const Stroke& s : GetParam().strokes) {
    if (s.typed)
      QTest::keyClick(keyTarget(), s.typed);
    else
      press(s.key, s.modifiers);
  }
  EXPECT_EQ(form->eqn(), QString::fromLatin1(GetParam().eqn));
  if (GetParam().shown) {
    EXPECT_EQ(value(), QString::fromLatin1(GetParam().shown));
  }
}

INSTANTIATE_TEST_SUITE_P(MainForm, WindowKeys, ::testing::ValuesIn(WindowKeysCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// Builds the window by hand instead of with start, so that the formatter's separators are set to
// comma decimal and period thousands before MainForm is created from the data module.
TEST_F(MainFormTest, CommaDecimalLocaleClearsTheTypedNumber) {
  Preferences = PreferenceVariables{};
  dm = std::make_unique<GeneralDM>();
  dm->defFormatter().formatSettings().setUseRegional(false);
  dm->defFormatter().formatSettings().set(&FormatSettings::decimalSeparator, u',');
  dm->defFormatter().formatSettings().set(&FormatSettings::thousandSeparator, u'.');
  form = std::make_unique<MainForm>(*dm);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  // The point key is labelled with the decimal separator.
  EXPECT_EQ(button("PointBtn")->text(), ",");
  // With these separators a typed '.' groups thousands and ',' marks the decimal, so 1.012,5 is
  // one thousand and twelve and a half. c then removes the whole typed number, and 12c after it
  // does the same.
  type("5+1.012,5");
  EXPECT_EQ(form->eqn(), "5+1.012,5");
  EXPECT_EQ(value(), "1.012,5 ");
  type("c");
  EXPECT_EQ(form->eqn(), "5+");
  type("12c");
  EXPECT_EQ(form->eqn(), "5+");
}

// With focus in the spinner, typing 7 leaves the equation empty and the spinner at 4, while +
// still reaches the equation; the Up arrow then raises the engine's places from 4 to 5.
TEST_F(MainFormTest, DigitsTypedInTheSpinnerStayThere) {
  start();
  QSpinBox* spin = form->keypad().dpSpin();
  spin->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), spin);
  type("7");
  EXPECT_TRUE(form->eqn().isEmpty());
  EXPECT_EQ(spin->value(), 4);
  type("+");
  EXPECT_EQ(form->eqn(), "+");
  // The spinner's arrows set the places of the engine and the display.
  press(Qt::Key_Up);
  EXPECT_EQ(engine().decimalPlaces(), 5);
  // A press on a key hands the focus back to the keypad.
  QTest::mousePress(button("OneBtn"), Qt::LeftButton);
  QTest::mouseRelease(button("OneBtn"), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), &form->keypad());
}

TEST_F(MainFormTest, EscapeClosesOnlyWhenItIsTheExitKey) {
  // Each half writes the config before start so the Esc as Exit setting is read at start-up; stop
  // between the halves destroys the first window.
  writeConfig("Esc as Exit=0\n");
  start();
  press(Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  stop();

  writeConfig("Esc as Exit=1\n");
  start();
  press(Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainFormTest, CtrlXCloses) {
  start();
  press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
}

// Records which pop-up menu a key drops down, and closes it again.
QString menuDroppedBy(const std::function<void()>& key) {
  QString name;
  QTimer::singleShot(0, [&name] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      name = popup->objectName();
      popup->close();
    }
  });
  key();
  return name;
}

TEST_F(MainFormTest, KeysDropDownTheMenus) {
  start();
  EXPECT_EQ(menuDroppedBy([this] { type("f"); }), "FunctionsPM");
  EXPECT_EQ(menuDroppedBy([this] { press(Qt::Key_K, Qt::AltModifier); }), "ConstantsPM");
  EXPECT_EQ(menuDroppedBy([this] { press(Qt::Key_I, Qt::AltModifier); }), "InformationPM");
  EXPECT_EQ(menuDroppedBy([this] { press(Qt::Key_H, Qt::AltModifier); }), "HistoryPM");
  // None of the menu keys may leave text in the equation.
  EXPECT_TRUE(form->eqn().isEmpty());
}

}  // namespace
