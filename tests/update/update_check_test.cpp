#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "abacon_version.h"

#include "loopback_servers.h"
#include "test_support.h"
#include "update/update_check.h"

namespace {

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ensureCoreApplication();
    // GTEST_SKIP in SetUp skips the test body as well, because without the certificate no TLS
    // server here can be trusted.
    if (!loopbackCertificate().problem.isEmpty()) GTEST_SKIP() << loopbackCertificate().problem.toStdString();
    ASSERT_TRUE(folder.isValid());
  }

  // A request for Url that trusts the test's certificate, keeps the file in the scratch folder,
  // and gives up after a second.
  UpdateRequest request(const QUrl& url) const {
    UpdateRequest r;
    r.url = url;
    r.connection = UpdateConnection::Direct;
    // The fixture never creates the data/ subfolder, so any file found there was written by the
    // check.
    r.versionFile = versionFile();
    // This limit is what ends the ServerThatNeverAnswers case as a failure instead of a hang.
    r.timeoutMilliseconds = 1000;
    r.extraCaCertificates = {loopbackCertificate().certificate};
    return r;
  }

  QString versionFile() const { return folder.filePath(QStringLiteral("data/") + VersionFileName); }

  QTemporaryDir folder;
};

struct AnswerCase {
  const char* name;
  TestAnswer answer;
  UpdateVerdict verdict;
  QString webSiteVersion;
  bool failed;
};

// 10 << 20 is 10 × 1,048,576 = 10,485,760 bytes, and both cases that send it expect a failure,
// whether or not the length is announced.
const QByteArray TenMegabytes(10 << 20, 'x');

// In the first row the BOM, the leading blanks and the trailing " \t\r" are dropped, the lower
// case is kept in webSiteVersion, and the verdict is still Current. {200, TenMegabytes, false}
// clears announceLength, and {200, "", true, true} sets silent.
const AnswerCase AnswerCases[] = {
    {"SameVersionInOtherCaseWithBlanksBomAndCrLf",
     {200, "\xEF\xBB\xBF  abacon pro v" ABACON_VERSION " \t\r\nnotes\r\n"},
     UpdateVerdict::Current,
     "abacon pro v" ABACON_VERSION,
     false},
    {"OlderVersionIsDifferentToo",
     {200, "Abacon Pro v1.0.0\n"},
     UpdateVerdict::Different,
     "Abacon Pro v1.0.0",
     false},
    {"EmptyFile", {200, ""}, UpdateVerdict::NotFound, "", false},
    {"BlankFirstLine", {200, "\r\nAbacon Pro v9.9.9\r\n"}, UpdateVerdict::NotFound, "", false},
    {"TenMegabytesAnnounced", {200, TenMegabytes}, UpdateVerdict::NotFound, "", true},
    {"TenMegabytesToTheEndOfTheConnection", {200, TenMegabytes, false}, UpdateVerdict::NotFound, "", true},
    {"NotFoundOnTheServer", {404, "Abacon Pro v9.9.9\n"}, UpdateVerdict::NotFound, "", true},
    {"ServerThatNeverAnswers", {200, "", true, true}, UpdateVerdict::NotFound, "", true},
};

class UpdateAnswers : public UpdateCheckTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UpdateAnswers, GiveTheirVerdict) {
  const AnswerCase& Case = GetParam();
  TestWebServer server(true, Case.answer);
  ASSERT_TRUE(server.listening());
  const UpdateResult result = runUpdateCheck(request(server.url()));
  EXPECT_EQ(result.verdict(), Case.verdict);
  EXPECT_EQ(result.webSiteVersion, Case.webSiteVersion);
  EXPECT_EQ(!result.failure.isEmpty(), Case.failed) << result.failure.toStdString();
  EXPECT_TRUE(result.checkedAt.isValid());
  // Only an answer of the web site is kept, and only as a whole.
  EXPECT_EQ(QFile::exists(versionFile()), !Case.failed);
  if (!Case.failed) {
    EXPECT_EQ(testsupport::readFile(versionFile()), Case.answer.body);
    // The mask keeps only the permission bits, and 0600 means only the owner can read and write
    // the file.
    EXPECT_EQ(testsupport::fileMode(versionFile()) & 0777, 0600u);
  }
}

// The prefix is empty, and each case is named after its row's name.
INSTANTIATE_TEST_SUITE_P(, UpdateAnswers, ::testing::ValuesIn(AnswerCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

TEST_F(UpdateCheckTest, RequestBypassesCachesAndNamesTheProgram) {
  TestWebServer server(true, {200, "Abacon Pro v1\n"});
  runUpdateCheck(request(server.url()));
  ASSERT_EQ(server.requests().size(), 1);
  // Lowercasing lets the checks ignore the case of header names and values, and the leading "\r\n"
  // makes each header match only at the start of a line.
  const QByteArray head = server.requests().front().toLower();
  EXPECT_TRUE(head.startsWith("get /abaconprover.txt http/1.1"));
  EXPECT_TRUE(head.contains("\r\nreferer: abacon pro update"));
  EXPECT_TRUE(head.contains("\r\nuser-agent: abaconpro/" ABACON_VERSION));
  EXPECT_TRUE(head.contains("\r\ncache-control: no-cache"));
}

TEST_F(UpdateCheckTest, CertificateThatIsNotTrustedIsRefused) {
  TestWebServer server(true, {200, "Abacon Pro v" ABACON_VERSION "\n"});
  UpdateRequest r = request(server.url());
  // With no extra CA the self-signed loopback certificate is unknown, so the handshake must fail
  // before any request head arrives.
  r.extraCaCertificates.clear();
  const UpdateResult result = runUpdateCheck(r);
  EXPECT_EQ(result.verdict(), UpdateVerdict::NotFound);
  EXPECT_FALSE(result.failure.isEmpty());
  EXPECT_TRUE(server.requests().isEmpty()) << "nothing may be asked of a server that was not verified";
}

TEST_F(UpdateCheckTest, FailedCheckAfterSuccessfulOneFindsNothing) {
  {
    TestWebServer server(true, {200, "Abacon Pro v" ABACON_VERSION "\n"});
    ASSERT_EQ(runUpdateCheck(request(server.url())).verdict(), UpdateVerdict::Current);
    ASSERT_TRUE(QFile::exists(versionFile()));
  }
  // The first server was destroyed at the end of the block, so this one is a new server.
  TestWebServer missing(true, {404, ""});
  const UpdateResult result = runUpdateCheck(request(missing.url()));
  EXPECT_EQ(verdictText(result.verdict()), "Website Info not found.");
  EXPECT_FALSE(QFile::exists(versionFile())) << "the older copy must not outlive a failed check";
}

TEST_F(UpdateCheckTest, OneCheckAtATime) {
  TestWebServer server(true, {200, "Abacon Pro v2\n"});
  UpdateCheck check;
  int finished = 0;
  QObject::connect(&check, &UpdateCheck::finished, [&](const UpdateResult&) { ++finished; });
  ASSERT_TRUE(check.start(request(server.url())));
  // A start while a check is running returns false and is not queued, which is why finished is 1
  // and the server sees one request.
  EXPECT_FALSE(check.start(request(server.url())));
  while (check.running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(check.lastResult().webSiteVersion, "Abacon Pro v2");
  EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(UpdateCheckTest, ProxyWithUserAndPassword) {
  TestWebServer server(true, {200, "Abacon Pro v" ABACON_VERSION "\n"});
  TestProxy proxy(QStringLiteral("ann"), QStringLiteral("pa:ss word"));
  ASSERT_TRUE(proxy.listening());
  UpdateRequest r = request(server.url());
  r.connection = UpdateConnection::Proxy;
  // The colon and the blank in the password must reach the proxy unchanged, even though Basic
  // joins user and password with a colon.
  r.proxy = {QStringLiteral("127.0.0.1"), proxy.port(), QStringLiteral("ann"), QStringLiteral("pa:ss word")};

  const UpdateResult through = runUpdateCheck(r);
  EXPECT_EQ(through.verdict(), UpdateVerdict::Current) << through.failure.toStdString();
  EXPECT_EQ(proxy.tunnels(), 1);

  struct Refused {
    const char* name;
    QString user;
    QString password;
  };
  for (const Refused& Case : {Refused{"no user", "", ""}, Refused{"wrong password", "ann", "guess"}}) {
    SCOPED_TRACE(Case.name);
    r.proxy.user = Case.user;
    r.proxy.password = Case.password;
    const UpdateResult result = runUpdateCheck(r);
    EXPECT_EQ(result.verdict(), UpdateVerdict::NotFound);
    EXPECT_FALSE(result.failure.isEmpty());
  }
  EXPECT_EQ(proxy.tunnels(), 1);
  // There is at least one refusal per refused case, and tunnels staying at one shows that neither
  // refused attempt got through.
  EXPECT_GE(proxy.refusals(), 2);
}

TEST(UpdateVerdicts, Texts) {
  EXPECT_EQ(verdictText(compareVersion("")), "Website Info not found.");
  // The upper-cased program version still counts as current, so the comparison ignores case.
  EXPECT_EQ(verdictText(compareVersion(programVersionText().toUpper())),
            "You have the most current version.");
  EXPECT_EQ(verdictText(compareVersion("Abacon Pro v0.1")), "A different version is on the Website.");
  EXPECT_EQ(defaultVersionUrl().scheme(), "https");
}

}  // namespace
