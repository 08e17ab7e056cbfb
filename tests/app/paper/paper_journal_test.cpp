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

constexpr char BurstArgument[] = "--journal-burst";
// 2024-05-01 12:00:00 UTC.
constexpr qint64 FixedNow = 1714564800;

QStringList RollLines(const PaperModel& Model) {
  QStringList Lines;
  for (qsizetype Row = 0; Row < Model.count(); ++Row) Lines << Model.line(Row);
  return Lines;
}

QStringList Texts(const PaperLines& Lines) {
  QStringList Result;
  qsizetype Start = 0;
  for (const qsizetype End : Lines.Ends) {
    Result << QString(reinterpret_cast<const QChar*>(Lines.Text.data() + Start), End - Start);
    Start = End;
  }
  return Result;
}

// A panel whose trail keeps its journal in a scratch folder, on a clock that moves a second a line.
class JournalTest : public testing::Test {
 protected:
  JournalTest() { Preferences = TPreferenceVariables{}; }
  ~JournalTest() override { Preferences = TPreferenceVariables{}; }

  std::unique_ptr<PaperPanel> NewPanel() {
    auto Panel = std::make_unique<PaperPanel>();
    Panel->trail().JournalFolder = Folder();
    Panel->trail().Clock = [this] { return Now++; };
    Panel->trail().OnError = [this](const QString&, const QString& Message) { Errors << Message; };
    Panel->trail().ClearPaperBtnClick();
    return Panel;
  }
  QString Folder() const { return Home.dataHome() + QStringLiteral("/AbaconPro"); }
  QString JournalFile() const { return Folder() + QStringLiteral("/paperjournal.txt"); }

  testsupport::ScratchConfigHome Home;
  qint64 Now = FixedNow;
  QStringList Errors;
};

TEST_F(JournalTest, LinesComeBackAtTheNextStartAboveADividerWithTheirTimes) {
  Preferences.PaperLines = 3;
  {
    auto Panel = NewPanel();
    Panel->trail().SetKeepPaperTrail(true);
    for (const char* Line : {"12.5", "+", "tab\there \\ and\nnew line", "= 12,5 \u00e9"})
      Panel->trail().AddLB(QString::fromUtf8(Line));
  }
  EXPECT_EQ(testsupport::FileMode(JournalFile()), 0600u);
  EXPECT_EQ(testsupport::FileMode(Folder()), 0700u);

  auto Panel = NewPanel();
  EXPECT_EQ(Panel->trail().RestoreJournal(), QString());
  EXPECT_EQ(RollLines(Panel->model()),
            (QStringList{"12.5", "+", "tab\there \\ and\nnew line", QString::fromUtf8("= 12,5 \u00e9"),
                         JournalDivider(FixedNow + 4)}));
  EXPECT_EQ(Panel->model().timeOf(0), FixedNow);
  EXPECT_EQ(Panel->model().timeOf(3), FixedNow + 3);
  EXPECT_TRUE(
      Panel->model().data(Panel->model().index(1), Qt::ToolTipRole).toString().startsWith("Written "));

  // The divider and the new lines are kept in their turn.
  Panel->trail().AddLB(QStringLiteral("7"));
  EXPECT_EQ(Texts(PaperJournal(Folder()).read().Lines).mid(4),
            (QStringList{JournalDivider(FixedNow + 4), "7"}));
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(JournalTest, ATornLastLineIsLeftOutAndCutOffBeforeTheNextLine) {
  {
    PaperJournal Journal(Folder());
    ASSERT_TRUE(Journal.open());
    ASSERT_TRUE(Journal.append(FixedNow, u"1"));
    ASSERT_TRUE(Journal.append(FixedNow, u"2"));
  }
  QFile Torn(JournalFile());
  ASSERT_TRUE(Torn.open(QIODevice::Append));
  Torn.write("1714564800\t3 half writ");
  Torn.close();

  Preferences.PaperLines = 1;
  auto Panel = NewPanel();
  EXPECT_TRUE(Panel->trail().RestoreJournal().contains("1 line(s)"));
  EXPECT_EQ(RollLines(Panel->model()).mid(0, 2), (QStringList{"1", "2"}));
  Panel->trail().AddLB(QStringLiteral("4"));
  const PaperJournalContents Kept = PaperJournal(Folder()).read();
  EXPECT_EQ(Kept.DroppedLines, 0);
  EXPECT_EQ(Texts(Kept.Lines), (QStringList{"1", "2", JournalDivider(FixedNow), "4"}));
}

TEST_F(JournalTest, ClearPaperStartsANewJournalAndKeepsTheOldOneAsTheBackup) {
  auto Panel = NewPanel();
  Panel->trail().SetKeepPaperTrail(true);
  Panel->trail().AddLB(QStringLiteral("a"));
  Panel->trail().ClearPaperBtnClick();
  Panel->trail().AddLB(QStringLiteral("b"));
  Panel->trail().ClearPaperBtnClick();
  Panel->trail().AddLB(QStringLiteral("c"));

  const QString Backup = Folder() + QStringLiteral("/paperjournal.1.txt");
  EXPECT_EQ(testsupport::ReadFile(Backup).count('\n'), 2) << "the header and b; a is gone";
  EXPECT_TRUE(testsupport::ReadFile(Backup).endsWith("\tb\n"));
  EXPECT_EQ(Texts(PaperJournal(Folder()).read().Lines), QStringList{"c"});
  EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/paperjournal.2.txt")));
}

TEST_F(JournalTest, TurningItOnKeepsTheTapeAsItIsAndTurningItOffStops) {
  auto Panel = NewPanel();
  Panel->trail().AddLB(QStringLiteral("before"));
  Panel->trail().SetKeepPaperTrail(true);
  Panel->trail().AddLB(QStringLiteral("during"));
  Panel->trail().SetKeepPaperTrail(false);
  Panel->trail().AddLB(QStringLiteral("after"));
  EXPECT_EQ(Texts(PaperJournal(Folder()).read().Lines), (QStringList{"before", "during"}));
}

TEST_F(JournalTest, AJournalThatIsALinkIsRefusedAndLeftAlone) {
  QDir().mkpath(Folder());
  const QString Target = Home.path() + QStringLiteral("/elsewhere.txt");
  testsupport::WriteFile(Target, "precious\n");
  ASSERT_TRUE(QFile::link(Target, JournalFile()));

  auto Panel = NewPanel();
  const QString Note = Panel->trail().RestoreJournal();
  EXPECT_TRUE(Note.contains("symbolic link")) << Note.toStdString();
  EXPECT_FALSE(Panel->trail().Journaling());
  Panel->trail().AddLB(QStringLiteral("x"));
  EXPECT_EQ(testsupport::ReadFile(Target), "precious\n");
}

TEST_F(JournalTest, ASecondCopyOfTheProgramDoesNotWriteIntoTheSameJournal) {
  PaperJournal First(Folder());
  ASSERT_TRUE(First.open());
  PaperJournal Second(Folder());
  EXPECT_FALSE(Second.open());
  EXPECT_TRUE(Second.errorString().contains("another program")) << Second.errorString().toStdString();
}

// The child: keeps the paper trail and presses keys until it is killed, each key writing its
// number and then its result line, as "=" does.
int JournalBurst(const char* Folder) {
  int Argc = 1;
  char Name[] = "journal-burst";
  char* Argv[] = {Name, nullptr};
  QApplication App(Argc, Argv);
  PaperPanel Panel;
  Panel.trail().JournalFolder = QString::fromLocal8Bit(Folder);
  Panel.trail().Clock = [] { return FixedNow; };
  Panel.trail().ClearPaperBtnClick();
  Panel.trail().SetKeepPaperTrail(true);
  for (int Key = 0;; ++Key) {
    Panel.trail().AddLB(QString::number(Key));
    Panel.trail().AddLB(QStringLiteral("= %1").arg(Key));
  }
}

TEST_F(JournalTest, AKillInTheMiddleOfABurstLosesAtMostTheKeyInProgress) {
  QProcess Child;
  Child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(BurstArgument), Folder()});
  ASSERT_TRUE(Child.waitForStarted());
  // Until a few thousand lines are in, then SIGKILL.
  for (int Wait = 0; Wait < 2000 && QFileInfo(JournalFile()).size() < 100000; ++Wait) QTest::qWait(5);
  Child.kill();
  ASSERT_TRUE(Child.waitForFinished());
  ASSERT_GT(QFileInfo(JournalFile()).size(), 1000) << "the child wrote nothing";

  auto Panel = NewPanel();
  Panel->trail().RestoreJournal();
  const QStringList Lines = RollLines(Panel->model());
  ASSERT_GE(Lines.size(), 100);
  EXPECT_EQ(Lines.last(), JournalDivider(FixedNow));
  // Every line is whole and in its place: 0, "= 0", 1, "= 1" ... with at most the last key's
  // result line missing.
  const QStringList Kept = Lines.mid(0, Lines.size() - 1);
  for (qsizetype I = 0; I < Kept.size(); ++I) {
    const QString Expected = I % 2 == 0 ? QString::number(I / 2) : QStringLiteral("= %1").arg(I / 2);
    ASSERT_EQ(Kept[I], Expected) << "line " << I;
  }
}

}  // namespace

int TestHelperMain(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], BurstArgument) == 0) return JournalBurst(argv[2]);
  return -1;
}
