#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStandardPaths>

#include "app/display_styles.h"
#include "app/paper/paper_view.h"
#include "main_form_fixture.h"

namespace {

class TapeKeysTest : public MainFormTest {
 protected:
  void TearDown() override {
    // The kept tape must not reach the next test.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/AbaconPro/paperjournal.txt"));
    MainFormTest::TearDown();
  }
  PaperView& Tape() const { return Form->Paper().view(); }
  int Selected() const { return Tape().selectedRow(); }
};

TEST_F(TapeKeysTest, ShiftF6WalksTheTapeTransfersAndGoesBackWithoutClosing) {
  Start();
  Type("12+3=");
  Press(Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_TRUE(Form->Paper().tapeHasFocus());
  const int Last = static_cast<int>(Roll().count() - 1);
  EXPECT_EQ(Selected(), Last);

  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  EXPECT_EQ(Selected(), Last - 2);
  Press(Qt::Key_Home);
  EXPECT_EQ(Selected(), 0);
  Press(Qt::Key_End);
  EXPECT_EQ(Selected(), Last);

  // "12" is three lines up from "15": 12, +, 3, =, 15 with the result on the "=" line or below it.
  const int TwelveRow = static_cast<int>(Lines().indexOf("12"));
  ASSERT_GE(TwelveRow, 0);
  while (Selected() > TwelveRow) Press(Qt::Key_Up);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "12") << "Ctrl+C in the tape copies the line";
  Press(Qt::Key_Return);
  EXPECT_EQ(Value(), "12 ");
  EXPECT_TRUE(Lines().contains("Transfer from Paper Trail"));

  Press(Qt::Key_Escape);
  EXPECT_TRUE(Form->isVisible()) << "Esc in the tape goes back, it does not close";
  EXPECT_FALSE(Form->Paper().tapeHasFocus());
  Type("1");
  EXPECT_EQ(Value(), "1 ");
}

TEST_F(TapeKeysTest, CtrlFFindsTextInTheTapeBothWays) {
  Start();
  Type("7+8=");
  Press(Qt::Key_F6, Qt::ShiftModifier);
  Press(Qt::Key_F, Qt::ControlModifier);
  QLineEdit* Find = Form->Paper().findEdit();
  ASSERT_TRUE(Find->isVisible());
  ASSERT_TRUE(Find->hasFocus());
  QTest::keyClicks(Find, QStringLiteral("precedence"));
  EXPECT_EQ(Form->Eqn(), "7+8=") << "typing in the find field is not calculating";
  QTest::keyClick(Find, Qt::Key_Return);
  EXPECT_EQ(Roll().line(Selected()), "Precedence is ON");
  QTest::keyClick(Find, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Roll().line(Selected()), "Precedence is ON") << "the only line, round the ends";
  QTest::keyClick(Find, Qt::Key_Escape);
  EXPECT_FALSE(Find->isVisible());
  EXPECT_TRUE(Form->Paper().tapeHasFocus());
}

TEST_F(TapeKeysTest, F6ClearsTheMemoryUntilTheTapeIsKept) {
  Start();
  Type("5");
  Press(Qt::Key_F7);
  ASSERT_EQ(Memory(), "5 ");
  Press(Qt::Key_F6);
  EXPECT_EQ(Memory(), "0 ");
  EXPECT_FALSE(Form->Paper().tapeHasFocus());

  Preferences.KeepPaperTrail = true;
  Press(Qt::Key_F6);
  EXPECT_TRUE(Form->Paper().tapeHasFocus());
  Press(Qt::Key_F6);
  EXPECT_FALSE(Form->Paper().tapeHasFocus());
}

TEST_F(TapeKeysTest, AKeptTapeComesBackAtTheNextStart) {
  WriteConfig("Keep Paper Trail=1\n");
  Start();
  Type("2*21=");
  const QStringList First = Lines();
  Stop();

  Start();
  const QStringList Second = Lines();
  const qsizetype Divider =
      Second.indexOf(QRegularExpression("^- - - \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d - - -$"));
  ASSERT_GT(Divider, 0) << Second.join(u'|').toStdString();
  QStringList Kept = First;
  Kept.removeAll(QString());
  EXPECT_EQ(Second.mid(Divider - Kept.size(), Kept.size()), Kept);
  EXPECT_EQ(Second.mid(Divider + 1, 2), (QStringList{"Precedence is ON", "Prefix Functions are ON"}));
}

TEST_F(TapeKeysTest, AnErrorSaysWhyUnderTheKeypadAndInTheTooltipUntilTheNextKey) {
  Start();
  Type("1/0=");
  const QString Reason = Engine().GetLastError();
  ASSERT_FALSE(Reason.isEmpty());
  const QStringList Tape = Lines();
  EXPECT_EQ(Form->ErrorStatus().text(), Reason);
  EXPECT_TRUE(Form->Keypad().ValueDisplay()->toolTip().contains(Reason.toHtmlEscaped()));
  QApplication::processEvents();

  Type("2");
  for (int Wait = 0; Wait < 100 && !Form->ErrorStatus().text().isEmpty(); ++Wait) QTest::qWait(20);
  EXPECT_EQ(Form->ErrorStatus().text(), QString()) << "faded by the next key";
  EXPECT_FALSE(Form->Keypad().ValueDisplay()->toolTip().contains(Reason.toHtmlEscaped()));
  EXPECT_EQ(Lines().mid(0, Tape.size()), Tape) << "the paper lines stay as they were";
}

TEST(DisplayStylesTest, TheSelectedLineReadsWellInEveryStyle) {
  for (int Index = 0; Index < DisplayStyleNames().size(); ++Index) {
    const QPalette Palette =
        StylePalette(NorixStyle2TMSStyle(Index), QApplication::style()->standardPalette());
    for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive})
      EXPECT_GE(ContrastRatio(Palette.color(Group, QPalette::Highlight),
                              Palette.color(Group, QPalette::HighlightedText)),
                4.5)
          << DisplayStyleNames()[Index].toStdString();
  }
  EXPECT_NEAR(ContrastRatio(Qt::white, QColor("#e8c65a")), 1.7, 0.05) << "white on gold, as it was";
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21, 1e-9);
}

}  // namespace
