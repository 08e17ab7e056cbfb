#pragma once

#include <QDBusConnection>
#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusMessage;
class QDBusObjectPath;

// The chord in the form of the freedesktop shortcuts format that the portal takes as the
// preferred trigger: xkb modifier names and key symbol joined by "+" ("CTRL+ALT+m").
QString portalTrigger(QKeyCombination chord);

// One shortcut bound through the desktop portal's globalShortcuts interface, for Wayland
// desktops where no program may grab keys itself (KDE Plasma 6, GNOME 48 and later). The
// portal may ask the user first and may give the shortcut another trigger than the one
// preferred; the desktop's own settings then own it.
//
// The exchange: createSession, then bindShortcuts on the session with the one shortcut
// "show-calc", each answered by a Response signal on its request object; afterwards the
// portal's Activated signal names the session and the shortcut each time it is pressed.
class PortalShortcut : public QObject {
  Q_OBJECT

 public:
  enum class State {
    Idle,         // nothing asked for, or Unbind was called
    Pending,      // waiting for the portal (or for the user, where the portal asks)
    Bound,        // the shortcut reaches Activated
    Unavailable,  // no session bus, no portal, or a portal without global shortcuts
    Declined,     // the portal (or the user) said no
  };

  static inline const QString shortcutId = QStringLiteral("show-calc");
  static inline const QString description = QStringLiteral("Show the Abacon Pro calculator");

  // Speaks to the portal over the session bus (none on the offscreen platform) unless setBus
  // gives another.
  explicit PortalShortcut(QObject* parent = nullptr);
  ~PortalShortcut() override;

  void setBus(const QDBusConnection& bus) { m_bus = bus; }

  // Asks for the shortcut with Chord as its preferred trigger, dropping an earlier session.
  // The answer comes later through StateChanged.
  void bind(QKeyCombination chord);
  void unbind();

  State state() const { return m_state; }

 signals:
  void StateChanged();
  // The shortcut was pressed.
  void activated();

 private slots:
  void onResponse(uint response, const QVariantMap& results);
  void onActivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                   const QVariantMap& options);

 private:
  enum class Step { None, CreateSession, BindShortcuts };

  void registerApplication();
  void createSession();
  void bindShortcuts();
  // Calls a method of the portal whose answer comes as a Response on a new request object.
  void request(Step step, const QString& interface, const QString& method, QList<QVariant> arguments,
               QVariantMap options);
  void endRequest();
  void setState(State state);

  QDBusConnection m_bus;
  State m_state = State::Idle;
  QKeyCombination m_chord;
  Step m_step = Step::None;
  QString m_requestPath;  // the request object whose Response is awaited
  QString m_sessionPath;
  bool m_listening = false;  // connected to Activated
  int m_tokens = 0;          // makes each request and session token new
};
