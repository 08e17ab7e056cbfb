/*
 * Converts between text and value for FloatEdit, WholeEdit (32 and 64 bits) and HexEdit. Each
 * field keeps its number in m_value. valueToText uses the active formatter's methods when
 * integerFormatter or floatFormatter returns one, and otherwise the plain helpers with
 * formatRecord separators. textToValue reads typed text back. While the field is being typed in,
 * unreadable text just returns and keeps the held value. Once leaving() is true it throws, and it
 * applies the bounds. The numeric fields store through hold, which also passes the value's sign to
 * setSign.
 */
#include "numeric_edits.h"

#include <QRegularExpression>
#include <cmath>

#include "format/float_to_text.h"
#include "format/formatters.h"
#include "format/number_text.h"
#include "math/float_faults.h"
#include "tools/text_tools.h"

namespace {

// Magnitudes below this count as zero (blank when zero).
constexpr Extended zeroThreshold = 5E-3240L;

// Gives -1, 0 or 1, e.g. -7 gives -1 and 0 gives 0.
template <typename T>
int signOf(T value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// These overloads let WholeEdit<T>::textToValue pick the 32- or 64-bit parser from the type of its
// value argument.
bool tryParseWhole(const QString& text, const FormatSettings& settings, int32_t& value) {
  return tryParseInt(text, settings, value);
}
bool tryParseWhole(const QString& text, const FormatSettings& settings, int64_t& value) {
  return tryParseInt64(text, settings, value);
}

}  // namespace

// ---- NumericEdit ----

NumericEdit::NumericEdit(QWidget* parent) : BaseEdit(parent) {
  // With all characters refused, isValidChar below decides what may be typed.
  setAllowAllChars(false);
  setNumeric(true);
}

// Only switching negatives off touches the value. A negative one is negated and redisplayed;
// switching them on changes nothing held.
void NumericEdit::setAllowNegatives(bool value) {
  if (value == m_allowNegatives) return;
  m_allowNegatives = value;
  if (!value && sign() < 0) {
    negate();
    showValue();
  }
}

// Redisplays at once, so a zero appears or turns blank without waiting for the next edit.
void NumericEdit::setBlankOverride(bool value) {
  if (value == m_blankOverride) return;
  m_blankOverride = value;
  showValue();
}

// A minus passes only while negatives are allowed, and the thousands separator only where
// thousandsAllowed says so. FloatEdit adds the decimal separator and the exponent letter on top of
// this.
bool NumericEdit::isValidChar(QChar c) const {
  if (allowAllChars()) return true;
  if (c.isDigit() || c == u'+') return true;
  if (c == u'-') return m_allowNegatives;
  return c == formatRecord().thousandSeparator && thousandsAllowed();
}

// Returns false when the toggle does not apply, leaving the key to other handling. updateValue
// runs first, so the toggle acts on what was typed. A zero is not negated, but it is still
// redisplayed.
bool NumericEdit::negativeToggle() {
  if (!negativeToggleApplies(m_allowNegatives)) return false;
  updateValue();
  if (!isZeroValue()) negate();
  showValue();
  return true;
}

// Writes limits with the integer formatter when there is one, so messages match the field's own
// number style.
QString NumericEdit::limitText(int64_t limit) const {
  if (const IntegerFormatter* f = integerFormatter()) return f->int64ToStr(limit);
  return QString::number(limit);
}

// ---- FloatEdit ----

FloatEdit::FloatEdit(QWidget* parent) : NumericEdit(parent) {
  setFixedWidth(100);
  // Shows the initial 0 through valueToText as soon as the field exists.
  showValue();
}

void FloatEdit::hold(Extended value) {
  m_value = value;
  // The sign follows the value as a double: a value too small for one counts as zero.
  setSign(signOf(static_cast<double>(value)));
}

// The null flag is cleared before holding, so the new value counts at once.
void FloatEdit::setAsFloat(Extended value) {
  setNull(false);
  hold(value);
  showValue();
}

std::optional<Extended> FloatEdit::asNullable() const {
  return null() ? std::optional<Extended>() : std::optional<Extended>(m_value);
}

// Null only sets the flag; m_value stays as it was, and asNullable hides it while null.
void FloatEdit::setAsNullable(const std::optional<Extended>& value) {
  if (!value)
    setNull(true);
  else
    setAsFloat(*value);
}

// Like the other setters here, it returns early on an unchanged value and otherwise redisplays in
// the new style.
void FloatEdit::setDecimalPlaces(uint8_t value) {
  if (value == m_decimalPlaces) return;
  m_decimalPlaces = value;
  showValue();
}

void FloatEdit::setDecimalOverride(bool value) {
  if (value == m_decimalOverride) return;
  m_decimalOverride = value;
  showValue();
}

void FloatEdit::setAllowSciNotation(bool value) {
  if (value == m_allowSciNotation) return;
  m_allowSciNotation = value;
  showValue();
}

QString FloatEdit::valueToText() {
  // With display scaling the shown number is the held one times m_scaleFactor. For example, 0.25
  // with factor 100 shows as 25.
  const Extended value = m_displayScaled ? m_value * m_scaleFactor : m_value;
  if (blankOverride() && std::fabs(value) < zeroThreshold) return {};
  if (const FloatFormatter* f = floatFormatter()) {
    if (m_allowSciNotation)
      return m_decimalOverride ? f->extendedToSciStr(value, m_decimalPlaces) : f->extendedToSciStr(value);
    return m_decimalOverride ? f->extendedToStr(value, m_decimalPlaces) : f->extendedToStr(value);
  }
  const NumberSeparators separators = formatRecord();
  if (m_allowSciNotation) return extendedToExpStr(value, separators, m_decimalPlaces);
  return extendedToFixedStr(value, separators, m_decimalPlaces);
}

void FloatEdit::textToValue(const QString& text) {
  const QString typed = trimBlanks(text);
  Extended value = 0;
  // FullAccuracy: if the text still equals the display of the held value, the value stays exact. A
  // held 1.23456789 shown as 1.2346 is not cut to 1.2346.
  if (m_fullAccuracy && typed == trimBlanks(valueToText())) {
    value = m_value;
  } else if (!typed.isEmpty()) {
    switch (readExtended(typed, formatRecord(), value)) {
      case NumberReading::Number: break;
      case NumberReading::NotANumber:
        // Half-typed text ("-", "1E") keeps the value until the field is left.
        if (!leaving()) return;
        throw Error(QStringLiteral("\"%1\" is not a number.").arg(typed));
      case NumberReading::OutOfRange:
        if (!leaving()) return;
        throw MathError(FloatOverflowText);
    }
    // The scaling is undone, so 25 typed with factor 100 becomes 0.25. A zero factor is skipped,
    // which avoids dividing by zero.
    if (m_displayScaled && m_scaleFactor != 0) value /= m_scaleFactor;
  }
  // Bounds are checked only when the field is left. The lambda writes a limit as text for the
  // message.
  if (leaving())
    value = m_bounds.check(value, [this](Extended limit) {
      // A whole limit below 9.2E18 fits in int64_t, so it is written as an integer, e.g. 100
      // rather than 100.000.
      if (limit == std::trunc(limit) && std::fabs(limit) < 9.2E18L)
        return limitText(static_cast<int64_t>(limit));
      if (const FloatFormatter* f = floatFormatter()) return f->extendedToStr(limit);
      return extendedToFixedStr(limit, formatRecord(), 18, {.trimTrailingZeroes = true});
    });
  hold(value);
}

bool FloatEdit::isValidChar(QChar c) const {
  // The decimal separator always passes; E or e passes only with scientific notation on.
  if (c == formatRecord().decimalSeparator) return true;
  if (c == u'E' || c == u'e') return m_allowSciNotation;
  return NumericEdit::isValidChar(c);
}

// Thousands are shown only when a float formatter exists and its ShowThousands is on.
bool FloatEdit::showsThousands() const {
  const FloatFormatter* f = floatFormatter();
  return f && f->getShowThousands();
}

// Goes through hold, so the sign colour follows the negated value.
void FloatEdit::negate() { hold(-m_value); }

// ---- WholeEdit ----

template <typename T>
WholeEdit<T>::WholeEdit(QWidget* parent) : NumericEdit(parent) {}

template <typename T>
void WholeEdit<T>::hold(T value) {
  m_value = value;
  setSign(signOf(value));
}

template <typename T>
void WholeEdit<T>::setValue(T value) {
  setNull(false);
  // accept runs before holding, so SpinEdit can bring a set value into its range.
  hold(accept(value));
  this->showValue();
}

template <typename T>
void WholeEdit<T>::setAsNullable(const std::optional<T>& value) {
  // Null sets only the flag and leaves m_value untouched.
  if (!value)
    setNull(true);
  else
    setValue(*value);
}

template <typename T>
QString WholeEdit<T>::valueToText() {
  // A zero shows blank only with BlankOverride; the two unnamed flags of the fallback are passed
  // as false.
  if (blankOverride() && m_value == 0) return {};
  if (const IntegerFormatter* f = integerFormatter()) return f->int64ToStr(m_value);
  return int64ToFormattedStr(m_value, formatRecord(), false, false);
}

template <typename T>
void WholeEdit<T>::textToValue(const QString& text) {
  const QString typed = trimBlanks(text);
  T value = 0;
  // Empty text reads as zero. Unparsable text is ignored while typing. On leaving, the error names
  // the full range of T, e.g. -2147483648 to 2147483647 for 32 bits.
  if (!typed.isEmpty() && !tryParseWhole(typed, formatRecord(), value)) {
    if (!leaving()) return;
    throw Error(
        QStringLiteral("\"%1\" is not a whole number from %2 to %3.")
            .arg(typed, limitText(std::numeric_limits<T>::min()), limitText(std::numeric_limits<T>::max())));
  }
  // Bounds apply only on leaving, and accept then gets the checked value.
  if (leaving()) value = m_bounds.check(value, [this](T limit) { return limitText(limit); });
  hold(accept(value));
}

template <typename T>
bool WholeEdit<T>::showsThousands() const {
  const IntegerFormatter* f = integerFormatter();
  return f && f->getShowThousands();
}

template <typename T>
void WholeEdit<T>::negate() {
  // The most negative value has no positive twin; it stays as it is.
  if (m_value != std::numeric_limits<T>::min()) hold(accept(static_cast<T>(-m_value)));
}

// These explicit instantiations match the extern declarations in the header, so the template
// bodies are compiled here only.
template class WholeEdit<int32_t>;
template class WholeEdit<int64_t>;

IntEdit::IntEdit(QWidget* parent) : WholeEdit<int32_t>(parent) {
  setFixedWidth(80);
  showValue();
}

Int64Edit::Int64Edit(QWidget* parent) : WholeEdit<int64_t>(parent) {
  setFixedWidth(100);
  showValue();
}

// ---- HexEdit ----

HexEdit::HexEdit(QWidget* parent) : BaseEdit(parent) {
  // Refusing all characters turns on HexEdit's own character and text filters below.
  setAllowAllChars(false);
  showValue();
}

void HexEdit::setAsFixedUInt(uint32_t value) {
  // Nothing happens when a non-null field already holds this value, which avoids redisplaying and
  // discarding the text being typed.
  if (!null() && value == m_value) return;
  setNull(false);
  m_value = value;
  showValue();
}

void HexEdit::setZeroPad(bool value) {
  if (value == m_zeroPad) return;
  m_zeroPad = value;
  showValue();
}

void HexEdit::setBlankOverride(bool value) {
  if (value == m_blankOverride) return;
  m_blankOverride = value;
  showValue();
}

QString HexEdit::valueToText() {
  if (m_blankOverride && m_value == 0) return {};
  // Zero padding fills to maxDigits (8) digits.
  if (const IntegerFormatter* f = integerFormatter())
    return m_zeroPad ? f->fixedUIntToZeroHex(m_value, maxDigits) : f->fixedUIntToHex(m_value);
  // The fallback helpers take int32_t, so the same 32 bits are passed reinterpreted; 0xFFFFFFFF
  // becomes -1.
  const auto pattern = static_cast<int32_t>(m_value);
  return m_zeroPad ? intToZeroPaddedHexStr(pattern, maxDigits) : intToHexStr(pattern);
}

// Hex has no sign and no bounds. Empty text gives 0, and unreadable text throws only on leaving.
void HexEdit::textToValue(const QString& text) {
  const QString typed = trimBlanks(text);
  uint32_t value = 0;
  if (!typed.isEmpty() && !tryParseHex(typed, formatRecord(), value)) {
    if (!leaving()) return;
    throw Error(QStringLiteral("\"%1\" is not a hexadecimal number of at most eight digits.").arg(typed));
  }
  m_value = value;
}

// Prefix characters pass here wherever they are typed; isValidText checks where they stand.
bool HexEdit::isValidChar(QChar c) const {
  return allowAllChars() || c.isDigit() || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f') ||
         c == u'x' || c == u'X' || c == u'$';
}

bool HexEdit::isValidText(const QString& text) const {
  // The pattern is an optional 0x, 0X or $ prefix followed by zero to eight hex digits. For
  // example, $FF and the empty text match, but nine digits do not. It is compiled once, being
  // static.
  static const QRegularExpression pattern(QStringLiteral("^(0[xX]|\\$)?[0-9A-Fa-f]{0,8}$"));
  return allowAllChars() || pattern.match(text).hasMatch();
}
