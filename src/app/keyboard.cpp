#include "keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <cstring>

namespace {

using M = Qt::KeyboardModifier;

struct TKeyDownBinding {
  Qt::KeyboardModifiers Modifiers;
  int Key;
  TKeyTarget Target;
};

constexpr TKeyTarget ClickOn(const char* Button) { return {TKeyAction::ClickButton, Button}; }
constexpr TKeyTarget Do(TKeyAction Action) { return {Action, nullptr}; }

const std::array KeyDownBindings{
    TKeyDownBinding{M::ControlModifier, Qt::Key_C, ClickOn("CopyBtn")},
    TKeyDownBinding{M::ControlModifier | M::ShiftModifier, Qt::Key_C, Do(TKeyAction::CopyPlainNumber)},
    TKeyDownBinding{M::ControlModifier, Qt::Key_Insert, ClickOn("CopyBtn")},
    TKeyDownBinding{M::ControlModifier, Qt::Key_E, ClickOn("EBtn")},
    TKeyDownBinding{M::ControlModifier, Qt::Key_P, ClickOn("PrintBtn")},
    TKeyDownBinding{M::ControlModifier, Qt::Key_S, ClickOn("SaveBtn")},
    TKeyDownBinding{M::ControlModifier, Qt::Key_T, ClickOn("TransferBtn")},
    TKeyDownBinding{M::ControlModifier, Qt::Key_V, ClickOn("PasteBtn")},
    TKeyDownBinding{M::ControlModifier, Qt::Key_X, Do(TKeyAction::CloseWindow)},
    TKeyDownBinding{M::ShiftModifier, Qt::Key_Insert, ClickOn("PasteBtn")},
    TKeyDownBinding{M::ShiftModifier, Qt::Key_F1, ClickOn("HelpBtn")},
    TKeyDownBinding{M::AltModifier, Qt::Key_2, ClickOn("SquareBtn")},
    TKeyDownBinding{M::AltModifier, Qt::Key_D, ClickOn("DMSBtn")},
    TKeyDownBinding{M::AltModifier, Qt::Key_H, Do(TKeyAction::HistoryMenu)},
    TKeyDownBinding{M::AltModifier, Qt::Key_I, Do(TKeyAction::InformationMenu)},
    TKeyDownBinding{M::AltModifier, Qt::Key_K, Do(TKeyAction::ConstantsMenu)},
    TKeyDownBinding{M::AltModifier, Qt::Key_P, Do(TKeyAction::TogglePaper)},
    TKeyDownBinding{M::NoModifier, Qt::Key_F1, Do(TKeyAction::Help)},
    TKeyDownBinding{M::NoModifier, Qt::Key_F2, ClickOn("ClearPaperBtn")},
    TKeyDownBinding{M::NoModifier, Qt::Key_F3, ClickOn("CopySelBtn")},
    TKeyDownBinding{M::NoModifier, Qt::Key_F4, ClickOn("CopyAllBtn")},
    TKeyDownBinding{M::NoModifier, Qt::Key_F5, ClickOn("CopyMemoryBtn")},
    TKeyDownBinding{M::NoModifier, Qt::Key_F6, Do(TKeyAction::MemoryClearOrTape)},
    TKeyDownBinding{M::ShiftModifier, Qt::Key_F6, Do(TKeyAction::EnterTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_F7, ClickOn("MemoryAddBtn")},
    TKeyDownBinding{M::NoModifier, Qt::Key_F8, ClickOn("MemorySubtractBtn")},
    TKeyDownBinding{M::NoModifier, Qt::Key_F9, ClickOn("MemoryRecallBtn")},
    TKeyDownBinding{M::NoModifier, Qt::Key_F10, ClickOn("OptionsBtn")},
};

// The paper trail's keys while it has the focus. Esc goes back to the keypad and never closes
// the window from there.
const std::array TapeBindings{
    TKeyDownBinding{M::NoModifier, Qt::Key_Up, Do(TKeyAction::PassToTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_Down, Do(TKeyAction::PassToTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_PageUp, Do(TKeyAction::PassToTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_PageDown, Do(TKeyAction::PassToTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_Home, Do(TKeyAction::PassToTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_End, Do(TKeyAction::PassToTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_Return, Do(TKeyAction::TapeTransfer)},
    TKeyDownBinding{M::NoModifier, Qt::Key_Enter, Do(TKeyAction::TapeTransfer)},
    TKeyDownBinding{M::KeypadModifier, Qt::Key_Enter, Do(TKeyAction::TapeTransfer)},
    TKeyDownBinding{M::ControlModifier, Qt::Key_C, Do(TKeyAction::TapeCopy)},
    TKeyDownBinding{M::ControlModifier, Qt::Key_Insert, Do(TKeyAction::TapeCopy)},
    TKeyDownBinding{M::ControlModifier, Qt::Key_F, Do(TKeyAction::TapeFind)},
    TKeyDownBinding{M::NoModifier, Qt::Key_F6, Do(TKeyAction::LeaveTape)},
    TKeyDownBinding{M::ShiftModifier, Qt::Key_F6, Do(TKeyAction::LeaveTape)},
    TKeyDownBinding{M::NoModifier, Qt::Key_Escape, Do(TKeyAction::LeaveTape)},
};

struct TCharBinding {
  char16_t Char;
  TKeyTarget Target;
};

const std::array CharBindings{
    TCharBinding{u'\b', ClickOn("BackSpaceBtn")},
    TCharBinding{u'\r', ClickOn("EqualsBtn")},
    TCharBinding{u'=', ClickOn("EqualsBtn")},
    TCharBinding{u'\x1b', Do(TKeyAction::EscapeExit)},
    TCharBinding{u'%', ClickOn("PercentBtn")},
    TCharBinding{u'(', ClickOn("LeftBracketBtn")},
    TCharBinding{u')', ClickOn("RightBracketBtn")},
    TCharBinding{u'*', ClickOn("MultiplyBtn")},
    TCharBinding{u'X', ClickOn("MultiplyBtn")},
    TCharBinding{u'+', ClickOn("AddBtn")},
    TCharBinding{u'-', ClickOn("SubtractBtn")},
    TCharBinding{u'/', ClickOn("DivideBtn")},
    TCharBinding{u'0', ClickOn("ZeroBtn")},
    TCharBinding{u'1', ClickOn("OneBtn")},
    TCharBinding{u'2', ClickOn("TwoBtn")},
    TCharBinding{u'3', ClickOn("ThreeBtn")},
    TCharBinding{u'4', ClickOn("FourBtn")},
    TCharBinding{u'5', ClickOn("FiveBtn")},
    TCharBinding{u'6', ClickOn("SixBtn")},
    TCharBinding{u'7', ClickOn("SevenBtn")},
    TCharBinding{u'8', ClickOn("EightBtn")},
    TCharBinding{u'9', ClickOn("NineBtn")},
    TCharBinding{u'@', Do(TKeyAction::ClickInvThenPower)},
    TCharBinding{u'^', ClickOn("PowerBtn")},
    TCharBinding{u'A', ClickOn("AllClearBtn")},
    TCharBinding{u'B', ClickOn("CosBtn")},
    TCharBinding{u'C', ClickOn("ClearBtn")},
    TCharBinding{u'D', Do(TKeyAction::RandomNumber)},
    TCharBinding{u'E', ClickOn("ExpBtn")},
    TCharBinding{u'F', Do(TKeyAction::FunctionsMenu)},
    TCharBinding{u'G', ClickOn("Log2Btn")},
    TCharBinding{u'H', ClickOn("HypBtn")},
    TCharBinding{u'I', ClickOn("InverseBtn")},
    TCharBinding{u'L', ClickOn("LogBtn")},
    TCharBinding{u'M', ClickOn("RadBtn")},
    TCharBinding{u'N', ClickOn("LNBtn")},
    TCharBinding{u'P', ClickOn("PiBtn")},
    TCharBinding{u'Q', ClickOn("ExpressionBtn")},
    TCharBinding{u'R', ClickOn("SqRootBtn")},
    TCharBinding{u'S', ClickOn("SinBtn")},
    TCharBinding{u'T', ClickOn("TanBtn")},
    TCharBinding{u'V', ClickOn("InvBtn")},
    TCharBinding{u'Y', ClickOn("PaperCommentsBtn")},
    TCharBinding{u'Z', ClickOn("ChangeSignBtn")},
    TCharBinding{u'_', ClickOn("ChangeSignBtn")},
};

// The modifiers that make up "the set held"; the keypad flag only says where a key sits.
constexpr Qt::KeyboardModifiers HeldMask =
    M::ShiftModifier | M::ControlModifier | M::AltModifier | M::MetaModifier;

bool IsKeypadDecimal(int Key, Qt::KeyboardModifiers Modifiers) {
  return Modifiers.testFlag(M::KeypadModifier) && (Key == Qt::Key_Period || Key == Qt::Key_Comma);
}

bool IsDigit(QChar C) { return C >= u'0' && C <= u'9'; }

}  // namespace

bool TKeyTarget::operator==(const TKeyTarget& Other) const {
  if (Action != Other.Action) return false;
  if (!Button || !Other.Button) return Button == Other.Button;
  return std::strcmp(Button, Other.Button) == 0;
}

std::optional<TKeyTarget> KeyDownTarget(int Key, Qt::KeyboardModifiers Modifiers) {
  if (IsKeypadDecimal(Key, Modifiers)) return Do(TKeyAction::DecimalPoint);
  if (Key == Qt::Key_Delete) return Do(TKeyAction::ClearDisplay);
  const Qt::KeyboardModifiers Held = Modifiers & HeldMask;
  for (const TKeyDownBinding& B : KeyDownBindings)
    if (B.Key == Key && B.Modifiers == Held) return B.Target;
  return std::nullopt;
}

std::optional<TKeyTarget> TapeKeyTarget(int Key, Qt::KeyboardModifiers Modifiers) {
  // The keypad flag counts only for Enter, which the keypad has too.
  const Qt::KeyboardModifiers Held =
      Modifiers & (Key == Qt::Key_Enter ? HeldMask | M::KeypadModifier : HeldMask);
  for (const TKeyDownBinding& B : TapeBindings)
    if (B.Key == Key && B.Modifiers == Held) return B.Target;
  return std::nullopt;
}

std::optional<TKeyTarget> CharacterTarget(QChar Typed) {
  const QChar Folded = (Typed >= u'a' && Typed <= u'z') ? Typed.toUpper() : Typed;
  for (const TCharBinding& B : CharBindings)
    if (B.Char == Folded.unicode()) return B.Target;
  return std::nullopt;
}

TKeyboardHandler::TKeyboardHandler(QWidget& Window, QWidget* DigitField, THost Host)
    : QObject(&Window), FWindow(Window), FDigitField(DigitField), FHost(std::move(Host)) {
  qApp->installEventFilter(this);
}

TKeyboardHandler::~TKeyboardHandler() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TKeyboardHandler::Click(const char* Name) {
  const QString Key = QString::fromLatin1(Name);
  QPointer<QAbstractButton>& Button = FButtons[Key];
  if (!Button) Button = FWindow.findChild<QAbstractButton*>(Key);
  if (!Button || !Button->isEnabled()) return false;
  Button->click();
  return true;
}

bool TKeyboardHandler::Perform(const TKeyTarget& Target) {
  switch (Target.Action) {
    case TKeyAction::ClickButton: return Click(Target.Button);
    case TKeyAction::ClickInvThenPower: {
      const bool Inv = Click("InvBtn");
      return Click("PowerBtn") || Inv;
    }
    case TKeyAction::DecimalPoint: return Click("PointBtn");
    default:
      if (FHost.Run) FHost.Run(Target.Action);
      return true;
  }
}

bool TKeyboardHandler::HandleKey(const QKeyEvent& Key) {
  FSkipThousands = false;
  if (FHost.TapeHasFocus && FHost.TapeHasFocus())
    if (const auto Target = TapeKeyTarget(Key.key(), Key.modifiers())) {
      // The list moves its selection itself: the key goes on to it.
      if (Target->Action == TKeyAction::PassToTape) return false;
      Perform(*Target);
      return true;
    }
  if (IsKeypadDecimal(Key.key(), Key.modifiers())) FSkipThousands = true;
  if (const auto Target = KeyDownTarget(Key.key(), Key.modifiers())) {
    Perform(*Target);
    return true;
  }
  return CharacterStage(Key);
}

bool TKeyboardHandler::CharacterStage(const QKeyEvent& Key) {
  // Only plain typing makes a character: with Ctrl, Alt or Meta held a key is a command.
  if (Key.modifiers() & (M::ControlModifier | M::AltModifier | M::MetaModifier)) return false;
  const QString Text = Key.text();
  if (Text.size() != 1) return false;
  const QChar Typed = Text.front();

  QWidget* Focus = QApplication::focusWidget();
  if (FDigitField && IsDigit(Typed) && (Focus == FDigitField || FDigitField->isAncestorOf(Focus)))
    return false;

  bool Used = false;
  if (const auto Target = CharacterTarget(Typed)) Used = Perform(*Target);

  // The separators follow the locale, whatever the table made of the same character.
  const QChar Decimal = FHost.DecimalSeparator ? FHost.DecimalSeparator() : QChar(u'.');
  const QChar Thousand = FHost.ThousandSeparator ? FHost.ThousandSeparator() : QChar(u',');
  if (Typed == Decimal) {
    Used = Click("PointBtn") || Used;
  } else if (!FSkipThousands && Typed == Thousand) {
    Perform(Do(TKeyAction::ThousandsSeparator));
    Used = true;
  }
  return Used;
}

bool TKeyboardHandler::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::KeyPress || !Watched->isWidgetType()) return false;
  auto* Widget = static_cast<QWidget*>(Watched);
  if (Widget->window() != &FWindow) return false;
  // A key travels from the focused control up to the window; it is seen once, at its start.
  QWidget* Focus = QApplication::focusWidget();
  if (Focus ? Widget != Focus : Widget != &FWindow) return false;
  if (Focus && Focus->property("abaconOwnKeys").toBool()) return false;
  return HandleKey(*static_cast<QKeyEvent*>(Event));
}
