#include "number_text.h"

#include <locale.h>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "float_to_text.h"

namespace {

// Blanks are the space and the control characters.
bool IsBlank(QChar C) { return C.unicode() <= u' '; }
bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

QStringView Trimmed(QStringView Text) {
  qsizetype Begin = 0;
  qsizetype End = Text.size();
  while (Begin < End && IsBlank(Text[Begin])) ++Begin;
  while (End > Begin && IsBlank(Text[End - 1])) --End;
  return Text.sliced(Begin, End - Begin);
}

QString Trim(const QString& Text) {
  const QStringView View = Trimmed(Text);
  return View.size() == Text.size() ? Text : View.toString();
}

// The C library's conversions read "." as the decimal point only in the C locale, and a Qt
// application switches the process to the user's locale; this one never changes.
locale_t CLocale() {
  static const locale_t Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return Locale;
}

template <typename Float>
Float ConvertAscii(const char* Text, char** End);

template <>
Extended ConvertAscii<Extended>(const char* Text, char** End) {
  return strtold_l(Text, End, CLocale());
}

template <>
double ConvertAscii<double>(const char* Text, char** End) {
  return strtod_l(Text, End, CLocale());
}

// Reads a number typed with percent signs, thousand separators, brackets or minus signs for
// negatives, and dangling exponent marks, separators and signs at its end. The text left is
// checked character by character and only then handed to the C library as plain ASCII.
// Most numbers people type have few digits. When the digits fit the type's significand and the
// power of ten is exact too, one correctly rounded multiplication or division gives the
// correctly rounded value, the same as the C library's conversion, at a fraction of its cost.
template <typename Float>
struct TExactDecimal;
template <>
struct TExactDecimal<long double> {
  static constexpr uint64_t MaxMantissa = ~uint64_t{0};
  static constexpr int MaxPower = 27;  // 5^27 still fits 64 bits
};
template <>
struct TExactDecimal<double> {
  static constexpr uint64_t MaxMantissa = (uint64_t{1} << 53) - 1;
  static constexpr int MaxPower = 22;
};

// Adds one digit to the mantissa of a short decimal; false when it would leave the exact range.
template <typename Float>
bool AddMantissaDigit(uint64_t& Mantissa, unsigned Digit) {
  // Up to this bound any digit fits; only above it does the digit itself matter.
  constexpr uint64_t AnyDigitFits = (TExactDecimal<Float>::MaxMantissa - 9) / 10;
  if (Mantissa > AnyDigitFits && Mantissa > (TExactDecimal<Float>::MaxMantissa - Digit) / 10) return false;
  Mantissa = Mantissa * 10 + Digit;
  return true;
}

// Mantissa × 10^Power by one correctly rounded operation; false when the power is not exact.
template <typename Float>
bool ScaleShortDecimal(uint64_t Mantissa, int Power, Float& Value) {
  using Limits = TExactDecimal<Float>;
  if (Power < -Limits::MaxPower || Power > Limits::MaxPower) return false;
  // Exact: 10^27 < 2^64 * 2^27; the table holds the products the loop of multiplications gives.
  static constexpr auto Scales = [] {
    std::array<Float, Limits::MaxPower + 1> Powers{};
    Float Scale = 1;
    for (Float& P : Powers) {
      P = Scale;
      Scale *= 10;
    }
    return Powers;
  }();
  const Float Scale = Scales[static_cast<size_t>(Power < 0 ? -Power : Power)];
  const Float M = static_cast<Float>(Mantissa);
  Value = Power < 0 ? M / Scale : M * Scale;
  return true;
}

// A plain number in [P, End): a sign, digits with at most one Decimal among them, and an
// exponent (e or E), nothing else. False for anything else and for a number that the
// short-decimal conversion cannot take exactly, which the full reader then has to.
template <typename Float>
bool ReadShortDecimal(const char* P, const char* End, char Decimal, Float& Value) {
  bool Negative = false;
  if (P < End && (*P == '+' || *P == '-')) Negative = *P++ == '-';
  uint64_t Mantissa = 0;
  int Power = 0;
  bool AnyDigit = false;
  bool Fraction = false;
  for (; P < End; ++P) {
    const char C = *P;
    if (C >= '0' && C <= '9') {
      if (!AddMantissaDigit<Float>(Mantissa, static_cast<unsigned>(C - '0'))) return false;
      AnyDigit = true;
      if (Fraction) --Power;
    } else if (C == Decimal && !Fraction) {
      Fraction = true;
    } else {
      break;
    }
  }
  if (!AnyDigit) return false;
  if (P < End && (*P == 'e' || *P == 'E')) {
    ++P;
    bool NegativeExponent = false;
    if (P < End && (*P == '+' || *P == '-')) NegativeExponent = *P++ == '-';
    if (P == End) return false;
    int Exponent = 0;
    for (; P < End; ++P) {
      if (*P < '0' || *P > '9' || Exponent > 1000) return false;
      Exponent = Exponent * 10 + (*P - '0');
    }
    Power += NegativeExponent ? -Exponent : Exponent;
  }
  if (P != End || !ScaleShortDecimal(Mantissa, Power, Value)) return false;
  if (Negative) Value = -Value;
  return true;
}

// The number typed most often: digits with at most one decimal separator and nothing else.
// With separators that none of the other steps of the reader touch, every step but the last
// leaves such a text as it is (a separator at its end is dropped, which adds no digit), so
// the short-decimal conversion of its digits is the reader's result. False leaves the text to
// the full reader.
template <typename Float>
bool PlainShortDecimal(const QString& Text, char16_t DecimalSeparator, char16_t ThousandSeparator,
                       Float& Value) {
  if ((DecimalSeparator != u'.' && DecimalSeparator != u',') || ThousandSeparator == DecimalSeparator ||
      IsDigit(ThousandSeparator))
    return false;
  uint64_t Mantissa = 0;
  int Power = 0;
  int Digits = 0;
  bool Fraction = false;
  for (const QChar C : Text) {
    const char16_t U = C.unicode();
    if (U == DecimalSeparator && !Fraction) {
      Fraction = true;
      continue;
    }
    if (!IsDigit(U) || !AddMantissaDigit<Float>(Mantissa, static_cast<unsigned>(U - u'0'))) return false;
    ++Digits;
    if (Fraction) --Power;
  }
  return Digits > 0 && ScaleShortDecimal(Mantissa, Power, Value);
}

template <typename Float>
TNumberReading ReadFloat(const QString& Text, const TFormatSettings& Settings, Float& Value) {
  constexpr TNumberReading Fail = TNumberReading::NotANumber;
  Value = 0;
  const char16_t ThousandSeparator = Settings.ThousandSeparator.unicode();
  const char16_t DecimalSeparator = Settings.DecimalSeparator.unicode();
  if (PlainShortDecimal(Text, DecimalSeparator, ThousandSeparator, Value)) return TNumberReading::Number;

  // Percent signs and thousand separators go first; brackets anywhere mark a negative. Taking
  // them out in one pass gives the same text as removing them in turn and trimming in between.
  bool Negative = false;
  QVarLengthArray<char16_t, 128> Chars;
  Chars.reserve(Text.size());
  for (QChar C : Text) {
    if (C == u'%' || C == ThousandSeparator) continue;
    if (C == u'(' || C == u')')
      Negative = true;
    else
      Chars.append(C.unicode());
  }
  // Then leading and trailing minus signs mark it.
  QStringView T = Trimmed(QStringView(Chars.constData(), Chars.size()));
  while (!T.isEmpty() && T.front() == u'-') {
    T = T.sliced(1);
    Negative = true;
  }
  while (!T.isEmpty() && T.back() == u'-') {
    T.chop(1);
    Negative = true;
  }
  T = Trimmed(T);
  if (T.isEmpty()) return Fail;

  while (!T.isEmpty()) {
    const char16_t C = T.back().unicode();
    if (C != u'e' && C != u'E' && C != DecimalSeparator && C != u'-' && C != u'+') break;
    T = Trimmed(T.chopped(1));
  }
  if (T.isEmpty()) return Fail;

  // Sign, digits with at most one decimal separator, and an optional exponent with digits.
  QVarLengthArray<char, 128> Ascii;
  Ascii.reserve(T.size() + 1);
  qsizetype i = 0;
  const qsizetype Size = T.size();
  const auto At = [&](qsizetype Index) { return T[Index].unicode(); };
  while (i < Size && At(i) == u' ') ++i;
  if (i < Size && (At(i) == u'+' || At(i) == u'-')) Ascii.append(static_cast<char>(At(i++)));
  int MantissaDigits = 0;
  bool SeparatorSeen = false;
  for (; i < Size; ++i) {
    const char16_t C = At(i);
    if (IsDigit(C)) {
      Ascii.append(static_cast<char>(C));
      ++MantissaDigits;
    } else if (C == DecimalSeparator && !SeparatorSeen) {
      Ascii.append('.');
      SeparatorSeen = true;
    } else {
      break;
    }
  }
  if (MantissaDigits == 0) return Fail;
  if (i < Size && (At(i) == u'e' || At(i) == u'E')) {
    Ascii.append('e');
    ++i;
    if (i < Size && (At(i) == u'+' || At(i) == u'-')) Ascii.append(static_cast<char>(At(i++)));
    int ExponentDigits = 0;
    for (; i < Size && IsDigit(At(i)); ++i, ++ExponentDigits) Ascii.append(static_cast<char>(At(i)));
    if (ExponentDigits == 0) return Fail;
  }
  while (i < Size && At(i) == u' ') ++i;
  if (i != Size) return Fail;
  Ascii.append('\0');

  Float Number = 0;
  if (!ReadShortDecimal(Ascii.constData(), Ascii.constData() + Ascii.size() - 1, '.', Number)) {
    char* End = nullptr;
    Number = ConvertAscii<Float>(Ascii.constData(), &End);
    if (End != Ascii.constData() + Ascii.size() - 1) return Fail;
  }
  Value = Negative ? -Number : Number;
  // Beyond the range the reading is an infinity of the number's sign; results that underflow
  // to a subnormal or to zero are kept.
  if (std::isinf(Number) || std::isnan(Number)) return TNumberReading::OutOfRange;
  return TNumberReading::Number;
}

template <typename Float>
bool TryParseFloat(const QString& Text, const TFormatSettings& Settings, Float& Value) {
  if (ReadFloat(Text, Settings, Value) == TNumberReading::Number) return true;
  Value = 0;
  return false;
}

// The integer scan shared by the decimal and hexadecimal readers: a sign, then "$", "x", "X",
// "0x" or "0X" for hexadecimal digits, else decimal ones. The scan stops at the first other
// character or before a digit that would leave the 64-bit range, keeping what it read.
struct TIntegerScan {
  int64_t Value = 0;
  bool WellFormed = false;
};

int HexDigitValue(char16_t C) {
  if (C >= u'0' && C <= u'9') return C - u'0';
  if (C >= u'A' && C <= u'F') return C - u'A' + 10;
  if (C >= u'a' && C <= u'f') return C - u'a' + 10;
  return -1;
}

TIntegerScan ScanInteger(QStringView Text) {
  const qsizetype Size = Text.size();
  qsizetype i = 0;
  while (i < Size && Text[i] == u' ') ++i;
  bool Negative = false;
  if (i < Size && (Text[i] == u'-' || Text[i] == u'+')) Negative = Text[i++] == u'-';
  bool Hex = false;
  if (i < Size && (Text[i] == u'$' || Text[i] == u'x' || Text[i] == u'X')) {
    Hex = true;
    ++i;
  } else if (i + 1 < Size && Text[i] == u'0' && (Text[i + 1] == u'x' || Text[i + 1] == u'X')) {
    Hex = true;
    i += 2;
  }
  // Hexadecimal digits fill the whole 64-bit pattern; decimal ones stay within the signed range.
  const uint64_t Limit = Hex        ? std::numeric_limits<uint64_t>::max()
                         : Negative ? uint64_t{1} << 63
                                    : (uint64_t{1} << 63) - 1;
  const unsigned Base = Hex ? 16 : 10;
  uint64_t Magnitude = 0;
  int Digits = 0;
  for (; i < Size; ++i) {
    const int Digit =
        Hex ? HexDigitValue(Text[i].unicode()) : (IsDigit(Text[i].unicode()) ? Text[i].unicode() - u'0' : -1);
    if (Digit < 0 || Magnitude > (Limit - static_cast<unsigned>(Digit)) / Base) break;
    Magnitude = Magnitude * Base + static_cast<unsigned>(Digit);
    ++Digits;
  }
  TIntegerScan Scan;
  Scan.Value = static_cast<int64_t>(Negative ? 0 - Magnitude : Magnitude);
  Scan.WellFormed = i == Size && Digits > 0;
  return Scan;
}

QString DecimalDigits(uint64_t Magnitude) { return QString::number(Magnitude); }

QString SignedText(bool Negative, bool Plus, const QString& Digits) {
  if (Negative) return QChar(u'-') + Digits;
  if (Plus) return QChar(u'+') + Digits;
  return Digits;
}

uint64_t MagnitudeOf(int64_t Value) {
  return Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
}

}  // namespace

bool ReadPlainDecimal(const char* P, const char* End, char Decimal, Extended& Value) {
  return ReadShortDecimal(P, End, Decimal, Value);
}

QString RemoveChar(const QString& Text, QChar Ch) {
  if (!Text.contains(Ch)) return Text;
  QString Result = Text;
  Result.remove(Ch);
  return Result;
}

QString StripThousandSeparators(const QString& Text, const TFormatSettings& Settings) {
  return Trim(RemoveChar(Text, Settings.ThousandSeparator));
}

QString StripThousandSeparators(const QString& Text) {
  return StripThousandSeparators(Text, DefaultFormatSettings());
}

QString StripNegativeMarks(const QString& Text, bool& Negative) {
  Negative = false;
  QString T = Trim(Text);
  if (T.contains(u'(')) {
    T.remove(u'(');
    Negative = true;
  }
  if (T.contains(u')')) {
    T.remove(u')');
    Negative = true;
  }
  QStringView View = Trimmed(T);
  while (View.startsWith(u'-')) {
    View = View.sliced(1);
    Negative = true;
  }
  while (View.endsWith(u'-')) {
    View.chop(1);
    Negative = true;
  }
  return Trimmed(View).toString();
}

QString InsertThousandSeparators(const QString& Text, const TFormatSettings& Settings, bool LakhFormatting) {
  return InsertThousandSeparators(Text, TNumberSeparators::Of(Settings), LakhFormatting);
}

// The text loses its separators and the blanks around it, and the part before the decimal
// separator gets them back: written from the decimal separator backwards, a separator before
// every fourth digit in a row (every third after the first group in lakh style); anything but
// a digit starts the count again.
QString InsertThousandSeparators(const QString& Text, TNumberSeparators Separators, bool LakhFormatting) {
  const char16_t Thousand = Separators.Thousand.unicode();
  QVarLengthArray<char16_t, 64> Chars;
  Chars.reserve(Text.size());
  for (const QChar C : Text)
    if (C.unicode() != Thousand) Chars.append(C.unicode());
  const QStringView T = Trimmed(QStringView(Chars.constData(), Chars.size()));
  if (T.isEmpty()) return QString();
  qsizetype Point = T.indexOf(Separators.Decimal);
  if (Point < 0) Point = T.size();
  QVarLengthArray<char16_t, 128> Grouped(2 * Point);
  qsizetype Start = Grouped.size();
  int Count = 0;
  int Group = 3;
  for (qsizetype i = Point - 1; i >= 0; --i) {
    const char16_t C = T[i].unicode();
    if (IsDigit(C))
      ++Count;
    else
      Count = 0;
    if (Count > Group) {
      Grouped[--Start] = Thousand;
      Count = 1;
      if (LakhFormatting) Group = 2;
    }
    Grouped[--Start] = C;
  }
  const qsizetype IntegerLength = Grouped.size() - Start;
  QString Result(IntegerLength + T.size() - Point, Qt::Uninitialized);
  std::copy(Grouped.constData() + Start, Grouped.constData() + Grouped.size(), Result.data());
  std::copy(T.utf16() + Point, T.utf16() + T.size(), Result.data() + IntegerLength);
  return Result;
}

QString InsertThousandSeparators(const QString& Text, bool LakhFormatting) {
  return InsertThousandSeparators(Text, DefaultFormatSettings(), LakhFormatting);
}

TNumberReading ReadExtended(const QString& Text, const TFormatSettings& Settings, Extended& Value) {
  return ReadFloat(Text, Settings, Value);
}

bool TryParseExtended(const QString& Text, const TFormatSettings& Settings, Extended& Value) {
  return TryParseFloat(Text, Settings, Value);
}

bool TryParseExtended(const QString& Text, Extended& Value) {
  return TryParseExtended(Text, DefaultFormatSettings(), Value);
}

Extended ParseExtended(const QString& Text, const TFormatSettings& Settings) {
  Extended Value;
  return TryParseExtended(Text, Settings, Value) ? Value : 0;
}

Extended ParseExtended(const QString& Text) { return ParseExtended(Text, DefaultFormatSettings()); }

Extended ParseExtendedDef(const QString& Text, Extended Default) {
  Extended Value;
  return TryParseExtended(Text, DefaultFormatSettings(), Value) ? Value : Default;
}

bool TryParseDouble(const QString& Text, const TFormatSettings& Settings, double& Value) {
  return TryParseFloat(Text, Settings, Value);
}

bool TryParseDouble(const QString& Text, double& Value) {
  return TryParseDouble(Text, DefaultFormatSettings(), Value);
}

double ParseDouble(const QString& Text, const TFormatSettings& Settings) {
  double Value;
  return TryParseDouble(Text, Settings, Value) ? Value : 0;
}

double ParseDouble(const QString& Text) { return ParseDouble(Text, DefaultFormatSettings()); }

bool TryParseInt(const QString& Text, const TFormatSettings& Settings, int32_t& Value) {
  Value = 0;
  const QString T = StripThousandSeparators(Text, Settings);
  if (T.isEmpty()) return false;
  const TIntegerScan Scan = ScanInteger(T);
  if (Scan.Value > std::numeric_limits<int32_t>::max()) {
    Value = std::numeric_limits<int32_t>::max();
    return false;
  }
  if (Scan.Value < std::numeric_limits<int32_t>::min()) {
    Value = std::numeric_limits<int32_t>::min();
    return false;
  }
  Value = static_cast<int32_t>(Scan.Value);
  return Scan.WellFormed;
}

bool TryParseInt(const QString& Text, int32_t& Value) {
  return TryParseInt(Text, DefaultFormatSettings(), Value);
}

int32_t ParseInt(const QString& Text, const TFormatSettings& Settings) {
  int32_t Value;
  TryParseInt(Text, Settings, Value);
  return Value;
}

int32_t ParseInt(const QString& Text) { return ParseInt(Text, DefaultFormatSettings()); }

bool TryParseInt64(const QString& Text, const TFormatSettings& Settings, int64_t& Value) {
  Value = 0;
  const QString T = StripThousandSeparators(Text, Settings);
  if (T.isEmpty()) return false;
  const TIntegerScan Scan = ScanInteger(T);
  Value = Scan.Value;
  return Scan.WellFormed;
}

bool TryParseInt64(const QString& Text, int64_t& Value) {
  return TryParseInt64(Text, DefaultFormatSettings(), Value);
}

int64_t ParseInt64(const QString& Text, const TFormatSettings& Settings) {
  int64_t Value;
  TryParseInt64(Text, Settings, Value);
  return Value;
}

int64_t ParseInt64(const QString& Text) { return ParseInt64(Text, DefaultFormatSettings()); }

bool TryParseHex(const QString& Text, const TFormatSettings& Settings, uint32_t& Value) {
  Value = 0;
  QString T = StripThousandSeparators(Text, Settings);
  if (T.isEmpty()) return false;
  // Only a lower-case "0x" is taken off here; "0X" is left for the scan, which then stops.
  if (T.size() >= 2 && T[0] == u'0' && T[1] == u'x') T.remove(0, 2);
  if (!T.isEmpty() && T[0] != u'$') T.prepend(u'$');
  const TIntegerScan Scan = ScanInteger(T);
  if (Scan.Value > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
    Value = std::numeric_limits<uint32_t>::max();
    return false;
  }
  if (Scan.Value < 0) return false;
  Value = static_cast<uint32_t>(Scan.Value);
  return Scan.WellFormed;
}

bool TryParseHex(const QString& Text, uint32_t& Value) {
  return TryParseHex(Text, DefaultFormatSettings(), Value);
}

uint32_t ParseHex(const QString& Text, const TFormatSettings& Settings) {
  uint32_t Value;
  TryParseHex(Text, Settings, Value);
  return Value;
}

uint32_t ParseHex(const QString& Text) { return ParseHex(Text, DefaultFormatSettings()); }

QString IntToFormattedStr(int32_t Value, const TFormatSettings& Settings, bool BlankWhenZero,
                          bool ShowPlusSign) {
  return Int64ToFormattedStr(Value, Settings, BlankWhenZero, ShowPlusSign);
}

QString IntToFormattedStr(int32_t Value, bool BlankWhenZero, bool ShowPlusSign) {
  return IntToFormattedStr(Value, DefaultFormatSettings(), BlankWhenZero, ShowPlusSign);
}

QString Int64ToFormattedStr(int64_t Value, const TFormatSettings&, bool BlankWhenZero, bool ShowPlusSign) {
  if (BlankWhenZero && Value == 0) return QString();
  return SignedText(Value < 0, ShowPlusSign && Value > 0, DecimalDigits(MagnitudeOf(Value)));
}

QString Int64ToFormattedStr(int64_t Value, bool BlankWhenZero, bool ShowPlusSign) {
  return Int64ToFormattedStr(Value, DefaultFormatSettings(), BlankWhenZero, ShowPlusSign);
}

QString IntToGroupedStr(int32_t Value, const TFormatSettings& Settings, bool BlankWhenZero,
                        bool LakhFormatting, bool ShowPlusSign) {
  return Int64ToGroupedStr(Value, Settings, BlankWhenZero, LakhFormatting, ShowPlusSign);
}

QString Int64ToGroupedStr(int64_t Value, const TFormatSettings& Settings, bool BlankWhenZero,
                          bool LakhFormatting, bool ShowPlusSign) {
  if (BlankWhenZero && Value == 0) return QString();
  return SignedText(Value < 0, ShowPlusSign && Value > 0,
                    GroupDigitStr(DecimalDigits(MagnitudeOf(Value)), Settings, LakhFormatting));
}

QString IntToZeroPaddedStr(int32_t Value, int Width, bool ShowPlusSign) {
  QString Text = IntToFormattedStr(Value, DefaultFormatSettings(), false, ShowPlusSign);
  const qsizetype Length = Text.size();
  QString Sign;
  if (Text.startsWith(u'-') || Text.startsWith(u'+')) {
    Sign = Text.front();
    Text.remove(0, 1);
  }
  if (Width < Length)
    Text.truncate(std::max(Width, 0));
  else
    Text.prepend(QString(Width - Length, u'0'));
  return Sign + Text;
}

QString IntToHexStr(int32_t Value, const TFormatSettings&, bool BlankWhenZero) {
  if (BlankWhenZero && Value == 0) return QString();
  return QString::number(static_cast<uint32_t>(Value), 16).toUpper();
}

QString IntToHexStr(int32_t Value, bool BlankWhenZero) {
  return IntToHexStr(Value, DefaultFormatSettings(), BlankWhenZero);
}

QString IntToZeroPaddedHexStr(int32_t Value, int Width, const TFormatSettings& Settings, bool BlankWhenZero) {
  if (BlankWhenZero && Value == 0) return QString(std::max(Width, 0), u' ');
  QString Text = IntToHexStr(Value, Settings, false);
  if (Width < Text.size())
    Text.truncate(std::max(Width, 0));
  else
    Text.prepend(QString(Width - Text.size(), u'0'));
  return Text;
}

QString IntToZeroPaddedHexStr(int32_t Value, int Width, bool BlankWhenZero) {
  return IntToZeroPaddedHexStr(Value, Width, DefaultFormatSettings(), BlankWhenZero);
}

QString ScrambleStr(const QString& Text, const QString& Key) {
  if (Key.isEmpty()) return Text;
  QString Result(Text.size(), Qt::Uninitialized);
  qsizetype k = 0;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    Result[i] = QChar(static_cast<char16_t>((Text[i].unicode() ^ Key[k].unicode()) & 0xFF));
    if (++k == Key.size()) k = 0;
  }
  return Result;
}

QString LeftStr(const QString& Text, qsizetype N) {
  return N <= 0 ? QString() : Text.first(std::min(N, Text.size()));
}

QString RightStr(const QString& Text, qsizetype N) {
  return N <= 0 ? QString() : Text.last(std::min(N, Text.size()));
}

QString StrAfter(const QString& Text, qsizetype N) {
  if (N <= 0) return Text;
  return N >= Text.size() ? QString() : Text.sliced(N);
}

bool CharInStr(QChar Ch, const QString& Text) { return Text.contains(Ch); }
