#include "history_menu.h"

#include "app/data/preferences.h"
#include "format/formatter_component.h"
#include "msg_dlg.h"

void PushHistoryValue(std::vector<Extended>& History, Extended V) {
  History.insert(History.begin(), V);
  if (History.size() > static_cast<size_t>(HistoryLimit)) History.pop_back();
}

void PushHistoryValue(Extended V) { PushHistoryValue(Preferences.HistoryValues, V); }

THistoryMenu::THistoryMenu(const TQorFormatter& Formatter, QWidget* Parent)
    : QMenu(Parent), FFormatter(Formatter) {
  setObjectName(QStringLiteral("HistoryPM"));
  connect(this, &QMenu::aboutToShow, this, [this] { BuildHistoryMenu(); });
}

void THistoryMenu::BuildHistoryMenu() {
  clear();
  addSeparator()->setData(-9999);
  QAction* ClearItem = addAction(QStringLiteral("&Clear List"));
  ClearItem->setData(-1);
  connect(ClearItem, &QAction::triggered, this, [this] { MRUClearClick(); });

  const std::vector<Extended>& History = Preferences.HistoryValues;
  for (size_t I = 0; I < History.size(); ++I) {
    const int Index = static_cast<int>(I);
    auto* Item = new QAction(QStringLiteral("&%1) ").arg(Index) + FFormatter.ExtendedToStr(History[I]), this);
    Item->setData(Index);
    connect(Item, &QAction::triggered, this, [this, Index] { MRUClick(Index); });
    insertAction(actions().at(Index), Item);
  }
}

void THistoryMenu::MRUClick(int Index) {
  const std::vector<Extended>& History = Preferences.HistoryValues;
  if (Index < 0 || static_cast<size_t>(Index) >= History.size()) return;
  if (OnValue) OnValue(History[static_cast<size_t>(Index)]);
}

void THistoryMenu::MRUClearClick() {
  if (ConfirmMsg(QStringLiteral("Do you wish to CLEAR the History List?"), parentWidget()))
    Preferences.HistoryValues.clear();
}
