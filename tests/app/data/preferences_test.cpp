#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>

#include "fake_keyring.h"
#include "test_support.h"

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "controls/ui_ctrl.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/number_text.h"
#include "format/store_ctrl.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Points the per-user configuration folder at a temporary folder and starts every test from
// the preference defaults; both are restored afterwards.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Home.isValid());
    Preferences = TPreferenceVariables{};
  }
  void TearDown() override { Preferences = TPreferenceVariables{}; }

  QString DataDir() const { return Home.configHome() + QStringLiteral("/AbaconPro/"); }
  QString ConfigFile() const { return DataDir() + ConfigNameFromLogin(LoginName()) + QStringLiteral(".cfg"); }
  QString ConfigText() const {
    QFile File(ConfigFile());
    return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
  }
  void WriteConfig(const QByteArray& Text) const { WriteFile(ConfigFile(), Text); }
  QString ConstantsFile() const { return DataDir() + TGeneralDM::CustomConstantsFileName; }

  testsupport::ScratchConfigHome Home;
  FakeKeyring Keyring;
};

TEST_F(PreferencesTest, DataModuleSetsUpPathsStoreAndConstants) {
  TGeneralDM DM;
  EXPECT_EQ(Preferences.DataDir, DataDir());
  EXPECT_TRUE(QDir(DataDir()).exists());
  EXPECT_TRUE(Preferences.AppDir.endsWith(u'/'));
  EXPECT_EQ(DM.StoreCtrl().IniFile(), ConfigFile());
  EXPECT_EQ(DM.StoreCtrl().StorageType(), stBufferedIniFile);
  ASSERT_EQ(Preferences.CustomConstants.size(), 10);
  EXPECT_EQ(Preferences.CustomConstants.front(), "Constant 1=0");
  EXPECT_EQ(Preferences.CustomConstants.back(), "Constant 10=0");
  EXPECT_EQ(Preferences.PaperComments.Author, Preferences.ConfigUserName);
  EXPECT_TRUE(DM.DefFormatter().FloatSettings().ShowThousands());
  EXPECT_TRUE(DM.DefUICtrl().InputSettings().EnterDoesExit());
}

TEST_F(PreferencesTest, CustomConstantsFileKeepsLongListsAndReadsByteOrderMarks) {
  QDir().mkpath(DataDir());
  QStringList Twelve;
  for (int i = 1; i <= 12; ++i) Twelve << QStringLiteral("c%1=%1").arg(i);
  ASSERT_TRUE(WriteCustomConstants(DataDir() + TGeneralDM::CustomConstantsFileName, Twelve));
  {
    TGeneralDM DM;
    EXPECT_EQ(Preferences.CustomConstants, Twelve);
  }

  QFile File(DataDir() + TGeneralDM::CustomConstantsFileName);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  QStringEncoder Utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
  File.write(Utf16.encode(QStringLiteral("Ångström=1e-10\r\nπ-ish=3.14\r\n")));
  File.close();
  const TCustomConstantsFile Read = ReadCustomConstants(File.fileName());
  EXPECT_EQ(Read.Constants, (QStringList{QStringLiteral("Ångström=1e-10"), QStringLiteral("π-ish=3.14")}));
  EXPECT_EQ(Read.DamagedLine, 0);
}

TEST_F(PreferencesTest, CustomConstantsAreReadLineForLine) {
  // A blank line used to be dropped, moving every constant after it to another place.
  WriteFile(ConstantsFile(), "a=1\r\n\r\nb=2\rc=3\n  \nd=4");
  TGeneralDM DM;
  EXPECT_EQ(Preferences.CustomConstants, (QStringList{"a=1", "", "b=2", "c=3", "  ", "d=4", "Constant 7=0",
                                                      "Constant 8=0", "Constant 9=0", "Constant 10=0"}));
  EXPECT_TRUE(DM.TakeWarnings().isEmpty());
}

TEST_F(PreferencesTest, BytesThatAreNotUtf8AreReplacedAndReportedNeverReadAsLatin1) {
  // Read as Latin-1, "π" came back as "Ï€" after the next save.
  WriteFile(ConstantsFile(), "π=3.14\r\nt\xE9st=2\r\n");
  TGeneralDM DM;
  EXPECT_EQ(Preferences.CustomConstants.mid(0, 2), (QStringList{"π=3.14", "t\uFFFDst=2"}));
  const QStringList Warnings = DM.TakeWarnings();
  ASSERT_EQ(Warnings.size(), 1);
  EXPECT_TRUE(Warnings[0].contains(ConstantsFile())) << Warnings[0].toStdString();
  EXPECT_TRUE(Warnings[0].contains("line 2")) << Warnings[0].toStdString();
  EXPECT_TRUE(Preferences.CustomConstantsRefusal.isEmpty()) << "read, so it may be saved again";

  ASSERT_TRUE(WriteCustomConstants(ConstantsFile(), Preferences.CustomConstants.mid(0, 2)));
  EXPECT_EQ(ReadFile(ConstantsFile()), "π=3.14\r\nt\uFFFDst=2\r\n");
}

TEST_F(PreferencesTest, AConstantsFileThatCannotBeReadWholeIsSkippedWithAWarning) {
  struct Case {
    const char* Name;
    std::function<void(const QString&)> Make;
    const char* Reason;
  };
  const Case Cases[] = {
      // A million constants were read in part and written back cut off, the last value torn.
      {"an oversized file",
       [](const QString& F) {
         QByteArray Bytes;
         for (int N = 1; Bytes.size() <= TGeneralDM::CustomConstantsMaxBytes; ++N)
           Bytes += "Constant " + QByteArray::number(N) + "=" + QByteArray::number(N) + "\r\n";
         WriteFile(F, Bytes);
       },
       "larger than"},
      // A named pipe hung the program before its window appeared.
      {"a named pipe",
       [](const QString& F) {
         QDir().mkpath(QFileInfo(F).path());
         ASSERT_EQ(::mkfifo(QFile::encodeName(F).constData(), 0600), 0);
       },
       "named pipe"},
      {"a folder", [](const QString& F) { QDir().mkpath(F); }, "folder"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    QDir(DataDir()).removeRecursively();
    C.Make(ConstantsFile());
    const QFileInfo Before(ConstantsFile());
    TGeneralDM DM;
    EXPECT_EQ(Preferences.CustomConstants,
              QStringList({"Constant 1=0", "Constant 2=0", "Constant 3=0", "Constant 4=0", "Constant 5=0",
                           "Constant 6=0", "Constant 7=0", "Constant 8=0", "Constant 9=0", "Constant 10=0"}));
    EXPECT_TRUE(Preferences.CustomConstantsRefusal.contains(C.Reason))
        << Preferences.CustomConstantsRefusal.toStdString();
    const QStringList Warnings = DM.TakeWarnings();
    ASSERT_EQ(Warnings.size(), 1);
    EXPECT_TRUE(Warnings[0].contains(ConstantsFile()));
    EXPECT_TRUE(Warnings[0].contains(C.Reason)) << Warnings[0].toStdString();
    EXPECT_EQ(QFileInfo(ConstantsFile()).size(), Before.size());
  }
}

TEST(ConfigName, LoginNamesThatCannotNameAFileOrWouldNameAnotherOne) {
  const struct {
    const char* Login;
    const char* Name;
  } Cases[] = {
      {"jo", "jo"},
      {"", "Norix"},
      {"..", "Norix"},
      {"../../etc/x", "....etcx"},
      {"customconsts", "customconsts-user"},
      {"CustomConsts", "CustomConsts-user"},
      {"abaconprover", "abaconprover-user"},
      {"paperjournal", "paperjournal-user"},
      {"customconsts2", "customconsts2"},
  };
  for (const auto& C : Cases) EXPECT_EQ(ConfigNameFromLogin(C.Login), C.Name) << C.Login;
}

TEST_F(PreferencesTest, ALoginNamedLikeTheConstantsFileKeepsItsPreferencesApart) {
  // The preferences of a login named customconsts used to be written into the constants file.
  testsupport::ScopedEnv User("USER", QByteArray("customconsts"));
  WriteFile(ConstantsFile(), "Rate=0.05\r\n");
  {
    TGeneralDM DM;
    ASSERT_TRUE(SavePreferences(DM));
    EXPECT_EQ(DM.StoreCtrl().IniFile(), DataDir() + "customconsts-user.cfg");
  }
  EXPECT_EQ(ReadFile(ConstantsFile()), "Rate=0.05\r\n");
  EXPECT_TRUE(ReadFile(DataDir() + "customconsts-user.cfg").startsWith("[Defaults]\n"));
}

TEST_F(PreferencesTest, EveryKeyIsWrittenInOrderAndReadsBack) {
  {
    TGeneralDM DM;
    TPreferenceVariables& P = Preferences;
    P.HintState = 0;
    P.HintPause = 700;
    P.StayOnTop = true;
    P.WindowLeft = 120;
    P.WindowTop = -30;
    P.WindowStyle = 7;
    P.DisplayFontName = "DejaVu Sans";
    P.DisplayFontSize = 12;
    P.AllowACBtnColour = true;
    P.PrinterFontSize = 9;
    P.UpdateCheck = true;
    P.LastUpdate = 45000;  // 15 March 2023
    P.UseProxy = true;
    P.ProxyName = "proxy.example";
    P.ProxyUser = "jo";
    P.ProxyPassword.Set(QStringLiteral("s3cr\x01t \"q\""));
    P.ProxyPort = 3128;
    P.UseMemory = false;
    P.PaperVisible = false;
    P.PaperColour = RGBColor(1, 2, 3);
    P.PaperLines = 20;
    P.StartDisplay = 15;
    P.UseTrayIcon = true;
    P.EscAsExit = false;
    P.ShowCalcKey = 2;
    P.KeepPaperTrail = true;
    P.HistoryValues = {1.5L, -2.25L, 1E20L};
    DM.DefUICtrl().ColorSettings().SetHotColor(RGBColor(9, 8, 7));
    TQorFloatSection& F = DM.DefFormatter().FloatSettings();
    F.SetDecimalPlaces(6);
    F.SetLakhFormatting(true);
    F.SetTrimTrailingZeroes(false);
    F.SetSciMax(1E12);
    F.SetSciMin(1E-5);
    TQorCalculator& C = DM.QorCalculator();
    C.SetPrecedence(false);
    C.SetBinaryPercent(true);
    C.SetRadians(false);
    C.SetOperatorSameLine(true);
    C.CalcEngine().SetMemoryHistory(true);
    C.SetMemory(12.5L);
    DM.StoreCtrl().SetCustomColors({"ColorA=FFFFFF"});
    ASSERT_TRUE(SavePreferences(DM));
  }

  const QString Text = ConfigText();
  QStringList Keys;
  for (const QString& Line : Text.split(u'\n', Qt::SkipEmptyParts))
    if (!Line.startsWith(u'[')) Keys << Line.section(u'=', 0, 0);
  const QStringList Expected = {"Initial",
                                "Hint State",
                                "Hint Pause",
                                "Hint Hide Pause",
                                "Hint Short Pause",
                                "StayOnTop",
                                "Window Left",
                                "Window Top",
                                "Window Style",
                                "Font",
                                "FontSize",
                                "Read Only Color",
                                "On Focus Color",
                                "Hot Color",
                                "Decimal Places",
                                "Trim Trailing Zeroes",
                                "Leading Zeroes",
                                "Show Thousands",
                                "Lakh Formatting",
                                "Prefix Functions",
                                "Precedence",
                                "Binary Percent",
                                "Radians",
                                "Memory",
                                "Operator Same Line",
                                "Memory Paper",
                                "SciMax",
                                "SciMin",
                                "Allow AC Btn Colour",
                                "Printer Font",
                                "Printer FontSize",
                                "Update Check",
                                "Last Update",
                                "Browser Default",
                                "UseProxy",
                                "Proxy Name",
                                "Proxy User",
                                "Proxy Password",
                                "Proxy Port",
                                "Use Memory",
                                "Paper Visible",
                                "PaperColour",
                                "PaperFontColour",
                                "PaperFont",
                                "PaperFontSize",
                                "PaperLines",
                                "Margin Top",
                                "Margin Bottom",
                                "Margin Left",
                                "Start Display",
                                "Fraction Decimals",
                                "Use Tray Icon",
                                "Esc as Exit",
                                "AC Memory",
                                "Show Calc Key",
                                "History Count",
                                "History 0",
                                "History 1",
                                "History 2",
                                "Keep Paper Trail",
                                "CustomColour 0"};
  EXPECT_EQ(Keys, Expected);
  EXPECT_TRUE(Text.startsWith("[Defaults]\n"));
  for (const char* Line : {"Initial=0\n", "Last Update=20230315\n", "Memory=12.5\n", "SciMax=1000000000000\n",
                           "SciMin=0.00001\n", "History 2=1E+20\n", "Decimal Places=6\n", "Radians=0\n",
                           "PaperColour=197121\n", "PaperFontColour=-16777193\n", "Proxy Password=\n"})
    EXPECT_TRUE(Text.contains(QString::fromLatin1(Line))) << Line;
  EXPECT_FALSE(Text.contains("s3cr")) << "the password is not in the clear";
  EXPECT_EQ(QFile::permissions(ConfigFile()) & (QFile::ReadGroup | QFile::ReadOther), 0);

  Preferences = TPreferenceVariables{};
  TGeneralDM DM;
  LoadPreferences(DM);
  const TPreferenceVariables& P = Preferences;
  EXPECT_FALSE(P.InitialRun);
  EXPECT_EQ(P.HintState, 0);
  EXPECT_EQ(P.HintPause, 700);
  EXPECT_TRUE(P.StayOnTop);
  EXPECT_TRUE(P.WindowPosKnown);
  EXPECT_EQ(P.WindowLeft, 120);
  EXPECT_EQ(P.WindowTop, -30);
  EXPECT_EQ(P.WindowStyle, 7);
  EXPECT_EQ(P.DisplayFontName, "DejaVu Sans");
  EXPECT_EQ(P.DisplayFontSize, 12);
  EXPECT_TRUE(P.AllowACBtnColour);
  EXPECT_EQ(P.PrinterFontSize, 9);
  EXPECT_EQ(P.LastUpdate, 45000) << "read year first even where dates are written month first";
  EXPECT_EQ(Preferences.ProxyPassword.Value(), QStringLiteral("s3cr\x01t \"q\"")) << "from the keyring";
  EXPECT_EQ(P.ProxyPort, 3128);
  EXPECT_FALSE(P.UseMemory);
  EXPECT_TRUE(P.PaperVisible) << "the paper's visibility is read at start, not here";
  EXPECT_EQ(P.PaperColour, RGBColor(1, 2, 3));
  EXPECT_EQ(P.PaperLines, 20);
  EXPECT_EQ(P.StartDisplay, 15);
  EXPECT_FALSE(P.EscAsExit);
  EXPECT_EQ(P.ShowCalcKey, 2);
  EXPECT_TRUE(P.KeepPaperTrail);
  EXPECT_EQ(P.HistoryValues, (std::vector<Extended>{1.5L, -2.25L, 1E20L}));
  EXPECT_EQ(DM.DefUICtrl().ColorSettings().HotColor(), RGBColor(9, 8, 7));
  const TQorFloatSection& F = DM.DefFormatter().FloatSettings();
  EXPECT_EQ(F.DecimalPlaces(), 6);
  EXPECT_EQ(DM.QorCalculator().GetDecimalPlaces(), 6) << "the calculator follows the display";
  EXPECT_TRUE(F.LakhFormatting());
  EXPECT_FALSE(F.TrimTrailingZeroes());
  EXPECT_EQ(F.SciMax(), 1E12);
  EXPECT_EQ(F.SciMin(), 1E-5);
  const TQorCalculator& C = DM.QorCalculator();
  EXPECT_FALSE(C.GetPrecedence());
  EXPECT_TRUE(C.GetBinaryPercent());
  EXPECT_FALSE(C.GetRadians());
  EXPECT_TRUE(C.GetOperatorSameLine());
  EXPECT_TRUE(C.CalcEngine().MemoryHistory());
  EXPECT_EQ(C.CalcEngine().Memory(), 0) << "the memory is read at start, not here";
  EXPECT_EQ(DM.StoreCtrl().CustomColors(), QStringList{"ColorA=FFFFFF"});
}

TEST_F(PreferencesTest, GradsAtExitComeBackAsDegrees) {
  {
    TGeneralDM DM;
    DM.QorCalculator().CalcEngine().SetAngleMode(amGradiants);
    ASSERT_TRUE(SavePreferences(DM));
  }
  EXPECT_TRUE(ConfigText().contains("Radians=0\n"));
  TGeneralDM DM;
  LoadPreferences(DM);
  EXPECT_EQ(DM.QorCalculator().CalcEngine().AngleMode(), amDegrees);
}

TEST_F(PreferencesTest, ReadingForgivesWhatIsMissingOrDamaged) {
  QDir().mkpath(DataDir());
  WriteConfig(
      "[Defaults]\r\n"
      "Window Top=77\r\n"
      "History Count=3\r\n"
      "History 0=4.5\r\n"
      "Hint Pause=soon\r\n"
      "Decimal Places=300\r\n"
      "Last Update=20231350\r\n"
      "Proxy Password=\r\n"
      "Radians=maybe\r\n"
      "\x01\x02\xff garbage line\r\n");
  TGeneralDM DM;
  LoadPreferences(DM);
  const TPreferenceVariables& P = Preferences;
  EXPECT_TRUE(P.InitialRun) << "no Initial key: a first run";
  EXPECT_FALSE(P.WindowPosKnown) << "Window Top alone does not place the window";
  EXPECT_EQ(P.WindowTop, 0);
  EXPECT_EQ(P.HistoryValues, (std::vector<Extended>{4.5L, 0, 0}));
  EXPECT_EQ(P.HintPause, 500);
  EXPECT_EQ(DM.DefFormatter().FloatSettings().DecimalPlaces(), 18) << "as many as the display can show";
  EXPECT_EQ(P.LastUpdate, 0) << "not a date";
  EXPECT_EQ(Preferences.ProxyPassword.Value(), "");
  EXPECT_TRUE(DM.QorCalculator().GetRadians());
}

TEST_F(PreferencesTest, ValuesThatCannotBeHonouredAreBroughtIntoRange) {
  // PaperLines=2000000000 allocated 16 GB at every start; a window two billion pixels to the
  // right overflowed when it was placed.
  WriteConfig(
      "[Defaults]\n"
      "Hint State=7\nHint Pause=-5\nHint Hide Pause=99999999\n"
      "Window Left=2147483647\nWindow Top=-2147483648\n"
      "Window Style=11\nFontSize=0\nPrinter FontSize=1000\nPaperFontSize=-3\n"
      "Decimal Places=-1\nProxy Port=0\nPaperLines=2000000000\n"
      "Margin Top=-1\nMargin Bottom=5000\nMargin Left=20\n"
      "Start Display=16\nFraction Decimals=99\nShow Calc Key=4\n");
  TGeneralDM DM;
  LoadPreferences(DM);
  const TPreferenceVariables& P = Preferences;
  EXPECT_EQ(P.HintState, 1);
  EXPECT_EQ(P.HintPause, 0);
  EXPECT_EQ(P.HintHidePause, 50000) << "the most the dialog offers";
  EXPECT_EQ(P.WindowLeft, 100000);
  EXPECT_EQ(P.WindowTop, -100000);
  EXPECT_EQ(P.WindowStyle, 0) << "an unknown style keeps the current one";
  EXPECT_EQ(P.DisplayFontSize, 6);
  EXPECT_EQ(P.PrinterFontSize, 72);
  EXPECT_EQ(P.PaperFontSize, 6);
  EXPECT_EQ(DM.DefFormatter().FloatSettings().DecimalPlaces(), 0);
  EXPECT_EQ(P.ProxyPort, 1);
  EXPECT_EQ(P.PaperLines, 1000);
  EXPECT_EQ(P.MarginTop, 0);
  EXPECT_EQ(P.MarginBottom, 1000);
  EXPECT_EQ(P.MarginLeft, 20);
  EXPECT_EQ(P.StartDisplay, 3) << "an unknown set of start-up lines keeps the current one";
  EXPECT_EQ(P.FractionDecimals, 18);
  EXPECT_EQ(P.ShowCalcKey, 0);
}

TEST_F(PreferencesTest, TheScientificRangeIsTakenOnlyAsAUsablePair) {
  const struct {
    const char* Name;
    const char* Stored;
    double Max;
    double Min;
  } Cases[] = {
      {"a usable pair", "SciMax=1E12\nSciMin=0.001\n", 1E12, 1E-3},
      {"bounds the wrong way round", "SciMax=0.001\nSciMin=1E12\n", 1E9, 1E-7},
      {"equal bounds", "SciMax=5\nSciMin=5\n", 1E9, 1E-7},
      {"a zero lower bound", "SciMax=1E12\nSciMin=0\n", 1E9, 1E-7},
      {"a negative bound", "SciMax=-1E12\nSciMin=1\n", 1E9, 1E-7},
      {"beyond the doubles", "SciMax=1E400\nSciMin=1\n", 1E9, 1E-7},
      {"one bound missing", "SciMax=1E12\n", 1E12, 1E-7},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    WriteConfig(QByteArray("[Defaults]\n") + C.Stored);
    TGeneralDM DM;
    LoadPreferences(DM);
    EXPECT_EQ(DM.DefFormatter().FloatSettings().SciMax(), C.Max);
    EXPECT_EQ(DM.DefFormatter().FloatSettings().SciMin(), C.Min);
  }
}

TEST_F(PreferencesTest, FilesInUtf16OrWithCarriageReturnsOnlyAreRead) {
  // Such files read as empty and were replaced by the defaults at the next exit.
  const QString Text = QStringLiteral("[Defaults]\r\nInitial=0\r\nFont=Zoë Sans\r\nPaperLines=20\r\n");
  QStringEncoder Utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {
      {"UTF-16 with a byte-order mark", Utf16.encode(Text)},
      {"carriage returns only", QString(Text).remove(u'\n').toUtf8()},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Preferences = TPreferenceVariables{};
    WriteConfig(C.Bytes);
    TGeneralDM DM;
    LoadPreferences(DM);
    EXPECT_FALSE(Preferences.InitialRun);
    EXPECT_EQ(Preferences.DisplayFontName, QStringLiteral("Zoë Sans"));
    EXPECT_EQ(Preferences.PaperLines, 20);
    EXPECT_TRUE(DM.TakeWarnings().isEmpty());
  }
}

TEST_F(PreferencesTest, AMissingConfigurationFolderIsMadeWithItsParents) {
  // Without ~/.config nothing was ever saved, and every start was a first run.
  const QString Missing = Home.path() + QStringLiteral("/new-home/.config");
  testsupport::ScopedEnv Config("XDG_CONFIG_HOME", QFile::encodeName(Missing));
  {
    TGeneralDM DM;
    EXPECT_TRUE(DM.TakeWarnings().isEmpty());
    ASSERT_TRUE(SavePreferences(DM));
  }
  EXPECT_TRUE(QFile::exists(Missing + QStringLiteral("/AbaconPro/") + Preferences.ConfigUserName + ".cfg"));
  for (const QString& Folder : {Home.path() + "/new-home", Missing, Missing + "/AbaconPro"}) {
    struct stat St {};
    ASSERT_EQ(::stat(QFile::encodeName(Folder).constData(), &St), 0) << Folder.toStdString();
    EXPECT_EQ(St.st_mode & 0777, 0700u) << Folder.toStdString();
  }
  TGeneralDM DM;
  LoadPreferences(DM);
  EXPECT_FALSE(Preferences.InitialRun) << "the next start is not a first run";
}

TEST_F(PreferencesTest, APreferencesFileThatIsALinkOrAPipeIsLeftAlone) {
  // A link named like the preferences file had its target replaced.
  const QString Target = Home.path() + QStringLiteral("/someone-elses.txt");
  WriteFile(Target, "keep me\n");
  QDir().mkpath(DataDir());
  ASSERT_TRUE(QFile::link(Target, ConfigFile()));
  {
    TGeneralDM DM;
    LoadPreferences(DM);
    EXPECT_FALSE(SavePreferences(DM));
    EXPECT_TRUE(DM.StoreCtrl().LastError().contains(ConfigFile()));
    EXPECT_TRUE(DM.StoreCtrl().LastError().contains("symbolic link"));
  }
  EXPECT_EQ(ReadFile(Target), "keep me\n");

  QFile::remove(ConfigFile());
  ASSERT_EQ(::mkfifo(QFile::encodeName(ConfigFile()).constData(), 0600), 0);
  TGeneralDM DM;
  LoadPreferences(DM);
  const QStringList Warnings = DM.TakeWarnings();
  ASSERT_EQ(Warnings.size(), 1);
  EXPECT_TRUE(Warnings[0].contains("named pipe")) << Warnings[0].toStdString();
  EXPECT_FALSE(SavePreferences(DM));
  EXPECT_FALSE(QFileInfo(ConfigFile()).isFile());
}

TEST_F(PreferencesTest, TinyValuesAreStoredInFixedFormAndComeBackAsZero) {
  {
    TGeneralDM DM;
    Preferences.HistoryValues = {1E-27L};
    DM.QorCalculator().SetMemory(1E-27L);
    ASSERT_TRUE(SavePreferences(DM));
  }
  EXPECT_TRUE(ConfigText().contains("Memory=0\n"));
  EXPECT_TRUE(ConfigText().contains("History 0=0\n"));
  EXPECT_TRUE(ConfigText().contains("Proxy Password=\n")) << "an empty password stays empty";
}

// The password of an older file is taken over once; the file then keeps the key, empty.
TEST_F(PreferencesTest, ScrambledPasswordOfAnOlderFileMovesIntoTheKeyring) {
  {
    TGeneralDM DM;
    DM.StoreCtrl().SetIniSection(QStringLiteral("Defaults"));
    DM.StoreCtrl().WriteString(QStringLiteral("Proxy Password"),
                               ScrambleStr("old pass", PasswordScrambleKey()));
    ASSERT_TRUE(DM.StoreCtrl().ForceCloseStorage());
  }
  Keyring.Entry = QStringLiteral("older keyring entry");
  TGeneralDM DM;
  LoadPreferences(DM);
  EXPECT_EQ(Preferences.ProxyPassword.Value(), "old pass");
  EXPECT_EQ(Keyring.Reads, 0) << "the file's password is the newer one";
  ASSERT_TRUE(SavePreferences(DM));
  EXPECT_EQ(Keyring.Entry, "old pass");
  EXPECT_TRUE(ConfigText().contains("Proxy Password=\n"));

  Preferences = TPreferenceVariables{};
  LoadPreferences(DM);
  EXPECT_EQ(Preferences.ProxyPassword.Value(), "old pass");
  const int Writes = Keyring.Writes;
  ASSERT_TRUE(SavePreferences(DM));
  EXPECT_EQ(Keyring.Writes, Writes) << "an unchanged password is not written again";
}

TEST_F(PreferencesTest, WithoutAKeyringThePasswordLastsForTheSession) {
  FakeKeyring None(false);
  TGeneralDM DM;
  LoadPreferences(DM);
  Preferences.ProxyPassword.Set(QStringLiteral("session pw"));
  ASSERT_TRUE(SavePreferences(DM)) << "the file itself is written";
  EXPECT_TRUE(Preferences.ProxyPassword.SessionOnly());
  EXPECT_FALSE(Preferences.ProxyPassword.Notice().isEmpty());
  EXPECT_FALSE(ConfigText().contains("session")) << "never in the clear";
  EXPECT_FALSE(ConfigText().contains(ScrambleStr("session pw", PasswordScrambleKey()))) << "nor scrambled";
  LoadPreferences(DM);  // Restore
  EXPECT_EQ(Preferences.ProxyPassword.Value(), "session pw");
}

TEST_F(PreferencesTest, VersionCheckConnectsAsThePreferencesSay) {
  TPreferenceVariables& P = Preferences;
  P.DataDir = QStringLiteral("/data/");
  P.ProxyName = QStringLiteral("proxy.example");
  P.ProxyPort = 3128;
  Keyring.Entry = QStringLiteral("kept");

  EXPECT_EQ(UpdateRequestFromPreferences().Connection, TUpdateConnection::SystemSettings);
  P.UseProxy = true;
  EXPECT_EQ(UpdateRequestFromPreferences().Connection, TUpdateConnection::SystemSettings)
      << "the proxy is never used together with the system settings";
  EXPECT_EQ(UpdateRequestFromPreferences().VersionFile, "/data/abaconprover.txt");
  P.BrowserDefault = false;
  TUpdateRequest Request = UpdateRequestFromPreferences();
  EXPECT_EQ(Request.Connection, TUpdateConnection::Proxy);
  EXPECT_EQ(Request.Proxy.Host, "proxy.example");
  EXPECT_EQ(Request.Proxy.Port, 3128);
  EXPECT_EQ(Request.Proxy.Password, "");
  EXPECT_EQ(Keyring.Reads, 0) << "no login, no look into the keyring";
  P.ProxyUser = QStringLiteral("jo");
  EXPECT_EQ(UpdateRequestFromPreferences().Proxy.Password, "kept");
  P.UseProxy = false;
  EXPECT_EQ(UpdateRequestFromPreferences().Connection, TUpdateConnection::Direct);
  EXPECT_EQ(UpdateRequestFromPreferences().Url.scheme(), "https");
}

TEST_F(PreferencesTest, AutomaticCheckAtMostOnceAWeekAndOnlyWhenWanted) {
  const struct {
    const char* Name;
    bool Wanted;
    double LastUpdate;
    bool Due;
  } Cases[] = {
      {"not wanted", false, 0, false},       {"never checked", true, 0, true},
      {"a week ago", true, 45000, true},     {"six days ago", true, 45001, false},
      {"earlier today", true, 45007, false}, {"dated after today", true, 45100, true},
  };
  for (const auto& C : Cases) {
    Preferences.UpdateCheck = C.Wanted;
    Preferences.LastUpdate = C.LastUpdate;
    EXPECT_EQ(WeeklyUpdateCheckDue(45007.5), C.Due) << C.Name;
  }
}

}  // namespace
