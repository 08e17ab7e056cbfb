#pragma once

#include <functional>
#include <optional>

#include "base_edit.h"
#include "labeled_edit.h"
#include "tools/fraction.h"

// Holds the fraction of a fraction field and publishes its parts. A setter marks the fraction
// present, stores a changed part through the fraction's own rules and fires onChange; getters
// give 0 for a missing fraction.
class FractionSection {
 public:
  FractionSection() : m_fraction(Fraction::create(0, 1)) {}

  const Fraction& fraction() const { return m_fraction; }
  Fraction& fraction() { return m_fraction; }

  int64_t numerator() const { return m_fraction.isNull() ? 0 : m_fraction.numerator(); }
  void setNumerator(int64_t value) { change(numerator(), value, &Fraction::setNumerator); }
  uint64_t denominator() const { return m_fraction.isNull() ? 0 : m_fraction.denominator(); }
  void setDenominator(uint64_t value) { change(denominator(), value, &Fraction::setDenominator); }
  int64_t numeratorPart() const { return m_fraction.isNull() ? 0 : m_fraction.numeratorPart(); }
  void setNumeratorPart(int64_t value) { change(numeratorPart(), value, &Fraction::setNumeratorPart); }
  int64_t wholePart() const { return m_fraction.isNull() ? 0 : m_fraction.wholePart(); }
  void setWholePart(int64_t value) { change(wholePart(), value, &Fraction::setWholePart); }

  std::function<void()> onChange;

 private:
  template <typename T>
  void change(T current, T value, void (Fraction::*store)(T)) {
    if (m_fraction.isNull()) m_fraction = Fraction::create(0, 1);
    if (current == value) return;
    (m_fraction.*store)(value);
    if (onChange) onChange();
  }

  Fraction m_fraction;
};

// A field holding one fraction, typed as a fraction ("7/4", "1 3/4") or as a decimal value
// ("1.75", made a fraction exact to eight places) and shown improper or mixed. A value that no
// 64-bit fraction holds is refused when the field is left, and the field keeps its fraction.
class FractionEdit : public BaseEdit {
 public:
  explicit FractionEdit(QWidget* parent = nullptr);

  // A null fraction while the field is null.
  Fraction asFraction() const;
  void setAsFraction(const Fraction& value);
  // Raises "Field is Null" for a null field and "Division by Zero" for a zero denominator.
  Extended asFloat() const { return asFraction().asFloat(); }
  // Raises "Invalid Value" for a value beyond the fraction's range, changing nothing.
  void setAsFloat(Extended value);
  std::optional<Extended> asNullable() const;
  void reduce();
  void invert();

  bool allowNegatives() const { return m_allowNegatives; }
  void setAllowNegatives(bool value);
  bool blankOverride() const { return m_blankOverride; }
  void setBlankOverride(bool value);
  FractionType fractionType() const { return m_fractionType; }
  void setFractionType(FractionType value);

 protected:
  QString valueToText() override;
  void textToValue(const QString& text) override;
  bool isValidChar(QChar c) const override;
  bool negativeToggle() override;

 private:
  void hold(const Fraction& value);
  void sectionChanged();

  FractionSection m_section;
  bool m_allowNegatives = true;
  bool m_blankOverride = false;
  bool m_autoReduce = false;
  FractionType m_fractionType = ftImproperFraction;
};

using LabeledFractionEdit = Labeled<FractionEdit>;
