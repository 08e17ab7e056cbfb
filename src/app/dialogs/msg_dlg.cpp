/*
 * Builds the program's modal message boxes: an information or warning box with Ok, and a Yes/No
 * confirmation box. Both use buildBox for a BoxHeader strip with picture and bold header, a
 * centred rich-text message, and a right-aligned button row. fixClientSize then fixes the width
 * and lets the height grow to fit the message. The free functions build a box on the stack and run
 * it with exec; the confirmations return whether Yes accepted it.
 */
#include "msg_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_support.h"
#include "pictures.h"

namespace {

constexpr int buttonWidth = 88;

Qt::WindowFlags boxFlags() {
  // A fixed-size dialog with a title and a close button; CustomizeWindowHint drops the other
  // default title-bar buttons.
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setMinimumWidth(buttonWidth);
  return button;
}

// Builds header, body and button row; the buttons are laid out right-aligned in the order given.
void buildBox(QDialog& box, const QString& pictureName, const QString& header, const QString& text,
              std::initializer_list<QPushButton*> buttons) {
  box.setFont(preferenceFont());
  auto* layout = new QVBoxLayout(&box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new BoxHeader(pictureName, header, 4, &box));

  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 10, 12, 12);
  body->setSpacing(10);
  auto* message = new QLabel(centredParagraph(text), &box);
  message->setObjectName(QStringLiteral("MsgLabel"));
  message->setTextFormat(Qt::RichText);
  message->setWordWrap(true);
  message->setAlignment(Qt::AlignCenter);
  message->setFont(preferenceFont(2));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  // Height-for-width lets the layout report how tall the wrapped message must be at a given width,
  // which fixClientSize relies on.
  policy.setHeightForWidth(true);
  message->setSizePolicy(policy);
  body->addWidget(message, 1);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* button : buttons) row->addWidget(button);
  body->addLayout(row);
  layout->addLayout(body, 1);
  applyHints(&box);
}

// The boxes keep their width; a long message makes them taller rather than clipped.
void fixClientSize(QDialog& box, int width, int height) {
  box.setFixedWidth(width);
  // Activated first so totalHeightForWidth reflects the widgets just added. Example: an
  // information box is 453 wide and at least 185 high, and a message needing 240 at that width
  // makes it 240 high.
  box.layout()->activate();
  const int needed = box.layout()->totalHeightForWidth(width);
  box.setFixedHeight(qMax(height, needed));
}

}  // namespace

BoxHeader::BoxHeader(const QString& pictureName, const QString& header, int headerPointDelta, QWidget* parent)
    : QWidget(parent), m_picture(new QLabel(this)), m_headerLabel(new QLabel(header, this)) {
  setObjectName(QStringLiteral("HeaderPanel"));
  setFixedHeight(stripHeight);
  m_picture->setObjectName(QStringLiteral("PictureImage"));
  // The picture's name is kept as a property beside the pixmap; setPicture clears it, because a
  // pixmap given directly has no name.
  m_picture->setProperty("picture", pictureName);
  m_picture->setFixedSize(pictureSize, pictureSize);
  m_picture->setPixmap(boxPicture(pictureName, pictureSize, devicePixelRatioF()));
  m_headerLabel->setObjectName(QStringLiteral("HeaderLabel"));
  m_headerLabel->setTextFormat(Qt::PlainText);
  QFont font = preferenceFont(headerPointDelta);
  font.setBold(true);
  m_headerLabel->setFont(font);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 0, 12, 0);
  layout->setSpacing(12);
  layout->addWidget(m_picture, 0, Qt::AlignVCenter);
  layout->addWidget(m_headerLabel, 1, Qt::AlignVCenter);
}

void BoxHeader::setPicture(const QPixmap& picture) {
  m_picture->setProperty("picture", QString());
  m_picture->setPixmap(picture);
}

void BoxHeader::paintEvent(QPaintEvent*) {
  // A soft band in the hue of the current style's highlight, so the strip follows the style.
  const QColor accent = palette().color(QPalette::Highlight);
  // Gray and other achromatic highlights report a hue of -1, so 0.6 is used instead. The gradient
  // runs from a pale tint at the top to a slightly deeper one at the bottom, closed by a line
  // along the bottom edge.
  const float hue = accent.hsvHueF() < 0 ? 0.6f : accent.hsvHueF();
  const float saturation = accent.hsvSaturationF();
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0, QColor::fromHsvF(hue, saturation * 0.18f, 0.99f));
  fill.setColorAt(1, QColor::fromHsvF(hue, saturation * 0.38f, 0.92f));
  QPainter p(this);
  p.fillRect(rect(), fill);
  p.setPen(QColor::fromHsvF(hue, saturation * 0.5f, 0.78f));
  p.drawLine(0, height() - 1, width(), height() - 1);
}

MsgForm::MsgForm(MsgKind kind, const QString& header, const QString& text, QWidget* parent)
    : QDialog(popupParent(parent), boxFlags()) {
  const bool warning = kind == mkWarning;
  setObjectName(QStringLiteral("MsgForm"));
  setWindowTitle(applicationTitle() +
                 (warning ? QStringLiteral("- Warning") : QStringLiteral("- Information")));
  m_okBtn = makeButton(QStringLiteral("OkBtn"), QStringLiteral("Ok"), this);
  // Ok is the default button, so Enter accepts the box.
  m_okBtn->setDefault(true);
  connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);
  buildBox(*this, warning ? QStringLiteral("Warning32") : QStringLiteral("Info32"), header, text, {m_okBtn});
  fixClientSize(*this, 453, 185);
  m_okBtn->setFocus();
}

ConfirmMsgForm::ConfirmMsgForm(const QString& header, const QString& text, QWidget* parent)
    : QDialog(popupParent(parent), boxFlags()) {
  setObjectName(QStringLiteral("ConfirmMsgForm"));
  setWindowTitle(applicationTitle() + QStringLiteral("- Confirmation"));
  m_yesBtn = makeButton(QStringLiteral("YesBtn"), QStringLiteral("Yes"), this);
  m_noBtn = makeButton(QStringLiteral("NoBtn"), QStringLiteral("No"), this);
  // Yes is the default, so Enter confirms. Escape or the close button reject the box, which
  // confirmMsgWithHeader reads as No.
  m_yesBtn->setDefault(true);
  connect(m_yesBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_noBtn, &QPushButton::clicked, this, &QDialog::reject);
  buildBox(*this, QStringLiteral("Question32"), header, text, {m_yesBtn, m_noBtn});
  fixClientSize(*this, 560, 201);
  m_yesBtn->setFocus();
}

QString centredParagraph(const QString& text) {
  return QStringLiteral("<P align=\"center\">") + text + QStringLiteral("</P>");
}

void infoMsg(const QString& text, QWidget* parent) {
  infoMsgWithHeader(QStringLiteral("Information"), text, parent);
}

void infoMsgWithHeader(const QString& header, const QString& text, QWidget* parent) {
  MsgForm box(mkInformation, header, text, parent);
  box.exec();
}

void warningMsgWithHeader(const QString& header, const QString& text, QWidget* parent) {
  MsgForm box(mkWarning, header, text, parent);
  box.exec();
}

bool confirmMsg(const QString& text, QWidget* parent) {
  return confirmMsgWithHeader(QStringLiteral("Please Confirm"), text, parent);
}

bool confirmMsgWithHeader(const QString& header, const QString& text, QWidget* parent) {
  ConfirmMsgForm box(header, text, parent);
  // True only when the box ended Accepted, that is, through Yes.
  return box.exec() == QDialog::Accepted;
}
