/*
 * Drives the preferences dialog, PrefForm, one control at a time and checks that each edit lands
 * straight away, either in the global Preferences or in the data module's formatter, colour and
 * calculator sections. The fixture loads preferences into a new GeneralDM and gives the form a
 * PrefHost. The host's callbacks count applies, write a fixed window position and record the
 * paper-trail choice, so the tests can see what the dialog asks of the main window.
 * PreferencesGuard restores the globals after each test, and FakeKeyring receives the proxy
 * password. Any modal box the form raises is answered through onNextModal, registered before the
 * action that shows it.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/data/general_dm.h"
#include "app/data/preference_store.h"
#include "app/data/preferences.h"
#include "app/dialogs/pref_form.h"
#include "app/dialogs/pref_pickers.h"
#include "app/dialogs/update_form.h"
#include "controls/numeric_edits.h"
#include "controls/spin_edit.h"
#include "controls/ui_ctrl.h"
#include "dialogs_test_support.h"
#include "engine/calculator.h"
#include "fake_keyring.h"
#include "format/formatter_component.h"
#include "format/store_ctrl.h"
#include "loopback_servers.h"
#include "test_support.h"
#include "update/update_check.h"

namespace {

// The dialog over a data module of its own, with a stand-in keyring; the window's part is a
// counter of the changes it was told about.
class PrefFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before loading so that values written by an earlier test cannot reach this one.
    Preferences = PreferenceVariables{};
    dm = std::make_unique<GeneralDM>();
    loadPreferences(*dm);
    PrefHost host;
    // Eleven style names, ids 0 to 10, cover the style choices 0, 5 and 8 that the tests click.
    for (int i = 0; i < 11; ++i) host.styleNames << QStringLiteral("Style %1").arg(i);
    // Each test reads applied before an action and compares afterwards to prove the form told the
    // window about the change.
    host.apply = [this] { ++applied; };
    // Fixed coordinates, so the save test can find "Window Left=321" in the written file and know
    // it came from this callback.
    host.takeWindowPlace = [this] {
      Preferences.windowLeft = 321;
      Preferences.windowTop = 123;
    };
    host.keepPaperTrail = [this](bool keep) { keptPaper = keep; };
    form = std::make_unique<PrefForm>(*dm, host);
  }
  void TearDown() override {
    // The form is destroyed before the data module it was built over.
    form.reset();
    dm.reset();
  }

  template <typename T>
  T* find(const char* name) const {
    // A failed lookup is recorded with the missing name but still returns null, so callers that go
    // on to use the pointer ASSERT on it first.
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
  }
  QAbstractButton* choice(const char* group, int Id) const {
    // Returns the button with that id in the form's named button group.
    return form->group(QString::fromLatin1(group))->button(Id);
  }
  // Shortcuts to the data-module sections where the number format and colour controls store their
  // values.
  FloatSection& floatField() const { return dm->defFormatter().floatSettings(); }
  ColorSection& colours() const { return dm->defUICtrl().colorSettings(); }

  PreferencesGuard guard;
  FakeKeyring Keyring;
  std::unique_ptr<GeneralDM> dm;
  std::unique_ptr<PrefForm> form;
  int applied = 0;
  std::optional<bool> keptPaper;
};

TEST_F(PrefFormTest, PagesInTheirOrder) {
  QTabWidget* pages = form->pages();
  ASSERT_EQ(pages->count(), 5);
  const QStringList expected{"Details", "Paper Trail", "Tool Tips (Hints)", "Updates", "Misc"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pages->tabText(i), expected[i]);
  EXPECT_EQ(form->windowTitle(), "Abacon Pro Options");
}

TEST_F(PrefFormTest, EveryCheckBoxStoresItsPreferenceAtOnce) {
  Calculator& calc = dm->qorCalculator();
  // Each row pairs a check box's object name with a getter that reads the place where that box
  // stores its value.
  const struct {
    const char* name;
    std::function<bool()> get;
  } cases[] = {
      {"TrimTrailingCB", [&] { return floatField().trimTrailingZeroes(); }},
      {"PrefixFnCB", [&] { return calc.getPrefixFunctions(); }},
      {"PrecedenceCB", [&] { return calc.getPrecedence(); }},
      {"LeadingZeroesCB", [&] { return floatField().leadingZeroes(); }},
      {"HotTrackingCB", [&] { return colours().showHotTracking(); }},
      {"ColourACBtnCB", [] { return Preferences.allowACBtnColour; }},
      {"PaperCB", [] { return Preferences.paperVisible; }},
      {"OperatorSameLineCB", [&] { return calc.getOperatorSameLine(); }},
      {"MemoryPaperCB", [&] { return calc.calcEngine().memoryHistory(); }},
      {"KeepPaperCB", [] { return Preferences.keepPaperTrail; }},
      {"ShowHintCB", [] { return Preferences.hintState != 0; }},
      {"UpdateCheckCB", [] { return Preferences.updateCheck; }},
      {"UseBrowserCB", [] { return Preferences.browserDefault; }},
      {"UseMemoryCB", [] { return Preferences.useMemory; }},
      {"ACMemCB", [] { return Preferences.acMemory; }},
      {"UseTrayCB", [] { return Preferences.useTrayIcon; }},
      {"EscExitCB", [] { return Preferences.escAsExit; }},
      {"BinaryPercentCB", [&] { return calc.getBinaryPercent(); }},
      {"StayOnTopCB", [] { return Preferences.stayOnTop; }},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    auto* box = find<QCheckBox>(Case.name);
    ASSERT_TRUE(box);
    // The box must first show the loaded value, and one click must then flip the stored value.
    const bool before = Case.get();
    EXPECT_EQ(box->isChecked(), before) << "the box shows the preference";
    const int changes = applied;
    // Some boxes start disabled because they depend on others (the proxy boxes, for instance), and
    // QAbstractButton::click does nothing on a disabled button.
    box->setEnabled(true);
    box->click();
    EXPECT_EQ(Case.get(), !before);
    EXPECT_GT(applied, changes) << "the window follows at once";
  }
  // By now KeepPaperCB has been clicked once, and the host's keepPaperTrail callback must have
  // been called with true.
  EXPECT_EQ(keptPaper, true) << "the paper trail starts its journal";
  // Clicking StayOnTopCB also changes the dialog's own window flags, not only the preference.
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PrefFormTest, SpinFieldsStoreOnEachArrowWithinTheirRanges) {
  PreferenceVariables& p = Preferences;
  const struct {
    const char* name;
    int& value;
    // value is a reference into Preferences, so it reads the live field after each step, and Range
    // gives that field's allowed min and max.
    PreferenceRange Range;
  } cases[] = {
      {"DefSizeSE", p.displayFontSize, FontSizeRange},
      {"PaperFontSizeSE", p.paperFontSize, FontSizeRange},
      {"PrinterFontSizeSE", p.printerFontSize, FontSizeRange},
      {"PaperHeightSE", p.PaperLines, PaperLinesRange},
      {"MarginTop", p.marginTop, MarginRange},
      {"MarginBottom", p.marginBottom, MarginRange},
      {"MarginLeft", p.marginLeft, MarginRange},
      {"PauseSE", p.hintPause, HintPauseRange},
      {"HidePauseSE", p.hintHidePause, HintHidePauseRange},
      {"ShortPauseSE", p.hintShortPause, HintShortPauseRange},
      {"ProxyPort", p.proxyPort, ProxyPortRange},
  };
  for (const auto& Case : cases) {
    SCOPED_TRACE(Case.name);
    auto* field = find<SpinEdit>(Case.name);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->asInteger(), Case.value);
    // Whatever the range, putting the field 100 past its maximum and stepping up must store
    // exactly the maximum; the same clamping is checked at the minimum below.
    field->setAsInteger(Case.Range.max + 100);
    field->stepUp();
    EXPECT_EQ(Case.value, Case.Range.max);
    field->setAsInteger(Case.Range.min - 100);
    field->stepDown();
    EXPECT_EQ(Case.value, Case.Range.min);
  }
}

TEST_F(PrefFormTest, ChoicesStoreTheirPreferences) {
  // In ThousandsRG, id 0 turns separators off, id 1 shows thousands separators, and id 2 also
  // turns on lakh grouping.
  choice("StyleRG", 8)->click();
  EXPECT_EQ(Preferences.windowStyle, 8);
  choice("ThousandsRG", 2)->click();
  EXPECT_TRUE(floatField().showThousands());
  EXPECT_TRUE(floatField().lakhFormatting());
  choice("ThousandsRG", 0)->click();
  EXPECT_FALSE(floatField().showThousands());
  EXPECT_FALSE(floatField().lakhFormatting());
  choice("ThousandsRG", 1)->click();
  EXPECT_TRUE(floatField().showThousands());
  EXPECT_FALSE(floatField().lakhFormatting());
  choice("ShowCalcRG", 3)->click();
  EXPECT_EQ(Preferences.showCalcKey, 3);
  // StartupCG is a group of check boxes, so each click toggles one of them, and the combined state
  // is stored as a bit mask in startDisplay.
  choice("StartupCG", 3)->click();
  choice("StartupCG", 0)->click();
  EXPECT_EQ(Preferences.startDisplay, 2 | 8);
}

TEST_F(PrefFormTest, ColourAndFontPickersStoreTheirPreferences) {
  const auto pick = [this](const char* name, int index) {
    QComboBox* combo = find<QComboBox>(name);
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit QComboBox::activated, which fires only for user choices,
    // so the signal is emitted by hand; the returned colour is the chosen item's data.
    emit combo->activated(index);
    return static_cast<Color>(combo->currentData().toInt());
  };
  EXPECT_EQ(colours().readOnlyColor(), pick("ROCCB", 3));
  EXPECT_EQ(colours().focusColor(), pick("FocusCCB", 7));
  EXPECT_EQ(Preferences.paperColour, pick("PaperCCB", 10));
  EXPECT_EQ(Preferences.hintFontColour, pick("HintFontCCB", 1));

  const int changes = applied;
  // QFontComboBox::setCurrentFont emits its change signal itself, so no manual emit is needed
  // here.
  find<QFontComboBox>("PaperFCB")->setCurrentFont(QFont(QStringLiteral("Monospace")));
  EXPECT_EQ(Preferences.paperFontName, find<QFontComboBox>("PaperFCB")->currentFont().family());
  find<QFontComboBox>("DefaultFCB")->setCurrentFont(QFont(QStringLiteral("Serif")));
  EXPECT_EQ(Preferences.displayFontName, form->font().family()) << "the dialog takes its own font at once";
  EXPECT_GT(applied, changes);
}

TEST_F(PrefFormTest, ScientificRangeTakesOnlyAUsablePair) {
  auto* min = find<FloatEdit>("MinValue");
  auto* max = find<FloatEdit>("MaxValue");
  // enterText followed by onExit imitates typing into the field and leaving it, which is when the
  // value is checked and stored.
  min->enterText(QStringLiteral("0.001"));
  min->onExit(min);
  EXPECT_DOUBLE_EQ(floatField().sciMin(), 0.001);
  max->enterText(QStringLiteral("1000000"));
  max->onExit(max);
  EXPECT_DOUBLE_EQ(floatField().sciMax(), 1e6);

  // "0" and "2000000" are both refused for the minimum: one is zero, and the other is larger than
  // the 1e6 maximum just stored.
  for (const char* Refused : {"0", "2000000"}) {
    SCOPED_TRACE(Refused);
    QString warning;
    onNextModal([&](QDialog& box) {
      warning = box.windowTitle();
      // The warning is rejected so the box closes; the field must then go back to showing the kept
      // 0.001.
      box.reject();
    });
    min->enterText(QString::fromLatin1(Refused));
    min->onExit(min);
    EXPECT_DOUBLE_EQ(floatField().sciMin(), 0.001);
    EXPECT_DOUBLE_EQ(static_cast<double>(min->asFloat()), 0.001) << "the field shows the value kept";
    EXPECT_TRUE(warning.endsWith("- Warning"));
  }
}

TEST_F(PrefFormTest, ProxyFieldsOpenOnlyForAProxyOfTheirOwn) {
  // Returns the names of the enabled proxy widgets joined by spaces, in a fixed order, so one
  // string comparison checks all five.
  const auto open = [this] {
    QStringList enabled;
    for (const char* name : {"UseProxyCB", "ProxyName", "ProxyPort", "ProxyUser", "ProxyPassword"})
      if (find<QWidget>(name)->isEnabled()) enabled << QString::fromLatin1(name);
    return enabled.join(u' ');
  };
  EXPECT_EQ(open(), "") << "the browser's settings by default";
  find<QCheckBox>("UseBrowserCB")->click();
  EXPECT_EQ(open(), "UseProxyCB");
  // The proxy's own fields open only when the browser's settings are turned off and UseProxyCB is
  // checked.
  find<QCheckBox>("UseProxyCB")->click();
  EXPECT_EQ(open(), "UseProxyCB ProxyName ProxyPort ProxyUser ProxyPassword");
  // Turning the browser's settings back on disables every proxy widget, but useProxy stays true
  // for the next time they open.
  find<QCheckBox>("UseBrowserCB")->click();
  EXPECT_EQ(open(), "");
  EXPECT_TRUE(Preferences.useProxy) << "the proxy choice is kept for later";
}

TEST_F(PrefFormTest, PresetsSetEveryControlAndTheirPreferences) {
  Preferences.proxyName = QStringLiteral("proxy.example");
  Preferences.useProxy = true;
  Preferences.browserDefault = false;
  Preferences.proxyPort = 3128;
  Preferences.showCalcKey = 2;
  // The values above are written straight into Preferences, so updateChanges is needed to bring
  // the controls in line with them before a preset is pressed.
  form->updateChanges();

  // The conservative preset restores the browser default and port 8080 but leaves the proxy name
  // and the useProxy choice alone; with the browser default back on, ProxyName becomes disabled.
  find<QPushButton>("ConservativeBtn")->click();
  EXPECT_EQ(Preferences.windowStyle, 8);
  EXPECT_TRUE(choice("StyleRG", 8)->isChecked());
  EXPECT_FALSE(colours().showHotTracking());
  EXPECT_EQ(colours().readOnlyColor(), clBtnFace);
  EXPECT_FALSE(floatField().showThousands());
  EXPECT_TRUE(choice("ThousandsRG", 0)->isChecked());
  EXPECT_FALSE(floatField().trimTrailingZeroes());
  EXPECT_EQ(Preferences.hintFontName, "Arial");
  EXPECT_EQ(Preferences.hintColour, clBtnFace);
  EXPECT_EQ(Preferences.showCalcKey, 0);
  EXPECT_TRUE(Preferences.browserDefault);
  EXPECT_EQ(Preferences.proxyPort, 8080);
  EXPECT_EQ(find<SpinEdit>("ProxyPort")->asInteger(), 8080);
  EXPECT_EQ(Preferences.proxyName, "proxy.example") << "the proxy's own settings stay";
  EXPECT_TRUE(Preferences.useProxy);
  EXPECT_FALSE(find<QWidget>("ProxyName")->isEnabled());

  // The factory preset then overrides the conservative one, including the fonts, the hint state
  // and the default read-only colour.
  find<QPushButton>("FactoryBtn")->click();
  EXPECT_EQ(Preferences.windowStyle, 0);
  EXPECT_TRUE(colours().showHotTracking());
  EXPECT_EQ(colours().readOnlyColor(), ColorSection::defaultReadOnlyColor);
  EXPECT_TRUE(floatField().showThousands());
  EXPECT_TRUE(choice("ThousandsRG", 1)->isChecked());
  EXPECT_TRUE(floatField().trimTrailingZeroes());
  EXPECT_EQ(Preferences.hintFontName, "Tahoma");
  EXPECT_EQ(Preferences.displayFontName, FactoryFontName);
  EXPECT_EQ(Preferences.hintState, 1);
}

TEST_F(PrefFormTest, SaveTakesTheWindowsPlaceAndRestoreReadsTheFileAgain) {
  QString header;
  // Save shows an information box, which is accepted here so the click returns.
  onNextModal([&](QDialog& box) {
    header = box.findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text();
    box.accept();
  });
  find<QPushButton>("SaveBtn")->click();
  EXPECT_EQ(header, "Information");
  const QString file = dm->storeCtrl().IniFile();
  // The position came from the host's takeWindowPlace callback, which Save calls before writing
  // the ini file.
  EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(file)).contains("Window Left=321\n"));

  // These two changes are made after the save, so Restore must read the file again and undo both:
  // style back to 0 and precedence back on.
  choice("StyleRG", 5)->click();
  find<QCheckBox>("PrecedenceCB")->click();
  ASSERT_EQ(Preferences.windowStyle, 5);
  const int changes = applied;
  find<QPushButton>("RestoreBtn")->click();
  EXPECT_EQ(Preferences.windowStyle, 0);
  EXPECT_TRUE(choice("StyleRG", 0)->isChecked());
  EXPECT_TRUE(dm->qorCalculator().getPrecedence());
  EXPECT_TRUE(find<QCheckBox>("PrecedenceCB")->isChecked());
  // Restore also tells the window to apply the reloaded settings.
  EXPECT_GT(applied, changes);
}

TEST_F(PrefFormTest, PasswordGoesToTheKeyringOrLastsForTheSession) {
  auto* password = find<Edit>("ProxyPassword");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  password->enterText(QStringLiteral("pw1"));
  // The password field is committed on leave, like the other fields, before Save stores it.
  password->onExit(password);
  onNextModal([](QDialog& box) { box.accept(); });
  find<QPushButton>("SaveBtn")->click();
  EXPECT_EQ(Keyring.entry, "pw1");
  // With a keyring available, the password goes to the keyring only: it is absent from the ini
  // file and no notice is shown.
  EXPECT_FALSE(QString::fromUtf8(testsupport::readFile(dm->storeCtrl().IniFile())).contains("pw1"));
  EXPECT_EQ(find<QLabel>("PasswordNoticeLbl")->text(), "");

  // A keyring built as unavailable; with it in place, the next save keeps the password in
  // Preferences for the session and the page shows a one-line notice.
  FakeKeyring none(false);
  password->enterText(QStringLiteral("pw2"));
  password->onExit(password);
  onNextModal([](QDialog& box) { box.accept(); });
  find<QPushButton>("SaveBtn")->click();
  EXPECT_EQ(Preferences.proxyPassword.value(), "pw2");
  EXPECT_NE(find<QLabel>("PasswordNoticeLbl")->text(), "") << "the page says so in one line";
}

// The version check on a server of the test's own: one press, no second one while it runs, the
// verdict, and "Last Update" set.
TEST_F(PrefFormTest, CheckWebsiteRunsOnceAndShowsTheVerdict) {
  // The test is skipped when no loopback certificate could be made, and the reason is reported.
  if (!loopbackCertificate().problem.isEmpty()) GTEST_SKIP() << loopbackCertificate().problem.toStdString();
  // The server answers 200 with the program's own version text, so the expected verdict is that
  // the current version is installed.
  TestWebServer server(true, {200, programVersionText().toUtf8() + "\n"});
  const auto oldRequest = ProgramUpdateRequest;
  // The request is redirected to the local server over a direct connection, trusting its
  // certificate through extraCaCertificates.
  ProgramUpdateRequest = [&] {
    UpdateRequest request = updateRequestFromPreferences();
    request.url = server.url();
    request.connection = UpdateConnection::Direct;
    request.extraCaCertificates = {loopbackCertificate().certificate};
    return request;
  };
  UpdateForm window;
  // Two panels share one check: the one inside the preferences form and the one in a separate
  // UpdateForm.
  UpdatePanel* panels[] = {form->updatePanel(), window.panel()};
  QPushButton* button = panels[0]->checkWebsiteBtn();
  EXPECT_EQ(panels[0]->versionCheckLbl()->text(), "");
  button->click();
  EXPECT_EQ(button->text(), "Checking Website");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(window.panel()->checkWebsiteBtn()->isEnabled()) << "one check for the whole program";
  // A second start while the check is running must not send another request; the server's request
  // count below proves that only one went out.
  panels[0]->checkWebsiteBtnClick();
  // Waits up to ten seconds for the check to finish, which is signalled by the button becoming
  // enabled again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return button->isEnabled(); }, 10000));
  ProgramUpdateRequest = oldRequest;
  QTest::qWait(1);  // the finished check lets go of its connection on the event loop
  EXPECT_EQ(server.requests().size(), 1);
  // Both panels must show the same finished state: the button caption restored, the verdict, and
  // the version the server sent.
  for (UpdatePanel* panel : panels) {
    EXPECT_EQ(panel->checkWebsiteBtn()->text(), "Check Website");
    EXPECT_EQ(panel->versionCheckLbl()->text(), "You have the most current version.");
    EXPECT_EQ(panel->findChild<Edit*>(QStringLiteral("WebSiteVersion"))->fieldText(), programVersionText());
  }
  EXPECT_GT(Preferences.lastUpdate, 0);
  find<QPushButton>("RestoreBtn")->click();
  EXPECT_EQ(panels[0]->versionCheckLbl()->text(), "") << "Restore empties the verdict";
}

}  // namespace
