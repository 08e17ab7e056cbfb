#include "comment_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/data/preferences.h"
#include "app/shell/documents.h"
#include "calendar/calendar_globals.h"
#include "calendar/convert.h"
#include "calendar/ymd.h"
#include "controls/base_edit.h"
#include "dialog_support.h"

namespace {

constexpr int Margin = 4;

QCheckBox* MakeCheck(QWidget* Parent, const char* Name, const QString& Caption, const QString& Hint) {
  auto* Box = new QCheckBox(Caption, Parent);
  Box->setObjectName(QString::fromLatin1(Name));
  SetHint(Box, Hint);
  return Box;
}

TQorEdit* MakeEdit(QWidget* Parent, const char* Name, const QString& Hint) {
  auto* Edit = new TQorEdit(Parent);
  Edit->setObjectName(QString::fromLatin1(Name));
  SetHint(Edit, Hint);
  return Edit;
}

}  // namespace

TCommentForm::TCommentForm(QWidget* Parent) : TToolForm(Parent, HelpTopic::PaperComments) {
  setObjectName(QStringLiteral("CommentForm"));
  setWindowTitle(QStringLiteral("Add Comment"));
  setWindowFlag(Qt::Tool);
  ExitBtn()->setText(QStringLiteral("Done"));
  QWidget* Body = MainPanel();
  FTitleCB = MakeCheck(Body, "TitleCB", QStringLiteral("Include Title?"),
                       QStringLiteral("Include Title or Comment in the Log."));
  FTitle = MakeEdit(
      Body, "Title",
      QStringLiteral("Add a Title or a Comment to the Line.<br>Can be left blank to add a blank line."));
  FAuthorCB = MakeCheck(Body, "AuthorCB", QStringLiteral("Include Author?"),
                        QStringLiteral("Include Author in the Comment being posted to the Log."));
  FAuthor = MakeEdit(Body, "Author", QStringLiteral("The Current Author (can be edited)."));
  FTimeStampRG = new QGroupBox(QStringLiteral("Time Stamp"), Body);
  FTimeStampRG->setObjectName(QStringLiteral("TimeStampRG"));
  SetHint(FTimeStampRG, QStringLiteral("Type of Time Stamp, if any, to include in the Log."));
  auto* Stamps = new QVBoxLayout(FTimeStampRG);
  const char* StampNames[] = {"NoTimeStampRB", "DateTimeStampRB", "FullTimeStampRB"};
  const QString StampCaptions[] = {QStringLiteral("No Time Stamp"), QStringLiteral("Date Only Time Stamp"),
                                   QStringLiteral("Full Time Stamp")};
  for (size_t i = 0; i < FTimeStamps.size(); ++i) {
    FTimeStamps[i] = new QRadioButton(StampCaptions[i], FTimeStampRG);
    FTimeStamps[i]->setObjectName(QString::fromLatin1(StampNames[i]));
    Stamps->addWidget(FTimeStamps[i]);
  }
  FTimeStamps[0]->setChecked(true);
  FDividerCB = MakeCheck(Body, "DividerCB", QStringLiteral("Include Divider?"),
                         QStringLiteral("When Checked a Divider Line is included."));
  connect(FTitleCB, &QCheckBox::toggled, FTitle, &QWidget::setEnabled);
  connect(FAuthorCB, &QCheckBox::toggled, FAuthor, &QWidget::setEnabled);
  FTitle->setEnabled(false);
  FAuthor->setEnabled(false);
}

void TCommentForm::SetChoices(const TPaperComments& Comments) {
  FTitleCB->setChecked(Comments.UseTitle);
  FTitle->EnterText(Comments.Title);
  FAuthorCB->setChecked(Comments.UseAuthor);
  FAuthor->EnterText(Comments.Author);
  FTimeStamps[static_cast<size_t>(std::clamp(Comments.TimeStampType, 0, 2))]->setChecked(true);
  FDividerCB->setChecked(Comments.UseDivider);
  FTitle->setEnabled(Comments.UseTitle);
  FAuthor->setEnabled(Comments.UseAuthor);
}

void TCommentForm::GetChoices(TPaperComments& Comments) const {
  Comments.UseTitle = FTitleCB->isChecked();
  Comments.Title = FTitle->FieldText();
  Comments.UseAuthor = FAuthorCB->isChecked();
  Comments.Author = FAuthor->FieldText();
  for (size_t i = 0; i < FTimeStamps.size(); ++i)
    if (FTimeStamps[i]->isChecked()) Comments.TimeStampType = static_cast<int>(i);
  Comments.UseDivider = FDividerCB->isChecked();
}

void TCommentForm::ClearBtnClick() {
  FTitleCB->setChecked(false);
  FAuthorCB->setChecked(false);
  FTitle->EnterText(QString());
  FAuthor->EnterText(QString());
  FTimeStamps[0]->setChecked(true);
  FDividerCB->setChecked(true);
}

void TCommentForm::UpdateLayout() {
  const int Width = std::max(260, FTimeStampRG->sizeHint().width());
  const int EditHeight = FTitle->sizeHint().height();
  FTitleCB->setGeometry(Margin, Margin, Width, EditHeight);
  FTitle->setGeometry(Margin, FTitleCB->y() + EditHeight + 2, Width, EditHeight);
  FAuthorCB->setGeometry(Margin, FTitle->Bottom() + Margin, Width, EditHeight);
  FAuthor->setGeometry(Margin, FAuthorCB->y() + EditHeight + Margin, Width, EditHeight);
  FTimeStampRG->setGeometry(Margin, FAuthor->Bottom() + 8, Width, FTimeStampRG->sizeHint().height());
  FDividerCB->setGeometry(Margin, FTimeStampRG->y() + FTimeStampRG->height() + Margin, Width, EditHeight);
  MainPanel()->setMinimumSize(Width + 2 * Margin, FDividerCB->y() + EditHeight + 8);
  TToolForm::UpdateLayout();
}

bool ShowCommentsDialog(TPaperComments& Comments, QWidget* Parent) {
  TCommentForm Form(Parent);
  Form.SetChoices(Comments);
  if (!Form.Execute()) return false;
  Form.GetChoices(Comments);
  return true;
}

QStringList PaperCommentLines(const TPaperComments& Comments, const QDateTime& Now,
                              const TFormatSettings& Settings) {
  QStringList Lines;
  if (Comments.UseTitle) Lines << Comments.Title;
  if (Comments.UseAuthor) Lines << Comments.Author;
  if (Comments.TimeStampType == 1 || Comments.TimeStampType == 2) {
    const QDate Day = Now.date();
    double Date = 0;
    TryEncodeDate(Day.year(), Day.month(), Day.day(), Date);
    QString Stamp = DateToTextEx(Settings, ProcessDateStrings(), false, false, Date);
    if (Comments.TimeStampType == 2) {
      const QTime Time = Now.time();
      const QChar Separator = Settings.TimeSeparator;
      Stamp += QStringLiteral(" %1%2%3%2%4")
                   .arg(Time.hour())
                   .arg(Separator)
                   .arg(Time.minute(), 2, 10, QChar(u'0'))
                   .arg(Time.second(), 2, 10, QChar(u'0'));
    }
    Lines << Stamp;
  }
  return Lines;
}
