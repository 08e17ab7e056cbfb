#pragma once

#include <functional>
#include <optional>

#include "base_edit.h"
#include "labeled_edit.h"
#include "tools/fraction.h"

// Holds the fraction of a fraction field and publishes its parts. A setter marks the fraction
// present, stores a changed part through the fraction's own rules and fires OnChange; getters
// give 0 for a missing fraction.
class TQorFractionSection {
 public:
  TQorFractionSection() : FFraction(TQorFraction::Create(0, 1)) {}

  const TQorFraction& Fraction() const { return FFraction; }
  TQorFraction& Fraction() { return FFraction; }

  int64_t Numerator() const { return FFraction.IsNull() ? 0 : FFraction.Numerator(); }
  void SetNumerator(int64_t Value) { Change(Numerator(), Value, &TQorFraction::SetNumerator); }
  uint64_t Denominator() const { return FFraction.IsNull() ? 0 : FFraction.Denominator(); }
  void SetDenominator(uint64_t Value) { Change(Denominator(), Value, &TQorFraction::SetDenominator); }
  int64_t NumeratorPart() const { return FFraction.IsNull() ? 0 : FFraction.NumeratorPart(); }
  void SetNumeratorPart(int64_t Value) { Change(NumeratorPart(), Value, &TQorFraction::SetNumeratorPart); }
  int64_t WholePart() const { return FFraction.IsNull() ? 0 : FFraction.WholePart(); }
  void SetWholePart(int64_t Value) { Change(WholePart(), Value, &TQorFraction::SetWholePart); }

  std::function<void()> OnChange;

 private:
  template <typename T>
  void Change(T Current, T Value, void (TQorFraction::*Store)(T)) {
    if (FFraction.IsNull()) FFraction = TQorFraction::Create(0, 1);
    if (Current == Value) return;
    (FFraction.*Store)(Value);
    if (OnChange) OnChange();
  }

  TQorFraction FFraction;
};

// A field holding one fraction, typed as a fraction ("7/4", "1 3/4") or as a decimal value
// ("1.75", made a fraction exact to eight places) and shown improper or mixed. A value that no
// 64-bit fraction holds is refused when the field is left, and the field keeps its fraction.
class TQorFractionEdit : public TQorBaseEdit {
 public:
  explicit TQorFractionEdit(QWidget* Parent = nullptr);

  // A null fraction while the field is null.
  TQorFraction AsFraction() const;
  void SetAsFraction(const TQorFraction& Value);
  // Raises "Field is Null" for a null field and "Division by Zero" for a zero denominator.
  Extended AsFloat() const { return AsFraction().AsFloat(); }
  // Raises "Invalid Value" for a value beyond the fraction's range, changing nothing.
  void SetAsFloat(Extended Value);
  std::optional<Extended> AsNullable() const;
  void Reduce();
  void Invert();

  bool AllowNegatives() const { return FAllowNegatives; }
  void SetAllowNegatives(bool Value);
  bool BlankOverride() const { return FBlankOverride; }
  void SetBlankOverride(bool Value);
  TQorFractionType FractionType() const { return FFractionType; }
  void SetFractionType(TQorFractionType Value);

 protected:
  QString ValueToText() override;
  void TextToValue(const QString& Text) override;
  bool IsValidChar(QChar C) const override;
  bool NegativeToggle() override;

 private:
  void Hold(const TQorFraction& Value);
  void SectionChanged();

  TQorFractionSection FSection;
  bool FAllowNegatives = true;
  bool FBlankOverride = false;
  bool FAutoReduce = false;
  TQorFractionType FFractionType = ftImproperFraction;
};

using TQorLabeledFractionEdit = TQorLabeled<TQorFractionEdit>;
