/*
 * Tests TrayIcon against a plain widget window without a real notification area. TestTrayIcon lets
 * each test choose whether a tray exists, and TrayWindow refuses a close whenever
 * hideToTrayOnClose() says the tray should take it. The fixture's make() builds a fresh window and
 * tray pair and links them, so one test can run several cases. SetUp forces
 * Preferences.useTrayIcon on, and TearDown puts back both that preference and the application's
 * quitOnLastWindowClosed rule, which activating and exiting the tray both change.
 */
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
class TestTrayIcon : public TrayIcon {
 public:
  TestTrayIcon(QWidget* window, bool available) : TrayIcon(window), m_available(available) {}

 protected:
  bool systemTrayAvailable() const override { return m_available; }

 private:
  bool m_available;
};

// Refuses to close while the tray takes the window, as the main window does.
class TrayWindow : public QWidget {
 public:
  TrayIcon* tray = nullptr;
  // Counts only accepted close events, so it stays 0 when the tray hid the window instead.
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (tray && tray->hideToTrayOnClose()) {
      event->ignore();
      return;
    }
    ++closes;
    event->accept();
  }
};

// A window with its tray icon; puts the preference and the application's quit rule back.
class TrayIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both values are saved before the preference is forced on, so TearDown can restore what the
    // next test expects.
    m_savedUseTray = Preferences.useTrayIcon;
    m_savedQuitRule = QApplication::quitOnLastWindowClosed();
    Preferences.useTrayIcon = true;
  }
  void TearDown() override {
    // The tray is released before the window it was built for, the same order make() uses.
    tray.reset();
    window.reset();
    Preferences.useTrayIcon = m_savedUseTray;
    QApplication::setQuitOnLastWindowClosed(m_savedQuitRule);
  }

  void make(bool available) {
    // Any earlier pair is dropped first, so each loop case starts from a new window and tray.
    tray.reset();
    window.reset();
    window = std::make_unique<TrayWindow>();
    window->resize(200, 100);
    tray = std::make_unique<TestTrayIcon>(window.get(), available);
    // Without this link, closeEvent would never ask the tray and every close would be accepted.
    window->tray = tray.get();
  }

  QSystemTrayIcon* systemIcon() const {
    // Gives nullptr when no child has that name, so the tests assert it is present after
    // setActive(true).
    return tray->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIconSys"));
  }

  std::unique_ptr<TrayWindow> window;
  std::unique_ptr<TestTrayIcon> tray;

 private:
  bool m_savedUseTray = false;
  bool m_savedQuitRule = true;
};

TEST_F(TrayIconTest, MenuHoldsShowThenExit) {
  make(true);
  const auto actions = tray->menu()->actions();
  // Exactly two items are expected, Show first and Exit second.
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->objectName(), QStringLiteral("ShowItem"));
  EXPECT_EQ(actions[0]->text(), QStringLiteral("&Show"));
  EXPECT_EQ(actions[1]->objectName(), QStringLiteral("ExitItem"));
  EXPECT_EQ(actions[1]->text(), QStringLiteral("e&xit"));

  tray->setActive(true);
  QSystemTrayIcon* icon = systemIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->toolTip(), QStringLiteral("Abacon Pro Scientific Calculator"));
  // The system icon must reuse the tray's own menu rather than a copy with other items.
  EXPECT_EQ(icon->contextMenu(), tray->menu());
  EXPECT_FALSE(icon->icon().isNull());
}

TEST_F(TrayIconTest, NoticeStandsUnderTheHintUntilItIsCleared) {
  make(true);
  const QString notice = QStringLiteral("The Show Calc Key does not work here.");
  tray->setNotice(notice);  // before the icon exists
  tray->setActive(true);
  ASSERT_NE(systemIcon(), nullptr);
  // The tooltip is the hint, a newline and then the notice, even when the notice was set before
  // activation.
  EXPECT_EQ(systemIcon()->toolTip(), TrayIcon::hint + u'\n' + notice);
  tray->setNotice(QString());
  // An empty notice brings back the bare hint, with no trailing newline.
  EXPECT_EQ(systemIcon()->toolTip(), TrayIcon::hint);
}

TEST_F(TrayIconTest, ApplicationIconOffersSmallAndLargeSizes) {
  const QIcon icon = applicationIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.pixmap(16, 16).size(), QSize(16, 16));
  // actualSize never exceeds the request, so getting 256x256 back shows that a large size is
  // offered, not just a small one scaled up.
  EXPECT_EQ(icon.actualSize(QSize(256, 256)), QSize(256, 256));
  // The artwork is drawn, not an empty square.
  const QImage small = icon.pixmap(32, 32).toImage();
  EXPECT_NE(small.pixelColor(16, 24).alpha(), 0);
}

TEST_F(TrayIconTest, ShowItemTogglesTheWindow) {
  struct Case {
    const char* name;
    void (*prepare)(QWidget*);
    bool visibleAfter;
  };
  const Case cases[] = {
      {"hidden in the tray: shown", [](QWidget* w) { w->hide(); }, true},
      {"minimised: restored", [](QWidget* w) { w->showMinimized(); }, true},
      {"on screen: hidden", [](QWidget* w) { w->show(); }, false},
  };
  for (const Case& Case : cases) {
    SCOPED_TRACE(Case.name);
    make(true);
    tray->setActive(true);
    Case.prepare(window.get());
    tray->showAction()->trigger();
    EXPECT_EQ(window->isVisible(), Case.visibleAfter);
    // In every case the window must end up not minimised, including the one that hides it.
    EXPECT_FALSE(window->isMinimized());
  }
}

TEST_F(TrayIconTest, ClosingHidesToTheTrayOnlyWhileTheIconIsThereAndWanted) {
  struct Case {
    const char* name;
    bool trayAvailable;
    bool activate;
    bool useTrayIcon;
    bool Refused;
  };
  const Case cases[] = {
      {"icon in the tray and wanted", true, true, true, true},
      {"icon switched off", true, false, true, false},
      {"preference cleared while the icon stays", true, true, false, false},
      // Hiding the window with nowhere to bring it back from would lose it.
      {"desktop without a notification area", false, true, true, false},
  };
  for (const Case& Case : cases) {
    SCOPED_TRACE(Case.name);
    make(Case.trayAvailable);
    // When the tray is unavailable, the request is still recorded, as isRequested() shows in the
    // last case.
    tray->setActive(Case.activate);
    Preferences.useTrayIcon = Case.useTrayIcon;
    window->show();
    EXPECT_EQ(tray->isRequested(), Case.activate);
    // close() returns false when closeEvent ignores the event, so Refused means the tray took the
    // window.
    EXPECT_EQ(window->close(), !Case.Refused);
    EXPECT_EQ(window->closes, Case.Refused ? 0 : 1);
    // The window is expected to be off screen in both outcomes, so a refused close still has to
    // hide it.
    EXPECT_FALSE(window->isVisible());
  }
}

TEST_F(TrayIconTest, ExitTakesTheIconAwayAndClosesAHiddenWindow) {
  make(true);
  // The rule is set on here so the test can see activation turn it off and exit restore it.
  QApplication::setQuitOnLastWindowClosed(true);
  tray->setActive(true);
  ASSERT_TRUE(tray->isActive());
  // The window hidden in the tray must not end the program when a dialog closes.
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  window->show();
  // The tray is wanted and present, so this close only hides the window.
  ASSERT_FALSE(window->close());

  // The program ends although its window was hidden; the deadline only keeps a fault from hanging.
  QTimer::singleShot(0, tray->exitAction(), &QAction::trigger);
  QTimer deadline;
  deadline.setSingleShot(true);
  // If exit never ends the loop, exec returns 3 after five seconds, which fails the check below
  // without hanging the run.
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  deadline.start(5000);
  // A return of 0 means the exit item ended the event loop on its own, before the deadline.
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(tray->isActive());
  EXPECT_FALSE(tray->isRequested());
  EXPECT_FALSE(systemIcon()->isVisible());
  // Exit performs exactly one real, accepted close of the hidden window.
  EXPECT_EQ(window->closes, 1);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST_F(TrayIconTest, SwitchingOffGivesTheQuitRuleBack) {
  make(true);
  QApplication::setQuitOnLastWindowClosed(true);
  tray->setActive(true);
  tray->setActive(true);  // a second request must not take the changed rule as the original
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  // Switching off restores the rule saved at the first activation, which was true.
  tray->setActive(false);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

  // With no notification area the request fails, isActive() stays false and the quit rule is left
  // as it was.
  make(false);
  tray->setActive(true);
  EXPECT_FALSE(tray->isActive());
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST_F(TrayIconTest, ClickingTheIconRestoresTheWindow) {
  struct Case {
    const char* name;
    QSystemTrayIcon::ActivationReason reason;
    bool restores;
  };
  // A single click or a double click restores the window; a context-menu request or a middle click
  // leaves it hidden.
  const Case cases[] = {
      {"double-click", QSystemTrayIcon::DoubleClick, true},
      {"single click", QSystemTrayIcon::Trigger, true},
      {"context menu request", QSystemTrayIcon::Context, false},
      {"middle click", QSystemTrayIcon::MiddleClick, false},
  };
  for (const Case& Case : cases) {
    SCOPED_TRACE(Case.name);
    make(true);
    tray->setActive(true);
    window->show();
    ASSERT_FALSE(window->close());
    ASSERT_FALSE(window->isVisible());
    // The signal is emitted directly, as a click on the icon would emit it.
    emit systemIcon()->activated(Case.reason);
    EXPECT_EQ(window->isVisible(), Case.restores);
  }
}

}  // namespace
