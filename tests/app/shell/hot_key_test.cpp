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
  struct TCase {
    const char* Name;
    int ShowCalcKey;
    const char* Text;
  };
  const TCase Cases[] = {
      {"0", 0, "Ctrl+Alt+M"},
      {"1", 1, "Ctrl+Alt+C"},
      {"2", 2, "Ctrl+F12"},
      {"3", 3, "Ctrl+Shift+F12"},
      {"below the list falls back to the first", -1, "Ctrl+Alt+M"},
      {"above the list falls back to the first", 4, "Ctrl+Alt+M"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(ShowCalcHotKeyText(Case.ShowCalcKey), QString::fromLatin1(Case.Text));
  }
}

// Reads lines from a process until one equals Wanted; false on another end or a time-out.
bool WaitForLine(QProcess& Process, const QByteArray& Wanted, QByteArray& Seen) {
  QElapsedTimer Clock;
  Clock.start();
  while (Clock.elapsed() < StepTimeoutMs) {
    while (Process.canReadLine()) {
      const QByteArray Line = Process.readLine().trimmed();
      Seen += Line + ' ';
      if (Line == Wanted) return true;
    }
    if (Process.state() == QProcess::NotRunning) return false;
    Process.waitForReadyRead(100);
  }
  return false;
}

// Runs a short command to its end; false when it fails or hangs.
bool RunTool(const QString& Program, const QStringList& Arguments, const QProcessEnvironment& Env) {
  QProcess Tool;
  Tool.setProcessEnvironment(Env);
  Tool.start(Program, Arguments);
  if (!Tool.waitForFinished(StepTimeoutMs)) {
    Tool.kill();
    Tool.waitForFinished(1000);
    return false;
  }
  return Tool.exitStatus() == QProcess::NormalExit && Tool.exitCode() == 0;
}

// A private X server for one test, on the first free display number, gone with the object.
class TXvfb {
 public:
  ~TXvfb() {
    if (FServer.state() == QProcess::NotRunning) return;
    FServer.terminate();
    if (!FServer.waitForFinished(3000)) {
      FServer.kill();
      FServer.waitForFinished(3000);
    }
  }

  // The display name (":N"), or nothing when the server did not come up in time.
  std::optional<QString> Start(const QString& Program) {
    // With -displayfd the server picks a free number itself and writes it once it accepts clients.
    FServer.setProcessChannelMode(QProcess::SeparateChannels);
    FServer.setStandardErrorFile(QProcess::nullDevice());
    FServer.start(Program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("640x480x24")});
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < StepTimeoutMs && FServer.state() != QProcess::NotRunning) {
      if (FServer.canReadLine()) {
        bool Ok = false;
        const int Number = FServer.readLine().trimmed().toInt(&Ok);
        if (Ok) return QStringLiteral(":%1").arg(Number);
        return std::nullopt;
      }
      FServer.waitForReadyRead(100);
    }
    return std::nullopt;
  }

 private:
  QProcess FServer;
};

// The helper's process, never left running.
class THelperProcess : public QProcess {
 public:
  ~THelperProcess() override {
    if (state() == QProcess::NotRunning) return;
    kill();
    waitForFinished(3000);
  }
};

TEST(GlobalHotKeyX11Test, TheChordShowsAHiddenWindowUnderARealXServer) {
  const QString Xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString XDoTool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (Xvfb.isEmpty() || XDoTool.isEmpty()) GTEST_SKIP() << "Xvfb or xdotool is not installed";

  TXvfb Server;
  const std::optional<QString> Display = Server.Start(Xvfb);
  ASSERT_TRUE(Display.has_value()) << "Xvfb did not start";

  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert(QStringLiteral("DISPLAY"), *Display);
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  Env.remove(QStringLiteral("WAYLAND_DISPLAY"));

  struct TCase {
    const char* Name;
    int ShowCalcKey;
    const char* Keys;
    bool NumLock;  // the chord must also work while Num Lock is on
  };
  const TCase Cases[] = {
      {"Ctrl+Alt+M", 0, "ctrl+alt+m", false},
      {"Ctrl+Alt+C with Num Lock on", 1, "ctrl+alt+c", true},
      {"Ctrl+F12", 2, "ctrl+F12", false},
      {"Shift+Ctrl+F12", 3, "shift+ctrl+F12", false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    THelperProcess Helper;
    Helper.setProcessEnvironment(Env);
    Helper.setStandardErrorFile(QProcess::nullDevice());
    Helper.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(HotKeyHelperArgument), QString::number(Case.ShowCalcKey)});
    QByteArray Seen;
    ASSERT_TRUE(WaitForLine(Helper, "grabbed", Seen)) << "helper said: " << Seen.constData();

    const QStringList ToggleNumLock = {QStringLiteral("key"), QStringLiteral("Num_Lock")};
    if (Case.NumLock) {
      ASSERT_TRUE(RunTool(XDoTool, ToggleNumLock, Env));
    }
    ASSERT_TRUE(RunTool(XDoTool, {QStringLiteral("key"), QString::fromLatin1(Case.Keys)}, Env));
    if (Case.NumLock) {
      ASSERT_TRUE(RunTool(XDoTool, ToggleNumLock, Env));
    }

    EXPECT_TRUE(WaitForLine(Helper, "shown", Seen)) << "helper said: " << Seen.constData();
    EXPECT_TRUE(Helper.waitForFinished(StepTimeoutMs));
    EXPECT_EQ(Helper.exitCode(), 0);
  }
}

TEST(PortalTriggerTest, EachChordInTheShortcutsFormat) {
  struct TCase {
    int ShowCalcKey;
    const char* Trigger;
  };
  const TCase Cases[] = {{0, "CTRL+ALT+m"}, {1, "CTRL+ALT+c"}, {2, "CTRL+F12"}, {3, "SHIFT+CTRL+F12"}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(PortalTrigger(ShowCalcHotKey(Case.ShowCalcKey)), QString::fromLatin1(Case.Trigger))
        << Case.ShowCalcKey;
}

// Runs the event loop until Done says so or the step's time is up.
bool WaitFor(const std::function<bool()>& Done) {
  QElapsedTimer Clock;
  Clock.start();
  while (!Done() && Clock.elapsed() < StepTimeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return Done();
}

// The next line of a process's output while this program's events go on; empty at a time-out.
QString NextLine(QProcess& Process) {
  QString Line;
  WaitFor([&] {
    if (!Process.canReadLine()) Process.waitForReadyRead(10);
    if (!Process.canReadLine()) return false;
    Line = QString::fromUtf8(Process.readLine().trimmed());
    return true;
  });
  return Line;
}

// A session bus of the test's own, and a connection of this process to it, gone with the object.
class TPrivateBus {
 public:
  TPrivateBus() {
    const QString Daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (Daemon.isEmpty()) return;
    FDaemon.setStandardErrorFile(QProcess::nullDevice());
    FDaemon.start(Daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
    if (!FDaemon.waitForReadyRead(StepTimeoutMs)) return;
    Address = QString::fromUtf8(FDaemon.readLine().trimmed());
  }
  ~TPrivateBus() {
    QDBusConnection::disconnectFromBus(ConnectionName);
    FDaemon.kill();
    FDaemon.waitForFinished(3000);
  }
  QDBusConnection Connect() const { return QDBusConnection::connectToBus(Address, ConnectionName); }

  QString Address;
  static inline const QString ConnectionName = QStringLiteral("test-private-bus");

 private:
  QProcess FDaemon;
};

// The fake portal (tests/app/shell/fake_portal.cpp) on a private bus, never left running.
class TFakePortal : public QProcess {
 public:
  bool Start(const TPrivateBus& Bus, const QStringList& Options = {}) {
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), Bus.Address);
    setProcessEnvironment(Env);
    start(QStringLiteral(ABACON_FAKE_PORTAL_PATH), Options);
    return NextLine(*this) == QStringLiteral("ready");
  }
  ~TFakePortal() override {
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
  TPrivateBus Bus;
  if (Bus.Address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  TFakePortal Portal;
  ASSERT_TRUE(Portal.Start(Bus));

  const char* Triggers[] = {"CTRL+ALT+m", "CTRL+ALT+c", "CTRL+F12", "SHIFT+CTRL+F12"};
  for (int ShowCalcKey = 0; ShowCalcKey < 4; ++ShowCalcKey) {
    SCOPED_TRACE(Triggers[ShowCalcKey]);
    QWidget Window;
    TGlobalHotKey HotKey;
    HotKey.Portal().SetBus(Bus.Connect());
    int Shown = 0;
    QObject::connect(&HotKey, &TGlobalHotKey::Activated, &Window, [&] {
      ++Shown;
      BringWindowToFront(&Window);
    });
    EXPECT_FALSE(HotKey.Register(ShowCalcKey)) << "the portal answers later";
    EXPECT_EQ(HotKey.Status(), TGlobalHotKey::TStatus::Pending);
    EXPECT_EQ(NextLine(Portal), QStringLiteral("register abacon")) << "the program names itself first";
    EXPECT_EQ(NextLine(Portal), QStringLiteral("bind show-calc ") + QLatin1String(Triggers[ShowCalcKey]));
    ASSERT_TRUE(WaitFor([&] { return HotKey.Status() == TGlobalHotKey::TStatus::Bound; }));
    EXPECT_EQ(HotKey.Notice(), QString());

    Portal.write("stray show-calc\nactivate other-shortcut\nactivate show-calc\n");
    EXPECT_TRUE(WaitFor([&] { return Window.isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown, 1) << "only this session's own shortcut shows the window";
  }
}

// Where the key cannot work the program says so in one line, once, in the tray icon's hint
// and the about box; the calculator goes on without it.
TEST(PortalHotKeyTest, WithoutPortalOrX11TheKeyIsNamedInOneNotice) {
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  TPrivateBus Bus;
  if (Bus.Address.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
  struct TCase {
    const char* Name;
    bool BusThere;
    bool PortalThere;
    QStringList PortalOptions;
    TGlobalHotKey::TStatus Status;
    const char* Says;
  };
  const TCase Cases[] = {
      {"no session bus", false, false, {}, TGlobalHotKey::TStatus::Unavailable, "neither X11 key grabs"},
      {"a bus without a portal",
       true,
       false,
       {},
       TGlobalHotKey::TStatus::Unavailable,
       "neither X11 key grabs"},
      {"a portal without global shortcuts",
       true,
       true,
       {QStringLiteral("--without-global-shortcuts")},
       TGlobalHotKey::TStatus::Unavailable,
       "neither X11 key grabs"},
      {"the user declines",
       true,
       true,
       {QStringLiteral("--decline")},
       TGlobalHotKey::TStatus::Refused,
       "refused"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TFakePortal Portal;
    if (Case.PortalThere) {
      ASSERT_TRUE(Portal.Start(Bus, Case.PortalOptions));
    }

    QWidget Window;
    auto* HotKey = new TGlobalHotKey(&Window);
    HotKey->Portal().SetBus(Case.BusThere
                                ? Bus.Connect()
                                : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                QStringLiteral("test-no-bus")));
    TTrayIcon Tray(&Window);
    int Changes = 0;
    QObject::connect(HotKey, &TGlobalHotKey::StatusChanged, &Tray, [&] {
      ++Changes;
      Tray.SetNotice(HotKey->Notice());
    });
    HotKey->Register(1);
    ASSERT_TRUE(WaitFor([&] { return HotKey->Status() == Case.Status; }));
    QCoreApplication::processEvents();

    const QString Notice = HotKey->Notice();
    EXPECT_TRUE(Notice.contains(QLatin1String(Case.Says))) << Notice.toStdString();
    EXPECT_TRUE(Notice.contains(QStringLiteral("Ctrl+Alt+C"))) << Notice.toStdString();
    EXPECT_FALSE(Notice.contains(u'\n'));
    EXPECT_LE(Changes, 2) << "asked, then answered: the notice comes once";
    EXPECT_EQ(Tray.ToolTip(), TTrayIcon::Hint + u'\n' + Notice);

    TAboutForm About(&Window);
    const auto* Line = About.findChild<QLabel*>(QStringLiteral("HotKeyLabel"));
    ASSERT_NE(Line, nullptr);
    EXPECT_EQ(Line->text(), Notice);
    EXPECT_GE(About.width(), Line->width()) << "the box grows to the line";
    QDBusConnection::disconnectFromBus(QStringLiteral("test-no-bus"));
  }
}

TEST(PortalHotKeyTest, AWorkingKeyAddsNoLineToTheAboutBox) {
  QWidget Window;
  TAboutForm About(&Window);
  EXPECT_EQ(About.findChild<QLabel*>(QStringLiteral("HotKeyLabel")), nullptr);
}

}  // namespace

int HotKeyHelperMain(int argc, char** argv, int ShowCalcKey) {
  QApplication App(argc, argv);
  QWidget Window;
  Window.setWindowTitle(QStringLiteral("Hot key helper"));
  Window.resize(240, 120);
  // Make the native window without showing it, as a window hidden in the tray has one.
  Window.winId();

  auto Say = [](const char* Line) {
    std::printf("%s\n", Line);
    std::fflush(stdout);
  };

  TGlobalHotKey HotKey;
  QObject::connect(&HotKey, &TGlobalHotKey::Activated, &Window, [&Window] { BringWindowToFront(&Window); });
  if (!HotKey.Register(ShowCalcKey)) {
    Say("nograb");
    return 2;
  }
  Say("grabbed");

  // The window counts as shown once the X server has mapped it and asked for its contents.
  QTimer Poll;
  QObject::connect(&Poll, &QTimer::timeout, &App, [&] {
    if (Window.isVisible() && Window.windowHandle() && Window.windowHandle()->isExposed()) {
      Say("shown");
      App.exit(0);
    }
  });
  Poll.start(20);
  QTimer::singleShot(StepTimeoutMs, &App, [&App] { App.exit(3); });
  return App.exec();
}
