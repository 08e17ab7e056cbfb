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

class TPortalShortcut;

// The "Show Calc Key" as this desktop allows it. On an X11 session the key is grabbed on the X
// server's root windows, so that it reaches this program whichever window has the focus, and
// also while every window of the program is hidden. On Wayland no program may grab keys: there
// the desktop portal's global shortcuts take the chord as their preferred trigger (KDE Plasma 6,
// GNOME 48 and later). Where neither exists, or the key is refused, Notice says so in one line,
// for the tray icon's hint and the about box, and the program runs without the key.
class TGlobalHotKey : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  enum class TStatus {
    NotRegistered,  // nothing asked for yet, or Unregister was called
    Grabbed,        // X11: the key reaches Activated
    Pending,        // Wayland: the portal (or the user it asks) has not answered yet
    Bound,          // Wayland: the portal's shortcut reaches Activated
    Unavailable,    // neither X11 key grabs nor the portal's global shortcuts
    Refused,        // the X server or the portal refused: another program holds the key, or the user said no
  };

  explicit TGlobalHotKey(QObject* Parent = nullptr);
  ~TGlobalHotKey() override;

  // Asks for the chord of the given "Show Calc Key" value, dropping any earlier one first.
  // True when the key is now grabbed; the portal answers later, through StatusChanged.
  bool Register(int ShowCalcKey);
  void Unregister();

  TStatus Status() const { return FStatus; }
  bool IsGrabbed() const { return FStatus == TStatus::Grabbed; }
  // The chord last asked for (valid after Register, whatever its outcome).
  QKeyCombination Chord() const { return FChord; }
  // Why the key does not work, in one line; empty while it works or may still come to work.
  QString Notice() const;

  // The portal's side, for tests that give it a bus of their own.
  TPortalShortcut& Portal() const { return *FPortal; }

  bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

 signals:
  // The hot key was pressed.
  void Activated();
  void StatusChanged();

 private:
  struct TGrab {
    std::uint32_t Root;
    std::uint8_t KeyCode;
    std::uint16_t Modifiers;
  };

  bool Grab();
  void Ungrab();
  // X11 grabs, wherever there is an X server and no Wayland session beside it.
  bool RegisterX11();
  void PortalStateChanged();
  void SetStatus(TStatus Status);

  TPortalShortcut* FPortal;
  TStatus FStatus = TStatus::NotRegistered;
  QKeyCombination FChord;
  bool FFilterInstalled = false;
  // The exact chord without lock keys, and the lock bits a key press may carry beside it.
  std::uint16_t FModifiers = 0;
  std::uint16_t FIgnoredLocks = 0;
  std::vector<std::uint8_t> FKeyCodes;
  std::vector<TGrab> FGrabs;
};
