/*
 * Tests paper comments in two ways: paperCommentLines turns a PaperComments choice, a moment and
 * format settings into the lines to print, and showCommentsDialog runs the modal form that edits a
 * PaperComments in place. Each dialog test registers its script with onNextModal before calling
 * showCommentsDialog, because that call blocks until the dialog closes and the script must already
 * be waiting for it. Cancel returns false and leaves the struct as it was, while Done or Return
 * returns true and writes the form back. PreferencesGuard restores the global preferences
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/data/preferences.h"
#include "app/dialogs/comment_form.h"
#include "controls/base_edit.h"
#include "dialogs_test_support.h"

namespace {

// The expected lines come in the order title, author, stamp. A flag that is off drops its line
// even when its text is set. A title that is on but empty still gives one empty line. Stamp 1
// gives the date alone, 3/15/2024, with no leading zeros. Stamp 2 adds the time, 9:05:07, where
// the hour has no zero but the minutes and seconds do.
TEST(PaperCommentLines, WritesTheChosenLinesInOrder) {
  const QDateTime moment(QDate(2024, 3, 15), QTime(9, 5, 7));
  const FormatSettings settings;  // m/d/yyyy, ":" between the parts of a time
  // The author text is always set, so only its flag decides whether the author line appears.
  const auto choices = [](bool title, QString text, bool author, int stamp) {
    PaperComments c;
    c.useTitle = title;
    c.title = std::move(text);
    c.useAuthor = author;
    c.author = QStringLiteral("Ada");
    c.timeStampType = stamp;
    return c;
  };
  const struct {
    const char* name;
    PaperComments comments;
    QStringList lines;
  } cases[] = {
      {"nothing chosen writes nothing", choices(false, QStringLiteral("ignored"), false, 0), {}},
      {"an empty title is an empty line", choices(true, QString(), false, 0), {QString()}},
      {"title, author and date",
       choices(true, QStringLiteral("Budget"), true, 1),
       {QStringLiteral("Budget"), QStringLiteral("Ada"), QStringLiteral("3/15/2024")}},
      {"full stamp: the hour without its zero",
       choices(false, QString(), false, 2),
       {QStringLiteral("3/15/2024 9:05:07")}},
  };
  for (const auto& Case : cases) {
    // SCOPED_TRACE labels any failure with the case's name, so the loop still shows which row
    // failed.
    SCOPED_TRACE(Case.name);
    EXPECT_EQ(paperCommentLines(Case.comments, moment, settings), Case.lines);
  }
}

TEST(CommentForm, DoneKeepsTheChoicesCancelKeepsThePreviousOnes) {
  PreferencesGuard guard;
  PaperComments comments;
  comments.author = QStringLiteral("Ada");
  // The Title edit stays disabled until its check box is ticked. The edits and the full-stamp
  // choice made here are then thrown away by Cancel.
  onNextModal([](QDialog& dialog) {
    EXPECT_FALSE(dialog.findChild<QWidget*>(QStringLiteral("Title"))->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("TitleCB"))->setChecked(true);
    EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("Title"))->isEnabled());
    dialog.findChild<Edit*>(QStringLiteral("Title"))->enterText(QStringLiteral("Budget"));
    dialog.findChild<QRadioButton*>(QStringLiteral("FullTimeStampRB"))->setChecked(true);
    static_cast<ToolForm&>(dialog).cancelBtn()->click();
  });
  // False means cancelled, and the struct keeps useTitle false and stamp 0 despite the choices
  // made in the form.
  EXPECT_FALSE(showCommentsDialog(comments));
  EXPECT_FALSE(comments.useTitle);
  EXPECT_EQ(comments.timeStampType, 0);

  onNextModal([](QDialog& dialog) {
    auto& form = static_cast<ToolForm&>(dialog);
    EXPECT_EQ(form.exitBtn()->text(), "Done");
    // Clear resets the whole form, and the check that follows shows that the reset state has the
    // divider ticked.
    form.clearBtn()->click();
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("DividerCB"))->isChecked());
    dialog.findChild<QCheckBox*>(QStringLiteral("AuthorCB"))->setChecked(true);
    dialog.findChild<Edit*>(QStringLiteral("Author"))->enterText(QStringLiteral("Grace"));
    // Return triggers Done as the default button, so the dialog closes accepted without a click.
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  EXPECT_TRUE(showCommentsDialog(comments));
  EXPECT_TRUE(comments.useAuthor);
  EXPECT_EQ(comments.author, "Grace");
  EXPECT_TRUE(comments.useDivider);
  EXPECT_EQ(comments.timeStampType, 0);
}

}  // namespace
