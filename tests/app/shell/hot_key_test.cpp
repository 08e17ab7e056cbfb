#include "app/shell/hot_key.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <optional>

#include "app/dialogs/about_dlg.h"
#include "app/shell/portal_shortcut.h"
#include "app/shell/tray_icon.h"
#include "hot_key_helper.h"

namespace {

// Every wait on another process ends by then at the latest.
constexpr int StepTimeoutMs = 10000;

TEST(ShowCalcHotKeyTest, EachPreferenceValueNamesItsChord) {
  struct Case {
    const char* name;
    int showCalcKey;
    const char* text;
  };
  const Case cases[] = {
      {"0", 0, "Ctrl+Alt+M"},
      {"1", 1, "Ctrl+Alt+C"},
      {"2", 2, "Ctrl+F12"},
      {"3", 3, "Ctrl+Shift+F12"},
      {"below the list falls back to the first", -1, "Ctrl+Alt+M"},
      {"above the list falls back to the first", 4, "Ctrl+Alt+M"},
  };
  for (const Case& Case : cases) {
    SCOPED_TRACE(Case.name);
    EXPECT_EQ(showCalcHotKeyText(Case.showCalcKey), QString::fromLatin1(Case.text));
  }
}

// Reads lines from a process until one equals Wanted; false on another end or a time-out.
bool waitForLine(QProcess& process, const QByteArray& wanted, QByteArray& seen) {
  QElapsedTimer calendarClock;
  calendarClock.start();
  while (calendarClock.elapsed() < StepTimeoutMs) {
    while (process.canReadLine()) {
      const QByteArray Line = process.readLine().trimmed();
      seen += Line + ' ';
      if (Line == wanted) return true;
    }
    if (process.state() == QProcess::NotRunning) return false;
    process.waitForReadyRead(100);
  }
  return false;
}

// Runs a short command to its end; false when it fails or hangs.
bool runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess tool;
  tool.setProcessEnvironment(env);
  tool.start(program, arguments);
  if (!tool.waitForFinished(StepTimeoutMs)) {
    tool.kill();
    tool.waitForFinished(1000);
    return false;
  }
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// A private X server for one test, on the first free display number, gone with the object.
class Xvfb {
 public:
  ~Xvfb() {
    if (m_server.state() == QProcess::NotRunning) return;
    m_server.terminate();
    if (!m_server.waitForFinished(3000)) {
      m_server.kill();
      m_server.waitForFinished(3000);
    }
  }

  // The display name (":N"), or nothing when the server did not come up in time.
  std::optional<QString> start(const QString& program) {
    // With -displayfd the server picks a free number itself and writes it once it accepts clients.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("640x480x24")});
    QElapsedTimer calendarClock;
    calendarClock.start();
    while (calendarClock.elapsed() < StepTimeoutMs && m_server.state() != QProcess::NotRunning) {
      if (m_server.canReadLine()) {
        bool ok = false;
        const int Number = m_server.readLine().trimmed().toInt(&ok);
        if (ok) return QStringLiteral(":%1").arg(Number);
        return std::nullopt;
      }
      m_server.waitForReadyRead(100);
    }
    return std::nullopt;
  }

 private:
  QProcess m_server;
};

// The helper's process, never left running.
class HelperProcess : public QProcess {
 public:
  ~HelperProcess() override {
    if (state() == QProcess::NotRunning) return;
    kill();
    waitForFinished(3000);
  }
};

TEST(GlobalHotKeyX11Test, TheChordShowsAHiddenWindowUnderARealXServer) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString xDoTool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xvfb.isEmpty() || xDoTool.isEmpty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";

  Xvfb server;
  const std::optional<QString> display = server.start(xvfb);
  ASSERT_TRUE(display.has_value()) << "Xvfb did not start";

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), *display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));

  struct Case {
    const char* name;
    int showCalcKey;
    const char* keys;
    bool numLock;  // the chord must also work while Num Lock is on
  };
  const Case cases[] = {
      {"Ctrl+Alt+M", 0, "ctrl+alt+m", false},
      {"Ctrl+Alt+C with Num Lock on", 1, "ctrl+alt+c", true},
      {"Ctrl+F12", 2, "ctrl+F12", false},
      {"Shift+Ctrl+F12", 3, "shift+ctrl+F12", false},
  };
  for (const Case& Case : cases) {
    SCOPED_TRACE(Case.name);
    HelperProcess helper;
    helper.setProcessEnvironment(env);
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(HotKeyHelperArgument), QString::number(Case.showCalcKey)});
    QByteArray seen;
    ASSERT_TRUE(waitForLine(helper, "grabbed", seen)) << "helper said: " << seen.constData();

    const QStringList toggleNumLock = {QStringLiteral("key"), QStringLiteral("Num_Lock")};
    if (Case.numLock) {
      ASSERT_TRUE(runTool(xDoTool, toggleNumLock, env));
    }
    ASSERT_TRUE(runTool(xDoTool, {QStringLiteral("key"), QString::fromLatin1(Case.keys)}, env));
    if (Case.numLock) {
      ASSERT_TRUE(runTool(xDoTool, toggleNumLock, env));
    }

    EXPECT_TRUE(waitForLine(helper, "shown", seen)) << "helper said: " << seen.constData();
    EXPECT_TRUE(helper.waitForFinished(StepTimeoutMs));
    EXPECT_EQ(helper.exitCode(), 0);
  }
}

TEST(PortalTriggerTest, EachChordInTheShortcutsFormat) {
  struct Case {
    int showCalcKey;
    const char* trigger;
  };
  const Case cases[] = {{0, "CTRL+ALT+m"}, {1, "CTRL+ALT+c"}, {2, "CTRL+F12"}, {3, "SHIFT+CTRL+F12"}};
  for (const Case& Case : cases)
    EXPECT_EQ(portalTrigger(showCalcHotKey(Case.showCalcKey)), QString::fromLatin1(Case.trigger))
        << Case.showCalcKey;
}

// Runs the event loop until Done says so or the step's time is up.
bool waitFor(const std::function<bool()>& done) {
  QElapsedTimer calendarClock;
  calendarClock.start();
  while (!done() && calendarClock.elapsed() < StepTimeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The next line of a process's output while this program's events go on; empty at a time-out.
QString nextLine(QProcess& process) {
  QString Line;
  waitFor([&] {
    if (!process.canReadLine()) process.waitForReadyRead(10);
    if (!process.canReadLine()) return false;
    Line = QString::fromUtf8(process.readLine().trimmed());
    return true;
  });
  return Line;
}

// A session bus of the test's own, and a connection of this process to it, gone with the object.
class PrivateBus {
 public:
  PrivateBus() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) return;
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForReadyRead(StepTimeoutMs)) return;
    address = QString::fromUtf8(m_daemon.readLine().trimmed());
  }
  ~PrivateBus() {
    QDBusConnection::disconnectFromBus(connectionName);
    m_daemon.kill();
    m_daemon.waitForFinished(3000);
  }
  QDBusConnection connect() const { return QDBusConnection::connectToBus(address, connectionName); }

  QString address;
  static inline const QString connectionName = QStringLiteral("test-private-bus");

 private:
  QProcess m_daemon;
};

// The fake portal (tests/app/shell/fake_portal.cpp) on a private bus, never left running.
class FakePortal : public QProcess {
 public:
  bool start(const PrivateBus& bus, const QStringList& options = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    setProcessEnvironment(env);
    QProcess::start(QStringLiteral(ABACON_FAKE_PORTAL_PATH), options);
    return nextLine(*this) == QStringLiteral("ready");
  }
  ~FakePortal() override {
    if (state() == QProcess::NotRunning) return;
    kill();
    waitForFinished(3000);
  }
};

// Without an X server the key goes through the portal: it is bound with the chord of the
// preference as its preferred trigger, and the portal's Activated signal for this session and
// this shortcut (and no other) brings the hidden window up.
TEST(PortalHotKeyTest, BindsThePreferredTriggerAndActivationShowsTheWindow) {
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  PrivateBus bus;
  if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  FakePortal portal;
  ASSERT_TRUE(portal.start(bus));

  const char* triggers[] = {"CTRL+ALT+m", "CTRL+ALT+c", "CTRL+F12", "SHIFT+CTRL+F12"};
  for (int showCalcKey = 0; showCalcKey < 4; ++showCalcKey) {
    SCOPED_TRACE(triggers[showCalcKey]);
    QWidget window;
    GlobalHotKey hotKey;
    hotKey.portal().setBus(bus.connect());
    int shown = 0;
    QObject::connect(&hotKey, &GlobalHotKey::activated, &window, [&] {
      ++shown;
      bringWindowToFront(&window);
    });
    EXPECT_FALSE(hotKey.registerKey(showCalcKey)) << "the portal answers later";
    EXPECT_EQ(hotKey.status(), GlobalHotKey::Status::Pending);
    EXPECT_EQ(nextLine(portal), QStringLiteral("register abacon")) << "the program names itself first";
    EXPECT_EQ(nextLine(portal), QStringLiteral("bind show-calc ") + QLatin1String(triggers[showCalcKey]));
    ASSERT_TRUE(waitFor([&] { return hotKey.status() == GlobalHotKey::Status::Bound; }));
    EXPECT_EQ(hotKey.notice(), QString());

    portal.write("stray show-calc\nactivate other-shortcut\nactivate show-calc\n");
    EXPECT_TRUE(waitFor([&] { return window.isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1) << "only this session's own shortcut shows the window";
  }
}

// Where the key cannot work the program says so in one line, once, in the tray icon's hint
// and the about box; the calculator goes on without it.
TEST(PortalHotKeyTest, WithoutPortalOrX11TheKeyIsNamedInOneNotice) {
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  PrivateBus bus;
  if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  struct Case {
    const char* name;
    bool busThere;
    bool portalThere;
    QStringList portalOptions;
    GlobalHotKey::Status status;
    const char* says;
  };
  const Case cases[] = {
      {"no session bus", false, false, {}, GlobalHotKey::Status::Unavailable, "neither X11 key grabs"},
      {"a bus without a portal", true, false, {}, GlobalHotKey::Status::Unavailable, "neither X11 key grabs"},
      {"a portal without global shortcuts",
       true,
       true,
       {QStringLiteral("--without-global-shortcuts")},
       GlobalHotKey::Status::Unavailable,
       "neither X11 key grabs"},
      {"the user declines",
       true,
       true,
       {QStringLiteral("--decline")},
       GlobalHotKey::Status::Refused,
       "refused"},
  };
  for (const Case& Case : cases) {
    SCOPED_TRACE(Case.name);
    FakePortal portal;
    if (Case.portalThere) {
      ASSERT_TRUE(portal.start(bus, Case.portalOptions));
    }

    QWidget window;
    auto* hotKey = new GlobalHotKey(&window);
    hotKey->portal().setBus(Case.busThere
                                ? bus.connect()
                                : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                QStringLiteral("test-no-bus")));
    TrayIcon tray(&window);
    int changes = 0;
    QObject::connect(hotKey, &GlobalHotKey::statusChanged, &tray, [&] {
      ++changes;
      tray.setNotice(hotKey->notice());
    });
    hotKey->registerKey(1);
    ASSERT_TRUE(waitFor([&] { return hotKey->status() == Case.status; }));
    QCoreApplication::processEvents();

    const QString notice = hotKey->notice();
    EXPECT_TRUE(notice.contains(QLatin1String(Case.says))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Ctrl+Alt+C"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(u'\n'));
    EXPECT_LE(changes, 2) << "asked, then answered: the notice comes once";
    EXPECT_EQ(tray.toolTip(), TrayIcon::hint + u'\n' + notice);

    AboutForm about(&window);
    const auto* Line = about.findChild<QLabel*>(QStringLiteral("HotKeyLabel"));
    ASSERT_NE(Line, nullptr);
    EXPECT_EQ(Line->text(), notice);
    EXPECT_GE(about.width(), Line->width()) << "the box grows to the line";
    QDBusConnection::disconnectFromBus(QStringLiteral("test-no-bus"));
  }
}

TEST(PortalHotKeyTest, AWorkingKeyAddsNoLineToTheAboutBox) {
  QWidget window;
  AboutForm about(&window);
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("HotKeyLabel")), nullptr);
}

}  // namespace

int hotKeyHelperMain(int argc, char** argv, int showCalcKey) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Hot key helper"));
  window.resize(240, 120);
  // Make the native window without showing it, as a window hidden in the tray has one.
  window.winId();

  auto say = [](const char* Line) {
    std::printf("%s\n", Line);
    std::fflush(stdout);
  };

  GlobalHotKey hotKey;
  QObject::connect(&hotKey, &GlobalHotKey::activated, &window, [&window] { bringWindowToFront(&window); });
  if (!hotKey.registerKey(showCalcKey)) {
    say("nograb");
    return 2;
  }
  say("grabbed");

  // The window counts as shown once the X server has mapped it and asked for its contents.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &app, [&] {
    if (window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed()) {
      say("shown");
      app.exit(0);
    }
  });
  poll.start(20);
  QTimer::singleShot(StepTimeoutMs, &app, [&app] { app.exit(3); });
  return app.exec();
}
