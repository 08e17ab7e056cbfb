#pragma once

#include <QChar>
#include <QString>
#include <functional>

#include "foundation/extended.h"

class CalcEngine;
class Calculator;
struct EngineKey;
class Formatter;
struct FormatSettings;

// The running text of what was keyed in: the number being typed disappears from it on Clear,
// so the operators typed before it stay.
QString eqnWithoutEntry(const QString& eqn, QChar decimalSeparator, QChar thousandSeparator);
// Backspace takes a digit back only; a blank or an operator at the end stays.
QString eqnWithoutLastDigit(const QString& eqn);
// The running text as the expression dialog offers it, and as its edited text is evaluated:
// without the operators left hanging at its end (+ - * / ^ @ x) and without blanks at either end.
QString eqnForEditing(const QString& eqn);
// A value entered whole, as plain fixed-point text with the given decimals.
QString eqnValueText(Extended value, int decimals, const FormatSettings& settings);

// Turns each keypad command into its one call on the engine and the piece of text it adds to
// Eqn. The window's buttons, keys and menus all end up here; the engine reports the visible
// changes through its own events.
class CalcCommands {
 public:
  CalcCommands(Calculator& calculator, Formatter& formatter);

  const QString& eqn() const { return m_eqn; }
  void setEqn(const QString& value) { m_eqn = value; }

  // The separators of the display formatter's record, which the engine types with.
  QChar decimalSeparator() const;
  QChar thousandSeparator() const;

  // A key of the engine followed by a fixed text.
  void key(const EngineKey& key, const QString& eqnText);
  void digit(int digit);
  void decimalPoint();
  // Only while the display shows thousands separators.
  void thousandsSeparator();
  void equals();
  void toggleAngleMode();
  void memoryClear();
  void memoryAdd();
  void memorySubtract();
  void memoryRecall();
  void allClear(bool alsoMemory);
  void clear();
  void backspace();
  // Puts a whole number into the engine and its fixed text with the current places into Eqn.
  void enterValue(Extended value);
  // A constant key of the engine; Eqn takes its value's fixed text with the current places.
  void engineConstant(const EngineKey& key);
  void setDecimalPlaces(int places);

  // Every result of the equals key, for the history list.
  std::function<void(Extended)> onResult;
  // The memory display is refreshed after the memory keys.
  std::function<void()> onMemoryShown;
  // The angle-mode button shows the new mode.
  std::function<void()> onAngleModeShown;
  // A few keys raise their own arithmetic faults (memory overflow, unary percent) instead of
  // reporting them through the engine; the key then adds nothing to Eqn.
  std::function<void(const QString& message)> onError;

 private:
  // Runs one engine step; false (after onError) when it raised.
  template <typename Step>
  bool guarded(Step&& run);

  CalcEngine& engine() const;
  int places() const;

  Calculator& m_calculator;
  Formatter& m_formatter;
  QString m_eqn;
};
