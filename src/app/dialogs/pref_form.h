#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "controls/colors.h"

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QFontComboBox;
class QFormLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TGeneralDM;
class TQorSpinEdit;
struct TPreferenceRange;
class TUpdatePanel;

// What the preferences dialog asks of the window that opened it.
struct TPrefHost {
  // The names of the display styles, in the order of "Window Style".
  QStringList StyleNames;
  // The window takes the preferences again: fonts, colours, paper trail, hints, style, the red
  // clear keys, stay on top. Runs after every change.
  std::function<void()> Apply;
  // Puts the window's current place into "Window Left" and "Window Top" (before Save).
  std::function<void()> TakeWindowPlace;
  // "Keep Paper Trail" was switched: the paper trail starts or ends its journal.
  std::function<void(bool)> KeepPaperTrail;
};

// The preferences dialog "Abacon Pro Options": five pages ("Details", "Paper Trail", "Tool Tips
// (Hints)", "Updates", "Misc") whose controls edit the preferences and the data module's shared
// objects directly; every change is applied at once, to the dialog and to the window, and there
// is no Cancel. The toolbar holds the presets "Conservative" and "Factory", "Save" (the
// preferences file now), "Restore" (read it again), "Done" and "Help" (F1, the page's topic).
//
// Controls are found by object name: the pages are "Pages" with the tabs in the order above;
// the buttons ConservativeBtn, SaveBtn, FactoryBtn, RestoreBtn, DoneBtn, HelpBtn; the page
// controls carry the names of the preferences table (MinValue, ROCCB, StyleRG, PaperHeightSE,
// UseProxyCB, ProxyPassword, ShowCalcRG ...), radio and check groups as QButtonGroups of their
// name with the buttons Name + index.
class TPrefForm : public QDialog {
 public:
  TPrefForm(TGeneralDM& DM, TPrefHost Host, QWidget* Parent = nullptr);
  ~TPrefForm() override;

  // Every control from its preference.
  void UpdateChanges();
  // The dialog's own look: hints, fonts, the verdict label.
  void UpdatePreferences();
  // The proxy fields are open exactly when the browser's settings are not used and the proxy is.
  void UpdateProxyDisplay();

  void ConservativeBtnClick();
  void FactoryBtnClick();
  void SaveBtnClick();
  void RestoreBtnClick();
  void HelpBtnClick();

  // The settings in which the two presets differ.
  struct TPreset;

  QTabWidget* Pages() const { return FPages; }
  TUpdatePanel* UpdatePanel() const { return FUpdatePanel; }
  QButtonGroup* Group(const QString& Name) const;

  void done(int Result) override;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void BuildDetails(QWidget* Page);
  void BuildPaperTrail(QWidget* Page);
  void BuildToolTips(QWidget* Page);
  void BuildUpdates(QWidget* Page);
  void BuildMisc(QWidget* Page);
  QCheckBox* AddCheck(QBoxLayout* Into, const char* Name, const QString& Text, const char* Hint,
                      std::function<bool()> Get, std::function<void(bool)> Set);
  TQorSpinEdit* AddSpin(QWidget* Page, const char* Name, TPreferenceRange Range, const char* Hint,
                        int& Value);
  void BindFont(QFontComboBox* Fonts, QString& Name);
  void AddColour(QFormLayout* Into, QWidget* Page, const char* Name, const char* Caption, const char* Hint,
                 std::function<TColor()> Get, std::function<void(TColor)> Set);
  void AddColour(QFormLayout* Into, QWidget* Page, const char* Name, const char* Caption, const char* Hint,
                 TColor& Value);
  // Keeps the dialog above other windows or not.
  void SetStayOnTop(bool On);
  void ApplyPreset(const TPreset& Preset);
  // A change was stored: the window follows.
  void Changed();
  void StoreSciBound(bool Max);

  TGeneralDM& FDM;
  TPrefHost FHost;
  QTabWidget* FPages;
  TUpdatePanel* FUpdatePanel = nullptr;
  QLabel* FPasswordNotice = nullptr;
  QPushButton* FDoneBtn = nullptr;
  std::vector<std::function<void()>> FLoaders;  // each sets one control from its preference
  bool FLoading = false;
};

// Opens the dialog modally over Parent; the window follows each change while it is open.
void ShowPrefDialog(TGeneralDM& DM, TPrefHost Host, QWidget* Parent = nullptr);
