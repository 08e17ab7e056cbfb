#pragma once

#include <QMenu>
#include <functional>
#include <vector>

#include "foundation/extended.h"

class TQorFormatter;

// The history of results, most recent first, at most HistoryLimit long once a value is pushed.
inline constexpr int HistoryLimit = 10;

// Puts V in front of History; when the list then holds more than ten values the last one goes
// (only one: a longer list read from a hand-edited file shrinks one value per push).
void PushHistoryValue(std::vector<Extended>& History, Extended V);
// The same on Preferences.HistoryValues; the equals command calls it with the engine's AsFloat.
void PushHistoryValue(Extended V);

// The history menu (HistoryPM). It is rebuilt from Preferences.HistoryValues each time it is
// about to show: one item per value, "&0) " + the value as the formatter displays it, "&1) "
// and so on (tag = index), then a separator (tag -9999) and "&Clear List" (tag -1), which asks
// "Do you wish to CLEAR the History List?" and empties the list on Yes. Tags are the items'
// QAction::data().
//
// Choosing a value calls OnValue with it; the main window then enters it (InputValue and the
// fixed text for Eqn). Use: HistoryPM->popup(HistoryBtn->mapToGlobal(bottom-left)) from the
// button and Alt+H.
class THistoryMenu : public QMenu {
 public:
  using TValueEvent = std::function<void(Extended Value)>;

  // Formatter: the shared display formatter (its ExtendedToStr); it must outlive the menu.
  THistoryMenu(const TQorFormatter& Formatter, QWidget* Parent = nullptr);

  TValueEvent OnValue;

  void BuildHistoryMenu();

 private:
  void MRUClick(int Index);
  void MRUClearClick();

  const TQorFormatter& FFormatter;
};
