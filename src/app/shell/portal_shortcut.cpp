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

// One shortcut as bindShortcuts takes it: its id and its properties, a(sa{sv}).
struct ShortcutEntry {
  QString Id;
  QVariantMap properties;
};
using ShortcutEntries = QList<ShortcutEntry>;

QDBusArgument& operator<<(QDBusArgument& argument, const ShortcutEntry& entry) {
  argument.beginStructure();
  argument << entry.Id << entry.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ShortcutEntry& entry) {
  argument.beginStructure();
  argument >> entry.Id >> entry.properties;
  argument.endStructure();
  return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ShortcutEntry)

QString portalTrigger(QKeyCombination chord) {
  QStringList parts;
  const Qt::KeyboardModifiers modifiers = chord.keyboardModifiers();
  if (modifiers & Qt::ShiftModifier) parts << QStringLiteral("SHIFT");
  if (modifiers & Qt::ControlModifier) parts << QStringLiteral("CTRL");
  if (modifiers & Qt::AltModifier) parts << QStringLiteral("ALT");
  if (modifiers & Qt::MetaModifier) parts << QStringLiteral("LOGO");
  const Qt::Key key = chord.key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
    parts << QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
  else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    parts << QString(QChar(key)).toLower();  // the xkb key symbols of letters are lower case
  return parts.join(u'+');
}

namespace {

// The session bus, except on the platforms without a desktop (offscreen, minimal): a program
// drawn there, such as a test, must not bind shortcuts in the desktop of whoever runs it.
QDBusConnection desktopBus() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    return QDBusConnection(QStringLiteral("abacon-no-desktop"));
  return QDBusConnection::sessionBus();
}

}  // namespace

PortalShortcut::PortalShortcut(QObject* parent) : QObject(parent), m_bus(desktopBus()) {
  qDBusRegisterMetaType<ShortcutEntry>();
  qDBusRegisterMetaType<ShortcutEntries>();
}

PortalShortcut::~PortalShortcut() { unbind(); }

void PortalShortcut::bind(QKeyCombination chord) {
  unbind();
  m_chord = chord;
  if (!m_bus.isConnected()) {
    setState(State::Unavailable);
    return;
  }
  setState(State::Pending);
  registerApplication();
}

void PortalShortcut::unbind() {
  endRequest();
  if (m_listening) {
    m_bus.disconnect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"), this,
                     SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    m_listening = false;
  }
  if (!m_sessionPath.isEmpty()) {
    m_bus.send(QDBusMessage::createMethodCall(PortalService, m_sessionPath, SessionInterface,
                                              QStringLiteral("Close")));
    m_sessionPath.clear();
  }
  // Answers still on their way belong to the old request and are dropped.
  ++m_tokens;
  setState(State::Idle);
}

void PortalShortcut::setState(State state) {
  if (m_state == state) return;
  m_state = state;
  emit StateChanged();
}

void PortalShortcut::registerApplication() {
  // A program outside a sandbox tells the portal who it is, so that the desktop can name it
  // in its shortcut settings; portals older than this call answer with an error, which is no
  // reason to stop.
  QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, RegistryInterface,
                                                     QStringLiteral("Register"));
  QString appId = QGuiApplication::desktopFileName();
  if (appId.isEmpty()) appId = QStringLiteral("abacon");
  call << appId << QVariantMap();
  auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
  const int token = m_tokens;
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, token](QDBusPendingCallWatcher* done) {
    done->deleteLater();
    if (token == m_tokens) createSession();
  });
}

void PortalShortcut::createSession() {
  request(Step::CreateSession, ShortcutsInterface, QStringLiteral("CreateSession"), {},
          {{QStringLiteral("session_handle_token"), QStringLiteral("abacon_%1").arg(m_tokens)}});
}

void PortalShortcut::bindShortcuts() {
  const ShortcutEntries shortcuts{{shortcutId,
                                   {{QStringLiteral("description"), description},
                                    {QStringLiteral("preferred_trigger"), portalTrigger(m_chord)}}}};
  request(Step::BindShortcuts, ShortcutsInterface, QStringLiteral("BindShortcuts"),
          {QVariant::fromValue(QDBusObjectPath(m_sessionPath)), QVariant::fromValue(shortcuts), QString()},
          {});
}

void PortalShortcut::request(Step step, const QString& interface, const QString& method,
                             QList<QVariant> arguments, QVariantMap options) {
  // The request object's path follows from our name on the bus and the token, so its Response
  // is listened for before the call: a quick portal may answer before the call returns.
  const QString token = QStringLiteral("abacon_%1_%2").arg(m_tokens).arg(static_cast<int>(step));
  QString sender = m_bus.baseService().mid(1);
  sender.replace(u'.', u'_');
  endRequest();
  m_step = step;
  m_requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  m_bus.connect(PortalService, m_requestPath, RequestInterface, QStringLiteral("Response"), this,
                SLOT(onResponse(uint, QVariantMap)));

  options.insert(QStringLiteral("handle_token"), token);
  QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, interface, method);
  arguments << options;
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
  const int generation = m_tokens;
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, generation](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            if (generation != m_tokens || !done->isError()) return;
            // No portal on the bus, or one without global shortcuts: the desktop cannot do it.
            endRequest();
            setState(State::Unavailable);
          });
}

void PortalShortcut::endRequest() {
  if (!m_requestPath.isEmpty())
    m_bus.disconnect(PortalService, m_requestPath, RequestInterface, QStringLiteral("Response"), this,
                     SLOT(onResponse(uint, QVariantMap)));
  m_requestPath.clear();
  m_step = Step::None;
}

void PortalShortcut::onResponse(uint response, const QVariantMap& results) {
  const Step step = m_step;
  endRequest();
  if (response != ResponseSuccess) {
    setState(State::Declined);
    return;
  }
  if (step == Step::CreateSession) {
    // The handle is documented as a string; some portals send an object path.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    m_sessionPath =
        handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    if (m_sessionPath.isEmpty()) {
      setState(State::Unavailable);
      return;
    }
    m_listening = m_bus.connect(PortalService, PortalPath, ShortcutsInterface, QStringLiteral("Activated"),
                                this, SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bindShortcuts();
  } else if (step == Step::BindShortcuts) {
    setState(State::Bound);
  }
}

void PortalShortcut::onActivated(const QDBusObjectPath& session, const QString& shortcut,
                                 qulonglong timestamp, const QVariantMap& options) {
  Q_UNUSED(timestamp);
  Q_UNUSED(options);
  if (m_state == State::Bound && session.path() == m_sessionPath && shortcut == shortcutId) emit activated();
}
