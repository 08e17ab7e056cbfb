#include "foundation/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "test_support.h"

namespace {

using testsupport::FileMode;
using testsupport::ReadFile;
using testsupport::WriteFile;

QStringList Entries(const QString& Folder) {
  return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Temp.isValid()); }
  QString Path(const char* Name) const { return Temp.filePath(QString::fromUtf8(Name)); }

  QTemporaryDir Temp;
};

// ---- writing ----

TEST_F(SafeFileTest, ASaveThatDoesNotFitKeepsTheOldFileWhateverItsSize) {
  // The old writer buffered small files and lost the failure of the flush inside the commit,
  // leaving an empty or cut-off file behind.
  struct Case {
    const char* Name;
    QByteArray Old;
    QByteArray New;
    rlim_t Room;
  };
  const Case Cases[] = {
      {"a few bytes that do not fit at all", "old text\n", "new text\n", 0},
      {"a small file cut off in its middle", "old text\n", QByteArray(200, 'n'), 100},
      {"a file larger than any buffer", QByteArray(1000, 'o'), QByteArray(1 << 20, 'n'), 300000},
      {"a new file", QByteArray(), "new text\n", 4},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString File = Path("full.txt");
    QFile::remove(File);
    if (!C.Old.isEmpty()) WriteFile(File, C.Old);
    QString Error;
    {
      testsupport::FileSizeLimit Full(C.Room);
      EXPECT_FALSE(WriteFileSafely(File, C.New, &Error));
    }
    EXPECT_EQ(Error, qt_error_string(EFBIG)) << "the system's reason";
    EXPECT_EQ(QFile::exists(File), !C.Old.isEmpty());
    EXPECT_EQ(ReadFile(File), C.Old);
    EXPECT_EQ(Entries(Temp.path()), C.Old.isEmpty() ? QStringList() : QStringList{"full.txt"})
        << "nothing left behind";
  }
}

TEST_F(SafeFileTest, WritingNeverGoesThroughASymbolicLink) {
  const QString Target = Path("target.txt");
  const QString Link = Path("link.cfg");
  WriteFile(Target, "the user's own file\n");
  ASSERT_TRUE(QFile::link(Target, Link));

  SafeFileWriter Writer(Link);
  EXPECT_FALSE(Writer.open());
  EXPECT_TRUE(Writer.errorString().contains("symbolic link")) << Writer.errorString().toStdString();
  EXPECT_TRUE(Writer.errorString().contains(Target)) << "says where the link points";
  EXPECT_FALSE(Writer.write("x", 1));
  EXPECT_FALSE(Writer.commit());
  EXPECT_EQ(ReadFile(Target), "the user's own file\n");
  EXPECT_EQ(QFile::symLinkTarget(Link), Target) << "the link stays as it was";

  // A link to nowhere is not followed into a new file either.
  const QString Dangling = Path("dangling.cfg");
  ASSERT_TRUE(QFile::link(Path("nowhere.txt"), Dangling));
  EXPECT_FALSE(WriteFileSafely(Dangling, "x"));
  EXPECT_FALSE(QFile::exists(Path("nowhere.txt")));
}

TEST_F(SafeFileTest, WhatIsNotAWritableFileIsLeftAlone) {
  struct Case {
    const char* Name;
    std::function<void(const QString&)> Make;
    const char* Reason;
  };
  const Case Cases[] = {
      {"a named pipe",
       [](const QString& P) { ASSERT_EQ(::mkfifo(QFile::encodeName(P).constData(), 0600), 0); },
       "named pipe"},
      {"a folder", [](const QString& P) { ASSERT_TRUE(QDir().mkdir(P)); }, "folder"},
      {"a device", [](const QString& P) { ASSERT_TRUE(QFile::link("/dev/null", P)); }, "symbolic link"},
      {"a read-only file",
       [](const QString& P) {
         WriteFile(P, "keep\n");
         ASSERT_EQ(::chmod(QFile::encodeName(P).constData(), 0444), 0);
       },
       "read-only"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString File = Temp.filePath(QString::fromUtf8(C.Name));
    C.Make(File);
    const unsigned Mode = FileMode(File);
    QString Error;
    EXPECT_FALSE(WriteFileSafely(File, "new\n", &Error));
    EXPECT_TRUE(Error.contains(QString::fromUtf8(C.Reason))) << Error.toStdString();
    EXPECT_EQ(FileMode(File), Mode);
  }
  EXPECT_EQ(ReadFile(Path("a read-only file")), "keep\n");
}

TEST_F(SafeFileTest, FilesAreForTheirOwnerOnlyNewOrReplaced) {
  const QString Fresh = Path("fresh.txt");
  ASSERT_TRUE(WriteFileSafely(Fresh, "one\n"));
  EXPECT_EQ(FileMode(Fresh), 0600u);

  const QString Shared = Path("shared.txt");
  WriteFile(Shared, "old\n");
  ASSERT_EQ(::chmod(QFile::encodeName(Shared).constData(), 0664), 0);
  ASSERT_TRUE(WriteFileSafely(Shared, "new\n"));
  EXPECT_EQ(ReadFile(Shared), "new\n");
  EXPECT_EQ(FileMode(Shared), 0600u);
}

TEST_F(SafeFileTest, AWriterThatIsNotCommittedChangesNothing) {
  const QString File = Path("kept.txt");
  WriteFile(File, "old\n");
  {
    SafeFileWriter Writer(File);
    ASSERT_TRUE(Writer.open());
    ASSERT_TRUE(Writer.write("new\n", 4));
  }
  EXPECT_EQ(ReadFile(File), "old\n");
  EXPECT_EQ(Entries(Temp.path()), QStringList{"kept.txt"});
}

// ---- folders ----

TEST_F(SafeFileTest, FoldersAreMadeWithEveryMissingParentForTheOwnerOnly) {
  ASSERT_EQ(::chmod(QFile::encodeName(Temp.path()).constData(), 0755), 0);
  const QString Deep = Path("config/AbaconPro/more");
  QString Error;
  ASSERT_TRUE(MakeFolders(Deep, &Error)) << Error.toStdString();
  for (const char* Made : {"config", "config/AbaconPro", "config/AbaconPro/more"})
    EXPECT_EQ(FileMode(Path(Made)), 0700u) << Made;
  EXPECT_EQ(FileMode(Temp.path()), 0755u) << "a folder that was there is left as it was";
  EXPECT_TRUE(MakeFolders(Deep)) << "a folder that exists is fine";

  WriteFile(Path("blocker"), "a file\n");
  EXPECT_FALSE(MakeFolders(Path("blocker/below"), &Error));
  EXPECT_TRUE(Error.contains(Path("blocker"))) << Error.toStdString();
  EXPECT_TRUE(Error.contains("not a folder")) << Error.toStdString();
}

// ---- reading ----

TEST_F(SafeFileTest, ReadingSkipsWhatIsNotARegularFileWithoutWaiting) {
  // A named pipe with no writer would block an ordinary open for ever.
  const QString Pipe = Path("pipe.cfg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  const TFileContents FromPipe = ReadFileSafely(Pipe, 1000);
  EXPECT_EQ(FromPipe.Outcome, TReadOutcome::Refused);
  EXPECT_TRUE(FromPipe.Error.contains("named pipe")) << FromPipe.Error.toStdString();

  const TFileContents FromFolder = ReadFileSafely(Temp.path(), 1000);
  EXPECT_EQ(FromFolder.Outcome, TReadOutcome::Refused);
  EXPECT_TRUE(FromFolder.Error.contains("folder"));
  EXPECT_EQ(ReadFileSafely("/dev/zero", 1000).Outcome, TReadOutcome::Refused);

  EXPECT_EQ(ReadFileSafely(Path("absent"), 1000).Outcome, TReadOutcome::Missing);
  EXPECT_EQ(ReadFileSafely(Path("absent/below"), 1000).Outcome, TReadOutcome::Missing);
}

TEST_F(SafeFileTest, AFileOverTheLimitIsNotReadInPart) {
  const QString File = Path("big.txt");
  WriteFile(File, QByteArray(1001, 'x'));
  const TFileContents Big = ReadFileSafely(File, 1000);
  EXPECT_EQ(Big.Outcome, TReadOutcome::Refused);
  EXPECT_TRUE(Big.Data.isEmpty());
  EXPECT_TRUE(Big.Error.contains("larger than 1000 bytes")) << Big.Error.toStdString();

  const TFileContents Whole = ReadFileSafely(File, 1001);
  EXPECT_EQ(Whole.Outcome, TReadOutcome::Read);
  EXPECT_EQ(Whole.Data.size(), 1001);
}

// ---- text ----

TEST(TextDecoding, ByteOrderMarksChooseTheEncodingAndBadBytesBecomeReplacementCharacters) {
  const QString Pi = QStringLiteral("π=3.14\r\nÅ=1");
  struct Case {
    const char* Name;
    QByteArray Bytes;
    QString Text;
    qsizetype DamagedLine;  // 0: not damaged
  };
  const Case Cases[] = {
      {"UTF-8", Pi.toUtf8(), Pi, 0},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Pi.toUtf8(), Pi, 0},
      {"UTF-16 little-endian",
       QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(Pi.utf16()), Pi.size() * 2), Pi, 0},
      {"UTF-16 big-endian", QByteArray("\xFE\xFF\x00\x61\x00\x3D\x00\x31", 8), QStringLiteral("a=1"), 0},
      {"a stray Latin-1 byte on the second line", "a=1\r\n\xE9t\xE9=2\n",
       QStringLiteral("a=1\r\n\uFFFDt\uFFFD=2\n"), 2},
      {"a cut UTF-8 sequence after a lone CR", "a\rb=\xCF", QStringLiteral("a\rb=\uFFFD"), 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TDecodedText Decoded = DecodeText(C.Bytes);
    EXPECT_EQ(Decoded.Text, C.Text);
    EXPECT_EQ(Decoded.Damaged, C.DamagedLine != 0);
    EXPECT_EQ(Decoded.FirstDamagedLine, C.DamagedLine);
  }
}

TEST(TextLines, EveryLineEndCountsAndALastOneAddsNoLine) {
  const auto Lines = [](const char* Text) {
    QStringList Out;
    const QString T = QString::fromLatin1(Text);
    for (QStringView L : SplitLines(T)) Out << L.toString();
    return Out;
  };
  EXPECT_EQ(Lines(""), QStringList());
  EXPECT_EQ(Lines("a"), QStringList{"a"});
  EXPECT_EQ(Lines("a\n"), QStringList{"a"});
  EXPECT_EQ(Lines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(Lines("a\r\rb\n\n"), (QStringList{"a", "", "b", ""}));
  EXPECT_EQ(Lines("\n"), QStringList{""});
}

}  // namespace
