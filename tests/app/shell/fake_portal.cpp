// A stand-in for the desktop portal's global shortcuts on a private session bus, for the hot
// key's tests. It owns org.freedesktop.portal.Desktop, answers createSession and bindShortcuts
// as the real portal does (a request object path at once, the Response signal after it) and
// reports on its standard output:
//   ready                      the name is owned
//   register APPID             the program named itself
//   bind ID TRIGGER            a shortcut was bound with this preferred trigger
// Commands on its standard input, one a line:
//   activate ID                the shortcut ID of the last session is pressed
//   stray ID                   the shortcut ID of another session is pressed
// Options: --without-global-shortcuts (an older portal: the interface is unknown),
//          --decline (the user says no to the shortcuts).

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

namespace {

const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

void say(const QString& Line) {
  std::printf("%s\n", Line.toUtf8().constData());
  std::fflush(stdout);
}

class FakePortal : public QDBusVirtualObject {
 public:
  FakePortal(QDBusConnection bus, bool globalShortcuts, bool decline)
      : m_bus(bus), m_globalShortcuts(globalShortcuts), m_decline(decline) {}

  QString introspect(const QString&) const override { return QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    const QString interface = message.interface();
    const QString Member = message.member();
    if (interface == QStringLiteral("org.freedesktop.host.portal.Registry") &&
        Member == QStringLiteral("Register")) {
      say(QStringLiteral("register ") + message.arguments().value(0).toString());
      m_bus.send(message.createReply());
      return true;
    }
    if (interface == QStringLiteral("org.freedesktop.portal.Session") && Member == QStringLiteral("Close")) {
      m_bus.send(message.createReply());
      return true;
    }
    if (interface != ShortcutsInterface || !m_globalShortcuts) {
      m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                          QStringLiteral("No such interface")));
      return true;
    }
    if (Member == QStringLiteral("CreateSession")) {
      const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(0));
      m_session = PortalPath + QStringLiteral("/session/") + sender(message) + u'/' +
                  options.value(QStringLiteral("session_handle_token")).toString();
      answer(message, options, 0, {{QStringLiteral("session_handle"), m_session}});
      return true;
    }
    if (Member == QStringLiteral("BindShortcuts")) {
      const QList<QVariant> arguments = message.arguments();
      const QString session = qdbus_cast<QDBusObjectPath>(arguments.value(0)).path();
      const QDBusArgument shortcuts = arguments.value(1).value<QDBusArgument>();
      shortcuts.beginArray();
      while (!shortcuts.atEnd()) {
        QString Id;
        QVariantMap properties;
        shortcuts.beginStructure();
        shortcuts >> Id >> properties;
        shortcuts.endStructure();
        say(QStringLiteral("bind %1 %2%3")
                .arg(Id, properties.value(QStringLiteral("preferred_trigger")).toString(),
                     session == m_session ? QString() : QStringLiteral(" (unknown session)")));
      }
      shortcuts.endArray();
      answer(message, qdbus_cast<QVariantMap>(arguments.value(3)), m_decline ? 1 : 0, {});
      return true;
    }
    m_bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                        QStringLiteral("No such method")));
    return true;
  }

  void activate(const QString& Id, bool stray) {
    QDBusMessage signal =
        QDBusMessage::createSignal(PortalPath, ShortcutsInterface, QStringLiteral("Activated"));
    const QString session = stray ? PortalPath + QStringLiteral("/session/other/stray") : m_session;
    signal << QVariant::fromValue(QDBusObjectPath(session)) << Id << qulonglong(0) << QVariantMap();
    m_bus.send(signal);
  }

 private:
  static QString sender(const QDBusMessage& message) {
    QString name = message.service().mid(1);
    name.replace(u'.', u'_');
    return name;
  }

  // The request object's path at once, its Response after it, as the portal does.
  void answer(const QDBusMessage& call, const QVariantMap& options, uint response,
              const QVariantMap& results) {
    const QString request = PortalPath + QStringLiteral("/request/") + sender(call) + u'/' +
                            options.value(QStringLiteral("handle_token")).toString();
    m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QTimer::singleShot(0, [this, request, response, results] {
      QDBusMessage signal = QDBusMessage::createSignal(
          request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      signal << response << results;
      m_bus.send(signal);
    });
  }

  QDBusConnection m_bus;
  bool m_globalShortcuts;
  bool m_decline;
  QString m_session;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  QDBusConnection bus = QDBusConnection::sessionBus();
  FakePortal portal(bus, !arguments.contains(QStringLiteral("--without-global-shortcuts")),
                    arguments.contains(QStringLiteral("--decline")));
  if (!bus.registerVirtualObject(PortalPath, &portal, QDBusConnection::SubPath) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
    return 2;
  say(QStringLiteral("ready"));

  QSocketNotifier Input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&Input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (read <= 0) {
      app.quit();
      return;
    }
    pending.append(buffer, read);
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QList<QByteArray> words = pending.left(end).split(' ');
      pending.remove(0, end + 1);
      if (words.size() == 2) portal.activate(QString::fromUtf8(words[1]), words[0] == "stray");
    }
  });
  return app.exec();
}
