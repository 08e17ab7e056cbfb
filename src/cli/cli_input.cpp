/*
 * Judges text typed at the command line against the regional format settings. It reads strict
 * numbers with grouped digits, tests whether text has the shape of a time or of a date, and turns
 * degree-minute-second angles and fractions into parts. The scans walk an index through small
 * helpers that advance it past what they accept. Each check either succeeds on the whole text or
 * returns failure, never a partial result. isTimeText and dateTextShape judge shape only, while
 * readStrictNumber rebuilds a clean string and leaves the conversion itself to tryParseExtended.
 */
#include "cli_input.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "format/number_text.h"

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Blanks include the no-break space (0xA0) and the narrow no-break space (0x202F), besides space
// and tab.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0xA0) || c == QChar(0x202F); }

bool sameText(QStringView text, const QString& word) {
  // An empty word never matches, so an unset word cannot make any text count.
  return !word.isEmpty() && text.compare(word, Qt::CaseInsensitive) == 0;
}

// Whether C groups digits: the thousands separator, and any blank when that is a blank (a
// typed space for a no-break space).
bool isGroupMark(QChar c, const FormatSettings& settings) {
  return c == settings.thousandSeparator || (isBlank(settings.thousandSeparator) && isBlank(c));
}

// Reads digits from At on, grouped or not; At ends after them. Groups are threes after a
// first group of one to three digits, or lakh style (twos, then a last three). Digits holds
// the digits without their marks. False for a bad grouping or no digits at all.
bool readDigits(QStringView text, qsizetype& at, const FormatSettings& settings, QString& digits) {
  // One counter is kept per run of digits. A group mark opens a new counter only when a digit
  // follows it and the current run is not empty; anything else ends the read, and the mark is left
  // for the caller.
  std::vector<qsizetype> groups{0};
  qsizetype i = at;
  for (; i < text.size(); ++i) {
    if (isAsciiDigit(text[i])) {
      digits += text[i];
      ++groups.back();
    } else if (isGroupMark(text[i], settings) && i + 1 < text.size() && isAsciiDigit(text[i + 1]) &&
               groups.back() > 0) {
      groups.push_back(0);
    } else {
      break;
    }
  }
  at = i;
  // Without group marks, any number of digits is accepted.
  if (groups.size() == 1) return groups[0] > 0;
  if (groups.back() != 3) return false;
  // With marks, "1,234,567" (runs 1, 3, 3) passes as thousands and "12,34,567" (runs 2, 2, 3)
  // passes as lakh. "1234,567" fails because its first run is too long, and "12,345,67" already
  // failed above because its last run is not 3.
  bool Thousands = groups.front() <= 3;
  bool lakh = groups.front() <= 2;
  for (size_t g = 1; g + 1 < groups.size(); ++g) {
    Thousands = Thousands && groups[g] == 3;
    lakh = lakh && groups[g] == 2;
  }
  return Thousands || lakh;
}

// Steps over a leading sign; whether it was a minus.
bool takeSign(QStringView text, qsizetype& at) {
  if (at >= text.size() || (text[at] != u'+' && text[at] != u'-')) return false;
  // A plus is stepped over and reported as not a minus.
  return text[at++] == u'-';
}

bool readPlainDigits(QStringView text, qsizetype& at) {
  const qsizetype start = at;
  while (at < text.size() && isAsciiDigit(text[at])) ++at;
  return at > start;
}

// Whole digits as an unsigned 64-bit number; nothing beyond that (the caller judges the range).
std::optional<quint64> wholeValue(const QString& digits) {
  quint64 value = 0;
  for (QChar c : digits) {
    const auto digit = static_cast<quint64>(c.unicode() - u'0');
    // The check happens before multiplying, so an overflowing value gives nullopt instead of
    // wrapping. The digits reaching here come from readDigits, so all of them are ASCII digits.
    if (value > (std::numeric_limits<quint64>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// A trailing am or pm mark is cut off; which one, if any.
enum class Half { None, AM, PM };

Half cutHalfMark(QString& text, const FormatSettings& settings) {
  // Longer spellings come before their prefixes, so "a.m." is cut whole instead of leaving a dot.
  // The regional strings are tried last, and empty ones are skipped.
  const std::initializer_list<std::pair<QString, Half>> marks = {
      {QStringLiteral("a.m."), Half::AM}, {QStringLiteral("p.m."), Half::PM},
      {QStringLiteral("a.m"), Half::AM},  {QStringLiteral("p.m"), Half::PM},
      {QStringLiteral("am"), Half::AM},   {QStringLiteral("pm"), Half::PM},
      {settings.timeAMString, Half::AM},  {settings.timePMString, Half::PM},
  };
  for (const auto& [mark, which] : marks) {
    if (mark.isEmpty() || !text.endsWith(mark, Qt::CaseInsensitive)) continue;
    text.chop(mark.size());
    // Trimming lets "10 pm" leave the text "10".
    text = text.trimmed();
    return which;
  }
  return Half::None;
}

bool isDateSeparator(QChar c, const FormatSettings& settings) {
  return isBlank(c) || c == u'-' || c == u'/' || c == u'\\' || c == u'.' || c == u',' ||
         c == settings.dateSeparator;
}

// The index (0-based) of the name that Word is, ignoring case and a name's closing dot; -1.
template <std::size_t n>
int nameIndex(QStringView word, const std::array<QString, n>& longValue,
              const std::array<QString, n>& shortValue) {
  for (const auto* names : {&longValue, &shortValue}) {
    for (std::size_t i = 0; i < n; ++i) {
      QStringView name = (*names)[i];
      // The closing dot of an abbreviated name is dropped, so "Jan" matches "Jan.". All long names
      // are tried before the short ones.
      if (name.endsWith(u'.')) name.chop(1);
      if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

NumberRead readStrictNumber(QStringView text, const FormatSettings& settings, Extended& value) {
  // value stays 0 on every failure path: the early returns leave it untouched, and a failed
  // conversion resets it.
  value = 0;
  const QStringView t = text.trimmed();
  QString clean;
  clean.reserve(t.size());
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) clean += t[i++];
  bool mantissa = false;
  if (i < t.size() && isAsciiDigit(t[i])) {
    QString digits;
    // The grouping is validated here and the group marks are dropped, so clean holds bare digits.
    if (!readDigits(t, i, settings, digits)) return NumberRead::NotANumber;
    clean += digits;
    mantissa = true;
  }
  // The fraction takes plain digits only. Either side of the separator may be empty, as in "5." or
  // ".5", but not both.
  if (i < t.size() && t[i] == settings.decimalSeparator) {
    clean += settings.decimalSeparator;
    const qsizetype start = ++i;
    mantissa = readPlainDigits(t, i) || mantissa;
    clean += t.sliced(start, i - start);
  }
  if (!mantissa) {
    // clean holds at most the sign and a separator at this point, so the word is what follows
    // them. For example, "-inf" gives NotFinite.
    const QStringView word = t.sliced(clean.size());
    for (const char16_t* name : {u"nan", u"inf", u"infinity"})
      if (word.compare(QStringView(name), Qt::CaseInsensitive) == 0) return NumberRead::NotFinite;
    return NumberRead::NotANumber;
  }
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    // The exponent is written as 'e', keeps its sign, and must have digits.
    clean += u'e';
    if (++i < t.size() && (t[i] == u'+' || t[i] == u'-')) clean += t[i++];
    const qsizetype start = i;
    if (!readPlainDigits(t, i)) return NumberRead::NotANumber;
    clean += t.sliced(start, i - start);
  }
  // Anything left over, such as trailing letters or a second separator, makes the text not a
  // number.
  if (i != t.size()) return NumberRead::NotANumber;
  // Well formed: a failure to convert can only be a magnitude beyond the 80-bit range.
  if (!tryParseExtended(clean, settings, value) || !std::isfinite(value)) {
    value = 0;
    return NumberRead::OutOfRange;
  }
  return NumberRead::Ok;
}

bool isTimeText(const QString& text, const FormatSettings& settings, const TimeStrings& strings) {
  QString t = text.trimmed();
  if (t.isEmpty()) return false;
  // The common words must be the whole trimmed text.
  if (sameText(t, strings.strNoon) || sameText(t, strings.strMidnight) || sameText(t, strings.strNow))
    return true;
  // A signed number is an hour offset, such as "+1.5". The rest must start with a digit, so "+-3"
  // fails.
  if (t.front() == u'+' || t.front() == u'-') {
    const QStringView hours = QStringView(t).sliced(1);
    Extended value;
    return !hours.isEmpty() && isAsciiDigit(hours.front()) &&
           readStrictNumber(hours, settings, value) == NumberRead::Ok;
  }
  const Half mark = cutHalfMark(t, settings);
  if (t.isEmpty()) return false;

  qsizetype i = 0;
  // Text made only of digits must be 1 to 6 digits long, or 9 digits long.
  if (readPlainDigits(t, i) && i == t.size()) {
    // hh, hmm, hhmm, hmmss, hhmmss, and hhmmssmmm with all three millisecond digits.
    if (t.size() > 6 && t.size() != 9) return false;
    // With an am or pm mark and only an hour, the hour must be at most 12. "13pm" fails, while
    // "1230pm" passes.
    return mark == Half::None || t.size() > 2 || t.toInt() <= 12;
  }
  const auto isSeparator = [&](QChar c) { return c == u':' || c == settings.timeSeparator || c == u' '; };
  QStringList parts;
  qsizetype start = 0;
  // The loop runs to t.size() so the last part is emitted too. Adjacent separators give an empty
  // part, which fails the digit check below, so "10::30" is rejected.
  for (i = 0; i <= t.size(); ++i) {
    if (i < t.size() && !isSeparator(t[i])) continue;
    parts << t.mid(start, i - start);
    start = i + 1;
  }
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (qsizetype p = 0; p < parts.size(); ++p) {
    const QString& part = parts[p];
    qsizetype at = 0;
    // Each part must start with one or two digits.
    if (!readPlainDigits(part, at) || at > 2) return false;
    // Only the seconds have a fraction.
    if (p == 2 && at < part.size() && part[at] == settings.decimalSeparator) {
      ++at;
      if (!readPlainDigits(part, at)) return false;
    }
    if (at != part.size()) return false;
  }
  // With a mark, the hour part must be at most 12.
  return mark == Half::None || parts[0].toInt() <= 12;
}

std::optional<DateTextWords> dateTextShape(const QString& text, const FormatSettings& settings,
                                           const DateStrings& strings) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // A common word returns empty words, meaning no month or day name was found.
  if (sameText(t, strings.strToday) || sameText(t, strings.strYesterday) || sameText(t, strings.strTomorrow))
    return DateTextWords{};
  // A signed number is a day offset, checked the same way as an hour offset in isTimeText.
  if (t.front() == u'+' || t.front() == u'-') {
    const QStringView days = QStringView(t).sliced(1);
    Extended value;
    if (days.isEmpty() || !isAsciiDigit(days.front()) ||
        readStrictNumber(days, settings, value) != NumberRead::Ok)
      return std::nullopt;
    return DateTextWords{};
  }

  DateTextWords words;
  int numbers = 0;
  bool era = false;
  for (qsizetype i = 0; i < t.size();) {
    const QChar c = t[i];
    qsizetype end = i + 1;
    if (isAsciiDigit(c)) {
      // readPlainDigits moves i past the number, and end picks up from there.
      readPlainDigits(t, i);
      end = i;
      ++numbers;
    } else if (c.isLetter()) {
      while (end < t.size() && t[end].isLetter()) ++end;
      const QStringView word = QStringView(t).sliced(i, end - i);
      const int month = nameIndex(word, settings.longMonthNames, settings.shortMonthNames);
      const int day = nameIndex(word, settings.longDayNames, settings.shortDayNames);
      // A word counts as a month name only for the first month. After that it can still count as
      // the first day name. A second month name that is not also a day name falls through and
      // fails.
      if (month >= 0 && words.month == 0) {
        words.month = month + 1;
      } else if (day >= 0 && words.dayOfWeek == 0) {
        words.dayOfWeek = day + 1;
      } else if (!era && (sameText(word, QStringLiteral("BCE")) || sameText(word, QStringLiteral("BC")) ||
                          sameText(word, QStringLiteral("CE")) || sameText(word, QStringLiteral("AD")) ||
                          sameText(word, strings.strBCE) || sameText(word, strings.strCE))) {
        era = true;
      } else {
        return std::nullopt;
      }
    } else if (isDateSeparator(c, settings)) {
      // One separator between two parts, blanks around it allowed: "25 Dec, 2024" but not
      // "1/1/-1999", whose minus sign the date reader would take for a separator.
      int marks = 0;
      for (end = i; end < t.size() && isDateSeparator(t[end], settings); ++end)
        if (!isBlank(t[end])) ++marks;
      // More than one non-blank mark in a separator run fails, and so does a separator at the
      // start or end of the text.
      if (marks > 1 || i == 0 || end == t.size()) return std::nullopt;
    } else {
      return std::nullopt;
    }
    i = end;
  }
  // Day names and era words do not count as parts. Four numbers, as in "1 2 3 4", fail.
  const int parts = numbers + (words.month != 0 ? 1 : 0);
  // A month name alone names no day.
  if (numbers == 0 || parts > 3) return std::nullopt;
  return words;
}

std::optional<DmsText> canonicalDmsText(const QString& text, const FormatSettings& settings) {
  const QString t = text.trimmed();
  DmsText result;
  qsizetype i = 0;
  result.negative = takeSign(t, i);

  static const QString symbols[3] = {QStringLiteral("°"), QStringLiteral("'"), QStringLiteral("\"")};
  static const std::initializer_list<std::pair<QString, int>> units = {
      {QStringLiteral("degs"), 0}, {QStringLiteral("deg"), 0},  {QStringLiteral("d"), 0},
      {QStringLiteral("°"), 0},    {QStringLiteral("mins"), 1}, {QStringLiteral("min"), 1},
      {QStringLiteral("m"), 1},    {QStringLiteral("'"), 1},    {QStringLiteral("secs"), 2},
      {QStringLiteral("sec"), 2},  {QStringLiteral("s"), 2},    {QStringLiteral("\""), 2},
  };
  int count = 0;
  int marked = 0;
  int lastUnit = -1;
  while (i < t.size()) {
    if (count > 0) {
      const qsizetype blanks = i;
      while (i < t.size() && isBlank(t[i])) ++i;
      // Unmarked numbers stand apart; marked ones may touch ("12°30'").
      if (i == blanks && marked < count) return std::nullopt;
    }
    const qsizetype start = i;
    const bool whole = readPlainDigits(t, i);
    if (i < t.size() && t[i] == settings.decimalSeparator) {
      ++i;
      // A number may be "12.5", "12." or ".5", but not a separator alone.
      if (!readPlainDigits(t, i) && !whole) return std::nullopt;
    } else if (!whole) {
      return std::nullopt;
    }
    const QString Number = t.mid(start, i - start);
    qsizetype after = i;
    while (after < t.size() && isBlank(t[after])) ++after;
    int unit = -1;
    for (const auto& [word, which] : units) {
      const QStringView rest = QStringView(t).sliced(after);
      if (!rest.startsWith(word, Qt::CaseInsensitive)) continue;
      // A unit word ends where its letters end: "12dx" is no angle.
      const qsizetype end = after + word.size();
      if (end < t.size() && t[end].isLetter()) return std::nullopt;
      unit = which;
      i = end;
      break;
    }
    ++count;
    if (unit >= 0) {
      // Units must rise strictly, so "30' 12°" and two degree marks both fail.
      if (unit <= lastUnit) return std::nullopt;
      lastUnit = unit;
      ++marked;
    } else {
      // An unmarked number takes the unit of its position: "12 30 15" becomes 12°30'15".
      unit = count - 1;
    }
    // This check stays before the append because a fourth unmarked number would have unit 3, which
    // is outside symbols.
    if (count > 3) return std::nullopt;
    // The sign is kept in negative, so magnitude collects only the canonical numbers and their
    // symbols.
    result.magnitude += Number + symbols[unit];
  }
  // All marked or none: the reader takes an unmarked number after marked ones for seconds.
  if (count == 0 || (marked != 0 && marked != count)) return std::nullopt;
  return result;
}

std::optional<FractionParts> readFractionText(const QString& text, const FormatSettings& settings) {
  const QString t = text.trimmed();
  FractionParts result;
  qsizetype i = 0;
  result.negative = takeSign(t, i);
  // Reads a grouped whole number starting at a digit. A value beyond 64 bits is still accepted as
  // text, but it is stored as 0 and flagged in outOfRange.
  auto whole = [&](quint64& value) {
    QString digits;
    if (i >= t.size() || !isAsciiDigit(t[i]) || !readDigits(t, i, settings, digits)) return false;
    const std::optional<quint64> read = wholeValue(digits);
    value = read.value_or(0);
    result.outOfRange = result.outOfRange || !read;
    return true;
  };
  quint64 first = 0;
  if (!whole(first)) return std::nullopt;
  // A bare number is a whole part with no fraction.
  if (i == t.size()) {
    result.whole = first;
    return result;
  }
  // Blanks after the first number make it a mixed number, as in "1 3/4". The first number becomes
  // the whole part and the next one is read as the numerator.
  if (isBlank(t[i])) {
    while (i < t.size() && isBlank(t[i])) ++i;
    result.whole = first;
    if (!whole(first)) return std::nullopt;
  }
  // A slash must follow at once with no blanks before it. "3 / 4" fails because the blank makes 3
  // a whole part, and the next read then meets the slash.
  if (i == t.size() || t[i] != u'/') return std::nullopt;
  ++i;
  result.numerator = first;
  // The denominator must end the text.
  if (!whole(result.denominator) || i != t.size()) return std::nullopt;
  return result;
}
