#include "cli_tools.h"

#include <sys/stat.h>
#include <QFile>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "calendar/between.h"
#include "calendar/calendar_globals.h"
#include "calendar/convert.h"
#include "calendar/date_formatter.h"
#include "calendar/ymd.h"
#include "cli_input.h"
#include "cli_report.h"
#include "format/float_to_text.h"
#include "format/formatter_component.h"
#include "format/number_text.h"
#include "foundation/errors.h"
#include "math/float_faults.h"
#include "math/math_tools.h"
#include "tools/desc_stats.h"
#include "tools/dms_angle.h"
#include "tools/fraction.h"
#include "tools/hex_tool.h"

namespace {

// Input that cannot be read: exit status 1 with the message.
struct ReadError {
  QString Message;
};
// A usage error: exit status 2.
struct UsageError {
  QString Message;
};

// The display formatter of the desktop program, with the command line's options, and the
// format record that the parsers read.
class ToolContext {
 public:
  explicit ToolContext(const CliOptions& Options) : Options(Options), Formatter(nullptr, MakeDateSection()) {
    TQorFloatSection& Float = Formatter.FloatSettings();
    Float.SetDecimalPlaces(static_cast<uint8_t>(Options.DecimalPlaces));
    Float.SetShowThousands(Options.ThousandsMode != CliOptions::Thousands::None);
    Float.SetLakhFormatting(Options.ThousandsMode == CliOptions::Thousands::Lakh);
    Float.SetTrimTrailingZeroes(Options.TrimTrailingZeroes);
    Float.SetSciRange(Options.SciRange);
    Formatter.IntegerSettings().SetShowThousands(Options.ThousandsMode != CliOptions::Thousands::None);
    Formatter.IntegerSettings().SetLakhFormatting(Options.ThousandsMode == CliOptions::Thousands::Lakh);
  }

  const TQorFloatFormatter* Float() { return Options.Plain ? nullptr : &Formatter.GetFloatFormatter(); }
  const TQorIntegerFormatter* Integer() { return Options.Plain ? nullptr : &Formatter.GetIntegerFormatter(); }
  QString Show(Extended Value) {
    if (Options.Raw) return QString::fromLatin1(RawNumberText(Value));
    return Options.Plain ? ExtendedToFixedStr(Value, static_cast<uint8_t>(Options.DecimalPlaces))
                         : Formatter.ExtendedToStr(Value);
  }
  const TFormatSettings& Settings() const { return DefaultFormatSettings(); }

  const CliOptions& Options;
  TQorFormatter Formatter;
};

void NeedArguments(const QString& Command, const QStringList& Arguments, int Count, const char* Usage) {
  if (Arguments.size() != Count)
    throw UsageError{QStringLiteral("usage: abacon-cli %1 %2").arg(Command, Usage)};
}

Extended ReadNumber(const QString& Text, const ToolContext& Context) {
  Extended Value = 0;
  switch (ReadStrictNumber(Text, Context.Settings(), Value)) {
    case NumberRead::Ok: return Value;
    case NumberRead::OutOfRange: throw ReadError{QStringLiteral("beyond the 80-bit range: %1").arg(Text)};
    case NumberRead::NotFinite: throw ReadError{QStringLiteral("not a finite number: %1").arg(Text)};
    case NumberRead::NotANumber: break;
  }
  throw ReadError{QStringLiteral("not a number: %1").arg(Text)};
}

// The fraction's parts are 64-bit: a signed numerator, an unsigned denominator.
__extension__ typedef unsigned __int128 FractionWide;

void Fraction(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("fraction"), Arguments, 1, "TEXT");
  const QString& Text = Arguments[0];
  TQorFraction F;
  if (const std::optional<FractionParts> Parts = ReadFractionText(Text, Context.Settings())) {
    // w·d + n of 64-bit parts is exact in 128 bits; the numerator then must fit its 64.
    const FractionWide Magnitude =
        static_cast<FractionWide>(Parts->Whole) * Parts->Denominator + Parts->Numerator;
    const FractionWide Limit =
        static_cast<FractionWide>(std::numeric_limits<int64_t>::max()) + (Parts->Negative ? 1 : 0);
    if (Parts->OutOfRange || Magnitude > Limit)
      throw ReadError{QStringLiteral("beyond the 64-bit numbers of a fraction: %1").arg(Text)};
    const auto Numerator = static_cast<int64_t>(Parts->Negative ? FractionWide{0} - Magnitude : Magnitude);
    F = TQorFraction::Create(Numerator, Parts->Denominator);
  } else {
    // A value, decimals or exponent: 1e2 is 100. It becomes a fraction to eight decimal
    // places; one whose parts would not fit in 64 bits to those places is refused.
    Extended Value = 0;
    if (ReadStrictNumber(Text, Context.Settings(), Value) == NumberRead::NotANumber)
      throw ReadError{QStringLiteral("not a value or a fraction: %1").arg(Text)};
    Value = ReadNumber(Text, Context);  // refuses what is beyond the range or not finite
    try {
      F = TQorFraction::FromFloat(Value);
    } catch (const EQorMathError&) {
      F = TQorFraction();  // a whole part of 2^63 or more
    }
    if (F.IsNull() || std::fabs(F.AsFloat() - Value) > 0.5E-8L)
      throw ReadError{
          QStringLiteral("not a fraction of 64-bit numbers to eight decimal places: %1").arg(Text)};
  }
  const Extended Value = F.AsFloat();
  Report.Text("improper", F.ToString(Context.Integer(), ftImproperFraction));
  Report.Text("mixed", F.ToString(Context.Integer(), ftMixedFraction));
  Report.Number("value", Value, Context.Show(Value));
}

void Angle(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("dms"), Arguments, 1, "TEXT");
  const QString& Text = Arguments[0];
  TQorDMSAngle A;
  Extended Degrees = 0;
  const NumberRead Read = ReadStrictNumber(Text, Context.Settings(), Degrees);
  if (Read == NumberRead::OutOfRange)
    throw ReadError{QStringLiteral("beyond the 80-bit range: %1").arg(Text)};
  if (Read == NumberRead::Ok) {
    A = TQorDMSAngle::FromDegrees(Degrees);
  } else {
    // The reader gets the angle in its one unambiguous form, and the sign is applied to the
    // whole angle afterwards (the reader would drop it from "-0 30").
    const std::optional<DmsText> Canonical = CanonicalDmsText(Text, Context.Settings());
    if (!Canonical) throw ReadError{QStringLiteral("not an angle: %1").arg(Text)};
    A.Parse(Canonical->Magnitude, Context.Float(), atDMS);
    if (A.IsNull()) throw ReadError{QStringLiteral("not an angle: %1").arg(Text)};
    if (Canonical->Negative) A.SetAsSeconds(-A.AsSeconds());
  }
  Report.Text("dms", A.ToString(Context.Float(), atDMS));
  Report.Text("dm", A.ToString(Context.Float(), atDM));
  Report.Text("degrees", A.ToString(Context.Float(), atDegrees));
  Report.Text("radians", A.ToString(Context.Float(), atRadians));
  Report.Number("value", A.AsDegrees(), Context.Show(A.AsDegrees()));
  Report.Number("radiansValue", A.AsRadians(), Context.Show(A.AsRadians()));
}

void Hex(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("hex"), Arguments, 1, "TEXT");
  const QString Text = Arguments[0].trimmed();
  uint32_t Pattern = 0;
  if (Text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) || Text.startsWith(u'$')) {
    const QString Digits = Text.startsWith(u'$') ? Text.mid(1) : Text.mid(2);
    bool Hexadecimal = !Digits.isEmpty() && Digits.size() <= 8;
    for (QChar C : Digits) Hexadecimal = Hexadecimal && std::isxdigit(C.unicode() < 128 ? C.toLatin1() : 'g');
    if (!Hexadecimal) throw ReadError{QStringLiteral("not eight or fewer hexadecimal digits: %1").arg(Text)};
    // The tool's reader takes the "$" prefix in any case; it leaves "0X" unread.
    Pattern = HexPatternFromText(u'$' + Digits, nullptr);
  } else {
    // As the hexadecimal dialog takes the calculator's value, truncated toward zero; a value
    // outside the 32-bit patterns has none rather than 0.
    const Extended Value = ReadNumber(Text, Context);
    if (!HexValueInRange(Value))
      throw ReadError{QStringLiteral("outside -2147483648 to 4294967295: %1").arg(Arguments[0])};
    Pattern = HexPatternFromValue(Value);
  }
  Report.Text("hex", HexPatternText(Pattern));
  Report.Number("longWord", HexUnsignedReading(Pattern), QString::number(HexUnsignedReading(Pattern)));
  Report.Number("integer", HexSignedReading(Pattern), QString::number(HexSignedReading(Pattern)));
}

// The places of the rounding tool.
constexpr int RoundPlacesLimit = 18;

void Round(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("round"), Arguments, 2, "VALUE PLACES");
  const Extended Value = ReadNumber(Arguments[0], Context);
  bool Ok = false;
  const int Places = Arguments[1].trimmed().toInt(&Ok);
  if (!Ok || Places < -RoundPlacesLimit || Places > RoundPlacesLimit)
    throw ReadError{QStringLiteral("not a whole number of places from -18 to 18: %1").arg(Arguments[1])};
  const Extended Rounded = CheckFloat([&] { return RoundToDecimals(Value, Places); });
  Report.Number("value", Rounded, Context.Show(Rounded));
  Report.Text("display", Context.Show(Rounded));
}

// A line longer than this is no number: a device or a file without line feeds is refused
// rather than read whole into memory.
constexpr qsizetype MaxLineLength = 1 << 16;

// Lines of a stream, read in blocks; a last line without its line feed counts.
class LineReader {
 public:
  explicit LineReader(std::FILE* In) : FIn(In), FBlock(1 << 16) {}

  // The next line without its line feed (and carriage return); false at the end.
  bool Next(QByteArray& Line) {
    Line.resize(0);  // keeps the room for the next line
    for (;;) {
      if (FAt == FSize) {
        if (FEnded) return false;
        FSize = std::fread(FBlock.data(), 1, FBlock.size(), FIn);
        FAt = 0;
        if (FSize == 0) {
          FEnded = true;
          if (std::ferror(FIn)) throw ReadError{QStringLiteral("cannot read the values: %1").arg(Reason())};
          if (Line.isEmpty() && !FPartial) return false;
          FPartial = false;
          return Finish(Line);
        }
      }
      const char* Start = FBlock.data() + FAt;
      const auto* Feed = static_cast<const char*>(std::memchr(Start, '\n', FSize - FAt));
      const size_t Length = Feed ? static_cast<size_t>(Feed - Start) : FSize - FAt;
      if (Line.size() + static_cast<qsizetype>(Length) > MaxLineLength)
        throw ReadError{
            QStringLiteral("line %1 is longer than %2 characters").arg(FLine + 1).arg(MaxLineLength)};
      Line.append(Start, static_cast<qsizetype>(Length));
      FAt += Length;
      FPartial = true;
      if (Feed) {
        ++FAt;
        FPartial = false;
        return Finish(Line);
      }
    }
  }
  int64_t LineNumber() const { return FLine; }

 private:
  bool Finish(QByteArray& Line) {
    ++FLine;
    if (Line.endsWith('\r')) Line.chop(1);
    return true;
  }
  static QString Reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

  std::FILE* FIn;
  std::vector<char> FBlock;
  size_t FAt = 0;
  size_t FSize = 0;
  bool FEnded = false;
  bool FPartial = false;
  int64_t FLine = 0;
};

// Opens the file of values: a regular file, or a stream (a pipe, a terminal, a device) that
// is read as it comes; a folder is refused.
std::FILE* OpenValues(const QString& Name) {
  const QByteArray Path = QFile::encodeName(Name);
  std::FILE* In = std::fopen(Path.constData(), "rb");
  if (!In)
    throw ReadError{
        QStringLiteral("cannot open %1: %2").arg(Name, QString::fromLocal8Bit(std::strerror(errno)))};
  struct stat Info {};
  if (fstat(fileno(In), &Info) == 0 && S_ISDIR(Info.st_mode)) {
    std::fclose(In);
    throw ReadError{QStringLiteral("%1 is a folder, not a file of values").arg(Name)};
  }
  return In;
}

// A line of the form every reader takes alike: an optional minus, digits, and maybe Decimal
// followed by more digits; nothing else, not even a blank or a thousands separator.
bool IsPlainDecimalLine(const QByteArray& Line, char Decimal) {
  const char* P = Line.cbegin();
  const char* const End = Line.cend();
  if (P < End && *P == '-') ++P;
  const auto Digits = [&P, End] {
    const char* Start = P;
    while (P < End && *P >= '0' && *P <= '9') ++P;
    return P > Start;
  };
  if (!Digits()) return false;
  if (P < End && *P == Decimal) {
    ++P;
    if (!Digits()) return false;
  }
  return P == End;
}

// The values of a stream whose length is not known ahead, kept in blocks and joined once at
// the end: a growing array would be copied again at every doubling, into twice the room.
class ValueBlocks {
 public:
  void Add(Extended Value) {
    if (FBlocks.empty() || FBlocks.back().size() == BlockSize) {
      FBlocks.emplace_back();
      FBlocks.back().reserve(BlockSize);
      OfferHugePages(FBlocks.back());
    }
    FBlocks.back().push_back(Value);
  }
  // Every value in order; each block is let go as soon as it has been copied.
  std::vector<Extended> Join() {
    size_t Count = 0;
    for (const std::vector<Extended>& Block : FBlocks) Count += Block.size();
    std::vector<Extended> All;
    All.reserve(Count);
    OfferHugePages(All);
    for (std::vector<Extended>& Block : FBlocks) {
      All.insert(All.end(), Block.begin(), Block.end());
      std::vector<Extended>().swap(Block);
    }
    FBlocks.clear();
    return All;
  }

 private:
  static constexpr size_t BlockSize = size_t{1} << 18;
  std::vector<std::vector<Extended>> FBlocks;
};

// Reads one value per line from the file (or standard input) into the statistics, keeping
// nothing but the values. Each line is checked before its value is kept; room for the rest
// of a regular file is made only once its first lines have been read, from their length.
void ReadStatsValues(const QStringList& Arguments, ToolContext& Context, TQorDescStats& Stats) {
  if (Arguments.size() > 1) throw UsageError{QStringLiteral("usage: abacon-cli stats [OPTIONS] [FILE]")};
  std::FILE* In = stdin;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> Owned(nullptr, &std::fclose);
  int64_t FileSize = -1;
  if (!Arguments.isEmpty() && Arguments[0] != QStringLiteral("-")) {
    Owned.reset(OpenValues(Arguments[0]));
    In = Owned.get();
  }
  // Standard input may be a file too.
  struct stat Info {};
  if (fstat(fileno(In), &Info) == 0 && S_ISREG(Info.st_mode)) FileSize = Info.st_size;
  constexpr int64_t SampleLines = 4096;
  const TFormatSettings& Settings = Context.Settings();
  LineReader Lines(In);
  QByteArray Bytes;
  QString Line;
  int64_t BytesRead = 0;
  ValueBlocks Blocks;
  const auto Keep = [&](Extended Value) {
    if (FileSize >= 0)
      Stats.Add(Value);
    else
      Blocks.Add(Value);
  };
  // The quick reading of plain lines, with an ASCII decimal separator that marks nothing else;
  // a zero is left to the full reader, which has the say on its sign.
  const char16_t Separator = Settings.DecimalSeparator.unicode();
  const char Decimal = Separator < 0x80 && Settings.DecimalSeparator != Settings.ThousandSeparator
                           ? static_cast<char>(Separator)
                           : 0;
  while (Lines.Next(Bytes)) {
    BytesRead += Bytes.size() + 1;
    // Room for the rest of a file, from the length of its first lines, with a margin: a list
    // that outgrew it would be copied whole into twice the room.
    if (Lines.LineNumber() == SampleLines && FileSize > BytesRead)
      Stats.Reserve(SampleLines + (FileSize - BytesRead) * SampleLines / BytesRead * 9 / 8);
    Extended Value = 0;
    if (Decimal != 0 && IsPlainDecimalLine(Bytes, Decimal) &&
        ReadPlainDecimal(Bytes.cbegin(), Bytes.cend(), Decimal, Value) && Value != 0) {
      Keep(Value);
      continue;
    }
    // Plain ASCII needs no decoding: the common case of a long list of numbers.
    bool Ascii = true;
    for (char C : Bytes) Ascii = Ascii && static_cast<unsigned char>(C) < 0x80;
    if (Ascii) {
      Line.resize(Bytes.size());
      QChar* Out = Line.data();
      for (qsizetype i = 0; i < Bytes.size(); ++i) Out[i] = QLatin1Char(Bytes[i]);
    } else {
      Line = QString::fromUtf8(Bytes);
    }
    switch (ReadStrictNumber(Line, Settings, Value)) {
      case NumberRead::Ok: break;
      case NumberRead::OutOfRange:
        throw ReadError{QStringLiteral("line %1 is beyond the 80-bit range: %2")
                            .arg(Lines.LineNumber())
                            .arg(Line.left(80))};
      case NumberRead::NotFinite:
        throw ReadError{
            QStringLiteral("line %1 is not a finite number: %2").arg(Lines.LineNumber()).arg(Line)};
      case NumberRead::NotANumber:
        if (!Context.Options.Lenient)
          throw ReadError{
              QStringLiteral("line %1 is not a number: %2").arg(Lines.LineNumber()).arg(Line.left(80))};
        Value = 0;
        break;
    }
    Keep(Value);
  }
  if (FileSize < 0) Stats.Assign(Blocks.Join());
}

void Stats(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  TQorDescStats Stats;
  Stats.SetStatsType(Context.Options.Population ? stPopulation : stSample);
  switch (Context.Options.QuartileMethod) {
    case CliOptions::Quartiles::Default: Stats.SetQuartileType(qtDefault); break;
    case CliOptions::Quartiles::Inclusive: Stats.SetQuartileType(qtExcelInc); break;
    case CliOptions::Quartiles::Exclusive: Stats.SetQuartileType(qtExcelExc); break;
  }
  ReadStatsValues(Arguments, Context, Stats);
  if (Stats.Count() == 0) throw ReadError{QStringLiteral("no values")};
  Stats.Sort();

  // Every value is finite, but sums and powers of them may not be: such a statistic has no
  // 80-bit answer, and the report is refused rather than printed with it.
  QStringList Beyond;
  auto Number = [&](const char* Name, std::optional<Extended> Value) {
    if (Value && !std::isfinite(*Value)) Beyond << QLatin1String(Name);
    Report.Number(Name, Value, Value ? Context.Show(*Value) : QString());
  };
  auto Maybe = [](const std::optional<Extended>& Value) { return Value; };
  // A statistic that needs more values than there are does not exist.
  auto Guarded = [](const std::function<Extended()>& Compute) -> std::optional<Extended> {
    try {
      return Compute();
    } catch (const EQorError&) {
      return std::nullopt;
    }
  };
  Number("count", static_cast<Extended>(Stats.Count()));
  Number("sum", Stats.Sum());
  Number("mean", Stats.Mean());
  Number("median", Guarded([&] { return Stats.Median(); }));
  Number("mode", Maybe(Stats.Mode()));
  Number("modalFreq", static_cast<Extended>(Stats.ModalFreq()));
  Number("range", Stats.Range());
  Number("minimum", Stats.Minimum());
  Number("maximum", Stats.Maximum());
  Number("variance", Maybe(Stats.Variance()));
  Number("stdDev", Maybe(Stats.StdDev()));
  Number("skew", Maybe(Stats.Skew()));
  Number("kurtosis", Maybe(Stats.Kurtosis()));
  Number("q1", Guarded([&] { return Stats.Quartile1(); }));
  Number("q3", Guarded([&] { return Stats.Quartile3(); }));
  Number("iqr", Guarded([&] { return Stats.IQR(); }));
  Number("fenceLower", Guarded([&] { return Stats.FenceLower(); }));
  Number("fenceUpper", Guarded([&] { return Stats.FenceUpper(); }));
  if (!Beyond.isEmpty()) {
    const QString Last = Beyond.takeLast();
    const QString Names =
        Beyond.isEmpty() ? Last : Beyond.join(QStringLiteral(", ")) + QStringLiteral(" and ") + Last;
    throw ReadError{QStringLiteral("the %1 of these values %2 beyond the 80-bit range")
                        .arg(Names, Beyond.isEmpty() ? QStringLiteral("is") : QStringLiteral("are"))};
  }
}

double ReadDate(const QString& Text, ToolContext& Context) {
  const TFormatSettings& Settings = Context.Settings();
  const std::optional<DateTextWords> Words = DateTextShape(Text, Settings, ProcessDateStrings());
  double Date = 0;
  if (!Words || !TryTextToDate(Text, Settings, static_cast<TQorYearImplied>(Context.Options.YearImplied),
                               ProcessDateStrings(), Date))
    throw ReadError{QStringLiteral("not a date: %1").arg(Text)};
  // The reader passes over a day name, which must agree with the date it read; the month of a
  // month name is checked alike.
  const TQorYMD Read = FixedToGregorian(static_cast<int32_t>(Date) + DateDelta);
  if ((Words->Month != 0 && Words->Month != Read.Month()) ||
      (Words->DayOfWeek != 0 && Words->DayOfWeek != Read.DayOfWeek()))
    throw ReadError{QStringLiteral("not a date (its names do not match its numbers): %1").arg(Text)};
  return Date;
}

double ReadTime(const QString& Text, ToolContext& Context) {
  double Time = 0;
  if (!IsTimeText(Text, Context.Settings(), ProcessTimeStrings()) ||
      !TryTextToTime(Text, Context.Settings(), false, ProcessTimeStrings(), Time))
    throw ReadError{QStringLiteral("not a time: %1").arg(Text)};
  return Time;
}

void Date(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("date"), Arguments, 1, "TEXT");
  const double Value = ReadDate(Arguments[0], Context);
  Report.Boolean("ok", true);
  Report.Number("value", Value, QString::number(Value, 'f', 0));
  Report.Text("compact", DateToCompactText(false, Value));
  Report.Text("text", Context.Formatter.DateToStr(Value));
}

void Time(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("time"), Arguments, 1, "TEXT");
  const double Value = ReadTime(Arguments[0], Context);
  Report.Boolean("ok", true);
  Report.Number("value", Value, Context.Show(Value));
  Report.Text("text", Context.Formatter.TimeToStr(Value));
}

void Between(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  if (!Arguments.isEmpty())
    throw UsageError{QStringLiteral(
        "usage: abacon-cli between --type date|time|datetime --unit days|hours|minutes|seconds "
        "--from-date D --from-time T --to-date D --to-time T")};
  const CliOptions& O = Context.Options;
  TQorTimeBetweenInput Input;
  Input.Compare = O.BetweenType == QStringLiteral("time")       ? bcTime
                  : O.BetweenType == QStringLiteral("datetime") ? bcDateTime
                                                                : bcDate;
  const QStringList Units{"days", "hours", "minutes", "seconds"};
  Input.Unit = static_cast<TQorBetweenUnit>(Units.indexOf(O.BetweenUnit));
  const bool Dates = Input.Compare != bcTime;
  const bool Times = Input.Compare != bcDate;
  auto Required = [](const std::optional<QString>& Value, const char* Option) {
    if (!Value) throw UsageError{QStringLiteral("between needs %1").arg(QLatin1String(Option))};
    return *Value;
  };
  if (Dates) {
    Input.FromDate = ReadDate(Required(O.FromDate, "--from-date"), Context);
    Input.ToDate = ReadDate(Required(O.ToDate, "--to-date"), Context);
  }
  if (Times) {
    Input.FromTime = ReadTime(Required(O.FromTime, "--from-time"), Context);
    Input.ToTime = ReadTime(Required(O.ToTime, "--to-time"), Context);
  }
  const TQorTimeBetweenResult Result = ComputeTimeBetween(Input, Context.Formatter.GetFloatFormatter());
  Report.Number("difference", Result.Value, Result.Text);
  Report.Text("display", Result.Text + u' ' + Result.UnitText);
}

using Command = void (*)(const QStringList&, ToolContext&, ToolReport&);

const std::map<QString, Command>& Commands() {
  static const std::map<QString, Command> Table = {
      {QStringLiteral("fraction"), &Fraction}, {QStringLiteral("dms"), &Angle},
      {QStringLiteral("hex"), &Hex},           {QStringLiteral("round"), &Round},
      {QStringLiteral("stats"), &Stats},       {QStringLiteral("date"), &Date},
      {QStringLiteral("time"), &Time},         {QStringLiteral("between"), &Between},
  };
  return Table;
}

}  // namespace

bool IsToolCommand(const QString& Name) { return Commands().count(Name) > 0; }

int RunToolCommand(const QString& Name, const QStringList& Arguments, const CliOptions& Options,
                   std::FILE* Out, std::FILE* Err) {
  if (Options.Now) {
    const QDateTime Now = *Options.Now;
    SetCalendarClock([Now] { return Now; });
  }
  ToolContext Context(Options);
  ToolReport Report;
  try {
    Commands().at(Name)(Arguments, Context, Report);
  } catch (const UsageError& E) {
    WriteMessage(Err, E.Message);
    return 2;
  } catch (const ReadError& E) {
    WriteMessage(Err, E.Message);
    return 1;
  } catch (const EQorError& E) {
    WriteMessage(Err, E.Message());
    return 1;
  }
  Report.Write(Out, Options.Json);
  return 0;
}
