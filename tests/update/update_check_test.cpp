#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "abacon_version.h"

#include "loopback_servers.h"
#include "test_support.h"
#include "update/update_check.h"

namespace {

QCoreApplication& App() {
  static int Argc = 1;
  static char Name[] = "test_update";
  static char* Argv[] = {Name, nullptr};
  static QCoreApplication Instance(Argc, Argv);
  return Instance;
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    if (!LoopbackCertificate().Problem.isEmpty()) GTEST_SKIP() << LoopbackCertificate().Problem.toStdString();
    ASSERT_TRUE(Folder.isValid());
  }

  // A request for Url that trusts the test's certificate, keeps the file in the scratch folder,
  // and gives up after a second.
  TUpdateRequest Request(const QUrl& Url) const {
    TUpdateRequest R;
    R.Url = Url;
    R.Connection = TUpdateConnection::Direct;
    R.VersionFile = VersionFile();
    R.TimeoutMilliseconds = 1000;
    R.ExtraCaCertificates = {LoopbackCertificate().Certificate};
    return R;
  }

  QString VersionFile() const { return Folder.filePath(QStringLiteral("data/") + VersionFileName); }

  QTemporaryDir Folder;
};

struct AnswerCase {
  const char* Name;
  TTestAnswer Answer;
  TUpdateVerdict Verdict;
  QString WebSiteVersion;
  bool Failed;
};

const QByteArray TenMegabytes(10 << 20, 'x');

const AnswerCase AnswerCases[] = {
    {"SameVersionInOtherCaseWithBlanksBomAndCrLf",
     {200, "\xEF\xBB\xBF  abacon pro v" ABACON_VERSION " \t\r\nnotes\r\n"},
     TUpdateVerdict::Current,
     "abacon pro v" ABACON_VERSION,
     false},
    {"OlderVersionIsDifferentToo",
     {200, "Abacon Pro v1.0.0\n"},
     TUpdateVerdict::Different,
     "Abacon Pro v1.0.0",
     false},
    {"EmptyFile", {200, ""}, TUpdateVerdict::NotFound, "", false},
    {"BlankFirstLine", {200, "\r\nAbacon Pro v9.9.9\r\n"}, TUpdateVerdict::NotFound, "", false},
    {"TenMegabytesAnnounced", {200, TenMegabytes}, TUpdateVerdict::NotFound, "", true},
    {"TenMegabytesToTheEndOfTheConnection", {200, TenMegabytes, false}, TUpdateVerdict::NotFound, "", true},
    {"NotFoundOnTheServer", {404, "Abacon Pro v9.9.9\n"}, TUpdateVerdict::NotFound, "", true},
    {"ServerThatNeverAnswers", {200, "", true, true}, TUpdateVerdict::NotFound, "", true},
};

class UpdateAnswers : public UpdateCheckTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UpdateAnswers, GiveTheirVerdict) {
  const AnswerCase& Case = GetParam();
  TTestWebServer Server(true, Case.Answer);
  ASSERT_TRUE(Server.Listening());
  const TUpdateResult Result = RunUpdateCheck(Request(Server.Url()));
  EXPECT_EQ(Result.Verdict(), Case.Verdict);
  EXPECT_EQ(Result.WebSiteVersion, Case.WebSiteVersion);
  EXPECT_EQ(!Result.Failure.isEmpty(), Case.Failed) << Result.Failure.toStdString();
  EXPECT_TRUE(Result.CheckedAt.isValid());
  // Only an answer of the web site is kept, and only as a whole.
  EXPECT_EQ(QFile::exists(VersionFile()), !Case.Failed);
  if (!Case.Failed) {
    EXPECT_EQ(testsupport::ReadFile(VersionFile()), Case.Answer.Body);
    EXPECT_EQ(testsupport::FileMode(VersionFile()) & 0777, 0600u);
  }
}

INSTANTIATE_TEST_SUITE_P(, UpdateAnswers, ::testing::ValuesIn(AnswerCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(UpdateCheckTest, RequestBypassesCachesAndNamesTheProgram) {
  TTestWebServer Server(true, {200, "Abacon Pro v1\n"});
  RunUpdateCheck(Request(Server.Url()));
  ASSERT_EQ(Server.Requests().size(), 1);
  const QByteArray Head = Server.Requests().front().toLower();
  EXPECT_TRUE(Head.startsWith("get /abaconprover.txt http/1.1"));
  EXPECT_TRUE(Head.contains("\r\nreferer: abacon pro update"));
  EXPECT_TRUE(Head.contains("\r\nuser-agent: abaconpro/" ABACON_VERSION));
  EXPECT_TRUE(Head.contains("\r\ncache-control: no-cache"));
}

TEST_F(UpdateCheckTest, CertificateThatIsNotTrustedIsRefused) {
  TTestWebServer Server(true, {200, "Abacon Pro v" ABACON_VERSION "\n"});
  TUpdateRequest R = Request(Server.Url());
  R.ExtraCaCertificates.clear();
  const TUpdateResult Result = RunUpdateCheck(R);
  EXPECT_EQ(Result.Verdict(), TUpdateVerdict::NotFound);
  EXPECT_FALSE(Result.Failure.isEmpty());
  EXPECT_TRUE(Server.Requests().isEmpty()) << "nothing may be asked of a server that was not verified";
}

TEST_F(UpdateCheckTest, FailedCheckAfterSuccessfulOneFindsNothing) {
  {
    TTestWebServer Server(true, {200, "Abacon Pro v" ABACON_VERSION "\n"});
    ASSERT_EQ(RunUpdateCheck(Request(Server.Url())).Verdict(), TUpdateVerdict::Current);
    ASSERT_TRUE(QFile::exists(VersionFile()));
  }
  TTestWebServer Missing(true, {404, ""});
  const TUpdateResult Result = RunUpdateCheck(Request(Missing.Url()));
  EXPECT_EQ(VerdictText(Result.Verdict()), "Website Info not found.");
  EXPECT_FALSE(QFile::exists(VersionFile())) << "the older copy must not outlive a failed check";
}

TEST_F(UpdateCheckTest, OneCheckAtATime) {
  TTestWebServer Server(true, {200, "Abacon Pro v2\n"});
  TUpdateCheck Check;
  int Finished = 0;
  QObject::connect(&Check, &TUpdateCheck::Finished, [&](const TUpdateResult&) { ++Finished; });
  ASSERT_TRUE(Check.Start(Request(Server.Url())));
  EXPECT_FALSE(Check.Start(Request(Server.Url())));
  while (Check.Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(Finished, 1);
  EXPECT_EQ(Check.LastResult().WebSiteVersion, "Abacon Pro v2");
  EXPECT_EQ(Server.Requests().size(), 1);
}

TEST_F(UpdateCheckTest, ProxyWithUserAndPassword) {
  TTestWebServer Server(true, {200, "Abacon Pro v" ABACON_VERSION "\n"});
  TTestProxy Proxy(QStringLiteral("ann"), QStringLiteral("pa:ss word"));
  ASSERT_TRUE(Proxy.Listening());
  TUpdateRequest R = Request(Server.Url());
  R.Connection = TUpdateConnection::Proxy;
  R.Proxy = {QStringLiteral("127.0.0.1"), Proxy.Port(), QStringLiteral("ann"), QStringLiteral("pa:ss word")};

  const TUpdateResult Through = RunUpdateCheck(R);
  EXPECT_EQ(Through.Verdict(), TUpdateVerdict::Current) << Through.Failure.toStdString();
  EXPECT_EQ(Proxy.Tunnels(), 1);

  struct Refused {
    const char* Name;
    QString User;
    QString Password;
  };
  for (const Refused& Case : {Refused{"no user", "", ""}, Refused{"wrong password", "ann", "guess"}}) {
    SCOPED_TRACE(Case.Name);
    R.Proxy.User = Case.User;
    R.Proxy.Password = Case.Password;
    const TUpdateResult Result = RunUpdateCheck(R);
    EXPECT_EQ(Result.Verdict(), TUpdateVerdict::NotFound);
    EXPECT_FALSE(Result.Failure.isEmpty());
  }
  EXPECT_EQ(Proxy.Tunnels(), 1);
  EXPECT_GE(Proxy.Refusals(), 2);
}

TEST(UpdateVerdicts, Texts) {
  EXPECT_EQ(VerdictText(CompareVersion("")), "Website Info not found.");
  EXPECT_EQ(VerdictText(CompareVersion(ProgramVersionText().toUpper())),
            "You have the most current version.");
  EXPECT_EQ(VerdictText(CompareVersion("Abacon Pro v0.1")), "A different version is on the Website.");
  EXPECT_EQ(DefaultVersionUrl().scheme(), "https");
}

}  // namespace
