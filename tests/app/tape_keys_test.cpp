/*
 * Exercises the paper tape from the keyboard through the main window: moving and transferring
 * lines, copying, finding, leaving the tape, and how F6 behaves with and without a kept tape.
 * TapeKeysTest adds helpers for the tape view and its selected row. Its TearDown deletes the kept
 * journal file, because a later start() would load it back. A tape that is kept is saved by stop()
 * and shows up again at the next start(). The last test checks that the selection colours in every
 * display style have enough contrast.
 */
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
  PaperView& tape() const { return form->paper().view(); }
  int selected() const { return tape().selectedRow(); }
};

TEST_F(TapeKeysTest, ShiftF6WalksTheTapeTransfersAndGoesBackWithoutClosing) {
  start();
  type("12+3=");
  press(Qt::Key_F6, Qt::ShiftModifier);
  ASSERT_TRUE(form->paper().tapeHasFocus());
  const int last = static_cast<int>(roll().count() - 1);
  // Entering the tape selects its last row.
  EXPECT_EQ(selected(), last);

  press(Qt::Key_Up);
  press(Qt::Key_Up);
  EXPECT_EQ(selected(), last - 2);
  press(Qt::Key_Home);
  EXPECT_EQ(selected(), 0);
  press(Qt::Key_End);
  EXPECT_EQ(selected(), last);

  // "12" is three lines up from "15": 12, +, 3, =, 15 with the result on the "=" line or below it.
  const int twelveRow = static_cast<int>(lines().indexOf("12"));
  ASSERT_GE(twelveRow, 0);
  while (selected() > twelveRow) press(Qt::Key_Up);
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "12") << "Ctrl+C in the tape copies the line";
  // Return transfers the selected line into the calculator and writes a transfer note on the
  // paper.
  press(Qt::Key_Return);
  EXPECT_EQ(value(), "12 ");
  EXPECT_TRUE(lines().contains("Transfer from Paper Trail"));

  press(Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible()) << "Esc in the tape goes back, it does not close";
  EXPECT_FALSE(form->paper().tapeHasFocus());
  // After Esc, keys go to the calculator again.
  type("1");
  EXPECT_EQ(value(), "1 ");
}

TEST_F(TapeKeysTest, CtrlFFindsTextInTheTapeBothWays) {
  start();
  type("7+8=");
  press(Qt::Key_F6, Qt::ShiftModifier);
  press(Qt::Key_F, Qt::ControlModifier);
  QLineEdit* find = form->paper().findEdit();
  ASSERT_TRUE(find->isVisible());
  ASSERT_TRUE(find->hasFocus());
  QTest::keyClicks(find, QStringLiteral("precedence"));
  EXPECT_EQ(form->eqn(), "7+8=") << "typing in the find field is not calculating";
  QTest::keyClick(find, Qt::Key_Return);
  // Searching for the lower-case text finds the "Precedence is ON" line, so the search ignores
  // case.
  EXPECT_EQ(roll().line(selected()), "Precedence is ON");
  QTest::keyClick(find, Qt::Key_Return, Qt::ShiftModifier);
  // Shift+Return searches backward and wraps round the ends, landing on the same single match.
  EXPECT_EQ(roll().line(selected()), "Precedence is ON") << "the only line, round the ends";
  QTest::keyClick(find, Qt::Key_Escape);
  EXPECT_FALSE(find->isVisible());
  EXPECT_TRUE(form->paper().tapeHasFocus());
}

TEST_F(TapeKeysTest, F6ClearsTheMemoryUntilTheTapeIsKept) {
  start();
  type("5");
  // F7 stores the shown 5 in memory.
  press(Qt::Key_F7);
  ASSERT_EQ(memory(), "5 ");
  // While the tape is not kept, F6 clears the memory and leaves focus where it was.
  press(Qt::Key_F6);
  EXPECT_EQ(memory(), "0 ");
  EXPECT_FALSE(form->paper().tapeHasFocus());

  Preferences.keepPaperTrail = true;
  // Once the tape is kept, F6 switches focus into the tape and back instead.
  press(Qt::Key_F6);
  EXPECT_TRUE(form->paper().tapeHasFocus());
  press(Qt::Key_F6);
  EXPECT_FALSE(form->paper().tapeHasFocus());
}

TEST_F(TapeKeysTest, AKeptTapeComesBackAtTheNextStart) {
  // The setting is written before start() so the first run keeps its tape.
  writeConfig("Keep Paper Trail=1\n");
  start();
  type("2*21=");
  const QStringList first = lines();
  stop();

  start();
  const QStringList second = lines();
  const qsizetype divider =
      second.indexOf(QRegularExpression("^- - - \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d - - -$"));
  ASSERT_GT(divider, 0) << second.join(u'|').toStdString();
  QStringList kept = first;
  // Blank lines are removed before comparing, because the lines just above the divider hold none
  // of them.
  kept.removeAll(QString());
  // The kept lines sit immediately before the divider.
  EXPECT_EQ(second.mid(divider - kept.size(), kept.size()), kept);
  // The new session opens with its two status lines right after the divider.
  EXPECT_EQ(second.mid(divider + 1, 2), (QStringList{"Precedence is ON", "Prefix Functions are ON"}));
}

TEST_F(TapeKeysTest, AnErrorSaysWhyUnderTheKeypadAndInTheTooltipUntilTheNextKey) {
  start();
  type("1/0=");
  const QString reason = engine().getLastError();
  ASSERT_FALSE(reason.isEmpty());
  const QStringList tape = lines();
  EXPECT_EQ(form->errorStatus().text(), reason);
  // The tooltip holds the reason in HTML-escaped form.
  EXPECT_TRUE(form->keypad().valueDisplay()->toolTip().contains(reason.toHtmlEscaped()));
  QApplication::processEvents();

  type("2");
  // Polls for up to 100 × 20 ms, about two seconds, for the status text to fade.
  for (int wait = 0; wait < 100 && !form->errorStatus().text().isEmpty(); ++wait) QTest::qWait(20);
  EXPECT_EQ(form->errorStatus().text(), QString()) << "faded by the next key";
  EXPECT_FALSE(form->keypad().valueDisplay()->toolTip().contains(reason.toHtmlEscaped()));
  // Pressing a key clears the error text but does not rewrite the earlier tape lines.
  EXPECT_EQ(lines().mid(0, tape.size()), tape) << "the paper lines stay as they were";
}

TEST(DisplayStylesTest, TheSelectedLineReadsWellInEveryStyle) {
  for (int index = 0; index < displayStyleNames().size(); ++index) {
    const QPalette palette =
        stylePalette(norixStyle2TMSStyle(index), QApplication::style()->standardPalette());
    // 4.5:1 is the WCAG minimum contrast for normal text, and it must hold in both the active and
    // the inactive group.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      EXPECT_GE(contrastRatio(palette.color(group, QPalette::Highlight),
                              palette.color(group, QPalette::HighlightedText)),
                4.5)
          << displayStyleNames()[index].toStdString();
  }
  EXPECT_NEAR(contrastRatio(Qt::white, QColor("#e8c65a")), 1.7, 0.05) << "white on gold, as it was";
  // Black on white is the largest possible ratio, 21:1, which anchors the formula.
  EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21, 1e-9);
}

}  // namespace
