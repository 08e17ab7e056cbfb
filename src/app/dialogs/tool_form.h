#pragma once

#include <QDialog>
#include <map>

class QAbstractButton;
class QKeyEvent;
class QPushButton;

// The frame every tool dialog shares. A dialog derives from it, puts its fields into
// mainPanel(), overrides the hooks it needs, and is run by its entry routine:
//
//   bool showRoundDialog(Extended Value, int& Places, QWidget* Parent) {
//     RoundForm Form(Parent);          // popup parent: Parent, else the active window
//     Form.setValue(Value);
//     if (!Form.Execute()) return false; // Cancel, Esc and the close box all give false
//     Places = Form.Places();
//     return true;
//   }                                   // the form is freed here whatever the outcome
//
// What the frame does:
// - Creation shows the busy cursor; the first activation (just before the window first
//   appears, so that it is centred at its final size) restores it and runs updateForm:
//   applyStayOnTop, then updatePreferences and updateLayout. Later showings do nothing.
// - applyStayOnTop keeps the window above others exactly while Preferences.stayOnTop is set.
// - updatePreferences: hints follow Preferences.hintState, the dialog and mainPanel take the
//   preference font (their fields inherit it); updateLayout places the fields and fixes the
//   window's size (the default fits the layout's size hint).
// - Keys reach the frame before any field: Enter clicks exitBtn, Esc clicks cancelBtn, F1 and
//   helpBtn open the help topic, and Alt shortcuts (Alt+L Clear, Alt+U Update, and those added
//   with addAltShortcut) act only while Alt is the only modifier held, consuming the key.
// - Closing first moves the focus to exitBtn so that the field being edited finishes its edit;
//   on the OK result acceptFields may then keep the dialog open.
//
// Toolbar object names: clearBtn, updateBtn, cancelBtn, exitBtn, helpBtn; the panels are
// toolBar and mainPanel.
class ToolForm : public QDialog {
 public:
  // withUpdateBtn adds the Update button (most tools have one).
  ToolForm(QWidget* parent, int helpTopic, bool withUpdateBtn = false);
  ~ToolForm() override;

  // Shows the dialog modally; true when it closed with the OK result (Transfer).
  bool execute();

  QPushButton* clearBtn() const { return m_clearBtn; }
  QPushButton* updateBtn() const { return m_updateBtn; }  // null without withUpdateBtn
  QPushButton* cancelBtn() const { return m_cancelBtn; }
  QPushButton* exitBtn() const { return m_exitBtn; }
  QPushButton* helpBtn() const { return m_helpBtn; }
  QWidget* toolBar() const { return m_toolBar; }
  QWidget* mainPanel() const { return m_mainPanel; }
  int helpTopic() const { return m_helpTopic; }
  bool firstActivation() const { return m_firstActivation; }

  void applyStayOnTop();
  void updateForm();

  void setVisible(bool visible) override;
  void done(int result) override;

 protected:
  virtual void updatePreferences();
  virtual void updateLayout();
  virtual void clearBtnClick() {}
  virtual void updateBtnClick() {}
  // Opens the help topic; helpBtn and F1 call it.
  virtual void helpBtnClick();
  // Runs when the dialog closes with the OK result, after the focus left the fields; false
  // keeps the dialog open (after telling the user why).
  virtual bool acceptFields() { return true; }
  // Sees every key press before the frame's own keys; true when the dialog acted on it.
  virtual bool dialogKeyPress(QKeyEvent&) { return false; }

  // Alt+Key clicks Button (while visible and enabled).
  void addAltShortcut(int key, QAbstractButton* button);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void formActivate();
  void restoreCursor();
  bool frameKey(const QKeyEvent& key, bool Act);

  int m_helpTopic;
  bool m_firstActivation = true;
  bool m_busyCursor = false;
  bool m_filtering = false;
  QWidget* m_toolBar;
  QWidget* m_mainPanel;
  QPushButton* m_clearBtn;
  QPushButton* m_updateBtn = nullptr;
  QPushButton* m_cancelBtn;
  QPushButton* m_exitBtn;
  QPushButton* m_helpBtn;
  std::map<int, QAbstractButton*> m_altShortcuts;
};
