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

constexpr int ButtonWidth = 88;

Qt::WindowFlags BoxFlags() {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

QPushButton* MakeButton(const QString& Name, const QString& Caption, QWidget* Parent) {
  auto* Button = new QPushButton(Caption, Parent);
  Button->setObjectName(Name);
  Button->setMinimumWidth(ButtonWidth);
  return Button;
}

// Builds header, body and button row; the buttons are laid out right-aligned in the order given.
void BuildBox(QDialog& Box, const QString& PictureName, const QString& Header, const QString& Text,
              std::initializer_list<QPushButton*> Buttons) {
  Box.setFont(PreferenceFont());
  auto* Layout = new QVBoxLayout(&Box);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);
  Layout->addWidget(new TBoxHeader(PictureName, Header, 4, &Box));

  auto* Body = new QVBoxLayout;
  Body->setContentsMargins(16, 10, 12, 12);
  Body->setSpacing(10);
  auto* Message = new QLabel(CentredParagraph(Text), &Box);
  Message->setObjectName(QStringLiteral("MsgLabel"));
  Message->setTextFormat(Qt::RichText);
  Message->setWordWrap(true);
  Message->setAlignment(Qt::AlignCenter);
  Message->setFont(PreferenceFont(2));
  QSizePolicy Policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  Policy.setHeightForWidth(true);
  Message->setSizePolicy(Policy);
  Body->addWidget(Message, 1);

  auto* Row = new QHBoxLayout;
  Row->addStretch(1);
  for (QPushButton* Button : Buttons) Row->addWidget(Button);
  Body->addLayout(Row);
  Layout->addLayout(Body, 1);
  ApplyHints(&Box);
}

// The boxes keep their width; a long message makes them taller rather than clipped.
void FixClientSize(QDialog& Box, int Width, int Height) {
  Box.setFixedWidth(Width);
  Box.layout()->activate();
  const int Needed = Box.layout()->totalHeightForWidth(Width);
  Box.setFixedHeight(qMax(Height, Needed));
}

}  // namespace

TBoxHeader::TBoxHeader(const QString& PictureName, const QString& Header, int HeaderPointDelta,
                       QWidget* Parent)
    : QWidget(Parent), FPicture(new QLabel(this)), FHeaderLabel(new QLabel(Header, this)) {
  setObjectName(QStringLiteral("HeaderPanel"));
  setFixedHeight(StripHeight);
  FPicture->setObjectName(QStringLiteral("PictureImage"));
  FPicture->setProperty("picture", PictureName);
  FPicture->setFixedSize(PictureSize, PictureSize);
  FPicture->setPixmap(BoxPicture(PictureName, PictureSize, devicePixelRatioF()));
  FHeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
  FHeaderLabel->setTextFormat(Qt::PlainText);
  QFont Font = PreferenceFont(HeaderPointDelta);
  Font.setBold(true);
  FHeaderLabel->setFont(Font);

  auto* Layout = new QHBoxLayout(this);
  Layout->setContentsMargins(10, 0, 12, 0);
  Layout->setSpacing(12);
  Layout->addWidget(FPicture, 0, Qt::AlignVCenter);
  Layout->addWidget(FHeaderLabel, 1, Qt::AlignVCenter);
}

void TBoxHeader::SetPicture(const QPixmap& Picture) {
  FPicture->setProperty("picture", QString());
  FPicture->setPixmap(Picture);
}

void TBoxHeader::paintEvent(QPaintEvent*) {
  // A soft band in the hue of the current style's highlight, so the strip follows the style.
  const QColor Accent = palette().color(QPalette::Highlight);
  const float Hue = Accent.hsvHueF() < 0 ? 0.6f : Accent.hsvHueF();
  const float Saturation = Accent.hsvSaturationF();
  QLinearGradient Fill(0, 0, 0, height());
  Fill.setColorAt(0, QColor::fromHsvF(Hue, Saturation * 0.18f, 0.99f));
  Fill.setColorAt(1, QColor::fromHsvF(Hue, Saturation * 0.38f, 0.92f));
  QPainter P(this);
  P.fillRect(rect(), Fill);
  P.setPen(QColor::fromHsvF(Hue, Saturation * 0.5f, 0.78f));
  P.drawLine(0, height() - 1, width(), height() - 1);
}

TMsgForm::TMsgForm(TMsgKind Kind, const QString& Header, const QString& Text, QWidget* Parent)
    : QDialog(PopupParent(Parent), BoxFlags()) {
  const bool Warning = Kind == mkWarning;
  setObjectName(QStringLiteral("MsgForm"));
  setWindowTitle(ApplicationTitle() +
                 (Warning ? QStringLiteral("- Warning") : QStringLiteral("- Information")));
  FOkBtn = MakeButton(QStringLiteral("OkBtn"), QStringLiteral("Ok"), this);
  FOkBtn->setDefault(true);
  connect(FOkBtn, &QPushButton::clicked, this, &QDialog::accept);
  BuildBox(*this, Warning ? QStringLiteral("Warning32") : QStringLiteral("Info32"), Header, Text, {FOkBtn});
  FixClientSize(*this, 453, 185);
  FOkBtn->setFocus();
}

TConfirmMsgForm::TConfirmMsgForm(const QString& Header, const QString& Text, QWidget* Parent)
    : QDialog(PopupParent(Parent), BoxFlags()) {
  setObjectName(QStringLiteral("ConfirmMsgForm"));
  setWindowTitle(ApplicationTitle() + QStringLiteral("- Confirmation"));
  FYesBtn = MakeButton(QStringLiteral("YesBtn"), QStringLiteral("Yes"), this);
  FNoBtn = MakeButton(QStringLiteral("NoBtn"), QStringLiteral("No"), this);
  FYesBtn->setDefault(true);
  connect(FYesBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(FNoBtn, &QPushButton::clicked, this, &QDialog::reject);
  BuildBox(*this, QStringLiteral("Question32"), Header, Text, {FYesBtn, FNoBtn});
  FixClientSize(*this, 560, 201);
  FYesBtn->setFocus();
}

QString CentredParagraph(const QString& Text) {
  return QStringLiteral("<P align=\"center\">") + Text + QStringLiteral("</P>");
}

void InfoMsg(const QString& Text, QWidget* Parent) {
  InfoMsgWithHeader(QStringLiteral("Information"), Text, Parent);
}

void InfoMsgWithHeader(const QString& Header, const QString& Text, QWidget* Parent) {
  TMsgForm Box(mkInformation, Header, Text, Parent);
  Box.exec();
}

void WarningMsgWithHeader(const QString& Header, const QString& Text, QWidget* Parent) {
  TMsgForm Box(mkWarning, Header, Text, Parent);
  Box.exec();
}

bool ConfirmMsg(const QString& Text, QWidget* Parent) {
  return ConfirmMsgWithHeader(QStringLiteral("Please Confirm"), Text, Parent);
}

bool ConfirmMsgWithHeader(const QString& Header, const QString& Text, QWidget* Parent) {
  TConfirmMsgForm Box(Header, Text, Parent);
  return Box.exec() == QDialog::Accepted;
}
