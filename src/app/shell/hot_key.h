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
QKeyCombination showCalcHotKey(int showCalcKey);

// The chord as people read it ("Ctrl+Alt+M"), for help texts and messages.
QString showCalcHotKeyText(int showCalcKey);

class PortalShortcut;

// The "Show Calc Key" as this desktop allows it. On an X11 session the key is grabbed on the X
// server's root windows, so that it reaches this program whichever window has the focus, and
// also while every window of the program is hidden. On Wayland no program may grab keys: there
// the desktop portal's global shortcuts take the chord as their preferred trigger (KDE Plasma 6,
// GNOME 48 and later). Where neither exists, or the key is refused, Notice says so in one line,
// for the tray icon's hint and the about box, and the program runs without the key.
class GlobalHotKey : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  enum class Status {
    NotRegistered,  // nothing asked for yet, or Unregister was called
    Grabbed,        // X11: the key reaches Activated
    Pending,        // Wayland: the portal (or the user it asks) has not answered yet
    Bound,          // Wayland: the portal's shortcut reaches Activated
    Unavailable,    // neither X11 key grabs nor the portal's global shortcuts
    Refused,        // the X server or the portal refused: another program holds the key, or the user said no
  };

  explicit GlobalHotKey(QObject* parent = nullptr);
  ~GlobalHotKey() override;

  // Asks for the chord of the given "Show Calc Key" value, dropping any earlier one first.
  // True when the key is now grabbed; the portal answers later, through statusChanged.
  bool registerKey(int showCalcKey);
  void unregister();

  Status status() const { return m_status; }
  bool isGrabbed() const { return m_status == Status::Grabbed; }
  // The chord last asked for (valid after Register, whatever its outcome).
  QKeyCombination chord() const { return m_chord; }
  // Why the key does not work, in one line; empty while it works or may still come to work.
  QString notice() const;

  // The portal's side, for tests that give it a bus of their own.
  PortalShortcut& portal() const { return *m_portal; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 signals:
  // The hot key was pressed.
  void activated();
  void statusChanged();

 private:
  struct Grab {
    std::uint32_t root;
    std::uint8_t keyCode;
    std::uint16_t modifiers;
  };

  bool grab();
  void ungrab();
  // X11 grabs, wherever there is an X server and no Wayland session beside it.
  bool registerX11();
  void portalStateChanged();
  void setStatus(Status status);

  PortalShortcut* m_portal;
  Status m_status = Status::NotRegistered;
  QKeyCombination m_chord;
  bool m_filterInstalled = false;
  // The exact chord without lock keys, and the lock bits a key press may carry beside it.
  std::uint16_t m_modifiers = 0;
  std::uint16_t m_ignoredLocks = 0;
  std::vector<std::uint8_t> m_keyCodes;
  std::vector<Grab> m_grabs;
};
