#pragma once

#include <QDateTime>
#include <QStringList>

#include "foundation/format_settings.h"
#include "tool_form.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TQorEdit;
struct TPaperComments;

// The comment dialog ("Add Comment"): a title or note, the author, a time stamp (none, the
// date, or the date and time) and a divider, each chosen for the comment written to the paper
// trail. It shares the tool dialogs' frame, with Done in place of Transfer.
class TCommentForm : public TToolForm {
 public:
  explicit TCommentForm(QWidget* Parent = nullptr);

  // The six choices, to and from the controls.
  void SetChoices(const TPaperComments& Comments);
  void GetChoices(TPaperComments& Comments) const;

 protected:
  void ClearBtnClick() override;
  void UpdateLayout() override;

 private:
  QCheckBox* FTitleCB;
  TQorEdit* FTitle;
  QCheckBox* FAuthorCB;
  TQorEdit* FAuthor;
  QGroupBox* FTimeStampRG;
  std::array<QRadioButton*, 3> FTimeStamps{};
  QCheckBox* FDividerCB;
};

// Runs the dialog on Comments: true on Done, with the choices copied back; Cancel leaves
// Comments as they were.
bool ShowCommentsDialog(TPaperComments& Comments, QWidget* Parent = nullptr);

// The lines a comment writes before its divider, in order: the title (an empty one is an empty
// line), the author, and the time stamp of Now: its date in the short date format, and for the
// full stamp one blank and the time h:mm:ss on the 24-hour clock with the time separator.
QStringList PaperCommentLines(const TPaperComments& Comments, const QDateTime& Now,
                              const TFormatSettings& Settings);
