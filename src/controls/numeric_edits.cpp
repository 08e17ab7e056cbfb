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
constexpr Extended ZeroThreshold = 5E-3240L;

template <typename T>
int SignOf(T Value) {
  return Value < 0 ? -1 : (Value > 0 ? 1 : 0);
}

bool TryParseWhole(const QString& Text, const TFormatSettings& Settings, int32_t& Value) {
  return TryParseInt(Text, Settings, Value);
}
bool TryParseWhole(const QString& Text, const TFormatSettings& Settings, int64_t& Value) {
  return TryParseInt64(Text, Settings, Value);
}

}  // namespace

// ---- TQorNumericEdit ----

TQorNumericEdit::TQorNumericEdit(QWidget* Parent) : TQorBaseEdit(Parent) {
  SetAllowAllChars(false);
  SetNumeric(true);
}

void TQorNumericEdit::SetAllowNegatives(bool Value) {
  if (Value == FAllowNegatives) return;
  FAllowNegatives = Value;
  if (!Value && Sign() < 0) {
    Negate();
    ShowValue();
  }
}

void TQorNumericEdit::SetBlankOverride(bool Value) {
  if (Value == FBlankOverride) return;
  FBlankOverride = Value;
  ShowValue();
}

bool TQorNumericEdit::IsValidChar(QChar C) const {
  if (AllowAllChars()) return true;
  if (C.isDigit() || C == u'+') return true;
  if (C == u'-') return FAllowNegatives;
  return C == FormatRecord().ThousandSeparator && ThousandsAllowed();
}

bool TQorNumericEdit::NegativeToggle() {
  if (!NegativeToggleApplies(FAllowNegatives)) return false;
  UpdateValue();
  if (!IsZeroValue()) Negate();
  ShowValue();
  return true;
}

QString TQorNumericEdit::LimitText(int64_t Limit) const {
  if (const TQorIntegerFormatter* F = IntegerFormatter()) return F->Int64ToStr(Limit);
  return QString::number(Limit);
}

// ---- TQorFloatEdit ----

TQorFloatEdit::TQorFloatEdit(QWidget* Parent) : TQorNumericEdit(Parent) {
  setFixedWidth(100);
  ShowValue();
}

void TQorFloatEdit::Hold(Extended Value) {
  FValue = Value;
  // The sign follows the value as a double: a value too small for one counts as zero.
  SetSign(SignOf(static_cast<double>(Value)));
}

void TQorFloatEdit::SetAsFloat(Extended Value) {
  SetNull(false);
  Hold(Value);
  ShowValue();
}

std::optional<Extended> TQorFloatEdit::AsNullable() const {
  return Null() ? std::optional<Extended>() : std::optional<Extended>(FValue);
}

void TQorFloatEdit::SetAsNullable(const std::optional<Extended>& Value) {
  if (!Value)
    SetNull(true);
  else
    SetAsFloat(*Value);
}

void TQorFloatEdit::SetDecimalPlaces(uint8_t Value) {
  if (Value == FDecimalPlaces) return;
  FDecimalPlaces = Value;
  ShowValue();
}

void TQorFloatEdit::SetDecimalOverride(bool Value) {
  if (Value == FDecimalOverride) return;
  FDecimalOverride = Value;
  ShowValue();
}

void TQorFloatEdit::SetAllowSciNotation(bool Value) {
  if (Value == FAllowSciNotation) return;
  FAllowSciNotation = Value;
  ShowValue();
}

QString TQorFloatEdit::ValueToText() {
  const Extended Value = FDisplayScaled ? FValue * FScaleFactor : FValue;
  if (BlankOverride() && std::fabs(Value) < ZeroThreshold) return {};
  if (const TQorFloatFormatter* F = FloatFormatter()) {
    if (FAllowSciNotation)
      return FDecimalOverride ? F->ExtendedToSciStr(Value, FDecimalPlaces) : F->ExtendedToSciStr(Value);
    return FDecimalOverride ? F->ExtendedToStr(Value, FDecimalPlaces) : F->ExtendedToStr(Value);
  }
  const TNumberSeparators Separators = FormatRecord();
  if (FAllowSciNotation) return ExtendedToExpStr(Value, Separators, FDecimalPlaces);
  return ExtendedToFixedStr(Value, Separators, FDecimalPlaces);
}

void TQorFloatEdit::TextToValue(const QString& Text) {
  const QString Typed = TrimBlanks(Text);
  Extended Value = 0;
  if (FFullAccuracy && Typed == TrimBlanks(ValueToText())) {
    Value = FValue;
  } else if (!Typed.isEmpty()) {
    switch (ReadExtended(Typed, FormatRecord(), Value)) {
      case TNumberReading::Number: break;
      case TNumberReading::NotANumber:
        // Half-typed text ("-", "1E") keeps the value until the field is left.
        if (!Leaving()) return;
        throw EQorError(QStringLiteral("\"%1\" is not a number.").arg(Typed));
      case TNumberReading::OutOfRange:
        if (!Leaving()) return;
        throw EQorMathError(FloatOverflowText);
    }
    if (FDisplayScaled && FScaleFactor != 0) Value /= FScaleFactor;
  }
  if (Leaving())
    Value = FBounds.Check(Value, [this](Extended Limit) {
      if (Limit == std::trunc(Limit) && std::fabs(Limit) < 9.2E18L)
        return LimitText(static_cast<int64_t>(Limit));
      if (const TQorFloatFormatter* F = FloatFormatter()) return F->ExtendedToStr(Limit);
      return ExtendedToFixedStr(Limit, FormatRecord(), 18, {.TrimTrailingZeroes = true});
    });
  Hold(Value);
}

bool TQorFloatEdit::IsValidChar(QChar C) const {
  if (C == FormatRecord().DecimalSeparator) return true;
  if (C == u'E' || C == u'e') return FAllowSciNotation;
  return TQorNumericEdit::IsValidChar(C);
}

bool TQorFloatEdit::ShowsThousands() const {
  const TQorFloatFormatter* F = FloatFormatter();
  return F && F->GetShowThousands();
}

void TQorFloatEdit::Negate() { Hold(-FValue); }

// ---- TQorWholeEdit ----

template <typename T>
TQorWholeEdit<T>::TQorWholeEdit(QWidget* Parent) : TQorNumericEdit(Parent) {}

template <typename T>
void TQorWholeEdit<T>::Hold(T Value) {
  FValue = Value;
  SetSign(SignOf(Value));
}

template <typename T>
void TQorWholeEdit<T>::SetValue(T Value) {
  SetNull(false);
  Hold(Accept(Value));
  this->ShowValue();
}

template <typename T>
void TQorWholeEdit<T>::SetAsNullable(const std::optional<T>& Value) {
  if (!Value)
    SetNull(true);
  else
    SetValue(*Value);
}

template <typename T>
QString TQorWholeEdit<T>::ValueToText() {
  if (BlankOverride() && FValue == 0) return {};
  if (const TQorIntegerFormatter* F = IntegerFormatter()) return F->Int64ToStr(FValue);
  return Int64ToFormattedStr(FValue, FormatRecord(), false, false);
}

template <typename T>
void TQorWholeEdit<T>::TextToValue(const QString& Text) {
  const QString Typed = TrimBlanks(Text);
  T Value = 0;
  if (!Typed.isEmpty() && !TryParseWhole(Typed, FormatRecord(), Value)) {
    if (!Leaving()) return;
    throw EQorError(
        QStringLiteral("\"%1\" is not a whole number from %2 to %3.")
            .arg(Typed, LimitText(std::numeric_limits<T>::min()), LimitText(std::numeric_limits<T>::max())));
  }
  if (Leaving()) Value = FBounds.Check(Value, [this](T Limit) { return LimitText(Limit); });
  Hold(Accept(Value));
}

template <typename T>
bool TQorWholeEdit<T>::ShowsThousands() const {
  const TQorIntegerFormatter* F = IntegerFormatter();
  return F && F->GetShowThousands();
}

template <typename T>
void TQorWholeEdit<T>::Negate() {
  // The most negative value has no positive twin; it stays as it is.
  if (FValue != std::numeric_limits<T>::min()) Hold(Accept(static_cast<T>(-FValue)));
}

template class TQorWholeEdit<int32_t>;
template class TQorWholeEdit<int64_t>;

TQorIntEdit::TQorIntEdit(QWidget* Parent) : TQorWholeEdit<int32_t>(Parent) {
  setFixedWidth(80);
  ShowValue();
}

TQorInt64Edit::TQorInt64Edit(QWidget* Parent) : TQorWholeEdit<int64_t>(Parent) {
  setFixedWidth(100);
  ShowValue();
}

// ---- TQorHexEdit ----

TQorHexEdit::TQorHexEdit(QWidget* Parent) : TQorBaseEdit(Parent) {
  SetAllowAllChars(false);
  ShowValue();
}

void TQorHexEdit::SetAsFixedUInt(uint32_t Value) {
  if (!Null() && Value == FValue) return;
  SetNull(false);
  FValue = Value;
  ShowValue();
}

void TQorHexEdit::SetZeroPad(bool Value) {
  if (Value == FZeroPad) return;
  FZeroPad = Value;
  ShowValue();
}

void TQorHexEdit::SetBlankOverride(bool Value) {
  if (Value == FBlankOverride) return;
  FBlankOverride = Value;
  ShowValue();
}

QString TQorHexEdit::ValueToText() {
  if (FBlankOverride && FValue == 0) return {};
  if (const TQorIntegerFormatter* F = IntegerFormatter())
    return FZeroPad ? F->FixedUIntToZeroHex(FValue, MaxDigits) : F->FixedUIntToHex(FValue);
  const auto Pattern = static_cast<int32_t>(FValue);
  return FZeroPad ? IntToZeroPaddedHexStr(Pattern, MaxDigits) : IntToHexStr(Pattern);
}

void TQorHexEdit::TextToValue(const QString& Text) {
  const QString Typed = TrimBlanks(Text);
  uint32_t Value = 0;
  if (!Typed.isEmpty() && !TryParseHex(Typed, FormatRecord(), Value)) {
    if (!Leaving()) return;
    throw EQorError(QStringLiteral("\"%1\" is not a hexadecimal number of at most eight digits.").arg(Typed));
  }
  FValue = Value;
}

bool TQorHexEdit::IsValidChar(QChar C) const {
  return AllowAllChars() || C.isDigit() || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f') ||
         C == u'x' || C == u'X' || C == u'$';
}

bool TQorHexEdit::IsValidText(const QString& Text) const {
  static const QRegularExpression Pattern(QStringLiteral("^(0[xX]|\\$)?[0-9A-Fa-f]{0,8}$"));
  return AllowAllChars() || Pattern.match(Text).hasMatch();
}
