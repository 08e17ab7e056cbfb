/*
 * Tests the paper journal: a file in a scratch data folder where the trail appends each line with
 * its time, so the lines come back on the next start. JournalTest builds panels that point at that
 * folder, use a clock that returns now and then moves it on one second, and collect errors. Tests
 * cover restore with a divider, a torn last line, backup on clear, switching on and off, a journal
 * that is a symbolic link, a second writer, and a child killed mid-burst. testHelperMain lets the
 * test binary itself run that child.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "app/data/preferences.h"
#include "app/paper/paper_journal.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_panel.h"
#include "app/paper/paper_trail.h"
#include "app/paper/paper_view.h"
#include "gui_test_support.h"
#include "test_support.h"

namespace {

// The first argument that makes testHelperMain run journalBurst instead of returning -1.
constexpr char BurstArgument[] = "--journal-burst";
// 2024-05-01 12:00:00 UTC.
constexpr qint64 FixedNow = 1714564800;

// The roll's lines, top to bottom.
QStringList rollLines(const PaperModel& model) {
  QStringList lines;
  for (qsizetype row = 0; row < model.count(); ++row) lines << model.line(row);
  return lines;
}

// All line texts share one buffer, and ends holds each line's end offset, so each line is the
// slice since the previous end. For example, text "12+" with ends {2, 3} gives "12" and "+".
QStringList texts(const PaperLines& lines) {
  QStringList result;
  qsizetype start = 0;
  for (const qsizetype end : lines.ends) {
    result << QString(reinterpret_cast<const QChar*>(lines.text.data() + start), end - start);
    start = end;
  }
  return result;
}

// A panel whose trail keeps its journal in a scratch folder, on a clock that moves a second a line.
class JournalTest : public testing::Test {
 protected:
  // Preferences is global, so each test starts from and leaves the defaults.
  JournalTest() { Preferences = PreferenceVariables{}; }
  ~JournalTest() override { Preferences = PreferenceVariables{}; }

  std::unique_ptr<PaperPanel> newPanel() {
    auto panel = std::make_unique<PaperPanel>();
    panel->trail().journalFolderOverride = folder();
    // Post-increment: the first call returns FixedNow, the next FixedNow + 1, and so on.
    panel->trail().calendarClock = [this] { return now++; };
    panel->trail().onError = [this](const QString&, const QString& message) { errors << message; };
    panel->trail().clearPaperBtnClick();
    return panel;
  }
  QString folder() const { return home.dataHome() + QStringLiteral("/AbaconPro"); }
  QString journalFile() const { return folder() + QStringLiteral("/paperjournal.txt"); }

  testsupport::ScratchConfigHome home;
  qint64 now = FixedNow;
  QStringList errors;
};

// Four lines are written with times FixedNow to FixedNow + 3, including a tab, a backslash, a
// newline and a non-ASCII letter, and the panel is destroyed at the end of the block. The
// restoring panel stamps the divider with the next tick, FixedNow + 4. The lines come back
// unchanged, and restoreJournal returns an empty note.
TEST_F(JournalTest, LinesComeBackAtTheNextStartAboveADividerWithTheirTimes) {
  Preferences.PaperLines = 3;
  {
    auto panel = newPanel();
    panel->trail().setKeepPaperTrail(true);
    for (const char* Line : {"12.5", "+", "tab\there \\ and\nnew line", "= 12,5 \u00e9"})
      panel->trail().addLB(QString::fromUtf8(Line));
  }
  // The journal is readable by its owner only, and its folder can be entered by its owner only.
  EXPECT_EQ(testsupport::fileMode(journalFile()), 0600u);
  EXPECT_EQ(testsupport::fileMode(folder()), 0700u);

  auto panel = newPanel();
  EXPECT_EQ(panel->trail().restoreJournal(), QString());
  EXPECT_EQ(rollLines(panel->model()),
            (QStringList{"12.5", "+", "tab\there \\ and\nnew line", QString::fromUtf8("= 12,5 \u00e9"),
                         journalDivider(FixedNow + 4)}));
  EXPECT_EQ(panel->model().timeOf(0), FixedNow);
  EXPECT_EQ(panel->model().timeOf(3), FixedNow + 3);
  EXPECT_TRUE(
      panel->model().data(panel->model().index(1), Qt::ToolTipRole).toString().startsWith("Written "));

  // The divider and the new lines are kept in their turn.
  panel->trail().addLB(QStringLiteral("7"));
  // mid(4) skips the four restored lines and keeps the divider and "7" that follow them.
  EXPECT_EQ(texts(PaperJournal(folder()).read().lines).mid(4),
            (QStringList{journalDivider(FixedNow + 4), "7"}));
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Two whole lines go in, then a third is appended without its newline, as a cut-off write would
// leave it. Restore reports one line left out and loads the whole lines. The next append cuts the
// torn tail off first, so a fresh read drops nothing. The divider carries FixedNow because the
// clock has not yet moved.
TEST_F(JournalTest, ATornLastLineIsLeftOutAndCutOffBeforeTheNextLine) {
  {
    PaperJournal journal(folder());
    ASSERT_TRUE(journal.open());
    ASSERT_TRUE(journal.append(FixedNow, u"1"));
    ASSERT_TRUE(journal.append(FixedNow, u"2"));
  }
  QFile torn(journalFile());
  ASSERT_TRUE(torn.open(QIODevice::Append));
  torn.write("1714564800\t3 half writ");
  torn.close();

  Preferences.PaperLines = 1;
  auto panel = newPanel();
  EXPECT_TRUE(panel->trail().restoreJournal().contains("1 line(s)"));
  EXPECT_EQ(rollLines(panel->model()).mid(0, 2), (QStringList{"1", "2"}));
  panel->trail().addLB(QStringLiteral("4"));
  const PaperJournalContents kept = PaperJournal(folder()).read();
  EXPECT_EQ(kept.droppedLines, 0);
  EXPECT_EQ(texts(kept.lines), (QStringList{"1", "2", journalDivider(FixedNow), "4"}));
}

// Each clear moves the current journal to paperjournal.1.txt, replacing the backup before it.
// After a, clear, b, clear, c, the backup holds its header and b, the journal holds only c, and no
// second backup is made.
TEST_F(JournalTest, ClearPaperStartsANewJournalAndKeepsTheOldOneAsTheBackup) {
  auto panel = newPanel();
  panel->trail().setKeepPaperTrail(true);
  panel->trail().addLB(QStringLiteral("a"));
  panel->trail().clearPaperBtnClick();
  panel->trail().addLB(QStringLiteral("b"));
  panel->trail().clearPaperBtnClick();
  panel->trail().addLB(QStringLiteral("c"));

  const QString backup = folder() + QStringLiteral("/paperjournal.1.txt");
  EXPECT_EQ(testsupport::readFile(backup).count('\n'), 2) << "the header and b; a is gone";
  EXPECT_TRUE(testsupport::readFile(backup).endsWith("\tb\n"));
  EXPECT_EQ(texts(PaperJournal(folder()).read().lines), QStringList{"c"});
  EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/paperjournal.2.txt")));
}

// Switching on writes the tape already on the roll, "before" included, and switching off stops
// further writes.
TEST_F(JournalTest, TurningItOnKeepsTheTapeAsItIsAndTurningItOffStops) {
  auto panel = newPanel();
  panel->trail().addLB(QStringLiteral("before"));
  panel->trail().setKeepPaperTrail(true);
  panel->trail().addLB(QStringLiteral("during"));
  panel->trail().setKeepPaperTrail(false);
  panel->trail().addLB(QStringLiteral("after"));
  EXPECT_EQ(texts(PaperJournal(folder()).read().lines), (QStringList{"before", "during"}));
}

// The journal path is a symbolic link to a file elsewhere. The restore note names the link,
// journaling stays off, and adding a line leaves the target's bytes unchanged.
TEST_F(JournalTest, AJournalThatIsALinkIsRefusedAndLeftAlone) {
  QDir().mkpath(folder());
  const QString target = home.path() + QStringLiteral("/elsewhere.txt");
  testsupport::writeFile(target, "precious\n");
  ASSERT_TRUE(QFile::link(target, journalFile()));

  auto panel = newPanel();
  const QString note = panel->trail().restoreJournal();
  EXPECT_TRUE(note.contains("symbolic link")) << note.toStdString();
  EXPECT_FALSE(panel->trail().journaling());
  panel->trail().addLB(QStringLiteral("x"));
  EXPECT_EQ(testsupport::readFile(target), "precious\n");
}

// Both objects use the same folder in one process, and the second open fails with a message naming
// another program.
TEST_F(JournalTest, ASecondCopyOfTheProgramDoesNotWriteIntoTheSameJournal) {
  PaperJournal first(folder());
  ASSERT_TRUE(first.open());
  PaperJournal second(folder());
  EXPECT_FALSE(second.open());
  EXPECT_TRUE(second.errorString().contains("another program")) << second.errorString().toStdString();
}

// The child: keeps the paper trail and presses keys until it is killed, each key writing its
// number and then its result line, as "=" does.
int journalBurst(const char* folder) {
  // QApplication keeps references to argc and argv, and these locals outlive it because the loop
  // below never returns. Only the kill from the parent ends this process.
  int argc = 1;
  char name[] = "journal-burst";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  PaperPanel panel;
  panel.trail().journalFolderOverride = QString::fromLocal8Bit(folder);
  panel.trail().calendarClock = [] { return FixedNow; };
  panel.trail().clearPaperBtnClick();
  panel.trail().setKeepPaperTrail(true);
  for (int key = 0;; ++key) {
    panel.trail().addLB(QString::number(key));
    panel.trail().addLB(QStringLiteral("= %1").arg(key));
  }
}

// Runs this same test binary with the burst argument and waits up to 2000 steps of 5 ms for the
// journal to pass 100000 bytes, then kills it. The restored roll must end with the divider at
// FixedNow, since the fixture's clock has not moved. Every line before it must be whole and in
// sequence.
TEST_F(JournalTest, AKillInTheMiddleOfABurstLosesAtMostTheKeyInProgress) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(BurstArgument), folder()});
  ASSERT_TRUE(child.waitForStarted());
  // Until a few thousand lines are in, then SIGKILL.
  for (int wait = 0; wait < 2000 && QFileInfo(journalFile()).size() < 100000; ++wait) QTest::qWait(5);
  child.kill();
  ASSERT_TRUE(child.waitForFinished());
  ASSERT_GT(QFileInfo(journalFile()).size(), 1000) << "the child wrote nothing";

  auto panel = newPanel();
  panel->trail().restoreJournal();
  const QStringList lines = rollLines(panel->model());
  ASSERT_GE(lines.size(), 100);
  EXPECT_EQ(lines.last(), journalDivider(FixedNow));
  // Every line is whole and in its place: 0, "= 0", 1, "= 1" ... with at most the last key's
  // result line missing.
  const QStringList kept = lines.mid(0, lines.size() - 1);
  for (qsizetype i = 0; i < kept.size(); ++i) {
    // Even rows hold the key number and odd rows its result; for example, i = 5 expects "= 2".
    const QString expected = i % 2 == 0 ? QString::number(i / 2) : QStringLiteral("= %1").arg(i / 2);
    ASSERT_EQ(kept[i], expected) << "line " << i;
  }
}

}  // namespace

// Any other command line returns -1.
int testHelperMain(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], BurstArgument) == 0) return journalBurst(argv[2]);
  return -1;
}
