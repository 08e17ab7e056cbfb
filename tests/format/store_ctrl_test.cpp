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

using testsupport::FileMode;
using testsupport::ReadFile;
using testsupport::ScopedEnv;
using testsupport::WriteFile;

QString ProgramFolder() {
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// Every test works in a temporary folder that stands in for the home and configuration folders,
// so nothing here reads or writes the real ones.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Temp.isValid());
    ASSERT_TRUE(QDir(Temp.path()).mkpath(QStringLiteral("config")));
    ASSERT_TRUE(QDir(Temp.path()).mkpath(QStringLiteral("home")));
    Env.push_back(std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", QFile::encodeName(Path("config"))));
    Env.push_back(std::make_unique<ScopedEnv>("XDG_CONFIG_DIRS", QFile::encodeName(Path("etc-xdg"))));
    Env.push_back(std::make_unique<ScopedEnv>("HOME", QFile::encodeName(Path("home"))));
    Env.push_back(std::make_unique<ScopedEnv>("USER", QByteArray("tester")));
  }
  void TearDown() override {
    while (!Env.empty()) Env.pop_back();
  }

  QString Path(const QString& Relative) const { return Temp.filePath(Relative); }
  QString Path(const char* Relative) const { return Path(QString::fromUtf8(Relative)); }

  std::unique_ptr<TQorStoreCtrl> MakeStore(TQorStorageType Type, const QString& File,
                                           const QString& Section = QStringLiteral("Defaults")) {
    auto Store = std::make_unique<TQorStoreCtrl>();
    Store->SetStorageType(Type);
    Store->SetIniFile(File);
    Store->SetIniSection(Section);
    return Store;
  }

  QTemporaryDir Temp;
  std::vector<std::unique_ptr<ScopedEnv>> Env;
};

// ---- values through a real file ----

TEST_F(StoreTest, EveryEncodingRoundTripsThroughTheFile) {
  const QString File = Path("values.ini");
  {
    auto Store = MakeStore(stIniFile, File);
    EXPECT_TRUE(Store->WriteString("Name", QString::fromUtf8("Zoë Ünal")));
    EXPECT_TRUE(Store->WriteInteger("Negative", -5));
    EXPECT_TRUE(Store->WriteInteger("Lowest", INT32_MIN));
    EXPECT_TRUE(Store->WriteInteger("Highest", INT32_MAX));
    EXPECT_TRUE(Store->WriteColor("System Colour", static_cast<int32_t>(0xFF00000Fu)));
    EXPECT_TRUE(Store->WriteColor("No Colour", 0x1FFFFFFF));
    EXPECT_TRUE(Store->WriteBoolean("On", true));
    EXPECT_TRUE(Store->WriteBoolean("Off", false));
    EXPECT_TRUE(Store->WriteExtended("Tenth", 18, 0.1L));
    EXPECT_TRUE(Store->WriteExtended("Zero", 18, 0.0L));
    EXPECT_TRUE(Store->WriteExtended("Tiny", 18, 1E-27L));
    EXPECT_TRUE(Store->WriteExtended("Third", 18, 1.0L / 3.0L));
    EXPECT_TRUE(Store->WriteExtended("Huge", 18, -1E20L));
    EXPECT_TRUE(Store->WriteExtended("Rounded", 2, 2.345L));
  }
  const QString Text = QString::fromUtf8(ReadFile(File));
  for (const char* Line : {"[Defaults]\n", "Name=Zoë Ünal\n", "Negative=-5\n", "Lowest=-2147483648\n",
                           "System Colour=-16777201\n", "No Colour=536870911\n", "On=1\n", "Off=0\n",
                           "Tenth=0.1\n", "Zero=0\n", "Tiny=0\n", "Third=0.333333333333333333\n"})
    EXPECT_TRUE(Text.contains(QString::fromUtf8(Line))) << Line << " in\n" << Text.toStdString();

  auto Store = MakeStore(stIniFile, File);
  EXPECT_EQ(Store->ReadString("name", "?"), QString::fromUtf8("Zoë Ünal"));
  EXPECT_EQ(Store->ReadInteger("Negative", 0), -5);
  EXPECT_EQ(Store->ReadInteger("Lowest", 0), INT32_MIN);
  EXPECT_EQ(Store->ReadInteger("Highest", 0), INT32_MAX);
  EXPECT_EQ(Store->ReadColor("System Colour", 0), static_cast<int32_t>(0xFF00000Fu));
  EXPECT_EQ(Store->ReadColor("No Colour", 0), 0x1FFFFFFF);
  EXPECT_TRUE(Store->ReadBoolean("On", false));
  EXPECT_FALSE(Store->ReadBoolean("Off", true));
  EXPECT_EQ(Store->ReadExtended("Tenth", 7), 0.1L);
  EXPECT_EQ(Store->ReadExtended("Zero", 7), 0.0L);
  EXPECT_EQ(Store->ReadExtended("Tiny", 7), 0.0L);
  EXPECT_NEAR(static_cast<double>(Store->ReadExtended("Third", 7)), 1.0 / 3.0, 1E-17);
  EXPECT_EQ(Store->ReadExtended("Huge", 7), -1E20L);
  EXPECT_EQ(Store->ReadExtended("Rounded", 7), 2.35L);
  EXPECT_TRUE(Store->ValueExists("TENTH"));
  EXPECT_FALSE(Store->ValueExists("Absent"));
  EXPECT_EQ(Store->ReadString("Absent", "fallback"), "fallback");
  EXPECT_EQ(Store->ReadExtended("Absent", 2.5L), 2.5L);
}

TEST_F(StoreTest, IntegerAndBooleanTextsFollowTheConversionRules) {
  struct Case {
    const char* Name;
    QString Stored;
    int32_t Integer;  // read with the default 99
    bool Boolean;     // read with the default true
  } Cases[] = {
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
  const QString File = Path("ints.ini");
  auto Writer = MakeStore(stIniFile, File);
  for (const Case& C : Cases) ASSERT_TRUE(Writer->WriteString(C.Name, C.Stored)) << C.Name;
  auto Store = MakeStore(stIniFile, File);
  for (const Case& C : Cases) {
    EXPECT_EQ(Store->ReadInteger(C.Name, 99), C.Integer) << C.Name;
    EXPECT_EQ(Store->ReadColor(C.Name, 99), C.Integer) << C.Name;
    EXPECT_EQ(Store->ReadBoolean(C.Name, true), C.Boolean) << C.Name;
  }
  EXPECT_FALSE(Store->ReadBoolean("missing", false));
  EXPECT_EQ(Store->ReadExtended("word", 1.5L), 1.5L) << "not a number gives the default";
  EXPECT_EQ(Store->ReadExtended("empty", 1.5L), 1.5L);
}

TEST_F(StoreTest, ScrambledTextsWithControlCharactersComeBackUnchanged) {
  const QString File = Path("secret.ini");
  const QString Key = QStringLiteral("Abacon");
  QString Password = QStringLiteral("Abacon pass\" \\word ");  // gives NUL, then more controls
  const QString Scrambled = ScrambleStr(Password, Key);
  ASSERT_TRUE(Scrambled.contains(QChar(0)));
  QString AllControls;
  for (char16_t C = 0; C < 0x20; ++C) AllControls += QChar(C);

  auto Store = MakeStore(stIniFile, File);
  ASSERT_TRUE(Store->WriteString("Proxy Password", Scrambled));
  ASSERT_TRUE(Store->WriteString("Controls", AllControls));
  ASSERT_TRUE(Store->WriteString("After", "still here"));

  const QByteArray Bytes = ReadFile(File);
  EXPECT_EQ(Bytes.count('\n'), 4) << "one line per value and one for the header";
  for (char C = 0; C < 0x20; ++C) {
    if (C == '\n') continue;
    EXPECT_FALSE(Bytes.contains(C)) << "control character " << int(C) << " written raw";
  }

  auto Reader = MakeStore(stIniFile, File);
  EXPECT_EQ(ScrambleStr(Reader->ReadString("Proxy Password", ""), Key), Password);
  EXPECT_EQ(Reader->ReadString("Controls", ""), AllControls);
  EXPECT_EQ(Reader->ReadString("After", ""), "still here");
}

TEST_F(StoreTest, CustomColoursUseSixteenKeys) {
  const QString File = Path("colours.ini");
  WriteFile(File, "[Defaults]\nCustomColour 17=kept\n");
  auto Store = MakeStore(stIniFile, File);
  for (int I = 0; I < 20; ++I) Store->CustomColors().append(QStringLiteral("Colour%1").arg(I));
  EXPECT_TRUE(Store->WriteCustomColors());
  EXPECT_TRUE(Store->ValueExists("CustomColour 0"));
  EXPECT_TRUE(Store->ValueExists("CustomColour 15"));
  EXPECT_FALSE(Store->ValueExists("CustomColour 16"));
  EXPECT_EQ(Store->ReadString("CustomColour 17", ""), "kept");

  WriteFile(File,
            "[Defaults]\nCustomColour 0=ColorA=FFFFFF\nCustomColour 1=\nCustomColour 2=ColorC=0000FF\n");
  auto Reader = MakeStore(stIniFile, File);
  Reader->CustomColors() = QStringList({"replaced"});
  Reader->ReadCustomColors();
  EXPECT_EQ(Reader->CustomColors(), QStringList({"ColorA=FFFFFF", "ColorC=0000FF"}));
}

// ---- storage types and opening ----

TEST_F(StoreTest, NoneKeepsNothing) {
  auto Store = MakeStore(stNone, Path("none.ini"));
  EXPECT_FALSE(Store->OpenStorage());
  EXPECT_EQ(Store->ReadString("a", "default"), "") << "the empty text, not the default";
  EXPECT_FALSE(Store->ReadBoolean("a", true)) << "false, not the default";
  EXPECT_EQ(Store->ReadInteger("a", 42), 42);
  EXPECT_EQ(Store->ReadExtended("a", 4.5L), 4.5L);
  EXPECT_FALSE(Store->WriteString("a", "x"));
  EXPECT_FALSE(Store->LastError().isEmpty());
  EXPECT_FALSE(Store->ValueExists("a"));
  Store->CustomColors() = QStringList({"x"});
  Store->ReadCustomColors();
  EXPECT_TRUE(Store->CustomColors().isEmpty());
  EXPECT_TRUE(Store->ForceCloseStorage());
  EXPECT_FALSE(QFile::exists(Path("none.ini")));
}

TEST_F(StoreTest, AStoreWithoutPathOrSectionDoesNotOpen) {
  struct Case {
    const char* Name;
    TQorStorageType Type;
    QString File;
    QString Section;
  } Cases[] = {
      {"empty file name", stIniFile, "", "Defaults"},
      {"empty section", stIniFile, "%TEMPDIR%\\never.ini", ""},
      {"unknown macro", stBufferedIniFile, "%NOSUCHDIR%\\x.ini", "Defaults"},
  };
  for (const Case& C : Cases) {
    auto Store = MakeStore(C.Type, C.File, C.Section);
    EXPECT_FALSE(Store->OpenStorage()) << C.Name;
    EXPECT_FALSE(Store->Opened()) << C.Name;
    EXPECT_EQ(Store->ReadString("a", "default"), "default") << C.Name;
    EXPECT_EQ(Store->ReadInteger("a", 3), 3) << C.Name;
    EXPECT_FALSE(Store->WriteString("a", "lost")) << C.Name;
    EXPECT_TRUE(Store->ForceCloseStorage()) << C.Name;
  }
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/never.ini"));

  auto Registry = std::make_unique<TQorStoreCtrl>();
  Registry->SetStorageType(stRegistry);
  Registry->SetRegSection("");
  EXPECT_FALSE(Registry->OpenStorage());
  Registry->SetRegSection("Defaults");
  Registry->SetRegPath("\\..\\.\\");
  EXPECT_FALSE(Registry->OpenStorage()) << "a key path with no usable part";
}

TEST_F(StoreTest, DirectFileIsWrittenAtOnceBufferedFileAtForceClose) {
  const QString DirectFile = Path("direct.ini");
  auto Direct = MakeStore(stIniFile, DirectFile);
  ASSERT_TRUE(Direct->WriteString("Key", "one"));
  EXPECT_EQ(ReadFile(DirectFile), QByteArray("[Defaults]\nKey=one\n"));
  Direct->CloseStorage();
  EXPECT_FALSE(Direct->Opened());
  EXPECT_EQ(Direct->ReadString("Key", ""), "one") << "opens itself again on the next read";

  const QString BufferedFile = Path("buffered.ini");
  WriteFile(BufferedFile, "[Defaults]\nOld=1\n");
  auto Buffered = MakeStore(stBufferedIniFile, BufferedFile);
  ASSERT_TRUE(Buffered->WriteString("Key", "two"));
  Buffered->CloseStorage();
  EXPECT_TRUE(Buffered->Opened()) << "a buffered file stays open through CloseStorage";
  EXPECT_EQ(ReadFile(BufferedFile), QByteArray("[Defaults]\nOld=1\n"));
  EXPECT_EQ(Buffered->ReadString("Key", ""), "two");
  EXPECT_TRUE(Buffered->ForceCloseStorage());
  EXPECT_FALSE(Buffered->Opened());
  EXPECT_EQ(ReadFile(BufferedFile), QByteArray("[Defaults]\nOld=1\nKey=two\n"));

  // A buffered store that was only read leaves the disk alone.
  const QString Untouched = Path("untouched.ini");
  auto Reader = MakeStore(stBufferedIniFile, Untouched);
  EXPECT_EQ(Reader->ReadString("Key", "d"), "d");
  EXPECT_TRUE(Reader->ForceCloseStorage());
  EXPECT_FALSE(QFile::exists(Untouched));

  // Destroying a buffered store saves it.
  { MakeStore(stBufferedIniFile, Untouched)->WriteBoolean("Flag", true); }
  EXPECT_EQ(ReadFile(Untouched), QByteArray("[Defaults]\nFlag=1\n"));
}

TEST_F(StoreTest, DirectStoresSeeEachOthersWrites) {
  const QString File = Path("shared.ini");
  auto First = MakeStore(stIniFile, File);
  auto Second = MakeStore(stIniFile, File);
  ASSERT_TRUE(First->WriteString("A", "1"));
  ASSERT_TRUE(Second->WriteString("B", "2"));
  ASSERT_TRUE(First->WriteString("C", "3"));
  EXPECT_EQ(ReadFile(File), QByteArray("[Defaults]\nA=1\nB=2\nC=3\n"));
  EXPECT_EQ(Second->ReadString("C", ""), "3");
}

TEST_F(StoreTest, SectionChangeOnAnOpenBufferedFileUsesTheSameFile) {
  const QString File = Path("sections.ini");
  auto Store = MakeStore(stBufferedIniFile, File, "First");
  ASSERT_TRUE(Store->WriteString("Key", "1"));
  Store->SetIniSection("Second");
  EXPECT_TRUE(Store->Opened()) << "not reopened";
  EXPECT_EQ(Store->Section(), "Second");
  EXPECT_EQ(Store->ReadString("Key", "none"), "none");
  ASSERT_TRUE(Store->WriteString("Key", "2"));
  Store->SetIniSection("%user%-section");
  EXPECT_EQ(Store->Section(), "tester-section");
  ASSERT_TRUE(Store->ForceCloseStorage());
  EXPECT_EQ(ReadFile(File), QByteArray("[First]\nKey=1\n\n[Second]\nKey=2\n"));
}

TEST_F(StoreTest, ChangingPathOrTypeForceClosesTheOpenStore) {
  const QString FileA = Path("a.ini");
  const QString FileB = Path("b.ini");
  auto Store = MakeStore(stBufferedIniFile, FileA);
  ASSERT_TRUE(Store->WriteString("Key", "a"));
  Store->SetIniFile(FileB);
  EXPECT_FALSE(Store->Opened());
  EXPECT_EQ(ReadFile(FileA), QByteArray("[Defaults]\nKey=a\n")) << "the old file got its values";
  ASSERT_TRUE(Store->WriteString("Key", "b"));
  EXPECT_EQ(Store->FileName(), FileB);
  Store->SetRegPath("\\Elsewhere");
  EXPECT_TRUE(Store->Opened()) << "the registry path does not concern an INI store";
  Store->SetStorageType(stIniFile);
  EXPECT_FALSE(Store->Opened());
  EXPECT_EQ(ReadFile(FileB), QByteArray("[Defaults]\nKey=b\n"));
}

TEST_F(StoreTest, RegistryKeysLiveInTheUsersConfigurationFolder) {
  const QString Config = Path("config");
  struct Case {
    const char* Name;
    QString RegPath;
    QString File;
  } Cases[] = {
      {"default key", "\\Software\\Norix", Config + "/Software/Norix.ini"},
      {"slashes too", "Software/Norix\\Abacon", Config + "/Software/Norix/Abacon.ini"},
      {"cannot climb out", "\\..\\..\\.\\etc\\\\passwd", Config + "/etc/passwd.ini"},
      {"nothing left", "\\..\\", ""},
  };
  for (const Case& C : Cases) EXPECT_EQ(RegistryFileName(C.RegPath), C.File) << C.Name;

  TQorStoreCtrl Store;
  Store.SetStorageType(stRegistry);
  Store.SetRegSection("%USER%");
  EXPECT_EQ(Store.Section(), "tester");
  ASSERT_TRUE(Store.WriteInteger("Count", 3));
  EXPECT_EQ(Store.FileName(), Config + "/Software/Norix.ini");
  EXPECT_EQ(ReadFile(Config + "/Software/Norix.ini"), QByteArray("[tester]\nCount=3\n"));
  EXPECT_EQ(FileMode(Config + "/Software"), 0700u);
  Store.SetRegPath("\\Software\\Other\\Deeper");
  EXPECT_FALSE(Store.Opened());
  ASSERT_TRUE(Store.WriteInteger("Count", 4)) << "every missing level of a key path is created";
  EXPECT_TRUE(QFile::exists(Config + "/Software/Other/Deeper.ini"));
}

TEST_F(StoreTest, IniFileFoldersAreCreatedWithEveryMissingParent) {
  // A first start on a system without ~/.config used to save nothing, so every start was a first.
  auto Store = MakeStore(stIniFile, Path("one/two/x.ini"));
  EXPECT_TRUE(Store->WriteString("a", "1"));
  EXPECT_TRUE(QFile::exists(Path("one/two/x.ini")));
  EXPECT_EQ(FileMode(Path("one")), 0700u);
  EXPECT_EQ(FileMode(Path("one/two")), 0700u);
}

// ---- path macros ----

TEST_F(StoreTest, PathMacrosExpandOnlyAtTheStart) {
  const QString Program = ProgramFolder();
  const QString Home = Path("home");
  struct Case {
    const char* Name;
    QString Path;
    QString Expanded;
  } Cases[] = {
      {"program folder, any case", "%appdir%\\x.ini", Program + "/x.ini"},
      {"macro alone", "%APPDIR%", Program},
      {"user's configuration", "%AppDataDir%\\AbaconPro\\%user%.cfg",
       Path("config") + "/AbaconPro/tester.cfg"},
      {"shared configuration", "%ALLAPPDATADIR%\\x", Path("etc-xdg") + "/x"},
      {"documents", "%DOCDIR%\\a.txt", Home + "/Documents/a.txt"},
      {"pictures", "%PictureDir%\\p", Home + "/Pictures/p"},
      {"music", "%MUSICDIR%\\m", Home + "/Music/m"},
      {"videos", "%VideoDIR%\\v", Home + "/Videos/v"},
      {"temporary files", "%TEMPDIR%\\t", QDir::tempPath() + "/t"},
      {"shared documents fall back to the program", "%ALLDOCDIR%\\d", Program + "/d"},
      {"shared videos fall back to the program", "%ALLVIDEODIR%\\d", Program + "/d"},
      {"system folder falls back to the program", "%SYSDIR%\\s", Program + "/s"},
      {"unknown macro", "%NOSUCHDIR%\\x.ini", ""},
      {"empty path", "", ""},
      {"macro in the middle is left", "/data/%APPDIR%\\x", "/data/%APPDIR%\\x"},
      {"user macro anywhere", "C:\\%USER%.ini", "C:\\tester.ini"},
  };
  for (const Case& C : Cases) EXPECT_EQ(ExpandPathMacros(C.Path), C.Expanded) << C.Name;
}

TEST_F(StoreTest, UserMacroIsReplacedInOneScan) {
  EXPECT_EQ(ExpandUserMacro("%USER%/%User%x"), "tester/testerx");
  EXPECT_EQ(ExpandUserMacro("%USER"), "%USER");
  {
    ScopedEnv Odd("USER", QByteArray("%user%"));
    EXPECT_EQ(ExpandUserMacro("a%USER%b"), "a%user%b") << "the inserted name is not searched again";
  }
  const QString Own = [] {
    ScopedEnv None("USER", std::nullopt);
    return LoginName();
  }();
  EXPECT_FALSE(Own.isEmpty()) << "the name of the effective user";
  {
    ScopedEnv Climbing("USER", QByteArray("../../x"));
    EXPECT_EQ(LoginName(), Own) << "a name that cannot name a file is not used";
  }
}

// ---- damaged files ----

QByteArray Noise(int Size, bool WithLineBreaks) {
  QRandomGenerator Random(4711);
  QByteArray Bytes(Size, '\0');
  for (char& B : Bytes) {
    B = static_cast<char>(Random.bounded(256));
    if (!WithLineBreaks && B == '\n') B = '\x01';
  }
  Bytes[0] = '\x01';  // the line cannot read as a header or a comment
  return Bytes;
}

TEST_F(StoreTest, DamagedFilesGiveDefaultsForWhatIsLostAndKeepTheRest) {
  struct Case {
    const char* Name;
    std::optional<QByteArray> Bytes;  // nothing: the file does not exist
    const char* A;                    // what A and B read, nullptr for the default
    const char* B;
  };
  const Case Cases[] = {
      {"missing file", std::nullopt, nullptr, nullptr},
      {"empty file", QByteArray(), nullptr, nullptr},
      {"binary noise", Noise(8192, true), nullptr, nullptr},
      {"noise between good lines", "[S]\nA=1\n" + Noise(4096, false) + "\nB=2\n", "1", "2"},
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
  const QString File = Path("damaged.ini");
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    QFile::remove(File);
    if (C.Bytes) WriteFile(File, *C.Bytes);
    auto Store = MakeStore(stIniFile, File, "S");
    EXPECT_EQ(Store->ReadString("A", "default"), C.A ? QString::fromUtf8(C.A) : QString("default"));
    EXPECT_EQ(Store->ReadString("B", "default"), C.B ? QString::fromUtf8(C.B) : QString("default"));

    // A write rewrites the file with what was understood, and that reads back the same.
    ASSERT_TRUE(Store->WriteString("New", "n"));
    auto Again = MakeStore(stIniFile, File, "S");
    EXPECT_EQ(Again->ReadString("A", "default"), Store->ReadString("A", "default"));
    EXPECT_EQ(Again->ReadString("B", "default"), Store->ReadString("B", "default"));
    EXPECT_EQ(Again->ReadString("New", ""), "n");
  }
}

TEST_F(StoreTest, AFileTooLargeToReadIsNotReadInPartNorReplaced) {
  const QString File = Path("huge.ini");
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("[S]\nA=1\nHuge=");
    const QByteArray Chunk(1024 * 1024, 'x');
    for (int I = 0; I < 100; ++I) ASSERT_EQ(F.write(Chunk), Chunk.size());
    F.write("\nB=2\n");
  }
  auto Store = MakeStore(stBufferedIniFile, File, "S");
  EXPECT_EQ(Store->ReadString("A", "default"), "default");
  EXPECT_TRUE(Store->LastError().contains("larger than")) << Store->LastError().toStdString();
  EXPECT_TRUE(Store->WriteString("A", "2")) << "kept in memory";
  EXPECT_FALSE(Store->ForceCloseStorage()) << "what was not read is not written over";
  EXPECT_EQ(QFileInfo(File).size(), 100 * 1024 * 1024 + 18);
  QFile::remove(File);
}

// ---- safe writing ----

TEST_F(StoreTest, FilesAreForTheOwnerOnlyNewOrWrittenAgain) {
  const QString NewFile = Path("new.ini");
  auto Store = MakeStore(stIniFile, NewFile);
  ASSERT_TRUE(Store->WriteString("a", "1"));
  EXPECT_EQ(FileMode(NewFile), 0600u);

  const QString Existing = Path("existing.ini");
  WriteFile(Existing, "[Defaults]\n");
  ASSERT_EQ(::chmod(QFile::encodeName(Existing).constData(), 0644), 0);
  auto Other = MakeStore(stBufferedIniFile, Existing);
  ASSERT_TRUE(Other->WriteString("a", "1"));
  ASSERT_TRUE(Other->ForceCloseStorage());
  EXPECT_EQ(FileMode(Existing), 0600u) << "it may hold a password";
}

TEST_F(StoreTest, ALinkOrAPipeInTheFilesPlaceIsLeftAlone) {
  // A link named like the file used to have its target replaced.
  const QString Target = Path("elsewhere.txt");
  WriteFile(Target, "the user's own text\n");
  const QString Link = Path("link.ini");
  ASSERT_TRUE(QFile::link(Target, Link));
  auto Linked = MakeStore(stBufferedIniFile, Link);
  ASSERT_TRUE(Linked->WriteString("a", "1"));
  EXPECT_FALSE(Linked->ForceCloseStorage());
  EXPECT_TRUE(Linked->LastError().contains(Link)) << Linked->LastError().toStdString();
  EXPECT_TRUE(Linked->LastError().contains("symbolic link"));
  EXPECT_EQ(ReadFile(Target), "the user's own text\n");
  EXPECT_EQ(QFile::symLinkTarget(Link), Target);

  // A named pipe is neither waited on nor replaced.
  const QString Pipe = Path("pipe.ini");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  auto Piped = MakeStore(stIniFile, Pipe);
  EXPECT_EQ(Piped->ReadString("a", "default"), "default");
  EXPECT_TRUE(Piped->LastError().contains("named pipe")) << Piped->LastError().toStdString();
  EXPECT_FALSE(Piped->WriteString("a", "1"));
  EXPECT_FALSE(QFileInfo(Pipe).isFile());
}

TEST_F(StoreTest, AFolderThatCannotHoldTheFileIsReported) {
  // A regular file where the folder should be stops every user, root included.
  WriteFile(Path("blocker"), "not a folder");
  const QString File = Path("blocker/x.ini");

  auto Direct = MakeStore(stIniFile, File);
  EXPECT_TRUE(Direct->OpenStorage());
  EXPECT_FALSE(Direct->WriteString("a", "1"));
  EXPECT_TRUE(Direct->LastError().contains(File)) << Direct->LastError().toStdString();
  EXPECT_EQ(Direct->ReadString("b", "default"), "default");
  EXPECT_FALSE(Direct->ForceCloseStorage()) << "the unsaved value is tried once more";

  auto Buffered = MakeStore(stBufferedIniFile, File);
  EXPECT_TRUE(Buffered->WriteString("a", "1")) << "kept in memory";
  EXPECT_FALSE(Buffered->ForceCloseStorage());
  EXPECT_FALSE(Buffered->LastError().isEmpty());
  EXPECT_FALSE(Buffered->Opened());

  // The folder of a file already written turns into a regular file before the save.
  ASSERT_TRUE(QDir(Temp.path()).mkdir("data"));
  const QString Saved = Path("data/x.ini");
  WriteFile(Saved, "[Defaults]\nKey=old\n");
  auto Late = MakeStore(stBufferedIniFile, Saved);
  ASSERT_TRUE(Late->WriteString("Key", "new"));
  ASSERT_TRUE(QDir(Temp.path()).rename("data", "data.moved"));
  WriteFile(Path("data"), "not a folder");
  EXPECT_FALSE(Late->ForceCloseStorage());
  EXPECT_EQ(ReadFile(Path("data.moved/x.ini")), QByteArray("[Defaults]\nKey=old\n"));
}

TEST_F(StoreTest, ASaveThatFailsPartWayLeavesThePreviousFileIntact) {
  ASSERT_TRUE(QDir(Temp.path()).mkdir("full"));
  const QString File = Path("full/x.ini");
  const QByteArray Before("[Defaults]\nKey=old\nOther=kept\n");
  WriteFile(File, Before);

  auto Direct = MakeStore(stIniFile, File);
  auto Buffered = MakeStore(stBufferedIniFile, File);
  ASSERT_TRUE(Buffered->WriteString("Big", QString(20000, u'b')));
  {
    testsupport::FileSizeLimit Full(4096);
    EXPECT_FALSE(Direct->WriteString("Big", QString(20000, u'a')));
    EXPECT_FALSE(Direct->LastError().isEmpty());
    EXPECT_FALSE(Buffered->ForceCloseStorage());
    EXPECT_FALSE(Buffered->LastError().isEmpty());
  }
  EXPECT_EQ(ReadFile(File), Before);
  EXPECT_EQ(QDir(Path("full")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"x.ini"}))
      << "no temporary file left behind";

  EXPECT_TRUE(Direct->WriteString("Small", "1")) << "the next save succeeds";
  auto Reader = MakeStore(stIniFile, File);
  EXPECT_EQ(Reader->ReadString("Other", ""), "kept");
  EXPECT_EQ(Reader->ReadString("Small", ""), "1");
}

}  // namespace
