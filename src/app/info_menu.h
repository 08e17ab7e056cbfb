#pragma once

#include <QMenu>

class TQorCalcEngine;

// The information menu under the about key (InformationPM): the engine's last error, the
// read-me, the keyboard shortcuts page of the help, the version check, what is new, and the
// about box.
class TInfoMenu : public QMenu {
 public:
  TInfoMenu(TQorCalcEngine& Engine, QWidget* Parent = nullptr);

  // "Last &Error": the engine's last error text in an information box.
  void ShowLastError();
  // The main window's own help page, for F1 and the help key: none of the window's controls
  // has a page of its own.
  static void ShowWindowHelp();

 private:
  TQorCalcEngine& FEngine;
};
