#include "fraction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "format/formatters.h"
#include "format/number_text.h"
#include "foundation/errors.h"
#include "foundation/format_settings.h"
#include "foundation/resources_globals.h"
#include "foundation/resources_math.h"
#include "math/compare.h"
#include "text_tools.h"

namespace {

// Decimal places a value keeps when it becomes a fraction.
constexpr int FloatPlaces = 8;

// Products of a numerator and a denominator are exact in 128 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

[[noreturn]] void RaiseMath(TQorResMath Id) { throw EQorMathError(GetMathStr(Id)); }

bool FitsInt64(Int128 Value) {
  return Value >= std::numeric_limits<int64_t>::min() && Value <= std::numeric_limits<int64_t>::max();
}

// A result of the parts' arithmetic, which must be a numerator again.
int64_t CheckedNumerator(Int128 Value) {
  if (!FitsInt64(Value)) RaiseMath(emtInvalidValue);
  return static_cast<int64_t>(Value);
}

// w·d + p for a non-negative whole part, w·d − p for a negative one (|p| < 2^64); exact where
// the result can be a numerator. Beyond ±2^126 it never can, and w·d is held there so that
// adding p cannot overflow.
Int128 Compose(int64_t Whole, uint64_t Den, Int128 Part) {
  constexpr Int128 Far = static_cast<Int128>(1) << 126;
  const Int128 Base = std::clamp<Int128>(static_cast<Int128>(Whole) * Den, -Far, Far);
  return Whole < 0 ? Base - Part : Base + Part;
}

uint64_t Magnitude(int64_t Value) {
  return Value < 0 ? uint64_t{0} - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
}

// Smallest terms; the sign stays on the numerator, 0/d becomes 0/1, n/0 stays.
void Reduce64(int64_t& Num, uint64_t& Den) {
  if (Den == 0) return;
  if (Num == 0) {
    Den = 1;
    return;
  }
  const uint64_t G = std::gcd(Magnitude(Num), Den);
  if (G < 2) return;
  Num = static_cast<int64_t>(static_cast<Int128>(Num) / G);
  Den /= G;
}

// Fraction (|Fraction| < 1) times 10^Places, rounded to a whole number with halves to even,
// from the exact binary value: its significand times the power is exact in 128 bits.
int64_t ScaledFraction(Extended Fraction, int Places) {
  int Exp = 0;
  const Extended Mantissa = std::frexp(std::fabs(Fraction), &Exp);
  // Below 2^-35 even 10^8 times the value is less than one half.
  if (Fraction == 0 || Exp < -35) return 0;
  const auto Significand = static_cast<uint64_t>(std::ldexp(Mantissa, 64));
  uint64_t Power = 1;
  for (int i = 0; i < Places; ++i) Power *= 10;
  // |Fraction| = Significand · 2^(Exp − 64), and 64 − Exp ≤ 99.
  const int Shift = 64 - Exp;
  const UInt128 Product = static_cast<UInt128>(Significand) * Power;
  UInt128 Whole = Product >> Shift;
  const UInt128 Rest = Product - (Whole << Shift);
  const UInt128 Half = static_cast<UInt128>(1) << (Shift - 1);
  if (Rest > Half || (Rest == Half && (Whole & 1) != 0)) ++Whole;
  const auto Scaled = static_cast<int64_t>(Whole);
  return Fraction < 0 ? -Scaled : Scaled;
}

// The numbers of a fraction's text: the leading one as the formatter writes it, the others with
// its grouping only (a plus sign or a blank on "3" of "1 3/4" would read wrongly).
QString LeadingText(const TQorIntegerFormatter* Formatter, int64_t Value) {
  return Formatter != nullptr ? Formatter->Int64ToStr(Value) : QString::number(Value);
}

QString PartText(const TQorIntegerFormatter* Formatter, uint64_t Value) {
  // The grouping routines take signed numbers; a denominator beyond them is written plain.
  if (Formatter == nullptr || Value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return QString::number(Value);
  const TFormatSettings Settings = Formatter->GetFormatSettings();
  if (Formatter->GetShowThousands())
    return Int64ToGroupedStr(static_cast<int64_t>(Value), Settings, false, Formatter->GetLakhFormatting(),
                             false);
  return Int64ToFormattedStr(static_cast<int64_t>(Value), Settings, false, false);
}

// The text reader shared by both Parse overloads.
struct TFractionReader {
  QChar ThousandSeparator;
  const TQorIntegerFormatter* Formatter;  // none: ParseInt64 with the regional settings
  bool EveryBlankSeparates;               // the formatter's reading ignores no blank

  int64_t Int(const QString& Text) const {
    return Formatter != nullptr ? Formatter->StrToInt64(Text) : ParseInt64(Text);
  }

  // A reader raises nothing: a mixed number whose numerator leaves the range is clamped to it.
  static TQorFraction Mixed(int64_t Whole, int64_t Part, uint64_t Den) {
    const Int128 Num = std::clamp<Int128>(Compose(Whole, Den, Part), std::numeric_limits<int64_t>::min(),
                                          std::numeric_limits<int64_t>::max());
    return TQorFraction::Create(static_cast<int64_t>(Num), Den);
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

    if (Slash >= 0 && Space < 0)
      return TQorFraction::Create(Int(S.left(Slash)), Magnitude(Int(S.mid(Slash + 1))));
    if (Slash < 0 && Space < 0) return TQorFraction::Create(Int(S), 1);
    if (Slash < 0) return Mixed(Int(S.left(Space)), Int(S.mid(Space + 1)), 1);

    // Whole part, blank, numerator, slash, denominator. Without a slash after the blank the
    // rest is all denominator, as in "3/ 4" read with every blank separating (3 and 0/4). The
    // denominator is taken as its unsigned pattern here, as typed.
    const int64_t Whole = Int(S.left(Space));
    const QString Rest = TrimBlanks(S.mid(Space + 1));
    const qsizetype RestSlash = Rest.indexOf(u'/');
    const QString NumText = RestSlash >= 0 ? Rest.left(RestSlash) : QString();
    const QString DenText = TrimBlanks(RestSlash >= 0 ? Rest.mid(RestSlash + 1) : Rest);
    const int64_t Den = DenText.isEmpty() ? 1 : Int(DenText);
    return Mixed(Whole, Int(NumText), static_cast<uint64_t>(Den));
  }
};

}  // namespace

TQorFraction TQorFraction::Create(int64_t vNumerator, uint64_t vDenominator) {
  TQorFraction F;
  F.Store(vNumerator, vDenominator);
  return F;
}

TQorFraction TQorFraction::CreateMixed(int64_t vWholePart, uint64_t vNumerator, uint64_t vDenominator) {
  return Create(CheckedNumerator(Compose(vWholePart, vDenominator, vNumerator)), vDenominator);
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

void TQorFraction::Store(int64_t Numerator, uint64_t Denominator) {
  FNull = false;
  FNumerator = Numerator;
  FDenominator = Denominator;
}

void TQorFraction::CheckNotNull() const {
  if (FNull) throw EQorError(GetGlobalStr(egtFieldIsNull));
}

int64_t TQorFraction::Numerator() const {
  CheckNotNull();
  return FNumerator;
}

void TQorFraction::SetNumerator(int64_t Value) {
  if (FNull) FDenominator = 1;
  FNull = false;
  FNumerator = Value;
}

uint64_t TQorFraction::Denominator() const {
  CheckNotNull();
  return FDenominator;
}

void TQorFraction::SetDenominator(uint64_t Value) {
  if (FNull) FNumerator = 1;
  FNull = false;
  FDenominator = Value;
}

int64_t TQorFraction::WholePart() const {
  CheckNotNull();
  if (FDenominator == 0) RaiseMath(emtDivideByZero);
  return static_cast<int64_t>(static_cast<Int128>(FNumerator) / FDenominator);
}

void TQorFraction::SetWholePart(int64_t Value) {
  if (FNull) {
    Store(Value, 1);
    return;
  }
  FNumerator = CheckedNumerator(Compose(Value, FDenominator, NumeratorPart()));
}

int64_t TQorFraction::NumeratorPart() const {
  CheckNotNull();
  if (FDenominator == 0) RaiseMath(emtDivideByZero);
  const Int128 Remainder = static_cast<Int128>(FNumerator) % FDenominator;
  // Only -2^63 over a denominator above 2^63 leaves 2^63, one more than a numerator holds.
  return CheckedNumerator(Remainder < 0 ? -Remainder : Remainder);
}

void TQorFraction::SetNumeratorPart(int64_t Value) {
  if (FNull) {
    FNull = false;
    FNumerator = Value;
    return;
  }
  FNumerator = CheckedNumerator(Compose(WholePart(), FDenominator, Value));
}

Extended TQorFraction::AsFloat() const {
  CheckNotNull();
  if (FDenominator == 0) RaiseMath(emtDivideByZero);
  // Both parts are exact in the 64-bit significand: one rounding, that of the division.
  return static_cast<Extended>(FNumerator) / static_cast<Extended>(FDenominator);
}

void TQorFraction::SetAsFloat(Extended Value) {
  // Writing back the fraction's own value keeps it (1/3 is not turned into 33333333/100000000).
  if (!FNull && FDenominator != 0 && !IsDifferent(AsFloat(), Value, 1E-17L, false)) return;
  if (!std::isfinite(Value)) RaiseMath(emtInvalidValue);
  const Extended Whole = std::trunc(Value);
  // 2^63: the first whole number a 64-bit numerator cannot hold (-2^63 it can).
  constexpr Extended Limit = 9223372036854775808.0L;
  if (Whole < -Limit || Whole >= Limit) RaiseMath(emtInvalidValue);
  const auto WholeNumber = static_cast<int64_t>(Whole);
  const Extended Fraction = Value - Whole;  // exact
  // Eight places when the result fits 64 bits, else as many as fit (a large whole part times a
  // denominator of 10^8 would leave the range).
  uint64_t Scale = 1;
  for (int i = 0; i < FloatPlaces; ++i) Scale *= 10;
  for (int Places = FloatPlaces; Places >= 0; --Places, Scale /= 10) {
    int64_t Num = ScaledFraction(Fraction, Places);
    uint64_t Den = Scale;
    Reduce64(Num, Den);
    const Int128 Total = static_cast<Int128>(WholeNumber) * Den + Num;
    if (FitsInt64(Total)) {
      Store(static_cast<int64_t>(Total), Den);
      return;
    }
  }
  // A whole number with a fraction that rounds up past the last one (2^63 − 0.25).
  RaiseMath(emtInvalidValue);
}

void TQorFraction::Reduce() {
  if (FNull) return;
  Reduce64(FNumerator, FDenominator);
}

void TQorFraction::Invert() {
  if (FNull) return;
  const uint64_t Den = FDenominator;
  const bool Negative = FNumerator < 0;
  const int64_t Num = CheckedNumerator(Negative ? -static_cast<Int128>(Den) : static_cast<Int128>(Den));
  FDenominator = Magnitude(FNumerator);
  FNumerator = Num;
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
  if (FDenominator == 1) return LeadingText(Formatter, FNumerator);
  // A zero denominator has no whole part; such a fraction shows as typed.
  if (FractionType == ftMixedFraction && FDenominator != 0) {
    const int64_t Whole = WholePart();
    if (Whole != 0)
      return LeadingText(Formatter, Whole) + u' ' + PartText(Formatter, Magnitude(NumeratorPart())) + u'/' +
             PartText(Formatter, FDenominator);
  }
  return LeadingText(Formatter, FNumerator) + u'/' + PartText(Formatter, FDenominator);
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
