#include "cli_options.h"

#include <cmath>
#include <cstdlib>

#include "abacon_version.h"

namespace {

std::optional<int> ParseWholeNumber(const QString& Text) {
  bool Ok = false;
  const int Value = Text.toInt(&Ok);
  return Ok ? std::optional<int>(Value) : std::nullopt;
}

std::optional<QChar> SingleChar(const QString& Text) {
  return Text.size() == 1 ? std::optional<QChar>(Text.front()) : std::nullopt;
}

bool IsControl(QChar C) { return C.unicode() < 0x20 || (C.unicode() >= 0x7F && C.unicode() <= 0x9F); }

// Characters that an expression or a number gives a meaning of its own: a separator or a
// currency text made of them would change how a number reads ("e" would eat the exponent mark
// of 1e3, "x" the multiplication of 2x3).
bool IsNumberSyntax(QChar C) {
  return C.isDigit() || C.isNumber() || QStringView(u"+-*/^%@()=").contains(C) || IsControl(C);
}
bool IsExpressionLetter(QChar C) { return QStringView(u"eExX").contains(C); }

// The fault of a decimal or thousands separator, or nothing.
std::optional<QString> NumberSeparatorFault(QChar C, bool Thousands) {
  if (IsNumberSyntax(C) || C.isLetter()) return QStringLiteral("a digit, a sign, an operator or a letter");
  // A blank groups digits in many regions, but it cannot mark the decimals.
  if (!Thousands && C.isSpace()) return QStringLiteral("a blank");
  return std::nullopt;
}

std::optional<QString> CurrencyFault(const QString& Text) {
  if (Text.isEmpty()) return QStringLiteral("empty");
  bool OnlyExpressionLetters = true;
  for (QChar C : Text) {
    if (IsNumberSyntax(C) || C.isSpace()) return QStringLiteral("a digit, a sign, an operator or a blank");
    OnlyExpressionLetters = OnlyExpressionLetters && IsExpressionLetter(C);
  }
  if (OnlyExpressionLetters) return QStringLiteral("the exponent or multiplication letter");
  return std::nullopt;
}

// Date and time separators may be signs ("2024-03-15") but not digits or letters.
std::optional<QString> DateSeparatorFault(QChar C) {
  if (C.isDigit() || C.isNumber() || C.isLetter() || IsControl(C))
    return QStringLiteral("a digit or a letter");
  return std::nullopt;
}

}  // namespace

std::optional<Extended> ParseCNumber(const QString& Text) {
  const QByteArray Bytes = Text.trimmed().toLatin1();
  if (Bytes.isEmpty() || Text.trimmed().size() != Bytes.size()) return std::nullopt;
  for (char C : Bytes)
    if (!((C >= '0' && C <= '9') || C == '.' || C == '-' || C == '+' || C == 'e' || C == 'E'))
      return std::nullopt;
  char* End = nullptr;
  const Extended Value = std::strtold(Bytes.constData(), &End);
  if (End != Bytes.constData() + Bytes.size() || !std::isfinite(Value)) return std::nullopt;
  return Value;
}

CliParseResult ParseCliArguments(const QStringList& Arguments) {
  CliParseResult Result;
  CliOptions& O = Result.Options;
  auto Fail = [&Result](const QString& Message) {
    Result.Error = Message;
    return Result;
  };

  bool OptionsEnded = false;
  for (qsizetype i = 0; i < Arguments.size(); ++i) {
    const QString& Arg = Arguments[i];
    if (OptionsEnded || !Arg.startsWith(QStringLiteral("--"))) {
      if (!OptionsEnded && Arg == QStringLiteral("-h")) {
        O.Help = true;
        continue;
      }
      if (!OptionsEnded && Arg == QStringLiteral("-V")) {
        O.Version = true;
        continue;
      }
      O.Expressions << Arg;
      continue;
    }
    if (Arg == QStringLiteral("--")) {
      OptionsEnded = true;
      continue;
    }

    // Options written as --name=value or --name value.
    QString Name = Arg;
    std::optional<QString> Inline;
    const qsizetype Eq = Arg.indexOf(u'=');
    if (Eq > 2) {
      Name = Arg.left(Eq);
      Inline = Arg.mid(Eq + 1);
    }
    auto Value = [&]() -> std::optional<QString> {
      if (Inline) return Inline;
      if (i + 1 >= Arguments.size()) return std::nullopt;
      return Arguments[++i];
    };
    auto Flag = [&](bool& Field, bool Setting) {
      if (Inline) return false;
      Field = Setting;
      return true;
    };

    bool Ok = true;
    if (Name == QStringLiteral("--help")) {
      Ok = Flag(O.Help, true);
    } else if (Name == QStringLiteral("--version")) {
      Ok = Flag(O.Version, true);
    } else if (Name == QStringLiteral("--raw")) {
      Ok = Flag(O.Raw, true);
    } else if (Name == QStringLiteral("--grad-mode")) {
      Ok = Flag(O.GradMode, true);
    } else if (Name == QStringLiteral("--no-precedence")) {
      Ok = Flag(O.Precedence, false);
    } else if (Name == QStringLiteral("--postfix")) {
      Ok = Flag(O.PrefixFunctions, false);
    } else if (Name == QStringLiteral("--binary-percent")) {
      Ok = Flag(O.BinaryPercent, true);
    } else if (Name == QStringLiteral("--same-line")) {
      Ok = Flag(O.OperatorSameLine, true);
    } else if (Name == QStringLiteral("--memory-paper")) {
      Ok = Flag(O.MemoryHistory, true);
    } else if (Name == QStringLiteral("--ignore-error")) {
      Ok = Flag(O.IgnoreError, true);
    } else if (Name == QStringLiteral("--plain")) {
      Ok = Flag(O.Plain, true);
    } else if (Name == QStringLiteral("--no-trim")) {
      Ok = Flag(O.TrimTrailingZeroes, false);
    } else if (Name == QStringLiteral("--no-sci")) {
      Ok = Flag(O.SciRange, false);
    } else if (Name == QStringLiteral("--json")) {
      Ok = Flag(O.Json, true);
    } else if (Name == QStringLiteral("--population")) {
      Ok = Flag(O.Population, true);
    } else if (Name == QStringLiteral("--lenient")) {
      Ok = Flag(O.Lenient, true);
    } else if (Name == QStringLiteral("--locale")) {
      Ok = Flag(O.RegionalSeparators, true);
    } else {
      const std::optional<QString> V = Value();
      if (!V) return Fail(QStringLiteral("option %1 needs a value").arg(Name));
      if (Name == QStringLiteral("--dp")) {
        const std::optional<int> N = ParseWholeNumber(*V);
        if (!N || *N < 0 || *N > 18)
          return Fail(QStringLiteral("--dp takes a whole number from 0 to 18, not \"%1\"").arg(*V));
        O.DecimalPlaces = *N;
      } else if (Name == QStringLiteral("--angle")) {
        if (*V == QStringLiteral("deg"))
          O.AngleMode = CliOptions::Angle::Degrees;
        else if (*V == QStringLiteral("rad"))
          O.AngleMode = CliOptions::Angle::Radians;
        else if (*V == QStringLiteral("grad"))
          O.AngleMode = CliOptions::Angle::Grads;
        else
          return Fail(QStringLiteral("--angle takes deg, rad or grad, not \"%1\"").arg(*V));
      } else if (Name == QStringLiteral("--memory")) {
        const std::optional<Extended> X = ParseCNumber(*V);
        if (!X) return Fail(QStringLiteral("--memory takes a number, not \"%1\"").arg(*V));
        O.Memory = *X;
      } else if (Name == QStringLiteral("--var")) {
        const qsizetype At = V->indexOf(u'=');
        const std::optional<int> N = At > 0 ? ParseWholeNumber(V->left(At)) : std::nullopt;
        const std::optional<Extended> X = At > 0 ? ParseCNumber(V->mid(At + 1)) : std::nullopt;
        if (!N || *N < 0 || *N > 9 || !X)
          return Fail(
              QStringLiteral("--var takes N=X with N from 0 to 9 and a number X, not \"%1\"").arg(*V));
        O.Variables.emplace_back(*N, *X);
      } else if (Name == QStringLiteral("--thousands")) {
        if (*V == QStringLiteral("none"))
          O.ThousandsMode = CliOptions::Thousands::None;
        else if (*V == QStringLiteral("standard"))
          O.ThousandsMode = CliOptions::Thousands::Standard;
        else if (*V == QStringLiteral("lakh"))
          O.ThousandsMode = CliOptions::Thousands::Lakh;
        else
          return Fail(QStringLiteral("--thousands takes none, standard or lakh, not \"%1\"").arg(*V));
      } else if (Name == QStringLiteral("--decimal-sep") || Name == QStringLiteral("--thousands-sep")) {
        const bool Thousands = Name == QStringLiteral("--thousands-sep");
        const std::optional<QChar> C = SingleChar(*V);
        if (!C) return Fail(QStringLiteral("%1 takes a single character, not \"%2\"").arg(Name, *V));
        if (const std::optional<QString> Fault = NumberSeparatorFault(*C, Thousands))
          return Fail(QStringLiteral("%1 cannot be %2: \"%3\"").arg(Name, *Fault, *V));
        (Thousands ? O.ThousandSeparator : O.DecimalSeparator) = *C;
      } else if (Name == QStringLiteral("--currency")) {
        if (const std::optional<QString> Fault = CurrencyFault(*V))
          return Fail(QStringLiteral("--currency cannot hold %1: \"%2\"").arg(*Fault, *V));
        O.CurrencyString = *V;
      } else if (Name == QStringLiteral("--keys")) {
        O.KeyScripts << *V;
      } else if (Name == QStringLiteral("--quartiles")) {
        if (*V == QStringLiteral("default"))
          O.QuartileMethod = CliOptions::Quartiles::Default;
        else if (*V == QStringLiteral("inc"))
          O.QuartileMethod = CliOptions::Quartiles::Inclusive;
        else if (*V == QStringLiteral("exc"))
          O.QuartileMethod = CliOptions::Quartiles::Exclusive;
        else
          return Fail(QStringLiteral("--quartiles takes default, inc or exc, not \"%1\"").arg(*V));
      } else if (Name == QStringLiteral("--type")) {
        if (!QStringList{"date", "time", "datetime"}.contains(*V))
          return Fail(QStringLiteral("--type takes date, time or datetime, not \"%1\"").arg(*V));
        O.BetweenType = *V;
      } else if (Name == QStringLiteral("--unit")) {
        if (!QStringList{"days", "hours", "minutes", "seconds"}.contains(*V))
          return Fail(QStringLiteral("--unit takes days, hours, minutes or seconds, not \"%1\"").arg(*V));
        O.BetweenUnit = *V;
      } else if (Name == QStringLiteral("--from-date")) {
        O.FromDate = *V;
      } else if (Name == QStringLiteral("--from-time")) {
        O.FromTime = *V;
      } else if (Name == QStringLiteral("--to-date")) {
        O.ToDate = *V;
      } else if (Name == QStringLiteral("--to-time")) {
        O.ToTime = *V;
      } else if (Name == QStringLiteral("--now")) {
        const QDateTime Now = QDateTime::fromString(*V, Qt::ISODate);
        if (!Now.isValid())
          return Fail(QStringLiteral("--now takes YYYY-MM-DDTHH:MM:SS, not \"%1\"").arg(*V));
        O.Now = Now;
      } else if (Name == QStringLiteral("--date-format")) {
        O.DateFormat = *V;
      } else if (Name == QStringLiteral("--date-sep") || Name == QStringLiteral("--time-sep")) {
        const std::optional<QChar> C = SingleChar(*V);
        if (!C) return Fail(QStringLiteral("%1 takes a single character, not \"%2\"").arg(Name, *V));
        if (const std::optional<QString> Fault = DateSeparatorFault(*C))
          return Fail(QStringLiteral("%1 cannot be %2: \"%3\"").arg(Name, *Fault, *V));
        (Name == QStringLiteral("--date-sep") ? O.DateSeparator : O.TimeSeparator) = *C;
      } else if (Name == QStringLiteral("--year-implied")) {
        const QStringList Rules{"cutoff", "historic", "future", "asis"};
        if (!Rules.contains(*V))
          return Fail(
              QStringLiteral("--year-implied takes cutoff, historic, future or asis, not \"%1\"").arg(*V));
        O.YearImplied = static_cast<int>(Rules.indexOf(*V));
      } else {
        return Fail(QStringLiteral("unknown option %1").arg(Name));
      }
    }
    if (!Ok) return Fail(QStringLiteral("option %1 takes no value").arg(Name));
  }

  if (!O.KeyScripts.isEmpty() && !O.Expressions.isEmpty())
    return Fail(QStringLiteral("give either expressions or --keys scripts, not both"));
  if (O.Raw && O.Json) return Fail(QStringLiteral("give either --raw or --json, not both"));
  return Result;
}

CliFormatResult ResolveFormatSettings(const CliOptions& Options, const TFormatSettings& Regional) {
  CliFormatResult Result{Regional, QString()};
  TFormatSettings& S = Result.Settings;
  if (!Options.RegionalSeparators) {
    S.DecimalSeparator = u'.';
    S.ThousandSeparator = u',';
  }
  // One separator given alone may be the other's default: the other takes its place.
  const QChar Decimal = S.DecimalSeparator;
  const QChar Thousands = S.ThousandSeparator;
  if (Options.DecimalSeparator) S.DecimalSeparator = *Options.DecimalSeparator;
  if (Options.ThousandSeparator) S.ThousandSeparator = *Options.ThousandSeparator;
  if (Options.DecimalSeparator && !Options.ThousandSeparator && S.ThousandSeparator == S.DecimalSeparator)
    S.ThousandSeparator = Decimal;
  if (Options.ThousandSeparator && !Options.DecimalSeparator && S.ThousandSeparator == S.DecimalSeparator)
    S.DecimalSeparator = Thousands;
  if (Options.CurrencyString) S.CurrencyString = *Options.CurrencyString;
  if (Options.DateFormat) S.ShortDateFormat = *Options.DateFormat;
  if (Options.DateSeparator) S.DateSeparator = *Options.DateSeparator;
  if (Options.TimeSeparator) S.TimeSeparator = *Options.TimeSeparator;
  S.ListSeparator = S.DecimalSeparator == u',' ? u';' : u',';
  if (S.DecimalSeparator == S.ThousandSeparator)
    Result.Error = QStringLiteral("the decimal and thousands separators must differ");
  else if (S.CurrencyString.contains(S.DecimalSeparator) || S.CurrencyString.contains(S.ThousandSeparator))
    Result.Error = QStringLiteral("the currency text cannot hold the decimal or thousands separator");
  return Result;
}

QString CliUsage() {
  return QStringLiteral(
      "usage: abacon-cli [OPTIONS] EXPRESSION...   evaluate each expression in order\n"
      "       abacon-cli [OPTIONS] --keys SCRIPT   press the keys of SCRIPT (repeatable), then report\n"
      "       abacon-cli [OPTIONS]                 one expression per line from standard input;\n"
      "                                            blank lines and lines starting with # are skipped\n"
      "       abacon-cli [OPTIONS] TOOL ARGUMENTS  run one of the tools below\n"
      "       abacon-cli --help | --version\n"
      "\n"
      "options:\n"
      "  -h, --help                  show this text\n"
      "  -V, --version               show the program's version\n"
      "  --dp N                      decimal places 0..18 (4)\n"
      "  --angle deg|rad|grad        angle mode (rad)\n"
      "  --grad-mode                 grads take part in the angle-mode toggle\n"
      "  --no-precedence             apply operators strictly left to right\n"
      "  --postfix                   function keys act on the value showing\n"
      "  --binary-percent            percent is a binary operator\n"
      "  --same-line                 operators share a paper line with the next value\n"
      "  --memory-paper              memory keys also write the memory to the paper\n"
      "  --ignore-error              ignore missing operands\n"
      "  --memory X                  memory contents to start with\n"
      "  --var N=X                   set variable N (0..9), repeatable\n"
      "  --plain                     no display formatter\n"
      "  --thousands none|standard|lakh  digit grouping (standard)\n"
      "  --no-trim                   keep trailing zeroes\n"
      "  --no-sci                    no scientific range (1E-7 .. 1E9)\n"
      "  --locale                    the regional decimal and thousands separators (not . and ,)\n"
      "  --decimal-sep C             decimal separator (.)\n"
      "  --thousands-sep C           thousands separator (,)\n"
      "  --currency S                currency text\n"
      "  --raw                       each result as the shortest decimal that reads back to the\n"
      "                              same 80-bit value, with . and no grouping\n"
      "  --json                      one JSON object per report\n"
      "  --                          end of the options\n"
      "\n"
      "key tokens of --keys: 0-9 and numbers . , + - * / ^ % ( ) = result exp +/- bs c ac inv hyp\n"
      "  mode sin cos tan log ln lg2 sqrt sqr 1/x abs floor ceil sign gamma lngamma rnd round:N\n"
      "  pi e euler golden catalan light gravity mc mr m+ m- line value:X string:X dp:N\n"
      "\n"
      "tools:\n"
      "  fraction TEXT               improper and mixed fraction (7/4, -1 3/4, 0.75)\n"
      "  dms TEXT                    degrees, minutes and seconds (12.5, 12d30m15s, 12 30 15)\n"
      "  hex TEXT                    hexadecimal readings (0xFF, $FF, 255, -1)\n"
      "  round VALUE PLACES          VALUE rounded to PLACES (-18..18)\n"
      "  stats [FILE]                statistics of one number per line of FILE or standard input\n"
      "    --population              population variance and deviation (not the sample's)\n"
      "    --quartiles default|inc|exc  quartile method (default)\n"
      "    --lenient                 a line that is not a number counts as 0\n"
      "  date TEXT                   a date (today, +7, 25 Dec 2024, 2024-12-25)\n"
      "    --date-format F           short date format (the region's)\n"
      "    --date-sep C              date separator (the region's)\n"
      "    --year-implied cutoff|historic|future|asis  century of a short year (cutoff)\n"
      "    --now YYYY-MM-DDTHH:MM:SS  the clock for today and now\n"
      "  time TEXT                   a time (noon, midnight, now, +1.5, 1830, 6:30 pm)\n"
      "    --time-sep C              time separator (the region's)\n"
      "    --now YYYY-MM-DDTHH:MM:SS  the clock for now\n"
      "  between                     the time between two dates, times or both\n"
      "    --type date|time|datetime  what is compared (date)\n"
      "    --unit days|hours|minutes|seconds  unit of the answer (days)\n"
      "    --from-date D, --from-time T, --to-date D, --to-time T  the two ends\n"
      "    (and the options of date and time for reading them)\n"
      "  update-check [--url URL]    compare the version on the program's web site with this one\n"
      "                              (status 1 when the web site could not be asked)\n"
      "\n"
      "exit status: 0 no error; 1 an expression, script or tool input ended in an error, or the\n"
      "output could not be written; 2 usage error\n");
}

QString CliVersion() { return QStringLiteral("abacon-cli " ABACON_VERSION "\n"); }
