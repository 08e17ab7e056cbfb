#include "cli_tools.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "calendar/between.h"
#include "calendar/calendar_globals.h"
#include "calendar/convert.h"
#include "calendar/date_formatter.h"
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
  if (!TryParseExtended(Text, Context.Settings(), Value))
    throw ReadError{QStringLiteral("not a number: %1").arg(Text)};
  return Value;
}

void Fraction(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("fraction"), Arguments, 1, "TEXT");
  const QString Text = Arguments[0].trimmed();
  // Digits, blanks, one slash, a sign, separators: anything else is not a fraction.
  const TFormatSettings& S = Context.Settings();
  bool Shape = !Text.isEmpty();
  for (QChar C : Text)
    Shape = Shape && (C.isDigit() || C == u' ' || C == u'/' || C == u'-' || C == u'+' ||
                      C == S.DecimalSeparator || C == S.ThousandSeparator || C == u'e' || C == u'E');
  if (Text.contains(S.DecimalSeparator) || Text.contains(u'e', Qt::CaseInsensitive))
    ReadNumber(Text, Context);
  if (!Shape || !Text.back().isDigit())
    throw ReadError{QStringLiteral("not a value or a fraction: %1").arg(Text)};
  const TQorFraction F = FractionFromText(Text, Context.Float());
  const Extended Value = F.AsFloat();
  Report.Text("improper", F.ToString(Context.Integer(), ftImproperFraction));
  Report.Text("mixed", F.ToString(Context.Integer(), ftMixedFraction));
  Report.Number("value", Value, Context.Show(Value));
}

void Angle(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("dms"), Arguments, 1, "TEXT");
  TQorDMSAngle A;
  Extended Degrees = 0;
  if (TryParseExtended(Arguments[0], Context.Settings(), Degrees)) {
    A = TQorDMSAngle::FromDegrees(Degrees);
  } else {
    A.Parse(Arguments[0], Context.Float(), atDMS);
    if (A.IsNull()) throw ReadError{QStringLiteral("not an angle: %1").arg(Arguments[0])};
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
    Pattern = HexPatternFromText(Text, nullptr);
  } else {
    // As the hexadecimal dialog takes the calculator's value.
    Pattern = HexPatternFromValue(ReadNumber(Text, Context));
  }
  Report.Text("hex", HexPatternText(Pattern));
  Report.Number("longWord", HexUnsignedReading(Pattern), QString::number(HexUnsignedReading(Pattern)));
  Report.Number("integer", HexSignedReading(Pattern), QString::number(HexSignedReading(Pattern)));
}

void Round(const QStringList& Arguments, ToolContext& Context, ToolReport& Report) {
  NeedArguments(QStringLiteral("round"), Arguments, 2, "VALUE PLACES");
  const Extended Value = ReadNumber(Arguments[0], Context);
  bool Ok = false;
  const int Places = Arguments[1].trimmed().toInt(&Ok);
  if (!Ok) throw ReadError{QStringLiteral("not a whole number of places: %1").arg(Arguments[1])};
  const Extended Rounded = CheckFloat([&] { return RoundToDecimals(Value, Places); });
  Report.Number("value", Rounded, Context.Show(Rounded));
  Report.Text("display", Context.Show(Rounded));
}

// Lines of a file (a last line without its line feed counts), leaving it at its start.
int64_t CountLines(std::FILE* In) {
  static constexpr size_t Block = 1 << 20;
  std::unique_ptr<char[]> Buffer(new char[Block]);
  int64_t Lines = 0;
  char Last = '\n';
  size_t Read;
  while ((Read = std::fread(Buffer.get(), 1, Block, In)) > 0) {
    for (const char* P = Buffer.get();
         (P = static_cast<const char*>(std::memchr(P, '\n', Buffer.get() + Read - P))); ++P)
      ++Lines;
    Last = Buffer[Read - 1];
  }
  std::rewind(In);
  return Lines + (Last != '\n' ? 1 : 0);
}

// Reads one value per line from the file (or standard input) into the statistics, keeping
// nothing but the values.
void ReadStatsValues(const QStringList& Arguments, ToolContext& Context, TQorDescStats& Stats) {
  if (Arguments.size() > 1) throw UsageError{QStringLiteral("usage: abacon-cli stats [OPTIONS] [FILE]")};
  std::FILE* In = stdin;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> Owned(nullptr, &std::fclose);
  if (!Arguments.isEmpty() && Arguments[0] != QStringLiteral("-")) {
    Owned.reset(std::fopen(QFile::encodeName(Arguments[0]).constData(), "rb"));
    if (!Owned) throw ReadError{QStringLiteral("cannot open %1").arg(Arguments[0])};
    In = Owned.get();
    // A file can be counted first, so the values take exactly their own memory.
    Stats.Reserve(CountLines(In));
  }
  const TFormatSettings& Settings = Context.Settings();
  char* Buffer = nullptr;
  size_t Capacity = 0;
  std::unique_ptr<char, void (*)(void*)> Free(nullptr, &std::free);
  QString Line;
  int64_t LineNumber = 0;
  ssize_t Length;
  while ((Length = getline(&Buffer, &Capacity, In)) >= 0) {
    Free.release();
    Free.reset(Buffer);
    ++LineNumber;
    while (Length > 0 && (Buffer[Length - 1] == '\n' || Buffer[Length - 1] == '\r')) --Length;
    // Plain ASCII needs no decoding: the common case of a long list of numbers.
    bool Ascii = true;
    for (ssize_t i = 0; i < Length && Ascii; ++i) Ascii = static_cast<unsigned char>(Buffer[i]) < 0x80;
    if (Ascii) {
      Line.resize(Length);
      QChar* Out = Line.data();
      for (ssize_t i = 0; i < Length; ++i) Out[i] = QLatin1Char(Buffer[i]);
    } else {
      Line = QString::fromUtf8(Buffer, Length);
    }
    Extended Value = 0;
    if (!TryParseExtended(Line, Settings, Value)) {
      if (!Context.Options.Lenient)
        throw ReadError{QStringLiteral("line %1 is not a number: %2").arg(LineNumber).arg(Line.left(80))};
      Value = 0;
    }
    if (!std::isfinite(Value))
      throw ReadError{QStringLiteral("line %1 is not a finite number").arg(LineNumber)};
    Stats.Add(Value);
  }
  if (std::ferror(In)) throw ReadError{QStringLiteral("cannot read the values")};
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

  auto Number = [&](const char* Name, std::optional<Extended> Value) {
    Report.Number(Name, Value, Value ? Context.Show(*Value) : QString());
  };
  auto Maybe = [](const Nullable<Extended>& Value) {
    return Value.IsNull() ? std::optional<Extended>() : std::optional<Extended>(Value.Value());
  };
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
}

double ReadDate(const QString& Text, ToolContext& Context) {
  double Date = 0;
  if (!TryTextToDate(Text, Context.Settings(), static_cast<TQorYearImplied>(Context.Options.YearImplied),
                     ProcessDateStrings(), Date))
    throw ReadError{QStringLiteral("not a date: %1").arg(Text)};
  return Date;
}

double ReadTime(const QString& Text, ToolContext& Context) {
  double Time = 0;
  if (!TryTextToTime(Text, Context.Settings(), false, ProcessTimeStrings(), Time))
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
    WriteLine(Err, "abacon-cli: " + E.Message.toUtf8());
    return 2;
  } catch (const ReadError& E) {
    WriteLine(Err, "abacon-cli: " + E.Message.toUtf8());
    return 1;
  } catch (const EQorError& E) {
    WriteLine(Err, "abacon-cli: " + E.Message().toUtf8());
    return 1;
  }
  Report.Write(Out, Options.Json);
  return 0;
}
