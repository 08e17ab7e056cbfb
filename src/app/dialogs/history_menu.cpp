/*
 * Keeps a most-recent-first list of results capped by HistoryLimit. The menu is rebuilt from
 * Preferences.historyValues whenever it opens, and a chosen value is passed to onValue.
 */
#include "history_menu.h"

#include "app/data/preferences.h"
#include "format/formatter_component.h"
#include "msg_dlg.h"

void pushHistoryValue(std::vector<Extended>& history, Extended v) {
  history.insert(history.begin(), v);
  // Example: with 10 values held, a push makes 11 and the oldest one is dropped.
  if (history.size() > static_cast<size_t>(HistoryLimit)) history.pop_back();
}

void pushHistoryValue(Extended v) { pushHistoryValue(Preferences.historyValues, v); }

HistoryMenu::HistoryMenu(const Formatter& formatter, QWidget* parent)
    : QMenu(parent), m_formatter(formatter) {
  setObjectName(QStringLiteral("HistoryPM"));
  connect(this, &QMenu::aboutToShow, this, [this] { buildHistoryMenu(); });
}

void HistoryMenu::buildHistoryMenu() {
  clear();
  addSeparator()->setData(-9999);
  QAction* clearItem = addAction(QStringLiteral("&Clear List"));
  clearItem->setData(-1);
  connect(clearItem, &QAction::triggered, this, [this] { mruClearClick(); });

  const std::vector<Extended>& history = Preferences.historyValues;
  for (size_t i = 0; i < history.size(); ++i) {
    const int index = static_cast<int>(i);
    auto* item =
        new QAction(QStringLiteral("&%1) ").arg(index) + m_formatter.extendedToStr(history[i]), this);
    item->setData(index);
    connect(item, &QAction::triggered, this, [this, index] { mruClick(index); });
    // Each item goes just before the separator. Starting from [separator, Clear], the first item
    // lands at 0; then actions().at(1) is the separator again, so the values stay in list order.
    insertAction(actions().at(index), item);
  }
}

void HistoryMenu::mruClick(int index) {
  const std::vector<Extended>& history = Preferences.historyValues;
  // An index outside the current list is ignored.
  if (index < 0 || static_cast<size_t>(index) >= history.size()) return;
  if (onValue) onValue(history[static_cast<size_t>(index)]);
}

void HistoryMenu::mruClearClick() {
  if (confirmMsg(QStringLiteral("Do you wish to CLEAR the History List?"), parentWidget()))
    Preferences.historyValues.clear();
}
