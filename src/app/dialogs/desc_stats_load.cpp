#include "desc_stats_load.h"

#include <locale.h>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "format/number_text.h"
#include "foundation/safe_file.h"

namespace {

// Powers of ten that the 64-bit significand holds exactly: 10^27 = 5^27 * 2^27, 5^27 < 2^64.
constexpr int ExactPowers = 27;
const std::array<Extended, ExactPowers + 1> PowersOfTen = [] {
  std::array<Extended, ExactPowers + 1> P{};
  P[0] = 1;
  for (int i = 1; i <= ExactPowers; ++i) P[i] = P[i - 1] * 10;
  return P;
}();

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

enum class TFieldRead { Number, Empty, NotANumber, OutOfRange };

// The common case in one step: at most 19 significant digits and a decimal exponent that a
// power of ten holds exactly. The significand and the power are then both exact, so one
// multiplication or division rounds once and gives the correctly rounded value. False for
// anything else, which the general reader takes.
bool ReadPlainNumber(const char* P, const char* End, char Decimal, Extended& Value) {
  bool Negative = false;
  if (P < End && (*P == '-' || *P == '+')) Negative = *P++ == '-';
  uint64_t Significand = 0;
  int Digits = 0;
  int Scale = 0;
  bool AnyDigit = false;
  bool Point = false;
  for (; P < End; ++P) {
    const char C = *P;
    if (C >= '0' && C <= '9') {
      AnyDigit = true;
      if (Significand == 0 && C == '0') {
        if (Point) --Scale;
        continue;
      }
      if (Digits == 19) return false;
      Significand = Significand * 10 + static_cast<uint64_t>(C - '0');
      ++Digits;
      if (Point) --Scale;
    } else if (C == Decimal && !Point) {
      Point = true;
    } else {
      break;
    }
  }
  if (!AnyDigit) return false;
  if (P < End && (*P == 'e' || *P == 'E')) {
    ++P;
    bool NegativeExponent = false;
    if (P < End && (*P == '-' || *P == '+')) NegativeExponent = *P++ == '-';
    if (P == End) return false;
    int Exponent = 0;
    for (; P < End; ++P) {
      if (*P < '0' || *P > '9' || Exponent > 10000) return false;
      Exponent = Exponent * 10 + (*P - '0');
    }
    Scale += NegativeExponent ? -Exponent : Exponent;
  }
  if (P != End) return false;
  Extended Result = 0;
  if (Significand != 0) {
    if (Scale > ExactPowers || Scale < -ExactPowers) return false;
    const Extended Whole = static_cast<Extended>(Significand);
    Result = Scale >= 0 ? Whole * PowersOfTen[Scale] : Whole / PowersOfTen[-Scale];
  }
  Value = Negative ? -Result : Result;
  return true;
}

TFieldRead ReadField(const char* P, const char* End, const TStatsColumnOptions& Options, Extended& Value) {
  while (P < End && IsBlank(*P)) ++P;
  while (End > P && (IsBlank(End[-1]) || End[-1] == '\r')) --End;
  if (P < End && *P == '"' && End - P >= 2 && End[-1] == '"') {
    ++P;
    --End;
  }
  if (P == End) return TFieldRead::Empty;
  const char Decimal = static_cast<char>(Options.DecimalSeparator.unicode());
  if (ReadPlainNumber(P, End, Decimal, Value)) return TFieldRead::Number;
  const char Other = Decimal == '.' ? ',' : '.';
  if (std::memchr(P, Other, static_cast<size_t>(End - P))) return TFieldRead::NotANumber;
  TFormatSettings Settings;
  Settings.DecimalSeparator = Options.DecimalSeparator;
  Settings.ThousandSeparator = QChar(Other);
  switch (ReadExtended(QString::fromUtf8(P, End - P), Settings, Value)) {
    case TNumberReading::Number: return std::isfinite(Value) ? TFieldRead::Number : TFieldRead::NotANumber;
    case TNumberReading::NotANumber: return TFieldRead::NotANumber;
    case TNumberReading::OutOfRange: return TFieldRead::OutOfRange;
  }
  return TFieldRead::NotANumber;
}

// The field separator of a line: a tab, else a semicolon, else a comma that is not the decimal
// separator; 0 for blanks.
char FieldSeparatorOf(const char* P, const char* End, const TStatsColumnOptions& Options) {
  const size_t Size = static_cast<size_t>(End - P);
  if (std::memchr(P, '\t', Size)) return '\t';
  if (std::memchr(P, ';', Size)) return ';';
  if (Options.DecimalSeparator != u',' && std::memchr(P, ',', Size)) return ',';
  return 0;
}

// The chosen field of a line; false when the line has fewer fields.
bool FindField(const char*& P, const char*& End, char Separator, int Column) {
  if (Separator != 0) {
    for (int i = 1; i < Column; ++i) {
      const char* Next = static_cast<const char*>(std::memchr(P, Separator, static_cast<size_t>(End - P)));
      if (!Next) return false;
      P = Next + 1;
    }
    if (const char* Stop = static_cast<const char*>(std::memchr(P, Separator, static_cast<size_t>(End - P))))
      End = Stop;
    return true;
  }
  for (int i = 1;; ++i) {
    while (P < End && IsBlank(*P)) ++P;
    if (P == End) return false;
    const char* Stop = P;
    while (Stop < End && !IsBlank(*Stop)) ++Stop;
    if (i == Column) {
      End = Stop;
      return true;
    }
    P = Stop;
  }
}

QString Shown(const char* P, const char* End) {
  QString Text = QString::fromUtf8(P, std::min<qsizetype>(End - P, 80)).trimmed();
  for (QChar& C : Text)
    if (C.unicode() < 32) C = u'?';
  return Text;
}

// A C-locale scope for this thread, so that printf and strtold read and write "." whatever
// the program's locale.
class TCLocale {
 public:
  TCLocale() : FLocale(newlocale(LC_ALL_MASK, "C", nullptr)), FOld(uselocale(FLocale)) {}
  ~TCLocale() {
    uselocale(FOld);
    freelocale(FLocale);
  }
  TCLocale(const TCLocale&) = delete;
  TCLocale& operator=(const TCLocale&) = delete;

 private:
  locale_t FLocale;
  locale_t FOld;
};

}  // namespace

TStatsColumn ReadStatsColumn(const QByteArray& Raw, const TStatsColumnOptions& Options,
                             TStatsLoadProgress* Progress) {
  TStatsColumn Result;
  QByteArray Converted;
  const bool Bom = Raw.startsWith("\xFF\xFE") || Raw.startsWith("\xFE\xFF") ||
                   Raw.startsWith(QByteArray("\x00\x00\xFE\xFF", 4));
  if (Bom) Converted = DecodeText(Raw).Text.toUtf8();
  const QByteArray& Bytes = Bom ? Converted : Raw;
  const char* const Begin = Bytes.constData();
  const char* const Finish = Begin + Bytes.size();
  const char* Line = Begin;
  if (Bytes.startsWith("\xEF\xBB\xBF")) Line += 3;

  // One value for every line end: room for all of them at once, never a second copy.
  int64_t Lines = 1;
  for (const char* P = Line;
       (P = static_cast<const char*>(std::memchr(P, '\n', static_cast<size_t>(Finish - P)))); ++P)
    ++Lines;
  Result.Values.reserve(static_cast<size_t>(Lines));
  if (Progress) Progress->Total = Finish - Line;

  int64_t Number = 0;
  bool Header = Options.SkipHeader;
  while (Line < Finish) {
    const char* End = static_cast<const char*>(std::memchr(Line, '\n', static_cast<size_t>(Finish - Line)));
    if (!End) End = Finish;
    ++Number;
    if ((Number & 0xFFFF) == 0 && Progress) {
      Progress->Done = Line - Begin;
      if (Progress->Cancel) {
        Result.Values = {};
        Result.Cancelled = true;
        return Result;
      }
    }
    const char* Field = Line;
    const char* FieldEnd = End;
    Line = End + 1;
    if (Header) {
      Header = false;
      continue;
    }
    const char Separator = FieldSeparatorOf(Field, FieldEnd, Options);
    Extended Value = 0;
    const bool Found = FindField(Field, FieldEnd, Separator, Options.Column);
    const TFieldRead Read = Found ? ReadField(Field, FieldEnd, Options, Value) : TFieldRead::Empty;
    if (Read == TFieldRead::Number) {
      Result.Values.push_back(Value);
      continue;
    }
    if (Read == TFieldRead::Empty) continue;
    Result.Values = {};
    Result.Error = Read == TFieldRead::OutOfRange
                       ? QStringLiteral("Line %1 is beyond the range of the calculator: %2")
                       : QStringLiteral("Line %1 is not a number: %2");
    Result.Error = Result.Error.arg(Number).arg(Shown(Field, FieldEnd));
    return Result;
  }
  if (Progress) Progress->Done = Progress->Total.load();
  if (Result.Values.empty()) Result.Error = QStringLiteral("There are no numbers in that column.");
  return Result;
}

TStatsColumn LoadStatsColumnFile(const QString& FileName, const TStatsColumnOptions& Options,
                                 TStatsLoadProgress* Progress) {
  const TFileContents File = ReadFileSafely(FileName, StatsFileMaxBytes);
  if (File.Outcome != TReadOutcome::Read) {
    TStatsColumn Result;
    Result.Error =
        File.Outcome == TReadOutcome::Missing ? QStringLiteral("The file is not there.") : File.Error;
    return Result;
  }
  return ReadStatsColumn(File.Data, Options, Progress);
}

QString FullPrecisionText(Extended Value, QChar Decimal) {
  if (!std::isfinite(Value)) return QString();
  const TCLocale C;
  std::array<char, 64> Text{};
  for (int Digits = 1; Digits <= 21; ++Digits) {
    std::snprintf(Text.data(), Text.size(), "%.*Lg", Digits, Value);
    if (std::strtold(Text.data(), nullptr) == Value) break;
  }
  QString Result = QString::fromLatin1(Text.data());
  // %g leaves the exponent form from 1E-5 down and from the digits' own length up; below 1E15
  // a whole number reads better written out.
  if (Result.contains(u'e') && std::fabs(Value) >= 1 && std::fabs(Value) < 1E15L &&
      Value == std::trunc(Value)) {
    std::snprintf(Text.data(), Text.size(), "%.0Lf", Value);
    Result = QString::fromLatin1(Text.data());
  }
  Result.replace(u'e', u'E');
  Result.replace(u'.', Decimal);
  return Result;
}
