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
QIcon ApplicationIcon();

// Restores a minimised or hidden window, shows it and brings it to the front.
void BringWindowToFront(QWidget* Window);

// The icon in the desktop's notification area that keeps the calculator at hand while its window
// is hidden. Its menu shows or hides the window and ends the program; a double-click restores the
// window. The owner window asks HideToTrayOnClose from its close handler so that closing it only
// hides it while the icon is there.
class TTrayIcon : public QObject {
  Q_OBJECT

 public:
  static inline const QString Hint = QStringLiteral("Abacon Pro Scientific Calculator");

  // Window is the main window the icon shows and hides; the icon is its child unless Parent is
  // given.
  explicit TTrayIcon(QWidget* Window, QObject* Parent = nullptr);
  ~TTrayIcon() override;

  // Puts the icon into the notification area or takes it out ("Use Tray Icon").
  void SetActive(bool Active);
  // Asked for through SetActive, whether or not the desktop has a notification area.
  bool IsRequested() const { return FRequested; }
  // The icon is really in the notification area. A desktop without one never makes the icon
  // active, so that closing the window cannot hide it beyond the user's reach.
  bool IsActive() const;

  // For the main window's close handler: while the icon is active and the preference asks for
  // it, hides the window instead and returns true (the close is to be refused).
  bool HideToTrayOnClose();

  // A line under the hint, such as why the hot key does not work; empty for none.
  void SetNotice(const QString& Notice);
  QString ToolTip() const;

  // "&Show": shows the window when it is hidden in the tray or minimised, hides it otherwise.
  void ShowClick();
  // "e&xit": takes the icon away first, so the window's close handler lets it close, then ends
  // the program.
  void ExitClick();

  QMenu* Menu() const { return FMenu.get(); }
  QAction* ShowAction() const { return FShowAction; }
  QAction* ExitAction() const { return FExitAction; }

 protected:
  // Whether the desktop offers a notification area; tests stand in for the desktop here.
  virtual bool SystemTrayAvailable() const;

 private:
  void UpdateIcon();

  QPointer<QWidget> FWindow;
  std::unique_ptr<QMenu> FMenu;
  QAction* FShowAction = nullptr;
  QAction* FExitAction = nullptr;
  QSystemTrayIcon* FIcon = nullptr;  // made on first activation where a notification area exists
  QString FNotice;
  bool FRequested = false;
  bool FQuitOnLastWindowClosed = true;  // the application's setting before the icon took over
};
