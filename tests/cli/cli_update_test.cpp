/*
 * Runs the command-line program's update-check as a child process against a loopback web server in
 * this process, then checks its exit status, its two output streams and the version file it leaves
 * behind. runUpdateCheck isolates each run through the environment and keeps processing this
 * process's events until the child ends, because the server can only answer while events are
 * processed. The cases cover a version that was found (status 0), a fetch that failed (status 1)
 * and refused arguments (status 2).
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "abacon_version.h"
#include "loopback_servers.h"
#include "test_support.h"

namespace {

struct UpdateRun {
  int exit = -1;
  QString out;
  QString err;
};

// The servers of these tests run on this process's event loop.
class CliUpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ensureCoreApplication(); }
};

// Runs "abacon-cli update-check" while this process serves the web site, so the wait spins the
// event loop. The data folder is configHome; no proxy of the machine is asked.
UpdateRun runUpdateCheck(const QStringList& arguments, const QString& configHome) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  // Both spellings of the proxy variables are dropped, so the child reaches the loopback server
  // directly.
  for (const char* proxy :
       {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
    environment.remove(QString::fromLatin1(proxy));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(ABACON_CLI_PATH), QStringList{"update-check"} + arguments);
  EXPECT_TRUE(process.waitForStarted());
  // A blocking wait would starve the server of events, so events are processed in slices of up to
  // 50 ms until the child stops.
  while (process.state() != QProcess::NotRunning)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

TEST_F(CliUpdateCheck, ReportsTheVerdictAndKeepsTheFile) {
  QTemporaryDir home;
  TestWebServer server(false, {200, "Abacon Pro v99\n"});
  ASSERT_TRUE(server.listening());
  const UpdateRun r = runUpdateCheck({"--url", server.url().toString()}, home.path());
  EXPECT_EQ(r.exit, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "current: Abacon Pro v" ABACON_VERSION
                   "\nwebsite: Abacon Pro v99\nverdict: A different version is on the Website.\n");
  // The fetched text is also saved unchanged as AbaconPro/abaconprover.txt under the data folder.
  EXPECT_EQ(testsupport::readFile(home.filePath("AbaconPro/abaconprover.txt")), "Abacon Pro v99\n");
}

TEST_F(CliUpdateCheck, CheckThatCouldNotBeMadeIsStatusOne) {
  QTemporaryDir home;
  TestWebServer server(false, {404, ""});
  const UpdateRun r = runUpdateCheck({"--url", server.url().toString()}, home.path());
  EXPECT_EQ(r.exit, 1);
  EXPECT_TRUE(r.out.endsWith("verdict: Website Info not found.\n")) << r.out.toStdString();
  EXPECT_TRUE(r.err.startsWith("abacon-cli: the version check failed: ")) << r.err.toStdString();
}

TEST_F(CliUpdateCheck, UsageErrors) {
  QTemporaryDir home;
  // Each of these lists must end with status 2 and nothing on standard output: a URL option with
  // no value, an ftp URL, a URL with no host, and --json.
  for (const QStringList& arguments : {QStringList{"--url"}, QStringList{"--url", "ftp://example.org/v.txt"},
                                       QStringList{"--url", "https://"}, QStringList{"--json"}}) {
    const UpdateRun r = runUpdateCheck(arguments, home.path());
    EXPECT_EQ(r.exit, 2) << arguments.join(' ').toStdString();
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
