#pragma once

#include <QMenu>

class TCalcCommands;

// The menu of further functions under the functions key (FunctionsPM): absolute value,
// ceiling, floor, gamma and its logarithm, a random number and the sign. Each item is one
// engine call and a word for the running text.
class TFunctionsMenu : public QMenu {
 public:
  TFunctionsMenu(TCalcCommands& Commands, QWidget* Parent = nullptr);

  // The random-number item, which the key D also runs.
  QAction* RandomNumberItem() const { return FRandomNumberItem; }

 private:
  QAction* FRandomNumberItem = nullptr;
};
