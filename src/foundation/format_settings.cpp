#include "format_settings.h"

#include <QLocale>

namespace {

// Qt's date-time pattern letters mapped onto the ones the calendar routines read:
// months are "m", minutes "n", hours "h", the day-half marker "AMPM".
QString ToLibraryPattern(const QString& QtPattern) {
  QString Result;
  Result.reserve(QtPattern.size());
  bool Quoted = false;
  for (qsizetype i = 0; i < QtPattern.size(); ++i) {
    const QChar C = QtPattern[i];
    if (C == u'\'') {
      Quoted = !Quoted;
      Result += u'"';
      continue;
    }
    if (Quoted) {
      Result += C;
      continue;
    }
    switch (C.unicode()) {
      case u'M': Result += u'm'; break;
      case u'm': Result += u'n'; break;
      case u'H': Result += u'h'; break;
      case u't': break;  // time zone: not part of the library's patterns
      case u'A':
      case u'a':
        if (i + 1 < QtPattern.size() && (QtPattern[i + 1] == u'P' || QtPattern[i + 1] == u'p')) ++i;
        Result += QStringLiteral("AMPM");
        break;
      default: Result += C;
    }
  }
  return Result.trimmed();
}

QChar FirstChar(const QString& Text, QChar Fallback) { return Text.isEmpty() ? Fallback : Text.front(); }

QChar SeparatorIn(const QString& Pattern, QChar Fallback) {
  for (QChar C : Pattern)
    if (!C.isLetterOrNumber() && !C.isSpace() && C != u'\'' && C != u'"') return C;
  return Fallback;
}

}  // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& Locale) {
  TFormatSettings S;
  S.DecimalSeparator = FirstChar(Locale.decimalPoint(), u'.');
  S.ThousandSeparator = FirstChar(Locale.groupSeparator(), u',');
  const QString ShortDate = Locale.dateFormat(QLocale::ShortFormat);
  const QString ShortTime = Locale.timeFormat(QLocale::ShortFormat);
  S.DateSeparator = SeparatorIn(ShortDate, u'/');
  S.TimeSeparator = SeparatorIn(ShortTime, u':');
  S.ListSeparator = S.DecimalSeparator == u',' ? u';' : u',';
  S.CurrencyString = Locale.currencySymbol(QLocale::CurrencySymbol);
  if (S.CurrencyString.isEmpty()) S.CurrencyString = QStringLiteral("$");
  // Where the symbol stands: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  const QString Sample = Locale.toCurrencyString(1.0, S.CurrencyString, 0);
  const qsizetype At = Sample.indexOf(S.CurrencyString);
  const bool After = At > Sample.indexOf(u'1');
  const bool Spaced = Sample.contains(QChar(u' ')) || Sample.contains(QChar(0xA0));
  S.CurrencyFormat = static_cast<uint8_t>((After ? 1 : 0) + (Spaced ? 2 : 0));
  S.NegCurrFormat = After ? 5 : 1;
  S.CurrencyDecimals = 2;
  S.ShortDateFormat = ToLibraryPattern(ShortDate);
  S.LongDateFormat = ToLibraryPattern(Locale.dateFormat(QLocale::LongFormat));
  S.ShortTimeFormat = ToLibraryPattern(ShortTime);
  S.LongTimeFormat = ToLibraryPattern(Locale.timeFormat(QLocale::LongFormat));
  S.TimeAMString = Locale.amText();
  S.TimePMString = Locale.pmText();
  S.TwoDigitYearCenturyWindow = 50;
  for (int m = 0; m < 12; ++m) {
    S.ShortMonthNames[m] = Locale.monthName(m + 1, QLocale::ShortFormat);
    S.LongMonthNames[m] = Locale.monthName(m + 1, QLocale::LongFormat);
  }
  for (int d = 0; d < 7; ++d) {
    const int QtDay = d == 0 ? 7 : d;  // Qt counts Monday as 1, the record starts on Sunday
    S.ShortDayNames[d] = Locale.dayName(QtDay, QLocale::ShortFormat);
    S.LongDayNames[d] = Locale.dayName(QtDay, QLocale::LongFormat);
  }
  return S;
}

namespace {

TFormatSettings& ProcessDefault() {
  static TFormatSettings Default = TFormatSettings::FromLocale(QLocale::system());
  return Default;
}

}  // namespace

const TFormatSettings& DefaultFormatSettings() { return ProcessDefault(); }

void SetDefaultFormatSettings(const TFormatSettings& Settings) { ProcessDefault() = Settings; }
