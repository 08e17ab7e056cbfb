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

TEST(PaperCommentLines, WritesTheChosenLinesInOrder) {
  const QDateTime Moment(QDate(2024, 3, 15), QTime(9, 5, 7));
  const TFormatSettings Settings;  // m/d/yyyy, ":" between the parts of a time
  const auto Choices = [](bool Title, QString Text, bool Author, int Stamp) {
    TPaperComments C;
    C.UseTitle = Title;
    C.Title = std::move(Text);
    C.UseAuthor = Author;
    C.Author = QStringLiteral("Ada");
    C.TimeStampType = Stamp;
    return C;
  };
  const struct {
    const char* Name;
    TPaperComments Comments;
    QStringList Lines;
  } Cases[] = {
      {"nothing chosen writes nothing", Choices(false, QStringLiteral("ignored"), false, 0), {}},
      {"an empty title is an empty line", Choices(true, QString(), false, 0), {QString()}},
      {"title, author and date",
       Choices(true, QStringLiteral("Budget"), true, 1),
       {QStringLiteral("Budget"), QStringLiteral("Ada"), QStringLiteral("3/15/2024")}},
      {"full stamp: the hour without its zero",
       Choices(false, QString(), false, 2),
       {QStringLiteral("3/15/2024 9:05:07")}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(PaperCommentLines(Case.Comments, Moment, Settings), Case.Lines);
  }
}

TEST(CommentForm, DoneKeepsTheChoicesCancelKeepsThePreviousOnes) {
  PreferencesGuard Guard;
  TPaperComments Comments;
  Comments.Author = QStringLiteral("Ada");
  OnNextModal([](QDialog& Dialog) {
    EXPECT_FALSE(Dialog.findChild<QWidget*>(QStringLiteral("Title"))->isEnabled());
    Dialog.findChild<QCheckBox*>(QStringLiteral("TitleCB"))->setChecked(true);
    EXPECT_TRUE(Dialog.findChild<QWidget*>(QStringLiteral("Title"))->isEnabled());
    Dialog.findChild<TQorEdit*>(QStringLiteral("Title"))->EnterText(QStringLiteral("Budget"));
    Dialog.findChild<QRadioButton*>(QStringLiteral("FullTimeStampRB"))->setChecked(true);
    static_cast<TToolForm&>(Dialog).CancelBtn()->click();
  });
  EXPECT_FALSE(ShowCommentsDialog(Comments));
  EXPECT_FALSE(Comments.UseTitle);
  EXPECT_EQ(Comments.TimeStampType, 0);

  OnNextModal([](QDialog& Dialog) {
    auto& Form = static_cast<TToolForm&>(Dialog);
    EXPECT_EQ(Form.ExitBtn()->text(), "Done");
    Form.ClearBtn()->click();
    EXPECT_TRUE(Dialog.findChild<QCheckBox*>(QStringLiteral("DividerCB"))->isChecked());
    Dialog.findChild<QCheckBox*>(QStringLiteral("AuthorCB"))->setChecked(true);
    Dialog.findChild<TQorEdit*>(QStringLiteral("Author"))->EnterText(QStringLiteral("Grace"));
    QTest::keyClick(&Dialog, Qt::Key_Return);
  });
  EXPECT_TRUE(ShowCommentsDialog(Comments));
  EXPECT_TRUE(Comments.UseAuthor);
  EXPECT_EQ(Comments.Author, "Grace");
  EXPECT_TRUE(Comments.UseDivider);
  EXPECT_EQ(Comments.TimeStampType, 0);
}

}  // namespace
