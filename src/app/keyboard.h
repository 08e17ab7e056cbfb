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
enum class TKeyAction {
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

struct TKeyTarget {
  TKeyAction Action;
  const char* Button = nullptr;  // for ClickButton

  bool operator==(const TKeyTarget& Other) const;
};

// The key-down stage: keys by the exact set of modifiers held. The numeric keypad's decimal key
// and Delete act whatever modifiers are held.
std::optional<TKeyTarget> KeyDownTarget(int Key, Qt::KeyboardModifiers Modifiers);
// The character stage, for a typed character that no key-down binding took; letters are
// compared in upper case.
std::optional<TKeyTarget> CharacterTarget(QChar Typed);
// While the paper trail has the keyboard focus, its own keys come before both stages.
std::optional<TKeyTarget> TapeKeyTarget(int Key, Qt::KeyboardModifiers Modifiers);

// The window's key preview: sees every key pressed in the window before its controls do, runs
// the key-down stage and then the character stage. A key that does something goes no further.
// A control with the property "abaconOwnKeys" set (a text field) gets its keys itself.
class TKeyboardHandler : public QObject {
 public:
  struct THost {
    // The separators the calculator types with.
    std::function<QChar()> DecimalSeparator;
    std::function<QChar()> ThousandSeparator;
    // Every action that is not a button click.
    std::function<void(TKeyAction)> Run;
    // Whether the paper trail has the keyboard focus.
    std::function<bool()> TapeHasFocus;
  };

  // DigitField takes typed digits itself while it has the focus.
  TKeyboardHandler(QWidget& Window, QWidget* DigitField, THost Host);
  ~TKeyboardHandler() override;

  // Clicks the button of that name in the window; false when there is none.
  bool Click(const char* Name);
  // True while the key being handled is the numeric keypad's decimal key.
  bool SkipThousands() const { return FSkipThousands; }

  // Runs both stages for one key; true when the key was used.
  bool HandleKey(const QKeyEvent& Key);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool Perform(const TKeyTarget& Target);
  bool CharacterStage(const QKeyEvent& Key);

  QWidget& FWindow;
  QPointer<QWidget> FDigitField;
  THost FHost;
  QHash<QString, QPointer<QAbstractButton>> FButtons;
  bool FSkipThousands = false;
};
