#include "tray_icon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QSystemTrayIcon>
#include <QWidget>

#include "app/data/preferences.h"

namespace {

// Square sizes the desktop picks from: menus and trays at 16 to 24, task switchers larger.
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace

QIcon ApplicationIcon() {
  QSvgRenderer Renderer(QStringLiteral(":/abacon/abacon.svg"));
  QIcon Icon;
  if (!Renderer.isValid()) return Icon;
  for (int Size : IconSizes) {
    QPixmap Pixmap(Size, Size);
    Pixmap.fill(Qt::transparent);
    QPainter Painter(&Pixmap);
    Painter.setRenderHint(QPainter::Antialiasing);
    Renderer.render(&Painter);
    Painter.end();
    Icon.addPixmap(Pixmap);
  }
  return Icon;
}

void BringWindowToFront(QWidget* Window) {
  if (!Window) return;
  if (Window->isMinimized()) Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
  Window->show();
  Window->raise();
  Window->activateWindow();
}

TTrayIcon::TTrayIcon(QWidget* Window, QObject* Parent)
    : QObject(Parent ? Parent : Window), FWindow(Window), FMenu(std::make_unique<QMenu>()) {
  setObjectName(QStringLiteral("TrayIcon"));
  FMenu->setObjectName(QStringLiteral("TrayMenu"));
  FShowAction = FMenu->addAction(QStringLiteral("&Show"));
  FShowAction->setObjectName(QStringLiteral("ShowItem"));
  FExitAction = FMenu->addAction(QStringLiteral("e&xit"));
  FExitAction->setObjectName(QStringLiteral("ExitItem"));
  connect(FShowAction, &QAction::triggered, this, [this] { ShowClick(); });
  connect(FExitAction, &QAction::triggered, this, [this] { ExitClick(); });
}

TTrayIcon::~TTrayIcon() {
  // Hand the application's quit rule back before the icon and its menu go.
  if (IsActive()) QApplication::setQuitOnLastWindowClosed(FQuitOnLastWindowClosed);
  if (FIcon) FIcon->hide();
}

bool TTrayIcon::SystemTrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool TTrayIcon::IsActive() const { return FRequested && FIcon && FIcon->isVisible(); }

void TTrayIcon::SetActive(bool Active) {
  FRequested = Active;
  UpdateIcon();
}

void TTrayIcon::UpdateIcon() {
  const bool WasActive = FIcon && FIcon->isVisible();
  const bool Show = FRequested && SystemTrayAvailable();
  if (Show == WasActive) return;

  if (Show) {
    if (!FIcon) {
      FIcon = new QSystemTrayIcon(this);
      FIcon->setObjectName(QStringLiteral("TrayIconSys"));
      FIcon->setIcon(ApplicationIcon());
      FIcon->setToolTip(ToolTip());
      FIcon->setContextMenu(FMenu.get());
      // Desktops that report single clicks only (most notification areas today) restore on a
      // click; the others on a double-click.
      connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason Reason) {
        if (Reason == QSystemTrayIcon::DoubleClick || Reason == QSystemTrayIcon::Trigger)
          BringWindowToFront(FWindow);
      });
    }
    // While the window hides in the tray, closing the last dialog must not end the program.
    FQuitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    FIcon->show();
  } else {
    FIcon->hide();
    QApplication::setQuitOnLastWindowClosed(FQuitOnLastWindowClosed);
  }
}

void TTrayIcon::SetNotice(const QString& Notice) {
  FNotice = Notice;
  if (FIcon) FIcon->setToolTip(ToolTip());
}

QString TTrayIcon::ToolTip() const { return FNotice.isEmpty() ? Hint : Hint + u'\n' + FNotice; }

bool TTrayIcon::HideToTrayOnClose() {
  if (!FWindow || !IsActive() || !Preferences.UseTrayIcon) return false;
  FWindow->hide();
  return true;
}

void TTrayIcon::ShowClick() {
  if (!FWindow) return;
  if (FWindow->isHidden() || FWindow->isMinimized())
    BringWindowToFront(FWindow);
  else
    FWindow->hide();
}

void TTrayIcon::ExitClick() {
  SetActive(false);
  // Closing a window that hides in the tray is not the closing of the last visible window, so
  // the program would live on unseen: end it outright once the window agreed to close.
  if (FWindow && FWindow->close()) QCoreApplication::quit();
}
