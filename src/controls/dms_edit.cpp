/*
 * Implements the angle field and its section. Each DMSSection component setter first replaces a
 * null angle with a zero one, then stores a changed component and calls onChange. The field wires
 * onChange to clear null, copy the sign and redisplay. Totals are set on a copy, so a setter that
 * raises leaves both the held angle and the null state as they were.
 */
#include "dms_edit.h"

#include "tools/text_tools.h"

// ---- DMSSection ----

void DMSSection::markPresent() {
  // Only a null angle is replaced, so the components already present stay. The zero angle copies
  // the current symbols so that none are lost.
  if (!m_angle.isNull()) return;
  DMSAngle zero(0);
  zero.setSymbolDegree(m_angle.symbolDegree());
  zero.setSymbolMinute(m_angle.symbolMinute());
  zero.setSymbolSecond(m_angle.symbolSecond());
  m_angle = zero;
}

void DMSSection::changed() {
  if (onChange) onChange();
}

void DMSSection::setDegrees(int32_t value) {
  markPresent();
  // The test runs after markPresent, so setting 0 on a null angle makes it present without firing
  // onChange.
  if (value == m_angle.degrees()) return;
  m_angle.setDegrees(value);
  changed();
}

void DMSSection::setMinutes(int32_t value) {
  markPresent();
  if (value == m_angle.minutes()) return;
  m_angle.setMinutes(value);
  changed();
}

void DMSSection::setSeconds(double value) {
  markPresent();
  if (value == m_angle.seconds()) return;
  m_angle.setSeconds(value);
  changed();
}

void DMSSection::setSymbolDegree(const QString& value) {
  if (value == m_angle.symbolDegree()) return;
  m_angle.setSymbolDegree(value);
  changed();
}

void DMSSection::setSymbolMinute(const QString& value) {
  if (value == m_angle.symbolMinute()) return;
  m_angle.setSymbolMinute(value);
  changed();
}

void DMSSection::setSymbolSecond(const QString& value) {
  if (value == m_angle.symbolSecond()) return;
  m_angle.setSymbolSecond(value);
  changed();
}

// ---- DMSAngleEdit ----

DMSAngleEdit::DMSAngleEdit(QWidget* parent) : BaseEdit(parent) {
  setAllowAllChars(false);
  setNumeric(true);
  m_section.onChange = [this] {
    // An edit made through the section makes a null field present before it redisplays.
    if (null()) setNull(false);
    setSign(m_section.Angle().sign());
    showValue();
  };
  showValue();
}

void DMSAngleEdit::hold(const DMSAngle& value) {
  m_section.Angle() = value;
  setSign(value.sign());
}

void DMSAngleEdit::setTotal(void (DMSAngle::*setter)(Extended), Extended value) {
  DMSAngle next = m_section.Angle();
  if (null()) {
    // A missing angle takes any total, even one equal to the value it held before.
    next = DMSAngle();
    next.setSymbolDegree(m_section.symbolDegree());
    next.setSymbolMinute(m_section.symbolMinute());
    next.setSymbolSecond(m_section.symbolSecond());
  }
  (next.*setter)(value);
  // Null is cleared only once the setter has succeeded on the copy.
  if (null()) setNull(false);
  hold(next);
  showValue();
}

void DMSAngleEdit::setAsFloat(Extended value) { setTotal(&DMSAngle::setAsDegrees, value); }
void DMSAngleEdit::setAsRadians(Extended value) { setTotal(&DMSAngle::setAsRadians, value); }
void DMSAngleEdit::setAsMinutes(Extended value) { setTotal(&DMSAngle::setAsMinutes, value); }
void DMSAngleEdit::setAsSeconds(Extended value) { setTotal(&DMSAngle::setAsSeconds, value); }

std::optional<Extended> DMSAngleEdit::asNullable() const {
  return null() ? std::optional<Extended>() : std::optional<Extended>(asFloat());
}

void DMSAngleEdit::setDMSAngleType(DMSAngleType value) {
  if (value == m_angleType) return;
  m_angleType = value;
  showValue();
}

void DMSAngleEdit::setAllowNegatives(bool value) {
  if (value == m_allowNegatives) return;
  m_allowNegatives = value;
  // Turning negatives off flips a held negative angle to its positive value.
  if (!value && !null() && m_section.Angle().sign() < 0) setAsFloat(-asFloat());
}

void DMSAngleEdit::setBlankOverride(bool value) {
  if (value == m_blankOverride) return;
  m_blankOverride = value;
  showValue();
}

QString DMSAngleEdit::valueToText() {
  const DMSAngle& held = m_section.Angle();
  // With a float formatter the angle is written through it; otherwise it is written in the plain
  // form of m_angleType.
  if (m_blankOverride && held.isZero()) return {};
  if (const FloatFormatter* f = floatFormatter()) return held.toString(f, m_angleType);
  return held.toString(m_angleType, wzDisplayZero);
}

void DMSAngleEdit::textToValue(const QString& text) {
  // A text that is still the display of the angle keeps it to every digit: radians and
  // seconds are shown rounded.
  if (trimBlanks(text) == trimBlanks(valueToText())) {
    setSign(m_section.Angle().sign());
    return;
  }
  DMSAngle next = m_section.Angle();
  // parse works on a copy and hold runs only after it returns, so a parse that raises keeps the
  // held angle.
  next.parse(text, floatFormatter(), m_angleType);
  hold(next);
}

bool DMSAngleEdit::isValidChar(QChar c) const {
  if (allowAllChars()) return true;
  if (c.isDigit() || c == u' ' || c == u'"' || c == u'\'' || c == u'+' || c == u'°' ||
      c == formatRecord().decimalSeparator)
    return true;
  if (c == u'-') return m_allowNegatives;
  // Every character of the three symbols is accepted, so symbols of several characters can be
  // typed.
  return m_section.symbolDegree().contains(c) || m_section.symbolMinute().contains(c) ||
         m_section.symbolSecond().contains(c);
}

bool DMSAngleEdit::negativeToggle() {
  if (!negativeToggleApplies(m_allowNegatives)) return false;
  // updateValue first takes in the typed text, so the toggle flips the value now in the field; a
  // zero angle is left as it is.
  updateValue();
  if (m_section.Angle().sign() != 0) setAsFloat(-asFloat());
  showValue();
  return true;
}
