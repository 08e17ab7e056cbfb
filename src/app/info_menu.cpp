/*
 * Builds the information menu. Each item gets an object name and a handler run on trigger. Only
 * the last-error item uses the engine, which the menu holds by reference, so the engine has to
 * outlive the menu.
 */
#include "info_menu.h"

#include "app/dialogs/about_dlg.h"
#include "app/dialogs/help_window.h"
#include "app/dialogs/msg_dlg.h"
#include "app/dialogs/update_form.h"
#include "app/shell/documents.h"
#include "engine/calc_engine.h"

InfoMenu::InfoMenu(CalcEngine& engine, QWidget* parent) : QMenu(parent), m_engine(engine) {
  setObjectName(QStringLiteral("InformationPM"));
  // The menu is the connection's context, so the handlers are disconnected when the menu is
  // destroyed.
  const auto add = [this](const char* name, const QString& caption, auto run) {
    QAction* action = addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, run);
  };
  add("LastErrorItem", QStringLiteral("Last &Error"), [this] { showLastError(); });
  // All of them open in the program's own help window; a missing file says so there.
  add("ReadmeItem", QStringLiteral("&Readme"), [] { showHelpWindowDocument(ReadmeFileName); });
  add("KeyboardShortcutsItem", QStringLiteral("&Keyboard Shortcuts"),
      [] { showHelpWindowTopic(helpTopic::KeyboardShortcuts); });
  add("CheckForUpdatesItem", QStringLiteral("&Check for Updates"),
      [this] { showUpdateDialog(parentWidget()); });
  add("WhatsNewItem", QStringLiteral("&What's New"), [] { showHelpWindowDocument(WhatsNewFileName); });
  add("AboutItem", QStringLiteral("&About"), [this] { showAboutDialog(parentWidget()); });
}

// An empty error text from the engine is shown as "No Error currently" rather than as an empty
// message.
void InfoMenu::showLastError() {
  const QString error = m_engine.getLastError();
  if (error.isEmpty())
    infoMsg(QStringLiteral("No Error currently"), parentWidget());
  else
    infoMsg(QStringLiteral("Last Error: ") + error, parentWidget());
}

void InfoMenu::showWindowHelp() { showHelpWindowTopic(helpTopic::MainWindow); }
