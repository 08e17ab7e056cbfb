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
  HelpWindowTest() : Window(THelpWindow::Instance()) {
    Window.DocumentsDir = QStringLiteral(ABACON_RESOURCES_DIR);
    Window.OpenExternal = [this](const QUrl& Link) {
      Opened << Link;
      return true;
    };
  }
  ~HelpWindowTest() override { Window.close(); }

  QString Shown() const { return Window.Browser().toPlainText(); }

  testsupport::ScopedEnv NoBrowser{"BROWSER", std::nullopt};
  THelpWindow& Window;
  QList<QUrl> Opened;
};

TEST_F(HelpWindowTest, EveryShippedPageOpensInTheWindow) {
  for (const int Topic : HelpTopic::All) {
    ASSERT_TRUE(Window.ShowTopic(Topic)) << Topic;
    EXPECT_TRUE(Window.isVisible());
    EXPECT_TRUE(Window.Browser().source().toLocalFile().endsWith(QStringLiteral("/%1.html").arg(Topic)))
        << Topic;
    EXPECT_FALSE(Shown().trimmed().isEmpty()) << Topic;
  }
  for (const QString& Document : {ReadmeFileName, WhatsNewFileName}) {
    ASSERT_TRUE(Window.ShowDocument(Document)) << Document.toStdString();
    EXPECT_FALSE(Shown().trimmed().isEmpty());
  }
  EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(HelpWindowTest, BackForwardIndexFindAndOutsideLinks) {
  Window.ShowTopic(HelpTopic::MainWindow);
  Window.ShowTopic(HelpTopic::KeyboardShortcuts);
  auto* Back = Window.findChild<QToolButton*>(QStringLiteral("HelpBackBtn"));
  auto* Forward = Window.findChild<QToolButton*>(QStringLiteral("HelpForwardBtn"));
  ASSERT_TRUE(Back && Forward);
  Back->click();
  EXPECT_TRUE(Window.Browser().source().toLocalFile().endsWith("/100050.html"));
  Forward->click();
  EXPECT_TRUE(Window.Browser().source().toLocalFile().endsWith("/100235.html"));
  EXPECT_TRUE(Window.Find(QStringLiteral("F6")));
  EXPECT_FALSE(Window.Find(QStringLiteral("no such words anywhere")));

  Window.findChild<QToolButton*>(QStringLiteral("HelpIndexBtn"))->click();
  EXPECT_TRUE(Window.Browser().source().toLocalFile().endsWith("/index.html"));

  emit Window.Browser().anchorClicked(QUrl(QStringLiteral("https://example.org/abacon")));
  EXPECT_EQ(Opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/abacon"))});
  EXPECT_TRUE(Window.Browser().source().toLocalFile().endsWith("/index.html")) << "the page stays";
}

}  // namespace
