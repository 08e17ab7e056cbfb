#include "app/shell/tray_icon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/data/preferences.h"

namespace {

// The offscreen platform has no notification area; the tests decide whether there is one.
class TTestTrayIcon : public TTrayIcon {
 public:
  TTestTrayIcon(QWidget* Window, bool Available) : TTrayIcon(Window), FAvailable(Available) {}

 protected:
  bool SystemTrayAvailable() const override { return FAvailable; }

 private:
  bool FAvailable;
};

// Refuses to close while the tray takes the window, as the main window does.
class TTrayWindow : public QWidget {
 public:
  TTrayIcon* Tray = nullptr;
  int Closes = 0;

 protected:
  void closeEvent(QCloseEvent* Event) override {
    if (Tray && Tray->HideToTrayOnClose()) {
      Event->ignore();
      return;
    }
    ++Closes;
    Event->accept();
  }
};

// A window with its tray icon; puts the preference and the application's quit rule back.
class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSavedUseTray = Preferences.UseTrayIcon;
    FSavedQuitRule = QApplication::quitOnLastWindowClosed();
    Preferences.UseTrayIcon = true;
  }
  void TearDown() override {
    Tray.reset();
    Window.reset();
    Preferences.UseTrayIcon = FSavedUseTray;
    QApplication::setQuitOnLastWindowClosed(FSavedQuitRule);
  }

  void Make(bool Available) {
    Tray.reset();
    Window.reset();
    Window = std::make_unique<TTrayWindow>();
    Window->resize(200, 100);
    Tray = std::make_unique<TTestTrayIcon>(Window.get(), Available);
    Window->Tray = Tray.get();
  }

  QSystemTrayIcon* SystemIcon() const {
    return Tray->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIconSys"));
  }

  std::unique_ptr<TTrayWindow> Window;
  std::unique_ptr<TTestTrayIcon> Tray;

 private:
  bool FSavedUseTray = false;
  bool FSavedQuitRule = true;
};

TEST_F(TrayIconTest, MenuHoldsShowThenExit) {
  Make(true);
  const auto Actions = Tray->Menu()->actions();
  ASSERT_EQ(Actions.size(), 2);
  EXPECT_EQ(Actions[0]->objectName(), QStringLiteral("ShowItem"));
  EXPECT_EQ(Actions[0]->text(), QStringLiteral("&Show"));
  EXPECT_EQ(Actions[1]->objectName(), QStringLiteral("ExitItem"));
  EXPECT_EQ(Actions[1]->text(), QStringLiteral("e&xit"));

  Tray->SetActive(true);
  QSystemTrayIcon* Icon = SystemIcon();
  ASSERT_NE(Icon, nullptr);
  EXPECT_EQ(Icon->toolTip(), QStringLiteral("Abacon Pro Scientific Calculator"));
  EXPECT_EQ(Icon->contextMenu(), Tray->Menu());
  EXPECT_FALSE(Icon->icon().isNull());
}

TEST_F(TrayIconTest, NoticeStandsUnderTheHintUntilItIsCleared) {
  Make(true);
  const QString Notice = QStringLiteral("The Show Calc Key does not work here.");
  Tray->SetNotice(Notice);  // before the icon exists
  Tray->SetActive(true);
  ASSERT_NE(SystemIcon(), nullptr);
  EXPECT_EQ(SystemIcon()->toolTip(), TTrayIcon::Hint + u'\n' + Notice);
  Tray->SetNotice(QString());
  EXPECT_EQ(SystemIcon()->toolTip(), TTrayIcon::Hint);
}

TEST_F(TrayIconTest, ApplicationIconOffersSmallAndLargeSizes) {
  const QIcon Icon = ApplicationIcon();
  ASSERT_FALSE(Icon.isNull());
  EXPECT_EQ(Icon.pixmap(16, 16).size(), QSize(16, 16));
  EXPECT_EQ(Icon.actualSize(QSize(256, 256)), QSize(256, 256));
  // The artwork is drawn, not an empty square.
  const QImage Small = Icon.pixmap(32, 32).toImage();
  EXPECT_NE(Small.pixelColor(16, 24).alpha(), 0);
}

TEST_F(TrayIconTest, ShowItemTogglesTheWindow) {
  struct TCase {
    const char* Name;
    void (*Prepare)(QWidget*);
    bool VisibleAfter;
  };
  const TCase Cases[] = {
      {"hidden in the tray: shown", [](QWidget* W) { W->hide(); }, true},
      {"minimised: restored", [](QWidget* W) { W->showMinimized(); }, true},
      {"on screen: hidden", [](QWidget* W) { W->show(); }, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Make(true);
    Tray->SetActive(true);
    Case.Prepare(Window.get());
    Tray->ShowAction()->trigger();
    EXPECT_EQ(Window->isVisible(), Case.VisibleAfter);
    EXPECT_FALSE(Window->isMinimized());
  }
}

TEST_F(TrayIconTest, ClosingHidesToTheTrayOnlyWhileTheIconIsThereAndWanted) {
  struct TCase {
    const char* Name;
    bool TrayAvailable;
    bool Activate;
    bool UseTrayIcon;
    bool Refused;
  };
  const TCase Cases[] = {
      {"icon in the tray and wanted", true, true, true, true},
      {"icon switched off", true, false, true, false},
      {"preference cleared while the icon stays", true, true, false, false},
      // Hiding the window with nowhere to bring it back from would lose it.
      {"desktop without a notification area", false, true, true, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Make(Case.TrayAvailable);
    Tray->SetActive(Case.Activate);
    Preferences.UseTrayIcon = Case.UseTrayIcon;
    Window->show();
    EXPECT_EQ(Tray->IsRequested(), Case.Activate);
    EXPECT_EQ(Window->close(), !Case.Refused);
    EXPECT_EQ(Window->Closes, Case.Refused ? 0 : 1);
    EXPECT_FALSE(Window->isVisible());
  }
}

TEST_F(TrayIconTest, ExitTakesTheIconAwayAndClosesAHiddenWindow) {
  Make(true);
  QApplication::setQuitOnLastWindowClosed(true);
  Tray->SetActive(true);
  ASSERT_TRUE(Tray->IsActive());
  // The window hidden in the tray must not end the program when a dialog closes.
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  Window->show();
  ASSERT_FALSE(Window->close());

  // The program ends although its window was hidden; the deadline only keeps a fault from hanging.
  QTimer::singleShot(0, Tray->ExitAction(), &QAction::trigger);
  QTimer Deadline;
  Deadline.setSingleShot(true);
  QObject::connect(&Deadline, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  Deadline.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(Tray->IsActive());
  EXPECT_FALSE(Tray->IsRequested());
  EXPECT_FALSE(SystemIcon()->isVisible());
  EXPECT_EQ(Window->Closes, 1);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST_F(TrayIconTest, SwitchingOffGivesTheQuitRuleBack) {
  Make(true);
  QApplication::setQuitOnLastWindowClosed(true);
  Tray->SetActive(true);
  Tray->SetActive(true);  // a second request must not take the changed rule as the original
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  Tray->SetActive(false);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

  Make(false);
  Tray->SetActive(true);
  EXPECT_FALSE(Tray->IsActive());
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST_F(TrayIconTest, ClickingTheIconRestoresTheWindow) {
  struct TCase {
    const char* Name;
    QSystemTrayIcon::ActivationReason Reason;
    bool Restores;
  };
  const TCase Cases[] = {
      {"double-click", QSystemTrayIcon::DoubleClick, true},
      {"single click", QSystemTrayIcon::Trigger, true},
      {"context menu request", QSystemTrayIcon::Context, false},
      {"middle click", QSystemTrayIcon::MiddleClick, false},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Make(true);
    Tray->SetActive(true);
    Window->show();
    ASSERT_FALSE(Window->close());
    ASSERT_FALSE(Window->isVisible());
    emit SystemIcon()->activated(Case.Reason);
    EXPECT_EQ(Window->isVisible(), Case.Restores);
  }
}

}  // namespace
