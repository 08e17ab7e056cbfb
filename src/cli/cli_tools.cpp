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
  QString message;
};
// A usage error: exit status 2.
struct UsageError {
  QString message;
};

// The display formatter of the desktop program, with the command line's options, and the
// format record that the parsers read.
class ToolContext {
 public:
  explicit ToolContext(const CliOptions& options) : options(options), formatter(nullptr, makeDateSection()) {
    FloatSection& floatField = formatter.floatSettings();
    floatField.setDecimalPlaces(static_cast<uint8_t>(options.decimalPlaces));
    floatField.setShowThousands(options.thousandsMode != CliOptions::Thousands::None);
    floatField.setLakhFormatting(options.thousandsMode == CliOptions::Thousands::Lakh);
    floatField.setTrimTrailingZeroes(options.trimTrailingZeroes);
    floatField.setSciRange(options.sciRange);
    formatter.integerSettings().setShowThousands(options.thousandsMode != CliOptions::Thousands::None);
    formatter.integerSettings().setLakhFormatting(options.thousandsMode == CliOptions::Thousands::Lakh);
  }

  const FloatFormatter* floatField() { return options.plain ? nullptr : &formatter.getFloatFormatter(); }
  const IntegerFormatter* integer() { return options.plain ? nullptr : &formatter.getIntegerFormatter(); }
  QString show(Extended value) {
    if (options.raw) return QString::fromLatin1(rawNumberText(value));
    return options.plain ? extendedToFixedStr(value, static_cast<uint8_t>(options.decimalPlaces))
                         : formatter.extendedToStr(value);
  }
  const FormatSettings& settings() const { return defaultFormatSettings(); }

  const CliOptions& options;
  Formatter formatter;
};

void needArguments(const QString& Command, const QStringList& arguments, int count, const char* usage) {
  if (arguments.size() != count)
    throw UsageError{QStringLiteral("usage: abacon-cli %1 %2").arg(Command, usage)};
}

Extended readNumber(const QString& text, const ToolContext& context) {
  Extended value = 0;
  switch (readStrictNumber(text, context.settings(), value)) {
    case NumberRead::Ok: return value;
    case NumberRead::OutOfRange: throw ReadError{QStringLiteral("beyond the 80-bit range: %1").arg(text)};
    case NumberRead::NotFinite: throw ReadError{QStringLiteral("not a finite number: %1").arg(text)};
    case NumberRead::NotANumber: break;
  }
  throw ReadError{QStringLiteral("not a number: %1").arg(text)};
}

// The fraction's parts are 64-bit: a signed numerator, an unsigned denominator.
__extension__ typedef unsigned __int128 FractionWide;

void fraction(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  needArguments(QStringLiteral("fraction"), arguments, 1, "TEXT");
  const QString& text = arguments[0];
  Fraction f;
  if (const std::optional<FractionParts> parts = readFractionText(text, context.settings())) {
    // w·d + n of 64-bit parts is exact in 128 bits; the numerator then must fit its 64.
    const FractionWide magnitude =
        static_cast<FractionWide>(parts->whole) * parts->denominator + parts->numerator;
    const FractionWide limit =
        static_cast<FractionWide>(std::numeric_limits<int64_t>::max()) + (parts->negative ? 1 : 0);
    if (parts->outOfRange || magnitude > limit)
      throw ReadError{QStringLiteral("beyond the 64-bit numbers of a fraction: %1").arg(text)};
    const auto numerator = static_cast<int64_t>(parts->negative ? FractionWide{0} - magnitude : magnitude);
    f = Fraction::create(numerator, parts->denominator);
  } else {
    // A value, decimals or exponent: 1e2 is 100. It becomes a fraction to eight decimal
    // places; one whose parts would not fit in 64 bits to those places is refused.
    Extended value = 0;
    if (readStrictNumber(text, context.settings(), value) == NumberRead::NotANumber)
      throw ReadError{QStringLiteral("not a value or a fraction: %1").arg(text)};
    value = readNumber(text, context);  // refuses what is beyond the range or not finite
    try {
      f = Fraction::fromFloat(value);
    } catch (const MathError&) {
      f = Fraction();  // a whole part of 2^63 or more
    }
    if (f.isNull() || std::fabs(f.asFloat() - value) > 0.5E-8L)
      throw ReadError{
          QStringLiteral("not a fraction of 64-bit numbers to eight decimal places: %1").arg(text)};
  }
  const Extended value = f.asFloat();
  report.text("improper", f.toString(context.integer(), ftImproperFraction));
  report.text("mixed", f.toString(context.integer(), ftMixedFraction));
  report.Number("value", value, context.show(value));
}

void Angle(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  needArguments(QStringLiteral("dms"), arguments, 1, "TEXT");
  const QString& text = arguments[0];
  DMSAngle a;
  Extended degrees = 0;
  const NumberRead read = readStrictNumber(text, context.settings(), degrees);
  if (read == NumberRead::OutOfRange)
    throw ReadError{QStringLiteral("beyond the 80-bit range: %1").arg(text)};
  if (read == NumberRead::Ok) {
    a = DMSAngle::fromDegrees(degrees);
  } else {
    // The reader gets the angle in its one unambiguous form, and the sign is applied to the
    // whole angle afterwards (the reader would drop it from "-0 30").
    const std::optional<DmsText> canonical = canonicalDmsText(text, context.settings());
    if (!canonical) throw ReadError{QStringLiteral("not an angle: %1").arg(text)};
    a.parse(canonical->magnitude, context.floatField(), atDMS);
    if (a.isNull()) throw ReadError{QStringLiteral("not an angle: %1").arg(text)};
    if (canonical->negative) a.setAsSeconds(-a.asSeconds());
  }
  report.text("dms", a.toString(context.floatField(), atDMS));
  report.text("dm", a.toString(context.floatField(), atDM));
  report.text("degrees", a.toString(context.floatField(), atDegrees));
  report.text("radians", a.toString(context.floatField(), atRadians));
  report.Number("value", a.asDegrees(), context.show(a.asDegrees()));
  report.Number("radiansValue", a.asRadians(), context.show(a.asRadians()));
}

void hex(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  needArguments(QStringLiteral("hex"), arguments, 1, "TEXT");
  const QString text = arguments[0].trimmed();
  uint32_t pattern = 0;
  if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) || text.startsWith(u'$')) {
    const QString digits = text.startsWith(u'$') ? text.mid(1) : text.mid(2);
    bool hexadecimal = !digits.isEmpty() && digits.size() <= 8;
    for (QChar c : digits) hexadecimal = hexadecimal && std::isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g');
    if (!hexadecimal) throw ReadError{QStringLiteral("not eight or fewer hexadecimal digits: %1").arg(text)};
    // The tool's reader takes the "$" prefix in any case; it leaves "0X" unread.
    pattern = hexPatternFromText(u'$' + digits, nullptr);
  } else {
    // As the hexadecimal dialog takes the calculator's value, truncated toward zero; a value
    // outside the 32-bit patterns has none rather than 0.
    const Extended value = readNumber(text, context);
    if (!hexValueInRange(value))
      throw ReadError{QStringLiteral("outside -2147483648 to 4294967295: %1").arg(arguments[0])};
    pattern = hexPatternFromValue(value);
  }
  report.text("hex", hexPatternText(pattern));
  report.Number("longWord", hexUnsignedReading(pattern), QString::number(hexUnsignedReading(pattern)));
  report.Number("integer", hexSignedReading(pattern), QString::number(hexSignedReading(pattern)));
}

// The places of the rounding tool.
constexpr int RoundPlacesLimit = 18;

void round(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  needArguments(QStringLiteral("round"), arguments, 2, "VALUE PLACES");
  const Extended value = readNumber(arguments[0], context);
  bool ok = false;
  const int places = arguments[1].trimmed().toInt(&ok);
  if (!ok || places < -RoundPlacesLimit || places > RoundPlacesLimit)
    throw ReadError{QStringLiteral("not a whole number of places from -18 to 18: %1").arg(arguments[1])};
  const Extended rounded = checkFloat([&] { return roundToDecimals(value, places); });
  report.Number("value", rounded, context.show(rounded));
  report.text("display", context.show(rounded));
}

// A line longer than this is no number: a device or a file without line feeds is refused
// rather than read whole into memory.
constexpr qsizetype MaxLineLength = 1 << 16;

// Lines of a stream, read in blocks; a last line without its line feed counts.
class LineReader {
 public:
  explicit LineReader(std::FILE* in) : m_in(in), m_block(1 << 16) {}

  // The next line without its line feed (and carriage return); false at the end.
  bool next(QByteArray& Line) {
    Line.resize(0);  // keeps the room for the next line
    for (;;) {
      if (m_at == m_size) {
        if (m_ended) return false;
        m_size = std::fread(m_block.data(), 1, m_block.size(), m_in);
        m_at = 0;
        if (m_size == 0) {
          m_ended = true;
          if (std::ferror(m_in)) throw ReadError{QStringLiteral("cannot read the values: %1").arg(reason())};
          if (Line.isEmpty() && !m_partial) return false;
          m_partial = false;
          return finish(Line);
        }
      }
      const char* start = m_block.data() + m_at;
      const auto* feed = static_cast<const char*>(std::memchr(start, '\n', m_size - m_at));
      const size_t length = feed ? static_cast<size_t>(feed - start) : m_size - m_at;
      if (Line.size() + static_cast<qsizetype>(length) > MaxLineLength)
        throw ReadError{
            QStringLiteral("line %1 is longer than %2 characters").arg(m_line + 1).arg(MaxLineLength)};
      Line.append(start, static_cast<qsizetype>(length));
      m_at += length;
      m_partial = true;
      if (feed) {
        ++m_at;
        m_partial = false;
        return finish(Line);
      }
    }
  }
  int64_t lineNumber() const { return m_line; }

 private:
  bool finish(QByteArray& Line) {
    ++m_line;
    if (Line.endsWith('\r')) Line.chop(1);
    return true;
  }
  static QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

  std::FILE* m_in;
  std::vector<char> m_block;
  size_t m_at = 0;
  size_t m_size = 0;
  bool m_ended = false;
  bool m_partial = false;
  int64_t m_line = 0;
};

// Opens the file of values: a regular file, or a stream (a pipe, a terminal, a device) that
// is read as it comes; a folder is refused.
std::FILE* openValues(const QString& name) {
  const QByteArray path = QFile::encodeName(name);
  std::FILE* in = std::fopen(path.constData(), "rb");
  if (!in)
    throw ReadError{
        QStringLiteral("cannot open %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)))};
  struct stat Info {};
  if (fstat(fileno(in), &Info) == 0 && S_ISDIR(Info.st_mode)) {
    std::fclose(in);
    throw ReadError{QStringLiteral("%1 is a folder, not a file of values").arg(name)};
  }
  return in;
}

// A line of the form every reader takes alike: an optional minus, digits, and maybe Decimal
// followed by more digits; nothing else, not even a blank or a thousands separator.
bool isPlainDecimalLine(const QByteArray& Line, char decimal) {
  const char* p = Line.cbegin();
  const char* const end = Line.cend();
  if (p < end && *p == '-') ++p;
  const auto digits = [&p, end] {
    const char* start = p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    return p > start;
  };
  if (!digits()) return false;
  if (p < end && *p == decimal) {
    ++p;
    if (!digits()) return false;
  }
  return p == end;
}

// The values of a stream whose length is not known ahead, kept in blocks and joined once at
// the end: a growing array would be copied again at every doubling, into twice the room.
class ValueBlocks {
 public:
  void add(Extended value) {
    if (m_blocks.empty() || m_blocks.back().size() == BlockSize) {
      m_blocks.emplace_back();
      m_blocks.back().reserve(BlockSize);
      offerHugePages(m_blocks.back());
    }
    m_blocks.back().push_back(value);
  }
  // Every value in order; each block is let go as soon as it has been copied.
  std::vector<Extended> join() {
    size_t count = 0;
    for (const std::vector<Extended>& block : m_blocks) count += block.size();
    std::vector<Extended> all;
    all.reserve(count);
    offerHugePages(all);
    for (std::vector<Extended>& block : m_blocks) {
      all.insert(all.end(), block.begin(), block.end());
      std::vector<Extended>().swap(block);
    }
    m_blocks.clear();
    return all;
  }

 private:
  static constexpr size_t BlockSize = size_t{1} << 18;
  std::vector<std::vector<Extended>> m_blocks;
};

// Reads one value per line from the file (or standard input) into the statistics, keeping
// nothing but the values. Each line is checked before its value is kept; room for the rest
// of a regular file is made only once its first lines have been read, from their length.
void readStatsValues(const QStringList& arguments, ToolContext& context, DescStats& stats) {
  if (arguments.size() > 1) throw UsageError{QStringLiteral("usage: abacon-cli stats [OPTIONS] [FILE]")};
  std::FILE* in = stdin;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned(nullptr, &std::fclose);
  int64_t fileSize = -1;
  if (!arguments.isEmpty() && arguments[0] != QStringLiteral("-")) {
    owned.reset(openValues(arguments[0]));
    in = owned.get();
  }
  // Standard input may be a file too.
  struct stat Info {};
  if (fstat(fileno(in), &Info) == 0 && S_ISREG(Info.st_mode)) fileSize = Info.st_size;
  constexpr int64_t sampleLines = 4096;
  const FormatSettings& settings = context.settings();
  LineReader lines(in);
  QByteArray bytes;
  QString Line;
  int64_t bytesRead = 0;
  ValueBlocks blocks;
  const auto keep = [&](Extended value) {
    if (fileSize >= 0)
      stats.add(value);
    else
      blocks.add(value);
  };
  // The quick reading of plain lines, with an ASCII decimal separator that marks nothing else;
  // a zero is left to the full reader, which has the say on its sign.
  const char16_t separator = settings.decimalSeparator.unicode();
  const char decimal = separator < 0x80 && settings.decimalSeparator != settings.thousandSeparator
                           ? static_cast<char>(separator)
                           : 0;
  while (lines.next(bytes)) {
    bytesRead += bytes.size() + 1;
    // Room for the rest of a file, from the length of its first lines, with a margin: a list
    // that outgrew it would be copied whole into twice the room.
    if (lines.lineNumber() == sampleLines && fileSize > bytesRead)
      stats.reserve(sampleLines + (fileSize - bytesRead) * sampleLines / bytesRead * 9 / 8);
    Extended value = 0;
    if (decimal != 0 && isPlainDecimalLine(bytes, decimal) &&
        readPlainDecimal(bytes.cbegin(), bytes.cend(), decimal, value) && value != 0) {
      keep(value);
      continue;
    }
    // Plain ASCII needs no decoding: the common case of a long list of numbers.
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
      Line.resize(bytes.size());
      QChar* out = Line.data();
      for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = QLatin1Char(bytes[i]);
    } else {
      Line = QString::fromUtf8(bytes);
    }
    switch (readStrictNumber(Line, settings, value)) {
      case NumberRead::Ok: break;
      case NumberRead::OutOfRange:
        throw ReadError{QStringLiteral("line %1 is beyond the 80-bit range: %2")
                            .arg(lines.lineNumber())
                            .arg(Line.left(80))};
      case NumberRead::NotFinite:
        throw ReadError{
            QStringLiteral("line %1 is not a finite number: %2").arg(lines.lineNumber()).arg(Line)};
      case NumberRead::NotANumber:
        if (!context.options.lenient)
          throw ReadError{
              QStringLiteral("line %1 is not a number: %2").arg(lines.lineNumber()).arg(Line.left(80))};
        value = 0;
        break;
    }
    keep(value);
  }
  if (fileSize < 0) stats.assign(blocks.join());
}

void stats(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  DescStats stats;
  stats.setStatsType(context.options.population ? stPopulation : stSample);
  switch (context.options.quartileMethod) {
    case CliOptions::Quartiles::Default: stats.setQuartileType(qtDefault); break;
    case CliOptions::Quartiles::Inclusive: stats.setQuartileType(qtExcelInc); break;
    case CliOptions::Quartiles::Exclusive: stats.setQuartileType(qtExcelExc); break;
  }
  readStatsValues(arguments, context, stats);
  if (stats.count() == 0) throw ReadError{QStringLiteral("no values")};
  stats.sort();

  // Every value is finite, but sums and powers of them may not be: such a statistic has no
  // 80-bit answer, and the report is refused rather than printed with it.
  QStringList beyond;
  auto Number = [&](const char* name, std::optional<Extended> value) {
    if (value && !std::isfinite(*value)) beyond << QLatin1String(name);
    report.Number(name, value, value ? context.show(*value) : QString());
  };
  auto maybe = [](const std::optional<Extended>& value) { return value; };
  // A statistic that needs more values than there are does not exist.
  auto guarded = [](const std::function<Extended()>& compute) -> std::optional<Extended> {
    try {
      return compute();
    } catch (const Error&) {
      return std::nullopt;
    }
  };
  Number("count", static_cast<Extended>(stats.count()));
  Number("sum", stats.sum());
  Number("mean", stats.mean());
  Number("median", guarded([&] { return stats.median(); }));
  Number("mode", maybe(stats.mode()));
  Number("modalFreq", static_cast<Extended>(stats.modalFreq()));
  Number("range", stats.Range());
  Number("minimum", stats.minimum());
  Number("maximum", stats.maximum());
  Number("variance", maybe(stats.variance()));
  Number("stdDev", maybe(stats.stdDev()));
  Number("skew", maybe(stats.skew()));
  Number("kurtosis", maybe(stats.kurtosis()));
  Number("q1", guarded([&] { return stats.quartile1(); }));
  Number("q3", guarded([&] { return stats.quartile3(); }));
  Number("iqr", guarded([&] { return stats.iqr(); }));
  Number("fenceLower", guarded([&] { return stats.fenceLower(); }));
  Number("fenceUpper", guarded([&] { return stats.fenceUpper(); }));
  if (!beyond.isEmpty()) {
    const QString last = beyond.takeLast();
    const QString names =
        beyond.isEmpty() ? last : beyond.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    throw ReadError{QStringLiteral("the %1 of these values %2 beyond the 80-bit range")
                        .arg(names, beyond.isEmpty() ? QStringLiteral("is") : QStringLiteral("are"))};
  }
}

double readDate(const QString& text, ToolContext& context) {
  const FormatSettings& settings = context.settings();
  const std::optional<DateTextWords> words = dateTextShape(text, settings, processDateStrings());
  double date = 0;
  if (!words || !tryTextToDate(text, settings, static_cast<YearImplied>(context.options.yearImplied),
                               processDateStrings(), date))
    throw ReadError{QStringLiteral("not a date: %1").arg(text)};
  // The reader passes over a day name, which must agree with the date it read; the month of a
  // month name is checked alike.
  const YMD read = fixedToGregorian(static_cast<int32_t>(date) + DateDelta);
  if ((words->month != 0 && words->month != read.month()) ||
      (words->dayOfWeek != 0 && words->dayOfWeek != read.dayOfWeek()))
    throw ReadError{QStringLiteral("not a date (its names do not match its numbers): %1").arg(text)};
  return date;
}

double readTime(const QString& text, ToolContext& context) {
  double time = 0;
  if (!isTimeText(text, context.settings(), processTimeStrings()) ||
      !tryTextToTime(text, context.settings(), false, processTimeStrings(), time))
    throw ReadError{QStringLiteral("not a time: %1").arg(text)};
  return time;
}

void date(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  needArguments(QStringLiteral("date"), arguments, 1, "TEXT");
  const double value = readDate(arguments[0], context);
  report.boolean("ok", true);
  report.Number("value", value, QString::number(value, 'f', 0));
  report.text("compact", dateToCompactText(false, value));
  report.text("text", context.formatter.dateToStr(value));
}

void time(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  needArguments(QStringLiteral("time"), arguments, 1, "TEXT");
  const double value = readTime(arguments[0], context);
  report.boolean("ok", true);
  report.Number("value", value, context.show(value));
  report.text("text", context.formatter.timeToStr(value));
}

void between(const QStringList& arguments, ToolContext& context, ToolReport& report) {
  if (!arguments.isEmpty())
    throw UsageError{QStringLiteral(
        "usage: abacon-cli between --type date|time|datetime --unit days|hours|minutes|seconds "
        "--from-date D --from-time T --to-date D --to-time T")};
  const CliOptions& o = context.options;
  TimeBetweenInput Input;
  Input.compare = o.betweenType == QStringLiteral("time")       ? bcTime
                  : o.betweenType == QStringLiteral("datetime") ? bcDateTime
                                                                : bcDate;
  const QStringList units{"days", "hours", "minutes", "seconds"};
  Input.unit = static_cast<BetweenUnit>(units.indexOf(o.betweenUnit));
  const bool dates = Input.compare != bcTime;
  const bool times = Input.compare != bcDate;
  auto required = [](const std::optional<QString>& value, const char* option) {
    if (!value) throw UsageError{QStringLiteral("between needs %1").arg(QLatin1String(option))};
    return *value;
  };
  if (dates) {
    Input.fromDate = readDate(required(o.fromDate, "--from-date"), context);
    Input.toDate = readDate(required(o.toDate, "--to-date"), context);
  }
  if (times) {
    Input.fromTime = readTime(required(o.fromTime, "--from-time"), context);
    Input.toTime = readTime(required(o.toTime, "--to-time"), context);
  }
  const TimeBetweenResult result = computeTimeBetween(Input, context.formatter.getFloatFormatter());
  report.Number("difference", result.value, result.text);
  report.text("display", result.text + u' ' + result.unitText);
}

using Command = void (*)(const QStringList&, ToolContext&, ToolReport&);

const std::map<QString, Command>& commands() {
  static const std::map<QString, Command> Table = {
      {QStringLiteral("fraction"), &fraction}, {QStringLiteral("dms"), &Angle},
      {QStringLiteral("hex"), &hex},           {QStringLiteral("round"), &round},
      {QStringLiteral("stats"), &stats},       {QStringLiteral("date"), &date},
      {QStringLiteral("time"), &time},         {QStringLiteral("between"), &between},
  };
  return Table;
}

}  // namespace

bool isToolCommand(const QString& name) { return commands().count(name) > 0; }

int runToolCommand(const QString& name, const QStringList& arguments, const CliOptions& options,
                   std::FILE* out, std::FILE* err) {
  if (options.now) {
    const QDateTime now = *options.now;
    setCalendarClock([now] { return now; });
  }
  ToolContext context(options);
  ToolReport report;
  try {
    commands().at(name)(arguments, context, report);
  } catch (const UsageError& e) {
    writeMessage(err, e.message);
    return 2;
  } catch (const ReadError& e) {
    writeMessage(err, e.message);
    return 1;
  } catch (const Error& e) {
    writeMessage(err, e.message());
    return 1;
  }
  report.write(out, options.json);
  return 0;
}
