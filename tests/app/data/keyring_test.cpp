#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "app/data/general_dm.h"
#include "app/data/preference_store.h"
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
    testsupport::ensureCoreApplication();
    Preferences = PreferenceVariables{};
  }
  void TearDown() override { Preferences = PreferenceVariables{}; }

  // The keyring's entry as a second program would find it.
  static SecretLookup keyringEntry() { return desktopKeyring().read(); }
  QString configText() const {
    return QString::fromUtf8(
        testsupport::readFile(Preferences.dataDir + Preferences.configUserName + ".cfg"));
  }

  testsupport::ScratchConfigHome home;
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
    GeneralDM dm;
    loadPreferences(dm);
    Preferences.proxyPassword.set(QStringLiteral("pa:ss wörd"));
    ASSERT_TRUE(savePreferences(dm));
    EXPECT_FALSE(Preferences.proxyPassword.sessionOnly());
  }
  EXPECT_TRUE(configText().contains("\nProxy Password=\n"));
  EXPECT_FALSE(configText().contains("ss w"));
  EXPECT_EQ(keyringEntry().value, "pa:ss wörd");

  Preferences = PreferenceVariables{};
  GeneralDM dm;
  loadPreferences(dm);
  EXPECT_EQ(Preferences.proxyPassword.value(), "pa:ss wörd");

  Preferences.proxyPassword.set(QString());
  ASSERT_TRUE(savePreferences(dm));
  const SecretLookup removed = keyringEntry();
  EXPECT_TRUE(removed.available);
  EXPECT_EQ(removed.value, "") << "an emptied password leaves no entry behind";
}

TEST_F(Keyring, ScrambledPasswordOfAnOlderFileIsMovedIntoIt) {
  {
    GeneralDM dm;
    dm.storeCtrl().setIniSection(QStringLiteral("Defaults"));
    dm.storeCtrl().writeString(QStringLiteral("Proxy Password"),
                               scrambleStr("from 2009", passwordScrambleKey()));
    ASSERT_TRUE(dm.storeCtrl().forceCloseStorage());
  }
  GeneralDM dm;
  loadPreferences(dm);
  ASSERT_TRUE(savePreferences(dm));
  EXPECT_EQ(keyringEntry().value, "from 2009");
  EXPECT_TRUE(configText().contains("\nProxy Password=\n"));
}

// No keyring service on the session bus: the password stays for the session, and nothing waits
// for long.
TEST_F(KeyringTest, WithoutAKeyringServiceThePasswordLastsForTheSession) {
  testsupport::ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS",
                               QByteArray("unix:path=/nonexistent/abacon-test-bus"));
  EXPECT_FALSE(keyringEntry().available);
  GeneralDM dm;
  loadPreferences(dm);
  Preferences.proxyPassword.set(QStringLiteral("only today"));
  ASSERT_TRUE(savePreferences(dm));
  EXPECT_TRUE(Preferences.proxyPassword.sessionOnly());
  EXPECT_EQ(Preferences.proxyPassword.value(), "only today");
  EXPECT_FALSE(configText().contains("today"));
}

}  // namespace
