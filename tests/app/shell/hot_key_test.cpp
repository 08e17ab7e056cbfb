#include "app/shell/hot_key.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <optional>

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

TEST(GlobalHotKeyTest, WithoutAnXServerNoGrabExists) {
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  TGlobalHotKey HotKey;
  EXPECT_EQ(HotKey.Status(), TGlobalHotKey::TStatus::NotRegistered);
  EXPECT_FALSE(HotKey.Register(3));
  EXPECT_EQ(HotKey.Status(), TGlobalHotKey::TStatus::NoX11);
  EXPECT_FALSE(HotKey.IsGrabbed());
  EXPECT_EQ(HotKey.Chord(), ShowCalcHotKey(3));
  HotKey.Unregister();
  EXPECT_EQ(HotKey.Status(), TGlobalHotKey::TStatus::NotRegistered);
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
