#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class TQorEdit;
class TUpdateCheck;
struct TUpdateRequest;
struct TUpdateResult;

// The program's one version checker: checks run one at a time, whoever starts them (the
// preferences dialog, the update window, the weekly check at start-up). Every check that ends
// sets "Last Update".
TUpdateCheck& ProgramUpdateCheck();
// The request those checks make: the preferences' connection to the program's web site. Tests
// point it at a server of their own.
extern std::function<TUpdateRequest()> ProgramUpdateRequest;

// The version check's controls, shared by the "Updates" page of the preferences and the update
// window: "Current Version:" and "WebSite Version:" (read-only), the "Check Website" button and
// the verdict under them (bold, 2 points larger than the dialog's font; empty until a check ends).
// The check runs without blocking the window; while it runs the button reads "Checking Website"
// and cannot be pressed again.
//
// Child object names: CurrentVersion, WebSiteVersion, CheckWebsiteBtn, VersionCheckLbl.
class TUpdatePanel : public QWidget {
 public:
  explicit TUpdatePanel(QWidget* Parent = nullptr);
  ~TUpdatePanel() override;

  // Starts a check with the preferences' connection.
  void CheckWebsiteBtnClick();
  // The verdict of the last check this panel saw, or empty.
  void UpdateVersionCheckLbl();
  // Back to the state of a panel just opened: the verdict empty.
  void Reset();
  // The dialog's font changed.
  void UpdatePreferences();

  QPushButton* CheckWebsiteBtn() const { return FCheckWebsiteBtn; }
  QLabel* VersionCheckLbl() const { return FVersionCheckLbl; }

 private:
  void Started();
  void Finished(const TUpdateResult& Result);

  TQorEdit* FCurrentVersion;
  TQorEdit* FWebSiteVersion;
  QPushButton* FCheckWebsiteBtn;
  QLabel* FVersionCheckLbl;
  bool FBusyCursor = false;
  bool FSeenResult = false;
};

// "Check for Updates": the version check on its own, from the information menu.
class TUpdateForm : public QDialog {
 public:
  explicit TUpdateForm(QWidget* Parent = nullptr);
  TUpdatePanel* Panel() const { return FPanel; }

 private:
  TUpdatePanel* FPanel;
};

void ShowUpdateDialog(QWidget* Parent = nullptr);

// At start-up: when the user asked for a weekly check and a week has passed, one check runs in
// the background; a different version found is told in a box over Window.
void StartWeeklyUpdateCheck(QWidget* Window);
