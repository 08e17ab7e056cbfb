/*
 * Builds the fixed-size about box by hand. addLine stacks bold, selectable labels down a body
 * panel and advances one shared y for each. The buttons and the final size are worked out from the
 * labels once all of them are placed. The hot key line is added only when the parent's window
 * holds a GlobalHotKey that reports a notice. The folder button opens Preferences.dataDir through
 * the desktop's URL handler, and Ok accepts.
 */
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

constexpr int left = 8;
constexpr int top = 8;
constexpr int LineGap = 4;
constexpr int ButtonGap = 8;
constexpr int margin = 24;

// Plain text keeps a path from being read as markup. adjustSize runs before y advances so that the
// label's height is known, and each call leaves y one LineGap below the label it placed.
QLabel* addLine(QWidget* body, const QString& name, const QString& text, int& y) {
  auto* label = new QLabel(text, body);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = preferenceFont(1);
  font.setBold(true);
  label->setFont(font);
  label->adjustSize();
  label->move(left, y);
  y += label->height() + LineGap;
  return label;
}

// Why the hot key of the window's program does not work, where it does not.
QString hotKeyNotice(const QWidget* parent) {
  // Empty when the dialog has no parent widget or that window holds no GlobalHotKey, and the hot
  // key line is then left out.
  const auto* hotKey = parent ? parent->window()->findChild<const GlobalHotKey*>() : nullptr;
  return hotKey ? hotKey->notice() : QString();
}

}  // namespace

AboutForm::AboutForm(QWidget* parent)
    : QDialog(popupParent(parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(applicationTitle());
  setFont(preferenceFont());

  auto* header = new BoxHeader(QStringLiteral("Abacon32"), QStringLiteral("About"), 8, this);
  // The header keeps its own picture when the application has no window icon.
  if (!QApplication::windowIcon().isNull())
    header->setPicture(QApplication::windowIcon().pixmap(BoxHeader::pictureSize, BoxHeader::pictureSize));

  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("BodyPanel"));
  int y = top;
  QList<QLabel*> lines = {
      addLine(body, QStringLiteral("VersionLabel"), QString::fromLatin1(AboutVersionText), y),
      addLine(body, QStringLiteral("ReleaseLabel"),
              QStringLiteral("Release Date: ") + QString::fromLatin1(AboutReleaseDateText), y),
      addLine(body, QStringLiteral("NoticeLabel"), QString::fromLatin1(AboutNoticeText), y),
      addLine(body, QStringLiteral("AppDirLabel"), QStringLiteral("Executable Folder: ") + Preferences.appDir,
              y),
      addLine(body, QStringLiteral("DataDirLabel"),
              QStringLiteral("Application Data Folder: ") + Preferences.dataDir, y),
  };
  if (const QString notice = hotKeyNotice(parentWidget()); !notice.isEmpty())
    lines.append(addLine(body, QStringLiteral("HotKeyLabel"), notice, y));

  m_openFolderBtn = new QPushButton(QStringLiteral("Open Above Folder"), body);
  m_openFolderBtn->setObjectName(QStringLiteral("OpenFolderBtn"));
  setHint(m_openFolderBtn, QStringLiteral("Open the Application Data Directory in Explorer."));
  m_openFolderBtn->adjustSize();
  // y ends one LineGap past the last label, so that gap is swapped for ButtonGap. A last label at
  // y 80 and 16 high leaves y at 100, and the button goes to 100 - 4 + 8 = 104, eight pixels below
  // the label's bottom edge at 96.
  m_openFolderBtn->move(left, y - LineGap + ButtonGap);
  connect(m_openFolderBtn, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl::fromLocalFile(Preferences.dataDir)); });

  m_okBtn = new QPushButton(QStringLiteral("Ok"), body);
  m_okBtn->setObjectName(QStringLiteral("OkBtn"));
  m_okBtn->setDefault(true);
  m_okBtn->setMinimumWidth(88);
  m_okBtn->adjustSize();
  connect(m_okBtn, &QPushButton::clicked, this, &QDialog::accept);

  // Wide enough for the longest line, and for both buttons side by side.
  int width = m_openFolderBtn->width();
  for (const QLabel* Line : lines) width = qMax(width, Line->width());
  // Example: lines up to 300 wide with buttons 120 and 88 wide give max(300 + 24 = 324, 120 + 8 +
  // 88 + 24 = 240) = 324.
  width = qMax(width + margin, m_openFolderBtn->width() + ButtonGap + m_okBtn->width() + margin);
  // geometry().bottom() is the last pixel row inside the button, hence the + 1 before the margin.
  const int bodyHeight = m_openFolderBtn->geometry().bottom() + 1 + margin;
  // Ok shares the folder button's row, with its right edge half a margin in from the body's edge.
  m_okBtn->move(width - margin / 2 - m_okBtn->width(), m_openFolderBtn->y());

  header->setGeometry(0, 0, width, BoxHeader::stripHeight);
  body->setGeometry(0, BoxHeader::stripHeight, width, bodyHeight);
  setFixedSize(width, BoxHeader::stripHeight + bodyHeight);
  applyHints(this);
  m_okBtn->setFocus();
}

// Modal: returns once the box is closed, and the form is destroyed when the call ends.
void showAboutDialog(QWidget* parent) {
  AboutForm about(parent);
  about.exec();
}
