#pragma once

#include <QMenu>
#include <QString>
#include <functional>
#include <vector>

#include "foundation/extended.h"

struct EngineKey;

// What a constant item hands to the main window. When engineInput is set the constant is one
// of the engine's own, and the window presses that key instead of calling inputValue; in both
// cases Value is what goes into Eqn (as fixed text with the current decimal places):
//
//   if (C.engineInput) C.engineInput->Press(Engine); else Engine.inputValue(C.Value);
//   Eqn += extendedToFixedStr(C.Value, decimalPlaces);
struct ConstantChoice {
  Extended value = 0;
  const EngineKey* engineInput = nullptr;
};

// One row of the built-in constants: the sub-menu it sits in, its caption (kept exactly, no
// access keys are added), what it enters, and whether a separator goes before it.
struct BuiltInConstant {
  QString subMenu;
  QString name;  // the item's objectName
  QString caption;
  ConstantChoice choice;
  bool separatorBefore = false;
};

// The angle, mathematical, physical and conversion constants in menu order.
const std::vector<BuiltInConstant>& builtInConstants();

// Splits a "name=value" entry at its first equals sign; the value text is read with
// parseExtended (thousands separators allowed, anything not a number gives 0).
QString constantName(const QString& entry);
Extended constantValue(const QString& entry);

// The constants menu (ConstantsPM): "&Angles", "&Mathematical", "&Physical", "Con&versions",
// a separator and "&Custom", whose items are the entries of Preferences.customConstants with
// a value that is not zero (tag = list index), then a separator and "&Configure..." (both
// tag 100). Tags are the items' QAction::data(). "&Configure..." runs the custom constants
// dialog and rebuilds the custom items after Done.
//
// Choosing any constant calls onConstant; the main window enters it. Call
// updateCustomConstants once the constants are loaded (at the first activation); the menu
// drops down from ConstantsBtn ("K") and Alt+K.
class ConstantsMenu : public QMenu {
 public:
  using ConstantEvent = std::function<void(const ConstantChoice& choice)>;

  explicit ConstantsMenu(QWidget* parent = nullptr);

  ConstantEvent onConstant;

  QMenu* customMenu() const { return m_customMenu; }
  void updateCustomConstants();

 private:
  void ccClick(QAction* item);
  void configure1Click();
  void choose(const ConstantChoice& choice);

  QMenu* m_customMenu;
};
