#pragma once

#include <QStringList>

#include "tool_form.h"

class QTableWidget;
class TConstantsGrid;
class TConstantNameDelegate;

// The editor of the user's named constants: a grid of names and values on the tool dialog
// frame (caption "Define Custom Constants", help topic 100155). Names are edited in place
// and stay unique: the grid refuses an empty name, a name with "=" and a name another row
// already has (compared without regard to case, as the menu looks names up). Values are free
// text. "Clear" (Alt+L) puts back the ten defaults, "Done" (Enter) closes with the OK result,
// "Cancel" (Esc) with the cancel result.
//
// Child object names: ConstantsGrid, and the frame's buttons (ExitBtn is "Done").
class TCustomConstantsForm : public TToolForm {
 public:
  static constexpr int HelpTopicNumber = 100155;

  explicit TCustomConstantsForm(QWidget* Parent = nullptr);
  ~TCustomConstantsForm() override;

  // "name=value" entries in and out of the grid.
  void SetConstants(const QStringList& Constants);
  QStringList Constants() const;

  QTableWidget* Grid() const;

  void done(int Result) override;

 protected:
  void ClearBtnClick() override;
  void UpdateLayout() override;
  bool AcceptFields() override;

 private:
  TConstantsGrid* FGrid;
  TConstantNameDelegate* FNameDelegate;
};

// The ten entries "Constant 1=0" to "Constant 10=0".
QStringList DefaultCustomConstants();

// Edits Preferences.CustomConstants. On Done the entries go back into the list and are
// written to DataDir + "customconsts.cfg" (a file that cannot be written is reported in a
// warning box with the reason; the list keeps the new entries) and the result is true; Cancel
// changes nothing and gives false. A file that was not read at start is replaced only when the
// user confirms it.
bool ShowCustomConstantsDialog(QWidget* Parent = nullptr);
