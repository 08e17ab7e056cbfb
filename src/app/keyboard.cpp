/*
 * Turns key presses in one window into calculator actions through three tables: key-down bindings
 * matched on the exact set of modifiers, paper-trail bindings used while that list has the focus,
 * and typed-character bindings. KeyboardHandler filters key presses for the whole application,
 * keeps only those that start at the window's focus widget, and has handleKey try the tape table,
 * then the key-down table, then the character stage, stopping at the first that uses the key. A
 * target either clicks a button found by object name and cached, or is passed to the host's run
 * callback. m_skipThousands is reset for each key and set for the keypad's decimal key.
 */
#include "keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <cstring>

namespace {

using M = Qt::KeyboardModifier;

// One binding row; its modifiers must equal the held set exactly, not merely be contained in it.
struct KeyDownBinding {
  Qt::KeyboardModifiers modifiers;
  int key;
  KeyTarget target;
};

// The name must be a string literal or other static text, because the target keeps only the
// pointer.
constexpr KeyTarget clickOn(const char* button) { return {KeyAction::ClickButton, button}; }
constexpr KeyTarget act(KeyAction action) { return {action, nullptr}; }

// The first row that matches wins; Ctrl+C and Ctrl+Shift+C lead to different targets because the
// whole held set is compared.
const std::array KeyDownBindings{
    KeyDownBinding{M::ControlModifier, Qt::Key_C, clickOn("CopyBtn")},
    KeyDownBinding{M::ControlModifier | M::ShiftModifier, Qt::Key_C, act(KeyAction::CopyPlainNumber)},
    KeyDownBinding{M::ControlModifier, Qt::Key_Insert, clickOn("CopyBtn")},
    KeyDownBinding{M::ControlModifier, Qt::Key_E, clickOn("EBtn")},
    KeyDownBinding{M::ControlModifier, Qt::Key_P, clickOn("PrintBtn")},
    KeyDownBinding{M::ControlModifier, Qt::Key_S, clickOn("SaveBtn")},
    KeyDownBinding{M::ControlModifier, Qt::Key_T, clickOn("TransferBtn")},
    KeyDownBinding{M::ControlModifier, Qt::Key_V, clickOn("PasteBtn")},
    KeyDownBinding{M::ControlModifier, Qt::Key_X, act(KeyAction::CloseWindow)},
    KeyDownBinding{M::ShiftModifier, Qt::Key_Insert, clickOn("PasteBtn")},
    KeyDownBinding{M::ShiftModifier, Qt::Key_F1, clickOn("HelpBtn")},
    KeyDownBinding{M::AltModifier, Qt::Key_2, clickOn("SquareBtn")},
    KeyDownBinding{M::AltModifier, Qt::Key_D, clickOn("DMSBtn")},
    KeyDownBinding{M::AltModifier, Qt::Key_H, act(KeyAction::HistoryMenu)},
    KeyDownBinding{M::AltModifier, Qt::Key_I, act(KeyAction::InformationMenu)},
    KeyDownBinding{M::AltModifier, Qt::Key_K, act(KeyAction::ConstantsMenu)},
    KeyDownBinding{M::AltModifier, Qt::Key_P, act(KeyAction::TogglePaper)},
    KeyDownBinding{M::NoModifier, Qt::Key_F1, act(KeyAction::Help)},
    KeyDownBinding{M::NoModifier, Qt::Key_F2, clickOn("ClearPaperBtn")},
    KeyDownBinding{M::NoModifier, Qt::Key_F3, clickOn("CopySelBtn")},
    KeyDownBinding{M::NoModifier, Qt::Key_F4, clickOn("CopyAllBtn")},
    KeyDownBinding{M::NoModifier, Qt::Key_F5, clickOn("CopyMemoryBtn")},
    KeyDownBinding{M::NoModifier, Qt::Key_F6, act(KeyAction::MemoryClearOrTape)},
    KeyDownBinding{M::ShiftModifier, Qt::Key_F6, act(KeyAction::EnterTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_F7, clickOn("MemoryAddBtn")},
    KeyDownBinding{M::NoModifier, Qt::Key_F8, clickOn("MemorySubtractBtn")},
    KeyDownBinding{M::NoModifier, Qt::Key_F9, clickOn("MemoryRecallBtn")},
    KeyDownBinding{M::NoModifier, Qt::Key_F10, clickOn("OptionsBtn")},
};

// The paper trail's keys while it has the focus. Esc goes back to the keypad and never closes
// the window from there.
const std::array TapeBindings{
    KeyDownBinding{M::NoModifier, Qt::Key_Up, act(KeyAction::PassToTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_Down, act(KeyAction::PassToTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_PageUp, act(KeyAction::PassToTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_PageDown, act(KeyAction::PassToTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_Home, act(KeyAction::PassToTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_End, act(KeyAction::PassToTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_Return, act(KeyAction::TapeTransfer)},
    KeyDownBinding{M::NoModifier, Qt::Key_Enter, act(KeyAction::TapeTransfer)},
    KeyDownBinding{M::KeypadModifier, Qt::Key_Enter, act(KeyAction::TapeTransfer)},
    KeyDownBinding{M::ControlModifier, Qt::Key_C, act(KeyAction::TapeCopy)},
    KeyDownBinding{M::ControlModifier, Qt::Key_Insert, act(KeyAction::TapeCopy)},
    KeyDownBinding{M::ControlModifier, Qt::Key_F, act(KeyAction::TapeFind)},
    KeyDownBinding{M::NoModifier, Qt::Key_F6, act(KeyAction::LeaveTape)},
    KeyDownBinding{M::ShiftModifier, Qt::Key_F6, act(KeyAction::LeaveTape)},
    KeyDownBinding{M::NoModifier, Qt::Key_Escape, act(KeyAction::LeaveTape)},
};

// Letter rows are written in upper case, because characterTarget folds a-z before it compares.
struct CharBinding {
  char16_t charValue;
  KeyTarget target;
};

// Example: a typed 'x' folds to 'X' and clicks MultiplyBtn, and '@' runs the inverse-then-power
// pair.
const std::array CharBindings{
    CharBinding{u'\b', clickOn("BackSpaceBtn")},
    CharBinding{u'\r', clickOn("EqualsBtn")},
    CharBinding{u'=', clickOn("EqualsBtn")},
    CharBinding{u'\x1b', act(KeyAction::EscapeExit)},
    CharBinding{u'%', clickOn("PercentBtn")},
    CharBinding{u'(', clickOn("LeftBracketBtn")},
    CharBinding{u')', clickOn("RightBracketBtn")},
    CharBinding{u'*', clickOn("MultiplyBtn")},
    CharBinding{u'X', clickOn("MultiplyBtn")},
    CharBinding{u'+', clickOn("AddBtn")},
    CharBinding{u'-', clickOn("SubtractBtn")},
    CharBinding{u'/', clickOn("DivideBtn")},
    CharBinding{u'0', clickOn("ZeroBtn")},
    CharBinding{u'1', clickOn("OneBtn")},
    CharBinding{u'2', clickOn("TwoBtn")},
    CharBinding{u'3', clickOn("ThreeBtn")},
    CharBinding{u'4', clickOn("FourBtn")},
    CharBinding{u'5', clickOn("FiveBtn")},
    CharBinding{u'6', clickOn("SixBtn")},
    CharBinding{u'7', clickOn("SevenBtn")},
    CharBinding{u'8', clickOn("EightBtn")},
    CharBinding{u'9', clickOn("NineBtn")},
    CharBinding{u'@', act(KeyAction::ClickInvThenPower)},
    CharBinding{u'^', clickOn("PowerBtn")},
    CharBinding{u'A', clickOn("AllClearBtn")},
    CharBinding{u'B', clickOn("CosBtn")},
    CharBinding{u'C', clickOn("ClearBtn")},
    CharBinding{u'D', act(KeyAction::RandomNumber)},
    CharBinding{u'E', clickOn("ExpBtn")},
    CharBinding{u'F', act(KeyAction::FunctionsMenu)},
    CharBinding{u'G', clickOn("Log2Btn")},
    CharBinding{u'H', clickOn("HypBtn")},
    CharBinding{u'I', clickOn("InverseBtn")},
    CharBinding{u'L', clickOn("LogBtn")},
    CharBinding{u'M', clickOn("RadBtn")},
    CharBinding{u'N', clickOn("LNBtn")},
    CharBinding{u'P', clickOn("PiBtn")},
    CharBinding{u'Q', clickOn("ExpressionBtn")},
    CharBinding{u'R', clickOn("SqRootBtn")},
    CharBinding{u'S', clickOn("SinBtn")},
    CharBinding{u'T', clickOn("TanBtn")},
    CharBinding{u'V', clickOn("InvBtn")},
    CharBinding{u'Y', clickOn("PaperCommentsBtn")},
    CharBinding{u'Z', clickOn("ChangeSignBtn")},
    CharBinding{u'_', clickOn("ChangeSignBtn")},
};

// The modifiers that make up "the set held"; the keypad flag only says where a key sits.
constexpr Qt::KeyboardModifiers HeldMask =
    M::ShiftModifier | M::ControlModifier | M::AltModifier | M::MetaModifier;

// Period or comma on the numeric keypad counts as the decimal key whatever the locale's separator
// is.
bool isKeypadDecimal(int key, Qt::KeyboardModifiers modifiers) {
  return modifiers.testFlag(M::KeypadModifier) && (key == Qt::Key_Period || key == Qt::Key_Comma);
}

// Only ASCII digits count; other digit scripts go through the tables as typed.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// Button names are compared by content, so two targets built from separate literals with the same
// text are equal; a null name equals only another null name.
bool KeyTarget::operator==(const KeyTarget& other) const {
  if (action != other.action) return false;
  if (!button || !other.button) return button == other.button;
  return std::strcmp(button, other.button) == 0;
}

// Delete and the keypad decimal key are checked before the held set, so they act with any
// modifiers held; the keypad flag is masked off, so keypad keys match rows written without it.
std::optional<KeyTarget> keyDownTarget(int key, Qt::KeyboardModifiers modifiers) {
  if (isKeypadDecimal(key, modifiers)) return act(KeyAction::DecimalPoint);
  if (key == Qt::Key_Delete) return act(KeyAction::ClearDisplay);
  const Qt::KeyboardModifiers held = modifiers & HeldMask;
  for (const KeyDownBinding& b : KeyDownBindings)
    if (b.key == key && b.modifiers == held) return b.target;
  return std::nullopt;
}

// Return carries no keypad flag and keypad Enter does, so each reaches its own row; keypad arrows
// lose the flag and match the plain rows.
std::optional<KeyTarget> tapeKeyTarget(int key, Qt::KeyboardModifiers modifiers) {
  // The keypad flag counts only for Enter, which the keypad has too.
  const Qt::KeyboardModifiers held =
      modifiers & (key == Qt::Key_Enter ? HeldMask | M::KeypadModifier : HeldMask);
  for (const KeyDownBinding& b : TapeBindings)
    if (b.key == key && b.modifiers == held) return b.target;
  return std::nullopt;
}

// Only ASCII a-z is folded to upper case; every other character is compared as typed.
std::optional<KeyTarget> characterTarget(QChar typed) {
  const QChar folded = (typed >= u'a' && typed <= u'z') ? typed.toUpper() : typed;
  for (const CharBinding& b : CharBindings)
    if (b.charValue == folded.unicode()) return b.target;
  return std::nullopt;
}

// The window is the parent, so the handler goes with it; the filter sits on the application
// because a key press goes first to the focused child, not to the window.
KeyboardHandler::KeyboardHandler(QWidget& window, QWidget* digitField, Host host)
    : QObject(&window), m_window(window), m_digitField(digitField), m_host(std::move(host)) {
  qApp->installEventFilter(this);
}

KeyboardHandler::~KeyboardHandler() {
  // At shutdown the application object may already be gone.
  if (qApp) qApp->removeEventFilter(this);
}

// Lookups are cached by name in a QPointer, which turns null if the button is deleted and causes a
// fresh lookup; a missing or disabled button yields false without a click.
bool KeyboardHandler::click(const char* name) {
  const QString key = QString::fromLatin1(name);
  QPointer<QAbstractButton>& button = m_buttons[key];
  if (!button) button = m_window.findChild<QAbstractButton*>(key);
  if (!button || !button->isEnabled()) return false;
  button->click();
  return true;
}

bool KeyboardHandler::perform(const KeyTarget& target) {
  switch (target.action) {
    case KeyAction::ClickButton: return click(target.button);
    case KeyAction::ClickInvThenPower: {
      // Both clicks are always tried (inv is computed first, with no short-circuit), and the key
      // counts as used if either of them clicked.
      const bool inv = click("InvBtn");
      return click("PowerBtn") || inv;
    }
    case KeyAction::DecimalPoint: return click("PointBtn");
    // Host actions always count as used, even when there is no run callback.
    default:
      if (m_host.run) m_host.run(target.action);
      return true;
  }
}

// A tape-focus key that is not in the tape table falls through to the normal stages; PassToTape
// returns false so the event goes on to the list.
bool KeyboardHandler::handleKey(const QKeyEvent& key) {
  m_skipThousands = false;
  if (m_host.tapeHasFocus && m_host.tapeHasFocus())
    if (const auto target = tapeKeyTarget(key.key(), key.modifiers())) {
      // The list moves its selection itself: the key goes on to it.
      if (target->action == KeyAction::PassToTape) return false;
      perform(*target);
      return true;
    }
  // The flag is set before the key-down stage runs, so skipThousands() already reports it while
  // the point button's click is handled.
  if (isKeypadDecimal(key.key(), key.modifiers())) m_skipThousands = true;
  if (const auto target = keyDownTarget(key.key(), key.modifiers())) {
    perform(*target);
    return true;
  }
  return characterStage(key);
}

bool KeyboardHandler::characterStage(const QKeyEvent& key) {
  // Only plain typing makes a character: with Ctrl, Alt or Meta held a key is a command.
  if (key.modifiers() & (M::ControlModifier | M::AltModifier | M::MetaModifier)) return false;
  const QString text = key.text();
  // Empty text, and text of more than one character, is not handled here.
  if (text.size() != 1) return false;
  const QChar typed = text.front();

  QWidget* focus = QApplication::focusWidget();
  // While the digit field or one of its children has the focus, typed digits go to the field;
  // other characters still go through the tables.
  if (m_digitField && isDigit(typed) && (focus == m_digitField || m_digitField->isAncestorOf(focus)))
    return false;

  bool used = false;
  // A table click on a missing or disabled button leaves used false.
  if (const auto target = characterTarget(typed)) used = perform(*target);

  // The separators follow the locale, whatever the table made of the same character.
  const QChar decimal = m_host.decimalSeparator ? m_host.decimalSeparator() : QChar(u'.');
  const QChar thousand = m_host.thousandSeparator ? m_host.thousandSeparator() : QChar(u',');
  // Example: with decimal "," and thousands ".", typing "," clicks PointBtn and typing "." runs
  // the thousands action, whose result is always counted as used.
  if (typed == decimal) {
    used = click("PointBtn") || used;
  } else if (!m_skipThousands && typed == thousand) {
    perform(act(KeyAction::ThousandsSeparator));
    used = true;
  }
  return used;
}

bool KeyboardHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // Keys pressed in other top-level windows are left alone.
  if (widget->window() != &m_window) return false;
  // A key travels from the focused control up to the window; it is seen once, at its start.
  QWidget* focus = QApplication::focusWidget();
  // The filter sees the event again at each parent as it propagates, so only the focus widget, or
  // the window itself when nothing has the focus, handles it.
  if (focus ? widget != focus : widget != &m_window) return false;
  if (focus && focus->property("abaconOwnKeys").toBool()) return false;
  // Returning true stops the event, so the focused control never sees a key that did something.
  return handleKey(*static_cast<QKeyEvent*>(event));
}
