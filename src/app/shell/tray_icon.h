#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The program's picture (a calculator with its paper roll) at every size the desktop asks for.
QIcon applicationIcon();

// Restores a minimised or hidden window, shows it and brings it to the front.
void bringWindowToFront(QWidget* window);

// The icon in the desktop's notification area that keeps the calculator at hand while its window
// is hidden. Its menu shows or hides the window and ends the program; a double-click restores the
// window. The owner window asks hideToTrayOnClose from its close handler so that closing it only
// hides it while the icon is there.
class TrayIcon : public QObject {
  Q_OBJECT

 public:
  static inline const QString hint = QStringLiteral("Abacon Pro Scientific Calculator");

  // Window is the main window the icon shows and hides; the icon is its child unless Parent is
  // given.
  explicit TrayIcon(QWidget* window, QObject* parent = nullptr);
  ~TrayIcon() override;

  // Puts the icon into the notification area or takes it out ("Use Tray Icon").
  void setActive(bool active);
  // Asked for through setActive, whether or not the desktop has a notification area.
  bool isRequested() const { return m_requested; }
  // The icon is really in the notification area. A desktop without one never makes the icon
  // active, so that closing the window cannot hide it beyond the user's reach.
  bool isActive() const;

  // For the main window's close handler: while the icon is active and the preference asks for
  // it, hides the window instead and returns true (the close is to be refused).
  bool hideToTrayOnClose();

  // A line under the hint, such as why the hot key does not work; empty for none.
  void setNotice(const QString& notice);
  QString toolTip() const;

  // "&Show": shows the window when it is hidden in the tray or minimised, hides it otherwise.
  void showClick();
  // "e&xit": takes the icon away first, so the window's close handler lets it close, then ends
  // the program.
  void exitClick();

  QMenu* menu() const { return m_menu.get(); }
  QAction* showAction() const { return m_showAction; }
  QAction* exitAction() const { return m_exitAction; }

 protected:
  // Whether the desktop offers a notification area; tests stand in for the desktop here.
  virtual bool systemTrayAvailable() const;

 private:
  void updateIcon();

  QPointer<QWidget> m_window;
  std::unique_ptr<QMenu> m_menu;
  QAction* m_showAction = nullptr;
  QAction* m_exitAction = nullptr;
  QSystemTrayIcon* m_icon = nullptr;  // made on first activation where a notification area exists
  QString m_notice;
  bool m_requested = false;
  bool m_quitOnLastWindowClosed = true;  // the application's setting before the icon took over
};
