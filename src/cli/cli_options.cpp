/*
 * Turns the command line into CliOptions, checking each option's value as it is read and stopping
 * at the first fault with a message. resolveFormatSettings then lays those options over the
 * regional format settings and checks the separators and currency text that result. The two steps
 * run in that order: the options must be parsed before their separators can be resolved. cliUsage
 * and cliVersion give the fixed help and version texts.
 */
#include "cli_options.h"

#include <cmath>
#include <cstdlib>

#include "abacon_version.h"

namespace {

// QString::toInt accepts a sign, so "-1" reads and each caller checks its own range; empty text,
// letters and values beyond int fail and give nothing.
std::optional<int> parseWholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// Exactly one UTF-16 unit: a character outside the Basic Multilingual Plane takes two units and is
// refused, as are empty and longer texts.
std::optional<QChar> singleChar(const QString& text) {
  return text.size() == 1 ? std::optional<QChar>(text.front()) : std::nullopt;
}

// C0 controls below 0x20 (tab and newline included), DEL 0x7F and the C1 controls 0x80..0x9F, so
// no invisible character can become a separator.
bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

// Characters that an expression or a number gives a meaning of its own: a separator or a
// currency text made of them would change how a number reads ("e" would eat the exponent mark
// of 1e3, "x" the multiplication of 2x3).
bool isNumberSyntax(QChar c) {
  // isNumber catches numerals that isDigit does not, such as superscripts and vulgar fractions,
  // which could otherwise pass as a separator between digits.
  return c.isDigit() || c.isNumber() || QStringView(u"+-*/^%@()=").contains(c) || isControl(c);
}
// The only letters a currency text may not be made of entirely: e/E mark an exponent and x/X
// multiply.
bool isExpressionLetter(QChar c) { return QStringView(u"eExX").contains(c); }

// The fault of a decimal or thousands separator, or nothing.
std::optional<QString> numberSeparatorFault(QChar c, bool Thousands) {
  // Letters are refused for both separators. The message fills "%1 cannot be %2", giving for
  // example "--decimal-sep cannot be a blank" for a space. It is checked only against the value
  // given, not against the other separator, which resolveFormatSettings does.
  if (isNumberSyntax(c) || c.isLetter()) return QStringLiteral("a digit, a sign, an operator or a letter");
  // A blank groups digits in many regions, but it cannot mark the decimals.
  if (!Thousands && c.isSpace()) return QStringLiteral("a blank");
  return std::nullopt;
}

// Any letter is allowed, but not a text made only of e, E, x and X. So "EUR" passes, while "E",
// "x" or "Ex" fail; "kr." also passes here, since a dot is not number syntax, and is refused later
// only if it holds a separator.
std::optional<QString> currencyFault(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("empty");
  bool onlyExpressionLetters = true;
  for (QChar c : text) {
    if (isNumberSyntax(c) || c.isSpace()) return QStringLiteral("a digit, a sign, an operator or a blank");
    onlyExpressionLetters = onlyExpressionLetters && isExpressionLetter(c);
  }
  if (onlyExpressionLetters) return QStringLiteral("the exponent or multiplication letter");
  return std::nullopt;
}

// Date and time separators may be signs ("2024-03-15") but not digits or letters.
std::optional<QString> dateSeparatorFault(QChar c) {
  // Signs and punctuation such as '-', '/' or '.' pass. Digits, other numerals, letters of any
  // script and control characters fail, because the date and time readers could not tell them from
  // a field.
  if (c.isDigit() || c.isNumber() || c.isLetter() || isControl(c))
    return QStringLiteral("a digit or a letter");
  return std::nullopt;
}

}  // namespace

// Reads the numbers of --memory and --var in C style, whatever separators are chosen. The
// character list keeps strtold to plain decimal notation, so "inf", "nan" and hexadecimal "0x10"
// are refused before it runs.
std::optional<Extended> parseCNumber(const QString& text) {
  const QByteArray bytes = text.trimmed().toLatin1();
  if (bytes.isEmpty() || text.trimmed().size() != bytes.size()) return std::nullopt;
  for (char c : bytes)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* end = nullptr;
  const Extended value = std::strtold(bytes.constData(), &end);
  // strtold stops at the first character it cannot use, so "1e" reads only "1" and leaves end
  // short: refused. An overflow such as "1e5000" gives an infinite value and is refused too;
  // "-2.5E3" gives -2500.
  if (end != bytes.constData() + bytes.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Walks the arguments once, left to right. It returns at the first fault with result.error set,
// keeping in result.options whatever had been set before it.
CliParseResult parseCliArguments(const QStringList& arguments) {
  CliParseResult result;
  CliOptions& o = result.options;
  // Returns a copy of result with the message in it, so each check can end the parse with "return
  // fail(...)".
  auto fail = [&result](const QString& message) {
    result.error = message;
    return result;
  };

  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // Only arguments starting with "--" are options, so "-5" or "-" is an expression; -h and -V
    // are the only short forms. After "--", even "-h" is an expression.
    if (optionsEnded || !arg.startsWith(QStringLiteral("--"))) {
      if (!optionsEnded && arg == QStringLiteral("-h")) {
        o.help = true;
        continue;
      }
      if (!optionsEnded && arg == QStringLiteral("-V")) {
        o.version = true;
        continue;
      }
      o.expressions << arg;
      continue;
    }
    if (arg == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }

    // Options written as --name=value or --name value.
    QString name = arg;
    std::optional<QString> inlineValue;
    const qsizetype eq = arg.indexOf(u'=');
    // An '=' counts only after at least one name character: "--dp=4" gives name "--dp" and value
    // "4". "--=4" keeps the whole text as its name and fails as an unknown option. Only the first
    // '=' splits, so "--var=3=1.5" gives the value "3=1.5".
    if (eq > 2) {
      name = arg.left(eq);
      inlineValue = arg.mid(eq + 1);
    }
    // Without an inline value the next argument is taken whatever it looks like and skipped by the
    // loop. So "--dp --raw" fails because "--raw" is not a whole number, and "--currency --json"
    // fails the currency check. A value missing at the end gives nothing.
    auto value = [&]() -> std::optional<QString> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // Flags take no inline value: "--raw=1" returns false here and fails below with "takes no
    // value". The setting argument lets the --no-... flags clear a field that is on by default.
    auto flag = [&](bool& field, bool setting) {
      if (inlineValue) return false;
      field = setting;
      return true;
    };

    bool ok = true;
    if (name == QStringLiteral("--help")) {
      ok = flag(o.help, true);
    } else if (name == QStringLiteral("--version")) {
      ok = flag(o.version, true);
    } else if (name == QStringLiteral("--raw")) {
      ok = flag(o.raw, true);
    } else if (name == QStringLiteral("--grad-mode")) {
      ok = flag(o.gradMode, true);
    } else if (name == QStringLiteral("--no-precedence")) {
      ok = flag(o.precedence, false);
    } else if (name == QStringLiteral("--postfix")) {
      ok = flag(o.prefixFunctions, false);
    } else if (name == QStringLiteral("--binary-percent")) {
      ok = flag(o.binaryPercent, true);
    } else if (name == QStringLiteral("--same-line")) {
      ok = flag(o.operatorSameLine, true);
    } else if (name == QStringLiteral("--memory-paper")) {
      ok = flag(o.memoryHistory, true);
    } else if (name == QStringLiteral("--ignore-error")) {
      ok = flag(o.ignoreError, true);
    } else if (name == QStringLiteral("--plain")) {
      ok = flag(o.plain, true);
    } else if (name == QStringLiteral("--no-trim")) {
      ok = flag(o.trimTrailingZeroes, false);
    } else if (name == QStringLiteral("--no-sci")) {
      ok = flag(o.sciRange, false);
    } else if (name == QStringLiteral("--json")) {
      ok = flag(o.json, true);
    } else if (name == QStringLiteral("--population")) {
      ok = flag(o.population, true);
    } else if (name == QStringLiteral("--lenient")) {
      ok = flag(o.lenient, true);
    } else if (name == QStringLiteral("--locale")) {
      ok = flag(o.regionalSeparators, true);
    } else {
      // Every name not matched above, known or not, takes its value first. So an unknown last
      // option is reported as needing a value, and "--foo x" uses up "x" before failing as
      // unknown.
      const std::optional<QString> v = value();
      if (!v) return fail(QStringLiteral("option %1 needs a value").arg(name));
      if (name == QStringLiteral("--dp")) {
        const std::optional<int> n = parseWholeNumber(*v);
        // Rejects both an unreadable number and one outside 0..18; "--dp 19" and "--dp 2.5" both
        // fail.
        if (!n || *n < 0 || *n > 18)
          return fail(QStringLiteral("--dp takes a whole number from 0 to 18, not \"%1\"").arg(*v));
        o.decimalPlaces = *n;
      } else if (name == QStringLiteral("--angle")) {
        if (*v == QStringLiteral("deg"))
          o.angleMode = CliOptions::Angle::Degrees;
        else if (*v == QStringLiteral("rad"))
          o.angleMode = CliOptions::Angle::Radians;
        else if (*v == QStringLiteral("grad"))
          o.angleMode = CliOptions::Angle::Grads;
        else
          return fail(QStringLiteral("--angle takes deg, rad or grad, not \"%1\"").arg(*v));
      } else if (name == QStringLiteral("--memory")) {
        const std::optional<Extended> x = parseCNumber(*v);
        if (!x) return fail(QStringLiteral("--memory takes a number, not \"%1\"").arg(*v));
        o.memory = *x;
      } else if (name == QStringLiteral("--var")) {
        const qsizetype at = v->indexOf(u'=');
        // Split at the first '='. Because at > 0, "=5" and "5" both fail, as does "10=1", whose
        // index is beyond 9.
        const std::optional<int> n = at > 0 ? parseWholeNumber(v->left(at)) : std::nullopt;
        const std::optional<Extended> x = at > 0 ? parseCNumber(v->mid(at + 1)) : std::nullopt;
        if (!n || *n < 0 || *n > 9 || !x)
          return fail(
              QStringLiteral("--var takes N=X with N from 0 to 9 and a number X, not \"%1\"").arg(*v));
        // Each --var is appended in the order given; a repeated index is kept as a second entry,
        // not merged.
        o.variables.emplace_back(*n, *x);
      } else if (name == QStringLiteral("--thousands")) {
        if (*v == QStringLiteral("none"))
          o.thousandsMode = CliOptions::Thousands::None;
        else if (*v == QStringLiteral("standard"))
          o.thousandsMode = CliOptions::Thousands::Standard;
        else if (*v == QStringLiteral("lakh"))
          o.thousandsMode = CliOptions::Thousands::Lakh;
        else
          return fail(QStringLiteral("--thousands takes none, standard or lakh, not \"%1\"").arg(*v));
      } else if (name == QStringLiteral("--decimal-sep") || name == QStringLiteral("--thousands-sep")) {
        // Both separator options share one check; this flag picks the field to set and allows a
        // blank for thousands only.
        const bool Thousands = name == QStringLiteral("--thousands-sep");
        const std::optional<QChar> c = singleChar(*v);
        if (!c) return fail(QStringLiteral("%1 takes a single character, not \"%2\"").arg(name, *v));
        if (const std::optional<QString> fault = numberSeparatorFault(*c, Thousands))
          return fail(QStringLiteral("%1 cannot be %2: \"%3\"").arg(name, *fault, *v));
        (Thousands ? o.thousandSeparator : o.decimalSeparator) = *c;
      } else if (name == QStringLiteral("--currency")) {
        if (const std::optional<QString> fault = currencyFault(*v))
          return fail(QStringLiteral("--currency cannot hold %1: \"%2\"").arg(*fault, *v));
        o.currencyString = *v;
      } else if (name == QStringLiteral("--keys")) {
        // Repeatable: each script is appended in order.
        o.keyScripts << *v;
      } else if (name == QStringLiteral("--quartiles")) {
        if (*v == QStringLiteral("default"))
          o.quartileMethod = CliOptions::Quartiles::Default;
        else if (*v == QStringLiteral("inc"))
          o.quartileMethod = CliOptions::Quartiles::Inclusive;
        else if (*v == QStringLiteral("exc"))
          o.quartileMethod = CliOptions::Quartiles::Exclusive;
        else
          return fail(QStringLiteral("--quartiles takes default, inc or exc, not \"%1\"").arg(*v));
      } else if (name == QStringLiteral("--type")) {
        // The words must match exactly, in case too: "Date" fails.
        if (!QStringList{"date", "time", "datetime"}.contains(*v))
          return fail(QStringLiteral("--type takes date, time or datetime, not \"%1\"").arg(*v));
        o.betweenType = *v;
      } else if (name == QStringLiteral("--unit")) {
        if (!QStringList{"days", "hours", "minutes", "seconds"}.contains(*v))
          return fail(QStringLiteral("--unit takes days, hours, minutes or seconds, not \"%1\"").arg(*v));
        o.betweenUnit = *v;
      } else if (name == QStringLiteral("--from-date")) {
        o.fromDate = *v;
      } else if (name == QStringLiteral("--from-time")) {
        o.fromTime = *v;
      } else if (name == QStringLiteral("--to-date")) {
        o.toDate = *v;
      } else if (name == QStringLiteral("--to-time")) {
        o.toTime = *v;
      } else if (name == QStringLiteral("--now")) {
        const QDateTime now = QDateTime::fromString(*v, Qt::ISODate);
        if (!now.isValid())
          return fail(QStringLiteral("--now takes YYYY-MM-DDTHH:MM:SS, not \"%1\"").arg(*v));
        o.now = now;
      } else if (name == QStringLiteral("--date-format")) {
        o.dateFormat = *v;
      } else if (name == QStringLiteral("--date-sep") || name == QStringLiteral("--time-sep")) {
        const std::optional<QChar> c = singleChar(*v);
        if (!c) return fail(QStringLiteral("%1 takes a single character, not \"%2\"").arg(name, *v));
        if (const std::optional<QString> fault = dateSeparatorFault(*c))
          return fail(QStringLiteral("%1 cannot be %2: \"%3\"").arg(name, *fault, *v));
        (name == QStringLiteral("--date-sep") ? o.dateSeparator : o.timeSeparator) = *c;
      } else if (name == QStringLiteral("--year-implied")) {
        const QStringList rules{"cutoff", "historic", "future", "asis"};
        if (!rules.contains(*v))
          return fail(
              QStringLiteral("--year-implied takes cutoff, historic, future or asis, not \"%1\"").arg(*v));
        // Stores the position in rules (cutoff 0, historic 1, future 2, asis 3), so the order of
        // this list is the meaning of yearImplied.
        o.yearImplied = static_cast<int>(rules.indexOf(*v));
      } else {
        return fail(QStringLiteral("unknown option %1").arg(name));
      }
    }
    if (!ok) return fail(QStringLiteral("option %1 takes no value").arg(name));
  }

  // These pairs are checked after the loop, so the order of the arguments does not matter: "--json
  // 1+2 --raw" fails just as "--raw --json 1+2" does.
  if (!o.keyScripts.isEmpty() && !o.expressions.isEmpty())
    return fail(QStringLiteral("give either expressions or --keys scripts, not both"));
  if (o.raw && o.json) return fail(QStringLiteral("give either --raw or --json, not both"));
  return result;
}

// Starts from a copy of the regional settings. Unless --locale is given, '.' and ',' replace the
// regional separators before any separator option is applied.
CliFormatResult resolveFormatSettings(const CliOptions& options, const FormatSettings& regional) {
  CliFormatResult result{regional, QString()};
  FormatSettings& s = result.settings;
  if (!options.regionalSeparators) {
    s.decimalSeparator = u'.';
    s.thousandSeparator = u',';
  }
  // One separator given alone may be the other's default: the other takes its place.
  const QChar decimal = s.decimalSeparator;
  const QChar Thousands = s.thousandSeparator;
  if (options.decimalSeparator) s.decimalSeparator = *options.decimalSeparator;
  if (options.thousandSeparator) s.thousandSeparator = *options.thousandSeparator;
  // One separator given alone that meets the other's current value swaps with it. From '.' and
  // ',', "--decimal-sep ," gives decimal ',' and thousands '.'. "--decimal-sep ;" changes nothing
  // else, and two equal separators given together are left to the check below.
  if (options.decimalSeparator && !options.thousandSeparator && s.thousandSeparator == s.decimalSeparator)
    s.thousandSeparator = decimal;
  if (options.thousandSeparator && !options.decimalSeparator && s.thousandSeparator == s.decimalSeparator)
    s.decimalSeparator = Thousands;
  if (options.currencyString) s.currencyString = *options.currencyString;
  if (options.dateFormat) s.shortDateFormat = *options.dateFormat;
  if (options.dateSeparator) s.dateSeparator = *options.dateSeparator;
  if (options.timeSeparator) s.timeSeparator = *options.timeSeparator;
  // Worked out after the separators are final: decimal ',' gives list ';', anything else gives
  // ','.
  s.listSeparator = s.decimalSeparator == u',' ? u';' : u',';
  // The settings are returned even with an error, so the caller must test error before using them.
  // The currency check covers the regional currency text too, and "R." with decimal '.' fails here
  // although currencyFault let it through.
  if (s.decimalSeparator == s.thousandSeparator)
    result.error = QStringLiteral("the decimal and thousands separators must differ");
  else if (s.currencyString.contains(s.decimalSeparator) || s.currencyString.contains(s.thousandSeparator))
    result.error = QStringLiteral("the currency text cannot hold the decimal or thousands separator");
  return result;
}

// The defaults shown in brackets are text only; nothing reads this string, so an option added to
// parseCliArguments needs its own line here.
QString cliUsage() {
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

// ABACON_VERSION is pasted into the literal by adjacent string concatenation, so it must expand to
// a string literal.
QString cliVersion() { return QStringLiteral("abacon-cli " ABACON_VERSION "\n"); }
