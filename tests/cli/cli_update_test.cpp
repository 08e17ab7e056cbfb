#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "abacon_version.h"
#include "loopback_servers.h"
#include "test_support.h"

namespace {

struct UpdateRun {
  int Exit = -1;
  QString Out;
  QString Err;
};

// The servers of these tests run on this process's event loop.
class CliUpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    static int Argc = 1;
    static char Name[] = "test_cli";
    static char* Argv[] = {Name, nullptr};
    static QCoreApplication App(Argc, Argv);
  }
};

// Runs "abacon-cli update-check" while this process serves the web site, so the wait spins the
// event loop. The data folder is ConfigHome; no proxy of the machine is asked.
UpdateRun RunUpdateCheck(const QStringList& Arguments, const QString& ConfigHome) {
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigHome);
  for (const char* Proxy :
       {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
    Environment.remove(QString::fromLatin1(Proxy));
  QProcess Process;
  Process.setProcessEnvironment(Environment);
  Process.start(QStringLiteral(ABACON_CLI_PATH), QStringList{"update-check"} + Arguments);
  EXPECT_TRUE(Process.waitForStarted());
  while (Process.state() != QProcess::NotRunning)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return {Process.exitCode(), QString::fromUtf8(Process.readAllStandardOutput()),
          QString::fromUtf8(Process.readAllStandardError())};
}

TEST_F(CliUpdateCheck, ReportsTheVerdictAndKeepsTheFile) {
  QTemporaryDir Home;
  TTestWebServer Server(false, {200, "Abacon Pro v99\n"});
  ASSERT_TRUE(Server.Listening());
  const UpdateRun R = RunUpdateCheck({"--url", Server.Url().toString()}, Home.path());
  EXPECT_EQ(R.Exit, 0) << R.Err.toStdString();
  EXPECT_EQ(R.Out, "current: Abacon Pro v" ABACON_VERSION
                   "\nwebsite: Abacon Pro v99\nverdict: A different version is on the Website.\n");
  EXPECT_EQ(testsupport::ReadFile(Home.filePath("AbaconPro/abaconprover.txt")), "Abacon Pro v99\n");
}

TEST_F(CliUpdateCheck, CheckThatCouldNotBeMadeIsStatusOne) {
  QTemporaryDir Home;
  TTestWebServer Server(false, {404, ""});
  const UpdateRun R = RunUpdateCheck({"--url", Server.Url().toString()}, Home.path());
  EXPECT_EQ(R.Exit, 1);
  EXPECT_TRUE(R.Out.endsWith("verdict: Website Info not found.\n")) << R.Out.toStdString();
  EXPECT_TRUE(R.Err.startsWith("abacon-cli: the version check failed: ")) << R.Err.toStdString();
}

TEST_F(CliUpdateCheck, UsageErrors) {
  QTemporaryDir Home;
  for (const QStringList& Arguments : {QStringList{"--url"}, QStringList{"--url", "ftp://example.org/v.txt"},
                                       QStringList{"--url", "https://"}, QStringList{"--json"}}) {
    const UpdateRun R = RunUpdateCheck(Arguments, Home.path());
    EXPECT_EQ(R.Exit, 2) << Arguments.join(' ').toStdString();
    EXPECT_EQ(R.Out, "");
  }
}

}  // namespace
