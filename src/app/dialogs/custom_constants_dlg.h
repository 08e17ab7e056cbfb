#pragma once

#include <QStringList>

#include "tool_form.h"

class QTableWidget;
class ConstantsGrid;
class ConstantNameDelegate;

// The editor of the user's named constants: a grid of names and values on the tool dialog
// frame (caption "Define Custom Constants", help topic 100155). Names are edited in place
// and stay unique: the grid refuses an empty name, a name with "=" and a name another row
// already has (compared without regard to case, as the menu looks names up). Values are free
// text. "Clear" (Alt+L) puts back the ten defaults, "Done" (Enter) closes with the OK result,
// "Cancel" (Esc) with the cancel result.
//
// Child object names: ConstantsGrid, and the frame's buttons (exitBtn is "Done").
class CustomConstantsForm : public ToolForm {
 public:
  static constexpr int helpTopicNumber = 100155;

  explicit CustomConstantsForm(QWidget* parent = nullptr);
  ~CustomConstantsForm() override;

  // "name=value" entries in and out of the grid.
  void setConstants(const QStringList& constants);
  QStringList constants() const;

  QTableWidget* grid() const;

  void done(int result) override;

 protected:
  void clearBtnClick() override;
  void updateLayout() override;
  bool acceptFields() override;

 private:
  ConstantsGrid* m_grid;
  ConstantNameDelegate* m_nameDelegate;
};

// The ten entries "Constant 1=0" to "Constant 10=0".
QStringList defaultCustomConstants();

// Edits Preferences.customConstants. On Done the entries go back into the list and are
// written to dataDir + "customconsts.cfg" (a file that cannot be written is reported in a
// warning box with the reason; the list keeps the new entries) and the result is true; Cancel
// changes nothing and gives false. A file that was not read at start is replaced only when the
// user confirms it.
bool showCustomConstantsDialog(QWidget* parent = nullptr);
