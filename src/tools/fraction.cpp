#include "fraction.h"

#include <cmath>
#include <limits>

#include "format/formatters.h"
#include "format/number_text.h"
#include "foundation/errors.h"
#include "foundation/format_settings.h"
#include "foundation/resources_globals.h"
#include "foundation/resources_math.h"
#include "math/compare.h"
#include "math/math_tools.h"
#include "text_tools.h"

namespace {

// Decimal places a value keeps when it becomes a fraction.
constexpr uint32_t FloatScale = 100000000;

[[noreturn]] void RaiseMath(TQorResMath Id) { throw EQorMathError(GetMathStr(Id)); }

// The fraction's arithmetic is 32-bit with wrap-around, as the stored fields are.
int32_t Wrap(int64_t Value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Value)));
}

// Divisions and remainders read the denominator as a signed 32-bit number.
int64_t SignedDen(uint32_t Den) { return static_cast<int32_t>(Den); }

// w·d + p for a non-negative whole part, w·d − p for a negative one.
int32_t Compose(int32_t Whole, uint32_t Den, int64_t Part) {
  const int64_t Base = static_cast<int64_t>(Whole) * Den;
  return Wrap(Whole < 0 ? Base - Part : Base + Part);
}

bool FitsInt32(int64_t Value) {
  return Value >= std::numeric_limits<int32_t>::min() && Value <= std::numeric_limits<int32_t>::max();
}

// The numbers of a fraction's text: the leading one as the formatter writes it, the others with
// its grouping only (a plus sign or a blank on "3" of "1 3/4" would read wrongly).
QString LeadingText(const TQorIntegerFormatter* Formatter, int64_t Value) {
  return Formatter != nullptr ? Formatter->Int64ToStr(Value) : QString::number(Value);
}

QString PartText(const TQorIntegerFormatter* Formatter, int64_t Value) {
  if (Formatter == nullptr) return QString::number(Value);
  const TFormatSettings Settings = Formatter->GetFormatSettings();
  if (Formatter->GetShowThousands())
    return Int64ToGroupedStr(Value, Settings, false, Formatter->GetLakhFormatting(), false);
  return Int64ToFormattedStr(Value, Settings, false, false);
}

// The text reader shared by both Parse overloads.
struct TFractionReader {
  QChar ThousandSeparator;
  const TQorIntegerFormatter* Formatter;  // none: ParseInt with the regional settings
  bool EveryBlankSeparates;               // the formatter's reading ignores no blank

  int32_t Int(const QString& Text) const {
    return Formatter != nullptr ? Formatter->StrToInt(Text) : ParseInt(Text);
  }

  TQorFraction Read(const QString& Text) const {
    QString S = Text;
    S.remove(ThousandSeparator);
    S = TrimBlanks(S);
    if (S.isEmpty()) return TQorFraction::Create(0, 1);

    const qsizetype Slash = S.indexOf(u'/');
    qsizetype Space = S.indexOf(u' ');
    if (!EveryBlankSeparates && Space >= 0 && Slash >= 0) {
      // "3/ 4" and "3 /4" both mean 3/4 here.
      if (Space > Slash || TrimBlanks(S.mid(Space, Slash - Space)).isEmpty()) Space = -1;
    }

    if (Slash >= 0 && Space < 0) {
      const int64_t Den = Int(S.mid(Slash + 1));
      return TQorFraction::Create(Int(S.left(Slash)), static_cast<uint32_t>(Den < 0 ? -Den : Den));
    }
    if (Slash < 0 && Space < 0) return TQorFraction::Create(Int(S), 1);
    if (Slash < 0)
      return TQorFraction::CreateMixed(Int(S.left(Space)), static_cast<uint32_t>(Int(S.mid(Space + 1))), 1);

    // Whole part, blank, numerator, slash, denominator. Without a slash after the blank the
    // rest is all denominator, as in "3/ 4" read with every blank separating (3 and 0/4).
    const int32_t Whole = Int(S.left(Space));
    const QString Rest = TrimBlanks(S.mid(Space + 1));
    const qsizetype RestSlash = Rest.indexOf(u'/');
    const QString NumText = RestSlash >= 0 ? Rest.left(RestSlash) : QString();
    const QString DenText = TrimBlanks(RestSlash >= 0 ? Rest.mid(RestSlash + 1) : Rest);
    const int32_t Den = DenText.isEmpty() ? 1 : Int(DenText);
    return TQorFraction::CreateMixed(Whole, static_cast<uint32_t>(Int(NumText)), static_cast<uint32_t>(Den));
  }
};

}  // namespace

TQorFraction TQorFraction::Create(int32_t vNumerator, uint32_t vDenominator) {
  TQorFraction F;
  F.Store(vNumerator, vDenominator);
  return F;
}

TQorFraction TQorFraction::CreateMixed(int32_t vWholePart, uint32_t vNumerator, uint32_t vDenominator) {
  return Create(Compose(vWholePart, vDenominator, vNumerator), vDenominator);
}

TQorFraction TQorFraction::FromPointer(const void* Pointer) {
  if (Pointer != nullptr) throw EQorError(GetGlobalStr(egtPointerMustBeNil));
  return TQorFraction();
}

TQorFraction TQorFraction::FromFloat(Extended Value) {
  TQorFraction F;
  F.SetAsFloat(Value);
  return F;
}

void TQorFraction::Store(int32_t Numerator, uint32_t Denominator) {
  FNull = false;
  FNumerator = Numerator;
  FDenominator = Denominator;
}

void TQorFraction::CheckNotNull() const {
  if (FNull) throw EQorError(GetGlobalStr(egtFieldIsNull));
}

int32_t TQorFraction::Numerator() const {
  CheckNotNull();
  return FNumerator;
}

void TQorFraction::SetNumerator(int32_t Value) {
  if (FNull) FDenominator = 1;
  FNull = false;
  FNumerator = Value;
}

uint32_t TQorFraction::Denominator() const {
  CheckNotNull();
  return FDenominator;
}

void TQorFraction::SetDenominator(uint32_t Value) {
  if (FNull) FNumerator = 1;
  FNull = false;
  FDenominator = Value;
}

int32_t TQorFraction::WholePart() const {
  CheckNotNull();
  if (FDenominator == 0) RaiseMath(emtDivideByZero);
  return Wrap(FNumerator / SignedDen(FDenominator));
}

void TQorFraction::SetWholePart(int32_t Value) {
  if (FNull) {
    Store(Value, 1);
    return;
  }
  FNumerator = Compose(Value, FDenominator, NumeratorPart());
}

int32_t TQorFraction::NumeratorPart() const {
  CheckNotNull();
  if (FDenominator == 0) RaiseMath(emtDivideByZero);
  const int64_t Remainder = FNumerator % SignedDen(FDenominator);
  return static_cast<int32_t>(Remainder < 0 ? -Remainder : Remainder);
}

void TQorFraction::SetNumeratorPart(int32_t Value) {
  if (FNull) {
    FNull = false;
    FNumerator = Value;
    return;
  }
  FNumerator = Compose(WholePart(), FDenominator, Value);
}

Extended TQorFraction::AsFloat() const {
  CheckNotNull();
  if (FDenominator == 0) RaiseMath(emtDivideByZero);
  return static_cast<Extended>(FNumerator) / static_cast<Extended>(SignedDen(FDenominator));
}

void TQorFraction::SetAsFloat(Extended Value) {
  // Writing back the fraction's own value keeps it (1/3 is not turned into 33333333/100000000).
  if (!FNull && FDenominator != 0 && !IsDifferent(AsFloat(), Value, 1E-17L, false)) return;
  if (!std::isfinite(Value)) RaiseMath(emtInvalidValue);
  const Extended Whole = std::trunc(Value);
  if (Whole < std::numeric_limits<int32_t>::min() || Whole > std::numeric_limits<int32_t>::max())
    RaiseMath(emtInvalidValue);
  const Extended Fraction = Value - Whole;
  // Eight places when the result fits 32 bits, else as many as fit (a large whole part times a
  // denominator of 10^8 would wrap around into a meaningless fraction).
  for (uint32_t Scale = FloatScale;; Scale /= 10) {
    // Halves go to the even neighbour (the processor's default rounding).
    int32_t Num = static_cast<int32_t>(std::nearbyint(Fraction * Scale));
    uint32_t Den = Scale;
    ReduceFraction(Num, Den);
    const int64_t Total = static_cast<int64_t>(Whole) * Den + Num;
    if (FitsInt32(Total)) {
      Store(static_cast<int32_t>(Total), Den);
      return;
    }
    if (Scale == 1) RaiseMath(emtInvalidValue);
  }
}

void TQorFraction::Reduce() {
  if (FNull) return;
  ReduceFraction(FNumerator, FDenominator);
}

void TQorFraction::Invert() {
  if (FNull) return;
  const int64_t Num = FNumerator;
  const int64_t Den = FDenominator;
  if (Num >= 0) {
    FNumerator = Wrap(Den);
    FDenominator = static_cast<uint32_t>(Num);
  } else {
    FNumerator = Wrap(-Den);
    FDenominator = static_cast<uint32_t>(-Num);
  }
}

int TQorFraction::Sign() const {
  if (FNull || FNumerator == 0) return 0;
  return FNumerator > 0 ? 1 : -1;
}

QString TQorFraction::ToString(TQorFractionType FractionType, TQorWhenZero BlankWhenZero) const {
  if (FNull) return GetGlobalStr(egtEmpty);
  if (BlankWhenZero == wzDisplayBlank && FNumerator == 0) return QString();
  return ToString(static_cast<const TQorIntegerFormatter*>(nullptr), FractionType);
}

QString TQorFraction::ToString(const TQorIntegerFormatter* Formatter, TQorFractionType FractionType) const {
  if (FNull) return GetGlobalStr(egtEmpty);
  if (FNumerator == 0)
    return Formatter != nullptr && Formatter->GetBlankWhenZero() ? QString() : QStringLiteral("0");
  const int64_t Den = SignedDen(FDenominator);
  if (Den == 1) return LeadingText(Formatter, FNumerator);
  // A zero denominator has no whole part; such a fraction shows as typed.
  if (FractionType == ftMixedFraction && Den != 0) {
    const int32_t Whole = WholePart();
    if (Whole != 0)
      return LeadingText(Formatter, Whole) + u' ' + PartText(Formatter, NumeratorPart()) + u'/' +
             PartText(Formatter, Den);
  }
  return LeadingText(Formatter, FNumerator) + u'/' + PartText(Formatter, Den);
}

void TQorFraction::Parse(const QString& S) {
  *this = TFractionReader{DefaultFormatSettings().ThousandSeparator, nullptr, false}.Read(S);
}

void TQorFraction::Parse(const QString& S, const TQorIntegerFormatter* Formatter) {
  if (Formatter == nullptr) {
    Parse(S);
    return;
  }
  *this = TFractionReader{Formatter->GetFormatSettings().ThousandSeparator, Formatter, true}.Read(S);
}

void TQorFraction::ReadText(const QString& S, const TQorFloatFormatter* FloatFormatter,
                            const TQorIntegerFormatter* IntegerFormatter) {
  const QChar DecimalSeparator = FloatFormatter != nullptr
                                     ? FloatFormatter->GetFormatSettings().DecimalSeparator
                                     : DefaultFormatSettings().DecimalSeparator;
  if (S.contains(DecimalSeparator)) {
    SetAsFloat(FloatFormatter != nullptr ? FloatFormatter->StrToExtended(S) : ParseExtended(S));
    return;
  }
  Parse(S, IntegerFormatter);
}

bool operator<(const TQorFraction& A, const TQorFraction& B) { return A.AsFloat() < B.AsFloat(); }

TQorFraction FractionFromText(const QString& Text, const TQorFloatFormatter* Formatter) {
  TQorFraction F;
  F.ReadText(Text, Formatter, Formatter);
  return F;
}
