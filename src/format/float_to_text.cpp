#include "float_to_text.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "math/compare.h"
#include "math/math_tools.h"

namespace {

// The first rounding stage keeps this many significant digits of any value; the fixed form of
// an extended value shows all of them, that of a double only the 15 a double can carry.
constexpr int StoredDigits = 18;
constexpr int ExtendedDigitLimit = 18;
constexpr int DoubleDigitLimit = 15;
// Decimal places the fixed form writes at most.
constexpr int MaxFixedDecimals = 18;

// A rounded magnitude: 0.d1 d2 ... dCount × 10^Exponent, digits beyond Count are zeros.
// Count 0 stands for zero.
struct TDecimalDigits {
  char Digit[StoredDigits];
  int Count = 0;
  int Exponent = 0;

  char At(int Index) const { return Index >= 0 && Index < Count ? Digit[Index] : '0'; }
  bool IsZero() const { return Count == 0; }
};

__extension__ typedef unsigned __int128 TUInt128;

// The exact fast path scales by 5^0 .. 5^27 (5^27 < 2^63, so that a 64-bit significand times
// it fits 127 bits) and divides by 10^1 .. 10^21 (below 2^70).
constexpr int MaxScalePower = 27;
constexpr int MaxDividePower = 21;

constexpr std::array<uint64_t, MaxScalePower + 1> PowersOfFive = [] {
  std::array<uint64_t, MaxScalePower + 1> Powers{};
  uint64_t P = 1;
  for (uint64_t& Power : Powers) {
    Power = P;
    P *= 5;
  }
  return Powers;
}();

constexpr std::array<TUInt128, MaxDividePower + 1> PowersOfTen = [] {
  std::array<TUInt128, MaxDividePower + 1> Powers{};
  TUInt128 P = 1;
  for (TUInt128& Power : Powers) {
    Power = P;
    P *= 10;
  }
  return Powers;
}();

// Where a scaled value's dropped part lies against one half of its last unit.
enum class THalf { Below, Exact, Above };

// The integer part of Significand × 2^BinaryExponent × 10^Scale and its dropped part, exactly,
// for the scales the tables hold; false outside them.
bool ScaleExactly(uint64_t Significand, int BinaryExponent, int Scale, TUInt128& Whole, THalf& Rest) {
  if (Scale >= 0) {
    if (Scale > MaxScalePower) return false;
    // × 10^Scale = × 5^Scale × 2^Scale.
    const TUInt128 Product = static_cast<TUInt128>(Significand) * PowersOfFive[Scale];
    // A scale that leaves nothing to drop would give more than 18 digits: never asked for.
    const int Right = -(BinaryExponent + Scale);
    if (Right <= 0 || Right > 127) return false;
    Whole = Product >> Right;
    const TUInt128 Dropped = Product & ((static_cast<TUInt128>(1) << Right) - 1);
    const TUInt128 Half = static_cast<TUInt128>(1) << (Right - 1);
    Rest = Dropped < Half ? THalf::Below : Dropped == Half ? THalf::Exact : THalf::Above;
    return true;
  }
  if (-Scale > MaxDividePower || BinaryExponent > 63 || BinaryExponent < -63) return false;
  TUInt128 Numerator = Significand;
  TUInt128 Divisor = PowersOfTen[-Scale];
  if (BinaryExponent >= 0)
    Numerator <<= BinaryExponent;
  else if (Divisor >> (127 + BinaryExponent) != 0)
    return false;
  else
    Divisor <<= -BinaryExponent;
  Whole = Numerator / Divisor;
  const TUInt128 Twice = (Numerator % Divisor) * 2;
  Rest = Twice < Divisor ? THalf::Below : Twice == Divisor ? THalf::Exact : THalf::Above;
  return true;
}

// How a value that lies exactly half-way between two texts is written: the full 18 digits
// follow the C library (ties to even); fewer digits, as a display shows them, round the half
// away from zero (2.5 shows as 3 with no places, 0.125 as 0.13 with two).
enum class TTies { ToEven, AwayFromZero };

constexpr std::array<uint64_t, StoredDigits + 1> DecimalPowers = [] {
  std::array<uint64_t, StoredDigits + 1> Powers{};
  uint64_t P = 1;
  for (uint64_t& Power : Powers) {
    Power = P;
    P *= 10;
  }
  return Powers;
}();

// The 80-bit pattern of a positive normal magnitude: Magnitude = Significand × 2^BinaryExponent.
bool Decompose(Extended Magnitude, uint64_t& Significand, int& BinaryExponent) {
  uint16_t Exponent;
  std::memcpy(&Significand, &Magnitude, sizeof Significand);
  std::memcpy(&Exponent, reinterpret_cast<const char*>(&Magnitude) + sizeof Significand, sizeof Exponent);
  const int Biased = Exponent & 0x7FFF;
  if (Biased == 0 || Biased == 0x7FFF || (Significand >> 63) == 0 || (Exponent & 0x8000) != 0) return false;
  BinaryExponent = Biased - 16383 - 63;
  return true;
}

// The magnitude rounded once to Keep significant digits (1 to 18), for magnitudes from about
// 1E-10 to 1E38 under round-to-nearest: exact integer arithmetic on the 64-bit significand
// instead of the C library's multi-precision printing, with the same digits. False leaves the
// value to the C library.
bool GenerateDigitsExactly(Extended Magnitude, int Keep, TTies Ties, TDecimalDigits& Digits) {
  uint64_t Significand;
  int BinaryExponent;
  if (!Decompose(Magnitude, Significand, BinaryExponent)) return false;
  if (std::fegetround() != FE_TONEAREST) return false;
  const int Leading = BinaryExponent + 63;  // Magnitude lies in [2^Leading, 2^(Leading + 1))
  const uint64_t Low = DecimalPowers[Keep - 1];
  const uint64_t High = DecimalPowers[Keep];
  // The decimal exponent is floor(Leading × log10 2) or one more.
  int Decimal = static_cast<int>(std::floor(Leading * 0.30102999566398119521)) + 1;
  TUInt128 Whole = 0;
  THalf Rest = THalf::Below;
  for (int Try = 0;; ++Try) {
    if (Try == 2 || !ScaleExactly(Significand, BinaryExponent, Keep - 1 - Decimal, Whole, Rest)) return false;
    if (Whole >= High) return false;  // the estimate is never too low
    if (Whole >= Low) break;
    --Decimal;
  }
  uint64_t Rounded = static_cast<uint64_t>(Whole);
  const bool Up =
      Rest == THalf::Above || (Rest == THalf::Exact && (Ties == TTies::AwayFromZero || (Rounded & 1) != 0));
  if (Up) ++Rounded;
  if (Rounded == High) {
    Rounded = Low;
    ++Decimal;
  }
  for (int i = Keep - 1; i >= 0; --i) {
    Digits.Digit[i] = static_cast<char>('0' + Rounded % 10);
    Rounded /= 10;
  }
  Digits.Count = Keep;
  while (Digits.Count > 0 && Digits.Digit[Digits.Count - 1] == '0') --Digits.Count;
  Digits.Exponent = Decimal + 1;
  return true;
}

// The magnitude rounded once to Keep significant digits (1 to 18), with the ties above. Where
// the integer path does not reach, the C library's long-double printing rounds exactly (ties to
// even, or as the current rounding mode says); a half-way value needs a short decimal expansion,
// which lies in the integer path's range. Only digits and the exponent are read back, so the
// locale's decimal point does not matter.
bool GenerateDigits(Extended Magnitude, int Keep, TTies Ties, TDecimalDigits& Digits) {
  if (GenerateDigitsExactly(Magnitude, Keep, Ties, Digits)) return true;
  char Buffer[64];
  const int Length = std::snprintf(Buffer, sizeof Buffer, "%.*Le", Keep - 1, Magnitude);
  if (Length <= 0 || Length >= static_cast<int>(sizeof Buffer)) return false;
  const char* P = Buffer;
  int Count = 0;
  for (; *P != '\0' && *P != 'e'; ++P)
    if (*P >= '0' && *P <= '9' && Count < Keep) Digits.Digit[Count++] = *P;
  if (*P != 'e' || Count != Keep) return false;
  ++P;
  const bool NegativeExponent = *P == '-';
  if (*P == '-' || *P == '+') ++P;
  int Exponent = 0;
  for (; *P >= '0' && *P <= '9'; ++P) Exponent = Exponent * 10 + (*P - '0');
  Digits.Count = Keep;
  while (Digits.Count > 0 && Digits.Digit[Digits.Count - 1] == '0') --Digits.Count;
  if (Digits.Count == 0) return false;
  Digits.Exponent = (NegativeExponent ? -Exponent : Exponent) + 1;
  return true;
}

// Whether a magnitude below one unit of the last place shown (Places decimals) rounds up to
// that unit: at least half of it, exactly. A magnitude too small for the integer arithmetic is
// far below the half.
bool RoundsUpToOneUnit(Extended Magnitude, int Places) {
  uint64_t Significand;
  int BinaryExponent;
  TUInt128 Whole = 0;
  THalf Rest = THalf::Below;
  if (!Decompose(Magnitude, Significand, BinaryExponent) ||
      !ScaleExactly(Significand, BinaryExponent, Places, Whole, Rest))
    return false;
  return Whole > 0 || Rest != THalf::Below;
}

// The texts are assembled in a fixed buffer and turned into one QString at the end. The
// longest text is a grouped fixed one: 18 integer digits, 17 separators, 18 places, brackets.
class TTextBuffer {
 public:
  void Add(char16_t C) { FText[FLength++] = C; }
  void AddAscii(char C) { FText[FLength++] = static_cast<char16_t>(C); }
  void AddRepeated(char16_t C, int Count) {
    for (int i = 0; i < Count; ++i) FText[FLength++] = C;
  }
  char16_t Last() const { return FText[FLength - 1]; }
  void DropLast() { --FLength; }
  int Length() const { return FLength; }
  const char16_t* Data() const { return FText; }
  char16_t* Data() { return FText; }
  void SetLength(int Length) { FLength = Length; }
  QString ToString() const { return QString(reinterpret_cast<const QChar*>(FText), FLength); }

 private:
  char16_t FText[96];
  int FLength = 0;
};

// The value the FPU sees in an 80-bit pattern. A pseudo-denormal (zero exponent field with
// the integer bit set) reads with the smallest normal exponent, while the C library's printing
// would halve it; unnormals, pseudo-infinities and pseudo-NaNs are invalid operands. The FPU
// never produces these patterns, but a value read from raw bytes may hold one.
Extended CanonicalValue(Extended Value) {
  uint64_t Significand;
  uint16_t SignAndExponent;
  std::memcpy(&Significand, &Value, sizeof Significand);
  std::memcpy(&SignAndExponent, reinterpret_cast<const char*>(&Value) + sizeof Significand,
              sizeof SignAndExponent);
  const bool IntegerBit = (Significand >> 63) != 0;
  if ((SignAndExponent & 0x7FFF) == 0) {
    if (!IntegerBit) return Value;
    SignAndExponent |= 1;
    Extended Normal = 0;
    std::memcpy(&Normal, &Significand, sizeof Significand);
    std::memcpy(reinterpret_cast<char*>(&Normal) + sizeof Significand, &SignAndExponent,
                sizeof SignAndExponent);
    return Normal;
  }
  return IntegerBit ? Value : std::numeric_limits<Extended>::quiet_NaN();
}

QString InfiniteOrNaNText(Extended Value) {
  if (std::isnan(Value)) return QStringLiteral("NaN");
  return Value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

// Writes Count grouped characters of In to Out and returns the length written: threes, or the
// last three and then pairs in lakh style. Out must hold the separators too.
template <typename Char>
qsizetype GroupInto(const Char* In, qsizetype Count, Char Separator, bool LakhFormatting, Char* Out) {
  qsizetype Written = 0;
  qsizetype i = 0;
  const auto CopyGroup = [&](qsizetype Size) {
    for (qsizetype End = i + Size; i < End; ++i) Out[Written++] = In[i];
  };
  if (!LakhFormatting) {
    if (Count <= 0) return 0;
    CopyGroup((Count - 1) % 3 + 1);
    while (i < Count) {
      Out[Written++] = Separator;
      CopyGroup(3);
    }
    return Written;
  }
  if (Count <= 3) {
    CopyGroup(std::max<qsizetype>(Count, 0));
    return Written;
  }
  CopyGroup((Count - 4) % 2 + 1);
  while (i < Count - 3) {
    Out[Written++] = Separator;
    CopyGroup(2);
  }
  Out[Written++] = Separator;
  CopyGroup(3);
  return Written;
}

qsizetype GroupedLength(qsizetype Count, bool LakhFormatting) {
  if (Count <= 0) return 0;
  if (!LakhFormatting) return Count + (Count - 1) / 3;
  if (Count <= 3) return Count;
  return Count + (Count - 4) / 2 + 1;
}

// Which twin is converting: the digit limit of its fixed form and the magnitude below which
// a value counts as zero (both thresholds are exact in the extended type).
struct TPrecision {
  int DigitLimit;
  Extended ZeroThreshold;
};

constexpr TPrecision ExtendedPrecision{ExtendedDigitLimit, ExtZeroThreshold};
constexpr TPrecision DoublePrecision{DoubleDigitLimit, static_cast<Extended>(DblZeroThreshold)};

int ScientificDigits(uint8_t Decimals) { return std::clamp(Decimals + 1, 2, StoredDigits); }

QString ExpStr(Extended Value, const TPrecision& Precision, TNumberSeparators Separators, uint8_t Decimals,
               const TFloatTextOptions& Options) {
  Value = CanonicalValue(Value);
  if (!std::isfinite(Value)) return InfiniteOrNaNText(Value);
  const Extended Magnitude = std::fabs(Value);
  if (Magnitude < Precision.ZeroThreshold && Options.BlankWhenZero) return QString();
  const int Significant = ScientificDigits(Decimals);
  const char16_t Separator = Separators.Decimal.unicode();
  TTextBuffer Text;
  if (Options.ShowPlusSign && Value > 0) Text.Add(u'+');
  if (Value < 0) Text.Add(u'-');
  TDecimalDigits Digits;
  int Exponent = 0;
  const int SeparatorAt = Text.Length() + 1;
  if (Magnitude == 0) {
    Text.Add(u'0');
    Text.Add(Separator);
    Text.AddRepeated(u'0', Significant - 1);
  } else {
    if (!GenerateDigits(Magnitude, Significant,
                        Significant < StoredDigits ? TTies::AwayFromZero : TTies::ToEven, Digits))
      return QString();
    Text.AddAscii(Digits.At(0));
    Text.Add(Separator);
    for (int i = 1; i < Significant; ++i) Text.AddAscii(Digits.At(i));
    Exponent = Digits.Exponent - 1;
  }
  if (Options.TrimTrailingZeroes && Decimals > 0) {
    while (Text.Length() > SeparatorAt + 1 && Text.Last() == u'0') Text.DropLast();
    if (Text.Length() == SeparatorAt + 1) Text.DropLast();
  }
  Text.Add(u'E');
  Text.Add(Exponent < 0 ? u'-' : u'+');
  char Number[16];
  const int Length = std::snprintf(Number, sizeof Number, "%d", Exponent < 0 ? -Exponent : Exponent);
  for (int i = 0; i < Length; ++i) Text.AddAscii(Number[i]);
  return Text.ToString();
}

enum class TFixedOutcome { Written, Zero, Scientific, Failed };

// The unsigned fixed-point text of Magnitude with the trailing zeroes trimmed when asked:
// steps shared by the fixed and the grouped form. IntegerLength receives the number of
// characters before the decimal separator.
TFixedOutcome WriteFixedBody(Extended Magnitude, const TPrecision& Precision, char16_t Separator,
                             uint8_t Decimals, bool TrimTrailingZeroes, TTextBuffer& Text,
                             int& IntegerLength) {
  const int Places = std::min<int>(Decimals, MaxFixedDecimals);
  if (Magnitude < Precision.ZeroThreshold) return TFixedOutcome::Zero;
  TDecimalDigits Digits;
  if (!GenerateDigits(Magnitude, StoredDigits, TTies::ToEven, Digits)) return TFixedOutcome::Failed;
  // The exact value is rounded once to what is shown, never the 18 digits again.
  const int Keep = std::min(Precision.DigitLimit, Digits.Exponent + Places);
  if (Keep <= 0) {
    Digits = {};
    if (Keep == 0 && RoundsUpToOneUnit(Magnitude, Places)) {
      Digits.Digit[0] = '1';
      Digits.Count = 1;
      Digits.Exponent = 1 - Places;
    }
  } else if (Keep < StoredDigits && !GenerateDigits(Magnitude, Keep, TTies::AwayFromZero, Digits)) {
    return TFixedOutcome::Failed;
  }
  if (!Digits.IsZero() && Digits.Exponent > Precision.DigitLimit) return TFixedOutcome::Scientific;
  if (Digits.IsZero() || Digits.Exponent <= 0) {
    Text.Add(u'0');
  } else {
    for (int i = 0; i < Digits.Exponent; ++i) Text.AddAscii(Digits.At(i));
  }
  IntegerLength = Text.Length();
  if (Places > 0) {
    Text.Add(Separator);
    if (Digits.IsZero()) {
      Text.AddRepeated(u'0', Places);
    } else {
      for (int i = 0; i < Places; ++i) Text.AddAscii(Digits.At(Digits.Exponent + i));
    }
    if (TrimTrailingZeroes) {
      while (Text.Length() > IntegerLength + 1 && Text.Last() == u'0') Text.DropLast();
      if (Text.Length() == IntegerLength + 1) Text.DropLast();
    }
  }
  return TFixedOutcome::Written;
}

// The text of a value that counts as zero; a zero never gets a sign.
QString ZeroText(TNumberSeparators Separators, uint8_t Decimals, const TFloatTextOptions& Options) {
  if (Options.BlankWhenZero) return QString();
  if (Options.TrimTrailingZeroes || Decimals == 0) return QStringLiteral("0");
  TTextBuffer Text;
  Text.Add(u'0');
  Text.Add(Separators.Decimal.unicode());
  Text.AddRepeated(u'0', std::min<int>(Decimals, MaxFixedDecimals));
  return Text.ToString();
}

QString FixedStr(Extended Value, const TPrecision& Precision, TNumberSeparators Separators, uint8_t Decimals,
                 const TFloatTextOptions& Options, bool Grouped) {
  Value = CanonicalValue(Value);
  if (!std::isfinite(Value)) return InfiniteOrNaNText(Value);
  TTextBuffer Body;
  int IntegerLength = 0;
  switch (WriteFixedBody(std::fabs(Value), Precision, Separators.Decimal.unicode(), Decimals,
                         Options.TrimTrailingZeroes, Body, IntegerLength)) {
    case TFixedOutcome::Written: break;
    case TFixedOutcome::Zero: return ZeroText(Separators, Decimals, Options);
    case TFixedOutcome::Scientific:
      // Brackets are not passed on: a scientific negative always shows its minus sign.
      return ExpStr(Value, Precision, Separators, Decimals, Options);
    case TFixedOutcome::Failed: return QString();
  }
  // A negative value that rounds to zero shows no sign: "0.00", never "-0.00".
  bool ShowsADigit = false;
  for (int i = 0; i < Body.Length() && !ShowsADigit; ++i)
    ShowsADigit = Body.Data()[i] > u'0' && Body.Data()[i] <= u'9';
  const bool Negative = Value < 0 && ShowsADigit;
  TTextBuffer Text;
  if (Negative)
    Text.Add(Options.BracketsForNegative ? u'(' : u'-');
  else if (Options.ShowPlusSign)
    Text.Add(u'+');
  if (Grouped) {
    const qsizetype Written = GroupInto(Body.Data(), IntegerLength, Separators.Thousand.unicode(),
                                        Options.LakhFormatting, Text.Data() + Text.Length());
    Text.SetLength(Text.Length() + static_cast<int>(Written));
  } else {
    for (int i = 0; i < IntegerLength; ++i) Text.Add(Body.Data()[i]);
  }
  for (int i = IntegerLength; i < Body.Length(); ++i) Text.Add(Body.Data()[i]);
  if (Negative && Options.BracketsForNegative) Text.Add(u')');
  return Text.ToString();
}

// Prepends '0' characters to Text until the part before the decimal separator holds Width.
void PadIntegerPart(QString& Text, QChar DecimalSeparator, int Width) {
  qsizetype IntegerLength = Text.indexOf(DecimalSeparator);
  if (IntegerLength < 0) IntegerLength = Text.size();
  if (IntegerLength < Width) Text.prepend(QString(Width - IntegerLength, u'0'));
}

// The integer part of the common logarithm of a unit factor, the width its sub-unit text
// needs less one. A factor below the double zero threshold raises the math error.
int FactorExponent(double Factor) {
  const double Log = std::trunc(SafeLog10(Factor, DblZeroThreshold));
  if (std::isnan(Log)) return 0;
  return static_cast<int>(std::clamp(Log, -400.0, 400.0));
}

}  // namespace

QString ExtendedToFixedStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals,
                           const TFloatTextOptions& Options) {
  return FixedStr(Value, ExtendedPrecision, Separators, Decimals, Options, false);
}

QString ExtendedToFixedStr(Extended Value, uint8_t Decimals, const TFloatTextOptions& Options) {
  return ExtendedToFixedStr(Value, DefaultFormatSettings(), Decimals, Options);
}

QString ExtendedToGroupedStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals,
                             const TFloatTextOptions& Options) {
  return FixedStr(Value, ExtendedPrecision, Separators, Decimals, Options, true);
}

QString ExtendedToExpStr(Extended Value, TNumberSeparators Separators, uint8_t Decimals,
                         const TFloatTextOptions& Options) {
  return ExpStr(Value, ExtendedPrecision, Separators, Decimals, Options);
}

QString ExtendedToExpStr(Extended Value, uint8_t Decimals, const TFloatTextOptions& Options) {
  return ExtendedToExpStr(Value, DefaultFormatSettings(), Decimals, Options);
}

QString DoubleToFixedStr(double Value, TNumberSeparators Separators, uint8_t Decimals,
                         const TFloatTextOptions& Options) {
  return FixedStr(Value, DoublePrecision, Separators, Decimals, Options, false);
}

QString DoubleToFixedStr(double Value, uint8_t Decimals, const TFloatTextOptions& Options) {
  return DoubleToFixedStr(Value, DefaultFormatSettings(), Decimals, Options);
}

QString DoubleToGroupedStr(double Value, TNumberSeparators Separators, uint8_t Decimals,
                           const TFloatTextOptions& Options) {
  return FixedStr(Value, DoublePrecision, Separators, Decimals, Options, true);
}

QString DoubleToExpStr(double Value, TNumberSeparators Separators, uint8_t Decimals,
                       const TFloatTextOptions& Options) {
  return ExpStr(Value, DoublePrecision, Separators, Decimals, Options);
}

QString DoubleToPaddedStr(int Width, double Value, TNumberSeparators Separators, uint8_t Decimals,
                          const TFloatTextOptions& Options) {
  if (Width <= 0) return QString();
  if (!std::isfinite(Value)) return InfiniteOrNaNText(Value);
  if (std::fabs(Value) >= DblZeroThreshold) {
    TFloatTextOptions Signed = Options;
    Signed.BlankWhenZero = false;
    QString Text = DoubleToFixedStr(Value, Separators, Decimals, Signed);
    const qsizetype Length = Text.size();
    QString Sign;
    if (!Text.isEmpty() && (Text.front() == u'-' || Text.front() == u'+' || Text.front() == u'(')) {
      Sign = Text.front();
      Text.remove(0, 1);
    }
    if (Width < Length)
      Text.truncate(Width);
    else
      Text.prepend(QString(Width - Length, u'0'));
    return Sign + Text;
  }
  if (Options.BlankWhenZero) return QString(Width, u' ');
  const int Places = std::min<int>(Decimals, MaxFixedDecimals);
  if (!Options.TrimTrailingZeroes && Places > 0)
    return QString(std::max(Width - Places - 1, 0), u'0') + Separators.Decimal + QString(Places, u'0');
  return QString(Width, u'0');
}

QString DoubleToPaddedStr(int Width, double Value, uint8_t Decimals, const TFloatTextOptions& Options) {
  return DoubleToPaddedStr(Width, Value, DefaultFormatSettings(), Decimals, Options);
}

QString GroupDigitStr(const QString& Digits, const TFormatSettings& Settings, bool LakhFormatting) {
  const qsizetype Count = Digits.size();
  if (Count == 0) return QString();
  QString Result(GroupedLength(Count, LakhFormatting), Qt::Uninitialized);
  GroupInto(Digits.constData(), Count, Settings.ThousandSeparator, LakhFormatting, Result.data());
  return Result;
}

QString GroupDigitStr(const QString& Digits, bool LakhFormatting) {
  return GroupDigitStr(Digits, DefaultFormatSettings(), LakhFormatting);
}

void SplitToUnitStrs(double Value, double Factor, TNumberSeparators Separators, uint8_t Decimals,
                     const TFloatTextOptions& Options, QString& WholeStr, QString& SubStr) {
  WholeStr.clear();
  SubStr.clear();
  const int Exponent = FactorExponent(Factor);
  const auto Render = [&](double X, uint8_t Places) {
    return DoubleToFixedStr(X, Separators, Places, {.TrimTrailingZeroes = Options.TrimTrailingZeroes});
  };
  const double Magnitude = std::fabs(Value);
  double Whole = std::trunc(Magnitude);
  SubStr = Render(Factor * (Magnitude - Whole), Decimals);
  if (SubStr == Render(Factor, Decimals)) {
    // The sub-unit rounded up to a whole unit.
    SubStr = Render(0, Decimals);
    Whole += 1;
  }
  WholeStr = Render(Whole, 0);
  if (Options.LeadingZeroes) PadIntegerPart(SubStr, Separators.Decimal, Exponent + 1);
  if (Value < 0) WholeStr.prepend(u'-');
}

void SplitToUnitStrs(double Value, double Factor1, double Factor2, TNumberSeparators Separators,
                     uint8_t Decimals, const TFloatTextOptions& Options, QString& WholeStr, QString& MidStr,
                     QString& SubStr) {
  WholeStr.clear();
  MidStr.clear();
  SubStr.clear();
  const int Exponent1 = FactorExponent(Factor1);
  const int Exponent2 = FactorExponent(Factor2);
  const auto Render = [&](double X, uint8_t Places) {
    return DoubleToFixedStr(X, Separators, Places, {.TrimTrailingZeroes = Options.TrimTrailingZeroes});
  };
  const double Magnitude = std::fabs(Value);
  double Whole = std::trunc(Magnitude);
  const double Mid = Factor1 * (Magnitude - Whole);
  double MidWhole = std::trunc(Mid);
  SubStr = Render(Factor2 * (Mid - MidWhole), Decimals);
  if (SubStr == Render(Factor2, Decimals)) {
    SubStr = Render(0, Decimals);
    MidWhole += 1;
  }
  if (MidWhole < Factor1) {
    MidStr = Render(MidWhole, 0);
  } else {
    MidStr = Render(MidWhole - Factor1, 0);
    Whole += 1;
  }
  if (MidStr == Render(Factor1, 0)) {
    MidStr = Render(0, 0);
    Whole += 1;
  }
  WholeStr = Render(Whole, 0);
  if (Options.LeadingZeroes) {
    PadIntegerPart(MidStr, Separators.Decimal, Exponent1 + 1);
    PadIntegerPart(SubStr, Separators.Decimal, Exponent2 + 1);
  }
  if (Value < 0) WholeStr.prepend(u'-');
}
