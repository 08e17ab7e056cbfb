#include <sys/stat.h>

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "app/display_styles.h"
#include "main_form_fixture.h"

namespace {

TEST_F(MainFormTest, FirstStartWithoutPreferencesFile) {
  Start();
  EXPECT_EQ(Form->windowTitle(), "Abacon Pro");
  EXPECT_EQ(Value(), "0 ");
  EXPECT_EQ(Memory(), "0 ");
  EXPECT_TRUE(Form->Eqn().isEmpty());
  EXPECT_EQ(Button("PointBtn")->text(), ".");
  EXPECT_EQ(Button("RadBtn")->text(), Engine().GetAngleModeStr());
  EXPECT_TRUE(Engine().GradMode());
  EXPECT_EQ(Form->RndDP(), 4);
  EXPECT_EQ(Form->Keypad().DPSpin()->value(), 4);

  // Twelve blank lines, filled from the bottom by the start-up lines and the divider.
  const QStringList Roll = Lines();
  ASSERT_EQ(Roll.size(), 12);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Roll[i].isEmpty()) << i;
  EXPECT_EQ(Roll[9], "Precedence is ON");
  EXPECT_EQ(Roll[10], "Prefix Functions are ON");
  EXPECT_EQ(Roll[11], Engine().GetLastHistoryEntry());
  EXPECT_FALSE(Roll[11].isEmpty());

  // Eight function keys wide; the paper trail above the keypad.
  EXPECT_EQ(Form->width(), 8 * TKeypad::KeyWidth + 8);
  EXPECT_TRUE(Form->Paper().isVisible());
  EXPECT_EQ(Form->height(), Form->Paper().height() + Form->Keypad().height() + Form->ErrorStatus().height());
  EXPECT_EQ(Form->Keypad().y(), Form->Paper().height());
  EXPECT_EQ(Form->ErrorStatus().y(), Form->Keypad().y() + Form->Keypad().height());
}

TEST_F(MainFormTest, KeypadRowsFollowTheDesignSizes) {
  Start();
  const auto Geometry = [this](const char* Name) { return Button(Name)->geometry(); };
  EXPECT_EQ(Geometry("SinBtn").size(), QSize(35, 30));
  EXPECT_EQ(Geometry("SevenBtn").width(), 42);
  EXPECT_EQ(Geometry("AllClearBtn").width(), 45);
  EXPECT_EQ(Geometry("CopyMemoryBtn").width(), 33);
  EXPECT_EQ(Geometry("EqualsBtn").width(), 2 * 35 + 45);
  // Row 2 starts one key below row 1; the digit block 2 pixels further down.
  EXPECT_EQ(Geometry("SinBtn").top(), Geometry("CopyBtn").top() + 30);
  EXPECT_EQ(Geometry("SevenBtn").top(), Geometry("PowerBtn").top() + 32);
  // A 2-pixel gap before the operator column and before the memory column.
  EXPECT_EQ(Geometry("MultiplyBtn").left(), Geometry("NineBtn").right() + 1 + 2);
  EXPECT_EQ(Geometry("MemoryClearBtn").left(), Geometry("AllClearBtn").right() + 1 + 2);
  EXPECT_EQ(Form->Keypad().DPSpin()->geometry(), QRect(4 + 70 + 2, Geometry("CopyBtn").top(), 66, 30));
  const QRect Memory = Form->Keypad().MemoryDisplay()->geometry();
  EXPECT_EQ(Memory.top(), Geometry("EqualsBtn").bottom() + 1 + 4);
  EXPECT_EQ(Form->Keypad().height(), Memory.bottom() + 1 + 4);
}

struct TStartLinesCase {
  const char* Name;
  QByteArray Config;
  QStringList Expected;  // the last lines before the divider
};

class StartLines : public MainFormTest, public ::testing::WithParamInterface<TStartLinesCase> {};

TEST_P(StartLines, FollowTheStartDisplayBits) {
  WriteConfig(GetParam().Config);
  Start();
  const QStringList Roll = Lines();
  const QStringList Expected = GetParam().Expected;
  ASSERT_GE(Roll.size(), Expected.size() + 1);
  EXPECT_EQ(Roll.mid(Roll.size() - Expected.size() - 1, Expected.size()), Expected);
  EXPECT_TRUE(Roll[Roll.size() - Expected.size() - 2].isEmpty());
  EXPECT_EQ(Roll.back(), Engine().GetLastHistoryEntry());
}

INSTANTIATE_TEST_SUITE_P(
    MainForm, StartLines,
    ::testing::Values(TStartLinesCase{"None", "Start Display=0\n", {}},
                      TStartLinesCase{"Default", "", {"Precedence is ON", "Prefix Functions are ON"}},
                      TStartLinesCase{"All",
                                      "Start Display=15\nPrecedence=0\nBinary Percent=1\nRadians=0\n",
                                      {"Precedence is OFF", "Prefix Functions are ON", "Angle Mode: deg",
                                       "Binary % is ON"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct TMemoryCase {
  const char* Name;
  QByteArray Config;
  const char* Shown;
};

class StoredMemory : public MainFormTest, public ::testing::WithParamInterface<TMemoryCase> {};

TEST_P(StoredMemory, IsLoadedAtStart) {
  WriteConfig(GetParam().Config);
  Start();
  EXPECT_EQ(Memory(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    MainForm, StoredMemory,
    ::testing::Values(TMemoryCase{"Used", "Memory=5\n", "5 "},
                      TMemoryCase{"NotUsed", "Memory=5\nUse Memory=0\n", "0 "},
                      // The start's Clear Paper comes after the memory and clears it again.
                      TMemoryCase{"ClearedByACMemory", "Memory=5\nAC Memory=1\n", "0 "}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MainFormTest, FirstRunShowsThePaperOnScreensOf500PixelsAndMore) {
  Start(499);
  EXPECT_FALSE(Form->Paper().isVisible());
  EXPECT_EQ(Form->height(), Form->Keypad().height() + Form->ErrorStatus().height());
  Stop();
  EXPECT_TRUE(ConfigText().contains("Initial=0"));
  EXPECT_TRUE(ConfigText().contains("Paper Visible=0"));

  // Once a configuration exists, its "Paper Visible" decides, whatever the screen.
  Start(900);
  EXPECT_FALSE(Form->Paper().isVisible());
  Stop();

  QFile::remove(ConfigFile());
  Start(500);
  EXPECT_TRUE(Form->Paper().isVisible());
  EXPECT_GT(Form->Paper().height(), 0);
}

TEST_F(MainFormTest, ShortScreenShrinksThePaperToFit) {
  Start(520);
  EXPECT_TRUE(Form->Paper().isVisible());
  EXPECT_LE(Form->height(), 520);
  EXPECT_LT(Form->Paper().height(), Form->Paper().wantedHeight());
}

TEST_F(MainFormTest, ExitSavesPreferencesMemoryHistoryAndPlace) {
  Start();
  Type("2+3=");
  Press(Qt::Key_F7);
  Form->move(120, 60);
  Stop();
  const QString Saved = ConfigText();
  EXPECT_TRUE(Saved.contains("Initial=0"));
  EXPECT_TRUE(Saved.contains("History Count=1"));
  EXPECT_TRUE(Saved.contains("History 0=5"));
  EXPECT_TRUE(Saved.contains("Memory=5"));
  EXPECT_TRUE(Saved.contains("Window Left=120"));
  EXPECT_TRUE(Saved.contains("Window Top=60"));

  Start();
  EXPECT_EQ(Form->pos(), QPoint(120, 60));
  EXPECT_EQ(Memory(), "5 ");
  ASSERT_EQ(Preferences.HistoryValues.size(), 1u);
  EXPECT_EQ(Preferences.HistoryValues.front(), 5);
}

// Notes and closes, with its Ok button, every message box that opens while it lives.
class BoxCatcher {
 public:
  BoxCatcher() {
    QObject::connect(&FPoll, &QTimer::timeout, [this] {
      auto* Box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!Box || !Box->isVisible()) return;
      Headers << Box->findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text();
      Messages << Box->findChild<QLabel*>(QStringLiteral("MsgLabel"))->text();
      Box->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    FPoll.start(5);
  }
  QStringList Headers;
  QStringList Messages;

 private:
  QTimer FPoll;
};

TEST_F(MainFormTest, ASettingsFileThatCannotBeSavedAtExitIsReportedOnce) {
  // The session's changes were lost without a word when the file was read-only.
  WriteConfig("Initial=0\n");
  ASSERT_EQ(::chmod(QFile::encodeName(ConfigFile()).constData(), 0444), 0);
  const QString Before = ConfigText();
  Start();
  BoxCatcher Boxes;
  Stop();
  EXPECT_EQ(Boxes.Headers, QStringList{"File Not Saved"});
  ASSERT_EQ(Boxes.Messages.size(), 1);
  EXPECT_TRUE(Boxes.Messages[0].contains("read-only")) << Boxes.Messages[0].toStdString();
  EXPECT_EQ(ConfigText(), Before);
}

TEST_F(MainFormTest, FilesSkippedAtStartAreReportedOnceTheWindowIsUp) {
  // A named pipe in the constants file's place hung the program before its window appeared.
  QDir().mkpath(Home.path() + QStringLiteral("/AbaconPro"));
  const QString Pipe = Home.path() + QStringLiteral("/AbaconPro/customconsts.cfg");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  BoxCatcher Boxes;
  DM = std::make_unique<TGeneralDM>();
  Form = std::make_unique<TMainForm>(*DM);
  Form->show();
  QTRY_COMPARE(Boxes.Headers, QStringList{"Warning"});
  EXPECT_TRUE(Boxes.Messages[0].contains("named pipe")) << Boxes.Messages[0].toStdString();
  EXPECT_TRUE(Boxes.Messages[0].contains("customconsts.cfg"));
}

TEST_F(MainFormTest, WindowWithoutStoredPlaceIsCentred) {
  WriteConfig("Window Top=300\n");
  Start();
  const QRect Screen = Form->screen()->availableGeometry();
  EXPECT_LE(std::abs(Form->geometry().center().x() - Screen.center().x()), 1);
}

TEST_F(MainFormTest, StayOnTopMakesTheWindowTopMost) {
  Start();
  EXPECT_FALSE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  Stop();
  WriteConfig("StayOnTop=1\n");
  Start();
  EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  Preferences.StayOnTop = false;
  Form->UpdateForm();
  EXPECT_FALSE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(MainFormTest, HintsFollowHintState) {
  Start();
  EXPECT_EQ(Button("SinBtn")->toolTip(), "<b>Sine</b><br>Shortcut: [S]");
  EXPECT_EQ(Form->Keypad().ValueDisplay()->toolTip(), "Current <b>Value</b>.");
  EXPECT_TRUE(Button("SevenBtn")->toolTip().isEmpty());
  Stop();

  WriteConfig("Hint State=0\n");
  Start();
  EXPECT_TRUE(Button("SinBtn")->toolTip().isEmpty());
  EXPECT_TRUE(Form->Keypad().DPSpin()->toolTip().isEmpty());
}

TEST_F(MainFormTest, RedClearKeysOnlyWhenAllowed) {
  Start();
  EXPECT_FALSE(qApp->styleSheet().contains("#AllClearBtn"));
  Stop();
  WriteConfig("Allow AC Btn Colour=1\nWindow Style=8\n");
  Start();
  EXPECT_TRUE(qApp->styleSheet().contains("#AllClearBtn, #ClearBtn"));
  EXPECT_TRUE(qApp->styleSheet().startsWith(StyleSheet(TTMSStyle::tsOffice2010Black, true)));
}

TEST(DisplayStyles, ElevenDistinctLooksAndAFallback) {
  for (int Outside : {-1, 11, 1000}) EXPECT_EQ(NorixStyle2TMSStyle(Outside), TTMSStyle::tsOffice2010Blue);
  EXPECT_EQ(NorixStyle2TMSStyle(10), TTMSStyle::tsWindowsXP);
  EXPECT_EQ(DisplayStyleNames().size(), 11);
  QStringList Sheets;
  for (int Index = 0; Index < 11; ++Index) Sheets << StyleSheet(NorixStyle2TMSStyle(Index), false);
  Sheets.removeDuplicates();
  EXPECT_EQ(Sheets.size(), 11);
}

TEST_F(MainFormTest, AltPHidesAndShowsThePaperKeepingItsLines) {
  Start();
  Type("7+");
  const QStringList Before = Lines();
  const int Height = Form->height();
  Press(Qt::Key_P, Qt::AltModifier);
  EXPECT_FALSE(Form->Paper().isVisible());
  EXPECT_EQ(Form->height(), Form->Keypad().height() + Form->ErrorStatus().height());
  EXPECT_FALSE(Preferences.PaperVisible);
  Press(Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(Form->Paper().isVisible());
  EXPECT_EQ(Form->height(), Height);
  EXPECT_EQ(Lines(), Before);
}

TEST_F(MainFormTest, CopyPutsTheNumberWithoutTheDisplaysBlankOnTheClipboard) {
  Start();
  Type("1234+3.5=");
  QApplication::clipboard()->setText(QStringLiteral("untouched"));
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1,237.5");
  EXPECT_EQ(LastLine(), "Copy to Clipboard");
  Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1237.5") << "the plain copy, for other programs";
  Press(Qt::Key_F5);
  EXPECT_EQ(QApplication::clipboard()->text(), "0");
}

TEST_F(MainFormTest, PasteEntersTheClipboardValue) {
  Start();
  Type("2+");
  QApplication::clipboard()->setText(QStringLiteral("1,234.5"));
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Lines().at(Lines().size() - 2), "Paste from Clipboard");
  EXPECT_EQ(Form->Eqn(), "2+1234.5000");
  Type("=");
  EXPECT_EQ(Value(), "1,236.5 ");
}

TEST_F(MainFormTest, EngineLinesReachThePaperAndEqualsFillsTheHistory) {
  Start();
  const qsizetype Before = Roll().count();
  Type("2+3=");
  EXPECT_EQ(Roll().count(), Before);  // blanks make room
  EXPECT_TRUE(Lines().contains("5") || LastLine().contains("5"));
  ASSERT_EQ(Preferences.HistoryValues.size(), 1u);
  EXPECT_EQ(Preferences.HistoryValues.front(), 5);
}

}  // namespace
