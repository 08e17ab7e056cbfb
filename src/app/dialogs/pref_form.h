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
class GeneralDM;
class SpinEdit;
struct PreferenceRange;
class UpdatePanel;

// What the preferences dialog asks of the window that opened it.
struct PrefHost {
  // The names of the display styles, in the order of "Window Style".
  QStringList styleNames;
  // The window takes the preferences again: fonts, colours, paper trail, hints, style, the red
  // clear keys, stay on top. Runs after every change.
  std::function<void()> apply;
  // Puts the window's current place into "Window Left" and "Window Top" (before Save).
  std::function<void()> takeWindowPlace;
  // "Keep Paper Trail" was switched: the paper trail starts or ends its journal.
  std::function<void(bool)> keepPaperTrail;
};

// The preferences dialog "Abacon Pro Options": five pages ("Details", "Paper Trail", "Tool Tips
// (Hints)", "Updates", "Misc") whose controls edit the preferences and the data module's shared
// objects directly; every change is applied at once, to the dialog and to the window, and there
// is no Cancel. The toolbar holds the presets "Conservative" and "Factory", "Save" (the
// preferences file now), "Restore" (read it again), "Done" and "Help" (F1, the page's topic).
//
// Controls are found by object name: the pages are "Pages" with the tabs in the order above;
// the buttons ConservativeBtn, SaveBtn, FactoryBtn, RestoreBtn, DoneBtn, helpBtn; the page
// controls carry the names of the preferences table (minValue, ROCCB, StyleRG, PaperHeightSE,
// UseProxyCB, proxyPassword, ShowCalcRG ...), radio and check groups as QButtonGroups of their
// name with the buttons Name + index.
class PrefForm : public QDialog {
 public:
  PrefForm(GeneralDM& dm, PrefHost host, QWidget* parent = nullptr);
  ~PrefForm() override;

  // Every control from its preference.
  void updateChanges();
  // The dialog's own look: hints, fonts, the verdict label.
  void updatePreferences();
  // The proxy fields are open exactly when the browser's settings are not used and the proxy is.
  void updateProxyDisplay();

  void conservativeBtnClick();
  void factoryBtnClick();
  void saveBtnClick();
  void restoreBtnClick();
  void helpBtnClick();

  // The settings in which the two presets differ.
  struct Preset;

  QTabWidget* pages() const { return m_pages; }
  UpdatePanel* updatePanel() const { return m_updatePanel; }
  QButtonGroup* group(const QString& name) const;

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildDetails(QWidget* page);
  void buildPaperTrail(QWidget* page);
  void buildToolTips(QWidget* page);
  void buildUpdates(QWidget* page);
  void buildMisc(QWidget* page);
  QCheckBox* addCheck(QBoxLayout* into, const char* name, const QString& text, const char* hint,
                      std::function<bool()> get, std::function<void(bool)> set);
  SpinEdit* addSpin(QWidget* page, const char* name, PreferenceRange Range, const char* hint, int& value);
  void bindFont(QFontComboBox* fonts, QString& name);
  void addColour(QFormLayout* into, QWidget* page, const char* name, const char* caption, const char* hint,
                 std::function<Color()> get, std::function<void(Color)> set);
  void addColour(QFormLayout* into, QWidget* page, const char* name, const char* caption, const char* hint,
                 Color& value);
  // Keeps the dialog above other windows or not.
  void setStayOnTop(bool on);
  void applyPreset(const Preset& preset);
  // A change was stored: the window follows.
  void changed();
  void storeSciBound(bool max);

  GeneralDM& m_dm;
  PrefHost m_host;
  QTabWidget* m_pages;
  UpdatePanel* m_updatePanel = nullptr;
  QLabel* m_passwordNotice = nullptr;
  QPushButton* m_doneBtn = nullptr;
  std::vector<std::function<void()>> m_loaders;  // each sets one control from its preference
  bool m_loading = false;
};

// Opens the dialog modally over Parent; the window follows each change while it is open.
void showPrefDialog(GeneralDM& dm, PrefHost host, QWidget* parent = nullptr);
