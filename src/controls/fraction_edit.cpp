#include "fraction_edit.h"

#include <limits>

namespace {

// The one numerator without a positive twin; the sign toggles leave it alone.
constexpr int64_t MostNegative = std::numeric_limits<int64_t>::min();

}  // namespace

TQorFractionEdit::TQorFractionEdit(QWidget* Parent) : TQorBaseEdit(Parent) {
  SetAllowAllChars(false);
  SetNumeric(true);
  FSection.OnChange = [this] { SectionChanged(); };
  ShowValue();
}

void TQorFractionEdit::SectionChanged() {
  if (Null()) SetNull(false);
  SetSign(FSection.Fraction().Sign());
  ShowValue();
}

void TQorFractionEdit::Hold(const TQorFraction& Value) {
  FSection.Fraction() = Value;
  SetSign(Value.Sign());
}

TQorFraction TQorFractionEdit::AsFraction() const {
  if (Null()) return {};
  return TQorFraction::Create(FSection.Numerator(), FSection.Denominator());
}

void TQorFractionEdit::SetAsFraction(const TQorFraction& Value) {
  if (Value.IsNull()) {
    SetNull(true);
    return;
  }
  if (Null()) SetNull(false);
  Hold(TQorFraction::Create(Value.Numerator(), Value.Denominator()));
  ShowValue();
}

void TQorFractionEdit::SetAsFloat(Extended Value) {
  TQorFraction Next = Null() ? TQorFraction() : FSection.Fraction();
  Next.SetAsFloat(Value);
  if (Null()) SetNull(false);
  Hold(Next);
  ShowValue();
}

std::optional<Extended> TQorFractionEdit::AsNullable() const {
  return Null() ? std::optional<Extended>() : std::optional<Extended>(AsFloat());
}

void TQorFractionEdit::Reduce() {
  if (Null()) return;
  FSection.Fraction().Reduce();
  ShowValue();
}

void TQorFractionEdit::Invert() {
  if (Null()) return;
  TQorFraction Next = FSection.Fraction();
  Next.Invert();
  Hold(Next);
  ShowValue();
}

void TQorFractionEdit::SetAllowNegatives(bool Value) {
  if (Value == FAllowNegatives) return;
  FAllowNegatives = Value;
  if (!Value && !Null() && FSection.Numerator() < 0 && FSection.Numerator() != MostNegative) {
    TQorFraction Next = FSection.Fraction();
    Next.SetNumerator(-Next.Numerator());
    Hold(Next);
    ShowValue();
  }
}

void TQorFractionEdit::SetBlankOverride(bool Value) {
  if (Value == FBlankOverride) return;
  FBlankOverride = Value;
  ShowValue();
}

void TQorFractionEdit::SetFractionType(TQorFractionType Value) {
  if (Value == FFractionType) return;
  FFractionType = Value;
  ShowValue();
}

QString TQorFractionEdit::ValueToText() {
  TQorFraction& Held = FSection.Fraction();
  if (FBlankOverride && Held.Numerator() == 0) return {};
  if (FAutoReduce) Held.Reduce();
  if (const TQorIntegerFormatter* F = IntegerFormatter()) return Held.ToString(F, FFractionType);
  return Held.ToString(FFractionType, wzDisplayZero);
}

void TQorFractionEdit::TextToValue(const QString& Text) {
  TQorFraction Next = FSection.Fraction();
  Next.ReadText(Text, FloatFormatter(), IntegerFormatter());
  Hold(Next);
}

bool TQorFractionEdit::IsValidChar(QChar C) const {
  if (AllowAllChars()) return true;
  if (C.isDigit() || C == u' ' || C == u'+' || C == u'/' || C == FormatRecord().DecimalSeparator) return true;
  return C == u'-' && FAllowNegatives;
}

bool TQorFractionEdit::NegativeToggle() {
  if (!NegativeToggleApplies(FAllowNegatives)) return false;
  UpdateValue();
  TQorFraction Next = FSection.Fraction();
  if (Next.Numerator() != 0 && Next.Numerator() != MostNegative) {
    Next.SetNumerator(-Next.Numerator());
    Hold(Next);
  }
  ShowValue();
  return true;
}
