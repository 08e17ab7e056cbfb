#include "info_menu.h"

#include "app/dialogs/about_dlg.h"
#include "app/dialogs/msg_dlg.h"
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
  // A read-me or what's-new file that cannot be opened is passed over.
  Add("ReadmeItem", QStringLiteral("&Readme"), [] { OpenDocument(ReadmeFileName); });
  Add("KeyboardShortcutsItem", QStringLiteral("&Keyboard Shortcuts"),
      [] { OpenHelpTopic(HelpTopic::KeyboardShortcuts); });
  Add("WhatsNewItem", QStringLiteral("&What's New"), [] { OpenDocument(WhatsNewFileName); });
  Add("AboutItem", QStringLiteral("&About"), [this] { ShowAboutDialog(parentWidget()); });
}

void TInfoMenu::ShowLastError() {
  const QString Error = FEngine.GetLastError();
  if (Error.isEmpty())
    InfoMsg(QStringLiteral("No Error currently"), parentWidget());
  else
    InfoMsg(QStringLiteral("Last Error: ") + Error, parentWidget());
}

void TInfoMenu::ShowWindowHelp() { OpenHelpTopic(HelpTopic::MainWindow); }
