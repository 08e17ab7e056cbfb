#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

class QLocale;

// The locale's formatting characters and texts. Date and time formats use the pattern letters
// d, m, y, h, n (minutes), s, z and am/pm, as the calendar routines read them.
struct FormatSettings {
  QChar decimalSeparator = u'.';
  QChar thousandSeparator = u',';
  QChar dateSeparator = u'/';
  QChar timeSeparator = u':';
  QChar listSeparator = u',';
  QString currencyString = QStringLiteral("$");
  uint8_t currencyFormat = 0;
  uint8_t negCurrFormat = 0;
  uint8_t currencyDecimals = 2;
  QString shortDateFormat = QStringLiteral("m/d/yyyy");
  QString longDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
  QString shortTimeFormat = QStringLiteral("h:nn AMPM");
  QString longTimeFormat = QStringLiteral("h:nn:ss AMPM");
  QString timeAMString = QStringLiteral("AM");
  QString timePMString = QStringLiteral("PM");
  uint16_t twoDigitYearCenturyWindow = 50;
  std::array<QString, 12> shortMonthNames;
  std::array<QString, 12> longMonthNames;
  std::array<QString, 7> shortDayNames;  // Sunday first
  std::array<QString, 7> longDayNames;

  // The record of a platform locale.
  static FormatSettings fromLocale(const QLocale& locale);
};

// The process-wide record of the user's regional settings, filled once from QLocale::system()
// on first use and never changed afterwards.
const FormatSettings& defaultFormatSettings();
// Replaces the process default. Only for a program's start-up (the command line's separator
// options), before any object has copied the record.
void setDefaultFormatSettings(const FormatSettings& settings);
