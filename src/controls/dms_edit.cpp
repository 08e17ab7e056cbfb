#include "dms_edit.h"

#include "tools/text_tools.h"

// ---- TQorDMSSection ----

void TQorDMSSection::MarkPresent() {
  if (!FAngle.IsNull()) return;
  TQorDMSAngle Zero(0);
  Zero.SetSymbolDegree(FAngle.SymbolDegree());
  Zero.SetSymbolMinute(FAngle.SymbolMinute());
  Zero.SetSymbolSecond(FAngle.SymbolSecond());
  FAngle = Zero;
}

void TQorDMSSection::Changed() {
  if (OnChange) OnChange();
}

void TQorDMSSection::SetDegrees(int32_t Value) {
  MarkPresent();
  if (Value == FAngle.Degrees()) return;
  FAngle.SetDegrees(Value);
  Changed();
}

void TQorDMSSection::SetMinutes(int32_t Value) {
  MarkPresent();
  if (Value == FAngle.Minutes()) return;
  FAngle.SetMinutes(Value);
  Changed();
}

void TQorDMSSection::SetSeconds(double Value) {
  MarkPresent();
  if (Value == FAngle.Seconds()) return;
  FAngle.SetSeconds(Value);
  Changed();
}

void TQorDMSSection::SetSymbolDegree(const QString& Value) {
  if (Value == FAngle.SymbolDegree()) return;
  FAngle.SetSymbolDegree(Value);
  Changed();
}

void TQorDMSSection::SetSymbolMinute(const QString& Value) {
  if (Value == FAngle.SymbolMinute()) return;
  FAngle.SetSymbolMinute(Value);
  Changed();
}

void TQorDMSSection::SetSymbolSecond(const QString& Value) {
  if (Value == FAngle.SymbolSecond()) return;
  FAngle.SetSymbolSecond(Value);
  Changed();
}

// ---- TQorDMSAngleEdit ----

TQorDMSAngleEdit::TQorDMSAngleEdit(QWidget* Parent) : TQorBaseEdit(Parent) {
  SetAllowAllChars(false);
  SetNumeric(true);
  FSection.OnChange = [this] {
    if (Null()) SetNull(false);
    SetSign(FSection.Angle().Sign());
    ShowValue();
  };
  ShowValue();
}

void TQorDMSAngleEdit::Hold(const TQorDMSAngle& Value) {
  FSection.Angle() = Value;
  SetSign(Value.Sign());
}

void TQorDMSAngleEdit::SetTotal(void (TQorDMSAngle::*Setter)(Extended), Extended Value) {
  TQorDMSAngle Next = FSection.Angle();
  if (Null()) {
    // A missing angle takes any total, even one equal to the value it held before.
    Next = TQorDMSAngle();
    Next.SetSymbolDegree(FSection.SymbolDegree());
    Next.SetSymbolMinute(FSection.SymbolMinute());
    Next.SetSymbolSecond(FSection.SymbolSecond());
  }
  (Next.*Setter)(Value);
  if (Null()) SetNull(false);
  Hold(Next);
  ShowValue();
}

void TQorDMSAngleEdit::SetAsFloat(Extended Value) { SetTotal(&TQorDMSAngle::SetAsDegrees, Value); }
void TQorDMSAngleEdit::SetAsRadians(Extended Value) { SetTotal(&TQorDMSAngle::SetAsRadians, Value); }
void TQorDMSAngleEdit::SetAsMinutes(Extended Value) { SetTotal(&TQorDMSAngle::SetAsMinutes, Value); }
void TQorDMSAngleEdit::SetAsSeconds(Extended Value) { SetTotal(&TQorDMSAngle::SetAsSeconds, Value); }

std::optional<Extended> TQorDMSAngleEdit::AsNullable() const {
  return Null() ? std::optional<Extended>() : std::optional<Extended>(AsFloat());
}

void TQorDMSAngleEdit::SetDMSAngleType(TQorDMSAngleType Value) {
  if (Value == FAngleType) return;
  FAngleType = Value;
  ShowValue();
}

void TQorDMSAngleEdit::SetAllowNegatives(bool Value) {
  if (Value == FAllowNegatives) return;
  FAllowNegatives = Value;
  if (!Value && !Null() && FSection.Angle().Sign() < 0) SetAsFloat(-AsFloat());
}

void TQorDMSAngleEdit::SetBlankOverride(bool Value) {
  if (Value == FBlankOverride) return;
  FBlankOverride = Value;
  ShowValue();
}

QString TQorDMSAngleEdit::ValueToText() {
  const TQorDMSAngle& Held = FSection.Angle();
  if (FBlankOverride && Held.IsZero()) return {};
  if (const TQorFloatFormatter* F = FloatFormatter()) return Held.ToString(F, FAngleType);
  return Held.ToString(FAngleType, wzDisplayZero);
}

void TQorDMSAngleEdit::TextToValue(const QString& Text) {
  // A text that is still the display of the angle keeps it to every digit: radians and
  // seconds are shown rounded.
  if (TrimBlanks(Text) == TrimBlanks(ValueToText())) {
    SetSign(FSection.Angle().Sign());
    return;
  }
  TQorDMSAngle Next = FSection.Angle();
  Next.Parse(Text, FloatFormatter(), FAngleType);
  Hold(Next);
}

bool TQorDMSAngleEdit::IsValidChar(QChar C) const {
  if (AllowAllChars()) return true;
  if (C.isDigit() || C == u' ' || C == u'"' || C == u'\'' || C == u'+' || C == u'°' ||
      C == FormatRecord().DecimalSeparator)
    return true;
  if (C == u'-') return FAllowNegatives;
  return FSection.SymbolDegree().contains(C) || FSection.SymbolMinute().contains(C) ||
         FSection.SymbolSecond().contains(C);
}

bool TQorDMSAngleEdit::NegativeToggle() {
  if (!NegativeToggleApplies(FAllowNegatives)) return false;
  UpdateValue();
  if (FSection.Angle().Sign() != 0) SetAsFloat(-AsFloat());
  ShowValue();
  return true;
}
