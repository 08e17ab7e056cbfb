#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/data/general_dm.h"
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
    Preferences = TPreferenceVariables{};
    DM = std::make_unique<TGeneralDM>();
    LoadPreferences(*DM);
    TPrefHost Host;
    for (int i = 0; i < 11; ++i) Host.StyleNames << QStringLiteral("Style %1").arg(i);
    Host.Apply = [this] { ++Applied; };
    Host.TakeWindowPlace = [this] {
      Preferences.WindowLeft = 321;
      Preferences.WindowTop = 123;
    };
    Host.KeepPaperTrail = [this](bool Keep) { KeptPaper = Keep; };
    Form = std::make_unique<TPrefForm>(*DM, Host);
  }
  void TearDown() override {
    Form.reset();
    DM.reset();
  }

  template <typename T>
  T* Find(const char* Name) const {
    T* Found = Form->findChild<T*>(QString::fromLatin1(Name));
    EXPECT_TRUE(Found) << Name;
    return Found;
  }
  QAbstractButton* Choice(const char* Group, int Id) const {
    return Form->Group(QString::fromLatin1(Group))->button(Id);
  }
  TQorFloatSection& Float() const { return DM->DefFormatter().FloatSettings(); }
  TQorColorSection& Colours() const { return DM->DefUICtrl().ColorSettings(); }

  PreferencesGuard Guard;
  FakeKeyring Keyring;
  std::unique_ptr<TGeneralDM> DM;
  std::unique_ptr<TPrefForm> Form;
  int Applied = 0;
  std::optional<bool> KeptPaper;
};

TEST_F(PrefFormTest, PagesInTheirOrder) {
  QTabWidget* Pages = Form->Pages();
  ASSERT_EQ(Pages->count(), 5);
  const QStringList Expected{"Details", "Paper Trail", "Tool Tips (Hints)", "Updates", "Misc"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Pages->tabText(i), Expected[i]);
  EXPECT_EQ(Form->windowTitle(), "Abacon Pro Options");
}

TEST_F(PrefFormTest, EveryCheckBoxStoresItsPreferenceAtOnce) {
  TQorCalculator& Calc = DM->QorCalculator();
  const struct {
    const char* Name;
    std::function<bool()> Get;
  } Cases[] = {
      {"TrimTrailingCB", [&] { return Float().TrimTrailingZeroes(); }},
      {"PrefixFnCB", [&] { return Calc.GetPrefixFunctions(); }},
      {"PrecedenceCB", [&] { return Calc.GetPrecedence(); }},
      {"LeadingZeroesCB", [&] { return Float().LeadingZeroes(); }},
      {"HotTrackingCB", [&] { return Colours().ShowHotTracking(); }},
      {"ColourACBtnCB", [] { return Preferences.AllowACBtnColour; }},
      {"PaperCB", [] { return Preferences.PaperVisible; }},
      {"OperatorSameLineCB", [&] { return Calc.GetOperatorSameLine(); }},
      {"MemoryPaperCB", [&] { return Calc.CalcEngine().MemoryHistory(); }},
      {"KeepPaperCB", [] { return Preferences.KeepPaperTrail; }},
      {"ShowHintCB", [] { return Preferences.HintState != 0; }},
      {"UpdateCheckCB", [] { return Preferences.UpdateCheck; }},
      {"UseBrowserCB", [] { return Preferences.BrowserDefault; }},
      {"UseMemoryCB", [] { return Preferences.UseMemory; }},
      {"ACMemCB", [] { return Preferences.ACMemory; }},
      {"UseTrayCB", [] { return Preferences.UseTrayIcon; }},
      {"EscExitCB", [] { return Preferences.EscAsExit; }},
      {"BinaryPercentCB", [&] { return Calc.GetBinaryPercent(); }},
      {"StayOnTopCB", [] { return Preferences.StayOnTop; }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* Box = Find<QCheckBox>(Case.Name);
    ASSERT_TRUE(Box);
    const bool Before = Case.Get();
    EXPECT_EQ(Box->isChecked(), Before) << "the box shows the preference";
    const int Changes = Applied;
    Box->setEnabled(true);
    Box->click();
    EXPECT_EQ(Case.Get(), !Before);
    EXPECT_GT(Applied, Changes) << "the window follows at once";
  }
  EXPECT_EQ(KeptPaper, true) << "the paper trail starts its journal";
  EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PrefFormTest, SpinFieldsStoreOnEachArrowWithinTheirRanges) {
  TPreferenceVariables& P = Preferences;
  const struct {
    const char* Name;
    int& Value;
    TPreferenceRange Range;
  } Cases[] = {
      {"DefSizeSE", P.DisplayFontSize, FontSizeRange},
      {"PaperFontSizeSE", P.PaperFontSize, FontSizeRange},
      {"PrinterFontSizeSE", P.PrinterFontSize, FontSizeRange},
      {"PaperHeightSE", P.PaperLines, PaperLinesRange},
      {"MarginTop", P.MarginTop, MarginRange},
      {"MarginBottom", P.MarginBottom, MarginRange},
      {"MarginLeft", P.MarginLeft, MarginRange},
      {"PauseSE", P.HintPause, HintPauseRange},
      {"HidePauseSE", P.HintHidePause, HintHidePauseRange},
      {"ShortPauseSE", P.HintShortPause, HintShortPauseRange},
      {"ProxyPort", P.ProxyPort, ProxyPortRange},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* Field = Find<TQorSpinEdit>(Case.Name);
    ASSERT_TRUE(Field);
    EXPECT_EQ(Field->AsInteger(), Case.Value);
    Field->SetAsInteger(Case.Range.Max + 100);
    Field->StepUp();
    EXPECT_EQ(Case.Value, Case.Range.Max);
    Field->SetAsInteger(Case.Range.Min - 100);
    Field->StepDown();
    EXPECT_EQ(Case.Value, Case.Range.Min);
  }
}

TEST_F(PrefFormTest, ChoicesStoreTheirPreferences) {
  Choice("StyleRG", 8)->click();
  EXPECT_EQ(Preferences.WindowStyle, 8);
  Choice("ThousandsRG", 2)->click();
  EXPECT_TRUE(Float().ShowThousands());
  EXPECT_TRUE(Float().LakhFormatting());
  Choice("ThousandsRG", 0)->click();
  EXPECT_FALSE(Float().ShowThousands());
  EXPECT_FALSE(Float().LakhFormatting());
  Choice("ThousandsRG", 1)->click();
  EXPECT_TRUE(Float().ShowThousands());
  EXPECT_FALSE(Float().LakhFormatting());
  Choice("ShowCalcRG", 3)->click();
  EXPECT_EQ(Preferences.ShowCalcKey, 3);
  Choice("StartupCG", 3)->click();
  Choice("StartupCG", 0)->click();
  EXPECT_EQ(Preferences.StartDisplay, 2 | 8);
}

TEST_F(PrefFormTest, ColourAndFontPickersStoreTheirPreferences) {
  const auto Pick = [this](const char* Name, int Index) {
    QComboBox* Combo = Find<QComboBox>(Name);
    Combo->setCurrentIndex(Index);
    emit Combo->activated(Index);
    return static_cast<TColor>(Combo->currentData().toInt());
  };
  EXPECT_EQ(Colours().ReadOnlyColor(), Pick("ROCCB", 3));
  EXPECT_EQ(Colours().FocusColor(), Pick("FocusCCB", 7));
  EXPECT_EQ(Preferences.PaperColour, Pick("PaperCCB", 10));
  EXPECT_EQ(Preferences.HintFontColour, Pick("HintFontCCB", 1));

  const int Changes = Applied;
  Find<QFontComboBox>("PaperFCB")->setCurrentFont(QFont(QStringLiteral("Monospace")));
  EXPECT_EQ(Preferences.PaperFontName, Find<QFontComboBox>("PaperFCB")->currentFont().family());
  Find<QFontComboBox>("DefaultFCB")->setCurrentFont(QFont(QStringLiteral("Serif")));
  EXPECT_EQ(Preferences.DisplayFontName, Form->font().family()) << "the dialog takes its own font at once";
  EXPECT_GT(Applied, Changes);
}

TEST_F(PrefFormTest, ScientificRangeTakesOnlyAUsablePair) {
  auto* Min = Find<TQorFloatEdit>("MinValue");
  auto* Max = Find<TQorFloatEdit>("MaxValue");
  Min->EnterText(QStringLiteral("0.001"));
  Min->OnExit(Min);
  EXPECT_DOUBLE_EQ(Float().SciMin(), 0.001);
  Max->EnterText(QStringLiteral("1000000"));
  Max->OnExit(Max);
  EXPECT_DOUBLE_EQ(Float().SciMax(), 1e6);

  for (const char* Refused : {"0", "2000000"}) {
    SCOPED_TRACE(Refused);
    QString Warning;
    OnNextModal([&](QDialog& Box) {
      Warning = Box.windowTitle();
      Box.reject();
    });
    Min->EnterText(QString::fromLatin1(Refused));
    Min->OnExit(Min);
    EXPECT_DOUBLE_EQ(Float().SciMin(), 0.001);
    EXPECT_DOUBLE_EQ(static_cast<double>(Min->AsFloat()), 0.001) << "the field shows the value kept";
    EXPECT_TRUE(Warning.endsWith("- Warning"));
  }
}

TEST_F(PrefFormTest, ProxyFieldsOpenOnlyForAProxyOfTheirOwn) {
  const auto Open = [this] {
    QStringList Enabled;
    for (const char* Name : {"UseProxyCB", "ProxyName", "ProxyPort", "ProxyUser", "ProxyPassword"})
      if (Find<QWidget>(Name)->isEnabled()) Enabled << QString::fromLatin1(Name);
    return Enabled.join(u' ');
  };
  EXPECT_EQ(Open(), "") << "the browser's settings by default";
  Find<QCheckBox>("UseBrowserCB")->click();
  EXPECT_EQ(Open(), "UseProxyCB");
  Find<QCheckBox>("UseProxyCB")->click();
  EXPECT_EQ(Open(), "UseProxyCB ProxyName ProxyPort ProxyUser ProxyPassword");
  Find<QCheckBox>("UseBrowserCB")->click();
  EXPECT_EQ(Open(), "");
  EXPECT_TRUE(Preferences.UseProxy) << "the proxy choice is kept for later";
}

TEST_F(PrefFormTest, PresetsSetEveryControlAndTheirPreferences) {
  Preferences.ProxyName = QStringLiteral("proxy.example");
  Preferences.UseProxy = true;
  Preferences.BrowserDefault = false;
  Preferences.ProxyPort = 3128;
  Preferences.ShowCalcKey = 2;
  Form->UpdateChanges();

  Find<QPushButton>("ConservativeBtn")->click();
  EXPECT_EQ(Preferences.WindowStyle, 8);
  EXPECT_TRUE(Choice("StyleRG", 8)->isChecked());
  EXPECT_FALSE(Colours().ShowHotTracking());
  EXPECT_EQ(Colours().ReadOnlyColor(), clBtnFace);
  EXPECT_FALSE(Float().ShowThousands());
  EXPECT_TRUE(Choice("ThousandsRG", 0)->isChecked());
  EXPECT_FALSE(Float().TrimTrailingZeroes());
  EXPECT_EQ(Preferences.HintFontName, "Arial");
  EXPECT_EQ(Preferences.HintColour, clBtnFace);
  EXPECT_EQ(Preferences.ShowCalcKey, 0);
  EXPECT_TRUE(Preferences.BrowserDefault);
  EXPECT_EQ(Preferences.ProxyPort, 8080);
  EXPECT_EQ(Find<TQorSpinEdit>("ProxyPort")->AsInteger(), 8080);
  EXPECT_EQ(Preferences.ProxyName, "proxy.example") << "the proxy's own settings stay";
  EXPECT_TRUE(Preferences.UseProxy);
  EXPECT_FALSE(Find<QWidget>("ProxyName")->isEnabled());

  Find<QPushButton>("FactoryBtn")->click();
  EXPECT_EQ(Preferences.WindowStyle, 0);
  EXPECT_TRUE(Colours().ShowHotTracking());
  EXPECT_EQ(Colours().ReadOnlyColor(), TQorColorSection::DefaultReadOnlyColor);
  EXPECT_TRUE(Float().ShowThousands());
  EXPECT_TRUE(Choice("ThousandsRG", 1)->isChecked());
  EXPECT_TRUE(Float().TrimTrailingZeroes());
  EXPECT_EQ(Preferences.HintFontName, "Tahoma");
  EXPECT_EQ(Preferences.DisplayFontName, FactoryFontName);
  EXPECT_EQ(Preferences.HintState, 1);
}

TEST_F(PrefFormTest, SaveTakesTheWindowsPlaceAndRestoreReadsTheFileAgain) {
  QString Header;
  OnNextModal([&](QDialog& Box) {
    Header = Box.findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text();
    Box.accept();
  });
  Find<QPushButton>("SaveBtn")->click();
  EXPECT_EQ(Header, "Information");
  const QString File = DM->StoreCtrl().IniFile();
  EXPECT_TRUE(QString::fromUtf8(testsupport::ReadFile(File)).contains("Window Left=321\n"));

  Choice("StyleRG", 5)->click();
  Find<QCheckBox>("PrecedenceCB")->click();
  ASSERT_EQ(Preferences.WindowStyle, 5);
  const int Changes = Applied;
  Find<QPushButton>("RestoreBtn")->click();
  EXPECT_EQ(Preferences.WindowStyle, 0);
  EXPECT_TRUE(Choice("StyleRG", 0)->isChecked());
  EXPECT_TRUE(DM->QorCalculator().GetPrecedence());
  EXPECT_TRUE(Find<QCheckBox>("PrecedenceCB")->isChecked());
  EXPECT_GT(Applied, Changes);
}

TEST_F(PrefFormTest, PasswordGoesToTheKeyringOrLastsForTheSession) {
  auto* Password = Find<TQorEdit>("ProxyPassword");
  EXPECT_EQ(Password->echoMode(), QLineEdit::Password);
  Password->EnterText(QStringLiteral("pw1"));
  Password->OnExit(Password);
  OnNextModal([](QDialog& Box) { Box.accept(); });
  Find<QPushButton>("SaveBtn")->click();
  EXPECT_EQ(Keyring.Entry, "pw1");
  EXPECT_FALSE(QString::fromUtf8(testsupport::ReadFile(DM->StoreCtrl().IniFile())).contains("pw1"));
  EXPECT_EQ(Find<QLabel>("PasswordNoticeLbl")->text(), "");

  FakeKeyring None(false);
  Password->EnterText(QStringLiteral("pw2"));
  Password->OnExit(Password);
  OnNextModal([](QDialog& Box) { Box.accept(); });
  Find<QPushButton>("SaveBtn")->click();
  EXPECT_EQ(Preferences.ProxyPassword.Value(), "pw2");
  EXPECT_NE(Find<QLabel>("PasswordNoticeLbl")->text(), "") << "the page says so in one line";
}

// The version check on a server of the test's own: one press, no second one while it runs, the
// verdict, and "Last Update" set.
TEST_F(PrefFormTest, CheckWebsiteRunsOnceAndShowsTheVerdict) {
  if (!LoopbackCertificate().Problem.isEmpty()) GTEST_SKIP() << LoopbackCertificate().Problem.toStdString();
  TTestWebServer Server(true, {200, ProgramVersionText().toUtf8() + "\n"});
  const auto OldRequest = ProgramUpdateRequest;
  ProgramUpdateRequest = [&] {
    TUpdateRequest Request = UpdateRequestFromPreferences();
    Request.Url = Server.Url();
    Request.Connection = TUpdateConnection::Direct;
    Request.ExtraCaCertificates = {LoopbackCertificate().Certificate};
    return Request;
  };
  TUpdateForm Window;
  TUpdatePanel* Panels[] = {Form->UpdatePanel(), Window.Panel()};
  QPushButton* Button = Panels[0]->CheckWebsiteBtn();
  EXPECT_EQ(Panels[0]->VersionCheckLbl()->text(), "");
  Button->click();
  EXPECT_EQ(Button->text(), "Checking Website");
  EXPECT_FALSE(Button->isEnabled());
  EXPECT_FALSE(Window.Panel()->CheckWebsiteBtn()->isEnabled()) << "one check for the whole program";
  Panels[0]->CheckWebsiteBtnClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Button->isEnabled(); }, 10000));
  ProgramUpdateRequest = OldRequest;
  QTest::qWait(1);  // the finished check lets go of its connection on the event loop
  EXPECT_EQ(Server.Requests().size(), 1);
  for (TUpdatePanel* Panel : Panels) {
    EXPECT_EQ(Panel->CheckWebsiteBtn()->text(), "Check Website");
    EXPECT_EQ(Panel->VersionCheckLbl()->text(), "You have the most current version.");
    EXPECT_EQ(Panel->findChild<TQorEdit*>(QStringLiteral("WebSiteVersion"))->FieldText(), ProgramVersionText());
  }
  EXPECT_GT(Preferences.LastUpdate, 0);
  Find<QPushButton>("RestoreBtn")->click();
  EXPECT_EQ(Panels[0]->VersionCheckLbl()->text(), "") << "Restore empties the verdict";
}

}  // namespace
