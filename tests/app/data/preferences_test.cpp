#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "test_support.h"

#include "app/data/general_dm.h"
#include "app/data/preferences.h"
#include "controls/ui_ctrl.h"
#include "engine/calculator.h"
#include "format/formatter_component.h"
#include "format/store_ctrl.h"

namespace {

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
  void WriteConfig(const QByteArray& Text) const {
    QFile File(ConfigFile());
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text);
  }

  testsupport::ScratchConfigHome Home;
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
  EXPECT_EQ(DM.QorCalculator().CalculatorType(), ctScientific);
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
  const QStringList Read = ReadCustomConstants(File.fileName());
  EXPECT_EQ(Read, (QStringList{QStringLiteral("Ångström=1e-10"), QStringLiteral("π-ish=3.14")}));
}

TEST(ConfigName, LoginNamesThatCannotNameAFile) {
  EXPECT_EQ(ConfigNameFromLogin("jo"), "jo");
  EXPECT_EQ(ConfigNameFromLogin(""), "Norix");
  EXPECT_EQ(ConfigNameFromLogin(".."), "Norix");
  EXPECT_EQ(ConfigNameFromLogin("../../etc/x"), "....etcx");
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
    P.ProxyPassword = QStringLiteral("s3cr\x01t \"q\"");
    P.ProxyPort = 3128;
    P.UseMemory = false;
    P.PaperVisible = false;
    P.PaperColour = RGBColor(1, 2, 3);
    P.PaperLines = 20;
    P.StartDisplay = 15;
    P.UseTrayIcon = true;
    P.EscAsExit = false;
    P.ShowCalcKey = 2;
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
                                "CustomColour 0"};
  EXPECT_EQ(Keys, Expected);
  EXPECT_TRUE(Text.startsWith("[Defaults]\n"));
  for (const char* Line : {"Initial=0\n", "Last Update=20230315\n", "Memory=12.5\n", "SciMax=1000000000000\n",
                           "SciMin=0.00001\n", "History 2=1E+20\n", "Decimal Places=6\n", "Radians=0\n",
                           "PaperColour=197121\n", "PaperFontColour=-16777193\n"})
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
  EXPECT_EQ(P.ProxyPassword, QStringLiteral("s3cr\x01t \"q\""));
  EXPECT_EQ(P.ProxyPort, 3128);
  EXPECT_FALSE(P.UseMemory);
  EXPECT_TRUE(P.PaperVisible) << "the paper's visibility is read at start, not here";
  EXPECT_EQ(P.PaperColour, RGBColor(1, 2, 3));
  EXPECT_EQ(P.PaperLines, 20);
  EXPECT_EQ(P.StartDisplay, 15);
  EXPECT_FALSE(P.EscAsExit);
  EXPECT_EQ(P.ShowCalcKey, 2);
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
  EXPECT_EQ(C.Memory(), 0) << "the memory is read at start, not here";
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
  EXPECT_EQ(DM.DefFormatter().FloatSettings().DecimalPlaces(), 4);
  EXPECT_EQ(P.LastUpdate, 0) << "not a date";
  EXPECT_EQ(P.ProxyPassword, "");
  EXPECT_TRUE(DM.QorCalculator().GetRadians());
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

}  // namespace
