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
class TGeneralDM;
class TGlobalHotKey;
class THintCtrl;
class TKeyboardHandler;
class TKeypad;
class TQorCalcEngine;
class TQorDescStats;
class TTrayIcon;
enum class TKeyAction;

// The calculator's window: the paper trail above the keypad. It wires the keypad, the
// keyboard, the menus, the paper trail, the tray icon and the hot key to the engine of the
// data module's calculator, mirrors the engine's events in the displays, and runs the start-up
// (at the first showing) and the saving of everything at exit (when it is destroyed).
class TMainForm : public QWidget {
 public:
  explicit TMainForm(TGeneralDM& DM, QWidget* Parent = nullptr);
  ~TMainForm() override;

  // The height of the screen the window sits on; the first run's paper visibility and the
  // room left for the paper trail follow it. Replaceable before the first showing.
  std::function<int()> ScreenHeight;

  // The first activation: loads the preferences and sets everything up. Runs once, when the
  // window is first shown (or earlier when called); later calls do nothing.
  void FormActivate();
  bool Started() const { return FStart; }
  void setVisible(bool Visible) override;

  // Makes the window top-most or not, as "StayOnTop" says, while it is visible.
  void UpdateForm();
  // Fonts, display colours, the paper trail's look, the layout, hints and the tray icon.
  void UpdatePreferences();
  void UpdateLayout();
  // The display style and the red clear keys, application-wide.
  void UpdateStyle();

  const QString& Eqn() const { return FCommands.Eqn(); }
  int RndDP() const { return FRndDP; }

  TKeypad& Keypad() const { return *FKeypad; }
  PaperPanel& Paper() const { return *FPaper; }
  THintCtrl& Hints() const { return *FHints; }
  TQorCalcEngine& Engine() const;
  TFunctionsMenu& FunctionsMenu() const { return *FFunctionsMenu; }
  TInfoMenu& InformationMenu() const { return *FInfoMenu; }
  THistoryMenu& HistoryMenu() const { return *FHistoryMenu; }
  TConstantsMenu& ConstantsMenu() const { return *FConstantsMenu; }
  // The values of the statistics tool, kept from one opening to the next.
  TQorDescStats& DescStats() const { return *FDescStats; }
  // The line under the keypad that names the reason of an error until the next key.
  QLabel& ErrorStatus() const { return *FErrorStatus; }

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QToolButton* Button(const char* Name) const;
  void WireKeypad();
  void WirePaper();
  void WireMenus();
  void SubscribeToEngine();
  void RunKeyAction(TKeyAction Action);
  void WireTools();
  // OptionsBtn and F10: the preferences dialog, whose changes the window follows at once.
  void OptionsCommand();
  TToolLinks ToolLinks() const;
  // Writes the tool's paper line, then enters its value.
  void EnterToolValue(const QString& PaperText, Extended Value);
  void FractionsCommand();
  void DMSCommand();
  void HexadecimalCommand();
  void RoundCommand();
  void ExpressionCommand();
  void DescStatsCommand();
  void TimeBetweenCommand();
  void PaperCommentsCommand();
  void DropDown(QToolButton* Button, QMenu& Menu);
  void ShowError(const QString& Message);
  // The reason of an engine error under the keypad and in the value display's tool tip.
  void ShowErrorStatus(const QString& Reason);
  void FadeErrorStatus();
  void RestoreValueHint();
  void WriteStartUpLines();
  void LoadPaperVisibility();
  void LoadMemory();
  void PlaceWindow();
  void FormDestroy();

  void EngineDisplayChanged();
  void EngineMemoryChanged();
  void EngineDecimalPlacesChanged();
  void EngineTogglesChanged();
  void EngineHistoryChanged();

  TGeneralDM& FDM;
  TCalcCommands FCommands;
  THintCtrl* FHints;
  PaperPanel* FPaper;
  TKeypad* FKeypad;
  TKeyboardHandler* FKeyboard;
  TFunctionsMenu* FFunctionsMenu;
  TInfoMenu* FInfoMenu;
  THistoryMenu* FHistoryMenu;
  TConstantsMenu* FConstantsMenu;
  TTrayIcon* FTray;
  TGlobalHotKey* FHotKey;
  std::unique_ptr<TQorDescStats> FDescStats;
  QLabel* FErrorStatus;
  // The display text that showed the error; the tool tip names the reason while it stays.
  QString FErrorDisplay;
  // Set while the key that raised the error is still being handled.
  bool FErrorFresh = false;
  QString FAppSheet;
  bool FStart = false;
  bool FPauseTrail = false;
  int FRndDP = 0;
};
