#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The program's own message boxes: a coloured header strip with a picture and a large bold
// header text, the message as centred rich text below it, and the buttons at the bottom.
// Every box is modal and pops up centred over Parent (the active window when none is given);
// its caption is the application title followed directly by "- Information", "- Warning" or
// "- Confirmation".
//
// Child object names: HeaderPanel, PictureImage (its "picture" property names the picture),
// HeaderLabel, MsgLabel, and the buttons OkBtn, YesBtn and NoBtn.

// The strip across the top of a box: picture at the left, header text beside it.
class TBoxHeader : public QWidget {
 public:
  static constexpr int StripHeight = 54;
  static constexpr int PictureSize = 35;

  TBoxHeader(const QString& PictureName, const QString& Header, int HeaderPointDelta, QWidget* Parent);
  // Shows a picture of its own (the program's icon) instead of a named one.
  void SetPicture(const QPixmap& Picture);
  QLabel* HeaderLabel() const { return FHeaderLabel; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QLabel* FPicture;
  QLabel* FHeaderLabel;
};

enum TMsgKind { mkInformation, mkWarning };

// The information and warning box: one "Ok" button, the default, closing with the OK result.
class TMsgForm : public QDialog {
 public:
  TMsgForm(TMsgKind Kind, const QString& Header, const QString& Text, QWidget* Parent = nullptr);

  QPushButton* OkBtn() const { return FOkBtn; }

 private:
  QPushButton* FOkBtn;
};

// The confirmation box: "Yes" (the default, OK result) and "No" (Esc, cancel result).
class TConfirmMsgForm : public QDialog {
 public:
  TConfirmMsgForm(const QString& Header, const QString& Text, QWidget* Parent = nullptr);

  QPushButton* YesBtn() const { return FYesBtn; }
  QPushButton* NoBtn() const { return FNoBtn; }

 private:
  QPushButton* FYesBtn;
  QPushButton* FNoBtn;
};

// The body of a box: Text wrapped in a centred paragraph; the text may carry its own tags.
QString CentredParagraph(const QString& Text);

void InfoMsg(const QString& Text, QWidget* Parent = nullptr);
void InfoMsgWithHeader(const QString& Header, const QString& Text, QWidget* Parent = nullptr);
void WarningMsgWithHeader(const QString& Header, const QString& Text, QWidget* Parent = nullptr);
// True only when the box closed with Yes; No, Esc and the close box give false.
bool ConfirmMsg(const QString& Text, QWidget* Parent = nullptr);
bool ConfirmMsgWithHeader(const QString& Header, const QString& Text, QWidget* Parent = nullptr);
