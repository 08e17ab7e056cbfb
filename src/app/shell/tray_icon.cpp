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

QIcon applicationIcon() {
  QSvgRenderer renderer(QStringLiteral(":/abacon/abacon.svg"));
  QIcon icon;
  if (!renderer.isValid()) return icon;
  for (int size : IconSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void bringWindowToFront(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

TrayIcon::TrayIcon(QWidget* window, QObject* parent)
    : QObject(parent ? parent : window), m_window(window), m_menu(std::make_unique<QMenu>()) {
  setObjectName(QStringLiteral("TrayIcon"));
  m_menu->setObjectName(QStringLiteral("TrayMenu"));
  m_showAction = m_menu->addAction(QStringLiteral("&Show"));
  m_showAction->setObjectName(QStringLiteral("ShowItem"));
  m_exitAction = m_menu->addAction(QStringLiteral("e&xit"));
  m_exitAction->setObjectName(QStringLiteral("ExitItem"));
  connect(m_showAction, &QAction::triggered, this, [this] { showClick(); });
  connect(m_exitAction, &QAction::triggered, this, [this] { exitClick(); });
}

TrayIcon::~TrayIcon() {
  // Hand the application's quit rule back before the icon and its menu go.
  if (isActive()) QApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
  if (m_icon) m_icon->hide();
}

bool TrayIcon::systemTrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool TrayIcon::isActive() const { return m_requested && m_icon && m_icon->isVisible(); }

void TrayIcon::setActive(bool active) {
  m_requested = active;
  updateIcon();
}

void TrayIcon::updateIcon() {
  const bool wasActive = m_icon && m_icon->isVisible();
  const bool show = m_requested && systemTrayAvailable();
  if (show == wasActive) return;

  if (show) {
    if (!m_icon) {
      m_icon = new QSystemTrayIcon(this);
      m_icon->setObjectName(QStringLiteral("TrayIconSys"));
      m_icon->setIcon(applicationIcon());
      m_icon->setToolTip(toolTip());
      m_icon->setContextMenu(m_menu.get());
      // Desktops that report single clicks only (most notification areas today) restore on a
      // click; the others on a double-click.
      connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
          bringWindowToFront(m_window);
      });
    }
    // While the window hides in the tray, closing the last dialog must not end the program.
    m_quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    m_icon->show();
  } else {
    m_icon->hide();
    QApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
  }
}

void TrayIcon::setNotice(const QString& notice) {
  m_notice = notice;
  if (m_icon) m_icon->setToolTip(toolTip());
}

QString TrayIcon::toolTip() const { return m_notice.isEmpty() ? hint : hint + u'\n' + m_notice; }

bool TrayIcon::hideToTrayOnClose() {
  if (!m_window || !isActive() || !Preferences.useTrayIcon) return false;
  m_window->hide();
  return true;
}

void TrayIcon::showClick() {
  if (!m_window) return;
  if (m_window->isHidden() || m_window->isMinimized())
    bringWindowToFront(m_window);
  else
    m_window->hide();
}

void TrayIcon::exitClick() {
  setActive(false);
  // Closing a window that hides in the tray is not the closing of the last visible window, so
  // the program would live on unseen: end it outright once the window agreed to close.
  if (m_window && m_window->close()) QCoreApplication::quit();
}
