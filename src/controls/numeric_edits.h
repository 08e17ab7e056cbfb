#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "base_edit.h"
#include "bounds.h"
#include "foundation/extended.h"

// What the numeric fields share: the sign colours, the filter of digits and signs (the
// thousands separator only where an active look-and-feel object allows it), negatives allowed
// or not, zero shown blank on request, and the negative toggle.
class NumericEdit : public BaseEdit {
 public:
  explicit NumericEdit(QWidget* parent = nullptr);

  bool allowNegatives() const { return m_allowNegatives; }
  // Turning negatives off makes a negative value positive.
  void setAllowNegatives(bool value);
  bool blankOverride() const { return m_blankOverride; }
  void setBlankOverride(bool value);

 protected:
  bool isValidChar(QChar c) const override;
  bool negativeToggle() override;
  // The held value made positive (allowNegatives switched off) or negated (the toggle).
  virtual void negate() = 0;
  virtual bool isZeroValue() const = 0;
  // The limit of a bound in the message of a refused value.
  QString limitText(int64_t limit) const;

 private:
  bool m_allowNegatives = true;
  bool m_blankOverride = false;
};

// A field of an extended value.
class FloatEdit : public NumericEdit {
 public:
  explicit FloatEdit(QWidget* parent = nullptr);

  Extended asFloat() const { return m_value; }
  void setAsFloat(Extended value);
  std::optional<Extended> asNullable() const;
  void setAsNullable(const std::optional<Extended>& value);

  // Places used without a formatter, or instead of the formatter's with DecimalOverride.
  uint8_t decimalPlaces() const { return m_decimalPlaces; }
  void setDecimalPlaces(uint8_t value);
  void setDecimalOverride(bool value);
  void setAllowSciNotation(bool value);
  // On: a text that is still the display of the held value keeps the value to every digit,
  // although it shows fewer. Off: leaving always reads the value back from the text.
  bool fullAccuracy() const { return m_fullAccuracy; }
  void setFullAccuracy(bool value) { m_fullAccuracy = value; }
  DoubleBounds& boundsChecking() { return m_bounds; }

 protected:
  QString valueToText() override;
  void textToValue(const QString& text) override;
  bool isValidChar(QChar c) const override;
  bool showsThousands() const override;
  void negate() override;
  bool isZeroValue() const override { return m_value == 0; }

 private:
  void hold(Extended value);

  Extended m_value = 0;
  Extended m_scaleFactor = 1;
  bool m_displayScaled = false;
  uint8_t m_decimalPlaces = 4;
  bool m_decimalOverride = false;
  bool m_allowSciNotation = false;
  bool m_fullAccuracy = true;
  DoubleBounds m_bounds;
};

// A field of a whole number of type T (32 or 64 bits).
template <typename T>
class WholeEdit : public NumericEdit {
 public:
  explicit WholeEdit(QWidget* parent = nullptr);

  T value() const { return m_value; }
  void setValue(T value);
  std::optional<T> asNullable() const { return null() ? std::optional<T>() : std::optional<T>(m_value); }
  void setAsNullable(const std::optional<T>& value);
  ValueBounds<T>& boundsChecking() { return m_bounds; }

 protected:
  QString valueToText() override;
  void textToValue(const QString& text) override;
  bool showsThousands() const override;
  void negate() override;
  bool isZeroValue() const override { return m_value == 0; }
  // The value to hold for a value read or set; the spin field keeps it in its range.
  virtual T accept(T value) { return value; }

 private:
  void hold(T value);

  T m_value = 0;
  ValueBounds<T> m_bounds;
};

extern template class WholeEdit<int32_t>;
extern template class WholeEdit<int64_t>;

class IntEdit : public WholeEdit<int32_t> {
 public:
  explicit IntEdit(QWidget* parent = nullptr);
  int32_t asInteger() const { return value(); }
  void setAsInteger(int32_t value) { setValue(value); }
};

class Int64Edit : public WholeEdit<int64_t> {
 public:
  explicit Int64Edit(QWidget* parent = nullptr);
  int64_t asInt64() const { return value(); }
  void setAsInt64(int64_t value) { setValue(value); }
};

// A 32-bit pattern in hexadecimal: at most eight digits, after an optional "0x" or "$" prefix,
// typed or pasted; shown zero-padded to eight digits unless ZeroPad is off.
class HexEdit : public BaseEdit {
 public:
  static constexpr int maxDigits = 8;

  explicit HexEdit(QWidget* parent = nullptr);

  // 0 while null.
  uint32_t asFixedUInt() const { return null() ? 0 : m_value; }
  void setAsFixedUInt(uint32_t value);
  std::optional<uint32_t> asNullable() const {
    return null() ? std::optional<uint32_t>() : std::optional<uint32_t>(m_value);
  }
  void setZeroPad(bool value);
  bool blankOverride() const { return m_blankOverride; }
  void setBlankOverride(bool value);

 protected:
  QString valueToText() override;
  void textToValue(const QString& text) override;
  bool isValidChar(QChar c) const override;
  bool isValidText(const QString& text) const override;

 private:
  uint32_t m_value = 0;
  bool m_zeroPad = true;
  bool m_blankOverride = false;
};
