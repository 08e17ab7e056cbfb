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
// headerLabel, MsgLabel, and the buttons okBtn, yesBtn and noBtn.

// The strip across the top of a box: picture at the left, header text beside it.
class BoxHeader : public QWidget {
 public:
  static constexpr int stripHeight = 54;
  static constexpr int pictureSize = 35;

  BoxHeader(const QString& pictureName, const QString& header, int headerPointDelta, QWidget* parent);
  // Shows a picture of its own (the program's icon) instead of a named one.
  void setPicture(const QPixmap& picture);
  QLabel* headerLabel() const { return m_headerLabel; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* m_picture;
  QLabel* m_headerLabel;
};

enum MsgKind { mkInformation, mkWarning };

// The information and warning box: one "Ok" button, the default, closing with the OK result.
class MsgForm : public QDialog {
 public:
  MsgForm(MsgKind kind, const QString& header, const QString& text, QWidget* parent = nullptr);

  QPushButton* okBtn() const { return m_okBtn; }

 private:
  QPushButton* m_okBtn;
};

// The confirmation box: "Yes" (the default, OK result) and "No" (Esc, cancel result).
class ConfirmMsgForm : public QDialog {
 public:
  ConfirmMsgForm(const QString& header, const QString& text, QWidget* parent = nullptr);

  QPushButton* yesBtn() const { return m_yesBtn; }
  QPushButton* noBtn() const { return m_noBtn; }

 private:
  QPushButton* m_yesBtn;
  QPushButton* m_noBtn;
};

// The body of a box: Text wrapped in a centred paragraph; the text may carry its own tags.
QString centredParagraph(const QString& text);

void infoMsg(const QString& text, QWidget* parent = nullptr);
void infoMsgWithHeader(const QString& header, const QString& text, QWidget* parent = nullptr);
void warningMsgWithHeader(const QString& header, const QString& text, QWidget* parent = nullptr);
// True only when the box closed with Yes; No, Esc and the close box give false.
bool confirmMsg(const QString& text, QWidget* parent = nullptr);
bool confirmMsgWithHeader(const QString& header, const QString& text, QWidget* parent = nullptr);
