#include "dialog_support.h"

#include "app/shell/documents.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include "app/data/preferences.h"
#include "help_window.h"
#include "msg_dlg.h"

namespace {

// The hint text lives on the widget itself, so a later change of the preference can put it
// back or take it away without the owner keeping a list.
constexpr char HintProperty[] = "abaconHint";

void ShowOrHideHint(QWidget* Widget) {
  const QVariant Hint = Widget->property(HintProperty);
  if (!Hint.isValid()) return;
  Widget->setToolTip(Preferences.HintState != 0 ? Hint.toString() : QString());
}

}  // namespace

QString ApplicationTitle() { return QApplication::applicationName(); }

QWidget* PopupParent(QWidget* Parent) { return Parent ? Parent : QApplication::activeWindow(); }

QFont PreferenceFont(int SizeDelta) {
  QFont Font(Preferences.DisplayFontName);
  Font.setPointSize(qMax(1, Preferences.DisplayFontSize + SizeDelta));
  return Font;
}

void SetHint(QWidget* Widget, const QString& Hint) {
  Widget->setProperty(HintProperty, Hint);
  ShowOrHideHint(Widget);
}

void ApplyHints(QWidget* Root) {
  ShowOrHideHint(Root);
  for (QWidget* Child : Root->findChildren<QWidget*>()) ShowOrHideHint(Child);
}

bool ShowHelpTopic(int Topic, QWidget* Parent) {
  const QString Path = HelpPagePath(Topic);
  if (Path.isEmpty()) {
    WarningMsgWithHeader(QStringLiteral("Help"),
                         QStringLiteral("The help page <b>%1.html</b> could not be found.").arg(Topic),
                         Parent);
    return false;
  }
  return ShowHelpWindowTopic(Topic);
}
