#pragma once

#include <QDialog>
#include <map>

class QAbstractButton;
class QKeyEvent;
class QPushButton;

// The frame every tool dialog shares. A dialog derives from it, puts its fields into
// MainPanel(), overrides the hooks it needs, and is run by its entry routine:
//
//   bool ShowRoundDialog(Extended Value, int& Places, QWidget* Parent) {
//     TRoundForm Form(Parent);          // popup parent: Parent, else the active window
//     Form.SetValue(Value);
//     if (!Form.Execute()) return false; // Cancel, Esc and the close box all give false
//     Places = Form.Places();
//     return true;
//   }                                   // the form is freed here whatever the outcome
//
// What the frame does:
// - Creation shows the busy cursor; the first activation (just before the window first
//   appears, so that it is centred at its final size) restores it and runs UpdateForm:
//   ApplyStayOnTop, then UpdatePreferences and UpdateLayout. Later showings do nothing.
// - ApplyStayOnTop keeps the window above others exactly while Preferences.StayOnTop is set.
// - UpdatePreferences: hints follow Preferences.HintState, the dialog and MainPanel take the
//   preference font (their fields inherit it); UpdateLayout places the fields and fixes the
//   window's size (the default fits the layout's size hint).
// - Keys reach the frame before any field: Enter clicks ExitBtn, Esc clicks CancelBtn, F1 and
//   HelpBtn open the help topic, and Alt shortcuts (Alt+L Clear, Alt+U Update, and those added
//   with AddAltShortcut) act only while Alt is the only modifier held, consuming the key.
// - Closing first moves the focus to ExitBtn so that the field being edited finishes its edit;
//   on the OK result AcceptFields may then keep the dialog open.
//
// Toolbar object names: ClearBtn, UpdateBtn, CancelBtn, ExitBtn, HelpBtn; the panels are
// ToolBar and MainPanel.
class TToolForm : public QDialog {
 public:
  // WithUpdateBtn adds the Update button (most tools have one).
  TToolForm(QWidget* Parent, int HelpTopic, bool WithUpdateBtn = false);
  ~TToolForm() override;

  // Shows the dialog modally; true when it closed with the OK result (Transfer).
  bool Execute();

  QPushButton* ClearBtn() const { return FClearBtn; }
  QPushButton* UpdateBtn() const { return FUpdateBtn; }  // null without WithUpdateBtn
  QPushButton* CancelBtn() const { return FCancelBtn; }
  QPushButton* ExitBtn() const { return FExitBtn; }
  QPushButton* HelpBtn() const { return FHelpBtn; }
  QWidget* ToolBar() const { return FToolBar; }
  QWidget* MainPanel() const { return FMainPanel; }
  int HelpTopic() const { return FHelpTopic; }
  bool FirstActivation() const { return FFirstActivation; }

  void ApplyStayOnTop();
  void UpdateForm();

  void setVisible(bool Visible) override;
  void done(int Result) override;

 protected:
  virtual void UpdatePreferences();
  virtual void UpdateLayout();
  virtual void ClearBtnClick() {}
  virtual void UpdateBtnClick() {}
  // Opens the help topic; HelpBtn and F1 call it.
  virtual void HelpBtnClick();
  // Runs when the dialog closes with the OK result, after the focus left the fields; false
  // keeps the dialog open (after telling the user why).
  virtual bool AcceptFields() { return true; }
  // Sees every key press before the frame's own keys; true when the dialog acted on it.
  virtual bool DialogKeyPress(QKeyEvent&) { return false; }

  // Alt+Key clicks Button (while visible and enabled).
  void AddAltShortcut(int Key, QAbstractButton* Button);

  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void FormActivate();
  void RestoreCursor();
  bool FrameKey(const QKeyEvent& Key, bool Act);

  int FHelpTopic;
  bool FFirstActivation = true;
  bool FBusyCursor = false;
  bool FFiltering = false;
  QWidget* FToolBar;
  QWidget* FMainPanel;
  QPushButton* FClearBtn;
  QPushButton* FUpdateBtn = nullptr;
  QPushButton* FCancelBtn;
  QPushButton* FExitBtn;
  QPushButton* FHelpBtn;
  std::map<int, QAbstractButton*> FAltShortcuts;
};
