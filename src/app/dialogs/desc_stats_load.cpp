#include "desc_stats_load.h"

#include <locale.h>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "format/number_text.h"
#include "foundation/safe_file.h"
#include "tools/desc_stats.h"

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

enum class TFieldRead { Number, Empty, NotANumber, OutOfRange };

TFieldRead ReadField(const char* P, const char* End, const TStatsColumnOptions& Options, Extended& Value) {
  while (P < End && IsBlank(*P)) ++P;
  while (End > P && (IsBlank(End[-1]) || End[-1] == '\r')) --End;
  if (P < End && *P == '"' && End - P >= 2 && End[-1] == '"') {
    ++P;
    --End;
  }
  if (P == End) return TFieldRead::Empty;
  const char Decimal = static_cast<char>(Options.DecimalSeparator.unicode());
  if (ReadPlainDecimal(P, End, Decimal, Value)) return TFieldRead::Number;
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

namespace {

// What reading a run of whole lines came to.
struct TLinesRead {
  int64_t Values = 0;  // how many were written
  bool Cancelled = false;
  // The first line that refused the text, counted from the run's first line (1), or 0.
  int64_t BadLine = 0;
  TFieldRead BadRead = TFieldRead::Number;
  const char* BadField = nullptr;
  const char* BadFieldEnd = nullptr;
};

// Reads the lines of [Line, Finish) into Out, which has room for one value a line, adding the
// bytes passed to the progress.
TLinesRead ReadLines(const char* Line, const char* Finish, bool Header, const TStatsColumnOptions& Options,
                     Extended* Out, TStatsLoadProgress* Progress) {
  TLinesRead Result;
  const char Decimal = static_cast<char>(Options.DecimalSeparator.unicode());
  int64_t Number = 0;
  const char* Reported = Line;
  while (Line < Finish) {
    const char* End = static_cast<const char*>(std::memchr(Line, '\n', static_cast<size_t>(Finish - Line)));
    if (!End) End = Finish;
    ++Number;
    if ((Number & 0xFFFF) == 0 && Progress) {
      Progress->Done += Line - Reported;
      Reported = Line;
      if (Progress->Cancel) {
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
    // A line that is one plain number, maybe between spaces, is the first field whatever the
    // separator would have been: it holds none.
    if (Options.Column == 1) {
      const char* P = Field;
      const char* E = FieldEnd;
      while (P < E && *P == ' ') ++P;
      while (E > P && (E[-1] == ' ' || E[-1] == '\r')) --E;
      if (ReadPlainDecimal(P, E, Decimal, Out[Result.Values])) {
        ++Result.Values;
        continue;
      }
    }
    const char Separator = FieldSeparatorOf(Field, FieldEnd, Options);
    Extended Value = 0;
    const bool Found = FindField(Field, FieldEnd, Separator, Options.Column);
    const TFieldRead Read = Found ? ReadField(Field, FieldEnd, Options, Value) : TFieldRead::Empty;
    if (Read == TFieldRead::Number) {
      Out[Result.Values++] = Value;
      continue;
    }
    if (Read == TFieldRead::Empty) continue;
    Result.BadLine = Number;
    Result.BadRead = Read;
    Result.BadField = Field;
    Result.BadFieldEnd = FieldEnd;
    return Result;
  }
  if (Progress) Progress->Done += std::min(Line, Finish) - Reported;
  return Result;
}

int64_t CountLineEnds(const char* P, const char* Finish) {
  int64_t Count = 0;
  for (; (P = static_cast<const char*>(std::memchr(P, '\n', static_cast<size_t>(Finish - P)))); ++P) ++Count;
  return Count;
}

// Below this a text is read on one thread: starting a second one would cost more than it saves.
constexpr int64_t SplitBytes = int64_t{1} << 20;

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
  if (Progress) {
    Progress->Total = Finish - Line;
    Progress->Done = 0;
  }

  // A long text is read in two halves at once, split after a line end; each half's values go
  // straight to their place in one array with room for a value a line (never a second copy),
  // and the second half moves down over whatever lines of the first held no number.
  const char* Split = Finish;
  if (Finish - Line >= SplitBytes && std::thread::hardware_concurrency() > 1) {
    const char* Middle = Line + (Finish - Line) / 2;
    if (const char* End =
            static_cast<const char*>(std::memchr(Middle, '\n', static_cast<size_t>(Finish - Middle))))
      Split = End + 1;
  }
  const int64_t FirstLines = CountLineEnds(Line, Split) + (Split == Finish ? 1 : 0);
  const int64_t Lines = FirstLines + (Split == Finish ? 0 : CountLineEnds(Split, Finish) + 1);
  Result.Values.reserve(static_cast<size_t>(Lines));
  OfferHugePages(Result.Values);
  Result.Values.resize(static_cast<size_t>(Lines));
  Extended* const Out = Result.Values.data();

  TLinesRead Second;
  std::thread Other;
  if (Split != Finish) {
    try {
      Other =
          std::thread([&] { Second = ReadLines(Split, Finish, false, Options, Out + FirstLines, Progress); });
    } catch (const std::system_error&) {
      Second = ReadLines(Split, Finish, false, Options, Out + FirstLines, Progress);
    }
  }
  const TLinesRead First = ReadLines(Line, Split, Options.SkipHeader, Options, Out, Progress);
  if (Other.joinable()) Other.join();

  // A refusal in the first half comes before any in the second; a cancel wins over both.
  TLinesRead Bad = First;
  int64_t LinesBefore = 0;
  if (First.BadLine == 0 && !First.Cancelled) {
    Bad = Second;
    LinesBefore = FirstLines;
  }
  if (First.Cancelled || Second.Cancelled) {
    std::vector<Extended>().swap(Result.Values);  // the room goes too
    Result.Cancelled = true;
    return Result;
  }
  if (Bad.BadLine != 0) {
    std::vector<Extended>().swap(Result.Values);  // the room goes too
    Result.Error = Bad.BadRead == TFieldRead::OutOfRange
                       ? QStringLiteral("Line %1 is beyond the range of the calculator: %2")
                       : QStringLiteral("Line %1 is not a number: %2");
    Result.Error = Result.Error.arg(LinesBefore + Bad.BadLine).arg(Shown(Bad.BadField, Bad.BadFieldEnd));
    return Result;
  }
  if (First.Values < FirstLines && Second.Values > 0)
    std::memmove(Out + First.Values, Out + FirstLines, static_cast<size_t>(Second.Values) * sizeof(Extended));
  Result.Values.resize(static_cast<size_t>(First.Values + Second.Values));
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
