#pragma once

#include <QMenu>

class CalcEngine;

// The information menu under the about key (InformationPM): the engine's last error, the
// read-me, the keyboard shortcuts page of the help, the version check, what is new, and the
// about box.
class InfoMenu : public QMenu {
 public:
  InfoMenu(CalcEngine& engine, QWidget* parent = nullptr);

  // "Last &Error": the engine's last error text in an information box.
  void showLastError();
  // The main window's own help page, for F1 and the help key: none of the window's controls
  // has a page of its own.
  static void showWindowHelp();

 private:
  CalcEngine& m_engine;
};
