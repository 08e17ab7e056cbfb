#include "info_menu.h"

#include "app/dialogs/about_dlg.h"
#include "app/dialogs/help_window.h"
#include "app/dialogs/msg_dlg.h"
#include "app/dialogs/update_form.h"
#include "app/shell/documents.h"
#include "engine/calc_engine.h"

TInfoMenu::TInfoMenu(TQorCalcEngine& Engine, QWidget* Parent) : QMenu(Parent), FEngine(Engine) {
  setObjectName(QStringLiteral("InformationPM"));
  const auto Add = [this](const char* Name, const QString& Caption, auto Run) {
    QAction* Action = addAction(Caption);
    Action->setObjectName(QString::fromLatin1(Name));
    connect(Action, &QAction::triggered, this, Run);
  };
  Add("LastErrorItem", QStringLiteral("Last &Error"), [this] { ShowLastError(); });
  // All of them open in the program's own help window; a missing file says so there.
  Add("ReadmeItem", QStringLiteral("&Readme"), [] { ShowHelpWindowDocument(ReadmeFileName); });
  Add("KeyboardShortcutsItem", QStringLiteral("&Keyboard Shortcuts"),
      [] { ShowHelpWindowTopic(HelpTopic::KeyboardShortcuts); });
  Add("CheckForUpdatesItem", QStringLiteral("&Check for Updates"),
      [this] { ShowUpdateDialog(parentWidget()); });
  Add("WhatsNewItem", QStringLiteral("&What's New"), [] { ShowHelpWindowDocument(WhatsNewFileName); });
  Add("AboutItem", QStringLiteral("&About"), [this] { ShowAboutDialog(parentWidget()); });
}

void TInfoMenu::ShowLastError() {
  const QString Error = FEngine.GetLastError();
  if (Error.isEmpty())
    InfoMsg(QStringLiteral("No Error currently"), parentWidget());
  else
    InfoMsg(QStringLiteral("Last Error: ") + Error, parentWidget());
}

void TInfoMenu::ShowWindowHelp() { ShowHelpWindowTopic(HelpTopic::MainWindow); }
