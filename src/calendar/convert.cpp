/*
 * Converts between date-time numbers and the texts that show them. Writing goes through
 * writePattern for dates and TimeText for times, both driven by a FormatSettings record. Reading
 * goes through readDate and readTime: they strip known words (today's neighbours, era marks, day
 * and month names, AM/PM marks), bring separators to one form, then read either a bare run of
 * digits by its length or separated numbers by the date order. StrictReader instead walks a
 * pattern against the text and fills StrictFields, which the tryStrict functions check and encode.
 */
#include "convert.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "format/float_to_text.h"
#include "format/number_text.h"
#include "hms.h"
#include "math/math_tools.h"
#include "ymd.h"

namespace {

// Only 0 to 9 count; QChar::isDigit would also accept digits of other scripts, which digitsValue's
// arithmetic cannot read.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Empty text is not all digits, so callers can use this as a test that a number is there.
bool allDigits(QStringView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Digits only, at most nine of them so that the value fits.
bool digitsValue(QStringView text, int32_t& value) {
  value = 0;
  // Nine digits top out at 999999999, below the int32 limit, so the loop cannot overflow; a tenth
  // digit is refused even where the value would fit.
  if (!allDigits(text) || text.size() > 9) return false;
  for (QChar c : text) value = value * 10 + (c.unicode() - u'0');
  return true;
}

// An empty word never matches, so an unset word cannot match anything.
bool sameWord(const QString& text, const QString& word) {
  return !word.isEmpty() && text.compare(word, Qt::CaseInsensitive) == 0;
}

// The bounds are the fixed numbers of 1 January 1 and 31 December 9999.
bool inDateRange(int64_t fixed) { return fixed >= MinFixedDate && fixed <= MaxFixedDate; }

// Date is left as it was when Fixed is out of range; fixed 693595 gives 1.0.
bool fixedToDateTime(int64_t fixed, double& date) {
  if (!inDateRange(fixed)) return false;
  date = static_cast<double>(fixed - DateDelta);
  return true;
}

// Truncates todayDate to its whole day and moves it onto the fixed scale by adding DateDelta.
int32_t todayFixed() { return static_cast<int32_t>(todayDate()) + DateDelta; }

// ---- Writing dates ----

QString writePattern(const QString& pattern, int32_t fixed, const FormatSettings& settings, bool nested) {
  // Walks the pattern once: quoted text is copied without its quotes, runs of d, m or y (case
  // ignored) become date parts, '/' becomes the settings' date separator, and any other character
  // is copied.
  const YMD date = fixedToGregorian(fixed);
  QString out;
  const qsizetype size = pattern.size();
  for (qsizetype i = 0; i < size;) {
    const QChar c = pattern[i];
    if (c == u'"' || c == u'\'') {
      // An unclosed quote runs to the end of the pattern and i lands past the end, which ends the
      // loop.
      qsizetype end = pattern.indexOf(c, i + 1);
      if (end < 0) end = size;
      out += QStringView(pattern).sliced(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    const QChar letter = c.toLower();
    if (letter != u'd' && letter != u'm' && letter != u'y') {
      out += c == u'/' ? settings.dateSeparator : c;
      ++i;
      continue;
    }
    // The run length picks the form. For d: 1 and 2 the number, 3 and 4 the short and long day
    // name, 5 the short date pattern, 6 or more the long one. For m: 3 the short name, 4 or more
    // the long name. For y: up to 2 the last two digits, else four.
    qsizetype run = 1;
    while (i + run < size && pattern[i + run].toLower() == letter) ++run;
    i += run;
    // The day of week counts Sunday as 1, so Sunday takes index 0 of the name arrays.
    const int dayIndex = date.dayOfWeek() - 1;
    switch (letter.unicode()) {
      // Nested stops the recursion: inside a pattern written for ddddd or dddddd, those runs add
      // nothing.
      case u'd':
        if (run == 1)
          out += QString::number(date.day());
        else if (run == 2)
          out += intToZeroPaddedStr(date.day(), 2, false);
        else if (run == 3)
          out += settings.shortDayNames[dayIndex];
        else if (run == 4)
          out += settings.longDayNames[dayIndex];
        else if (!nested)
          out += writePattern(run == 5 ? settings.shortDateFormat : settings.longDateFormat, fixed, settings,
                              true);
        break;
      case u'm':
        if (run == 1)
          out += QString::number(date.month());
        else if (run == 2)
          out += intToZeroPaddedStr(date.month(), 2, false);
        else if (run == 3)
          out += settings.shortMonthNames[date.month() - 1];
        else
          out += settings.longMonthNames[date.month() - 1];
        break;
      default:
        // Year 2024 writes 24 for y or yy and 2024 for yyy and longer.
        out += run <= 2 ? intToZeroPaddedStr(date.year() % 100, 2, false)
                        : intToZeroPaddedStr(date.year(), 4, false);
        break;
    }
  }
  return out;
}

QString shortDateText(int32_t fixed, const FormatSettings& settings) {
  // A record without a short date pattern still writes a readable date.
  const QString pattern =
      settings.shortDateFormat.isEmpty() ? QStringLiteral("yyyy/mm/dd") : settings.shortDateFormat;
  return writePattern(pattern, fixed, settings, false);
}

// Today, yesterday or tomorrow as their words, or the empty text.
QString commonDateName(int32_t fixed, const DateStrings& strings) {
  // Compared as fixed day numbers, so only the whole day matters.
  const int32_t today = todayFixed();
  if (fixed == today) return strings.strToday;
  if (fixed == today - 1) return strings.strYesterday;
  if (fixed == today + 1) return strings.strTomorrow;
  return QString();
}

// The whole part must leave room for the day arithmetic; anything beyond the years a date-time
// number can hold is not written.
constexpr double WholeDayLimit = 1E7;

// Empty text for a value that is not finite or is past WholeDayLimit, for a value under one day
// when blankZero asks, and for a day out of range. TolerantWhole picks tolerantFloor over
// truncation toward zero; truncated, -1.5 is day -1, 29 December 1899.
QString DateText(const FormatSettings& settings, const DateStrings& strings, bool blankZero,
                 bool useCommonNames, double x, bool tolerantWhole) {
  if (!std::isfinite(x) || std::fabs(x) > WholeDayLimit) return QString();
  // Any value under one day blanks, so 30 December 1899 is empty whatever its time.
  if (blankZero && std::fabs(x) < 1) return QString();
  const int64_t whole = tolerantWhole ? tolerantFloor(x) : static_cast<int64_t>(std::trunc(x));
  // Example: x = 45000.7 truncates to 45000, fixed 738594.
  const int64_t fixed = whole + DateDelta;
  if (!inDateRange(fixed)) return QString();
  // When the day is not today or its neighbour, or its word is empty, the short date is written.
  if (useCommonNames) {
    const QString name = commonDateName(static_cast<int32_t>(fixed), strings);
    if (!name.isEmpty()) return name;
  }
  return shortDateText(static_cast<int32_t>(fixed), settings);
}

// ---- Reading dates ----

enum class Era { None, BCE, CE };

// The day arithmetic of the calendar a text is read in.
struct DayCalendar {
  // The calendar only switches which conversions are called; both share the one fixed-number
  // scale.
  CalendarType type;

  YMD fromFixed(int32_t fixed) const {
    return type == qorJulian ? fixedToJulian(fixed) : fixedToGregorian(fixed);
  }
  int32_t toFixed(const YMD& date) const {
    return type == qorJulian ? julianToFixed(date.year(), date.month(), date.day())
                             : gregorianToFixed(date.year(), date.month(), date.day());
  }
  bool valid(const YMD& date) const {
    return type == qorJulian ? validJulianDate(date.year(), date.month(), date.day())
                             : validDate(date.year(), date.month(), date.day());
  }
};

// The first place where Word stands as a word of its own (no letter touches either end),
// ignoring case; -1 when there is none. So the "CE" inside "December" is no era mark.
qsizetype indexOfWord(const QString& text, const QString& word) {
  // An empty word is never found, so an unset era string matches nothing.
  if (word.isEmpty()) return -1;
  // A hit that touches a letter is passed over and the search resumes one character on: in
  // "December CE" the "ce" inside "December" is skipped and the one standing alone is found.
  for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
    const qsizetype end = at + word.size();
    const bool letterBefore = at > 0 && text[at - 1].isLetter();
    const bool letterAfter = end < text.size() && text[end].isLetter();
    if (!letterBefore && !letterAfter) return at;
  }
  return -1;
}

// Words are tried in the order given; only the first place of the first word found is removed, and
// the rest are not looked for.
bool removeFirstWord(QString& text, std::initializer_list<QString> words) {
  for (const QString& word : words) {
    const qsizetype at = indexOfWord(text, word);
    if (at >= 0) {
      text.remove(at, word.size());
      return true;
    }
  }
  return false;
}

Era takeEra(QString& text, const DateStrings& strings) {
  // The BCE words are looked for first; the whole-word test already keeps "CE" from matching
  // inside "BCE".
  if (removeFirstWord(text, {QStringLiteral("BCE"), QStringLiteral("BC"), strings.strBCE})) return Era::BCE;
  if (removeFirstWord(text, {QStringLiteral("CE"), QStringLiteral("AD"), strings.strCE})) return Era::CE;
  return Era::None;
}

// Removes the first day name found, long names before short ones.
void takeDayName(QString& text, const FormatSettings& settings) {
  // Plain substring search without a word test, so a day name is removed even from inside a longer
  // word. Long names go first so that "Monday" goes whole rather than as "Mon" leaving "day".
  for (const auto* names : {&settings.longDayNames, &settings.shortDayNames}) {
    for (const QString& name : *names) {
      if (name.isEmpty()) continue;
      const qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive);
      if (at >= 0) {
        text.remove(at, name.size());
        return;
      }
    }
  }
}

// Stands for a month given by name among the date's numbers, so that the name keeps its place
// as a part of its own (a private-use character: a typed one is no number and fails as before).
constexpr QChar MonthMark(0xE000);

// Puts the mark in the place of the first month name found, kept apart from adjacent digits,
// and returns that month (1..12), or 0 when the text names none.
int32_t takeMonthName(QString& text, const FormatSettings& settings) {
  // Long names go first for the same reason as day names. The spaces around the mark become
  // separators later, so "12March2024" ends up as "12", the mark and "2024", three parts.
  for (const auto* names : {&settings.longMonthNames, &settings.shortMonthNames}) {
    for (int month = 0; month < 12; ++month) {
      const QString& name = (*names)[month];
      if (name.isEmpty()) continue;
      const qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive);
      if (at < 0) continue;
      text.replace(at, name.size(), QStringLiteral(" %1 ").arg(MonthMark));
      return month + 1;
    }
  }
  return 0;
}

// Every separator a date may be typed with becomes the settings' one, runs of them one, and one
// separator at either end goes.
QString normaliseDateSeparators(QString text, QChar separator) {
  for (QChar& c : text) {
    if (c == u'-' || c == u'/' || c == u'\\' || c == u'.' || c == u',' || c.isSpace()) c = separator;
  }
  const QString doubleSeparator(2, separator);
  while (text.contains(doubleSeparator)) text.replace(doubleSeparator, QString(separator));
  // One separator at each end is enough once runs have been collapsed.
  if (text.startsWith(separator)) text.remove(0, 1);
  if (text.endsWith(separator)) text.chop(1);
  return text;
}

// Moves a date given without its year away from today as the rule asks. With one number only
// the day is known, and the year moves.
void adjustDayOnly(YMD& date, const YMD& today, YearImplied yearImplied) {
  // Only yiHistoric and yiFuture move the year. Today the 10th and historic: typed 15 gives the
  // 15th of this month a year earlier. setYear also clears the day of week.
  if (yearImplied == yiHistoric && today.day() < date.day()) date.setYear(date.year() - 1);
  if (yearImplied == yiFuture && date.day() < today.day()) date.setYear(date.year() + 1);
}

void adjustDayAndMonth(YMD& date, const YMD& today, YearImplied yearImplied) {
  // Month is compared before day, and a date equal to today is neither before nor after, so it
  // stays in this year. Today 10 March: historic moves 20 March a year back, future moves 1 March
  // a year on.
  const bool after =
      today.month() < date.month() || (today.month() == date.month() && today.day() < date.day());
  const bool before =
      date.month() < today.month() || (date.month() == today.month() && date.day() < today.day());
  if (yearImplied == yiHistoric && after) date.setYear(date.year() - 1);
  if (yearImplied == yiFuture && before) date.setYear(date.year() + 1);
}

// YMD as well as MDY puts the month before the day, so "0312" is 12 March under both.
bool monthFirst(DateOrder order) { return order == edoMDY || order == edoYMD; }

// A date written as digits alone, read by their count.
bool readCompactDigits(QStringView digits, bool negativeYear, bool completeYear,
                       const FormatSettings& settings, YearImplied yearImplied, const YMD& today, YMD& date) {
  // The digit count decides: up to 2 is the day, 3 or 4 a day and month with the last two digits
  // as the second part, 5 or more a full date.
  const DateOrder order = dateOrderOf(settings.shortDateFormat);
  const qsizetype length = digits.size();
  int32_t year = today.year();
  int32_t month = today.month();
  int32_t day = 0;
  if (length <= 2) {
    if (!digitsValue(digits, day)) return false;
    date = YMD(year, month, day);
    adjustDayOnly(date, today, yearImplied);
  } else if (length <= 4) {
    int32_t lead = 0;
    int32_t last = 0;
    if (!digitsValue(digits.first(length - 2), lead) || !digitsValue(digits.last(2), last)) return false;
    month = monthFirst(order) ? lead : last;
    day = monthFirst(order) ? last : lead;
    date = YMD(year, month, day);
    adjustDayAndMonth(date, today, yearImplied);
  } else {
    QStringView yearDigits;
    bool ok = true;
    // DMY and MDY take the first four digits as day and month and the rest as the year: DMY
    // "25122024" is 25 December 2024. Any other order takes the last four as month and day and the
    // front as the year: "20241225" is 25 December 2024, and "241225" has a two-digit year to
    // complete.
    if (order == edoDMY || order == edoMDY) {
      int32_t first = 0;
      int32_t second = 0;
      ok = digitsValue(digits.sliced(0, 2), first) && digitsValue(digits.sliced(2, 2), second);
      day = order == edoDMY ? first : second;
      month = order == edoDMY ? second : first;
      yearDigits = digits.sliced(4);
    } else {
      ok = digitsValue(digits.sliced(length - 4, 2), month) && digitsValue(digits.last(2), day);
      yearDigits = digits.first(length - 4);
    }
    if (!ok || !digitsValue(yearDigits, year)) return false;
    // Only one or two year digits are completed; "0099" stands as year 99.
    if (completeYear && yearDigits.size() < 3) year = completeTwoDigitYear(year, settings, yearImplied);
    date = YMD(year, month, day);
  }
  // The sign is applied after completion; only compactTextToDate passes true.
  if (negativeYear) date.setYear(-date.year());
  return true;
}

// A part of more than two digits can only be a year.
bool longPart(const QString& part) { return part.trimmed().size() > 2; }

// One to three parts split at the date separator: whole numbers placed by the date order, or,
// when one of them is the mark of a month name, a day and a year beside that month in any order.
// A year of more than two digits at the front always starts a year-month-day date.
bool readDateNumbers(const QString& text, int32_t namedMonth, bool completeYear,
                     const FormatSettings& settings, YearImplied yearImplied, const YMD& today, YMD& date) {
  // Anything after a third separator is passed over.
  QStringList parts = text.split(settings.dateSeparator).mid(0, 3);
  // The mark is looked for only when a month name was taken; the spaces put around it make it a
  // part of its own once separators are normalised.
  const qsizetype monthAt = namedMonth != 0 ? parts.indexOf(QString(MonthMark)) : -1;
  if (monthAt >= 0) parts.removeAt(monthAt);
  const qsizetype count = parts.size();
  // At most three parts remain, two once the mark is removed, so n holds them all.
  int32_t n[3] = {0, 0, 0};
  // Every remaining part must read as an integer, or the whole text fails.
  for (qsizetype i = 0; i < count; ++i)
    if (!tryParseInt(parts[i], settings, n[i])) return false;
  const DateOrder order = dateOrderOf(settings.shortDateFormat);
  // Completion looks at the length of the part the year came from, so "0024" stays year 24 while
  // "24" is completed.
  auto completeFrom = [&](const QString& yearPart) {
    if (completeYear && yearPart.trimmed().size() < 3)
      date.setYear(completeTwoDigitYear(date.year(), settings, yearImplied));
  };

  if (monthAt >= 0) {
    if (count == 0) return false;  // a month needs its day
    // A named month with one number takes that number as the day in today's year, moved by the
    // YearImplied rule.
    if (count == 1) {
      date = YMD(today.year(), namedMonth, n[0]);
      adjustDayAndMonth(date, today, yearImplied);
      return true;
    }
    // The day and the year: a long number is the year; two short ones go by the date order.
    bool yearFirst = order != edoDMY && order != edoMDY;
    // A length difference overrides the order: "March 2024 5" reads year 2024, day 5 even under
    // DMY. Two short numbers under DMY or MDY put the day first; other orders put the year first.
    if (longPart(parts[0]) != longPart(parts[1])) yearFirst = longPart(parts[0]);
    const int y = yearFirst ? 0 : 1;
    date = YMD(n[y], namedMonth, n[1 - y]);
    completeFrom(parts[y]);
    return true;
  }

  // A lone number is the day of today's month.
  if (count == 1) {
    date = YMD(today.year(), today.month(), n[0]);
    adjustDayOnly(date, today, yearImplied);
    return true;
  }
  if (count == 2) {
    // "3/12" is 12 March under MDY or YMD and 3 December otherwise.
    date = monthFirst(order) ? YMD(today.year(), n[0], n[1]) : YMD(today.year(), n[1], n[0]);
    adjustDayAndMonth(date, today, yearImplied);
    return true;
  }
  int yearPart = 0;
  // A long first part always means year, month, day. Otherwise DMY and MDY put the year last, and
  // every other order, edoSystem and edoUnknown among them, puts it first.
  if (longPart(parts[0])) {
    date = YMD(n[0], n[1], n[2]);
  } else if (order == edoDMY) {
    date = YMD(n[2], n[1], n[0]);
    yearPart = 2;
  } else if (order == edoMDY) {
    date = YMD(n[2], n[0], n[1]);
    yearPart = 2;
  } else {
    date = YMD(n[0], n[1], n[2]);
  }
  completeFrom(parts[yearPart]);
  return true;
}

bool readDate(CalendarType type, const QString& text, const FormatSettings& settings, YearImplied yearImplied,
              const DateStrings& strings, double& date) {
  // Zeroed first, so every false return leaves 0.
  date = 0;
  QString t = text.trimmed();
  if (t.isEmpty()) return false;

  const int32_t today = todayFixed();
  // The day words must be the whole text, with case ignored.
  if (sameWord(t, strings.strToday)) return fixedToDateTime(today, date);
  if (sameWord(t, strings.strYesterday)) return fixedToDateTime(today - 1, date);
  if (sameWord(t, strings.strTomorrow)) return fixedToDateTime(today + 1, date);

  // Days from today: "+7" a week ahead, "-1.5" two days back. A sign before anything but a
  // number is read as a date like any other text.
  if (t.front() == u'+' || t.front() == u'-') {
    double days;
    if (tryParseDouble(t.mid(1), settings, days)) {
      // The negated comparison also refuses NaN, for which every comparison is false.
      if (!(std::fabs(days) <= MaxFixedDate)) return false;
      const int64_t offset = t.front() == u'+' ? tolerantFloor(days) : -tolerantCeil(days);
      return fixedToDateTime(today + offset, date);
    }
  }

  const DayCalendar calendar{type};
  // Today is split in the chosen calendar, so a Julian reading fills a missing year and month from
  // today's Julian date.
  const YMD todayYMD = calendar.fromFixed(today);
  // The era goes before the day and month names; era marks must be whole words, names need not be.
  const Era era = takeEra(t, strings);
  t = t.trimmed();
  takeDayName(t, settings);
  t = t.trimmed();
  if (t.isEmpty()) return false;

  YMD result;
  // A year with an era mark stands as written: "5 March 24 AD" under DMY is year 24, not
  // completed.
  const bool completeYear = era == Era::None;
  // A bare run of digits is read by its length; anything else is split at separators.
  if (allDigits(t)) {
    if (!readCompactDigits(t, false, completeYear, settings, yearImplied, todayYMD, result)) return false;
  } else {
    const int32_t namedMonth = takeMonthName(t, settings);
    t = normaliseDateSeparators(t.trimmed(), settings.dateSeparator);
    if (!readDateNumbers(t, namedMonth, completeYear, settings, yearImplied, todayYMD, result)) return false;
  }
  // 1 BC is year 0.
  if (era == Era::BCE && result.year() > 0) result.setYear(1 - result.year());

  // The range check follows the era change, so every BC year ends below MinDateYear and fails: 5
  // BC becomes -4.
  if (result.year() < MinDateYear || result.year() > MaxDateYear || !calendar.valid(result)) return false;
  return fixedToDateTime(calendar.toFixed(result), date);
}

// ---- Writing and reading times ----

QString TimeText(const FormatSettings& settings, const TimeStrings& strings, bool blankZero,
                 bool useCommonNames, TimeLayout layout, TimeDisplay display, double x) {
  if (!std::isfinite(x)) return QString();
  double whole;
  // Only the fraction counts: a whole day within a millisecond of midnight is blank, whatever the
  // day.
  if (blankZero && std::fabs(std::modf(x, &whole)) < 1 / MSecsPerDay) return QString();
  const HMS parts = decodeTime(x);
  // Minutes and seconds must be zero; the millisecond part is not looked at.
  if (useCommonNames && parts.minute() == 0 && parts.second() == 0) {
    if (parts.hour() == 0 && !strings.strMidnight.isEmpty()) return strings.strMidnight;
    if (parts.hour() == 12 && !strings.strNoon.isEmpty()) return strings.strNoon;
  }
  int32_t hour = parts.hour();
  QString half;
  if (display != td24Hour) {
    // The mark is chosen from the 24-hour value before folding: 0 gives 12 AM, 12 gives 12 PM, 13
    // gives 1 PM.
    half = hour >= 12 ? settings.timePMString : settings.timeAMString;
    // A twelve-hour clock has no hour 0: the first hour after midnight is 12 AM.
    if (hour > 12)
      hour -= 12;
    else if (hour == 0)
      hour = 12;
    // The space is added only where there is a mark.
    if (display == tdSpaceAMPM && !half.isEmpty()) half.prepend(u' ');
  }
  const QChar separator = settings.timeSeparator;
  // The hour goes through intToFormattedStr unpadded; minutes and seconds are zero-padded to two
  // digits.
  QString text = intToFormattedStr(hour, settings, false, false) + separator +
                 intToZeroPaddedStr(parts.minute(), 2, false);
  switch (layout) {
    case tlHourMin: break;
    case tlHourMinSec: text += separator + intToZeroPaddedStr(parts.second(), 2, false); break;
    case tlHourMinSecMSec:
      // Seconds and milliseconds are joined into one value, 7 s and 250 ms giving 7.25, and
      // written with width 6 and 3 decimals.
      text += separator + doubleToPaddedStr(6, parts.second() + parts.millisecond() / 1000.0, settings, 3);
      break;
  }
  return text + half;
}

enum class Half { None, AM, PM };

// Plain substring search without a word test; empty marks are skipped, and the first mark in the
// list that occurs anywhere is removed.
bool removeFirstMark(QString& text, std::initializer_list<QString> marks) {
  for (const QString& mark : marks) {
    if (mark.isEmpty()) continue;
    const qsizetype at = text.indexOf(mark, 0, Qt::CaseInsensitive);
    if (at >= 0) {
      text.remove(at, mark.size());
      return true;
    }
  }
  return false;
}

Half takeHalf(QString& text, const FormatSettings& settings, bool ampmAllowFirst) {
  // With ampmAllowFirst the first letter of each localised mark is tried last in its list;
  // otherwise it is empty and skipped. Every AM mark is tried before any PM mark.
  const QString amFirst = ampmAllowFirst ? settings.timeAMString.left(1) : QString();
  const QString pmFirst = ampmAllowFirst ? settings.timePMString.left(1) : QString();
  if (removeFirstMark(text, {QStringLiteral("am"), QStringLiteral("a.m."), QStringLiteral("a.m"),
                             settings.timeAMString, amFirst}))
    return Half::AM;
  if (removeFirstMark(text, {QStringLiteral("pm"), QStringLiteral("p.m."), QStringLiteral("p.m"),
                             settings.timePMString, pmFirst}))
    return Half::PM;
  return Half::None;
}

// hh, hmm, hhmm, hmmss, hhmmss and hhmmssmmm: the hour takes the leading digits that the
// minutes and seconds leave, so "930" is 9:30.
bool readTimeDigits(QStringView digits, int32_t& hour, int32_t& minute, int32_t& second,
                    int32_t& millisecond) {
  const qsizetype length = digits.size();
  // "7" is 7:00, "930" 9:30, "93015" 9:30:15; from seven digits on, the first six are fixed, so
  // "1230459" is 12:30:45 and 9 ms.
  if (length <= 2) return digitsValue(digits, hour);
  if (length <= 4) return digitsValue(digits.first(length - 2), hour) && digitsValue(digits.last(2), minute);
  if (length <= 6)
    return digitsValue(digits.first(length - 4), hour) && digitsValue(digits.sliced(length - 4, 2), minute) &&
           digitsValue(digits.last(2), second);
  if (!digitsValue(digits.sliced(0, 2), hour) || !digitsValue(digits.sliced(2, 2), minute) ||
      !digitsValue(digits.sliced(4, 2), second))
    return false;
  // More millisecond digits than fit can only be out of range.
  if (!digitsValue(digits.sliced(6), millisecond)) millisecond = std::numeric_limits<int32_t>::max();
  return true;
}

// Hours, minutes and seconds split at the time separator. False when a part cannot be read.
bool readTimeParts(QString text, const FormatSettings& settings, int32_t& hour, int32_t& minute,
                   int32_t& second, int32_t& millisecond) {
  // Colons and white space become the settings' separator, so "9 30" and "9:30" split alike.
  const QChar separator = settings.timeSeparator;
  for (QChar& c : text)
    if (c == u':' || c.isSpace()) c = separator;
  text.replace(QString(2, separator), QString(separator));
  if (text.startsWith(separator)) text.remove(0, 1);
  if (text.endsWith(separator)) text.chop(1);
  const QStringList parts = text.split(separator);
  // Splitting yields at least one part, so the hour is always read.
  if (!tryParseInt(parts[0], settings, hour)) return false;
  if (parts.size() > 1) {
    int32_t value;
    if (!tryParseInt(parts[1], settings, value)) return false;
    // The minute loses its sign; the smallest int32 has no positive counterpart and maps to the
    // largest, well out of range for a minute.
    minute =
        value == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(value);
  }
  if (parts.size() > 2) {
    double value;
    if (!tryParseDouble(parts[2], settings, value)) return false;
    // Seconds lose their sign and may carry a fraction: "15.4996" gives 15 s and 500 ms, while
    // 59.9996 rounds to 1000 ms and carries into 60 s, out of range.
    value = std::fabs(value);
    if (value >= 60) {
      second = 60;  // out of range whatever the fraction
      return true;
    }
    double whole;
    const double fraction = std::modf(value, &whole);
    second = static_cast<int32_t>(whole);
    millisecond = static_cast<int32_t>(std::lround(fraction * 1000));
    if (millisecond == 1000) {
      ++second;
      millisecond = 0;
    }
  }
  return true;
}

bool readTime(const QString& text, const FormatSettings& settings, bool ampmAllowFirst,
              const TimeStrings& strings, double& time) {
  // Empty text is midnight and succeeds, as does unreadable text below; the only false return
  // comes from tryEncodeTime.
  time = 0;
  QString t = text.trimmed();
  if (t.isEmpty()) return true;
  if (sameWord(t, strings.strNoon)) {
    time = 0.5;
    return true;
  }
  if (sameWord(t, strings.strMidnight)) return true;
  if (sameWord(t, strings.strNow)) {
    time = nowTime();
    return true;
  }
  // Hours from now.
  if (t.front() == u'+' || t.front() == u'-') {
    double hours;
    if (tryParseDouble(t.mid(1), settings, hours)) {
      // "+3" adds 3/24 of a day to nowDateTime before timeOfDay takes the time of day from it.
      time = timeOfDay(nowDateTime() + (t.front() == u'+' ? hours : -hours) / 24);
      return true;
    }
  }

  // Marks are removed before the numbers are read, so "9:30pm" and "pm 9:30" read alike.
  const Half half = takeHalf(t, settings, ampmAllowFirst);
  t = t.trimmed();
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  const bool read = allDigits(t) ? readTimeDigits(t, hour, minute, second, millisecond)
                                 : readTimeParts(t, settings, hour, minute, second, millisecond);
  // Text that cannot be read stands for midnight.
  if (!read) return true;
  // 12 PM stays 12, 12 AM becomes 0, and "13pm" stays 13.
  if (half == Half::PM && hour < 12) hour += 12;
  if (half == Half::AM && hour == 12) hour = 0;
  // Exactly 24:00 becomes midnight; any later moment in hour 24 is left for tryEncodeTime.
  if (hour == 24 && minute == 0 && second == 0 && millisecond == 0) hour = 0;
  return tryEncodeTime(hour, minute, second, millisecond, time);
}

// ---- Strict reading against a pattern ----

struct StrictFields {
  // -1 marks a part the pattern never read: a date needs day and month, a time its hour, and a
  // missing year takes today's. Minutes, seconds and milliseconds default to 0.
  int32_t year = -1;
  int32_t month = -1;
  int32_t day = -1;
  int32_t hour = -1;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
  bool shortYear = false;
  Half half = Half::None;
};

// Reads the text once from m_at, the position just past what has matched so far. Each pattern
// element must consume text there, and the text must be used up, trailing white space aside.
class StrictReader {
 public:
  StrictReader(QStringView text, const FormatSettings& settings) : m_text(text), m_settings(settings) {}

  bool match(QStringView pattern, StrictFields& fields) {
    const qsizetype size = pattern.size();
    for (qsizetype p = 0; p < size;) {
      const QChar c = pattern[p];
      if (c == u'"' || c == u'\'') {
        qsizetype end = pattern.indexOf(c, p + 1);
        if (end < 0) end = size;
        if (!literal(pattern.sliced(p + 1, end - p - 1))) return false;
        p = end + 1;
        continue;
      }
      const QStringView rest = pattern.sliced(p);
      // The AM/PM tokens are tested before the field letters; "ampm" takes the localised marks,
      // "am/pm" and "a/p" fixed ones.
      if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
        if (!halfWord(m_settings.timeAMString, m_settings.timePMString, fields)) return false;
        p += 4;
        continue;
      }
      if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
        if (!halfWord(QStringLiteral("am"), QStringLiteral("pm"), fields)) return false;
        p += 5;
        continue;
      }
      if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
        if (!halfWord(QStringLiteral("a"), QStringLiteral("p"), fields)) return false;
        p += 3;
        continue;
      }
      const QChar letter = c.toLower();
      // n stands for minutes, so m always means the month here; z, the only letter left for the
      // default case, is milliseconds.
      if (QStringView(u"dmyhnsz").contains(letter)) {
        qsizetype run = 1;
        while (p + run < size && pattern[p + run].toLower() == letter) ++run;
        p += run;
        if (!field(letter.unicode(), run, fields)) return false;
        continue;
      }
      ++p;
      // A space in the pattern skips any white space, none included; '/' and ':' stand for the
      // settings' separators; any other character must appear as it is, case ignored.
      if (c.isSpace()) {
        while (m_at < m_text.size() && m_text[m_at].isSpace()) ++m_at;
      } else if (!literal(QStringView(c == u'/'   ? &m_settings.dateSeparator
                                      : c == u':' ? &m_settings.timeSeparator
                                                  : &c,
                                      1))) {
        return false;
      }
    }
    while (m_at < m_text.size() && m_text[m_at].isSpace()) ++m_at;
    return m_at == m_text.size();
  }

 private:
  // Nothing is consumed on a mismatch.
  bool literal(QStringView expected) {
    if (!m_text.sliced(m_at).startsWith(expected, Qt::CaseInsensitive)) return false;
    m_at += expected.size();
    return true;
  }

  // Takes up to maxDigits ASCII digits, so "d" and "dd" both read one or two; finding none fails,
  // since digitsValue refuses empty text.
  bool Number(int maxDigits, int32_t& value) {
    qsizetype end = m_at;
    while (end < m_text.size() && end - m_at < maxDigits && isAsciiDigit(m_text[end])) ++end;
    if (!digitsValue(m_text.sliced(m_at, end - m_at), value)) return false;
    m_at = end;
    return true;
  }

  // The longest of the names that the text continues with; its index or -1.
  template <std::size_t n>
  int name(const std::array<QString, n>& names) {
    // Where one name starts another, the longer wins. With no match, longest stays 0 and m_at does
    // not move.
    int found = -1;
    qsizetype longest = 0;
    const QStringView rest = m_text.sliced(m_at);
    for (std::size_t i = 0; i < n; ++i) {
      if (!names[i].isEmpty() && names[i].size() > longest &&
          rest.startsWith(names[i], Qt::CaseInsensitive)) {
        found = static_cast<int>(i);
        longest = names[i].size();
      }
    }
    m_at += longest;
    return found;
  }

  bool halfWord(const QString& am, const QString& pm, StrictFields& fields) {
    const QStringView rest = m_text.sliced(m_at);
    // Where both marks match, AM wins.
    const bool isAM = !am.isEmpty() && rest.startsWith(am, Qt::CaseInsensitive);
    const bool isPM = !pm.isEmpty() && rest.startsWith(pm, Qt::CaseInsensitive);
    if (!isAM && !isPM) return false;
    fields.half = isAM ? Half::AM : Half::PM;
    m_at += isAM ? am.size() : pm.size();
    return true;
  }

  // Longer runs than a letter knows are mostly accepted: "yyy" reads up to four digits, "hhh" two;
  // only d fails past four.
  bool field(char16_t letter, qsizetype run, StrictFields& fields) {
    switch (letter) {
      case u'd':
        if (run <= 2) return Number(2, fields.day);
        if (run == 3) return name(m_settings.shortDayNames) >= 0;
        if (run == 4) return name(m_settings.longDayNames) >= 0;
        return false;
      case u'm': {
        if (run <= 2) return Number(2, fields.month);
        const int index = run == 3 ? name(m_settings.shortMonthNames) : name(m_settings.longMonthNames);
        // A miss sets the month to 0, but the false return ends the match anyway.
        fields.month = index + 1;
        return index >= 0;
      }
      case u'y': {
        const qsizetype start = m_at;
        if (!Number(run <= 2 ? 2 : 4, fields.year)) return false;
        // A year is short when at most two digits were read, whatever the pattern asked: "24"
        // under "yyyy" is completed.
        fields.shortYear = m_at - start <= 2;
        return true;
      }
      case u'h': return Number(2, fields.hour);
      case u'n': return Number(2, fields.minute);
      case u's': return Number(2, fields.second);
      default: return Number(3, fields.millisecond);
    }
  }

  QStringView m_text;
  const FormatSettings& m_settings;
  qsizetype m_at = 0;
};

}  // namespace

// An invalid Gregorian date gives empty text instead of being written.
QString formatDateText(const QString& pattern, const YMD& date, const FormatSettings& settings) {
  if (date.year() < MinDateYear || date.year() > MaxDateYear ||
      !validDate(date.year(), date.month(), date.day()))
    return QString();
  return writePattern(pattern, gregorianToFixed(date.year(), date.month(), date.day()), settings, false);
}

// The plain form truncates toward zero with the default settings; the Ex form uses tolerantFloor
// with the caller's settings and words.
QString dateToText(bool blankZero, bool useCommonNames, double x) {
  return DateText(defaultFormatSettings(), processDateStrings(), blankZero, useCommonNames, x, false);
}

QString dateToTextEx(const FormatSettings& settings, const DateStrings& strings, bool blankZero,
                     bool useCommonNames, double x) {
  return DateText(settings, strings, blankZero, useCommonNames, x, true);
}

// Writes the year in four digits, then the month and day in two: date-time 1 gives "18991231".
QString dateToCompactText(bool blankZero, double x) {
  if (!std::isfinite(x) || std::fabs(x) > WholeDayLimit) return QString();
  if (blankZero && std::fabs(x) < 1) return QString();
  const int64_t fixed = static_cast<int64_t>(std::trunc(x)) + DateDelta;
  if (!inDateRange(fixed)) return QString();
  const YMD date = fixedToGregorian(static_cast<int32_t>(fixed));
  return intToZeroPaddedStr(date.year(), 4, false) + intToZeroPaddedStr(date.month(), 2, false) +
         intToZeroPaddedStr(date.day(), 2, false);
}

// A leading minus makes the year negative, for tryEncodeDate to judge; every failure returns 0.
double compactTextToDate(const QString& text, const FormatSettings& settings, YearImplied yearImplied) {
  QStringView t = QStringView(text).trimmed();
  const bool negative = t.startsWith(u'-');
  if (negative) t = t.sliced(1);
  if (!allDigits(t)) return 0;
  YMD date;
  const YMD today = fixedToGregorian(todayFixed());
  if (!readCompactDigits(t, negative, true, settings, yearImplied, today, date)) return 0;
  double result;
  return tryEncodeDate(date.year(), date.month(), date.day(), result) ? result : 0;
}

double compactTextToDate(const QString& text, YearImplied yearImplied) {
  return compactTextToDate(text, defaultFormatSettings(), yearImplied);
}

bool tryTextToDate(const QString& text, const FormatSettings& settings, YearImplied yearImplied,
                   const DateStrings& strings, double& date) {
  return readDate(qorGregorian, text, settings, yearImplied, strings, date);
}

bool tryTextToJulianDate(const QString& text, const FormatSettings& settings, YearImplied yearImplied,
                         const DateStrings& strings, double& date) {
  return readDate(qorJulian, text, settings, yearImplied, strings, date);
}

// The success flag is dropped; readDate zeroes Date first, so unreadable text gives 0.
double textToDateEx(const QString& text, const FormatSettings& settings, const DateStrings& strings,
                    YearImplied yearImplied) {
  double date;
  tryTextToDate(text, settings, yearImplied, strings, date);
  return date;
}

double textToDate(const QString& text, YearImplied yearImplied) {
  return textToDateEx(text, defaultFormatSettings(), processDateStrings(), yearImplied);
}

QString timeToText(bool blankZero, TimeDisplay display, TimeLayout layout, bool useCommonNames, double x) {
  return TimeText(defaultFormatSettings(), processTimeStrings(), blankZero, useCommonNames, layout, display,
                  x);
}

QString timeToTextEx(const FormatSettings& settings, const TimeStrings& strings, bool blankZero,
                     bool useCommonNames, TimeLayout layout, TimeDisplay display, double x) {
  return TimeText(settings, strings, blankZero, useCommonNames, layout, display, x);
}

bool tryTextToTime(const QString& text, const FormatSettings& settings, bool ampmAllowFirst,
                   const TimeStrings& strings, double& time) {
  return readTime(text, settings, ampmAllowFirst, strings, time);
}

// As with dates, the flag is dropped and a failure gives 0.
double textToTimeEx(const QString& text, const FormatSettings& settings, bool ampmAllowFirst,
                    const TimeStrings& strings) {
  double time;
  tryTextToTime(text, settings, ampmAllowFirst, strings, time);
  return time;
}

double textToTime(const QString& text, bool ampmAllowFirst) {
  return textToTimeEx(text, defaultFormatSettings(), ampmAllowFirst, processTimeStrings());
}

// Only the short date pattern is used. A missing year takes today's, and a short one is always
// completed with yiCutOff, whatever the caller's rule.
bool tryStrictTextToDate(const QString& text, const FormatSettings& settings, double& date) {
  date = 0;
  StrictFields fields;
  StrictReader reader(QStringView(text).trimmed(), settings);
  if (!reader.match(settings.shortDateFormat, fields) || fields.day < 0 || fields.month < 0) return false;
  if (fields.year < 0)
    fields.year = todayYMD().year();
  else if (fields.shortYear)
    fields.year = completeTwoDigitYear(fields.year, settings, yiCutOff);
  return tryEncodeDate(fields.year, fields.month, fields.day, date);
}

bool tryStrictTextToTime(const QString& text, const FormatSettings& settings, double& time) {
  time = 0;
  const QStringView t = QStringView(text).trimmed();
  // The long time pattern is tried first, each pattern with fresh fields and a fresh reader; an
  // empty pattern, a mismatch or a match without an hour passes to the next.
  for (const QString* pattern : {&settings.longTimeFormat, &settings.shortTimeFormat}) {
    StrictFields fields;
    StrictReader reader(t, settings);
    if (pattern->isEmpty() || !reader.match(*pattern, fields) || fields.hour < 0) continue;
    // With a mark the hour must be 1 to 12. A pattern that matches ends the search, even if
    // encoding then fails.
    if (fields.half != Half::None && (fields.hour < 1 || fields.hour > 12)) return false;
    if (fields.half == Half::PM && fields.hour < 12) fields.hour += 12;
    if (fields.half == Half::AM && fields.hour == 12) fields.hour = 0;
    return tryEncodeTime(fields.hour, fields.minute, fields.second, fields.millisecond, time);
  }
  return false;
}
