/*
 * Tests document lookup under a temporary install tree, with bin/ beside share/abacon/.
 * documentFolders lists the executable's folder before the shared folder, and findDocument returns
 * the first regular file found there, or an empty string when there is none. helpPagePath returns
 * a topic's page and falls back to index.html. A last test checks the help pages that ship with
 * the program.
 */
#include "app/shell/documents.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "test_support.h"

namespace {

// An executable's folder bin/ beside an installed share/abacon/.
class DocumentsTest : public ::testing::Test {
 protected:
  // Any failed step stops the test before the paths are used.
  void SetUp() override {
    ASSERT_TRUE(m_root.isValid());
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("share/abacon/help")));
    appDir = m_root.filePath(QStringLiteral("bin"));
    share = m_root.filePath(QStringLiteral("share/abacon"));
  }

  static void write(const QString& path) { testsupport::writeFile(path, "x"); }

  QString appDir;
  QString share;

 private:
  QTemporaryDir m_root;
};

// Cleaned paths are compared. The copy beside the executable wins once it exists.
TEST_F(DocumentsTest, BesideTheExecutableComesBeforeTheSharedFolder) {
  EXPECT_EQ(documentFolders(appDir), QStringList({QDir::cleanPath(appDir), QDir::cleanPath(share)}));
  EXPECT_TRUE(findDocument(ReadmeFileName, appDir).isEmpty());

  write(share + QStringLiteral("/Readme.txt"));
  EXPECT_EQ(findDocument(ReadmeFileName, appDir), QDir::cleanPath(share + QStringLiteral("/Readme.txt")));

  write(appDir + QStringLiteral("/Readme.txt"));
  EXPECT_EQ(findDocument(ReadmeFileName, appDir), QDir::cleanPath(appDir + QStringLiteral("/Readme.txt")));

  // A folder of the document's name is no document.
  QDir(appDir).mkpath(WhatsNewFileName);
  EXPECT_TRUE(findDocument(WhatsNewFileName, appDir).isEmpty());
}

// With no help files the result is empty. With both files present, KeyboardShortcuts gets its own
// page and MainWindow, which has none here, gets the index.
TEST_F(DocumentsTest, HelpTopicFallsBackToTheIndex) {
  EXPECT_TRUE(helpPagePath(helpTopic::KeyboardShortcuts, appDir).isEmpty());

  write(share + QStringLiteral("/help/index.html"));
  write(share + QStringLiteral("/help/100235.html"));
  EXPECT_TRUE(
      helpPagePath(helpTopic::KeyboardShortcuts, appDir).endsWith(QStringLiteral("/help/100235.html")));
  EXPECT_TRUE(helpPagePath(helpTopic::MainWindow, appDir).endsWith(QStringLiteral("/help/index.html")));
}

QString readText(const QString& path) { return QString::fromUtf8(testsupport::readFile(path)); }

// The pages shipped with the program: one per topic, every one reachable from the index, and
// every link between them leads to a page that exists.
TEST(HelpPagesTest, EveryTopicHasAPageReachableFromTheIndex) {
  const QDir help(QStringLiteral(ABACON_RESOURCES_DIR "/help"));
  const QString index = readText(help.filePath(QStringLiteral("index.html")));
  ASSERT_FALSE(index.isEmpty());
  for (int topic : helpTopic::all) {
    SCOPED_TRACE(topic);
    const QString page = QStringLiteral("%1.html").arg(topic);
    EXPECT_TRUE(QFileInfo(help.filePath(page)).isFile());
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(page)));
  }

  // Captures each href target up to a quote or '#', skipping targets with ':' and bare anchors.
  // Every captured target must be a file in the help folder.
  static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)[\"#]"));
  for (const QString& page : help.entryList({QStringLiteral("*.html")}, QDir::Files)) {
    SCOPED_TRACE(page.toStdString());
    const QString text = readText(help.filePath(page));
    EXPECT_TRUE(text.contains(QStringLiteral("<title>")));
    for (auto match = link.globalMatch(text); match.hasNext();) {
      const QString target = match.next().captured(1);
      EXPECT_TRUE(QFileInfo(help.filePath(target)).isFile()) << target.toStdString();
    }
  }
}

}  // namespace
