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
QString PortalTrigger(QKeyCombination Chord);

// One shortcut bound through the desktop portal's GlobalShortcuts interface, for Wayland
// desktops where no program may grab keys itself (KDE Plasma 6, GNOME 48 and later). The
// portal may ask the user first and may give the shortcut another trigger than the one
// preferred; the desktop's own settings then own it.
//
// The exchange: CreateSession, then BindShortcuts on the session with the one shortcut
// "show-calc", each answered by a Response signal on its request object; afterwards the
// portal's Activated signal names the session and the shortcut each time it is pressed.
class TPortalShortcut : public QObject {
  Q_OBJECT

 public:
  enum class TState {
    Idle,         // nothing asked for, or Unbind was called
    Pending,      // waiting for the portal (or for the user, where the portal asks)
    Bound,        // the shortcut reaches Activated
    Unavailable,  // no session bus, no portal, or a portal without global shortcuts
    Declined,     // the portal (or the user) said no
  };

  static inline const QString ShortcutId = QStringLiteral("show-calc");
  static inline const QString Description = QStringLiteral("Show the Abacon Pro calculator");

  // Speaks to the portal over the session bus (none on the offscreen platform) unless SetBus
  // gives another.
  explicit TPortalShortcut(QObject* Parent = nullptr);
  ~TPortalShortcut() override;

  void SetBus(const QDBusConnection& Bus) { FBus = Bus; }

  // Asks for the shortcut with Chord as its preferred trigger, dropping an earlier session.
  // The answer comes later through StateChanged.
  void Bind(QKeyCombination Chord);
  void Unbind();

  TState State() const { return FState; }

 signals:
  void StateChanged();
  // The shortcut was pressed.
  void Activated();

 private slots:
  void OnResponse(uint Response, const QVariantMap& Results);
  void OnActivated(const QDBusObjectPath& Session, const QString& Shortcut, qulonglong Timestamp,
                   const QVariantMap& Options);

 private:
  enum class TStep { None, CreateSession, BindShortcuts };

  void RegisterApplication();
  void CreateSession();
  void BindShortcuts();
  // Calls a method of the portal whose answer comes as a Response on a new request object.
  void Request(TStep Step, const QString& Interface, const QString& Method, QList<QVariant> Arguments,
               QVariantMap Options);
  void EndRequest();
  void SetState(TState State);

  QDBusConnection FBus;
  TState FState = TState::Idle;
  QKeyCombination FChord;
  TStep FStep = TStep::None;
  QString FRequestPath;  // the request object whose Response is awaited
  QString FSessionPath;
  bool FListening = false;  // connected to Activated
  int FTokens = 0;          // makes each request and session token new
};
