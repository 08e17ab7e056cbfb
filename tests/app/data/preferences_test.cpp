/*
 * Tests how the data module sets up its folder, preferences file and custom constants, and how
 * savePreferences and loadPreferences carry every key through the per-user configuration file.
 * Every test shares the global Preferences, reset around it, and runs against a scratch
 * configuration home and a fake keyring held by the fixture. The module is built first and
 * loadPreferences then reads into it; a module's scope ends before its file is checked. Damaged,
 * oversized or unusual files are read with warnings or skipped, out-of-range values are brought
 * into range, and the last tests cover the version-check request and its weekly schedule.
 */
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
#include "app/data/preference_store.h"
#include "app/data/preferences.h"
#include "controls/ui_ctrl.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/number_text.h"
#include "format/store_ctrl.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// Points the per-user configuration folder at a temporary folder and starts every test from
// the preference defaults; both are restored afterwards.
class PreferencesTest : public ::testing::Test {
 protected:
  // Preferences is global, so resetting it here and in TearDown keeps one test's values out of the
  // next; a scratch home that could not be made stops the test before any file is touched.
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    Preferences = PreferenceVariables{};
  }
  void TearDown() override { Preferences = PreferenceVariables{}; }

  // The paths the data module is expected to choose: the program's folder under the scratch
  // configuration home, and a file named from the login through configNameFromLogin.
  QString dataDir() const { return home.configHome() + QStringLiteral("/AbaconPro/"); }
  QString configFile() const { return dataDir() + configNameFromLogin(loginName()) + QStringLiteral(".cfg"); }
  QString configText() const { return QString::fromUtf8(readFile(configFile())); }
  void writeConfig(const QByteArray& text) const { writeFile(configFile(), text); }
  QString constantsFile() const { return dataDir() + GeneralDM::customConstantsFileName; }

  testsupport::ScratchConfigHome home;
  // Replaces the keyring store for every test, holding the entry in memory and counting reads and
  // writes, which the password tests check.
  FakeKeyring Keyring;
};

// Constructing the module alone, without loadPreferences, already fills the paths, makes the
// folder, points the store at the buffered INI file and supplies ten placeholder constants when no
// constants file exists.
TEST_F(PreferencesTest, DataModuleSetsUpPathsStoreAndConstants) {
  GeneralDM dm;
  EXPECT_EQ(Preferences.dataDir, dataDir());
  EXPECT_TRUE(QDir(dataDir()).exists());
  EXPECT_TRUE(Preferences.appDir.endsWith(u'/'));
  EXPECT_EQ(dm.storeCtrl().IniFile(), configFile());
  EXPECT_EQ(dm.storeCtrl().storageType(), stBufferedIniFile);
  ASSERT_EQ(Preferences.customConstants.size(), 10);
  EXPECT_EQ(Preferences.customConstants.front(), "Constant 1=0");
  EXPECT_EQ(Preferences.customConstants.back(), "Constant 10=0");
  EXPECT_EQ(Preferences.paperComments.author, Preferences.configUserName);
  EXPECT_TRUE(dm.defFormatter().floatSettings().showThousands());
  EXPECT_TRUE(dm.defUICtrl().inputSettings().enterDoesExit());
}

// Twelve constants show that a list longer than the ten defaults is kept whole; the second half
// writes UTF-16 little-endian with a byte-order mark and CRLF endings, which readCustomConstants
// must decode without reporting a damaged line.
TEST_F(PreferencesTest, CustomConstantsFileKeepsLongListsAndReadsByteOrderMarks) {
  QDir().mkpath(dataDir());
  QStringList twelve;
  for (int i = 1; i <= 12; ++i) twelve << QStringLiteral("c%1=%1").arg(i);
  ASSERT_TRUE(writeCustomConstants(dataDir() + GeneralDM::customConstantsFileName, twelve));
  {
    // The module reads the constants file when it is built; its block ends before the file is
    // overwritten below.
    GeneralDM dm;
    EXPECT_EQ(Preferences.customConstants, twelve);
  }

  QFile file(dataDir() + GeneralDM::customConstantsFileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
  file.write(utf16.encode(QStringLiteral("Ångström=1e-10\r\nπ-ish=3.14\r\n")));
  file.close();
  const CustomConstantsFile read = readCustomConstants(file.fileName());
  EXPECT_EQ(read.constants, (QStringList{QStringLiteral("Ångström=1e-10"), QStringLiteral("π-ish=3.14")}));
  EXPECT_EQ(read.damagedLine, 0);
}

// CRLF, bare CR and bare LF all end a line; every line, blank or blanks-only, keeps its position,
// and the list is padded to ten with placeholders numbered by position, so Constant 7 follows the
// six lines read.
TEST_F(PreferencesTest, CustomConstantsAreReadLineForLine) {
  // A blank line used to be dropped, moving every constant after it to another place.
  writeFile(constantsFile(), "a=1\r\n\r\nb=2\rc=3\n  \nd=4");
  GeneralDM dm;
  EXPECT_EQ(Preferences.customConstants, (QStringList{"a=1", "", "b=2", "c=3", "  ", "d=4", "Constant 7=0",
                                                      "Constant 8=0", "Constant 9=0", "Constant 10=0"}));
  EXPECT_TRUE(dm.takeWarnings().isEmpty());
}

TEST_F(PreferencesTest, BytesThatAreNotUtf8AreReplacedAndReportedNeverReadAsLatin1) {
  // Read as Latin-1, "π" came back as "Ï€" after the next save.
  writeFile(constantsFile(), "π=3.14\r\nt\xE9st=2\r\n");
  GeneralDM dm;
  EXPECT_EQ(Preferences.customConstants.mid(0, 2), (QStringList{"π=3.14", "t\uFFFDst=2"}));
  const QStringList warnings = dm.takeWarnings();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(constantsFile())) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains("line 2")) << warnings[0].toStdString();
  EXPECT_TRUE(Preferences.customConstantsRefusal.isEmpty()) << "read, so it may be saved again";

  // Writing back stores the replacement character as UTF-8, so the invalid byte does not return.
  ASSERT_TRUE(writeCustomConstants(constantsFile(), Preferences.customConstants.mid(0, 2)));
  EXPECT_EQ(readFile(constantsFile()), "π=3.14\r\nt\uFFFDst=2\r\n");
}

// Each kind of unreadable file must leave the ten placeholders, a refusal naming the reason,
// exactly one warning naming the file and reason, and the file itself unchanged in size.
TEST_F(PreferencesTest, AConstantsFileThatCannotBeReadWholeIsSkippedWithAWarning) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
    const char* reason;
  };
  const Case cases[] = {
      // A million constants were read in part and written back cut off, the last value torn.
      {"an oversized file",
       [](const QString& f) {
         QByteArray bytes;
         // Lines are appended until the size passes customConstantsMaxBytes, so the file is just
         // over the limit whatever that limit is.
         for (int n = 1; bytes.size() <= GeneralDM::customConstantsMaxBytes; ++n)
           bytes += "Constant " + QByteArray::number(n) + "=" + QByteArray::number(n) + "\r\n";
         writeFile(f, bytes);
       },
       "larger than"},
      // A named pipe hung the program before its window appeared.
      {"a named pipe",
       [](const QString& f) {
         QDir().mkpath(QFileInfo(f).path());
         // mkfifo makes a named pipe; opening one for reading with no writer blocks, so the module
         // has to recognise it without reading.
         ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0);
       },
       "named pipe"},
      {"a folder", [](const QString& f) { QDir().mkpath(f); }, "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty data folder, so the pipe or folder of the previous case is
    // gone.
    QDir(dataDir()).removeRecursively();
    c.make(constantsFile());
    // Taken before the module runs; the size compared at the end shows the module wrote nothing
    // into the file.
    const QFileInfo before(constantsFile());
    GeneralDM dm;
    EXPECT_EQ(Preferences.customConstants,
              QStringList({"Constant 1=0", "Constant 2=0", "Constant 3=0", "Constant 4=0", "Constant 5=0",
                           "Constant 6=0", "Constant 7=0", "Constant 8=0", "Constant 9=0", "Constant 10=0"}));
    EXPECT_TRUE(Preferences.customConstantsRefusal.contains(c.reason))
        << Preferences.customConstantsRefusal.toStdString();
    const QStringList warnings = dm.takeWarnings();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(constantsFile()));
    EXPECT_TRUE(warnings[0].contains(c.reason)) << warnings[0].toStdString();
    EXPECT_EQ(QFileInfo(constantsFile()).size(), before.size());
  }
}

// Empty names and dot-dot fall back to a fixed name, slashes are dropped so no name leaves the
// folder, and a login equal to one of the program's own file names, in any letter case, gets -user
// appended; a longer name that only starts with one is kept.
TEST(ConfigName, LoginNamesThatCannotNameAFileOrWouldNameAnotherOne) {
  const struct {
    const char* login;
    const char* name;
  } cases[] = {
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
  for (const auto& c : cases) EXPECT_EQ(configNameFromLogin(c.login), c.name) << c.login;
}

TEST_F(PreferencesTest, ALoginNamedLikeTheConstantsFileKeepsItsPreferencesApart) {
  // The preferences of a login named customconsts used to be written into the constants file.
  testsupport::ScopedEnv user("USER", QByteArray("customconsts"));
  // With USER reporting customconsts, the constants file is written first so the save can be seen
  // not to touch it.
  writeFile(constantsFile(), "Rate=0.05\r\n");
  {
    GeneralDM dm;
    ASSERT_TRUE(savePreferences(dm));
    // The store's file carries the -user suffix, and the constants file keeps its bytes while the
    // suffixed file starts with the section header.
    EXPECT_EQ(dm.storeCtrl().IniFile(), dataDir() + "customconsts-user.cfg");
  }
  EXPECT_EQ(readFile(constantsFile()), "Rate=0.05\r\n");
  EXPECT_TRUE(readFile(dataDir() + "customconsts-user.cfg").startsWith("[Defaults]\n"));
}

// Sets many keys away from their defaults, saves, then checks the file's key order, a few written
// forms and its permissions, and finally that a fresh module and load return each value.
TEST_F(PreferencesTest, EveryKeyIsWrittenInOrderAndReadsBack) {
  {
    GeneralDM dm;
    PreferenceVariables& p = Preferences;
    p.hintState = 0;
    p.hintPause = 700;
    p.stayOnTop = true;
    p.windowLeft = 120;
    p.windowTop = -30;
    p.windowStyle = 7;
    p.displayFontName = "DejaVu Sans";
    p.displayFontSize = 12;
    p.allowACBtnColour = true;
    p.printerFontSize = 9;
    p.updateCheck = true;
    p.lastUpdate = 45000;  // 15 March 2023
    p.useProxy = true;
    p.proxyName = "proxy.example";
    p.proxyUser = "jo";
    // A control character, a blank and quotes make a password that plain INI text could not carry
    // unchanged; it must still come back whole through the keyring.
    p.proxyPassword.set(QStringLiteral("s3cr\x01t \"q\""));
    p.proxyPort = 3128;
    p.useMemory = false;
    p.paperVisible = false;
    p.paperColour = rgbColor(1, 2, 3);
    p.PaperLines = 20;
    p.startDisplay = 15;
    p.useTrayIcon = true;
    p.escAsExit = false;
    p.showCalcKey = 2;
    p.keepPaperTrail = true;
    p.historyValues = {1.5L, -2.25L, 1E20L};
    // Colour, formatter and calculator settings live in the module's parts, not in Preferences, so
    // they are set there to be saved.
    dm.defUICtrl().colorSettings().setHotColor(rgbColor(9, 8, 7));
    FloatSection& f = dm.defFormatter().floatSettings();
    f.setDecimalPlaces(6);
    f.setLakhFormatting(true);
    f.setTrimTrailingZeroes(false);
    f.setSciMax(1E12);
    f.setSciMin(1E-5);
    Calculator& c = dm.qorCalculator();
    c.setPrecedence(false);
    c.setBinaryPercent(true);
    c.setRadians(false);
    c.setOperatorSameLine(true);
    c.calcEngine().setMemoryHistory(true);
    c.setMemory(12.5L);
    dm.storeCtrl().setCustomColors({"ColorA=FFFFFF"});
    ASSERT_TRUE(savePreferences(dm));
  }

  const QString text = configText();
  QStringList keys;
  // Keys are taken from every non-section line up to the first equals sign, so the comparison
  // below covers every line but the section header.
  for (const QString& Line : text.split(u'\n', Qt::SkipEmptyParts))
    if (!Line.startsWith(u'[')) keys << Line.section(u'=', 0, 0);
  const QStringList expected = {"Initial",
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
  // The order is fixed: a key added, dropped or moved breaks this list.
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(text.startsWith("[Defaults]\n"));
  // Written forms: the update date as eight digits year first, SciMax and SciMin in fixed form, a
  // history of 1E20 in exponent form, colours as integers, and the password key present but empty.
  for (const char* Line : {"Initial=0\n", "Last Update=20230315\n", "Memory=12.5\n", "SciMax=1000000000000\n",
                           "SciMin=0.00001\n", "History 2=1E+20\n", "Decimal Places=6\n", "Radians=0\n",
                           "PaperColour=197121\n", "PaperFontColour=-16777193\n", "Proxy Password=\n"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(Line))) << Line;
  EXPECT_FALSE(text.contains("s3cr")) << "the password is not in the clear";
  // Group and others may not read the file; only its owner can.
  EXPECT_EQ(QFile::permissions(configFile()) & (QFile::ReadGroup | QFile::ReadOther), 0);

  // Resetting the global and building a new module makes every value below come from the file and
  // the keyring rather than from memory.
  Preferences = PreferenceVariables{};
  GeneralDM dm;
  loadPreferences(dm);
  const PreferenceVariables& p = Preferences;
  EXPECT_FALSE(p.initialRun);
  EXPECT_EQ(p.hintState, 0);
  EXPECT_EQ(p.hintPause, 700);
  EXPECT_TRUE(p.stayOnTop);
  // Both window keys were written, so the position counts as known and is taken over.
  EXPECT_TRUE(p.windowPosKnown);
  EXPECT_EQ(p.windowLeft, 120);
  EXPECT_EQ(p.windowTop, -30);
  EXPECT_EQ(p.windowStyle, 7);
  EXPECT_EQ(p.displayFontName, "DejaVu Sans");
  EXPECT_EQ(p.displayFontSize, 12);
  EXPECT_TRUE(p.allowACBtnColour);
  EXPECT_EQ(p.printerFontSize, 9);
  EXPECT_EQ(p.lastUpdate, 45000) << "read year first even where dates are written month first";
  EXPECT_EQ(Preferences.proxyPassword.value(), QStringLiteral("s3cr\x01t \"q\"")) << "from the keyring";
  EXPECT_EQ(p.proxyPort, 3128);
  EXPECT_FALSE(p.useMemory);
  EXPECT_TRUE(p.paperVisible) << "the paper's visibility is read at start, not here";
  EXPECT_EQ(p.paperColour, rgbColor(1, 2, 3));
  EXPECT_EQ(p.PaperLines, 20);
  EXPECT_EQ(p.startDisplay, 15);
  EXPECT_FALSE(p.escAsExit);
  EXPECT_EQ(p.showCalcKey, 2);
  EXPECT_TRUE(p.keepPaperTrail);
  EXPECT_EQ(p.historyValues, (std::vector<Extended>{1.5L, -2.25L, 1E20L}));
  // Settings held by the module's parts are read back into those parts, not into Preferences.
  EXPECT_EQ(dm.defUICtrl().colorSettings().hotColor(), rgbColor(9, 8, 7));
  const FloatSection& f = dm.defFormatter().floatSettings();
  EXPECT_EQ(f.decimalPlaces(), 6);
  EXPECT_EQ(dm.qorCalculator().getDecimalPlaces(), 6) << "the calculator follows the display";
  EXPECT_TRUE(f.lakhFormatting());
  EXPECT_FALSE(f.trimTrailingZeroes());
  EXPECT_EQ(f.sciMax(), 1E12);
  EXPECT_EQ(f.sciMin(), 1E-5);
  const Calculator& c = dm.qorCalculator();
  EXPECT_FALSE(c.getPrecedence());
  EXPECT_TRUE(c.getBinaryPercent());
  EXPECT_FALSE(c.getRadians());
  EXPECT_TRUE(c.getOperatorSameLine());
  EXPECT_TRUE(c.calcEngine().memoryHistory());
  EXPECT_EQ(c.calcEngine().memory(), 0) << "the memory is read at start, not here";
  EXPECT_EQ(dm.storeCtrl().customColors(), QStringList{"ColorA=FFFFFF"});
}

// Only whether the angle is in radians is stored, so grads are written as Radians=0 and return as
// degrees.
TEST_F(PreferencesTest, GradsAtExitComeBackAsDegrees) {
  {
    GeneralDM dm;
    dm.qorCalculator().calcEngine().setAngleMode(amGradiants);
    ASSERT_TRUE(savePreferences(dm));
  }
  EXPECT_TRUE(configText().contains("Radians=0\n"));
  GeneralDM dm;
  loadPreferences(dm);
  EXPECT_EQ(dm.qorCalculator().calcEngine().angleMode(), amDegrees);
}

// The file has no Initial key, a text where a number belongs, too many decimal places, an
// impossible date, a boolean that is no number, three history entries with one given, and a line
// of control bytes that must simply be skipped.
TEST_F(PreferencesTest, ReadingForgivesWhatIsMissingOrDamaged) {
  QDir().mkpath(dataDir());
  writeConfig(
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
  GeneralDM dm;
  loadPreferences(dm);
  const PreferenceVariables& p = Preferences;
  EXPECT_TRUE(p.initialRun) << "no Initial key: a first run";
  EXPECT_FALSE(p.windowPosKnown) << "Window Top alone does not place the window";
  EXPECT_EQ(p.windowTop, 0);
  // History Count decides the length; entries not in the file are 0.
  EXPECT_EQ(p.historyValues, (std::vector<Extended>{4.5L, 0, 0}));
  EXPECT_EQ(p.hintPause, 500);
  EXPECT_EQ(dm.defFormatter().floatSettings().decimalPlaces(), 18) << "as many as the display can show";
  EXPECT_EQ(p.lastUpdate, 0) << "not a date";
  EXPECT_EQ(Preferences.proxyPassword.value(), "");
  // An unreadable boolean keeps the default, which is radians.
  EXPECT_TRUE(dm.qorCalculator().getRadians());
}

// Each value lands on the nearest bound: pauses from 0 to 50000, window positions within plus or
// minus 100000, font sizes from 6 to 72, paper lines and margins up to 1000, places from 0 to 18,
// and a port of at least 1; unknown choices keep a default instead.
TEST_F(PreferencesTest, ValuesThatCannotBeHonouredAreBroughtIntoRange) {
  // PaperLines=2000000000 allocated 16 GB at every start; a window two billion pixels to the
  // right overflowed when it was placed.
  writeConfig(
      "[Defaults]\n"
      "Hint State=7\nHint Pause=-5\nHint Hide Pause=99999999\n"
      "Window Left=2147483647\nWindow Top=-2147483648\n"
      "Window Style=11\nFontSize=0\nPrinter FontSize=1000\nPaperFontSize=-3\n"
      "Decimal Places=-1\nProxy Port=0\nPaperLines=2000000000\n"
      "Margin Top=-1\nMargin Bottom=5000\nMargin Left=20\n"
      "Start Display=16\nFraction Decimals=99\nShow Calc Key=4\n");
  GeneralDM dm;
  loadPreferences(dm);
  const PreferenceVariables& p = Preferences;
  EXPECT_EQ(p.hintState, 1);
  EXPECT_EQ(p.hintPause, 0);
  EXPECT_EQ(p.hintHidePause, 50000) << "the most the dialog offers";
  EXPECT_EQ(p.windowLeft, 100000);
  EXPECT_EQ(p.windowTop, -100000);
  EXPECT_EQ(p.windowStyle, 0) << "an unknown style keeps the current one";
  EXPECT_EQ(p.displayFontSize, 6);
  EXPECT_EQ(p.printerFontSize, 72);
  EXPECT_EQ(p.paperFontSize, 6);
  EXPECT_EQ(dm.defFormatter().floatSettings().decimalPlaces(), 0);
  EXPECT_EQ(p.proxyPort, 1);
  EXPECT_EQ(p.PaperLines, 1000);
  EXPECT_EQ(p.marginTop, 0);
  EXPECT_EQ(p.marginBottom, 1000);
  EXPECT_EQ(p.marginLeft, 20);
  EXPECT_EQ(p.startDisplay, 3) << "an unknown set of start-up lines keeps the current one";
  EXPECT_EQ(p.fractionDecimals, 18);
  EXPECT_EQ(p.showCalcKey, 0);
}

// SciMax and SciMin are taken as a pair only when both are finite, positive and the maximum is
// above the minimum; otherwise both fall back to 1E9 and 1E-7. A missing bound is the exception:
// the present one is used beside the other's default.
TEST_F(PreferencesTest, TheScientificRangeIsTakenOnlyAsAUsablePair) {
  const struct {
    const char* name;
    const char* stored;
    double max;
    double min;
  } cases[] = {
      {"a usable pair", "SciMax=1E12\nSciMin=0.001\n", 1E12, 1E-3},
      {"bounds the wrong way round", "SciMax=0.001\nSciMin=1E12\n", 1E9, 1E-7},
      {"equal bounds", "SciMax=5\nSciMin=5\n", 1E9, 1E-7},
      {"a zero lower bound", "SciMax=1E12\nSciMin=0\n", 1E9, 1E-7},
      {"a negative bound", "SciMax=-1E12\nSciMin=1\n", 1E9, 1E-7},
      {"beyond the doubles", "SciMax=1E400\nSciMin=1\n", 1E9, 1E-7},
      {"one bound missing", "SciMax=1E12\n", 1E12, 1E-7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeConfig(QByteArray("[Defaults]\n") + c.stored);
    GeneralDM dm;
    loadPreferences(dm);
    EXPECT_EQ(dm.defFormatter().floatSettings().sciMax(), c.max);
    EXPECT_EQ(dm.defFormatter().floatSettings().sciMin(), c.min);
  }
}

// The same preferences as UTF-16LE with a byte-order mark, and as UTF-8 whose lines end in bare
// CR, must each read fully with no warnings.
TEST_F(PreferencesTest, FilesInUtf16OrWithCarriageReturnsOnlyAreRead) {
  // Such files read as empty and were replaced by the defaults at the next exit.
  const QString text = QStringLiteral("[Defaults]\r\nInitial=0\r\nFont=Zoë Sans\r\nPaperLines=20\r\n");
  QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"UTF-16 with a byte-order mark", utf16.encode(text)},
      {"carriage returns only", QString(text).remove(u'\n').toUtf8()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset between cases, so the second case cannot pass on values left by the first.
    Preferences = PreferenceVariables{};
    writeConfig(c.bytes);
    GeneralDM dm;
    loadPreferences(dm);
    EXPECT_FALSE(Preferences.initialRun);
    EXPECT_EQ(Preferences.displayFontName, QStringLiteral("Zoë Sans"));
    EXPECT_EQ(Preferences.PaperLines, 20);
    EXPECT_TRUE(dm.takeWarnings().isEmpty());
  }
}

// XDG_CONFIG_HOME points two levels below anything that exists; the module must make the whole
// chain without a warning, and the save must then land in it.
TEST_F(PreferencesTest, AMissingConfigurationFolderIsMadeWithItsParents) {
  // Without ~/.config nothing was ever saved, and every start was a first run.
  const QString missing = home.path() + QStringLiteral("/new-home/.config");
  testsupport::ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(missing));
  {
    GeneralDM dm;
    EXPECT_TRUE(dm.takeWarnings().isEmpty());
    ASSERT_TRUE(savePreferences(dm));
  }
  EXPECT_TRUE(QFile::exists(missing + QStringLiteral("/AbaconPro/") + Preferences.configUserName + ".cfg"));
  for (const QString& folder : {home.path() + "/new-home", missing, missing + "/AbaconPro"}) {
    struct stat St {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &St), 0) << folder.toStdString();
    // Each folder made, including the parents, has mode 0700, so only the owner can list or enter
    // it.
    EXPECT_EQ(St.st_mode & 0777, 0700u) << folder.toStdString();
  }
  GeneralDM dm;
  loadPreferences(dm);
  EXPECT_FALSE(Preferences.initialRun) << "the next start is not a first run";
}

// A symbolic link at the file's path makes saving fail with an error naming the file and the link,
// and the link's target keeps its text.
TEST_F(PreferencesTest, APreferencesFileThatIsALinkOrAPipeIsLeftAlone) {
  // A link named like the preferences file had its target replaced.
  const QString target = home.path() + QStringLiteral("/someone-elses.txt");
  writeFile(target, "keep me\n");
  QDir().mkpath(dataDir());
  ASSERT_TRUE(QFile::link(target, configFile()));
  {
    GeneralDM dm;
    loadPreferences(dm);
    EXPECT_FALSE(savePreferences(dm));
    EXPECT_TRUE(dm.storeCtrl().lastError().contains(configFile()));
    EXPECT_TRUE(dm.storeCtrl().lastError().contains("symbolic link"));
  }
  EXPECT_EQ(readFile(target), "keep me\n");

  // A named pipe in its place gives exactly one warning on loading, saving fails, and the pipe
  // stays rather than becoming a regular file.
  QFile::remove(configFile());
  ASSERT_EQ(::mkfifo(QFile::encodeName(configFile()).constData(), 0600), 0);
  GeneralDM dm;
  loadPreferences(dm);
  const QStringList warnings = dm.takeWarnings();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains("named pipe")) << warnings[0].toStdString();
  EXPECT_FALSE(savePreferences(dm));
  EXPECT_FALSE(QFileInfo(configFile()).isFile());
}

// 1E-27 in fixed form rounds to 0, so memory and history are written as 0 and read back as zero.
TEST_F(PreferencesTest, TinyValuesAreStoredInFixedFormAndComeBackAsZero) {
  {
    GeneralDM dm;
    Preferences.historyValues = {1E-27L};
    dm.qorCalculator().setMemory(1E-27L);
    ASSERT_TRUE(savePreferences(dm));
  }
  EXPECT_TRUE(configText().contains("Memory=0\n"));
  EXPECT_TRUE(configText().contains("History 0=0\n"));
  EXPECT_TRUE(configText().contains("Proxy Password=\n")) << "an empty password stays empty";
}

// The password of an older file is taken over once; the file then keeps the key, empty.
TEST_F(PreferencesTest, ScrambledPasswordOfAnOlderFileMovesIntoTheKeyring) {
  {
    // An older file's form: the password scrambled with passwordScrambleKey, written straight
    // through the store and closed so the bytes reach the file.
    GeneralDM dm;
    dm.storeCtrl().setIniSection(QStringLiteral("Defaults"));
    dm.storeCtrl().writeString(QStringLiteral("Proxy Password"),
                               scrambleStr("old pass", passwordScrambleKey()));
    ASSERT_TRUE(dm.storeCtrl().forceCloseStorage());
  }
  // A different keyring entry shows which source wins: the file's password is taken and the
  // keyring is not read.
  Keyring.entry = QStringLiteral("older keyring entry");
  GeneralDM dm;
  loadPreferences(dm);
  EXPECT_EQ(Preferences.proxyPassword.value(), "old pass");
  EXPECT_EQ(Keyring.reads, 0) << "the file's password is the newer one";
  ASSERT_TRUE(savePreferences(dm));
  // The save moves the password into the keyring and leaves the file's key empty.
  EXPECT_EQ(Keyring.entry, "old pass");
  EXPECT_TRUE(configText().contains("Proxy Password=\n"));

  Preferences = PreferenceVariables{};
  loadPreferences(dm);
  EXPECT_EQ(Preferences.proxyPassword.value(), "old pass");
  // Counting writes across a save with nothing changed shows that the keyring is written only when
  // the password differs.
  const int writes = Keyring.writes;
  ASSERT_TRUE(savePreferences(dm));
  EXPECT_EQ(Keyring.writes, writes) << "an unchanged password is not written again";
}

TEST_F(PreferencesTest, WithoutAKeyringThePasswordLastsForTheSession) {
  // An unavailable fake replaces the fixture's for this test; it restores the fixture's when it
  // goes.
  FakeKeyring none(false);
  GeneralDM dm;
  loadPreferences(dm);
  Preferences.proxyPassword.set(QStringLiteral("session pw"));
  ASSERT_TRUE(savePreferences(dm)) << "the file itself is written";
  EXPECT_TRUE(Preferences.proxyPassword.sessionOnly());
  // The session-only password comes with a notice for the user, and neither its plain nor its
  // scrambled form reaches the file.
  EXPECT_FALSE(Preferences.proxyPassword.notice().isEmpty());
  EXPECT_FALSE(configText().contains("session")) << "never in the clear";
  EXPECT_FALSE(configText().contains(scrambleStr("session pw", passwordScrambleKey()))) << "nor scrambled";
  loadPreferences(dm);  // Restore
  EXPECT_EQ(Preferences.proxyPassword.value(), "session pw");
}

TEST_F(PreferencesTest, VersionCheckConnectsAsThePreferencesSay) {
  PreferenceVariables& p = Preferences;
  p.dataDir = QStringLiteral("/data/");
  p.proxyName = QStringLiteral("proxy.example");
  p.proxyPort = 3128;
  // A kept entry lets the test see when the keyring is read and what it gives.
  Keyring.entry = QStringLiteral("kept");

  // With browserDefault on, the system settings are used whatever useProxy says; with it off,
  // useProxy chooses the named proxy or a direct connection.
  EXPECT_EQ(updateRequestFromPreferences().connection, UpdateConnection::SystemSettings);
  p.useProxy = true;
  EXPECT_EQ(updateRequestFromPreferences().connection, UpdateConnection::SystemSettings)
      << "the proxy is never used together with the system settings";
  EXPECT_EQ(updateRequestFromPreferences().versionFile, "/data/abaconprover.txt");
  p.browserDefault = false;
  UpdateRequest request = updateRequestFromPreferences();
  EXPECT_EQ(request.connection, UpdateConnection::Proxy);
  EXPECT_EQ(request.proxy.host, "proxy.example");
  EXPECT_EQ(request.proxy.port, 3128);
  EXPECT_EQ(request.proxy.password, "");
  // Without a proxy user there is nothing to log in with, so the password stays empty and the
  // keyring is not read.
  EXPECT_EQ(Keyring.reads, 0) << "no login, no look into the keyring";
  p.proxyUser = QStringLiteral("jo");
  EXPECT_EQ(updateRequestFromPreferences().proxy.password, "kept");
  p.useProxy = false;
  EXPECT_EQ(updateRequestFromPreferences().connection, UpdateConnection::Direct);
  EXPECT_EQ(updateRequestFromPreferences().url.scheme(), "https");
}

// A check is due only when wanted and either never done, at least seven days old (45007.5 against
// 45000 is 7.5), or dated after today; 45001 is 6.5 days back and not yet due.
TEST_F(PreferencesTest, AutomaticCheckAtMostOnceAWeekAndOnlyWhenWanted) {
  const struct {
    const char* name;
    bool wanted;
    double lastUpdate;
    bool due;
  } cases[] = {
      {"not wanted", false, 0, false},       {"never checked", true, 0, true},
      {"a week ago", true, 45000, true},     {"six days ago", true, 45001, false},
      {"earlier today", true, 45007, false}, {"dated after today", true, 45100, true},
  };
  for (const auto& c : cases) {
    Preferences.updateCheck = c.wanted;
    Preferences.lastUpdate = c.lastUpdate;
    EXPECT_EQ(weeklyUpdateCheckDue(45007.5), c.due) << c.name;
  }
}

}  // namespace
