#pragma once

#include <QChar>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// What a key does.
enum class KeyAction {
  ClickButton,         // click the button named in the binding
  ClickInvThenPower,   // the y-th root: inverse, then power
  DecimalPoint,        // the locale's decimal separator
  ThousandsSeparator,  // the locale's thousands separator
  ClearDisplay,        // the engine's display only; the running text keeps its digits
  CloseWindow,
  EscapeExit,  // closes the window when Esc is the exit key
  Help,
  HistoryMenu,
  InformationMenu,
  ConstantsMenu,
  FunctionsMenu,
  RandomNumber,
  TogglePaper,
  CopyPlainNumber,    // the value without grouping and with "." for other programs
  MemoryClearOrTape,  // F6: into the paper trail while it is kept, else Memory Clear
  EnterTape,          // the keyboard focus into the paper trail
  LeaveTape,          // and back to the keypad
  TapeTransfer,       // in the paper trail: the selected line's number into the calculator
  TapeCopy,           // in the paper trail: the selected line to the clipboard
  TapeFind,           // in the paper trail: find text
  PassToTape,         // in the paper trail: the list moves its selected line itself
};

struct KeyTarget {
  KeyAction action;
  const char* button = nullptr;  // for ClickButton

  bool operator==(const KeyTarget& other) const;
};

// The key-down stage: keys by the exact set of modifiers held. The numeric keypad's decimal key
// and Delete act whatever modifiers are held.
std::optional<KeyTarget> keyDownTarget(int key, Qt::KeyboardModifiers modifiers);
// The character stage, for a typed character that no key-down binding took; letters are
// compared in upper case.
std::optional<KeyTarget> characterTarget(QChar typed);
// While the paper trail has the keyboard focus, its own keys come before both stages.
std::optional<KeyTarget> tapeKeyTarget(int key, Qt::KeyboardModifiers modifiers);

// The window's key preview: sees every key pressed in the window before its controls do, runs
// the key-down stage and then the character stage. A key that does something goes no further.
// A control with the property "abaconOwnKeys" set (a text field) gets its keys itself.
class KeyboardHandler : public QObject {
 public:
  struct Host {
    // The separators the calculator types with.
    std::function<QChar()> decimalSeparator;
    std::function<QChar()> thousandSeparator;
    // Every action that is not a button click.
    std::function<void(KeyAction)> run;
    // Whether the paper trail has the keyboard focus.
    std::function<bool()> tapeHasFocus;
  };

  // digitField takes typed digits itself while it has the focus.
  KeyboardHandler(QWidget& window, QWidget* digitField, Host host);
  ~KeyboardHandler() override;

  // Clicks the button of that name in the window; false when there is none.
  bool click(const char* name);
  // True while the key being handled is the numeric keypad's decimal key.
  bool skipThousands() const { return m_skipThousands; }

  // Runs both stages for one key; true when the key was used.
  bool handleKey(const QKeyEvent& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool perform(const KeyTarget& target);
  bool characterStage(const QKeyEvent& key);

  QWidget& m_window;
  QPointer<QWidget> m_digitField;
  Host m_host;
  QHash<QString, QPointer<QAbstractButton>> m_buttons;
  bool m_skipThousands = false;
};
