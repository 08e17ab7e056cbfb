/*
 * Tests the file helpers writeFileSafely, SafeFileWriter, makeFolders, readFileSafely, decodeText
 * and splitLines. A SafeFileWriter is opened, written and committed; one that is never committed,
 * or any failed write, leaves the old file and its folder as they were. New and replaced files get
 * mode 0600 and new folders 0700. Writing refuses symbolic links, named pipes, folders and
 * read-only files, with the reason in the error text. Reading refuses anything that is not a
 * regular file without waiting on it, and refuses a file over the byte limit without reading any
 * of it. Each SafeFileTest case runs in a fresh temporary folder.
 */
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

using testsupport::fileMode;
using testsupport::readFile;
using testsupport::writeFile;

// Lists hidden and system entries too, so a temporary file left behind by a failed write would
// show up.
QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SafeFileTest : public ::testing::Test {
 protected:
  // The ASSERT in SetUp stops the test if the temporary folder could not be made.
  void SetUp() override { ASSERT_TRUE(temp.isValid()); }
  QString path(const char* name) const { return temp.filePath(QString::fromUtf8(name)); }

  QTemporaryDir temp;
};

// ---- writing ----

TEST_F(SafeFileTest, ASaveThatDoesNotFitKeepsTheOldFileWhateverItsSize) {
  // The old writer buffered small files and lost the failure of the flush inside the commit,
  // leaving an empty or cut-off file behind.
  struct Case {
    const char* name;
    QByteArray old;
    QByteArray newValue;
    // The file size limit in bytes that FileSizeLimit applies while the write runs.
    rlim_t room;
  };
  // The cases cover no room at all, a cut in the middle, data larger than any buffer, and a file
  // that did not exist before.
  const Case cases[] = {
      {"a few bytes that do not fit at all", "old text\n", "new text\n", 0},
      {"a small file cut off in its middle", "old text\n", QByteArray(200, 'n'), 100},
      {"a file larger than any buffer", QByteArray(1000, 'o'), QByteArray(1 << 20, 'n'), 300000},
      {"a new file", QByteArray(), "new text\n", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path("full.txt");
    // The same file name is reused in every case, so each case starts without it.
    QFile::remove(file);
    if (!c.old.isEmpty()) writeFile(file, c.old);
    QString error;
    {
      // The limit is lifted at the end of the block, so the checks and the next case's writeFile
      // are not capped.
      testsupport::FileSizeLimit full(c.room);
      EXPECT_FALSE(writeFileSafely(file, c.newValue, &error));
    }
    // The error must be the system's own text for EFBIG.
    EXPECT_EQ(error, qt_error_string(EFBIG)) << "the system's reason";
    EXPECT_EQ(QFile::exists(file), !c.old.isEmpty());
    EXPECT_EQ(readFile(file), c.old);
    // Afterwards the folder holds only the original file, or nothing, so no partial temporary file
    // is left behind.
    EXPECT_EQ(entries(temp.path()), c.old.isEmpty() ? QStringList() : QStringList{"full.txt"})
        << "nothing left behind";
  }
}

TEST_F(SafeFileTest, WritingNeverGoesThroughASymbolicLink) {
  const QString target = path("target.txt");
  const QString link = path("link.cfg");
  writeFile(target, "the user's own file\n");
  ASSERT_TRUE(QFile::link(target, link));

  SafeFileWriter writer(link);
  // open refuses the link, and its error names both the link and the path it points to.
  EXPECT_FALSE(writer.open());
  EXPECT_TRUE(writer.errorString().contains("symbolic link")) << writer.errorString().toStdString();
  EXPECT_TRUE(writer.errorString().contains(target)) << "says where the link points";
  // After a failed open, both write and commit fail as well, and the target's bytes are untouched.
  EXPECT_FALSE(writer.write("x", 1));
  EXPECT_FALSE(writer.commit());
  EXPECT_EQ(readFile(target), "the user's own file\n");
  EXPECT_EQ(QFile::symLinkTarget(link), target) << "the link stays as it was";

  // A link to nowhere is not followed into a new file either.
  const QString dangling = path("dangling.cfg");
  // A link whose target does not exist is refused too, and no file is created at the target.
  ASSERT_TRUE(QFile::link(path("nowhere.txt"), dangling));
  EXPECT_FALSE(writeFileSafely(dangling, "x"));
  EXPECT_FALSE(QFile::exists(path("nowhere.txt")));
}

TEST_F(SafeFileTest, WhatIsNotAWritableFileIsLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a named pipe",
       [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
       "named pipe"},
      {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, "folder"},
      {"a device", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/null", p)); }, "symbolic link"},
      {"a read-only file",
       [](const QString& p) {
         writeFile(p, "keep\n");
         // The file is made read-only, which writeFileSafely must refuse.
         ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0444), 0);
       },
       "read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's name doubles as its file name; the read-only case is read back by that name
    // after the loop.
    const QString file = temp.filePath(QString::fromUtf8(c.name));
    c.make(file);
    // The mode is taken before the write so the test can show that a refusal changes no
    // permissions either.
    const unsigned mode = fileMode(file);
    QString error;
    EXPECT_FALSE(writeFileSafely(file, "new\n", &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    EXPECT_EQ(fileMode(file), mode);
  }
  EXPECT_EQ(readFile(path("a read-only file")), "keep\n");
}

TEST_F(SafeFileTest, FilesAreForTheirOwnerOnlyNewOrReplaced) {
  const QString fresh = path("fresh.txt");
  ASSERT_TRUE(writeFileSafely(fresh, "one\n"));
  EXPECT_EQ(fileMode(fresh), 0600u);

  const QString shared = path("shared.txt");
  writeFile(shared, "old\n");
  // A replaced file does not keep its old mode 0664; it comes back as 0600.
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0664), 0);
  ASSERT_TRUE(writeFileSafely(shared, "new\n"));
  EXPECT_EQ(readFile(shared), "new\n");
  EXPECT_EQ(fileMode(shared), 0600u);
}

TEST_F(SafeFileTest, AWriterThatIsNotCommittedChangesNothing) {
  const QString file = path("kept.txt");
  writeFile(file, "old\n");
  {
    // The writer goes out of scope without commit, which discards the new bytes and its temporary
    // file.
    SafeFileWriter writer(file);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.write("new\n", 4));
  }
  EXPECT_EQ(readFile(file), "old\n");
  EXPECT_EQ(entries(temp.path()), QStringList{"kept.txt"});
}

// ---- folders ----

TEST_F(SafeFileTest, FoldersAreMadeWithEveryMissingParentForTheOwnerOnly) {
  // The existing parent is set to 0755 to show that makeFolders leaves folders that already exist
  // as they were.
  ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 0755), 0);
  const QString deep = path("config/AbaconPro/more");
  QString error;
  ASSERT_TRUE(makeFolders(deep, &error)) << error.toStdString();
  // Every level that was missing is made with mode 0700.
  for (const char* made : {"config", "config/AbaconPro", "config/AbaconPro/more"})
    EXPECT_EQ(fileMode(path(made)), 0700u) << made;
  EXPECT_EQ(fileMode(temp.path()), 0755u) << "a folder that was there is left as it was";
  EXPECT_TRUE(makeFolders(deep)) << "a folder that exists is fine";

  writeFile(path("blocker"), "a file\n");
  // A regular file in the path stops the call, and the error names that file and why it fails.
  EXPECT_FALSE(makeFolders(path("blocker/below"), &error));
  EXPECT_TRUE(error.contains(path("blocker"))) << error.toStdString();
  EXPECT_TRUE(error.contains("not a folder")) << error.toStdString();
}

// ---- reading ----

TEST_F(SafeFileTest, ReadingSkipsWhatIsNotARegularFileWithoutWaiting) {
  // A named pipe with no writer would block an ordinary open for ever.
  const QString pipe = path("pipe.cfg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The pipe has no writer, yet the call returns Refused at once rather than blocking.
  const FileContents fromPipe = readFileSafely(pipe, 1000);
  EXPECT_EQ(fromPipe.outcome, ReadOutcome::Refused);
  EXPECT_TRUE(fromPipe.error.contains("named pipe")) << fromPipe.error.toStdString();

  const FileContents fromFolder = readFileSafely(temp.path(), 1000);
  EXPECT_EQ(fromFolder.outcome, ReadOutcome::Refused);
  EXPECT_TRUE(fromFolder.error.contains("folder"));
  // The character device /dev/zero is refused like the pipe.
  EXPECT_EQ(readFileSafely("/dev/zero", 1000).outcome, ReadOutcome::Refused);

  EXPECT_EQ(readFileSafely(path("absent"), 1000).outcome, ReadOutcome::Missing);
  // A path under a missing folder also counts as Missing rather than as a refusal.
  EXPECT_EQ(readFileSafely(path("absent/below"), 1000).outcome, ReadOutcome::Missing);
}

TEST_F(SafeFileTest, AFileOverTheLimitIsNotReadInPart) {
  const QString file = path("big.txt");
  writeFile(file, QByteArray(1001, 'x'));
  // 1001 bytes exceed the limit of 1000, so nothing is read and the error gives the limit.
  const FileContents big = readFileSafely(file, 1000);
  EXPECT_EQ(big.outcome, ReadOutcome::Refused);
  EXPECT_TRUE(big.data.isEmpty());
  EXPECT_TRUE(big.error.contains("larger than 1000 bytes")) << big.error.toStdString();

  // The limit is inclusive: with a limit of 1001 the same file is read in full.
  const FileContents whole = readFileSafely(file, 1001);
  EXPECT_EQ(whole.outcome, ReadOutcome::Read);
  EXPECT_EQ(whole.data.size(), 1001);
}

// ---- text ----

TEST(TextDecoding, ByteOrderMarksChooseTheEncodingAndBadBytesBecomeReplacementCharacters) {
  const QString pi = QStringLiteral("π=3.14\r\nÅ=1");
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
    // The line number of the first damaged line, counted from 1.
    qsizetype damagedLine;  // 0: not damaged
  };
  const Case cases[] = {
      {"UTF-8", pi.toUtf8(), pi, 0},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + pi.toUtf8(), pi, 0},
      {"UTF-16 little-endian",
       QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(pi.utf16()), pi.size() * 2), pi, 0},
      {"UTF-16 big-endian", QByteArray("\xFE\xFF\x00\x61\x00\x3D\x00\x31", 8), QStringLiteral("a=1"), 0},
      {"a stray Latin-1 byte on the second line", "a=1\r\n\xE9t\xE9=2\n",
       QStringLiteral("a=1\r\n\uFFFDt\uFFFD=2\n"), 2},
      {"a cut UTF-8 sequence after a lone CR", "a\rb=\xCF", QStringLiteral("a\rb=\uFFFD"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedText decoded = decodeText(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.damaged, c.damagedLine != 0);
    EXPECT_EQ(decoded.firstDamagedLine, c.damagedLine);
  }
}

// Checks which line views splitLines returns for each kind of line end.
TEST(TextLines, EveryLineEndCountsAndALastOneAddsNoLine) {
  const auto lines = [](const char* text) {
    QStringList out;
    const QString t = QString::fromLatin1(text);
    for (QStringView l : splitLines(t)) out << l.toString();
    return out;
  };
  EXPECT_EQ(lines(""), QStringList());
  EXPECT_EQ(lines("a"), QStringList{"a"});
  // A final line end closes the last line without adding an empty one.
  EXPECT_EQ(lines("a\n"), QStringList{"a"});
  EXPECT_EQ(lines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
  // CR, CR gives an empty line between a and b, and of the two final LFs only the first adds an
  // empty line.
  EXPECT_EQ(lines("a\r\rb\n\n"), (QStringList{"a", "", "b", ""}));
  // A text of just one line end is a single empty line, while the empty text has none.
  EXPECT_EQ(lines("\n"), QStringList{""});
}

}  // namespace
