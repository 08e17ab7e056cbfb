/*
 * Tests the main calculator window through the MainFormTest fixture. It covers start-up state and
 * layout, the lines written to the paper roll at start, settings read from and saved to the
 * configuration file, and reports for files that cannot be saved or read. Further tests cover
 * window placement, stay-on-top, hints, style sheets, hiding the paper, clipboard copy and paste,
 * and where paper lines are kept. Most tests write a configuration before start so that start-up
 * reads it, and use stop to destroy the window so the saved file can be read back. BoxCatcher
 * answers message boxes shown while a window opens or closes.
 */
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
  start();
  EXPECT_EQ(form->windowTitle(), "Abacon Pro");
  EXPECT_EQ(value(), "0 ");
  EXPECT_EQ(memory(), "0 ");
  EXPECT_TRUE(form->eqn().isEmpty());
  EXPECT_EQ(button("PointBtn")->text(), ".");
  EXPECT_EQ(button("RadBtn")->text(), engine().getAngleModeStr());
  EXPECT_TRUE(engine().gradMode());
  EXPECT_EQ(form->rndDP(), 4);
  EXPECT_EQ(form->keypad().dpSpin()->value(), 4);

  // Twelve blank lines, filled from the bottom by the start-up lines and the divider.
  const QStringList roll = lines();
  // With no configuration the roll holds 12 lines: 9 blanks, two start-up lines, then the divider,
  // which equals the engine's last history entry.
  ASSERT_EQ(roll.size(), 12);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(roll[i].isEmpty()) << i;
  EXPECT_EQ(roll[9], "Precedence is ON");
  EXPECT_EQ(roll[10], "Prefix Functions are ON");
  EXPECT_EQ(roll[11], engine().getLastHistoryEntry());
  EXPECT_FALSE(roll[11].isEmpty());

  // Eight function keys wide; the paper trail above the keypad.
  EXPECT_EQ(form->width(), 8 * Keypad::keyWidth + 8);
  EXPECT_TRUE(form->paper().isVisible());
  EXPECT_EQ(form->height(), form->paper().height() + form->keypad().height() + form->errorStatus().height());
  EXPECT_EQ(form->keypad().y(), form->paper().height());
  EXPECT_EQ(form->errorStatus().y(), form->keypad().y() + form->keypad().height());
}

TEST_F(MainFormTest, KeypadRowsFollowTheDesignSizes) {
  start();
  const auto geometry = [this](const char* name) { return button(name)->geometry(); };
  // Function keys are 35x30, digits 42 wide, clear keys 45 and the memory column 33; Equals spans
  // 2*35+45 = 115 pixels.
  EXPECT_EQ(geometry("SinBtn").size(), QSize(35, 30));
  EXPECT_EQ(geometry("SevenBtn").width(), 42);
  EXPECT_EQ(geometry("AllClearBtn").width(), 45);
  EXPECT_EQ(geometry("CopyMemoryBtn").width(), 33);
  EXPECT_EQ(geometry("EqualsBtn").width(), 2 * 35 + 45);
  // Row 2 starts one key below row 1; the digit block 2 pixels further down.
  EXPECT_EQ(geometry("SinBtn").top(), geometry("CopyBtn").top() + 30);
  EXPECT_EQ(geometry("SevenBtn").top(), geometry("PowerBtn").top() + 32);
  // A 2-pixel gap before the operator column and before the memory column.
  EXPECT_EQ(geometry("MultiplyBtn").left(), geometry("NineBtn").right() + 1 + 2);
  EXPECT_EQ(geometry("MemoryClearBtn").left(), geometry("AllClearBtn").right() + 1 + 2);
  // The spinner sits on the first row at x = 4 + 70 + 2 = 76, 66 pixels wide and 30 high.
  EXPECT_EQ(form->keypad().dpSpin()->geometry(), QRect(4 + 70 + 2, geometry("CopyBtn").top(), 66, 30));
  const QRect memory = form->keypad().memoryDisplay()->geometry();
  EXPECT_EQ(memory.top(), geometry("EqualsBtn").bottom() + 1 + 4);
  EXPECT_EQ(form->keypad().height(), memory.bottom() + 1 + 4);
}

struct StartLinesCase {
  const char* name;
  QByteArray config;
  QStringList expected;  // the last lines before the divider
};

class StartLines : public MainFormTest, public ::testing::WithParamInterface<StartLinesCase> {};

// The expected lines must sit right before the divider, the roll's last line, with a blank above
// them. For Default in a 12-line roll they are roll[9] and roll[10] and roll[8] is blank; for None
// only the line before the divider is checked to be blank.
TEST_P(StartLines, FollowTheStartDisplayBits) {
  writeConfig(GetParam().config);
  start();
  const QStringList roll = lines();
  const QStringList expected = GetParam().expected;
  ASSERT_GE(roll.size(), expected.size() + 1);
  EXPECT_EQ(roll.mid(roll.size() - expected.size() - 1, expected.size()), expected);
  EXPECT_TRUE(roll[roll.size() - expected.size() - 2].isEmpty());
  EXPECT_EQ(roll.back(), engine().getLastHistoryEntry());
}

INSTANTIATE_TEST_SUITE_P(
    MainForm, StartLines,
    ::testing::Values(StartLinesCase{"None", "Start Display=0\n", {}},
                      StartLinesCase{"Default", "", {"Precedence is ON", "Prefix Functions are ON"}},
                      StartLinesCase{"All",
                                     "Start Display=15\nPrecedence=0\nBinary Percent=1\nRadians=0\n",
                                     {"Precedence is OFF", "Prefix Functions are ON", "Angle Mode: deg",
                                      "Binary % is ON"}}),
    [](const auto& Info) { return std::string(Info.param.name); });

struct MemoryCase {
  const char* name;
  QByteArray config;
  const char* shown;
};

class StoredMemory : public MainFormTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(StoredMemory, IsLoadedAtStart) {
  writeConfig(GetParam().config);
  start();
  EXPECT_EQ(memory(), GetParam().shown);
}

// Use Memory=0 makes start-up ignore the stored 5 and show 0.
INSTANTIATE_TEST_SUITE_P(
    MainForm, StoredMemory,
    ::testing::Values(MemoryCase{"Used", "Memory=5\n", "5 "},
                      MemoryCase{"NotUsed", "Memory=5\nUse Memory=0\n", "0 "},
                      // The start's Clear Paper comes after the memory and clears it again.
                      MemoryCase{"ClearedByACMemory", "Memory=5\nAC Memory=1\n", "0 "}),
    [](const auto& Info) { return std::string(Info.param.name); });

// 499 hides the paper on the first run and 500 shows it. The first run also writes Initial=0 and
// Paper Visible=0, so a start at 900 keeps the paper hidden until the file is removed.
TEST_F(MainFormTest, FirstRunShowsThePaperOnScreensOf500PixelsAndMore) {
  start(499);
  EXPECT_FALSE(form->paper().isVisible());
  EXPECT_EQ(form->height(), form->keypad().height() + form->errorStatus().height());
  stop();
  EXPECT_TRUE(configText().contains("Initial=0"));
  EXPECT_TRUE(configText().contains("Paper Visible=0"));

  // Once a configuration exists, its "Paper Visible" decides, whatever the screen.
  start(900);
  EXPECT_FALSE(form->paper().isVisible());
  stop();

  QFile::remove(configFile());
  start(500);
  EXPECT_TRUE(form->paper().isVisible());
  EXPECT_GT(form->paper().height(), 0);
}

// At 520 the paper still shows, but shorter than its wanted height, so the whole window fits in
// 520 pixels.
TEST_F(MainFormTest, ShortScreenShrinksThePaperToFit) {
  start(520);
  EXPECT_TRUE(form->paper().isVisible());
  EXPECT_LE(form->height(), 520);
  EXPECT_LT(form->paper().height(), form->paper().wantedHeight());
}

// 2+3= puts 5 in the history and F7 adds 5 to memory; after stop the file holds both with the
// window position, and a new start restores all three.
TEST_F(MainFormTest, ExitSavesPreferencesMemoryHistoryAndPlace) {
  start();
  type("2+3=");
  press(Qt::Key_F7);
  form->move(120, 60);
  stop();
  const QString saved = configText();
  EXPECT_TRUE(saved.contains("Initial=0"));
  EXPECT_TRUE(saved.contains("History Count=1"));
  EXPECT_TRUE(saved.contains("History 0=5"));
  EXPECT_TRUE(saved.contains("Memory=5"));
  EXPECT_TRUE(saved.contains("Window Left=120"));
  EXPECT_TRUE(saved.contains("Window Top=60"));

  start();
  EXPECT_EQ(form->pos(), QPoint(120, 60));
  EXPECT_EQ(memory(), "5 ");
  ASSERT_EQ(Preferences.historyValues.size(), 1u);
  EXPECT_EQ(Preferences.historyValues.front(), 5);
}

// Notes and closes, with its Ok button, every message box that opens while it lives.
class BoxCatcher {
 public:
  // Polls every 5 ms because a modal box blocks the test's own code. Each poll that finds a
  // visible modal dialog records its header and message and clicks Ok, so the box must have
  // children named HeaderLabel, MsgLabel and OkBtn.
  BoxCatcher() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      headers << box->findChild<QLabel*>(QStringLiteral("HeaderLabel"))->text();
      messages << box->findChild<QLabel*>(QStringLiteral("MsgLabel"))->text();
      box->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    });
    m_poll.start(5);
  }
  QStringList headers;
  QStringList messages;

 private:
  QTimer m_poll;
};

TEST_F(MainFormTest, ASettingsFileThatCannotBeSavedAtExitIsReportedOnce) {
  // The session's changes were lost without a word when the file was read-only.
  writeConfig("Initial=0\n");
  // chmod 0444 makes the file read-only, so the save at stop cannot write it; the catcher is
  // created before stop because the report appears while the window is destroyed.
  ASSERT_EQ(::chmod(QFile::encodeName(configFile()).constData(), 0444), 0);
  const QString before = configText();
  start();
  BoxCatcher boxes;
  stop();
  EXPECT_EQ(boxes.headers, QStringList{"File Not Saved"});
  ASSERT_EQ(boxes.messages.size(), 1);
  EXPECT_TRUE(boxes.messages[0].contains("read-only")) << boxes.messages[0].toStdString();
  // The refused save must leave the file's text exactly as it was before start.
  EXPECT_EQ(configText(), before);
}

TEST_F(MainFormTest, FilesSkippedAtStartAreReportedOnceTheWindowIsUp) {
  // A named pipe in the constants file's place hung the program before its window appeared.
  QDir().mkpath(home.configHome() + QStringLiteral("/AbaconPro"));
  const QString pipe = home.configHome() + QStringLiteral("/AbaconPro/customconsts.cfg");
  // A FIFO takes the place of customconsts.cfg; the window is built by hand because start would
  // wait for activation.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  BoxCatcher boxes;
  dm = std::make_unique<GeneralDM>();
  form = std::make_unique<MainForm>(*dm);
  form->show();
  // QTRY_COMPARE keeps processing events until the warning has been caught; it must name the pipe
  // and the file.
  QTRY_COMPARE(boxes.headers, QStringList{"Warning"});
  EXPECT_TRUE(boxes.messages[0].contains("named pipe")) << boxes.messages[0].toStdString();
  EXPECT_TRUE(boxes.messages[0].contains("customconsts.cfg"));
}

// Only Window Top is stored, so horizontally the window is centred on the available screen, within
// a pixel of rounding.
TEST_F(MainFormTest, WindowWithoutStoredPlaceIsCentred) {
  writeConfig("Window Top=300\n");
  start();
  const QRect screen = form->screen()->availableGeometry();
  EXPECT_LE(std::abs(form->geometry().center().x() - screen.center().x()), 1);
}

TEST_F(MainFormTest, StayOnTopMakesTheWindowTopMost) {
  start();
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  stop();
  writeConfig("StayOnTop=1\n");
  start();
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  Preferences.stayOnTop = false;
  // updateForm applies the changed stayOnTop to the shown window, which stays visible.
  form->updateForm();
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible());
}

// With the default hint state the Sine key shows its name and shortcut and digit keys show none;
// Hint State=0 empties the tooltips checked here.
TEST_F(MainFormTest, HintsFollowHintState) {
  start();
  EXPECT_EQ(button("SinBtn")->toolTip(), "<b>Sine</b><br>Shortcut: [S]");
  EXPECT_EQ(form->keypad().valueDisplay()->toolTip(), "Current <b>Value</b>.");
  EXPECT_TRUE(button("SevenBtn")->toolTip().isEmpty());
  stop();

  writeConfig("Hint State=0\n");
  start();
  EXPECT_TRUE(button("SinBtn")->toolTip().isEmpty());
  EXPECT_TRUE(form->keypad().dpSpin()->toolTip().isEmpty());
}

// The rule for the red clear keys is added only with Allow AC Btn Colour=1, and the application
// sheet begins with the chosen style's text.
TEST_F(MainFormTest, RedClearKeysOnlyWhenAllowed) {
  start();
  EXPECT_FALSE(qApp->styleSheet().contains("#AllClearBtn"));
  stop();
  writeConfig("Allow AC Btn Colour=1\nWindow Style=8\n");
  start();
  EXPECT_TRUE(qApp->styleSheet().contains("#AllClearBtn, #ClearBtn"));
  EXPECT_TRUE(qApp->styleSheet().startsWith(styleSheetText(TMSStyle::tsOffice2010Black, true)));
}

TEST(DisplayStyles, ElevenDistinctLooksAndAFallback) {
  // Indexes below 0 or above 10 fall back to tsOffice2010Blue.
  for (int Outside : {-1, 11, 1000}) EXPECT_EQ(norixStyle2TMSStyle(Outside), TMSStyle::tsOffice2010Blue);
  EXPECT_EQ(norixStyle2TMSStyle(10), TMSStyle::tsWindowsXP);
  EXPECT_EQ(displayStyleNames().size(), 11);
  QStringList sheets;
  // The 11 indexes 0 to 10 must give 11 different sheets; removing duplicates would shrink the
  // list if two were equal.
  for (int index = 0; index < 11; ++index) sheets << styleSheetText(norixStyle2TMSStyle(index), false);
  sheets.removeDuplicates();
  EXPECT_EQ(sheets.size(), 11);
}

// Alt+P hides the paper, shrinks the window to keypad plus status and clears paperVisible;
// pressing it again restores the old height and the same lines.
TEST_F(MainFormTest, AltPHidesAndShowsThePaperKeepingItsLines) {
  start();
  type("7+");
  const QStringList before = lines();
  const int height = form->height();
  press(Qt::Key_P, Qt::AltModifier);
  EXPECT_FALSE(form->paper().isVisible());
  EXPECT_EQ(form->height(), form->keypad().height() + form->errorStatus().height());
  EXPECT_FALSE(Preferences.paperVisible);
  press(Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(form->paper().isVisible());
  EXPECT_EQ(form->height(), height);
  EXPECT_EQ(lines(), before);
}

// Ctrl+C copies the grouped value without the display's trailing blank, "1,237.5", Ctrl+Shift+C
// the ungrouped digits, and F5 the memory, here 0.
TEST_F(MainFormTest, CopyPutsTheNumberWithoutTheDisplaysBlankOnTheClipboard) {
  start();
  type("1234+3.5=");
  QApplication::clipboard()->setText(QStringLiteral("untouched"));
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1,237.5");
  EXPECT_EQ(lastLine(), "Copy to Clipboard");
  press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1237.5") << "the plain copy, for other programs";
  press(Qt::Key_F5);
  EXPECT_EQ(QApplication::clipboard()->text(), "0");
}

// Paste accepts "1,234.5" with grouping and enters 1234.5000 with four places; after 2+ the result
// is 1,236.5, and the paste note is the roll's second-to-last line.
TEST_F(MainFormTest, PasteEntersTheClipboardValue) {
  start();
  type("2+");
  QApplication::clipboard()->setText(QStringLiteral("1,234.5"));
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(lines().at(lines().size() - 2), "Paste from Clipboard");
  EXPECT_EQ(form->eqn(), "2+1234.5000");
  type("=");
  EXPECT_EQ(value(), "1,236.5 ");
}

TEST_F(MainFormTest, EngineLinesReachThePaperAndEqualsFillsTheHistory) {
  start();
  const qsizetype before = roll().count();
  type("2+3=");
  // The roll keeps its line count because the new lines push out leading blanks.
  EXPECT_EQ(roll().count(), before);  // blanks make room
  EXPECT_TRUE(lines().contains("5") || lastLine().contains("5"));
  ASSERT_EQ(Preferences.historyValues.size(), 1u);
  EXPECT_EQ(Preferences.historyValues.front(), 5);
}

}  // namespace

// The roll is the one home of the paper lines: the engine forgets a line once the roll has it,
// so a long session does not hold every line twice.
TEST_F(MainFormTest, TheRollAloneKeepsThePaperLines) {
  // 12+3= and 4*5= add at least six history entries; the last equals the roll's last line, 20,
  // while the entry before it already reads empty.
  start();
  type(QStringLiteral("12+3="));
  type(QStringLiteral("4*5="));
  ASSERT_GE(engine().getHistoryLength(), 6);
  EXPECT_EQ(engine().getLastHistoryEntry(), lastLine());
  EXPECT_EQ(lastLine(), QStringLiteral("20"));
  EXPECT_EQ(engine().getHistoryEntry(engine().getHistoryLength() - 2), QString());
}
