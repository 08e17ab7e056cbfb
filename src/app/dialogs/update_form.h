#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class Edit;
class UpdateCheck;
struct UpdateRequest;
struct UpdateResult;

// The program's one version checker: checks run one at a time, whoever starts them (the
// preferences dialog, the update window, the weekly check at start-up). Every check that ends
// sets "Last Update".
UpdateCheck& programUpdateCheck();
// The request those checks make: the preferences' connection to the program's web site. Tests
// point it at a server of their own.
extern std::function<UpdateRequest()> ProgramUpdateRequest;

// The version check's controls, shared by the "Updates" page of the preferences and the update
// window: "Current Version:" and "WebSite Version:" (read-only), the "Check Website" button and
// the verdict under them (bold, 2 points larger than the dialog's font; empty until a check ends).
// The check runs without blocking the window; while it runs the button reads "Checking Website"
// and cannot be pressed again.
//
// Child object names: CurrentVersion, webSiteVersion, checkWebsiteBtn, versionCheckLbl.
class UpdatePanel : public QWidget {
 public:
  explicit UpdatePanel(QWidget* parent = nullptr);
  ~UpdatePanel() override;

  // Starts a check with the preferences' connection.
  void checkWebsiteBtnClick();
  // The verdict of the last check this panel saw, or empty.
  void updateVersionCheckLbl();
  // Back to the state of a panel just opened: the verdict empty.
  void reset();
  // The dialog's font changed.
  void updatePreferences();

  QPushButton* checkWebsiteBtn() const { return m_checkWebsiteBtn; }
  QLabel* versionCheckLbl() const { return m_versionCheckLbl; }

 private:
  void started();
  void finished(const UpdateResult& result);

  Edit* m_currentVersion;
  Edit* m_webSiteVersion;
  QPushButton* m_checkWebsiteBtn;
  QLabel* m_versionCheckLbl;
  bool m_busyCursor = false;
  bool m_seenResult = false;
};

// "Check for Updates": the version check on its own, from the information menu.
class UpdateForm : public QDialog {
 public:
  explicit UpdateForm(QWidget* parent = nullptr);
  UpdatePanel* panel() const { return m_panel; }

 private:
  UpdatePanel* m_panel;
};

void showUpdateDialog(QWidget* parent = nullptr);

// At start-up: when the user asked for a weekly check and a week has passed, one check runs in
// the background; a different version found is told in a box over Window.
void startWeeklyUpdateCheck(QWidget* window);
