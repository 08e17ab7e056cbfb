// A stand-in for the desktop portal's global shortcuts on a private session bus, for the hot
// key's tests. It owns org.freedesktop.portal.Desktop, answers CreateSession and BindShortcuts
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

void Say(const QString& Line) {
  std::printf("%s\n", Line.toUtf8().constData());
  std::fflush(stdout);
}

class TFakePortal : public QDBusVirtualObject {
 public:
  TFakePortal(QDBusConnection Bus, bool GlobalShortcuts, bool Decline)
      : FBus(Bus), FGlobalShortcuts(GlobalShortcuts), FDecline(Decline) {}

  QString introspect(const QString&) const override { return QString(); }

  bool handleMessage(const QDBusMessage& Message, const QDBusConnection&) override {
    const QString Interface = Message.interface();
    const QString Member = Message.member();
    if (Interface == QStringLiteral("org.freedesktop.host.portal.Registry") &&
        Member == QStringLiteral("Register")) {
      Say(QStringLiteral("register ") + Message.arguments().value(0).toString());
      FBus.send(Message.createReply());
      return true;
    }
    if (Interface == QStringLiteral("org.freedesktop.portal.Session") && Member == QStringLiteral("Close")) {
      FBus.send(Message.createReply());
      return true;
    }
    if (Interface != ShortcutsInterface || !FGlobalShortcuts) {
      FBus.send(Message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                         QStringLiteral("No such interface")));
      return true;
    }
    if (Member == QStringLiteral("CreateSession")) {
      const QVariantMap Options = qdbus_cast<QVariantMap>(Message.arguments().value(0));
      FSession = PortalPath + QStringLiteral("/session/") + Sender(Message) + u'/' +
                 Options.value(QStringLiteral("session_handle_token")).toString();
      Answer(Message, Options, 0, {{QStringLiteral("session_handle"), FSession}});
      return true;
    }
    if (Member == QStringLiteral("BindShortcuts")) {
      const QList<QVariant> Arguments = Message.arguments();
      const QString Session = qdbus_cast<QDBusObjectPath>(Arguments.value(0)).path();
      const QDBusArgument Shortcuts = Arguments.value(1).value<QDBusArgument>();
      Shortcuts.beginArray();
      while (!Shortcuts.atEnd()) {
        QString Id;
        QVariantMap Properties;
        Shortcuts.beginStructure();
        Shortcuts >> Id >> Properties;
        Shortcuts.endStructure();
        Say(QStringLiteral("bind %1 %2%3")
                .arg(Id, Properties.value(QStringLiteral("preferred_trigger")).toString(),
                     Session == FSession ? QString() : QStringLiteral(" (unknown session)")));
      }
      Shortcuts.endArray();
      Answer(Message, qdbus_cast<QVariantMap>(Arguments.value(3)), FDecline ? 1 : 0, {});
      return true;
    }
    FBus.send(Message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                       QStringLiteral("No such method")));
    return true;
  }

  void Activate(const QString& Id, bool Stray) {
    QDBusMessage Signal =
        QDBusMessage::createSignal(PortalPath, ShortcutsInterface, QStringLiteral("Activated"));
    const QString Session = Stray ? PortalPath + QStringLiteral("/session/other/stray") : FSession;
    Signal << QVariant::fromValue(QDBusObjectPath(Session)) << Id << qulonglong(0) << QVariantMap();
    FBus.send(Signal);
  }

 private:
  static QString Sender(const QDBusMessage& Message) {
    QString Name = Message.service().mid(1);
    Name.replace(u'.', u'_');
    return Name;
  }

  // The request object's path at once, its Response after it, as the portal does.
  void Answer(const QDBusMessage& Call, const QVariantMap& Options, uint Response,
              const QVariantMap& Results) {
    const QString Request = PortalPath + QStringLiteral("/request/") + Sender(Call) + u'/' +
                            Options.value(QStringLiteral("handle_token")).toString();
    FBus.send(Call.createReply(QVariant::fromValue(QDBusObjectPath(Request))));
    QTimer::singleShot(0, [this, Request, Response, Results] {
      QDBusMessage Signal = QDBusMessage::createSignal(
          Request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      Signal << Response << Results;
      FBus.send(Signal);
    });
  }

  QDBusConnection FBus;
  bool FGlobalShortcuts;
  bool FDecline;
  QString FSession;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication App(argc, argv);
  const QStringList Arguments = App.arguments();
  QDBusConnection Bus = QDBusConnection::sessionBus();
  TFakePortal Portal(Bus, !Arguments.contains(QStringLiteral("--without-global-shortcuts")),
                     Arguments.contains(QStringLiteral("--decline")));
  if (!Bus.registerVirtualObject(PortalPath, &Portal, QDBusConnection::SubPath) ||
      !Bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
    return 2;
  Say(QStringLiteral("ready"));

  QSocketNotifier Input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray Pending;
  QObject::connect(&Input, &QSocketNotifier::activated, [&] {
    char Buffer[256];
    const ssize_t Read = ::read(STDIN_FILENO, Buffer, sizeof Buffer);
    if (Read <= 0) {
      App.quit();
      return;
    }
    Pending.append(Buffer, Read);
    for (qsizetype End = Pending.indexOf('\n'); End >= 0; End = Pending.indexOf('\n')) {
      const QList<QByteArray> Words = Pending.left(End).split(' ');
      Pending.remove(0, End + 1);
      if (Words.size() == 2) Portal.Activate(QString::fromUtf8(Words[1]), Words[0] == "stray");
    }
  });
  return App.exec();
}
