#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

// The system-wide key that brings the calculator to the front, chosen by the "Show Calc Key"
// preference: 0 Ctrl+Alt+M (also any value not listed), 1 Ctrl+Alt+C, 2 Ctrl+F12,
// 3 Shift+Ctrl+F12.
QKeyCombination ShowCalcHotKey(int ShowCalcKey);

// The chord as people read it ("Ctrl+Alt+M"), for help texts and messages.
QString ShowCalcHotKeyText(int ShowCalcKey);

// A key grabbed on the X server's root windows, so that it reaches this program whichever window
// has the focus, and also while every window of the program is hidden. Only the xcb platform
// has such grabs; on any other platform (offscreen, Wayland) Register reports that no grab
// exists and the program simply runs without the hot key.
class TGlobalHotKey : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  enum class TStatus {
    NotRegistered,  // nothing asked for yet, or Unregister was called
    Grabbed,        // the key reaches Activated
    NoX11,          // the platform has no key grabs
    Refused,        // the X server refused: another program holds the key, or it has no keycode
  };

  explicit TGlobalHotKey(QObject* Parent = nullptr);
  ~TGlobalHotKey() override;

  // Grabs the chord of the given "Show Calc Key" value, dropping any earlier grab first.
  // True when the key is now grabbed.
  bool Register(int ShowCalcKey);
  void Unregister();

  TStatus Status() const { return FStatus; }
  bool IsGrabbed() const { return FStatus == TStatus::Grabbed; }
  // The chord last asked for (valid after Register, whatever its outcome).
  QKeyCombination Chord() const { return FChord; }

  bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

 signals:
  // The hot key was pressed.
  void Activated();

 private:
  struct TGrab {
    std::uint32_t Root;
    std::uint8_t KeyCode;
    std::uint16_t Modifiers;
  };

  bool Grab();
  void Ungrab();

  TStatus FStatus = TStatus::NotRegistered;
  QKeyCombination FChord;
  bool FFilterInstalled = false;
  // The exact chord without lock keys, and the lock bits a key press may carry beside it.
  std::uint16_t FModifiers = 0;
  std::uint16_t FIgnoredLocks = 0;
  std::vector<std::uint8_t> FKeyCodes;
  std::vector<TGrab> FGrabs;
};
