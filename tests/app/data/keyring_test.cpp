#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "format/number_text.h"
#include "format/store_ctrl.h"
#include "test_support.h"

// The proxy password in a real keyring: these tests run under with_keyring.sh, which gives them
// a D-Bus session and a GNOME keyring of their own (elsewhere they are skipped, so that they
// never write into the user's keyring).

namespace {

class KeyringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int Argc = 1;
    static char Name[] = "test_keyring";
    static char* Argv[] = {Name, nullptr};
    static QCoreApplication App(Argc, Argv);
    Preferences = TPreferenceVariables{};
  }
  void TearDown() override { Preferences = TPreferenceVariables{}; }

  // The keyring's entry as a second program would find it.
  static TSecretLookup KeyringEntry() { return DesktopKeyring().Read(); }
  QString ConfigText() const {
    return QString::fromUtf8(
        testsupport::ReadFile(Preferences.DataDir + Preferences.ConfigUserName + ".cfg"));
  }

  testsupport::ScratchConfigHome Home;
};

class Keyring : public KeyringTest {
 protected:
  void SetUp() override {
    if (!qEnvironmentVariableIsSet("ABACON_TEST_KEYRING")) GTEST_SKIP() << "runs under with_keyring.sh only";
    KeyringTest::SetUp();
  }
};

TEST_F(Keyring, PasswordIsStoredNotWrittenAndReadBackAfterARestart) {
  {
    TGeneralDM DM;
    LoadPreferences(DM);
    Preferences.ProxyPassword.Set(QStringLiteral("pa:ss wörd"));
    ASSERT_TRUE(SavePreferences(DM));
    EXPECT_FALSE(Preferences.ProxyPassword.SessionOnly());
  }
  EXPECT_TRUE(ConfigText().contains("\nProxy Password=\n"));
  EXPECT_FALSE(ConfigText().contains("ss w"));
  EXPECT_EQ(KeyringEntry().Value, "pa:ss wörd");

  Preferences = TPreferenceVariables{};
  TGeneralDM DM;
  LoadPreferences(DM);
  EXPECT_EQ(Preferences.ProxyPassword.Value(), "pa:ss wörd");

  Preferences.ProxyPassword.Set(QString());
  ASSERT_TRUE(SavePreferences(DM));
  const TSecretLookup Removed = KeyringEntry();
  EXPECT_TRUE(Removed.Available);
  EXPECT_EQ(Removed.Value, "") << "an emptied password leaves no entry behind";
}

TEST_F(Keyring, ScrambledPasswordOfAnOlderFileIsMovedIntoIt) {
  {
    TGeneralDM DM;
    DM.StoreCtrl().SetIniSection(QStringLiteral("Defaults"));
    DM.StoreCtrl().WriteString(QStringLiteral("Proxy Password"),
                               ScrambleStr("from 2009", PasswordScrambleKey()));
    ASSERT_TRUE(DM.StoreCtrl().ForceCloseStorage());
  }
  TGeneralDM DM;
  LoadPreferences(DM);
  ASSERT_TRUE(SavePreferences(DM));
  EXPECT_EQ(KeyringEntry().Value, "from 2009");
  EXPECT_TRUE(ConfigText().contains("\nProxy Password=\n"));
}

// No keyring service on the session bus: the password stays for the session, and nothing waits
// for long.
TEST_F(KeyringTest, WithoutAKeyringServiceThePasswordLastsForTheSession) {
  testsupport::ScopedEnv NoBus("DBUS_SESSION_BUS_ADDRESS",
                               QByteArray("unix:path=/nonexistent/abacon-test-bus"));
  EXPECT_FALSE(KeyringEntry().Available);
  TGeneralDM DM;
  LoadPreferences(DM);
  Preferences.ProxyPassword.Set(QStringLiteral("only today"));
  ASSERT_TRUE(SavePreferences(DM));
  EXPECT_TRUE(Preferences.ProxyPassword.SessionOnly());
  EXPECT_EQ(Preferences.ProxyPassword.Value(), "only today");
  EXPECT_FALSE(ConfigText().contains("today"));
}

}  // namespace
