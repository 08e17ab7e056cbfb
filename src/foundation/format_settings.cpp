/*
 * Builds a FormatSettings record from a QLocale and keeps one process-wide copy. fromLocale reads
 * the separators, where the currency symbol goes, the date and time patterns (rewritten from Qt's
 * pattern letters into the library's), the am/pm texts, and the month and day names.
 * defaultFormatSettings builds the record from the system locale on its first call.
 * setDefaultFormatSettings overwrites that same static object.
 */
#include "format_settings.h"

#include <QLocale>

namespace {

// Qt's date-time pattern letters mapped onto the ones the calendar routines read:
// months are "m", minutes "n", hours "h", the day-half marker "AMPM".
QString toLibraryPattern(const QString& qtPattern) {
  QString result;
  result.reserve(qtPattern.size());
  bool quoted = false;
  for (qsizetype i = 0; i < qtPattern.size(); ++i) {
    const QChar c = qtPattern[i];
    // A Qt single quote opens or closes literal text. It is written as a double quote, and letters
    // between the quotes are copied without translation.
    if (c == u'\'') {
      quoted = !quoted;
      result += u'"';
      continue;
    }
    if (quoted) {
      result += c;
      continue;
    }
    // For example, Qt "HH:mm" becomes "hh:nn" and "M/d/yy" becomes "m/d/yy"; d, y, s and other
    // characters pass through unchanged.
    switch (c.unicode()) {
      case u'M': result += u'm'; break;
      case u'm': result += u'n'; break;
      case u'H': result += u'h'; break;
      case u't': break;  // time zone: not part of the library's patterns
      case u'A':
      case u'a':
        // "AP" or "ap" is consumed as one marker; a lone "A" or "a" also becomes "AMPM".
        if (i + 1 < qtPattern.size() && (qtPattern[i + 1] == u'P' || qtPattern[i + 1] == u'p')) ++i;
        result += QStringLiteral("AMPM");
        break;
      default: result += c;
    }
  }
  // Dropping "t" can leave a trailing space: "HH:mm t" becomes "hh:nn " and is trimmed to "hh:nn".
  return result.trimmed();
}

QChar firstChar(const QString& text, QChar fallback) { return text.isEmpty() ? fallback : text.front(); }

// Takes the first character that is not a letter, digit, space or quote: "dd.MM.yyyy" gives '.'. A
// pattern with no such character gives the fallback.
QChar separatorIn(const QString& pattern, QChar fallback) {
  for (QChar c : pattern)
    if (!c.isLetterOrNumber() && !c.isSpace() && c != u'\'' && c != u'"') return c;
  return fallback;
}

}  // namespace

FormatSettings FormatSettings::fromLocale(const QLocale& locale) {
  FormatSettings s;
  s.decimalSeparator = firstChar(locale.decimalPoint(), u'.');
  s.thousandSeparator = firstChar(locale.groupSeparator(), u',');
  const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
  s.dateSeparator = separatorIn(shortDate, u'/');
  s.timeSeparator = separatorIn(shortTime, u':');
  // The list separator must differ from the decimal separator, so a comma decimal gets ';'.
  s.listSeparator = s.decimalSeparator == u',' ? u';' : u',';
  s.currencyString = locale.currencySymbol(QLocale::CurrencySymbol);
  if (s.currencyString.isEmpty()) s.currencyString = QStringLiteral("$");
  // Where the symbol stands: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  const QString sample = locale.toCurrencyString(1.0, s.currencyString, 0);
  // If the symbol is not found, at is -1 and the symbol counts as standing before the number.
  // Example: a sample "1 $" has the symbol after the '1' and a space, giving 1 + 2 = 3. A no-break
  // space counts as a space too.
  const qsizetype at = sample.indexOf(s.currencyString);
  const bool after = at > sample.indexOf(u'1');
  const bool spaced = sample.contains(QChar(u' ')) || sample.contains(QChar(0xA0));
  s.currencyFormat = static_cast<uint8_t>((after ? 1 : 0) + (spaced ? 2 : 0));
  // Only the side of the symbol decides this value; spacing is not taken into account.
  s.negCurrFormat = after ? 5 : 1;
  s.currencyDecimals = 2;
  s.shortDateFormat = toLibraryPattern(shortDate);
  s.longDateFormat = toLibraryPattern(locale.dateFormat(QLocale::LongFormat));
  s.shortTimeFormat = toLibraryPattern(shortTime);
  s.longTimeFormat = toLibraryPattern(locale.timeFormat(QLocale::LongFormat));
  s.timeAMString = locale.amText();
  s.timePMString = locale.pmText();
  s.twoDigitYearCenturyWindow = 50;
  // Qt numbers months 1 to 12, while the arrays run 0 to 11.
  for (int m = 0; m < 12; ++m) {
    s.shortMonthNames[m] = locale.monthName(m + 1, QLocale::ShortFormat);
    s.longMonthNames[m] = locale.monthName(m + 1, QLocale::LongFormat);
  }
  for (int d = 0; d < 7; ++d) {
    const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday as 1, the record starts on Sunday
    s.shortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
    s.longDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
  }
  return s;
}

namespace {

FormatSettings& processDefault() {
  // A function-local static, built from the system locale on the first call of either public
  // function; C++ makes that initialisation run once.
  static FormatSettings defaultValue = FormatSettings::fromLocale(QLocale::system());
  return defaultValue;
}

}  // namespace

const FormatSettings& defaultFormatSettings() { return processDefault(); }

// Assigns into the same static, so references already returned by defaultFormatSettings see the
// new values.
void setDefaultFormatSettings(const FormatSettings& settings) { processDefault() = settings; }
