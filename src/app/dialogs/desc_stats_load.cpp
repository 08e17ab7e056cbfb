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

bool isBlank(char c) { return c == ' ' || c == '\t'; }

enum class FieldRead { Number, Empty, NotANumber, OutOfRange };

FieldRead readField(const char* p, const char* end, const StatsColumnOptions& options, Extended& value) {
  while (p < end && isBlank(*p)) ++p;
  while (end > p && (isBlank(end[-1]) || end[-1] == '\r')) --end;
  if (p < end && *p == '"' && end - p >= 2 && end[-1] == '"') {
    ++p;
    --end;
  }
  if (p == end) return FieldRead::Empty;
  const char decimal = static_cast<char>(options.decimalSeparator.unicode());
  if (readPlainDecimal(p, end, decimal, value)) return FieldRead::Number;
  const char other = decimal == '.' ? ',' : '.';
  if (std::memchr(p, other, static_cast<size_t>(end - p))) return FieldRead::NotANumber;
  FormatSettings settings;
  settings.decimalSeparator = options.decimalSeparator;
  settings.thousandSeparator = QChar(other);
  switch (readExtended(QString::fromUtf8(p, end - p), settings, value)) {
    case NumberReading::Number: return std::isfinite(value) ? FieldRead::Number : FieldRead::NotANumber;
    case NumberReading::NotANumber: return FieldRead::NotANumber;
    case NumberReading::OutOfRange: return FieldRead::OutOfRange;
  }
  return FieldRead::NotANumber;
}

// The field separator of a line: a tab, else a semicolon, else a comma that is not the decimal
// separator; 0 for blanks.
char fieldSeparatorOf(const char* p, const char* end, const StatsColumnOptions& options) {
  const size_t size = static_cast<size_t>(end - p);
  if (std::memchr(p, '\t', size)) return '\t';
  if (std::memchr(p, ';', size)) return ';';
  if (options.decimalSeparator != u',' && std::memchr(p, ',', size)) return ',';
  return 0;
}

// The chosen field of a line; false when the line has fewer fields.
bool findField(const char*& p, const char*& end, char separator, int column) {
  if (separator != 0) {
    for (int i = 1; i < column; ++i) {
      const char* next = static_cast<const char*>(std::memchr(p, separator, static_cast<size_t>(end - p)));
      if (!next) return false;
      p = next + 1;
    }
    if (const char* stop = static_cast<const char*>(std::memchr(p, separator, static_cast<size_t>(end - p))))
      end = stop;
    return true;
  }
  for (int i = 1;; ++i) {
    while (p < end && isBlank(*p)) ++p;
    if (p == end) return false;
    const char* stop = p;
    while (stop < end && !isBlank(*stop)) ++stop;
    if (i == column) {
      end = stop;
      return true;
    }
    p = stop;
  }
}

QString shown(const char* p, const char* end) {
  QString text = QString::fromUtf8(p, std::min<qsizetype>(end - p, 80)).trimmed();
  for (QChar& c : text)
    if (c.unicode() < 32) c = u'?';
  return text;
}

// A C-locale scope for this thread, so that printf and strtold read and write "." whatever
// the program's locale.
class CLocale {
 public:
  CLocale() : m_locale(newlocale(LC_ALL_MASK, "C", nullptr)), m_old(uselocale(m_locale)) {}
  ~CLocale() {
    uselocale(m_old);
    freelocale(m_locale);
  }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

 private:
  locale_t m_locale;
  locale_t m_old;
};

}  // namespace

namespace {

// What reading a run of whole lines came to.
struct LinesRead {
  int64_t values = 0;  // how many were written
  bool cancelled = false;
  // The first line that refused the text, counted from the run's first line (1), or 0.
  int64_t badLine = 0;
  FieldRead badRead = FieldRead::Number;
  const char* badField = nullptr;
  const char* badFieldEnd = nullptr;
};

// Reads the lines of [Line, Finish) into Out, which has room for one value a line, adding the
// bytes passed to the progress.
LinesRead readLines(const char* Line, const char* finish, bool header, const StatsColumnOptions& options,
                    Extended* out, StatsLoadProgress* progress) {
  LinesRead result;
  const char decimal = static_cast<char>(options.decimalSeparator.unicode());
  int64_t Number = 0;
  const char* reported = Line;
  while (Line < finish) {
    const char* end = static_cast<const char*>(std::memchr(Line, '\n', static_cast<size_t>(finish - Line)));
    if (!end) end = finish;
    ++Number;
    if ((Number & 0xFFFF) == 0 && progress) {
      progress->done += Line - reported;
      reported = Line;
      if (progress->cancel) {
        result.cancelled = true;
        return result;
      }
    }
    const char* field = Line;
    const char* fieldEnd = end;
    Line = end + 1;
    if (header) {
      header = false;
      continue;
    }
    // A line that is one plain number, maybe between spaces, is the first field whatever the
    // separator would have been: it holds none.
    if (options.column == 1) {
      const char* p = field;
      const char* e = fieldEnd;
      while (p < e && *p == ' ') ++p;
      while (e > p && (e[-1] == ' ' || e[-1] == '\r')) --e;
      if (readPlainDecimal(p, e, decimal, out[result.values])) {
        ++result.values;
        continue;
      }
    }
    const char separator = fieldSeparatorOf(field, fieldEnd, options);
    Extended value = 0;
    const bool found = findField(field, fieldEnd, separator, options.column);
    const FieldRead read = found ? readField(field, fieldEnd, options, value) : FieldRead::Empty;
    if (read == FieldRead::Number) {
      out[result.values++] = value;
      continue;
    }
    if (read == FieldRead::Empty) continue;
    result.badLine = Number;
    result.badRead = read;
    result.badField = field;
    result.badFieldEnd = fieldEnd;
    return result;
  }
  if (progress) progress->done += std::min(Line, finish) - reported;
  return result;
}

int64_t countLineEnds(const char* p, const char* finish) {
  int64_t count = 0;
  for (; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(finish - p)))); ++p) ++count;
  return count;
}

// Below this a text is read on one thread: starting a second one would cost more than it saves.
constexpr int64_t SplitBytes = int64_t{1} << 20;

}  // namespace

StatsColumn readStatsColumn(const QByteArray& raw, const StatsColumnOptions& options,
                            StatsLoadProgress* progress) {
  StatsColumn result;
  QByteArray converted;
  const bool bom = raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF") ||
                   raw.startsWith(QByteArray("\x00\x00\xFE\xFF", 4));
  if (bom) converted = decodeText(raw).text.toUtf8();
  const QByteArray& bytes = bom ? converted : raw;
  const char* const begin = bytes.constData();
  const char* const finish = begin + bytes.size();
  const char* Line = begin;
  if (bytes.startsWith("\xEF\xBB\xBF")) Line += 3;
  if (progress) {
    progress->total = finish - Line;
    progress->done = 0;
  }

  // A long text is read in two halves at once, split after a line end; each half's values go
  // straight to their place in one array with room for a value a line (never a second copy),
  // and the second half moves down over whatever lines of the first held no number.
  const char* split = finish;
  if (finish - Line >= SplitBytes && std::thread::hardware_concurrency() > 1) {
    const char* middle = Line + (finish - Line) / 2;
    if (const char* end =
            static_cast<const char*>(std::memchr(middle, '\n', static_cast<size_t>(finish - middle))))
      split = end + 1;
  }
  const int64_t firstLines = countLineEnds(Line, split) + (split == finish ? 1 : 0);
  const int64_t lines = firstLines + (split == finish ? 0 : countLineEnds(split, finish) + 1);
  result.values.reserve(static_cast<size_t>(lines));
  offerHugePages(result.values);
  result.values.resize(static_cast<size_t>(lines));
  Extended* const out = result.values.data();

  LinesRead second;
  std::thread other;
  if (split != finish) {
    try {
      other =
          std::thread([&] { second = readLines(split, finish, false, options, out + firstLines, progress); });
    } catch (const std::system_error&) {
      second = readLines(split, finish, false, options, out + firstLines, progress);
    }
  }
  const LinesRead first = readLines(Line, split, options.skipHeader, options, out, progress);
  if (other.joinable()) other.join();

  // A refusal in the first half comes before any in the second; a cancel wins over both.
  LinesRead bad = first;
  int64_t linesBefore = 0;
  if (first.badLine == 0 && !first.cancelled) {
    bad = second;
    linesBefore = firstLines;
  }
  if (first.cancelled || second.cancelled) {
    std::vector<Extended>().swap(result.values);  // the room goes too
    result.cancelled = true;
    return result;
  }
  if (bad.badLine != 0) {
    std::vector<Extended>().swap(result.values);  // the room goes too
    result.error = bad.badRead == FieldRead::OutOfRange
                       ? QStringLiteral("Line %1 is beyond the range of the calculator: %2")
                       : QStringLiteral("Line %1 is not a number: %2");
    result.error = result.error.arg(linesBefore + bad.badLine).arg(shown(bad.badField, bad.badFieldEnd));
    return result;
  }
  if (first.values < firstLines && second.values > 0)
    std::memmove(out + first.values, out + firstLines, static_cast<size_t>(second.values) * sizeof(Extended));
  result.values.resize(static_cast<size_t>(first.values + second.values));
  if (progress) progress->done = progress->total.load();
  if (result.values.empty()) result.error = QStringLiteral("There are no numbers in that column.");
  return result;
}

StatsColumn loadStatsColumnFile(const QString& fileName, const StatsColumnOptions& options,
                                StatsLoadProgress* progress) {
  const FileContents file = readFileSafely(fileName, StatsFileMaxBytes);
  if (file.outcome != ReadOutcome::Read) {
    StatsColumn result;
    result.error =
        file.outcome == ReadOutcome::Missing ? QStringLiteral("The file is not there.") : file.error;
    return result;
  }
  return readStatsColumn(file.data, options, progress);
}

QString fullPrecisionText(Extended value, QChar decimal) {
  if (!std::isfinite(value)) return QString();
  const CLocale c;
  std::array<char, 64> text{};
  for (int digits = 1; digits <= 21; ++digits) {
    std::snprintf(text.data(), text.size(), "%.*Lg", digits, value);
    if (std::strtold(text.data(), nullptr) == value) break;
  }
  QString result = QString::fromLatin1(text.data());
  // %g leaves the exponent form from 1E-5 down and from the digits' own length up; below 1E15
  // a whole number reads better written out.
  if (result.contains(u'e') && std::fabs(value) >= 1 && std::fabs(value) < 1E15L &&
      value == std::trunc(value)) {
    std::snprintf(text.data(), text.size(), "%.0Lf", value);
    result = QString::fromLatin1(text.data());
  }
  result.replace(u'e', u'E');
  result.replace(u'.', decimal);
  return result;
}
