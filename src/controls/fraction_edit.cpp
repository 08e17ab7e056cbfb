/*
 * Implements the fraction field over a FractionSection. Edits through the section call
 * sectionChanged, which clears null, copies the sign and redisplays. The field's own setters build
 * the new fraction first and then hold it, which stores it and copies its sign. Text is written
 * through the integer formatter when one is set, and read with both formatters.
 */
#include "fraction_edit.h"

#include <limits>

namespace {

// The one numerator without a positive twin; the sign toggles leave it alone.
constexpr int64_t MostNegative = std::numeric_limits<int64_t>::min();

}  // namespace

FractionEdit::FractionEdit(QWidget* parent) : BaseEdit(parent) {
  setAllowAllChars(false);
  setNumeric(true);
  m_section.onChange = [this] { sectionChanged(); };
  showValue();
}

void FractionEdit::sectionChanged() {
  if (null()) setNull(false);
  setSign(m_section.fraction().sign());
  showValue();
}

void FractionEdit::hold(const Fraction& value) {
  m_section.fraction() = value;
  setSign(value.sign());
}

Fraction FractionEdit::asFraction() const {
  // The result is made by create from the section's numerator and denominator.
  if (null()) return {};
  return Fraction::create(m_section.numerator(), m_section.denominator());
}

void FractionEdit::setAsFraction(const Fraction& value) {
  // A null value makes the field null and leaves m_section as it is.
  if (value.isNull()) {
    setNull(true);
    return;
  }
  if (null()) setNull(false);
  hold(Fraction::create(value.numerator(), value.denominator()));
  showValue();
}

void FractionEdit::setAsFloat(Extended value) {
  // A null field starts from a null fraction. The work is done on a copy, so a setAsFloat that
  // raises changes neither the value nor the null state.
  Fraction next = null() ? Fraction() : m_section.fraction();
  next.setAsFloat(value);
  if (null()) setNull(false);
  hold(next);
  showValue();
}

std::optional<Extended> FractionEdit::asNullable() const {
  return null() ? std::optional<Extended>() : std::optional<Extended>(asFloat());
}

void FractionEdit::reduce() {
  if (null()) return;
  m_section.fraction().reduce();
  showValue();
}

void FractionEdit::invert() {
  if (null()) return;
  Fraction next = m_section.fraction();
  next.invert();
  hold(next);
  showValue();
}

void FractionEdit::setAllowNegatives(bool value) {
  if (value == m_allowNegatives) return;
  m_allowNegatives = value;
  // MostNegative is skipped because its negation does not fit in int64_t, so the field keeps that
  // value negative.
  if (!value && !null() && m_section.numerator() < 0 && m_section.numerator() != MostNegative) {
    Fraction next = m_section.fraction();
    next.setNumerator(-next.numerator());
    hold(next);
    showValue();
  }
}

void FractionEdit::setBlankOverride(bool value) {
  if (value == m_blankOverride) return;
  m_blankOverride = value;
  showValue();
}

void FractionEdit::setFractionType(FractionType value) {
  if (value == m_fractionType) return;
  m_fractionType = value;
  showValue();
}

QString FractionEdit::valueToText() {
  Fraction& held = m_section.fraction();
  if (m_blankOverride && held.numerator() == 0) return {};
  if (m_autoReduce) held.reduce();
  if (const IntegerFormatter* f = integerFormatter()) return held.toString(f, m_fractionType);
  return held.toString(m_fractionType, wzDisplayZero);
}

void FractionEdit::textToValue(const QString& text) {
  Fraction next = m_section.fraction();
  next.readText(text, floatFormatter(), integerFormatter());
  hold(next);
}

bool FractionEdit::isValidChar(QChar c) const {
  if (allowAllChars()) return true;
  if (c.isDigit() || c == u' ' || c == u'+' || c == u'/' || c == formatRecord().decimalSeparator) return true;
  return c == u'-' && m_allowNegatives;
}

bool FractionEdit::negativeToggle() {
  if (!negativeToggleApplies(m_allowNegatives)) return false;
  updateValue();
  Fraction next = m_section.fraction();
  // Zero has no sign to flip and MostNegative has no positive twin, so both are shown again
  // unchanged.
  if (next.numerator() != 0 && next.numerator() != MostNegative) {
    next.setNumerator(-next.numerator());
    hold(next);
  }
  showValue();
  return true;
}
