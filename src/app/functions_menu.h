#pragma once

#include <QMenu>

class TCalcCommands;

// The menu of further functions under the functions key (FunctionsPM): absolute value,
// ceiling, floor, gamma and its logarithm, a random number and the sign, each one engine call
// and a word for the running text; after a separator the tools, which the window runs.
class TFunctionsMenu : public QMenu {
 public:
  TFunctionsMenu(TCalcCommands& Commands, QWidget* Parent = nullptr);

  // The random-number item, which the key D also runs.
  QAction* RandomNumberItem() const { return FRandomNumberItem; }
  // The items of the tools, which the window runs.
  QAction* FractionsItem() const { return FFractionsItem; }
  QAction* HexadecimalItem() const { return FHexadecimalItem; }
  QAction* RoundItem() const { return FRoundItem; }
  // The items of the statistics and time-between tools, which the window runs.
  QAction* DescStatsItem() const { return FDescStatsItem; }
  QAction* TimeBetweenItem() const { return FTimeBetweenItem; }

 private:
  QAction* FRandomNumberItem = nullptr;
  QAction* FFractionsItem = nullptr;
  QAction* FHexadecimalItem = nullptr;
  QAction* FRoundItem = nullptr;
  QAction* FDescStatsItem = nullptr;
  QAction* FTimeBetweenItem = nullptr;
};
