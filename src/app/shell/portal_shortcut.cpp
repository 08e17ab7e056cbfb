#include "portal_shortcut.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QMetaType>
#include <QStringList>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString RegistryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");

// The Response codes of a request: 0 done, 1 cancelled by the user, 2 ended otherwise.
constexpr uint ResponseSuccess = 0;

// One shortcut as BindShortcuts takes it: its id and its properties, a(sa{sv}).
struct TShortcutEntry {
  QString Id;
  QVariantMap Properties;
};
using TShortcutEntries = QList<TShortcutEntry>;

QDBusArgument& operator<<(QDBusArgument& Argument, const TShortcutEntry& Entry) {
  Argument.beginStructure();
  Argument << Entry.Id << Entry.Properties;
  Argument.endStructure();
  return Argument;
}

const QDBusArgument& operator>>(const QDBusArgument& Argument, TShortcutEntry& Entry) {
  Argument.beginStructure();
  Argument >> Entry.Id >> Entry.Properties;
  Argument.endStructure();
  return Argument;
}

}  // namespace

Q_DECLARE_METATYPE(TShortcutEntry)

QString PortalTrigger(QKeyCombination Chord) {
  QStringList Parts;
  const Qt::KeyboardModifiers Modifiers = Chord.keyboardModifiers();
  if (Modifiers & Qt::ShiftModifier) Parts << QStringLiteral("SHIFT");
  if (Modifiers & Qt::ControlModifier) Parts << QStringLiteral("CTRL");
  if (Modifiers & Qt::AltModifier) Parts << QStringLiteral("ALT");
  if (Modifiers & Qt::MetaModifier) Parts << QStringLiteral("LOGO");
  const Qt::Key Key = Chord.key();
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F35)
    Parts << QStringLiteral("F%1").arg(Key - Qt::Key_F1 + 1);
  else if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9))
    Parts << QString(QChar(Key)).toLower();  // the xkb key symbols of letters are lower case
  return Parts.join(u'+');
}

namespace {

// The session bus, except on the platforms without a desktop (offscreen, minimal): a program
// drawn there, such as a test, must not bind shortcuts in the desktop of whoever runs it.
QDBusConnection DesktopBus() {
  const QString Platform = QGuiApplication::platformName();
  if (Platform == QLatin1String("offscreen") || Platform == QLatin1String("minimal"))
    return QDBusConnection(QStringLiteral("abacon-no-desktop"));
  return QDBusConnection::sessionBus();
}

}  // namespace

TPortalShortcut::TPortalShortcut(QObject* Parent) : QObject(Parent), FBus(DesktopBus()) {
  qDBusRegisterMetaType<TShortcutEntry>();
  qDBusRegisterMetaType<TShortcutEntries>();
}

TPortalShortcut::~TPortalShortcut() { Unbind(); }

void TPortalShortcut::Bind(QKeyCombination Chord) {
  Unbind();
  FChord = Chord;
  if (!FBus.isConnected()) {
    SetState(TState::Unavailable);
    return;
  }
  SetState(TState::Pending);
  RegisterApplication();
}

void TPortalShortcut::Unbind() {
  EndRequest();
  if (FListening) {
    FBus.disconnect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"), this,
                    SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    FListening = false;
  }
  if (!FSessionPath.isEmpty()) {
    FBus.send(QDBusMessage::createMethodCall(PortalService, FSessionPath, SessionInterface,
                                             QStringLiteral("Close")));
    FSessionPath.clear();
  }
  // Answers still on their way belong to the old request and are dropped.
  ++FTokens;
  SetState(TState::Idle);
}

void TPortalShortcut::SetState(TState State) {
  if (FState == State) return;
  FState = State;
  emit StateChanged();
}

void TPortalShortcut::RegisterApplication() {
  // A program outside a sandbox tells the portal who it is, so that the desktop can name it
  // in its shortcut settings; portals older than this call answer with an error, which is no
  // reason to stop.
  QDBusMessage Call = QDBusMessage::createMethodCall(PortalService, PortalPath, RegistryInterface,
                                                     QStringLiteral("Register"));
  QString AppId = QGuiApplication::desktopFileName();
  if (AppId.isEmpty()) AppId = QStringLiteral("abacon");
  Call << AppId << QVariantMap();
  auto* Watcher = new QDBusPendingCallWatcher(FBus.asyncCall(Call), this);
  const int Token = FTokens;
  connect(Watcher, &QDBusPendingCallWatcher::finished, this, [this, Token](QDBusPendingCallWatcher* Done) {
    Done->deleteLater();
    if (Token == FTokens) CreateSession();
  });
}

void TPortalShortcut::CreateSession() {
  Request(TStep::CreateSession, ShortcutsInterface, QStringLiteral("CreateSession"), {},
          {{QStringLiteral("session_handle_token"), QStringLiteral("abacon_%1").arg(FTokens)}});
}

void TPortalShortcut::BindShortcuts() {
  const TShortcutEntries Shortcuts{{ShortcutId,
                                    {{QStringLiteral("description"), Description},
                                     {QStringLiteral("preferred_trigger"), PortalTrigger(FChord)}}}};
  Request(TStep::BindShortcuts, ShortcutsInterface, QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(FSessionPath)), QVariant::fromValue(Shortcuts), QString()},
          {});
}

void TPortalShortcut::Request(TStep Step, const QString& Interface, const QString& Method,
                              QList<QVariant> Arguments, QVariantMap Options) {
  // The request object's path follows from our name on the bus and the token, so its Response
  // is listened for before the call: a quick portal may answer before the call returns.
  const QString Token = QStringLiteral("abacon_%1_%2").arg(FTokens).arg(static_cast<int>(Step));
  QString Sender = FBus.baseService().mid(1);
  Sender.replace(u'.', u'_');
  EndRequest();
  FStep = Step;
  FRequestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(Sender, Token);
  FBus.connect(PortalService, FRequestPath, RequestInterface, QStringLiteral("Response"), this,
               SLOT(OnResponse(uint, QVariantMap)));

  Options.insert(QStringLiteral("handle_token"), Token);
  QDBusMessage Call = QDBusMessage::createMethodCall(PortalService, PortalPath, Interface, Method);
  Arguments << Options;
  Call.setArguments(Arguments);
  auto* Watcher = new QDBusPendingCallWatcher(FBus.asyncCall(Call), this);
  const int Generation = FTokens;
  connect(Watcher, &QDBusPendingCallWatcher::finished, this,
          [this, Generation](QDBusPendingCallWatcher* Done) {
            Done->deleteLater();
            if (Generation != FTokens || !Done->isError()) return;
            // No portal on the bus, or one without global shortcuts: the desktop cannot do it.
            EndRequest();
            SetState(TState::Unavailable);
          });
}

void TPortalShortcut::EndRequest() {
  if (!FRequestPath.isEmpty())
    FBus.disconnect(PortalService, FRequestPath, RequestInterface, QStringLiteral("Response"), this,
                    SLOT(OnResponse(uint, QVariantMap)));
  FRequestPath.clear();
  FStep = TStep::None;
}

void TPortalShortcut::OnResponse(uint Response, const QVariantMap& Results) {
  const TStep Step = FStep;
  EndRequest();
  if (Response != ResponseSuccess) {
    SetState(TState::Declined);
    return;
  }
  if (Step == TStep::CreateSession) {
    // The handle is documented as a string; some portals send an object path.
    const QVariant Handle = Results.value(QStringLiteral("session_handle"));
    FSessionPath =
        Handle.canConvert<QDBusObjectPath>() ? Handle.value<QDBusObjectPath>().path() : Handle.toString();
    if (FSessionPath.isEmpty()) {
      SetState(TState::Unavailable);
      return;
    }
    FListening = FBus.connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"),
                              this, SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    BindShortcuts();
  } else if (Step == TStep::BindShortcuts) {
    SetState(TState::Bound);
  }
}

void TPortalShortcut::OnActivated(const QDBusObjectPath& Session, const QString& Shortcut,
                                  qulonglong Timestamp, const QVariantMap& Options) {
  Q_UNUSED(Timestamp);
  Q_UNUSED(Options);
  if (FState == TState::Bound && Session.path() == FSessionPath && Shortcut == ShortcutId) emit Activated();
}
