/*
 * Tests the shared HelpWindow against the documents in the resources directory. Every help topic,
 * the readme and the what's-new document must load into its browser with visible text. Back,
 * forward, index and find must move between pages and search them. The fixture replaces
 * openExternal with a recorder, so a link that would leave the window is only collected in opened.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>

#include "app/dialogs/help_window.h"
#include "app/shell/documents.h"
#include "test_support.h"

namespace {

// The help window on the pages of the source tree; no browser, no desktop handler.
class HelpWindowTest : public testing::Test {
 protected:
  // HelpWindow::instance() is shared by every test, so the fixture sets documentsDir and
  // openExternal each time and closes the window in its destructor.
  HelpWindowTest() : window(HelpWindow::instance()) {
    window.documentsDir = QStringLiteral(ABACON_RESOURCES_DIR);
    window.openExternal = [this](const QUrl& link) {
      opened << link;
      return true;
    };
  }
  ~HelpWindowTest() override { window.close(); }

  // Plain text of the current page, used to check that a loaded page is not blank.
  QString shown() const { return window.browser().toPlainText(); }

  testsupport::ScopedEnv noBrowser{"BROWSER", std::nullopt};
  HelpWindow& window;
  QList<QUrl> opened;
};

TEST_F(HelpWindowTest, EveryShippedPageOpensInTheWindow) {
  for (const int topic : helpTopic::all) {
    ASSERT_TRUE(window.showTopic(topic)) << topic;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.browser().source().toLocalFile().endsWith(QStringLiteral("/%1.html").arg(topic)))
        << topic;
    EXPECT_FALSE(shown().trimmed().isEmpty()) << topic;
  }
  for (const QString& Document : {ReadmeFileName, WhatsNewFileName}) {
    ASSERT_TRUE(window.showDocument(Document)) << Document.toStdString();
    EXPECT_FALSE(shown().trimmed().isEmpty());
  }
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpWindowTest, BackForwardIndexFindAndOutsideLinks) {
  // Two topics give a history of two pages; back lands on the first topic's page and forward on
  // the second.
  window.showTopic(helpTopic::MainWindow);
  window.showTopic(helpTopic::KeyboardShortcuts);
  auto* back = window.findChild<QToolButton*>(QStringLiteral("HelpBackBtn"));
  auto* forward = window.findChild<QToolButton*>(QStringLiteral("HelpForwardBtn"));
  ASSERT_TRUE(back && forward);
  back->click();
  EXPECT_TRUE(window.browser().source().toLocalFile().endsWith("/100050.html"));
  forward->click();
  EXPECT_TRUE(window.browser().source().toLocalFile().endsWith("/100235.html"));
  EXPECT_TRUE(window.find(QStringLiteral("F6")));
  EXPECT_FALSE(window.find(QStringLiteral("no such words anywhere")));

  window.findChild<QToolButton*>(QStringLiteral("HelpIndexBtn"))->click();
  EXPECT_TRUE(window.browser().source().toLocalFile().endsWith("/index.html"));

  // Emitting anchorClicked directly stands for a click on an outside link; it must reach
  // openExternal once and leave the index page shown.
  emit window.browser().anchorClicked(QUrl(QStringLiteral("https://example.org/abacon")));
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/abacon"))});
  EXPECT_TRUE(window.browser().source().toLocalFile().endsWith("/index.html")) << "the page stays";
}

}  // namespace
