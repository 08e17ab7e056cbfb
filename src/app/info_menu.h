#pragma once

#include <QMenu>

class TQorCalcEngine;

// The information menu under the about key (InformationPM): the engine's last error, the
// read-me, the keyboard shortcuts page of the help, what is new, and the about box.
class TInfoMenu : public QMenu {
 public:
  TInfoMenu(TQorCalcEngine& Engine, QWidget* Parent = nullptr);

  // "Last &Error": the engine's last error text in an information box.
  void ShowLastError();

 private:
  TQorCalcEngine& FEngine;
};
