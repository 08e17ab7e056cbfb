#pragma once

#include <QDateTime>
#include <QStringList>

#include "foundation/format_settings.h"
#include "tool_form.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class Edit;
struct PaperComments;

// The comment dialog ("Add Comment"): a title or note, the author, a time stamp (none, the
// date, or the date and time) and a divider, each chosen for the comment written to the paper
// trail. It shares the tool dialogs' frame, with Done in place of Transfer.
class CommentForm : public ToolForm {
 public:
  explicit CommentForm(QWidget* parent = nullptr);

  // The six choices, to and from the controls.
  void setChoices(const PaperComments& comments);
  void getChoices(PaperComments& comments) const;

 protected:
  void clearBtnClick() override;
  void updateLayout() override;

 private:
  QCheckBox* m_titleCB;
  Edit* m_title;
  QCheckBox* m_authorCB;
  Edit* m_author;
  QGroupBox* m_timeStampRG;
  std::array<QRadioButton*, 3> m_timeStamps{};
  QCheckBox* m_dividerCB;
};

// Runs the dialog on Comments: true on Done, with the choices copied back; Cancel leaves
// Comments as they were.
bool showCommentsDialog(PaperComments& comments, QWidget* parent = nullptr);

// The lines a comment writes before its divider, in order: the title (an empty one is an empty
// line), the author, and the time stamp of Now: its date in the short date format, and for the
// full stamp one blank and the time h:mm:ss on the 24-hour clock with the time separator.
QStringList paperCommentLines(const PaperComments& comments, const QDateTime& now,
                              const FormatSettings& settings);
