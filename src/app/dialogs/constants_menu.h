#pragma once

#include <QMenu>
#include <QString>
#include <functional>
#include <vector>

#include "foundation/extended.h"

struct TQorEngineKey;

// What a constant item hands to the main window. When EngineInput is set the constant is one
// of the engine's own, and the window presses that key instead of calling InputValue; in both
// cases Value is what goes into Eqn (as fixed text with the current decimal places):
//
//   if (C.EngineInput) C.EngineInput->Press(Engine); else Engine.InputValue(C.Value);
//   Eqn += ExtendedToFixedStr(C.Value, DecimalPlaces);
struct TConstantChoice {
  Extended Value = 0;
  const TQorEngineKey* EngineInput = nullptr;
};

// One row of the built-in constants: the sub-menu it sits in, its caption (kept exactly, no
// access keys are added), what it enters, and whether a separator goes before it.
struct TBuiltInConstant {
  QString SubMenu;
  QString Name;  // the item's objectName
  QString Caption;
  TConstantChoice Choice;
  bool SeparatorBefore = false;
};

// The angle, mathematical, physical and conversion constants in menu order.
const std::vector<TBuiltInConstant>& BuiltInConstants();

// Splits a "name=value" entry at its first equals sign; the value text is read with
// ParseExtended (thousands separators allowed, anything not a number gives 0).
QString ConstantName(const QString& Entry);
Extended ConstantValue(const QString& Entry);

// The constants menu (ConstantsPM): "&Angles", "&Mathematical", "&Physical", "Con&versions",
// a separator and "&Custom", whose items are the entries of Preferences.CustomConstants with
// a value that is not zero (tag = list index), then a separator and "&Configure..." (both
// tag 100). Tags are the items' QAction::data(). "&Configure..." runs the custom constants
// dialog and rebuilds the custom items after Done.
//
// Choosing any constant calls OnConstant; the main window enters it. Call
// UpdateCustomConstants once the constants are loaded (at the first activation); the menu
// drops down from ConstantsBtn ("K") and Alt+K.
class TConstantsMenu : public QMenu {
 public:
  using TConstantEvent = std::function<void(const TConstantChoice& Choice)>;

  explicit TConstantsMenu(QWidget* Parent = nullptr);

  TConstantEvent OnConstant;

  QMenu* CustomMenu() const { return FCustomMenu; }
  void UpdateCustomConstants();

 private:
  void CCClick(QAction* Item);
  void Configure1Click();
  void Choose(const TConstantChoice& Choice);

  QMenu* FCustomMenu;
};
