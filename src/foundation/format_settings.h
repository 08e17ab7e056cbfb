#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

class QLocale;

// The locale's formatting characters and texts. Date and time formats use the pattern letters
// d, m, y, h, n (minutes), s, z and am/pm, as the calendar routines read them.
struct TFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u',';
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  QChar ListSeparator = u',';
  QString CurrencyString = QStringLiteral("$");
  uint8_t CurrencyFormat = 0;
  uint8_t NegCurrFormat = 0;
  uint8_t CurrencyDecimals = 2;
  QString ShortDateFormat = QStringLiteral("m/d/yyyy");
  QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
  QString ShortTimeFormat = QStringLiteral("h:nn AMPM");
  QString LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  uint16_t TwoDigitYearCenturyWindow = 50;
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames;  // Sunday first
  std::array<QString, 7> LongDayNames;

  // The record of a platform locale.
  static TFormatSettings FromLocale(const QLocale& Locale);
};

// The process-wide record of the user's regional settings, filled once from QLocale::system()
// on first use and never changed afterwards.
const TFormatSettings& DefaultFormatSettings();
// Replaces the process default. Only for a program's start-up (the command line's separator
// options), before any object has copied the record.
void SetDefaultFormatSettings(const TFormatSettings& Settings);
