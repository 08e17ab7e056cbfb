/*
 * Exercises StoreCtrl, a key-value store kept in INI-style text, through its public calls: typed
 * writes and reads, the storage types (none, direct file, buffered file, key path mapped to a
 * file), path and user macros, recovery from damaged files, and how files are replaced on disk.
 * The fixture points the user's and the shared configuration folders, the home folder and the user
 * name at a temporary folder, so every expected path is known in advance. Most tests write through
 * one store and then read through a fresh store or the raw bytes, so they check what the file
 * really holds and not a cached copy.
 */
#include "format/store_ctrl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "format/number_text.h"
#include "foundation/ini_file.h"
#include "test_support.h"

namespace {

using testsupport::fileMode;
using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::writeFile;

// Resolves the link behind /proc/self/exe to the running test binary and takes its folder, which
// is what %APPDIR% and the fallback macros are expected to give.
QString programFolder() {
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// Every test works in a temporary folder that stands in for the home and configuration folders,
// so nothing here reads or writes the real ones.
class StoreTest : public ::testing::Test {
 protected:
  // Any ASSERT failure here stops the test before a store can touch the real folders; the folders
  // exist before the variables point at them.
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("config")));
    ASSERT_TRUE(QDir(temp.path()).mkpath(QStringLiteral("home")));
    env.push_back(std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(path("config"))));
    // Only the path is used, for %ALLAPPDATADIR%; this folder is never created.
    env.push_back(std::make_unique<ScopedEnv>("XDG_CONFIG_DIRS", QFile::encodeName(path("etc-xdg"))));
    env.push_back(std::make_unique<ScopedEnv>("HOME", QFile::encodeName(path("home"))));
    env.push_back(std::make_unique<ScopedEnv>("USER", QByteArray("tester")));
  }
  // Releases the environment guards from last to first, the reverse of the order SetUp made them.
  void TearDown() override {
    while (!env.empty()) env.pop_back();
  }

  // Only joins the name onto the temporary folder; nothing is created.
  QString path(const QString& relative) const { return temp.filePath(relative); }
  // Lets tests pass plain literals, decoded as UTF-8.
  QString path(const char* relative) const { return path(QString::fromUtf8(relative)); }

  // Only sets type, file and section on a fresh store; nothing is opened here, so the first read,
  // write or openStorage call is what touches the disk.
  std::unique_ptr<StoreCtrl> makeStore(StorageType type, const QString& file,
                                       const QString& Section = QStringLiteral("Defaults")) {
    auto store = std::make_unique<StoreCtrl>();
    store->setStorageType(type);
    store->setIniFile(file);
    store->setIniSection(Section);
    return store;
  }

  // Removed with its contents when the fixture is destroyed, which also clears files the tests
  // leave behind.
  QTemporaryDir temp;
  std::vector<std::unique_ptr<ScopedEnv>> env;
};

// ---- values through a real file ----

TEST_F(StoreTest, EveryEncodingRoundTripsThroughTheFile) {
  // The inner scope ends the writing store before the file is inspected and reopened.
  const QString file = path("values.ini");
  {
    auto store = makeStore(stIniFile, file);
    EXPECT_TRUE(store->writeString("Name", QString::fromUtf8("Zoë Ünal")));
    EXPECT_TRUE(store->writeInteger("Negative", -5));
    EXPECT_TRUE(store->writeInteger("Lowest", INT32_MIN));
    EXPECT_TRUE(store->writeInteger("Highest", INT32_MAX));
    // 0xFF00000F as a signed 32-bit value is 4278190095 - 4294967296 = -16777201, the text the
    // file is expected to hold.
    EXPECT_TRUE(store->writeColor("System Colour", static_cast<int32_t>(0xFF00000Fu)));
    EXPECT_TRUE(store->writeColor("No Colour", 0x1FFFFFFF));
    EXPECT_TRUE(store->writeBoolean("On", true));
    EXPECT_TRUE(store->writeBoolean("Off", false));
    // The second argument is the number of decimals: 2.345 with 2 decimals is stored as 2.35, and
    // 1E-27 with 18 decimals as 0.
    EXPECT_TRUE(store->writeExtended("Tenth", 18, 0.1L));
    EXPECT_TRUE(store->writeExtended("Zero", 18, 0.0L));
    EXPECT_TRUE(store->writeExtended("Tiny", 18, 1E-27L));
    EXPECT_TRUE(store->writeExtended("Third", 18, 1.0L / 3.0L));
    EXPECT_TRUE(store->writeExtended("Huge", 18, -1E20L));
    EXPECT_TRUE(store->writeExtended("Rounded", 2, 2.345L));
  }
  const QString text = QString::fromUtf8(readFile(file));
  // Each expected line ends in a newline, so a longer value cannot pass as a match; Highest, Huge
  // and Rounded are only checked through the reads below.
  for (const char* Line : {"[Defaults]\n", "Name=Zoë Ünal\n", "Negative=-5\n", "Lowest=-2147483648\n",
                           "System Colour=-16777201\n", "No Colour=536870911\n", "On=1\n", "Off=0\n",
                           "Tenth=0.1\n", "Zero=0\n", "Tiny=0\n", "Third=0.333333333333333333\n"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(Line))) << Line << " in\n" << text.toStdString();

  auto store = makeStore(stIniFile, file);
  // The lower-case key still finds "Name": key lookup ignores case, as the TENTH check below shows
  // too.
  EXPECT_EQ(store->readString("name", "?"), QString::fromUtf8("Zoë Ünal"));
  EXPECT_EQ(store->readInteger("Negative", 0), -5);
  EXPECT_EQ(store->readInteger("Lowest", 0), INT32_MIN);
  EXPECT_EQ(store->readInteger("Highest", 0), INT32_MAX);
  EXPECT_EQ(store->readColor("System Colour", 0), static_cast<int32_t>(0xFF00000Fu));
  EXPECT_EQ(store->readColor("No Colour", 0), 0x1FFFFFFF);
  EXPECT_TRUE(store->readBoolean("On", false));
  EXPECT_FALSE(store->readBoolean("Off", true));
  EXPECT_EQ(store->readExtended("Tenth", 7), 0.1L);
  EXPECT_EQ(store->readExtended("Zero", 7), 0.0L);
  EXPECT_EQ(store->readExtended("Tiny", 7), 0.0L);
  // Compared as double with a tolerance, since 18 decimals do not hold every digit of one third.
  EXPECT_NEAR(static_cast<double>(store->readExtended("Third", 7)), 1.0 / 3.0, 1E-17);
  EXPECT_EQ(store->readExtended("Huge", 7), -1E20L);
  EXPECT_EQ(store->readExtended("Rounded", 7), 2.35L);
  EXPECT_TRUE(store->valueExists("TENTH"));
  EXPECT_FALSE(store->valueExists("Absent"));
  EXPECT_EQ(store->readString("Absent", "fallback"), "fallback");
  EXPECT_EQ(store->readExtended("Absent", 2.5L), 2.5L);
}

// Each text is stored unchanged with writeString and then read through the typed readers;
// readColor follows the same rules, so both share one expected column. Worked cases: "-$10" gives
// -16; "$80000000" is 2147483648, one past the signed range, so it gives the default instead of
// wrapping; any text that is not a whole integer gives the default for booleans too, while 0 gives
// false and any other integer gives true.
TEST_F(StoreTest, IntegerAndBooleanTextsFollowTheConversionRules) {
  struct Case {
    const char* name;
    QString stored;
    int32_t integer;  // read with the default 99
    bool boolean;     // read with the default true
  } cases[] = {
      {"0x prefix", "0x1F", 31, true},
      {"0X prefix", "0X1f", 31, true},
      {"dollar prefix", "$1F", 31, true},
      {"negative hexadecimal", "-$10", -16, true},
      {"0x alone is too short for the prefix rule", "0x", 99, true},
      {"trailing letters", "12abc", 99, true},
      {"negative", "-5", -5, true},
      {"plus sign", "+7", 7, true},
      {"leading blanks kept in quotes", "  8", 8, true},
      {"trailing blank", "8 ", 99, true},
      {"zero is false", "0", 0, false},
      {"hexadecimal zero is false", "0x0", 0, false},
      {"two is true", "2", 2, true},
      {"word", "yes", 99, true},
      {"empty", "", 99, true},
      {"above the 32-bit range", "2147483648", 99, true},
      {"hexadecimal above the signed range", "$80000000", 99, true},
      {"sign without digits", "-", 99, true},
      {"very long number", "99999999999999999999999", 99, true},
  };
  const QString file = path("ints.ini");
  auto writer = makeStore(stIniFile, file);
  // ASSERT, because a failed write would make every read below test the default instead.
  for (const Case& c : cases) ASSERT_TRUE(writer->writeString(c.name, c.stored)) << c.name;
  auto store = makeStore(stIniFile, file);
  for (const Case& c : cases) {
    EXPECT_EQ(store->readInteger(c.name, 99), c.integer) << c.name;
    EXPECT_EQ(store->readColor(c.name, 99), c.integer) << c.name;
    EXPECT_EQ(store->readBoolean(c.name, true), c.boolean) << c.name;
  }
  // A missing key gives the default, here false.
  EXPECT_FALSE(store->readBoolean("missing", false));
  // readExtended uses the default rather than zero for text that is not a number.
  EXPECT_EQ(store->readExtended("word", 1.5L), 1.5L) << "not a number gives the default";
  EXPECT_EQ(store->readExtended("empty", 1.5L), 1.5L);
}

// Applying scrambleStr twice with the same key must give back the input, as the final read relies
// on.
TEST_F(StoreTest, ScrambledTextsWithControlCharactersComeBackUnchanged) {
  const QString file = path("secret.ini");
  const QString key = QStringLiteral("Abacon");
  QString password = QStringLiteral("Abacon pass\" \\word ");  // gives NUL, then more controls
  const QString scrambled = scrambleStr(password, key);
  ASSERT_TRUE(scrambled.contains(QChar(0)));
  QString allControls;
  // All 32 control characters U+0000 to U+001F, NUL included.
  for (char16_t c = 0; c < 0x20; ++c) allControls += QChar(c);

  auto store = makeStore(stIniFile, file);
  ASSERT_TRUE(store->writeString("Proxy Password", scrambled));
  ASSERT_TRUE(store->writeString("Controls", allControls));
  ASSERT_TRUE(store->writeString("After", "still here"));

  const QByteArray bytes = readFile(file);
  // Four lines: the header plus three values, so no control character inside a value may start a
  // new line.
  EXPECT_EQ(bytes.count('\n'), 4) << "one line per value and one for the header";
  for (char c = 0; c < 0x20; ++c) {
    // The newline is skipped because it legitimately ends each line.
    if (c == '\n') continue;
    EXPECT_FALSE(bytes.contains(c)) << "control character " << int(c) << " written raw";
  }

  auto reader = makeStore(stIniFile, file);
  EXPECT_EQ(scrambleStr(reader->readString("Proxy Password", ""), key), password);
  EXPECT_EQ(reader->readString("Controls", ""), allControls);
  EXPECT_EQ(reader->readString("After", ""), "still here");
}

// Twenty colours are listed, but only the first sixteen are written, as keys "CustomColour 0" to
// "CustomColour 15"; the existing key 17 is not cleared.
TEST_F(StoreTest, CustomColoursUseSixteenKeys) {
  const QString file = path("colours.ini");
  writeFile(file, "[Defaults]\nCustomColour 17=kept\n");
  auto store = makeStore(stIniFile, file);
  for (int i = 0; i < 20; ++i) store->customColors().append(QStringLiteral("Colour%1").arg(i));
  EXPECT_TRUE(store->writeCustomColors());
  EXPECT_TRUE(store->valueExists("CustomColour 0"));
  EXPECT_TRUE(store->valueExists("CustomColour 15"));
  EXPECT_FALSE(store->valueExists("CustomColour 16"));
  EXPECT_EQ(store->readString("CustomColour 17", ""), "kept");

  // Key 1 is empty and key 0 contains its own equals sign: reading skips empty values and keeps
  // everything after the first equals sign.
  writeFile(file,
            "[Defaults]\nCustomColour 0=ColorA=FFFFFF\nCustomColour 1=\nCustomColour 2=ColorC=0000FF\n");
  auto reader = makeStore(stIniFile, file);
  // The previous list content must be replaced, not extended.
  reader->customColors() = QStringList({"replaced"});
  reader->readCustomColors();
  EXPECT_EQ(reader->customColors(), QStringList({"ColorA=FFFFFF", "ColorC=0000FF"}));
}

// ---- storage types and opening ----

TEST_F(StoreTest, NoneKeepsNothing) {
  // With no storage, reads answer without any file and writes fail with an error text.
  auto store = makeStore(stNone, path("none.ini"));
  EXPECT_FALSE(store->openStorage());
  EXPECT_EQ(store->readString("a", "default"), "") << "the empty text, not the default";
  EXPECT_FALSE(store->readBoolean("a", true)) << "false, not the default";
  // Unlike strings and booleans, integer and extended reads still give the caller's default.
  EXPECT_EQ(store->readInteger("a", 42), 42);
  EXPECT_EQ(store->readExtended("a", 4.5L), 4.5L);
  EXPECT_FALSE(store->writeString("a", "x"));
  EXPECT_FALSE(store->lastError().isEmpty());
  EXPECT_FALSE(store->valueExists("a"));
  store->customColors() = QStringList({"x"});
  store->readCustomColors();
  EXPECT_TRUE(store->customColors().isEmpty());
  // Closing a store that never opened reports success and creates nothing.
  EXPECT_TRUE(store->forceCloseStorage());
  EXPECT_FALSE(QFile::exists(path("none.ini")));
}

// Each case lacks a usable file name: none given, no section, or a macro that expands to the empty
// path. Reads give defaults, writes fail and nothing is created, which the check after the loop
// confirms for the case with only the section missing.
TEST_F(StoreTest, AStoreWithoutPathOrSectionDoesNotOpen) {
  struct Case {
    const char* name;
    StorageType type;
    QString file;
    QString Section;
  } cases[] = {
      {"empty file name", stIniFile, "", "Defaults"},
      {"empty section", stIniFile, "%TEMPDIR%\\never.ini", ""},
      {"unknown macro", stBufferedIniFile, "%NOSUCHDIR%\\x.ini", "Defaults"},
  };
  for (const Case& c : cases) {
    auto store = makeStore(c.type, c.file, c.Section);
    EXPECT_FALSE(store->openStorage()) << c.name;
    EXPECT_FALSE(store->opened()) << c.name;
    EXPECT_EQ(store->readString("a", "default"), "default") << c.name;
    EXPECT_EQ(store->readInteger("a", 3), 3) << c.name;
    EXPECT_FALSE(store->writeString("a", "lost")) << c.name;
    EXPECT_TRUE(store->forceCloseStorage()) << c.name;
  }
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/never.ini"));

  auto registry = std::make_unique<StoreCtrl>();
  registry->setStorageType(stRegistry);
  // A key-path store also needs a section before it opens.
  registry->setRegSection("");
  EXPECT_FALSE(registry->openStorage());
  registry->setRegSection("Defaults");
  // Every segment of this path is "..", "." or empty, so no file name is left.
  registry->setRegPath("\\..\\.\\");
  EXPECT_FALSE(registry->openStorage()) << "a key path with no usable part";
}

// A direct store rewrites the file on each write, and closeStorage really closes it; the next read
// opens it again.
TEST_F(StoreTest, DirectFileIsWrittenAtOnceBufferedFileAtForceClose) {
  const QString directFile = path("direct.ini");
  auto direct = makeStore(stIniFile, directFile);
  ASSERT_TRUE(direct->writeString("Key", "one"));
  EXPECT_EQ(readFile(directFile), QByteArray("[Defaults]\nKey=one\n"));
  direct->closeStorage();
  EXPECT_FALSE(direct->opened());
  EXPECT_EQ(direct->readString("Key", ""), "one") << "opens itself again on the next read";

  // A buffered store keeps writes in memory through closeStorage and only writes them at
  // forceCloseStorage, appending after the existing key in file order.
  const QString bufferedFile = path("buffered.ini");
  writeFile(bufferedFile, "[Defaults]\nOld=1\n");
  auto buffered = makeStore(stBufferedIniFile, bufferedFile);
  ASSERT_TRUE(buffered->writeString("Key", "two"));
  buffered->closeStorage();
  EXPECT_TRUE(buffered->opened()) << "a buffered file stays open through CloseStorage";
  EXPECT_EQ(readFile(bufferedFile), QByteArray("[Defaults]\nOld=1\n"));
  EXPECT_EQ(buffered->readString("Key", ""), "two");
  EXPECT_TRUE(buffered->forceCloseStorage());
  EXPECT_FALSE(buffered->opened());
  EXPECT_EQ(readFile(bufferedFile), QByteArray("[Defaults]\nOld=1\nKey=two\n"));

  // A buffered store that was only read leaves the disk alone.
  const QString untouched = path("untouched.ini");
  // Reading alone never creates the file.
  auto reader = makeStore(stBufferedIniFile, untouched);
  EXPECT_EQ(reader->readString("Key", "d"), "d");
  EXPECT_TRUE(reader->forceCloseStorage());
  EXPECT_FALSE(QFile::exists(untouched));

  // Destroying a buffered store saves it.
  { makeStore(stBufferedIniFile, untouched)->writeBoolean("Flag", true); }
  EXPECT_EQ(readFile(untouched), QByteArray("[Defaults]\nFlag=1\n"));
}

// Two direct stores share one file. The expected bytes show that the first store's third write
// kept B, so each write reads the current file before rewriting it and does not overwrite it with
// a stale copy.
TEST_F(StoreTest, DirectStoresSeeEachOthersWrites) {
  const QString file = path("shared.ini");
  auto first = makeStore(stIniFile, file);
  auto second = makeStore(stIniFile, file);
  ASSERT_TRUE(first->writeString("A", "1"));
  ASSERT_TRUE(second->writeString("B", "2"));
  ASSERT_TRUE(first->writeString("C", "3"));
  EXPECT_EQ(readFile(file), QByteArray("[Defaults]\nA=1\nB=2\nC=3\n"));
  EXPECT_EQ(second->readString("C", ""), "3");
}

// A new section on an open buffered store keeps the same in-memory file; reads then look only in
// the new section, and %user% in a section name becomes the user name. Sections end up separated
// by a blank line.
TEST_F(StoreTest, SectionChangeOnAnOpenBufferedFileUsesTheSameFile) {
  const QString file = path("sections.ini");
  auto store = makeStore(stBufferedIniFile, file, "First");
  ASSERT_TRUE(store->writeString("Key", "1"));
  store->setIniSection("Second");
  EXPECT_TRUE(store->opened()) << "not reopened";
  EXPECT_EQ(store->Section(), "Second");
  EXPECT_EQ(store->readString("Key", "none"), "none");
  ASSERT_TRUE(store->writeString("Key", "2"));
  store->setIniSection("%user%-section");
  EXPECT_EQ(store->Section(), "tester-section");
  ASSERT_TRUE(store->forceCloseStorage());
  EXPECT_EQ(readFile(file), QByteArray("[First]\nKey=1\n\n[Second]\nKey=2\n"));
}

// A new file name force-closes a buffered store first, so the old file still gets its values; a
// new storage type does the same for the second file. A new key path changes nothing for an
// INI-file store.
TEST_F(StoreTest, ChangingPathOrTypeForceClosesTheOpenStore) {
  const QString fileA = path("a.ini");
  const QString fileB = path("b.ini");
  auto store = makeStore(stBufferedIniFile, fileA);
  ASSERT_TRUE(store->writeString("Key", "a"));
  store->setIniFile(fileB);
  EXPECT_FALSE(store->opened());
  EXPECT_EQ(readFile(fileA), QByteArray("[Defaults]\nKey=a\n")) << "the old file got its values";
  ASSERT_TRUE(store->writeString("Key", "b"));
  EXPECT_EQ(store->fileName(), fileB);
  store->setRegPath("\\Elsewhere");
  EXPECT_TRUE(store->opened()) << "the registry path does not concern an INI store";
  store->setStorageType(stIniFile);
  EXPECT_FALSE(store->opened());
  EXPECT_EQ(readFile(fileB), QByteArray("[Defaults]\nKey=b\n"));
}

// Backslashes and slashes both separate key segments; "..", "." and empty segments are dropped and
// the last segment becomes a .ini file under the configuration folder. Worked:
// "\..\..\.\etc\\passwd" keeps "etc" and "passwd" and gives config/etc/passwd.ini.
TEST_F(StoreTest, RegistryKeysLiveInTheUsersConfigurationFolder) {
  const QString config = path("config");
  struct Case {
    const char* name;
    QString regPath;
    QString file;
  } cases[] = {
      {"default key", "\\Software\\Norix", config + "/Software/Norix.ini"},
      {"slashes too", "Software/Norix\\Abacon", config + "/Software/Norix/Abacon.ini"},
      {"cannot climb out", "\\..\\..\\.\\etc\\\\passwd", config + "/etc/passwd.ini"},
      {"nothing left", "\\..\\", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(registryFileName(c.regPath), c.file) << c.name;

  // No key path is set, so the store uses the same file as the default-key case above.
  StoreCtrl store;
  store.setStorageType(stRegistry);
  store.setRegSection("%USER%");
  EXPECT_EQ(store.Section(), "tester");
  ASSERT_TRUE(store.writeInteger("Count", 3));
  EXPECT_EQ(store.fileName(), config + "/Software/Norix.ini");
  EXPECT_EQ(readFile(config + "/Software/Norix.ini"), QByteArray("[tester]\nCount=3\n"));
  // Folders created for a key path are for the owner only.
  EXPECT_EQ(fileMode(config + "/Software"), 0700u);
  // A new key path closes the store; the next write creates both missing folder levels.
  store.setRegPath("\\Software\\Other\\Deeper");
  EXPECT_FALSE(store.opened());
  ASSERT_TRUE(store.writeInteger("Count", 4)) << "every missing level of a key path is created";
  EXPECT_TRUE(QFile::exists(config + "/Software/Other/Deeper.ini"));
}

// Every missing parent is created, each with mode 0700.
TEST_F(StoreTest, IniFileFoldersAreCreatedWithEveryMissingParent) {
  // A first start on a system without ~/.config used to save nothing, so every start was a first.
  auto store = makeStore(stIniFile, path("one/two/x.ini"));
  EXPECT_TRUE(store->writeString("a", "1"));
  EXPECT_TRUE(QFile::exists(path("one/two/x.ini")));
  EXPECT_EQ(fileMode(path("one")), 0700u);
  EXPECT_EQ(fileMode(path("one/two")), 0700u);
}

// ---- path macros ----

TEST_F(StoreTest, PathMacrosExpandOnlyAtTheStart) {
  const QString program = programFolder();
  const QString home = path("home");
  struct Case {
    const char* name;
    QString path;
    QString expanded;
  } cases[] = {
      {"program folder, any case", "%appdir%\\x.ini", program + "/x.ini"},
      {"macro alone", "%APPDIR%", program},
      {"user's configuration", "%AppDataDir%\\AbaconPro\\%user%.cfg",
       path("config") + "/AbaconPro/tester.cfg"},
      {"shared configuration", "%ALLAPPDATADIR%\\x", path("etc-xdg") + "/x"},
      {"documents", "%DOCDIR%\\a.txt", home + "/Documents/a.txt"},
      {"pictures", "%PictureDir%\\p", home + "/Pictures/p"},
      {"music", "%MUSICDIR%\\m", home + "/Music/m"},
      {"videos", "%VideoDIR%\\v", home + "/Videos/v"},
      {"temporary files", "%TEMPDIR%\\t", QDir::tempPath() + "/t"},
      {"shared documents fall back to the program", "%ALLDOCDIR%\\d", program + "/d"},
      {"shared videos fall back to the program", "%ALLVIDEODIR%\\d", program + "/d"},
      {"system folder falls back to the program", "%SYSDIR%\\s", program + "/s"},
      {"unknown macro", "%NOSUCHDIR%\\x.ini", ""},
      {"empty path", "", ""},
      {"macro in the middle is left", "/data/%APPDIR%\\x", "/data/%APPDIR%\\x"},
      {"user macro anywhere", "C:\\%USER%.ini", "C:\\tester.ini"},
  };
  for (const Case& c : cases) EXPECT_EQ(expandPathMacros(c.path), c.expanded) << c.name;
}

// expandUserMacro ignores letter case and leaves "%USER" without its closing percent sign alone.
TEST_F(StoreTest, UserMacroIsReplacedInOneScan) {
  EXPECT_EQ(expandUserMacro("%USER%/%User%x"), "tester/testerx");
  EXPECT_EQ(expandUserMacro("%USER"), "%USER");
  {
    ScopedEnv odd("USER", QByteArray("%user%"));
    // The replacement is not searched again, so a name that looks like the macro stays literal.
    EXPECT_EQ(expandUserMacro("a%USER%b"), "a%user%b") << "the inserted name is not searched again";
  }
  // The immediately called lambda confines the unset USER to working out the login name.
  const QString own = [] {
    ScopedEnv none("USER", std::nullopt);
    return loginName();
  }();
  EXPECT_FALSE(own.isEmpty()) << "the name of the effective user";
  {
    ScopedEnv climbing("USER", QByteArray("../../x"));
    // A USER value holding path parts is rejected, and the name falls back to the same one as with
    // USER unset.
    EXPECT_EQ(loginName(), own) << "a name that cannot name a file is not used";
  }
}

// ---- damaged files ----

QByteArray noise(int size, bool withLineBreaks) {
  // The fixed seed makes every run produce the same bytes.
  QRandomGenerator random(4711);
  QByteArray bytes(size, '\0');
  for (char& b : bytes) {
    b = static_cast<char>(random.bounded(256));
    // Without line breaks the noise stays a single damaged line between good ones.
    if (!withLineBreaks && b == '\n') b = '\x01';
  }
  bytes[0] = '\x01';  // the line cannot read as a header or a comment
  return bytes;
}

// Each case writes damaged bytes, reads A and B from section S, then writes a key and reopens.
// Worked cases: for duplicates the first of A and a wins, so A is 1 and B is 3; [S] and [s] are
// one section, so A comes from the first part and B from the second; after "[]" or the unclosed
// "[S" no entry belongs to S; bytes FF FE read as two U+FFFD replacement characters; the NUL case
// passes its length, 18, so QByteArray keeps the NUL.
TEST_F(StoreTest, DamagedFilesGiveDefaultsForWhatIsLostAndKeepTheRest) {
  struct Case {
    const char* name;
    std::optional<QByteArray> bytes;  // nothing: the file does not exist
    const char* a;                    // what A and B read, nullptr for the default
    const char* b;
  };
  const Case cases[] = {
      {"missing file", std::nullopt, nullptr, nullptr},
      {"empty file", QByteArray(), nullptr, nullptr},
      {"binary noise", noise(8192, true), nullptr, nullptr},
      {"noise between good lines", "[S]\nA=1\n" + noise(4096, false) + "\nB=2\n", "1", "2"},
      {"truncated in a quoted value", "[S]\nA=1\nB=\"unfinished\\", "1", nullptr},
      {"truncated in a key", "[S]\nA=1\nB", "1", nullptr},
      {"truncated in a header", "[S]\nA=1\n[Oth", "1", nullptr},
      {"duplicate keys: the first counts", "[S]\nA=1\na=2\nB=3\nB=4\n", "1", "3"},
      {"a section in two parts", "[S]\nA=1\n[T]\nB=5\n[s]\nA=9\nB=2\n", "1", "2"},
      {"entries under a broken header are not taken", "[S]\nA=1\n[]\nB=2\n[S\nB=3\n", "1", nullptr},
      {"line without an equals sign", "[S]\nA=1\njunk\nB=2\n", "1", "2"},
      {"over-long line", "[S]\nA=1\nC=" + QByteArray(100 * 1024, 'x') + "\nB=2\n", "1", "2"},
      {"invalid UTF-8 stays readable", "[S]\nA=\xFF\xFE\nB=2\n", "\xEF\xBF\xBD\xEF\xBF\xBD", "2"},
      {"NUL bytes in a line", QByteArray("[S]\nA=1\nX\0Y=3\nB=2\n", 18), "1", "2"},
  };
  const QString file = path("damaged.ini");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's file must go, or the missing-file case would read it.
    QFile::remove(file);
    if (c.bytes) writeFile(file, *c.bytes);
    auto store = makeStore(stIniFile, file, "S");
    EXPECT_EQ(store->readString("A", "default"), c.a ? QString::fromUtf8(c.a) : QString("default"));
    EXPECT_EQ(store->readString("B", "default"), c.b ? QString::fromUtf8(c.b) : QString("default"));

    // A write rewrites the file with what was understood, and that reads back the same.
    ASSERT_TRUE(store->writeString("New", "n"));
    auto again = makeStore(stIniFile, file, "S");
    // Compared with the first store's reads, not the table, so the rewrite keeps exactly what was
    // understood.
    EXPECT_EQ(again->readString("A", "default"), store->readString("A", "default"));
    EXPECT_EQ(again->readString("B", "default"), store->readString("B", "default"));
    EXPECT_EQ(again->readString("New", ""), "n");
  }
}

// The file is 13 header and key bytes, 100 MiB of value and a 5-byte tail, 104857618 bytes in all.
// It is refused as a whole: even A, before the long value, gives the default, while the 100 KiB
// line in the damaged-file test was read.
TEST_F(StoreTest, AFileTooLargeToReadIsNotReadInPartNorReplaced) {
  const QString file = path("huge.ini");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\nA=1\nHuge=");
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i < 100; ++i) ASSERT_EQ(f.write(chunk), chunk.size());
    f.write("\nB=2\n");
  }
  auto store = makeStore(stBufferedIniFile, file, "S");
  EXPECT_EQ(store->readString("A", "default"), "default");
  EXPECT_TRUE(store->lastError().contains("larger than")) << store->lastError().toStdString();
  // The write lands in memory; the save at forceCloseStorage is what refuses to replace the unread
  // file.
  EXPECT_TRUE(store->writeString("A", "2")) << "kept in memory";
  EXPECT_FALSE(store->forceCloseStorage()) << "what was not read is not written over";
  EXPECT_EQ(QFileInfo(file).size(), 100 * 1024 * 1024 + 18);
  // Removed at once, so the 100 MiB file does not wait for the temporary folder's cleanup.
  QFile::remove(file);
}

// ---- safe writing ----

TEST_F(StoreTest, FilesAreForTheOwnerOnlyNewOrWrittenAgain) {
  const QString newFile = path("new.ini");
  auto store = makeStore(stIniFile, newFile);
  ASSERT_TRUE(store->writeString("a", "1"));
  EXPECT_EQ(fileMode(newFile), 0600u);

  const QString existing = path("existing.ini");
  writeFile(existing, "[Defaults]\n");
  ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0644), 0);
  auto other = makeStore(stBufferedIniFile, existing);
  ASSERT_TRUE(other->writeString("a", "1"));
  ASSERT_TRUE(other->forceCloseStorage());
  EXPECT_EQ(fileMode(existing), 0600u) << "it may hold a password";
}

// The buffered write is accepted into memory, but the save refuses to replace a link, reports the
// link's path and leaves both the link and its target unchanged.
TEST_F(StoreTest, ALinkOrAPipeInTheFilesPlaceIsLeftAlone) {
  // A link named like the file used to have its target replaced.
  const QString target = path("elsewhere.txt");
  writeFile(target, "the user's own text\n");
  const QString link = path("link.ini");
  ASSERT_TRUE(QFile::link(target, link));
  auto linked = makeStore(stBufferedIniFile, link);
  ASSERT_TRUE(linked->writeString("a", "1"));
  EXPECT_FALSE(linked->forceCloseStorage());
  EXPECT_TRUE(linked->lastError().contains(link)) << linked->lastError().toStdString();
  EXPECT_TRUE(linked->lastError().contains("symbolic link"));
  EXPECT_EQ(readFile(target), "the user's own text\n");
  EXPECT_EQ(QFile::symLinkTarget(link), target);

  // A named pipe is neither waited on nor replaced.
  const QString pipe = path("pipe.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  auto piped = makeStore(stIniFile, pipe);
  // The read returns without blocking and gives the default, reporting the pipe.
  EXPECT_EQ(piped->readString("a", "default"), "default");
  EXPECT_TRUE(piped->lastError().contains("named pipe")) << piped->lastError().toStdString();
  EXPECT_FALSE(piped->writeString("a", "1"));
  EXPECT_FALSE(QFileInfo(pipe).isFile());
}

// A direct store opens without touching the folder, so openStorage succeeds and the first write is
// what fails, naming the file.
TEST_F(StoreTest, AFolderThatCannotHoldTheFileIsReported) {
  // A regular file where the folder should be stops every user, root included.
  writeFile(path("blocker"), "not a folder");
  const QString file = path("blocker/x.ini");

  auto direct = makeStore(stIniFile, file);
  EXPECT_TRUE(direct->openStorage());
  EXPECT_FALSE(direct->writeString("a", "1"));
  EXPECT_TRUE(direct->lastError().contains(file)) << direct->lastError().toStdString();
  EXPECT_EQ(direct->readString("b", "default"), "default");
  EXPECT_FALSE(direct->forceCloseStorage()) << "the unsaved value is tried once more";

  // A buffered store accepts the write in memory; the failed save still leaves the store closed
  // with an error text.
  auto buffered = makeStore(stBufferedIniFile, file);
  EXPECT_TRUE(buffered->writeString("a", "1")) << "kept in memory";
  EXPECT_FALSE(buffered->forceCloseStorage());
  EXPECT_FALSE(buffered->lastError().isEmpty());
  EXPECT_FALSE(buffered->opened());

  // The folder of a file already written turns into a regular file before the save.
  ASSERT_TRUE(QDir(temp.path()).mkdir("data"));
  const QString saved = path("data/x.ini");
  writeFile(saved, "[Defaults]\nKey=old\n");
  // The folder is swapped after the store has read the file, so the save must fail and the renamed
  // folder's file must stay unchanged.
  auto late = makeStore(stBufferedIniFile, saved);
  ASSERT_TRUE(late->writeString("Key", "new"));
  ASSERT_TRUE(QDir(temp.path()).rename("data", "data.moved"));
  writeFile(path("data"), "not a folder");
  EXPECT_FALSE(late->forceCloseStorage());
  EXPECT_EQ(readFile(path("data.moved/x.ini")), QByteArray("[Defaults]\nKey=old\n"));
}

// Both stores try to write about 20000 characters while the 4096-byte limit object lives: the
// direct store at its write, the buffered store at its forced close. Both fail, the old file is
// unchanged, and no temporary file is left in the folder.
TEST_F(StoreTest, ASaveThatFailsPartWayLeavesThePreviousFileIntact) {
  ASSERT_TRUE(QDir(temp.path()).mkdir("full"));
  const QString file = path("full/x.ini");
  const QByteArray before("[Defaults]\nKey=old\nOther=kept\n");
  writeFile(file, before);

  auto direct = makeStore(stIniFile, file);
  auto buffered = makeStore(stBufferedIniFile, file);
  ASSERT_TRUE(buffered->writeString("Big", QString(20000, u'b')));
  {
    testsupport::FileSizeLimit full(4096);
    EXPECT_FALSE(direct->writeString("Big", QString(20000, u'a')));
    EXPECT_FALSE(direct->lastError().isEmpty());
    EXPECT_FALSE(buffered->forceCloseStorage());
    EXPECT_FALSE(buffered->lastError().isEmpty());
  }
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(QDir(path("full")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"x.ini"}))
      << "no temporary file left behind";

  // Once the limit is gone, the direct store saves again and keeps the keys already in the file.
  EXPECT_TRUE(direct->writeString("Small", "1")) << "the next save succeeds";
  auto reader = makeStore(stIniFile, file);
  EXPECT_EQ(reader->readString("Other", ""), "kept");
  EXPECT_EQ(reader->readString("Small", ""), "1");
}

}  // namespace
