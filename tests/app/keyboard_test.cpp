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

struct TKeyDownCase {
  const char* Name;
  int Key;
  Qt::KeyboardModifiers Modifiers;
  std::optional<TKeyTarget> Expected;
};

constexpr TKeyTarget ClickOn(const char* Button) { return {TKeyAction::ClickButton, Button}; }
constexpr TKeyTarget Do(TKeyAction Action) { return {Action, nullptr}; }

using Qt::AltModifier;
using Qt::ControlModifier;
using Qt::KeypadModifier;
using Qt::NoModifier;
using Qt::ShiftModifier;

const TKeyDownCase KeyDownCases[] = {
    {"CtrlC_Copies", Qt::Key_C, ControlModifier, ClickOn("CopyBtn")},
    {"CtrlInsert_Copies", Qt::Key_Insert, ControlModifier, ClickOn("CopyBtn")},
    {"CtrlShiftC_IsThePlainCopy", Qt::Key_C, ControlModifier | ShiftModifier,
     Do(TKeyAction::CopyPlainNumber)},
    {"CtrlAltC_IsNotCopy", Qt::Key_C, ControlModifier | AltModifier, std::nullopt},
    {"CtrlE_NaturalConstant", Qt::Key_E, ControlModifier, ClickOn("EBtn")},
    {"CtrlP_Prints", Qt::Key_P, ControlModifier, ClickOn("PrintBtn")},
    {"CtrlS_Saves", Qt::Key_S, ControlModifier, ClickOn("SaveBtn")},
    {"CtrlT_Transfers", Qt::Key_T, ControlModifier, ClickOn("TransferBtn")},
    {"CtrlV_Pastes", Qt::Key_V, ControlModifier, ClickOn("PasteBtn")},
    {"CtrlX_Closes", Qt::Key_X, ControlModifier, Do(TKeyAction::CloseWindow)},
    {"ShiftInsert_Pastes", Qt::Key_Insert, ShiftModifier, ClickOn("PasteBtn")},
    {"PlainInsert_Nothing", Qt::Key_Insert, NoModifier, std::nullopt},
    {"ShiftF1_HelpKey", Qt::Key_F1, ShiftModifier, ClickOn("HelpBtn")},
    {"F1_Help", Qt::Key_F1, NoModifier, Do(TKeyAction::Help)},
    {"Alt2_Square", Qt::Key_2, AltModifier, ClickOn("SquareBtn")},
    {"AltH_History", Qt::Key_H, AltModifier, Do(TKeyAction::HistoryMenu)},
    {"AltI_Information", Qt::Key_I, AltModifier, Do(TKeyAction::InformationMenu)},
    {"AltK_Constants", Qt::Key_K, AltModifier, Do(TKeyAction::ConstantsMenu)},
    {"AltC_Nothing", Qt::Key_C, AltModifier, std::nullopt},
    {"AltP_Paper", Qt::Key_P, AltModifier, Do(TKeyAction::TogglePaper)},
    {"F2_ClearPaper", Qt::Key_F2, NoModifier, ClickOn("ClearPaperBtn")},
    {"F3_CopyLine", Qt::Key_F3, NoModifier, ClickOn("CopySelBtn")},
    {"F4_CopyAll", Qt::Key_F4, NoModifier, ClickOn("CopyAllBtn")},
    {"F5_CopyMemory", Qt::Key_F5, NoModifier, ClickOn("CopyMemoryBtn")},
    {"F6_MemoryClearOrIntoTheTape", Qt::Key_F6, NoModifier, Do(TKeyAction::MemoryClearOrTape)},
    {"ShiftF6_IntoTheTape", Qt::Key_F6, ShiftModifier, Do(TKeyAction::EnterTape)},
    {"CtrlF_OnlyInTheTape", Qt::Key_F, ControlModifier, std::nullopt},
    {"F7_MemoryAdd", Qt::Key_F7, NoModifier, ClickOn("MemoryAddBtn")},
    {"F8_MemorySubtract", Qt::Key_F8, NoModifier, ClickOn("MemorySubtractBtn")},
    {"F9_MemoryRecall", Qt::Key_F9, NoModifier, ClickOn("MemoryRecallBtn")},
    {"ShiftF9_Nothing", Qt::Key_F9, ShiftModifier, std::nullopt},
    {"KeypadF7_StillMemoryAdd", Qt::Key_F7, KeypadModifier, ClickOn("MemoryAddBtn")},
    {"Delete_ClearsDisplay", Qt::Key_Delete, NoModifier, Do(TKeyAction::ClearDisplay)},
    {"CtrlShiftDelete_ClearsDisplay", Qt::Key_Delete, ControlModifier | ShiftModifier,
     Do(TKeyAction::ClearDisplay)},
    {"KeypadDecimal_Point", Qt::Key_Period, KeypadModifier, Do(TKeyAction::DecimalPoint)},
    {"KeypadDecimalWithAlt_Point", Qt::Key_Period, KeypadModifier | AltModifier,
     Do(TKeyAction::DecimalPoint)},
    {"KeypadComma_Point", Qt::Key_Comma, KeypadModifier, Do(TKeyAction::DecimalPoint)},
    {"MainPeriod_LeftToCharacters", Qt::Key_Period, NoModifier, std::nullopt},
    {"Plain2_LeftToCharacters", Qt::Key_2, NoModifier, std::nullopt},
};

class KeyDownTable : public ::testing::TestWithParam<TKeyDownCase> {};

TEST_P(KeyDownTable, MapsTheExactModifierSet) {
  EXPECT_EQ(KeyDownTarget(GetParam().Key, GetParam().Modifiers), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyDownTable, ::testing::ValuesIn(KeyDownCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct TCharacterCase {
  const char* Name;
  char16_t Typed;
  std::optional<TKeyTarget> Expected;
};

const TCharacterCase CharacterCases[] = {
    {"Backspace", u'\b', ClickOn("BackSpaceBtn")},
    {"Enter", u'\r', ClickOn("EqualsBtn")},
    {"Equals", u'=', ClickOn("EqualsBtn")},
    {"Escape", u'\x1b', Do(TKeyAction::EscapeExit)},
    {"Percent", u'%', ClickOn("PercentBtn")},
    {"Brackets", u'(', ClickOn("LeftBracketBtn")},
    {"Star", u'*', ClickOn("MultiplyBtn")},
    {"LowerX_Multiplies", u'x', ClickOn("MultiplyBtn")},
    {"Minus", u'-', ClickOn("SubtractBtn")},
    {"Seven", u'7', ClickOn("SevenBtn")},
    {"At_RootOfY", u'@', Do(TKeyAction::ClickInvThenPower)},
    {"Caret", u'^', ClickOn("PowerBtn")},
    {"LowerA_AllClear", u'a', ClickOn("AllClearBtn")},
    {"UpperB_Cosine", u'B', ClickOn("CosBtn")},
    {"LowerD_Random", u'd', Do(TKeyAction::RandomNumber)},
    {"LowerF_Functions", u'f', Do(TKeyAction::FunctionsMenu)},
    {"LowerM_AngleMode", u'm', ClickOn("RadBtn")},
    {"LowerV_Inverse", u'v', ClickOn("InvBtn")},
    {"Underscore_ChangeSign", u'_', ClickOn("ChangeSignBtn")},
    {"LowerZ_ChangeSign", u'z', ClickOn("ChangeSignBtn")},
    {"Period_LeftToTheSeparators", u'.', std::nullopt},
    {"LowerK_Nothing", u'k', std::nullopt},
    {"AccentedLetter_NotFolded", u'\u00e1', std::nullopt},
};

class CharacterTable : public ::testing::TestWithParam<TCharacterCase> {};

TEST_P(CharacterTable, FoldsLettersAndMapsCharacters) {
  EXPECT_EQ(CharacterTarget(QChar(GetParam().Typed)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, CharacterTable, ::testing::ValuesIn(CharacterCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- keys pressed on the window ----

// A typed character, or a key with its modifiers.
struct TStroke {
  char Typed = 0;
  Qt::Key Key = Qt::Key_unknown;
  Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

std::vector<TStroke> Typing(const char* Text) {
  std::vector<TStroke> Strokes;
  for (const char* C = Text; *C; ++C) Strokes.push_back({*C});
  return Strokes;
}

std::vector<TStroke> operator+(std::vector<TStroke> A, const std::vector<TStroke>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

std::vector<TStroke> KeyStroke(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  return {{0, Key, Modifiers}};
}

struct TWindowKeysCase {
  const char* Name;
  std::vector<TStroke> Strokes;
  const char* Eqn;
  const char* Shown;  // null: not checked
};

const TWindowKeysCase WindowKeysCases[] = {
    {"DigitsAndOperators", Typing("12+3="), "12+3=", "15 "},
    {"EnterIsEquals", Typing("2*3") + KeyStroke(Qt::Key_Return), "2*3=", "6 "},
    {"LettersInAnyCase", Typing("r4=S0="), " Sqrt 4= Sin 0=", "0 "},
    {"PrefixFunctionTakesTheNextNumber", Typing("R16="), " Sqrt 16=", "4 "},
    {"AtIsInverseThenPower", Typing("8@3="), "8 Inv ^3=", "2 "},
    {"BackspaceTakesADigit", Typing("123") + KeyStroke(Qt::Key_Backspace), "12", "12 "},
    {"BackspaceKeepsAFunctionWord", Typing("s") + KeyStroke(Qt::Key_Backspace), " Sin ", nullptr},
    {"ClearKeepsTheOperatorBeforeTheNumber", Typing("5+12c"), "5+", "0 "},
    {"DeleteClearsOnlyTheDisplay", Typing("5+12") + KeyStroke(Qt::Key_Delete), "5+12", "0 "},
    {"KeypadDecimalWhateverTheModifiers",
     Typing("1") + KeyStroke(Qt::Key_Period, Qt::KeypadModifier | Qt::ControlModifier) + Typing("5"), "1.5",
     "1.5 "},
    {"ThousandsSeparatorTyped", Typing("1,234"), "1,234", "1,234 "},
    {"AltCDoesNothing", Typing("9") + KeyStroke(Qt::Key_C, Qt::AltModifier), "9", "9 "},
    {"CtrlShiftCIsNotCopy", Typing("9") + KeyStroke(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier), "9",
     "9 "},
    {"Alt2Squares", Typing("3") + KeyStroke(Qt::Key_2, Qt::AltModifier), "3 Sqr ", "9 "},
    {"MemoryKeys", Typing("7") + KeyStroke(Qt::Key_F7) + KeyStroke(Qt::Key_F9), "7 MAdd  MR ", "7 "},
    {"AllClearEmptiesTheText", Typing("7+a"), "", "0 "},
    {"ZAndUnderscoreChangeSign", Typing("6z"), "6 ChangeSign ", "-6 "},
    {"PercentAndBrackets", Typing("(2+3)*4="), " (2+3) *4=", "20 "},
};

class WindowKeys : public MainFormTest, public ::testing::WithParamInterface<TWindowKeysCase> {};

TEST_P(WindowKeys, ReachEngineAndRunningText) {
  Start();
  for (const TStroke& S : GetParam().Strokes) {
    if (S.Typed)
      QTest::keyClick(KeyTarget(), S.Typed);
    else
      Press(S.Key, S.Modifiers);
  }
  EXPECT_EQ(Form->Eqn(), QString::fromLatin1(GetParam().Eqn));
  if (GetParam().Shown) {
    EXPECT_EQ(Value(), QString::fromLatin1(GetParam().Shown));
  }
}

INSTANTIATE_TEST_SUITE_P(MainForm, WindowKeys, ::testing::ValuesIn(WindowKeysCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MainFormTest, CommaDecimalLocaleClearsTheTypedNumber) {
  Preferences = TPreferenceVariables{};
  DM = std::make_unique<TGeneralDM>();
  DM->DefFormatter().FormatSettings().SetUseRegional(false);
  DM->DefFormatter().FormatSettings().Set(&TFormatSettings::DecimalSeparator, u',');
  DM->DefFormatter().FormatSettings().Set(&TFormatSettings::ThousandSeparator, u'.');
  Form = std::make_unique<TMainForm>(*DM);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));

  EXPECT_EQ(Button("PointBtn")->text(), ",");
  Type("5+1.012,5");
  EXPECT_EQ(Form->Eqn(), "5+1.012,5");
  EXPECT_EQ(Value(), "1.012,5 ");
  Type("c");
  EXPECT_EQ(Form->Eqn(), "5+");
  Type("12c");
  EXPECT_EQ(Form->Eqn(), "5+");
}

TEST_F(MainFormTest, DigitsTypedInTheSpinnerStayThere) {
  Start();
  QSpinBox* Spin = Form->Keypad().DPSpin();
  Spin->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Spin);
  Type("7");
  EXPECT_TRUE(Form->Eqn().isEmpty());
  EXPECT_EQ(Spin->value(), 4);
  Type("+");
  EXPECT_EQ(Form->Eqn(), "+");
  // The spinner's arrows set the places of the engine and the display.
  Press(Qt::Key_Up);
  EXPECT_EQ(Engine().DecimalPlaces(), 5);
  // A press on a key hands the focus back to the keypad.
  QTest::mousePress(Button("OneBtn"), Qt::LeftButton);
  QTest::mouseRelease(Button("OneBtn"), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), &Form->Keypad());
}

TEST_F(MainFormTest, EscapeClosesOnlyWhenItIsTheExitKey) {
  WriteConfig("Esc as Exit=0\n");
  Start();
  Press(Qt::Key_Escape);
  EXPECT_TRUE(Form->isVisible());
  Stop();

  WriteConfig("Esc as Exit=1\n");
  Start();
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Form->isVisible());
}

TEST_F(MainFormTest, CtrlXCloses) {
  Start();
  Press(Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(Form->isVisible());
}

// Records which pop-up menu a key drops down, and closes it again.
QString MenuDroppedBy(const std::function<void()>& Key) {
  QString Name;
  QTimer::singleShot(0, [&Name] {
    if (QWidget* Popup = QApplication::activePopupWidget()) {
      Name = Popup->objectName();
      Popup->close();
    }
  });
  Key();
  return Name;
}

TEST_F(MainFormTest, KeysDropDownTheMenus) {
  Start();
  EXPECT_EQ(MenuDroppedBy([this] { Type("f"); }), "FunctionsPM");
  EXPECT_EQ(MenuDroppedBy([this] { Press(Qt::Key_K, Qt::AltModifier); }), "ConstantsPM");
  EXPECT_EQ(MenuDroppedBy([this] { Press(Qt::Key_I, Qt::AltModifier); }), "InformationPM");
  EXPECT_EQ(MenuDroppedBy([this] { Press(Qt::Key_H, Qt::AltModifier); }), "HistoryPM");
  EXPECT_TRUE(Form->Eqn().isEmpty());
}

}  // namespace
