#pragma once

#include <QMenu>
#include <functional>
#include <vector>

#include "foundation/extended.h"

class Formatter;

// The history of results, most recent first, at most HistoryLimit long once a value is pushed.
inline constexpr int HistoryLimit = 10;

// Puts V in front of History; when the list then holds more than ten values the last one goes
// (only one: a longer list read from a hand-edited file shrinks one value per push).
void pushHistoryValue(std::vector<Extended>& history, Extended v);
// The same on Preferences.historyValues; the equals command calls it with the engine's asFloat.
void pushHistoryValue(Extended v);

// The history menu (HistoryPM). It is rebuilt from Preferences.historyValues each time it is
// about to show: one item per value, "&0) " + the value as the formatter displays it, "&1) "
// and so on (tag = index), then a separator (tag -9999) and "&Clear List" (tag -1), which asks
// "Do you wish to CLEAR the History List?" and empties the list on Yes. Tags are the items'
// QAction::data().
//
// Choosing a value calls onValue with it; the main window then enters it (inputValue and the
// fixed text for Eqn). Use: HistoryPM->popup(HistoryBtn->mapToGlobal(bottom-left)) from the
// button and Alt+H.
class HistoryMenu : public QMenu {
 public:
  using ValueEvent = std::function<void(Extended value)>;

  // Formatter: the shared display formatter (its extendedToStr); it must outlive the menu.
  HistoryMenu(const Formatter& formatter, QWidget* parent = nullptr);

  ValueEvent onValue;

  void buildHistoryMenu();

 private:
  void mruClick(int index);
  void mruClearClick();

  const Formatter& m_formatter;
};
