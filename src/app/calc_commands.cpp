/*
 * Keeps the running equation text, Eqn, in step with the engine: each command makes its engine
 * call, then appends the piece of text that key stands for, while Clear and Backspace cut text off
 * its end. Steps that can raise go through guarded, which hands the message to onError and makes
 * the command add nothing. The result, memory and angle-mode callbacks fire only after the engine
 * call they follow.
 */
#include "calc_commands.h"

#include "engine/calculator.h"
#include "engine/engine_keys.h"
#include "format/float_to_text.h"
#include "format/formatter_component.h"
#include "foundation/errors.h"

// Walks back from the end over digits and both separators; e.g. "12+3.4" with '.' stops at index 3
// and gives "12+". An all-digit text gives an empty string.
QString eqnWithoutEntry(const QString& eqn, QChar decimalSeparator, QChar thousandSeparator) {
  qsizetype end = eqn.size();
  while (end > 0) {
    const QChar c = eqn[end - 1];
    const bool partOfNumber = (c >= u'0' && c <= u'9') || c == decimalSeparator || c == thousandSeparator;
    if (!partOfNumber) break;
    --end;
  }
  return eqn.left(end);
}

QString eqnWithoutLastDigit(const QString& eqn) {
  if (!eqn.isEmpty() && eqn.back() >= u'0' && eqn.back() <= u'9') return eqn.chopped(1);
  return eqn;
}

// Operator characters are cut from the end first and blanks after; e.g. "3*4^" gives "3*4".
QString eqnForEditing(const QString& eqn) {
  static const QString hanging = QStringLiteral("+-*/^@x");
  qsizetype end = eqn.size();
  while (end > 0 && hanging.contains(eqn[end - 1])) --end;
  return eqn.left(end).trimmed();
}

QString eqnValueText(Extended value, int decimals, const FormatSettings& settings) {
  return extendedToFixedStr(value, settings, static_cast<uint8_t>(decimals));
}

CalcCommands::CalcCommands(Calculator& calculator, Formatter& formatter)
    : m_calculator(calculator), m_formatter(formatter) {}

template <typename Step>
bool CalcCommands::guarded(Step&& run) {
  // Only Error is caught; the false return tells the caller to skip its Eqn text.
  try {
    run();
    return true;
  } catch (const Error& error) {
    if (onError) onError(error.message());
    return false;
  }
}

CalcEngine& CalcCommands::engine() const { return m_calculator.calcEngine(); }

int CalcCommands::places() const { return engine().decimalPlaces(); }

QChar CalcCommands::decimalSeparator() const {
  return m_formatter.formatSettings().settings().decimalSeparator;
}

QChar CalcCommands::thousandSeparator() const {
  return m_formatter.formatSettings().settings().thousandSeparator;
}

void CalcCommands::key(const EngineKey& key, const QString& eqnText) {
  // Eqn grows only when the press did not raise.
  if (guarded([&] { key.press(engine()); })) m_eqn += eqnText;
}

void CalcCommands::digit(int digit) {
  engine().inputDigit(static_cast<ZeroToNine>(digit));
  m_eqn += QChar(u'0' + digit);
}

void CalcCommands::decimalPoint() {
  engine().inputDecimalSeparator();
  m_eqn += decimalSeparator();
}

void CalcCommands::thousandsSeparator() {
  // With separators hidden, neither the engine nor Eqn sees the key.
  if (!m_formatter.floatSettings().showThousands()) return;
  engine().inputThousandsSeparator();
  m_eqn += thousandSeparator();
}

void CalcCommands::equals() {
  engine().doEquals();
  // onResult reads the engine after doEquals, so it gets the value just computed.
  if (onResult) onResult(engine().asFloat());
  m_eqn += u'=';
}

void CalcCommands::toggleAngleMode() {
  engine().toggleAngleMode();
  if (onAngleModeShown) onAngleModeShown();
  m_eqn += u' ' + engine().getAngleModeStr() + u' ';
}

void CalcCommands::memoryClear() {
  engine().memoryClear();
  if (onMemoryShown) onMemoryShown();
  m_eqn += QStringLiteral(" MC  ");
}

void CalcCommands::memoryAdd() {
  // The memory display is refreshed and Eqn extended only when the step succeeded.
  if (!guarded([&] { engine().memoryAdd(); })) return;
  if (onMemoryShown) onMemoryShown();
  m_eqn += QStringLiteral(" MAdd ");
}

void CalcCommands::memorySubtract() {
  if (!guarded([&] { engine().memorySubtract(); })) return;
  if (onMemoryShown) onMemoryShown();
  m_eqn += QStringLiteral(" MSub ");
}

void CalcCommands::memoryRecall() {
  engine().memoryRecall();
  m_eqn += QStringLiteral(" MR ");
}

void CalcCommands::allClear(bool alsoMemory) {
  // Memory is cleared before allClear when asked; the paper line follows, and Eqn is emptied last.
  if (alsoMemory) engine().memoryClear();
  engine().allClear();
  engine().paperLine();
  m_eqn.clear();
}

void CalcCommands::clear() {
  engine().clearDisplay();
  m_eqn = eqnWithoutEntry(m_eqn, decimalSeparator(), thousandSeparator());
}

void CalcCommands::backspace() {
  engine().inputBackspace();
  m_eqn = eqnWithoutLastDigit(m_eqn);
}

void CalcCommands::enterValue(Extended value) {
  engine().inputValue(value);
  m_eqn += eqnValueText(value, places(), m_formatter.formatSettings().settings());
}

void CalcCommands::engineConstant(const EngineKey& key) {
  key.press(engine());
  // Eqn gets the constant's value in fixed text with the engine's current places; the key must
  // carry a constant.
  m_eqn += eqnValueText(key.constant->value, places(), m_formatter.formatSettings().settings());
}

void CalcCommands::setDecimalPlaces(int places) {
  // The cast wraps values outside 0..255, e.g. 300 becomes 44.
  const auto value = static_cast<uint8_t>(places);
  // The display formatter holds the places; the engine follows it.
  m_calculator.setDecimalPlaces(value);
  if (onMemoryShown) onMemoryShown();
}
