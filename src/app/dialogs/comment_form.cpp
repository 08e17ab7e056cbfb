/*
 * Implements the comment dialog and the lines a comment produces. setChoices and getChoices move a
 * PaperComments between the controls, and showCommentsDialog copies the choices back only when the
 * dialog is accepted. The title and author edits follow their check boxes through toggled
 * connections. paperCommentLines builds the title, author and stamp lines from a PaperComments, a
 * moment and the format settings, apart from the dialog.
 */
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

constexpr int margin = 4;

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  setHint(box, hint);
  return box;
}

Edit* makeEdit(QWidget* parent, const char* name, const QString& hint) {
  auto* edit = new Edit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  setHint(edit, hint);
  return edit;
}

}  // namespace

CommentForm::CommentForm(QWidget* parent) : ToolForm(parent, helpTopic::paperComments) {
  setObjectName(QStringLiteral("CommentForm"));
  setWindowTitle(QStringLiteral("Add Comment"));
  setWindowFlag(Qt::Tool);
  exitBtn()->setText(QStringLiteral("Done"));
  QWidget* body = mainPanel();
  m_titleCB = makeCheck(body, "TitleCB", QStringLiteral("Include Title?"),
                        QStringLiteral("Include Title or Comment in the Log."));
  m_title = makeEdit(
      body, "Title",
      QStringLiteral("Add a Title or a Comment to the Line.<br>Can be left blank to add a blank line."));
  m_authorCB = makeCheck(body, "AuthorCB", QStringLiteral("Include Author?"),
                         QStringLiteral("Include Author in the Comment being posted to the Log."));
  m_author = makeEdit(body, "Author", QStringLiteral("The Current Author (can be edited)."));
  m_timeStampRG = new QGroupBox(QStringLiteral("Time Stamp"), body);
  m_timeStampRG->setObjectName(QStringLiteral("TimeStampRG"));
  setHint(m_timeStampRG, QStringLiteral("Type of Time Stamp, if any, to include in the Log."));
  auto* stamps = new QVBoxLayout(m_timeStampRG);
  // Button positions 0, 1 and 2 are the timeStampType values for none, date and full. setChoices,
  // getChoices and paperCommentLines all use that numbering.
  const char* stampNames[] = {"NoTimeStampRB", "DateTimeStampRB", "FullTimeStampRB"};
  const QString stampCaptions[] = {QStringLiteral("No Time Stamp"), QStringLiteral("Date Only Time Stamp"),
                                   QStringLiteral("Full Time Stamp")};
  for (size_t i = 0; i < m_timeStamps.size(); ++i) {
    m_timeStamps[i] = new QRadioButton(stampCaptions[i], m_timeStampRG);
    m_timeStamps[i]->setObjectName(QString::fromLatin1(stampNames[i]));
    stamps->addWidget(m_timeStamps[i]);
  }
  m_timeStamps[0]->setChecked(true);
  m_dividerCB = makeCheck(body, "DividerCB", QStringLiteral("Include Divider?"),
                          QStringLiteral("When Checked a Divider Line is included."));
  connect(m_titleCB, &QCheckBox::toggled, m_title, &QWidget::setEnabled);
  connect(m_authorCB, &QCheckBox::toggled, m_author, &QWidget::setEnabled);
  // Both check boxes start unchecked, and toggled fires only on a change, so the edits are
  // disabled here to match them.
  m_title->setEnabled(false);
  m_author->setEnabled(false);
}

void CommentForm::setChoices(const PaperComments& comments) {
  m_titleCB->setChecked(comments.useTitle);
  m_title->enterText(comments.title);
  m_authorCB->setChecked(comments.useAuthor);
  m_author->enterText(comments.author);
  // An out-of-range type picks the nearest button: 5 selects the full stamp and -1 selects none.
  m_timeStamps[static_cast<size_t>(std::clamp(comments.timeStampType, 0, 2))]->setChecked(true);
  m_dividerCB->setChecked(comments.useDivider);
  // Set directly because setChecked emits toggled only when the state changes, so this keeps the
  // edits in step whatever the boxes held before.
  m_title->setEnabled(comments.useTitle);
  m_author->setEnabled(comments.useAuthor);
}

void CommentForm::getChoices(PaperComments& comments) const {
  comments.useTitle = m_titleCB->isChecked();
  comments.title = m_title->fieldText();
  comments.useAuthor = m_authorCB->isChecked();
  comments.author = m_author->fieldText();
  for (size_t i = 0; i < m_timeStamps.size(); ++i)
    if (m_timeStamps[i]->isChecked()) comments.timeStampType = static_cast<int>(i);
  comments.useDivider = m_dividerCB->isChecked();
}

void CommentForm::clearBtnClick() {
  m_titleCB->setChecked(false);
  m_authorCB->setChecked(false);
  m_title->enterText(QString());
  m_author->enterText(QString());
  m_timeStamps[0]->setChecked(true);
  // Clearing turns the divider on while the other choices go off, and the toggled connections
  // disable both edits.
  m_dividerCB->setChecked(true);
}

void CommentForm::updateLayout() {
  // Every row is as wide as the time stamp group needs, but at least 260 pixels.
  const int width = std::max(260, m_timeStampRG->sizeHint().width());
  const int editHeight = m_title->sizeHint().height();
  m_titleCB->setGeometry(margin, margin, width, editHeight);
  m_title->setGeometry(margin, m_titleCB->y() + editHeight + 2, width, editHeight);
  m_authorCB->setGeometry(margin, m_title->bottom() + margin, width, editHeight);
  m_author->setGeometry(margin, m_authorCB->y() + editHeight + margin, width, editHeight);
  m_timeStampRG->setGeometry(margin, m_author->bottom() + 8, width, m_timeStampRG->sizeHint().height());
  m_dividerCB->setGeometry(margin, m_timeStampRG->y() + m_timeStampRG->height() + margin, width, editHeight);
  // Sets a minimum size rather than a fixed one, with the panel's bottom 8 pixels below the
  // divider row.
  mainPanel()->setMinimumSize(width + 2 * margin, m_dividerCB->y() + editHeight + 8);
  ToolForm::updateLayout();
}

bool showCommentsDialog(PaperComments& comments, QWidget* parent) {
  CommentForm form(parent);
  form.setChoices(comments);
  // Cancel returns before getChoices, so comments keeps its values.
  if (!form.execute()) return false;
  form.getChoices(comments);
  return true;
}

QStringList paperCommentLines(const PaperComments& comments, const QDateTime& now,
                              const FormatSettings& settings) {
  QStringList lines;
  // An empty title is still added, so a blank title that is switched on gives an empty line.
  if (comments.useTitle) lines << comments.title;
  if (comments.useAuthor) lines << comments.author;
  // Types other than 1 and 2 add no stamp line.
  if (comments.timeStampType == 1 || comments.timeStampType == 2) {
    const QDate day = now.date();
    double date = 0;
    // The day is encoded as the calendar's serial date and then formatted with the settings.
    tryEncodeDate(day.year(), day.month(), day.day(), date);
    QString stamp = dateToTextEx(settings, processDateStrings(), false, false, date);
    if (comments.timeStampType == 2) {
      const QTime time = now.time();
      const QChar separator = settings.timeSeparator;
      // %2 is the separator, used twice. The hour is not padded, and the minute and second are
      // padded to two digits: hour 9, minute 5 and second 7 with ':' append " 9:05:07".
      stamp += QStringLiteral(" %1%2%3%2%4")
                   .arg(time.hour())
                   .arg(separator)
                   .arg(time.minute(), 2, 10, QChar(u'0'))
                   .arg(time.second(), 2, 10, QChar(u'0'));
    }
    lines << stamp;
  }
  return lines;
}
