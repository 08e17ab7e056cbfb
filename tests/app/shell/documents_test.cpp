#include "app/shell/documents.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// An executable's folder bin/ beside an installed share/abacon/.
class DocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FRoot.isValid());
    ASSERT_TRUE(QDir(FRoot.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(FRoot.path()).mkpath(QStringLiteral("share/abacon/help")));
    AppDir = FRoot.filePath(QStringLiteral("bin"));
    Share = FRoot.filePath(QStringLiteral("share/abacon"));
  }

  static void Write(const QString& Path) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("x");
  }

  QString AppDir;
  QString Share;

 private:
  QTemporaryDir FRoot;
};

TEST_F(DocumentsTest, BesideTheExecutableComesBeforeTheSharedFolder) {
  EXPECT_EQ(DocumentFolders(AppDir), QStringList({QDir::cleanPath(AppDir), QDir::cleanPath(Share)}));
  EXPECT_TRUE(FindDocument(ReadmeFileName, AppDir).isEmpty());

  Write(Share + QStringLiteral("/Readme.txt"));
  EXPECT_EQ(FindDocument(ReadmeFileName, AppDir), QDir::cleanPath(Share + QStringLiteral("/Readme.txt")));

  Write(AppDir + QStringLiteral("/Readme.txt"));
  EXPECT_EQ(FindDocument(ReadmeFileName, AppDir), QDir::cleanPath(AppDir + QStringLiteral("/Readme.txt")));

  // A folder of the document's name is no document.
  QDir(AppDir).mkpath(WhatsNewFileName);
  EXPECT_TRUE(FindDocument(WhatsNewFileName, AppDir).isEmpty());
}

TEST_F(DocumentsTest, HelpTopicFallsBackToTheIndex) {
  EXPECT_TRUE(HelpPagePath(HelpTopic::KeyboardShortcuts, AppDir).isEmpty());

  Write(Share + QStringLiteral("/help/index.html"));
  Write(Share + QStringLiteral("/help/100235.html"));
  EXPECT_TRUE(
      HelpPagePath(HelpTopic::KeyboardShortcuts, AppDir).endsWith(QStringLiteral("/help/100235.html")));
  EXPECT_TRUE(HelpPagePath(HelpTopic::MainWindow, AppDir).endsWith(QStringLiteral("/help/index.html")));
}

QString ReadText(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(File.readAll());
}

// The pages shipped with the program: one per topic, every one reachable from the index, and
// every link between them leads to a page that exists.
TEST(HelpPagesTest, EveryTopicHasAPageReachableFromTheIndex) {
  const QDir Help(QStringLiteral(ABACON_RESOURCES_DIR "/help"));
  const QString Index = ReadText(Help.filePath(QStringLiteral("index.html")));
  ASSERT_FALSE(Index.isEmpty());
  for (int Topic : HelpTopic::All) {
    SCOPED_TRACE(Topic);
    const QString Page = QStringLiteral("%1.html").arg(Topic);
    EXPECT_TRUE(QFileInfo(Help.filePath(Page)).isFile());
    EXPECT_TRUE(Index.contains(QStringLiteral("href=\"%1\"").arg(Page)));
  }

  static const QRegularExpression Link(QStringLiteral("href=\"([^\"#:]+)[\"#]"));
  for (const QString& Page : Help.entryList({QStringLiteral("*.html")}, QDir::Files)) {
    SCOPED_TRACE(Page.toStdString());
    const QString Text = ReadText(Help.filePath(Page));
    EXPECT_TRUE(Text.contains(QStringLiteral("<title>")));
    for (auto Match = Link.globalMatch(Text); Match.hasNext();) {
      const QString Target = Match.next().captured(1);
      EXPECT_TRUE(QFileInfo(Help.filePath(Target)).isFile()) << Target.toStdString();
    }
  }
}

}  // namespace
