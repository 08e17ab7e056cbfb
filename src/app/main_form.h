#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/dialogs/constants_menu.h"
#include "app/dialogs/field_tool_form.h"
#include "app/dialogs/history_menu.h"
#include "calc_commands.h"
#include "functions_menu.h"
#include "info_menu.h"

class PaperPanel;
class QAbstractButton;
class QLabel;
class QToolButton;
class GeneralDM;
class GlobalHotKey;
class HintCtrl;
class KeyboardHandler;
class Keypad;
class CalcEngine;
class DescStats;
class TrayIcon;
enum class KeyAction;

// The calculator's window: the paper trail above the keypad. It wires the keypad, the
// keyboard, the menus, the paper trail, the tray icon and the hot key to the engine of the
// data module's calculator, mirrors the engine's events in the displays, and runs the start-up
// (at the first showing) and the saving of everything at exit (when it is destroyed).
class MainForm : public QWidget {
 public:
  explicit MainForm(GeneralDM& dm, QWidget* parent = nullptr);
  ~MainForm() override;

  // The height of the screen the window sits on; the first run's paper visibility and the
  // room left for the paper trail follow it. Replaceable before the first showing.
  std::function<int()> screenHeight;

  // The first activation: loads the preferences and sets everything up. Runs once, when the
  // window is first shown (or earlier when called); later calls do nothing.
  void formActivate();
  bool started() const { return m_start; }
  void setVisible(bool visible) override;

  // Makes the window top-most or not, as "stayOnTop" says, while it is visible.
  void updateForm();
  // Fonts, display colours, the paper trail's look, the layout, hints and the tray icon.
  void updatePreferences();
  void updateLayout();
  // The display style and the red clear keys, application-wide.
  void updateStyle();

  const QString& eqn() const { return m_commands.eqn(); }
  int rndDP() const { return m_rndDP; }

  Keypad& keypad() const { return *m_keypad; }
  PaperPanel& paper() const { return *m_paper; }
  HintCtrl& hints() const { return *m_hints; }
  CalcEngine& engine() const;
  FunctionsMenu& functionsMenu() const { return *m_functionsMenu; }
  InfoMenu& informationMenu() const { return *m_infoMenu; }
  HistoryMenu& historyMenu() const { return *m_historyMenu; }
  ConstantsMenu& constantsMenu() const { return *m_constantsMenu; }
  // The values of the statistics tool, kept from one opening to the next.
  DescStats& descStats() const { return *m_descStats; }
  // The line under the keypad that names the reason of an error until the next key.
  QLabel& errorStatus() const { return *m_errorStatus; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* button(const char* name) const;
  void wireKeypad();
  void wirePaper();
  void wireMenus();
  void subscribeToEngine();
  void runKeyAction(KeyAction action);
  void wireTools();
  // OptionsBtn and F10: the preferences dialog, whose changes the window follows at once.
  void optionsCommand();
  ToolLinks toolLinks() const;
  // Writes the tool's paper line, then enters its value.
  void enterToolValue(const QString& paperText, Extended value);
  void fractionsCommand();
  void dmsCommand();
  void hexadecimalCommand();
  void roundCommand();
  void expressionCommand();
  void descStatsCommand();
  void timeBetweenCommand();
  void paperCommentsCommand();
  void dropDown(QToolButton* button, QMenu& menu);
  void showError(const QString& message);
  // The reason of an engine error under the keypad and in the value display's tool tip.
  void showErrorStatus(const QString& reason);
  void fadeErrorStatus();
  void restoreValueHint();
  void writeStartUpLines();
  void loadPaperVisibility();
  void loadMemory();
  void placeWindow();
  void formDestroy();

  void engineDisplayChanged();
  void engineMemoryChanged();
  void engineDecimalPlacesChanged();
  void engineTogglesChanged();
  void engineHistoryChanged();

  GeneralDM& m_dm;
  CalcCommands m_commands;
  HintCtrl* m_hints;
  PaperPanel* m_paper;
  Keypad* m_keypad;
  KeyboardHandler* m_keyboard;
  FunctionsMenu* m_functionsMenu;
  InfoMenu* m_infoMenu;
  HistoryMenu* m_historyMenu;
  ConstantsMenu* m_constantsMenu;
  TrayIcon* m_tray;
  GlobalHotKey* m_hotKey;
  std::unique_ptr<DescStats> m_descStats;
  QLabel* m_errorStatus;
  // The display text that showed the error; the tool tip names the reason while it stays.
  QString m_errorDisplay;
  // Set while the key that raised the error is still being handled.
  bool m_errorFresh = false;
  QString m_appSheet;
  bool m_start = false;
  bool m_pauseTrail = false;
  int m_rndDP = 0;
};
