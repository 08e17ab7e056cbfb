#include "about_dlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "app/data/preferences.h"
#include "app/shell/hot_key.h"
#include "dialog_support.h"
#include "msg_dlg.h"

namespace {

constexpr int Left = 8;
constexpr int Top = 8;
constexpr int LineGap = 4;
constexpr int ButtonGap = 8;
constexpr int Margin = 24;

QLabel* AddLine(QWidget* Body, const QString& Name, const QString& Text, int& Y) {
  auto* Label = new QLabel(Text, Body);
  Label->setObjectName(Name);
  Label->setTextFormat(Qt::PlainText);
  Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont Font = PreferenceFont(1);
  Font.setBold(true);
  Label->setFont(Font);
  Label->adjustSize();
  Label->move(Left, Y);
  Y += Label->height() + LineGap;
  return Label;
}

// Why the hot key of the window's program does not work, where it does not.
QString HotKeyNotice(const QWidget* Parent) {
  const auto* HotKey = Parent ? Parent->window()->findChild<const TGlobalHotKey*>() : nullptr;
  return HotKey ? HotKey->Notice() : QString();
}

}  // namespace

TAboutForm::TAboutForm(QWidget* Parent)
    : QDialog(PopupParent(Parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(ApplicationTitle());
  setFont(PreferenceFont());

  auto* Header = new TBoxHeader(QStringLiteral("Abacon32"), QStringLiteral("About"), 8, this);
  if (!QApplication::windowIcon().isNull())
    Header->SetPicture(QApplication::windowIcon().pixmap(TBoxHeader::PictureSize, TBoxHeader::PictureSize));

  auto* Body = new QWidget(this);
  Body->setObjectName(QStringLiteral("BodyPanel"));
  int Y = Top;
  QList<QLabel*> Lines = {
      AddLine(Body, QStringLiteral("VersionLabel"), QString::fromLatin1(AboutVersionText), Y),
      AddLine(Body, QStringLiteral("ReleaseLabel"),
              QStringLiteral("Release Date: ") + QString::fromLatin1(AboutReleaseDateText), Y),
      AddLine(Body, QStringLiteral("NoticeLabel"), QString::fromLatin1(AboutNoticeText), Y),
      AddLine(Body, QStringLiteral("AppDirLabel"), QStringLiteral("Executable Folder: ") + Preferences.AppDir,
              Y),
      AddLine(Body, QStringLiteral("DataDirLabel"),
              QStringLiteral("Application Data Folder: ") + Preferences.DataDir, Y),
  };
  if (const QString Notice = HotKeyNotice(parentWidget()); !Notice.isEmpty())
    Lines.append(AddLine(Body, QStringLiteral("HotKeyLabel"), Notice, Y));

  FOpenFolderBtn = new QPushButton(QStringLiteral("Open Above Folder"), Body);
  FOpenFolderBtn->setObjectName(QStringLiteral("OpenFolderBtn"));
  SetHint(FOpenFolderBtn, QStringLiteral("Open the Application Data Directory in Explorer."));
  FOpenFolderBtn->adjustSize();
  FOpenFolderBtn->move(Left, Y - LineGap + ButtonGap);
  connect(FOpenFolderBtn, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl::fromLocalFile(Preferences.DataDir)); });

  FOkBtn = new QPushButton(QStringLiteral("Ok"), Body);
  FOkBtn->setObjectName(QStringLiteral("OkBtn"));
  FOkBtn->setDefault(true);
  FOkBtn->setMinimumWidth(88);
  FOkBtn->adjustSize();
  connect(FOkBtn, &QPushButton::clicked, this, &QDialog::accept);

  // Wide enough for the longest line, and for both buttons side by side.
  int Width = FOpenFolderBtn->width();
  for (const QLabel* Line : Lines) Width = qMax(Width, Line->width());
  Width = qMax(Width + Margin, FOpenFolderBtn->width() + ButtonGap + FOkBtn->width() + Margin);
  const int BodyHeight = FOpenFolderBtn->geometry().bottom() + 1 + Margin;
  FOkBtn->move(Width - Margin / 2 - FOkBtn->width(), FOpenFolderBtn->y());

  Header->setGeometry(0, 0, Width, TBoxHeader::StripHeight);
  Body->setGeometry(0, TBoxHeader::StripHeight, Width, BodyHeight);
  setFixedSize(Width, TBoxHeader::StripHeight + BodyHeight);
  ApplyHints(this);
  FOkBtn->setFocus();
}

void ShowAboutDialog(QWidget* Parent) {
  TAboutForm About(Parent);
  About.exec();
}
