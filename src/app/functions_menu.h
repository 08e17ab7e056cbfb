#pragma once

#include <QMenu>

class CalcCommands;

// The menu of further functions under the functions key (FunctionsPM): absolute value,
// ceiling, floor, gamma and its logarithm, a random number and the sign, each one engine call
// and a word for the running text; after a separator the tools, which the window runs.
class FunctionsMenu : public QMenu {
 public:
  FunctionsMenu(CalcCommands& commands, QWidget* parent = nullptr);

  // The random-number item, which the key D also runs.
  QAction* randomNumberItem() const { return m_randomNumberItem; }
  // The items of the tools, which the window runs.
  QAction* fractionsItem() const { return m_fractionsItem; }
  QAction* hexadecimalItem() const { return m_hexadecimalItem; }
  QAction* roundItem() const { return m_roundItem; }
  // The items of the statistics and time-between tools, which the window runs.
  QAction* descStatsItem() const { return m_descStatsItem; }
  QAction* timeBetweenItem() const { return m_timeBetweenItem; }

 private:
  QAction* m_randomNumberItem = nullptr;
  QAction* m_fractionsItem = nullptr;
  QAction* m_hexadecimalItem = nullptr;
  QAction* m_roundItem = nullptr;
  QAction* m_descStatsItem = nullptr;
  QAction* m_timeBetweenItem = nullptr;
};
