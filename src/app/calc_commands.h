#pragma once

#include <QChar>
#include <QString>
#include <functional>

#include "foundation/extended.h"

class TQorCalcEngine;
class TQorCalculator;
struct TQorEngineKey;
class TQorFormatter;
struct TFormatSettings;

// The running text of what was keyed in: the number being typed disappears from it on Clear,
// so the operators typed before it stay.
QString EqnWithoutEntry(const QString& Eqn, QChar DecimalSeparator, QChar ThousandSeparator);
// Backspace takes a digit back only; a blank or an operator at the end stays.
QString EqnWithoutLastDigit(const QString& Eqn);
// The running text as the expression dialog offers it, and as its edited text is evaluated:
// without the operators left hanging at its end (+ - * / ^ @ x) and without blanks at either end.
QString EqnForEditing(const QString& Eqn);
// A value entered whole, as plain fixed-point text with the given decimals.
QString EqnValueText(Extended Value, int Decimals, const TFormatSettings& Settings);

// Turns each keypad command into its one call on the engine and the piece of text it adds to
// Eqn. The window's buttons, keys and menus all end up here; the engine reports the visible
// changes through its own events.
class TCalcCommands {
 public:
  TCalcCommands(TQorCalculator& Calculator, TQorFormatter& Formatter);

  const QString& Eqn() const { return FEqn; }
  void SetEqn(const QString& Value) { FEqn = Value; }

  // The separators of the display formatter's record, which the engine types with.
  QChar DecimalSeparator() const;
  QChar ThousandSeparator() const;

  // A key of the engine followed by a fixed text.
  void Key(const TQorEngineKey& Key, const QString& EqnText);
  void Digit(int Digit);
  void DecimalPoint();
  // Only while the display shows thousands separators.
  void ThousandsSeparator();
  void Equals();
  void ToggleAngleMode();
  void MemoryClear();
  void MemoryAdd();
  void MemorySubtract();
  void MemoryRecall();
  void AllClear(bool AlsoMemory);
  void Clear();
  void Backspace();
  // Puts a whole number into the engine and its fixed text with the current places into Eqn.
  void EnterValue(Extended Value);
  // A constant key of the engine; Eqn takes its value's fixed text with the current places.
  void EngineConstant(const TQorEngineKey& Key);
  void SetDecimalPlaces(int Places);

  // Every result of the equals key, for the history list.
  std::function<void(Extended)> OnResult;
  // The memory display is refreshed after the memory keys.
  std::function<void()> OnMemoryShown;
  // The angle-mode button shows the new mode.
  std::function<void()> OnAngleModeShown;
  // A few keys raise their own arithmetic faults (memory overflow, unary percent) instead of
  // reporting them through the engine; the key then adds nothing to Eqn.
  std::function<void(const QString& Message)> OnError;

 private:
  // Runs one engine step; false (after OnError) when it raised.
  template <typename Step>
  bool Guarded(Step&& Run);

  TQorCalcEngine& Engine() const;
  int Places() const;

  TQorCalculator& FCalculator;
  TQorFormatter& FFormatter;
  QString FEqn;
};
